#include "players/road_player.h"

#include <cstdio>

#include "menus/aircraft_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "game/game_record.h"
#include "progress/progress_keys.h"
#include "services/game_over_ads.h"

namespace Skyrig {

std::vector<int> ownedAircraft() {
    std::vector<int> owned{1};
    for (int a = 2; a <= 6; ++a)
        if (read(UnlockKeys[static_cast<std::size_t>(a - 2)]) == 1) owned.push_back(a);
    return owned;
}

std::string RoadTally::summary(std::uint64_t seed, const std::vector<std::string>& scenes) const {
    std::string path;
    for (const auto& s : scenes) path += (path.empty() ? "" : ">") + s;
    const std::vector<int> owned = ownedAircraft();
    std::string unlocked;
    int spent = 0;
    for (int a : owned) {
        if (!unlocked.empty()) unlocked += ',';
        unlocked += std::to_string(a);
        bool before = false;
        for (int b : ownedAtStart) before = before || a == b;
        if (!before) spent += Selectionmnu::priceOf(a);
    }
    // Purchases are the only payments in the menu and the videos the only other income, so what
    // the balance gained beyond them is what the games earned.
    const int balance = read(Coins);
    char line[512];
    std::snprintf(line, sizeof line,
                  "road seed=%llu scenes=%s plane=%d games=%d coins=%d rewarded=%d spent=%d balance=%d unlocked=%s tut=%d",
                  static_cast<unsigned long long>(seed), path.c_str(), Selectionmnu::PlaneType.value(), games,
                  balance - balanceAtStart + spent - rewarded, rewarded, spent, balance, unlocked.c_str(), read(Tut));
    return line;
}

const std::vector<std::string>& RoadPlayer::tutorialPanelButtons() {
    static const std::vector<std::string> names{"WelcomeButton", "Lesson1Button", "Lesson2Button",
                                                "Lesson3Button", "Lesson4Button", "Lesson5Button",
                                                "Lesson6Button", "Lesson7Button", "Lesson8Button"};
    return names;
}

RoadPlayer::RoadPlayer(std::shared_ptr<RoadTally> tally, bool skipTutorial, int roads)
    : tally_(std::move(tally)), roadsToPlay_(roads), skipTutorial_(skipTutorial) {
    tally_->balanceAtStart = Skyrig::read(Coins);
    tally_->ownedAtStart = ownedAircraft();
}

void RoadPlayer::read(engine::RawInput& out, float unscaledDeltaTime) {
    const std::string& scene = engine::Scenes::activeName();
    if (scene != scene_) {
        scene_ = scene;
        sceneSeconds_ = 0.f;
        overSeconds_ = -1.f;
        videoSeconds_ = -1.f;
        rewardCounted_ = false;
        acted_ = false;
        if (scene == "Menu") ++menuVisits_;
        panelSeconds_ = 0.f;
        if (scene == "main" || scene == "Tutorial") ring_ = std::make_unique<RingBot>();
        if (scene == "Tutorial") {
            ring_->panelButtons.clear();
            if (!skipTutorial_) ring_->panelButtons = tutorialPanelButtons();
        }
    }
    sceneSeconds_ += unscaledDeltaTime;
    if (scene == "Menu") inMenu();
    if (ring_ && scene == "main") inGame(out, unscaledDeltaTime);
    if (ring_ && scene == "Tutorial") inTutorial(out, unscaledDeltaTime);
    tapper_.read(out);
}

void RoadPlayer::inMenu() {
    if (sceneSeconds_ < lookSeconds || tapper_.busy() || tally_->done) return;
    // A prompt over the menu is declined first, as a player in a hurry would.
    if (tapNamed("HeyNo")) return;
    if (acted_) {
        if (menuVisits_ == 1 && roadsToPlay_ > 1) {
            // Still in the menu after pressing an aircraft: the press did not take. Roads one
            // after another must not end there, so look again and press again.
            engine::log("road: the aircraft's button did not take us into a game; pressing it again");
            acted_ = false;
            sceneSeconds_ = 0.f;
            return;
        }
        // The purchase (or the look at the prices) was the last thing of a road.
        if (++tally_->roads < roadsToPlay_) {
            menuVisits_ = 1;  // the next road starts here, as from the first visit
            acted_ = false;
            sceneSeconds_ = 0.f;
        } else {
            tally_->done = true;
        }
        return;
    }
    acted_ = true;
    if (menuVisits_ == 1) {
        const std::vector<int> owned = ownedAircraft();
        tapNamed("Fly" + std::to_string(owned.back()));
        return;
    }
    const int coins = Skyrig::read(Coins);
    const std::vector<int> owned = ownedAircraft();
    for (int a = 2; a <= 6; ++a) {
        bool has = false;
        for (int b : owned) has = has || a == b;
        if (!has && coins >= Selectionmnu::priceOf(a)) {
            tapNamed("Buy" + std::to_string(a));
            return;
        }
    }
}

void RoadPlayer::inGame(engine::RawInput& out, float unscaledDeltaTime) {
    auto* record = engine::findObjectOfType<GameRecord>();
    if (sceneSeconds_ > giveUpSeconds && (!record || !record->over())) {
        out.keysHeld.push_back(engine::Key::DownArrow);  // the stick held over: into the canyon's floor or a wall
        return;
    }
    ring_->read(out, unscaledDeltaTime);
    if (!record || !record->over()) return;
    if (overSeconds_ < 0.f) {
        overSeconds_ = 0.f;
        ++tally_->games;
    }
    overSeconds_ += unscaledDeltaTime;
    if (overSeconds_ < gameOverSeconds || acted_ || tapper_.busy()) return;
    if (videoSeconds_ < 0.f) {
        videoSeconds_ = 0.f;
        if (tapNamed("RewardButton")) return;  // a video is ready: watch it
        videoSeconds_ = videoSeconds;          // none: straight on
    }
    videoSeconds_ += unscaledDeltaTime;
    auto* notice = engine::findObject("YouGot");  // active once the reward is paid
    if (notice && !rewardCounted_) {
        tally_->rewarded += adstart::kRewardCoins;
        rewardCounted_ = true;
    }
    if (!notice && videoSeconds_ < videoSeconds) return;
    if (tapNamed("MenuButton")) acted_ = true;
}

void RoadPlayer::inTutorial(engine::RawInput& out, float unscaledDeltaTime) {
    ring_->read(out, unscaledDeltaTime);
    // The one press the tutorial leaves to the road player, read for a moment like a panel.
    engine::Button* last = usableButtonNamed(skipTutorial_ ? "WelcomeSkipButton" : "ReadyButton");
    panelSeconds_ = last ? panelSeconds_ + unscaledDeltaTime : 0.f;
    if (last && panelSeconds_ >= lookSeconds && !acted_ && !tapper_.busy() && tapper_.tap(*last)) acted_ = true;
}

bool RoadPlayer::tapNamed(const std::string& name) {
    engine::Button* b = usableButtonNamed(name.c_str());
    return b && tapper_.tap(*b);
}

}  // namespace Skyrig
