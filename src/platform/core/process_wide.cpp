#include "platform/core/process_wide.h"

#include <mutex>

namespace engine {

namespace {

struct Entry {
    std::string name;
    std::function<void()> startAfresh;
};

// Made by the first value that joins, during static initialisation, so it is there before any
// value and goes after them all.
struct List {
    std::mutex mutex;
    std::vector<Entry> entries;
};

List& list() {
    static List l;
    return l;
}

}  // namespace

void ProcessState::add(std::string name, std::function<void()> startAfresh) {
    List& l = list();
    std::lock_guard lock(l.mutex);
    l.entries.push_back({std::move(name), std::move(startAfresh)});
}

void ProcessState::startAfresh() {
    List& l = list();
    std::lock_guard lock(l.mutex);
    for (Entry& e : l.entries) e.startAfresh();
}

std::vector<std::string> ProcessState::names() {
    List& l = list();
    std::lock_guard lock(l.mutex);
    std::vector<std::string> out;
    out.reserve(l.entries.size());
    for (const Entry& e : l.entries) out.push_back(e.name);
    return out;
}

}  // namespace engine
