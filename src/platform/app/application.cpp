#include "platform/app/application.h"

#include <cstdio>
#include <iostream>

#include "platform/app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"

namespace engine {

namespace {

int runHeadless(const CommandLine& cl) {
    Engine eng;
    eng.random().seed(cl.seed);
    SceneLoader loader;
    installSceneLoader(&loader);
    eng.scenes().setSource(std::make_unique<SceneFileSource>(loader));
    const std::string scene = cl.scene.empty() ? "demo" : cl.scene;
    if (!eng.scenes().loadSceneNow(scene)) {
        installSceneLoader(nullptr);
        return 1;
    }
    long frames = cl.frames.value_or(cl.seconds ? 0 : 600);
    long ran = 0;
    for (;;) {
        if (cl.frames && ran >= *cl.frames) break;
        if (!cl.frames && cl.seconds && eng.time().time >= *cl.seconds) break;
        if (!cl.frames && !cl.seconds && ran >= frames) break;
        eng.runFrame(static_cast<float>(cl.dt));
        ++ran;
    }
    std::printf("ran scene=%s frames=%ld game_seconds=%.2f objects=%zu seed=%llu\n",
                eng.scenes().activeSceneName().c_str(), ran, eng.time().time, eng.liveObjectCount(),
                static_cast<unsigned long long>(cl.seed));
    std::fflush(stdout);
    installSceneLoader(nullptr);
    return 0;
}

}  // namespace

int runApplication(int argc, char** argv, const TypeRegistration& registerTypes) {
    std::string error;
    auto cl = parseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "skyrig: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (cl->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("skyrig %s\n", SKYRIG_VERSION);
        return 0;
    }
    registerTypes(TypeRegistry::global());
    return runHeadless(*cl);
}

}  // namespace engine
