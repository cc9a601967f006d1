#pragma once
// The ad buttons of the game-over menu: the rewarded video that pays 200 coins, the
// interstitial and banner on request, and the maker's two links. The reward button is usable
// only while the ad controller holds a loaded video; the not-ready notice shows while it has
// none at all.
//
// A watched video runs GiveReward (the reward callback), and its closing SkipButtonClicked,
// which does nothing once a reward was paid. A video closed early runs only SkipButtonClicked,
// which asks for a new video - until the first reward: from then on `rewarded` stays set and no
// early close asks for one.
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
    void ShowBanner();
    // The maker's social page and web site: deployment settings links.social and links.web.
    void instalink();
    void websitelink();
};

}  // namespace Skyrig
