// bench_physics: what the physics layer costs over Bullet itself, on the game's usual scene: an
// aircraft (a box with a wing capsule, mass 1, drag) circling low over 5 height-field chunks of
// 64 x 64 cells, 5 box tiles and 5 kinematic boxes driving back and forth; and the streaming
// world's chunk swap (one chunk removed, one added). Beside each runs a hand-written Bullet loop
// over the same bodies (BareBulletWorld), interleaved step for step so both see the same machine.
//
// Counters: us_per_step (ours, one fixed step with the forces and moves given before it and the
// contacts told after it), bare_us_per_step, ratio_vs_bare (ours over bare; goal at most 1.25),
// us_chunk_swap, bare_us_chunk_swap, swap_in_bare_steps (goal at most 10); and, to show the two
// scenes are one, path_gap_m (metres between the two aircraft after 5 s) and aircraft_speed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/bare_bullet_world.h"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kSamples = 65;  // 64 x 64 cells
constexpr float kCell = 2.f;
constexpr float kChunk = (kSamples - 1) * kCell;
constexpr float kMass = 1.f, kDrag = 0.5f, kAngularDrag = 2.f;
const Vec3 kThrust{0, 0, 20};     // N, in the aircraft's axes: about 40 m/s against the drag
const Vec3 kTurn{0, 10, 0};       // N·m: a steady circle of about 30 m over the middle chunk

// Rolling ground, 0 to 3 m: the aircraft at 4 m stays clear of it.
std::vector<float> groundHeights(int chunk) {
    std::vector<float> h(kSamples * kSamples);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            h[static_cast<std::size_t>(z * kSamples + x)] =
                1.5f + 1.5f * std::sin(0.1f * x + chunk) * std::cos(0.13f * z);
    return h;
}

Vec3 chunkCorner(int i) { return {-kChunk / 2, 0, (i - 2) * kChunk - kChunk / 2}; }
Vec3 tileCentre(int i) { return {-40.f + 20.f * i, 0.25f, 60.f}; }
Vec3 carAt(int i, long step) {
    return {-40.f + 20.f * i + 4.f * std::sin(0.05f * static_cast<float>(step) + i), 1.f, 60.f};
}
const Vec3 kTileSize{10, 0.5f, 10}, kCarSize{2, 1, 4}, kAircraftStart{0, 4, 0};

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The scene through the layer.
struct LayerScene {
    engine::Engine engine;
    engine::PhysicsWorld world;
    engine::RigidBody* aircraft = nullptr;
    std::vector<engine::RigidBody*> cars;
    std::vector<engine::SceneObject*> chunks;
    long steps = 0;

    explicit LayerScene(const std::vector<std::vector<float>>& heights) {
        engine.addSubsystem(world);
        for (int i = 0; i < 5; ++i) chunks.push_back(&addChunk(i, heights[static_cast<std::size_t>(i)]));
        for (int i = 0; i < 5; ++i) {
            auto& tile = engine.createObject("Tile");
            tile.setPosition(tileCentre(i));
            tile.addComponent<engine::BoxCollider>().setSize(kTileSize);
            auto& car = engine.createObject("Car");
            car.setPosition(carAt(i, 0));
            car.addComponent<engine::BoxCollider>().setSize(kCarSize);
            auto& rb = car.addComponent<engine::RigidBody>();
            rb.setKinematic(true);
            cars.push_back(&rb);
        }
        auto& plane = engine.createObject("Aircraft");
        plane.setPosition(kAircraftStart);
        plane.addComponent<engine::BoxCollider>().setSize({1.5f, 0.5f, 3});
        auto& wing = plane.addComponent<engine::CapsuleCollider>();
        wing.setRadius(0.25f);
        wing.setHeight(6);
        wing.setDirection(0);
        aircraft = &plane.addComponent<engine::RigidBody>();
        aircraft->setMass(kMass);
        aircraft->setDrag(kDrag);
        aircraft->setAngularDrag(kAngularDrag);
        aircraft->setUseGravity(false);
    }

    engine::SceneObject& addChunk(int i, const std::vector<float>& heights) {
        auto& o = engine.createObject("Chunk");
        o.setPosition(chunkCorner(i));
        o.addComponent<engine::HeightFieldCollider>().setGrid(kSamples, kSamples, kCell, heights);
        return o;
    }

    void step() {
        ++steps;
        aircraft->addRelativeForce(kThrust);
        aircraft->addRelativeTorque(kTurn);
        for (int i = 0; i < 5; ++i) cars[static_cast<std::size_t>(i)]->movePosition(carAt(i, steps));
        world.physicsStep(kStep);
        world.afterPhysicsStep();
    }

    void swapChunk(int i, const std::vector<float>& heights) {
        engine.destroyImmediate(*chunks[static_cast<std::size_t>(i)]);
        chunks[static_cast<std::size_t>(i)] = &addChunk(i, heights);
    }
};

// The same scene in Bullet by hand.
struct BareScene {
    bench_support::BareBulletWorld world;
    int aircraft = -1;
    std::vector<int> cars, chunks;
    long steps = 0;

    explicit BareScene(const std::vector<std::vector<float>>& heights) {
        for (int i = 0; i < 5; ++i)
            chunks.push_back(world.addHeightField(chunkCorner(i), kSamples, kSamples, kCell,
                                                  heights[static_cast<std::size_t>(i)].data()));
        for (int i = 0; i < 5; ++i) {
            world.addBox(tileCentre(i), kTileSize);
            cars.push_back(world.addKinematicBox(carAt(i, 0), kCarSize));
        }
        aircraft = world.addAircraft(kAircraftStart, kMass, kDrag, kAngularDrag, kStep);
    }

    void step() {
        ++steps;
        world.pushRelative(aircraft, kThrust, kTurn);
        for (int i = 0; i < 5; ++i) world.moveKinematic(cars[static_cast<std::size_t>(i)], carAt(i, steps));
        world.step(kStep);
    }

    void swapChunk(int i, const std::vector<float>& heights) {
        world.remove(chunks[static_cast<std::size_t>(i)]);
        chunks[static_cast<std::size_t>(i)] =
            world.addHeightField(chunkCorner(i), kSamples, kSamples, kCell, heights.data());
    }
};

std::vector<std::vector<float>> allHeights() {
    std::vector<std::vector<float>> h;
    for (int i = 0; i < 10; ++i) h.push_back(groundHeights(i));
    return h;
}

void BM_PhysicsStep(benchmark::State& state) {
    const auto heights = allHeights();
    LayerScene ours(heights);
    BareScene bare(heights);
    for (int i = 0; i < 250; ++i) {  // settle: the aircraft reaches its speed and circles
        ours.step();
        bare.step();
    }
    // The two fly the same path (a check that they are the same scene): metres apart after 5 s.
    state.counters["path_gap_m"] = engine::distance(ours.aircraft->position(), bare.world.position(bare.aircraft));
    Clock::duration oursTime{}, bareTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.step();
        auto t1 = Clock::now();
        bare.step();
        auto t2 = Clock::now();
        oursTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_step"] = micros(oursTime) / n;
    state.counters["bare_us_per_step"] = micros(bareTime) / n;
    state.counters["ratio_vs_bare"] = micros(oursTime) / micros(bareTime);
    state.counters["aircraft_speed"] = glm::length(ours.aircraft->velocity());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_ChunkSwap(benchmark::State& state) {
    const auto heights = allHeights();
    LayerScene ours(heights);
    BareScene bare(heights);
    Clock::duration oursSwap{}, bareSwap{}, bareStep{};
    int k = 0;
    for (auto _ : state) {
        const int chunk = k % 5;
        const auto& h = heights[static_cast<std::size_t>(5 + (k % 5))];
        ++k;
        auto t0 = Clock::now();
        ours.swapChunk(chunk, h);
        auto t1 = Clock::now();
        bare.swapChunk(chunk, h);
        auto t2 = Clock::now();
        bare.step();
        auto t3 = Clock::now();
        ours.step();
        oursSwap += t1 - t0;
        bareSwap += t2 - t1;
        bareStep += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_chunk_swap"] = micros(oursSwap) / n;
    state.counters["bare_us_chunk_swap"] = micros(bareSwap) / n;
    state.counters["swap_in_bare_steps"] = micros(oursSwap) / micros(bareStep);
}
BENCHMARK(BM_ChunkSwap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
