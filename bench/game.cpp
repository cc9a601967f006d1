// The headless main scene for 10 minutes of game time (a new game is loaded whenever one ends,
// as the retry button would), flown by the bot and by an idle player (no input: the autopilot
// flies straight on). Beside the game runs a bare Bullet loop over the same bodies, built as the
// game's physics layer builds them (the aircraft one box, swept when fast; static bodies' boxes
// not brought up to date each step): each frame it takes in the colliders the game added or
// removed, the traffic's moves and the aircraft's placement, then steps as often as the game
// stepped. Counters:
//   frames_per_second  simulated frames per second of real time
//   ratio_vs_bare      idle game: a whole frame's cost over the bare loop's (goal at most 2.5)
//   ratio_vs_bare_bot  the same with the bot flying (goal at most 4)
//   ratio_vs_physics   a whole frame's cost over the cost of its physics steps alone
//   allocs_per_frame   the frame loop's own heap allocations (its thread's) in steady frames: no
//                      object made or destroyed, no scene load, no finished download taken in
//                      (a feed parsed or a picture decoded is a load's work, like a scene's)
//   allocs_per_frame_all  every thread's heap allocations (the web worker's transfers too) while
//                      a frame runs, over the frames with no object made or destroyed and no
//                      scene load, download or not: what the process does in those frames
//   download_frames    frames that took in a finished download (left out of allocs_per_frame)
//   allocs_per_download_frame  the frame loop's allocations in such a frame: a document parsed,
//                      a picture decoded and made a sprite, the next request started
//   other_threads_allocs_per_game  allocations off the frame loop (the web worker) over the run,
//                      per game
//   peak_rss_mb, rss_growth_mb (resident memory from minute 1 to the end)
// SKYRIG_BENCH_MINUTES shortens the game time (for a run under callgrind, where the frame is
// engine::Engine::runFrame and the bare loop BareScene::advance). SKYRIG_BENCH_ALLOC_TRACE=1
// writes to stderr the call stacks of the allocations in each frame of allocs_per_frame_all,
// with the thread that made each (the timed figures are then not fair).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "game_hooks.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/net/web_request.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"
#include "game/game_record.h"
#include "players/ring_bot.h"
#include "players/run_players.h"
#include "support/allocation_counter.h"
#include "support/bare_bullet_world.h"

namespace {

using clock_type = std::chrono::steady_clock;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The physics world, timed, with its steps counted.
class TimedPhysics : public engine::PhysicsWorld {
public:
    double seconds = 0;
    int steps = 0;
    void physicsStep(float dt) override {
        auto t0 = clock_type::now();
        PhysicsWorld::physicsStep(dt);
        seconds += std::chrono::duration<double>(clock_type::now() - t0).count();
        ++steps;
    }
};

float largestScale(engine::Vec3 s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

// The bare loop's copy of the game's physics. look() (not timed) finds what changed in the live
// scene since the last frame; advance() (timed) makes those changes in the bare world and steps.
// Boxes are laid along the world axes: their turn changes little of what Bullet does with them.
class BareScene {
public:
    void look(const engine::Engine& eng) {
        ++frame_;
        changes_.clear();
        for (const auto& op : eng.allObjects())
            for (const auto& comp : op->components())
                if (auto* c = dynamic_cast<const engine::Collider*>(comp.get()); c && c->isInWorld()) see(*c);
        for (auto& [key, entry] : entries_)
            if (entry.seen != frame_) changes_.push_back(simple(Change::Remove, entry.id, {}));
        std::erase_if(entries_, [&](const auto& kv) { return kv.second.seen != frame_; });
    }

    [[gnu::noinline]] void advance(int steps, float dt) { apply(steps, dt); }
    // A new scene's bodies, kept apart from the frames' figures.
    [[gnu::noinline]] void build() { apply(0, 0.f); }

private:
    void apply(int steps, float dt) {
        for (Change& ch : changes_) {
            const int id = ch.idOut ? *ch.idOut : ch.id;
            switch (ch.kind) {
            case Change::Remove: bare_.remove(id); break;
            case Change::Move: bare_.moveKinematic(id, ch.at); break;
            case Change::State: bare_.setState(id, ch.at, ch.rotation, ch.velocity, ch.spin); break;
            default: add(ch); break;
            }
        }
        for (int i = 0; i < steps; ++i) bare_.step(dt);
    }

    struct Change {
        enum Kind { Remove, Move, State, Ground, Box, Ball, TriggerBox, TriggerBall, Traffic, Aircraft } kind = Remove;
        int id = -1;
        engine::Vec3 at{0}, size{0}, velocity{0}, spin{0};
        const std::vector<float>* heights = nullptr;  // Ground: the entry's copy
        engine::Quat rotation{1, 0, 0, 0};
        int samplesX = 0, samplesZ = 0;
        float cell = 1.f;
        float mass = 1.f, drag = 0.f, angularDrag = 0.f;
        // The entry whose bare id this change makes or uses (null: `id`).
        int* idOut = nullptr;
    };
    static Change simple(Change::Kind kind, int id, engine::Vec3 at) {
        Change ch{};
        ch.kind = kind;
        ch.id = id;
        ch.at = at;
        return ch;
    }
    struct Entry {
        int id = -1;
        long seen = 0;
        long stated = 0;  // the aircraft's placement taken in (once a frame for all its parts)
        std::vector<float> heights;
    };

    void see(const engine::Collider& c) {
        const engine::SceneObject& o = c.object();
        engine::RigidBody* body = c.attachedRigidbody();
        const bool dynamic = body && !body->isKinematic;
        const void* key = dynamic ? static_cast<const void*>(body) : static_cast<const void*>(&c);
        auto [it, fresh] = entries_.try_emplace(key);
        Entry& e = it->second;
        e.seen = frame_;
        Change ch{};
        ch.at = o.transformPoint(c.center);
        if (dynamic) {
            if (e.stated == frame_) return;
            e.stated = frame_;
            ch.at = body->position();
            ch.rotation = body->rotation();
            ch.velocity = body->velocity();
            ch.spin = body->angularVelocity();
            if (fresh) {
                // The game's aircraft is one box (its collider's), as the layer gives it Bullet.
                ch.kind = Change::Aircraft;
                if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) ch.size = glm::abs(box->size * o.lossyScale());
                ch.mass = body->mass;
                ch.drag = body->drag;
                ch.angularDrag = body->angularDrag;
                ch.idOut = &e.id;
                changes_.push_back(ch);
            }
            ch.kind = Change::State;
            ch.idOut = &e.id;
            changes_.push_back(ch);
            return;
        }
        const engine::Vec3 scale = o.lossyScale();
        if (auto* g = dynamic_cast<const engine::HeightFieldCollider*>(&c)) {
            if (!fresh) return;
            e.heights = g->heights;
            ch.kind = Change::Ground;
            ch.at = o.position() + g->center;
            ch.heights = &e.heights;
            ch.samplesX = g->resolutionX;
            ch.samplesZ = g->resolutionZ;
            ch.cell = g->cellSize;
        } else if (auto* b = dynamic_cast<const engine::BoxCollider*>(&c)) {
            ch.size = glm::abs(b->size * scale);
            ch.kind = body ? Change::Traffic : c.isTrigger ? Change::TriggerBox : Change::Box;
        } else if (auto* sp = dynamic_cast<const engine::SphereCollider*>(&c)) {
            ch.size = engine::Vec3(std::abs(sp->radius) * largestScale(scale));
            ch.kind = body ? Change::Traffic : c.isTrigger ? Change::TriggerBall : Change::Ball;
            if (body) ch.size *= 2.f;
        } else if (auto* cap = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
            ch.size = engine::Vec3((std::abs(cap->height) * 0.5f + std::abs(cap->radius)) * largestScale(scale));
            ch.kind = body ? Change::Traffic : c.isTrigger ? Change::TriggerBall : Change::Ball;
            if (body) ch.size *= 2.f;
        } else {
            return;  // the main scene has no mesh colliders
        }
        if (fresh) {
            ch.idOut = &e.id;
            changes_.push_back(ch);
        } else if (body) {
            changes_.push_back(simple(Change::Move, e.id, ch.at));
        }
    }

    void add(Change& ch) {
        int id = -1;
        switch (ch.kind) {
        case Change::Ground:
            id = bare_.addHeightField(ch.at, ch.samplesX, ch.samplesZ, ch.cell, ch.heights->data());
            break;
        case Change::Box: id = bare_.addBox(ch.at, ch.size); break;
        case Change::Ball: id = bare_.addSphere(ch.at, ch.size.x); break;
        case Change::TriggerBox: id = bare_.addTriggerBox(ch.at, ch.size); break;
        case Change::TriggerBall: id = bare_.addTriggerSphere(ch.at, ch.size.x); break;
        case Change::Traffic: id = bare_.addKinematicBox(ch.at, ch.size); break;
        case Change::Aircraft:
            id = bare_.addBoxAircraft(ch.at, ch.size, ch.mass, ch.drag, ch.angularDrag, 0.02f);
            break;
        default: break;
        }
        *ch.idOut = id;
    }

    // Static bodies' boxes left alone each step, as the game's world leaves them.
    bench_support::BareBulletWorld bare_{false};
    std::unordered_map<const void*, Entry> entries_;
    std::vector<Change> changes_;
    long frame_ = 0;
};

bool tracingAllocations() {
    const char* env = std::getenv("SKYRIG_BENCH_ALLOC_TRACE");
    return env && *env && *env != '0';
}

double gameMinutes() {
    const char* env = std::getenv("SKYRIG_BENCH_MINUTES");
    const double m = env ? std::atof(env) : 10.0;
    return m > 0 ? m : 10.0;
}

// One run of games with `player` at the controls; the ratio to the bare loop is `ratioName`.
void flyGames(benchmark::State& state, engine::InputSource& player, const char* ratioName) {
    engine::LogMute quiet;  // the game's per-frame log lines stay out of the figures
    static bool registered = [] {
        Skyrig::registerAllTypes(engine::TypeRegistry::global());
        return true;
    }();
    (void)registered;
    auto prefs = engine::PrefsStore::inMemory();
    const engine::Installed<engine::PrefsStore> prefsInstalled(prefs.get());
    engine::RecordingAnalytics analytics;
    engine::RecordingGameServices games;
    engine::ScopedServices services(&analytics, &games);

    for (auto _ : state) {
        engine::SceneLoader loader;
        const engine::Installed<engine::SceneLoader> loaderInstalled(&loader);
        engine::InputSystem input;
        engine::UiSystem ui;
        TimedPhysics physics;
        BareScene bare;
        engine::Engine eng;
        eng.random().seed(7);
        eng.scenes().setSource(std::make_unique<engine::SceneFileSource>(loader));
        input.setSource(&player);
        eng.addSubsystem(input);
        eng.addSubsystem(ui);
        eng.addSubsystem(physics);

        auto startGame = [&] {
            eng.scenes().loadSceneNow("main");
            Skyrig::gameHooks().onSceneLoaded(eng);
            Skyrig::watchGame(eng);  // the record a bot game is watched by
            bare.look(eng);  // the new scene's bodies, not timed: a bare loop builds its own too
            bare.build();
        };
        startGame();
        const float dt = 1.f / 60.f;
        const long frames = static_cast<long>(gameMinutes() * 60 * 60);
        double frameSeconds = 0, bareSeconds = 0, rssAtMinute1 = 0;
        long steadyFrames = 0, steadyAllocs = 0, gamesPlayed = 1;
        long unchangedFrames = 0, unchangedAllocs = 0, downloadFrames = 0, downloadAllocs = 0;
        const long allocsAtStart = bench_support::allocationCount();
        const long ownAllocsAtStart = bench_support::allocationCountOnThisThread();
        const bool tracing = tracingAllocations();
        double overAt = -1;
        for (long f = 0; f < frames; ++f) {
            std::size_t objectsBefore = eng.liveObjectCount();
            std::uint64_t createdBefore = eng.objectsCreated();
            const int stepsBefore = physics.steps;
            const std::uint64_t deliveredBefore = engine::deliveredWebResults.load();
            if (tracing) bench_support::startAllocationTrace();
            const long allocBefore = bench_support::allocationCount();
            const long ownAllocBefore = bench_support::allocationCountOnThisThread();
            auto t0 = clock_type::now();
            eng.runFrame(dt);
            frameSeconds += std::chrono::duration<double>(clock_type::now() - t0).count();
            const long allocs = bench_support::allocationCount() - allocBefore;
            const long ownAllocs = bench_support::allocationCountOnThisThread() - ownAllocBefore;
            bench_support::dropAllocationTrace();
            const bool tookDownload = engine::deliveredWebResults.load() != deliveredBefore;
            if (tookDownload) {
                ++downloadFrames;
                downloadAllocs += ownAllocs;
            }

            bare.look(eng);
            auto b0 = clock_type::now();
            bare.advance(physics.steps - stepsBefore, eng.time().fixedDeltaTime);
            bareSeconds += std::chrono::duration<double>(clock_type::now() - b0).count();

            bool loaded = false;
            auto* record = eng.findObjectOfType<Skyrig::GameRecord>();
            if (record && record->over() && overAt < 0) overAt = eng.time().time;
            if (overAt >= 0 && eng.time().time - overAt > 1.0) {
                startGame();  // the retry
                overAt = -1;
                ++gamesPlayed;
                loaded = true;
            }
            if (!loaded && eng.liveObjectCount() == objectsBefore && eng.objectsCreated() == createdBefore) {
                ++unchangedFrames;
                unchangedAllocs += allocs;
                if (!tookDownload) {
                    ++steadyFrames;
                    steadyAllocs += ownAllocs;
                }
                if (tracing && allocs > 0) {
                    const std::string heading = "frame " + std::to_string(f) + ", game " + std::to_string(gamesPlayed) +
                                                (tookDownload ? ", took in a download" : ", steady");
                    bench_support::printAllocationTrace(heading.c_str());
                }
            }
            if (f == 60 * 60) rssAtMinute1 = residentMb();
        }
        double physicsSeconds = physics.seconds;
        state.counters["frames_per_second"] = static_cast<double>(frames) / frameSeconds;
        state.counters[ratioName] = bareSeconds > 0 ? frameSeconds / bareSeconds : 0;
        state.counters["ratio_vs_physics"] = physicsSeconds > 0 ? frameSeconds / physicsSeconds : 0;
        state.counters["allocs_per_frame"] = steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0;
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["allocs_per_frame_all"] =
            unchangedFrames ? static_cast<double>(unchangedAllocs) / unchangedFrames : 0;
        state.counters["download_frames"] = static_cast<double>(downloadFrames);
        state.counters["allocs_per_download_frame"] =
            downloadFrames ? static_cast<double>(downloadAllocs) / static_cast<double>(downloadFrames) : 0;
        const long otherThreads = (bench_support::allocationCount() - allocsAtStart) -
                                  (bench_support::allocationCountOnThisThread() - ownAllocsAtStart);
        state.counters["other_threads_allocs_per_game"] = static_cast<double>(otherThreads) / gamesPlayed;
        state.counters["games"] = static_cast<double>(gamesPlayed);
        state.counters["peak_rss_mb"] = peakResidentMb();
        state.counters["rss_growth_mb"] = rssAtMinute1 > 0 ? residentMb() - rssAtMinute1 : 0;
        input.setSource(nullptr);
        eng.removeSubsystem(physics);
    }
}

void BM_IdleFlight(benchmark::State& state) {
    engine::ScriptedInput idle;  // an empty script: no input at all
    flyGames(state, idle, "ratio_vs_bare");
}

void BM_BotFlight(benchmark::State& state) {
    Skyrig::RingBot bot;
    flyGames(state, bot, "ratio_vs_bare_bot");
}

}  // namespace

BENCHMARK(BM_IdleFlight)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BotFlight)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
