/*
 * Builds a scrolling popup of one card's details and turns its bottom buttons into hub moves or
 * server requests. gameInit stores the opener's arguments, then stacks titled boxes in a column
 * from the lowest upwards, with the large card picture and the value frame at the top, and hands
 * the finished column to the scroll view. The building helpers read the stored card pointer, while
 * the button callbacks work from the ids copied out of it, because the record may go while the
 * popup is open. init has to run first, since gameInit fills the content layer it makes; onEnter
 * may run gameInit a second time.
 */
#include "cards/GameCardsDetail.h"
#include "hub/DetailPopup.h"

#include "cards/CardsKit.h"
#include "cards/GameAddition.h"
#include "cards/GameTroops.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/TroopsData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <map>

using namespace engine;
using screen_kit::frame;
using screen_kit::picture;

namespace {

constexpr float kTopBars = 64;
// Each box has a title plate centred on its top edge, so half the plate sticks out above the box.
// With the 20-high fallback plate that is 10 of these 16, which keeps it clear of the next box.
constexpr float kSectionGap = 16;
const Size kLargeCardFallback{140, 200};
const Size kValueFrameFallback{150, 200};
const Color3B kWhite{255, 255, 255};

// The values are button positions as well as codes: rebuildButtons fills the bar by index and
// onOperationCallback compares the sender's tag with them. Reordering them means reordering
// kFrames and rechecking the i < 2 test there.
enum Operation { kStrengthen = 0, kEvolve = 1, kReplace = 2, kTakeOff = 3 };

// The anchor is the middle of the left edge, so callers can lay labels out from left to right by
// adding widths. May return null, and callers check for it.
LabelTTF* label(const std::string& text, float size, const Color3B& colour) {
    LabelTTF* made = LabelTTF::create(text, kUiFont, size);
    if (made != nullptr) {
        made->setColor(colour);
        made->setAnchorPoint(Point(0, 0.5f));
    }
    return made;
}

// One row of the merged attribute block.
struct AttributeRow {
    std::string name;
    std::int32_t value = 0;
    // Starts as the entry's own third value; makeAttributes adds matching extra entries to it. The
    // label is hidden unless the total is above zero.
    std::int32_t bonus = 0;
};

} // namespace

GameCardsDetail* GameCardsDetail::create() {
    return createAutoreleased<GameCardsDetail>();
}

GameCardsDetail::GameCardsDetail() : DetailPopup(Purge::kEffects) {}

GameCardsDetail::~GameCardsDetail() {
    clearMemory();
    log("~GameCardsDetail");
}

bool GameCardsDetail::init() {
    return initWithBaseLayers(kTopBars, 12, Color4B{0, 0, 0, 0}, kContentTag);
}

// The rebuild comes before Layer::onEnter, so the controls that go live are the ones built with
// the current priority. It is skipped when the priority has not changed since gameInit, or when
// gameInit was given no card.
void GameCardsDetail::onEnter() {
    // Everything takes the priority current now, whenever the opener set it; the card is the opener's,
    // still alive in the same call.
    if (m_card != nullptr && m_builtPriority != touchPriority())
        gameInit(m_channel, m_card, m_allOps ? 1 : 0, m_seat, m_cardOps);
    Layer::onEnter();
}

// ---- building ----

bool GameCardsDetail::gameInit(char channel, Card_Details* card, char allOps, char seat, bool cardOps) {
    // The sheets are loaded first because the helpers below take single frames out of them by
    // name.
    addSpriteFrameCache(FIT_STR("forGui/ds", "png", true), FIT_STR("forGui/ds", "plist", true));
    addSpriteFrameCache(FIT_STR("forGui/career", "png", true), FIT_STR("forGui/career", "plist", true));
    Node* content = getChildByTag(kContentTag);
    // gameInit can run more than once on the same popup, so the old children go first; otherwise a
    // second title bar and column would lie over the first.
    content->removeAllChildrenWithCleanup(true);
    // The section helpers take no card argument and read m_card, so the card has to be stored
    // before any of them is called.
    setPTO(card);
    setSeat(seat);
    setChannel(channel);
    m_allOps = allOps != 0;
    m_cardOps = cardOps;
    // With a null card the content stays empty and m_cardId, m_tableId and m_builtPriority keep
    // their earlier values.
    if (card == nullptr)
        return false;
    // The two ids are copied so that the callbacks need not touch the card pointer later, when a
    // reply may have replaced the record.
    m_cardId = card->cid;
    m_tableId = card->tableId;
    // Remembers which priority the controls were built with; onEnter compares it with the current
    // one to decide on a rebuild.
    m_builtPriority = touchPriority();
    const Size size = content->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    const int prio = controlPriority();

    Node* title = picture("forGui/commonality00", "png", Size(screen_kit::kDesignWidth, 36));
    const Size t = title->getContentSize();
    Node* bar = Node::create();
    bar->setContentSize(t);
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(Point(0.5f, 0));
    bar->setPosition(size.width / 2, size.height - t.height);
    title->setPosition(t.width / 2, t.height / 2);
    bar->addChild(title, 0, 0);
    Node* heading = picture("forGui/f94", "png", Size(60, 20));
    heading->setPosition(t.width / 2, t.height / 2);
    bar->addChild(heading, 1, 1);
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameCardsDetail::onCloseCallback),
                                               picture("forGui/commonality01", "png", Size(36, 36)), prio)) {
        close->setPosition(t.width - close->getContentSize().width / 2, t.height / 2);
        bar->addChild(close, kCloseTag, kCloseTag);
    }
    content->addChild(bar, kTitleTag, kTitleTag);

    // Takes off 8 on each side plus whatever the window has beyond the design width, so boxes keep
    // their design width on wider screens and are centred in the column.
    const float innerWidth = size.width - 16 - (window.width - screen_kit::kDesignWidth);
    // The column starts with height 0 because its height is the sum of its sections; it is set
    // once the top row has been measured.
    LayerColor* col = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, 0);
    // y is the bottom edge of the next box, counted from the bottom of the column. The section
    // added first therefore ends up lowest on screen, and the introduction is the last thing
    // reached when scrolling down.
    float y = 0;
    y = addSection(col, makeIntroduction(innerWidth), "HeroDetails_Option_Str_3", kIntroTag, true, y);
    if (Node* attributes = makeAttributes(innerWidth))
        y = addSection(col, attributes, "HeroDetails_Option_Str_2", kAttributesTag, true, y);
    // The first skill section is the record's third list, the second its second.
    if (!card->skillVec.empty())
        y = addSection(col, makeSkills(true, innerWidth), "HeroDetails_Option_Str_1", kSkills1Tag, false, y);
    if (!card->destinyVec.empty())
        y = addSection(col, makeSkills(false, innerWidth), "HeroDetails_Option_Str_0", kSkills0Tag, false, y);

    Node* large = makeLargeCard();
    large->setAnchorPoint(Point(0, 0));
    large->setPosition((window.width - screen_kit::kDesignWidth) / 2 + 8, y);
    col->addChild(large, kLargeCardTag, kLargeCardTag);
    Node* values = makeValueFrame();
    values->setAnchorPoint(Point(0, 0));
    values->setPosition(size.width - 8 - values->getContentSize().width - (window.width - screen_kit::kDesignWidth) / 2,
                        y);
    col->addChild(values, kValueFrameTag, kValueFrameTag);
    // The picture and the value frame stand side by side on the same y, so the taller one decides
    // where the column ends.
    const float top = std::max(large->getContentSize().height, values->getContentSize().height);
    col->setContentSize(Size(size.width, y + top + 8));

    // Reaches the same height as the column and is aligned to its top edge, so it needs the final
    // content size set just above.
    Node* backdrop = picture("forGui/d6", "jpg", Size(screen_kit::kDesignWidth, y + top + 8));
    backdrop->setPosition(size.width / 2, col->getContentSize().height - backdrop->getContentSize().height / 2);
    col->addChild(backdrop, 0, kBackdropTag);

    // Handed over only after the column has its final size, since the scroll range depends on that
    // size.
    addScroll(col, 32);

    rebuildButtons();
    return true;
}

// Makes the four buttons, each with a flag telling whether it is live. m_allOps makes all four
// live; m_cardOps alone makes just strengthening and evolving live, the first two.
// onOperationCallback applies the same rule again, so the two must be changed together.
void GameCardsDetail::rebuildButtons() {
    static const char* const kFrames[] = {"ecop00.png", "ecop01.png", "ecop03.png", "ecop04.png"};
    std::array<Operation, kOperations> operations{};
    for (int i = 0; i < kOperations; ++i)
        operations[static_cast<std::size_t>(i)] = {kFrames[i], m_allOps || (m_cardOps && i < 2)};
    addOperationBar("forGui/ds", menu_selector(GameCardsDetail::onOperationCallback), operations, 0.5f);
}

// Wraps a body in a bordered box with a title plate and returns the y for the next box. With y = 0
// and a box 100 high the result is 116. A null body returns y unchanged, so the next section takes
// its place without a gap.
float GameCardsDetail::addSection(Node* col, Node* body, const char* titleKey, int tag, bool bodyAtTop, float y) {
    if (body == nullptr)
        return y;
    const Size window = Director::getInstance()->getWinSize();
    const float innerWidth = col->getContentSize().width - 16 - (window.width - screen_kit::kDesignWidth);
    // The 8 is the body's margin. The lower limit keeps a very short body from giving a box too
    // flat for its border and title.
    Size boxSize(innerWidth, std::max(body->getContentSize().height + 8, kMinSectionHeight));
    Texture2D* texture = addTexture2DCache(FIT_STR("forGui/squared10", "png", true));
    Node* box = nullptr;
    if (texture != nullptr) {
        const Size cell(texture->getContentSize().width / 3, texture->getContentSize().height / 3);
        box = getScale9Tile(texture, cell, boxSize);
    }
    // Without the border texture a plain node of the same size stands in, so the layout stays the
    // same and only the border is absent.
    if (box == nullptr) {
        box = Node::create();
        box->setContentSize(boxSize);
    }
    box->setAnchorPoint(Point(0, 0));
    // Positions the box by its lower left corner, which is what y stands for here.
    box->ignoreAnchorPointForPosition(true);
    box->setPosition((col->getContentSize().width - boxSize.width) / 2, y);
    body->setAnchorPoint(Point(0, 0));
    body->ignoreAnchorPointForPosition(true);
    // The choice shows mainly when the minimum height applies: in a box of 100, a body of 40 sits
    // at 52 when placed at the top and at 8 otherwise.
    const float bodyY = bodyAtTop ? boxSize.height - 8 - body->getContentSize().height : 8;
    body->setPosition((boxSize.width - body->getContentSize().width) / 2, bodyY);
    box->addChild(body, kSectionBodyTag, kSectionBodyTag);
    Node* plate = frame("ds11.png", "forGui/ds", Size(90, 20));
    plate->setPosition(4 + plate->getContentSize().width / 2, boxSize.height);
    if (LabelTTF* heading = LabelTTF::create(LocalizedString(titleKey), kUiFont, 14)) {
        heading->setColor(Color3B{255, 255, 0});
        heading->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(heading, 0, 0);
    }
    box->addChild(plate, 2, 2);
    // The introduction box is drawn at the attributes section's z-order but keeps its own tag, so
    // it can still be looked up by kIntroTag.
    col->addChild(box, tag == kIntroTag ? kAttributesTag : tag, tag);
    return y + boxSize.height + kSectionGap;
}

// Merges the base and the extra attributes by the id in values[1], then lays them out as plates in
// two columns. The map sorts by id, so the order on screen does not follow the record's lists.
// Returns null when both lists are empty, and gameInit then leaves the section out.
Node* GameCardsDetail::makeAttributes(float innerWidth) {
    const Card_Details* card = m_card;
    std::map<std::int32_t, AttributeRow> rows;
    // Assignment means that a repeated id in the base list replaces the earlier row instead of
    // adding to it.
    for (const IntroduceStruct& entry : card->attributeVec)
        rows[entry.values[1]] = AttributeRow{entry.headline, entry.values[0], entry.values[2]};
    // An extra entry for a known id adds its amount to the bonus. A base of 120 with bonus 10 and
    // an extra of 30 shows as 120 +40. An id the base list lacks becomes a row of its own, with
    // its amount as the value.
    for (const IntroduceStruct& entry : card->attributeExtVec) {
        auto found = rows.find(entry.values[1]);
        if (found != rows.end())
            found->second.bonus += entry.values[0];
        else
            rows[entry.values[1]] = AttributeRow{entry.headline, entry.values[0], entry.values[2]};
    }
    if (rows.empty())
        return nullptr;
    std::vector<Node*> plates;
    for (const auto& [id, row] : rows) {
        Node* plate = frame("ds13.png", "forGui/ds", Size(140, 22));
        const Size p = plate->getContentSize();
        LabelTTF* name = label(row.name, 14, kWhite);
        LabelTTF* value = label(strFormat("%d", row.value), 14, kWhite);
        LabelTTF* bonus = label(strFormat("+%d", row.bonus), 14, Color3B{0, 255, 0});
        float x = 4;
        // Each part starts 4 after the end of the one before: a name 40 wide and a value 24 wide
        // put the three at x = 4, 48 and 76. A label that could not be made takes no room.
        for (LabelTTF* part : {name, value, bonus}) {
            if (part == nullptr)
                continue;
            part->setPosition(x, p.height / 2);
            x += part->getContentSize().width + 4;
        }
        if (name != nullptr)
            plate->addChild(name, 0, 0);
        if (value != nullptr)
            plate->addChild(value, 1, 1);
        if (bonus != nullptr) {
            bonus->setVisible(row.bonus > 0);
            plate->addChild(bonus, 2, 2);
        }
        plates.push_back(plate);
    }
    // The first plate's height serves for all lines, which relies on the plates being the same
    // frame. There is a first plate, since empty rows returned earlier.
    const float lineHeight = plates.front()->getContentSize().height + 4;
    // Rounds up, so five plates need three lines and the last line holds one.
    const std::size_t lines = (plates.size() + 1) / 2;
    Node* block = Node::create();
    block->setContentSize(Size(innerWidth, lineHeight * static_cast<float>(lines)));
    for (std::size_t i = 0; i < plates.size(); ++i) {
        // The columns are centred at one quarter and three quarters of the inner width. For an
        // innerWidth of 296 that is x = 78 and x = 218. Even indices go left, odd ones right, and
        // lines fill from the top.
        const float x = (innerWidth - 16) * 0.25f * (i % 2 == 0 ? 1.0f : 3.0f) + 8;
        const float line = static_cast<float>(i / 2);
        plates[i]->setPosition(x, block->getContentSize().height - lineHeight * line - lineHeight / 2);
        block->addChild(plates[i], static_cast<int>(i), static_cast<int>(i));
    }
    return block;
}

// The flag picks the list: true reads skillVec, false reads destinyVec. It also picks the name
// plate; in destinyVec the first entry has a plate of its own.
Node* GameCardsDetail::makeSkills(bool second, float innerWidth) {
    const std::vector<IntroduceStruct>& list = second ? m_card->skillVec : m_card->destinyVec;
    Node* block = Node::create();
    float y = 0;
    float width = innerWidth;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const IntroduceStruct& entry = list[i];
        const char* plateName = second ? "ds05.png" : (i == 0 ? "ds03.png" : "ds04.png");
        Node* plate = frame(plateName, "forGui/ds", Size(90, 22));
        const Size p = plate->getContentSize();
        // A non-zero type turns the name green; the others stay white.
        if (LabelTTF* name = label(entry.headline, 12, entry.type != 0 ? Color3B{0, 255, 0} : kWhite)) {
            name->setPosition(second ? 16 : 20, p.height / 2);
            plate->addChild(name, 0, 0);
        }
        LabelExtHTML* text = LabelExtHTML::create(richBlock(entry.content, kWhite), Size(192, 0), 0, kUiFont, 12,
                                                  kWhite, touchPriority(), false, 0.5f);
        const float textHeight = text != nullptr ? text->getContentSize().height : 0;
        // The text wraps at 192 and may be taller or shorter than the plate, so the row takes the
        // larger height. Plate and text are both aligned to the row's top, which keeps the name
        // beside the first line of text.
        const float rowHeight = std::max(p.height, textHeight);
        Node* row = Node::create();
        row->setContentSize(Size(p.width + 192, rowHeight));
        plate->setPosition(p.width / 2, rowHeight - p.height / 2);
        row->addChild(plate, 0, 0);
        if (text != nullptr) {
            text->setAnchorPoint(Point(0, 1));
            text->setPosition(p.width, rowHeight);
            row->addChild(text, 1, 1);
        }
        row->setPosition((innerWidth - row->getContentSize().width) / 2, y);
        // The first entry lowest: rows stack upwards.
        block->addChild(row, static_cast<int>(i), static_cast<int>(i));
        y += rowHeight + 4;
        width = std::max(width, row->getContentSize().width);
    }
    // The loop leaves one gap of 4 too many. Rows of 22 and 40 end with y = 70, giving a height of
    // 66. The lower limit of 0 covers an empty list.
    block->setContentSize(Size(width, std::max(0.0f, y - 4)));
    return block;
}

// Puts the heading above the text, 8 apart. The text is measured first because the block's height
// and the heading's position depend on it: text 100 high and a heading 16 high give a block of 124
// with the heading centred at 116.
Node* GameCardsDetail::makeIntroduction(float innerWidth) {
    Node* block = Node::create();
    LabelExtHTML* text = LabelExtHTML::create(richBlock(m_card->resumeStr, kWhite), Size(innerWidth - 8, 0), 1, kUiFont,
                                              12, kWhite, -128, false, 1.0f);
    const float textHeight = text != nullptr ? text->getContentSize().height : 0;
    LabelTTF* heading = LabelTTF::create(LocalizedString("Hero_Introduce_Str"), kUiFont, 14);
    const float headingHeight = heading != nullptr ? heading->getContentSize().height : 0;
    block->setContentSize(Size(innerWidth, textHeight + headingHeight + 8));
    if (text != nullptr) {
        text->setAnchorPoint(Point(0.5f, 0));
        text->setPosition(innerWidth / 2, 0);
        block->addChild(text, 1, 1);
    }
    if (heading != nullptr) {
        heading->setColor(Color3B{255, 127, 0});
        heading->setPosition(innerWidth / 2, textHeight + 8 + headingHeight / 2);
        block->addChild(heading, 0, 0);
    }
    return block;
}

// Layers the card by z-order: case at the back, then the art, the column strip over the art's
// lower part, the career icon, and the name on top.
Node* GameCardsDetail::makeLargeCard() {
    const Card_Details* card = m_card;
    // Clamped because the number becomes part of a file name: grade 4 asks for frame/ilCase04 and
    // frame/ilColumn04.
    const int star = cards_kit::clampIndex(card->grade, 0, 9);
    Node* back = picture(strFormat("frame/ilCase%02d", star).c_str(), "png", kLargeCardFallback);
    const Size s = back->getContentSize();
    Node* node = Node::create();
    node->setContentSize(s);
    back->setPosition(s.width / 2, s.height / 2);
    node->addChild(back, 0, 0);
    Node* columnPicture = picture(strFormat("frame/ilColumn%02d", star).c_str(), "png", Size(s.width, 30));
    columnPicture->setPosition(s.width / 2, columnPicture->getContentSize().height / 2);
    node->addChild(columnPicture, 2, 1);
    Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", card->L).c_str(), "png", Size(120, 180));
    // Puts the top of the art 8 above the top of the case, whatever the height of the art.
    art->setPosition(s.width / 2, s.height + 8 - art->getContentSize().height / 2);
    node->addChild(art, 1, 2);
    Node* career =
        frame(strFormat("career%02d.png", cards_kit::clampIndex(card->career, 0, 9)), "forGui/career", Size(24, 24));
    career->setPosition(s.width - 16 - career->getContentSize().width / 2, 8 + career->getContentSize().height / 2);
    node->addChild(career, 3, 3);
    if (LabelTTF* name = LabelTTF::create(card->nickName, kUiFont, 14)) {
        name->setColor(screen_kit::starColour(card->grade));
        name->setPosition((s.width - 40) / 2 + 4, 16 + name->getContentSize().height / 2);
        node->addChild(name, 5, 5);
    }
    return node;
}

// Writes the headline and then seven rows, each 18 lower. In the fallback frame, 200 high, the
// headline is at 176, the first row at 158 and the last at 50. The rows are first made as plain
// text; drawValueArt then swaps some of them for pictures.
Node* GameCardsDetail::makeValueFrame() {
    const Card_Details* card = m_card;
    Node* box = frame("ds09.png", "forGui/ds", kValueFrameFallback);
    const Size s = box->getContentSize();
    float y = s.height - 24;
    if (LabelTTF* headline =
            LabelTTF::create(strFormat("%s + %d", card->nickName.c_str(), card->evolve), kUiFont, 14)) {
        headline->setColor(screen_kit::starColour(card->grade));
        headline->setPosition(s.width / 2, y);
        box->addChild(headline, 0, 0);
    }
    struct Line {
        const char* key;
        Color3B colour;
        std::string value;
        // The row's child tag, by which drawValueArt finds the star, step and experience rows. It
        // is independent of the order on screen, where the level (3) comes before the step (2).
        int tag;
    };
    // One asterisk for each star, used when the star art is absent. The clamp matters before the
    // cast, as a negative grade would turn into a huge length.
    const std::string stars(static_cast<std::size_t>(cards_kit::clampIndex(card->grade, 0, 9)), '*');
    const Line lines[] = {
        {"Star_Str", Color3B{255, 127, 0}, stars, 1},
        {"Level_Str", Color3B{0, 255, 0}, strFormat("%d", card->level), 3},
        {"Step_Str", Color3B{177, 71, 177}, strFormat("%d/9", cards_kit::clampIndex(card->evolve, 0, 9)), 2},
        {"Exp_Str", Color3B{0, 0, 255}, strFormat("%d/%d", card->exp, card->expNext), 4},
        {"Attack_Str", Color3B{51, 136, 138}, strFormat("%d", card->attack), 5},
        {"Life_Str", Color3B{128, 25, 16}, strFormat("%d", card->life), 7},
        {"", Color3B{0, 255, 0}, card->talent, 9},
    };
    for (const Line& line : lines) {
        y -= 18;
        Node* row = Node::create();
        row->setPosition(12, y);
        LabelTTF* heading = label(line.key[0] != '\0' ? LocalizedString(line.key) : "", 14, line.colour);
        float x = 0;
        if (heading != nullptr) {
            row->addChild(heading, 0, 0);
            x = heading->getContentSize().width + 8;
        }
        if (LabelTTF* value = label(line.value, 14, kWhite)) {
            value->setPosition(x, 0);
            row->addChild(value, 1, 1);
        }
        box->addChild(row, line.tag, line.tag);
    }
    drawValueArt(box);
    LabelTTF* query = LabelTTF::create(LocalizedString("HansBook_Label_Str_3"), kUiFont, 16);
    if (query != nullptr) {
        query->setColor(Color3B{255, 0, 0});
        if (Button* button = screen_kit::faceButton(this, menu_selector(GameCardsDetail::onQueryCallback), query,
                                                    controlPriority())) {
            button->setPosition(s.width - 8 - button->getContentSize().width / 2, 24);
            box->addChild(button, kQueryTag, kQueryTag);
        }
    }
    return box;
}

// The stars, the step pips and the experience bar where their art exists; the texts stay otherwise.
void GameCardsDetail::drawValueArt(Node* box) {
    const Card_Details* card = m_card;
    auto rowStart = [](Node* row) {
        Node* heading = row != nullptr ? row->getChildByTag(0) : nullptr;
        return heading != nullptr ? heading->getContentSize().width : 0.0f;
    };
    auto place = [](Node* row, Node* piece, float x, int tag) {
        // Pieces are placed by their left edge, like the labels, and go above the row's texts.
        // Their tags start at 10 to stay clear of the heading (0) and the value (1).
        piece->setAnchorPoint(Point(0, 0.5f));
        piece->setPosition(x, 0);
        row->addChild(piece, 2, tag);
    };
    Node* stars = box->getChildByTag(1);
    const int starCount = cards_kit::clampIndex(card->grade, 0, 9);
    // A first picture is made just to find out whether the art exists, so that the text is removed
    // only when something can take its place.
    if (stars != nullptr && screen_kit::halfPicture("forGui/pair06", true) != nullptr) {
        stars->removeChildByTag(1, true);
        float x = rowStart(stars) + 4;
        for (int i = 0; i < starCount; ++i) {
            Node* star = screen_kit::halfPicture("forGui/pair06", true);
            place(stars, star, x, 10 + i);
            x += star->getContentSize().width + 4;
        }
    }
    Node* steps = box->getChildByTag(2);
    const int step = cards_kit::clampIndex(card->evolve, 0, 9);
    if (steps != nullptr && screen_kit::halfPicture("forGui/pair00", true) != nullptr) {
        steps->removeChildByTag(1, true);
        float x = rowStart(steps);
        for (int i = 0; i < 9; ++i) {
            // Nine pips are drawn whatever the step; the first ones, up to the step, use the other
            // half of the picture. Step 3 lights indices 0 to 2.
            Node* pip = screen_kit::halfPicture("forGui/pair00", i < step);
            place(steps, pip, x - 2, 10 + i);
            x += pip->getContentSize().width - 2;
        }
    }
    Node* exp = box->getChildByTag(4);
    Sprite* frame = getSprite(FIT_STR("forGui/mStandHand", "png", true));
    Texture2D* ratio = addTexture2DCache(FIT_STR("forGui/mStandHandRatio", "png", true));
    // Both pictures are needed before the text goes; with either one absent the row keeps its
    // numbers.
    if (exp == nullptr || frame == nullptr || ratio == nullptr)
        return;
    exp->removeChildByTag(1, true);
    const float start = rowStart(exp) + 4;
    place(exp, frame, start, 10);
    const Size whole = ratio->getContentSize();
    // An expNext of 0 gives an empty bar instead of a division by zero, and the clamp keeps an
    // overfull card within the frame.
    const float share = card->expNext > 0 ? std::clamp(static_cast<float>(card->exp) / card->expNext, 0.0f, 1.0f) : 0;
    if (share > 0) {
        // The fill is cropped from the left, not scaled: 30 of 120 experience shows the first 24
        // of a picture 96 wide. At full length its right end meets the right end of the frame.
        Sprite* fill = Sprite::createWithTexture(ratio, Rect(0, 0, whole.width * share, whole.height));
        place(exp, fill, start + frame->getContentSize().width - whole.width, 11);
    }
}

// ---- bars, close, operations ----

void GameCardsDetail::onCloseCallback(Object*) {
    closePopup();
}

// The sender's tag is the operation code; a sender that is not a node gives -1, which matches no
// branch. Strengthening needs the record itself and does nothing once it is gone, while evolving
// sends only the id.
void GameCardsDetail::onOperationCallback(Object* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    const int code = node != nullptr ? node->getTag() : -1;
    const bool live = m_allOps || (m_cardOps && (code == kStrengthen || code == kEvolve));
    // The opener's card is looked up again: it may have gone with a reply.
    Card_Details* card = GameData::getInstance()->getOneCard(m_cardId);
    if (live && code == kStrengthen && card != nullptr) {
        if (GameWorld* world = GameWorld::running())
            world->gotoCIntensify(card, m_channel);
    } else if (live && code == kEvolve) {
        GameGc::show(10610);
        GameApp::send_Card_Evolve_Open(m_cardId, m_channel);
    } else if (live && code == kReplace) {
        openReplacePicker();
    } else if (live && code == kTakeOff) {
        takeOff();
    }
    // The popup closes after any tap on the bar, even when the operation was not live or could not
    // start.
    onCloseCallback(sender);
}

// Replacing goes through the lineup screen, so it needs that screen to be there and the seat to
// have a member. If either is absent no picker opens. The id passed on is the one the seat holds
// now, not the one this popup was built from.
void GameCardsDetail::openReplacePicker() {
    GameWorld* world = GameWorld::running();
    auto* lineup = world != nullptr ? dynamic_cast<GameTroops*>(world->getTroopsPTO()) : nullptr;
    TroopsData* troops = GameData::getInstance()->troopsData.get();
    TeamMember* member = troops != nullptr ? troops->getMember(m_seat) : nullptr;
    if (lineup == nullptr || member == nullptr)
        return;
    lineup->openCardPicker(1, m_seat, member->cID, controlPriority());
}

// Only a seat above 0 is emptied through the server. For seat 0 a one-button notice appears
// instead and nothing is sent.
void GameCardsDetail::takeOff() {
    if (m_seat > 0) {
        GameGc::show(10162);
        GameApp::send_Data_Troops_Enrollment(m_seat, m_cardId, 2);
        return;
    }
    GamePopUpManage::getInstance()->addGameCueDate(
        GamePopUpData(GamePopUpData::kOneButton, LocalizedString("Troops_Discharge"), " ", " ", " "));
}

// Asks by table id, which names the kind of card, so it does not depend on the player still
// holding this one.
void GameCardsDetail::onQueryCallback(Object*) {
    GameGc::show(10910);
    GameApp::send_Query_Drop(0, m_tableId);
}

// Stops the column at its ends by moving the container back. The offset runs from -d, where the
// top is in view, to 0, where the bottom is. For a column 900 high in a view of 400, d is 500: an
// offset of -620 is put back to -500 and one of 30 to 0.
void GameCardsDetail::scrollViewDidScroll(ScrollView* view) {
    Node* col = view != nullptr ? view->getContainer() : nullptr;
    if (col == nullptr)
        return;
    const float y = view->getContentOffset().y;
    const float d = col->getContentSize().height - view->getViewSize().height;
    if (y > 0)
        col->setPosition(0, 0);
    else if (y < -d)
        col->setPosition(0, -d);
}
