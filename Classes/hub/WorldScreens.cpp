#include "hub/WorldScreens.h"

WorldScreens& WorldScreens::instance() {
    static WorldScreens screens;
    return screens;
}

void WorldScreens::reset() {
    instance() = WorldScreens{};
}
