/*
 * Captures the state a game starts from in a run header and puts such a header back for a replay.
 * describeStart and applyStart walk the same two tables, the menu copies and the saved progress
 * keys, so whatever one records the other expects. How a run ends is read from the GameRecord, and
 * the flown path from the TrackSampler.
 */
#include "game_runs.h"

#include <climits>
#include <optional>

#include "game/game_record.h"
#include "menus/aircraft_menu.h"
#include "menus/game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "progress/progress_keys.h"
#include "runs/best_runs.h"
#include "runs/course.h"
#include "runs/track_sampler.h"

namespace Skyrig {

namespace {

// The copies the menu makes, as a game reads them when it starts.
struct MenuCopy {
    const char* name;
    engine::ProcessWide<int>* value;
};
// Both directions use this table, so a new or renamed entry makes applyStart refuse runs recorded
// without it. The aircraft is not listed because it travels in the header's own field.
const MenuCopy kMenuCopies[] = {
    {"menu.ControllerType", &Selectionmnu::ControllerType}, {"menu.MuteType", &Selectionmnu::MuteType},
    {"menu.InvertCtrl", &Selectionmnu::InvertCtrl},         {"menu.TiltCtrl", &Selectionmnu::TiltCtrl},
    {"menu.Tutorial", &Selectionmnu::Tutorial},             {"menu.loadCount", &loadSelection::loadCount},
};
// Keeps stored progress apart from the menu copies, as both share the header's one list of
// settings.
constexpr const char* kSavedPrefix = "saved.";

// Settings are 64 bits wide in a header. A value such as 3000000000 gives nothing here instead of
// being narrowed to some other int.
std::optional<int> asInt(std::int64_t v) {
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

class SkyrigRuns : public engine::GameRuns {
public:
    bool isGameScene(const std::string& scene) const override { return scene == "main"; }

    engine::RunCourse course(std::uint64_t launchSeed) const override { return Course::next(launchSeed); }

    std::uint64_t courseFingerprint() const override { return Course::fingerprint(); }

    void describeStart(engine::RunHeader& h) override {
        // This must come first: with no aircraft chosen PlaneType is still 0, and applyStart
        // refuses a header that says 0.
        chooseAsTheMenuWould();
        h.aircraft = Selectionmnu::PlaneType;
        // What the game's ghost and daily board look at (a replay's too: its own course).
        Course::setCurrent({h.course, h.seed}, h.aircraft);
        for (const MenuCopy& c : kMenuCopies) h.settings.push_back({c.name, c.value->value()});
        // Keys at their default are recorded too, since applyStart demands every one.
        for (const ProgressKey& k : AllProgressKeys) h.settings.push_back({std::string(kSavedPrefix) + k.name, read(k)});
    }

    bool applyStart(const engine::RunHeader& h, std::string& error) override {
        if (h.aircraft < 1 || h.aircraft > 6) {
            error = engine::concat("the run flies aircraft ", h.aircraft, ", which this game does not have");
            return false;
        }
        // Every value is checked before any is put in place.
        int menu[std::size(kMenuCopies)];
        int saved[AllProgressKeys.size()];
        for (std::size_t i = 0; i < std::size(kMenuCopies); ++i)
            if (!take(h, kMenuCopies[i].name, menu[i], error)) return false;
        for (std::size_t i = 0; i < AllProgressKeys.size(); ++i)
            if (!take(h, std::string(kSavedPrefix) + AllProgressKeys[i].name, saved[i], error)) return false;
        // A non-zero aircraft also makes a later chooseAsTheMenuWould return at once, so it cannot
        // replace the copies set below with the stored settings.
        Selectionmnu::PlaneType = h.aircraft;
        for (std::size_t i = 0; i < std::size(kMenuCopies); ++i) *kMenuCopies[i].value = menu[i];
        // A fresh store reads every key as its default, so only the others need a write.
        engine::PrefsBatch batch;
        for (std::size_t i = 0; i < AllProgressKeys.size(); ++i)
            if (saved[i] != read(AllProgressKeys[i])) batch.setInt(AllProgressKeys[i].name, saved[i]);
        engine::Prefs::commit(batch);
        return true;
    }

    // The game's record and the sampler of the path a ghost will fly.
    void watch(engine::Engine& engine) override { TrackSampler::watch(engine); }

    bool over(const engine::Engine& engine) const override {
        const GameRecord* r = GameRecord::of(engine);
        // A game without a record does not count as over.
        return r && r->over();
    }

    std::string resultLine(const engine::Engine& engine, std::uint64_t seed) const override {
        const GameRecord* r = GameRecord::of(engine);
        return r ? r->summary(seed, "over") : engine::concat("result seed=", seed, " end=limit");
    }

    void finishRun(engine::Engine& engine, engine::RunHeader& h) override {
        // A run with no sampled path gets no track section, rather than an empty one.
        if (const TrackSampler* s = TrackSampler::of(engine); s && !s->track().empty())
            h.sections.push_back({FlightTrack::kSection, s->track().encode()});
    }

    void runEnded(const engine::RunHeader& h, std::span<const std::uint8_t> file) override { BestRuns::keep(h, file); }

private:
    // Writes `out` only on success. On failure `error` names the setting and tells a missing one
    // from one that does not fit an int.
    static bool take(const engine::RunHeader& h, const std::string& name, int& out, std::string& error) {
        const engine::RunSetting* s = h.setting(name);
        const std::optional<int> v = s ? asInt(s->value) : std::nullopt;
        if (!v) {
            error = s ? engine::concat("the run's setting ", name, " is out of range") : engine::concat("the run lacks the setting ", name);
            return false;
        }
        out = *v;
        return true;
    }
};

}  // namespace

std::shared_ptr<engine::GameRuns> gameRuns() { return std::make_shared<SkyrigRuns>(); }

void chooseAsTheMenuWould() {
    // 0 means no aircraft was chosen yet. The scene hook and describeStart may both call this; the
    // first call sets 1, so the second changes nothing.
    if (Selectionmnu::PlaneType != 0) return;
    Selectionmnu::PlaneType = 1;
    Selectionmnu::ControllerType = read(Controls);
    Selectionmnu::MuteType = read(Mute);
    Selectionmnu::InvertCtrl = read(Invert);
    Selectionmnu::TiltCtrl = read(Tilt);
    Selectionmnu::Tutorial = read(Tut);
}

}  // namespace Skyrig
