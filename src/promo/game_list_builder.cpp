/*
 * Copies the list template as often as the loader asks and keeps the copies in ItemList in
 * creation order, the order the loader fills them in.
 */
#include "promo/game_list_builder.h"

#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void AdScroller::registerType(engine::TypeRegistry& r) {
    r.type<AdScroller>("AdScroller")
        .field("ItemPrefab", &AdScroller::ItemPrefab)
        .field("PageRootT", &AdScroller::PageRootT);
}

void AdScroller::CreateAdSpot(int nItems, std::function<void()> callBack) {
    for (int i = 0; i < nItems; ++i) {
        engine::SceneObject* item = engine::instantiate(ItemPrefab);
        // A failed copy is skipped, so ItemList can grow by fewer than nItems.
        if (!item) continue;
        item->setParent(PageRootT.get(), false);
        item->setLocalPosition({0.f, 0.f, 0.f});
        item->setLocalScale({1.f, 1.f, 1.f});
        ItemList.emplace_back(item);
    }
    if (callBack) callBack();
}

}  // namespace Skyrig
