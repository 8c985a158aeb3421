/*
 * Shows the player's cards, equipment and materials as a tabbed, scrolling list, with an info bar
 * for the count, filter, sorting, decomposing and extending. gameInit builds the widgets once on
 * the content layer; after that tab taps, the filter, sorting and two of the replies go through
 * onRefreshInterface, which rebuilds the id lists from GameData and reloads the table. Two fields
 * decide what is seen: m_forGui holds the tab and m_iShow is 1 while the filter for free entries
 * is on. The table callbacks read the chosen list through shownIds, so lists must be rebuilt
 * before a reload. Popups hang on the screen itself, not on the content layer.
 */
#include "equipment/GameKnapsack.h"

#include "equipment/BagSort.h"

#include "cards/GameAddition.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "model/records/Item_Details.h"
#include "model/records/Variable_Const.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr int kTouchPriority = -128;
constexpr int kCloseSound = 500;
constexpr int kTabSound = 501;
constexpr int kTabs = 3;
constexpr int kOrnamentY = 18;
const Color3B kBlack{0, 0, 0};
const Color3B kWhite{255, 255, 255};
const char* const kCaptions[kTabs] = {"forGui/f55", "forGui/f30", "forGui/f54"};
const char* const kTabNames[kTabs] = {"Knapsack_Hotel_Str", "Knapsack_EquipBox_Str", "Knapsack_MaterialBox_Str"};

Node* ksFrame(const char* name, const Size& fallback) {
    return frame(name, GameKnapsack::kAtlas, fallback);
}

// Guards the places where a tab is used as an array index or comes from the tab menu; callers fall
// back to entry 0 or ignore the tap.
bool validTab(char tab) {
    return tab >= GameKnapsack::kCardsTab && tab <= GameKnapsack::kMaterialsTab;
}

// The list is static because shownIds and fullIds return references; a local empty vector would be
// gone by the time the caller read it.
const std::vector<std::int32_t>& noIds() {
    static const std::vector<std::int32_t> none;
    return none;
}

} // namespace

void registerGameKnapsackScreen() {
    registerScreen<GameKnapsack>(&WorldScreens::knapsack);
}

void GameKnapsack::loadAtlas() {
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
}

GameKnapsack* GameKnapsack::create() {
    return createAutoreleased<GameKnapsack>();
}

GameKnapsack::GameKnapsack() : HubScreen({kTouchPriority, kPriority}) {}

GameKnapsack::~GameKnapsack() {
    clearMemory();
    log("~GameKnapsack");
}

bool GameKnapsack::init() {
    return initWithBaseLayers(99, 29.5f, Color4B{255, 0, 0, 128}, kContentTag);
}

// Finds the layer that init created under kContentTag. gameInit and onRefreshInterface give up
// when it is null, so neither does anything useful before init.
Node* GameKnapsack::content() const {
    return getChildByTag(kContentTag);
}

// Looks the table up by tag each time instead of keeping a pointer, so nothing dangles after
// gameInit has removed the old children. The cast gives null for a node of another type, and
// callers test for null.
TableView* GameKnapsack::table() const {
    return dynamic_cast<TableView*>(child(child(content(), kListTag), kTableTag));
}

// Empties the lists of every tab, not just the current one. From here until buildLists runs the
// table would be told it has 0 rows, so a caller has to follow up with a refresh in the same call.
void GameKnapsack::clearMemory() {
    for (auto* list : {&m_equipAll, &m_materials, &m_cardsAll, &m_equipFree, &m_cardsFree})
        list->clear();
}

// Gives the rows of the table: with m_iShow at 1 the cards and equipment tabs use their free list,
// otherwise the full one. Materials have no filter. The reference points into a member vector, so
// it must not be held across clearMemory or buildLists.
const std::vector<std::int32_t>& GameKnapsack::shownIds() const {
    switch (m_forGui) {
    case kCardsTab:
        return m_iShow == 1 ? m_cardsFree : m_cardsAll;
    case kEquipmentTab:
        return m_iShow == 1 ? m_equipFree : m_equipAll;
    case kMaterialsTab:
        return m_materials;
    default:
        return noIds();
    }
}

// Same choice as shownIds but blind to the filter; used where it matters what the tab holds in
// total.
const std::vector<std::int32_t>& GameKnapsack::fullIds() const {
    switch (m_forGui) {
    case kCardsTab:
        return m_cardsAll;
    case kEquipmentTab:
        return m_equipAll;
    case kMaterialsTab:
        return m_materials;
    default:
        return noIds();
    }
}

// The player's limit for a tab, shown after the slash in the info bar. While GameData has no
// limits record, a default-constructed one supplies the numbers; an unknown tab gives 0.
int GameKnapsack::capacity(char tab) const {
    const Variable_Const* limits = GameData::getInstance()->variable_Const.get();
    const Variable_Const fallback;
    const Variable_Const& from = limits != nullptr ? *limits : fallback;
    switch (tab) {
    case kCardsTab:
        return from.get(Variable_Const::kCardCapacity);
    case kEquipmentTab:
        return from.get(Variable_Const::kEquipmentCapacity);
    case kMaterialsTab:
        return from.get(Variable_Const::kMaterialsCapacity);
    default:
        return 0;
    }
}

// ---- the lists ----

void GameKnapsack::assignment() {
    // Cards whose EDU[0] is 1 are sorted apart from the rest and put first. With 5 and 9 in that
    // group and 2 and 7 outside it, m_cardsAll might read 5, 9, 2, 7, while m_cardsFree holds just
    // 2 and 7. Null map entries are skipped.
    std::vector<bag_sort::Entry> lineup;
    std::vector<bag_sort::Entry> free;
    for (const auto& [id, card] : GameData::getInstance()->myCardsKnapsack) {
        if (!card)
            continue;
        (card->EDU[0] == 1 ? lineup : free).push_back(bag_sort::entryOf(*card));
    }
    bag_sort::sort(lineup);
    bag_sort::sort(free);
    m_cardsAll = bag_sort::ids(lineup);
    m_cardsFree = bag_sort::ids(free);
    m_cardsAll.insert(m_cardsAll.end(), m_cardsFree.begin(), m_cardsFree.end());
}

// Fills the equipment and the materials lists in one pass, whichever of the two tabs asked.
// Equipment comes already split from bag_sort; materials are the goods of types 1 to 3, those with
// iUsed equal to 1 leading, each group sorted on its own.
void GameKnapsack::classify() {
    std::vector<bag_sort::Entry> usable;
    std::vector<bag_sort::Entry> other;
    for (const auto& [id, item] : GameData::getInstance()->myGoodsKnapsack)
        if (item && item->type >= 1 && item->type <= 3)
            (item->iUsed == 1 ? usable : other).push_back(bag_sort::entryOf(*item));
    bag_sort::sort(usable);
    bag_sort::sort(other);
    bag_sort::EquipmentLists equipment = bag_sort::equipmentLists();
    m_equipAll = std::move(equipment.all);
    m_equipFree = std::move(equipment.free);
    m_materials = bag_sort::ids(usable);
    const std::vector<std::int32_t> unusable = bag_sort::ids(other);
    m_materials.insert(m_materials.end(), unusable.begin(), unusable.end());
}

// Fills just the lists its tab needs and leaves the others empty, so changing tab always requires
// another call. An unknown tab ends with all lists empty.
void GameKnapsack::buildLists(char tab) {
    clearMemory();
    if (tab == kCardsTab)
        assignment();
    else if (tab == kEquipmentTab || tab == kMaterialsTab)
        classify();
}

// Sorts the full list as one run, dropping the grouping that assignment and classify set up: 5, 9
// followed by 2, 7 becomes a single sorted row of four. It needs buildLists first, as it works on
// the ids already there. The free lists stay as they are, which suits its use from the sort popup,
// where the filter is switched off.
void GameKnapsack::sortFullList(char tab) {
    GameData* model = GameData::getInstance();
    std::vector<bag_sort::Entry> entries;
    if (tab == kCardsTab) {
        // Records are fetched again by id because the lists keep ids alone; an id the model no
        // longer knows falls out of the result.
        for (std::int32_t id : m_cardsAll)
            if (const Card_Details* card = model->getOneCard(id))
                entries.push_back(bag_sort::entryOf(*card));
        bag_sort::sort(entries);
        m_cardsAll = bag_sort::ids(entries);
        return;
    }
    // Every tab other than cards and equipment lands on the materials list. For an unknown tab
    // that list is empty after buildLists, so the sort has no effect.
    std::vector<std::int32_t>& list = tab == kEquipmentTab ? m_equipAll : m_materials;
    for (std::int32_t id : list)
        if (const Item_Details* item = model->getOneGoods(id))
            entries.push_back(bag_sort::entryOf(*item));
    bag_sort::sort(entries);
    list = bag_sort::ids(entries);
}

// ---- building ----

bool GameKnapsack::gameInit(char tab) {
    Node* layer = content();
    if (layer == nullptr)
        return false;
    // Set before anything is built, since shownIds and fullIds choose by m_forGui. m_iShow is not
    // reset here, so the filter keeps its value.
    setForGui(tab);
    // Clears an earlier build, so a second call replaces the widgets instead of doubling them.
    // From here on most children get their tag as z-order too, which means that renumbering a tag
    // also changes what is drawn on top.
    layer->removeAllChildrenWithCleanup(true);
    loadAtlas();
    const Size size = layer->getContentSize();
    const float margin = screen_kit::sideMargin();

    Node* backdrop = picture("forGui/d3", "jpg", Size(320, 480));
    screen_kit::centre(backdrop, Point(size.width / 2, size.height / 2));
    const Size b = backdrop->getContentSize();
    for (bool right : {false, true}) {
        Node* ornament = picture("forGui/sidebar", "png", Size(40, 120));
        const Size o = ornament->getContentSize();
        ornament->setScaleX(right ? -1.0f : 1.0f);
        // Both ornaments hug the side margins, the right one mirrored by the negative scale. With
        // a 320 wide backdrop, no margin and a 40 wide picture the centres are at 20 and 300.
        ornament->setPosition(right ? b.width - margin - o.width / 2 : margin + o.width / 2, b.height - o.height / 2);
        backdrop->addChild(ornament);
    }
    Node* box = screen_kit::scale9Box("forGui/squared6", Size(b.width - 2 * margin, b.height));
    box->setPosition(b.width / 2, b.height / 2);
    backdrop->addChild(box);
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    layer->addChild(makeTitleForm(tab), kTitleTag, kTitleTag);
    buildLists(tab);
    layer->addChild(makeLabelForm(tab), kTabsTag, kTabsTag);
    layer->addChild(makeExplainForm(tab), kInfoTag, kInfoTag);
    // The order matters from here: layoutFrames needs the title, tabs and info bar in place, and
    // makeListArea measures its height from the info bar's final position. Built earlier, the
    // table would get the wrong height.
    layoutFrames();
    setExplainForm(tab, static_cast<int>(shownIds().size()));
    layer->addChild(makeListArea(), kListTag, kListTag);
    if (LabelTTF* nothing = label(LocalizedString("Knapsack_Nothing_Str"), 18, kWhite)) {
        nothing->setPosition(size.width / 2, size.height / 2);
        layer->addChild(nothing, kNothingTag, kNothingTag);
    }
    // Must follow the adding of the notice, because setNothingShown finds it by tag and does
    // nothing without it.
    setNothingShown();
    Node* floor = picture("forGui/oSpace", "png", Size(320, 8));
    screen_kit::centre(floor, Point(size.width / 2, kOrnamentY));
    layer->addChild(floor, kOrnamentTag, kOrnamentTag);
    if (TableView* view = table())
        view->reloadData();
    return true;
}

// Builds the title plate with the tab's caption and the close button. An unknown tab gets the
// first caption. The result has no position yet; layoutFrames gives it one.
Node* GameKnapsack::makeTitleForm(char tab) {
    Node* plate = ksFrame("ks00.png", Size(300, 40));
    const Size p = plate->getContentSize();
    Node* title = screen_kit::formOn(plate, Point(0.5f, 0.5f), kTitlePlateTag);
    Node* caption = picture(kCaptions[validTab(tab) ? tab : 0], "png", Size(80, 24));
    caption->setPosition(p.width / 2, p.height / 2 + 4);
    title->addChild(caption, kTitleCaptionTag, kTitleCaptionTag);
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameKnapsack::onCloseCallback),
                                               picture("forGui/commonality01", "png", Size(40, 40)), kPriority)) {
        close->setPosition(p.width, p.height / 2);
        title->addChild(close, kTitleCloseTag, kTitleCloseTag);
    }
    return title;
}

Node* GameKnapsack::makeLabelForm(char tab) {
    const Size size = content()->getContentSize();
    // The strip is 72 narrower than the content and layoutFrames puts it at x 36, leaving 36 free
    // on both sides: 320 gives 248. Its height of 60 is the same 60 that layoutFrames reserves
    // under the title, so the two numbers have to change together.
    ScrollMenu* menu = ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, size.width - 72, 60),
                                                       2, 0, ScrollMenu::kGrowDownwards, true, kPriority);
    menu->setClipsToBounds(false);
    std::vector<ScrollButton*> items;
    for (int i = 0; i < kTabs; ++i) {
        ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        // Picture names carry the tab number and then the state: tab 1 uses kss_01_0.png at rest
        // and kss_01_1.png when pressed.
        item->setImageForState(ksFrame(strFormat("kss_%02d_0.png", i).c_str(), Size(70, 40)),
                               ScrollButton::kStateNormal);
        item->setImageForState(ksFrame(strFormat("kss_%02d_1.png", i).c_str(), Size(70, 40)),
                               ScrollButton::kStatePressed);
        item->setState(ScrollButton::kStateNormal);
        items.push_back(item);
    }
    menu->addMenuItemList(items);
    // The opening tab is picked before the target and selector are set, so this choice does not
    // come back as a tap in onSelectLabelCallback.
    menu->setMenuItemSelected(validTab(tab) ? tab : 0, false);
    menu->setTarget(this);
    menu->setSelector(menu_selector(GameKnapsack::onSelectLabelCallback));
    return menu;
}

Node* GameKnapsack::makeListFrame(const Size& size) {
    return screen_kit::scale9Box("forGui/squared10", size);
}

// Title at the top, then the tabs, the info bar and the list; the frame behind the last three.
void GameKnapsack::layoutFrames() {
    Node* layer = content();
    const Size size = layer->getContentSize();
    const float margin = screen_kit::sideMargin();
    Node* title = child(layer, kTitleTag);
    const float titleHeight = title != nullptr ? title->getContentSize().height : 40;
    // The title rises 20 above the content. With a content height of 400 and a title 40 high,
    // titleTop is 420, the title is centred on 400 and tabsBottom becomes 420 - 40 - 60 = 320.
    const float titleTop = size.height + 20;
    if (title != nullptr)
        title->setPosition(size.width / 2, titleTop - titleHeight / 2);
    const float tabsBottom = titleTop - titleHeight - 60;
    if (Node* tabs = child(layer, kTabsTag))
        tabs->setPosition(36, tabsBottom);
    // Behind the tabs, the info bar and the list; it reaches 24 points below the content's bottom.
    layer->removeChildByTag(kFrameTag, true);
    // Made anew on each layout, after the old one was removed by its own tag. With tabsBottom at
    // 320 the box is 344 high and centred on 148, so it spans 320 down to -24. It takes the
    // title's z-order but a separate tag, so looking up the title still finds the title.
    Node* frameBox = makeListFrame(Size(size.width - 20 - 2 * margin, tabsBottom + 24));
    frameBox->setPosition(size.width / 2, tabsBottom - frameBox->getContentSize().height / 2);
    layer->addChild(frameBox, kTitleTag, kFrameTag);
    if (Node* info = child(layer, kInfoTag)) {
        const float infoHeight = info->getContentSize().height;
        info->setPosition(size.width / 2, tabsBottom - 4 - infoHeight / 2);
    }
}

// Space between the info bar and the ornament at the bottom. An info bar 36 high centred on 298
// ends at 280; less the gap of 4 and the 26 kept for the ornament, 250 remain. A missing bar gives
// 0, and the result never goes negative.
float GameKnapsack::listHeight() const {
    Node* info = child(content(), kInfoTag);
    if (info == nullptr)
        return 0;
    const float bottom = info->getPositionY() - info->getContentSize().height / 2 - 4;
    return std::max(0.0f, bottom - (kOrnamentY + 8));
}

// Builds the info bar with placeholder texts; setExplainForm fills in the name, count and filter
// picture, so the two share the tags used here.
Node* GameKnapsack::makeExplainForm(char) {
    Node* plate = ksFrame("ks03.png", Size(300, 36));
    const Size p = plate->getContentSize();
    Node* bar = screen_kit::formOn(plate, Point(0.5f, 0.5f), 0);
    if (LabelExtHTML* name = LabelExtHTML::create(richBlock(" ", kBlack), Size(p.width - 16, 0), 0, kUiFont, 14, kBlack,
                                                  kPriority, false, 1.0f)) {
        name->setAnchorPoint(Point(0, 0.5f));
        name->setPosition(8, p.height / 2);
        bar->addChild(name, kInfoNameTag, kInfoNameTag);
    }
    if (LabelTTF* count = label("0 / 0", 14, kBlack)) {
        count->setAnchorPoint(Point(0, 0.5f));
        count->setPosition(p.width * 0.3f, p.height / 2);
        bar->addChild(count, kInfoCountTag, kInfoCountTag);
    }
    Node* face = picture("forGui/b9", "png", Size(56, 24));
    Node* caption = picture("forGui/f27", "png", Size(40, 16));
    caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(caption);
    if (Button* decompose =
            screen_kit::faceButton(this, menu_selector(GameKnapsack::onDecompositionCallback), face, kPriority)) {
        decompose->setPosition(p.width * 0.55f, p.height / 2);
        bar->addChild(decompose, kDecomposeTag, kDecomposeTag);
    }
    Node* extendFace = ksFrame("ks04.png", Size(30, 30));
    const float extendWidth = extendFace->getContentSize().width;
    if (Button* extend =
            screen_kit::faceButton(this, menu_selector(GameKnapsack::onExtendCallback), extendFace, kPriority)) {
        extend->setPosition(p.width - extendWidth / 2, p.height / 2);
        bar->addChild(extend, kExtendTag, kExtendTag);
    }
    Node* sortFace = picture("forGui/sort", "png", Size(30, 30));
    const float sortWidth = sortFace->getContentSize().width;
    if (Button* sort = screen_kit::faceButton(this, menu_selector(GameKnapsack::onSortCallback), sortFace, kPriority)) {
        // Placed from the right edge inwards: on a 300 wide plate with both faces 30 wide, the
        // extend button is centred on 285 and this one on 251, which leaves a gap of 4 between
        // them.
        sort->setPosition(p.width - extendWidth - 4 - sortWidth / 2, p.height / 2);
        bar->addChild(sort, kSortTag, kSortTag);
    }
    // A tap strip for the filter; its taps arrive in notifyForIndex. After autorelease it is the
    // bar's addChild that keeps it alive.
    auto* toggle = new GameTableView(Rect(), kTouchPriority, false);
    toggle->autorelease();
    toggle->setTableViewdDelegate(this);
    toggle->setCurrentIndex(0);
    Node* node = Node::create();
    node->setContentSize(Size(60, 24));
    toggle->setContentSize(node->getContentSize());
    toggle->addChild(node, kToggleNodeTag, kToggleNodeTag);
    // Takes off half of the 60 by 24 size, so the strip is centred at 70 percent of the plate: 300
    // by 36 gives a corner at 180, 6.
    toggle->setPosition(p.width * 0.7f - 30, p.height / 2 - 12);
    bar->addChild(toggle, kToggleTag, kToggleTag);
    return bar;
}

// Redraws the info bar for a tab. The caller passes the count, while the capacity is read afresh,
// so a raised limit shows up with the next call.
void GameKnapsack::setExplainForm(char tab, int count) {
    Node* bar = child(content(), kInfoTag);
    if (bar == nullptr)
        return;
    if (auto* name = dynamic_cast<LabelExtHTML*>(child(bar, kInfoNameTag)))
        name->setString(richBlock(LocalizedString(kTabNames[validTab(tab) ? tab : 0]), kBlack));
    screen_kit::setText(child(bar, kInfoCountTag), fillNumbers("%d / %d", {count, capacity(tab)}));
    // Materials can be neither decomposed nor filtered. The button is both hidden and disabled
    // there, and the filter's picture and text are hidden at the end.
    const bool decomposes = tab != kMaterialsTab;
    if (auto* decompose = dynamic_cast<Button*>(child(bar, kDecomposeTag))) {
        decompose->setVisible(decomposes);
        decompose->setDisable(!decomposes);
    }
    Node* node = screen_kit::at(bar, {kToggleTag, kToggleNodeTag});
    if (node == nullptr)
        return;
    // Picture and text are built again on every call, because both depend on the tab or on
    // m_iShow; without the clearing they would pile up.
    node->removeAllChildrenWithCleanup(true);
    Node* half = screen_kit::halfPicture("forGui/pair03", m_iShow == 1, Size(24, 24));
    const Size h = half->getContentSize();
    half->setPosition(h.width / 2, node->getContentSize().height / 2);
    node->addChild(half, kToggleHalfTag, kToggleHalfTag);
    const char* key = tab == kCardsTab ? "Knapsack_isShow_Card_Str" : "Knapsack_isShow_Item_Str";
    if (LabelTTF* text = label(decomposes ? LocalizedString(key) : std::string(), 10, kBlack)) {
        text->setAnchorPoint(Point(0, 0.5f));
        text->setPosition(h.width, node->getContentSize().height / 2);
        node->addChild(text, kToggleTextTag, kToggleTextTag);
    }
    node->setVisible(decomposes);
}

Node* GameKnapsack::makeListArea() {
    const Size size = content()->getContentSize();
    const float height = listHeight();
    Node* area = LayerColor::create(Color4B{125, 125, 125, 0}, size.width, height);
    // The same 18 + 8 = 26 that listHeight subtracts. If one changes alone, the list overlaps the
    // info bar or leaves a gap.
    area->setPosition(0, kOrnamentY + 8);
    TableView* view = TableView::create(this, Size(size.width - 16, height));
    view->setDelegate(this);
    view->setTouchPriority(kPriority);
    view->setDirection(kScrollViewDirectionVertical);
    view->setVerticalFillOrder(kTableViewFillTopDown);
    view->setPosition((size.width - kCellWidth) / 2, 0);
    area->addChild(view, kTableTag, kTableTag);
    return area;
}

void GameKnapsack::setNothingShown() {
    Node* nothing = child(content(), kNothingTag);
    if (nothing == nullptr)
        return;
    screen_kit::setText(nothing, LocalizedString("Knapsack_Nothing_Str"));
    // Goes by the full list: a tab whose entries are all hidden by the filter shows an empty table
    // without the notice.
    nothing->setVisible(fullIds().empty());
}

// Common path after a change of data, tab or filter. It writes both state fields from its
// arguments, so a caller that wants the filter kept has to pass m_iShow == 1. The tab strip, info
// bar and table stay in place and are updated; the title is replaced, since its caption depends on
// the tab.
void GameKnapsack::onRefreshInterface(char tab, bool sort, bool keepOffset, bool show) {
    Node* layer = content();
    if (layer == nullptr)
        return;
    setForGui(tab);
    m_iShow = show ? 1 : 0;
    loadAtlas();
    buildLists(tab);
    if (sort)
        sortFullList(tab);
    if (layer->getChildByTag(kTitleTag) != nullptr)
        layer->removeChildByTag(kTitleTag, true);
    layer->addChild(makeTitleForm(tab), kTitleTag, kTitleTag);
    layoutFrames();
    setExplainForm(tab, static_cast<int>(shownIds().size()));
    if (TableView* view = table()) {
        // Offset and container height are read before reloadData, which resizes the container.
        const Point offset = view->getContentOffset();
        const float height = view->getContainer() ? view->getContainer()->getContentSize().height : 0;
        view->reloadData();
        if (keepOffset) {
            // The offset counts from the container's bottom, while rows are filled from the top,
            // so growth must be subtracted to keep the same rows in view. With a view of 250 and a
            // container growing from 1000 to 1100, the top offset of -750 becomes -850, again the
            // top.
            const float grown = view->getContainer() ? view->getContainer()->getContentSize().height - height : 0;
            view->setContentOffset(Point(offset.x, offset.y - grown));
        } else {
            // The minimum offset is the view height less the container height, which in a list
            // filled from the top shows the first row.
            view->setContentOffset(view->minContainerOffset());
        }
    }
    setNothingShown();
}

// ---- replies ----

void GameKnapsack::recv_Data_Knapsack_Mod(ByteArray*, ActionId actionId) {
    // The reply's bytes are not read here: the lists are rebuilt from GameData, which must
    // therefore already hold the change. The scroll position is kept.
    clearMemory();
    onRefreshInterface(m_forGui, false, true, m_iShow == 1);
    GameGc::disappear(actionId, false);
}

void GameKnapsack::recv_Data_Decomposition(ByteArray*, ActionId actionId) {
    clearMemory();
    // Unlike the modification reply, this one scrolls back to the first row.
    onRefreshInterface(m_forGui, false, false, m_iShow == 1);
    GameGc::disappear(actionId, false);
}

void GameKnapsack::recv_Data_Extend() {
    // The lists and the table are left alone, so the scroll position survives; the info bar is
    // redrawn to pick up the new capacity.
    setExplainForm(m_forGui, static_cast<int>(fullIds().size()));
    GameGc::disappear(kExtendReply, false);
}

// ---- buttons ----

void GameKnapsack::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(kCloseSound);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

void GameKnapsack::onExtendCallback(Object*) {
    // The overlay is keyed by the reply's id, and recv_Data_Extend drops it with the same id. It
    // goes up before the request is sent.
    GameGc::show(kExtendReply);
    GameApp::send_Extend(m_forGui);
}

void GameKnapsack::onSortCallback(Object*) {
    GameAdditionExt* popup = GameAdditionExt::create(Rect(), kPriority, true);
    if (popup == nullptr)
        return;
    popup->setGameAdditionExtDelegate(this);
    popup->makeScreeningMenu(3, "forGui/f122",
                             {LocalizedString("Screening_Menu_Str_0"), LocalizedString("Screening_Menu_Str_1"),
                              LocalizedString("Screening_Menu_Str_2")},
                             {"forGui/f123", "forGui/f124", "forGui/f125"}, {0, 1, 2});
    screen_kit::centreOnWindow(popup);
    // One tag serves both the sort popup and the decomposition picker, so opening either closes
    // whatever was there.
    removeChildByTag(kPopupTag, true);
    addChild(popup, 2, kPopupTag);
}

void GameKnapsack::onScreeningOptionCallback(GameAdditionExt* popup, int) {
    clearMemory();
    // Sorts the full list, returns to the top and turns the filter off, so the newly sorted list
    // is the one displayed.
    onRefreshInterface(m_forGui, true, false, false);
    if (popup == nullptr)
        return;
    // The tapped option is the popup's own button: keep both alive until the frame ends.
    popup->retain();
    popup->autorelease();
    popup->removeFromParentAndCleanup(true);
}

void GameKnapsack::onDecompositionCallback(Object*) {
    // Repeats the rule by which setExplainForm hides the button; the code below relies on it when
    // it treats everything that is not cards as equipment.
    if (m_forGui != kCardsTab && m_forGui != kEquipmentTab)
        return;
    GameAddition* picker = GameAddition::create();
    if (picker == nullptr)
        return;
    picker->setMenuHandlerPriorityAsRewrite(kPriority);
    BundledVariate variate;
    variate.kind = m_forGui == kCardsTab ? 0 : 1;
    picker->setBundledVariate(variate);
    picker->setIStatus(0);
    if (m_forGui == kEquipmentTab) {
        picker->setType(0);
        picker->setAstrict(-1);
    }
    const bool cards = m_forGui == kCardsTab;
    picker->gameInit(cards ? GameAddition::kListCards : GameAddition::kListItems, GameAddition::kDecomposition,
                     static_cast<short>(capacity(m_forGui)));
    picker->setfullScreen(false, false, true);
    picker->setOriginal(true, false, true);
    picker->setPosition(0, 0);
    removeChildByTag(kPopupTag, true);
    addChild(picker, 2, kPopupTag);
}

void GameKnapsack::onSelectLabelCallback(Object*) {
    auto* menu = dynamic_cast<ScrollMenu*>(child(content(), kTabsTag));
    // Without a menu the index is -1, which fails validTab after the cast to char, as does any
    // other index outside the tabs.
    const int index = menu != nullptr ? menu->getMenuItemSelected() : -1;
    if (!validTab(static_cast<char>(index)))
        return;
    if (GameWorld* world = GameWorld::running())
        world->playSound(kTabSound);
    log("m_iShow = %d,index = %d", m_iShow, index);
    clearMemory();
    // The filter carries over to the new tab, while the list starts at its first row.
    onRefreshInterface(static_cast<char>(index), false, false, m_iShow == 1);
}

bool GameKnapsack::notifyForIndex(GameTableView*, int, int) {
    log("not-------------------------forGuid = %d", m_forGui);
    // The tap strip itself stays active on the materials tab, where just its contents are hidden,
    // so a tap there has to be swallowed before it flips the filter.
    if (m_forGui == kMaterialsTab)
        return true;
    // Flipped first, because the refresh below passes the new value on and stores it again.
    m_iShow = m_iShow == 1 ? 0 : 1;
    clearMemory();
    onRefreshInterface(m_forGui, false, false, m_iShow == 1);
    return true;
}

void GameKnapsack::rollDidPopup(GameTableView*, Touch*) {
    log("rollDidPopup");
}

void GameKnapsack::rollDidScroll(GameTableView*, Touch*) {
    log("rollDidScroll");
}

void GameKnapsack::rollDidPress(GameTableView*, Touch*, int) {
    log("rollDidPress");
}

// ---- table ----

Size GameKnapsack::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

// Follows the current tab and filter, so a change to either needs a reloadData, or the table would
// go on using its old row count.
unsigned int GameKnapsack::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned int>(shownIds().size());
}

TableViewCell* GameKnapsack::tableCellAtIndex(TableView* view, unsigned int index) {
    const Size viewSize(Director::getInstance()->getWinSize().width, view->getViewSize().height);
    // A recycled cell still carries the row of another index, so it is refilled in place. That
    // works because each new cell gets its row under kRowTag, the tag looked up here.
    if (TableViewCell* cell = view->dequeueCell()) {
        setOneFCardrom(cell->getChildByTag(kRowTag), static_cast<int>(index), viewSize);
        return cell;
    }
    TableViewCell* cell = TableViewCell::create();
    cell->addChild(makeOneCardFrom(static_cast<int>(index), viewSize), 0, kRowTag);
    return cell;
}
