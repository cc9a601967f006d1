/*
 * Reserves bytes against a limit in one atomic count, which a share lowers again when destroyed or
 * overwritten.
 */
#include "platform/net/picture_allowance.h"

#include <utility>

namespace engine {

std::optional<PictureAllowance::Share> PictureAllowance::take(std::size_t bytes) {
    std::size_t held = state_->held.load();
    do {
        // held never passes limit, so this cannot wrap as held + bytes could; a failed exchange
        // reloads held and the test repeats.
        if (bytes > state_->limit - held) return std::nullopt;
    } while (!state_->held.compare_exchange_weak(held, held + bytes));
    return Share(state_, bytes);
}

PictureAllowance::Share::Share(Share&& other) noexcept
    : state_(std::move(other.state_)), bytes_(std::exchange(other.bytes_, 0)) {}

PictureAllowance::Share& PictureAllowance::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        // Must come before the moves, which overwrite the old state and byte count.
        giveBack();
        state_ = std::move(other.state_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

PictureAllowance::Share::~Share() { giveBack(); }

void PictureAllowance::Share::giveBack() {
    if (state_) state_->held.fetch_sub(bytes_);
    state_.reset();
    bytes_ = 0;
}

}  // namespace engine
