// The allowance of pictures held at once: shares up to the limit, a refusal past it, and the
// bytes back when a share goes, however it goes, from any thread.
#include "platform/net/picture_allowance.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using engine::PictureAllowance;

TEST(PictureAllowance, SharesUpToTheLimitAndBackWhenTheyGo) {
    PictureAllowance allowance(1000);
    auto a = allowance.take(600);
    ASSERT_TRUE(a);
    EXPECT_FALSE(allowance.take(401)) << "over the limit by one";
    auto b = allowance.take(400);
    ASSERT_TRUE(b);
    EXPECT_EQ(allowance.held(), 1000u);
    EXPECT_FALSE(allowance.take(1));
    EXPECT_TRUE(allowance.take(0));

    PictureAllowance::Share moved = std::move(*a);  // a move carries the bytes, once
    a.reset();
    EXPECT_EQ(allowance.held(), 1000u);
    moved = std::move(*b);  // the share it held goes back
    EXPECT_EQ(allowance.held(), 400u);
    b.reset();
    EXPECT_EQ(allowance.held(), 400u);
    { PictureAllowance::Share gone = std::move(moved); }
    EXPECT_EQ(allowance.held(), 0u);
    EXPECT_FALSE(allowance.take(1001)) << "larger than the whole limit";
}

TEST(PictureAllowance, ThreadsTakingAtOnceNeverGoOverTheLimit) {
    PictureAllowance allowance(100 * 64);
    std::vector<std::thread> threads;
    std::vector<std::vector<PictureAllowance::Share>> kept(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i)
                if (auto s = allowance.take(64)) kept[t].push_back(std::move(*s));
        });
    for (auto& th : threads) th.join();
    std::size_t shares = 0;
    for (const auto& k : kept) shares += k.size();
    EXPECT_EQ(shares, 100u);
    EXPECT_EQ(allowance.held(), 100u * 64u);
}

}  // namespace
