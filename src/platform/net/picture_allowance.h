#pragma once
// What the pictures of one kind held at once may take in all: the promotion's downloaded pictures
// of a session, say, whose number the feed decides. A picture takes a share of its bytes before
// it is kept and gives it back when it goes; a share that would take the pictures over the limit
// is refused, and the picture is not kept. Shares may outlive the allowance they came from.
// Any thread.
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

namespace engine {

class PictureAllowance {
    struct State {
        explicit State(std::size_t limitBytes) : limit(limitBytes) {}
        const std::size_t limit;
        std::atomic<std::size_t> held{0};
    };

public:
    // Bytes held for one picture, given back when the share goes.
    class Share {
    public:
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share();
        std::size_t bytes() const { return bytes_; }

    private:
        friend class PictureAllowance;
        Share(std::shared_ptr<State> state, std::size_t bytes) : state_(std::move(state)), bytes_(bytes) {}
        void giveBack();
        std::shared_ptr<State> state_;
        std::size_t bytes_ = 0;
    };

    explicit PictureAllowance(std::size_t limitBytes) : state_(std::make_shared<State>(limitBytes)) {}

    // A share of `bytes`, or nothing when the pictures held would then take more than the limit.
    std::optional<Share> take(std::size_t bytes);
    std::size_t held() const { return state_->held.load(); }
    std::size_t limit() const { return state_->limit; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
