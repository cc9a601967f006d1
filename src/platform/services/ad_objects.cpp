/*
 * Forwards the ad objects' operations to the network that made them, passing the object itself, so
 * no loading or display is done here. A banner's placement is the one thing stored first: the
 * object records it, then the network is told to apply it.
 */
#include "platform/services/ad_objects.h"

#include "platform/services/ad_network.h"

namespace engine {

const char* adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    }
    // Reached only by a value outside the enumerators, so the caller still gets printable text.
    return "?";
}

const char* adPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "center";
    }
    return "?";
}

void BannerView::LoadAd(const AdRequest& request) { network_.load(*this, request); }
void BannerView::Show() { network_.show(*this); }
void BannerView::Hide() { network_.hide(*this); }
void BannerView::Destroy() { network_.destroy(*this); }
void BannerView::SetPosition(AdPosition position) {
    position_ = position;
    // Must precede place(), which is given only the banner and so has to read the placement from
    // it. The old x_ and y_ stay stored.
    placedAtPoint_ = false;
    network_.place(*this);
}
void BannerView::SetPosition(int x, int y) {
    x_ = x;
    y_ = y;
    // After SetPosition(10, 20) this flag marks the point as current, while position_ still holds
    // the last named position.
    placedAtPoint_ = true;
    network_.place(*this);
}
float BannerView::GetWidthInPixels() const { return network_.widthInPixels(*this); }
float BannerView::GetHeightInPixels() const { return network_.heightInPixels(*this); }

void InterstitialAd::LoadAd(const AdRequest& request) { network_.load(*this, request); }
void InterstitialAd::Show() { network_.show(*this); }
void InterstitialAd::Destroy() { network_.destroy(*this); }

void RewardedAd::LoadAd(const AdRequest& request) { network_.load(*this, request); }
void RewardedAd::Show() { network_.show(*this); }

}  // namespace engine
