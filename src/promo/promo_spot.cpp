/*
 * Fills a promotion spot whenever it is enabled, choosing by the loader's state at that moment:
 * defaults while no game is ready, a button to the list, or a randomly drawn game. The choice
 * stands until the spot is enabled again, even if more games arrive. onEnable adds the click
 * listener and onDisable clears it, so the two work as a pair. A spot with BubbleMovement set also
 * drifts and turns back near the screen edges.
 */
#include "promo/promo_spot.h"

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/services/browser.h"
#include "promo/promo_loader.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void AdVisible::registerType(engine::TypeRegistry& r) {
    r.type<AdVisible>("AdVisible")
        .field("adImg", &AdVisible::adImg)
        .field("adText", &AdVisible::adText)
        .field("adBtn", &AdVisible::adBtn)
        .field("BubbleMovement", &AdVisible::BubbleMovement)
        .field("horizontalSpeed", &AdVisible::horizontalSpeed)
        .field("verticalSpeed", &AdVisible::verticalSpeed)
        .field("offset", &AdVisible::offset);
}

namespace {
// The spots draw from a generator of their own: when a download lands depends on the network,
// so drawing from the game's generator would make a seeded run unrepeatable.
engine::ProcessWide<engine::RandomSource> g_picks{"Skyrig::g_picks", engine::RandomSource(0x5eed)};
engine::RandomSource& picks() { return g_picks; }
}  // namespace

void AdVisible::onCreate() {
    selfRect = engine::Handle<engine::RectTransform>(object().getComponent<engine::RectTransform>());
    // The screen size is read once, and onFrame measures its edges against these values.
    screenWidth = static_cast<float>(engine::Screen::width());
    screenHeight = static_cast<float>(engine::Screen::height());
}

void AdVisible::onEnable() {
    LoadAds* loader = LoadAds::Instance();
    if (!loader) {
        engine::logWarning("AdVisible: no LoadAds in the scene, the spot stays as it is");
        return;
    }
    if (!adImg || !adBtn) return;
    if (loader->adRoot.empty()) {
        adImg->sprite = loader->defaultImg;
        if (adText) adText->text = loader->defaultGameName;
        adBtn->addListener([this] {
            if (LoadAds* l = LoadAds::Instance()) OnClickAds(l->defaultUrl);
        });
    } else if (loader->AdScroller) {
        adImg->sprite = loader->MoreGameImg;
        adBtn->addListener([] {
            if (LoadAds* l = LoadAds::Instance()) l->OpenMoreGameScroll();
        });
    } else {
        const int no = picks().range(0, static_cast<int>(loader->adRoot.size()));
        const AdsData& record = loader->adRoot[static_cast<std::size_t>(no)];
        adImg->sprite = record.GameImg.name();
        if (adText) adText->text = record.GameName;
        // The index is captured, not the record: adRoot can grow while the spot is visible, which
        // may move its records in memory, but appending leaves their indices unchanged.
        adBtn->addListener([this, no] {
            LoadAds* l = LoadAds::Instance();
            if (l && no < static_cast<int>(l->adRoot.size())) OnClickAds(l->adRoot[static_cast<std::size_t>(no)].GameUrl);
        });
    }
}

void AdVisible::onFrame() {
    if (!BubbleMovement) return;
    object().setPosition(object().position() + engine::Vec3{horizontalSpeed, verticalSpeed, 0.f});
    const engine::Vec3 p = object().position();
    const auto margin = static_cast<float>(offset);
    // Tested after the move: with a width of 1080 and an offset of 50, a step of 4 from 1028 lands
    // on 1032, beyond 1030, so the speed becomes -4 and the next frame returns to 1028.
    if (p.x > screenWidth - margin || p.x < margin) horizontalSpeed = -horizontalSpeed;
    if (p.y > screenHeight - margin || p.y < margin) verticalSpeed = -verticalSpeed;
}

void AdVisible::onDisable() {
    // Without this, enabling the spot again would stack a second listener and one tap would act
    // twice.
    if (adBtn) adBtn->removeAllListeners();
}

void AdVisible::OnClickAds(const std::string& url) {
    engine::log("url " + url);
    engine::Browser::open(url);
}

}  // namespace Skyrig
