/*
 * Draws the shop and routes its taps. gameInit builds one tree of tagged nodes, and the later
 * methods find their nodes again by tag, not through stored pointers. The table pulls its rows
 * through the data source methods, which read the model's shelf numbered m_forGui. A tab tap
 * changes that number and reloads through onRefreshInterface. A buy tap goes from the button to
 * its row, reads the id kept there in a hidden label, looks the offer up and passes its values to
 * the dialog. gameInit needs the content layer from init, and a refresh needs the tree from
 * gameInit.
 */
#include "services/GameMarket.h"

#include "services/GameMarketExt.h"
#include "services/MarketKit.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/Screen/TitleForm.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "model/records/MarketData.h"
#include "net/GameApp.h"

#include "engine/LabelProtocol.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

#include <cstdlib>
#include <iterator>

using namespace engine;
using screen_kit::at;
using screen_kit::child;
using screen_kit::picture;

namespace {

constexpr const char* kAtlas = "forGui/market";
constexpr int kTouchPriority = -128;
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kDialogPriority = -129;
constexpr int kCloseSound = 500;
constexpr int kTabSound = 501;
// Rows scrolled under the header or the bottom menu do not react.
constexpr float kBandBottom = 79;
// Taken off the window height to get the band's height, not its top edge: the band ends at 79 +
// height - 115, which is 36 below the top of the window.
constexpr float kBandCut = 115;
const Size kPriceLayer{56, 24};
const Color3B kWhite{255, 255, 255};

// The atlas is loaded on each call, so a frame can be asked for by name without relying on an
// earlier load.
Node* marketFrame(const char* name, const Size& fallback) {
    screen_kit::loadAtlas(kAtlas);
    return screen_kit::frame(name, kAtlas, fallback);
}

// Alpha 0 makes the layer invisible: it serves as a container with a known size, and its children
// are placed inside that size.
Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

// In a window 480 high the button reacts from y = 79 up to 79 + 365 = 444. Buttons inside the
// scrolling rows need this, since a row can move under the header while its buttons still exist.
void limitToBand(Button* button) {
    const Size window = screen_kit::winSize();
    button->setViewRect(Rect(0, kBandBottom, window.width, window.height - kBandCut));
}

// The way back from a tapped row to its offer. The result is 0 when the label is not there or
// holds no number, so callers must expect an id that matches no offer.
int rowId(Node* row) {
    auto* label = dynamic_cast<LabelProtocol*>(child(row, GameMarket::kRowIdTag));
    return label != nullptr ? std::atoi(label->getString().c_str()) : 0;
}

// A sender that is null or not a Node becomes null here, so the callbacks need only one test.
Node* senderNode(Object* sender) {
    return dynamic_cast<Node*>(sender);
}

} // namespace

void registerGameMarketScreen() {
    registerScreen<GameMarket>(&WorldScreens::market);
}

GameMarket* GameMarket::create() {
    return createAutoreleased<GameMarket>();
}

GameMarket::GameMarket() : HubScreen({kTouchPriority, kControlPriority}) {}

GameMarket::~GameMarket() {
    log("~GameMarket");
}

bool GameMarket::init() {
    return initWithBaseLayers(99, 29.5f, Color4B{0, 0, 0, 0}, kContentTag);
}

// The model keeps ownership. The result can be null and should be fetched again for each use, not
// stored.
MarketData* GameMarket::data() const {
    // The model replaces its shop on a full reload; the pointer handed in may be gone.
    return GameData::getInstance()->marketData.get();
}

// Without a hero the level reads as 0, so the header can be built before the hero's data is there.
int GameMarket::vipLevel() const {
    const Hero* hero = GameData::getInstance()->hero.get();
    return hero != nullptr ? hero->vipLevel : 0;
}

int GameMarket::percent() const {
    const Hero* hero = GameData::getInstance()->hero.get();
    return hero != nullptr ? market_kit::rechargePercent(hero->vipExp, hero->vipExpNext) : 0;
}

// Follows the tags that gameInit sets: goods panel, holder, table. Callers test the result because
// the tree does not exist before gameInit.
TableView* GameMarket::table() const {
    return dynamic_cast<TableView*>(at(content(), {kGoodsTag, kHolderTag, kTableTag}));
}

// Turns a table position into an offer. With ids 4, 9 and 15 on the shelf, index 2 gives offer 15.
// The position holds only until the shelf changes, so taps go through offerById instead.
const Commodity* GameMarket::offerAt(unsigned int index) const {
    const MarketData* market = data();
    if (market == nullptr)
        return nullptr;
    auto shelf = market->shelves.find(static_cast<std::int8_t>(m_forGui));
    // The size test must come before std::next below, because stepping past the end of the shelf
    // is undefined.
    if (shelf == market->shelves.end() || index >= shelf->second.size())
        return nullptr;
    return std::next(shelf->second.begin(), index)->second.get();
}

// Searches the shown shelf alone, so an id from another tab is not found. A reload may shift
// positions but not ids: an offer that has gone gives null, not its neighbour.
const Commodity* GameMarket::offerById(int id) const {
    const MarketData* market = data();
    if (market == nullptr)
        return nullptr;
    auto shelf = market->shelves.find(static_cast<std::int8_t>(m_forGui));
    if (shelf == market->shelves.end())
        return nullptr;
    auto offer = shelf->second.find(id);
    return offer != shelf->second.end() ? offer->second.get() : nullptr;
}

// Builds the whole screen, and can be called again: it empties the content layer and returns to
// shelf 1. The strips are stacked from the top down, each placed from the bottom edge of the one
// before, and the goods panel takes the height that is left. The pointer passed in is only stored;
// the rows read data().
bool GameMarket::gameInit(MarketData* market) {
    Node* layer = content();
    if (layer == nullptr)
        return false;
    m_marketData = market;
    m_forGui = 1;
    layer->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas(kAtlas);
    const Size size = layer->getContentSize();

    Node* backdrop = market_kit::makeBackdrop(size, "forGui/d3", 0);
    // The tag is passed as draw order too, here and for the other parts: backdrop 0 lies under
    // goods 1, title 2 and header 3. Renumbering a tag also changes what covers what.
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = screen_kit::makeTitleForm(this, menu_selector(GameMarket::onCloseCallback), "mk00.png", kAtlas,
                                            "forGui/f37", 0, kTitleCaptionTag, kTitleCloseTag, kTitleFrameTag);
    const float titleHeight = title->getContentSize().height;
    title->setPosition(size.width / 2, size.height - titleHeight);
    layer->addChild(title, kTitleTag, kTitleTag);

    Node* header = makeAssTitForm("mk01.png", "mk08.png", "mk02.png", "mk03.png", vipLevel());
    const float headerHeight = header->getContentSize().height;
    screen_kit::centre(header, Point(size.width / 2, size.height - titleHeight - headerHeight / 2));
    layer->addChild(header, kVipTag, kVipTag);
    // A running edge for the next strip. With a content height of 480 and a title and header of 40
    // each it is 400; a bar 16 high is then centred at 390 and barBottom becomes 382.
    const float headerBottom = size.height - titleHeight - headerHeight;

    Node* bar = market_kit::makeStandHand(marketFrame("mk04.png", Size(240, 16)), "forGui/mk05", percent());
    const float barHeight = bar->getContentSize().height;
    bar->setPosition(size.width / 2, headerBottom - barHeight / 2 - 2);
    layer->addChild(bar, kBarTag, kBarTag);
    const float barBottom = headerBottom - barHeight - 2;

    Node* floor = picture("forGui/oSpace", "png", Size(320, 8));
    const float floorHeight = floor->getContentSize().height;
    floor->setPosition(size.width / 2, floorHeight / 2);
    layer->addChild(floor, kFloorTag, kFloorTag);

    // The content width cancels out, leaving the design width less 20 on every screen. The height
    // runs from 2 above the floor strip to 4 below the bar, but is at least 80: with barBottom 382
    // and a floor of 8 it is 368.
    const Size goodsSize(size.width - 20 - (size.width - screen_kit::kDesignWidth),
                         std::max(barBottom - 4 - floorHeight - 2, 80.0f));
    Node* goods = clearLayer(goodsSize);
    Node* frame = screen_kit::scale9Box("forGui/squared6", goodsSize);
    frame->setPosition(goodsSize.width / 2, goodsSize.height / 2);
    // Order -1 keeps the frame behind the tabs, box and holder, whose orders start at 0.
    goods->addChild(frame, -1);
    goods->setPosition((size.width - goodsSize.width) / 2, floorHeight + 2);

    const Size tabSize(size.width - 40, 60);
    ScrollMenu* tabs =
        ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, tabSize.width, tabSize.height), 2, 0,
                                        ScrollMenu::kGrowDownwards, true, kControlPriority);
    tabs->setClipsToBounds(false);
    std::vector<ScrollButton*> items;
    // Picture number i belongs to shelf i + 1: mkl00 is the tab of shelf 1 and mkl03 that of shelf
    // 4.
    for (int i = 0; i < kShelves; ++i) {
        ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        item->setImageForState(marketFrame(strFormat("mkl%02d_0.png", i).c_str(), Size(64, 30)),
                               ScrollButton::kStateNormal);
        item->setImageForState(marketFrame(strFormat("mkl%02d_1.png", i).c_str(), Size(64, 30)),
                               ScrollButton::kStatePressed);
        item->setState(ScrollButton::kStateNormal);
        items.push_back(item);
    }
    tabs->addMenuItemList(items);
    // Tab 0 has to agree with the m_forGui of 1 set above. Target and selector are set only
    // afterwards, so this first selection has no handler to call.
    tabs->setMenuItemSelected(0, false);
    tabs->setTarget(this);
    tabs->setSelector(menu_selector(GameMarket::onSelectLabelCallback));
    // The strip is 60 high and starts 40 below the panel's top edge, so the tabs stand 20 above
    // the panel.
    tabs->setPosition((goodsSize.width - tabSize.width) / 2, goodsSize.height - tabSize.height + 20);
    goods->addChild(tabs, kTabsTag, kTabsTag);

    // Ends the box 4 below the tabs. In a panel 368 high the list height is 320: the box covers 4
    // to 324 and the holder 8 to 320, which leaves a rim of 4 at both ends.
    const float listHeight = std::max(goodsSize.height - tabSize.height + 12, 40.0f);
    Node* box = screen_kit::scale9Box("forGui/squared10", Size(goodsSize.width - 8, listHeight));
    box->setPosition(goodsSize.width / 2, 4 + listHeight / 2);
    goods->addChild(box, kBoxTag, kBoxTag);
    Node* holder = clearLayer(Size(kListWidth, listHeight - 8));
    holder->setPosition((goodsSize.width - kListWidth) / 2, 8);
    TableView* view = TableView::create(this, holder->getContentSize());
    view->setDelegate(this);
    view->setTouchPriority(kControlPriority);
    view->setDirection(kScrollViewDirectionVertical);
    view->setVerticalFillOrder(kTableViewFillTopDown);
    holder->addChild(view, kTableTag, kTableTag);
    goods->addChild(holder, kHolderTag, kHolderTag);
    layer->addChild(goods, kGoodsTag, kGoodsTag);

    // Called once the delegate, direction and fill order are set, so the cells are laid out with
    // them: index 0, the lowest id, is at the top.
    view->reloadData();
    return true;
}

// The parts are added under their tags first and the level is written last, because setAssTitForm
// finds the badge and the label through those tags.
Node* GameMarket::makeAssTitForm(const char* background, const char* label, const char* rechargeNormal,
                                 const char* rechargePressed, int vip) {
    Node* back = marketFrame(background, Size(300, 40));
    const Size size = back->getContentSize();
    Node* header = Node::create();
    header->setContentSize(size);
    back->setPosition(size.width / 2, size.height / 2);
    header->addChild(back, kVipBackTag, kVipBackTag);
    Node* caption = marketFrame(label, Size(120, 20));
    caption->setPosition(size.width / 2, size.height / 2 + 12);
    header->addChild(caption, kVipLabelTag, kVipLabelTag);

    Node* normal = marketFrame(rechargeNormal, Size(60, 30));
    if (Button* recharge = screen_kit::faceButton(this, menu_selector(GameMarket::onRechargeCallback), normal)) {
        recharge->setImageForState(marketFrame(rechargePressed, normal->getContentSize()), Button::kStatePressed);
        recharge->setPosition(size.width - recharge->getContentSize().width / 2 - 4, size.height / 2);
        header->addChild(recharge, kVipRechargeTag, kVipRechargeTag);
    }
    Node* badge = picture("forGui/vip", "png", Size(36, 20));
    const Point badgeAt(badge->getContentSize().width / 2 + 8, size.height / 2);
    badge->setPosition(badgeAt);
    header->addChild(badge, kVipBadgeTag, kVipBadgeTag);
    if (LabelTTF* level = screen_kit::label("", 12, kWhite)) {
        level->setAnchorPoint(Point(0, 0.5f));
        header->addChild(level, kVipLevelTag, kVipLevelTag);
    }
    // The button lies exactly over the badge with the same picture, which makes the badge itself
    // seem tappable. The badge stays underneath because setAssTitForm measures from it, and the
    // button may not have been created.
    if (Button* explain = screen_kit::faceButton(this, menu_selector(GameMarket::onExplainCallback),
                                                 picture("forGui/vip", "png", Size(36, 20)))) {
        explain->setImageForState(picture("forGui/vip", "png", Size(36, 20)), Button::kStatePressed);
        explain->setPosition(badgeAt);
        header->addChild(explain, kVipExplainTag, kVipExplainTag);
    }
    setAssTitForm(header, vip);
    return header;
}

// Used for the first fill and for each refresh. Either node missing means nothing is changed.
void GameMarket::setAssTitForm(Node* header, int vip) {
    Node* badge = child(header, kVipBadgeTag);
    Node* level = child(header, kVipLevelTag);
    if (badge == nullptr || level == nullptr)
        return;
    screen_kit::setText(level, strFormat("%d", vip));
    // The label's anchor is its left edge, so longer numbers grow to the right. A badge 36 wide is
    // centred at x = 26, and the digits start at 26 + 18 + 2 = 46.
    level->setPosition(badge->getPositionX() + badge->getContentSize().width / 2 + 2, badge->getPositionY());
}

// ---- table ----

Size GameMarket::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

// Must count the same shelf that offerAt reads, or the table would ask for rows that have no
// offer. No shop or no such shelf counts as 0 and gives an empty list.
unsigned int GameMarket::numberOfCellsInTableView(TableView*) {
    const MarketData* market = data();
    if (market == nullptr)
        return 0;
    auto shelf = market->shelves.find(static_cast<std::int8_t>(m_forGui));
    return shelf != market->shelves.end() ? static_cast<unsigned int>(shelf->second.size()) : 0;
}

// A reused cell keeps its row with the frame, buy button and id label, and only the offer's own
// parts are replaced. A new cell is returned even if there is no offer for the index; it then has
// no row.
TableViewCell* GameMarket::tableCellAtIndex(TableView* view, unsigned int index) {
    screen_kit::loadAtlas(kAtlas);
    if (TableViewCell* cell = view->dequeueCell()) {
        setOneMarkertFrom(cell->getChildByTag(kRowTag), index);
        return cell;
    }
    TableViewCell* cell = TableViewCell::create();
    if (Node* row = makeOneMarketFrom(data(), index))
        cell->addChild(row, 0, kRowTag);
    return cell;
}

// ---- rows ----

Node* GameMarket::makeOneMarketFrom(MarketData*, unsigned int index) {
    // The shop passed as the first argument is not used: offerAt reads the model itself.
    const Commodity* offer = offerAt(index);
    if (offer == nullptr)
        return nullptr;
    Node* back = marketFrame("mk07.png", Size(kCellWidth, kCellHeight));
    const Size size = back->getContentSize();
    Node* row = clearLayer(size);
    back->setPosition(size.width / 2, size.height / 2);
    row->addChild(back, kRowFrameTag, kRowFrameTag);

    Node* face = picture("forGui/b9", "png", Size(56, 24));
    Node* caption = picture("forGui/f38", "png", Size(40, 20));
    caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(caption, 0, 0);
    if (Button* buy = screen_kit::faceButton(this, menu_selector(GameMarket::onBuyCallback), face)) {
        Node* pressed = picture("forGui/b10", "png", face->getContentSize());
        // A node can have only one parent, so the pressed face needs its own copy of the caption.
        Node* pressedCaption = picture("forGui/f38", "png", Size(40, 20));
        pressedCaption->setPosition(pressed->getContentSize().width / 2, pressed->getContentSize().height / 2);
        pressed->addChild(pressedCaption, 0, 0);
        buy->setImageForState(pressed, Button::kStatePressed);
        const Size b = buy->getContentSize();
        buy->setPosition(size.width - b.width / 2 - 4, b.height / 2 + 8);
        limitToBand(buy);
        row->addChild(buy, kRowBuyTag, kRowBuyTag);
    }
    // Stays hidden and only carries the offer's id as text, which rowId reads back when a button
    // in the row is tapped.
    if (LabelTTF* id = LabelTTF::create("", kUiFont, 14)) {
        id->setVisible(false);
        id->setPosition(size.width / 2, size.height / 2);
        row->addChild(id, kRowIdTag, kRowIdTag);
    }
    // Comes after the id label is added, because fillRow looks it up by tag to write the id.
    fillRow(row, *offer);
    return row;
}

void GameMarket::setOneMarkertFrom(Node* row, unsigned int index) {
    const Commodity* offer = offerAt(index);
    if (row == nullptr || offer == nullptr)
        return;
    fillRow(row, *offer);
}

// Fills new and reused rows alike. The five parts that depend on the offer are removed first;
// without that a reused row would draw the new name, price and picture over the old ones.
void GameMarket::fillRow(Node* row, const Commodity& offer) {
    const Size size = row->getContentSize();
    for (int tag : {kRowNameTag, kRowDescriptionTag, kRowDiscountTag, kRowPriceTag, kRowPictureTag})
        if (Node* old = row->getChildByTag(tag))
            row->removeChild(old, true);
    // The buy button outlives the offer it was made for, so the id must change with the contents
    // or a tap would open the previous offer.
    screen_kit::setText(row->getChildByTag(kRowIdTag), strFormat("%d", offer.id));

    if (LabelExtHTML* name = LabelExtHTML::create(offer.name, kUiFont, 14, kWhite, kControlPriority, false, 1)) {
        name->setAnchorPoint(Point(0, 0.5f));
        name->setPosition(72, size.height / 2 + name->getContentSize().height / 2);
        row->addChild(name, kRowNameTag, kRowNameTag);
    }
    if (LabelExtHTML* text =
            LabelExtHTML::create(offer.description, Size(100, 0), 1, kUiFont, 12, kWhite, kControlPriority, false, 1)) {
        text->setAnchorPoint(Point(0, 0.5f));
        text->setPosition(72, size.height / 2 - 16);
        row->addChild(text, kRowDescriptionTag, kRowDescriptionTag);
    }
    // A discount of 5 asks for discount05.png. The badge is created for a discount of 0 as well,
    // but is then hidden.
    Node* badge = marketFrame(strFormat("discount%02d.png", static_cast<int>(offer.discount)).c_str(), Size(28, 28));
    badge->setPosition(44, size.height - 12);
    badge->setVisible(offer.discount != 0);
    row->addChild(badge, kRowDiscountTag, kRowDiscountTag);

    Node* prices = makePrices(offer);
    screen_kit::centre(prices, Point(size.width - 28, size.height - 20));
    row->addChild(prices, kRowPriceTag, kRowPriceTag);
    row->addChild(makePicture(offer, size), kRowPictureTag, kRowPictureTag);
}

// Both prices are always built, and without a discount the cut one is hidden. In a layer 24 high
// the cut price sits at the top and the list price at the bottom.
Node* GameMarket::makePrices(const Commodity& offer) {
    Node* layer = clearLayer(kPriceLayer);
    const bool discounted = offer.discount > 0;
    Node* list = market_kit::makePriceForm(offer.price, offer.costType, 6, discounted);
    Node* cut =
        market_kit::makePriceForm(market_kit::discountedPrice(offer.price, offer.discount), offer.costType, 6, false);
    cut->setVisible(discounted);
    for (Node* form : {list, cut}) {
        if (!discounted)
            continue;
        const Size s = form->getContentSize();
        // Size and scale together give 0.924 of the original: a form of 50 by 12 gets a content
        // size of 70 by 16.8 and shows at about 46 by 11. The positions below use the unscaled 70
        // by 16.8, since getContentSize ignores scale.
        form->setContentSize(Size(s.width * 1.4f, s.height * 1.4f));
        form->setScale(0.66f);
    }
    const Size l = list->getContentSize();
    const Size c = cut->getContentSize();
    screen_kit::centre(list, Point(l.width / 2, l.height / 2 - 2));
    screen_kit::centre(cut, Point(c.width / 2, kPriceLayer.height - c.height / 2 - 2));
    layer->addChild(cut, kDiscountPriceTag, kDiscountPriceTag);
    layer->addChild(list, kListPriceTag, kListPriceTag);
    return layer;
}

Node* GameMarket::makePicture(const Commodity& offer, const Size& rowSize) {
    Node* layer = clearLayer(rowSize);
    Node* frame = picture(strFormat("frame/iglSign%02d", static_cast<int>(offer.frame)).c_str(), "png", Size(48, 48));
    Node* icon = picture(strFormat("cThumbnails/cThumbnails_%d", offer.iconId).c_str(), "png", Size(44, 44));
    Node* face = clearLayer(Size(48, 48));
    // The face is transparent, so the button adds only a touch area over the frame and icon, which
    // are drawn below it.
    Button* view = screen_kit::faceButton(this, menu_selector(GameMarket::onViewCallback), face);
    const struct {
        Node* node;
        int tag;
    } parts[] = {{frame, kPictureFrameTag}, {icon, kPictureIconTag}, {view, kPictureButtonTag}};
    for (const auto& p : parts) {
        if (p.node == nullptr)
            continue;
        // Each part is centred on its own width, so all left edges are at x = 2: a frame 48 wide
        // is centred at 26, an icon 44 wide at 24.
        screen_kit::centre(p.node, Point(p.node->getContentSize().width / 2 + 2, rowSize.height / 2));
        layer->addChild(p.node, p.tag, p.tag);
    }
    if (view != nullptr)
        limitToBand(view);
    return layer;
}

// ---- refresh and replies ----

bool GameMarket::onRefreshInterface(MarketData* market) {
    // Null keeps the stored pointer and the redraw still happens, because the rows, level and bar
    // all read the model.
    if (market != nullptr)
        m_marketData = market;
    screen_kit::loadAtlas(kAtlas);
    if (TableView* view = table())
        view->reloadData();
    setAssTitForm(child(content(), kVipTag), vipLevel());
    market_kit::setStandHand(child(content(), kBarTag), percent());
    return true;
}

// Takes down what popupLCallback put up with GameGc::show under the same action id. The reply's
// bytes are not read.
void GameMarket::recv_Data_Market_Buy(ByteArray*, ActionId actionId) {
    GameGc::disappear(actionId, false);
}

// ---- buttons ----

void GameMarket::onCloseCallback(Object*) {
    market_kit::goHome();
}

void GameMarket::onRechargeCallback(Object*) {
    market_kit::openTopup();
}

void GameMarket::onExplainCallback(Object*) {
    market_kit::showVipExplain();
}

void GameMarket::onSelectLabelCallback(Object*) {
    auto* tabs = dynamic_cast<ScrollMenu*>(at(content(), {kGoodsTag, kTabsTag}));
    const int index = tabs != nullptr ? tabs->getMenuItemSelected() : -1;
    // Also catches the -1 used when the tab strip is not found, so m_forGui stays within 1 to 4.
    if (index < 0 || index >= kShelves)
        return;
    if (GameWorld* world = GameWorld::running())
        world->playSound(kTabSound);
    // Tabs count from 0 and shelves from 1, so tab 2 shows shelf 3. This must precede the refresh,
    // which reads the shelf through m_forGui.
    m_forGui = static_cast<char>(index + 1);
    onRefreshInterface(data());
}

void GameMarket::onViewCallback(Object* sender) {
    Node* button = senderNode(sender);
    // The picture button sits in the picture layer, which sits in the row, hence two steps up. The
    // buy button hangs directly on the row and needs one.
    Node* row = button != nullptr && button->getParent() != nullptr ? button->getParent()->getParent() : nullptr;
    if (row == nullptr)
        return;
    GameApp::send_Data_Market_Good_View(rowId(row));
}

void GameMarket::onBuyCallback(Object* sender) {
    Node* button = senderNode(sender);
    // Looked up at the moment of the tap: if the offer has left the shelf since the row was drawn,
    // no dialog opens.
    const Commodity* offer = button != nullptr ? offerById(rowId(button->getParent())) : nullptr;
    if (offer == nullptr)
        return;
    GameMarketExt* dialog = GameMarketExt::create();
    if (dialog == nullptr)
        return;
    // One lower than the shop's own -128, and lower values are asked first for touches. It comes
    // before makeBuyMenu, which reads the dialog's priorities while building its controls.
    dialog->setMenuHandlerPriorityAsRewrite(kDialogPriority);
    dialog->setfullScreen(true, false, true);
    dialog->setOriginal(true, false, true);
    const int unit = market_kit::discountedPrice(offer->price, offer->discount);
    const std::string tips = offer->ilimit == 0 ? std::string(LocalizedString("Second_Buy_No_Limit_Tips"))
                                                : fillNumbers(LocalizedString("Second_Buy_Limit_Tips"), {offer->limit});
    // The dialog gets the offer's values, not the pointer, so a model reload while it is open
    // cannot leave it reading a freed offer.
    dialog->makeBuyMenu(1, unit, offer->name, tips, offer->limit, offer->ilimit, offer->costType);
    SecondVariate entry;
    entry.first = 0;
    entry.kind = static_cast<std::int8_t>(m_forGui);
    entry.actionId = kBuyReply;
    entry.id = offer->id;
    entry.extra = offer->buyTag;
    // popupLCallback builds its command from this entry; without one the buy button would only
    // close the dialog.
    dialog->setBundledVariate(entry);
    screen_kit::centreOnWindow(dialog);
    addChild(dialog, kDialogTag, kDialogTag);
}
