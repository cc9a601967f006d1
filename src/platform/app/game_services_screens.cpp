/*
 * Keeps two overlay screens in step with what the game services say should be showing. Once a
 * frame lateFrame compares the services' requests with the screens in `open_`, and builds or
 * destroys the ones that differ. The close button does not remove its screen; it withdraws the
 * request, and a later lateFrame takes the screen down. Row contents are worked out from the
 * deployment settings and the store when a screen opens, and are not refreshed while it stays up.
 */
#include "platform/app/game_services_screens.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "platform/app/ui_pieces.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/deployment.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace engine {

using namespace ui_pieces;

namespace {

constexpr std::string_view kPrefix = "gameServices.";
constexpr std::string_view kTitlesPrefix = "gameServices.titles.";
constexpr Color kGold{1.f, 0.82f, 0.25f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kGrey{0.62f, 0.65f, 0.72f, 1.f};

// A name of the settings the game registered, e.g. {"achievement_fx16_unlocked", "local.fx16"}.
struct Entry {
    // The settings key without "gameServices."; `id` is that key's value, which the store uses,
    // and `title` is the text shown.
    std::string name;
    std::string id;
    std::string title;
};

// "achievement_fx16_unlocked" -> "FX16", "leaderboard_highscore" -> "HIGHSCORE".
std::string titleFromName(std::string_view name, std::string_view kind) {
    // `name` must begin with `kind`, which registered() has checked before calling.
    std::string_view s = name.substr(kind.size());
    constexpr std::string_view kUnlocked = "_unlocked";
    // Strictly longer, so a name made of nothing but the suffix keeps it and does not end up with
    // an empty title.
    if (s.size() > kUnlocked.size() && s.substr(s.size() - kUnlocked.size()) == kUnlocked)
        s.remove_suffix(kUnlocked.size());
    std::string t;
    // The cast to unsigned char is required: toupper is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    for (char c : s) t += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// The game's leaderboards ("leaderboard_") or achievements ("achievement_"), by title.
std::vector<Entry> registered(std::string_view kind) {
    const DeploymentSettings& settings = Deployment::settings();
    std::vector<Entry> entries;
    for (const auto& [key, value] : settings.values()) {
        // rfind with position 0 looks only at the start of the key, so it is a prefix test.
        if (key.rfind(kPrefix, 0) != 0) continue;
        const std::string_view name = std::string_view(key).substr(kPrefix.size());
        // Names with a further dot are sub-keys, not entries of their own, and an empty value
        // gives no identifier to look up in the store.
        if (name.rfind(kind, 0) != 0 || name.find('.') != std::string_view::npos || value.empty()) continue;
        auto title = settings.find(concat(kTitlesPrefix, name));
        // A title that is present but empty counts as missing, and the name is turned into one
        // instead. The strings are copied because `name` is only a view into the key.
        entries.push_back({std::string(name), value, title && !title->empty() ? *title : titleFromName(name, kind)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.title < b.title; });
    return entries;
}

// Rounds down, so 99.9 shows as 99% and an achievement does not read 100% before it gets there.
std::string percent(double p) { return concat(static_cast<int>(std::floor(p)), "%"); }

}  // namespace

GameServicesScreens::~GameServicesScreens() = default;

std::vector<GameServicesScreens::Row> GameServicesScreens::leaderboardRows() const {
    std::vector<Row> rows;
    std::set<std::string, std::less<>> listed;
    for (const Entry& e : registered("leaderboard_")) {
        // Noted even when there is no score, so the loop over the store below adds only
        // identifiers the settings do not name. Those rows follow the sorted ones.
        listed.insert(e.id);
        auto best = services_.bestScore(e.id);
        rows.push_back({e.title, best ? concat(*best) : std::string("no score yet"), best.has_value()});
    }
    for (const auto& [id, best] : services_.store().bestScores())
        if (listed.count(id) == 0) rows.push_back({id, concat(best), true});
    return rows;
}

std::vector<GameServicesScreens::Row> GameServicesScreens::achievementRows() const {
    std::vector<Row> rows;
    for (const Entry& e : registered("achievement_")) {
        const double progress = services_.achievementProgress(e.id);
        // The unlocked flag decides the row, not the progress; a locked one shows a percentage
        // only once progress is above zero, for example "LOCKED 40%".
        if (services_.isUnlocked(e.id))
            rows.push_back({e.title, "UNLOCKED", true});
        else
            rows.push_back({e.title, progress > 0 ? concat("LOCKED ", percent(progress)) : std::string("LOCKED"), false});
    }
    return rows;
}

bool GameServicesScreens::showing(GameServicesScreen screen) const {
    auto it = open_.find(screen);
    // An entry whose handle no longer leads to an object counts as not showing, so lateFrame opens
    // that screen again if it is still asked for.
    return it != open_.end() && it->second;
}

void GameServicesScreens::lateFrame() {
    const auto& requests = services_.overlayRequests();
    for (GameServicesScreen screen : {GameServicesScreen::Leaderboard, GameServicesScreen::Achievements}) {
        // Acts only on a difference: a screen that is asked for and already showing is left alone,
        // so it is not rebuilt every frame.
        const bool asked = std::find(requests.begin(), requests.end(), screen) != requests.end();
        if (asked && !showing(screen)) open(screen);
        if (!asked && showing(screen)) close(screen);
    }
}

void GameServicesScreens::open(GameServicesScreen screen) {
    const bool leaderboard = screen == GameServicesScreen::Leaderboard;
    const char* name = leaderboard ? kLeaderboardName : kAchievementsName;
    const std::vector<Row> rows = leaderboard ? leaderboardRows() : achievementRows();

    // The later of two screens lies on top.
    SceneObject& root =
        overlayCanvas(name, kSortingOrder + static_cast<int>(open_.size()), Canvas::ScaleMode::ScaleWithScreenSize);
    // Stored only after the canvas is made, because the sorting order above uses the size of
    // `open_`: the first screen gets 950 + 0, and a second opened over it 950 + 1.
    open_[screen] = Handle<SceneObject>(&root);

    SceneObject& backdrop = stretched(root, "ServicesBackdrop");
    fill(backdrop, {0.02f, 0.03f, 0.08f, 0.85f}, true);
    SceneObject& panel = placed(backdrop, "ServicesPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    fill(panel, {0.07f, 0.1f, 0.2f, 0.97f}, true);
    label(placed(panel, "ServicesTitle", {0.5f, 1}, {0.5f, 1}, {0, -18}, {700, 64}),
          leaderboard ? "LEADERBOARD" : "ACHIEVEMENTS", 44, kGold, Text::Alignment::MiddleCenter);

    std::string subtitle = LocalGameServices::kPlayerName;
    if (!leaderboard) {
        // In achievement rows `highlighted` means unlocked. The count covers the full list,
        // including rows beyond those drawn.
        const auto unlocked = std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.highlighted; });
        subtitle = concat(unlocked, " of ", rows.size(), " unlocked");
    }
    label(placed(panel, "ServicesSubtitle", {0.5f, 1}, {0.5f, 1}, {0, -84}, {700, 36}), subtitle, 24, kGrey,
          Text::Alignment::MiddleCenter);

    // Rows of 56 units from the top; the panel holds seven, a longer list is cut there.
    constexpr int kRowsShown = 7;
    if (rows.empty())
        label(placed(panel, "ServicesEmpty", {0.5f, 1}, {0.5f, 1}, {0, -150}, {700, 48}), "nothing here yet", 28,
              kGrey, Text::Alignment::MiddleCenter);
    for (std::size_t i = 0; i < rows.size() && i < kRowsShown; ++i) {
        const Row& r = rows[i];
        // Rows are 48 high and 56 apart, which leaves a gap of 8: the first is at -136, the second
        // at -192.
        const float y = -136.f - 56.f * static_cast<float>(i);
        SceneObject& row = placed(panel, "ServicesRow", {0.5f, 1}, {0.5f, 1}, {0, y}, {680, 48});
        fill(row, {1, 1, 1, 0.06f}, false);
        label(placed(row, "ServicesRowTitle", {0, 0.5f}, {0, 0.5f}, {16, 0}, {420, 48}), r.title, 28, kWhite,
              Text::Alignment::MiddleLeft);
        label(placed(row, "ServicesRowValue", {1, 0.5f}, {1, 0.5f}, {-16, 0}, {260, 48}), r.value, 28,
              r.highlighted ? kGold : kGrey, Text::Alignment::MiddleRight);
    }

    // Gives "LeaderboardScreenClose" or "AchievementsScreenClose", so the two buttons can be told
    // apart by name when both screens are open.
    const std::string closeName = concat(name, kCloseSuffix);
    SceneObject& closeButton = placed(panel, closeName.c_str(), {0.5f, 0}, {0.5f, 0}, {0, 28}, {240, 72});
    fill(closeButton, {0.16f, 0.62f, 0.3f, 1.f}, true);
    auto& close = closeButton.addComponent<Button>();
    close.cancel = true;  // Escape (a phone's Back) closes the screen
    // Only tells the services. Destroying the screen here would destroy the button while its own
    // listener is still running.
    close.addListener([this, screen] { services_.dismissOverlay(screen); });
    label(stretched(closeButton, "ServicesCloseLabel"), "CLOSE", 32, kWhite, Text::Alignment::MiddleCenter);
}

void GameServicesScreens::close(GameServicesScreen screen) {
    auto it = open_.find(screen);
    if (it == open_.end()) return;
    // The object may already be gone; the entry is erased either way, so `open_` does not keep a
    // dead screen.
    if (auto* root = it->second.get()) Engine::current().destroy(*root);
    open_.erase(it);
}

}  // namespace engine
