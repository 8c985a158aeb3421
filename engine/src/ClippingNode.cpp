/*
 * Draws its children through the shape of a stencil node. The stencil is retained but is not a
 * child, so each lifecycle call has to be forwarded to it by hand. On entering, the node goes
 * first and the stencil second; on leaving, the order is reversed.
 */
#include "engine/ClippingNode.h"

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (!node->initWithStencil(stencil)) {
        // Drops the reference from new, which destroys the half-built node.
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() {
    if (m_stencil)
        m_stencil->release();
}

bool ClippingNode::init() {
    return initWithStencil(nullptr);
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init())
        return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil)
        return;
    // Retaining the new stencil before releasing the old one keeps it alive if the old one held
    // its last reference.
    if (stencil)
        stencil->retain();
    Node* old = m_stencil;
    m_stencil = stencil;
    if (old) {
        // A replaced stencil that is running must leave the stage before its reference goes.
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->release();
    }
    // A stencil set on a running node missed the enter calls, so both are made up here.
    if (m_stencil && m_running) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil)
        m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil)
        m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_stencil)
        m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil)
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil)
        m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit() {
    if (!m_visible)
        return;
    Renderer* renderer = Renderer::current();
    if (!renderer) {
        Node::visit();
        return;
    }
    // With no visible stencil the mask is empty: normal clipping shows nothing, inverted clipping
    // shows everything.
    if (!m_stencil || !m_stencil->isVisible()) {
        if (m_inverted)
            Node::visit();
        return;
    }
    // The stencil may be replaced while it is visited.
    RefPtr<Node> stencil(m_stencil);
    // Stencil and children are both drawn in this node's space, so the transform stays pushed
    // until both are done.
    renderer->pushTransform(nodeToParentTransform());
    renderer->beginStencil(m_alphaThreshold, m_inverted);
    stencil->visit();
    renderer->endStencil();
    visitChildrenAndDraw();
    renderer->popStencil();
    renderer->popTransform();
}

} // namespace engine
