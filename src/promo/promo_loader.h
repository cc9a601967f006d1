#pragma once
// The cross-promotion loader, one per scene: at start it downloads the feed, then the bubble
// and game images of every listed game strictly one request at a time (bubble 1, game 1,
// bubble 2, ...), collects the finished games in adRoot and then shows MoreGame. A failure
// stops the chain where it is; nothing retries. It also holds what spots show while no game
// has arrived, and builds and fills the scrolling list on first demand.
//
// The feed's address is the scene's AdJsonUrl unless the deployment setting promo.feedUrl is
// set. Every download runs as a routine on this behaviour, so none outlives its object.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "promo/game_list_builder.h"
#include "promo/promo_feed.h"
#include "promo/promo_sprite.h"
#include "promo/ready_game.h"
#include "util/singleton.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class LoadAds : public Singleton<LoadAds> {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    std::optional<AdInfoRoot> adInfoRoot;
    std::vector<AdsData> adRoot;
    int downloadCount = 0;  // index of the entry being downloaded
    std::string AdJsonUrl;
    bool AdScroller = false;     // true: spots show MoreGameImg and open the list
    std::string MoreGameImg;     // sprite name
    engine::Handle<Skyrig::AdScroller> AdScrollObj;
    std::string defaultImg;      // sprite name shown while adRoot is empty
    std::string defaultGameName = "";
    std::string defaultUrl = "";
    engine::Handle<engine::SceneObject> MoreGame;

    // Bound in the scene: shows MoreGame 2 s of game time later, loaded or not.
    void AdStartAfterFewSecond();
    // Called by the spots in list mode: builds the list once, then shows its panel.
    void OpenMoreGameScroll();

    bool listLoaded() const { return loaded; }

protected:
    void onStart() override;

private:
    void DownloadImages();
    engine::Routine VisibleAdSpot();
    void ImgAndUrlLink();

    bool loaded = false;
};

}  // namespace Skyrig
