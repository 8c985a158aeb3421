/*
 * Supplies the panel's empty two-layer shell, its closing paths, its list delegates and the
 * building blocks for pages. A page starts by emptying the content layer, then places a background
 * with a transparent layer of the same size over it, and hangs its parts on that layer. The button
 * handlers here play a sound through the running world, adjust its bars where needed and end in
 * closeNow. The sweep list reads m_wipeOuts and a finished drag reorders m_seatCards, so both
 * vectors must be filled before their lists are used.
 */
#include "hub/GameExplain.h"

#include "hub/EntryScene.h"
#include "hub/ExplainArt.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"

#include "engine/Director.h"
#include "engine/LabelProtocol.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace engine;

GameExplain* GameExplain::create() {
    return createAutoreleased<GameExplain>();
}

GameExplain::GameExplain() : HubPanel("GameExplain") {}

GameExplain::~GameExplain() {
    clearMemory();
}

bool GameExplain::init() {
    if (!Layer::init())
        return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    const Size window = Director::getInstance()->getWinSize();
    // Both layers have alpha 0, so they draw nothing and serve as containers the size of the
    // window.
    addChild(LayerColor::create(Color4B{128, 0, 0, 0}, window.width, window.height), 0, kBackLayerTag);
    LayerColor* content = LayerColor::create(Color4B{0, 128, 12, 0}, window.width, window.height);
    screen_kit::centre(content, Point(window.width / 2, window.height / 2));
    addChild(content, 1, kContentLayerTag);
    return true;
}

void GameExplain::onExit() {
    unscheduleAllSelectors();
    stopAllActions();
    Layer::onExit();
}

void GameExplain::setBundledVariate(const std::string& paragraph) {
    m_paragraphs.push_back(paragraph);
}

void GameExplain::clearMemory() {
    m_paragraphs.clear();
    m_seatCards.clear();
}

// ---- touches ----

bool GameExplain::ccTouchBegan(Touch*, Event*) {
    log("GameExplain---->ccTouchBegan");
    log("%s", "");
    // Returning true claims the touch for the panel.
    return true;
}

// ---- closing ----

void GameExplain::playSound(int number) const {
    if (GameWorld* world = GameWorld::running())
        world->playSound(number);
}

void GameExplain::closeNow() {
    // Holds a reference for the length of the call, so the panel outlives the steps below even if
    // one of them drops the last other reference. Callers must not touch members after this
    // returns.
    RefPtr<GameExplain> keep(this);
    stopAllActions();
    unscheduleAllSelectors();
    HubPanel::closeNow();
}

void GameExplain::onCloseCallback(Object*) {
    playSound(kCloseSound);
    // Runs before closeNow, while the panel is still certain to exist. The handler below skips
    // this step and leaves the bars as they are.
    restoreBars();
    closeNow();
}

void GameExplain::onCloseCallback_No_Operation(Object*) {
    playSound(kCloseSound);
    closeNow();
}

void GameExplain::onCloseCallback_actionStop() {
    closeNow();
}

void GameExplain::onCartoonRecycle(Node* node, void*) {
    if (node != nullptr)
        node->removeFromParentAndCleanup(true);
}

// ---- top-up shortcuts ----

void GameExplain::gotoTopupAndClose(bool operation) {
    playSound(kClickSound);
    if (GameWorld* world = GameWorld::running()) {
        // The top-up page is opened only when it is not already up, but the bars are set in either
        // case. Without a running world this whole block is skipped and the panel still closes.
        if (!world->getTopup())
            world->gotoTopup();
        world->setHornFormVisible(getHorn());
        world->setHeadLineFormVisible(false);
        world->setOperationFormVisible(operation);
    }
    closeNow();
}

void GameExplain::onGotoTopupCallback(Object*) {
    gotoTopupAndClose(true);
}

void GameExplain::onPrivilegeCallback(Object*) {
    gotoTopupAndClose(getOperation());
}

void GameExplain::onAddMoneyCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    Node* row = button != nullptr ? button->getParent() : nullptr;
    // The button and the number label are siblings in one row, so the label is found through the
    // button's parent. A missing sender, parent or label gives type 0. The number goes to the log
    // only and does not change what is opened.
    auto* label = row != nullptr ? dynamic_cast<LabelProtocol*>(row->getChildByTag(kSignTypeTag)) : nullptr;
    const int type = label != nullptr ? std::atoi(label->getString().c_str()) : 0;
    log("type = %d", type);
    gotoTopupAndClose(getOperation());
}

// ---- list delegates ----

bool GameExplain::notifyForIndex(GameTableView*, int, int) {
    return true;
}

bool GameExplain::shiftForIndex(GameTableView*, int source, int target) {
    log("shiftForIndex------m_nCurrentIndex:%d m_nPreviousIndex:%d", target, source);
    const int seats = static_cast<int>(m_seatCards.size());
    // With six seats, a drag from 1 to 4 exchanges those two entries, while an index of 6 or -1 is
    // refused and the order stays. An empty lineup refuses every drag.
    if (source < 0 || target < 0 || source >= seats || target >= seats)
        return false;
    std::swap(m_seatCards[source], m_seatCards[target]);
    return true;
}

Size GameExplain::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kSweepCellWidth, kSweepCellHeight);
}

unsigned int GameExplain::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned int>(m_wipeOuts.size());
}

TableViewCell* GameExplain::tableCellAtIndex(TableView* table, unsigned int index) {
    const Size size(kSweepCellWidth, kSweepCellHeight);
    TableViewCell* cell = table->dequeueCell();
    if (cell != nullptr) {
        // A recycled cell still shows the run it held before, so its row is refilled for the new
        // index instead of being built again.
        setWipeOutFrom(cell->getChildByTag(kRunRowTag), size, static_cast<int>(index));
        return cell;
    }
    cell = TableViewCell::create();
    if (Node* row = makeWipeOutFrom(size, static_cast<int>(index)))
        cell->addChild(row, 0, kRunRowTag);
    return cell;
}

// ---- shared page parts ----

Node* GameExplain::contentLayer() const {
    return getChildByTag(kContentLayerTag);
}

Node* GameExplain::freshContent() {
    Node* content = contentLayer();
    if (content != nullptr)
        content->removeAllChildrenWithCleanup(true);
    return content;
}

// The content layer is used without a null check, so it must exist; makePageFrame makes sure of
// that through freshContent. Background and layer share size and centre, which lets page parts be
// placed in coordinates measured from the background's lower left corner.
Node* GameExplain::placePage(Node* background, const Color4B& colour, float raise) {
    Node* content = contentLayer();
    const Size area = content->getContentSize();
    const Point at(area.width / 2, area.height / 2 + raise);
    const Size size = background->getContentSize();
    screen_kit::centre(background, at);
    content->addChild(background, 0, kPageBackgroundTag);
    LayerColor* layer = LayerColor::create(colour, size.width, size.height);
    screen_kit::centre(layer, at);
    content->addChild(layer, 1, kPageLayerTag);
    return layer;
}

Node* GameExplain::makePageFrame(const std::string& headlinePicture, int sureTag, Size& size) {
    if (freshContent() == nullptr)
        return nullptr;
    Node* background = screen_kit::picture("popup/explain", "png", explain_art::kPageFallback);
    // The caller's size is written here, so it keeps its old value when the content layer is
    // missing and null is returned.
    size = background->getContentSize();
    Node* page = placePage(background, Color4B{255, 0, 0, 0});

    const int buttons = controlPriority();
    if (Node* close = explain_art::button(this, menu_selector(GameExplain::onCloseCallback), "popup/close", nullptr,
                                          buttons, explain_art::kCloseFallback)) {
        const Size side = close->getContentSize();
        // For a 600 by 800 page and a 60 by 60 button this gives x = 600 - 30 - 16 = 554 and y =
        // 800 - 30 - 28 + 2 = 744.
        close->setPosition(size.width - side.width / 2 - 16, size.height - side.height / 2 - 28 + 2);
        page->addChild(close, kCloseTag, kCloseTag);
    }
    Node* headline = screen_kit::picture("popup/headline", "png", explain_art::kHeadlineFallback);
    const Size band = headline->getContentSize();
    screen_kit::centre(headline, Point(size.width / 2, size.height - band.height / 2 - 16));
    page->addChild(headline, kHeadlineTag, kHeadlineTag);
    if (Sprite* picture = explain_art::namedPicture(headlinePicture)) {
        picture->setPosition(band.width / 2, band.height / 2 - 4);
        headline->addChild(picture);
    }
    // Confirming shares the close button's handler, so it also restores the bars. Only the tag
    // differs between pages.
    if (Node* sure = explain_art::button(this, menu_selector(GameExplain::onCloseCallback), "popup/sure", "forGui/f2",
                                         buttons, explain_art::kButtonFallback)) {
        sure->setPosition(size.width / 2, sure->getContentSize().height / 2 + 24);
        page->addChild(sure, sureTag, sureTag);
    }
    return page;
}

// The first pass sums the height, the second walks down from it. Heights 100 and 50 with a gap of
// 10 give 170; the nodes land at y = 60 and y = 0, so the gap lies above each node, the first
// included. An empty list returns 0.
float GameExplain::stackFromTop(const std::vector<Node*>& nodes, float width, float gap) {
    float height = 0;
    for (Node* node : nodes)
        height += node->getContentSize().height + gap;
    float y = height;
    for (Node* node : nodes) {
        const Size size = node->getContentSize();
        y -= size.height + gap;
        node->setAnchorPoint(Point(0, 0));
        node->ignoreAnchorPointForPosition(false);
        node->setPosition((width - size.width) / 2, y);
    }
    return height;
}

// The height must be the one the nodes were stacked for. The start offset lines up the top edges:
// a view 300 high over a table of 500 gets -200, and a table of 200 gets 100.
Node* GameExplain::makeScrollingTable(const std::vector<Node*>& nodes, float width, float height, const Size& view) {
    auto* table = new GameTableView(Rect(), viewPriority(), false);
    table->autorelease();
    table->setTableViewdDelegate(this);
    table->setRoll(true);
    table->setContentSize(Size(width, height));
    for (std::size_t i = 0; i < nodes.size(); ++i)
        table->addChild(nodes[i], static_cast<int>(i), static_cast<int>(i));
    ScrollView* scroll = ScrollView::create(view, table);
    scroll->setDirection(kScrollViewDirectionVertical);
    scroll->setTouchPriority(viewPriority());
    scroll->setTouchEnabled(true);
    scroll->setContentSize(Size(width, height));
    // Opens at the top: the first entry shows.
    scroll->setContentOffset(Point(0, view.height - height));
    // The scroll view is what gets returned, so this tag is how the table inside it can be found
    // later.
    table->setTag(kTableTag);
    return scroll;
}
