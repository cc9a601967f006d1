/*
 * Describes the menu behaviours to the type registry in one call, so that scene files can name
 * them. Each chain gives a type's name, then ties text names to member pointers: fields for values
 * a scene sets, operations for what its buttons call. The function keeps no state of its own and
 * everything it adds goes into the registry passed in. It has to run before a scene that uses
 * these types is read.
 */
#include "menus/menus_types.h"

#include "menus/aircraft_menu.h"
#include "menus/controls_text.h"
#include "menus/dont_destroy_on_reload.h"
#include "menus/fps_meter.h"
#include "menus/game_setup.h"
#include "menus/instruction_panels.h"
#include "menus/menu_after_wait.h"
#include "menus/menu_grid.h"
#include "menus/menu_model.h"
#include "menus/more_games_button.h"
#include "menus/object_switch.h"
#include "menus/scene_link.h"
#include "menus/splash_background_load.h"
#include "menus/store_prompt.h"
#include "menus/tutorial_controller.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

// The member pointers are checked by the compiler but the quoted names are not: renaming a C++
// member alone breaks the build, while changing a string alone builds and no longer matches the
// scenes. Odd spellings such as "instrustions", "forth" or "enghtIns" therefore have to stay as
// they are unless the scenes change with them. This is a free function, so it can name public
// members only. Several chains, those of loadSelection and MenuGrid among them, repeat the class's
// own registerType, and an edit to one belongs in the other as well.
void registerMenuTypes(engine::TypeRegistry& r) {
    // The aircraft menu; its buttons are bound by name in the "Menu" scene.
    r.type<Selectionmnu>("Selectionmnu")
        .field("Coins", &Selectionmnu::Coins)
        .field("wait", &Selectionmnu::wait)
        .field("adsvideo", &Selectionmnu::adsvideo)
        .field("adsnotready", &Selectionmnu::adsnotready)
        .field("unlock2", &Selectionmnu::unlock2)
        .field("unlock3", &Selectionmnu::unlock3)
        .field("unlock4", &Selectionmnu::unlock4)
        .field("unlock5", &Selectionmnu::unlock5)
        .field("unlock6", &Selectionmnu::unlock6)
        .field("unlock2g", &Selectionmnu::unlock2g)
        .field("unlock3g", &Selectionmnu::unlock3g)
        .field("unlock4g", &Selectionmnu::unlock4g)
        .field("unlock5g", &Selectionmnu::unlock5g)
        .field("unlock6g", &Selectionmnu::unlock6g)
        .field("muteON", &Selectionmnu::muteON)
        .field("muteoff", &Selectionmnu::muteoff)
        .field("UnmuteON", &Selectionmnu::UnmuteON)
        .field("UnmuteOFF", &Selectionmnu::UnmuteOFF)
        .field("InvertON", &Selectionmnu::InvertON)
        .field("Invertoff", &Selectionmnu::Invertoff)
        .field("Tiltoff", &Selectionmnu::Tiltoff)
        .field("TiltON", &Selectionmnu::TiltON)
        .field("lowOn", &Selectionmnu::lowOn)
        .field("lowoFF", &Selectionmnu::lowoFF)
        .field("MedOn", &Selectionmnu::MedOn)
        .field("MedOFF", &Selectionmnu::MedOFF)
        .field("HighOn", &Selectionmnu::HighOn)
        .field("HighFF", &Selectionmnu::HighFF)
        .field("coinstext", &Selectionmnu::coinstext)
        .operation("firstplane", &Selectionmnu::firstplane)
        .operation("Secondplane", &Selectionmnu::Secondplane)
        .operation("thirdplane", &Selectionmnu::thirdplane)
        .operation("Fourthplane", &Selectionmnu::Fourthplane)
        .operation("Fifthplane", &Selectionmnu::Fifthplane)
        .operation("Sixthplane", &Selectionmnu::Sixthplane)
        .operation("Lowsens", &Selectionmnu::Lowsens)
        .operation("Midsens", &Selectionmnu::Midsens)
        .operation("Highsens", &Selectionmnu::Highsens)
        .operation("InvertedOFF", &Selectionmnu::InvertedOFF)
        .operation("InvertedON", &Selectionmnu::InvertedON)
        .operation("TiltisON", &Selectionmnu::TiltisON)
        .operation("TiltisOFF", &Selectionmnu::TiltisOFF)
        .operation("Muted", &Selectionmnu::Muted)
        .operation("Unmuted", &Selectionmnu::Unmuted)
        .operation("unlock_2", &Selectionmnu::unlock_2)
        .operation("unlock_3", &Selectionmnu::unlock_3)
        .operation("unlock_4", &Selectionmnu::unlock_4)
        .operation("unlock_5", &Selectionmnu::unlock_5)
        .operation("unlock_6", &Selectionmnu::unlock_6)
        .operation("Button1", &Selectionmnu::Button1)
        .operation("OpenURL", &Selectionmnu::OpenURL)
        .operation("showads", &Selectionmnu::showads);
    // The game set-up, beside Point on the aircraft of "main".
    r.type<loadSelection>("loadSelection")
        .field("first", &loadSelection::first)
        .field("second", &loadSelection::second)
        .field("third", &loadSelection::third)
        .field("forth", &loadSelection::forth)
        .field("Fifth", &loadSelection::Fifth)
        .field("Sixth", &loadSelection::Sixth)
        .field("plane", &loadSelection::plane)
        .field("touch", &loadSelection::touch)
        .field("Skyrigcontroller", &loadSelection::Skyrigcontroller)
        .field("joystick", &loadSelection::joystick)
        .field("planeImport", &loadSelection::planeImport)
        .field("Controllersimport", &loadSelection::Controllersimport)
        .field("Muteimporter", &loadSelection::Muteimporter)
        .field("invertctr", &loadSelection::invertctr)
        .field("tiltctr", &loadSelection::tiltctr)
        .operation("showads", &loadSelection::showads);
    // The tutorial flight's controller, on the tutorial's aircraft; its panels' buttons are
    // bound by name in the "Tutorial" scene.
    r.type<PointIntro>("PointIntro")
        .field("score", &PointIntro::score)
        .field("displayScore", &PointIntro::displayScore)
        .field("scoreUI", &PointIntro::scoreUI)
        .field("ScoreU", &PointIntro::ScoreU)
        .field("explosion", &PointIntro::explosion)
        .field("rest", &PointIntro::rest)
        .field("Score2", &PointIntro::Score2)
        .field("timebar", &PointIntro::timebar)
        .field("maxTime", &PointIntro::maxTime)
        .field("timeLeft", &PointIntro::timeLeft)
        .field("test", &PointIntro::test)
        .field("yellow", &PointIntro::yellow)
        .field("red", &PointIntro::red)
        .field("boom", &PointIntro::boom)
        .field("flame", &PointIntro::flame)
        .field("flames", &PointIntro::flames)
        .field("lastTime", &PointIntro::lastTime)
        .field("addtime", &PointIntro::addtime)
        .field("finish", &PointIntro::finish)
        .field("zeroth", &PointIntro::zeroth)
        .field("firstIns", &PointIntro::firstIns)
        .field("secondIns", &PointIntro::secondIns)
        .field("thirdIns", &PointIntro::thirdIns)
        .field("fourthIns", &PointIntro::fourthIns)
        .field("fifthIns", &PointIntro::fifthIns)
        .field("sixthIns", &PointIntro::sixthIns)
        .field("readytoflyy", &PointIntro::readytoflyy)
        .field("seventhIns", &PointIntro::seventhIns)
        .field("enghtIns", &PointIntro::enghtIns)
        .operation("backtonormal", &PointIntro::backtonormal)
        .operation("startready", &PointIntro::startready)
        .operation("EndTuturial", &PointIntro::EndTuturial)
        .operation("Skip", &PointIntro::Skip);
    // A panel's wording of the controls, for the device in use.
    r.type<ControlsText>("ControlsText")
        .field("label", &ControlsText::label)
        .field("mouse", &ControlsText::mouse)
        .field("touch", &ControlsText::touch)
        .field("keys", &ControlsText::keys)
        .field("gamepad", &ControlsText::gamepad);
    // The one-time panels.
    r.type<instrustions>("instrustions")
        .field("howtoplay", &instrustions::howtoplay)
        .field("whattodo", &instrustions::whattodo)
        .field("instructions", &instrustions::instructions)
        .field("done", &instrustions::done)
        .operation("gotit1", &instrustions::gotit1)
        .operation("gotit2", &instrustions::gotit2);
    r.type<heyon>("heyon").field("Hey", &heyon::Hey).field("opened", &heyon::opened).operation("no", &heyon::no);
    // Scene flow.
    r.type<ZephSplashLoadNext>("ZephSplashLoadNext")
        .field("NextSceneName", &ZephSplashLoadNext::NextSceneName)
        .operation("LoadNext", &ZephSplashLoadNext::LoadNext);
    r.type<SceneLink>("SceneLink").field("sceneName", &SceneLink::sceneName).operation("Open", &SceneLink::Open);
    // There is no operation because the behaviour starts itself in onStart(). A scene that gives
    // no `waittime` gets the member's default of 5 seconds.
    r.type<wait>("wait").field("waittime", &wait::waittime);
    // One field and no operation, so a scene can fill in `moregamesbutton` but finds no method of
    // this type to bind a button to.
    r.type<Moregamecontroller>("Moregamecontroller").field("moregamesbutton", &Moregamecontroller::moregamesbutton);
    // The name is all a scene needs here: the behaviour has no values to set, and its work is done
    // in onCreate().
    r.type<DontDestroyOnReload>("DontDestroyOnReload");
    // `deltaTime` is the running smoothed frame time, so a value set in the scene becomes the
    // meter's starting point. From 0, a first frame of 1/60 second moves it to 1/600 and the label
    // reads 600 fps; started at 1/60, the same frame leaves it unchanged and the label reads 60.
    // The smoothing factor is a compile-time constant and cannot be set from a scene.
    r.type<FPSMeter>("FPSMeter")
        .field("showFpsMeter", &FPSMeter::showFpsMeter)
        .field("fpsMeter", &FPSMeter::fpsMeter)
        .field("deltaTime", &FPSMeter::deltaTime);
    // The menu's turning aircraft models, each over its card.
    r.type<MenuModel>("MenuModel")
        .field("card", &MenuModel::card)
        .field("distance", &MenuModel::distance)
        .field("fill", &MenuModel::fill)
        .field("modelLength", &MenuModel::modelLength, {0.01, 10000})
        .field("degreesPerSecond", &MenuModel::degreesPerSecond);
    // layout() divides by the column count and raises anything below 1 to 1 itself, so it does not
    // depend on the pair given here. `gap` has no such pair: a negative one turns the shrinking
    // into growth, so that -10 makes each cell 10 units larger and neighbours overlap.
    r.type<MenuGrid>("MenuGrid")
        .field("landscapeColumns", &MenuGrid::landscapeColumns, {1, 64})
        .field("portraitColumns", &MenuGrid::portraitColumns, {1, 64})
        .field("gap", &MenuGrid::gap);
    // Both object fields and the operation are matched by exact text, capital included: a button
    // has to name "Switch", since the lower-case word is a C++ keyword and could not be a method.
    r.type<ObjectSwitch>("ObjectSwitch")
        .field("show", &ObjectSwitch::show)
        .field("hide", &ObjectSwitch::hide)
        .operation("Switch", &ObjectSwitch::Switch);
}

}  // namespace Skyrig
