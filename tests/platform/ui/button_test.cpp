// A button's handlers: those bound in the scene run first, then those added by code;
// removeAllListeners takes away only the code's; a press runs the handlers it began with, also
// when a handler presses another button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "ui_test_world.h"

namespace {

using engine::Button;
using engine::SceneObject;

// Every handler in these tests appends to this one log, so a whole press is checked by comparing
// one ordered list. It is global because the scene loader creates the Recorder and hands it
// nothing from the fixture. Its contents outlast a test, so SetUp empties it.
std::vector<std::string> g_calls;

class Recorder : public engine::Behaviour {
public:
    void first() { g_calls.push_back("scene first"); }
    void second() { g_calls.push_back("scene second"); }
};

// A button whose scene handlers call two operations on one object and one on another.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": "Handlers", "component": "UiTestRecorder", "operation": "first"},
        {"target": "Gone", "component": "UiTestRecorder", "operation": "first"},
        {"target": "Handlers", "component": "UiTestRecorder", "operation": "second"}]}]}]},
  {"name": "Handlers", "components": [{"type": "UiTestRecorder"}]},
  {"name": "Gone", "components": [{"type": "UiTestRecorder"}]}
]})";

class ButtonTest : public ::testing::Test {
protected:
    // The type and its operations must be registered before loadText, because the scene refers to
    // them only by the strings "UiTestRecorder", "first" and "second".
    void SetUp() override {
        engine::TypeRegistry::global()
            .type<Recorder>("UiTestRecorder")
            .operation("first", &Recorder::first)
            .operation("second", &Recorder::second);
        auto roots = rig.world.loadText(kScene);
        // Stops here on a failed load, before roots is indexed. The roots come in the order of the
        // JSON: Canvas, Handlers, Gone.
        ASSERT_EQ(roots.size(), 3u);
        button = roots[0]->child(0)->getComponent<Button>();
        // The dead binding sits between the two live ones, so the expected lists show "scene
        // first" once and also prove that the binding after the gap still runs.
        rig.world.engine().destroyImmediate(*roots[2]);  // "Gone": its bound handler is skipped
        rig.world.frame();
        g_calls.clear();
    }
    // Clears the log first and returns a copy, so the result holds the calls of this press alone
    // and is not changed by a later clear.
    std::vector<std::string> callsOfOneClick() {
        g_calls.clear();
        button->click();
        return g_calls;
    }

    ui_test::UiRig rig;
    Button* button = nullptr;
};

TEST_F(ButtonTest, SceneHandlersRunFirstAndSurviveRemoveAllListeners) {
    button->addListener([] { g_calls.push_back("code 1"); });
    button->addListener([] { g_calls.push_back("code 2"); });
    button->addListener(nullptr);  // an absent handler is not kept
    // Neither the null handler nor the scene's bindings are counted, only the two lambdas.
    EXPECT_EQ(button->listenerCount(), 2u);
    EXPECT_EQ(callsOfOneClick(), (std::vector<std::string>{"scene first", "scene second", "code 1", "code 2"}));

    // The pointer's click runs the same handlers.
    g_calls.clear();
    // This is the centre of the 1280x720 screen, where the 200x100 button lies, covering 540..740
    // by 310..410.
    rig.mouseClick({640, 360});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"scene first", "scene second", "code 1", "code 2"}));

    button->removeAllListeners();
    EXPECT_EQ(callsOfOneClick(), (std::vector<std::string>{"scene first", "scene second"}));
}

TEST_F(ButtonTest, HandlersChangedDuringAPressTakeEffectAtTheNext) {
    // This handler empties the list it is being run from and adds to it. The press under way still
    // calls "old", although it has been removed, and does not call "new".
    button->addListener([this] {
        g_calls.push_back("resetting");
        button->removeAllListeners();
        button->addListener([] { g_calls.push_back("new"); });
    });
    button->addListener([] { g_calls.push_back("old"); });
    EXPECT_EQ(callsOfOneClick(), (std::vector<std::string>{"scene first", "scene second", "resetting", "old"}));
    EXPECT_EQ(callsOfOneClick(), (std::vector<std::string>{"scene first", "scene second", "new"}));
}

TEST_F(ButtonTest, HandlerMayDestroyItsButtonDuringThePress) {
    // The lambda goes through the fixture, and after the press the button pointer must not be
    // used. The checks below therefore use the pointer's click, find and the log.
    button->addListener([this] { rig.world.engine().destroyImmediate(button->object()); });
    button->addListener([] { g_calls.push_back("after"); });
    rig.mouseClick({640, 360});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"scene first", "scene second", "after"}));
    EXPECT_EQ(rig.world.engine().find("Play"), nullptr);
    rig.mouseClick({640, 360});  // nothing there any more
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(ButtonTest, AHandlerMayPressAnotherButtonWhoseHandlersRunInsideItsPress) {
    Button& middle = rig.world.engine().createObject("Middle").addComponent<Button>();
    Button& inner = rig.world.engine().createObject("Inner").addComponent<Button>();
    inner.addListener([] { g_calls.push_back("inner"); });
    middle.addListener([&inner] {
        g_calls.push_back("middle before");
        // The nested press runs to its end before this handler goes on, so "inner" lands between
        // the two "middle" entries and "outer after" comes last.
        inner.click();
        g_calls.push_back("middle after");
    });
    button->addListener([&middle] { middle.click(); });
    button->addListener([] { g_calls.push_back("outer after"); });
    for (int press = 0; press < 2; ++press) {  // the second press reuses what the first took
        SCOPED_TRACE(press);
        EXPECT_EQ(callsOfOneClick(), (std::vector<std::string>{"scene first", "scene second", "middle before", "inner",
                                                               "middle after", "outer after"}));
    }
}

}  // namespace
