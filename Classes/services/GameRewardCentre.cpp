/*
 * Builds the dialog's panel and table from m_entries, the by-value copy that rewardDialogBox takes
 * of the records, so that method has to run before list() can find a table or a row can show. The
 * table asks for rows by index: a new cell gets its row from rewardlayer, a recycled one goes
 * straight to setrewadlayer, which rewardlayer also ends with. A row carries its record's rid in a
 * hidden label, and that is how a receive button knows what to claim. The answer comes back
 * through setButtonState, which finds the record by the same rid and updates both the copy and the
 * visible row.
 */
#include "services/GameRewardCentre.h"

#include "hub/ExplainArt.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/TutorialGuide.h"
#include "model/records/Reward_Centre.h"
#include "net/GameApp.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <cstdlib>

using namespace engine;

namespace {

// Layout sizes for missing pictures. The row's equals the cell size, so a row without its art
// still fills its cell.
const Size kRowFallback{GameRewardCentre::kCellWidth, GameRewardCentre::kCellHeight};
const Size kPlateFallback{120, 24};
const Size kReceiveFallback{56, 24};
const Color3B kWhite{255, 255, 255};
const Color3B kGreen{0, 255, 0};
constexpr float kFrameScale = 0.6f;
constexpr float kPictureScale = 0.5f;

// Fully transparent, so it serves as a sized container that draws nothing itself.
Node* layerOf(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

// A picture with a caption picture centred on it (the caption left out when missing).
Node* captioned(const char* picture, const char* caption, const Size& fallback) {
    Node* face = screen_kit::picture(picture, "png", fallback);
    if (Sprite* title = screen_kit::sprite(caption)) {
        const Size size = face->getContentSize();
        screen_kit::centre(title, Point(size.width / 2, size.height / 2));
        face->addChild(title, 1);
    }
    return face;
}

// Null when the row, the label or its type does not match, so callers have to check the result.
LabelTTF* ridLabel(Node* row) {
    return dynamic_cast<LabelTTF*>(row ? row->getChildByTag(GameRewardCentre::kRidTag) : nullptr);
}

// State 1 only can be claimed; the caption chosen when the row was built stays.
void showState(Node* row, int istaus) {
    if (auto* button = dynamic_cast<Button*>(row ? row->getChildByTag(GameRewardCentre::kReceiveTag) : nullptr))
        button->setDisable(istaus != 1);
}

} // namespace

void registerGameRewardCentreScreen() {
    registerScreenWith<GameRewardCentre>(&WorldScreens::rewardCentre,
                                         [](GameRewardCentre& centre, Reward_Centre* list) {
                                             centre.setOriginal(true, true, true);
                                             centre.setfullScreen(true, true, true);
                                             centre.setMenuHandlerPriorityAsRewrite(-129);
                                             // The pointers are only borrowed from the list.
                                             // rewardDialogBox copies the records before it
                                             // returns, so none is needed after this call. A null
                                             // list opens the dialog with no rows.
                                             std::vector<AttendanceBook_Reward*> entries;
                                             if (list != nullptr)
                                                 for (const auto& entry : list->reward_CentreVec)
                                                     entries.push_back(entry.get());
                                             centre.rewardDialogBox(entries);
                                         });
}

GameRewardCentre* GameRewardCentre::create() {
    return createAutoreleased<GameRewardCentre>();
}

GameRewardCentre::GameRewardCentre() : HubPanel("GameRewardCentre") {}

GameRewardCentre::~GameRewardCentre() {
    m_entries.clear();
}

bool GameRewardCentre::init() {
    // The clear full-window back (kBackTag) and the front layer over all of it.
    return initWithBaseLayers(0, 0, Color4B{0, 0, 0, 0}, kFrontTag);
}

// Returning true claims the touch wherever it lands; the position is not looked at.
bool GameRewardCentre::ccTouchBegan(Touch*, Event*) {
    log("GameRewardCentre touch at priority %d", touchPriority());
    return true;
}

bool GameRewardCentre::rewardDialogBox(const std::vector<AttendanceBook_Reward*>& entries) {
    // Null records are dropped here, so from now on a table index means a position in m_entries,
    // which can differ from the position in the list passed in.
    m_entries.clear();
    for (const AttendanceBook_Reward* entry : entries)
        if (entry != nullptr)
            m_entries.push_back(*entry);
    Node* picture = screen_kit::picture("popup/explain", "png", explain_art::kPageFallback);
    const Size size = picture->getContentSize();
    Node* panel = layerOf(size);
    screen_kit::centre(picture, Point(size.width / 2, size.height / 2));
    panel->addChild(picture, -1);
    // A layer is otherwise placed by its lower left corner, and centring it on the window would
    // put that corner in the middle.
    panel->ignoreAnchorPointForPosition(false);
    screen_kit::centreOnWindow(panel);
    addChild(panel, kPanelTag, kPanelTag);

    if (Node* all = explain_art::button(this, menu_selector(GameRewardCentre::ondetermineCallback), "forGui/b6",
                                        "forGui/f160", controlPriority(), explain_art::kButtonFallback)) {
        const float height = all->getContentSize().height;
        // The centre sits one button height plus 8 above the panel's bottom: a 40 high button is
        // centred at 48 and spans 28 to 68.
        screen_kit::centre(all, Point(size.width / 2, height + 8));
        panel->addChild(all, kReceiveAllTag, kReceiveAllTag);
    }
    Node* heading = screen_kit::picture("popup/headline", "png", explain_art::kHeadlineFallback);
    if (Sprite* title = screen_kit::sprite("forGui/f76")) {
        const Size own = heading->getContentSize();
        screen_kit::centre(title, Point(own.width / 2, own.height / 2 - 4));
        heading->addChild(title, 1);
    }
    // Half the heading's height is taken off so that its top edge lands 16 below the panel's top.
    screen_kit::centre(heading, Point(size.width / 2, size.height - 16 - heading->getContentSize().height / 2));
    panel->addChild(heading, kHeadingTag, kHeadingTag);
    if (Node* close =
            explain_art::button(this, menu_selector(GameRewardCentre::onCloseCallback), "forGui/commonality01", nullptr,
                                controlPriority(), explain_art::kCloseFallback)) {
        close->setScale(0.8f);
        // The content size does not include the scale, so it is applied by hand. A 40 wide button
        // covers 32, its centre goes 28 from the panel's right edge, and a gap of 12 remains.
        const Size own(close->getContentSize().width * 0.8f, close->getContentSize().height * 0.8f);
        screen_kit::centre(close, Point(size.width - 12 - own.width / 2, size.height - 16 - own.height / 2));
        panel->addChild(close, kCloseTag, kCloseTag);
    }
    TableView* table = TableView::create(this, Size(kCellWidth, kListHeight));
    table->setDelegate(this);
    table->setDirection(kScrollViewDirectionVertical);
    table->setVerticalFillOrder(kTableViewFillTopDown);
    table->setTouchPriority(controlPriority());
    table->setPosition(16, 48);
    panel->addChild(table, kListTag, kListTag);
    // Makes the table call back into this class for its count and cells, so m_entries has to be
    // filled by now.
    table->reloadData();

    TutorialGuide& guide = tutorialGuide();
    // Runs only when the tutorial is at this step. The button's box is taken after the panel and
    // the button have their final places, and only then does the guide move on to the next step.
    if (guide.takesOverAt(GuideStep::Step6_2)) {
        guide.setGuideRect(GuideSlot::RewardCentreReceiveAll,
                           screen_kit::guideBox(panel->getChildByTag(kReceiveAllTag)));
        guide.enter(GuideStep::Step6_3, nullptr);
    }
    return true;
}

// Null until rewardDialogBox has added the panel.
TableView* GameRewardCentre::list() const {
    Node* panel = getChildByTag(kPanelTag);
    return dynamic_cast<TableView*>(panel ? panel->getChildByTag(kListTag) : nullptr);
}

Size GameRewardCentre::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

unsigned int GameRewardCentre::numberOfCellsInTableView(TableView*) {
    return static_cast<unsigned int>(m_entries.size());
}

TableViewCell* GameRewardCentre::tableCellAtIndex(TableView* table, unsigned int index) {
    if (index >= m_entries.size())
        return nullptr;
    const AttendanceBook_Reward& entry = m_entries[index];
    // A recycled cell still holds the row of another entry, so everything that depends on the
    // entry is written again by setrewadlayer.
    if (TableViewCell* cell = table->dequeueCell()) {
        setrewadlayer(cell->getChildByTag(kRowTag), entry);
        return cell;
    }
    TableViewCell* cell = TableViewCell::create();
    // The row goes in under kRowTag because the recycling branch above and setButtonState both
    // look it up by that tag.
    cell->addChild(rewardlayer(entry), 0, kRowTag);
    return cell;
}

// Creates the parts that every row has, each under its tag, and leaves the entry's own values to
// setrewadlayer. That call must stay last, since it finds the parts by tag and skips the ones it
// cannot find.
Node* GameRewardCentre::rewardlayer(const AttendanceBook_Reward& entry) {
    Node* back = screen_kit::picture("popup/infomationBg", "png", kRowFallback);
    const Size size = back->getContentSize();
    Node* row = layerOf(size);
    screen_kit::centre(back, Point(size.width / 2, size.height / 2));
    row->addChild(back, kRowBackgroundTag, kRowBackgroundTag);

    Node* plate = screen_kit::picture("popup/infomationSign", "png", kPlateFallback);
    // Anchored at its top left corner, so the plate hangs from the row's upper left corner
    // whatever its size.
    plate->setAnchorPoint(Point(0, 1));
    plate->setPosition(Point(0, size.height));
    row->addChild(plate, kPlateTag, kPlateTag);
    Node* title = screen_kit::label(entry.title, 12, kWhite);
    plate->addChild(title, 0, kPlateTitleTag);

    // Starts empty and is as large as the row, so the middle that fillIcons computes is also the
    // row's middle.
    row->addChild(layerOf(size), kIconsTag, kIconsTag);

    const char* caption = entry.istaus == 2 ? "forGui/f42" : "forGui/f41";
    Button* receive = Button::buttonWithFiles(this, menu_selector(GameRewardCentre::onReceiveCallback), nullptr,
                                              nullptr, nullptr, controlPriority());
    if (receive != nullptr) {
        // Each state gets a face of its own because a node can have only one parent. Pressed and
        // disabled use the same art.
        receive->setImageForState(captioned("forGui/b9", caption, kReceiveFallback), Button::kStateNormal);
        receive->setImageForState(captioned("forGui/b10", caption, kReceiveFallback), Button::kStatePressed);
        receive->setImageForState(captioned("forGui/b10", caption, kReceiveFallback), Button::kStateDisabled);
        const Size own = receive->getContentSize();
        // Leaves 16 to the right of the button: in a 285 wide row a 56 wide button is centred at
        // 285 - 16 - 28 = 241.
        screen_kit::centre(receive, Point(size.width - 16 - own.width / 2, size.height / 2));
        row->addChild(receive, kReceiveTag, kReceiveTag);
    }
    // Never shown; it only keeps the rid as text for onReceiveCallback to read back.
    LabelTTF* rid = LabelTTF::create("", kUiFont, 14);
    rid->setVisible(false);
    row->addChild(rid, kRidTag, kRidTag);
    setrewadlayer(row, entry);
    return row;
}

void GameRewardCentre::setrewadlayer(Node* row, const AttendanceBook_Reward& entry) {
    if (row == nullptr)
        return;
    Node* plate = row->getChildByTag(kPlateTag);
    if (auto* title = dynamic_cast<LabelTTF*>(plate ? plate->getChildByTag(kPlateTitleTag) : nullptr)) {
        title->setString(entry.title);
        const Size own = plate->getContentSize();
        // Centred again on each fill, because a new text has a new width; rewardlayer leaves the
        // title unplaced and relies on this.
        screen_kit::centre(title, Point(own.width / 2, own.height / 2));
    }
    fillIcons(row, entry);
    showState(row, entry.istaus);
    if (LabelTTF* rid = ridLabel(row))
        rid->setString(stringFormat("%d", entry.rid));
}

void GameRewardCentre::fillIcons(Node* row, const AttendanceBook_Reward& entry) {
    Node* icons = row->getChildByTag(kIconsTag);
    if (icons == nullptr)
        return;
    // The old icons go first, or a recycled row would show them together with the new ones.
    icons->removeAllChildrenWithCleanup(true);
    const float middle = icons->getContentSize().height / 2;
    float x = 16;
    for (const IntroduceStruct& reward : entry.rewards) {
        Node* icon = makeRewardForm(reward);
        const float width = icon->getContentSize().width;
        screen_kit::centre(icon, Point(x + width / 2, middle));
        icons->addChild(icon);
        // Each icon starts 12 after the one before: with 30 wide icons the first spans 16 to 46
        // and is centred at 31, and the second starts at 58.
        x += width + 12;
    }
}

// Reads three of the reward's values: the first picks the frame, the second the thumbnail, the
// third is the amount. A first value of 3 loads frame/icmnCase03, as the number is padded to two
// digits.
Node* GameRewardCentre::makeRewardForm(const IntroduceStruct& reward) {
    Node* frame = screen_kit::picture(stringFormat("frame/icmnCase%02d", reward.values[0]).c_str(), "png",
                                      explain_art::kIconFallback);
    // The node takes the frame's scaled size, since fillIcons spaces the icons by this width: a 50
    // wide frame counts as 30.
    const Size size(frame->getContentSize().width * kFrameScale, frame->getContentSize().height * kFrameScale);
    Node* icon = Node::create();
    icon->setContentSize(size);
    frame->setScale(kFrameScale);
    screen_kit::centre(frame, Point(size.width / 2, size.height / 2));
    icon->addChild(frame, kIconFrameTag, kIconFrameTag);
    if (Sprite* picture = screen_kit::sprite(stringFormat("cThumbnails/cThumbnails_%d", reward.values[1]).c_str())) {
        picture->setScale(kPictureScale);
        screen_kit::centre(picture, Point(size.width / 2, size.height / 2));
        icon->addChild(picture, kIconPictureTag, kIconPictureTag);
    }
    Node* name = screen_kit::label(reward.headline, 10, kWhite);
    // The negative height puts the name just below the icon, its top edge touching the icon's
    // bottom; the node's size does not include it.
    screen_kit::centre(name, Point(size.width / 2, -name->getContentSize().height / 2));
    icon->addChild(name, kIconNameTag, kIconNameTag);
    Node* count = screen_kit::label(stringFormat("X%d", reward.values[2]), 10, kGreen);
    const Size own = count->getContentSize();
    // With 0.6 of its width the count ends slightly inside the icon: a 20 wide one is centred 12
    // from the right edge and stops 2 short of it.
    screen_kit::centre(count, Point(size.width - 0.6f * own.width, own.height / 2));
    icon->addChild(count, kIconCountTag, kIconCountTag);
    return icon;
}

void GameRewardCentre::setButtonState(int istaus, int rid) {
    // The node argument is ignored by the other overload, so this dialog is passed just to fill
    // it.
    setButtonState(this, static_cast<char>(istaus), rid);
}

void GameRewardCentre::setButtonState(Node*, char state, int rid) {
    // Takes the first record with this rid; an unknown rid changes nothing.
    std::size_t index = 0;
    while (index < m_entries.size() && m_entries[index].rid != rid)
        ++index;
    if (index == m_entries.size())
        return;
    // The copy follows the model, so a row scrolled out shows the new state when it comes back.
    m_entries[index].istaus = static_cast<std::int8_t>(state);
    TableView* table = list();
    TableViewCell* cell = table ? table->cellAtIndex(static_cast<unsigned int>(index)) : nullptr;
    if (cell != nullptr)
        showState(cell->getChildByTag(kRowTag), state);
}

void GameRewardCentre::onReceiveCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // The button is a direct child of its row, so its parent is where the hidden label is found.
    LabelTTF* label = ridLabel(button ? button->getParent() : nullptr);
    if (label == nullptr)
        return;
    const int rid = std::atoi(label->getString().c_str());
    log("rID = %d", rid);
    GameWorld* world = GameWorld::running();
    // A true result from the knapsack request stops the claim before anything is sent. With no
    // running world the claim goes out unchecked.
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    GameGc::show(kClaimReply);
    // The row is not changed here; its new state arrives later through setButtonState.
    GameApp::send_Data_RewardCentre_Get(rid);
}

void GameRewardCentre::ondetermineCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world != nullptr)
        world->playSound(kClickSound);
    // The same knapsack check as for a single claim, but it only decides whether the request is
    // sent: the dialog closes in both cases.
    if (world == nullptr || !world->onRequest_Expand_Knapsack(-1)) {
        GameGc::show(kClaimAllReply);
        GameApp::send_Data_RewardCentre_OneKeyAuto();
    }
    closeRestoringBars();
}

void GameRewardCentre::onCloseCallback(Object*) {
    if (GameWorld* world = GameWorld::running())
        world->playSound(kClickSound);
    // The sound needs a running world, closing does not, so the dialog can be left without one.
    closeRestoringBars();
}
