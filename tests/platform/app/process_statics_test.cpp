// Every static of the engine and the game in this program either starts afresh before each
// test (it is an engine::ProcessWide, on ProcessState's list) or is named below with why it need
// not: a constant made at start-up, a registry filled once, a count its objects take back, a
// slot its scopes put back. A new static that is neither fails here by name, so none carries
// one test's state into the next unnoticed. The statics are read from the program's own symbol
// table (nm), which holds every object the compiler gave static storage, whatever its form.
#include "platform/core/process_wide.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Names as the symbol table spells them once demangled, made comparable: no anonymous
// namespaces, no ABI tags, a function's parameters left out ("Skyrig::picks()::source").
std::string comparable(std::string name) {
    for (const std::string cut : {"(anonymous namespace)::", "[abi:cxx11]"})
        for (std::size_t at; (at = name.find(cut)) != std::string::npos;) name.erase(at, cut.size());
    std::string out;
    int depth = 0;
    for (char c : name) {
        if (c == '(' && depth++ == 0) out += '(';
        if (depth == 0) out += c;
        if (c == ')' && --depth == 0) out += ')';
    }
    return out;
}

// The data objects of this program that are the engine's or the game's.
std::set<std::string> programStatics(std::string& failure) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "nm -C --defined-only '" + self + "' 2>&1";
    std::set<std::string> out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        failure = "cannot run " + command;
        return out;
    }
    char buf[4096];
    std::string all;
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        all += line;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // "0000000000a1b2c3 b engine::(anonymous namespace)::g_width"
        std::istringstream in(line);
        std::string address, type;
        if (!(in >> address >> type) || type.size() != 1 || std::string("bBdDuVv").find(type[0]) == std::string::npos)
            continue;
        std::string name;
        std::getline(in >> std::ws, name);
        // The engine's, the game's, and the game's helper templates outside its namespace.
        bool ours = false;
        for (const char* prefix : {"engine::", "Skyrig::", "Singleton<", "NonMonoSingleton<", "skyrig"})
            ours = ours || name.rfind(prefix, 0) == 0;
        if (!ours) continue;
        if (name.find("guard variable") != std::string::npos || name.find("vtable") != std::string::npos ||
            name.find("typeinfo") != std::string::npos || name.find("VTT") != std::string::npos)
            continue;
        out.insert(comparable(name));
    }
    if (::pclose(p) != 0) failure = command + " failed:\n" + all;
    return out;
}

struct Kept {
    const char* pattern;  // a comparable name; * stands for any text
    const char* why;      // why it need not start afresh between tests
};

// What may keep its value for the whole process. A constant named kSomething needs no line.
const Kept kKeptForTheProcess[] = {
    // The same from start-up to the end.
    {"engine::vec::*", "the unit axes"},
    {"skyrig_float_maths", "the float maths' link mark, never written"},
    {"Skyrig::Selectionmnu::Prices", "the aircraft's prices"},
    {"Skyrig::loadSelection::Aircrafts", "the aircraft's figures"},
    {"Skyrig::Coins", "a saved-progress key"},
    {"Skyrig::Highscore", "a saved-progress key"},
    {"Skyrig::UnlockKeys", "the saved-progress keys of the aircraft"},
    {"Skyrig::RoadPlayer::tutorialPanelButtons()::names", "names, listed once"},
    {"Skyrig::gameMeshNames()::names", "names, listed once"},
    {"engine::proceduralMeshNames()::names", "names, listed once"},
    {"engine::TemplateRef::name() const::none", "the empty name"},
    {"engine::currentLook()::defaults", "the default look"},
    {"Skyrig::Authontication::signInDone()::done", "a callback that keeps nothing"},
    {"Skyrig::postDone()::done", "a callback that keeps nothing"},
    {"engine::Deployment::settings()::fallback", "the default settings file, read once"},
    {"engine::currentDataFolder()::fallback", "the default data folder, found once"},
    {"engine::traceWanted()::wanted", "the environment, read once"},
    // Registries: registering again changes nothing.
    {"engine::TypeRegistry::global()::r", "the scene types"},
    {"engine::ValueMethods::global()::registry", "the value methods tweens call by name"},
    {"engine::componentTypeId<*>()::id", "a type's component id"},
    {"engine::componentTypeId()::*", "the component ids"},
    // The process's own resources.
    {"engine::list()::l", "the list of process-wide values itself"},
    {"engine::logMutex()::m", "the log's lock"},
    {"engine::g_flushAtExit", "flushes the console's repeats at exit"},
    {"engine::CurlLibrary::get()::*", "libcurl, opened once"},
    {"engine::openAndBind()::table", "libcurl's functions, bound once"},
    {"engine::routeSoundLibraryMessagesToLog()::*", "OpenAL's messages, routed once"},
    {"engine::g_madeCurrent", "the device context made current, which the audio system clears as it goes"},
    {"engine::Web::client()::fallback", "the HTTP client used when none is installed; it keeps no answer"},
    {"engine::g_logBrowser", "a browser that only writes a log line"},
    {"engine::g_logVibration", "a vibration that only writes a log line"},
    // Put back by the scopes that change them.
    {"engine::Locator<*>::*", "a service slot: Installed<T> puts back what was there before"},
    {"engine::g_capture", "the innermost LogCapture, which puts back the one outside it"},
    {"engine::g_sink", "the log's sink, which its setter hands back to be put back"},
    {"engine::g_analytics", "the installed analytics: ScopedServices puts back what was there before"},
    {"engine::g_gameServices", "the installed game services: ScopedServices puts back what was there before"},
    {"engine::g_muted", "the log's nested mutes, each taken back"},
    {"engine::NestedScratch<*>::*", "scratch lists a nesting depth reuses, emptied after each use"},
    // Counts and lists the objects they count take back.
    {"engine::g_liveComponents", "the components alive"},
    {"engine::g_enabledListeners", "the audio listeners enabled"},
    {"engine::g_enabled", "the canvases enabled"},
    {"engine::g_moved", "the frame's moved objects, emptied as the frame takes them"},
    {"engine::g_taken", "the frame's moved objects, emptied as the frame takes them"},
    {"engine::g_toggledObjects", "the frame's activations, emptied as the frame takes them"},
    {"engine::g_toggledComponents", "the frame's enablings, emptied as the frame takes them"},
    {"Singleton<*>::_Instance", "a handle to a scene's instance, empty once that object is gone"},
    // Numbers only ever compared with one read before, which counting on keeps apart.
    {"engine::g_revision", "the scene tree's revision"},
    {"engine::g_changes", "the saved values' change count"},
    {"engine::deliveredWebResults", "the web results delivered"},
    {"engine::g_nextSerial", "the canvases' serials, of which only the order counts"},
    {"engine::FetchTransfers::nextId_", "transfer ids, one for each transfer of the process"},
    {"engine::g_repeats", "how often the console's last line came again, which only stderr shows"},
    {"Skyrig::PromoSprite::own()::next", "downloaded sprites' numbers: an earlier test's sprite never takes a later one's name"},
};

bool constantByName(const std::string& name) {
    const std::size_t last = name.rfind("::");
    const std::string leaf = last == std::string::npos ? name : name.substr(last + 2);
    return leaf.size() > 1 && leaf[0] == 'k' && leaf[1] >= 'A' && leaf[1] <= 'Z';
}

bool kept(const std::string& name) {
    for (const Kept& k : kKeptForTheProcess)
        if (::fnmatch(k.pattern, name.c_str(), FNM_NOESCAPE) == 0) return true;
    return constantByName(name);
}

TEST(ProcessStaticsTest, EveryStaticStartsAfreshOrSaysWhyItNeedNot) {
    std::string failure;
    const std::set<std::string> statics = programStatics(failure);
    ASSERT_TRUE(failure.empty()) << failure;
    // The program is the whole game: a scan that found little read the wrong table.
    ASSERT_TRUE(statics.count("engine::g_volume")) << "no engine::g_volume among " << statics.size() << " statics";

    std::set<std::string> fresh;
    for (const std::string& name : engine::ProcessState::names()) fresh.insert(comparable(name));
    std::vector<std::string> unaccounted;
    for (const std::string& name : statics)
        if (!fresh.count(name) && !kept(name)) unaccounted.push_back(name);
    std::string list;
    for (const std::string& name : unaccounted) list += "\n  " + name;
    EXPECT_TRUE(unaccounted.empty())
        << "process-wide state that no test starts afresh:" << list
        << "\nmake each an engine::ProcessWide (platform/core/process_wide.h), named as above, or, if it must keep "
           "its value for the whole process, add it to kKeptForTheProcess with the reason";
}

// The names match what the symbol table spells, and patterns match as they read.
TEST(ProcessStaticsTest, NamesAreComparedWithoutAnonymousNamespacesTagsOrParameters) {
    struct Case {
        const char* symbol;
        const char* comparable;
    };
    for (const Case& c : {
             Case{"engine::(anonymous namespace)::g_width", "engine::g_width"},
             Case{"Skyrig::RoadPlayer::tutorialPanelButtons[abi:cxx11]()::names",
                  "Skyrig::RoadPlayer::tutorialPanelButtons()::names"},
             Case{"Skyrig::PromoSprite::own(engine::PixelImage, glm::vec<2, float, (glm::qualifier)0>)::next",
                  "Skyrig::PromoSprite::own()::next"},
             Case{"engine::TemplateRef::name[abi:cxx11]() const::none", "engine::TemplateRef::name() const::none"},
         }) {
        EXPECT_EQ(comparable(c.symbol), c.comparable);
    }
    EXPECT_TRUE(kept("engine::Locator<engine::Engine>::current_"));
    EXPECT_TRUE(kept("engine::shaders::kUiVertex"));
    EXPECT_FALSE(kept("Skyrig::Selectionmnu::PlaneType"));
    EXPECT_FALSE(kept("engine::kind"));  // a k that starts a word is no constant's mark
}

}  // namespace
