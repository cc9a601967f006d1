/*
 * Fills the type registry with the engine's components and then the game's behaviours, one static
 * registerType call for each game class. The application reaches it through the registerTypes hook
 * that gameHooks sets. The calls share nothing but the registry, and their order decides the
 * component ids.
 */
#include "game_types.h"

#include "audio/sound_library.h"
#include "audio/source_muting.h"
#include "game/aim_markers.h"
#include "game/aircraft_flight.h"
#include "game/close_call.h"
#include "game/crossing_traffic.h"
#include "game/demo/spinner.h"
#include "game/drag_mover.h"
#include "game/flight_controller.h"
#include "game/flight_recorder.h"
#include "game/game_controller.h"
#include "game/game_over_stats.h"
#include "game/homing_rocket.h"
#include "game/inert_score_label.h"
#include "game/inert_slow_ignorer.h"
#include "game/inert_time_bar.h"
#include "game/land_spawner.h"
#include "game/ocean_spawner.h"
#include "game/pause_key.h"
#include "game/position_follower.h"
#include "game/ring_guide.h"
#include "game/ring_points.h"
#include "game/start_countdown.h"
#include "game/traffic_spawner.h"
#include "menus/aircraft_menu.h"
#include "menus/controls_text.h"
#include "menus/daily_choice.h"
#include "menus/dont_destroy_on_reload.h"
#include "menus/fps_meter.h"
#include "menus/game_setup.h"
#include "menus/ghost_setting.h"
#include "menus/instruction_panels.h"
#include "menus/menu_after_wait.h"
#include "menus/menu_grid.h"
#include "menus/menu_model.h"
#include "menus/more_games_button.h"
#include "menus/object_switch.h"
#include "menus/scene_link.h"
#include "menus/splash_background_load.h"
#include "menus/store_prompt.h"
#include "menus/tutorial_controller.h"
#include "platform/app/engine_types.h"
#include "promo/editor_only_toggle.h"
#include "promo/game_list_builder.h"
#include "promo/list_entry.h"
#include "promo/promo_canvas_toggle.h"
#include "promo/promo_loader.h"
#include "promo/promo_panel.h"
#include "promo/promo_spot.h"
#include "promo/scrolling_menu.h"
#include "runs/daily_board.h"
#include "runs/ghost_flight.h"
#include "services/achievements_button.h"
#include "services/ad_controller.h"
#include "services/ad_test_screen.h"
#include "services/analytics_start.h"
#include "services/direct_ad_buttons.h"
#include "services/game_over_ads.h"
#include "services/leaderboard_poster.h"
#include "services/sign_in.h"
#include "util/developer_only.h"
#include "util/tween_fx.h"

namespace Skyrig {

// Every scene type of the game, each registering its own fields beside its class, in this
// order (a type's component id is given as it registers). docs/scene_types.md says what each is.
void registerAllTypes(engine::TypeRegistry& r) {
    // The engine's components take the first ids, so a component added there moves the id of every
    // game type below. In the same way a type inserted between two lines here shifts all that
    // follow: one put before Crossing moves Crossing and everything after it, while TapuManager,
    // Oceanmanager and TrafficManager keep theirs.
    engine::registerEngineTypes(r);
    // src/game: the flight game.
    TapuManager::registerType(r);
    Oceanmanager::registerType(r);
    // Scenes know a type by the string its registerType passes, not by its C++ name, so renaming
    // this class alone would leave scene files valid. It registers fields and no operations, so
    // spawnTapu and DeleteTapu are not offered to scenes by name.
    TrafficManager::registerType(r);
    Crossing::registerType(r);
    follow::registerType(r);
    SwipeManager::registerType(r);
    PauseKey::registerType(r);
    Scorre::registerType(r);
    ignoreslow::registerType(r);
    Timer::registerType(r);
    rocketscript::registerType(r);
    timeisup::registerType(r);
    GameOverStats::registerType(r);
    Point::registerType(r);
    // Spinner, Flight, Hud and FlightRecorder live in the nested namespace Demo, so they need the
    // qualifier here.
    Demo::Spinner::registerType(r);
    SkyrigController::registerType(r);
    Demo::Flight::registerType(r);
    Demo::Hud::registerType(r);
    RingGuide::registerType(r);
    RingPoints::registerType(r);
    CloseCall::registerType(r);
    Demo::FlightRecorder::registerType(r);

    // src/audio: the sound library and the mute.
    AudioManager::registerType(r);
    MuteManager::registerType(r);

    // src/services: game services, analytics and ads.
    GAManager::registerType(r);
    Authontication::registerType(r);
    GPGSLeaderboard::registerType(r);
    GPGSAchievements::registerType(r);
    GoogleAdMobController::registerType(r);
    adstart::registerType(r);
    admobdemo::registerType(r);
    ADManager::registerType(r);

    // src/menus: the menus, the tutorial and the scene flow.
    Selectionmnu::registerType(r);
    // The receiving end of the menu: it reads the static choices of Selectionmnu when "main"
    // starts. Its loadCount is also among the values a recorded run carries.
    loadSelection::registerType(r);
    // A type of its own beside Point, so the tutorial's controller and the game's are registered
    // separately.
    PointIntro::registerType(r);
    ControlsText::registerType(r);
    // The one-time panels.
    instrustions::registerType(r);
    heyon::registerType(r);
    // Scene flow.
    ZephSplashLoadNext::registerType(r);
    SceneLink::registerType(r);
    wait::registerType(r);
    Moregamecontroller::registerType(r);
    DontDestroyOnReload::registerType(r);
    FPSMeter::registerType(r);
    MenuModel::registerType(r);
    MenuGrid::registerType(r);
    ObjectSwitch::registerType(r);
    GhostSetting::registerType(r);
    DailyChoice::registerType(r);

    // src/runs: the kept best runs, their ghosts, the daily course.
    GhostFlight::registerType(r);
    // The board and the ghost look at the current course, which SkyrigRuns::describeStart sets;
    // registering them here does not depend on it.
    DailyBoard::registerType(r);

    // src/util: the helper library.
    TweenFX::registerType(r);
    DeveloperOnly::registerType(r);

    // src/promo: the cross-promotion.
    LoadAds::registerType(r);
    AdSpot::registerType(r);
    AdVisible::registerType(r);
    AdScroller::registerType(r);
    moregames::registerType(r);
    ToggleZephGames::registerType(r);
    ScrollingMenu::registerType(r);
    // A type added after this line leaves the ids of all the others as they are. Including a
    // header is not enough: a behaviour such as TrafficManager enters the registry only through
    // its call in this list.
    PromoPanel::registerType(r);
}

}  // namespace Skyrig
