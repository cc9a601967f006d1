/*
 * Turns stored settings, coins and purchase flags into what the menu shows, and button presses
 * back into stored values. onStart takes the copies and switches the marks on; onFrame then
 * derives the buy buttons, labels and volume from the store again. Purchases all pass through buy,
 * which trusts neither the copies nor the look of the button. An aircraft press sets PlaneType and
 * then loads a scene, which finds the choice in the static fields.
 */
#include "menus/aircraft_menu.h"

#include <algorithm>
#include <string>

#include "audio/sound_library.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/asset_roots.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/effects/animation.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/services/browser.h"
#include "platform/services/deployment.h"
#include "platform/services/services.h"
#include "progress/progress_keys.h"
#include "services/game_service_ids.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

// The strings are what a scene binds to, so a method can be renamed freely while its string must
// stay. PlaneType, the settings copies and the unlock copies are left out: they belong to the
// process, not to an object in a scene.
void Selectionmnu::registerType(engine::TypeRegistry& r) {
    // The aircraft menu; its buttons are bound by name in the "Menu" scene.
    r.type<Selectionmnu>("Selectionmnu")
        .field("Coins", &Selectionmnu::Coins)
        .field("wait", &Selectionmnu::wait)
        .field("adsvideo", &Selectionmnu::adsvideo)
        .field("adsnotready", &Selectionmnu::adsnotready)
        .field("unlock2", &Selectionmnu::unlock2)
        .field("unlock3", &Selectionmnu::unlock3)
        .field("unlock4", &Selectionmnu::unlock4)
        .field("unlock5", &Selectionmnu::unlock5)
        .field("unlock6", &Selectionmnu::unlock6)
        .field("unlock2g", &Selectionmnu::unlock2g)
        .field("unlock3g", &Selectionmnu::unlock3g)
        .field("unlock4g", &Selectionmnu::unlock4g)
        .field("unlock5g", &Selectionmnu::unlock5g)
        .field("unlock6g", &Selectionmnu::unlock6g)
        .field("locked2", &Selectionmnu::locked2)
        .field("locked3", &Selectionmnu::locked3)
        .field("locked4", &Selectionmnu::locked4)
        .field("locked5", &Selectionmnu::locked5)
        .field("locked6", &Selectionmnu::locked6)
        .field("unlocked2", &Selectionmnu::unlocked2)
        .field("unlocked3", &Selectionmnu::unlocked3)
        .field("unlocked4", &Selectionmnu::unlocked4)
        .field("unlocked5", &Selectionmnu::unlocked5)
        .field("unlocked6", &Selectionmnu::unlocked6)
        .field("muteON", &Selectionmnu::muteON)
        .field("muteoff", &Selectionmnu::muteoff)
        .field("UnmuteON", &Selectionmnu::UnmuteON)
        .field("UnmuteOFF", &Selectionmnu::UnmuteOFF)
        .field("InvertON", &Selectionmnu::InvertON)
        .field("Invertoff", &Selectionmnu::Invertoff)
        .field("Tiltoff", &Selectionmnu::Tiltoff)
        .field("TiltON", &Selectionmnu::TiltON)
        .field("lowOn", &Selectionmnu::lowOn)
        .field("lowoFF", &Selectionmnu::lowoFF)
        .field("MedOn", &Selectionmnu::MedOn)
        .field("MedOFF", &Selectionmnu::MedOFF)
        .field("HighOn", &Selectionmnu::HighOn)
        .field("HighFF", &Selectionmnu::HighFF)
        .field("coinstext", &Selectionmnu::coinstext)
        .operation("firstplane", &Selectionmnu::firstplane)
        .operation("Secondplane", &Selectionmnu::Secondplane)
        .operation("thirdplane", &Selectionmnu::thirdplane)
        .operation("Fourthplane", &Selectionmnu::Fourthplane)
        .operation("Fifthplane", &Selectionmnu::Fifthplane)
        .operation("Sixthplane", &Selectionmnu::Sixthplane)
        .operation("Lowsens", &Selectionmnu::Lowsens)
        .operation("Midsens", &Selectionmnu::Midsens)
        .operation("Highsens", &Selectionmnu::Highsens)
        .operation("InvertedOFF", &Selectionmnu::InvertedOFF)
        .operation("InvertedON", &Selectionmnu::InvertedON)
        .operation("TiltisON", &Selectionmnu::TiltisON)
        .operation("TiltisOFF", &Selectionmnu::TiltisOFF)
        .operation("Muted", &Selectionmnu::Muted)
        .operation("Unmuted", &Selectionmnu::Unmuted)
        .operation("unlock_2", &Selectionmnu::unlock_2)
        .operation("unlock_3", &Selectionmnu::unlock_3)
        .operation("unlock_4", &Selectionmnu::unlock_4)
        .operation("unlock_5", &Selectionmnu::unlock_5)
        .operation("unlock_6", &Selectionmnu::unlock_6)
        .operation("Button1", &Selectionmnu::Button1)
        .operation("OpenURL", &Selectionmnu::OpenURL)
        .operation("showads", &Selectionmnu::showads);
}

namespace {

// An empty handle is skipped, so a scene may leave out any of the marks.
void show(const engine::Handle<engine::SceneObject>& mark) {
    if (mark) mark->setActive(true);
}

// The achievement reported when aircraft 2..6 is bought.
std::string achievementOf(int aircraft) {
    // Aircraft 6 is served by the default branch, as any other unlisted number would be, so
    // callers must keep to 2 to 6.
    switch (aircraft) {
        case 2: return GPGSIds::achievement_ar_350_unlocked();
        case 3: return GPGSIds::achievement_mrpaper_unlocked();
        case 4: return GPGSIds::achievement_fx16_unlocked();
        case 5: return GPGSIds::achievement_phoenix_unlocked();
        default: return GPGSIds::achievement_stark99_unlocked();
    }
}

// Aircraft 2 is entry 0 and aircraft 6 entry 4. Aircraft 1 has no key: its index of -1 would
// become a huge unsigned number.
const ProgressKey& unlockKeyOf(int aircraft) { return UnlockKeys[static_cast<std::size_t>(aircraft - 2)]; }

// The tutorial flight is its own scene; a build without it sends the first aircraft straight
// into the game, storing nothing, so "tut" stays 0 and the tutorial comes once it is built.
bool inBuild(const std::string& scene) { return engine::findAsset("scenes/" + scene + ".json").has_value(); }

// A value other than 0 or 1 leaves the volume as it is.
void applyMasterVolume(int mute) {
    if (mute == 0) engine::AudioListener::setVolume(0.f);
    if (mute == 1) engine::AudioListener::setVolume(1.f);
}

}  // namespace

void Selectionmnu::onStart() {
    ControllerType = read(Controls);
    MuteType = read(Mute);
    // The qualifier is needed because the member Coins, the balance, hides the progress key of the
    // same name.
    Coins = read(Skyrig::Coins);
    Tutorial = read(Tut);
    showCoins();
    InvertCtrl = read(Invert);
    TiltCtrl = read(Tilt);
    startRoutine(waitforad());
    // unlockCheck returns a reference, so this assignment fills the static copies that onFrame
    // looks at.
    for (int a = 2; a <= 6; ++a) unlockCheck(a) = read(unlockKeyOf(a));

    // Only switched on here; a value outside the listed ones shows no mark.
    switch (ControllerType) {
        // Each case lights one mark per level: the chosen level's on mark and the off marks of the
        // other two. A stored 150 shows lowoFF, MedOn and HighFF.
        case 100: show(lowOn), show(MedOFF), show(HighFF); break;
        case 150: show(lowoFF), show(MedOn), show(HighFF); break;
        case 200: show(lowoFF), show(MedOFF), show(HighOn); break;
        default: break;
    }
    if (MuteType == 1) show(muteON), show(UnmuteOFF);
    if (MuteType == 0) show(muteoff), show(UnmuteON);
    // 1 stands for normal pitch, so it lights the off mark; the inverted setting is -1, not 0.
    if (InvertCtrl == 1) show(Invertoff);
    if (InvertCtrl == -1) show(InvertON);
    if (TiltCtrl == 0) show(Tiltoff);
    if (TiltCtrl == 1) show(TiltON);
}

void Selectionmnu::onFrame() {
    // Read again each frame, so a balance changed elsewhere reaches the buttons and labels without
    // reopening the menu.
    Coins = read(Skyrig::Coins);
    for (int a = 2; a <= 6; ++a) {
        // A balance equal to the price is enough: 900 coins enable the button of aircraft 2, 899
        // do not.
        if (engine::Button* b = buyButton(a)) b->interactable = Coins >= priceOf(a);
        if (engine::Text* label = lockedLabel(a))
            if (std::string wording = lockedWording(a, Coins); label->text != wording) label->text = std::move(wording);
    }
    // Re-applied every frame, so the menu is silent while sound is off whatever raised it.
    applyMasterVolume(read(Mute));
    showCoins();
    if (Coins < 0) Coins = 0;  // in memory only, after the label: the stored balance stays
    for (int a = 2; a <= 6; ++a)
        if (unlockCheck(a) == 1)
            if (engine::SceneObject* cover = lockCover(a)) cover->setActive(false);
}

// The only aircraft with two possible scenes, so it sets PlaneType itself instead of going through
// choose.
void Selectionmnu::firstplane() {
    PlaneType = 1;
    if (Tutorial == 0) engine::Scenes::load(inBuild("Tutorial") ? "Tutorial" : "main");
    if (Tutorial == 1) engine::Scenes::load("main");
}
void Selectionmnu::Secondplane() { choose(2, "main"); }
void Selectionmnu::thirdplane() { choose(3, "main"); }
void Selectionmnu::Fourthplane() { choose(4, "main"); }
void Selectionmnu::Fifthplane() { choose(5, "main"); }
void Selectionmnu::Sixthplane() { choose(6, "main"); }

// The assignment is the argument, so the static copy is set before write runs and both get the
// same value. The other settings buttons work the same way.
void Selectionmnu::Lowsens() { write(Controls, ControllerType = 100); }
void Selectionmnu::Midsens() { write(Controls, ControllerType = 150); }
void Selectionmnu::Highsens() { write(Controls, ControllerType = 200); }
void Selectionmnu::InvertedOFF() { write(Invert, InvertCtrl = 1); }
void Selectionmnu::InvertedON() { write(Invert, InvertCtrl = -1); }
void Selectionmnu::TiltisON() { write(Tilt, TiltCtrl = 1); }
void Selectionmnu::TiltisOFF() { write(Tilt, TiltCtrl = 0); }
void Selectionmnu::Muted() {
    // The value must be stored as well as applied: onFrame sets the volume from the store, so a
    // volume changed here alone would be undone on the next frame.
    write(Mute, MuteType = 0);
    applyMasterVolume(0);
}
void Selectionmnu::Unmuted() {
    write(Mute, MuteType = 1);
    applyMasterVolume(1);
}

void Selectionmnu::unlock_2() { buy(2); }
void Selectionmnu::unlock_3() { buy(3); }
void Selectionmnu::unlock_4() { buy(4); }
void Selectionmnu::unlock_5() { buy(5); }
void Selectionmnu::unlock_6() { buy(6); }

void Selectionmnu::Button1() {
    playSound("Button");
}

void Selectionmnu::OpenURL() {
    engine::Browser::open(engine::Deployment::get("links.store"));
    // Stored whatever became of the page, as the result of open is not looked at.
    write(Open, 1);
    engine::log("is this working?");
}

engine::Routine Selectionmnu::waitforad() { co_await engine::WaitSeconds{wait}; }

// This and the three lookups below map aircraft 2 to 6 onto entries 0 to 4 of a table of handle
// addresses. A number outside that range gives null, and the callers test the result, so a scene
// can do without any of these parts.
engine::Button* Selectionmnu::buyButton(int aircraft) const {
    const engine::Handle<engine::Button>* buttons[] = {&unlock2, &unlock3, &unlock4, &unlock5, &unlock6};
    return aircraft >= 2 && aircraft <= 6 ? buttons[aircraft - 2]->get() : nullptr;
}

engine::SceneObject* Selectionmnu::lockCover(int aircraft) const {
    const engine::Handle<engine::SceneObject>* covers[] = {&unlock2g, &unlock3g, &unlock4g, &unlock5g, &unlock6g};
    return aircraft >= 2 && aircraft <= 6 ? covers[aircraft - 2]->get() : nullptr;
}

engine::Text* Selectionmnu::lockedLabel(int aircraft) const {
    const engine::Handle<engine::Text>* labels[] = {&locked2, &locked3, &locked4, &locked5, &locked6};
    return aircraft >= 2 && aircraft <= 6 ? labels[aircraft - 2]->get() : nullptr;
}

engine::SceneObject* Selectionmnu::unlockedNotice(int aircraft) const {
    const engine::Handle<engine::SceneObject>* notices[] = {&unlocked2, &unlocked3, &unlocked4, &unlocked5, &unlocked6};
    return aircraft >= 2 && aircraft <= 6 ? notices[aircraft - 2]->get() : nullptr;
}

std::string Selectionmnu::lockedWording(int aircraft, int coins) {
    const int price = priceOf(aircraft);
    // A negative balance (a damaged store) is short by the whole price, not more.
    const int missing = price - std::max(coins, 0);
    // For aircraft 2, priced 900, a balance of 600 reads "NEED 300 MORE", one of -50 reads "NEED
    // 900 MORE", and 900 or more reads "LOCKED".
    return missing > 0 ? "NEED " + std::to_string(missing) + " MORE" : std::string("LOCKED");
}

// Unlike the lookups above, this has no range test and no null to return, so the aircraft must be
// 2 to 6. The reference leads into the static copy itself.
int& Selectionmnu::unlockCheck(int aircraft) {
    int* checks[] = {&unlock2check.value(), &unlock3check.value(), &unlock4check.value(), &unlock5check.value(),
                     &unlock6check.value()};
    return *checks[aircraft - 2];
}

void Selectionmnu::choose(int aircraft, const char* scene) {
    // Set before the load, since the game reads the aircraft when its scene starts.
    PlaneType = aircraft;
    engine::Scenes::load(scene);
}

void Selectionmnu::buy(int aircraft) {
    // The usable state of the button is last frame's; the stored values are now's.
    const int price = priceOf(aircraft);
    const int stored = read(Skyrig::Coins);
    // With 2000 coins the buttons of aircraft 2 and 3 are both usable. Buying 2 for 900 leaves
    // 1100, so a press on 3 in the same frame is refused here, its price being 1200. A second
    // press on 2 is refused by its flag.
    if (stored < price || read(unlockKeyOf(aircraft)) == 1) return;
    Coins = stored - price;
    // The new balance and the flag go into one write, so the charge and the ownership it pays for
    // are stored together.
    writeTogether({{Skyrig::Coins, Coins}, {unlockKeyOf(aircraft), 1}});
    // Reported after the purchase is stored, and nothing below waits for the outcome.
    engine::Services::gameServices().reportProgress(achievementOf(aircraft), 100.0, {});
    // Hidden directly, because the unlock copy that onFrame tests is not changed by a purchase; it
    // is read from the store in onStart.
    if (engine::SceneObject* cover = lockCover(aircraft)) cover->setActive(false);
    if (engine::Button* b = buyButton(aircraft)) b->object().setActive(false);
    if (engine::SceneObject* notice = unlockedNotice(aircraft)) {
        // The notice is switched on before its animation is played. One without an Animation is
        // simply shown.
        notice->setActive(true);
        if (auto* a = notice->getComponent<engine::Animation>()) a->play();
    }
    engine::log(engine::concat("bought aircraft ", aircraft, " for ", price, " coins"));
    // Puts the reduced balance on screen at once instead of at the next frame.
    showCoins();
}

void Selectionmnu::showCoins() {
    if (coinstext) coinstext->text = std::to_string(Coins);
}

}  // namespace Skyrig
