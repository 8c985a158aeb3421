/*
 * Builds small icon-and-number nodes for the mode screens, refills their numbers, and opens the
 * explanation panel. The builder tags the icon 0 and the number 1, and the refill finds the number
 * again by tag 1 alone, so the two must keep that tag in step. The panel part works through the
 * running hub world and does nothing when a link in that chain is null.
 */
#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "hub/GameExplain.h"
#include "hub/GameWorld.h"

#include "engine/LabelProtocol.h"
#include "engine/Node.h"

#include <algorithm>

using namespace engine;

namespace modes_kit {

namespace {

constexpr int kValueFormGlyphs = 11;
constexpr float kSmallIconScale = 0.6f;
constexpr float kSmallWidthDivisor = 1.8f;
constexpr float kDigitsGap = 4;

} // namespace

Node* makeValueForm(const char* icon, const char* digitImage, int value, bool small) {
    Node* form = Node::create();
    form->ignoreAnchorPointForPosition(false);
    form->setAnchorPoint(Point(0.5f, 0.5f));
    Node* picture = screen_kit::picture(icon, "png", Size(24, 24));
    const Size iconSize = picture->getContentSize();
    picture->setScale(small ? kSmallIconScale : 1.0f);
    // The slot is a little narrower than the drawing when small: a 24 wide icon is drawn 14.4 wide
    // in a slot of 13.3.
    const float iconWidth = small ? iconSize.width / kSmallWidthDivisor : iconSize.width;
    Node* number = screen_kit::digitStrip(std::to_string(value), digitImage, kValueFormGlyphs, 12);
    const Size numberSize = number->getContentSize();
    const float height = std::max(iconSize.height, numberSize.height);
    // The number hangs from the right edge, so the gap falls between it and the icon. The height
    // uses the unscaled icon even when small.
    form->setContentSize(Size(iconWidth + numberSize.width + kDigitsGap, height));
    picture->setPosition(iconWidth / 2, height / 2);
    form->addChild(picture, 0, 0);
    number->ignoreAnchorPointForPosition(false);
    number->setAnchorPoint(Point(1.0f, 0.5f));
    number->setPosition(form->getContentSize().width, height / 2);
    form->addChild(number, 1, 1);
    return form;
}

void setNorValueForm(Node* form, int value) {
    if (form == nullptr)
        return;
    // Only the text changes; the form's size stays as built. A child that is absent or not a label
    // is left alone.
    if (auto* label = dynamic_cast<LabelProtocol*>(form->getChildByTag(1)))
        label->setString(std::to_string(value));
}

void showExplainPanel(const char* keyFormat, int count, const char* titleKey, const char* titlePicture) {
    GameWorld* world = GameWorld::running();
    Node* panelLayer = world ? world->getShowingExtForm() : nullptr;
    GameExplain* panel = panelLayer != nullptr ? GameExplain::create() : nullptr;
    if (panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(kPopupTouchPriority);
    panel->setfullScreen(false, false, true);
    panel->setOriginal(false, false, true);
    // Key numbers start at 0: a count of 3 asks for 0, 1 and 2, and a count of 0 adds no
    // paragraph.
    for (int i = 0; i < count; ++i)
        panel->setBundledVariate(LocalizedString(fillNumbers(keyFormat, {i}).c_str()));
    panel->gameInit(LocalizedString(titleKey), titlePicture, 0.5f);
    screen_kit::centreOnWindow(panel);
    panelLayer->addChild(panel);
}

} // namespace modes_kit
