/*
 * Shows the mailbox screen and turns its taps into mail requests. gameInit() builds the panel from
 * a mail record; after that onRefreshInterface() is the way a new record or another tab reaches
 * the screen, updating tabs, badges, list and count together. The table gets its rows through
 * shownMails(), which picks from the record by its selectedType, so the chosen tab lives in the
 * record and not in the screen. Rows carry their mail's ids in hidden labels, from which the row
 * buttons build their requests to GameApp. Sending a delete or collect request leaves the list as
 * it is until the model calls back.
 */
#include "services/GameMail.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "modes/ModesKit.h"
#include "services/GameLetter.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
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
#include "model/records/MailData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;
using screen_kit::setText;

namespace {

constexpr const char* kAtlas = "forGui/em";
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kMailLimitShown = 99;
const Color4B kPanelColour{255, 0, 0, 128};
const Color3B kGold{230, 182, 15};
const Color3B kRed{255, 0, 0};
const Color3B kBlack{0, 0, 0};
const Size kRowFallback{GameMail::kCellWidth, GameMail::kCellHeight};
const Size kButtonFallback{56, 24};
const Size kTabFallback{70, 40};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// The width the window has beyond the design width. Widths that subtract it stay the same on wider
// windows: with 40 extra, the inset is 40 and each side gives up 20.
float sideInset() {
    return winSize().width - screen_kit::kDesignWidth;
}

void loadAtlas() {
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
}

// Makes new nodes on every call. A node can have only one parent, so each button state needs a
// face and caption of its own.
Node* captioned(const char* face, const char* caption) {
    Node* made = picture(face, "png", kButtonFallback);
    Node* text = picture(caption, "png", Size(40, 16));
    text->setPosition(made->getContentSize().width / 2, made->getContentSize().height / 2);
    made->addChild(text, 0, 0);
    return made;
}

// The row's hidden id label as a number; 0 when there is none.
int idOf(Node* row, int tag) {
    auto* text = dynamic_cast<LabelTTF*>(child(row, tag));
    return text != nullptr ? std::atoi(text->getString().c_str()) : 0;
}

// Relies on the row's buttons being direct children of the row. Wrapping a button in another node
// would make the id lookups in the callbacks search the wrong node.
Node* rowOf(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    return button != nullptr ? button->getParent() : nullptr;
}

} // namespace

void registerGameMailScreen() {
    registerScreen<GameMail>(&WorldScreens::mail);
}

GameMail* GameMail::create() {
    return createAutoreleased<GameMail>();
}

GameMail::GameMail() : HubScreen({-128, kControlPriority}) {}

GameMail::~GameMail() {
    m_mailDataPTO = nullptr;
    log("~GameMail");
}

// Makes only the base layers. The content comes from gameInit(), which needs the panel created
// here and returns false without it.
bool GameMail::init() {
    m_forGui = 0;
    return initWithBaseLayers(99, 29.5f, kPanelColour, kPanelTag);
}

void GameMail::editBoxReturn(EditBox*) {
    log("GameMail edit box return");
}

// Can be called again, as the panel is emptied before it is filled. The record is stored first
// because the table's data source methods read it through shownMails(); a null record gives an
// empty list on the letters tab.
bool GameMail::gameInit(MailData* data) {
    Node* layer = panel();
    if (layer == nullptr)
        return false;
    m_mailDataPTO = data;
    // The strip opens on tab 0, so the list does too.
    if (data != nullptr)
        data->selectedType = kLetters;
    layer->removeAllChildrenWithCleanup(true);
    loadAtlas();
    const Size size = layer->getContentSize();
    const float inset = sideInset();

    Node* backdrop = makeBackdropForm();
    backdrop->setPosition(size.width / 2, size.height / 2);
    // The tag is passed as the z-order as well, here and for the other tagged children. Changing a
    // tag constant therefore also changes what is drawn over what.
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = makeTitForm("em00.png");
    // The rest of the layout hangs from this height. With a panel 400 high and a title 60 high,
    // stripTop is 384, the tabs sit at 324, the frame is 304 high and the list holder 292.
    const float stripTop = size.height + 44 - title->getContentSize().height;
    title->setPosition(size.width / 2, stripTop - 24);
    layer->addChild(title, kTitleTag, kTitleTag);

    Node* tabs = makeLabelForm(kTabs, Size(size.width - 72, 60));
    tabs->setPosition(36, stripTop - 60);
    layer->addChild(tabs, kTabsTag, kTabsTag);
    const float stripBottom = stripTop - 60;

    const Size frameSize(size.width - 28 - inset, std::max(0.0f, stripBottom - 20));
    LayerColor* box = LayerColor::create(kPanelColour, frameSize.width, frameSize.height);
    Node* tile = screen_kit::scale9Box("forGui/squared3", frameSize);
    tile->setPosition(frameSize.width / 2, frameSize.height / 2);
    box->addChild(tile);
    box->setPosition((size.width - frameSize.width) / 2, 36);
    layer->addChild(box, kFrameTag, kFrameTag);

    // Held at 0 so that a very low panel gives an empty list area and not a negative height: a
    // stripBottom of 25 would otherwise give -7.
    const float listHeight = std::max(0.0f, stripBottom - 32);
    LayerColor* holder = LayerColor::create(Color4B{0, 0, 0, 0}, kCellWidth, listHeight);
    TableView* table = TableView::create(this, Size(kCellWidth, std::max(0.0f, stripBottom - 28)));
    table->setDelegate(this);
    table->setDirection(kScrollViewDirectionVertical);
    // Puts index 0, the mail with the lowest id, at the top of the list.
    table->setVerticalFillOrder(kTableViewFillTopDown);
    table->setTouchPriority(kControlPriority);
    table->setPosition(0, 0);
    holder->addChild(table, kTableTag, kTableTag);
    holder->setPosition(inset / 2 + 20, 40);
    layer->addChild(holder, kListTag, kListTag);

    Node* bottom = screen_kit::scale9Box("forGui/squared2", Size(size.width - 24 - inset, 64));
    bottom->setPosition(size.width / 2, 4);
    layer->addChild(bottom, kBottomTag, kBottomTag);

    Node* plate = frame("em04.png", kAtlas, Size(200, 40));
    const Size p = plate->getContentSize();
    if (Button* all = screen_kit::faceButton(this, menu_selector(GameMail::ondeleteAllCallback),
                                             captioned("forGui/b7", "forGui/f21"), kControlPriority)) {
        all->setTitleColorForState(kGold, Button::kStateNormal);
        const Size b = all->getContentSize();
        all->setPosition(p.width / 2 + b.width, b.height - 6);
        plate->addChild(all, kDeleteAllTag, kDeleteAllTag);
    }
    LabelTTF* caption = label(LocalizedString("MailNums_Str"), 16, kGold);
    LabelTTF* count = label(fillNumbers("%d/30", {0}), 16, kGold);
    // The count is placed by the caption's width, so the two labels are added together or not at
    // all. The 0 shown here is replaced by showCount() at the end of gameInit().
    if (caption != nullptr && count != nullptr) {
        const Size c = caption->getContentSize();
        caption->setPosition(c.width - 24, c.height - 2);
        plate->addChild(caption, kCountLabelTag, kCountLabelTag);
        count->setPosition(c.width - 4 + count->getContentSize().width, c.height - 2);
        plate->addChild(count, kCountTag, kCountTag);
    }
    plate->setPosition(size.width / 2, 4);
    layer->addChild(plate, kCountPlateTag, kCountPlateTag);

    // These calls find the tabs and the count through the panel, so they must come after both have
    // been added to it.
    setNumsConten(data);
    table->reloadData();
    showCount();
    return true;
}

Node* GameMail::makeBackdropForm() {
    const Size window = winSize();
    const float inset = sideInset();
    Node* backdrop = Node::create();
    backdrop->setContentSize(window);
    backdrop->ignoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    // The inset cancels out the extra window width, which leaves the tile 20 narrower than the
    // design width on any window. Half of the remaining space goes to each side.
    const Size tileSize(window.width - 20 - inset, window.height);
    Node* tile = screen_kit::scale9Box("forGui/squared6", tileSize);
    tile->setAnchorPoint(Point(0, 0));
    tile->setPosition((window.width - tileSize.width) / 2, -80);
    backdrop->addChild(tile, 0, 0);
    // Side 1 is the left bar and side 2 the right one; the number is also the tag, as 0 belongs to
    // the tile. Each bar is anchored at its outer upper corner, so its outer edge lies half the
    // inset from the window's edge.
    for (int side = 1; side <= 2; ++side) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        bar->setAnchorPoint(Point(side == 1 ? 0.0f : 1.0f, 1.0f));
        bar->setPosition(side == 1 ? inset / 2 : window.width - inset / 2, window.height);
        backdrop->addChild(bar, side, side);
    }
    return backdrop;
}

Node* GameMail::makeTitForm(const char* frameName) {
    Node* title = screen_kit::makeTitleForm(this, menu_selector(GameMail::onCloseCallback), frameName, kAtlas,
                                            "forGui/f22", 2, kTitlePictureTag, kCloseTag);
    // The frame arrives with tag 0 and is moved to kTitleFrameTag, which differs from the tags
    // given to the picture and the close button.
    if (Node* back = title->getChildByTag(0))
        back->setTag(kTitleFrameTag);
    return title;
}

// Builds one tab for each type, with the index choosing the frames: tab 1 uses ems_1_0.png when
// normal and ems_1_1.png when selected. The badges start at 0 and get their real numbers from
// setNumsConten().
Node* GameMail::makeLabelForm(int count, const Size& size) {
    ScrollMenu* tabs =
        ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, size.width, size.height), 2, 0,
                                        ScrollMenu::kGrowDownwards, true, kControlPriority);
    tabs->setClipsToBounds(false);
    std::vector<ScrollButton*> items;
    for (int i = 0; i < count; ++i) {
        ScrollButton* tab = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        if (tab == nullptr)
            continue;
        Node* normal = frame(strFormat("ems_%d_0.png", i), kAtlas, kTabFallback);
        Node* selected = frame(strFormat("ems_%d_1.png", i), kAtlas, kTabFallback);
        makeNumsForm(normal, 0);
        makeNumsForm(selected, 0);
        tab->setImageForState(normal, ScrollButton::kStateNormal);
        tab->setImageForState(selected, ScrollButton::kStatePressed);
        items.push_back(tab);
    }
    tabs->addMenuItemList(items);
    // The first tab is selected before target and selector are set, so this cannot run
    // onSelectLabelCallback() while the panel is still being built.
    tabs->setMenuItemSelected(0, false);
    tabs->setTarget(this);
    tabs->setSelector(menu_selector(GameMail::onSelectLabelCallback));
    return tabs;
}

Node* GameMail::makeNumsForm(Node* image, int count) {
    Node* badge = picture("forGui/nNews", "png", Size(20, 20));
    badge->setAnchorPoint(Point(0, 0));
    if (image != nullptr) {
        const Size i = image->getContentSize();
        const Size b = badge->getContentSize();
        // With its anchor at the lower left, the badge fits into the image's upper right corner: a
        // 20 by 20 badge on a 70 by 40 tab goes to (50, 20).
        badge->setPosition(i.width - b.width, i.height - b.height);
        image->addChild(badge, kBadgeTag, kBadgeTag);
    }
    setNumsForm(badge, count);
    return badge;
}

// The old digits are removed first, or the new ones would be drawn over them. Counts from 100 up
// show as 99, so 150 reads 99, and a count below 1 hides the whole badge.
void GameMail::setNumsForm(Node* badge, int count) {
    if (badge == nullptr)
        return;
    badge->removeChildByTag(kBadgeDigitsTag, true);
    const int shown = count >= 100 ? kMailLimitShown : count;
    Node* digits = screen_kit::digitStrip(strFormat("%d", shown), "forGui/no07", 11, 12);
    const Size b = badge->getContentSize();
    digits->ignoreAnchorPointForPosition(false);
    digits->setAnchorPoint(Point(0.5f, 0.5f));
    digits->setPosition(b.width / 2, b.height / 2);
    badge->addChild(digits, kBadgeDigitsTag, kBadgeDigitsTag);
    badge->setVisible(count >= 1);
}

// Counts the mails with iStatus 1 for each type and writes the numbers on the tabs. Clearing the
// counts first makes a null record show no badges. The array has three slots, so counting stops
// after three types, and null mail entries are skipped.
void GameMail::setNumsConten(MailData* data) {
    m_newCounts.fill(0);
    if (data != nullptr) {
        std::size_t k = 0;
        for (const auto& [type, mails] : data->mails) {
            if (k == m_newCounts.size())
                break;
            for (const auto& [id, mail] : mails)
                if (mail && mail->iStatus == 1)
                    ++m_newCounts[k];
            ++k;
        }
    }
    auto* tabs = dynamic_cast<ScrollMenu*>(child(panel(), kTabsTag));
    if (tabs == nullptr)
        return;
    for (int i = 0; i < kTabs; ++i) {
        ScrollButton* tab = tabs->getMenuItems(i);
        if (tab == nullptr)
            continue;
        // Each state has its own image with its own badge. Both are updated, or the number would
        // change when the tab is pressed.
        for (unsigned int state : {ScrollButton::kStateNormal, ScrollButton::kStatePressed})
            setNumsForm(child(tab->imageForState(state), kBadgeTag), m_newCounts[static_cast<std::size_t>(i)]);
    }
}

int GameMail::shownType() const {
    return m_mailDataPTO != nullptr ? m_mailDataPTO->selectedType : kLetters;
}

// Built anew on every call, and the position in the result is the table's row index. The pointers
// are borrowed from the record, so they must not be kept after it changes. Null entries are left
// out here, which keeps the row count and the indices in step.
std::vector<Mail*> GameMail::shownMails() const {
    std::vector<Mail*> shown;
    if (m_mailDataPTO == nullptr)
        return shown;
    auto found = m_mailDataPTO->mails.find(static_cast<std::int8_t>(shownType()));
    if (found == m_mailDataPTO->mails.end())
        return shown;
    for (const auto& [id, mail] : found->second)
        if (mail)
            shown.push_back(mail.get());
    return shown;
}

// Counts the mails of the shown tab, whatever their status: 12 letters read 12/30. The 30 is only
// text, and the list is not cut off at it.
void GameMail::showCount() {
    setText(child(child(panel(), kCountPlateTag), kCountTag),
            fillNumbers("%d/30", {static_cast<int>(shownMails().size())}));
}

TableView* GameMail::list() const {
    return dynamic_cast<TableView*>(child(child(panel(), kListTag), kTableTag));
}

// Gives null when the table has no cell for the index, which is normal for rows scrolled out of
// view.
Node* GameMail::row(unsigned int index) const {
    TableView* table = list();
    TableViewCell* cell = table != nullptr ? table->cellAtIndex(index) : nullptr;
    return cell != nullptr ? cell->getChildByTag(kRowTag) : nullptr;
}

Size GameMail::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

unsigned int GameMail::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned int>(shownMails().size());
}

TableViewCell* GameMail::tableCellAtIndex(TableView* table, unsigned int index) {
    const std::vector<Mail*> mails = shownMails();
    if (index >= mails.size())
        return nullptr;
    // A reused cell still holds the row of another mail, so the row is refilled in place and no
    // second one is added. Whatever differs between mails must therefore be set in
    // setOneMailFrom().
    if (TableViewCell* cell = table->dequeueCell()) {
        setmailBoxLayer(cell, *mails[index], shownType());
        return cell;
    }
    TableViewCell* cell = TableViewCell::create();
    cell->addChild(mailBoxLayer(*mails[index], shownType()), kRowTag, kRowTag);
    return cell;
}

Node* GameMail::mailBoxLayer(const Mail& mail, int type) {
    return makeOneMailFrom(mail, type);
}

void GameMail::setmailBoxLayer(Node* cell, const Mail& mail, int type) {
    setOneMailFrom(child(cell, kRowTag), mail, type);
}

// Builds the fixed parts of a row and leaves the labels without content. setOneMailFrom() fills
// them at the end, so new and reused rows go through the same code.
Node* GameMail::makeOneMailFrom(const Mail& mail, int type) {
    Node* back = frame("em03.png", kAtlas, kRowFallback);
    const Size size = back->getContentSize();
    Node* row = Node::create();
    row->setContentSize(size);
    back->setPosition(size.width / 2, size.height / 2);
    row->addChild(back, kRowBackTag, kRowBackTag);

    Node* day = frame("em01.png", kAtlas, Size(60, 20));
    const Size d = day->getContentSize();
    day->setPosition(size.width - d.width / 2, size.height - d.height / 4);
    if (LabelTTF* text = label("", 10, Color3B{255, 255, 255})) {
        text->setPosition(d.width / 2, d.height / 2);
        day->addChild(text, 0, 0);
    }
    row->addChild(day, kDayTag, kDayTag);

    Node* plate = frame("em02.png", kAtlas, Size(90, 20));
    const Size n = plate->getContentSize();
    plate->setPosition(n.width / 2 + 4, size.height - n.height - 8);
    if (LabelTTF* name = label("", 10, kRed)) {
        name->setPosition(n.width / 2, n.height / 2);
        plate->addChild(name, 0, 0);
    }
    row->addChild(plate, kNamePlateTag, kNamePlateTag);

    if (LabelTTF* text = LabelTTF::create("", kUiFont, 12, Size(size.width - 32, 0), kTextAlignmentCenter)) {
        text->setColor(kBlack);
        text->setPosition(size.width / 2, size.height / 2);
        row->addChild(text, kTextTag, kTextTag);
    }
    if (Button* main = Button::buttonWithFiles(this, menu_selector(GameMail::onReplayCallback), nullptr, nullptr,
                                               nullptr, kControlPriority)) {
        // The button has no face yet, as that depends on the mail and is set in setOneMailFrom().
        // Its place is worked out from the picture it will get: 56 by 24 in a row 285 wide gives
        // (186.5, 12).
        const Size b = picture("forGui/b9", "png", kButtonFallback)->getContentSize();
        main->setPosition(size.width / 2 + b.width / 2 + 16, b.height / 2);
        row->addChild(main, kMainTag, kMainTag);
    }
    if (Button* remove = screen_kit::faceButton(this, menu_selector(GameMail::ondeleteCallback),
                                                captioned("forGui/b9", "forGui/f20"), kControlPriority)) {
        const Size b = remove->getContentSize();
        remove->setPosition(size.width - b.width, b.height / 2);
        row->addChild(remove, kDeleteTag, kDeleteTag);
    }
    // A button callback receives only its sender, so the row keeps the mail's ids as text in these
    // invisible labels. idOf() turns them back into numbers.
    for (int tag : {kEidTag, kPidTag}) {
        LabelTTF* id = LabelTTF::create("", kUiFont, 10);
        id->setVisible(false);
        row->addChild(id, tag, tag);
    }
    setOneMailFrom(row, mail, type);
    return row;
}

void GameMail::setOneMailFrom(Node* row, const Mail& mail, int type) {
    if (row == nullptr)
        return;
    setText(child(child(row, kDayTag), 0), fillNumbers(LocalizedString("Day_Str"), {mail.day}));
    setText(child(child(row, kNamePlateTag), 0), mail.nickName);
    setText(child(row, kTextTag), mail.context);
    setText(child(row, kEidTag), strFormat("%d", mail.eID));
    setText(child(row, kPidTag), strFormat("%d", mail.pID));
    auto* main = dynamic_cast<Button*>(child(row, kMainTag));
    if (main == nullptr)
        return;
    const bool system = type == kSystem;
    // A letter always gets the same caption. A system mail gets f41 while iStatus is 0 and f42 for
    // any other status, for which the button is also disabled below.
    const char* caption = !system ? "forGui/f19" : mail.iStatus == 0 ? "forGui/f41" : "forGui/f42";
    main->setImageForState(captioned("forGui/b9", caption), Button::kStateNormal);
    main->setImageForState(captioned("forGui/b10", caption), Button::kStateDisabled);
    // onCallIstatus() may have put a title on this button. Setting it on every fill keeps that
    // title from following the reused row to another mail.
    main->setTitleForState("", Button::kStateNormal);
    // Set in both directions, so a row reused for a letter becomes tappable again after showing a
    // collected system mail.
    main->setDisable(system && mail.iStatus != 0);
}

// The type is written to the record before anything is redrawn, because the table and the count
// read it from there. The strip is touched only when it shows another tab. Passing the record
// already in use is fine, and the tab callback does just that.
void GameMail::onRefreshInterface(MailData* data, int type) {
    m_mailDataPTO = data;
    if (data != nullptr)
        data->selectedType = type;
    // The model's refreshes after a delete pass tab 0: the strip follows the list.
    if (auto* tabs = dynamic_cast<ScrollMenu*>(child(panel(), kTabsTag));
        tabs != nullptr && type != tabs->getMenuItemSelected())
        tabs->setMenuItemSelected(type, false);
    setNumsConten(data);
    // Reloading the table may build new rows, and these take their frames from the atlas.
    loadAtlas();
    if (TableView* table = list())
        table->reloadData();
    showCount();
}

// Marks one system mail's button as done without reloading the table, so the scroll position
// stays. The row is found by its id label, as the mail's index is not known here. The record and
// the badges are not changed; when the row is filled again, its button follows iStatus.
void GameMail::onCallIstatus(Mail* mail, int) {
    if (mail == nullptr)
        return;
    TableView* table = list();
    if (table == nullptr)
        return;
    const unsigned int count = numberOfCellsInTableView(table);
    for (unsigned int i = 0; i < count; ++i) {
        Node* shown = row(i);
        if (shown == nullptr || idOf(shown, kEidTag) != mail->eID)
            continue;
        if (auto* main = dynamic_cast<Button*>(child(shown, kMainTag))) {
            main->setTitleForState(LocalizedString("GoldGeted_Str_Str"), Button::kStateNormal);
            main->setDisable(true);
        }
        return;
    }
}

// One button serves both tabs. On the system tab it requests the mail's attachments by id; on the
// letters tab it opens the answer dialog; for other types it does nothing.
void GameMail::onReplayCallback(Object* sender) {
    Node* shown = rowOf(sender);
    if (shown == nullptr)
        return;
    if (shownType() == kSystem) {
        GameGc::show(kCollectReply);
        GameApp::send_Data_Mail_Get(idOf(shown, kEidTag));
        return;
    }
    if (shownType() != kLetters)
        return;
    IntroduceStruct info;
    // The receiver is taken from what the row shows, not from the record. makeLetter() expects the
    // name in headline and the player id in values[2].
    if (auto* name = dynamic_cast<LabelTTF*>(child(child(shown, kNamePlateTag), 0)))
        info.headline = name->getString();
    info.values[2] = idOf(shown, kPidTag);
    // Removes a letter dialog that is still open, so there is at most one under this tag.
    removeChildByTag(kLetterTag, true);
    GameLetter* letter = GameLetter::create();
    if (letter == nullptr)
        return;
    // Must come before makeLetter(), which reads the priorities while it creates the edit box and
    // the buttons.
    letter->setMenuHandlerPriorityAsRewrite(modes_kit::kPopupTouchPriority);
    letter->setfullScreen(true, false, true);
    letter->setOriginal(true, false, true);
    letter->makeLetter(info);
    addChild(letter, 2, kLetterTag);
}

// The row stays until the model refreshes the list. The type is sent along with the id and is that
// of the tab shown at the moment of the tap.
void GameMail::ondeleteCallback(Object* sender) {
    Node* shown = rowOf(sender);
    if (shown == nullptr)
        return;
    GameGc::show(kDeleteReply);
    GameApp::send_Data_Mail_Mod(static_cast<char>(shownType()), idOf(shown, kEidTag), 1);
}

// Sends no ids, only the type of the shown tab, so the other tab's mails are not part of the
// request.
void GameMail::ondeleteAllCallback(Object*) {
    GameGc::show(kDeleteAllReply);
    GameApp::send_Data_Mail_Delete(static_cast<char>(shownType()));
}

// Without a running world there is no page to go to, so the mailbox stays open.
void GameMail::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(500);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

// The item's tag is taken as the mail type, so tab order and type numbers must match. Nothing is
// requested from the server: the record already held is shown again under the new type. A missing
// world only leaves out the sound.
void GameMail::onSelectLabelCallback(Object* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (item == nullptr)
        return;
    if (GameWorld* world = GameWorld::running())
        world->playSound(501);
    onRefreshInterface(m_mailDataPTO, item->getTag());
}
