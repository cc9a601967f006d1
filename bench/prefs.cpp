// The preferences store's costs as the game pays them through the facade: a read, a write of
// the value already held (both from memory, no I/O), and a write that changes the value (one
// committed, synced SQLite write). Counters: ns_read, ns_write_same, us_write_changed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/locator.h"
#include "platform/prefs/prefs_store.h"

namespace {
namespace fs = std::filesystem;

// A store on a real file in a fresh temporary folder, with the game's keys in it, installed
// as the game's store for the benchmark's life.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "skyrig-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store_ = engine::PrefsStore::open(dir_ / "prefs.sqlite");
        for (const char* key : {"coins", "Highscore", "tut", "controls", "Mute", "invert", "tilt", "unlock2",
                                "unlock3", "unlock4", "unlock5", "unlock6", "open", "done"})
            store_->setInt(key, 1);
        installed_.emplace(store_.get());
    }
    ~BenchStore() {
        installed_.reset();
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    engine::PrefsStore& store() { return *store_; }

private:
    fs::path dir_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::optional<engine::Installed<engine::PrefsStore>> installed_;
};

double perIteration(std::chrono::steady_clock::duration d, benchmark::IterationCount n, double unit) {
    return n ? std::chrono::duration<double>(d).count() * unit / static_cast<double>(n) : 0.0;
}

void BM_Read(benchmark::State& state) {
    BenchStore bench;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::getInt("Highscore", 0));
    state.counters["ns_read"] = perIteration(std::chrono::steady_clock::now() - start, state.iterations(), 1e9);
}
BENCHMARK(BM_Read);

void BM_WriteSame(benchmark::State& state) {
    BenchStore bench;
    const auto commits = bench.store().commitCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine::Prefs::setInt("Highscore", 1);
    state.counters["ns_write_same"] = perIteration(std::chrono::steady_clock::now() - start, state.iterations(), 1e9);
    if (bench.store().commitCount() != commits) state.SkipWithError("a write of the held value was committed");
}
BENCHMARK(BM_WriteSame);

void BM_WriteChanged(benchmark::State& state) {
    BenchStore bench;
    int value = 2;
    const auto commits = bench.store().commitCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine::Prefs::setInt("Highscore", value++);
    state.counters["us_write_changed"] =
        perIteration(std::chrono::steady_clock::now() - start, state.iterations(), 1e6);
    if (bench.store().commitCount() - commits != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("not every changed write was committed");
}
BENCHMARK(BM_WriteChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
