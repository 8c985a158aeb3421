/*
 * Builds a panel of three difficulty rows, fills them from the server's reply and sends the fight
 * the player picks. gameInit() stores the kind and lays out locked rows, recv_Data_CopyFb_Open()
 * parses the reply into m_rows, and onRefreshInterface() copies that list into the row nodes,
 * which are found by tag. The fight button does not look at m_rows: it reads the difficulty and
 * copy id back from two invisible labels in its own row. So gameInit() has to run before a reply
 * can be shown, and running it again brings back locked rows until the next reply.
 */
#include "modes/GameCopyFb.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "model/TutorialGuide.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace engine;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::picture;

namespace {

constexpr const char* kAtlas = "map/barrierCase";
constexpr int kTouchPriority = -128;
constexpr int kControlPriority = screen_kit::kControlTouchPriority;
constexpr float kRewardLabelWidthCut = 32;
constexpr float kRewardLabelHeight = 80;
const Size kRowFallback{290, 90};
const Size kLabelFallback{120, 30};
const Color3B kWhite{255, 255, 255};

// What tells the three kinds apart.
struct CopyKind {
    // The title picture and the two head frames hold for the whole kind; labelImages is indexed by
    // difficulty and holds the number in the picture's name, and rewardKey is a localization key.
    const char* title;
    const char* openHead;
    const char* lockedHead;
    int labelImages[GameCopyFb::kRowCount];
    const char* rewardKey;
};

// Indexed by m_type, so the order is fixed: the fight channel is counted from the same number.
// Kind 2 at difficulty 1 takes image 129, which is forGui/f129.
constexpr CopyKind kKinds[] = {
    {"forGui/f115", "barrierCase_0_07.png", "barrierCase_1_07.png", {116, 117, 118}, "CopyFb_ExpStr_Explain"},
    {"forGui/f114", "barrierCase_0_03.png", "barrierCase_1_03.png", {119, 120, 121}, "CopyFb_MoneyStr_Explain"},
    {"forGui/f127", "barrierCase_0_05.png", "barrierCase_1_05.png", {128, 129, 130}, "CopyFb_ItemStr_Explain"},
};

// The combat value a row shows is fixed by its difficulty.
constexpr int kCombatByDifficulty[GameCopyFb::kRowCount] = {25, 35, 45};

// Kinds outside 0 to 2 fall back to the nearest entry, so 7 reads as 2 and -1 as 0. m_type itself
// keeps the value it was given.
const CopyKind& kindOf(signed char type) {
    return kKinds[std::clamp<int>(type, 0, 2)];
}

// Bounds a difficulty for table lookups. The server's own number is what goes back with a fight,
// so this result must not replace it there.
int difficultyIndex(int difficulty) {
    return std::clamp(difficulty, 0, GameCopyFb::kRowCount - 1);
}

// The head frame with the difficulty's label picture on it: one face of the fight button.
Node* headFace(const char* head, int labelImage) {
    Node* face = frame(head, kAtlas, kRowFallback);
    const std::string name = strFormat("forGui/f%d", labelImage);
    Node* text = picture(name.c_str(), "png", kLabelFallback);
    const Size size = face->getContentSize();
    text->setPosition(size.width / 2, size.height / 2);
    face->addChild(text, 0, 0);
    return face;
}

std::string rowText(const char* key, int value) {
    return richBlock(fillNumbers(LocalizedString(key), {value}), kWhite);
}

LabelExtHTML* rowLabel(const std::string& text) {
    return LabelExtHTML::create(text, kUiFont, 12, kWhite, kControlPriority, false, 1.0f);
}

// A missing child, or one of another type, makes the cast null and the call does nothing, so a row
// whose label could not be created still works.
void setRowLabel(Node* row, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<LabelExtHTML*>(child(row, tag)))
        label->setString(text);
}

// The row node itself carries the numbers its fight needs, as decimal text in a label that is not
// drawn. This spares the button a lookup in m_rows.
void setHiddenNumber(Node* row, int tag, int value) {
    if (auto* label = dynamic_cast<LabelTTF*>(child(row, tag)))
        label->setString(strFormat("%d", value));
}

// Reads back what setHiddenNumber() wrote, negative values included. A missing label gives 0,
// which cannot be told apart from a stored 0.
int hiddenNumber(Node* row, int tag) {
    auto* label = dynamic_cast<LabelTTF*>(child(row, tag));
    return label == nullptr ? 0 : std::atoi(label->getString().c_str());
}

} // namespace

void registerGameCopyFbScreen() {
    registerScreen<GameCopyFb>(&WorldScreens::copyFb);
}

GameCopyFb* GameCopyFb::create() {
    return createAutoreleased<GameCopyFb>();
}

GameCopyFb::GameCopyFb() : HubScreen({kTouchPriority, kControlPriority}, Purge::kNothing) {}

GameCopyFb::~GameCopyFb() {
    clearMemory();
    removeAllChildrenWithCleanup(true);
    log("~GameCopyFb");
}

// Frees the parsed rows. The nodes on screen are not affected, since they hold their own text and
// numbers.
void GameCopyFb::clearMemory() {
    m_rows.clear();
}

bool GameCopyFb::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    LayerColor* shade = LayerColor::create(Color4B{0, 125, 0, 125}, window.width, window.height);
    addChild(shade, kShadeTag, kShadeTag);
    LayerColor* content = LayerColor::create(Color4B{255, 0, 0, 128}, window.width, window.height - 194);
    // Layers ignore their anchor by default; this makes the position below the centre. In a 480
    // high window the content is 286 high, centred at 222, and spans 79 to 365.
    content->ignoreAnchorPointForPosition(false);
    content->setAnchorPoint(Point(0.5f, 0.5f));
    content->setPosition(window.width / 2, window.height / 2 - 18);
    addChild(content, kContentTag, kContentTag);
    setTouchEnabled(true);
    return true;
}

void GameCopyFb::onEnter() {
    Layer::onEnter();
}

void GameCopyFb::onExit() {
    stopAllActions();
    Layer::onExit();
}

Node* GameCopyFb::row(int index) const {
    return child(child(getChildByTag(kContentTag), kRowsTag), index);
}

// Returns false when the content layer from init() is absent. Can be called again for another
// kind, since the old content is removed first; m_rows is left as it is until the next reply.
bool GameCopyFb::gameInit(char type) {
    // Has to come before the layout: kindOf() and makeRow() below choose pictures by m_type.
    settype(static_cast<signed char>(type));
    Node* content = getChildByTag(kContentTag);
    if (content == nullptr)
        return false;
    content->removeAllChildrenWithCleanup(true);
    addSpriteFrameCache(FIT_STR(kAtlas, "jpg", true), FIT_STR(kAtlas, "plist", true));
    const Size size = content->getContentSize();
    const CopyKind& kind = kindOf(m_type);

    Node* backdrop = picture("forGui/d3", "jpg", Size(320, 480));
    backdrop->setPosition(size.width / 2, size.height / 2);
    const Size back = backdrop->getContentSize();
    // Two bars hang from the backdrop's top edge, mirrored: with a backdrop 320 wide and bars 16
    // wide their centres are at 8 and 312.
    for (int side = 0; side < 2; ++side) {
        Node* bar = picture("forGui/sidebar", "png", Size(16, 100));
        const Size s = bar->getContentSize();
        bar->setAnchorPoint(Point(0.5f, 1.0f));
        bar->setPosition(side == 0 ? s.width / 2 : back.width - s.width / 2, back.height);
        backdrop->addChild(bar, side, side);
    }
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = picture("forGui/commonality00", "png", Size(320, 36));
    const Size t = title->getContentSize();
    title->setPosition(size.width / 2, size.height);
    Node* titleText = picture(kind.title, "png", kLabelFallback);
    titleText->setPosition(t.width / 2, t.height / 2);
    title->addChild(titleText, 0, 0);
    Node* closeFace = picture("forGui/commonality01", "png", Size(36, 36));
    if (Button* close =
            screen_kit::faceButton(this, menu_selector(GameCopyFb::onCloseCallback), closeFace, kControlPriority)) {
        close->setPosition(t.width - closeFace->getContentSize().width / 2, t.height / 2);
        title->addChild(close, kCloseTag, kCloseTag);
    }
    content->addChild(title, kTitleTag, kTitleTag);

    // The 16 is the gap below the rows layer and matches its y position. Content 286 high with a
    // title 36 high leaves 234; a very low window gives 0 and not a negative height.
    const float rowsHeight = std::max(0.0f, size.height - t.height - 16);
    LayerColor* rows = LayerColor::create(Color4B{125, 125, 125, 0}, size.width, rowsHeight);
    rows->setPosition(0, 16);
    content->addChild(rows, kRowsTag, kRowsTag);
    // Carries the last row's height out of the loop, because the reward frame is placed below the
    // rows with it. In an area 234 high with rows 50 high, the row tops are at 226, 176 and 126
    // and the reward is placed at 52.
    float rowHeight = kRowFallback.height;
    for (int k = 0; k < kRowCount; ++k) {
        Node* made = makeRow(k, size.width);
        rowHeight = made->getContentSize().height;
        // Rows hang from their top edge, one under the other.
        made->setPosition(size.width / 2, rowsHeight - 8 - static_cast<float>(k) * rowHeight);
        // The index serves as the tag, which is how row() finds the node again.
        rows->addChild(made, k, k);
    }

    Node* reward = frame("barrierCaseAward.png", kAtlas, Size(290, 100));
    const Size r = reward->getContentSize();
    // The starting text stands until onRefreshInterface() writes the kind's reward text. The label
    // is 32 narrower than its frame, so 258 for a frame 290 wide, and never below 0.
    LabelExtHTML* rewardText =
        LabelExtHTML::create("1111111", Size(std::max(0.0f, r.width - kRewardLabelWidthCut), kRewardLabelHeight), 1,
                             kUiFont, 12, kWhite, kControlPriority, false, 1.0f);
    if (rewardText != nullptr) {
        rewardText->setPosition(r.width / 2, r.height / 2 - 16);
        reward->addChild(rewardText, kRewardLabelTag, kRewardLabelTag);
    }
    reward->setPosition(size.width / 2, rowsHeight - 8 - kRowCount * rowHeight - 24);
    content->addChild(reward, kRewardTag, kRewardTag);

    // Comes last because the guide boxes are taken from the rows, which must already be in place.
    writeGuideRects();
    return true;
}

// Makes one row as tall as its button face and hung from its top centre. The numbers start at 0
// and the button is disabled; showRow() later finds each part by its tag and replaces what it
// shows.
Node* GameCopyFb::makeRow(int index, float width) {
    const CopyKind& kind = kindOf(m_type);
    // Until the reply every row looks like difficulty 0, locked; kinds 1 and 2 share kind 1's lock.
    const char* lockedHead = m_type == 0 ? kKinds[0].lockedHead : kKinds[1].lockedHead;
    Node* face = headFace(lockedHead, kind.labelImages[0]);
    const Size size = face->getContentSize();
    Node* row = Node::create();
    row->setContentSize(Size(width, size.height));
    row->ignoreAnchorPointForPosition(false);
    row->setAnchorPoint(Point(0.5f, 1.0f));

    if (Button* fight =
            screen_kit::faceButton(this, menu_selector(GameCopyFb::onFightCallback), face, kControlPriority)) {
        // The pressed state gets a face of its own, since a node can have only one parent and the
        // first face already serves the normal state.
        fight->setImageForState(headFace(lockedHead, kind.labelImages[0]), Button::kStatePressed);
        fight->setPosition(width / 2, size.height / 2);
        fight->setDisable(true);
        fight->setTag(index);
        row->addChild(fight, kFightTag, kFightTag);
    }
    if (LabelExtHTML* cost = rowLabel(rowText("CopyFb_World_Cost_Phy_Str", 0))) {
        // Anchored at its right edge, so a longer number grows to the left and stays inside the
        // row.
        cost->setAnchorPoint(Point(1.0f, 0.5f));
        cost->setPosition(width - 24, size.height / 2);
        row->addChild(cost, kCostTag, kCostTag);
    }
    if (LabelExtHTML* times = rowLabel(rowText("CopyFb_World_Time_Str", 0))) {
        times->setAnchorPoint(Point(0.0f, 1.0f));
        times->setPosition(0, size.height);
        row->addChild(times, kTimesTag, kTimesTag);
    }
    // These two are never drawn. They hold what onFightCallback() sends, and must stay direct
    // children of the row because they are looked up there.
    for (int tag : {kDifficultyTag, kCopyIdTag}) {
        if (LabelTTF* hidden = LabelTTF::create("0", kUiFont, 12)) {
            hidden->setVisible(false);
            row->addChild(hidden, tag, tag);
        }
    }
    if (LabelExtHTML* combat = rowLabel(rowText("CopyFb_CombatStr", 0))) {
        combat->setAnchorPoint(Point(1.0f, 1.0f));
        combat->setPosition(width - 32, size.height);
        row->addChild(combat, kCombatTag, kCombatTag);
    }
    return row;
}

// Gives the tutorial guide the screen boxes to point at. The three hooks share the box of the
// whole rows layer, and the later slots get the first row alone.
void GameCopyFb::writeGuideRects() {
    struct Hook {
        GuideSlot slot;
        GuideStep at;
        GuideStep next;
    };
    static constexpr Hook kHooks[] = {{GuideSlot::CopyRows23_4, GuideStep::Step23_3, GuideStep::Step23_4},
                                      {GuideSlot::CopyRows24_4, GuideStep::Step24_3, GuideStep::Step24_4},
                                      {GuideSlot::CopyRows25_4, GuideStep::Step25_3, GuideStep::Step25_4}};
    TutorialGuide& guide = tutorialGuide();
    const Rect rowsBox = screen_kit::guideBox(child(getChildByTag(kContentTag), kRowsTag));
    for (const Hook& hook : kHooks) {
        // The box is stored whether or not the guide is at this step, and before enter(), so a
        // step entered here already has its box. At Step23_3, for instance, the guide moves on to
        // Step23_4.
        guide.setGuideRect(hook.slot, rowsBox);
        if (guide.takesOverAt(hook.at))
            guide.enter(hook.next, nullptr);
    }
    const Rect firstRow = screen_kit::guideBox(row(0));
    for (GuideSlot slot : {GuideSlot::CopyFirstRow23_5, GuideSlot::CopyFirstRow24_5, GuideSlot::CopyFirstRow25_5})
        guide.setGuideRect(slot, firstRow);
}

void GameCopyFb::recv_Data_CopyFb_Open(ByteArray* reply, ActionId actionId, int copyID) {
    // Runs ahead of the checks, so it also happens for a null reply or one that ends early.
    GameGc::disappear(actionId, false);
    if (reply == nullptr)
        return;
    // A signed count (128 and above: no rows); three bytes a row: difficulty, strength cost and tries.
    const std::size_t count = reply->readSignedCount8(3);
    // Rows are gathered in a local list, so m_rows is still whole if the reply turns out to be
    // short.
    std::vector<std::unique_ptr<CopyFb_Date>> rows;
    for (std::size_t i = 0; i < count && !reply->failed(); ++i) {
        auto row = std::make_unique<CopyFb_Date>();
        row->differently = reply->read_char();
        // The cost comes before the tries in the reply, while the struct declares them the other
        // way round; the order of these reads must not follow the struct.
        row->costPhy = reply->read_char();
        row->time = reply->read_char();
        row->state = 1;
        // The copy id is not part of the row data: each row gets the one passed in by the caller.
        row->copyID = copyID;
        log("differently = %d -- time = %d,---costPhy = %d,", row->differently, row->time, row->costPhy);
        rows.push_back(std::move(row));
    }
    // A reply that runs short changes nothing on the panel.
    if (reply->failed()) {
        log("GameCopyFb: reply %d ends early; the rows stay as they were", 10251);
        return;
    }
    clearMemory();
    m_rows = std::move(rows);
    // The local list has been moved from, so the refresh has to use the member.
    onRefreshInterface(m_rows);
}

// Writes one parsed row into its node. For kind 0, difficulty 1 and state 1 the button gets the
// open head with forGui/f117 and is enabled, and the combat label shows 35.
void GameCopyFb::showRow(Node* row, const CopyFb_Date& data) {
    const CopyKind& kind = kindOf(m_type);
    const int difficulty = difficultyIndex(data.differently);
    const char* head = data.state == 1 ? kind.openHead : kind.lockedHead;
    if (auto* fight = dynamic_cast<Button*>(child(row, kFightTag))) {
        fight->setImageForState(headFace(head, kind.labelImages[difficulty]), Button::kStateNormal);
        fight->setImageForState(headFace(head, kind.labelImages[difficulty]), Button::kStatePressed);
        fight->setDisable(data.state != 1);
    }
    setRowLabel(row, kCostTag, rowText("CopyFb_World_Cost_Phy_Str", data.costPhy));
    setRowLabel(row, kTimesTag, rowText("CopyFb_World_Time_Str", data.time));
    // Stores the number as received, not the bounded index used for the pictures, because it is
    // what the fight request sends back.
    setHiddenNumber(row, kDifficultyTag, data.differently);
    setHiddenNumber(row, kCopyIdTag, data.copyID);
    setRowLabel(row, kCombatTag, rowText("CopyFb_CombatStr", kCombatByDifficulty[difficulty]));
}

void GameCopyFb::onRefreshInterface(const std::vector<std::unique_ptr<CopyFb_Date>>& rows) {
    // showRow() takes new head frames from this atlas, so it is loaded before the loop.
    addSpriteFrameCache(FIT_STR(kAtlas, "jpg", true), FIT_STR(kAtlas, "plist", true));
    // Rows past the third stay in the list but have no node to show them.
    for (std::size_t k = 0; k < rows.size() && k < static_cast<std::size_t>(kRowCount); ++k) {
        // Nodes without a delivered row are not touched and keep what they showed, which after
        // gameInit() is the locked look.
        if (Node* node = row(static_cast<int>(k)); node != nullptr && rows[k] != nullptr)
            showRow(node, *rows[k]);
    }
    // The reward text depends on the kind alone, so it is written even when the reply holds no
    // rows.
    Node* reward = child(getChildByTag(kContentTag), kRewardTag);
    if (auto* text = dynamic_cast<LabelExtHTML*>(child(reward, kRewardLabelTag)))
        text->setString(richBlock(LocalizedString(kindOf(m_type).rewardKey), kWhite));
}

void GameCopyFb::onFightCallback(Object* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // The button's parent is the row holding the hidden labels. With another node in between, both
    // lookups below would give 0.
    Node* node = button == nullptr ? nullptr : button->getParent();
    if (node == nullptr)
        return;
    const int difficulty = hiddenNumber(node, kDifficultyTag);
    const int copyId = hiddenNumber(node, kCopyIdTag);
    // Bounded in the same way as kindOf(), so the channel is 6, 7 or 8 and agrees with the
    // pictures shown: kind 2 fights on channel 8.
    const char channel = static_cast<char>(6 + std::clamp<int>(m_type, 0, 2));
    GameWorld* world = GameWorld::running();
    // A true result ends the attempt before anything is sent. With no running world the check is
    // skipped and the request still goes out.
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    // Placed after the bag check, so an attempt stopped there leaves nothing showing for a reply
    // that would not come.
    GameGc::show(10252);
    GameApp::send_Data_CopyFB_Fight(copyId, channel, static_cast<char>(difficulty));
}

// Without a running world there is nowhere to go, and the panel stays open.
void GameCopyFb::onCloseCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->playSound(500);
    // The home page data is lent as a plain pointer; GameData goes on owning it.
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}
