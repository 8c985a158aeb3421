// The home page's taps, replies, tutorial start and next-target panel.
#include "hub/GameHomePage.h"

#include "hub/ExplainArt.h"
#include "hub/GameExplain.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"
#include "tutorial/GameGuideManage.h"

#include "engine/Containers.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"

#include <array>

using namespace engine;

namespace {

// Turns taps on the town, the menu columns and the event row into screens, panels or requests, and
// handles the reward-centre reply, the tutorial's chapter start and the next-target panel. Many
// handlers follow one path: drop the tap while the launching flag is up, play the click, open or
// send, then close the hub's pop-menus. The joint's fold raises that flag and a delayed guard
// clears it. A goto may take the page down, so code after one works through the hub, the model or
// free helpers and never through the page's members.
constexpr int kTavernReply = 10620;
constexpr int kArenaReply = 10730;
constexpr int kAnnouncementReply = 10145;
// GameGc::show gets this id and GameGc::disappear gets the reply's action id, so the two have to
// agree for the overlay to go.
constexpr int kRewardCentreReply = 10146;
constexpr int kFirstChargeTag = 4;
constexpr int kTargetTag = 7;

// Indexed by returnTag's row minus one, so it must stay as long as that method's kFirst. Each
// label is the level at which the next row begins: row 1 covers levels 1 to 4 and reads 5级, row 16
// covers level 34 and reads 35级.
constexpr std::array<const char*, 16> kTargetLevels = {"5级",  "10级", "12级", "15级", "16级", "17级", "20级", "23级",
                                                       "25级", "27级", "30级", "31级", "32级", "33级", "34级", "35级"};

// The chapters a level starts: stored chapter -> the only level it starts at (0 any level).
struct ChapterStart {
    // Above 0 the hero's level has to match exactly. The entries for chapters 0 and 1 carry -1 and
    // -2, which cut_over_guide tests as ranges.
    int level;
    GuideStep start;
};

GameWorld* hub() {
    return GameWorld::running();
}

// Without a hero record the player counts as level 1.
int heroLevel() {
    const Hero* hero = GameData::getInstance()->hero.get();
    return hero ? hero->level : 1;
}

// A sender that is no node gives -1, which the range checks of all three menu handlers turn away.
int senderTag(Object* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    return node ? node->getTag() : -1;
}

// The panel lays itself out over the whole window; it only needs to sit above the page's buttons.
void abovePage(GameExplain* panel) {
    panel->setMenuHandlerPriorityAsRewrite(GameHomePage::kControlPriority);
}

// A menu button's screen: the hub's flag for it and how it opens.
struct MenuScreen {
    bool (GameWorld::*isOpen)() const;
    void (*open)(GameWorld& world, GameData& model);
};

// Opens the tag's screen unless it is already open; false when nothing was opened.
template <std::size_t N> bool openMenuScreen(const MenuScreen (&screens)[N], int tag) {
    GameWorld* world = hub();
    // The limit is the length of the table passed in, so each menu is checked against its own
    // rows.
    if (world == nullptr || tag < 0 || tag >= static_cast<int>(N))
        return false;
    const MenuScreen& screen = screens[tag];
    // The flag is read through a member pointer, so one function serves both menus. Returning
    // false here lets a caller tell an already open screen from a newly opened one.
    if ((world->*screen.isOpen)())
        return false;
    screen.open(*world, *GameData::getInstance());
    return true;
}

// Shared tail of the screen openers: pop-menus closed and the hub's menu flags cleared. Free of the page:
// it runs after a goto that may already have taken the page down.
void closeHubPopups() {
    GameWorld* world = hub();
    if (world == nullptr)
        return;
    Node* form = world->getFormLayer();
    world->setPopuLayerRecover(form ? form->getChildByTag(GameWorld::kPopuLayerTag) : nullptr);
}

} // namespace

// The result also tells whether the hub exists: handlers that stop on false go on to use hub()
// without a null check.
bool GameHomePage::playClick() const {
    GameWorld* world = hub();
    if (world == nullptr)
        return false;
    world->playSound(kClickSound);
    return true;
}

// Removes the direct parent of the tapped button, so a close button has to sit immediately on the
// panel it closes.
void GameHomePage::onCloseCallback(Object* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    Node* parent = node ? node->getParent() : nullptr;
    if (parent != nullptr)
        parent->removeFromParent();
}

// The result of playClick is not asked here: without a hub the sound and the pop-menus are
// skipped, but the request still goes out under its overlay.
void GameHomePage::sendFromBuilding(int reply, void (*send)()) {
    if (getLanching())
        return;
    playClick();
    closeHubPopups();
    GameGc::show(reply);
    send();
}

void GameHomePage::onTavernCallback(Object*) {
    sendFromBuilding(kTavernReply, &GameApp::send_Tavern_Recruit_Mod);
}

void GameHomePage::onHotelCallback(Object*) {
    sendFromBuilding(kArenaReply, &GameApp::send_Staircase_Open);
}

void GameHomePage::onEquipBoxCallback(Object*) {
    // The flag is tested first, so a tap dropped during a fold makes no sound either.
    if (getLanching() || !playClick())
        return;
    hub()->gotoStove(1);
    closeHubPopups();
}

void GameHomePage::onMaterialBoxCallback(Object*) {
    if (getLanching() || !playClick())
        return;
    hub()->gotoKnapsack(2);
    closeHubPopups();
}

void GameHomePage::onMailBoxCallback(Object*) {
    if (!playClick())
        return;
    GameWorld* world = hub();
    // An already open screen ends the tap after its click and leaves the pop-menus alone.
    if (world->getCompound())
        return;
    world->gotoCompound();
    closeHubPopups();
}

void GameHomePage::onExplorationsCallback(Object*) {
    if (!playClick())
        return;
    hub()->gotoWroldCopyFB(GameData::getInstance()->worldCopyFBData.get(), nullptr, 0);
}

// The sign of the joint angle is the state: above 0 the menus are open. A tap flips it, 45 to -45
// or back, and slides the row sideways by its own width and the column vertically by its own
// height.
void GameHomePage::onRevolvingJointCallback(Object*) {
    playClick();
    if (getLanching())
        return;
    Node* layer = content();
    Node* joint = layer ? layer->getChildByTag(kJointTag) : nullptr;
    Node* row = layer ? layer->getChildByTag(kPortraitRowTag) : nullptr;
    Node* column = layer ? layer->getChildByTag(kLandscapeColumnTag) : nullptr;
    if (joint == nullptr || row == nullptr || column == nullptr)
        return;
    // Raised only after the three children were found. An earlier return would otherwise leave it
    // up with no guard scheduled to lower it.
    setLanching(true);
    const bool open = getDtJointAngle() > 0;
    setDtJointAngle(open ? -kJointAngle : kJointAngle);
    if (GameWorld* world = hub())
        world->setJointAngle(getDtJointAngle());
    // The same two sizes serve both directions, so a fold and an unfold cancel out: a row 400 wide
    // moves by 400 and later by -400, ending where it started.
    const float width = row->getContentSize().width;
    const float height = column->getContentSize().height;
    // Runs as the last step of a closing slide. It captures nothing, so it depends on the node
    // alone and not on the page.
    auto hide = [](Node* node) {
        node->stopActionByTag(kFoldActionTag);
        node->setVisible(false);
    };
    Action* rowMove = nullptr;
    Action* columnMove = nullptr;
    if (open) {
        rowMove = Sequence::create(MoveBy::create(kFoldSeconds, Point(width, 0)), CallFuncN::create(hide));
        columnMove = Sequence::create(MoveBy::create(kFoldSeconds, Point(0, -height)), CallFuncN::create(hide));
    } else {
        // Opening shows both before they move, so that the slide is seen; closing hides them only
        // after it.
        row->setVisible(true);
        column->setVisible(true);
        rowMove = MoveBy::create(kFoldSeconds, Point(-width, 0));
        columnMove = MoveBy::create(kFoldSeconds, Point(0, height));
    }
    // The row, the column and the joint share one action tag. That is no clash, because a tag is
    // looked up on the node that runs the action.
    rowMove->setTag(kFoldActionTag);
    columnMove->setTag(kFoldActionTag);
    row->runAction(rowMove);
    column->runAction(columnMove);
    // The guard lasts 0.4 seconds against 0.2 for the slide. MoveBy is relative, so a second fold
    // starting in mid-slide would add to the first and leave the row and column out of place.
    Action* guard =
        Sequence::create(DelayTime::create(kJointGuardSeconds),
                         CallFuncN::create(this, callfuncN_selector(GameHomePage::onRevolvingJointRecycle)));
    guard->setTag(kFoldActionTag);
    joint->runAction(guard);
}

void GameHomePage::onRevolvingJointRecycle(Node* joint) {
    if (joint != nullptr)
        joint->stopActionByTag(kFoldActionTag);
    // Lowered even when no joint is passed, since the other tap handlers wait on this flag.
    setLanching(false);
}

void GameHomePage::onOneOperationPortraitCallback(Object* sender) {
    const int tag = senderTag(sender);
    log("P-Tag:%d", tag);
    if (getLanching() || !playClick())
        return;
    // The button's tag is the index into this table, so the rows must keep the order of the
    // buttons. Each row pairs the hub's open flag with the matching goto.
    static const MenuScreen kScreens[] = {
        {&GameWorld::getSocial, [](GameWorld& w, GameData& m) { w.gotoSocial(m.friendsData.get()); }},
        {&GameWorld::getHandbook, [](GameWorld& w, GameData&) { w.gotoHandbook(); }},
        {&GameWorld::getMail, [](GameWorld& w, GameData& m) { w.gotoMail(m.mailData.get()); }},
        {&GameWorld::getSet, [](GameWorld& w, GameData&) { w.gotoSet(); }},
    };
    openMenuScreen(kScreens, tag);
    // Runs whether or not a screen was opened, so tapping the button of an open screen still
    // closes the pop-menus.
    closeHubPopups();
}

void GameHomePage::onOneOperationLandscapeCallback(Object* sender) {
    const int tag = senderTag(sender);
    log("L-Tag:%d", tag);
    if (getLanching() || !playClick())
        return;
    // Indexed by the button's tag as in the portrait row; reordering the buttons means reordering
    // these rows.
    static const MenuScreen kScreens[] = {
        {&GameWorld::getAttendanceBook,
         [](GameWorld& w, GameData& m) { w.gotoAttendanceBook(m.attendanceBook.get()); }},
        {&GameWorld::getAchievement, [](GameWorld& w, GameData& m) { w.gotoAchievement(m.achievement.get()); }},
        {&GameWorld::getTask, [](GameWorld& w, GameData& m) { w.gotoTask(m.debriefing.get()); }},
        {&GameWorld::getActivity, [](GameWorld& w, GameData& m) { w.gotoActivity(m.activityData.get()); }},
    };
    // An open screen leaves the pop-menus as they are here.
    if (openMenuScreen(kScreens, tag))
        closeHubPopups();
}

void GameHomePage::onActivityOperationPortraitCallback(Object* sender) {
    const int tag = senderTag(sender);
    log("Activity-Tag:%d", tag);
    GameWorld* world = hub();
    if (getLanching() || tag < 0 || tag >= kEventButtons || world == nullptr)
        return;
    // Tags 4 and 7 are answered by panels over the page and return before the events screen is
    // considered.
    if (tag == kFirstChargeTag) {
        Node* panels = world->getShowingExtForm();
        GameExplain* panel = GameExplain::create();
        if (panels == nullptr || panel == nullptr)
            return;
        abovePage(panel);
        panel->gameInit_ChargeInfo();
        panels->addChild(panel);
        return;
    }
    if (tag == kTargetTag) {
        toTargetInfo(0);
        return;
    }
    // With the events screen already open nothing happens, and its selected tab stays as it is.
    if (world->getActivity())
        return;
    world->gotoActivity(GameData::getInstance()->activityData.get());
    // Tags 2, 3, 5, 6 open on tabs 1 to 4 of the events screen's tab menu.
    if (tag < 2 || !world->getActivity())
        return;
    // The tab row sits in the events screen's header strip: content 1, strip 1, row 0.
    Node* screen = world->getScreen(screen_tag::GameActivity);
    // Tag 4 has no tab, so the tags after it shift by one more: 2 and 3 select tabs 1 and 2, while
    // 5 and 6 select tabs 3 and 4. If the node found there is not a ScrollMenu, no tab is
    // selected.
    if (auto* menu = dynamic_cast<ScrollMenu*>(screen_kit::at(screen, {1, 1, 0})))
        menu->setMenuItemSelected(tag < kFirstChargeTag ? tag - 1 : tag - 2, true);
}

void GameHomePage::onRewardCentreCallback(Object*) {
    GameApp::send_Data_RewardCentre();
    GameGc::show(kRewardCentreReply);
}

void GameHomePage::onRequestAnnouncementCallback(float) {
    GameGc::show(kAnnouncementReply);
    GameApp::send_Data_Announcement();
}

void GameHomePage::recv_Data_Open_RewardCentre(ByteArray* reply, ActionId actionId) {
    GameData* model = GameData::getInstance();
    // The model reads the reply first, for two reasons: failed() below can only report a cut list
    // after the reading, and the dialog is built from the model's reward_Centre, not from the
    // reply.
    model->recv_Data_Reward_CentreData(reply, actionId);
    GameWorld* world = hub();
    Node* panels = world ? world->getShowingExtForm() : nullptr;
    const auto& open = WorldScreens::instance().rewardCentre;
    // A cut list leaves the model as it was: no dialog on a list the server did not send.
    if (reply != nullptr && !reply->failed() && panels != nullptr && open) {
        // The opener may return null, and then no dialog is added; the overlay is still taken down
        // below.
        if (Node* centre = open(model->reward_Centre.get()))
            panels->addChild(centre, 0, 0);
    }
    GameGc::disappear(actionId, false);
}

void GameHomePage::onSetRewardCentreCallback(short remaining) {
    Node* layer = content();
    Node* node = layer ? layer->getChildByTag(kRewardCentreTag) : nullptr;
    // One remaining reward is enough to show the button, while 0 or less hides it.
    if (node != nullptr)
        node->setVisible(remaining >= 1);
}

void GameHomePage::makeSurpriseCartoon() {
    GameWorld* world = hub();
    Node* panels = world ? world->getShowingExtForm() : nullptr;
    GameExplain* panel = GameExplain::create();
    if (panels == nullptr || panel == nullptr)
        return;
    abovePage(panel);
    // An empty list is the level-up animation.
    panel->gameInit_ActionInfo({}, 0);
    panels->addChild(panel);
}

bool GameHomePage::cut_over_guide(std::int16_t chapter) {
    // The guide manager gets the current hub on every call, before any step is entered and even
    // when the chapter turns out not to be due.
    GameGuideManage::getInstance()->setPToGameWorld(hub());
    const int level = heroLevel();
    // Level 0: any level; chapter 0 and 1 test a range instead.
    static const ChapterStart kStarts[] = {
        {-1, GuideStep::Step0_5},  {-2, GuideStep::Step1_0},  {0, GuideStep::Step2_0},   {0, GuideStep::Step3_0},
        {2, GuideStep::Step4_0},   {2, GuideStep::Step5_0},   {3, GuideStep::Step6_0},   {3, GuideStep::Step7_0},
        {4, GuideStep::Step8_0},   {5, GuideStep::Step9_0},   {5, GuideStep::Step10_0},  {7, GuideStep::Step11_0},
        {8, GuideStep::Step12_0},  {10, GuideStep::Step13_0}, {10, GuideStep::Step14_0}, {10, GuideStep::Step15_0},
        {11, GuideStep::Step16_0}, {12, GuideStep::Step17_0}, {15, GuideStep::Step18_0}, {16, GuideStep::StepNull},
        {17, GuideStep::Step20_0}, {17, GuideStep::Step21_0}, {18, GuideStep::Step22_0}, {20, GuideStep::Step23_0},
        {23, GuideStep::Step24_0}, {25, GuideStep::Step25_0}, {27, GuideStep::Step26_0},
    };
    // A level past chapter 5's start goes on as chapter 6.
    if (chapter == 5 && level != 2)
        chapter = 6;
    // The table has 27 rows, so stored chapters 0 to 26 can start and any other number is reported
    // as not handled.
    if (chapter < 0 || chapter >= static_cast<int>(std::size(kStarts)))
        return false;
    // Looked up after the change from 5 to 6, so the new chapter's own level applies. Stored
    // chapter 5 at level 3 becomes 6, which starts at 3 and enters Step6_0; at level 4 it also
    // becomes 6 but is not due.
    const ChapterStart& start = kStarts[chapter];
    // The special values are tested before the exact match. Chapter 9 is due at level 5 and no
    // longer at level 6, whereas chapters 2 and 3 are due at any level.
    const bool due = start.level == -1   ? level < 2
                     : start.level == -2 ? level <= 1
                                         : start.level == 0 || start.level == level;
    if (!due)
        return false;
    if (chapter == 3) {
        // The guide is held at this step for now; onChapterThreeCallback enters it once the map
        // has been opened.
        tutorialGuide().holdAt(GuideStep::Step3_0);
        // The page is entering inside the hub's own goto: the chapter map opens on the next frame.
        scheduleOnce(schedule_selector(GameHomePage::onChapterThreeCallback), 0);
        return true;
    }
    // Chapter 19 counts as handled without a start: its first step has nothing to point at here.
    if (start.start != GuideStep::StepNull)
        tutorialGuide().enter(start.start, nullptr);
    // True also covers chapter 19, which enters no step.
    return true;
}

void GameHomePage::onChapterThreeCallback(float) {
    GameWorld* world = hub();
    if (world == nullptr)
        return;
    // The chapter's first step points into the map: the hook follows the goto.
    world->gotoWroldCopyFB(GameData::getInstance()->worldCopyFBData.get(), nullptr, 0);
    // Reached through the free accessor, because the goto above may already have removed this
    // page.
    tutorialGuide().enter(GuideStep::Step3_0, nullptr);
}

// The argument plays no part. The answer is true until toTargetInfo has put up its panel and set
// the model's flag.
bool GameHomePage::cut_over_toTargetInfo(std::int16_t) {
    return !GameData::getInstance()->getToTargetInfo();
}

// Counts the rows whose first level has been reached. Level 13 is past 1, 5, 10 and 12 but not 15,
// so the row is 4, and targetLevelText then shows 15级.
std::int16_t GameHomePage::returnTag(std::int16_t level) {
    // The first level of each target row, the last row ending at 34.
    static constexpr std::array<std::int16_t, 16> kFirst = {1,  5,  10, 12, 15, 16, 17, 20,
                                                            23, 25, 27, 30, 31, 32, 33, 34};
    // The upper limit is tested separately, since the count alone would put every level above 34
    // into row 16.
    if (level < kFirst.front() || level > 34)
        return 0;
    std::int16_t tag = 0;
    for (std::int16_t first : kFirst)
        tag += level >= first;
    return tag;
}

std::string GameHomePage::targetLevelText(std::int16_t level) {
    // Level 35 and above gives row 0, which would index at -1; raising it to 1 gives the first
    // label instead. The explicit int is needed because the two arguments differ in type.
    const int tag = std::max<int>(returnTag(level), 1);
    return kTargetLevels[static_cast<std::size_t>(tag - 1)];
}

void GameHomePage::toTargetInfo(float) {
    const int tag = returnTag(static_cast<std::int16_t>(heroLevel()));
    log(" tag = %d", tag);
    Dictionary* table = explain_art::packagedTable("text/toTarget.plist");
    // The row number picks the entry, so level 13 looks up toTarget_4. A missing table or entry
    // ends here, before any panel is made.
    if (table == nullptr || table->objectForKey(stringFormat("toTarget_%d", tag)) == nullptr)
        return;
    GameWorld* world = hub();
    Node* panels = world ? world->getShowingExtForm() : nullptr;
    GameExplain* panel = GameExplain::create();
    if (panels == nullptr || panel == nullptr)
        return;
    abovePage(panel);
    panel->gameInit_ToTarget(tag);
    panels->addChild(panel);
    // Set only after the panel is on its layer. Each early return above leaves it unset, so
    // cut_over_toTargetInfo goes on answering true and the panel can still be shown later.
    GameData::getInstance()->setToTargetInfo(true);
}
