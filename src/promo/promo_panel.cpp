/*
 * Opens and closes the panel by driving the canvas toggle, the loader that builds the list and the
 * optional scrolling menu. paged_ records that Display has run, so later openings just unlock the
 * menu.
 */
#include "promo/promo_panel.h"

#include "platform/core/log.h"
#include "promo/promo_loader.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void PromoPanel::registerType(engine::TypeRegistry& r) {
    r.type<PromoPanel>("PromoPanel")
        .field("canvas", &PromoPanel::canvas)
        .field("pages", &PromoPanel::pages)
        .field("startHidden", &PromoPanel::startHidden)
        .operation("Open", &PromoPanel::Open)
        .operation("Close", &PromoPanel::Close);
}

void PromoPanel::onStart() {
    if (startHidden && canvas) canvas->SetCanvasActive(false);
    if (pages) pages->SetLock(true);
}

void PromoPanel::Open() {
    if (canvas) canvas->SetCanvasActive(true);
    open_ = true;
    LoadAds* loader = LoadAds::Instance();
    if (!loader) {
        engine::logWarning("PromoPanel: no LoadAds in the scene");
        return;
    }
    // Has to come before Display: the first call creates the entries to be paged and makes
    // listLoaded true. If no list was built, paged_ stays false and the next opening tries again.
    loader->OpenMoreGameScroll();
    if (!pages) return;
    if (!paged_ && loader->listLoaded()) {
        paged_ = true;
        pages->Display(0, 0, nullptr, nullptr);
    } else {
        pages->SetLock(false);
    }
}

void PromoPanel::Close() {
    if (canvas) canvas->SetCanvasActive(false);
    if (pages) pages->SetLock(true);
    open_ = false;
}

}  // namespace Skyrig
