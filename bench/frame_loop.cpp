// One frame of the loop with 1,000 active behaviours doing trivial work, each with a routine
// that waits one frame, against a plain virtual call. Heap allocations are counted by the
// counting operator new of bench/support.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kBehaviours = 1000;

class Worker : public engine::Behaviour {
public:
    int counter = 0;
    void onFrame() override { ++counter; }
    void onStart() override { startRoutine(tick()); }
    engine::Routine tick() {
        for (;;) {
            ++counter;
            co_await engine::NextFrame{};
        }
    }
};

struct Plain {
    virtual ~Plain() = default;
    virtual void step() = 0;
};
// Not inlined, so the baseline is a real call per object, as the frame loop makes (one kind
// of object, like the benchmark's behaviours, so the call target is as predictable).
struct PlainWorker : Plain {
    int counter = 0;
    [[gnu::noinline]] void step() override { ++counter; }
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < kBehaviours; ++i) eng.createObject("w").addComponent<Worker>();
    for (int i = 0; i < 10; ++i) eng.runFrame(1.f / 60);  // start, settle capacities
    long allocBefore = bench_support::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        eng.runFrame(1.f / 60);
        ++frames;
    }
    long allocs = bench_support::allocationCount() - allocBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // Per behaviour: its frame step plus the resumption of its routine.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(kBehaviours), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The frame steps alone (no routines) against plain virtual calls over the same count, timed
// in the same run so the ratio is fair.
void BM_StepVersusVirtualCall(benchmark::State& state) {
    engine::Engine eng;
    class Stepper : public engine::Behaviour {
    public:
        int counter = 0;
        void onFrame() override { ++counter; }
    };
    for (int i = 0; i < kBehaviours; ++i) eng.createObject("s").addComponent<Stepper>();
    std::vector<std::unique_ptr<Plain>> plain;
    for (int i = 0; i < kBehaviours; ++i) plain.push_back(std::make_unique<PlainWorker>());
    eng.time().timeScale = 0.f;  // no physics steps: frames are behaviour steps only
    for (int i = 0; i < 10; ++i) eng.runFrame(1.f / 60);

    using clock = std::chrono::steady_clock;
    double engineNs = 0, plainNs = 0;
    long rounds = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        eng.runFrame(1.f / 60);
        auto t1 = clock::now();
        for (auto& p : plain) p->step();
        benchmark::ClobberMemory();
        auto t2 = clock::now();
        engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        ++rounds;
    }
    state.counters["ns_per_behaviour_step"] = engineNs / static_cast<double>(rounds * kBehaviours);
    state.counters["ns_per_virtual_call"] = plainNs / static_cast<double>(rounds * kBehaviours);
    state.counters["ratio_vs_virtual_call"] = engineNs / plainNs;
}

}  // namespace

BENCHMARK(BM_FrameLoop);
BENCHMARK(BM_StepVersusVirtualCall);
BENCHMARK_MAIN();
