// docs/scene_types.md, the page that says what every scene type is and where it lives, is
// held to the registry: every type the game registers has its row, every row names a
// registered type, and the file a row names is there and declares the type.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game_types.h"
#include "platform/scene_io/type_registry.h"

namespace fs = std::filesystem;

namespace {

fs::path sourceRoot() { return fs::path(SKYRIG_CONFIG_DIR).parent_path(); }

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page's rows: type name -> the file it names (relative to the source root).
std::map<std::string, std::string> rowsOf(const std::string& page) {
    std::map<std::string, std::string> rows;
    const std::regex row(R"(^\| `([A-Za-z0-9_]+)` \| [^|]+ \| `([^`]+)` \|$)");
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) rows[m[1]] = m[2];
    }
    return rows;
}

TEST(SceneTypesPage, ListsEveryRegisteredTypeAndNoOther) {
    engine::TypeRegistry registry;
    Skyrig::registerAllTypes(registry);
    const auto rows = rowsOf(textOf(sourceRoot() / "docs" / "scene_types.md"));
    ASSERT_FALSE(rows.empty()) << "no rows read from docs/scene_types.md";
    std::set<std::string> registered;
    for (const std::string& name : registry.typeNames()) {
        registered.insert(name);
        EXPECT_TRUE(rows.contains(name)) << name << " is registered but has no row in docs/scene_types.md";
    }
    for (const auto& [name, file] : rows)
        EXPECT_TRUE(registered.contains(name)) << "docs/scene_types.md lists " << name << ", which no one registers";
}

TEST(SceneTypesPage, EachRowsFileDeclaresItsType) {
    const auto rows = rowsOf(textOf(sourceRoot() / "docs" / "scene_types.md"));
    for (const auto& [name, file] : rows) {
        SCOPED_TRACE(name + " in " + file);
        const fs::path path = sourceRoot() / file;
        ASSERT_TRUE(fs::exists(path)) << "no such file";
        const std::regex declared("(^|\\n)(class|struct) " + name + "\\b[^;]*\\{");
        EXPECT_TRUE(std::regex_search(textOf(path), declared)) << "the file does not declare the type";
    }
}

}  // namespace
