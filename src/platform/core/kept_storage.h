#pragma once
// Storage kept from frame to frame, so that a steady frame allocates nothing:
//   - makeRoom: a list given room for what it may have to hold, doubling as it grows, called as
//     objects and components are made rather than when a frame fills the list;
//   - NestedScratch: a scratch set for work that may set itself off again while it runs (a
//     contact's listener that makes another contact, a button's handler that presses another
//     button). Each depth of such nesting takes a set of its own for the length of one use; the
//     sets stay for the next use, and the first is made with the process.
#include <algorithm>
#include <cstddef>
#include <deque>

namespace engine {

template <class List>
void makeRoom(List& list, std::size_t needed) {
    if (list.capacity() < needed) list.reserve(std::max(needed, 2 * list.capacity()));
}

// Scratch: default-constructible, with prepare() (makes its room) and clear() (empties it,
// keeping the room). One thread only, as the frame loop is.
template <class Scratch>
class NestedScratch {
public:
    NestedScratch() {
        if (depth_ == sets_.size()) sets_.emplace_back().prepare();
        scratch_ = &sets_[depth_++];
    }
    ~NestedScratch() {
        scratch_->clear();  // nothing it held outlives the use
        --depth_;
    }
    NestedScratch(const NestedScratch&) = delete;
    NestedScratch& operator=(const NestedScratch&) = delete;
    Scratch& get() { return *scratch_; }

private:
    static std::deque<Scratch> firstSet() {
        std::deque<Scratch> sets(1);
        sets.front().prepare();
        return sets;
    }
    // A deque: taking a deeper set never moves the ones in use.
    static inline std::deque<Scratch> sets_ = firstSet();
    static inline std::size_t depth_ = 0;
    Scratch* scratch_ = nullptr;
};

}  // namespace engine
