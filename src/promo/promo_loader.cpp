/*
 * Takes the promotion from a feed address to a list that can be tapped. The feed callback stores
 * the document and enters DownloadImages, which is called again from its own innermost callback
 * until downloadCount reaches the number of games. One game is finished before the next begins, so
 * adRoot keeps feed order. The list gets its size from adRoot at the first opening, and
 * ImgAndUrlLink then pairs entries with records by position.
 */
#include "promo/promo_loader.h"

#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/deployment.h"
#include "promo/list_entry.h"
#include "promo/promo_downloads.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void LoadAds::registerType(engine::TypeRegistry& r) {
r.type<LoadAds>("LoadAds")
        .field("AdJsonUrl", &LoadAds::AdJsonUrl)
        .field("AdScroller", &LoadAds::AdScroller)
        .field("MoreGameImg", &LoadAds::MoreGameImg)
        .field("AdScrollObj", &LoadAds::AdScrollObj)
        .field("defaultImg", &LoadAds::defaultImg)
        .field("defaultGameName", &LoadAds::defaultGameName)
        .field("defaultUrl", &LoadAds::defaultUrl)
        .field("MoreGame", &LoadAds::MoreGame)
        .operation("AdStartAfterFewSecond", &LoadAds::AdStartAfterFewSecond)
        .operation("OpenMoreGameScroll", &LoadAds::OpenMoreGameScroll);
}

void LoadAds::onStart() {
    const std::string deployed = engine::Deployment::get("promo.feedUrl");
    if (!deployed.empty()) AdJsonUrl = deployed;
    // An answer that cannot be mapped makes no callback, so neither branch below runs and no
    // picture is requested.
    startRoutine(Utils::DownLoadJson<AdInfoRoot>(AdJsonUrl, [this](std::optional<AdInfoRoot> result, bool success) {
        if (!success) {
            engine::logError("----------- Error Occurred ----------");
            return;
        }
        adInfoRoot = std::move(result);
        DownloadImages();
    }));
}

void LoadAds::DownloadImages() {
    // With an empty feed this is 0 >= 0 and returns at once, so MoreGame is not shown from here.
    if (!adInfoRoot || downloadCount >= static_cast<int>(adInfoRoot->AdsInfo.size())) return;
    // The callbacks name the entry by its place in the feed, which stays as it is while its
    // pictures download: no copy of its texts is made for them.
    const auto k = static_cast<std::size_t>(downloadCount);
    const AdsInfo& entry = adInfoRoot->AdsInfo[k];
    startRoutine(Utils::GetTextureRequest(entry.BubbleUrl, entry.BubbleWidth, entry.BubbleHight,
                                          [this, k](PromoSprite bubble) {
        const AdsInfo& withBubble = adInfoRoot->AdsInfo[k];
        // The bubble is captured by value because it has to last beyond the outer callback, until
        // the game picture arrives.
        startRoutine(Utils::GetTextureRequest(withBubble.ImgUrl, withBubble.ImgWidth, withBubble.ImgHight,
                                              [this, k, bubble](PromoSprite game) {
            const AdsInfo& done = adInfoRoot->AdsInfo[k];
            adRoot.emplace_back(done.GameName, done.BubbleWidth, done.BubbleHight, bubble, done.ImgWidth,
                                done.ImgHight, game, done.GameUrl);
            // Advanced once the record is stored, so it keeps step with adRoot: with two games, 1
            // starts the second and 2 shows MoreGame.
            ++downloadCount;
            if (downloadCount < static_cast<int>(adInfoRoot->AdsInfo.size())) DownloadImages();
            else if (MoreGame) MoreGame->setActive(true);
        }));
    }));
}

void LoadAds::AdStartAfterFewSecond() { startRoutine(VisibleAdSpot()); }

engine::Routine LoadAds::VisibleAdSpot() {
    co_await engine::WaitSeconds{2.f};
    if (MoreGame) MoreGame->setActive(true);
}

void LoadAds::OpenMoreGameScroll() {
    if (!AdScrollObj) return;
    if (!loaded) {
        AdScrollObj->CreateAdSpot(static_cast<int>(adRoot.size()), [this] {
            // From here on later openings skip the build, which would otherwise add a second set
            // of entries and a second listener to the buttons already filled.
            loaded = true;
            ImgAndUrlLink();
        });
    }
    AdScrollObj->object().setActive(true);
}

void LoadAds::ImgAndUrlLink() {
    std::size_t k = 0;
    for (const auto& item : AdScrollObj->ItemList) {
        if (k >= adRoot.size()) break;
        // A record is used up before the entry is checked: if the first entry has no AdSpot, the
        // second still shows the second game.
        const AdsData& record = adRoot[k++];
        AdSpot* spot = item ? item->getComponent<AdSpot>() : nullptr;
        if (!spot) continue;
        if (spot->AdImg) spot->AdImg->sprite = record.GameImg.name();
        if (spot->AdText) spot->AdText->text = record.GameName;
        // The listener owns a copy of the address, so a tap needs neither the loader nor adRoot.
        if (spot->AdBttn) spot->AdBttn->addListener([url = record.GameUrl] { engine::Browser::open(url); });
    }
}

}  // namespace Skyrig
