/*
 * lateFrame compares the ad the network reports with the one remembered and calls open or close to
 * follow it, so the network decides what is on. open saves the audio pause and the time scale
 * before changing them, and close puts them back. The two must therefore alternate: a second open
 * without a close would save the held values, paused and 0, as if they were the game's. Banners
 * are followed separately by updateBanners, and only when the screen is drawn.
 */
#include "platform/app/ad_screen.h"

#include <cmath>
#include <cstdint>

#include "platform/app/ui_pieces.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

using namespace ui_pieces;

namespace {

// A colour of the ad's own, from its unit id and a band number: the same ad looks the same.
Color generated(const std::string& unit, int band) {
    // FNV-1a over the text, not std::hash: the same colour from every library and word size.
    std::uint64_t h = 14695981039346656037ull;
    // The cast keeps bytes above 127 from being sign-extended, which would change the hash between
    // platforms.
    for (const char ch : unit + "#" + std::to_string(band)) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    // Each channel takes its own byte of the hash and maps 0 to 0.2 and 255 to 0.8, so no colour
    // is near black or white.
    auto channel = [&](int shift) { return 0.2f + 0.6f * static_cast<float>((h >> shift) & 0xff) / 255.f; };
    return {channel(0), channel(8), channel(16), 1.f};
}

}  // namespace

AdScreen::~AdScreen() {
    if (showing()) AudioListener::setPause(audioWasPaused_);
}

void AdScreen::lateFrame() {
    auto ad = network_.showing();
    if (ad && (!open_ || ad != shownAd_.lock())) {
        // When one ad follows another with no frame between, the first is closed so that open
        // saves the game's own state.
        if (showing()) close();
        open(*ad);
    } else if (!ad && showing()) {
        close();
    }
    // A scale other than 0 was set by the game under the ad: if it writes 1, that 1 is kept for
    // close and the hold goes back to 0.
    if (open_ && Time::timeScale() != 0.f) {
        timeScaleToRestore_ = Time::timeScale();
        Time::setTimeScale(0.f);
    }
    if (auto* t = countdown_.get(); t && ad) {
        // Rounded up, so 4.2 s shows as 5 and 0 appears only when no time is left.
        const int left = static_cast<int>(std::ceil(network_.secondsLeft()));
        if (ad->kind() == AdKind::Rewarded)
            t->text = left > 0 ? concat("Reward in ", left, " s") : std::string("Reward earned");
        else
            t->text = concat("Ad ends in ", left, " s");
    }
    if (drawn_) updateBanners();
}

void AdScreen::open(const AdObject& ad) {
    // Only a weak reference is kept, so the screen does not keep the ad alive; shared_from_this
    // needs the ad to be owned by a shared_ptr.
    shownAd_ = std::const_pointer_cast<AdObject>(ad.shared_from_this());
    open_ = true;
    audioWasPaused_ = AudioListener::paused();
    AudioListener::setPause(true);
    timeScaleToRestore_ = Time::timeScale();
    Time::setTimeScale(0.f);
    // Without a window the hold above is all there is; screen_ and countdown_ stay empty, and the
    // code using them tests for that.
    if (!drawn_) return;

    SceneObject& root = overlayCanvas(kObjectName, 1000, Canvas::ScaleMode::ConstantPixelSize);
    screen_ = Handle<SceneObject>(&root);
    // The picture: a backdrop that takes every press, bands of the ad's colours, its title.
    SceneObject& back = stretched(root, "AdPicture");
    fill(back, {0.06f, 0.06f, 0.09f, 1.f}, true);
    constexpr int kBands = 6;
    for (int b = 0; b < kBands; ++b) {
        // Bands start 0.1 apart and are 0.09 high: the first covers 0.15 to 0.24 of the height,
        // the last 0.65 to 0.74.
        const float y0 = 0.15f + 0.6f * static_cast<float>(b) / kBands;
        SceneObject& band = stretched(back, "AdBand", {0.08f, y0}, {0.92f, y0 + 0.6f / kBands - 0.01f});
        fill(band, generated(ad.adUnitId(), b), false);
    }
    const bool rewarded = ad.kind() == AdKind::Rewarded;
    SceneObject& title = placed(back, "AdTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 120});
    label(title, rewarded ? "SPONSORED VIDEO" : "SPONSORED", 64, {1, 1, 1, 1});
    SceneObject& unit = placed(back, "AdUnit", {0.5f, 0.f}, {0.5f, 0.f}, {0, 24}, {900, 40});
    label(unit, ad.adUnitId(), 20, {0.8f, 0.8f, 0.8f, 1});
    SceneObject& count = placed(back, "AdCountdown", {1, 1}, {1, 1}, {-24, -24}, {300, 60});
    countdown_ = Handle<Text>(&label(count, "", 30, {1, 1, 1, 1}));

    SceneObject& closeButton = placed(back, kCloseButtonName, {0, 1}, {0, 1}, {24, -24}, {180, 64});
    fill(closeButton, {0.9f, 0.9f, 0.9f, 1.f}, true);
    auto& button = closeButton.addComponent<Button>();
    // Goes through the network instead of calling close, so the ad's own ending runs and lateFrame
    // then takes the screen down, outside the button's press.
    button.addListener([this] { network_.closeShowing(); });
    SceneObject& closeLabel = stretched(closeButton, "AdCloseLabel");
    label(closeLabel, "X  CLOSE", 28, {0.1f, 0.1f, 0.1f, 1});
}

void AdScreen::close() {
    shownAd_.reset();
    open_ = false;
    AudioListener::setPause(audioWasPaused_);
    Time::setTimeScale(timeScaleToRestore_);
    if (auto* root = screen_.get()) Engine::current().destroy(*root);
    screen_ = {};
    countdown_ = {};
}

void AdScreen::updateBanners() {
    const auto banners = network_.banners();
    std::vector<std::shared_ptr<BannerView>> visible;
    for (const auto& b : banners)
        if (b->visible() && b->GetWidthInPixels() > 0.f) visible.push_back(b);
    bool same = visible.size() == drawnBanners_.size();
    // Compares identity and order; a banner that has expired locks to null, which matches nothing
    // and forces a rebuild.
    for (std::size_t i = 0; same && i < visible.size(); ++i) same = drawnBanners_[i].lock() == visible[i];
    // Rebuilt when the set changes; moved each frame (a banner may be placed again).
    if (!same) {
        if (auto* layer = bannerLayer_.get()) Engine::current().destroy(*layer);
        bannerLayer_ = {};
        drawnBanners_.clear();
        if (visible.empty()) return;
        SceneObject& layer = overlayCanvas("AdBanners", 900, Canvas::ScaleMode::ConstantPixelSize);
        bannerLayer_ = Handle<SceneObject>(&layer);
        for (const auto& b : visible) {
            SceneObject& strip = placed(layer, "AdBanner", {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0});
            fill(strip, generated(b->adUnitId(), 0), true);
            SceneObject& text = stretched(strip, "AdBannerLabel");
            label(text, "SPONSORED", 18, {1, 1, 1, 1});
            drawnBanners_.push_back(b);
        }
    }
    auto* layer = bannerLayer_.get();
    if (!layer) return;
    // Strips were added in the order of visible, so the same index pairs a banner with its strip.
    for (std::size_t i = 0; i < visible.size() && i < layer->children().size(); ++i) {
        const auto& b = visible[i];
        auto* r = layer->children()[i]->getComponent<RectTransform>();
        r->sizeDelta = {b->GetWidthInPixels(), b->GetHeightInPixels()};
        if (b->placedAtPoint()) {
            r->anchorMin = r->anchorMax = r->pivot = {0, 1};
            // Banner y counts down from the top while the UI's counts up, hence the sign: a point
            // (10, 50) becomes (10, -50).
            r->anchoredPosition = {static_cast<float>(b->x()), static_cast<float>(-b->y())};
            continue;
        }
        const AdPosition p = b->position();
        const float ax = p == AdPosition::TopLeft || p == AdPosition::BottomLeft     ? 0.f
                         : p == AdPosition::TopRight || p == AdPosition::BottomRight ? 1.f
                                                                                     : 0.5f;
        const float ay = p == AdPosition::Top || p == AdPosition::TopLeft || p == AdPosition::TopRight ? 1.f
                         : p == AdPosition::Center                                                     ? 0.5f
                                                                                                       : 0.f;
        // Using one point for anchors and pivot keeps the strip inside the screen's edge:
        // BottomRight gives (1, 0), Top gives (0.5, 1).
        r->anchorMin = r->anchorMax = r->pivot = {ax, ay};
        r->anchoredPosition = {0, 0};
    }
}

}  // namespace engine
