#include "battle/PairStar.h"

#include "cards/CardsKit.h"

#include "engine/Node.h"

namespace {

const engine::Size kStarFallback(14, 14);

} // namespace

engine::Node* pairStar(bool lit) {
    if (engine::Node* half = cards_kit::halfPicture("forGui/pair06", lit))
        return half;
    engine::Node* empty = engine::Node::create();
    empty->setContentSize(kStarFallback);
    return empty;
}
