// Sign-in: the platform is set up once per process, every start of the behaviour signs in
// again, and the outcome is only a log line.
#include "services/sign_in.h"

#include <gtest/gtest.h>

#include "platform/services/local_game_services.h"
#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"
#include "platform/services/services_test_util.h"
#include "support/test_world.h"

namespace {
using engine::GameServicesCall;
using engine::LogCapture;
using Op = engine::GameServicesCall::Op;

constexpr const char* kAuthonticationScene = R"({"objects": [{"name": "SignIn", "components": [{"type": "Authontication"}]}]})";

// Loads the scene holding the sign-in, runs it a few frames, then ends it as a scene load would.
void playSignInScene(testing_support::TestWorld& world) {
    auto roots = world.loadText(kAuthonticationScene);
    ASSERT_EQ(roots.size(), 1u);
    world.frames(3);
    world.engine().destroy(*roots[0]);
    world.frame();
}

std::vector<Op> ops(const engine::RecordingGameServices& services) {
    std::vector<Op> out;
    for (const auto& c : services.calls()) out.push_back(c.op);
    return out;
}

class AuthonticationTest : public ::testing::Test {
protected:
    engine::RecordingGameServices services_;
    engine::ScopedServices installed_{nullptr, &services_};
    testing_support::TestWorld world_;
};

TEST_F(AuthonticationTest, ThePlatformIsSetUpOncePerProcessAndEveryStartSignsIn) {
    playSignInScene(world_);
    EXPECT_EQ(ops(services_), (std::vector<Op>{Op::InitializeInstance, Op::SetDebugLogEnabled, Op::Activate,
                                               Op::Authenticate}));
    EXPECT_TRUE(services_.callsOf(Op::SetDebugLogEnabled)[0].enabled);
    EXPECT_EQ(Skyrig::Authontication::platform.value().get(), &services_);

    services_.clear();
    playSignInScene(world_);  // the scene loaded a second time
    playSignInScene(world_);
    EXPECT_EQ(ops(services_), (std::vector<Op>{Op::Authenticate, Op::Authenticate}));
    for (const GameServicesCall& c : services_.calls()) EXPECT_TRUE(c.hasCallback);
}

TEST_F(AuthonticationTest, TheOutcomeIsOnlyALogLine) {
    struct Case {
        bool success;
        const char* line;
    };
    for (const Case c : {Case{true, "Login Successful"}, Case{false, "Failed to login"}}) {
        playSignInScene(world_);
        LogCapture capture;
        EXPECT_EQ(services_.completePending(c.success), 1u);
        EXPECT_EQ(capture.count(c.line), 1u) << c.line;
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    // A failed sign-in is not retried.
    world_.frames(30);
    EXPECT_EQ(services_.count(Op::Authenticate), 2u);
}

TEST(AuthonticationLocalTest, SignsInOnTheNextFrameWithTheLocalServices) {
    services_test::TempDir dir;
    engine::LocalGameServices services(dir.path());
    engine::ScopedServices installed(nullptr, &services);
    testing_support::TestWorld world;
    world.engine().addSubsystem(services);
    LogCapture capture;
    ASSERT_EQ(world.loadText(kAuthonticationScene).size(), 1u);
    world.frame();  // the behaviour starts and asks
    EXPECT_FALSE(capture.contains("Login Successful"));
    world.frame();  // the answer arrives
    EXPECT_EQ(capture.count("Login Successful"), 1u);
    EXPECT_TRUE(services.isActive());
    EXPECT_TRUE(services.isSignedIn());
    world.engine().removeSubsystem(services);
}

}  // namespace
