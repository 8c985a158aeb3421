#pragma once
// A node whose children show only inside the shape of a stencil node (outside when inverted).
// The stencil is retained and kept on stage with the clipping node; it is drawn into the stencil
// mask, never shown. Without a (visible) stencil no child shows, or every child when inverted.

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override;
    bool initWithStencil(Node* stencil);

    Node* getStencil() const { return m_stencil; }
    void setStencil(Node* stencil);
    // 1 (the default): all of the stencil's geometry counts; below 1: only its pixels whose alpha
    // is above the threshold.
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;

private:
    Node* m_stencil = nullptr;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

} // namespace engine
