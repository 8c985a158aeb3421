/*
 * Draws the hub's tabbed reward book and keeps it in step with the model. gameInit builds the
 * whole node tree, and onRefreshInterface later updates the same nodes in place. No node is kept
 * in a member: each is found again by its tag, so the tags tie the building code to the refreshing
 * code. m_forGui picks the shown group and is read by the count line, the row count and the row
 * order, so it has to be set before the table reloads. Entries flow from the model's group through
 * rowOrder into setRewardFrom, which fills recycled table rows.
 */
#include "services/GameAttendanceBook.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/Screen/TitleForm.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/AttendanceBook.h"
#include "model/records/Hero.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr const char* kAtlas = "forGui/rw";
constexpr int kTouchPriority = -128;
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr float kColumn = screen_kit::kDesignWidth;
constexpr float kTabsHeight = 60;
constexpr float kListWidth = 285;
constexpr int kCloseSound = 500;
constexpr int kTabSound = 501;
// Caps the text of a badge at two digits: 150 waiting entries read "99".
constexpr int kBadgeMax = 99;
// Only entries with exactly this istaus are counted on the badges and sorted to the front. The
// stamp tests for any nonzero value instead, so an entry with istaus 2 is stamped but neither
// counted nor moved up.
constexpr std::int8_t kClaimable = 1;
const Color3B kWhite{255, 255, 255};
const Color3B kGreen{0, 255, 0};
// Zero alpha, for layers that only hold and position children.
const Color4B kClear{0, 0, 0, 0};
const Color4B kContentColour{255, 0, 0, 128};
const Size kRowFallback{GameAttendanceBook::kCellWidth, GameAttendanceBook::kCellHeight};

// Indexed by tab, so the order has to match the one in which showCountLine picks loginCur,
// signInCur and rankingCur.
const char* const kCountKeys[GameAttendanceBook::kTabs] = {
    "AttendanceBook_Login_Cur_Str", "AttendanceBook_SignIn_Cur_Str", "AttendanceBook_Ranking_Cur_Str"};

Node* sizedNode(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    // Makes a position refer to the anchor point, which place() relies on.
    node->ignoreAnchorPointForPosition(false);
    return node;
}

// The anchor is a fraction of the node's own size, while the position is in the parent's
// coordinates. Anchor (1, 1) at the parent's (width, height) therefore pins the node's top right
// corner to the parent's.
void place(Node* node, const Point& anchor, const Point& at) {
    node->setAnchorPoint(anchor);
    node->setPosition(at);
}

// The tab's map, or null when the book has no such tab.
const AttendanceBook::Group* groupOf(const AttendanceBook* book, int tab) {
    if (book == nullptr || tab < 0 || tab >= static_cast<int>(book->groups.size()))
        return nullptr;
    // Points into the book itself, so it is good only while that book lives. Callers fetch it anew
    // on each call and do not store it.
    return &book->groups[static_cast<std::size_t>(tab)];
}

// "forGui/nNews" with min(count, 99) on it (tag 0); hidden until a count is set.
Node* makeNumsForm(int count) {
    Node* badge = picture("forGui/nNews", "png", Size(20, 20));
    Node* digits = screen_kit::digitStrip(std::to_string(std::min(count, kBadgeMax)), "forGui/no07", 11, 12);
    const Size size = badge->getContentSize();
    place(digits, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
    badge->addChild(digits, GameAttendanceBook::kBadgeDigitsTag, GameAttendanceBook::kBadgeDigitsTag);
    badge->setVisible(false);
    return badge;
}

// Updates a badge made by makeNumsForm. A count of 120 shows "99", 1 shows "1", and 0 hides the
// badge.
void setNumsForm(Node* badge, int count) {
    if (badge == nullptr)
        return;
    // If the digits are not found the cast gives null and the text is skipped, but the visibility
    // below is still set.
    if (auto* digits = dynamic_cast<LabelProtocol*>(badge->getChildByTag(GameAttendanceBook::kBadgeDigitsTag)))
        digits->setString(std::to_string(std::clamp(count, 0, kBadgeMax)));
    badge->setVisible(count >= 1);
}

// A tab image with its badge at its top-right corner.
Node* tabImage(int tab, int state) {
    // Tab 2 in state 1 gives "rws_2_1.png". Each state has its own image and so its own badge,
    // which is why setNumsConten has to update both.
    Node* image = frame(strFormat("rws_%d_%d.png", tab, state), kAtlas, Size(76, 36));
    Node* badge = makeNumsForm(0);
    const Size size = image->getContentSize();
    place(badge, Point(1, 1), Point(size.width, size.height));
    image->addChild(badge, GameAttendanceBook::kBadgeTag, GameAttendanceBook::kBadgeTag);
    return image;
}

// A picture with a label centred on it (tag 0).
Node* plateWithText(const char* frameName, const std::string& text, const Color3B& colour) {
    Node* plate = frame(frameName, kAtlas, Size(120, 22));
    // The label can come back null; the plate is then returned without text but keeps its size for
    // the layout.
    if (LabelTTF* caption = label(text, 14, colour)) {
        const Size size = plate->getContentSize();
        place(caption, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
        plate->addChild(caption, GameAttendanceBook::kPlateTextTag, GameAttendanceBook::kPlateTextTag);
    }
    return plate;
}

// The currency header: "rw01.png" at its top, the second and first currency of the player.
Node* makeAssTitForm(const char* plateName) {
    LayerColor* header = LayerColor::create(kClear, 304, 20);
    Node* plate = frame(plateName, kAtlas, Size(304, 20));
    place(plate, Point(0.5f, 1), Point(152, 20));
    header->addChild(plate, GameAttendanceBook::kHeaderPlateTag, GameAttendanceBook::kHeaderPlateTag);
    // Without a hero both currencies show 0, here and in refreshCurrencies.
    const Hero* hero = GameData::getInstance()->hero.get();
    // The left edges come to 76 and 152 on the 304 wide header. The tag serves both as z order and
    // as the key by which refreshCurrencies finds the form again.
    const struct {
        const char* icon;
        int value;
        float left;
        int tag;
    } forms[] = {{"forGui/cIcon03", hero ? hero->gameCoins : 0, 304.0f / 4, GameAttendanceBook::kGameCoinsTag},
                 {"forGui/cIcon02", hero ? hero->goldCoins : 0, 304.0f / 2, GameAttendanceBook::kGoldCoinsTag}};
    for (const auto& f : forms) {
        Node* form = modes_kit::makeValueForm(f.icon, "forGui/no05", f.value, false);
        place(form, Point(0, 0.5f), Point(f.left, 10));
        header->addChild(form, f.tag, f.tag);
    }
    return header;
}

} // namespace

void registerGameAttendanceBookScreen() {
    registerScreen<GameAttendanceBook>(&WorldScreens::attendanceBook, 0);
}

GameAttendanceBook* GameAttendanceBook::create() {
    return createAutoreleased<GameAttendanceBook>();
}

GameAttendanceBook::GameAttendanceBook() : HubScreen({kTouchPriority, kControlPriority}) {}

GameAttendanceBook::~GameAttendanceBook() {
    // Only zeroes the badge counts. The stored book pointer is not deleted here, since the book is
    // owned by GameData.
    clearMemory();
    log("~GameAttendanceBook");
}

bool GameAttendanceBook::init() {
    // Creates the layer that content() looks up by kContentTag. gameInit returns false if that
    // layer is not there, so init has to come first.
    return initWithBaseLayers(99, 29.5f, kContentColour, kContentTag);
}

AttendanceBook* GameAttendanceBook::book() {
    // A borrowed pointer that may be null; fetch it again for each use, because the model can
    // replace the book.
    return GameData::getInstance()->attendanceBook.get();
}

// Builds everything below the content layer. It may be called again, since the old children are
// removed first. The parameter hides the static book(), hence the this->book() further down.
bool GameAttendanceBook::gameInit(AttendanceBook* book, int tab) {
    Node* layer = content();
    if (layer == nullptr)
        return false;
    // Set before any building: buildPanel reloads the table, and its callbacks choose their group
    // from m_forGui.
    setForGui(static_cast<std::int8_t>(tab));
    setAttendanceBookPTO(book);
    // Without this a second call would leave two nodes under each tag, and lookups could return
    // the stale one.
    layer->removeAllChildrenWithCleanup(true);
    screen_kit::loadAtlas(kAtlas);
    const Size size = layer->getContentSize();
    const Size window = Director::getInstance()->getWinSize();

    Node* backdrop = sizedNode(window);
    place(backdrop, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
    Node* box = screen_kit::scale9Box("forGui/squared8", Size(300, window.height));
    box->setPosition(window.width / 2, window.height / 2 - 80);
    backdrop->addChild(box, kBackdropBoxTag, kBackdropBoxTag);
    // Left edge of the fixed-width column centred in the window. A window 80 wider than kColumn
    // gives 40.
    const float columnLeft = (window.width - kColumn) / 2;
    // Side 1 is the left bar and side 2 the right, both just inside the column. The number is also
    // the tag; it starts at 1 because kBackdropBoxTag is 0.
    for (int side = 1; side <= 2; ++side) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        const float half = bar->getContentSize().width / 2;
        place(bar, Point(0.5f, 1), Point(side == 1 ? columnLeft + half : columnLeft + kColumn - half, window.height));
        backdrop->addChild(bar, side, side);
    }
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    // The title comes first because its y is the top of the tab strip, and the panel is measured
    // from the bottom of that strip.
    buildTitle(layer);
    const Node* title = layer->getChildByTag(kTitleTag);
    buildTabs(layer, title->getPositionY());
    buildPanel(layer, title->getPositionY() - kTabsHeight);

    // Starts at y -24 like the list and has a higher z, so it covers the list's lower edge and
    // rows scroll away behind it.
    Node* decoration = picture("forGui/oSpace", "png", Size(320, 40));
    place(decoration, Point(0.5f, 0), Point(size.width / 2, -24));
    layer->addChild(decoration, kDecorationTag, kDecorationTag);

    showCountLine();
    setNumsConten(this->book());
    return true;
}

void GameAttendanceBook::buildTitle(Node* layer) {
    const Size size = layer->getContentSize();
    Node* title = screen_kit::makeTitleForm(this, menu_selector(GameAttendanceBook::onCloseCallback), "rw00.png",
                                            kAtlas, "forGui/f40", 2, kTitleCaptionTag, kCloseTag, kTitleFrameTag);
    const Size t = title->getContentSize();
    // Puts the title's top 20 above the layer. With a layer 400 high and a title 60 high, y is
    // 360; the tabs then span 300 to 360 and buildPanel receives 300.
    title->setPosition(size.width / 2, size.height + 20 - t.height);
    Node* header = makeAssTitForm("rw01.png");
    header->ignoreAnchorPointForPosition(false);
    const float half = header->getContentSize().height / 2;
    // The header's lower edge ends up 4 above the title's: at a height of 20 its centre is at 14.
    place(header, Point(0.5f, 0.5f), Point(t.width / 2, half + 4));
    // Over the frame, which sits at its own tag's z.
    title->addChild(header, kCloseTag + 1, kHeaderTag);
    layer->addChild(title, kTitleTag, kTitleTag);
}

void GameAttendanceBook::buildTabs(Node* layer, float titleBottom) {
    // Leaves 36 free on either side, matching the x of the frame below.
    const float width = layer->getContentSize().width - 72;
    ScrollMenu* menu = ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal,
                                                       Rect(36, titleBottom - kTabsHeight, width, kTabsHeight), 2, 0,
                                                       ScrollMenu::kGrowDownwards, true, kControlPriority);
    // The badges reach over the tabs' top edge.
    menu->setClipsToBounds(false);
    // With the selector set next, this routes a tab choice to onSelectLabelCallback.
    menu->setTarget(this);
    menu->setSelector(menu_selector(GameAttendanceBook::onSelectLabelCallback));
    std::vector<ScrollButton*> items;
    for (int i = 0; i < kTabs; ++i) {
        ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        if (item == nullptr)
            continue;
        item->setImageForState(tabImage(i, 0), ScrollButton::kStateNormal);
        item->setImageForState(tabImage(i, 1), ScrollButton::kStatePressed);
        item->setState(ScrollButton::kStateNormal);
        items.push_back(item);
    }
    menu->addMenuItemList(items);
    layer->addChild(menu, kTabsTag, kTabsTag);
    menu->setMenuItemSelected(0, false);
}

void GameAttendanceBook::buildPanel(Node* layer, float tabsBottom) {
    const Size size = layer->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    // The window's excess over the column is taken off the width, so the panel stays inside the
    // side bars. The height reaches 20 up into the tab strip, 300 giving 320, and never drops
    // below zero.
    const Size panelSize(size.width - 28 - (window.width - kColumn), std::max(tabsBottom + 20, 0.0f));
    LayerColor* panel = LayerColor::create(kContentColour, panelSize.width, panelSize.height);
    panel->ignoreAnchorPointForPosition(false);
    place(panel, Point(0.5f, 0), Point(size.width / 2, 0));
    Node* box = screen_kit::scale9Box("forGui/squared9", Size(panelSize.width + 8, panelSize.height + 79));
    const Size b = box->getContentSize();
    // Lines up the top edges, so the extra 79 of the box hangs below the panel. For a panel 320
    // high the box is 399 and its centre lies at 120.5.
    box->setPosition(panelSize.width / 2, panelSize.height - b.height / 2);
    Node* band = frame("rw02.png", kAtlas, Size(280, 20));
    place(band, Point(0.5f, 1), Point(b.width / 2, b.height - 8));
    box->addChild(band);
    panel->addChild(box, kPanelBoxTag, kPanelBoxTag);
    LabelExtHTML* line = LabelExtHTML::create("", kUiFont, 14, kWhite, kControlPriority, false, 1);
    if (line != nullptr)
        panel->addChild(line, kCountLineTag, kCountLineTag);
    layer->addChild(panel, kPanelTag, kPanelTag);
    // The line has to hold its text before it is measured, because its height decides how tall the
    // list may be.
    showCountLine();

    // The list runs from under the content layer up to just above the count line.
    const float lineBottom = panelSize.height - 12 - (line ? line->getContentSize().height : 0);
    // The 24 makes up for the list starting at -24, so its top lands 8 above the count line's
    // lower edge. With a panel of 320 and a line of 16, lineBottom is 292, the list is 324 high
    // and its top is at 300.
    const Size listSize(kListWidth, std::max(lineBottom + 8 + 24, 0.0f));
    LayerColor* list = LayerColor::create(kClear, listSize.width, listSize.height);
    list->ignoreAnchorPointForPosition(false);
    place(list, Point(0.5f, 0), Point(size.width / 2, -24));
    TableView* table = TableView::create(this, listSize);
    table->setDelegate(this);
    table->setDirection(kScrollViewDirectionVertical);
    // Puts index 0 at the top, where rowOrder places the claimable entries.
    table->setVerticalFillOrder(kTableViewFillTopDown);
    table->setTouchPriority(kControlPriority);
    list->addChild(table, kTableTag, kTableTag);
    layer->addChild(list, kListTag, kListTag);
    // Asks this object for the row count and cells at once, so it comes after the table is
    // configured.
    table->reloadData();
}

// Rewrites the counter text of the shown tab. It does nothing while the panel or its line does not
// exist.
void GameAttendanceBook::showCountLine() {
    Node* panel = child(content(), kPanelTag);
    auto* line = dynamic_cast<LabelExtHTML*>(child(panel, kCountLineTag));
    if (line == nullptr)
        return;
    const AttendanceBook* shown = book();
    // Keeps the index within kCountKeys whatever was stored in m_forGui.
    const int tab = std::clamp<int>(m_forGui, 0, kTabs - 1);
    int count = 0;
    if (shown != nullptr)
        count = tab == 0 ? shown->loginCur : tab == 1 ? shown->signInCur : shown->rankingCur;
    line->setString(fillNumbers(LocalizedString(kCountKeys[tab]), {count}));
    // Anchored at its top left, so a taller text grows downwards and the top stays 12 below the
    // panel's.
    place(line, Point(0, 1), Point(24, panel->getContentSize().height - 12));
}

// Changes only the numbers in the forms that makeAssTitForm built; the header itself stays.
void GameAttendanceBook::refreshCurrencies() {
    Node* header = child(child(content(), kTitleTag), kHeaderTag);
    const Hero* hero = GameData::getInstance()->hero.get();
    modes_kit::setNorValueForm(child(header, kGameCoinsTag), hero ? hero->gameCoins : 0);
    modes_kit::setNorValueForm(child(header, kGoldCoinsTag), hero ? hero->goldCoins : 0);
}

// Serves both model updates and tab changes. A null book leaves the stored pointer as it was, and
// what is drawn comes from book() in either case.
void GameAttendanceBook::onRefreshInterface(AttendanceBook* book, int tab) {
    if (book != nullptr)
        setAttendanceBookPTO(book);
    // Has to precede showCountLine and reloadData, which both read m_forGui.
    setForGui(static_cast<std::int8_t>(tab));
    screen_kit::loadAtlas(kAtlas);
    setNumsConten(this->book());
    refreshCurrencies();
    if (ScrollMenu* menu = tabs())
        menu->setMenuItemSelected(tab, false);
    showCountLine();
    if (TableView* list = table())
        list->reloadData();
}

void GameAttendanceBook::setNumsConten(AttendanceBook* book) {
    // The loop below adds to these counts, so each run has to start from zero. Statuses 0, 1, 1
    // and 2 in one group give 2.
    m_tabCounts.fill(0);
    for (int tab = 0; tab < kTabs; ++tab)
        if (const AttendanceBook::Group* group = groupOf(book, tab))
            for (const auto& [rid, entry] : *group)
                m_tabCounts[static_cast<std::size_t>(tab)] += entry->istaus == kClaimable;
    // The counts are already updated by now; without a tab menu only the badges are skipped.
    ScrollMenu* menu = tabs();
    for (int tab = 0; menu != nullptr && tab < kTabs; ++tab) {
        ScrollButton* item = menu->getMenuItems(tab);
        if (item == nullptr)
            continue;
        // Both images carry a badge, so a tab shows the same number whether pressed or not.
        for (unsigned int state : {ScrollButton::kStateNormal, ScrollButton::kStatePressed})
            setNumsForm(child(item->imageForState(state), kBadgeTag), m_tabCounts[static_cast<std::size_t>(tab)]);
    }
}

void GameAttendanceBook::onSelectLabelCallback(Object*) {
    if (GameWorld* world = GameWorld::running())
        world->playSound(kTabSound);
    ScrollMenu* menu = tabs();
    // The tab is read from the menu rather than from the sender. With no menu the index is -1 and
    // nothing is redrawn.
    const int index = menu ? menu->getMenuItemSelected() : -1;
    if (index < 0 || index >= kTabs)
        return;
    setSelectAD(static_cast<std::int8_t>(index));
    // Passes the stored book back, so only the tab changes.
    onRefreshInterface(getAttendanceBookPTO(), index);
}

// Without a running world there is neither sound nor page change.
void GameAttendanceBook::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(kCloseSound);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

// Null until gameInit has built the tabs, so callers check the result.
ScrollMenu* GameAttendanceBook::tabs() const {
    return dynamic_cast<ScrollMenu*>(child(content(), kTabsTag));
}

TableView* GameAttendanceBook::table() const {
    return dynamic_cast<TableView*>(child(child(content(), kListTag), kTableTag));
}

// Builds a new list on each call. The pointers belong to the model's book and are meant for
// immediate use, as in setRewardFrom, not for keeping.
std::vector<const AttendanceBook_Reward*> GameAttendanceBook::rowOrder() const {
    std::vector<const AttendanceBook_Reward*> order;
    const AttendanceBook::Group* group = groupOf(book(), m_forGui);
    if (group == nullptr)
        return order;
    // The map is ordered by id, so a stable partition keeps both halves by id.
    for (const auto& [rid, entry] : *group)
        order.push_back(entry.get());
    // Ids 1, 2, 3, 4 with statuses 0, 1, 2, 1 come out as 2, 4, 1, 3. A plain partition could mix
    // up the ids within each half.
    std::stable_partition(order.begin(), order.end(),
                          [](const AttendanceBook_Reward* entry) { return entry->istaus == kClaimable; });
    return order;
}

// ---- table ----

Size GameAttendanceBook::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

// Reads the same group as rowOrder, so each index the table asks for has an entry there. No book
// or no such tab gives 0 rows.
unsigned int GameAttendanceBook::numberOfCellsInTableView(TableView*) {
    const AttendanceBook::Group* group = groupOf(book(), m_forGui);
    return group ? static_cast<unsigned int>(group->size()) : 0;
}

TableViewCell* GameAttendanceBook::tableCellAtIndex(TableView* list, unsigned int index) {
    // Reuses a cell that scrolled out of view if there is one. The row node is built just once per
    // cell.
    TableViewCell* cell = list->dequeueCell();
    if (cell == nullptr) {
        cell = TableViewCell::create();
        cell->addChild(makeRewadFrom(book(), index), 0, kRowTag);
    }
    // Runs for new and reused cells alike: a new row has no entry content yet, and a reused one
    // still shows its former entry.
    setRewardFrom(cell->getChildByTag(kRowTag), index);
    return cell;
}

// Builds only the parts shared by all rows and ignores both arguments; setRewardFrom adds what
// depends on the entry.
Node* GameAttendanceBook::makeRewadFrom(AttendanceBook*, unsigned int) {
    Node* plate = frame("rw06.png", kAtlas, kRowFallback);
    const Size size = plate->getContentSize();
    Node* row = sizedNode(size);
    // Undoes the setting from sizedNode, so the row's position means its lower left corner and it
    // fills the cell from there.
    row->ignoreAnchorPointForPosition(true);
    plate->setPosition(size.width / 2, size.height / 2);
    row->addChild(plate, kPlateTag, kPlateTag);
    // A clear holder for the reward icons, so that they can be swapped in one step without
    // touching the row's other children.
    LayerColor* strip = LayerColor::create(kClear, size.width, size.height);
    row->addChild(strip, kStripTag, kStripTag);
    // Never shown; it carries the id of the entry that the row currently displays.
    if (LabelTTF* rid = label("", 14, kWhite)) {
        rid->setVisible(false);
        row->addChild(rid, kRidTag, kRidTag);
    }
    return row;
}

void GameAttendanceBook::setRewardFrom(Node* row, unsigned int index) {
    if (row == nullptr)
        return;
    screen_kit::loadAtlas(kAtlas);
    // The table's index counts display positions, not ids, so it has to go through the same sorted
    // order on every fill.
    const std::vector<const AttendanceBook_Reward*> order = rowOrder();
    if (index >= order.size())
        return;
    const AttendanceBook_Reward& entry = *order[index];
    const Size size = row->getContentSize();
    // These three are rebuilt for each entry. Left in place, they would pile up under the same
    // tags each time the row is reused. The plate, the strip and the id label stay.
    for (int tag : {kTitlePlateTag, kSidePlateTag, kStampTag})
        if (Node* old = row->getChildByTag(tag))
            row->removeChild(old, true);

    // On the ranking tab the side plate holds the title and the plate beside it the text. On the
    // other tabs one centred plate holds the title and the side plate is hidden.
    const bool ranking = m_forGui == kRankingTab;
    Node* side = plateWithText("rw04.png", entry.title, kGreen);
    place(side, Point(0, 1), Point(0, size.height));
    side->setVisible(ranking);
    row->addChild(side, kSidePlateTag, kSidePlateTag);
    Node* title =
        ranking ? plateWithText("rw05.png", entry.text, kWhite) : plateWithText("rw03.png", entry.title, kGreen);
    // A side plate 120 wide puts the text plate at x 132, leaving a gap of 12.
    if (ranking)
        place(title, Point(0, 1), Point(side->getContentSize().width + 12, size.height));
    else
        place(title, Point(0.5f, 1), Point(size.width / 2, size.height));
    row->addChild(title, kTitlePlateTag, kTitlePlateTag);

    if (Node* strip = row->getChildByTag(kStripTag)) {
        strip->removeAllChildrenWithCleanup(true);
        // Index of the icon within the strip. Icons 28.8 wide are centred at 28.8, 65.6 and 102.4,
        // which leaves 8 between neighbours.
        float k = 0;
        for (const IntroduceStruct& reward : entry.rewards) {
            // Passes 0 rather than the shown tab, so names and counts stay visible on the ranking
            // tab too.
            Node* icon = makeRewardForm(reward, 0);
            const float width = icon->getContentSize().width;
            place(icon, Point(0.5f, 0.5f), Point(width + k * (width + 8), size.height / 2));
            strip->addChild(icon);
            k += 1;
        }
    }

    Node* stamp = picture(entry.istaus != 0 ? "forGui/completed" : "forGui/unfinished", "png", Size(64, 32));
    place(stamp, Point(1, 0.5f), Point(size.width - 8, size.height / 2 - 2));
    stamp->setRotation(-20);
    // Any nonzero status shows the stamp, not just kClaimable.
    stamp->setVisible(entry.istaus != 0);
    row->addChild(stamp, kStampTag, kStampTag);

    if (auto* rid = dynamic_cast<LabelTTF*>(row->getChildByTag(kRidTag)))
        rid->setString(strFormat("%d", entry.rid));
}

Node* GameAttendanceBook::makeRewardForm(const IntroduceStruct& entry, int tab) {
    // values[0] picks the frame picture, padded to two digits: 3 gives "frame/icmnCase03".
    // values[1] picks the thumbnail, and values[2] is the number shown, 5 reading "X5".
    Node* quality = picture(strFormat("frame/icmnCase%02d", entry.values[0]).c_str(), "png", Size(48, 48));
    const Size full = quality->getContentSize();
    // Scaling a node leaves its content size unchanged, so the reduced size is worked out by hand
    // and given to the holder. setRewardFrom spaces the icons by it: a 48 wide frame counts as
    // 28.8.
    const Size size(full.width * 0.6f, full.height * 0.6f);
    Node* icon = sizedNode(size);
    quality->setScale(0.6f);
    place(quality, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
    icon->addChild(quality, kIconFrameTag, kIconFrameTag);
    Node* thumb = picture(strFormat("cThumbnails/cThumbnails_%d", entry.values[1]).c_str(), "png", Size(60, 60));
    thumb->setScale(0.7f);
    place(thumb, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2));
    icon->addChild(thumb, kIconPictureTag, kIconPictureTag);
    if (LabelTTF* name = label(entry.headline, 12, kWhite)) {
        // The top edge sits at the icon's bottom, so the name hangs below the icon and adds
        // nothing to its measured size.
        place(name, Point(0.5f, 1), Point(size.width / 2, 0));
        name->setVisible(tab != kRankingTab);
        icon->addChild(name, kIconNameTag, kIconNameTag);
    }
    if (LabelTTF* count = label(strFormat("X%d", entry.values[2]), 10, kWhite)) {
        place(count, Point(1, 0), Point(size.width, 0));
        count->setVisible(tab != kRankingTab);
        icon->addChild(count, kIconCountTag, kIconCountTag);
    }
    return icon;
}
