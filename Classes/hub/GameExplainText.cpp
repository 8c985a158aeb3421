// The text modes of the information panel: the explanation page, the announcement board and the hero page.
#include "hub/ExplainArt.h"
#include "hub/GameExplain.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "model/records/TroopsData.h"

#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

constexpr float kParagraphSize = 16;
constexpr float kParagraphGap = 4;
constexpr int kLabelTouchPriority = -128;
const Color3B kWhite{255, 255, 255};
const Color3B kYellow{255, 255, 0};
const Size kBoardFallback{300, 400};
const Size kBlockFallback{240, 80};
constexpr int kArenaLimit = 10;
constexpr int kPlunderLimit = 10;

// A height of 0 leaves the vertical extent to the text; callers read it from the content size
// afterwards. They also test the result for null before measuring it.
LabelExtHTML* richText(const std::string& text, float width, float size, float textureScale) {
    return LabelExtHTML::create(text, Size(width, 0), 0, kUiFont, size, kWhite, kLabelTouchPriority, false,
                                textureScale);
}

// A strip `size` wide: a picture then a 14-point value, side by side from the left.
Node* pictureStrip(Sprite* icon, const std::string& value, const Size& size) {
    // A picture 20 wide puts the value at x = 24; without a picture the value starts at 0. Both
    // are anchored at their left middle, so different heights still share one centre line.
    Node* strip = Node::create();
    strip->setContentSize(size);
    float x = 0;
    if (icon != nullptr) {
        icon->setAnchorPoint(Point(0, 0.5f));
        icon->setPosition(0, size.height / 2);
        strip->addChild(icon, 0);
        x = icon->getContentSize().width + 4;
    }
    Node* text = screen_kit::label(value, 14, kWhite);
    text->setAnchorPoint(Point(0, 0.5f));
    text->setPosition(x, size.height / 2);
    strip->addChild(text, 1);
    return strip;
}

// A block the size of the frame `background` of the hero atlas, with the frame in it.
Node* blockOn(const char* background) {
    Node* block = Node::create();
    Sprite* frame = screen_kit::frameSprite(background, "forGui/himr");
    // The returned block is never null: without the frame it is an empty area of the fallback
    // size, and the rows placed on it keep their layout.
    const Size size = frame != nullptr ? frame->getContentSize() : kBlockFallback;
    block->setContentSize(size);
    if (frame != nullptr) {
        frame->setPosition(size.width / 2, size.height / 2);
        block->addChild(frame, 0);
    }
    return block;
}

} // namespace

// Shows the text held in m_paragraphs, which must be filled before this runs. The title goes only
// to the log; the visible heading comes from headlinePicture.
void GameExplain::gameInit(const std::string& title, const std::string& headlinePicture, float textureScale) {
    log("GameExplain::gameInit %s", title.c_str());
    Size page;
    // page is an output of makePageFrame and is meaningful only once that call has returned a
    // layer.
    Node* layer = makePageFrame(headlinePicture, kExplainSureTag, page);
    if (layer == nullptr)
        return;
    const float width = page.width - 48;
    std::vector<Node*> labels;
    for (const std::string& paragraph : m_paragraphs) {
        // A paragraph whose label can't be created is left out, so stackFromTop and
        // makeScrollingTable receive no null from this list.
        if (LabelExtHTML* label = richText(paragraph, width, kParagraphSize, textureScale))
            labels.push_back(label);
    }
    // Stacking comes first because it supplies the total height that the scrolling table needs.
    const float height = stackFromTop(labels, width, kParagraphGap);
    // The view starts at 56 and is 120 shorter than the page, leaving 56 below it for the bottom
    // controls and 64 above it for the headline.
    const Size view(page.width, page.height - 120);
    Node* scroll = makeScrollingTable(labels, width, height, view);
    scroll->setPosition((page.width - width) / 2, 56);
    layer->addChild(scroll, kListTag, kListTag);
}

// Builds one announcement, headline above body, in a node as tall as both. The width is the
// board's less 72, which must match the width gameInit_Announcement uses for stacking.
Node* GameExplain::makeContentFrom(const std::string& headline, const std::string& content, const Size& size) {
    const float width = size.width - 72;
    Node* entry = Node::create();
    // Both texts are escaped so that markup characters in them are shown as written rather than
    // read as tags.
    LabelExtHTML* top = richText(escapeMarkup(headline), width, 16, 1);
    LabelExtHTML* body = richText(escapeMarkup(content), width, 12, 1);
    const float topHeight = top != nullptr ? top->getContentSize().height : 0;
    const float bodyHeight = body != nullptr ? body->getContentSize().height : 0;
    // With a headline 20 high and a body 36 high the entry is 60 high: the headline starts at 60,
    // the body at 40, and the spare 4 lies below the body.
    const float height = topHeight + bodyHeight + 4;
    entry->setContentSize(Size(width, height));
    if (top != nullptr) {
        top->setAnchorPoint(Point(0, 1));
        top->ignoreAnchorPointForPosition(false);
        top->setPosition(0, height);
        entry->addChild(top, 0, 0);
    }
    if (body != nullptr) {
        body->setAnchorPoint(Point(0, 1));
        body->ignoreAnchorPointForPosition(false);
        body->setPosition(0, height - topHeight);
        entry->addChild(body, 1, 1);
    }
    return entry;
}

// Fills the announcement board with one node per entry, in the order given. Placing the background
// comes before the list, since the list is added to the layer placePage returns.
void GameExplain::gameInit_Announcement(std::vector<IntroduceStruct> entries) {
    if (freshContent() == nullptr)
        return;
    Node* background = screen_kit::picture("popup/announcementBG", "png", kBoardFallback);
    const Size board = background->getContentSize();
    if (Sprite* title = screen_kit::sprite("popup/announcementFont")) {
        title->setPosition(board.width / 2 + 2, board.height - title->getContentSize().height - 4);
        background->addChild(title);
    }
    Node* grey = placePage(background, Color4B{125, 125, 125, 0});

    // This is the same reduction by 72 that makeContentFrom applies to the board size. Change both
    // together, or the entries no longer fit the list's width.
    const float width = board.width - 72;
    std::vector<Node*> nodes;
    for (const IntroduceStruct& entry : entries)
        nodes.push_back(makeContentFrom(entry.headline, entry.content, board));
    const float height = stackFromTop(nodes, width, 4);
    // On a board 400 high the view is 320 high and starts at 24, so it ends at 344 and leaves 56
    // for the title and close button.
    const Size view(board.width, board.height - 80);
    Node* scroll = makeScrollingTable(nodes, width, height, view);
    scroll->setPosition((board.width - width) / 2, 24);
    grey->addChild(scroll, kBoardListTag, kBoardListTag);

    if (Node* close =
            explain_art::button(this, menu_selector(GameExplain::onCloseCallback_No_Operation),
                                "popup/announcementColse", nullptr, controlPriority(), explain_art::kCloseFallback)) {
        const Size side = close->getContentSize();
        close->setPosition(board.width - side.width / 2 - 16, board.height - side.height / 2 - 20 + 2);
        grey->addChild(close, kBoardCloseTag, kBoardCloseTag);
    }
}

// Stacks three blocks under the headline: the hero card, the money block and the counters. The
// page frame is made before the hero is tested, so a null hero gives a page with its frame but no
// blocks.
void GameExplain::gameInit_HeroInformation(Hero* hero, const std::string& headlinePicture) {
    Size page;
    Node* layer = makePageFrame(headlinePicture, kHeroSureTag, page);
    if (layer == nullptr || hero == nullptr)
        return;
    if (Node* background = contentLayer()->getChildByTag(kPageBackgroundTag)) {
        const std::string file = FIT_STR("forGui/squared3", "png", true);
        if (Texture2D* texture = addTexture2DCache(file)) {
            const Size whole = texture->getContentSize();
            // Marks the middle third as the stretchable part. A texture of 30 by 30 gives the
            // rectangle (10, 10, 10, 10), so the corners keep their size when the box is enlarged
            // to the page.
            const Rect third(whole.width / 3, whole.height / 3, whole.width / 3, whole.height / 3);
            if (Scale9Sprite* box = Scale9Sprite::create(file, Rect(), third)) {
                box->setPreferredSize(Size(page.width - 32, page.height - 88));
                screen_kit::centre(box, Point(page.width / 2, page.height / 2));
                background->addChild(box);
            }
        }
    }
    Node* headline = layer->getChildByTag(kHeadlineTag);
    // Starts at the headline's lower edge, or at the top of the page when there is no headline. A
    // headline centred at 360 and 40 high gives 340, then 324 after the margin.
    float top = headline != nullptr ? headline->getPositionY() - headline->getContentSize().height / 2 : page.height;
    top -= 16;
    // The card is built first, and building it registers the forGui/himr frames, so they are
    // cached before makeMoneyFrom and makeNumsFrom take their backgrounds from that atlas.
    Node* card = makeHreoIconFram(hero, Size(page.width - 24, 100));
    // A borrowed pointer that may be null; makeMoneyFrom reads it only while counting and does not
    // store it.
    TroopsData* troop = GameData::getInstance()->troopsData.get();
    Node* money = makeMoneyFrom("him_0.png", hero, troop);
    Node* counts = makeNumsFrom(hero, "him_0.png");
    // Tags and blocks are paired by index, so a new order in one array needs the same order in the
    // other, as well as in the loop's count.
    const int tags[] = {kHeroCardTag, kMoneyTag, kNumsTag};
    Node* blocks[] = {card, money, counts};
    for (int i = 0; i < 3; ++i) {
        const float height = blocks[i]->getContentSize().height;
        screen_kit::centre(blocks[i], Point(page.width / 2, top - height / 2));
        layer->addChild(blocks[i], tags[i], tags[i]);
        // From top = 324 a card 100 high is centred at 274 and the next block starts at 220.
        top -= height + 4;
    }
}

// Builds the hero card at the given size. The hero must not be null, as its fields are read
// without a test; the page method checks that first. Picture parts that fail to load are skipped,
// and the rest keep their places.
Node* GameExplain::makeHreoIconFram(Hero* hero, const Size& size) {
    addSpriteFrameCache(FIT_STR("forGui/himr", "png", true), FIT_STR("forGui/himr", "plist", true));
    Node* card = Node::create();
    card->setContentSize(size);
    Node* frame = screen_kit::picture("frame/cmnCase00", "png", explain_art::kIconFallback);
    const Size box = frame->getContentSize();
    // The portrait's frame name comes from the hero's sex field, so a value of 1 asks for
    // himr_1.png. A value without a frame leaves the empty case on show.
    if (Sprite* portrait = screen_kit::frameSprite(stringFormat("himr_%d.png", hero->sex), "forGui/himr")) {
        portrait->setPosition(box.width / 2, box.height / 2);
        frame->addChild(portrait);
    }
    // For a case of 60 by 60 on a card 100 high the centre is (46, 62). Its left edge is at 16 and
    // its top edge 8 below the card's.
    const Point portraitAt(box.width / 2 + 16, size.height - box.height / 2 - 8);
    screen_kit::centre(frame, portraitAt);
    card->addChild(frame, kPortraitTag, kPortraitTag);

    // The value is left empty because the level is drawn with digit pictures instead. They are
    // anchored at the right, so a two-digit level grows towards the picture and not out of the
    // strip.
    Node* level = pictureStrip(screen_kit::sprite("forGui/level"), "", Size(box.width, 16));
    if (Node* number = screen_kit::digitStrip(std::to_string(hero->level), "forGui/no08", 10, 14)) {
        number->setAnchorPoint(Point(1, 0.5f));
        number->setPosition(box.width, 8);
        level->addChild(number, 2);
    }
    // The strip is 16 high, so going down by half the case and another 8 puts its upper edge
    // exactly on the case's lower edge.
    screen_kit::centre(level, Point(portraitAt.x, portraitAt.y - box.height / 2 - 8));
    card->addChild(level, kLevelTag, kLevelTag);

    Node* name = screen_kit::outlined(hero->name, 14, Color3B{255, 127, 0});
    name->setPosition(size.width / 2 + 16 + box.width / 2, size.height / 2 + box.height + 24);
    card->addChild(name, kNameTag, kNameTag);

    if (Sprite* pair = screen_kit::sprite("forGui/pair08")) {
        const Size whole = pair->getContentSize();
        // Selects the second half of the picture, measured down from its top. A picture of 40 by
        // 20 shows the rectangle (0, 10, 40, 10), and the sprite's size shrinks to match.
        pair->setTextureRect(Rect(0, whole.height / 2, whole.width, whole.height / 2));
        pair->setPosition(size.width / 2 + 24, size.height / 2 + 16);
        card->addChild(pair, 3, 3);
    }
    const Size stripSize(size.width / 2, 16);
    Node* combat = pictureStrip(screen_kit::frameSprite("him_2.png", "forGui/himr"),
                                stringFormat("%d", hero->combatValue), stripSize);
    // Strips are placed by their lower left corner. On a card 100 high this one covers 50 to 66
    // and the experience strip below covers 34 to 50, so they meet without overlapping.
    combat->setPosition(size.width / 2 + 16, size.height / 2 - stripSize.height / 2 + 8);
    card->addChild(combat, kCombatTag, kCombatTag);
    log("hero->expCur = %d ,hero->expMax = %d", hero->exp, hero->expNext);
    Node* exp = pictureStrip(screen_kit::frameSprite("him_1.png", "forGui/himr"),
                             stringFormat("%d/%d", hero->exp, hero->expNext), stripSize);
    exp->setPosition(size.width / 2 + 8, size.height / 2 - stripSize.height);
    card->addChild(exp, kExpTag, kExpTag);

    Node* vip = Node::create();
    vip->setContentSize(Size(60, 48));
    if (Sprite* mark = screen_kit::sprite("forGui/vip")) {
        mark->setPosition(16, 36);
        vip->addChild(mark, 0, 0);
    }
    if (Node* number = screen_kit::digitStrip(std::to_string(hero->vipLevel), "forGui/no08", 10, 14)) {
        number->setPosition(44, 36);
        vip->addChild(number, 1, 1);
    }
    if (Node* privilege = explain_art::button(this, menu_selector(GameExplain::onPrivilegeCallback), "forGui/b9",
                                              "forGui/f39", controlPriority(), Size(56, 24))) {
        privilege->setPosition(30, 12);
        vip->addChild(privilege, kPrivilegeTag, kPrivilegeTag);
    }
    // The group is 60 by 48, so this centre puts its right edge 8 from the card's edge and its
    // lower edge at 16.
    screen_kit::centre(vip, Point(size.width - 30 - 8, 24 + 16));
    card->addChild(vip, kVipTag, kVipTag);

    // The text is markup assembled here, so it is passed on without escaping; escaping it would
    // show the tags. Only the number inserted by %d varies.
    const std::string account =
        stringFormat(" <html><t>YourID:%d<t/><c>255,255,0<c/><m>0,0,0<m/><html/>", static_cast<int>(hero->id));
    if (LabelExtHTML* id = LabelExtHTML::create(account, kUiFont, 16, kWhite, kLabelTouchPriority, false, 1)) {
        id->setAnchorPoint(Point(0, 0.5f));
        id->ignoreAnchorPointForPosition(false);
        id->setPosition(size.width / 2 - 64, box.height);
        card->addChild(id, kAccountTag, kAccountTag);
    }
    return card;
}

// Builds one row: caption, picture, value and a button at the right end. The first parameter is
// unused, so the caller must add the returned row to its block.
Node* GameExplain::makeSignFrom(Node*, const char* icon, const char* title, int value, const Size& size,
                                SEL_MenuHandler selector, int type, const char* buttonFrame) {
    Node* row = Node::create();
    row->setContentSize(size);
    Node* caption = screen_kit::label(title, 14, kYellow);
    const float titleWidth = caption->getContentSize().width;
    caption->setPosition(titleWidth / 2 + 4, size.height / 2);
    row->addChild(caption, 0);
    // x runs along the row. A caption 50 wide covers 4 to 54 and sets x to 58; a picture 20 wide
    // moves it to 78, and the number starts at 90. Without the picture the number starts at 70.
    float x = titleWidth + 8;
    if (Sprite* picture = screen_kit::sprite(icon)) {
        picture->setPosition(x + picture->getContentSize().width / 2, size.height / 2);
        row->addChild(picture, 1);
        x += picture->getContentSize().width;
    }
    Node* number = screen_kit::label(stringFormat("%d", value), 14, kYellow);
    number->setAnchorPoint(Point(0, 0.5f));
    number->setPosition(x + 12, size.height / 2);
    row->addChild(number, 2);
    if (Node* plus = screen_kit::faceButton(
            this, selector, screen_kit::frame(buttonFrame, "forGui/headline", explain_art::kSignFallback),
            controlPriority())) {
        plus->setPosition(size.width - plus->getContentSize().width / 2 - 4, size.height / 2);
        row->addChild(plus, kSignButtonTag, kSignButtonTag);
    }
    // Keeps the row's type as text in a hidden label, where it can be read back from the row by
    // kSignTypeTag. The button's tag is the same in each row and can't tell the types apart.
    Node* kind = screen_kit::label(stringFormat("%d", type), 12, kWhite);
    kind->setVisible(false);
    kind->setPosition(size.width / 2, size.height / 2);
    row->addChild(kind, kSignTypeTag, kSignTypeTag);
    return row;
}

// Shows how many troop seats are taken, then one row per currency. The headline atlas is
// registered first because the rows' buttons take their face from it.
Node* GameExplain::makeMoneyFrom(const char* background, Hero* hero, TroopsData* troop) {
    addSpriteFrameCache(FIT_STR("forGui/headline", "png", true), FIT_STR("forGui/headline", "plist", true));
    Node* block = blockOn(background);
    const Size size = block->getContentSize();
    int seated = 0;
    int seats = 0;
    if (troop != nullptr) {
        // Each member counts as a seat, and only the occupied ones as seated: five members with
        // three occupied give 3 and 5. A null troop leaves both at 0.
        for (const auto& [key, member] : troop->members) {
            ++seats;
            seated += member->isOccupied() ? 1 : 0;
        }
    }
    Node* line = screen_kit::label(explain_art::fill("TroopExt_Str", {seated, seats}), 14, kWhite);
    const float lineHeight = line->getContentSize().height;
    line->setPosition(size.width / 2, size.height - lineHeight / 2 - 4);
    block->addChild(line, 1);
    struct Row {
        const char* icon;
        const char* title;
        int value;
    };
    // The position in this array becomes the row's type, handed to makeSignFrom and added to
    // kMoneyRowTag. Moving an entry therefore changes what onAddMoneyCallback can learn from the
    // row, not just the display order.
    const Row rows[] = {{"forGui/cIcon02", "Money_GoldCoins_Str", hero->goldCoins},
                        {"forGui/cIcon03", "Money_GameCoins_Str", hero->gameCoins},
                        {"forGui/cIcon04", "Money_ReputationValue_Str", hero->reputationValue}};
    float y = size.height - lineHeight - 8;
    for (int type = 0; type < 3; ++type) {
        const Row& one = rows[type];
        Node* row = makeSignFrom(block, one.icon, LocalizedString(one.title), one.value, Size(size.width - 72, 20),
                                 menu_selector(GameExplain::onAddMoneyCallback), type, "headline_6.png");
        // Rows are 20 high and step down by 22, which leaves 2 between them. In a block 120 high
        // with a line of 16, y starts at 96 and the centres are 86, 64 and 42.
        screen_kit::centre(row, Point(size.width / 2, y - 10));
        block->addChild(row, 2 + type, kMoneyRowTag + type);
        y -= 22;
    }
    return block;
}

Node* GameExplain::makeNumsFrom(Hero* hero, const char* background) {
    Node* block = blockOn(background);
    const Size size = block->getContentSize();
    // The physical value has its maximum in the hero record, while the other two are shown against
    // the constants at the top, so a change to those limits has to be made there.
    const std::string lines[] = {explain_art::fill("Hero_Phy_Str", {hero->phy, hero->phyMax}),
                                 explain_art::fill("Athletics_Nums_Str", {hero->competitive, kArenaLimit}),
                                 explain_art::fill("Rob_Nums_Str", {hero->rob, kPlunderLimit})};
    for (int i = 0; i < 3; ++i) {
        Node* line = screen_kit::label(lines[i], 14, kWhite);
        // Divides the block into quarters and puts the lines on the three inner marks: 60, 40 and
        // 20 for a block 80 high, first line on top.
        line->setPosition(size.width / 2, size.height * (3 - i) / 4);
        block->addChild(line, 1 + i, 1 + i);
    }
    return block;
}
