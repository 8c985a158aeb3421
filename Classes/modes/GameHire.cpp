/*
 * Shows an offer of mercenaries as a scrolling list, lets the player tick some of them, and passes
 * copies of the ticked ones on to the formation screen. gameInit builds the node tree, and the
 * table then pulls its rows through the data source methods. A touch changes the offer record
 * first, then redraws the row from it and recounts. Hiring takes two steps: onEmbattleCallback
 * copies the picks into m_hired and, if they cost something, sends the sum and waits;
 * recv_Data_Cost then drops the copies or runs toEmbattle. Picks with a sum of zero go to
 * toEmbattle at once. init must have added the content layer before gameInit is called.
 */
#include "modes/GameHire.h"

#include "hub/ExplainArt.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Hero.h"
#include "model/records/LansquenetData.h"
#include "model/records/WorldCopyFBData.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace engine;
using namespace screen_kit;

namespace {

// init takes both bands off the window height to size the content layer: a window 480 high leaves
// 480 - 79 - 20 = 381, starting 79 above the bottom.
constexpr float kMenuBand = 79;
constexpr float kTopBand = 20;
constexpr int kClickSound = 500;
constexpr int kCoinThumbnail = 42003;
const Color3B kWhite{255, 255, 255};
const Color3B kBlack{0, 0, 0};
// The %s is found by string search in richText and is not a printf argument, so a percent sign in
// the spliced text is not read as a format.
constexpr const char* kRichFormat = "<html><t>%s<t/><c>200,200,200<c/><m>0,0,0<m/><html/>";

std::string richText(const std::string& text) {
    // The markup is ours; the spliced text is the server's and goes in as text.
    std::string out = kRichFormat;
    // The result needs no check for "not found" because the constant format holds the mark; a
    // changed format must keep it.
    const std::size_t mark = out.find("%s");
    out.replace(mark, 2, escapeMarkup(text));
    return out;
}

LabelTTF* plain(const std::string& text, float size, const Color3B& colour) {
    LabelTTF* label = LabelTTF::create(text, kUiFont, size);
    label->setColor(colour);
    return label;
}

// A button of the "forGui/b6" face with the label picture on it.
Button* rowButton(Object* target, SEL_MenuHandler handler, const char* label) {
    // The button starts without picture files. The face composed below, with the label centred on
    // it, becomes its picture for the normal state.
    Button* button = Button::buttonWithFiles(target, handler, nullptr, nullptr, nullptr, GameHire::kControlPriority);
    Node* face = screen_kit::picture("forGui/b6");
    const Size size = face->getContentSize();
    Node* caption = screen_kit::picture(label);
    screen_kit::centre(caption, Point(size.width / 2, size.height / 2));
    face->addChild(caption);
    button->setImageForState(face, Button::kStateNormal);
    return button;
}

// An icon and its caption and value on one line, left to right.
Node* statLine(const char* icon, const char* key, int value) {
    Node* line = Node::create();
    Node* picture = screen_kit::picture(icon);
    const Size iconSize = picture->getContentSize();
    // Icon, caption and number all use a left-middle anchor and sit at half the icon's height, so
    // differing font sizes still share one centre line.
    picture->setAnchorPoint(Point(0, 0.5f));
    picture->setPosition(0, iconSize.height / 2);
    line->addChild(picture, 0, 0);
    LabelTTF* caption = plain(LocalizedString(key), 14, kWhite);
    caption->setAnchorPoint(Point(0, 0.5f));
    caption->setPosition(iconSize.width + 2, iconSize.height / 2);
    line->addChild(caption, 1, 1);
    LabelTTF* number = plain(std::to_string(value), 12, kWhite);
    number->setAnchorPoint(Point(0, 0.5f));
    // The number starts after the measured caption, so a longer translation pushes it to the right
    // instead of running under it.
    number->setPosition(caption->getPositionX() + caption->getContentSize().width + 4, iconSize.height / 2);
    line->addChild(number, 2, 2);
    line->setContentSize(Size(number->getPositionX() + number->getContentSize().width, iconSize.height));
    return line;
}

} // namespace

void registerGameHireScreen() {
    registerScreen<GameHire>(&WorldScreens::hire);
}

// Level 24 gives 1, levels 25 and 34 give 2, and level 35 gives 3. Zero or negative levels also
// give 1, so the result is at least one.
signed char GameHire::memberLimit(int level) {
    if (level < 25)
        return 1;
    return level < 35 ? 2 : 3;
}

GameHire* GameHire::create() {
    return createAutoreleased<GameHire>();
}

// The limit is read once, here, and gameInit does not read it again, so a level gained while this
// screen exists does not change it by itself. Without a hero the level counts as 1, which allows
// one pick.
GameHire::GameHire() : HubScreen({kScreenPriority, kControlPriority}) {
    const Hero* hero = GameData::getInstance()->hero.get();
    m_memberNumMax = memberLimit(hero ? hero->level : 1);
}

GameHire::~GameHire() {
    m_hired.clear();
    log("~GameHire");
}

bool GameHire::init() {
    if (!Layer::init())
        return false;
    const Size window = winSize();
    addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), kShadeTag, kShadeTag);
    // This layer holds all that gameInit builds and clears. The shade behind it covers the full
    // window and stays in place when the content is rebuilt.
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height - kMenuBand - kTopBand);
    layer->setPosition(0, kMenuBand);
    addChild(layer, kContentTag, kContentTag);
    setTouchEnabled(true);
    return true;
}

// Actions and timers are stopped before the base class leaves, so none of them calls into a screen
// that is no longer shown.
void GameHire::onExit() {
    stopAllActions();
    unscheduleAllSelectors();
    Layer::onExit();
}

// Looked up by tag on each call instead of being kept in a member; the result is null until init
// has added the layer.
Node* GameHire::content() const {
    return getChildByTag(kContentTag);
}

// Depends on m_titleHeight, so gameInit must store the title's height before it makes a list. With
// content 381 high and a title of 40 the result is 361, the same height at which gameInit puts the
// title's lower edge.
float GameHire::listHeight() const {
    Node* layer = content();
    return layer ? layer->getContentSize().height - m_titleHeight + 20 : 0;
}

bool GameHire::gameInit(LansquenetData* offer, char channel, char difficulty, int chapterID, int sectionID) {
    Node* layer = content();
    if (layer == nullptr)
        return false;
    // The offer is borrowed: this class keeps the bare pointer and does not delete it, so it has
    // to outlive its use here. Null is accepted and leads to the "nothing to hire" label.
    m_offer = offer;
    // Ticks live in the offer, so those of an earlier visit would still be set. They are cleared
    // together with m_memberNum to keep the counter equal to the number of ticked records.
    if (m_offer != nullptr)
        for (auto& [id, mercenary] : m_offer->lansquenets)
            mercenary->select = 0;
    m_memberNum = 0;
    m_channel = channel;
    m_difficulty = difficulty;
    m_chapterID = chapterID;
    m_sectionID = sectionID;
    // Clearing first lets gameInit be called again on the same screen without leaving two children
    // under one tag, which the tag lookups could not tell apart.
    layer->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas("forGui/ks", "png");
    const Size size = layer->getContentSize();
    const Size window = winSize();
    // The width beyond a 320 column. A window 375 wide gives 55, so each side bar moves in by
    // 27.5; at 320 the bars touch the window's edges.
    const float margin = window.width - 320;

    Node* backdrop = Node::create();
    backdrop->setContentSize(window);
    Node* picture = screen_kit::picture("forGui/d3", "jpg");
    screen_kit::centre(picture, Point(window.width / 2, window.height / 2));
    backdrop->addChild(picture, 0, 0);
    for (int side = 0; side < 2; ++side) {
        Node* bar = screen_kit::picture("forGui/sidebar");
        bar->setAnchorPoint(Point(side == 0 ? 0.0f : 1.0f, 1.0f));
        bar->setPosition(side == 0 ? margin / 2 : window.width - margin / 2, window.height);
        backdrop->addChild(bar, 1 + side, 1 + side);
    }
    screen_kit::centre(backdrop, Point(size.width / 2, size.height / 2));
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = screen_kit::frame("ks00.png", "forGui/ks");
    const Size titleSize = title->getContentSize();
    // Stored before makeList runs further down, because listHeight reads it.
    m_titleHeight = titleSize.height;
    Node* heading = screen_kit::picture("forGui/f49");
    screen_kit::centre(heading, Point(titleSize.width / 2, titleSize.height / 2 + 2));
    title->addChild(heading, 0, 0);
    Button* close = Button::buttonWithFiles(this, menu_selector(GameHire::onCloseCallback), nullptr, nullptr, nullptr,
                                            kControlPriority);
    close->setImageForState(screen_kit::picture("forGui/commonality01"), Button::kStateNormal);
    close->setPosition(titleSize.width - close->getContentSize().width / 2, titleSize.height / 2);
    title->addChild(close, kTitleCloseTag, kTitleCloseTag);
    // The title's lower edge. Its top ends 20 above the content layer, which is the height of
    // kTopBand, so the title reaches the top of the window: with 381 and a title of 40 it spans
    // 361 to 401.
    const float t = size.height - titleSize.height + 20;
    // Without this the anchor set on the next line would not count when the title is positioned.
    title->ignoreAnchorPointForPosition(false);
    title->setAnchorPoint(Point(0.5f, 0));
    title->setPosition(size.width / 2, t);
    layer->addChild(title, kTitleTag, kTitleTag);

    // The panel starts at -24 and is t + 48 high, so it ends at t + 24, tucked behind the title.
    // The title lies above it because the tags also serve as drawing order, 3 against 1.
    Size panelSize(size.width - 20 - margin, t + 48);
    // This empty node remains the panel when the texture or the stretched box cannot be had, so
    // the layer still gets a child of the right size under kPanelTag.
    Node* panel = Node::create();
    if (Texture2D* texture = addTexture2DCache(FIT_STR2X("forGui/squared6", "png"))) {
        const Size image = texture->getContentSize();
        // The picture is cut into a grid of three by three: an image of 48 by 48 gives cells of 16
        // by 16.
        Size cell(image.width / 3, image.height / 3);
        if (Node* box = getScale9Tile(texture, cell, panelSize))
            panel = box;
    }
    panel->setContentSize(panelSize);
    panel->setPosition((size.width - panelSize.width) / 2, -24);
    layer->addChild(panel, kPanelTag, kPanelTag);

    // The table and the label share kListTag, so whatever fills the list's place can be found and
    // replaced under one tag. list() tells them apart by type.
    if (m_offer != nullptr && !m_offer->lansquenets.empty()) {
        layer->addChild(makeList(kListWidth), kListTag, kListTag);
    } else {
        LabelTTF* nothing = plain(LocalizedString("Hire_Nothing_Str"), 18, kWhite);
        screen_kit::centre(nothing, Point(size.width / 2, size.height / 2));
        layer->addChild(nothing, kListTag, kListTag);
    }

    Node* row = Node::create();
    const Size rowSize(size.width - margin, 30);
    row->setContentSize(rowSize);
    row->setPosition((size.width - rowSize.width) / 2, -8);
    // The position in this array becomes the button's tag, so the order must match kRefreshTag,
    // kEmbattleTag and kCloseTag. The tutorial finds the formation button that way.
    const std::pair<SEL_MenuHandler, const char*> buttons[] = {
        {menu_selector(GameHire::onRefreshCallback), "forGui/f17"},
        {menu_selector(GameHire::onEmbattleCallback), "forGui/f60"},
        {menu_selector(GameHire::onCloseCallback), "forGui/f61"},
    };
    for (int i = 0; i < 3; ++i) {
        Button* button = rowButton(this, buttons[i].first, buttons[i].second);
        // Centres lie at one, three and five sixths of the width inside a border of 8. A row 320
        // wide puts them at about 58.7, 160 and 261.3.
        button->setPosition((rowSize.width - 16) / 6 * (2 * i + 1) + 8, rowSize.height / 2);
        row->addChild(button, i, i);
    }
    layer->addChild(row, kButtonRowTag, kButtonRowTag);
    // Comes last because both the first row and the button row must exist before their rectangles
    // can be measured.
    writeGuideTargets();
    return true;
}

void GameHire::writeGuideTargets() {
    TutorialGuide& guide = tutorialGuide();
    TableView* table = list();
    // An empty offer has a label instead of a table. The first slot is then left unwritten, while
    // the formation button and the continuation of the guide are still handled.
    TableViewCell* first = table ? table->cellAtIndex(0) : nullptr;
    if (Node* front = first ? at(first, {kRowTag, kFrontTag}) : nullptr)
        guide.setGuideRect(GuideSlot::HireFirstMercenary, screen_kit::guideBox(front));
    if (Node* formation = at(content(), {kButtonRowTag, kEmbattleTag}))
        guide.setGuideRect(GuideSlot::HireFormationButton, screen_kit::guideBox(formation));
    guide.iContinueGuide();
}

// Returns a table without a parent; the caller adds it under kListTag. The content layer must
// exist, since its width is used to centre the table: 320 against a list of 302 leaves 9 on each
// side.
TableView* GameHire::makeList(float width) {
    TableView* table = TableView::create(this, Size(width, listHeight() - 16));
    table->setDelegate(this);
    table->setDirection(kScrollViewDirectionVertical);
    table->setVerticalFillOrder(kTableViewFillTopDown);
    // The hub swallows at -128 ahead of the screen: the list sits just below it.
    table->setTouchPriority(kControlPriority);
    table->setPosition((content()->getContentSize().width - width) / 2, 32);
    // Loading comes after size, direction and fill order are set, so the first rows are laid out
    // with the final settings.
    table->reloadData();
    return table;
}

// Null when the content layer is missing and also while the "nothing to hire" label holds the tag,
// so callers test the result.
TableView* GameHire::list() const {
    Node* layer = content();
    return layer ? dynamic_cast<TableView*>(layer->getChildByTag(kListTag)) : nullptr;
}

// The index is unsigned, so a negative number cast into it becomes very large and is turned away
// by the bounds check.
Lansquenet* GameHire::mercenaryAt(unsigned int index) const {
    if (m_offer == nullptr || index >= m_offer->lansquenets.size())
        return nullptr;
    return std::next(m_offer->lansquenets.begin(), index)->second.get();
}

// Goes by the id text hidden in the row and not by the row's position, so a row drawn before the
// offer shrank cannot pick its neighbour. The label is written from mercenary.id but compared with
// the map's key, so the two must be equal for a touch to count.
Lansquenet* GameHire::mercenaryOf(TableViewCell* cell) const {
    auto* id = dynamic_cast<LabelTTF*>(at(cell, {kRowTag, kFrontTag, kIdTag}));
    if (id == nullptr || m_offer == nullptr)
        return nullptr;
    for (auto& [key, mercenary] : m_offer->lansquenets)
        if (std::to_string(key) == id->getString())
            return mercenary.get();
    return nullptr;
}

unsigned int GameHire::numberOfCellsInTableView(TableView*) {
    // The map, not the count byte: two offers of one id are one row.
    return m_offer ? static_cast<unsigned int>(m_offer->lansquenets.size()) : 0;
}

Size GameHire::tableCellSizeForIndex(TableView*, unsigned int) {
    const Size row = screen_kit::frame("ks01.png", "forGui/ks")->getContentSize();
    // The cell is 5 lower than the row picture, so neighbouring rows overlap by that much and
    // leave no gap.
    return Size(row.width, row.height - 5);
}

TableViewCell* GameHire::tableCellAtIndex(TableView* table, unsigned int index) {
    Lansquenet* mercenary = mercenaryAt(index);
    TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // A cell is reused when it already holds a row to replace. An index past the offer's end gets
    // a new, empty cell instead of null.
    if (cell != nullptr && mercenary != nullptr && cell->getChildByTag(kRowTag) != nullptr) {
        setLansquenetForm(cell->getChildByTag(kRowTag), *mercenary);
        return cell;
    }
    cell = TableViewCell::create();
    if (mercenary != nullptr)
        cell->addChild(makeLansquenetForm(*mercenary), kRowTag, kRowTag);
    return cell;
}

// Builds a complete row without a parent. mercenary.card must be set, because it is dereferenced
// without a test. Values are copied into labels here, so a later change in the record shows only
// after the row is built again.
Node* GameHire::makeLansquenetForm(const Lansquenet& mercenary) {
    Node* back = screen_kit::frame("ks01.png", "forGui/ks");
    const Size size = back->getContentSize();
    Node* row = Node::create();
    row->setContentSize(size);
    back->setAnchorPoint(Point(0, 0));
    Node* end = screen_kit::frame("ks02.png", "forGui/ks");
    end->setAnchorPoint(Point(1, 0));
    end->setPosition(size.width - 8, 0);
    back->addChild(end);
    row->addChild(back, kRowBackTag, kRowBackTag);

    Node* front = Node::create();
    front->setContentSize(size);
    row->addChild(front, kFrontTag, kFrontTag);
    const Card_Details& card = *mercenary.card;
    // The grade picks a two-digit frame name and a one-digit strip, so it is held to 0 to 9: a
    // grade of 12 uses icmnCase09 and the digit 9, and -1 uses icmnCase00.
    const int quality = std::clamp<int>(card.grade, 0, 9);
    Node* portrait = screen_kit::picture(strFormat("frame/icmnCase%02d", quality).c_str());
    const Size portraitSize = portrait->getContentSize();
    Node* thumbnail = screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", card.S).c_str());
    screen_kit::centre(thumbnail, Point(portraitSize.width / 2, portraitSize.height / 2));
    portrait->addChild(thumbnail, 0, 0);
    Node* badge = screen_kit::halfPicture("forGui/pair04", mercenary.badge != 0);
    badge->setAnchorPoint(Point(1, 1));
    badge->setPosition(portraitSize.width, portraitSize.height);
    portrait->addChild(badge, 1, 1);
    Node* digit = screen_kit::digitStrip(std::to_string(quality), "forGui/no09", 10, 14);
    digit->setAnchorPoint(Point(0, 0));
    portrait->addChild(digit, 2, 2);
    portrait->setAnchorPoint(Point(0, 0.5f));
    portrait->ignoreAnchorPointForPosition(false);
    portrait->setPosition(12, size.height / 2);
    front->addChild(portrait, kPortraitTag, kPortraitTag);

    // Left edge of the text column, 8 to the right of the portrait: a portrait 50 wide gives 12 +
    // 50 + 8 = 70.
    const float x = 12 + portraitSize.width + 8;
    Node* life = statLine("forGui/cIcon05", "Life_Str", card.life);
    life->setPosition(x, 8);
    front->addChild(life, kLifeTag, kLifeTag);
    Node* attack = statLine("forGui/cIcon01", "Attack_Str", card.attack);
    attack->setPosition(x, 8 + 16);
    front->addChild(attack, kAttackTag, kAttackTag);

    Node* coin = screen_kit::picture("frame/issCase00");
    Node* coinThumbnail = screen_kit::picture(strFormat("cThumbnails/cThumbnails_%d", kCoinThumbnail).c_str());
    coinThumbnail->setScale(0.5f);
    screen_kit::centre(coinThumbnail, Point(coin->getContentSize().width / 2, coin->getContentSize().height / 2));
    coin->addChild(coinThumbnail);
    // Scale passes down to children, so the thumbnail, already halved inside the coin, ends up at
    // a quarter of its own size.
    coin->setScale(0.5f);
    screen_kit::centre(coin, Point(size.width - 60, size.height / 2));
    front->addChild(coin, kCoinTag, kCoinTag);
    LabelTTF* cost = plain(std::to_string(mercenary.cost), 14, kBlack);
    screen_kit::centre(cost, Point(size.width - 60, size.height / 2 - 14));
    front->addChild(cost, kCostTag, kCostTag);
    LabelTTF* costCaption = plain(LocalizedString("Hire_Employ_Str"), 14, kBlack);
    screen_kit::centre(costCaption, Point(size.width - 60, size.height / 2 + 14));
    front->addChild(costCaption, kCostCaptionTag, kCostCaptionTag);

    // The label is added only if it could be created; otherwise the row goes without it and keeps
    // its other parts.
    if (LabelExtHTML* caption =
            LabelExtHTML::create(richText(mercenary.caption), kUiFont, 12, kWhite, kScreenPriority, false, 1)) {
        caption->setPosition(x, size.height - 14);
        front->addChild(caption, kCaptionTag, kCaptionTag);
    }
    const std::string combat =
        std::string(LocalizedString("Hire_CombatValue_Str")) + ":" + std::to_string(mercenary.combatValue);
    if (LabelExtHTML* value = LabelExtHTML::create(richText(combat), kUiFont, 12, kWhite, kScreenPriority, false, 1)) {
        value->setPosition(x, size.height - 30);
        front->addChild(value, kCombatTag, kCombatTag);
    }
    Node* tick = screen_kit::halfPicture("forGui/pair03", mercenary.select != 0);
    tick->setAnchorPoint(Point(1, 0.5f));
    tick->setPosition(size.width - 16, size.height / 2);
    front->addChild(tick, kTickTag, kTickTag);
    // Invisible, but needed: mercenaryOf reads this text to learn which mercenary a touched row
    // stands for. It must stay plain decimal text under kIdTag.
    LabelTTF* id = plain(std::to_string(mercenary.id), 10, kWhite);
    id->setVisible(false);
    front->addChild(id, kIdTag, kIdTag);
    return row;
}

void GameHire::setLansquenetForm(Node* row, const Lansquenet& mercenary) {
    Node* front = row ? row->getChildByTag(kFrontTag) : nullptr;
    if (front == nullptr)
        return;
    // Rebuilt whole: a reused cell may have shown any mercenary.
    Node* parent = row->getParent();
    if (parent == nullptr)
        return;
    // The removal can destroy the row, so its parent was fetched beforehand and a caller must not
    // use its row pointer after this method returns.
    row->removeFromParentAndCleanup(true);
    parent->addChild(makeLansquenetForm(mercenary), kRowTag, kRowTag);
}

// Does nothing when the table has no cell for the index. The tick is kept in the record, so
// tableCellAtIndex draws it correctly when that row is next built.
void GameHire::redraw(unsigned int index) {
    TableView* table = list();
    TableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
    Lansquenet* mercenary = mercenaryAt(index);
    if (cell != nullptr && mercenary != nullptr)
        setLansquenetForm(cell->getChildByTag(kRowTag), *mercenary);
}

// Counts the records afresh instead of adding or subtracting one, so the branches of
// tableCellTouched need not track how many ticks they changed.
void GameHire::sumMember() {
    int n = 0;
    if (m_offer != nullptr)
        for (auto& [id, mercenary] : m_offer->lansquenets)
            n += mercenary->select != 0;
    m_memberNum = static_cast<signed char>(n);
}

// The message goes on the world's showing layer, not on this screen. Without a running world, such
// a layer or a tip object it is dropped silently.
void GameHire::tip(const char* key) const {
    GameWorld* world = GameWorld::running();
    Node* layer = world ? world->getShowingExtForm() : nullptr;
    GameTip* shown = layer ? GameTip::create() : nullptr;
    if (shown == nullptr)
        return;
    shown->gameInit(LocalizedString(key), kTipSeconds);
    shown->setPosition(winSize().width / 2, winSize().height / 2);
    layer->addChild(shown);
}

void GameHire::tableCellTouched(TableView*, TableViewCell* cell) {
    Lansquenet* mercenary = mercenaryOf(cell);
    if (mercenary == nullptr)
        return;
    const int index = static_cast<int>(cell->getIdx());
    // With a limit of 3 and two ticks a touch toggles the row. At three ticks a ticked row is
    // cleared, and another row brings up the message that the places are full.
    if (m_memberNum < m_memberNumMax) {
        mercenary->select = mercenary->select != 0 ? 0 : 1;
    } else if (mercenary->select != 0) {
        mercenary->select = 0;
    } else if (m_memberNumMax > 1) {
        tip("Select_Options_Full");
    } else if (index != m_previousIndex) {
        // One place: the choice moves to the touched row.
        if (Lansquenet* previous = mercenaryAt(static_cast<unsigned int>(std::max(m_previousIndex, 0)))) {
            // With one place and row 1 ticked, touching row 4 clears and redraws row 1 before row
            // 4 is ticked, so the count stays at one.
            previous->select = 0;
            redraw(static_cast<unsigned int>(m_previousIndex));
        }
        mercenary->select = 1;
    }
    redraw(static_cast<unsigned int>(index));
    sumMember();
    // Stored at the end because the swap above still needs the index of the row touched before.
    m_previousIndex = index;
}

void GameHire::refreshLansquenet() {
    Node* layer = content();
    if (layer == nullptr)
        return;
    TableView* table = list();
    const bool empty = m_offer == nullptr || m_offer->lansquenets.empty();
    // A filled offer reloads the existing table in place. Otherwise whatever holds kListTag is
    // replaced: if the first offer was empty and the new one has five rows, the label goes and a
    // table 302 wide takes its place.
    if (!empty && table != nullptr) {
        table->reloadData();
        return;
    }
    if (Node* old = layer->getChildByTag(kListTag))
        old->removeFromParentAndCleanup(true);
    layer->addChild(makeList(empty ? kEmptyListWidth : kListWidth), kListTag, kListTag);
}

void GameHire::onRefreshCallback(Object*) {
    if (GameWorld* world = GameWorld::running(); world && world->getSound())
        world->playSound(kClickSound);
    // Raised before the request goes out; the answer reaches this screen through
    // refreshLansquenet.
    GameGc::show(kRefreshReply);
    GameApp::send_Data_Refresh_Lansquenet();
}

void GameHire::onEmbattleCallback(Object*) {
    if (GameWorld* world = GameWorld::running(); world && world->getSound())
        world->playSound(kClickSound);
    // Copies from an earlier press are dropped first, or the same mercenary could be handed over
    // twice.
    m_hired.clear();
    // Wide enough for any number of int costs; a lying cost must not make the hire free.
    std::int64_t total = 0;
    bool negative = false;
    if (m_offer != nullptr) {
        for (auto& [id, mercenary] : m_offer->lansquenets) {
            if (mercenary->select == 0)
                continue;
            // A copy is needed because toEmbattle takes the pick out of the offer before the model
            // reads it. The new record must come with a card of its own, since the card's contents
            // are assigned into it.
            auto copy = std::make_unique<Lansquenet>();
            copy->id = mercenary->id;
            *copy->card = *mercenary->card;
            copy->combatValue = mercenary->combatValue;
            copy->cost = mercenary->cost;
            copy->badge = mercenary->badge;
            copy->caption = mercenary->caption;
            copy->select = mercenary->select;
            total += mercenary->cost;
            // Noted separately because the sum can hide it: costs of 500 and -400 add up to a
            // harmless-looking 100.
            negative = negative || mercenary->cost < 0;
            m_hired.push_back(std::move(copy));
        }
    }
    // Two costs of 1,500,000,000 make 3,000,000,000, above the 2,147,483,647 that fits the int
    // being sent. Stopping here keeps the later cast from changing the value.
    if (negative || total > std::numeric_limits<std::int32_t>::max()) {
        log("GameHire: the picks' costs do not add up (%lld): nothing is hired", static_cast<long long>(total));
        m_hired.clear();
        return;
    }
    // The copies stay in m_hired until the reply arrives. A total of zero, from no picks or from
    // free ones, needs no request and goes straight on.
    if (total > 0) {
        GameGc::show(kHireReply);
        GameApp::send_Data_Lansquenet_Hire(static_cast<int>(total));
        return;
    }
    toEmbattle();
}

void GameHire::toEmbattle() {
    GameData* model = GameData::getInstance();
    // These pointers borrow from m_hired, so m_hired may be emptied only after the model has been
    // given them.
    std::vector<Lansquenet*> copies;
    for (auto& copy : m_hired) {
        copies.push_back(copy.get());
        if (m_offer != nullptr)
            GameData::reduceOneLansquenet(m_offer->lansquenets, copy->id);
    }
    // The count byte is kept apart from the map, so it is set again once the picks have been
    // removed.
    if (m_offer != nullptr)
        m_offer->count = static_cast<std::int8_t>(m_offer->lansquenets.size());
    // Must run before gotoEmbattle, which is passed the model's embattleData.
    model->recv_Data_EmbattleData(model->troopsData.get(), copies, m_memberNumMax);
    m_hired.clear();
    GameWorld* world = GameWorld::running();
    if (world != nullptr)
        world->gotoEmbattle(m_channel, m_difficulty, m_chapterID, m_sectionID, model->embattleData.get());
}

void GameHire::recv_Data_Cost(ByteArray* reply, ActionId actionId) {
    const std::int8_t accepted = reply ? reply->read_char() : 0;
    // A missing reply, one that ends early and any byte other than 1 all count as a refusal. The
    // failure test follows the read because the read is what can fail.
    const bool ok = reply != nullptr && !reply->failed() && accepted == 1;
    GameGc::disappear(actionId, false);
    if (!ok) {
        // Only the copies go. The offer and its ticks are untouched, so the player can press the
        // button again.
        m_hired.clear();
        return;
    }
    toEmbattle();
}

void GameHire::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world != nullptr && world->getSound())
        world->playSound(kClickSound);
    // Only channel 0 goes back to the campaign map from here; for other values the method ends
    // after the click sound.
    if (m_channel != 0 || world == nullptr)
        return;
    WorldCopyFBData* campaign = GameData::getInstance()->worldCopyFBData.get();
    // Values other than 1 and 2 fall back to 0, so a 3 looks the chapter up under difficulty 0. If
    // no chapter is found the screen stays open.
    const int difficulty = m_difficulty == 1 || m_difficulty == 2 ? m_difficulty : 0;
    CopyFb_Chapter* chapter = campaign ? campaign->chapter(difficulty, m_chapterID) : nullptr;
    if (chapter != nullptr)
        world->gotoWroldCopyFB(campaign, chapter, 1);
}
