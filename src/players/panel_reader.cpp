/*
 * Lets the wrapped player fill the input first, then has the tapper add to that same input,
 * starting a tap once a listed button has stayed usable long enough.
 */
#include "players/panel_reader.h"

#include <utility>

namespace Skyrig {

std::vector<std::string> PanelReader::defaultButtons() {
    std::vector<std::string> names{"HowToPlayButton", "WhatToDoButton", "WelcomeButton"};
    for (int lesson = 1; lesson <= 8; ++lesson) names.push_back("Lesson" + std::to_string(lesson) + "Button");
    return names;
}

PanelReader::PanelReader(std::unique_ptr<engine::InputSource> player, std::vector<std::string> buttons)
    : player_(std::move(player)), buttons_(std::move(buttons)) {}

void PanelReader::read(engine::RawInput& out, float unscaledDeltaTime) {
    player_->read(out, unscaledDeltaTime);
    if (!tapper_.busy()) {
        engine::Button* up = nullptr;
        for (const std::string& name : buttons_)
            if (!up) up = usableButtonNamed(name.c_str());
        frames_ = up ? frames_ + 1 : 0;
        // With readingFrames at 30 the tap starts on the 31st read in a row that finds a button;
        // one read without any restarts the count.
        if (up && frames_ > readingFrames) {
            tapper_.tap(*up);
            frames_ = 0;
        }
    }
    tapper_.read(out);
}

}  // namespace Skyrig
