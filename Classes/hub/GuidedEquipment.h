#pragma once
// What the tutorial's refine chapter does on the item detail popup, as a tap on one of its operation
// buttons would. The popup implements it; the tutorial finds it on the hub's panel layer and does nothing
// when it is not there.

namespace engine {
class Object;
}

class GuidedGoodsDetail {
public:
    // The refine operation button's tag.
    static constexpr int kRefineOperation = 1;

    virtual ~GuidedGoodsDetail() = default;
    // The sender's tag names the operation; the popup closes either way.
    virtual void onOperationCallback(engine::Object* sender) = 0;
};
