#include "menus/instruction_panels.h"

#include "platform/core/time.h"
#include "progress/progress_keys.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void instrustions::registerType(engine::TypeRegistry& r) {
    r.type<instrustions>("instrustions")
        .field("howtoplay", &instrustions::howtoplay)
        .field("whattodo", &instrustions::whattodo)
        .field("instructions", &instrustions::instructions)
        .field("done", &instrustions::done)
        .operation("gotit1", &instrustions::gotit1)
        .operation("gotit2", &instrustions::gotit2);
}

void instrustions::onStart() {
    startRoutine(howto());
    done = read(Done);
    if (done == 1 && instructions) instructions->setActive(false);
}

void instrustions::gotit1() {
    engine::Time::setTimeScale(1.f);
    startRoutine(howto2());
}

void instrustions::gotit2() {
    engine::Time::setTimeScale(1.f);
    write(Done, 1);
}

engine::Routine instrustions::howto() {
    co_await engine::WaitSeconds{1.f};
    if (howtoplay) howtoplay->setActive(true);
    engine::Time::setTimeScale(kFirstPanelTimeScale);
}

engine::Routine instrustions::howto2() {
    co_await engine::WaitSeconds{1.f};
    if (whattodo) whattodo->setActive(true);
    engine::Time::setTimeScale(kSecondPanelTimeScale);
}

}  // namespace Skyrig
