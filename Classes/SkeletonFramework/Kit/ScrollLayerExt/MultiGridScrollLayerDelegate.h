#pragma once
// Where a paged grid gets its items and reports selections.

#include "engine/Node.h"

class MultiGridScrollLayer;

class MultiGridScrollLayerDelegate {
public:
    virtual ~MultiGridScrollLayerDelegate() = default;
    // The item for a cell of a page, or null to leave the cell empty.
    virtual engine::Node* itemForCell(MultiGridScrollLayer* layer, unsigned int page, unsigned int cell) = 0;
    virtual void itemSelected(MultiGridScrollLayer*, engine::Node*, unsigned int, int) {}
};
