// The aircraft menu on a small scene: what it shows when it starts, which buy buttons are
// usable and what a locked card says is missing, what a purchase stores, reports and shows,
// where the aircraft buttons lead, and what the settings buttons store.
#include "menus/aircraft_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "menu_world.h"
#include "platform/effects/animation.h"
#include "support/asset_folder.h"
#include "support/temp_dir.h"

namespace {

using engine::GameServicesCall;
using menus_test::MenuWorld;
using Skyrig::Selectionmnu;

// Every mark starts inactive; each buy button sits on its cover, as in the real menu.
const char* kMenu = R"({ "objects": [
  { "name": "Menu", "components": [ { "type": "Selectionmnu",
      "unlock2": "Buy2", "unlock3": "Buy3", "unlock4": "Buy4", "unlock5": "Buy5", "unlock6": "Buy6",
      "unlock2g": "Lock2", "unlock3g": "Lock3", "unlock4g": "Lock4", "unlock5g": "Lock5", "unlock6g": "Lock6",
      "muteON": "muteON", "muteoff": "muteoff", "UnmuteON": "UnmuteON", "UnmuteOFF": "UnmuteOFF",
      "InvertON": "InvertON", "Invertoff": "Invertoff", "Tiltoff": "Tiltoff", "TiltON": "TiltON",
      "lowOn": "lowOn", "lowoFF": "lowoFF", "MedOn": "MedOn", "MedOFF": "MedOFF", "HighOn": "HighOn", "HighFF": "HighFF",
      "coinstext": "Coins",
      "locked2": "Lock2Text", "locked3": "Lock3Text", "locked4": "Lock4Text", "locked5": "Lock5Text", "locked6": "Lock6Text",
      "unlocked2": "Unlocked2", "unlocked3": "Unlocked3", "unlocked4": "Unlocked4", "unlocked5": "Unlocked5",
      "unlocked6": "Unlocked6" } ] },
  { "name": "Coins", "components": [ { "type": "Text" } ] },
  { "name": "Lock2", "children": [ { "name": "Buy2", "components": [ { "type": "Button",
      "onClick": [ { "target": "Menu", "component": "Selectionmnu", "operation": "unlock_2" } ] } ] },
      { "name": "Lock2Text", "components": [ { "type": "Text" } ] } ] },
  { "name": "Unlocked2", "active": false, "components": [ { "type": "Text" },
      { "type": "Animation", "times": [0, 1], "alphas": [1, 0] } ] },
  { "name": "Lock3", "children": [ { "name": "Buy3", "components": [ { "type": "Button",
      "onClick": [ { "target": "Menu", "component": "Selectionmnu", "operation": "unlock_3" } ] } ] },
      { "name": "Lock3Text", "components": [ { "type": "Text" } ] } ] },
  { "name": "Unlocked3", "active": false, "components": [ { "type": "Text" },
      { "type": "Animation", "times": [0, 1], "alphas": [1, 0] } ] },
  { "name": "Lock4", "children": [ { "name": "Buy4", "components": [ { "type": "Button",
      "onClick": [ { "target": "Menu", "component": "Selectionmnu", "operation": "unlock_4" } ] } ] },
      { "name": "Lock4Text", "components": [ { "type": "Text" } ] } ] },
  { "name": "Unlocked4", "active": false, "components": [ { "type": "Text" },
      { "type": "Animation", "times": [0, 1], "alphas": [1, 0] } ] },
  { "name": "Lock5", "children": [ { "name": "Buy5", "components": [ { "type": "Button",
      "onClick": [ { "target": "Menu", "component": "Selectionmnu", "operation": "unlock_5" } ] } ] },
      { "name": "Lock5Text", "components": [ { "type": "Text" } ] } ] },
  { "name": "Unlocked5", "active": false, "components": [ { "type": "Text" },
      { "type": "Animation", "times": [0, 1], "alphas": [1, 0] } ] },
  { "name": "Lock6", "children": [ { "name": "Buy6", "components": [ { "type": "Button",
      "onClick": [ { "target": "Menu", "component": "Selectionmnu", "operation": "unlock_6" } ] } ] },
      { "name": "Lock6Text", "components": [ { "type": "Text" } ] } ] },
  { "name": "Unlocked6", "active": false, "components": [ { "type": "Text" },
      { "type": "Animation", "times": [0, 1], "alphas": [1, 0] } ] },
  { "name": "muteON", "active": false }, { "name": "muteoff", "active": false },
  { "name": "UnmuteON", "active": false }, { "name": "UnmuteOFF", "active": false },
  { "name": "InvertON", "active": false }, { "name": "Invertoff", "active": false },
  { "name": "Tiltoff", "active": false }, { "name": "TiltON", "active": false },
  { "name": "lowOn", "active": false }, { "name": "lowoFF", "active": false }, { "name": "MedOn", "active": false },
  { "name": "MedOFF", "active": false }, { "name": "HighOn", "active": false }, { "name": "HighFF", "active": false }
] })";

// shownMarks() walks this list and its result is compared as a vector, so expected marks must be
// written in this order. The names form seven pairs, and a setting that is understood shows one
// name of each of its pairs.
const std::vector<std::string> kMarks{"muteON", "muteoff", "UnmuteON", "UnmuteOFF", "InvertON", "Invertoff", "Tiltoff",
                                      "TiltON", "lowOn",  "lowoFF",  "MedOn",    "MedOFF",    "HighOn",   "HighFF"};

// The inherited MenuWorld lives as long as the test, so what is stored outlasts a single opening
// of the menu. A second start() therefore acts as a later visit by the same player.
class SelectionmnuTest : public ::testing::Test, public MenuWorld {
protected:
    // Null until start() has run, and looked up again by each start(), because the scene is opened
    // anew.
    Selectionmnu* menu = nullptr;

    // Loads the menu over what is stored now and runs its first frame.
    void start() {
        // ASSERT_TRUE can only stand in a function returning void, so start() leaves its result in
        // menu.
        ASSERT_TRUE(open("Menu", kMenu));
        menu = byName("Menu").getComponent<Selectionmnu>();
        w.frame();
    }
    // Gives the state the menu last decided, for aircraft 2 to 6. Coins put in the store since
    // then do not count until another frame has run.
    bool usable(int aircraft) { return menu->buyButton(aircraft)->interactable; }
    std::vector<std::string> shownMarks() {
        std::vector<std::string> shown;
        for (auto& m : kMarks)
            if (active(m)) shown.push_back(m);
        return shown;
    }
    // Counts only reports of full progress for this id. Comparing with == is exact here, as 100.0
    // has an exact double value. An expected count of 1 rules out both a missing report and a
    // repeated one.
    std::size_t achievements(const std::string& id) {
        std::size_t n = 0;
        for (auto& c : gameServices.callsOf(GameServicesCall::Op::ReportProgress))
            if (c.id == id && c.progress == 100.0) ++n;
        return n;
    }
};

TEST_F(SelectionmnuTest, FirstLaunchShowsTheDefaultsLockedAircraftAndNoCoins) {
    start();
    // One mark of each pair is on. The sensitivity has three pairs for its three levels, so the
    // default 150 shows as lowoFF, MedOn and HighFF.
    EXPECT_EQ(shownMarks(), (std::vector<std::string>{"muteON", "UnmuteOFF", "Invertoff", "Tiltoff", "lowoFF", "MedOn", "HighFF"}));
    for (int a = 2; a <= 6; ++a) {
        EXPECT_TRUE(active("Lock" + std::to_string(a))) << a;
        EXPECT_FALSE(usable(a)) << a;
    }
    EXPECT_EQ(label("Coins"), "0");
    // These fields are process-wide and not part of one menu object, so the first launch has to
    // leave the defaults in them: middle sensitivity, sound on (1), not inverted (1), tilt off
    // (0).
    EXPECT_EQ(Selectionmnu::ControllerType, 150);
    EXPECT_EQ(Selectionmnu::MuteType, 1);
    EXPECT_EQ(Selectionmnu::InvertCtrl, 1);
    EXPECT_EQ(Selectionmnu::TiltCtrl, 0);
    EXPECT_EQ(Selectionmnu::Tutorial, 0);
    EXPECT_EQ(Selectionmnu::PlaneType, 0);
}

TEST(SelectionmnuMarksTest, StoredSettingsShowTheirMarksAndOddValuesShowNone) {
    struct Case {
        int controls, mute, invert, tilt;
        std::vector<std::string> marks;
    };
    // In the last row each value is outside those the menu knows, and then neither mark of a pair
    // shows: 175 is not rounded to 150 or 200, and an invert of 0 is neither -1 nor 1.
    const Case cases[] = {
        {100, 0, -1, 1, {"muteoff", "UnmuteON", "InvertON", "TiltON", "lowOn", "MedOFF", "HighFF"}},
        {200, 1, 1, 0, {"muteON", "UnmuteOFF", "Invertoff", "Tiltoff", "lowoFF", "MedOFF", "HighOn"}},
        {175, 2, 0, 5, {}},
    };
    for (const Case& c : cases) {
        // Each row opens its own world and stores all four keys first, since the marks follow what
        // is stored when the menu starts.
        MenuWorld fresh;
        fresh.put("controls", c.controls);
        fresh.put("Mute", c.mute);
        fresh.put("invert", c.invert);
        fresh.put("tilt", c.tilt);
        ASSERT_TRUE(fresh.open("Menu", kMenu));
        fresh.w.frame();
        std::vector<std::string> shown;
        for (auto& m : kMarks)
            if (fresh.active(m)) shown.push_back(m);
        EXPECT_EQ(shown, c.marks) << "controls " << c.controls;
        // The fields take the stored number as it is, even an odd one: the last row leaves 175 and
        // 0 in them, not the defaults.
        EXPECT_EQ(Selectionmnu::ControllerType, c.controls);
        EXPECT_EQ(Selectionmnu::InvertCtrl, c.invert);
    }
}

// Tries each price and one coin less, and looks at all five buttons each time. At 1199 coins only
// aircraft 2 (900) is usable; at 1200 aircraft 3 joins it. Comparing with priceOf() keeps the test
// valid if a price changes.
TEST_F(SelectionmnuTest, ABuyButtonIsUsableFromExactlyItsPrice) {
    start();
    for (int a = 2; a <= 6; ++a) {
        const int price = Selectionmnu::priceOf(a);
        put("coins", price - 1);
        w.frame();
        for (int b = 2; b <= 6; ++b) EXPECT_EQ(usable(b), Selectionmnu::priceOf(b) <= price - 1) << a << " at " << price - 1;
        put("coins", price);
        w.frame();
        for (int b = 2; b <= 6; ++b) EXPECT_EQ(usable(b), Selectionmnu::priceOf(b) <= price) << a << " at " << price;
        EXPECT_EQ(label("Coins"), std::to_string(price));
    }
}

TEST_F(SelectionmnuTest, ALockedCardSaysHowManyCoinsAreMissing) {
    // The number is the price less the balance, with a balance below zero taken as 0: 1500 - 1250
    // gives 250 for aircraft 4. Once nothing is missing the card reads LOCKED, not "NEED 0 MORE".
    struct Case {
        int coins;
        int aircraft;
        const char* wording;
    } cases[] = {
        {0, 2, "NEED 900 MORE"},     {899, 2, "NEED 1 MORE"},   {900, 2, "LOCKED"},
        {1250, 3, "LOCKED"},     {1250, 4, "NEED 250 MORE"}, {5000, 6, "LOCKED"},
        {-50, 2, "NEED 900 MORE"},  // a damaged balance is short by the price, not more
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.coins << " coins, aircraft " << c.aircraft);
        put("coins", c.coins);
        w.frame();  // the balance is read each frame: a payment elsewhere shows at once
        EXPECT_EQ(label("Lock" + std::to_string(c.aircraft) + "Text"), c.wording);
        // The wording and the button have to agree: in these rows LOCKED goes with a usable button
        // and NEED with an unusable one.
        EXPECT_EQ(usable(c.aircraft), c.coins >= Selectionmnu::priceOf(c.aircraft));
    }
}

TEST_F(SelectionmnuTest, BuyingTheSecondAircraftAt900) {
    put("coins", 900);
    start();
    ASSERT_TRUE(usable(2));
    // Taken after put() and start(), so the difference checked below holds only what the click
    // wrote.
    const std::uint64_t changes = engine::PrefsStore::changeCount();
    menu->buyButton(2)->click();
    // The fallback of -1 tells a stored 0 (900 - 900) from a key that is not there.
    EXPECT_EQ(stored("coins", -1), 0);
    EXPECT_EQ(stored("unlock2"), 1);
    EXPECT_EQ(engine::PrefsStore::changeCount(), changes + 1) << "the price and the aircraft in one write";
    EXPECT_EQ(achievements("local.achievement_ar_350_unlocked"), 1u);
    // The line above checks the right id; this total shows that no other achievement was reported
    // with it.
    EXPECT_EQ(gameServices.count(GameServicesCall::Op::ReportProgress), 1u);
    // The cover, with its buy button, goes at once, the card says so; the label follows.
    EXPECT_FALSE(active("Lock2"));
    // Buy2 is a child of Lock2, so hiding the cover takes the button away too.
    EXPECT_FALSE(active("Buy2"));
    EXPECT_TRUE(active("Unlocked2"));
    EXPECT_EQ(byName("Unlocked2").getComponent<engine::Animation>()->playCount(), 1);
    EXPECT_FALSE(active("Unlocked3"));
    // No frame has run since the click, so this does not depend on the menu's per-frame reading of
    // the balance.
    EXPECT_EQ(label("Coins"), "0");
    w.frame();
    // With 0 coins left even the cheapest aircraft, at 900, is out of reach. The menu still gives
    // out Buy2 here although its cover is hidden.
    for (int a = 2; a <= 6; ++a) EXPECT_FALSE(usable(a)) << a;
    // The copied flag is the one read at start; the next visit of the menu reads it anew.
    EXPECT_EQ(Selectionmnu::unlock2check, 0);
    // Opens the menu again over the same store: the purchase is now read back as 1, and only the
    // bought aircraft loses its cover.
    start();
    EXPECT_EQ(Selectionmnu::unlock2check, 1);
    EXPECT_FALSE(active("Lock2"));
    EXPECT_TRUE(active("Lock3"));
}

TEST_F(SelectionmnuTest, EachPurchaseStoresItsKeyAndReportsItsAchievement) {
    struct Case {
        int aircraft;
        const char* key;
        const char* achievement;
    };
    const Case cases[] = {{2, "unlock2", "local.achievement_ar_350_unlocked"},
                          {3, "unlock3", "local.achievement_mrpaper_unlocked"},
                          {4, "unlock4", "local.achievement_fx16_unlocked"},
                          {5, "unlock5", "local.achievement_phoenix_unlocked"},
                          {6, "unlock6", "local.achievement_stark99_unlocked"}};
    // Enough for all five, which cost 7400 together, so every button is usable after the first
    // frame and no frame is needed between clicks. The balance goes 9100, 7900, 6400, 4600, 2600.
    put("coins", 10000);
    start();
    int balance = 10000;
    for (const Case& c : cases) {
        menu->buyButton(c.aircraft)->click();
        balance -= Selectionmnu::priceOf(c.aircraft);
        EXPECT_EQ(stored(c.key), 1) << c.key;
        EXPECT_EQ(stored("coins"), balance) << c.key;
        EXPECT_EQ(achievements(c.achievement), 1u) << c.achievement;
    }
    // The loop subtracts whatever priceOf() returns, so it would pass with any affordable prices.
    // This line ties their sum to real numbers and must be changed along with a price.
    EXPECT_EQ(balance, 10000 - 900 - 1200 - 1500 - 1800 - 2000);
}

TEST_F(SelectionmnuTest, APurchaseTakesCoinsOnlyOnceAndNeverBelowZero) {
    put("coins", 2000);
    start();
    // Two presses before the next frame decides the button again: one purchase.
    menu->unlock_2();
    // After the first press 1100 coins remain, still enough for another 900, so it is the
    // ownership and not the balance that must stop this one.
    menu->unlock_2();
    EXPECT_EQ(stored("coins"), 1100);
    EXPECT_EQ(achievements("local.achievement_ar_350_unlocked"), 1u);
    // A press after the stored balance fell below the price, while the button still shows
    // last frame's usable state, buys nothing.
    put("coins", 1500);
    // This frame makes the button usable at 1500. None runs after the drop to 1499, so unlock_4()
    // has to check the stored balance itself and cannot rely on the button's state.
    w.frame();
    ASSERT_TRUE(usable(4));
    put("coins", 1499);
    menu->unlock_4();
    EXPECT_EQ(stored("coins"), 1499);
    EXPECT_EQ(stored("unlock4"), 0);
    EXPECT_TRUE(active("Lock4"));
    // An owned aircraft is never bought again, even with the coins for it.
    put("coins", 5000);
    menu->unlock_2();
    EXPECT_EQ(stored("coins"), 5000);
}

TEST_F(SelectionmnuTest, ANegativeBalanceIsShownAsReadAndOnlyRaisedInMemory) {
    put("coins", -50);
    start();
    EXPECT_EQ(label("Coins"), "-50");
    // The three views differ on purpose of the rule: the label shows -50, the member holds 0, and
    // the store keeps -50. A refused purchase must not write the raised value back either.
    EXPECT_EQ(menu->Coins, 0);
    EXPECT_EQ(stored("coins"), -50);
    menu->unlock_2();
    EXPECT_EQ(stored("coins"), -50);
}

TEST_F(SelectionmnuTest, AircraftButtonsRecordTheChoiceAndLoadTheirScene) {
    // The tutorial flight is in this build: a scene file of that name in an asset folder.
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    // The temporary stream is closed at the end of this statement, so the scene file is complete
    // before the menu looks for it.
    std::ofstream(assets.path() / "scenes" / "Tutorial.json") << R"({ "objects": [] })";
    // Declared after assets and so destroyed before it, while the folder still exists.
    const testing_support::AssetFolderOnPath onPath(assets.path(), testing_support::AssetFolderOnPath::Place::Alone);

    struct Case {
        int tut;
        void (*press)(Selectionmnu&);
        int plane;
        std::vector<std::string> loads;
    };
    // Only the first aircraft depends on "tut": 0 leads to the tutorial, 1 to the main scene, and
    // 2 loads nothing although the choice is still recorded. The others go to "main" with either 0
    // or 1.
    const Case cases[] = {
        {0, [](Selectionmnu& s) { s.firstplane(); }, 1, {"Tutorial"}},
        {1, [](Selectionmnu& s) { s.firstplane(); }, 1, {"main"}},
        {2, [](Selectionmnu& s) { s.firstplane(); }, 1, {}},
        {0, [](Selectionmnu& s) { s.Secondplane(); }, 2, {"main"}},
        {1, [](Selectionmnu& s) { s.thirdplane(); }, 3, {"main"}},
        {0, [](Selectionmnu& s) { s.Fourthplane(); }, 4, {"main"}},
        {1, [](Selectionmnu& s) { s.Fifthplane(); }, 5, {"main"}},
        {0, [](Selectionmnu& s) { s.Sixthplane(); }, 6, {"main"}},
    };
    for (const Case& c : cases) {
        put("tut", c.tut);
        start();
        // Drops anything recorded while the menu was opened, so that only loads caused by the
        // press are compared.
        loads.clear();
        c.press(*menu);
        w.frame();  // the load happens at the end of the frame
        EXPECT_EQ(Selectionmnu::PlaneType, c.plane);
        EXPECT_EQ(loads, c.loads) << "aircraft " << c.plane << " with tut " << c.tut;
    }
}

TEST_F(SelectionmnuTest, TheGamesOwnTutorialIsWhereTheFirstAircraftGoesFirstAndTheMenuStoresNothing) {
    start();
    loads.clear();
    menu->firstplane();
    w.frame();
    EXPECT_EQ(loads, std::vector<std::string>{"Tutorial"});
    EXPECT_EQ(Selectionmnu::PlaneType, 1);
    // Getting the fallback back means the key is still absent: a missing "tut" sends the player to
    // the tutorial just as 0 does, and choosing the aircraft does not mark it as done.
    EXPECT_EQ(stored("tut", -1), -1);
}

TEST_F(SelectionmnuTest, SettingsButtonsWriteTheirFieldThenTheirKeyAndSwitchNoMark) {
    struct Case {
        void (*press)(Selectionmnu&);
        const char* key;
        int value;
        engine::ProcessWide<int>* field;
    };
    // In this order each press has to change its field: from the defaults, ControllerType goes
    // 150, 100, 200, 150, and the other three switch away and back. A reordered table could pass
    // with a press that sets nothing.
    const Case cases[] = {
        {[](Selectionmnu& s) { s.Lowsens(); }, "controls", 100, &Selectionmnu::ControllerType},
        {[](Selectionmnu& s) { s.Highsens(); }, "controls", 200, &Selectionmnu::ControllerType},
        {[](Selectionmnu& s) { s.Midsens(); }, "controls", 150, &Selectionmnu::ControllerType},
        {[](Selectionmnu& s) { s.InvertedON(); }, "invert", -1, &Selectionmnu::InvertCtrl},
        {[](Selectionmnu& s) { s.InvertedOFF(); }, "invert", 1, &Selectionmnu::InvertCtrl},
        {[](Selectionmnu& s) { s.TiltisON(); }, "tilt", 1, &Selectionmnu::TiltCtrl},
        {[](Selectionmnu& s) { s.TiltisOFF(); }, "tilt", 0, &Selectionmnu::TiltCtrl},
        {[](Selectionmnu& s) { s.Muted(); }, "Mute", 0, &Selectionmnu::MuteType},
        {[](Selectionmnu& s) { s.Unmuted(); }, "Mute", 1, &Selectionmnu::MuteType},
    };
    start();
    const auto marks = shownMarks();
    for (const Case& c : cases) {
        // No button writes 12345, so a press that failed to store its value would be noticed.
        put(c.key, 12345);
        c.press(*menu);
        EXPECT_EQ(*c.field, c.value) << c.key;
        EXPECT_EQ(stored(c.key), c.value) << c.key;
    }
    // Marks are chosen when the menu starts, so the nine presses leave them as they were.
    EXPECT_EQ(shownMarks(), marks);
}

TEST_F(SelectionmnuTest, SoundOffSilencesTheMenuEveryFrame) {
    put("Mute", 0);
    start();
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    engine::AudioListener::setVolume(1.f);  // something else raises it
    w.frame();
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    menu->Unmuted();
    // Unmuted() raises the volume itself, before any frame; the frame after it must not silence
    // the menu again.
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    w.frame();
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    // A stored value other than 0 or 1 leaves the volume as it is.
    put("Mute", 7);
    // The menu sets 0 or 1, so a volume still at 0.5 after the frame shows that it was left alone.
    engine::AudioListener::setVolume(0.5f);
    w.frame();
    EXPECT_EQ(engine::AudioListener::volume(), 0.5f);
}

TEST_F(SelectionmnuTest, TheStoreButtonOpensOnlyTheConfiguredWebLinkThenStoresOpen) {
    start();
    menu->OpenURL();
    // Stops the test here if no link was opened, since the next line reads the first element.
    ASSERT_EQ(browser.links.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(browser.links[0].rfind("https://", 0), 0u) << browser.links[0];
    EXPECT_EQ(stored("open"), 1);
    EXPECT_TRUE(log.contains("is this working?"));
}

}  // namespace
