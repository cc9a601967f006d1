#pragma once
// The aircraft menu of the "Menu" scene: the coin balance, six aircraft buttons (the first is
// free, the other five are bought with coins), a buy button and a lock cover for each of
// aircraft 2 to 6, the settings (sensitivity, inverted pitch, tilt steering, sound) and the
// store-page button.
//
// The static fields live as long as the process and are the channel to the main scene: the
// game set-up (loadSelection) reads them when "main" starts. The menu copies the stored
// settings into them when it starts; every settings button writes its field and then stores
// the same value, so the choice also survives a restart. The chosen aircraft is never stored.
//
// Purchases: a buy button takes the price only when the stored balance holds it and the
// aircraft is not yet owned, so two presses in one frame, or a press after the balance fell
// elsewhere, never buy twice or drive the balance below 0. A locked card tells what is missing:
// its LOCKED label reads "NEED 300 MORE" while the balance is short (the buy button cannot be
// pressed then), and LOCKED again once the balance covers the price. The bought aircraft's cover (which carries
// its buy button) goes away at once and the card says "UNLOCKED!".
#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/process_wide.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class Selectionmnu : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // The buyable aircraft, 2..6: the price in coins.
    static constexpr std::array<int, 5> Prices{900, 1200, 1500, 1800, 2000};
    static constexpr int priceOf(int aircraft) { return Prices[static_cast<std::size_t>(aircraft - 2)]; }

    // The choices, process-wide: the aircraft chosen last, 1..6 (0 before any choice), and
    // copies of the stored "controls" (100 low, 150 medium, 200 high), "Mute" (1 sound on,
    // 0 off), "invert" (1 normal pitch, -1 inverted), "tilt" (1 tilt steering, 0 finger) and
    // "tut" (1 once the tutorial is done).
    static inline engine::ProcessWide<int> PlaneType{"Skyrig::Selectionmnu::PlaneType", 0};
    static inline engine::ProcessWide<int> ControllerType{"Skyrig::Selectionmnu::ControllerType", 0};
    static inline engine::ProcessWide<int> MuteType{"Skyrig::Selectionmnu::MuteType", 0};
    static inline engine::ProcessWide<int> InvertCtrl{"Skyrig::Selectionmnu::InvertCtrl", 0};
    static inline engine::ProcessWide<int> TiltCtrl{"Skyrig::Selectionmnu::TiltCtrl", 0};
    static inline engine::ProcessWide<int> Tutorial{"Skyrig::Selectionmnu::Tutorial", 0};
    int Coins = 0;                         // the balance as read from "coins" this frame
    float wait = 10.f;                     // seconds waitforad waits
    engine::Handle<engine::Button> adsvideo;        // not used here
    engine::Handle<engine::SceneObject> adsnotready;  // not used here
    engine::Handle<engine::Button> unlock2, unlock3, unlock4, unlock5, unlock6;  // buy buttons
    engine::Handle<engine::SceneObject> unlock2g, unlock3g, unlock4g, unlock5g, unlock6g;  // lock covers
    // The covers' LOCKED labels, which say what is missing while the balance is short, and the
    // notices a purchase shows (played by their animation).
    engine::Handle<engine::Text> locked2, locked3, locked4, locked5, locked6;
    engine::Handle<engine::SceneObject> unlocked2, unlocked3, unlocked4, unlocked5, unlocked6;
    // State marks of the settings; the menu switches them on when it starts, the scene's own
    // buttons switch them when pressed.
    engine::Handle<engine::SceneObject> muteON, muteoff, UnmuteON, UnmuteOFF;
    engine::Handle<engine::SceneObject> InvertON, Invertoff;
    engine::Handle<engine::SceneObject> Tiltoff, TiltON;
    engine::Handle<engine::SceneObject> lowOn, lowoFF, MedOn, MedOFF, HighOn, HighFF;
    engine::Handle<engine::Text> coinstext;
    // Copies of "unlock2".."unlock6".
    static inline engine::ProcessWide<int> unlock2check{"Skyrig::Selectionmnu::unlock2check", 0};
    static inline engine::ProcessWide<int> unlock3check{"Skyrig::Selectionmnu::unlock3check", 0};
    static inline engine::ProcessWide<int> unlock4check{"Skyrig::Selectionmnu::unlock4check", 0};
    static inline engine::ProcessWide<int> unlock5check{"Skyrig::Selectionmnu::unlock5check", 0};
    static inline engine::ProcessWide<int> unlock6check{"Skyrig::Selectionmnu::unlock6check", 0};

protected:
    void onStart() override;
    void onFrame() override;

public:
    // Aircraft buttons: record the choice and load the game (the first aircraft goes through
    // the tutorial flight while it is not done).
    void firstplane();
    void Secondplane();
    void thirdplane();
    void Fourthplane();
    void Fifthplane();
    void Sixthplane();
    // Settings.
    void Lowsens();
    void Midsens();
    void Highsens();
    void InvertedOFF();
    void InvertedON();
    void TiltisON();
    void TiltisOFF();
    void Muted();
    void Unmuted();
    // Purchases.
    void unlock_2();
    void unlock_3();
    void unlock_4();
    void unlock_5();
    void unlock_6();
    void Button1();
    void OpenURL();
    void showads() {}
    engine::Routine waitforad();

    // The buy button and lock cover of aircraft 2..6 (empty when the scene sets none).
    engine::Button* buyButton(int aircraft) const;
    engine::SceneObject* lockCover(int aircraft) const;
    engine::Text* lockedLabel(int aircraft) const;
    engine::SceneObject* unlockedNotice(int aircraft) const;
    // What the LOCKED label of aircraft 2..6 reads with `coins` in the balance.
    static std::string lockedWording(int aircraft, int coins);
    // The copied purchase flag of aircraft 2..6.
    static int& unlockCheck(int aircraft);

private:
    void choose(int aircraft, const char* scene);
    void buy(int aircraft);
    void showCoins();
};

}  // namespace Skyrig
