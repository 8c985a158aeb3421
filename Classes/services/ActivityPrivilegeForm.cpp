/*
 * Builds the VIP privileges page, a head above one reward panel that shows a single level, and
 * updates it in place. privilegeReward creates the panel's fixed parts and leaves everything that
 * depends on the level to setprivilegeReward, which can also fill an existing panel again for
 * another level. The shown level is kept as text in a hidden label inside the panel.
 * setPrivilegeFrom reads it back through shownLevel to refresh the claim button for that same
 * level.
 */
#include "services/ActivityPrivilegeForm.h"

#include "services/ActivityRewardForms.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/records/ActivityData.h"

#include "engine/LabelTTF.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace privilege_form {

namespace {

Node* privilegeFrame(const char* name) {
    return screen_kit::frame(name, kAtlas);
}

// The old digits are removed first, or each change of level would lay new ones over them. The
// strip's left middle sits on the title's right edge: a 120 x 30 title puts it at (120, 15).
void setDigits(Node* panel, int level) {
    Node* title = screen_kit::child(panel, kTitleTag);
    if (title == nullptr)
        return;
    title->removeChildByTag(kTitleDigitsTag, true);
    Node* digits = screen_kit::digitStrip(strFormat("%d", level), "forGui/no08", 10, 14);
    if (digits == nullptr)
        return;
    const Size t = title->getContentSize();
    screen_kit::place(digits, Point(0, 0.5f), Point(t.width, t.height / 2));
    title->addChild(digits, kTitleDigitsTag, kTitleDigitsTag);
}

// The old strip goes before the check for rewards, so a level without any doesn't keep the icons
// of the level shown before.
void setStrip(Node* panel, const std::vector<IntroduceStruct>& rewards, GameTableViewDelegate* delegate) {
    panel->removeChildByTag(kStripTag, true);
    if (rewards.empty())
        return;
    Node* inner = screen_kit::child(screen_kit::child(panel, kBackTag), 0);
    const Size innerSize = inner != nullptr ? inner->getContentSize() : Size(200, 80);
    const Size view(innerSize.width - 16, innerSize.height);
    // One icon is built just to measure it; the first reward's height stands for the whole strip
    // when it is centred.
    const float iconHeight = activity_forms::makeIconFrom(rewards.front())->getContentSize().height;
    Node* strip = activity_forms::makeRewardStrip(rewards, view, delegate);
    const Size size = panel->getContentSize();
    // The view is 16 points narrower than the inner frame, and the 8 here splits that evenly. With
    // a 300-point panel and a 200-point frame, the strip runs from 58 to 242 inside a frame from
    // 50 to 250.
    strip->setPosition((size.width - innerSize.width) / 2 + 8, (size.height - iconHeight) / 2);
    panel->addChild(strip, kStripTag, kStripTag);
}

Button* arrowButton(const Handlers& handlers, SEL_MenuHandler handler, const char* arrow, const char* pressed,
                    bool mirrored) {
    Node* face = privilegeFrame(arrow);
    Node* down = privilegeFrame(pressed);
    // One arrow picture serves both directions. Both faces must be flipped, or the arrow would
    // turn round while pressed.
    if (mirrored) {
        face->setScaleX(-1);
        down->setScaleX(-1);
    }
    Button* button = screen_kit::faceButton(handlers.target, handler, face);
    if (button != nullptr)
        button->setImageForState(down, Button::kStatePressed);
    return button;
}

} // namespace

int openingLevel(int playerLevel) {
    return std::clamp(playerLevel, kMinLevel, kMaxLevel);
}

// Gives -1 when the step leaves the range, so stepping up from kMaxLevel doesn't wrap round to
// kMinLevel. Callers must test for it before using the result as a level.
int steppedLevel(int level, int step) {
    const int next = level + step;
    return next < kMinLevel || next > kMaxLevel ? -1 : next;
}

// A level without an entry counts as state 0, and the lookup adds nothing to the map.
int stateOf(const ActivityData& data, int level) {
    auto it = data.privilegeStatus.find(level);
    return it != data.privilegeStatus.end() ? it->second : 0;
}

std::vector<IntroduceStruct> rewardsOf(const ActivityData& data, int level) {
    auto it = data.privilegeRewards.find(level);
    return it != data.privilegeRewards.end() ? it->second : std::vector<IntroduceStruct>{};
}

Node* makePrivilegeFrom(const Size& size, const ActivityData& data, int level, const Handlers& handlers) {
    // The atlases are loaded before the first frame is taken from them by name.
    screen_kit::loadAtlas(kAtlas);
    screen_kit::loadAtlas(activity_forms::kMonthAtlas);
    Node* page = Node::create();
    page->setContentSize(size);
    const float top = activity_forms::addVipHead(page, privilegeFrame("privilege03.png"),
                                                 privilegeFrame("privilege05.png"), handlers.target, handlers.explain);
    Node* panel = privilegeReward(rewardsOf(data, level), stateOf(data, level), "privilege00.png", "privilege01.png",
                                  "privilege04.png", "privilege06.png", "privilege07.png", level, handlers);
    // The panel hangs by its top centre, 6 points below the height addVipHead returns: on a
    // 300-point page with a return of 250, that is (150, 244).
    screen_kit::place(panel, Point(0.5f, 1), Point(size.width / 2, top - 6));
    page->addChild(panel, kPanelTag, kPanelTag);
    return page;
}

Node* privilegeReward(const std::vector<IntroduceStruct>& rewards, int state, const char* background, const char* inner,
                      const char* title, const char* arrow, const char* arrowPressed, int level,
                      const Handlers& handlers) {
    Node* panel = activity_forms::makePanelShell(privilegeFrame(background), privilegeFrame(inner),
                                                 privilegeFrame(title), kBackTag, kTitleTag);
    const Size size = panel->getContentSize();
    // State 0 is only a starting value; setprivilegeReward sets the real one at the end.
    if (Button* claim = activity_forms::makeClaimButton(handlers.target, handlers.claim, 0)) {
        claim->setPosition(size.width / 2, claim->getContentSize().height - 4);
        panel->addChild(claim, kClaimTag, kClaimTag);
    }
    if (Button* left = arrowButton(handlers, handlers.left, arrow, arrowPressed, false)) {
        left->setPosition(left->getContentSize().width + 16, size.height / 2);
        panel->addChild(left, kLeftTag, kLeftTag);
    }
    // Mirrors the left arrow's place: in a 320-point panel with 30-point arrows, the left one is
    // at 46 and the right one at 274.
    if (Button* right = arrowButton(handlers, handlers.right, arrow, arrowPressed, true)) {
        right->setPosition(size.width - right->getContentSize().width - 16, size.height / 2);
        panel->addChild(right, kRightTag, kRightTag);
    }
    auto* label = LabelTTF::create("", kUiFont, 10);
    label->setColor(Color3B{255, 0, 0});
    label->setVisible(false);
    panel->addChild(label, kLevelTag, kLevelTag);
    // This has to come after the children are added, because it finds them by tag. Without the
    // label in place the level would not be recorded, and shownLevel would give -1.
    setprivilegeReward(panel, rewards, state, level, handlers.delegate);
    return panel;
}

void setprivilegeReward(Node* panel, const std::vector<IntroduceStruct>& rewards, int state, int level,
                        GameTableViewDelegate* delegate) {
    if (panel == nullptr)
        return;
    setDigits(panel, level);
    setStrip(panel, rewards, delegate);
    activity_forms::setClaimState(screen_kit::child(panel, kClaimTag), state);
    if (auto* label = dynamic_cast<LabelTTF*>(screen_kit::child(panel, kLevelTag))) {
        label->setString(strFormat("%d", level));
        label->setVisible(false);
    }
}

// Reads back the number setprivilegeReward wrote, so "3" gives 3. A missing label gives -1, which
// no valid level may equal.
int shownLevel(Node* panel) {
    auto* label = dynamic_cast<LabelTTF*>(screen_kit::child(panel, kLevelTag));
    return label != nullptr ? std::atoi(label->getString().c_str()) : -1;
}

// Uses the level on display, which the arrows may have moved away from the opening one. Digits and
// rewards stay as they are.
void setPrivilegeFrom(Node* page, const ActivityData& data) {
    Node* panel = screen_kit::child(page, kPanelTag);
    const int level = shownLevel(panel);
    if (level < 0)
        return;
    activity_forms::setClaimState(screen_kit::child(panel, kClaimTag), stateOf(data, level));
}

// Text 0 is common to all levels, and each level adds its own pair: level 0 takes 1 and 2, level 3
// takes 7 and 8.
std::vector<std::string> explainTexts(int level) {
    return {LocalizedString("Topup_Explain_0"), LocalizedString(strFormat("Topup_Explain_%d", 2 * level + 1).c_str()),
            LocalizedString(strFormat("Topup_Explain_%d", 2 * level + 2).c_str())};
}

} // namespace privilege_form
