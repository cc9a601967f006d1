#pragma once
// A hand for the panels the game waits at: when one of them is up (the first game's instruction
// panels, the tutorial's lessons) its button is read for a moment and tapped, as a person reads
// and answers it; every other reading comes from the player it stands in for. The game holds
// itself while such a panel is up, so a baseline that never pressed GOT IT would wait at the
// first panel for ever: with this, the idle and random players measure the course instead.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_state.h"
#include "players/button_tapper.h"

namespace Skyrig {

class PanelReader : public engine::InputSource {
public:
    // The buttons of the panels answered by default: the game's two instruction panels and the
    // tutorial's opening and lesson panels (not its last, which ends the tutorial).
    static std::vector<std::string> defaultButtons();

    explicit PanelReader(std::unique_ptr<engine::InputSource> player, std::vector<std::string> buttons = defaultButtons());

    // Frames a panel is looked at before its button is tapped, as the ring bot reads them.
    int readingFrames = 30;

    void read(engine::RawInput& out, float unscaledDeltaTime) override;
    bool holdsPointer() const override { return player_->holdsPointer(); }

private:
    std::unique_ptr<engine::InputSource> player_;
    std::vector<std::string> buttons_;
    ButtonTapper tapper_;
    int frames_ = 0;  // that the panel now up has been looked at
};

}  // namespace Skyrig
