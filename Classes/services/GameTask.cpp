/*
 * Shows the tasks of one group at a time as a table under a strip of tabs, with a badge on each
 * tab counting that group's completed tasks. The record belongs to the model and is fetched again
 * through data() at each use, while the screen itself keeps little more than the shown tab and the
 * counts. The panel from init must exist before gameInit fills it, and later code finds its nodes
 * again by tag. A tab change or an added task goes through onRefreshInterface; collected rewards
 * take their tasks out of the model in collect, which then reloads table and badges itself.
 */
#include "services/GameTask.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Debriefing.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelProtocol.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>

using namespace engine;
using screen_kit::child;
using screen_kit::label;
using screen_kit::picture;
using screen_kit::setText;

namespace {

constexpr const char* kAtlas = "forGui/ts";
constexpr int kTouchPriority = -128;
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr int kCloseSound = 500;
constexpr int kTabSound = 501;
// A collected entry: group key, task id, two ints, a byte.
constexpr std::size_t kCollectedBytes = 1 + 4 + 4 + 4 + 1;
constexpr float kIconScale = 0.6f;
const Color3B kBlack{0, 0, 0};
// Handed to tsFrame as the size to fall back on for a row's background.
const Size kRowFallback{GameTask::kCellWidth, GameTask::kCellHeight};

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// The margin left and right of the design column when it is centred in the window; zero when the
// window is exactly that wide.
float columnInset() {
    return (winSize().width - screen_kit::kDesignWidth) / 2;
}

// The atlas is loaded again before each use: another screen may have purged it.
Node* tsFrame(const char* name, const Size& fallback) {
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    return screen_kit::frame(name, kAtlas, fallback);
}

Node* clearLayer(const Size& size) {
    return LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
}

// Layers ignore their anchor point by default and would be placed by their lower left corner, so
// that is switched off before the anchor is set.
void place(Node* node, const Point& anchor, const Point& at) {
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(anchor);
    node->setPosition(at);
}

// One parsed entry of a reply, held back until the whole reply has been read.
struct Collected {
    std::int8_t group = 0;
    std::int32_t id = 0;
};

} // namespace

void registerGameTaskScreen() {
    registerScreen<GameTask>(&WorldScreens::task, 0);
}

GameTask* GameTask::create() {
    return createAutoreleased<GameTask>();
}

GameTask::GameTask() : HubScreen({kTouchPriority, kControlPriority}) {}

GameTask::~GameTask() {
    log("~GameTask");
}

bool GameTask::init() {
    return initWithBaseLayers(79, 39.5f, Color4B{255, 0, 0, 128}, kPanelTag);
}

Debriefing* GameTask::data() const {
    // The model may replace its record while the screen is up; the one handed in could be gone.
    return GameData::getInstance()->debriefing.get();
}

// The index is a position in the record's order and not a group key: tab 0 is the first group
// whatever its key. The bound check must come before std::next, which may not step past the end.
// Null without a record or for a position out of range.
Debriefing_Label* GameTask::group(int index) const {
    Debriefing* tasks = data();
    if (tasks == nullptr || index < 0 || static_cast<std::size_t>(index) >= tasks->labels.size())
        return nullptr;
    return std::next(tasks->labels.begin(), index)->second.get();
}

// Two passes over the group put the tasks in state 1 first and keep the record's order within each
// part: states 0, 1, 0 for tasks A, B, C give B, A, C. The pointers still belong to the model, so
// use them at once and don't keep them across a change of the record.
std::vector<const Debriefing_Node*> GameTask::shownTasks() const {
    std::vector<const Debriefing_Node*> shown;
    const Debriefing_Label* label = group(m_type);
    if (label == nullptr)
        return shown;
    for (bool completed : {true, false})
        for (const auto& [id, task] : label->nodes)
            if (task && (task->state == 1) == completed)
                shown.push_back(task.get());
    return shown;
}

// Null until gameInit has built the list, so callers check it before a reload.
TableView* GameTask::table() const {
    return dynamic_cast<TableView*>(child(child(getChildByTag(kPanelTag), kListTag), kTableTag));
}

// The record passed in is ignored in favour of data(). A repeated call clears the panel and builds
// everything anew; without a panel it returns false and changes nothing.
bool GameTask::gameInit(Debriefing*, char type) {
    Node* panel = getChildByTag(kPanelTag);
    if (panel == nullptr)
        return false;
    // Set before the table exists, because the table callbacks choose their group by it.
    m_type = type;
    panel->removeAllChildrenWithCleanup(true);
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    const Size size = panel->getContentSize();
    const float inset = columnInset();

    Node* backdrop = makeBackdropForm("forGui/d3");
    place(backdrop, Point(0.5f, 0.5f), Point(size.width / 2, size.height / 2 - 39.5f));
    panel->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = makeSignForm("ts00.png", "Task_Str");
    const float titleHeight = title->getContentSize().height;
    place(title, Point(0.5f, 0.5f), Point(size.width / 2, size.height - titleHeight / 2));
    panel->addChild(title, kTitleTag, kTitleTag);

    // The frame and the list below are measured from this height. With a panel 400 high and a
    // title 40 high it is 320: the frame then runs from 32 to 336, reaching 16 up behind the
    // strip, and the table view from 40 to 328.
    const float stripBottom = size.height - titleHeight / 2 - 60;
    Node* tabs = makeLabelForm(kTabs, Size(size.width - 72, 60));
    tabs->setPosition(24, stripBottom);
    panel->addChild(tabs, kTabsTag, kTabsTag);

    const Size frameSize(size.width - 20 - 2 * inset, stripBottom - 16);
    Node* frame = LayerColor::create(Color4B{0, 128, 12, 125}, frameSize.width, frameSize.height);
    Node* tile = screen_kit::scale9Box("forGui/squared10", frameSize);
    tile->setPosition(frameSize.width / 2, frameSize.height / 2);
    frame->addChild(tile);
    frame->setPosition((size.width - frameSize.width) / 2, 32);
    panel->addChild(frame, kFrameTag, kFrameTag);

    Node* list = clearLayer(Size(kListWidth, stripBottom - 36));
    TableView* view = TableView::create(this, Size(kListWidth, stripBottom - 32));
    view->setDelegate(this);
    view->setTouchPriority(kControlPriority);
    view->setDirection(kScrollViewDirectionVertical);
    view->setVerticalFillOrder(kTableViewFillTopDown);
    view->setPosition(0, 0);
    list->addChild(view, kTableTag, kTableTag);
    list->setPosition((size.width - kListWidth) / 2, 40);
    panel->addChild(list, kListTag, kListTag);

    Node* floor = picture("forGui/oSpace", "png", Size(320, 8));
    place(floor, Point(0.5f, 0.5f), Point(size.width / 2, 36 + floor->getContentSize().height / 2));
    panel->addChild(floor, kFloorTag, kFloorTag);

    // The bar is centred on the panel's bottom edge, so its lower 25 hang below it. The buttons at
    // 33 in the bar therefore have their centres 8 above that edge.
    Node* bar = clearLayer(Size(size.width, 50));
    place(bar, Point(0.5f, 0.5f), Point(size.width / 2, 0));
    const struct {
        const char* face;
        SEL_MenuHandler handler;
        float x;
        int tag;
    } buttons[] = {{"ts04.png", menu_selector(GameTask::onOneKayDoWithCallback), size.width / 4, kOneKeyTag},
                   {"ts03.png", menu_selector(GameTask::onCloseCallback), size.width * 3 / 4, kCloseTag}};
    for (const auto& b : buttons) {
        Button* button = screen_kit::faceButton(this, b.handler, tsFrame(b.face, Size(90, 34)), kControlPriority);
        if (button == nullptr)
            continue;
        button->setPosition(b.x, 33);
        bar->addChild(button, b.tag, b.tag);
    }
    panel->addChild(bar, kButtonBarTag, kButtonBarTag);

    // Comes last: the table and the tab strip must already hang in the panel, or setNumsConten
    // would find no badges to write to.
    view->reloadData();
    setNumsConten(data());
    return true;
}

// The picture and the two side bars take tags 0, 1 and 2. The tile covers the design column over
// the full window height.
Node* GameTask::makeBackdropForm(const char* image) {
    const Size window = winSize();
    const float inset = columnInset();
    Node* backdrop = Node::create();
    backdrop->setContentSize(window);
    Node* art = picture(image, "jpg", Size(320, 480));
    art->setPosition(window.width / 2, window.height / 2);
    backdrop->addChild(art, 0, 0);
    for (int side = 1; side <= 2; ++side) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        const float half = bar->getContentSize().width / 2;
        // The bars hang from the window's top just inside the column. In a window 400 wide with an
        // inset of 40 and a bar 16 wide, their centres are at 48 and 352.
        place(bar, Point(0.5f, 1.0f), Point(side == 1 ? inset + half : window.width - inset - half, window.height));
        backdrop->addChild(bar, side, side);
    }
    const Size tileSize(window.width - 2 * inset, window.height);
    Node* tile = screen_kit::scale9Box("forGui/squared6", tileSize);
    place(tile, Point(0, 0), Point((window.width - tileSize.width) / 2, 0));
    backdrop->addChild(tile, kBackdropTileTag, kBackdropTileTag);
    return backdrop;
}

// The title is a picture; the text key is kept for the caller's sake only.
Node* GameTask::makeSignForm(const char* frameName, const char*) {
    Node* back = tsFrame(frameName, Size(320, 40));
    const Size t = back->getContentSize();
    Node* title = Node::create();
    title->setContentSize(t);
    back->setPosition(t.width / 2, t.height / 2);
    title->addChild(back, kTitleFrameTag, kTitleFrameTag);
    Node* caption = picture("forGui/f33", "png", Size(80, 20));
    caption->setPosition(t.width / 2, t.height / 2 + 2);
    title->addChild(caption, kTitleCaptionTag, kTitleCaptionTag);
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameTask::onCloseCallback),
                                   picture("forGui/commonality01", "png", Size(36, 36)), kControlPriority)) {
        close->setPosition(t.width - close->getContentSize().width / 2, t.height / 2);
        title->addChild(close, kTitleCloseTag, kTitleCloseTag);
    }
    return title;
}

// State 0 is the normal picture and 1 the pressed one, so the second tab uses "tss_1_0.png" and
// "tss_1_1.png". Each picture gets a badge of its own in the top right corner, because the button
// swaps the whole picture with its state.
Node* GameTask::tabImage(int index, int state) {
    Node* image = tsFrame(strFormat("tss_%d_%d.png", index, state).c_str(), Size(70, 40));
    Node* badge = makeNumsForm(0);
    const Size s = image->getContentSize();
    const Size b = badge->getContentSize();
    badge->setPosition(s.width - b.width / 2, s.height - b.height / 2);
    image->addChild(badge, kBadgeTag, kBadgeTag);
    return image;
}

Node* GameTask::makeLabelForm(int count, const Size& size) {
    ScrollMenu* menu =
        ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 0, size.width, size.height), 2, 0,
                                        ScrollMenu::kGrowDownwards, true, kControlPriority);
    menu->setClipsToBounds(false);
    std::vector<ScrollButton*> items;
    for (int i = 0; i < count; ++i) {
        // Created without files, as its pictures are ready-made nodes that already carry a badge.
        ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        item->setImageForState(tabImage(i, 0), ScrollButton::kStateNormal);
        item->setImageForState(tabImage(i, 1), ScrollButton::kStatePressed);
        item->setState(ScrollButton::kStateNormal);
        items.push_back(item);
    }
    menu->addMenuItemList(items);
    // The first tab is selected before the target and selector are set, so this choice cannot
    // reach onSelectLabelCallback while the screen is still being built.
    menu->setMenuItemSelected(0, false);
    menu->setTarget(this);
    menu->setSelector(menu_selector(GameTask::onSelectLabelCallback));
    return menu;
}

// The badge is built even for a count of zero, merely hidden, so that a later setNumsForm can show
// it without building anything. The digits must keep their tag, by which they are found again.
Node* GameTask::makeNumsForm(int count) {
    Node* badge = picture("forGui/nNews", "png", Size(20, 20));
    Node* digits = screen_kit::digitStrip("0", "forGui/no07", 11, 10);
    screen_kit::anchorCentre(digits);
    digits->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(digits, kBadgeDigitsTag, kBadgeDigitsTag);
    setNumsForm(badge, count);
    return badge;
}

// A count up to 99 is written as it is, and from 100 on kBadgeLimit takes its place. Zero and
// below hide the badge together with its digits.
void GameTask::setNumsForm(Node* badge, int count) {
    if (badge == nullptr)
        return;
    if (auto* digits = dynamic_cast<LabelProtocol*>(child(badge, kBadgeDigitsTag)))
        digits->setString(std::to_string(count >= 100 ? kBadgeLimit : count));
    badge->setVisible(count >= 1);
}

// Recounts from nothing, so it can be called after any change of the record. Counts go by the
// group's position, the same order as the tabs, and groups beyond the array are left out. A null
// record leaves all counts at zero, which hides the badges.
void GameTask::setNumsConten(Debriefing* tasks) {
    m_newCounts.fill(0);
    if (tasks != nullptr) {
        std::size_t index = 0;
        for (auto it = tasks->labels.begin(); it != tasks->labels.end() && index < m_newCounts.size(); ++it, ++index)
            for (const auto& [id, task] : it->second->nodes)
                m_newCounts[index] += task && task->state == 1;
    }
    auto* menu = dynamic_cast<ScrollMenu*>(child(getChildByTag(kPanelTag), kTabsTag));
    for (int i = 0; menu != nullptr && i < kTabs; ++i) {
        ScrollButton* item = menu->getMenuItems(i);
        if (item == nullptr)
            continue;
        // Both pictures are updated, or the number would change when the tab is pressed.
        for (unsigned int state : {ScrollButton::kStateNormal, ScrollButton::kStatePressed})
            setNumsForm(child(item->imageForState(state), kBadgeTag), m_newCounts[static_cast<std::size_t>(i)]);
    }
}

// Besides showing the tab, this writes its index into every group of the record, and
// onOneKayDoWithCallback later sends the type it finds there. With a null record the badges vanish
// and the table is still reloaded.
void GameTask::onRefreshInterface(Debriefing* tasks, char type) {
    setType(type);
    if (tasks != nullptr)
        for (auto& [key, label] : tasks->labels)
            label->type = type;
    setNumsConten(tasks);
    if (TableView* view = table())
        view->reloadData();
}

// ---- table ----

Size GameTask::tableCellSizeForIndex(TableView*, unsigned int) {
    return Size(kCellWidth, kCellHeight);
}

// The count comes from the group of the shown tab; no group means an empty table.
unsigned int GameTask::numberOfCellsInTableView(TableView*) {
    const Debriefing_Label* label = group(m_type);
    return label ? static_cast<unsigned int>(label->nodes.size()) : 0;
}

TableViewCell* GameTask::tableCellAtIndex(TableView* view, unsigned int index) {
    // Index i means the i-th task in display order, completed ones first, not the i-th in the
    // record. The list is built again for every cell, so it follows the record as it is now.
    const std::vector<const Debriefing_Node*> tasks = shownTasks();
    if (index >= tasks.size())
        return nullptr;
    // A reused cell still shows another task, so setTaksFrom has to overwrite everything that
    // differs between tasks. The row is found by kRowTag, which the new cell below must also use.
    if (TableViewCell* cell = view->dequeueCell()) {
        setTaksFrom(cell->getChildByTag(kRowTag), *tasks[index]);
        return cell;
    }
    TableViewCell* cell = TableViewCell::create();
    cell->addChild(makeTaksFrom(*tasks[index]), 0, kRowTag);
    return cell;
}

// ---- rows ----

Node* GameTask::makeTaksFrom(const Debriefing_Node& task) {
    // Lays out the parts that all rows share with empty texts, then lets setTaksFrom fill them in.
    // New and reused rows thus get their content from the same code.
    Node* back = tsFrame("ts02.png", kRowFallback);
    const Size size = back->getContentSize();
    Node* row = clearLayer(size);
    back->setPosition(size.width / 2, size.height / 2);
    row->addChild(back, kRowBackTag, kRowBackTag);
    // Never drawn: it keeps the id of the row's task as text, and setTaksFrom renews it on reuse.
    if (LabelTTF* id = label("", 14, kBlack)) {
        id->setVisible(false);
        id->setPosition(size.width / 2, size.height / 2);
        row->addChild(id, kRowIdTag, kRowIdTag);
    }
    Node* rewards = clearLayer(size);
    row->addChild(rewards, kRowRewardsTag, kRowRewardsTag);
    if (LabelTTF* content = label("", 12, kBlack)) {
        content->setPosition(size.width / 2, size.height / 2 + 8);
        row->addChild(content, kRowContentTag, kRowContentTag);
    }
    setTaksFrom(row, task);
    return row;
}

void GameTask::setTaksFrom(Node* row, const Debriefing_Node& task) {
    if (row == nullptr)
        return;
    const Size size = row->getContentSize();
    setText(child(row, kRowIdTag), stringFormat("%d", task.id));
    setText(child(row, kRowContentTag), task.content);
    if (Node* rewards = child(row, kRowRewardsTag)) {
        // The number of rewards varies, so the icons of the previous task are dropped and not
        // rewritten.
        rewards->removeAllChildrenWithCleanup(true);
        float x = 0;
        for (std::size_t j = 0; j < task.rewards.size(); ++j) {
            Node* icon = makeIconForm(task.rewards[j]);
            const float half = icon->getContentSize().width / 2;
            // The half width is taken before scaling. For icons 64 wide the centres are 32, 72 and
            // 112; at scale 0.6 each is drawn 38.4 wide, which leaves a gap of 1.6 between
            // neighbours.
            x = j == 0 ? half : x + half + 8;
            icon->setScale(kIconScale);
            place(icon, Point(0.5f, 0.5f), Point(x, size.height / 2));
            rewards->addChild(icon);
        }
    }
    // The old stamp or plate has to go first, or it would stay in the row beside the new one under
    // the same tag.
    if (Node* old = child(row, kRowStateTag))
        old->removeFromParentAndCleanup(true);
    row->addChild(stateForm(task, size), kRowStateTag, kRowStateTag);
}

// State 0 gives a plate with the progress, such as "3 / 10"; any other state gives the tilted
// stamp. The caller adds the node to the row.
Node* GameTask::stateForm(const Debriefing_Node& task, const Size& rowSize) {
    if (task.state != 0) {
        Node* stamp = picture("forGui/completed", "png", Size(60, 30));
        stamp->setRotation(-20);
        place(stamp, Point(0.5f, 0.5f),
              Point(rowSize.width - stamp->getContentSize().width / 2 - 8, rowSize.height / 2));
        return stamp;
    }
    Node* plate = tsFrame("ts01.png", Size(60, 20));
    const Size p = plate->getContentSize();
    // The plate's right edge sticks out 8 beyond the row, while the stamp above, before its tilt,
    // ends 8 inside it.
    place(plate, Point(0.5f, 0.5f), Point(rowSize.width - p.width / 2 + 8, rowSize.height / 2 - 2));
    if (LabelTTF* text = label(stringFormat("%d / %d", task.schedule, task.target), 12, kBlack)) {
        text->setPosition(p.width / 2, p.height / 2);
        plate->addChild(text, kProgressTextTag, kProgressTextTag);
    }
    return plate;
}

// The reward's first value picks the frame, padded to two digits (3 gives "frame/icmnCase03"), the
// second the picture and the third the amount, shown as "X5" in the lower right corner. The icon
// has the frame's size, which setTaksFrom uses for the spacing.
Node* GameTask::makeIconForm(const IntroduceStruct& reward) {
    Node* frame = picture(stringFormat("frame/icmnCase%02d", reward.values[0]).c_str(), "png", Size(64, 64));
    const Size size = frame->getContentSize();
    Node* icon = Node::create();
    icon->setContentSize(size);
    frame->setPosition(size.width / 2, size.height / 2);
    icon->addChild(frame, kIconFrameTag, kIconFrameTag);
    Node* image = picture(stringFormat("cThumbnails/cThumbnails_%d", reward.values[1]).c_str(), "png", Size(50, 50));
    image->setPosition(size.width / 2, size.height / 2);
    icon->addChild(image, kIconPictureTag, kIconPictureTag);
    if (LabelTTF* count = label(stringFormat("X%d", reward.values[2]), 14, Color3B{255, 255, 255})) {
        const Size c = count->getContentSize();
        count->setPosition(size.width - c.width / 2 - 4, c.height / 2);
        icon->addChild(count, kIconCountTag, kIconCountTag);
    }
    if (LabelTTF* name = label(reward.headline, 12, Color3B{255, 255, 255})) {
        // The name hangs below the icon and stays hidden here.
        name->setVisible(false);
        name->setPosition(size.width / 2, -name->getContentSize().height / 2);
        icon->addChild(name, kIconNameTag, kIconNameTag);
    }
    return icon;
}

// ---- buttons ----

void GameTask::onSelectLabelCallback(Object*) {
    auto* menu = dynamic_cast<ScrollMenu*>(child(getChildByTag(kPanelTag), kTabsTag));
    // Without a tab strip the index is -1 and the tap is dropped before any sound or change.
    const int index = menu ? menu->getMenuItemSelected() : -1;
    if (index < 0)
        return;
    if (GameWorld* world = GameWorld::running())
        world->playSound(kTabSound);
    setType(static_cast<char>(index));
    onRefreshInterface(data(), static_cast<char>(index));
}

void GameTask::onOneKayDoWithCallback(Object*) {
    // When the world answers true to the knapsack request, the method ends before the wait is
    // shown, so no wait is left open without a request behind it.
    GameWorld* world = GameWorld::running();
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    // An empty tab has nothing to collect: no request that could only wait.
    const Debriefing_Label* label = group(m_type);
    if (label == nullptr)
        return;
    // The wait goes up before the request is sent; recv_Data_Debriefing_Get_Reward_One_Key_Auto
    // takes it down by the reply's action id.
    GameGc::show(kOneKeyReply);
    GameApp::send_Data_Task_Get_OneKeyAuto(static_cast<char>(label->type));
}

// Leaves by sending the world to the home page with the model's current record and the world's
// present angle. Without a running world the tap does nothing.
void GameTask::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(kCloseSound);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}

// ---- replies ----

void GameTask::collect(ByteArray* reply, std::size_t count) {
    std::vector<Collected> entries;
    for (std::size_t i = 0; reply != nullptr && i < count && reply->remaining() >= kCollectedBytes; ++i) {
        Collected entry;
        entry.group = reply->read_char();
        entry.id = reply->read_int();
        // These three values are not used, but they must be read to bring the reader to the start
        // of the next entry.
        reply->read_int();
        reply->read_int();
        reply->read_char();
        entries.push_back(entry);
    }
    if (reply == nullptr || reply->failed() || entries.size() != count) {
        log("GameTask: collected entries do not read whole");
        return;
    }
    Debriefing* tasks = data();
    for (const Collected& entry : entries) {
        // The group is looked up by its key from the reply, not by tab position. An entry whose
        // group is not in the record is passed over and the rest still count.
        Debriefing_Label* label = tasks ? GameData::getOneDebriefing_Label(tasks->labels, entry.group) : nullptr;
        if (label == nullptr)
            continue;
        GameData::putOutDebriefing_Node(label->nodes, entry.id);
    }
    // The rows and badges are renewed once, after all entries are done, since the tasks behind the
    // old rows may be gone from the record.
    if (TableView* view = table())
        view->reloadData();
    setNumsConten(tasks);
}

// The count arrives apart from the reply's bytes, and a negative one is taken as zero. The wait is
// closed before anything is read, so a reply that fails to parse cannot leave it standing.
void GameTask::recv_Data_Debriefing_Get_Reward(ByteArray* reply, ActionId actionId, char count) {
    GameGc::disappear(actionId, false);
    collect(reply, count > 0 ? static_cast<std::size_t>(count) : 0);
}

void GameTask::recv_Data_Debriefing_Get_Reward_One_Key_Auto(ByteArray* reply, ActionId actionId) {
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    // Here the count stands in the reply itself. The entry size goes along with the read, and a
    // failed read ends the method before any entry is taken.
    const std::size_t count = reply->readCount8(kCollectedBytes);
    if (reply->failed()) {
        log("GameTask: collected entries do not read whole");
        return;
    }
    collect(reply, count);
}

// The model reads the reply first, and data() is asked only afterwards, so the refresh shows the
// record as the reply left it. The shown tab stays the same. The wait closed here is the fixed
// kAddReply, whatever action id came in.
void GameTask::recv_Data_Debriefing_Add(ByteArray* reply, ActionId actionId) {
    GameData::getInstance()->recv_Data_Debriefing_Add(reply, actionId);
    onRefreshInterface(data(), getType());
    GameGc::disappear(kAddReply, false);
}
