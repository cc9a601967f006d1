/*
 * Places the active child rectangles in equal cells by rewriting their anchors as fractions of the
 * parent. It is redone from scratch at start and on each frame, so a resized window, a turned
 * phone or a card switched on or off is followed without any notice.
 */
#include "menus/menu_grid.h"

#include <algorithm>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void MenuGrid::registerType(engine::TypeRegistry& r) {
    r.type<MenuGrid>("MenuGrid")
        .field("landscapeColumns", &MenuGrid::landscapeColumns, {1, 64})
        .field("portraitColumns", &MenuGrid::portraitColumns, {1, 64})
        .field("gap", &MenuGrid::gap);
}

void MenuGrid::layout() {
    std::vector<engine::RectTransform*> cells;
    // Inactive children take no cell, so the cards after them move up and leave no hole.
    for (engine::SceneObject* child : object().children())
        if (auto* rect = child->getComponent<engine::RectTransform>(); rect && child->activeSelf()) cells.push_back(rect);
    // Zero cells would give zero rows, and the anchors divide by the row count.
    if (cells.empty()) return;
    // A square screen counts as landscape.
    const bool portrait = engine::Screen::height() > engine::Screen::width();
    const int columns = std::max(1, portrait ? portraitColumns : landscapeColumns);
    // Division rounded up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows, the last one part
    // filled.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        engine::RectTransform& r = *cells[i];
        // Anchors grow upwards while rows count downwards, hence the 1 minus. With 6 cards in 3
        // columns, card index 4 is column 1, row 1, and spans x from 1/3 to 2/3 and y from 0 to
        // 1/2.
        r.anchorMin = {static_cast<float>(col) / static_cast<float>(columns),
                       1.f - static_cast<float>(row + 1) / static_cast<float>(rows)};
        r.anchorMax = {static_cast<float>(col + 1) / static_cast<float>(columns),
                       1.f - static_cast<float>(row) / static_cast<float>(rows)};
        r.pivot = {0.5f, 0.5f};
        r.anchoredPosition = {0.f, 0.f};
        // With stretched anchors a negative size delta shrinks the cell. The centred pivot takes
        // half the gap from each side, so neighbours end up a whole gap apart and the outer edge
        // keeps half a gap.
        r.sizeDelta = {-gap, -gap};
    }
}

}  // namespace Skyrig
