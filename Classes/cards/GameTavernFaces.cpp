// The tavern's three faces and the card forms they show.
#include "cards/CardsKit.h"
#include "cards/GameTavern.h"
#include "hub/HubScreen.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Card_Details.h"
#include "model/records/Hero.h"
#include "model/records/Item_Details.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;

namespace {

// Digits and ':' of the digit strips.
constexpr int kDigitGlyphs = 11;

// Height kept free under the two faces that show the bottom menu. prepareContent takes it off the
// layer, and addBackdropAndStrip lowers the backdrop by half of it, so the two uses must stay in
// step.
constexpr float kBottomMenu = 79;
// Gap between the layer's top edge and the strip or title. The heights of the recruit panel layer,
// the card area and the slot table subtract it too.
constexpr float kStripGap = 20;
// Height of the result's button bar. The shop's bar is only 50 high, but its table starts at this
// height as well, which leaves room for the text lines above the signs.
constexpr float kBarLift = 90;
// Number of pips in a row, and also the upper limit to which a grade is clamped before it is
// turned into lit pips.
constexpr int kPips = 5;
const Color3B kWhite{255, 255, 255};
// The results of picture and frame are used here without a null check, while those of halfPicture,
// digitStrip, outlined, label and richLine are tested first. New code should keep to that split.
const Size kStripFallback{320, 30};
const Size kIconFallback{18, 18};
const Size kButtonFallback{120, 36};
const Size kLabelFallback{80, 24};
const Size kLargeCardSize{140, 226};
const Size kSmallCardSize{60, 115};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// The vertical spacing unit of every face.
float spacing() {
    // A 480 point window gives 0, so the parts sit tight; a 568 point window gives 88 / 8 = 11
    // points per gap.
    return (winSize().height - 480) / 8;
}

// After this a position means the middle of the node. The second call matters for layers, which
// otherwise take their lower left corner as the position and ignore the anchor.
void centre(Node* node) {
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
}

// A bare node has size zero, so the size is set by hand. Parents read it back to place the node,
// and children are placed from its lower left corner.
Node* sizedNode(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    centre(node);
    return node;
}

// The anchor is the middle of the bottom edge, so callers give the text's baseline side and not
// its centre. Null comes back when the label cannot be made, and callers then leave the line out.
LabelExtHTML* richLine(const std::string& text, float size) {
    LabelExtHTML* line = LabelExtHTML::create(text, kUiFont, size, kWhite, GameTavern::kTouchPriority, false, 1);
    if (line != nullptr) {
        line->setAnchorPoint(Point(0.5f, 0));
        line->ignoreAnchorPointForPosition(false);
    }
    return line;
}

// Five pips cut from a two-state picture: the right half for the first `lit`, the left half otherwise.
Node* pipRow(const char* name, int lit, const Size& box, float step, bool hideUnlit) {
    // `step` is half the distance between two pips, so a box should be ten steps wide: 9.5 goes
    // with a width of 95, and 5 with 50.
    Node* row = sizedNode(box);
    for (int i = 0; i < kPips; ++i) {
        const bool on = i < lit;
        Node* pip = screen_kit::halfPicture(name, on);
        if (pip == nullptr)
            continue;
        // The place depends on i alone, so a pip that could not be loaded leaves a gap and does
        // not shift the others. With step 5 the centres are 5, 15, 25, 35 and 45.
        pip->setPosition(step * static_cast<float>(2 * i + 1), box.height / 2);
        // With hideUnlit a grade of 3 shows three pips at the left and nothing after them; without
        // it the two unlit halves stay visible.
        pip->setVisible(on || !hideUnlit);
        row->addChild(pip, i, i);
    }
    return row;
}

// An icon and, 4 points after it, the number in the strip's digits.
Node* valueGroup(const char* icon, int value) {
    // The local variable has the same name as the helper and hides it from here on, so the call
    // must be qualified.
    Node* picture = screen_kit::picture(icon, "png", kIconFallback);
    Node* number = screen_kit::digitStrip(std::to_string(value), "forGui/no05", kDigitGlyphs, 12);
    screen_kit::anchorCentre(number);
    const Size p = picture->getContentSize();
    // A missing number counts as size zero. The group is still built, with the icon alone.
    const Size n = number != nullptr ? number->getContentSize() : Size();
    // The group is exactly as wide as its content, which lets makeStrip line up its left or right
    // edge: an 18 point icon and a 30 point number give 52.
    Node* group = sizedNode(Size(p.width + 4 + n.width, std::max(p.height, n.height)));
    const float mid = group->getContentSize().height / 2;
    picture->setPosition(p.width / 2, mid);
    group->addChild(picture, GameTavern::kGroupIconTag, GameTavern::kGroupIconTag);
    if (number != nullptr) {
        number->setPosition(p.width + 4 + n.width / 2, mid);
        group->addChild(number, GameTavern::kGroupNumberTag, GameTavern::kGroupNumberTag);
    }
    return group;
}

// The bottom bar of the result and the shop: a transparent layer 320 points wide, `lift` above the bottom.
Node* addBar(Node* layer, float height, float lift) {
    LayerColor* bar = LayerColor::create(Color4B{0, 0, 0, 0}, screen_kit::kDesignWidth, height);
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(Point(0.5f, 0.5f));
    // Adding half the height puts the bar's lower edge at `lift`. A 90 point bar lifted by 11 has
    // its centre at 56 and covers 11 to 101.
    bar->setPosition(layer->getContentSize().width / 2, height / 2 + lift);
    layer->addChild(bar, GameTavern::kBarTag, GameTavern::kBarTag);
    return bar;
}

} // namespace

// ---- shared parts of the faces ----

std::string GameTavern::priceLine(const char* prefix, const Card_Details& card) {
    // The fifth flag byte is the price kind: gold coins, game coins, else reputation.
    const char* icon = card.EDU[4] == 0 ? "forGui/cIcon02" : card.EDU[4] == 1 ? "forGui/cIcon03" : "forGui/cIcon04";
    // The prefix goes into the markup as it is, so text from outside must be escaped by the
    // caller. An empty prefix, a price kind of 1 and a value of 200 give the cIcon03 picture
    // followed by ":200".
    return strFormat("%s<html><p>%s<p/><html/>:%d", prefix, icon, card.value1);
}

// The three faces share one content layer, and each starts with this call. It resizes and empties
// that layer, so a face must read the layer's size afterwards and must not keep pointers to nodes
// of the face before it.
void GameTavern::prepareContent(char forGui, bool wholeWindow, bool bottomMenu) {
    addSpriteFrameCache(FIT_STR("forGui/tn", "png", true), FIT_STR("forGui/tn", "plist", true));
    setForGui(forGui);
    Node* layer = content();
    const Size window = winSize();
    centre(layer);
    if (wholeWindow) {
        layer->setContentSize(window);
        layer->setPosition(window.width / 2, window.height / 2);
    } else {
        // The layer covers the window from the menu's top edge upwards. For a 568 point window it
        // is 489 high with its centre at 323.5, so it reaches from 79 to 568.
        layer->setContentSize(Size(window.width, window.height - kBottomMenu));
        layer->setPosition(window.width / 2, window.height / 2 + kBottomMenu / 2);
    }
    // The old face goes completely, with its running actions. The faces reuse tags such as kBarTag
    // and kBackdropTag, and a leftover node could be found in place of the new one.
    layer->removeAllChildrenWithCleanup(true);
    HubScreen::setHubBars(true, false, bottomMenu);
}

// `lift` is measured from the layer's centre. As with most nodes here, the tag is also passed as
// the drawing order, so changing a tag's value can change what covers what.
void GameTavern::addBackdrop(Node* layer, float lift) {
    const Size size = layer->getContentSize();
    Node* backdrop = picture("forGui/d1", "jpg", Size(320, 480));
    backdrop->setPosition(size.width / 2, size.height / 2 + lift);
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);
}

float GameTavern::addBackdropAndStrip(Node* layer) {
    // The layer's centre lies half a menu height above the window's centre. The negative lift
    // undoes that, so the picture is centred on the whole window.
    addBackdrop(layer, -kBottomMenu / 2);
    const Size size = layer->getContentSize();
    Node* strip = makeStrip();
    const float height = strip->getContentSize().height;
    strip->setPosition(size.width / 2, size.height - kStripGap - height / 2);
    layer->addChild(strip, kStripTag, kStripTag);
    // Callers need the height to work out the space that is left under the strip.
    return height;
}

// The numbers are copied into digit strips when the strip is made and do not follow the hero
// afterwards. To show new values the whole strip is rebuilt, as onRefreshInterface_Destiny does.
Node* GameTavern::makeStrip() {
    Node* strip = frame("tn00.png", "forGui/tn", kStripFallback);
    const Size s = strip->getContentSize();
    const Hero* hero = GameData::getInstance()->hero.get();
    // Without a hero the strip is still built, from a default record, so callers get a node in
    // either case.
    const Hero shown = hero != nullptr ? *hero : Hero{};
    Node* combat = valueGroup("forGui/cIcon00", shown.combatValue);
    // Half the group's own width is added, so its left edge stays at 48 however many digits the
    // value has.
    combat->setPosition(combat->getContentSize().width / 2 + 48, s.height / 2);
    strip->addChild(combat, kCombatGroupTag, kCombatGroupTag);
    Node* coins = valueGroup("forGui/cIcon03", shown.gameCoins);
    // The left edge is fixed 8 points right of the strip's middle, and longer numbers grow to the
    // right.
    coins->setPosition(s.width / 2 + coins->getContentSize().width / 2 + 8, s.height / 2);
    strip->addChild(coins, kGameCoinsGroupTag, kGameCoinsGroupTag);
    Node* gold = valueGroup("forGui/cIcon02", shown.goldCoins);
    // This group is held by its right edge, 32 points from the strip's end, and grows to the left.
    // It is built and tagged but stays hidden.
    gold->setPosition(s.width - 32 - gold->getContentSize().width / 2, s.height / 2);
    gold->setVisible(false);
    strip->addChild(gold, kGoldGroupTag, kGoldGroupTag);
    return strip;
}

// Plate and caption are joined in one face node, which then becomes the button's look. `handler`
// is called on this object.
Node* GameTavern::makeBarButton(const char* label, SEL_MenuHandler handler) {
    Node* back = picture("forGui/b6", "png", kButtonFallback);
    const Size b = back->getContentSize();
    Node* face = sizedNode(b);
    back->setPosition(b.width / 2, b.height / 2);
    face->addChild(back, 0, 0);
    Node* caption = picture(label, "png", kLabelFallback);
    caption->setPosition(b.width / 2, b.height / 2);
    face->addChild(caption, 1, 1);
    Button* button = screen_kit::faceButton(this, handler, face, kControlPriority);
    // If no button could be made, the bare face is returned. Callers can therefore place the
    // result without a null check, but such a face does not react to taps.
    return button != nullptr ? static_cast<Node*>(button) : face;
}

// ---- the recruit panels ----

void GameTavern::gameInit(char forGui, bool withGuide) {
    // Builds the recruit face from top to bottom: strip, common panel, the two epic panels side by
    // side, then the destiny panel. Each height is subtracted from the space left above the next
    // part.
    prepareContent(forGui, false, true);
    Node* layer = content();
    const Size size = layer->getContentSize();
    const Size window = winSize();
    const float v = spacing();
    const float stripHeight = addBackdropAndStrip(layer);

    // The panel pictures are asked for by frame name, so their sheet is loaded before the first
    // makeDrawPanel call.
    addSpriteFrameCache(FIT_STR("forGui/tavern_recruit", "png", true), FIT_STR("forGui/tavern_recruit", "plist", true));
    // With a 489 point layer and a 30 point strip, 489 - 20 - 30 - 4 leaves 435 points for the
    // panels.
    LayerColor* panels = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height - kStripGap - stripHeight - 4);
    panels->setPosition(0, 0);
    layer->addChild(panels, kPanelLayerTag, kPanelLayerTag);
    const Size p = panels->getContentSize();
    // Pulls the two epic panels inwards on wide windows, so each stays 80 points from the middle.
    // At 320 wide they sit at 80 and 240, at 360 wide at 100 and 260.
    const float shift = (window.width - screen_kit::kDesignWidth) / 4;

    Node* common = makeDrawPanel("tavern_recruit_0.png", menu_selector(GameTavern::onCommonCallback));
    const Size c = common->getContentSize();
    common->setPosition(p.width / 2, p.height - v - c.height / 2);
    panels->addChild(common, 0, 0);
    const float rowTop = p.height - v - c.height - v;
    Node* one = makeDrawPanel("tavern_recruit_1.png", menu_selector(GameTavern::onOneEpicCallback));
    const Size o = one->getContentSize();
    one->setPosition(p.width / 4 + shift, rowTop - o.height / 2);
    panels->addChild(one, 1, 1);
    Node* ten = makeDrawPanel("tavern_recruit_2.png", menu_selector(GameTavern::onTenEpicCallback));
    // The first epic panel's height is used for both, so the two stay on one line even if their
    // pictures differ in height.
    ten->setPosition(3 * p.width / 4 - shift, rowTop - o.height / 2);
    panels->addChild(ten, 2, 2);
    Node* destiny = makeDestinyPanel();
    destiny->setPosition(p.width / 2, rowTop - o.height - v - destiny->getContentSize().height / 2);
    panels->addChild(destiny, kDestinyPanel, kDestinyPanel);

    // The costs and holders find their panels again through recruitPanel, so this part has to come
    // after the panels were added.
    setPanelCost(0, "Tavern_Recruit_Cost_0", 1);
    rebuildHolder(0, m_secondsEpic, true);
    setPanelCost(1, "Tavern_Recruit_Cost_1", m_onePrice);
    // The epic panels get a holder as well, but it starts hidden; only panel 0 shows its own at
    // first.
    rebuildHolder(1, m_secondsEpic, false);
    setPanelCost(2, "Tavern_Recruit_Cost_1", m_tenPrice);
    rebuildHolder(2, m_secondsEpic, false);
    if (withGuide)
        writePanelGuideRects();
}

// The boxes are measured from the panels as they stand now, so this must run after they are
// placed, and again if they move. Panel 0 is measured once and serves two guide slots.
void GameTavern::writePanelGuideRects() {
    TutorialGuide& guide = tutorialGuide();
    const Rect common = screen_kit::guideBox(recruitPanel(0));
    guide.setGuideRect(GuideSlot::TavernCommonRecruit9_3, common);
    guide.setGuideRect(GuideSlot::TavernCommonRecruit14_3, common);
    guide.setGuideRect(GuideSlot::TavernRecruitPanel1, screen_kit::guideBox(recruitPanel(1)));
    guide.setGuideRect(GuideSlot::TavernRecruitPanel2, screen_kit::guideBox(recruitPanel(2)));
}

// A node 20 points taller than its button, the button at the top, the cost line under it.
Node* GameTavern::makeDrawPanel(const char* pictureName, SEL_MenuHandler handler) {
    Node* face = frame(pictureName, "forGui/tavern_recruit", Size(140, 110));
    Button* button = screen_kit::faceButton(this, handler, face, kControlPriority);
    const Size b = face->getContentSize();
    // For a 110 point picture the panel is 130 high. The button's centre is at 75, so it covers 20
    // to 130 and leaves the lowest 20 points for the cost.
    Node* panel = sizedNode(Size(b.width, b.height + 20));
    if (button != nullptr) {
        button->setPosition(b.width / 2, 20 + b.height / 2);
        panel->addChild(button, kPanelButtonTag, kPanelButtonTag);
    }
    // The single space only makes a label that can be found by tag. setPanelCost puts in the real
    // text once the panel is in the tree.
    if (LabelExtHTML* cost = richLine(" ", 14)) {
        cost->setPosition(b.width / 2, 4);
        panel->addChild(cost, kPanelCostTag, kPanelCostTag);
    }
    return panel;
}

// This panel is exactly as large as its button, and its tip lies on top of the picture. The tip
// uses the tag of the other panels' cost line, so setPanelCost would overwrite it if called for
// this panel.
Node* GameTavern::makeDestinyPanel() {
    Node* face = frame("tavern_recruit_3.png", "forGui/tavern_recruit", Size(280, 80));
    Button* button = screen_kit::faceButton(this, menu_selector(GameTavern::onDestinyCallback), face, kControlPriority);
    const Size b = face->getContentSize();
    Node* panel = sizedNode(b);
    if (button != nullptr) {
        button->setPosition(b.width / 2, b.height / 2);
        panel->addChild(button, kPanelButtonTag, kPanelButtonTag);
    }
    if (LabelExtHTML* tip = richLine(LocalizedString("Tavern_Recruit_Destiny_Tip_Str"), 14)) {
        // The label is anchored at its bottom edge, so taking off half its height brings the
        // middle of the text to 32, whatever its height.
        tip->setPosition(b.width / 2, 32 - tip->getContentSize().height / 2);
        panel->addChild(tip, kPanelCostTag, kPanelCostTag);
    }
    return panel;
}

void GameTavern::setPanelCost(int index, const char* key, int value) {
    // The cast also covers a missing line: a null or another kind of node gives null, and the call
    // does nothing.
    auto* cost = dynamic_cast<LabelExtHTML*>(child(recruitPanel(index), kPanelCostTag));
    if (cost != nullptr)
        cost->setString(fillNumbers(LocalizedString(key), {value}));
}

// Swaps the whole countdown line for a new one, since the free form and the timed form are
// different nodes. It can be called again at any time with new seconds.
void GameTavern::rebuildHolder(int index, int seconds, bool visible) {
    Node* panel = recruitPanel(index);
    if (panel == nullptr)
        return;
    // The old holder goes first, so repeated calls do not stack holders under one tag. If the new
    // one cannot be made, the panel is left without a holder.
    panel->removeChildByTag(kHolderTag, true);
    Node* holder = makeHolder(seconds);
    if (holder == nullptr)
        return;
    // The holder's lower edge is put at 40, which is 20 points above the button's lower edge in
    // the draw panels.
    holder->setPosition(panel->getContentSize().width / 2, 40 + holder->getContentSize().height / 2);
    holder->setVisible(visible);
    panel->addChild(holder, kHolderTag, kHolderTag);
}

// Zero and negative seconds both mean free and give a single green text. Anything from 1 up gives
// a caption with the clock after it, under tags that the free form does not have.
Node* GameTavern::makeHolder(int seconds) {
    if (seconds < 1)
        return screen_kit::outlined(LocalizedString("Tavern_Recruit_Free"), 14, Color3B{0, 255, 0});
    Node* caption = screen_kit::outlined(LocalizedString("Tavern_CountDown_Common"), 12, kWhite);
    // Hours are not capped: a day and more shows as 25:00:00.
    Node* time = screen_kit::digitStrip(clockText(seconds), "forGui/no07", kDigitGlyphs, 12);
    screen_kit::anchorCentre(time);
    // Either half may be missing; it then counts as size zero and is left out below.
    const Size c = caption != nullptr ? caption->getContentSize() : Size();
    const Size t = time != nullptr ? time->getContentSize() : Size();
    Node* holder = sizedNode(Size(c.width + 4 + t.width, std::max(c.height, t.height)));
    const float mid = holder->getContentSize().height / 2;
    if (caption != nullptr) {
        caption->setPosition(c.width / 2, mid);
        holder->addChild(caption, kHolderLabelTag, kHolderLabelTag);
    }
    if (time != nullptr) {
        time->setPosition(c.width + 4 + t.width / 2, mid);
        holder->addChild(time, kHolderTimeTag, kHolderTimeTag);
    }
    return holder;
}

// ---- the draw result ----

void GameTavern::showInterface(const std::vector<std::unique_ptr<Card_Details>>& cards, char forGui) {
    // Builds the result from both ends: title at the top, buttons at the bottom, and the card area
    // takes what lies between. The cards are only read here, and the vector stays with the caller.
    prepareContent(forGui, true, false);
    Node* layer = content();
    const Size size = layer->getContentSize();
    const Size window = winSize();
    const float v = spacing();
    addBackdrop(layer, 0);
    Node* title = frame("tn01.png", "forGui/tn", Size(200, 40));
    // In a 568 point window spacing is 11, so the title's top lies at 568 - 20 - 11 - 4 = 533.
    const float titleTop = size.height - kStripGap - v - 4;
    title->setPosition(size.width / 2, titleTop - title->getContentSize().height / 2);
    layer->addChild(title, kTitleTag, kTitleTag);

    const float areaBottom = v + kBarLift;
    // With a 40 point title this is 533 - 40 - 4 = 489. The area then runs from 101 to 489 and is
    // 388 high; a very low window gives zero and not a negative height.
    const float areaTop = titleTop - title->getContentSize().height - 4;
    // The layer is as wide as the window here, so the subtraction always leaves the design width.
    LayerColor* area = LayerColor::create(Color4B{0, 0, 0, 0}, size.width - (window.width - screen_kit::kDesignWidth),
                                          std::max(0.0f, areaTop - areaBottom));
    area->ignoreAnchorPointForPosition(false);
    area->setAnchorPoint(Point(0.5f, 0));
    area->setPosition(size.width / 2, areaBottom);
    layer->addChild(area, kCardAreaTag, kCardAreaTag);
    const Size a = area->getContentSize();
    // An empty list also counts as single: the effect plays and the single buttons appear, but no
    // card is added.
    const bool single = cards.size() < 2;
    if (single) {
        GameEffectCache::getInstance()->playCartoon_UnRecycle(area, kDrawEffect, kEffectTag, 0.1f,
                                                              Point(a.width / 2, a.height / 2), false, 2.0f);
        if (!cards.empty() && cards.front() != nullptr) {
            Node* large = makeLargeCard(*cards.front());
            large->setPosition(a.width / 2, a.height / 2);
            area->addChild(large, 0, 0);
        }
    } else {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // A null entry gives an empty place, so the cards after it keep their position and
            // their tag, which is the index in the list.
            Node* form = makeSmallCard(cards[i].get());
            const auto column = static_cast<float>(i % 4);
            const auto row = static_cast<float>(i / 4);
            // Four columns, filled row by row. Card 5 is in column 1 and row 1; in a 320 by 388
            // area that is x = 40 * 3 = 120 and y = 388 - 56.5 * 3 - 24.25 = 194.25.
            form->setPosition(a.width / 8 * (2 * column + 1),
                              a.height - (a.height / 8 + 8) * (2 * row + 1) - a.height / 16);
            area->addChild(form, static_cast<int>(i), static_cast<int>(i));
        }
    }

    Node* buttons = addBar(layer, kBarLift, v);
    const Size bar = buttons->getContentSize();
    // x and y are fractions of the bar's size, not points.
    struct Place {
        const char* label;
        SEL_MenuHandler handler;
        float x;
        float y;
        int tag;
    };
    // The first two buttons keep their tags in both forms although label and handler change. Code
    // that finds a button by tag must therefore not assume which action it starts.
    const Place places[] = {
        single ? Place{"forGui/f90", menu_selector(GameTavern::onViewCallback), 0.25f, 0.75f, kViewButtonTag}
               : Place{"forGui/f103", menu_selector(GameTavern::onOneRecruitCallback), 0.25f, 0.75f, kViewButtonTag},
        single
            ? Place{"forGui/f91", menu_selector(GameTavern::onContinueCallback), 0.75f, 0.75f, kContinueButtonTag}
            : Place{"forGui/f104", menu_selector(GameTavern::onTenRecruitCallback), 0.75f, 0.75f, kContinueButtonTag},
        Place{"forGui/f89", menu_selector(GameTavern::onExitCallback), 0.5f, 0.25f, kExitButtonTag},
    };
    for (const Place& place : places) {
        Node* button = makeBarButton(place.label, place.handler);
        button->setPosition(bar.width * place.x, bar.height * place.y);
        buttons->addChild(button, place.tag, place.tag);
    }

    TutorialGuide& guide = tutorialGuide();
    Node* exit = buttons->getChildByTag(kExitButtonTag);
    // The exit button's box is written before the guide enters the next step, so that step finds
    // its target. The else-if lets one result move the guide on by one step at most.
    if (guide.takesOverAt(GuideStep::Step9_5)) {
        guide.setGuideRect(GuideSlot::TavernResultExit9_6, screen_kit::guideBox(exit));
        guide.enter(GuideStep::Step9_6, this);
    } else if (guide.takesOverAt(GuideStep::Step14_5)) {
        guide.setGuideRect(GuideSlot::TavernResultExit14_6, screen_kit::guideBox(exit));
        guide.enter(GuideStep::Step14_6, this);
    }
}

Node* GameTavern::makeLargeCard(const Card_Details& card) {
    Node* node = sizedNode(kLargeCardSize);
    const Size s = node->getContentSize();
    // Only the pips use the clamped value: a grade of 7 lights five pips. The name's colour below
    // gets the grade unchanged.
    const int star = cards_kit::clampIndex(card.grade, 0, kPips);
    Node* stars = pipRow("forGui/pair06", star, Size(95, 23), 9.5f, false);
    stars->setPosition(s.width / 2, s.height + 8);
    node->addChild(stars, kStarsTag, kStarsTag);
    Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", card.L).c_str(), "png", Size(120, 180));
    // The stars and the top of the art lie 8 points above the node's own box, so whoever places
    // the card must allow for that.
    art->setPosition(s.width / 2, s.height + 8 - art->getContentSize().height / 2);
    node->addChild(art, kArtTag, kArtTag);
    Node* career =
        picture(strFormat("forGui/career%02d", cards_kit::clampIndex(card.career, 0, 99)).c_str(), "png", Size(24, 24));
    career->setVisible(false);
    node->addChild(career, kCareerTag, kCareerTag);
    if (Node* level = screen_kit::outlined(strFormat("Lev: %d", card.level), 14, Color3B{255, 255, 0})) {
        level->setVisible(false);
        node->addChild(level, kLevelTag, kLevelTag);
    }
    // The evolve value is shown even when it is 0, as "+0".
    if (Node* name = screen_kit::outlined(strFormat("%s +%d", card.nickName.c_str(), card.evolve), 18,
                                          screen_kit::starColour(card.grade))) {
        name->setPosition(s.width / 2, 0);
        node->addChild(name, kNameTag, kNameTag);
    }
    return node;
}

// Null or a bought slot gives the empty place, which only holds the (hidden) selection frame.
Node* GameTavern::makeSmallCard(const Card_Details* card) {
    Node* form = sizedNode(kSmallCardSize);
    const Size s = form->getContentSize();
    Node* selection = frame("tn02.png", "forGui/tn", kSmallCardSize);
    selection->setPosition(s.width / 2, s.height / 2);
    selection->setVisible(false);
    form->addChild(selection, kSelectionTag, kSelectionTag);
    // An empty place has only the selection frame under its tag. Code that looks for the card,
    // stars or price of a form must expect null here.
    if (card == nullptr)
        return form;
    Node* back = picture("cThumbnails/cThumbnails_3", "png", Size(60, 60));
    back->setPosition(s.width / 2, s.height - back->getContentSize().height / 2);
    form->addChild(back, kFormBackTag, kFormBackTag);

    Node* caseFrame =
        picture(strFormat("frame/imCase%02d", cards_kit::clampIndex(card->grade, 0, 9)).c_str(), "png", Size(60, 75));
    const Size f = caseFrame->getContentSize();
    // This node takes the frame's size, so that art and name can be centred on the frame, which
    // may differ from the form in size.
    Node* cardNode = sizedNode(f);
    caseFrame->setPosition(f.width / 2, f.height / 2);
    cardNode->addChild(caseFrame, 0, 0);
    Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", card->M).c_str(), "png", Size(50, 50));
    art->setPosition(f.width / 2, f.height / 2);
    cardNode->addChild(art, 1, 1);
    if (LabelTTF* name = screen_kit::label(card->nickName, 12, screen_kit::starColour(card->grade))) {
        name->setPosition(f.width / 2, f.height / 2 + 16);
        cardNode->addChild(name, 2, 2);
    }
    // Frame and back are both hung from the form's top edge, so they line up there even when their
    // heights differ.
    cardNode->setPosition(s.width / 2, s.height - f.height / 2);
    form->addChild(cardNode, kFormCardTag, kFormCardTag);

    Node* stars = pipRow("forGui/pair01", cards_kit::clampIndex(card->grade, 0, kPips), Size(50, 10), 5, true);
    stars->setPosition(s.width / 2, 12 + stars->getContentSize().height / 2);
    form->addChild(stars, kFormStarsTag, kFormStarsTag);
    if (LabelExtHTML* price = richLine(priceLine("", *card), 12)) {
        price->setPosition(s.width / 2, -8);
        // A card without a price, as value1 is 0, still gets the line, but hidden. The form is the
        // same for the draw result and the shop.
        price->setVisible(card->value1 != 0);
        form->addChild(price, kPriceTag, kPriceTag);
    }
    return form;
}

// ---- the destiny shop ----

void GameTavern::buyInterface(const std::vector<Destiny_Card>& slots, char forGui) {
    // Builds the shop: strip, slot table and a bar of three signs. Later data comes in through
    // onRefreshInterface_Destiny, which keeps the table and the signs and changes only their
    // content.
    prepareContent(forGui, false, true);
    Node* layer = content();
    const Size size = layer->getContentSize();
    const float v = spacing();
    const float stripHeight = addBackdropAndStrip(layer);

    // The table sits one step above the screen's swallowing -128.
    auto* table = new GameTableView(Rect(), kControlPriority, true);
    // `new` leaves one reference with this function; autorelease gives it up, and the layer keeps
    // the table alive once it is added.
    table->autorelease();
    table->setContentSize(
        Size(screen_kit::kDesignWidth, std::max(0.0f, size.height - kStripGap - stripHeight - 4 - kBarLift - v)));
    table->ignoreAnchorPointForPosition(false);
    table->setAnchorPoint(Point(0.5f, 0));
    // With a 489 point layer, a 30 point strip and a spacing of 11, the table starts at 101 and is
    // 489 - 20 - 30 - 4 - 90 - 11 = 334 high.
    table->setPosition(size.width / 2, v + kBarLift);
    table->setTableViewdDelegate(this);
    layer->addChild(table, kSlotTableTag, kSlotTableTag);
    // A face built anew shows no selection, so buy cannot take a slot the player does not see picked.
    m_selectCur = -1;
    // layOutSlots finds the table through slotTable, so the table has to be in the layer by now.
    layOutSlots(slots);

    Node* signs = addBar(layer, 50, v);
    const Size bar = signs->getContentSize();
    // The line is held as a std::string and not as a pointer, because refreshLine returns a
    // temporary.
    struct Sign {
        const char* label;
        SEL_MenuHandler handler;
        float x;
        int tag;
        std::string line;
    };
    const Sign list[] = {
        {"forGui/f17", menu_selector(GameTavern::onRefreshCallback), 5.0f / 6, kRefreshSignTag, refreshLine()},
        {"forGui/f16", menu_selector(GameTavern::onRecruitCallback), 0.5f, kBuySignTag, " "},
        {"forGui/f61", menu_selector(GameTavern::onCloseCallback), 1.0f / 6, kBackSignTag, " "},
    };
    for (const Sign& sign : list) {
        Node* made = makeSign(sign.label, sign.handler, sign.line);
        // x is a fraction of the bar: in 320 points the signs stand near 53, 160 and 267, with
        // refresh at the right and close at the left.
        made->setPosition(bar.width * sign.x, bar.height / 2);
        signs->addChild(made, sign.tag, sign.tag);
    }
}

Node* GameTavern::makeSign(const char* label, SEL_MenuHandler handler, const std::string& line) {
    Node* button = makeBarButton(label, handler);
    const Size b = button->getContentSize();
    Node* sign = sizedNode(b);
    button->setPosition(b.width / 2, b.height / 2);
    sign->addChild(button, kSignButtonTag, kSignButtonTag);
    if (LabelExtHTML* text = richLine(line, 14)) {
        // The text stands on the button's top edge and so reaches above the sign's own box.
        text->setPosition(b.width / 2, b.height);
        sign->addChild(text, kSignLineTag, kSignLineTag);
    }
    return sign;
}

// Used for the first build and for each refresh. All forms are thrown away and made anew, so
// pointers to them do not survive this call.
void GameTavern::layOutSlots(const std::vector<Destiny_Card>& slots) {
    GameTableView* table = slotTable();
    if (table == nullptr)
        return;
    table->removeAllChildrenWithCleanup(true);
    const Size t = table->getContentSize();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Destiny_Card& slot = slots[i];
        // A bought slot keeps its place and its tag, so a tag always equals the index in `slots`
        // and the rest do not move up.
        Node* form = makeSmallCard(slot.bought ? nullptr : slot.card.get());
        const auto column = static_cast<float>(i % 3);
        const auto row = static_cast<float>(i / 3);
        // Three columns, filled row by row. Slot 4 is in column 1 and row 1; in a 320 by 334 table
        // that is x = 160 and y about 86.
        form->setPosition(t.width / 6 * (2 * column + 1),
                          t.height - (t.height / 6 + 20) * (2 * row + 1) - t.height / 16);
        table->addChild(form, static_cast<int>(i), static_cast<int>(i));
    }
}

// If the item record exists, its name and count are shown, even when the count is 0. Only without
// a record does the line fall back to the refresh price.
std::string GameTavern::refreshLine() const {
    if (const Item_Details* item = GameData::getInstance()->getOneGoods_Table(kRefreshItemTable)) {
        log("item_Details->sums = %d", item->sums);
        // The name is plain text going into a rich text label, so markup characters in it must be
        // escaped.
        return strFormat("%s:%d", escapeMarkup(item->nickName).c_str(), item->sums);
    }
    return fillNumbers(LocalizedString("Tavern_Recruit_Cost_1"), {m_refreshPrice});
}

void GameTavern::setSignLine(int sign, const std::string& line) {
    auto* text = dynamic_cast<LabelExtHTML*>(child(child(bar(), sign), kSignLineTag));
    // The result face has a bar under the same tag, so the face is checked as well before anything
    // is written.
    if (text != nullptr && m_forGui == kShopFace)
        text->setString(line);
}

void GameTavern::onRefreshInterface_Destiny(const std::vector<Destiny_Card>& slots) {
    addSpriteFrameCache(FIT_STR("forGui/tn", "png", true), FIT_STR("forGui/tn", "plist", true));
    // The data can arrive when another face is already up; its layer must not be touched then.
    Node* layer = m_forGui == kShopFace ? content() : nullptr;
    if (layer == nullptr)
        return;
    if (Node* strip = layer->getChildByTag(kStripTag)) {
        // The place is copied before the strip is removed, as the node may be gone afterwards. The
        // new strip then goes to the same spot under the same tag.
        const Point at = strip->getPosition();
        layer->removeChild(strip, true);
        Node* fresh = makeStrip();
        fresh->setPosition(at);
        layer->addChild(fresh, kStripTag, kStripTag);
    }
    layOutSlots(slots);
    setSignLine(kRefreshSignTag, refreshLine());
}
