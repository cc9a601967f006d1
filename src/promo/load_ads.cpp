/*
 * Fetches the feed, then works through its games by a chain of callbacks: a finished pair of
 * pictures adds one record to adRoot and starts the next game. adInfoRoot, downloadCount and
 * adRoot carry the state from one callback to the next. The visible list is built from what adRoot
 * holds when it is first opened.
 */
#include "promo/load_ads.h"

#include "platform/app/deployment.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "promo/ad_spot.h"
#include "promo/utils.h"

namespace Skyrig {

void LoadAds::onStart() {
    const std::string deployed = engine::Deployment::get("promo.feedUrl");
    if (!deployed.empty()) AdJsonUrl = deployed;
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
    if (!adInfoRoot || downloadCount >= static_cast<int>(adInfoRoot->AdsInfo.size())) return;
    // A copy, because the callbacks run after this function has returned; they hold the entry by
    // value.
    const AdsInfo entry = adInfoRoot->AdsInfo[static_cast<std::size_t>(downloadCount)];
    startRoutine(Utils::GetTextureRequest(entry.BubbleUrl, entry.BubbleWidth, entry.BubbleHight,
                                          [this, entry](PromoSprite bubble) {
        startRoutine(Utils::GetTextureRequest(entry.ImgUrl, entry.ImgWidth, entry.ImgHight,
                                              [this, entry, bubble](PromoSprite game) {
            adRoot.emplace_back(entry.GameName, entry.BubbleWidth, entry.BubbleHight, bubble, entry.ImgWidth,
                                entry.ImgHight, game, entry.GameUrl);
            ++downloadCount;
            // With three games the count reaches 3 after the last record, so no further download
            // starts and MoreGame is shown.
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
            // Set inside the callback, which CreateAdSpot runs before it returns, so the entries
            // are filled before the panel is activated.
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
        // The index advances even when the entry turns out to have no AdSpot, which keeps later
        // entries matched to their own games.
        const AdsData& record = adRoot[k++];
        AdSpot* spot = item ? item->getComponent<AdSpot>() : nullptr;
        if (!spot) continue;
        if (spot->AdImg) spot->AdImg->sprite = record.GameImg.name();
        if (spot->AdText) spot->AdText->text = record.GameName;
        if (spot->AdBttn) spot->AdBttn->addListener([url = record.GameUrl] { engine::Browser::open(url); });
    }
}

}  // namespace Skyrig
