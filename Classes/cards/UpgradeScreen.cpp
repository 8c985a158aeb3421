/*
 * Runs the part of an upgrade that its screens share: layers, slot flights, landing count and
 * close. The layers are looked up by tag at each use, so the content must be built before
 * startFlights can do anything. It starts the flights, landFlight counts the arrivals, and the
 * last one passes control to onFlightsLanded. The running flag then stays up until the derived
 * screen calls endCartoon or this screen exits.
 */
#include "cards/UpgradeScreen.h"

#include "cards/CardUpgradeKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"

#include "engine/Log.h"

using namespace engine;
using screen_kit::child;
namespace cu = card_upgrade;

UpgradeScreen::UpgradeScreen(const char* name, ChannelReturn returnTo)
    : HubScreen({-128, screen_kit::kControlTouchPriority}), m_name(name), m_returnTo(returnTo) {}

UpgradeScreen::~UpgradeScreen() {
    log("~%s", m_name);
}

bool UpgradeScreen::init() {
    return initWithBaseLayers(cu::kBottomMenu, cu::kBottomMenu / 2, Color4B{0, 128, 12, 0}, cu::kContentTag);
}

// Running flights hold callbacks into this screen, so they are removed before the base exit.
void UpgradeScreen::onExit() {
    if (Node* layer = animationLayer()) {
        layer->stopAllActions();
        layer->removeAllChildrenWithCleanup(true);
    }
    m_cartoon = false;
    Layer::onExit();
}

Node* UpgradeScreen::forms() const {
    return child(getChildByTag(cu::kContentTag), cu::kFormsTag);
}

Node* UpgradeScreen::animationLayer() const {
    return child(getChildByTag(cu::kContentTag), cu::kAnimationTag);
}

Node* UpgradeScreen::buildSkeleton(char channel, const char* titleImage) {
    m_channel = channel;
    Node* content = getChildByTag(cu::kContentTag);
    content->removeAllChildrenWithCleanup(true);
    return cu::buildFrame(content, titleImage);
}

// With top 300, a spread of 10 and a preview 80 high, the centre is 250 and the returned edge 210.
float UpgradeScreen::placePreview(Node* layer, Node* preview, float top) {
    const Size p = preview->getContentSize();
    const float centre = top - cu::spread() - p.height / 2;
    preview->setPosition(layer->getContentSize().width / 2 - p.width / 2, centre - p.height / 2);
    layer->addChild(preview, kPreviewFormTag, kPreviewFormTag);
    return centre - p.height / 2;
}

Node* UpgradeScreen::makeButtonStrip(float width, float height, std::initializer_list<StripButton> buttons) {
    LayerColor* strip = LayerColor::create(Color4B{0, 0, 0, 0}, width, height);
    for (const StripButton& entry : buttons) {
        if (Button* button = screen_kit::faceButton(this, entry.handler, entry.face, controlPriority())) {
            button->setPosition(width * entry.at, height / 2);
            strip->addChild(button, entry.tag, entry.tag);
        }
    }
    return strip;
}

void UpgradeScreen::startFlights(Node* target) {
    Node* layer = animationLayer();
    Node* box = child(forms(), kMaterialBoxTag);
    if (layer == nullptr || box == nullptr || target == nullptr)
        return;
    // The previous animation's closing step must not fire over this one.
    layer->stopAllActions();
    const Rect shown = target->boundingBox();
    // The bounding box is in the forms layer's space, while the flights move in the animation
    // layer's, so the centre goes through world space.
    const Point centre = layer->convertToNodeSpace(forms()->convertToWorldSpace(
        Point(shown.origin.x + shown.size.width / 2, shown.origin.y + shown.size.height / 2)));
    m_callBackNo = 0;
    m_cartoon = true;
    m_callBackNum = cu::flyFromSlots(layer, box->getChildByTag(kSlotListTag), box, centre, [this] { landFlight(); });
    // Without a flight no callback would come. This one call raises the count to 1, which is not
    // below 0, so the landing step runs once.
    if (m_callBackNum == 0)
        landFlight();
}

void UpgradeScreen::landFlight() {
    ++m_callBackNo;
    if (m_callBackNo < m_callBackNum)
        return;
    onFlightsLanded();
}

void UpgradeScreen::onCloseCallback(Object*) {
    if (m_returnTo != nullptr)
        m_returnTo(m_channel);
}
