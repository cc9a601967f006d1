#pragma once
// The saved-progress keys: everything the game remembers between launches, each an integer in
// the preferences store under a fixed, case-sensitive key, with the default every reader passes.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/prefs/prefs_store.h"

namespace Skyrig {

struct ProgressKey {
    const char* name;
    int defaultValue;
};

// The player's coin balance; never clamped (a negative balance reads back as stored).
inline constexpr ProgressKey Coins{"coins", 0};
// The best score ever reached.
inline constexpr ProgressKey Highscore{"Highscore", 0};
// 1 once the tutorial flight has been finished or skipped.
inline constexpr ProgressKey Tut{"tut", 0};
// Control sensitivity: 100 low, 150 medium, 200 high.
inline constexpr ProgressKey Controls{"controls", 150};
// Sound: 1 on, 0 muted.
inline constexpr ProgressKey Mute{"Mute", 1};
// Pitch direction: 1 normal, -1 inverted.
inline constexpr ProgressKey Invert{"invert", 1};
// Steering by tilting the phone: 1 on, 0 off (steering by dragging a finger).
inline constexpr ProgressKey Tilt{"tilt", 0};
// 1 once aircraft 2..6 has been bought.
inline constexpr ProgressKey Unlock2{"unlock2", 0};
inline constexpr ProgressKey Unlock3{"unlock3", 0};
inline constexpr ProgressKey Unlock4{"unlock4", 0};
inline constexpr ProgressKey Unlock5{"unlock5", 0};
inline constexpr ProgressKey Unlock6{"unlock6", 0};
// 1 once the player opened the game's store page, or declined its prompt twice in one run.
inline constexpr ProgressKey Open{"open", 0};
// 1 once the two instruction panels have been worked through.
inline constexpr ProgressKey Done{"done", 0};
// Ghosts of the kept best runs: 1 shown, 0 not.
inline constexpr ProgressKey Ghost{"ghost", 1};
// The day of the daily course whose best is kept (20250601), and that best score.
inline constexpr ProgressKey DailyCourseDay{"dailyDate", 0};
inline constexpr ProgressKey DailyCourseBest{"dailyBest", 0};

// The purchase flags of aircraft 2..6, in aircraft order (the first aircraft is never locked).
inline constexpr std::array<ProgressKey, 5> UnlockKeys{Unlock2, Unlock3, Unlock4, Unlock5, Unlock6};

// Every saved-progress key.
inline constexpr std::array<ProgressKey, 17> AllProgressKeys{
    Coins,   Highscore, Tut,  Controls, Mute,  Invert, Tilt,  Unlock2,        Unlock3,
    Unlock4, Unlock5,   Unlock6, Open,  Done,  Ghost,  DailyCourseDay, DailyCourseBest};

// Reads the key from the game's preferences store, with its default.
inline int read(const ProgressKey& key) { return engine::Prefs::getInt(key.name, key.defaultValue); }
// Writes the key to the game's preferences store.
inline void write(const ProgressKey& key, int value) { engine::Prefs::setInt(key.name, value); }

// Keys that change together, written as one: the store's file takes all of them or none, whatever
// ends the game or fails on the disk. Every change of money goes this way with what it pays for
// or what earned it (a purchase's price with the aircraft, a game's coins with its best score).
struct KeyValue {
    const ProgressKey& key;
    int value;
};
inline void writeTogether(std::initializer_list<KeyValue> changes) {
    engine::PrefsBatch batch;
    for (const KeyValue& change : changes) batch.setInt(change.key.name, change.value);
    engine::Prefs::commit(batch);
}

// A key a behaviour reads every frame: what read() gives, looked up again only when some
// stored value changed since the last look-up or the game's store is another one, so a steady
// frame costs no look-up.
class KeptRead {
public:
    explicit KeptRead(const ProgressKey& key) : key_(key) {}
    int operator()() {
        const engine::PrefsStore* store = &engine::Prefs::store();
        const std::uint64_t changes = engine::PrefsStore::changeCount();  // before the value
        if (!read_ || store != store_ || changes != changes_) {
            value_ = read(key_);
            store_ = store;
            changes_ = changes;
            read_ = true;
        }
        return value_;
    }

private:
    ProgressKey key_;
    const engine::PrefsStore* store_ = nullptr;
    std::uint64_t changes_ = 0;
    int value_ = 0;
    bool read_ = false;
};

}  // namespace Skyrig
