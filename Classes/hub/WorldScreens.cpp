/*
 * Keeps the single table of openers and uses it to put the item popup on the hub.
 */
#include "hub/WorldScreens.h"

#include "hub/GameWorld.h"

WorldScreens& WorldScreens::instance() {
    static WorldScreens screens;
    return screens;
}

void WorldScreens::reset() {
    instance() = WorldScreens{};
}

bool WorldScreens::showGoodsDetail(const GoodsDetailOpening& opening) {
    GameWorld* world = GameWorld::running();
    engine::Node* panels = world != nullptr ? world->getShowingExtForm() : nullptr;
    const auto& open = instance().goodsDetail;
    // Both are checked before the call: an empty std::function throws, and without a layer the
    // popup would have no parent.
    if (panels == nullptr || !open)
        return false;
    engine::Node* detail = open(opening);
    if (detail == nullptr)
        return false;
    panels->addChild(detail);
    return true;
}
