/*
 * Runs a picker over the player's cards or goods: it lists and sorts them, lets rows be ticked up
 * to a maximum, and sends the ticked ids with the request that m_channel selects. setBundled,
 * setBundledVariate and setUserDefined have to come before gameInit, which lists, sorts and builds
 * in one go. m_rows is the state everything shares: the table's cells are drawn from it, and a
 * touched cell finds its row again through a hidden id label. Ticks live in the rows and not in
 * the cells, so a change there needs a redraw and a recount. Confirming and closing both end with
 * the picker leaving its parent.
 */
#include "cards/GameAddition.h"
#include "hub/HubScreen.h"

#include "cards/CardsKit.h"
#include "cards/GameCardsDetail.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using cards_kit::signText;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr float kBottomMenu = 79;
constexpr int kResumeChars = 28;
// Lower edge of the area in which a row's icon button can be touched; refillRowForm combines it
// with m_listHeight.
constexpr float kListViewBottom = 95;
const Size kIconSize{56, 56};

// Looks the card up by id instead of using the pointer kept in the row. Item rows and user-defined
// rows give null, so callers have to test the result.
const Card_Details* cardOf(const AdditionItem& row) {
    return row.kind == AdditionItem::kCard && !row.userDefined ? GameData::getInstance()->getOneCard(row.id) : nullptr;
}

const Item_Details* itemOf(const AdditionItem& row) {
    if (row.kind == AdditionItem::kCard)
        return nullptr;
    // A user-defined row has id 0 and names its real item in heldId, so that is the id to look up.
    return GameData::getInstance()->getOneGoods(row.userDefined ? row.heldId : row.id);
}

} // namespace

GameAddition* GameAddition::create() {
    return createAutoreleased<GameAddition>();
}

GameAddition::GameAddition() : HubScreen({-128, -129}, Purge::kEffects) {}

GameAddition::~GameAddition() {
    m_rows.clear();
    log("~GameAddition");
}

bool GameAddition::init() {
    if (!Layer::init())
        return false;
    setTouchEnabled(true);
    // gameInit relies on this: buildScreen fetches the content layer by kContentTag and uses it
    // without a null test.
    screen_kit::addBaseLayers(this, kBottomMenu, kBottomMenu / 2, Color4B{255, 0, 0, 128}, kContentTag);
    return true;
}

void GameAddition::onEnter() {
    Layer::onEnter();
}

// ---- configuration ----

void GameAddition::setBundled(const BundledObject& object) {
    // Ids noted here are what listCards and listItems leave out, so a card or item already in use
    // by the calling screen can't be picked.
    if (object.card != nullptr)
        m_keptCards.push_back(object.card->cid);
    if (object.item != nullptr) {
        // Tested before the push_back, so only the first item bundled is remembered; sendPurpose
        // sends its gid as the target of kRefine.
        if (m_keptItems.empty())
            m_firstKeptItem = object.item->gid;
        m_keptItems.push_back(object.item->gid);
    }
}

void GameAddition::setBundledVariate(const BundledVariate& variate) {
    // sendPurpose reads the front entry, so the first variate added is the one that takes effect.
    m_variates.push_back(variate);
}

void GameAddition::setUserDefined(const AdditionItem& row) {
    // Built field by field rather than copied whole, so that id is 0 and the item's gid goes to
    // heldId. Such a row goes straight into m_rows, and gameInit adds the listed rows to it.
    AdditionItem copy;
    copy.kind = row.kind;
    copy.item = row.item;
    copy.selected = row.selected;
    copy.tag = row.tag;
    copy.userDefined = true;
    copy.star = AdditionItem::kUserDefinedStar;
    copy.id = 0;
    copy.heldId = row.item != nullptr ? row.item->gid : 0;
    m_rows.push_back(copy);
}

// ---- listing ----

bool GameAddition::passesUse(int inUse) const {
    // Status 0 drops what has the value 1, status 1 drops what has the value 0, and other statuses
    // drop nothing. A value of 2 therefore passes in every case.
    if (m_iStatus == 0)
        return inUse != 1;
    if (m_iStatus == 1)
        return inUse != 0;
    return true;
}

// Adds a row for each card that passes the filters, in the order of the bag; sortRows puts them in
// their final order. The row only borrows the card, which stays owned by GameData.
void GameAddition::listCards() {
    for (const auto& [id, card] : GameData::getInstance()->myCardsKnapsack) {
        if (!passesUse(card->EDU[0]))
            continue;
        if (std::find(m_keptCards.begin(), m_keptCards.end(), card->cid) != m_keptCards.end())
            continue;
        AdditionItem row;
        row.kind = AdditionItem::kCard;
        row.card = card.get();
        row.star = card->grade;
        row.id = card->cid;
        m_rows.push_back(row);
    }
}

void GameAddition::listItems() {
    for (const auto& [id, item] : GameData::getInstance()->myGoodsKnapsack) {
        if (!passesUse(item->useStatus))
            continue;
        // m_authenticate 0 leaves out items marked 1, and 1 leaves out items marked 0; with other
        // values both kinds stay in.
        if ((m_authenticate == 0 && item->authenticate == 1) || (m_authenticate == 1 && item->authenticate == 0))
            continue;
        if (std::find(m_keptItems.begin(), m_keptItems.end(), item->gid) != m_keptItems.end())
            continue;
        // A negative m_astrict means no restriction on miniType.
        const bool fits = m_astrict < 0 || item->miniType == m_astrict;
        const bool gear = item->type == 0 || item->type == 4;
        // -1 stands for not listed and is what remains when no case below accepts the item.
        std::int8_t kind = -1;
        // Types 0 and 4 both count as gear, so asking for one also lists the other.
        if (m_type == 0 || m_type == 4) {
            kind = gear && fits ? AdditionItem::kAttributeItem : -1;
        } else if (m_type >= 1 && m_type <= 3) {
            kind = item->type == 1 && fits ? AdditionItem::kTextItem : -1;
        } else if (gear) {
            // Reached when m_type is outside 0 to 4: everything with a row style is taken, and
            // fits is not consulted. Gear becomes attribute rows and types 1 to 3 text rows, while
            // an item of type 5 stays out.
            kind = AdditionItem::kAttributeItem;
        } else if (item->type >= 1 && item->type <= 3) {
            kind = AdditionItem::kTextItem;
        }
        if (kind < 0)
            continue;
        AdditionItem row;
        row.kind = kind;
        row.item = item.get();
        row.star = item->grade;
        row.id = item->gid;
        m_rows.push_back(row);
    }
}

// Packs three ranks into one number: a card with star 4, evolve 2 and level 35 gives 42035. The
// star outweighs the rest only while the step stays below 10 and the level below 1000.
long long GameAddition::sortKey(const AdditionItem& row) {
    long long step = 0;
    long long level = 0;
    if (const Card_Details* card = cardOf(row)) {
        step = card->evolve;
        level = card->level;
    } else if (const Item_Details* item = row.kind != AdditionItem::kCard ? itemOf(row) : nullptr) {
        step = item->number;
        level = item->level;
    }
    return static_cast<long long>(row.star) * 10000 + step * 1000 + level;
}

// Inserts row by row into a new vector kept in descending key order. With keys 50, 40, 30 in
// place, a new 40 first meets the old 40 and goes left, then meets 50 and goes right, landing at
// index 1. Rows with equal keys therefore end up in reverse of the order in which they were
// listed.
void GameAddition::sortRows(std::vector<AdditionItem>& rows) {
    std::vector<AdditionItem> sorted;
    sorted.reserve(rows.size());
    for (const AdditionItem& row : rows) {
        // Binary search for the first place whose key the new row equals or exceeds; user-defined rows
        // always send the search right, so they keep the top.
        std::size_t low = 0;
        std::size_t high = sorted.size();
        const long long key = sortKey(row);
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            const AdditionItem& other = sorted[mid];
            if (other.userDefined || (!row.userDefined && sortKey(other) > key))
                low = mid + 1;
            else
                high = mid;
        }
        // A further user-defined row goes behind those already at the top, so they keep the order
        // in which they were added.
        if (row.userDefined) {
            while (low < sorted.size() && sorted[low].userDefined)
                ++low;
        }
        sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(low), row);
    }
    rows = std::move(sorted);
}

// ---- building ----

bool GameAddition::gameInit(char forGui, char channel, short maxNums) {
    // m_rows is not cleared here, which keeps the rows from setUserDefined, but a second call
    // would list everything twice. Sorting and counting come before buildScreen, because that
    // reads the finished order and m_memberNum.
    log("m_MaxNums = %d", maxNums);
    m_forGui = forGui;
    m_channel = channel;
    m_maxNums = maxNums;
    if (m_forGui == 0)
        listCards();
    else
        listItems();
    sortRows(m_rows);
    sumMember(m_rows, m_maxNums);
    buildScreen();
    TutorialGuide& guide = tutorialGuide();
    // Without rows there is nothing for these steps to point at, so they are not entered; the
    // check for Step21_14 below does not depend on rows.
    if (!m_rows.empty() && guide.isGuiding())
        onSetGuide();
    if (guide.takesOverAt(GuideStep::Step21_14))
        guide.enter(GuideStep::Step21_15, this);
    return true;
}

void GameAddition::onSetGuide() {
    // Written before a step is entered, so the rectangles are up to date when the guide starts
    // pointing at them.
    writeGuideRects();
    // The tutorial's card steps point at the first row, then at the confirm.
    TutorialGuide& guide = tutorialGuide();
    if (guide.takesOverAt(GuideStep::Step10_5))
        guide.enter(GuideStep::Step10_6, this);
    else if (guide.takesOverAt(GuideStep::Step15_5))
        guide.enter(GuideStep::Step15_6, this);
}

void GameAddition::buildScreen() {
    addSpriteFrameCache(FIT_STR("forGui/ks", "png", true), FIT_STR("forGui/ks", "plist", true));
    Node* content = getChildByTag(kContentTag);
    // Clears an earlier build, so that each tag below belongs to one child.
    content->removeAllChildrenWithCleanup(true);
    const Size size = content->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    // What the window has beyond the design width. At 40 extra the list and the bottom row are 40
    // narrower, and the bottom row starts at x = 20, which keeps it in the middle.
    const float extra = window.width - screen_kit::kDesignWidth;
    const int prio = controlPriority();

    Node* backdrop = Node::create();
    backdrop->setContentSize(size);
    backdrop->ignoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    // Moved down by half of the bottom menu's height, 39.5.
    backdrop->setPosition(size.width / 2, size.height / 2 - kBottomMenu / 2);
    Node* back = picture("forGui/d3", "jpg", size);
    back->setPosition(size.width / 2, size.height / 2);
    backdrop->addChild(back, 0);
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = picture("forGui/commonality00", "png", Size(screen_kit::kDesignWidth, 36));
    const Size t = title->getContentSize();
    title->setPosition(size.width / 2, size.height - t.height / 2);
    Node* titleText = picture("forGui/f108", "png", Size(60, 20));
    titleText->setPosition(t.width / 2, t.height / 2);
    title->addChild(titleText, 0);
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameAddition::onCloseCallback),
                                   picture("forGui/commonality01", "png", Size(36, 36)), touchPriority() - 2)) {
        close->setPosition(t.width - close->getContentSize().width / 2, t.height / 2);
        title->addChild(close, kCloseTag, kCloseTag);
    }
    content->addChild(title, kTitleTag, kTitleTag);

    Node* counter = frame("ks03.png", "forGui/ks", Size(screen_kit::kDesignWidth - 20, 48));
    const Size c = counter->getContentSize();
    counter->setPosition(size.width / 2, size.height - t.height - 4 - c.height / 2);
    static const char* const kTitles[] = {"Addition_Card_Str", "Addition_Equipment_Str", "Addition_Item_Str"};
    // kTitles has three entries, so m_forGui is held to 0 to 2 before it is used as an index.
    const int titleIndex = cards_kit::clampIndex(m_forGui, 0, 2);
    if (LabelTTF* heading = label(LocalizedString(kTitles[titleIndex]), 14, Color3B{255, 255, 255})) {
        heading->setPosition(c.width / 2, c.height - 16);
        counter->addChild(heading, kCounterTitleTag, kCounterTitleTag);
    }
    if (LabelTTF* count = label("", 14, Color3B{0, 0, 0}))
        counter->addChild(count, kCounterTextTag, kCounterTextTag);
    content->addChild(counter, kCounterTag, kCounterTag);
    // Called once the text label is a child of the counter, since it finds that label by tag; it
    // also gives the label its position.
    setExplainForm(counter, m_memberNum, m_maxNums);

    const float listTop = size.height - t.height - 4 - c.height;
    if (m_rows.empty()) {
        // The note takes the list's tag but holds no table, so table() returns null and the
        // methods that redraw cells do nothing.
        if (LabelTTF* nothing = label(LocalizedString("Knapsack_Nothing_Str"), 18, Color3B{255, 255, 255})) {
            nothing->setPosition(size.width / 2, size.height / 2);
            content->addChild(nothing, kListTag, kListTag);
        }
    } else {
        const float listWidth = size.width - 16 - extra;
        // Leaves 38 free below the list: 22 for the bottom row and a gap of 16. A listTop of 330
        // gives a height of 292.
        const float listHeight = listTop - 16 - 22;
        // Has to be set before reloadData, because refillRowForm reads it for the icon buttons'
        // touch area while cells are being made.
        m_listHeight = listHeight;
        LayerColor* holder = LayerColor::create(Color4B{0, 0, 0, 0}, listWidth, listHeight);
        holder->setPosition((size.width - listWidth) / 2, 16 + 22);
        TableView* list = TableView::create(this, Size(listWidth, listHeight));
        list->setDirection(kScrollViewDirectionVertical);
        list->setVerticalFillOrder(kTableViewFillTopDown);
        list->setDelegate(this);
        list->setTouchPriority(prio);
        holder->addChild(list, 0, 0);
        content->addChild(holder, kListTag, kListTag);
        list->reloadData();
    }

    LayerColor* bottom = LayerColor::create(Color4B{0, 0, 0, 0}, size.width - extra, 22);
    bottom->setPosition(extra / 2, 0);
    const Size b = bottom->getContentSize();
    static const char* const kLabels[] = {"forGui/f83", "forGui/f84"};
    // Runs parallel to kLabels: index 0 is quick select and index 1 confirm, so a change to one
    // array needs the same change in the other.
    const SEL_MenuHandler handlers[] = {menu_selector(GameAddition::onScreeningCallback),
                                        menu_selector(GameAddition::onSureItemCallback)};
    for (int i = 0; i < 2; ++i) {
        Node* face = picture("forGui/b7", "png", Size(90, 30));
        Node* text = picture(kLabels[i], "png", Size(40, 16));
        text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
        face->addChild(text, 1);
        if (Button* button = screen_kit::faceButton(this, handlers[i], face, prio)) {
            // The centres fall at one and three quarters of the row's width: 75 and 225 for a row
            // 300 wide.
            button->setPosition(b.width * static_cast<float>(2 * i + 1) / 4, b.height / 2);
            bottom->addChild(button, i == 0 ? kScreeningTag : kSureTag, i == 0 ? kScreeningTag : kSureTag);
        }
    }
    content->addChild(bottom, kBottomTag, kBottomTag);
    // Comes last because it measures the first cell and the confirm button, which have to exist by
    // then.
    writeGuideRects();
}

// Measures the controls as they are placed now and stores their boxes with the guide. The same box
// is written for each step that points at a control, and nothing is written outside the tutorial
// or for an empty list.
void GameAddition::writeGuideRects() {
    TutorialGuide& guide = tutorialGuide();
    if (!guide.isGuiding() || m_rows.empty())
        return;
    TableView* list = table();
    TableViewCell* first = list != nullptr ? list->cellAtIndex(0) : nullptr;
    Node* form = first != nullptr ? child(first, kRowFormTag) : nullptr;
    // The first row is marked only in a card list, and only while its cell exists; the confirm
    // button is marked in either case.
    if (m_rows.front().kind == AdditionItem::kCard && form != nullptr) {
        const Rect box = screen_kit::guideBox(form);
        for (GuideSlot slot : {GuideSlot::PickerFirstCard10_6, GuideSlot::PickerFirstCard15_6})
            guide.setGuideRect(slot, box);
    }
    // The card steps point at the confirm button, where the player confirms the ticked card.
    Node* sure = confirmButton();
    if (sure == nullptr)
        return;
    const Rect box = screen_kit::guideBox(sure);
    for (GuideSlot slot : {GuideSlot::PickerConfirm10_7, GuideSlot::PickerConfirmUnread10, GuideSlot::PickerConfirm15_7,
                           GuideSlot::PickerConfirmUnread15})
        guide.setGuideRect(slot, box);
}

Node* GameAddition::confirmButton() const {
    return child(child(getChildByTag(kContentTag), kBottomTag), kSureTag);
}

std::int32_t GameAddition::entryId(int index) const {
    // 0 is also the id of a user-defined row, so the result alone doesn't tell a bad index from
    // such a row.
    if (index < 0 || index >= entryCount())
        return 0;
    return m_rows[static_cast<std::size_t>(index)].id;
}

bool GameAddition::entrySelected(int index) const {
    if (index < 0 || index >= entryCount())
        return false;
    return m_rows[static_cast<std::size_t>(index)].selected;
}

void GameAddition::setEntrySelected(int index, bool selected) {
    if (index < 0 || index >= entryCount())
        return;
    // Changes only the row: the limit is not checked, and neither the tick nor the counter is
    // redrawn. markRow and refreshCounter do those parts.
    m_rows[static_cast<std::size_t>(index)].selected = selected;
}

// Searches the cells that exist at the moment and compares the id each one shows. Cells are reused
// while scrolling, so the label and not the cell tells which row is on display; a row scrolled out
// of view gives null.
Node* GameAddition::rowShowing(std::int32_t id) const {
    TableView* list = table();
    if (list == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        TableViewCell* cell = list->cellAtIndex(static_cast<unsigned int>(i));
        Node* form = child(cell, kRowFormTag);
        auto* idLabel = dynamic_cast<LabelTTF*>(child(form, kRowIdTag));
        if (idLabel != nullptr && std::atoi(idLabel->getString().c_str()) == id)
            return form;
    }
    return nullptr;
}

void GameAddition::markRow(Node* row, int index, bool selected) {
    if (index < 0 || index >= entryCount())
        return;
    // Draws the given state without storing it. If the row's own flag differs, the next refill of
    // the cell shows the flag again.
    setSomeOneItemForm(row, m_rows[static_cast<std::size_t>(index)], selected);
}

// Follows the path buildScreen laid: content, the holder under kListTag, and the table as its
// child 0. Null before the build and for an empty list.
TableView* GameAddition::table() const {
    return dynamic_cast<TableView*>(child(child(getChildByTag(kContentTag), kListTag), 0));
}

// ---- rows ----

Size GameAddition::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kRowWidth, kRowHeight);
}

unsigned int GameAddition::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned int>(m_rows.size());
}

TableViewCell* GameAddition::tableCellAtIndex(TableView* list, unsigned int idx) {
    if (idx >= m_rows.size())
        return nullptr;
    // The row is only read here. What a cell shows, the tick included, comes from m_rows each
    // time, so scrolling away and back loses nothing.
    const AdditionItem& row = m_rows[idx];
    TableViewCell* cell = list->dequeueCell();
    if (cell != nullptr) {
        // A reused cell is refilled, not rebuilt.
        refillRowForm(child(cell, kRowFormTag), row);
        return cell;
    }
    cell = TableViewCell::create();
    Node* form = makeRowForm(row);
    // Placed once when the cell is made; a reused cell keeps its form and position and only has
    // the contents exchanged.
    form->setPosition((list->getViewSize().width - kRowWidth) / 2, 0);
    cell->addChild(form, kRowFormTag, kRowFormTag);
    return cell;
}

Node* GameAddition::makeRowForm(const AdditionItem& row) {
    Node* form = Node::create();
    form->setContentSize(Size(kRowWidth, kRowHeight));
    Node* back = frame("ks01.png", "forGui/ks", Size(kRowWidth, kRowHeight));
    back->setPosition(kRowWidth / 2, kRowHeight / 2);
    // Added without one of the row tags, so refillRowForm leaves the background in place when it
    // clears the rest.
    form->addChild(back, -1);
    refillRowForm(form, row);
    return form;
}

void GameAddition::refillRowForm(Node* form, const AdditionItem& row) {
    if (form == nullptr)
        return;
    // A reused form still holds the children of the row it showed before. They have to go first,
    // or the old and the new would lie on top of each other under the same tags.
    for (int tag :
         {kRowIconTag, kRowValuesTag, kRowTextTag, kRowTickTag, kRowNameTag, kRowStateTag, kRowIdTag, kIconButtonTag})
        form->removeChildByTag(tag, true);
    // At most one of the two is set: cardOf answers for card rows and itemOf for the others. Both
    // can be null, so each use below tests them.
    const Card_Details* card = cardOf(row);
    const Item_Details* item = itemOf(row);
    const int prio = controlPriority();

    Node* icon = row.userDefined ? picture("frame/unload", "png", kIconSize) : Node::create();
    if (!row.userDefined) {
        icon->setContentSize(kIconSize);
        icon->ignoreAnchorPointForPosition(false);
        icon->setAnchorPoint(Point(0.5f, 0.5f));
        // The name has room for one digit after the 0, so the star is held to 0 to 9.
        Node* iconFrame =
            picture(strFormat("frame/icmnCase0%d", cards_kit::clampIndex(row.star, 0, 9)).c_str(), "png", kIconSize);
        iconFrame->setPosition(kIconSize.width / 2, kIconSize.height / 2);
        icon->addChild(iconFrame, 0);
        // Without a card or item the image id falls back to 0, as the level does below.
        const int small = card != nullptr ? card->S : (item != nullptr ? item->S : 0);
        Node* thumb = picture(strFormat("cThumbnails/cThumbnails_%d", small).c_str(), "png", Size(48, 48));
        thumb->setPosition(kIconSize.width / 2, kIconSize.height / 2);
        icon->addChild(thumb, 1);
        const int level = card != nullptr ? card->level : (item != nullptr ? item->level : 0);
        if (LabelTTF* digits = label(strFormat("%d", level), 10, Color3B{255, 255, 255})) {
            digits->setPosition(12, 8);
            icon->addChild(digits, 2);
        }
    }
    const float iconWidth = icon->getContentSize().width;
    icon->setPosition(12 + iconWidth / 2, kRowHeight / 2);
    form->addChild(icon, kRowIconTag, kRowIconTag);
    if (!row.userDefined) {
        const SEL_MenuHandler view = row.kind == AdditionItem::kCard ? menu_selector(GameAddition::onViewCardCallback)
                                                                     : menu_selector(GameAddition::onViewItemCallback);
        // An empty face of the icon's size: the icon is drawn separately and the button only adds
        // the touch area over it.
        Node* face = Node::create();
        face->setContentSize(kIconSize);
        if (Button* button = screen_kit::faceButton(this, view, face, prio)) {
            // Only where the list shows its rows.
            const float width = Director::getInstance()->getWinSize().width;
            button->setViewRect(Rect(0, kListViewBottom, width, m_listHeight));
            button->setPosition(icon->getPosition());
            form->addChild(button, kIconButtonTag, kIconButtonTag);
        }
    }

    Node* values = Node::create();
    values->setContentSize(Size(80, 32));
    values->setPosition(iconWidth + 12, 8);
    if (card != nullptr) {
        const std::string lines[] = {strFormat("%s %d", LocalizedString("Life_Str"), card->life),
                                     strFormat("%s %d", LocalizedString("Attack_Str"), card->attack)};
        for (int i = 0; i < 2; ++i) {
            if (LabelTTF* line = label(lines[i], 14, Color3B{0, 0, 0})) {
                line->setAnchorPoint(Point(0, 0));
                // Life is at y = 0 and attack above it at y = 16, since y counts upwards.
                line->setPosition(4, 16.0f * static_cast<float>(i));
                values->addChild(line, i, i);
            }
        }
    } else if (item != nullptr && row.kind == AdditionItem::kAttributeItem) {
        // Counts the labels made and not the entries gone through, so one that fails leaves no
        // gap. The lines stand at y = 4, 16, 28 and so on.
        int line = 0;
        for (const IntroduceStruct& entry : item->attributeVec) {
            LabelTTF* text = label(strFormat("%s:%d", entry.headline.c_str(), entry.values[0]), 12, Color3B{0, 0, 0});
            if (text == nullptr)
                continue;
            text->setAnchorPoint(Point(0, 0));
            text->setPosition(0, 12.0f * static_cast<float>(line) + 4);
            values->addChild(text, line, line);
            ++line;
        }
    }
    const bool appraised = item != nullptr && item->authenticate == 1;
    // The values and the resume text share one place, and visibility decides between them. Cards
    // and appraised gear show their values, gear not yet appraised shows the text instead, and a
    // text item has no value lines, so only its text is seen. A user-defined row shows neither.
    values->setVisible(!row.userDefined && (row.kind != AdditionItem::kAttributeItem || appraised));
    form->addChild(values, kRowValuesTag, kRowValuesTag);

    const std::string resume = row.userDefined
                                   ? std::string("nothing")
                                   : getUTF8String(item != nullptr ? item->resumeStr : std::string(), kResumeChars);
    if (LabelExtHTML* text = LabelExtHTML::create(richBlock(resume, Color3B{0, 0, 0}), Size(168, 32), 0, kUiFont, 12,
                                                  Color3B{0, 0, 0}, prio, false, 1.0f)) {
        text->setPosition(iconWidth + 12, 8);
        text->setVisible(!row.userDefined && ((row.kind == AdditionItem::kAttributeItem && !appraised) ||
                                              row.kind == AdditionItem::kTextItem));
        form->addChild(text, kRowTextTag, kRowTextTag);
    }

    std::string name;
    if (card != nullptr) {
        name = richBlock(card->nickName, screen_kit::starColour(row.star));
    } else if (item != nullptr && row.kind == AdditionItem::kAttributeItem) {
        const std::string quality =
            appraised ? LocalizedString(strFormat("Quality_Str_%d", cards_kit::clampIndex(item->quality, 0, 5)).c_str())
                      : std::string();
        // Gear that is not appraised has no quality word and gets a neutral grey for it, while its
        // name keeps the star's colour.
        const Color3B qualityColour = appraised ? screen_kit::qualityColour(item->quality) : Color3B{166, 166, 166};
        name = richBlock(quality, qualityColour) + richBlock(item->nickName, screen_kit::starColour(row.star));
    } else if (item != nullptr) {
        name = richBlock(item->nickName, screen_kit::starColour(row.star));
    }
    // The filler text is for a row whose card or item was not found, so that the label is never
    // made from an empty string.
    if (LabelExtHTML* nameLine = LabelExtHTML::create(name.empty() ? std::string("unkonw") : name, kUiFont, 14,
                                                      Color3B{255, 255, 255}, prio, false, 1.0f)) {
        nameLine->setAnchorPoint(Point(0, 0.5f));
        nameLine->setPosition(iconWidth + 16, 56);
        nameLine->setVisible(!row.userDefined);
        form->addChild(nameLine, kRowNameTag, kRowNameTag);
    }

    // appraised is true only when there is an item, so item is read only when it is there. A state
    // of 1 gives "ksis_1.png", while -1 selects "ksau.png".
    const int state = card != nullptr ? card->EDU[0] : (appraised ? item->useStatus : -1);
    Node* stateFrame =
        frame(state >= 0 ? strFormat("ksis_%d.png", state) : std::string("ksau.png"), "forGui/ks", Size(30, 20));
    stateFrame->setVisible(false);
    form->addChild(stateFrame, kRowStateTag, kRowStateTag);
    // The invisible link from a cell back to its row: taps, rowShowing and the icon buttons read
    // the id from this text. Without the label the row can't be tapped or viewed.
    if (LabelTTF* id = label(strFormat("%d", row.id), 10, Color3B{0, 0, 0})) {
        id->setVisible(false);
        form->addChild(id, kRowIdTag, kRowIdTag);
    }
    setSomeOneItemForm(form, row, row.selected);
}

// Draws the tick from the selected argument alone and leaves the row's flag untouched. Taking the
// old tick off first lets it be called any number of times on one form.
void GameAddition::setSomeOneItemForm(Node* rowNode, const AdditionItem&, bool selected) {
    if (rowNode == nullptr)
        return;
    rowNode->removeChildByTag(kRowTickTag, true);
    Node* tick = Node::create();
    tick->setContentSize(Size(24, 24));
    tick->ignoreAnchorPointForPosition(false);
    tick->setAnchorPoint(Point(0.5f, 0.5f));
    if (Node* sprite = screen_kit::halfPicture("forGui/pair03", selected)) {
        tick->setContentSize(sprite->getContentSize());
        sprite->setPosition(tick->getContentSize().width / 2, tick->getContentSize().height / 2);
        tick->addChild(sprite);
    }
    // The tick's state without art: a visible mark child only when ticked.
    Node* mark = Node::create();
    mark->setVisible(selected);
    tick->addChild(mark, 1, 1);
    const Size t = tick->getContentSize();
    // Measured from the row's right edge with a margin of 20; at the 24 x 24 fallback size the
    // tick's centre is 32 above the lower edge.
    tick->setPosition(kRowWidth - 20 - t.width / 2, t.height / 2 + 20);
    rowNode->addChild(tick, kRowTickTag, kRowTickTag);
}

void GameAddition::setExplainForm(Node* counterPanel, int ticked, int maximum) {
    auto* text = dynamic_cast<LabelTTF*>(child(counterPanel, kCounterTextTag));
    if (text == nullptr)
        return;
    text->setString(strFormat("%d / %d", ticked, maximum));
    // Positioned anew after each change, because y depends on the label's height. The label was
    // found inside the panel, so the panel can't be null here.
    text->setPosition(counterPanel->getContentSize().width / 2, text->getContentSize().height / 2 + 4);
}

// Does two things: stores the number of ticked rows in m_memberNum and tells whether the limit is
// reached. With a limit of 5, four ticks give false and five give true. The label on screen is not
// touched; refreshCounter does both.
bool GameAddition::sumMember(const std::vector<AdditionItem>& rows, int limit) {
    int ticked = 0;
    for (const AdditionItem& row : rows)
        ticked += row.selected ? 1 : 0;
    setMemberNum(static_cast<std::int16_t>(ticked));
    return ticked >= limit;
}

void GameAddition::refreshCounter() {
    sumMember(m_rows, m_maxNums);
    setExplainForm(child(getChildByTag(kContentTag), kCounterTag), m_memberNum, m_maxNums);
}

void GameAddition::redrawVisibleTicks() {
    TableView* list = table();
    if (list == nullptr)
        return;
    // A row without a cell is passed over; it gets the right tick from its flag when refillRowForm
    // next fills a cell for it.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (TableViewCell* cell = list->cellAtIndex(static_cast<unsigned int>(i)))
            setSomeOneItemForm(child(cell, kRowFormTag), m_rows[i], m_rows[i].selected);
    }
}

// Returns the first row with that id, or -1, which callers have to test before using it as an
// index.
int GameAddition::rowIndexForId(std::int32_t id) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

void GameAddition::tableCellTouched(TableView*, TableViewCell* cell) {
    auto* idLabel = dynamic_cast<LabelTTF*>(child(child(cell, kRowFormTag), kRowIdTag));
    if (idLabel == nullptr)
        return;
    // Goes by the id shown in the cell rather than by a position, so it stays right for cells that
    // have been reused.
    const int index = rowIndexForId(std::atoi(idLabel->getString().c_str()));
    if (index >= 0)
        tapRow(index);
}

void GameAddition::tapRow(int index) {
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    AdditionItem& row = m_rows[static_cast<std::size_t>(index)];
    // Counted before the tap takes effect. With a limit of 3 and three ticks, tapping a ticked row
    // still unticks it and leaves two, while tapping another one shows the tip and changes
    // nothing.
    const bool full = sumMember(m_rows, m_maxNums);
    if (!full || row.selected) {
        row.selected = !row.selected;
    } else if (m_maxNums > 1) {
        GameWorld* world = GameWorld::running();
        // The tip needs a running world with a layer to carry it; without them the tap is refused
        // just the same, only without the message.
        Node* layer = world != nullptr ? world->getShowingExtForm() : nullptr;
        GameTip* tip = layer != nullptr ? GameTip::create() : nullptr;
        if (tip != nullptr) {
            tip->gameInit(LocalizedString("Select_Options_Full"), kTipSeconds);
            const Size window = Director::getInstance()->getWinSize();
            tip->setPosition(window.width / 2, window.height / 2);
            layer->addChild(tip);
        }
        return;
    } else {
        // Single choice: the tick moves from the row that has it.
        for (AdditionItem& other : m_rows)
            other.selected = false;
        row.selected = true;
        // Needed because the tick has also left another row, and the redraw further down covers
        // only the tapped one.
        redrawVisibleTicks();
    }
    if (TableView* list = table()) {
        if (TableViewCell* cell = list->cellAtIndex(static_cast<unsigned int>(index)))
            setSomeOneItemForm(child(cell, kRowFormTag), row, row.selected);
    }
    // Comes after the flags have changed, since the number shown is counted afresh from them.
    refreshCounter();
    m_previousIndex = index;
}

// ---- quick select ----

void GameAddition::onScreeningCallback(Object*) {
    // Removes a popup still open from an earlier press, so at most one exists under this tag.
    removeChildByTag(kQuickSelectTag, true);
    GameAdditionExt* popup = GameAdditionExt::create(Rect(), controlPriority(), true);
    if (popup == nullptr)
        return;
    // The last list holds the numbers that come back as the option in onScreeningOptionCallback,
    // so it has to match the cases tested there.
    popup->makeScreeningMenu(3, "forGui/f126", {"", "", ""}, {"forGui/f85", "forGui/f86", "forGui/f87"}, {0, 1, 2});
    popup->setGameAdditionExtDelegate(this);
    addChild(popup, kQuickSelectTag, kQuickSelectTag);
}

void GameAddition::onScreeningOptionCallback(GameAdditionExt* popup, int option) {
    // The choice is applied first and the popup removed afterwards; the popup may be null, in
    // which case only the ticks change.
    onScreeningOptionCallback(static_cast<char>(option));
    if (popup != nullptr)
        popup->removeFromParent();
}

// Replaces the current choice: every tick is cleared, then rows are taken from the top until
// m_maxNums is reached. As the rows are sorted, the highest matching ones come first. With stars
// 5, 4, 4, 3 and a maximum of 2, option 0 ticks the first two rows and option 1 only the last.
void GameAddition::onScreeningOptionCallback(char option) {
    for (AdditionItem& row : m_rows)
        row.selected = false;
    int ticked = 0;
    for (AdditionItem& row : m_rows) {
        if (ticked >= m_maxNums)
            break;
        // A user-defined row stands for an action and not for an owned card or item, so quick
        // select passes it by and it stays unticked.
        if (row.userDefined)
            continue;
        bool take = false;
        if (option == 0)
            take = row.star >= 4;
        else if (option == 1)
            take = row.star <= 3;
        else if (option == 2)
            take = true;
        if (option == 1 && take)
            log("item_Details->star = %d", row.star);
        if (!take)
            continue;
        row.selected = true;
        ++ticked;
    }
    redrawVisibleTicks();
    refreshCounter();
}

// ---- viewing ----

int GameAddition::rowIndexForSender(Object* sender) const {
    auto* button = dynamic_cast<Node*>(sender);
    // The icon button is a direct child of the row form, next to the id label. Nesting the button
    // deeper would break this lookup and give -1.
    Node* form = button != nullptr ? button->getParent() : nullptr;
    auto* idLabel = dynamic_cast<LabelTTF*>(child(form, kRowIdTag));
    return idLabel != nullptr ? rowIndexForId(std::atoi(idLabel->getString().c_str())) : -1;
}

// Opens the card's detail view over the picker. Nothing opens without a matching row, a running
// world and a layer to add the view to, or when the card isn't found.
void GameAddition::onViewCardCallback(Object* sender) {
    const int index = rowIndexForSender(sender);
    GameWorld* world = GameWorld::running();
    if (index < 0 || world == nullptr || world->getShowingExtForm() == nullptr)
        return;
    Card_Details* card = GameData::getInstance()->getOneCard(m_rows[static_cast<std::size_t>(index)].id);
    GameCardsDetail* detail = card != nullptr ? GameCardsDetail::create() : nullptr;
    if (detail == nullptr)
        return;
    // Below the list (the picker's priority - 1), so the view stays modal over it.
    detail->setMenuHandlerPriorityAsRewrite(touchPriority() - 2);
    detail->gameInit(1, card, 0, 0, false);
    detail->setfullScreen(false, false, true);
    detail->setOriginal(false, false, true);
    detail->setPosition(0, 0);
    world->getShowingExtForm()->addChild(detail);
}

void GameAddition::onViewItemCallback(Object* sender) {
    const int index = rowIndexForSender(sender);
    GameWorld* world = GameWorld::running();
    if (index < 0 || world == nullptr || world->getShowingExtForm() == nullptr)
        return;
    // Items go through WorldScreens with a filled-in request instead of a view made here, but the
    // row lookup and the early exits work as for cards.
    GoodsDetailOpening opening;
    opening.channel = 1;
    opening.item = GameData::getInstance()->getOneGoods(m_rows[static_cast<std::size_t>(index)].id);
    if (opening.item == nullptr)
        return;
    // Below the list (the picker's priority - 1), so the view stays modal over it.
    opening.menuPriority = touchPriority() - 2;
    WorldScreens::showGoodsDetail(opening);
}

// ---- confirm and close ----

std::vector<int> GameAddition::tickedIds() const {
    // In list order and without padding; sendPurpose extends a copy to a fixed length where a
    // request wants one.
    std::vector<int> ids;
    for (const AdditionItem& row : m_rows) {
        if (row.selected)
            ids.push_back(row.id);
    }
    return ids;
}

void GameAddition::sendPurpose() {
    // When no variate was bundled a default one stands in, so the cases below can read its fields
    // without a test.
    const BundledVariate variate = m_variates.empty() ? BundledVariate() : m_variates.front();
    // Purposes 0 and 5 send MaxNums ids, zeros where nothing is ticked.
    std::vector<int> padded = tickedIds();
    // Two ticked ids 11 and 12 with a maximum of 5 become 11, 12, 0, 0, 0. A negative maximum is
    // raised to 0 first, since converted to an unsigned size it would ask for an enormous vector.
    padded.resize(static_cast<std::size_t>(std::max<int>(m_maxNums, 0)), 0);
    // The loop runs on to the end, so this is the lowest ticked row in the list. It points into
    // m_rows, which must not change while the request is put together.
    const AdditionItem* last = nullptr;
    for (const AdditionItem& row : m_rows) {
        if (row.selected)
            last = &row;
    }
    switch (m_channel) {
    case kRefine:
        GameGc::show(10511);
        GameApp::send_Equipment_Refine_Add(m_firstKeptItem, padded);
        return;
    case kEquipment: {
        // Nothing ticked means no request here, but onSureItemCallback closes the picker all the
        // same.
        if (last == nullptr)
            return;
        // Only a user-defined row tagged "undown" sends operation 1; any other row sends the
        // bundled kind. The item is then heldId, because the row's own id is 0.
        const bool takeOff = last->userDefined && last->tag == "undown";
        const int item = last->userDefined ? last->heldId : last->id;
        GameGc::show(10550);
        GameApp::send_Equipment_Operate(takeOff ? 1 : variate.kind, static_cast<char>(variate.seat), variate.targetId,
                                        item);
        return;
    }
    case kEnrollment:
        if (last == nullptr)
            return;
        GameGc::show(10162);
        GameApp::send_Data_Troops_Enrollment(static_cast<char>(variate.seat), last->id, variate.kind);
        return;
    case kIntensify:
        // 10601 is also the reply number that addCardsRoutes ties to
        // GameCIntensify::recv_Card_Intensify_Add, so the two have to stay equal.
        GameGc::show(10601);
        GameApp::send_Card_Intensify_Add(variate.targetId, padded);
        return;
    case kDecomposition: {
        // This request gets the ticked ids alone, without zeros, and is not sent when there are
        // none.
        const std::vector<int> ids = tickedIds();
        if (ids.empty())
            return;
        GameGc::show(10710);
        GameApp::send_Decomposition_Sure(variate.kind, ids);
        return;
    }
    default:
        return;
    }
}

void GameAddition::restoreBarsAndClose() {
    // The bars are restored while the picker is still in the tree. Leaving the parent comes last
    // because it may give up the final reference to the picker.
    restoreBars();
    removeAllChildrenWithCleanup(true);
    removeFromParent();
}

void GameAddition::onSureItemCallback(Object*) {
    // Holds the picker while it takes itself off its parent; otherwise it could be destroyed with
    // this method still running. For the same reason release has to stay the last statement.
    retain();
    // Sent before closing, while the rows and variates the request is read from are still in
    // place.
    sendPurpose();
    restoreBarsAndClose();
    release();
}

void GameAddition::onCloseCallback(Object*) {
    // Closing sends nothing, so the ticks are dropped with the picker; without a running world
    // only the sound is left out.
    if (GameWorld* world = GameWorld::running())
        world->playSound(500);
    retain();
    restoreBarsAndClose();
    release();
}
