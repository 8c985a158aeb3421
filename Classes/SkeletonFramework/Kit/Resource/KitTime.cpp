/*
 * Converts the engine clock to milliseconds; widening before the multiplication avoids overflow in
 * a narrower type.
 */
#include "SkeletonFramework/Kit/Resource/KitTime.h"

#include "engine/Director.h"

using namespace engine;

std::int64_t curNanoTime() {
    const TimeOfDay now = Director::getInstance()->getClock().timeOfDay();
    return static_cast<std::int64_t>(now.sec) * 1000 + now.usec / 1000;
}
