#pragma once
// A plain node that clips its subtree to its own rectangle (world origin and content size, cut to
// whole points) every frame; inside another clip the two intersect. A hidden node draws nothing.

#include "engine/Node.h"

class NodeClipExt : public engine::Node {
public:
    static NodeClipExt* create();
    bool init() override;
    void visit() override;
};
