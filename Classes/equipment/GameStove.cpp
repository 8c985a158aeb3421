/*
 * Shows what the player owns, cards or equipment, as a scrolling list under a title and a header
 * with the shown count against the capacity. gameInit builds the node tree once for a kind, and
 * onRefreshInterface later rewrites the same nodes in place. Both first store the kind and rebuild
 * the id lists, because the header and the table callbacks read those members and not arguments.
 * Nodes are found again by tag from the content layer, so a part has to be added to it before the
 * code that fills that part runs.
 */
#include "equipment/GameStove.h"

#include "equipment/BagSort.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Item_Details.h"
#include "model/records/Variable_Const.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

using namespace engine;
using screen_kit::child;
using screen_kit::label;
using screen_kit::picture;

namespace {

// Used for the screen itself and the hide switch; the table, the header text and the close button
// take kPriority instead.
constexpr int kTouchPriority = -128;
constexpr int kCloseSound = 500;
constexpr float kOrnamentY = 16;
// The list panel's bottom below the content's, and the table's above the panel's.
constexpr float kPanelY = -24;
constexpr float kTableY = 4;
const Color3B kBlack{0, 0, 0};
const Color3B kWhite{255, 255, 255};

// A kind that is neither cards nor materials gets the equipment heading; capacity falls back the
// same way.
const char* headerKey(char kind) {
    if (kind == GameStove::kCardsKind)
        return "Knapsack_Hotel_Str";
    if (kind == GameStove::kMaterialsKind)
        return "Knapsack_MaterialBox_Str";
    return "Knapsack_EquipBox_Str";
}

} // namespace

void registerGameStoveScreen() {
    registerScreen<GameStove>(&WorldScreens::stove);
}

GameStove* GameStove::create() {
    return createAutoreleased<GameStove>();
}

GameStove::GameStove() : HubScreen({kTouchPriority, kPriority}) {}

GameStove::~GameStove() {
    clearMemory();
    log("~GameStove");
}

bool GameStove::init() {
    // The 29.5 is repeated in listBottom, so change both together.
    return initWithBaseLayers(99, 29.5f, Color4B{0, 0, 125, 125}, kContentTag);
}

Node* GameStove::content() const {
    return getChildByTag(kContentTag);
}

// Looked up on each call and not stored, since gameInit removes every child of the content layer
// and a kept pointer would dangle. Null until the list panel has been added.
TableView* GameStove::table() const {
    // The empty text shares the panel's tag: look past it.
    Node* layer = content();
    if (layer == nullptr)
        return nullptr;
    for (Node* node : layer->getChildren())
        if (node->getTag() == kListTag)
            if (auto* view = dynamic_cast<TableView*>(child(node, kTableTag)))
                return view;
    return nullptr;
}

void GameStove::clearMemory() {
    // The kind and the hide switch are left alone, so a rebuild keeps the player's choice.
    for (auto* list : {&m_equipAll, &m_materials, &m_cardsAll, &m_equipFree, &m_cardsFree})
        list->clear();
}

int GameStove::capacity() const {
    const Variable_Const* held = GameData::getInstance()->variable_Const.get();
    // Stands in with its default limits while no record is held, so the header can still show a
    // capacity.
    const Variable_Const fallback;
    const Variable_Const* limits = held != nullptr ? held : &fallback;
    if (m_forGui == kCardsKind)
        return limits->get(Variable_Const::kCardCapacity);
    if (m_forGui == kMaterialsKind)
        return limits->get(Variable_Const::kMaterialsCapacity);
    return limits->get(Variable_Const::kEquipmentCapacity);
}

// ---- the lists ----

void GameStove::classify() {
    bag_sort::EquipmentLists lists = bag_sort::equipmentLists();
    m_equipAll = std::move(lists.all);
    m_equipFree = std::move(lists.free);
}

// Appends without clearing, so a second call on a filled list would double every card; buildLists
// clears first. Entries with a null card are skipped.
void GameStove::assignment() {
    for (const auto& [id, card] : GameData::getInstance()->myCardsKnapsack)
        if (card)
            m_cardsAll.push_back(id);
}

// Materials go through the same sorting as equipment. Any other kind leaves the lists empty.
void GameStove::buildLists(char kind) {
    clearMemory();
    if (kind == kCardsKind)
        assignment();
    else if (kind == kEquipmentKind || kind == kMaterialsKind)
        classify();
}

// ---- building ----

float GameStove::titleBottom() const {
    Node* title = child(content(), kTitleTag);
    const float height = title != nullptr ? title->getContentSize().height : 40;
    return content()->getContentSize().height - height + 20;
}

// Returns false, with nothing built, when the content layer is missing. It may be called again on
// a built screen, because the old children are removed first.
bool GameStove::gameInit(char kind) {
    Node* layer = content();
    if (layer == nullptr)
        return false;
    // Comes before any building: the heading, the capacity and the switch's visibility all depend
    // on it.
    setForGui(kind);
    log("m_type = %d", kind);
    layer->removeAllChildrenWithCleanup(true);
    // The title and header plates are frames of this atlas, so it is loaded before they are made.
    screen_kit::loadAtlas(kAtlas);
    const Size size = layer->getContentSize();
    const Size window = Director::getInstance()->getWinSize();

    Node* backdrop = picture("forGui/d3", "jpg", Size(320, 480));
    screen_kit::centre(backdrop, Point(size.width / 2, size.height / 2));
    const Size b = backdrop->getContentSize();
    for (bool right : {false, true}) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        const Size o = bar->getContentSize();
        // Keeps each bar's outer edge 160 from the backdrop's middle, however wide the backdrop
        // is. With a backdrop 320 wide and bars 16 wide the centres are 8 and 312.
        const float x = right ? b.width / 2 + 160 - o.width / 2 : b.width / 2 - 160 + o.width / 2;
        bar->setPosition(x, b.height - o.height / 2);
        backdrop->addChild(bar);
    }
    // Here and below one constant serves as both draw order and tag, so renumbering a tag also
    // changes what covers what.
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = makeTitleForm();
    layer->addChild(title, kTitleTag, kTitleTag);
    const float t = titleBottom();
    screen_kit::place(title, Point(0.5f, 0), Point(size.width / 2, t));

    // When the content is as wide as the window, the window's width cancels out and the box stays
    // 300 wide: 480 - 20 - (480 - 320) = 300.
    Node* frameBox = screen_kit::scale9Box("forGui/squared6", Size(size.width - 20 - (window.width - 320), t + 88));
    screen_kit::place(frameBox, Point(0.5f, 0), Point(size.width / 2, -24));
    layer->addChild(frameBox, kFrameTag, kFrameTag);

    // Has to precede setExplainForm and the table's reload, which both count the ids.
    buildLists(kind);
    Node* header = makeExplainForm();
    // Tucks the header 20 under the title: with t at 460 and a header 36 high the bottom is 444
    // and the top 480.
    const float bottom = t - header->getContentSize().height + 20;
    screen_kit::place(header, Point(0.5f, 0), Point(size.width / 2, bottom));
    layer->addChild(header, kHeaderTag, kHeaderTag);
    // Finds the header by tag in the content layer, so it can only run after the addChild above.
    setExplainForm();

    // The panel starts at kPanelY, so with bottom at 444 it is 464 high and ends at 440, 4 below
    // the header.
    layer->addChild(makeListPanel(bottom + 20), kListTag, kListTag);
    const bool empty = kind == kCardsKind ? m_cardsAll.empty() : m_equipAll.empty();
    if (kind == kEquipmentKind && empty) {
        if (LabelTTF* nothing = label(LocalizedString("Stove_Nothing_Str"), 18, kWhite)) {
            nothing->setPosition(size.width / 2, size.height / 2);
            layer->addChild(nothing, kNothingTag, kNothingTag);
        }
    }
    Node* floor = picture("forGui/oSpace", "png", Size(320, 8));
    screen_kit::centre(floor, Point(size.width / 2, kOrnamentY));
    layer->addChild(floor, kOrnamentTag, kOrnamentTag);
    if (TableView* view = table())
        view->reloadData();
    return true;
}

Node* GameStove::makeTitleForm() {
    Node* plate = screen_kit::frame("ks00.png", kAtlas, Size(300, 40));
    const Size p = plate->getContentSize();
    Node* title = screen_kit::formOn(plate, Point(0.5f, 0.5f), kTitlePlateTag);
    Node* caption = picture("forGui/f65", "png", Size(80, 24));
    caption->setPosition(p.width / 2, p.height / 2 + 2);
    title->addChild(caption, kTitleCaptionTag, kTitleCaptionTag);
    Node* face = picture("forGui/commonality01", "png", Size(36, 36));
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameStove::onCloseCallback), face, kPriority)) {
        // Sets the button flush with the plate's right edge: 36 wide on a plate of 300, it is
        // centred at 282.
        close->setPosition(p.width - close->getContentSize().width / 2, p.height / 2);
        title->addChild(close, kTitleCloseTag, kTitleCloseTag);
    }
    return title;
}

// Name and count start as placeholders, and the switch's node starts empty; setExplainForm fills
// in all three.
Node* GameStove::makeExplainForm() {
    Node* plate = screen_kit::frame("ks03.png", kAtlas, Size(300, 36));
    const Size p = plate->getContentSize();
    Node* block = screen_kit::formOn(plate, Point(0.5f, 0.5f), 0);
    if (LabelExtHTML* name = LabelExtHTML::create(richBlock(" ", kWhite), Size(p.width - 16, 0), 0, kUiFont, 14, kWhite,
                                                  kPriority, false, 1.0f)) {
        name->setAnchorPoint(Point(0, 1));
        name->setPosition(16, p.height - 8);
        block->addChild(name, kHeaderNameTag, kHeaderNameTag);
    }
    if (LabelTTF* count = label("0 / 0", 14, kBlack)) {
        count->setAnchorPoint(Point(0.5f, 0));
        count->setPosition(p.width / 2, 4);
        block->addChild(count, kHeaderCountTag, kHeaderCountTag);
    }
    auto* toggle = new GameTableView(Rect(), kTouchPriority, false);
    // Gives up the reference taken by new; from addChild on, the block keeps the switch alive.
    toggle->autorelease();
    // Taps on the switch arrive in notifyForIndex.
    toggle->setTableViewdDelegate(this);
    toggle->setCurrentIndex(0);
    Node* node = Node::create();
    node->setContentSize(Size(60, 24));
    toggle->setContentSize(node->getContentSize());
    toggle->addChild(node, kSwitchNodeTag, kSwitchNodeTag);
    toggle->setPosition(8, 4);
    toggle->setVisible(m_forGui != kMaterialsKind);
    block->addChild(toggle, kSwitchTag, kSwitchTag);
    return block;
}

// Safe to repeat, as it replaces texts and never adds a second header. With 12 ids shown and a
// capacity of 50 the count reads "12 / 50".
void GameStove::setExplainForm() {
    Node* block = child(content(), kHeaderTag);
    if (block == nullptr)
        return;
    if (auto* name = dynamic_cast<LabelExtHTML*>(child(block, kHeaderNameTag)))
        name->setString(richBlock(LocalizedString(headerKey(m_forGui)), kWhite));
    screen_kit::setText(child(block, kHeaderCountTag),
                        fillNumbers("%d / %d", {static_cast<int>(shownIds().size()), capacity()}));
    Node* toggle = child(block, kSwitchTag);
    Node* node = child(toggle, kSwitchNodeTag);
    if (node == nullptr)
        return;
    // The node was found under the toggle, so the toggle needs no null check of its own here.
    toggle->setVisible(m_forGui != kMaterialsKind);
    // The half picture depends on m_iShow and the text on the kind, so both are made anew; without
    // the removal they would pile up.
    node->removeAllChildrenWithCleanup(true);
    Node* half = screen_kit::halfPicture("forGui/pair03", m_iShow == 1, Size(24, 24));
    const Size h = half->getContentSize();
    half->setPosition(h.width / 2, node->getContentSize().height / 2);
    node->addChild(half, kSwitchHalfTag, kSwitchHalfTag);
    const char* key = m_forGui == kCardsKind ? "Knapsack_isShow_Card_Str" : "Knapsack_isShow_Item_Str";
    if (LabelTTF* text = label(LocalizedString(key), 10, kBlack)) {
        text->setAnchorPoint(Point(0, 0.5f));
        text->setPosition(h.width, node->getContentSize().height / 2);
        node->addChild(text, kSwitchTextTag, kSwitchTextTag);
    }
}

Node* GameStove::makeListPanel(float height) {
    const Size size = content()->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    const float width = size.width - 16 - (window.width - 320);
    Node* panel = LayerColor::create(Color4B{125, 0, 0, 125}, width, height);
    // A layer ignores its anchor by default; without this the panel would be placed by its lower
    // left corner and stand half its width too far right.
    panel->ignoreAnchorPointForPosition(false);
    screen_kit::place(panel, Point(0.5f, 0), Point(size.width / 2, kPanelY));
    Node* cover = screen_kit::scale9Box("forGui/squared10", Size(width, height));
    cover->setPosition(width / 2, height / 2);
    panel->addChild(cover, 1, 1);
    // Stops a panel lower than 16 from giving the table a negative height. A panel of 464 gives
    // 448.
    m_listHeight = std::max(0.0f, height - 16);
    TableView* view = TableView::create(this, Size(width, m_listHeight));
    view->setDelegate(this);
    view->setTouchPriority(kPriority);
    view->setDirection(kScrollViewDirectionVertical);
    // Puts index 0 at the top; the scroll position set in onRefreshInterface relies on this order.
    view->setVerticalFillOrder(kTableViewFillTopDown);
    view->setPosition((width - kCellWidth) / 2, kTableY);
    panel->addChild(view, 2, kTableTag);
    return panel;
}

float GameStove::listBottom() const {
    // In window points, as the screen stands once grown in: the content layer sits 29.5 above the middle.
    const Size window = Director::getInstance()->getWinSize();
    const float contentHeight = content() != nullptr ? content()->getContentSize().height : 0;
    // With window and content both 480 high: 240 + 29.5 - 240 - 24 + 4 = 9.5.
    return window.height / 2 + 29.5f - contentHeight / 2 + kPanelY + kTableY;
}

// Needs a screen built by gameInit: parts that are not found are skipped, not created. The
// backdrop, the frame and the panel keep their size.
void GameStove::onRefreshInterface(char kind) {
    Node* layer = content();
    if (layer == nullptr)
        return;
    setForGui(kind);
    log("m_type = %d", kind);
    screen_kit::loadAtlas(kAtlas);
    buildLists(kind);
    const Size size = layer->getContentSize();
    const float t = titleBottom();
    if (Node* title = child(layer, kTitleTag))
        screen_kit::place(title, Point(0.5f, 0), Point(size.width / 2, t));
    setExplainForm();
    if (Node* header = child(layer, kHeaderTag))
        screen_kit::place(header, Point(0.5f, 0.5f), Point(size.width / 2, t - 4));
    if (TableView* view = table()) {
        view->reloadData();
        // Scrolls to the first row. In a view 448 high, rows totalling 1000 give an offset of
        // -552, and rows totalling 100 give 348, which holds a short list against the top. The
        // reload comes first because the offset depends on the new total height.
        view->setContentOffset(view->minContainerOffset());
    }
}

// ---- reply ----

void GameStove::recv_Data_Stove_Mod(ByteArray*, ActionId actionId) {
    log("------------------>recv_Data_Stove_Mod<--------------");
    clearMemory();
    // The reply's bytes are not read; the lists are rebuilt from the data already held, for the
    // kind on show.
    onRefreshInterface(m_forGui);
    GameGc::disappear(actionId, false);
}

// ---- the hide switch and the table ----

bool GameStove::notifyForIndex(GameTableView*, int, int) {
    // 1 means hiding is on, as the log texts say. The flip comes before the refresh, which draws
    // the switch from this value.
    m_iShow = m_iShow == 1 ? 0 : 1;
    log(m_iShow == 0 ? "不隐藏 " : "隐藏 ");
    clearMemory();
    onRefreshInterface(kEquipmentKind);
    return true;
}

Size GameStove::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

// Rows are counted from the same ids as the header's count, so the two agree after a refresh.
unsigned int GameStove::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned int>(shownIds().size());
}

TableViewCell* GameStove::tableCellAtIndex(TableView* view, unsigned int index) {
    const Size viewSize(Director::getInstance()->getWinSize().width, view->getViewSize().height);
    if (TableViewCell* cell = view->dequeueCell()) {
        // Cells handed back for reuse were made below, so the row is there under kRowTag and only
        // has to be rewritten for its new index.
        setOneItemFrom(cell->getChildByTag(kRowTag), static_cast<int>(index), viewSize);
        return cell;
    }
    TableViewCell* cell = TableViewCell::create();
    cell->addChild(makeOneItemFrom(static_cast<int>(index), viewSize), 0, kRowTag);
    return cell;
}

// ---- buttons ----

void GameStove::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    // Without a running world the tap does nothing, not even the sound.
    if (world == nullptr)
        return;
    world->playSound(kCloseSound);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}
