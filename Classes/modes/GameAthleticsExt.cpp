/*
 * Builds two popups as node trees under one content layer: a two-column ranking list with a tips
 * box, and a table of nobility ranks with their rewards. Both builders begin with freshContent, so
 * whichever runs last replaces what the other drew. Layout starts from the size of the back
 * picture, and in the ranking popup each band's bottom edge is where the next one begins. The
 * entries are read only while the nodes are being built, so changed data shows up only after
 * another build call. Each popup has one button, whose callback closes the panel.
 */
#include "modes/GameAthleticsExt.h"

#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>

using namespace engine;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr const char* kAtlas = "forGui/athExt";
constexpr float kColumnsWidth = 280;
constexpr float kColumnsHeight = 32;
// Nothing here scrolls or clips the list, so this height limits the rows. With 30-high rows and a
// step of 26, nine rows end 18 above the bottom edge, while a tenth would hang 8 below it.
constexpr float kListHeight = 256;
constexpr float kTipsHeight = 80;
constexpr float kRowOverlap = 4;
const Color3B kWhite{255, 255, 255};
const Color3B kNobilityBrown{176, 111, 51};

// A button whose normal and pressed faces are `back` with `text` centred on it.
Button* pictureButton(Object* target, SEL_MenuHandler handler, const char* back, const char* text, int priority) {
    // Builds a new picture and caption on every call, because a node can have only one parent and
    // so the two button states cannot share a face.
    auto face = [&] {
        Node* made = picture(back, "png", Size(100, 36));
        Node* caption = picture(text, "png", Size(40, 16));
        caption->setPosition(made->getContentSize().width / 2, made->getContentSize().height / 2);
        made->addChild(caption, 0, 0);
        return made;
    };
    Button* button = screen_kit::faceButton(target, handler, face(), priority);
    // A null button is passed on to the caller, which then adds nothing to its popup.
    if (button != nullptr)
        button->setImageForState(face(), Button::kStatePressed);
    return button;
}

} // namespace

// The panel comes back autoreleased, so the caller must add it to a parent or retain it for it to
// live on.
GameAthleticsExt* GameAthleticsExt::create() {
    return createAutoreleased<GameAthleticsExt>();
}

GameAthleticsExt::GameAthleticsExt() : HubPanel("GameAthleticsExt", Textures::kKeep) {}

GameAthleticsExt::~GameAthleticsExt() {
    clearMemory();
}

// freshContent finds the content layer by the tag given here. Until that layer exists, both
// builders return without drawing anything.
bool GameAthleticsExt::init() {
    // A transparent full-window layer and the content layer over all of it.
    return initWithBaseLayers(0, 0, Color4B{0, 0, 0, 0}, kContentTag);
}

// There is no hit test: a touch is claimed wherever it lands, including outside the popup picture.
bool GameAthleticsExt::ccTouchBegan(Touch*, Event*) {
    log("GameAthleticsExt---->ccTouchBegan");
    return true;
}

// This handler and the three after it only log. Neither popup creates an edit box, so no state
// hangs on them.
void GameAthleticsExt::editBoxEditingDidBegin(EditBox*) {
    log("GameAthleticsExt: editing began");
}

void GameAthleticsExt::editBoxEditingDidEnd(EditBox*) {
    log("GameAthleticsExt: editing ended");
}

void GameAthleticsExt::editBoxTextChanged(EditBox*, const std::string&) {
    log("GameAthleticsExt: text changed");
}

void GameAthleticsExt::editBoxReturn(EditBox*) {
    log("GameAthleticsExt: return");
}

// Empties the content layer and returns it, or null when there is none. Clearing first matters
// because the builders reuse fixed tags, and a second build would otherwise stack a new popup on
// the old one.
Node* GameAthleticsExt::freshContent() {
    Node* content = getChildByTag(kContentTag);
    if (content != nullptr)
        content->removeAllChildrenWithCleanup(true);
    return content;
}

// Draws the ranking popup from top to bottom: headline, column captions, the two lists, tips,
// confirm button. Empty vectors are fine and leave their column blank under its caption.
void GameAthleticsExt::makeSecondList(const std::string&, const std::string&, std::vector<IntroduceStruct>& first,
                                      std::vector<IntroduceStruct>& second) {
    Node* content = freshContent();
    if (content == nullptr)
        return;
    // Loaded before the captions and row backs below ask for frames from this atlas.
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    const Size c = content->getContentSize();
    Node* back = picture("popup/explain", "png", Size(300, 420));
    back->setPosition(c.width / 2, c.height / 2);
    content->addChild(back, kBackTag, kBackTag);
    const Size p = back->getContentSize();
    LayerColor* panel = LayerColor::create(Color4B{0, 0, 0, 0}, p.width, p.height);
    // A layer ignores its anchor point when positioned unless told otherwise. Without this call
    // its lower left corner, not its centre, would land on the given point.
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    panel->setPosition(c.width / 2, c.height / 2);
    content->addChild(panel, kPanelTag, kPanelTag);

    Node* headline = picture("popup/headline", "png", Size(260, 40));
    const Size h = headline->getContentSize();
    headline->setPosition(p.width / 2, p.height - h.height / 2 - 16);
    Node* title = picture("forGui/f105", "png", Size(80, 20));
    title->setPosition(h.width / 2, h.height / 2 - 4);
    headline->addChild(title, 0, 0);
    panel->addChild(headline, kHeadlineTag, kHeadlineTag);
    // Bottom edge of the headline, from which the lower bands are measured. With a 420-high back
    // and a 40-high headline it is 364, which puts the bottom of the captions at 332 and the
    // bottom of the list at 76.
    const float headlineBottom = p.height - h.height - 16;

    LayerColor* columns = LayerColor::create(Color4B{0, 0, 0, 0}, kColumnsWidth, kColumnsHeight);
    columns->ignoreAnchorPointForPosition(false);
    columns->setAnchorPoint(Point(0.5f, 0.5f));
    columns->setPosition(p.width / 2, headlineBottom - kColumnsHeight / 2);
    const char* const captions[] = {"athExt01.png", "athExt02.png"};
    for (int i = 0; i < 2; ++i) {
        Node* cell = frame("athExt00.png", kAtlas, Size(130, 28));
        // The centres of the two 140-wide halves of the 280-wide band.
        cell->setPosition(i == 0 ? 70 : 210, kColumnsHeight / 2);
        Node* caption = frame(captions[i], kAtlas, Size(60, 16));
        caption->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
        cell->addChild(caption, 0, 0);
        columns->addChild(cell, i, i);
    }
    panel->addChild(columns, kColumnsTag, kColumnsTag);
    const float columnsBottom = headlineBottom - kColumnsHeight;

    LayerColor* list = LayerColor::create(Color4B{0, 0, 0, 0}, kColumnsWidth, kListHeight);
    list->ignoreAnchorPointForPosition(false);
    list->setAnchorPoint(Point(0.5f, 0.0f));
    list->setPosition(p.width / 2, columnsBottom - kListHeight);
    // The second column's tags follow the first column's, so the two never share a tag.
    const int secondBase = static_cast<int>(first.size());
    // Rows are placed by their centres, counting down from the top of the list. At a height of 30
    // the centres are 241, 215, 189, each row covering 4 of the one above.
    for (std::size_t i = 0; i < first.size(); ++i) {
        Node* row = makeRankingForm("athExt03.png", first[i], true);
        const float rowHeight = row->getContentSize().height;
        row->setPosition(86, kListHeight - rowHeight / 2 - static_cast<float>(i) * (rowHeight - kRowOverlap));
        list->addChild(row, static_cast<int>(i), static_cast<int>(i));
    }
    for (std::size_t i = 0; i < second.size(); ++i) {
        Node* row = makeRankingForm("athExt04.png", second[i], false);
        const float rowHeight = row->getContentSize().height;
        row->setPosition(250, kListHeight - rowHeight / 2 - static_cast<float>(i) * (rowHeight - kRowOverlap));
        const int tag = secondBase + static_cast<int>(i);
        // The tag doubles as the draw order. After three rows in the first column, the second
        // column starts at 3.
        list->addChild(row, tag, tag);
    }
    panel->addChild(list, kListTag, kListTag);
    const float listBottom = columnsBottom - kListHeight;

    Size box(kColumnsWidth, kTipsHeight);
    Node* tips = nullptr;
    if (Texture2D* texture = addTexture2DCache(FIT_STR("forGui/squared3", "png", true))) {
        const Size t = texture->getContentSize();
        tips = getScale9Tile(texture, Size(t.width / 3, t.height / 3), box);
    }
    // Without the texture a plain node of the same size stands in, so the tips text still has a
    // parent and the height used below still holds.
    if (tips == nullptr) {
        tips = Node::create();
        tips->setContentSize(box);
    }
    tips->ignoreAnchorPointForPosition(false);
    tips->setAnchorPoint(Point(0.5f, 0.0f));
    // The anchor is on the bottom edge, so taking off the box's own height leaves its top 8 below
    // the list.
    tips->setPosition(p.width / 2, listBottom - 8 - tips->getContentSize().height);
    // The wrap width of 264 is the 280-wide box less a margin of 8 on each side.
    if (LabelExtHTML* text = LabelExtHTML::create(richBlock(LocalizedString("Athletics_Luckiness_Tips_Str"), kWhite),
                                                  Size(264, 0), 0, kUiFont, 14, kWhite, -128, false, 1.0f)) {
        text->setPosition(8, tips->getContentSize().height - text->getContentSize().height - 8);
        tips->addChild(text, 0, 0);
    }
    panel->addChild(tips, kTipsTag, kTipsTag);

    if (Button* confirm = pictureButton(this, menu_selector(GameAthleticsExt::onCloseCallback), "popup/sure",
                                        "forGui/f2", controlPriority())) {
        confirm->setPosition(p.width / 2, confirm->getContentSize().height / 2 + 24);
        panel->addChild(confirm, kConfirmTag, kConfirmTag);
    }
}

// Builds one row of either column. values[0] is drawn as the rank and values[2] as the coin
// amount, so the entry must hold at least three values. withName selects the first column's
// layout, with the name between the two.
Node* GameAthleticsExt::makeRankingForm(const char* frameName, const IntroduceStruct& entry, bool withName) {
    Node* back = frame(frameName, kAtlas, Size(150, 30));
    Node* row = screen_kit::formOn(back, Point(0.5f, 0.5f), 0);
    const Size size = row->getContentSize();
    Node* rank = screen_kit::digitStrip(std::to_string(entry.values[0]), "forGui/no08", 10, 12);
    rank->ignoreAnchorPointForPosition(false);
    rank->setAnchorPoint(Point(0, 0));
    // Centres the number on x = 12 however many digits it has: a strip 20 wide starts at 2.
    rank->setPosition(12 - rank->getContentSize().width / 2, size.height / 2 - 6);
    row->addChild(rank, 1, 1);
    Node* coins = modes_kit::makeValueForm("forGui/cIcon03", "forGui/no05", entry.values[2], false);
    const float coinsWidth = coins->getContentSize().width;
    if (withName) {
        if (LabelTTF* name = label(entry.headline, 12, kWhite)) {
            // Adding half the width to a centred label fixes its left edge at 28, so names of
            // different lengths line up. The coins use the same sum.
            name->setPosition(name->getContentSize().width / 2 + 28, size.height / 2);
            row->addChild(name, 2, 2);
        }
        coins->setPosition(coinsWidth / 2 + 120, size.height / 2);
        // The coins have tag 3 in a row with a name, even if the name label could not be made, and
        // tag 2 in a row without one.
        row->addChild(coins, 3, 3);
        return row;
    }
    coins->setPosition(coinsWidth / 2 + 32, size.height / 2);
    row->addChild(coins, 2, 2);
    return row;
}

// Draws the nobility popup. The headline and button are children of the back picture, while the
// list is a sibling centred over it, so the list is placed in content coordinates. The order of
// the rows decides their badges, so it must run from the highest rank down.
void GameAthleticsExt::makeNobilityDetails(std::vector<IntroduceStruct>& rows) {
    Node* content = freshContent();
    if (content == nullptr)
        return;
    const Size c = content->getContentSize();
    Node* back = picture("popup/explain", "png", Size(300, 420));
    back->setPosition(c.width / 2, c.height / 2);
    content->addChild(back, kBackTag, kBackTag);
    const Size p = back->getContentSize();
    Node* headline = picture("popup/headline", "png", Size(260, 40));
    const Size h = headline->getContentSize();
    headline->setPosition(p.width / 2, p.height - h.height);
    Node* title = picture("forGui/f106", "png", Size(80, 20));
    title->setPosition(h.width / 2, h.height / 2 - 4);
    headline->addChild(title, 0, 0);
    back->addChild(headline, kNobilityHeadlineTag, kNobilityHeadlineTag);
    if (Button* close = pictureButton(this, menu_selector(GameAthleticsExt::popupMCallback), "popup/popupM",
                                      "forGui/f2", controlPriority())) {
        close->setPosition(p.width / 2, close->getContentSize().height + 8);
        back->addChild(close, kNobilityCloseTag, kNobilityCloseTag);
    }

    // The clamp keeps the list size from going negative when the back picture is smaller than the
    // margins.
    const Size listSize(std::max(0.0f, p.width - 32), std::max(0.0f, p.height - 96));
    LayerColor* list = LayerColor::create(Color4B{0, 0, 0, 0}, listSize.width, listSize.height);
    list->ignoreAnchorPointForPosition(false);
    list->setAnchorPoint(Point(0.5f, 0.5f));
    list->setPosition(c.width / 2, c.height / 2);
    content->addChild(list, kNobilityListTag, kNobilityListTag);
    addSpriteFrameCache(FIT_STR("forGui/lordship", "png", true), FIT_STR("forGui/lordship", "plist", true));

    const int n = static_cast<int>(rows.size());
    float y = 0;
    for (int i = 0; i < n; ++i) {
        // The top row carries the highest badge.
        Node* row = makeNobilityRow(rows[static_cast<std::size_t>(i)], n - 1 - i, listSize.width);
        const float rowHeight = row->getContentSize().height;
        // For a 324-high list and 30-high rows, y runs 298, 260, 222, leaving a gap of 8 between
        // rows.
        y = i == 0 ? listSize.height - (rowHeight - 4) : y - rowHeight - 8;
        row->setPosition(listSize.width / 2 - 8, y);
        list->addChild(row, i, i);
    }
}

// Lays out one row from left to right: badge, title, ranking caption and text, reward caption,
// gold, fame. Most x positions build on the width of the ranking caption, so a longer translation
// pushes everything after it to the right. values[0] is the gold and values[2] the fame.
Node* GameAthleticsExt::makeNobilityRow(const IntroduceStruct& entry, int badgeNumber, float) {
    Node* row = picture("forGui/extSpace", "png", Size(260, 30));
    const Size size = row->getContentSize();
    const float middle = size.height / 2;
    Node* badge = frame(strFormat("lordship_0%d.png", badgeNumber), "forGui/lordship", Size(24, 24));
    const Size b = badge->getContentSize();
    badge->setPosition(16, b.height / 2 - 4);
    row->addChild(badge, kBadgeTag, kBadgeTag);
    int tag = 1;
    // A null node is skipped without using up a tag, so the tags stay consecutive but those of
    // later nodes move down by one.
    auto add = [&](Node* node, float x) {
        if (node == nullptr)
            return;
        node->setPosition(x, middle);
        row->addChild(node, tag, tag);
        ++tag;
    };
    add(label(entry.headline, 12, kNobilityBrown), b.width + 8);
    LabelTTF* ranking = label(LocalizedString("Athletics_RankingTwo_Str"), 12, kNobilityBrown);
    const float rankingWidth = ranking != nullptr ? ranking->getContentSize().width : 0;
    add(ranking, rankingWidth + 60);
    if (LabelTTF* text = label(entry.content, 12, kNobilityBrown)) {
        text->setAnchorPoint(Point(0, 0.5f));
        // This is the caption's right edge. A caption 40 wide is centred on 100 and ends at 120,
        // where the left-anchored text begins.
        add(text, rankingWidth + 60 + rankingWidth / 2);
    }
    LabelTTF* reward = label(LocalizedString("Athletics_Reward_Str"), 12, kNobilityBrown);
    const float rewardRight = rankingWidth + 152 + (reward != nullptr ? reward->getContentSize().width / 2 : 0);
    add(reward, rankingWidth + 152);
    Node* gold = picture("forGui/cIcon02", "png", Size(24, 24));
    gold->setScale(0.7f);
    // The content size does not include the node's scale, so the factor is applied by hand. It
    // must match the setScale above, or the amount beside the icon drifts.
    const float goldWidth = gold->getContentSize().width * 0.7f;
    add(gold, rewardRight + goldWidth / 2);
    if (LabelTTF* value = label(strFormat("%d", entry.values[0]), 12, kNobilityBrown)) {
        value->setAnchorPoint(Point(0, 0.5f));
        // Starts 4 inside the icon's right edge, so the number sits close to it.
        add(value, rewardRight + goldWidth - 4);
    }
    Node* fame = picture("forGui/cIcon04", "png", Size(24, 24));
    fame->setScale(0.7f);
    const float fameWidth = fame->getContentSize().width * 0.7f;
    const float fameX = rankingWidth + 184 + goldWidth + fameWidth;
    add(fame, fameX);
    if (LabelTTF* value = label(strFormat("%d", entry.values[2]), 12, kNobilityBrown)) {
        value->setAnchorPoint(Point(0, 0.5f));
        add(value, fameX + fameWidth / 2 - 4);
    }
    return row;
}

// Bound to the confirm button of the ranking popup, which closes by a different call from the
// nobility popup's button.
void GameAthleticsExt::onCloseCallback(Object*) {
    closeRestoringBars();
}

void GameAthleticsExt::popupMCallback(Object*) {
    closeNow();
}
