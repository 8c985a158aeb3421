/*
 * Builds the events screen and routes its taps and server replies to the page modules. gameInit
 * lays out backdrop, tab row, title bar and panel on the content layer, then builds page 0. A tab
 * tap sets m_selectAD, clears the two page tags and builds the page for that position; m_selectAD
 * later decides whether a reply redraws anything. Page modules receive the screen by reference and
 * attach their nodes through it. Records are read again from GameData on each use, so the gameInit
 * pointer is not what the pages draw from.
 */
#include "services/GameActivity.h"

#include "services/ActivityPages.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/ActivityData.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr const char* kUiFont = "fonts/FZLBJW--GB1-0.ttf";
// The screen and its title text use this priority, while the tab row and the close button use the
// kit's control priority below.
constexpr int kTouchPriority = -128;
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kCloseSound = 500;
constexpr int kTabSound = 501;
const Color3B kWhite{255, 255, 255};
const Color3B kGreyed{166, 166, 166};

// makeActivityIcon takes its frames from these two atlases, so gameInit loads them before it
// builds the tab row.
void loadEventAtlases() {
    screen_kit::loadAtlas("forGui/act");
    screen_kit::loadAtlas("forGui/ad");
}

// True for pages 0, 1 and 6 upwards, which sit on the framed panel. Pages 2 to 5 hide the panel
// and show a full picture instead.
bool pageWithPanel(int page) {
    return page < GameActivity::kSourcePage || page > GameActivity::kPrivilegePage;
}

} // namespace

void registerGameActivityScreen() {
    registerScreen<GameActivity>(&WorldScreens::activity);
}

GameActivity* GameActivity::create() {
    return createAutoreleased<GameActivity>();
}

GameActivity::GameActivity() : HubScreen({kTouchPriority, kControlPriority}) {}

GameActivity::~GameActivity() {
    clearMemory();
    log("~GameActivity");
}

// The content layer has to exist under kContentTag before gameInit runs, because gameInit looks it
// up by that tag and returns false without it.
bool GameActivity::init() {
    return initWithBaseLayers(99, 29.5f, Color4B{0, 0, 0, 0}, kContentTag);
}

// Only drops the pointer; nothing is freed here.
void GameActivity::clearMemory() {
    m_activityDataPTO = nullptr;
}

ActivityData* GameActivity::data() const {
    // The model may replace its record while the screen is up; the one handed in could be gone.
    return GameData::getInstance()->activityData.get();
}

Node* GameActivity::content() const {
    return getChildByTag(kContentTag);
}

Node* GameActivity::child(int tag) const {
    return screen_kit::child(content(), tag);
}

// Null until gameInit has added the header strip, so callers must check it.
ScrollMenu* GameActivity::tabRow() const {
    return dynamic_cast<ScrollMenu*>(screen_kit::at(content(), {kHeaderTag, kTabRowTag}));
}

// The pointer is borrowed from the model's current record. Fetch it again for each use rather than
// keeping it, since a new record may replace the old one.
Activity_Label* GameActivity::label(int index) const {
    const ActivityData* events = data();
    // The negative test must come before the cast: -1 turned into size_t would be a huge number
    // instead of a recognisable bad index.
    if (events == nullptr || index < 0 || static_cast<std::size_t>(index) >= events->labels.size())
        return nullptr;
    return events->labels[static_cast<std::size_t>(index)].get();
}

int GameActivity::labelCount() const {
    const ActivityData* events = data();
    return events ? static_cast<int>(events->labels.size()) : 0;
}

// Can be called again with a new record, since it empties the content layer and rebuilds
// everything from tab 0. On false nothing has been changed.
bool GameActivity::gameInit(ActivityData* record) {
    Node* layer = content();
    if (layer == nullptr || record == nullptr)
        return false;
    m_activityDataPTO = record;
    layer->removeAllChildrenWithCleanup(true);
    loadEventAtlases();
    const Size size = layer->getContentSize();

    Node* backdrop = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);
    // showBackdrop finds the backdrop by tag, so the backdrop must already be a child of the layer
    // at this point.
    showBackdrop("forGui/d14");

    Node* header = screen_kit::scale9Box("forGui/squared1", Size(kHeaderWidth, kHeaderHeight));
    screen_kit::centre(header, Point(size.width / 2, size.height - kHeaderHeight / 2));
    std::vector<Activity_Label*> labels;
    for (const auto& tab : record->labels)
        labels.push_back(tab.get());
    Node* tabs = makeActivityLabel(Size(kHeaderWidth - 8, kHeaderHeight), labels);
    tabs->setPosition(4, 0);
    header->addChild(tabs, kTabRowTag, kTabRowTag);
    layer->addChild(header, kHeaderTag, kHeaderTag);

    // Without a first tab the title starts empty; onSelectLabelCallback writes the chosen tab's
    // name into the same label later.
    const Activity_Label* first = label(0);
    Node* bar = makeSignForm("forGui/commonality00", first ? first->name : std::string(), "forGui/commonality01");
    const float barHeight = bar->getContentSize().height;
    screen_kit::centre(bar, Point(size.width / 2, size.height - kHeaderHeight - barHeight / 2));
    layer->addChild(bar, kTitleBarTag, kTitleBarTag);

    // The y of the title bar's lower edge, where the page area begins. With a layer 480 high and a
    // bar 36 high it is 480 - 65 - 36 = 379.
    m_tempPosY = size.height - kHeaderHeight - barHeight;
    // The panel reaches kPanelOverhang below the layer's bottom edge. For a top of 379 it is 399
    // high and centred at y 179.5, so it spans -20 to 379.
    Node* panel = screen_kit::scale9Box("forGui/squared1", Size(kPageWidth, m_tempPosY + kPanelOverhang));
    screen_kit::centre(panel, Point(size.width / 2, (m_tempPosY - kPanelOverhang) / 2));
    layer->addChild(panel, kPagePanelTag, kPagePanelTag);

    // Has to match the page built next, because replies are compared with this index.
    m_selectAD = 0;
    wager_page::build(*this, false);

    // The guide boxes are measured from nodes that wager_page::build has just created, so this
    // must stay after it. The indexes are child tags: 0 and 1 in the operations node, 3 in the
    // page body.
    TutorialGuide& guide = tutorialGuide();
    guide.setGuideRect(GuideSlot::CardFlipRefresh,
                       screen_kit::guideBox(screen_kit::at(layer, {kPageOperationsTag, 0})));
    guide.setGuideRect(GuideSlot::CardFlipStart, screen_kit::guideBox(screen_kit::at(layer, {kPageOperationsTag, 1})));
    guide.setGuideRect(GuideSlot::CardFlipCard3, screen_kit::guideBox(screen_kit::at(layer, {kPageBodyTag, 3})));
    return true;
}

// Swaps the picture inside the backdrop and leaves the backdrop node itself in place, so it keeps
// its place behind the header, title bar and panel.
void GameActivity::showBackdrop(const char* pictureName) {
    Node* backdrop = child(kBackdropTag);
    if (backdrop == nullptr)
        return;
    backdrop->removeChildByTag(kBackdropPictureTag, true);
    Node* art = screen_kit::picture(pictureName, "jpg", Size(320, 480));
    screen_kit::centreIn(art, backdrop);
    backdrop->addChild(art, kBackdropPictureTag, kBackdropPictureTag);
}

// The bar takes its size from the background picture. If the text or the close button cannot be
// created, the bar is still returned without it.
Node* GameActivity::makeSignForm(const char* background, const std::string& title, const char* closePicture) {
    Node* back = screen_kit::picture(background, "png", Size(kPageWidth, 36));
    const Size s = back->getContentSize();
    Node* bar = Node::create();
    bar->setContentSize(s);
    back->setPosition(s.width / 2, s.height / 2);
    bar->addChild(back, kTitleBackTag, kTitleBackTag);
    // Escaped because the label parses markup; a title containing markup characters would
    // otherwise be read as tags.
    if (LabelExtHTML* text = LabelExtHTML::create(escapeMarkup(title), kUiFont, 14, kWhite, kTouchPriority, false, 1)) {
        screen_kit::centre(text, Point(s.width / 2, s.height / 2));
        bar->addChild(text, kTitleTextTag, kTitleTextTag);
    }
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameActivity::onCloseCallback),
                                   screen_kit::picture(closePicture, "png", Size(36, 36)), kControlPriority)) {
        // Puts the button flush with the right edge: in a bar 320 wide, a button 36 wide is
        // centred at x 302.
        close->setPosition(s.width - close->getContentSize().width / 2, s.height / 2);
        bar->addChild(close, kTitleCloseTag, kTitleCloseTag);
    }
    return bar;
}

void GameActivity::setSignForm(Node* bar, const std::string& title) {
    auto* text = dynamic_cast<LabelExtHTML*>(screen_kit::child(bar, kTitleTextTag));
    if (text == nullptr)
        return;
    text->setString(escapeMarkup(title));
    // A new title usually has another width, so the label is centred again after its text changes.
    screen_kit::centre(text, Point(bar->getContentSize().width / 2, bar->getContentSize().height / 2));
}

Node* GameActivity::makeActivityIcon(const Activity_Label& tab, bool selected) {
    // The icon number is padded to two digits: 7 gives ad07.png and 12 gives ad12.png.
    Node* icon = screen_kit::frame(strFormat("ad%02d.png", tab.icon), "forGui/ad", Size(60, 56));
    // Status 0 greys the icon but does not disable the tab. The cast skips nodes that cannot be
    // tinted.
    if (tab.status == 0)
        if (auto* tinted = dynamic_cast<RGBAProtocol*>(icon))
            tinted->setColor(kGreyed);
    if (selected) {
        Node* mark = screen_kit::frame("act00.png", "forGui/act", icon->getContentSize());
        screen_kit::centreIn(mark, icon);
        icon->addChild(mark);
    }
    return icon;
}

// Items must keep the order of the record's labels, because onSelectLabelCallback uses the menu
// position both as the index into that list and as the page number.
Node* GameActivity::makeActivityLabel(const Size& size, const std::vector<Activity_Label*>& labels) {
    ScrollMenu* menu =
        ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, size.width, size.height), 4, 4,
                                        ScrollMenu::kGrowDownwards, true, kControlPriority);
    menu->setClipsToBounds(true);
    std::vector<ScrollButton*> items;
    for (const Activity_Label* tab : labels) {
        if (tab == nullptr)
            continue;
        ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        // Each state gets an icon of its own, since a node can have only one parent; the pressed
        // one carries the selection mark.
        item->setImageForState(makeActivityIcon(*tab, false), ScrollButton::kStateNormal);
        item->setImageForState(makeActivityIcon(*tab, true), ScrollButton::kStatePressed);
        item->setState(ScrollButton::kStateNormal);
        items.push_back(item);
    }
    menu->addMenuItemList(items);
    // Selected before the target and selector are set, so this initial choice cannot call
    // onSelectLabelCallback while the frame is still being built.
    menu->setMenuItemSelected(0, false);
    menu->setTarget(this);
    menu->setSelector(menu_selector(GameActivity::onSelectLabelCallback));
    return menu;
}

// Replaces whatever the tag held before, so a page can call it again to redraw one part without
// touching the other. A missing layer or node is logged and the old node stays.
void GameActivity::addPageNode(Node* node, int tag, float top) {
    Node* layer = content();
    if (layer == nullptr || node == nullptr) {
        log("GameActivity::addPageNode: no content layer or no node (tag %d)", tag);
        return;
    }
    layer->removeChildByTag(tag, true);
    // Layers too are placed by their bottom centre here.
    node->ignoreAnchorPointForPosition(false);
    // The node hangs down from `top`: with top 379 and a height of 300, its bottom edge lies at y
    // 79.
    screen_kit::place(node, Point(0.5f, 0),
                      Point(layer->getContentSize().width / 2, top - node->getContentSize().height));
    layer->addChild(node, tag, tag);
}

void GameActivity::onSelectLabelCallback(Object*) {
    screen_kit::loadAtlas("forGui/act");
    ScrollMenu* menu = tabRow();
    // A missing menu gives -1, which label() turns into null, so the handler returns before it
    // changes anything.
    const int index = menu ? menu->getMenuItemSelected() : -1;
    const Activity_Label* tab = label(index);
    if (tab == nullptr)
        return;
    if (GameWorld* world = GameWorld::running())
        world->playSound(kTabSound);
    // Set before the page is built, so that code running during the build already sees the new
    // page as the current one.
    setSelectAD(index);
    setSignForm(child(kTitleBarTag), tab->name);
    // Both flags are cleared on every accepted tab tap, even one on the tab already open, so a
    // draw in progress does not carry over to the rebuilt page.
    setShuffling(false);
    setDrawPrize(false);
    if (Node* layer = content()) {
        // Both tags are cleared here because addPageNode replaces only the tag it is given; a page
        // that fills just one would otherwise keep the previous page's other node.
        layer->removeChildByTag(kPageBodyTag, true);
        layer->removeChildByTag(kPageOperationsTag, true);
    }
    Node* panel = child(kPagePanelTag);
    if (panel != nullptr)
        panel->setVisible(pageWithPanel(index));
    // Both tables cover pages 2 to 5 in order, so page 4 reads entry 2, forGui/d16. The
    // pageWithPanel test keeps the subscript within 0 to 3; a new picture page needs an entry in
    // each table.
    static const char* const kBackdrops[] = {"forGui/d14", "forGui/d15", "forGui/d16", "forGui/d15"};
    static const char* const kPageNames[] = {"体力祭坛", "VIP福利", "月卡福利", "VIP特权"};
    if (!pageWithPanel(index)) {
        log("%s", kPageNames[index - kSourcePage]);
        showBackdrop(kBackdrops[index - kSourcePage]);
    }
    buildPage(index);
    // Runs after buildPage because the guide boxes are measured from the month-card body.
    if (index == kMonthCardPage)
        writeMonthCardTargets();
}

// Expects a page index that label() has accepted. Any number without its own case falls to the
// exchange pages, so page 6 builds offer 0 and page 9 offer 3, while a negative page would give a
// negative offer.
void GameActivity::buildPage(int page) {
    switch (page) {
    case kWagerPage:
        return wager_page::build(*this, true);
    case kDarkTokenPage:
        return dark_token_page::build(*this);
    case kSourcePage:
        return source_page::build(*this);
    case kVipGiftPage:
        return vip_gift_page::build(*this);
    case kMonthCardPage:
        return month_card_page::build(*this);
    case kPrivilegePage:
        return privilege_page::build(*this);
    default:
        return exchange_page::build(*this, page - kFirstExchangePage);
    }
}

void GameActivity::writeMonthCardTargets() {
    TutorialGuide& guide = tutorialGuide();
    Node* panel = screen_kit::child(pageBody(), kMonthCardPanelTag);
    guide.setGuideRect(GuideSlot::MonthCardPanel, screen_kit::guideBox(panel));
    // The guide advances only if it is waiting at Step13_2, so opening the month-card tab at
    // another time just updates the boxes. The panel box is stored before the step changes.
    if (guide.takesOverAt(GuideStep::Step13_2))
        guide.enter(GuideStep::Step13_3, nullptr);
    guide.setGuideRect(GuideSlot::MonthCardClaim, screen_kit::guideBox(screen_kit::child(panel, kMonthCardClaimTag)));
}

// `page` is the page the reply belongs to, which may differ from the one shown. The panel, the
// page top and the guide hook are handled in either case; only the redraw depends on a match.
void GameActivity::onRefreshInterface(ActivityData*, int page) {
    screen_kit::loadAtlas("forGui/act");
    Node* panel = child(kPagePanelTag);
    if (panel != nullptr)
        panel->setVisible(pageWithPanel(m_selectAD));
    if (Node* layer = content()) {
        const Node* bar = child(kTitleBarTag);
        // Worked out again before the redraw, so a page that positions itself by this value gets
        // the current one. Without a title bar the page area starts directly under the header.
        m_tempPosY = layer->getContentSize().height - kHeaderHeight - (bar ? bar->getContentSize().height : 0);
    }
    // A reply for a page not shown has already changed the model; the page shows it when opened.
    if (page >= kFirstExchangePage) {
        // Exchange pages count as one group: a reply for any of them redraws the offer on screen.
        // With tab 8 open, a reply for page 6 redraws offer 2.
        if (m_selectAD >= kFirstExchangePage)
            exchange_page::redraw(*this, m_selectAD - kFirstExchangePage);
    } else if (page == m_selectAD) {
        switch (page) {
        case kWagerPage:
            wager_page::redraw(*this);
            break;
        case kDarkTokenPage:
            dark_token_page::redraw(*this);
            break;
        case kSourcePage:
            source_page::redraw(*this);
            break;
        case kVipGiftPage:
            vip_gift_page::redraw(*this);
            break;
        case kMonthCardPage:
            month_card_page::redraw(*this);
            break;
        case kPrivilegePage:
            privilege_page::redraw(*this);
            break;
        default:
            break;
        }
    }
    runRefreshHook();
}

// Runs on every refresh, whichever page it was for, but moves the guide on only when it stands at
// Step16_4.
void GameActivity::runRefreshHook() {
    TutorialGuide& guide = tutorialGuide();
    if (guide.takesOverAt(GuideStep::Step16_4))
        guide.enter(GuideStep::Step16_5, nullptr);
}

// Without a running world the tap does nothing, not even the sound. The home page is opened with
// the model's current record and the world's present joint angle.
void GameActivity::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(kCloseSound);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

void GameActivity::setActivityLabel(Activity_Label*) {}

// ---- page buttons ----

void GameActivity::onRefreshPrizeCallback(Object*) {
    // The button handlers stay members of the screen because menu_selector needs a member function
    // of the target; the work itself is done in the page module.
    wager_page::onRefresh(*this);
}

void GameActivity::onStartPrizeCallback(Object*) {
    wager_page::onStart(*this);
}

// Card taps in the lottery's table arrive here. Only the table and the row are passed on, and the
// page's answer is returned to the table.
bool GameActivity::notifyForIndex(GameTableView* table, int, int row) {
    return wager_page::onCard(*this, table, row);
}

void GameActivity::onPublishedCallback(Object*) {
    dark_token_page::onPublish(*this);
}

void GameActivity::onGetCallback(Object* sender) {
    source_page::onGet(*this, sender);
}

void GameActivity::onVipGetCallback(Object* sender) {
    vip_gift_page::onGet(*this, sender);
}

void GameActivity::onVipExplainCallback(Object* sender) {
    vip_gift_page::onExplain(*this, sender);
}

void GameActivity::onMonthGetCallback(Object* sender) {
    month_card_page::onGet(*this, sender);
}

void GameActivity::onMonthBuyCallback(Object* sender) {
    month_card_page::onBuy(*this, sender);
}

void GameActivity::onprivilegeGetCallback(Object* sender) {
    privilege_page::onGet(*this, sender);
}

void GameActivity::onCutoverLCallback(Object* sender) {
    privilege_page::onLeft(*this, sender);
}

void GameActivity::onCutoverRCallback(Object* sender) {
    privilege_page::onRight(*this, sender);
}

void GameActivity::onvipPrivilegeExplainCallback(Object* sender) {
    privilege_page::onExplain(*this, sender);
}

void GameActivity::onExchangeItemCallback(Object* sender) {
    exchange_page::onExchangeItem(*this, sender);
}

void GameActivity::onExchangeItemCallback_0(Object* sender) {
    exchange_page::onExchangeItem_0(*this, sender);
}

void GameActivity::onViewExchangeItemCallback(Object* sender) {
    exchange_page::onViewExchangeItem(*this, sender);
}

// ---- replies ----

void GameActivity::recv_Data_Activity_Wager_Refresh(ByteArray* reply, ActionId actionId) {
    // Reply handlers pass the bytes on unread and do not check which page is shown, so both
    // validation and that check are up to the page module.
    wager_page::recvRefresh(*this, reply, actionId);
}

void GameActivity::recv_Data_Activity_Wager_Draw(ByteArray* reply, ActionId actionId) {
    wager_page::recvDraw(*this, reply, actionId);
}

void GameActivity::recv_Data_Activity_DarkToken_Publicise(ByteArray* reply, ActionId actionId) {
    dark_token_page::recvPublicise(*this, reply, actionId);
}

void GameActivity::recv_Data_Activity_Exchange(ByteArray* reply, ActionId actionId) {
    exchange_page::recvExchange(*this, reply, actionId);
}

void GameActivity::recv_Data_Activity_Source_Mod(ByteArray* reply, ActionId actionId) {
    source_page::recvSourceMod(*this, reply, actionId);
}

void GameActivity::recv_Data_Activity_ViPGift_Mod(ByteArray* reply, ActionId actionId) {
    vip_gift_page::recvVipGiftMod(*this, reply, actionId);
}

void GameActivity::recv_Data_Activity_MonthCard_Mod(ByteArray* reply, ActionId actionId) {
    month_card_page::recvMonthCardMod(*this, reply, actionId);
}

void GameActivity::recv_Data_Activity_ViP_PRIVILEGE_Mod(ByteArray* reply, ActionId actionId) {
    privilege_page::recvPrivilegeMod(*this, reply, actionId);
}
