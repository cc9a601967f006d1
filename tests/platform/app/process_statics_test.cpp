// The names the check of the programs' statics compares (support/process_statics.h): symbols as
// the symbol table spells them once demangled match the names ProcessWides are given, and the
// list of what is kept matches as it reads. Each test program runs the check itself, as
// ProcessStaticsOf<program>.EveryStaticStartsAfreshOrSaysWhyItNeedNot.
#include "support/process_statics.h"

#include <gtest/gtest.h>

namespace {

using testing_support::comparableStaticName;
using testing_support::keptForTheProcess;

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
        EXPECT_EQ(comparableStaticName(c.symbol), c.comparable);
    }
}

TEST(ProcessStaticsTest, KeptAreTheListedWhereStarsStandForAnyText) {
    EXPECT_TRUE(keptForTheProcess("engine::Locator<engine::Engine>::current_"));
    EXPECT_TRUE(keptForTheProcess("engine::componentTypeId<Skyrig::Point>()::id"));
    EXPECT_FALSE(keptForTheProcess("Skyrig::Selectionmnu::PlaneType"));
    EXPECT_FALSE(keptForTheProcess("engine::Locator"));  // a pattern's fixed text must all be there
}

}  // namespace
