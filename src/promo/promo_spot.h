#pragma once
// One promotion spot: an image button (with an optional name label) showing a promoted game,
// or the loader's fallback while none has arrived, that opens the game's link when pressed.
// The game is chosen anew at every enabling; while enabled the spot drifts a fixed step per
// frame (not per second) and turns back at a margin from the screen edges, deciding on the
// position after the step and never pushing itself back inside.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class AdVisible : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::Image> adImg;
    engine::Handle<engine::Text> adText;  // may be absent
    engine::Handle<engine::Button> adBtn;
    bool BubbleMovement = true;
    float horizontalSpeed = 1.f;  // pixels per frame
    float verticalSpeed = 1.f;
    int offset = 50;  // margin from each screen edge, pixels

    // Writes "url " + url to the log, then opens it in the system browser (http(s) only).
    void OnClickAds(const std::string& url);

protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onDisable() override;

private:
    engine::Handle<engine::RectTransform> selfRect;
    float screenWidth = 0.f;
    float screenHeight = 0.f;
};

}  // namespace Skyrig
