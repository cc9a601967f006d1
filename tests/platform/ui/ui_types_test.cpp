// Every UI and effect type loads from a scene file with each of its fields.
#include <gtest/gtest.h>

#include "platform/effects/animation.h"
#include "platform/effects/particle_effect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_test_world.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Loads one scene text into a headless world and reads each written field back from the live
// component, so a misspelled or unmapped key shows up as a failed line. The scene is one canvas
// root with two children: the first carries a rect, an image, a button, an animation and a
// particle effect, the second a rect and a text. The checks follow the order of the text and rely
// on roots and children keeping that order.
TEST(UiTypesTest, SceneFieldsReachTheComponents) {
    ui_test::UiRig rig;
    auto roots = rig.world.loadText(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3, "uiScaleMode": 0,
         "referenceResolution": [800, 600], "screenMatchMode": 2, "matchWidthOrHeight": 0.5, "scaleFactor": 2}],
       "children": [
        {"name": "Bar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 1],
           "anchoredPosition": [4, 5], "sizeDelta": [-8, 30]},
          {"type": "Image", "sprite": "bar", "color": "#24c127", "fillAmount": 0.4, "fillMethod": 0,
           "raycastTarget": false},
          {"type": "Button", "interactable": false, "targetGraphic": "Bar", "normalColor": [1, 0, 0],
           "pressedColor": [0, 1, 0], "disabledColor": [0, 0, 1, 0.5], "onClick": []},
          {"type": "Animation", "clip": "pop", "times": [0, 0.2], "scales": [[1, 1, 1], [2, 2, 2]],
           "positions": [[0, 0, 0], [1, 2, 0]], "colors": [[1, 1, 1], [1, 0, 0]], "alphas": [1, 0],
           "relative": true, "loop": true, "playOnAwake": false},
          {"type": "ParticleEffect", "duration": 0.5, "count": 7, "color": [1, 0.5, 0], "speed": 3,
           "size": 0.2, "playOnAwake": false}]},
        {"name": "Label", "components": [
          {"type": "RectTransform"},
          {"type": "Text", "text": "Score", "fontSize": 32, "color": [0, 0, 0, 1], "alignment": 4,
           "raycastTarget": false}]}]}]})");
    // Stops here on a wrong root count, because everything below indexes roots[0].
    ASSERT_EQ(roots.size(), 1u);
    auto* canvas = roots[0]->getComponent<engine::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 3);
    // The scene stores enums as integers: 0 arrives as ConstantPixelSize here, and 2 as Shrink two
    // checks below. Renumbering either enum would change what existing scene text means.
    EXPECT_EQ(canvas->uiScaleMode, engine::Canvas::ScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvas->referenceResolution, Vec2(800, 600));
    EXPECT_EQ(canvas->screenMatchMode, engine::Canvas::MatchMode::Shrink);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 0.5f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.f);

    auto* bar = roots[0]->child(0);
    auto* rect = bar->getComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, Vec2(0, 0.5f));
    EXPECT_EQ(rect->anchorMax, Vec2(1, 0.5f));
    EXPECT_EQ(rect->pivot, Vec2(0, 1));
    EXPECT_EQ(rect->anchoredPosition, Vec2(4, 5));
    EXPECT_EQ(rect->sizeDelta, Vec2(-8, 30));
    auto* image = bar->getComponent<engine::Image>();
    EXPECT_EQ(image->sprite, "bar");
    // A color may be a hex string as well as an array: "#24c127" splits into 24, c1 and 27, which
    // are 36, 193 and 39.
    EXPECT_EQ(image->color, Color::fromBytes(36, 193, 39));
    EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
    // The fill amount of 0.4 is kept even though the fill method 0 means None, so neither field
    // resets the other.
    EXPECT_EQ(image->fillMethod, engine::Image::FillMethod::None);
    EXPECT_FALSE(image->raycastTarget);
    auto* button = bar->getComponent<engine::Button>();
    EXPECT_FALSE(button->interactable);
    // The scene names an object, "Bar", yet the reference must end at the Image component on it.
    // The button sits on that same object.
    EXPECT_EQ(button->targetGraphic.get(), image);
    // Three numbers must give the same color as the three-argument constructor; the fourth number
    // in disabledColor below is the alpha, 0.5.
    EXPECT_EQ(button->normalColor, Color(1, 0, 0));
    EXPECT_EQ(button->pressedColor, Color(0, 1, 0));
    EXPECT_EQ(button->disabledColor, Color(0, 0, 1, 0.5f));
    EXPECT_TRUE(button->onClick.empty());
    auto* anim = bar->getComponent<engine::Animation>();
    EXPECT_EQ(anim->clip, "pop");
    // Vector equality compares floats exactly, so 0.2 in the text has to become the same float as
    // 0.2f. The extra parentheses keep the macro from splitting its arguments at the commas inside
    // the braces.
    EXPECT_EQ(anim->times, (std::vector<float>{0, 0.2f}));
    EXPECT_EQ(anim->scales, (std::vector<Vec3>{{1, 1, 1}, {2, 2, 2}}));
    EXPECT_EQ(anim->positions, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 0}}));
    EXPECT_EQ(anim->colors, (std::vector<Color>{{1, 1, 1}, {1, 0, 0}}));
    EXPECT_EQ(anim->alphas, (std::vector<float>{1, 0}));
    EXPECT_TRUE(anim->relative);
    EXPECT_TRUE(anim->loop);
    EXPECT_FALSE(anim->playOnAwake);
    auto* particles = bar->getComponent<engine::ParticleEffect>();
    EXPECT_FLOAT_EQ(particles->duration, 0.5f);
    EXPECT_EQ(particles->count, 7);
    EXPECT_EQ(particles->color, Color(1, 0.5f, 0));
    EXPECT_FLOAT_EQ(particles->speed, 3.f);
    EXPECT_FLOAT_EQ(particles->size, 0.2f);
    EXPECT_FALSE(particles->playOnAwake);

    auto* text = roots[0]->child(1)->getComponent<engine::Text>();
    EXPECT_EQ(text->text, "Score");
    EXPECT_EQ(text->fontSize, 32);
    EXPECT_EQ(text->color, Color(0, 0, 0, 1));
    // Alignment is an integer in the scene too, with 4 standing for MiddleCenter.
    EXPECT_EQ(text->alignment, engine::Text::Alignment::MiddleCenter);
    EXPECT_FALSE(text->raycastTarget);
}

}  // namespace
