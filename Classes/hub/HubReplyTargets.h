#pragma once
// The hub's layer tree as the reply dispatch needs it: the hub the client model holds, the screen under a
// tag in its screen host (form layer 1, host 2), the result screen on the open battle screen, and the
// hub's other layers for the reply actions. Every lookup answers null when a node on the way is missing.

#include "net/ReplyTargets.h"

namespace engine {
class Node;
}

class HubReplyTargets : public ReplyTargets {
public:
    // Children of the hub's form layer.
    static constexpr int kScreenHostTag = 2;
    static constexpr int kPanelLayerTag = 9;
    static constexpr int kTipLayerTag = 10;
    static constexpr int kAnimationLayerTag = 11;

    static HubReplyTargets* instance();

    engine::Node* hub() override;
    engine::Node* screen(int tag) override;
    engine::Node* resultScreen() override;
    // A child of the hub's form layer.
    engine::Node* layer(int tag);
};
