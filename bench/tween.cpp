// 1,000 running tweens stepped by the frame loop: move, scale, value-by-method and punch
// tweens in equal parts, each on its own object. Every tween lasts far longer than the run,
// so each frame steps all of them. Heap allocations are counted by the counting operator new
// of bench/support.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/tween/tween_system.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kTweens = 1000;

class Dial : public engine::Behaviour {
public:
    float level = 0.f;
    void SetLevel(float v) { level = v; }
};

void BM_TweenStep(benchmark::State& state) {
    engine::ValueMethods::global().add<Dial>("SetLevel", &Dial::SetLevel);
    engine::TweenSystem tweens;  // outlives the engine
    engine::Engine eng;
    eng.addSubsystem(tweens);
    const float forever = 1e9f;
    for (int i = 0; i < kTweens; ++i) {
        engine::SceneObject& o = eng.createObject("t");
        switch (i % 4) {
            case 0: tweens.moveTo(o, {100, 50, 0}, forever, engine::TweenEase::easeOutBack, [] { benchmark::DoNotOptimize(kTweens); }); break;
            case 1: tweens.scaleTo(o, engine::ScaleTarget::xy(2, 2), forever, engine::TweenEase::easeInOutElastic); break;
            case 2:
                o.addComponent<Dial>();
                tweens.valueTo(o, 0, 1, forever, engine::TweenEase::easeOutBounce, "SetLevel");
                break;
            default: tweens.punchRotation(o, {0, 0, 30}, forever); break;
        }
    }
    eng.time().timeScale = 0.01f;  // a little game time a frame; no physics steps to speak of
    for (int i = 0; i < 10; ++i) eng.runFrame(1.f / 60);
    const long allocBefore = bench_support::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        eng.runFrame(1.f / 60);
        ++frames;
    }
    const long allocs = bench_support::allocationCount() - allocBefore;
    if (tweens.runningCount() != static_cast<std::size_t>(kTweens)) state.SkipWithError("tweens ended early");
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["ns_per_tween_step"] = benchmark::Counter(
        static_cast<double>(kTweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStep);

}  // namespace

BENCHMARK_MAIN();
