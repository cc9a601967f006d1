#pragma once
// The ad buttons of the game-over menu: the rewarded video that pays 200 coins, the
// interstitial and banner on request, and the maker's two links. The reward button is usable
// only while the ad controller holds a loaded video, and the not-ready notice shows whenever it
// does not: before the network is up, while a video loads, after a load that failed and after
// one was shown. A button that looks ready always plays a video.
//
// A watched video runs GiveReward (the reward callback), and its closing SkipButtonClicked,
// which does nothing for a video that paid. A video closed early runs only SkipButtonClicked,
// which asks for a new video - every time, not only before the first reward. The "+200" notice
// tells of the last video only: it goes when the next one starts.
//
// The coins are written to the saved progress at once (the store commits each changed value),
// so a kill right after the payment keeps them, and the game controller's own payment at game
// over adds onto the stored balance, keeping them too.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class adstart : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    static constexpr int kRewardCoins = 200;

    engine::Handle<engine::SceneObject> yougot;       // the notice that a reward was paid
    bool rewarded = false;                            // a reward was paid; never cleared
    engine::Handle<engine::SceneObject> adsnotready;  // the notice that no video is ready
    engine::Handle<engine::Button> adsvideo;          // the reward button

protected:
    void onFrame() override;

public:
    void RewardbuttonClicked();
    void CacheVideo();
    void GiveReward();
    void SkipButtonClicked();
    void ShowINSTAD();
    // The reward button is usable (a video is loaded).
    bool videoReady() const;
    void ShowBanner();
    // The maker's social page and web site: deployment settings links.social and links.web.
    void instalink();
    void websitelink();

private:
    // A video this behaviour asked to show is on screen, and whether it paid; the controller's
    // closed callback also runs when other ads close, which then concerns no video of ours.
    bool videoShowing_ = false;
    bool videoPaid_ = false;
};

}  // namespace Skyrig
