#include "support/test_world.h"

#include "game_types.h"

namespace testing_support {

namespace {
bool registerOnce() {
    Skyrig::registerAllTypes(engine::TypeRegistry::global());
    return true;
}
}  // namespace

TestWorld::TestWorld(float frameSeconds) : dt_(frameSeconds) {
    // The type registry is global, so a static runs the registration once per process however many
    // worlds are made.
    static bool registered = registerOnce();
    (void)registered;
    engine_.scenes().setSource(std::make_unique<engine::SceneFileSource>(loader_));
    input_.setSource(&script_);
    engine_.addSubsystem(input_);
    engine_.addSubsystem(ui_);
    engine_.addSubsystem(tweens_);
}

TestWorld::~TestWorld() {
    engine_.removeSubsystem(tweens_);
    engine_.removeSubsystem(ui_);
    engine_.removeSubsystem(input_);
}

std::vector<engine::SceneObject*> TestWorld::loadText(const std::string& json, const std::string& label) {
    auto roots = loader_.parseScene(json, label);
    if (!roots) return {};
    return loader_.build(*roots);
}

bool TestWorld::runUntil(const std::function<bool()>& done, double maxSeconds) {
    double end = engine_.time().time + maxSeconds;
    // Game time that is held (a panel waiting for its button, the pause) or slowed right down
    // does not run on: frames stop at forty times the seconds asked, however little game time passed.
    const double frameLimit = engine_.time().unscaledTime + maxSeconds * 40.0;
    while (engine_.time().time < end && engine_.time().unscaledTime < frameLimit) {
        frame();
        if (done()) return true;
    }
    return done();
}

}  // namespace testing_support
