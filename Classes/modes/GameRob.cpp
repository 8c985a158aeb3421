/*
 * Shows treasures sorted into type tabs, draws the selected one with its fragments on a disk, and
 * sends the escape, compound and challenge requests. recv_Data_Rob replaces the whole stock and
 * rebuilds the view through gameInit. After that, touches change only m_label and m_typeSelect,
 * from which selectedTreasure works out the current treasure. Replies are read into local values
 * and stored only if the buffer has not failed. Protection deadlines are measured on
 * m_secondCountDown, a counter that a one-second timer advances, and not on the time of day.
 */
#include "modes/GameRob.h"

#include <algorithm>

#include "hub/GameExplain.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "model/TutorialGuide.h"
#include "modes/GameRobKit.h"
#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/Saturating.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;
using namespace rob_kit;

namespace {

constexpr int kTouchPriority = -128;
constexpr float kTabsHeight = 60;
constexpr float kStripWidth = 285;
constexpr float kStripHeight = 65;
constexpr int kExplainLines = 8;

// A fragment off the wire; nothing of it counts when the buffer fails.
IntroduceStruct readFragment(ByteArray& in, const char* handler) {
    IntroduceStruct fragment;
    // The fields are read in the order they lie in the reply, which is not the order of the array:
    // slot 1 comes before the type and slot 0. Moving a line would shift all the reads after it.
    fragment.values[1] = in.read_int();
    fragment.type = in.read_char();
    fragment.values[0] = in.read_int();
    fragment.headline = in.read_string();
    fragment.values[2] = in.read_short();
    fragment.values[3] = in.read_short();
    log("icon:%d status:%d value:%d headline:%s temp:%d temp1:%d %s", fragment.values[1], fragment.type,
        fragment.values[0], fragment.headline.c_str(), fragment.values[2], fragment.values[3], handler);
    return fragment;
}

// When the buffer fails inside a fragment, that half-read fragment is still appended before the
// loop stops. Callers must therefore discard the list when the reply has failed, as both receive
// methods do.
bool readFragments(ByteArray& in, std::vector<IntroduceStruct>& out, const char* handler) {
    const std::size_t count = in.readSignedCount8(kMinFragmentBytes);
    for (std::size_t i = 0; i < count && !in.failed(); ++i)
        out.push_back(readFragment(in, handler));
    return !in.failed();
}

} // namespace

void registerGameRobScreen() {
    registerScreen<GameRob>(&WorldScreens::rob, 0);
}

GameRob* GameRob::create() {
    return createAutoreleased<GameRob>();
}

GameRob::GameRob() : HubScreen({kTouchPriority, kControlPriority}) {}

GameRob::~GameRob() {
    clearMemory();
    stopSchedule();
    unschedule(schedule_selector(GameRob::onSecondsCountDown));
    log("~GameRob");
}

bool GameRob::init() {
    return initWithBaseLayers(99, 29.5f, Color4B{255, 0, 0, 128}, kContentTag);
}

// Stops the two countdowns, the seconds counter and the grow action, so nothing ticks on a screen
// that has left. recv_Data_Rob starts the counter again.
void GameRob::onExit() {
    stopSchedule();
    unschedule(schedule_selector(GameRob::onSecondsCountDown));
    stopActionByTag(0);
    Layer::onExit();
}

// The treasures are owned here, so pointers obtained earlier from currentList or selectedTreasure
// are dead after this call.
void GameRob::clearMemory() {
    m_treasures.clear();
    m_opponents.clear();
}

// Leaves the seconds counter running because the protection deadlines depend on it. The destructor
// and onExit stop that one separately.
void GameRob::stopSchedule() {
    unschedule(schedule_selector(GameRob::onEscapeCountDown));
    unschedule(schedule_selector(GameRob::onProtectCountDown));
}

// Lets the screen grow from half to full size in a tenth of a second. A run still in progress is
// stopped first, so two of them cannot pull at the scale together.
void GameRob::makeOneAction() {
    stopActionByTag(0);
    setScale(0.5f);
    Action* grow = Sequence::create(ScaleTo::create(0.1f, 1.0f),
                                    CallFunc::create(this, callfunc_selector(GameRob::onReleaseLayerCallback)));
    // The tag is what stopActionByTag(0) looks for, here, in the callback and in onExit.
    grow->setTag(0);
    runAction(grow);
}

void GameRob::onReleaseLayerCallback() {
    stopActionByTag(0);
}

// Returns borrowed pointers in stock order; they hold until m_treasures is replaced. With types 0,
// 1, 1, 0 and tab 1 the list has two entries, and m_typeSelect 1 then means the third treasure of
// the stock.
std::vector<FormulaAsItem*> GameRob::currentList() const {
    std::vector<FormulaAsItem*> list;
    for (const auto& treasure : m_treasures)
        if (treasure->typeIndex == m_label)
            list.push_back(treasure.get());
    return list;
}

// Null covers both a tab without treasures and a selection past the end of its list, so callers
// need only one test.
FormulaAsItem* GameRob::selectedTreasure() const {
    const std::vector<FormulaAsItem*> list = currentList();
    if (m_typeSelect < 0 || static_cast<std::size_t>(m_typeSelect) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(m_typeSelect)];
}

// Gives null whenever m_type is not 0, so timers and late replies find no disk to draw on in
// another view.
Node* GameRob::disk() const {
    return m_type == 0 ? child(content(), kDiskTag) : nullptr;
}

bool GameRob::gameInit(char type) {
    Node* layer = content();
    if (layer == nullptr)
        return false;
    m_type = static_cast<signed char>(type);
    layer->removeAllChildrenWithCleanup(true);
    // Both atlases are loaded before the view is built, because its parts are cut from them by
    // frame name.
    screen_kit::loadAtlas(kRobAtlas);
    screen_kit::loadAtlas(kTpAtlas);
    buildTreasureView();
    // The selection returns to the first treasure while m_label is left alone, so a rebuild after
    // a new reply keeps the player on the same tab.
    m_typeSelect = 0;
    // An empty tab skips this step and keeps the blank disk that buildTreasureView has just made.
    if (FormulaAsItem* first = selectedTreasure())
        setDiskForm(disk(), first, m_escapeCountDown > 0);
    writeTreasureGuides();
    return true;
}

// Returns the title without a parent. buildTreasureView needs its height first and then sets the
// anchor and position itself.
Node* GameRob::makeTitForm() {
    Node* back = frame("rob00.png", kRobAtlas, Size(320, 40));
    const Size t = back->getContentSize();
    Node* title = Node::create();
    title->setContentSize(t);
    title->ignoreAnchorPointForPosition(false);
    back->setPosition(t.width / 2, t.height / 2);
    title->addChild(back, 0, 0);
    Node* caption = picture("forGui/f131", "png", Size(80, 24));
    caption->setPosition(t.width / 2, t.height / 2 + 2);
    title->addChild(caption, 1, 1);
    Node* face = picture("forGui/commonality01", "png", Size(36, 36));
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameRob::onCloseCallback), face, kControlPriority)) {
        close->setPosition(t.width - close->getContentSize().width / 2, t.height / 2);
        title->addChild(close, kTitleCloseTag, kTitleCloseTag);
    }
    return title;
}

Node* GameRob::makeBackdropForm() {
    const Size window = Director::getInstance()->getWinSize();
    const Size size = content()->getContentSize();
    Node* backdrop = Node::create();
    backdrop->setContentSize(window);
    backdrop->ignoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    backdrop->setPosition(size.width / 2, size.height / 2);
    for (int side = 1; side <= 2; ++side) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        bar->setAnchorPoint(Point(0.5f, 1.0f));
        // Both bars use the same distance from their own edge. A bar 16 wide with a column offset
        // of 27 gives 35, so in a window 375 wide the right one stands at 340.
        const float x = bar->getContentSize().width / 2 + columnOffset();
        bar->setPosition(side == 1 ? x : window.width - x, window.height);
        backdrop->addChild(bar, side, side);
    }
    return backdrop;
}

Node* GameRob::makeTypeTabs(float y) {
    const Size size = content()->getContentSize();
    // Leaves 36 free on each side inside the column: 375 wide with an offset of 27.5 gives 375 -
    // 72 - 55 = 248.
    const float width = size.width - 72 - 2 * columnOffset();
    ScrollMenu* tabs =
        ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(columnOffset() + 36, y, width, kTabsHeight),
                                        2, 0, ScrollMenu::kGrowDownwards, false, kControlPriority);
    tabs->setClipsToBounds(false);
    // One tab per type block of the last open reply.
    std::vector<ScrollButton*> items;
    for (int i = 0; i < m_typeCount; ++i) {
        ScrollButton* tab = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        // The tab's number picks its pictures, robo_2_0.png and robo_2_1.png for the third, and
        // equals the typeIndex given to that block's treasures. The selection callback takes the
        // tab's tag as that same number.
        tab->setImageForState(frame(strFormat("robo_%d_0.png", i), kRobAtlas, Size(70, 40)),
                              ScrollButton::kStateNormal);
        tab->setImageForState(frame(strFormat("robo_%d_1.png", i), kRobAtlas, Size(70, 40)),
                              ScrollButton::kStatePressed);
        items.push_back(tab);
    }
    tabs->addMenuItemList(items);
    // The current tab is marked before target and selector are set. Marking it therefore cannot
    // reach onSelectTypeLabelCallback, which would rebuild the row and disk in the middle of
    // building the view.
    tabs->setMenuItemSelected(m_label, false);
    tabs->setTarget(this);
    tabs->setSelector(menu_selector(GameRob::onSelectTypeLabelCallback));
    return tabs;
}

void GameRob::buildTreasureView() {
    Node* layer = content();
    const Size size = layer->getContentSize();
    const float dx = columnOffset();

    layer->addChild(makeBackdropForm(), kBackdropTag, kBackdropTag);
    Node* title = makeTitForm();
    // The heights below hang on this value one after another. With content 381 high and a title of
    // 40 it is 361; the tabs then start at 361 - 60 + 24 = 325, the strip at 325 - 65 + 8 = 268,
    // and the disk's top is at 268.
    const float titleBottom = size.height - title->getContentSize().height + 20;
    title->setAnchorPoint(Point(0.5f, 0.0f));
    title->setPosition(size.width / 2, titleBottom);
    layer->addChild(title, kTitleTag, kTitleTag);

    // Starting at -20 with a height of titleBottom + 44, the box ends 24 above the title's lower
    // edge, so the title overlaps it.
    Node* box = screen_kit::scale9Box("forGui/squared6", Size(size.width - 16 - 2 * dx, titleBottom + 44));
    box->setAnchorPoint(Point(0.5f, 0.0f));
    box->setPosition(size.width / 2, -20);
    layer->addChild(box, kBoxTag, kBoxTag);

    const float tabsY = titleBottom - kTabsHeight + 24;
    layer->addChild(makeTypeTabs(tabsY), kTabsTag, kTabsTag);

    Node* face = frame("tp16.png", kTpAtlas, Size(50, 18));
    Node* sign = picture("forGui/explain", "png", Size(32, 32));
    sign->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(sign, 0, 0);
    if (Button* explain =
            screen_kit::faceButton(this, menu_selector(GameRob::onExplainCallback), face, kControlPriority)) {
        const Size e = explain->getContentSize();
        explain->setPosition(size.width - e.width / 2 - 8 - dx, tabsY + e.height / 2 + 12);
        layer->addChild(explain, kExplainTag, kExplainTag);
    }

    Node* scenery = picture("forGui/d11", "jpg", Size(300, 110));
    scenery->setAnchorPoint(Point(0.5f, 0.0f));
    scenery->setPosition(size.width / 2, tabsY - scenery->getContentSize().height + 16);
    layer->addChild(scenery, kPictureTag, kPictureTag);

    const float stripY = tabsY - kStripHeight + 8;
    Node* strip = screen_kit::scale9Box("forGui/squared1", Size(kStripWidth, kStripHeight));
    strip->setAnchorPoint(Point(0.5f, 0.0f));
    strip->setPosition(size.width / 2, stripY);
    layer->addChild(strip, kStripTag, kStripTag);
    // rebuildRow finds the strip by its tag under the content layer, so the strip must already
    // have been added.
    rebuildRow();

    Node* made = makeDiskForm("rob01.png", "rob02.png", "rob06.png", "rob07.png");
    made->setAnchorPoint(Point(0.5f, 0.0f));
    made->setPosition(size.width / 2, stripY - made->getContentSize().height);
    layer->addChild(made, kDiskTag, kDiskTag);

    LayerColor* bottom = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, 60);
    bottom->ignoreAnchorPointForPosition(false);
    bottom->setAnchorPoint(Point(0.5f, 0.5f));
    bottom->setPosition(size.width / 2, extraHeight() + 16);
    // Each centre is given in sixths of the width: 1, 3 and 5 put the buttons at about 53, 160 and
    // 267 on a width of 320. The tags matter to writeTreasureGuides, which looks for kCompoundTag.
    const struct {
        const char* frame;
        SEL_MenuHandler handler;
        float sixths;
        int tag;
    } buttons[] = {{"rob03.png", menu_selector(GameRob::onEscapeCallback), 1, kEscapeTag},
                   {"rob04.png", menu_selector(GameRob::onCompoundCallback), 3, kCompoundTag},
                   {"rob08.png", menu_selector(GameRob::onCloseCallback), 5, kReturnTag}};
    for (const auto& b : buttons) {
        if (Button* button =
                screen_kit::faceButton(this, b.handler, frame(b.frame, kRobAtlas, Size(80, 36)), kControlPriority)) {
            button->setPosition(size.width * b.sixths / 6, 30);
            bottom->addChild(button, b.tag, b.tag);
        }
    }
    layer->addChild(bottom, kBottomTag, kBottomTag);
}

// Builds the row of treasures for the current tab again, so it must follow a change of m_label.
// The strip itself stays, and its row is set 4 in from either side.
void GameRob::rebuildRow() {
    Node* strip = child(content(), kStripTag);
    if (strip == nullptr)
        return;
    strip->removeChildByTag(kRowTag, true);
    const Size s = strip->getContentSize();
    std::vector<FormulaAsItem*> list = currentList();
    Node* row = makeRobLabel(Size(s.width - 8, s.height), list);
    row->setPosition(4, (s.height - row->getContentSize().height) / 2);
    strip->addChild(row, kRowTag, kRowTag);
}

void GameRob::redrawDisk() {
    Node* old = disk();
    if (old == nullptr)
        return;
    FormulaAsItem* treasure = selectedTreasure();
    if (treasure != nullptr) {
        // With a treasure selected the existing disk is filled again in place. Without one it is
        // exchanged below for a blank disk, or the fragments of the previous treasure would stay
        // visible.
        setDiskForm(old, treasure, m_escapeCountDown > 0);
        return;
    }
    // Read before the old disk is removed, since the removal can destroy it. The new one takes
    // over the same place and tag.
    const Point at = old->getPosition();
    screen_kit::loadAtlas(kRobAtlas);
    Node* fresh = makeDiskForm("rob01.png", "rob02.png", "rob06.png", "rob07.png");
    fresh->setAnchorPoint(Point(0.5f, 0.0f));
    fresh->setPosition(at);
    content()->removeChildByTag(kDiskTag, true);
    content()->addChild(fresh, kDiskTag, kDiskTag);
}

// Gives the node's rectangle in this screen's coordinates. The node's anchor point is taken as its
// middle, so the result fits nodes anchored at their centre: a middle of 100, 50 and a size of 40
// by 20 give an origin of 80, 40.
Rect GameRob::guideRect(Node* node) const {
    const Size s = node->getContentSize();
    const Point centre = convertToNodeSpace(node->convertToWorldSpaceAR(Point()));
    return Rect(centre.x - s.width / 2, centre.y - s.height / 2, s.width, s.height);
}

void GameRob::writeTreasureGuides() {
    TutorialGuide& guide = tutorialGuide();
    if (Node* compound = child(child(content(), kBottomTag), kCompoundTag))
        guide.setGuideRect(GuideSlot::RobCompound, guideRect(compound));
    if (Node* centre = child(disk(), kCentreTag)) {
        const Rect r = guideRect(centre);
        // Points at the place directly above the disk's centre by moving the centre's rectangle up
        // by its own height: an origin of 140, 100 with a size of 40 by 40 becomes 140, 140.
        guide.setGuideRect(GuideSlot::RobDiskTopFragment,
                           Rect(r.origin.x, r.origin.y + r.size.height, r.size.width, r.size.height));
    }
}

void GameRob::recv_Data_Rob(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    GameGc::disappear(actionId, false);
    // Filled apart from m_treasures, so a reply that breaks off leaves the treasures on screen and
    // their pointers as they were.
    std::vector<std::unique_ptr<FormulaAsItem>> read;
    const std::size_t blocks = reply->readSignedCount8(2);
    for (std::size_t t = 0; t < blocks && !reply->failed(); ++t) {
        const std::size_t n = reply->readSignedCount16(kMinTreasureBytes);
        for (std::size_t i = 0; i < n && !reply->failed(); ++i) {
            auto treasure = std::make_unique<FormulaAsItem>();
            treasure->id = reply->read_int();
            // Reads the goods fields from the same buffer, so it has to stay between the id and
            // the protection time.
            GameData::getInstance()->assignmentGoods(treasure->item.get(), reply, false);
            treasure->protection = reply->read_int();
            readFragments(*reply, treasure->fragments, "recv_Data_Rob");
            // The type is not read from the reply; it is the position of the block, so the
            // treasures of the second block get 1.
            treasure->typeIndex = static_cast<std::int8_t>(t);
            read.push_back(std::move(treasure));
        }
    }
    const int escape = reply->read_int();
    const signed char time = reply->read_char();
    // A single test after the last read covers everything before it. No member has been changed up
    // to this point.
    if (reply->failed()) {
        log("GameRob: reply %d ends early; the treasures stay as they were", 10720);
        return;
    }
    m_treasures = std::move(read);
    // Turns seconds left into a point on the screen's own counter. With the counter at 30 and a
    // protection of 120 the end is 150, and at 50 secondsUntil gives 100.
    for (auto& treasure : m_treasures)
        treasure->protectionEnd = clockPlus(treasure->protection);
    // Count and escape time must be set before gameInit, which makes one tab per block and tells
    // the disk whether an escape is running.
    m_typeCount = static_cast<int>(blocks);
    m_escapeCountDown = escape;
    m_time = time;
    // The tabs follow the blocks just read, so the whole view is built again.
    gameInit(0);
    // gameInit has just made a new disk, so the escape display has to be set on that one.
    setEscapeForm(disk(), m_escapeCountDown, true);
    schedule(schedule_selector(GameRob::onSecondsCountDown), 1.0f);
    // A tutorial pointer at the compound button that was waiting for this build goes on now.
    TutorialGuide& guide = tutorialGuide();
    if (guide.takesOverAt(GuideStep::Step17_6))
        guide.enter(GuideStep::Step17_6, this);
}

void GameRob::recv_Data_Rob_Escape(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    GameGc::disappear(actionId, false);
    const int seconds = reply->read_int();
    if (reply->failed()) {
        log("GameRob: reply %d ends early; the escape countdown stays", 10721);
        return;
    }
    // Stored even when another view is showing, so a later gameInit(0) still knows about the
    // escape; the display is touched only when the disk exists.
    m_escapeCountDown = seconds;
    if (m_type == 0)
        setEscapeForm(disk(), seconds, true);
}

void GameRob::recv_Data_Rob_Compound(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr)
        return;
    GameGc::disappear(actionId, false);
    const int id = reply->read_int();
    log("mgid_Cur:%d size:%zu", id, m_treasures.size());
    // Stays null when the id is not in the stock. The remaining fields are then left unread, and
    // the disk is redrawn from what is already stored.
    FormulaAsItem* target = nullptr;
    for (const auto& treasure : m_treasures) {
        log("mgid:%d", treasure->id);
        if (treasure->id == id) {
            target = treasure.get();
            break;
        }
    }
    if (target != nullptr) {
        const int protection = reply->read_int();
        std::vector<IntroduceStruct> fragments;
        readFragments(*reply, fragments, "recv_Data_Rob_Compound");
        if (reply->failed()) {
            log("GameRob: reply %d ends early; the treasure stays as it was", 10722);
            return;
        }
        // Time and fragments change together, after the failure test, so a treasure cannot end up
        // with new protection and old fragments. The end is worked out again from the counter's
        // present value.
        target->protection = protection;
        target->protectionEnd = clockPlus(protection);
        target->fragments = std::move(fragments);
    }
    if (m_type == 0)
        redrawDisk();
}

void GameRob::onSelectTypeLabelCallback(Object* sender) {
    auto* tab = dynamic_cast<Node*>(sender);
    if (tab == nullptr)
        return;
    if (GameWorld* world = GameWorld::running())
        world->playSound(501);
    m_label = static_cast<signed char>(tab->getTag());
    // The old selection counted positions in the previous tab's list: position 5 may not exist in
    // a list of three. It must be reset before the row and the disk are redrawn.
    m_typeSelect = 0;
    rebuildRow();
    redrawDisk();
}

void GameRob::onSelectLabelCallback(Object* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (item == nullptr)
        return;
    // The tag is the position within currentList. The row keeps its contents, so only the disk is
    // drawn again.
    m_typeSelect = item->getTag();
    redrawDisk();
}

void GameRob::onFightCallback(Object* sender) {
    auto* slot = dynamic_cast<Node*>(sender);
    // A sender that is not a node counts as slot 0.
    const int index = slot != nullptr ? slot->getTag() : 0;
    FormulaAsItem* treasure = selectedTreasure();
    if (treasure == nullptr) {
        log("nothig------------");
        return;
    }
    // The tutorial taps slot 0 of whatever is shown, fragments or not.
    if (index < 0 || static_cast<std::size_t>(index) >= treasure->fragments.size())
        return;
    const IntroduceStruct& fragment = treasure->fragments[static_cast<std::size_t>(index)];
    // Only fragments of type 0 can be challenged; a touch on another one does nothing.
    if (fragment.type != 0)
        return;
    GameGc::show(10723);
    // Sends the fragment's values[0] as it was received from the server.
    GameApp::send_Rob_Defier(fragment.values[0]);
}

void GameRob::onCompoundCallback(Object*) {
    FormulaAsItem* treasure = selectedTreasure();
    if (treasure == nullptr)
        return;
    GameGc::show(10722);
    // Only the id goes out. The reply names the same treasure and brings its protection and
    // fragments, which recv_Data_Rob_Compound stores.
    GameApp::send_Rob_Compound(treasure->id);
}

void GameRob::onEscapeCallback(Object*) {
    GameGc::show(10721);
    GameApp::send_Rob_Escape();
}

void GameRob::onExplainCallback(Object*) {
    modes_kit::showExplainPanel("Rob_Explain_%d", kExplainLines, "Rob_Str", "forGui/f136");
}

void GameRob::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world != nullptr)
        world->playSound(500);
    // From another view the button returns to the treasures and keeps the screen open. The grow
    // action runs on the screen itself, so gameInit can clear the content layer without ending it.
    if (m_type != 0) {
        makeOneAction();
        gameInit(0);
        return;
    }
    if (world == nullptr)
        return;
    // Opening the home page can release this screen while its own method is still running; the
    // extra reference keeps it alive until the method returns.
    RefPtr<GameRob> keep(this);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

// The sum stops at the limit of int, so a huge time from the server stays far in the future and
// does not wrap round to a moment long past.
int GameRob::clockPlus(int seconds) const {
    return saturatingAdd(m_secondCountDown, seconds);
}

// Can be zero or negative once the end has passed: an end of 150 read at 160 gives -10.
int GameRob::secondsUntil(int end) const {
    return saturatingSub(end, m_secondCountDown);
}

// This counter is the time base for protectionEnd. If it stands still, the deadlines stand still
// with it.
void GameRob::onSecondsCountDown(float) {
    ++m_secondCountDown;
}

void GameRob::onEscapeCountDown(float) {
    // A lying reply's lowest value must not wrap when it ticks.
    m_escapeCountDown = std::max(m_escapeCountDown, 1) - 1;
    // Looked up on each tick because the disk may have been replaced or another view may be open.
    // The number keeps counting down even without a display.
    Node* form = child(disk(), kEscapeFormTag);
    if (m_escapeCountDown > 0) {
        setCountDownTime(form, m_escapeCountDown);
        if (form != nullptr)
            form->setVisible(true);
        return;
    }
    if (form != nullptr)
        form->setVisible(false);
    // The timer ends itself at zero, after the display has been hidden.
    unschedule(schedule_selector(GameRob::onEscapeCountDown));
}

void GameRob::onProtectCountDown(float) {
    // Counts the displayed seconds only; the treasure's own protectionEnd is not changed here.
    --m_protectCountDown;
    Node* form = child(disk(), kProtectFormTag);
    if (m_protectCountDown > 0) {
        setCountDownTime(form, m_protectCountDown);
        return;
    }
    if (form != nullptr)
        form->setVisible(false);
    unschedule(schedule_selector(GameRob::onProtectCountDown));
}
