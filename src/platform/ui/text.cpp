/*
 * Measures a label and places its block of text in the element's rectangle: textBox gets the size
 * from preferredSize, which asks the installed TextMeasure or falls back to approximateSize, then
 * shifts it by alignment.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/locator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_measure.h"

namespace engine {

namespace {
constexpr float kAdvancePerEm = 0.55f;
constexpr float kLineHeightPerEm = 1.17f;
}  // namespace

Vec2 Text::approximateSize(std::string_view text, int fontSize) {
    if (text.empty() || fontSize <= 0) return {0.f, 0.f};
    std::size_t lines = 1, longest = 0, current = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((ch & 0xC0) != 0x80) {  // not a continuation byte: a new character
            ++current;
        }
    }
    // The last line has no '\n' to close it, so it is compared here. "abc\nde" at size 20 gives 3
    // characters and 2 lines: 33 by 46.8.
    longest = std::max(longest, current);
    const float em = static_cast<float>(fontSize);
    return {static_cast<float>(longest) * kAdvancePerEm * em, static_cast<float>(lines) * kLineHeightPerEm * em};
}

Vec2 Text::preferredSize() const {
    const TextMeasure* m = Locator<TextMeasure>::current();
    return m ? m->measure(text, fontSize) : approximateSize(text, fontSize);
}

Rect Text::textBox() const {
    const Vec2 s = preferredSize();
    const RectTransform* rt = rectTransform();
    if (!rt) return {0.f, 0.f, s.x, s.y};
    const Rect r = rt->rect();
    int a = static_cast<int>(alignment);
    if (a < 0 || a > 8) a = 0;  // a value from a scene outside the nine points: upper left
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    // Each column adds half the free width: 100 wide with text of 40 shifts by 0, 30 or 60. Wider
    // text makes this negative, so centred text overflows both sides equally.
    const float x = r.xMin() + (r.width - s.x) * 0.5f * static_cast<float>(column);
    const float y = r.yMax() - s.y - (r.height - s.y) * 0.5f * static_cast<float>(row);
    return {x, y, s.x, s.y};
}

}  // namespace engine
