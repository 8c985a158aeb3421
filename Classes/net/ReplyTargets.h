#pragma once
// Where the reply dispatch finds the nodes a reply goes to: the hub, the screen open under a tag in its
// screen host, and the result screen on the battle screen. The hub's side implements it (it knows the
// hub's layer tree); registered at launch. Each answers null when there is no such node. Main thread.

#include "net/Seam.h"

namespace engine {
class Node;
}

class ReplyTargets {
public:
    virtual ~ReplyTargets() = default;

    virtual engine::Node* hub() = 0;
    virtual engine::Node* screen(int tag) = 0;
    virtual engine::Node* resultScreen() = 0;
};

using ReplyTargetsSeam = Seam<ReplyTargets>;
