/*
 * Each lookup walks down from the hub pointer the client model holds, one tag per step, and keeps
 * nothing between calls, so it sees the tree as it stands at that moment.
 */
#include "hub/HubReplyTargets.h"

#include "hub/ScreenTags.h"
#include "model/GameData.h"
#include "model/HubView.h"

#include "engine/Node.h"

namespace {

constexpr int kFormLayerTag = 1;
constexpr int kBattleContentTag = 1;
constexpr int kResultScreenTag = 4;

engine::Node* childOf(engine::Node* node, int tag) {
    // Passing null through lets the calls nest without a check at each level.
    return node ? node->getChildByTag(tag) : nullptr;
}

} // namespace

HubReplyTargets* HubReplyTargets::instance() {
    static HubReplyTargets targets;
    return &targets;
}

engine::Node* HubReplyTargets::hub() {
    // The hub is a layer that also implements the model's view of it.
    return dynamic_cast<engine::Node*>(GameData::getInstance()->getPToGameWorld());
}

engine::Node* HubReplyTargets::layer(int tag) {
    return childOf(childOf(hub(), kFormLayerTag), tag);
}

engine::Node* HubReplyTargets::screen(int tag) {
    return childOf(layer(kScreenHostTag), tag);
}

engine::Node* HubReplyTargets::resultScreen() {
    return childOf(childOf(screen(screen_tag::GameBattle), kBattleContentTag), kResultScreenTag);
}
