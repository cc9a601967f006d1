/*
 * Registers the behaviours for analytics, sign-in, scores, achievements and ads under the names
 * used in scene files. Each entry ties strings to a class, its fields and its methods, so a scene
 * can set the fields and a button can run the methods by name. The strings are therefore part of
 * the scene data: changing one breaks the scenes that still hold the old name.
 */
#include "services/services_types.h"

#include "platform/scene_io/type_registry.h"
#include "services/achievements_button.h"
#include "services/ad_controller.h"
#include "services/ad_test_screen.h"
#include "services/analytics_start.h"
#include "services/direct_ad_buttons.h"
#include "services/game_over_ads.h"
#include "services/leaderboard_poster.h"
#include "services/sign_in.h"

namespace Skyrig {

// The entries are written out here without calling each class's registerType. The list for
// adstart, for instance, stands in both places, so an added field or operation belongs in both.
void registerServiceTypes(engine::TypeRegistry& r) {
    r.type<GAManager>("GAManager").operation("PlayBtnClicked", &GAManager::PlayBtnClicked);
    r.type<Authontication>("Authontication");
    // highscr is overwritten from the store on each frame, so a value set by a scene lasts only
    // until the first onFrame.
    r.type<GPGSLeaderboard>("GPGSLeaderboard")
        .field("highscr", &GPGSLeaderboard::highscr)
        .operation("UpdateLeaderboard", &GPGSLeaderboard::UpdateLeaderboard)
        .operation("Openleaderboard", &GPGSLeaderboard::Openleaderboard);
    r.type<GPGSAchievements>("GPGSAchievements")
        .operation("Openachievement", &GPGSAchievements::Openachievement)
        .operation("updateIncremental", &GPGSAchievements::updateIncremental)
        .operation("unlockRegular", &GPGSAchievements::unlockRegular);
    // The cast selects the ShowBanner that takes no arguments. ShowRewardedAd has no entry:
    // adstart calls it from code with two callbacks.
    r.type<GoogleAdMobController>("GoogleAdMobController")
        .field("BannerViewID", &GoogleAdMobController::BannerViewID)
        .field("InterstitialID", &GoogleAdMobController::InterstitialID)
        .field("RewardedAdID", &GoogleAdMobController::RewardedAdID)
        .operation("CacheInterstitial", &GoogleAdMobController::CacheInterstitial)
        .operation("RequestBannerAd", &GoogleAdMobController::RequestBannerAd)
        .operation("ShowBanner", static_cast<void (GoogleAdMobController::*)()>(&GoogleAdMobController::ShowBanner))
        .operation("CloseBanner", &GoogleAdMobController::CloseBanner)
        .operation("DestroyBannerAd", &GoogleAdMobController::DestroyBannerAd)
        .operation("RequestAndLoadInterstitialAd", &GoogleAdMobController::RequestAndLoadInterstitialAd)
        .operation("ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd)
        .operation("DestroyInterstitialAd", &GoogleAdMobController::DestroyInterstitialAd)
        .operation("RequestAndLoadRewardedAd", &GoogleAdMobController::RequestAndLoadRewardedAd);
    // GiveReward has no entry because it is run by the reward callback; bound to a button, it
    // would pay coins without a video.
    r.type<adstart>("adstart")
        .field("yougot", &adstart::yougot)
        .field("adsnotready", &adstart::adsnotready)
        .field("adsvideo", &adstart::adsvideo)
        .operation("RewardbuttonClicked", &adstart::RewardbuttonClicked)
        .operation("CacheVideo", &adstart::CacheVideo)
        .operation("ShowINSTAD", &adstart::ShowINSTAD)
        .operation("ShowBanner", &adstart::ShowBanner)
        .operation("instalink", &adstart::instalink)
        .operation("websitelink", &adstart::websitelink);
    r.type<admobdemo>("admobdemo");
    r.type<ADManager>("ADManager")
        .field("fadeinout", &ADManager::fadeinout)
        .operation("RequestBanner", &ADManager::RequestBanner)
        .operation("RequestInterstitial", &ADManager::RequestInterstitial)
        .operation("ShowRewardedad", &ADManager::ShowRewardedad);
}

}  // namespace Skyrig
