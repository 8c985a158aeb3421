/*
 * Shows a catalogue of cards and items as a scrolling list of star sections, reached through two
 * rows of tabs, and opens a detail view on a tap. gameInit reads the tables and builds the layer
 * from the top down; later steps measure nodes added by earlier ones, so its order matters. m_type
 * (0 cards, 1 equipment, 2 props) and m_typeMini (the table within that type) select the group.
 * makeTable builds the list from them and notifyForIndex finds the tapped record through them, so
 * list and fields must change together. A top tab rebuilds the second row, whose selection notice
 * then rebuilds the list.
 */
#include "cards/GameHandBook.h"

#include "cards/GameCardsDetail.h"
#include "hub/ExplainArt.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <type_traits>

using namespace engine;
using handbook_tables::CardGroup;
using handbook_tables::ItemGroup;
using handbook_tables::kHighestStar;
using handbook_tables::kLowestStar;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;

namespace {

constexpr float kBottomMenu = 79;
constexpr const char* kAtlas = "forGui/handbook";
constexpr float kTopTabsHeight = 30;
constexpr float kSecondTabsHeight = 60;
constexpr float kGap = 4;
constexpr float kTableMargin = 16;
// These two counts cut kFiles by position: indexes 0 and 1 are card tables, 2 to 7 equipment, and
// from 8 on props. Reordering kFiles or changing a count sends a path to the wrong reader or
// catalogue.
constexpr int kCardTables = 2;
constexpr int kEquipmentTables = 6;
const Size kTitleFallback{320, 36};
const Size kTabFallback{80, 30};
const Size kSecondTabFallback{70, 56};
const Size kHeaderFallback{280, 28};
// Doubles as the layout size of an icon's case: makeIcon places and scales the thumbnail and the
// star digit by it, whatever size the loaded picture has.
const Size kCaseFallback{48, 48};
const Size kIconSize{60, 64};
const Color3B kUnowned{95, 95, 95};
const Color3B kWhite{255, 255, 255};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// A nine-part box of `size` cut in thirds from the picture, or an empty node of that size without it.
Node* stretchedBox(const char* name, const Size& size) {
    const std::string file = FIT_STR(name, "png", true);
    Node* box = nullptr;
    if (Texture2D* texture = addTexture2DCache(file)) {
        const Size whole = texture->getContentSize();
        // The middle cell of a 3 by 3 grid is the stretchable part: a 30 by 30 picture gives the
        // rectangle (10, 10, 10, 10).
        const Rect third(whole.width / 3, whole.height / 3, whole.width / 3, whole.height / 3);
        if (Scale9Sprite* sprite = Scale9Sprite::create(file, Rect(), third)) {
            sprite->setPreferredSize(size);
            box = sprite;
        }
    }
    // Reached when the texture is missing and also when the sprite cannot be made, so callers can
    // use the result without a null check.
    if (box == nullptr) {
        box = Node::create();
        box->setContentSize(size);
    }
    // Both kinds of box end up anchored at their centre, because callers position them by their
    // middle.
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint(Point(0.5f, 0.5f));
    return box;
}

void tint(Node* node, const Color3B& colour) {
    // A node without RGBAProtocol, or a null one, fails the cast and keeps its colour.
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(node))
        rgba->setColor(colour);
}

void playTabSound() {
    if (GameWorld* world = GameWorld::running())
        world->playSound(GameHandBook::kTabSound);
}

// A read-only detail popup on the hub's panel layer, above the handbook's own controls.
template <class Popup, class Record> void openPopup(char channel, Record* record) {
    GameWorld* world = GameWorld::running();
    Node* panels = world != nullptr ? world->getShowingExtForm() : nullptr;
    Popup* popup = Popup::create();
    if (panels == nullptr || popup == nullptr)
        return;
    // The priority is set ahead of gameInit, so it is already in place while the popup builds its
    // content.
    popup->setMenuHandlerPriorityAsRewrite(GameHandBook::kPopupPriority);
    // The zero for allOps and false for cardOps leave strengthen, evolve, replace and take off
    // disabled, which is what makes the popup read-only.
    popup->gameInit(channel, record, 0, 0, false);
    popup->setfullScreen(true, false, true);
    popup->setOriginal(true, false, true);
    popup->setPosition(0, 0);
    panels->addChild(popup);
}

int senderTag(Object* sender) {
    // A null sender or one that is not a node gives -1, which both tab callbacks reject as out of
    // range.
    auto* node = dynamic_cast<Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

} // namespace

void registerGameHandBookScreen() {
    registerScreen<GameHandBook>(&WorldScreens::handbook, 0);
}

GameHandBook* GameHandBook::create() {
    return createAutoreleased<GameHandBook>();
}

GameHandBook::GameHandBook() : HubScreen({kTouchPriority, kControlPriority}) {}

GameHandBook::~GameHandBook() {
    m_cards.clear();
    m_equipment.clear();
    m_props.clear();
    log("~GameHandBook");
}

bool GameHandBook::init() {
    // Sets up the base layers and nothing else; the visible content comes from gameInit, which
    // uses the layer tagged kContentTag without a null check, so init has to succeed first.
    return initWithBaseLayers(kBottomMenu, kBottomMenu / 2, Color4B{255, 0, 0, 128}, kContentTag);
}

void GameHandBook::onExit() {
    stopAllActions();
    Layer::onExit();
}

Node* GameHandBook::content() const {
    return getChildByTag(kContentTag);
}

ScrollView* GameHandBook::scroll() const {
    return dynamic_cast<ScrollView*>(child(content(), kScrollTag));
}

ScrollMenu* GameHandBook::secondTabs() const {
    return dynamic_cast<ScrollMenu*>(child(content(), kSecondTabsTag));
}

Node* GameHandBook::table() const {
    ScrollView* view = scroll();
    // After showTable has run, the container is the layer that makeTable built last.
    return view != nullptr ? view->getContainer() : nullptr;
}

// ---- reading ----

void GameHandBook::readDeployableTurretConfigDataByFullPath_Card(const char* path) {
    // The group is appended before reading and stays there when the read fails. The position in
    // m_cards is the second tab's index, so dropping a failed table would shift the later ones
    // onto the wrong tabs.
    CardGroup& group = m_cards.emplace_back();
    if (!handbook_tables::readCardTable(path, group))
        log("GameHandBook: %s cannot be read", path);
}

void GameHandBook::readDeployableTurretConfigDataByFullPath_Item(std::vector<ItemGroup>& catalogue, const char* path) {
    // As with the cards, a table that cannot be read keeps its slot, so the later tabs still match
    // their tables.
    ItemGroup& group = catalogue.emplace_back();
    if (!handbook_tables::readItemTable(path, group))
        log("GameHandBook: %s cannot be read", path);
}

void GameHandBook::readTables() {
    // Emptied first, because gameInit can run again and the readers append. This also invalidates
    // pointers from cardGroup and itemGroup, so none may be held across a reload.
    m_cards.clear();
    m_equipment.clear();
    m_props.clear();
    int index = 0;
    for (const char* path : kFiles) {
        if (index < kCardTables)
            readDeployableTurretConfigDataByFullPath_Card(path);
        else if (index < kCardTables + kEquipmentTables)
            readDeployableTurretConfigDataByFullPath_Item(m_equipment, path);
        else
            readDeployableTurretConfigDataByFullPath_Item(m_props, path);
        ++index;
    }
}

// ---- building ----

bool GameHandBook::gameInit(char type) {
    // The tab the caller asked for; the list below is built for it, so taps find what it shows.
    int tab = static_cast<signed char>(type);
    if (tab < 0 || tab > 2) {
        log("GameHandBook::gameInit: no tab %d, showing the cards", tab);
        tab = 0;
    }
    // Both selectors are set before anything is built, since showSecondTabs and makeTable depend
    // on them.
    setType(static_cast<std::int8_t>(tab));
    setTypeMini(0);
    Node* layer = content();
    // Clearing the layer lets gameInit run again without leaving two children under one tag, which
    // would make lookups by tag ambiguous.
    layer->removeAllChildrenWithCleanup(true);
    // The atlas is loaded before the title and the tabs, which ask for their frames from it by
    // name.
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    readTables();

    // The order is fixed from the title on: addTopTabs finds the title by tag to place itself
    // below it, and the second row is then measured from the top tabs.
    addBackdrop(layer);
    addTitle(layer);
    addTopTabs(layer);
    const Size size = layer->getContentSize();
    const Size window = winSize();
    // Centres a column of the design width in the window: a window 40 wider than kDesignWidth
    // gives a left edge of 20.
    const float columnLeft = (window.width - screen_kit::kDesignWidth) / 2;
    const Node* tabs = layer->getChildByTag(kTopTabsTag);
    // The row is anchored at its centre, so half its height is taken off to reach the lower edge.
    const float tabsBottom = tabs->getPositionY() - kTopTabsHeight / 2;
    m_secondTabsFrame =
        Rect(columnLeft + 12, tabsBottom - kGap - kSecondTabsHeight, screen_kit::kDesignWidth - 24, kSecondTabsHeight);

    // The frame and the list below the tabs, down to the content's bottom.
    const float frameWidth = size.width - 24 - (window.width - screen_kit::kDesignWidth);
    // With the second tabs starting at y 300, the height is 292 and the box spans 4 to 296, a gap
    // of kGap at both ends. The lower bound of 2 * kGap keeps the view height computed below from
    // going negative.
    const float frameHeight = std::max(m_secondTabsFrame.getMinY() - 2 * kGap, 2 * kGap);
    Node* box = stretchedBox("forGui/squared3", Size(frameWidth, frameHeight));
    box->setPosition(size.width / 2, kGap + frameHeight / 2);
    layer->addChild(box, kFrameTag, kFrameTag);
    // The list window lies kGap inside the box on each side, in the content layer's coordinates.
    // makeSection later shifts it for the touch area.
    m_viewFrame = Rect((size.width - frameWidth) / 2 + kGap, 2 * kGap, frameWidth - 2 * kGap, frameHeight - 2 * kGap);

    // No notice is wanted here: the scroll view does not exist yet, and showTable is called
    // directly once it does.
    showSecondTabs(m_type, false);
    // Created without a container; showTable supplies one now and replaces it on later tab
    // changes.
    ScrollView* view = ScrollView::create(m_viewFrame.size, nullptr);
    view->setDirection(kScrollViewDirectionVertical);
    view->setTouchPriority(kTablePriority);
    view->setPosition(m_viewFrame.origin);
    layer->addChild(view, kScrollTag, kScrollTag);
    showTable();
    return true;
}

void GameHandBook::addBackdrop(Node* layer) {
    const Size size = layer->getContentSize();
    Node* backdrop = picture("forGui/d1", "jpg", Size(screen_kit::kDesignWidth, size.height));
    backdrop->setPosition(size.width / 2, size.height / 2);
    const Size b = backdrop->getContentSize();
    for (int side = 0; side < 2; ++side) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, b.height));
        const float half = bar->getContentSize().width / 2;
        bar->setPosition(side == 0 ? half : b.width - half, b.height / 2);
        backdrop->addChild(bar, 1 + side, 1 + side);
    }
    // Order 0 keeps this panel beneath the side bars, which have 1 and 2, although it is added
    // after them.
    Node* panel = stretchedBox("forGui/squared6", Size(b.width - 16, b.height - 16));
    panel->setPosition(b.width / 2, b.height / 2);
    backdrop->addChild(panel, 0, 0);
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);
}

void GameHandBook::addTitle(Node* layer) {
    const Size size = layer->getContentSize();
    Node* plate = frame("handbook01.png", kAtlas, kTitleFallback);
    const Size p = plate->getContentSize();
    plate->setPosition(size.width / 2, size.height - p.height / 2);
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameHandBook::onCloseCallback),
                                   picture("forGui/commonality01", "png", Size(36, 36)), kControlPriority)) {
        close->setPosition(p.width - close->getContentSize().width / 2, p.height / 2);
        plate->addChild(close, kCloseTag, kCloseTag);
    }
    layer->addChild(plate, kTitleTag, kTitleTag);
}

void GameHandBook::addTopTabs(Node* layer) {
    const Size size = layer->getContentSize();
    // The title must already be in the layer, because its position and height are read without a
    // null check.
    const Node* title = layer->getChildByTag(kTitleTag);
    const float titleBottom = title->getPositionY() - title->getContentSize().height / 2;
    Node* row = Node::create();
    const Size r(screen_kit::kDesignWidth - 24, kTopTabsHeight);
    row->setContentSize(r);
    row->ignoreAnchorPointForPosition(false);
    row->setAnchorPoint(Point(0.5f, 0.5f));
    row->setPosition(size.width / 2, titleBottom - kGap - r.height / 2);
    for (int i = 0; i < 3; ++i) {
        Node* face = frame(strFormat("handbook_Type_0%d.png", i), kAtlas, kTabFallback);
        Button* tab =
            screen_kit::faceButton(this, menu_selector(GameHandBook::onSelectLabelCallback), face, kControlPriority);
        if (tab == nullptr)
            continue;
        // Puts the centres at one, three and five sixths of the row: for a width of 300 they are
        // 50, 150 and 250. A tab that could not be made leaves its place empty and does not move
        // the others.
        tab->setPosition(r.width * static_cast<float>(2 * i + 1) / 6, r.height / 2);
        // The tag is the type that onSelectLabelCallback reads back from the sender.
        row->addChild(tab, i, i);
    }
    layer->addChild(row, kTopTabsTag, kTopTabsTag);
}

ScrollMenu* GameHandBook::makeSecondTabs(int type) {
    // The type indexes kTabsPerType below without a check, so callers must pass 0 to 2; gameInit
    // and onSelectLabelCallback both ensure that.
    ScrollMenu* menu = ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, m_secondTabsFrame, -kGap,
                                                       static_cast<std::int16_t>(kGap), ScrollMenu::kGrowDownwards,
                                                       false, kControlPriority);
    menu->setTarget(this);
    menu->setSelector(menu_selector(GameHandBook::onSelectSecondLabelCallback));
    std::vector<ScrollButton*> items;
    for (int i = 0; i < kTabsPerType[type]; ++i) {
        ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        if (item == nullptr)
            continue;
        // Type 1 and tab 3 give the stem handbook_01_03, to which _N or _H is added for the normal
        // and pressed pictures.
        const std::string stem = strFormat("%s_%02d_%02d", "handbook", type, i);
        item->setImageForState(frame(stem + "_N.png", kAtlas, kSecondTabFallback), ScrollButton::kStateNormal);
        item->setImageForState(frame(stem + "_H.png", kAtlas, kSecondTabFallback), ScrollButton::kStatePressed);
        item->setState(ScrollButton::kStateNormal);
        items.push_back(item);
    }
    menu->addMenuItemList(items);
    return menu;
}

void GameHandBook::showSecondTabs(int type, bool notify) {
    Node* layer = content();
    // The old row goes first, so that the tag keeps naming a single child and secondTabs finds the
    // new row.
    if (Node* old = layer->getChildByTag(kSecondTabsTag))
        layer->removeChild(old, true);
    ScrollMenu* menu = makeSecondTabs(type);
    layer->addChild(menu, kSecondTabsTag, kSecondTabsTag);
    menu->setMenuItemSelected(0, notify);
}

void GameHandBook::showTable() {
    ScrollView* view = scroll();
    if (view == nullptr)
        return;
    Node* made = makeTable();
    view->setContainer(made);
    view->setContentSize(made->getContentSize());
    // Aligns the top of the list with the top of the window, so a newly chosen table starts at its
    // first section. A window 284 high and a list of 700 give an offset of -416; a list of 200
    // gives 84, still aligned at the top.
    view->setContentOffset(Point(0, view->getViewSize().height - made->getContentSize().height));
}

const CardGroup* GameHandBook::cardGroup() const {
    if (m_typeMini < 0 || static_cast<std::size_t>(m_typeMini) >= m_cards.size())
        return nullptr;
    return &m_cards[static_cast<std::size_t>(m_typeMini)];
}

const ItemGroup* GameHandBook::itemGroup() const {
    // Any type other than 1 means props here, so callers must have ruled out the card type 0
    // first, as makeTable and notifyForIndex do.
    const std::vector<ItemGroup>& catalogue = m_type == 1 ? m_equipment : m_props;
    if (m_typeMini < 0 || static_cast<std::size_t>(m_typeMini) >= catalogue.size())
        return nullptr;
    return &catalogue[static_cast<std::size_t>(m_typeMini)];
}

Node* GameHandBook::makeTable() {
    const float width = m_viewFrame.size.width;
    // The layer starts with just the bottom margin and grows upwards as sections are stacked on
    // it.
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0}, width, kTableMargin);
    const CardGroup* cards = m_type == 0 ? cardGroup() : nullptr;
    const ItemGroup* items = m_type != 0 ? itemGroup() : nullptr;
    // Stands in when no group matches m_typeMini, so the list is built from empty sections instead
    // of failing.
    static const CardGroup kNoCards;
    for (int star = kLowestStar; star <= kHighestStar; ++star) {
        Node* section = nullptr;
        if (m_type == 0) {
            const CardGroup& group = cards != nullptr ? *cards : kNoCards;
            // The cards leave out an empty 2-star section; the item tables always show all four.
            if (star == kLowestStar && handbook_tables::entryCount(group, star) == 0)
                continue;
            section = makeSection(group, star, width - 8);
        } else {
            static const ItemGroup kNoItems;
            section = makeSection(items != nullptr ? *items : kNoItems, star, width - 8);
        }
        // Sections go up from the bottom, so the highest star ends on top. With two sections of
        // 100, the first grows the layer from 16 to 116 and spans 16 to 116, and the second spans
        // 116 to 216.
        const float grown = layer->getContentSize().height + section->getContentSize().height;
        layer->setContentSize(Size(width, grown));
        section->setPosition(width / 2, grown - section->getContentSize().height / 2);
        // The tag carries the star, which notifyForIndex turns back by adding kLowestStar. It
        // depends on the star and not on a running count, so it holds even when the lowest section
        // is left out.
        layer->addChild(section, star - kLowestStar, star - kLowestStar);
    }
    return layer;
}

template <class Entry>
Node* GameHandBook::makeSection(const handbook_tables::StarGroup<Entry>& group, int star, float width) {
    const int count = handbook_tables::entryCount(group, star);
    // Rounds up to whole rows: with four icons per row, 9 entries give (9 + 3) / 4 = 3 rows, and
    // no entries give 0, leaving a section with just its header.
    const int rows = (count + kIconsPerRow - 1) / kIconsPerRow;
    const float rowHeight = kIconSize.height + kGap;
    const float bodyHeight = rowHeight * static_cast<float>(rows);
    Node* header = makeSectionHeader(star, handbook_tables::ownedCount(group, star), count, width);
    const float headerHeight = header->getContentSize().height;
    // The extra 2 * kGap is spent as 4 below the icons, 2 between icons and header, and 2 above
    // the header.
    const Size size(width, headerHeight + bodyHeight + 2 * kGap);

    Node* section = Node::create();
    section->setContentSize(size);
    section->ignoreAnchorPointForPosition(false);
    section->setAnchorPoint(Point(0.5f, 0.5f));
    Node* background = stretchedBox("forGui/squared2", size);
    background->setPosition(size.width / 2, size.height / 2);
    section->addChild(background, kSectionBackgroundTag, kSectionBackgroundTag);
    header->setPosition(size.width / 2, size.height - kGap / 2 - headerHeight / 2);
    section->addChild(header, kSectionHeaderTag, kSectionHeaderTag);

    auto* icons = new GameTableView(Rect(0, kGap, width, bodyHeight), kTablePriority, false);
    // Gives up the reference from new, so the section that takes the table as a child becomes its
    // owner.
    icons->autorelease();
    icons->setRoll(true);
    icons->setTableViewdDelegate(this);
    // Only what the list shows takes taps: the scroll view's window, above the hub's bottom menu.
    const Node* layer = content();
    // The lower left corner of the content layer in its parent's coordinates: position (160, 240)
    // with anchor point (160, 200) gives (0, 40), which moves a frame at (16, 8) to (16, 48).
    const Point contentOrigin = layer->getPosition() - layer->getAnchorPointInPoints();
    icons->setViewRect(Rect(m_viewFrame.origin + contentOrigin, m_viewFrame.size));
    for (int i = 0; i < count; ++i) {
        const Entry* entry = handbook_tables::entryAt(group, star, i);
        Node* icon = nullptr;
        // Card and item entries name their record differently, so the choice is made at compile
        // time; an ordinary if would have to compile both branches for both types.
        if constexpr (std::is_same_v<Entry, Notepaper_Card>)
            icon = makeIcon(entry->card->nickName, star, entry->card->S, entry->owned);
        else
            icon = makeIcon(entry->item->nickName, star, entry->item->S, entry->owned);
        const int column = i % kIconsPerRow;
        const int row = i / kIconsPerRow;
        // Fills four columns from left to right and rows from the top. For a width of 272 the
        // centres are x 40, 104, 168 and 232; with two rows of 68, they are y 102 and then 34.
        icon->setPosition((width - 16) / 8 * static_cast<float>(2 * column + 1) + 8,
                          bodyHeight - rowHeight * (static_cast<float>(row) + 0.5f));
        // Icons are numbered in entryAt order, because notifyForIndex passes the tapped index back
        // to entryAt for the same star.
        icons->addChild(icon, i, i);
    }
    section->addChild(icons, kSectionTableTag, kSectionTableTag);
    return section;
}

Node* GameHandBook::makeSectionHeader(int star, int owned, int all, float width) const {
    Node* header = frame("handbook00.png", kAtlas, Size(width, kHeaderFallback.height));
    const Size h = header->getContentSize();
    for (int i = 0; i < kHighestStar; ++i) {
        Node* mark = screen_kit::halfPicture("forGui/pair06", true);
        if (mark == nullptr)
            continue;
        mark->setPosition(16 + 16 * static_cast<float>(i), h.height / 2);
        // Marks up to kHighestStar are created and those past the section's star are hidden: star
        // 3 leaves the ones at x 16, 32 and 48 showing.
        mark->setVisible(i < star);
        header->addChild(mark, i, i);
    }
    if (LabelTTF* counter = screen_kit::label(strFormat("%02d / %02d", owned, all), 14, kWhite)) {
        // Positioned from its own width, so the right edge stays 16 from the header's end however
        // many digits the counts have.
        counter->setPosition(h.width - 16 - counter->getContentSize().width / 2, h.height / 2);
        header->addChild(counter, kHeaderCounterTag, kHeaderCounterTag);
    }
    return header;
}

Node* GameHandBook::makeIcon(const std::string& name, int star, std::int32_t thumbnail, bool owned) const {
    Node* icon = Node::create();
    icon->setContentSize(kIconSize);
    icon->ignoreAnchorPointForPosition(false);
    icon->setAnchorPoint(Point(0.5f, 0.5f));
    // Puts the case at the top of the 60 by 64 icon, centred on (30, 40), which leaves the lowest
    // 16 for the name.
    const Point middle(kIconSize.width / 2, kIconSize.height - kCaseFallback.height / 2);
    // An owned entry gets the case of its star; the others share one plain case whatever their
    // star.
    const std::string caseName = owned ? strFormat("frame/icmnCase0%d", star) : std::string("frame/cmnCase01");
    Node* box = picture(caseName.c_str(), "png", kCaseFallback);
    box->setPosition(middle);
    icon->addChild(box, kIconFrameTag, kIconFrameTag);
    if (Sprite* thumb = getSprite(FIT_STR(strFormat("cThumbnails/cThumbnails_%d", thumbnail).c_str(), "png", true))) {
        const Size t = thumb->getContentSize();
        // Fits the longer side into 44, leaving 2 free around it: a thumbnail 88 wide is scaled by
        // 0.5. The 1.0f in the maximum prevents a division by zero for an empty picture.
        const float fit =
            std::min(kCaseFallback.width - 4, kCaseFallback.height - 4) / std::max({t.width, t.height, 1.0f});
        // Thumbnails are shrunk but not enlarged: one of 22 would fit at scale 2 and stays at 1.
        thumb->setScale(std::min(1.0f, fit));
        thumb->setPosition(middle);
        if (!owned)
            tint(thumb, kUnowned);
        icon->addChild(thumb, kIconThumbTag, kIconThumbTag);
    }
    Node* digit = screen_kit::digitStrip(std::to_string(star), "forGui/no09", 10, 14);
    digit->ignoreAnchorPointForPosition(false);
    // Anchored at its lower right corner, so the digit stays 2 inside the case's corner, at (52,
    // 18), whatever its width.
    digit->setAnchorPoint(Point(1, 0));
    digit->setPosition(middle.x + kCaseFallback.width / 2 - 2, middle.y - kCaseFallback.height / 2 + 2);
    if (!owned)
        tint(digit, kUnowned);
    icon->addChild(digit, kIconStarTag, kIconStarTag);
    Node* label = screen_kit::outlined(name, 10, owned ? screen_kit::starColour(star) : kWhite);
    label->setPosition(kIconSize.width / 2, 6);
    icon->addChild(label, kIconNameTag, kIconNameTag);
    return icon;
}

// ---- taps ----

void GameHandBook::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(kClickSound);
    // Opening the home page takes this screen down.
    retain();
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
    // This may drop the last reference and destroy the screen, so no member may be touched after
    // it.
    release();
}

void GameHandBook::onSelectLabelCallback(Object* sender) {
    const int type = senderTag(sender);
    if (type < 0 || type > 2)
        return;
    playTabSound();
    // The type must change before the second row is rebuilt, because the selection callback checks
    // its index against kTabsPerType for the current m_type.
    setType(static_cast<std::int8_t>(type));
    // m_typeMini still holds the index from the previous type here. The notice for item 0 goes
    // through onSelectSecondLabelCallback, which resets it and rebuilds the list; without the
    // notice the old list would stay.
    showSecondTabs(type, true);
}

void GameHandBook::onSelectSecondLabelCallback(Object* sender) {
    const int index = senderTag(sender);
    // The checks on m_type come first, because the last comparison uses it as an array index.
    if (m_type < 0 || m_type > 2 || index < 0 || index >= kTabsPerType[m_type])
        return;
    playTabSound();
    setTypeMini(static_cast<std::int8_t>(index));
    showTable();
}

bool GameHandBook::notifyForIndex(GameTableView* view, int, int index) {
    Node* section = view != nullptr ? view->getParent() : nullptr;
    if (section == nullptr)
        return true;
    // The tapped table's parent is the section made by makeTable, whose tag is the star less
    // kLowestStar; with a lowest star of 2, tag 1 means the 3-star section.
    const int star = section->getTag() + kLowestStar;
    if (m_type == 0) {
        if (const CardGroup* group = cardGroup()) {
            // A null entry, for an index outside the group, ends the tap without opening anything.
            if (const Notepaper_Card* entry = handbook_tables::entryAt(*group, star, index))
                openCard(entry->card.get());
        }
        return true;
    }
    if (const ItemGroup* group = itemGroup()) {
        if (const Notepaper_Item* entry = handbook_tables::entryAt(*group, star, index))
            openItem(entry->item.get());
    }
    return true;
}

void GameHandBook::openCard(Card_Details* card) {
    // The pointer still belongs to the entry in m_cards, so the record is lent to the popup and
    // lasts until the tables are cleared.
    openPopup<GameCardsDetail>(1, card);
}

void GameHandBook::openItem(Item_Details* item) {
    // Items open through WorldScreens rather than openPopup, but with the same priority as the
    // card popup.
    GoodsDetailOpening opening;
    opening.item = item;
    opening.menuPriority = kPopupPriority;
    opening.horn = true;
    WorldScreens::showGoodsDetail(opening);
}
