#include "support/process_statics.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/process_wide.h"

namespace testing_support {

namespace {

// The objects of this program that can be written after start-up (in .data or .bss, not in the
// read-only sections) and are the engine's or the game's.
std::set<std::string> programStatics(std::string& failure) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "nm -C --defined-only --format=sysv '" + self + "' 2>&1";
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
        // "engine::(anonymous namespace)::g_width|00000000002e4e30|   b  |   OBJECT|0000000000000004|     |.bss":
        // name, value, class, type, size, line, section; the name may hold a '|' of its own.
        std::vector<std::string> fields;
        std::size_t end = line.size();
        for (int i = 0; i < 6; ++i) {
            const std::size_t bar = line.rfind('|', end - 1);
            if (bar == std::string::npos || end == 0) break;
            fields.push_back(line.substr(bar + 1, end - bar - 1));
            end = bar;
        }
        if (fields.size() != 6) continue;
        const std::string name = line.substr(0, line.find_last_not_of(' ', end - 1) + 1);  // padded to a width
        const std::string& section = fields[0];
        const std::string& type = fields[3];
        if (type.find("OBJECT") == std::string::npos && type.find("TLS") == std::string::npos) continue;
        if (section != ".data" && section != ".bss" && section != ".tdata" && section != ".tbss") continue;
        // The engine's, the game's, and the game's helper templates outside its namespace.
        bool ours = false;
        for (const char* prefix : {"engine::", "Skyrig::", "Singleton<", "NonMonoSingleton<", "skyrig"})
            ours = ours || name.rfind(prefix, 0) == 0;
        if (!ours) continue;
        out.insert(comparableStaticName(name));
    }
    if (::pclose(p) != 0) failure = command + " failed:\n" + all;
    return out;
}

struct Kept {
    const char* pattern;  // a comparable name; * stands for any text
    const char* why;      // why it need not start afresh between tests
};

// What may keep its value for the whole process. (Constants the compiler could place in the
// read-only sections are not among the statics at all.)
const Kept kKeptForTheProcess[] = {
    // The same from start-up to the end.
    {"skyrig_float_maths", "the float maths' link mark, never written"},
    {"engine::kNone", "the empty list of objects a name without any reads"},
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
    {"engine::g_repeats", "how often the console's last line came again, which only stderr shows"},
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
    {"NonMonoSingleton<*>::_Instance", "an instance made on first use and kept to the end, as promised"},
    // Numbers only ever compared with one read before, which counting on keeps apart.
    {"engine::g_revision", "the scene tree's revision"},
    {"engine::g_changes", "the saved values' change count"},
    {"engine::deliveredWebResults", "the web results delivered"},
    {"engine::g_nextSerial", "the canvases' serials, of which only the order counts"},
    {"engine::FetchTransfers::nextId_", "transfer ids, one for each transfer of the process"},
    {"Skyrig::PromoSprite::own()::next", "downloaded sprites' numbers: an earlier sprite never takes a later one's name"},
};

class ProcessStaticsCheck : public ::testing::Test {
    void TestBody() override {
        std::string failure;
        const std::set<std::string> statics = programStatics(failure);
        ASSERT_TRUE(failure.empty()) << failure;
        // Every test program holds the engine's core: a scan without it read the wrong table.
        ASSERT_TRUE(statics.count("engine::list()::l")) << "no engine::list()::l in " << statics.size() << " statics";

        std::set<std::string> fresh;
        for (const std::string& name : engine::ProcessState::names()) fresh.insert(comparableStaticName(name));
        std::string unaccounted;
        for (const std::string& name : statics)
            if (!fresh.count(name) && !keptForTheProcess(name)) unaccounted += "\n  " + name;
        EXPECT_TRUE(unaccounted.empty())
            << "process-wide state that no test starts afresh:" << unaccounted
            << "\nmake each an engine::ProcessWide (platform/core/process_wide.h), named as above, or, if it must "
               "keep its value for the whole process, list it in tests/support/process_statics.cpp with the reason";
    }
};

// "test_platform_app" -> "TestPlatformApp": a suite name of each program's own, so the cases
// of the programs stay apart in ctest.
std::string programName() {
    const std::string file = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    std::string out;
    bool upper = true;
    for (char c : file) {
        if (c == '_' || c == '-' || c == '.') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

}  // namespace

std::string comparableStaticName(std::string name) {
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

bool keptForTheProcess(const std::string& comparableName) {
    for (const Kept& k : kKeptForTheProcess)
        if (::fnmatch(k.pattern, comparableName.c_str(), FNM_NOESCAPE) == 0) return true;
    return false;
}

void registerProcessStaticsCheck() {
    ::testing::RegisterTest(("ProcessStaticsOf" + programName()).c_str(), "EveryStaticStartsAfreshOrSaysWhyItNeedNot",
                            nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new ProcessStaticsCheck; });
}

}  // namespace testing_support
