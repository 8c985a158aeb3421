/*
 * Gives a mode's screen its frame and shared layout helpers. init builds the base layers with a
 * content node under kContentTag, and freshContent and makeBackdrop later find that node by its
 * tag. Popups go on the running world's showing form instead.
 */
#include "modes/ModeScreen.h"

#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"

#include "engine/Log.h"

using namespace engine;

namespace {

// The bottom bar's height, and half the gap it leaves over the window's centre.
constexpr float kBottomCut = 99;
constexpr float kLift = 29.5f;

} // namespace

ModeScreen::ModeScreen(const char* name, const Color4B& shade)
    : HubScreen({kTouchPriority, screen_kit::kControlTouchPriority}, Purge::kEffects), m_name(name), m_shade(shade) {}

ModeScreen::~ModeScreen() {
    log("~%s", m_name);
}

bool ModeScreen::init() {
    return initWithBaseLayers(kBottomCut, kLift, m_shade, kContentTag);
}

// Empties the content for a rebuild, so pointers to its old children must not be used afterwards.
// Returns null if there is no content node.
Node* ModeScreen::freshContent(const char* atlas) {
    Node* content = getChildByTag(kContentTag);
    if (content == nullptr)
        return nullptr;
    content->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas(atlas);
    return content;
}

// Needs the content node to exist, so call it after init. The caller must add the returned node to
// a parent.
Node* ModeScreen::makeBackdrop(const Size& size) const {
    const Size content = getChildByTag(kContentTag)->getContentSize();
    Node* backdrop = Node::create();
    backdrop->setContentSize(size);
    backdrop->ignoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    backdrop->setPosition(content.width / 2, content.height / 2);
    return backdrop;
}

// Null when no world is running, so callers must check.
Node* ModeScreen::popupLayer() {
    GameWorld* world = GameWorld::running();
    return world != nullptr ? world->getShowingExtForm() : nullptr;
}

void ModeScreen::centrePopup(Node* popup, const Point& at) {
    // Otherwise the position could place the lower left corner instead of the centre.
    popup->ignoreAnchorPointForPosition(false);
    popup->setAnchorPoint(Point(0.5f, 0.5f));
    popup->setPosition(at);
}

void ModeScreen::addSideBars(Node* backdrop, float left, float right) {
    // Relies on the two tags being consecutive.
    for (int side = kLeftBarTag; side <= kRightBarTag; ++side) {
        Node* bar = screen_kit::picture("forGui/sidebar", "png", Size(16, 100));
        bar->setAnchorPoint(Point(0.5f, 1.0f));
        const float half = bar->getContentSize().width / 2;
        // Bars sit inside the edges: with left 0, right 640 and a width of 16, the centres are 8
        // and 632.
        bar->setPosition(side == kLeftBarTag ? left + half : right - half, backdrop->getContentSize().height);
        backdrop->addChild(bar, side, side);
    }
}
