// The single-instance bases: found among active objects, cached, searched again when gone.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "util/non_mono_singleton.h"
#include "util/singleton.h"

namespace {

class Library : public Singleton<Library> {
public:
    int id = 0;
};

struct Counter : NonMonoSingleton<Counter> {
    Counter() { ++constructed; }
    static inline int constructed = 0;
};

TEST(SingletonTest, FindsTheActiveInstanceAndCachesIt) {
    engine::Engine eng;
    EXPECT_EQ(Library::Instance(), nullptr);  // none: searched again on every access
    auto& first = eng.createObject("a").addComponent<Library>();
    EXPECT_EQ(Library::Instance(), &first);
    auto& second = eng.createObject("b").addComponent<Library>();
    EXPECT_EQ(Library::Instance(), &first);  // the first found is kept while it lives
    eng.destroy(first.object());
    eng.runFrame(0.f);
    EXPECT_EQ(Library::Instance(), &second);  // the cache follows the scene
    eng.destroy(second.object());
    eng.runFrame(0.f);
    EXPECT_EQ(Library::Instance(), nullptr);
}

TEST(SingletonTest, AnInstanceOnAnInactiveObjectIsNotFound) {
    engine::Engine eng;
    auto& o = eng.createObject("hidden");
    o.addComponent<Library>();
    o.setActive(false);
    EXPECT_EQ(Library::Instance(), nullptr);
}

TEST(SingletonTest, TheCacheIsNotEmptiedByDeactivation) {
    engine::Engine eng;
    auto& lib = eng.createObject("lib").addComponent<Library>();
    EXPECT_EQ(Library::Instance(), &lib);
    lib.object().setActive(false);
    EXPECT_EQ(Library::Instance(), &lib);  // only destruction clears it
    eng.destroy(lib.object());
    eng.runFrame(0.f);
}

TEST(NonMonoSingletonTest, CreatedOnceOnFirstUse) {
    // The instance lives as long as the process, so only the first run of this test in a
    // process sees it missing; later runs (--gtest_repeat) find the same one.
    static bool usedBefore = false;
    EXPECT_EQ(Counter::constructed, usedBefore ? 1 : 0) << "made before its first use";
    usedBefore = true;
    Counter& a = Counter::Instance();
    Counter& b = Counter::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counter::constructed, 1);
}

}  // namespace
