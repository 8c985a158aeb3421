/*
 * Shows the player's troop: a strip of seat icons at the top and, below it, a panel with the
 * selected seat's card, worn items, values, bonds and skills. gameInit empties the content layer
 * and builds the nodes with mostly blank labels; the setSeatLinkShow and setTeamMemberShow family
 * then finds them by tag and fills them from the record in GameData. Strip and panel are tied
 * together by m_selectSeat, which taps in notifyForIndex and sideways swipes in rollDidPopup
 * change. Two timers, started in onEnter and stopped in onExit, move the fog and show the bond
 * notices queued by appendNotices.
 */
#include "cards/GameTroops.h"

#include "cards/CardsKit.h"
#include "cards/GameAddition.h"
#include "cards/GameCardsDetail.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/RichText/RichBlock.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/GameRes.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/TroopsData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <cmath>

using namespace engine;
using cards_kit::signText;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

// Height left for the bottom menu. init passes it on, and gameInit lowers the backdrop by half of
// it.
constexpr float kBottomMenu = 79;
constexpr float kStripFallbackHeight = 70;
// The card table, the slot rows, the two buttons below and the decoration are all placed from this
// height, so they move together when it changes.
constexpr float kCardTableHeight = 225;
const Size kIconSize{50, 50};
// Higher than the table that holds it: centred in 225 points, the card reaches 15.5 points past
// the table at the top and at the bottom.
const Size kLargeCardSize{140, 256};
const Size kSlotSize{65, 75};
const Size kFogFallback{320, 80};
constexpr int kStarEffect = 3231;
constexpr int kFiveStars = 5;

Size winSize() {
    return Director::getInstance()->getWinSize();
}

// A missing node or one that is not a label is passed over, so callers can hand in a lookup result
// directly. Without a colour the label keeps the one it has.
void setLabel(Node* node, const std::string& text, const Color3B* colour = nullptr) {
    auto* text_label = dynamic_cast<LabelTTF*>(node);
    if (text_label == nullptr)
        return;
    text_label->setString(text);
    if (colour != nullptr)
        text_label->setColor(*colour);
}

// The sign form's value and bonus, as rich text.
// A fitting appraised item not in use: the one rule for a slot's "+" mark.
bool bagHoldsFittingItem(int slotKind) {
    for (const auto& [id, item] : GameData::getInstance()->myGoodsKnapsack) {
        // One item must meet all the tests: type 0 or 4, the same miniType as the slot, useStatus
        // 0 and authenticate 1. The scan stops at the first match, but runs over the whole bag
        // when nothing fits.
        const bool family = item->type == 0 || item->type == 4;
        if (family && item->miniType == slotKind && item->useStatus == 0 && item->authenticate == 1)
            return true;
    }
    return false;
}

// The pointer leads into the card's own string, so use it at once and do not store it. A missing
// card or skill gives an empty text, which clears the label.
const char* skillName(const Card_Details* card, std::size_t index) {
    if (card == nullptr || index >= card->skillVec.size())
        return "";
    return card->skillVec[index].headline.c_str();
}

// A skill that does not exist counts as inactive, so its plate gets the inactive colour along with
// the empty name.
bool skillActive(const Card_Details* card, std::size_t index) {
    return card != nullptr && index < card->skillVec.size() && card->skillVec[index].type != 0;
}

} // namespace

void registerGameTroopsScreen() {
    registerScreen<GameTroops>(&WorldScreens::troops);
}

GameTroops* GameTroops::create() {
    return createAutoreleased<GameTroops>();
}

GameTroops::GameTroops() : HubScreen({kTouchPriority, screen_kit::kControlTouchPriority}, Purge::kEffects) {}

GameTroops::~GameTroops() {
    m_notices.clear();
    log("~GameTroops");
}

// Only the base layers are made here. The content layer stays empty until gameInit runs, so
// lookups through panel, strip or cardTable have nothing to find before that.
bool GameTroops::init() {
    return initWithBaseLayers(kBottomMenu, kBottomMenu / 2, Color4B{0, 0, 0, 0}, kContentTag);
}

void GameTroops::onEnter() {
    Layer::onEnter();
    // The notice timer runs for as long as the screen is shown, even with an empty queue;
    // onBondNotice then returns at once. Each timer here needs its match in onExit.
    schedule(schedule_selector(GameTroops::onBondNotice), kNoticeSeconds, kRepeatForever, kNoticeDelay);
    schedule(schedule_selector(GameTroops::onFog), kFogSeconds);
}

void GameTroops::onExit() {
    unschedule(schedule_selector(GameTroops::onBondNotice));
    unschedule(schedule_selector(GameTroops::onFog));
    Layer::onExit();
}

Node* GameTroops::content() const {
    return getChildByTag(kContentTag);
}

Node* GameTroops::panel() const {
    return child(content(), kPanelTag);
}

// Null when the strip has not been built or the node is of another type. Callers have to be ready
// for that.
GameTableView* GameTroops::strip() const {
    return dynamic_cast<GameTableView*>(child(child(content(), kStripTag), kStripTableTag));
}

GameTableView* GameTroops::cardTable() const {
    return dynamic_cast<GameTableView*>(child(panel(), kCardTableTag));
}

// The record is fetched anew on each call, so a record replaced in GameData is picked up at the
// next redraw. Don't keep the pointer beyond the current call.
TroopsData* GameTroops::troop() {
    return GameData::getInstance()->troopsData.get();
}

TeamMember* GameTroops::selectedMember() const {
    TroopsData* troops = troop();
    return troops != nullptr ? troops->getMember(m_selectSeat) : nullptr;
}

// ---- building ----

bool GameTroops::gameInit(TroopsData*) {
    // Can be called again to start afresh: the layer is emptied, the selection returns to seat 0,
    // and all nodes are rebuilt. Both sheets are loaded first because the parts below ask for
    // frames by name.
    addSpriteFrameCache(FIT_STR("forGui/tp", "png", true), FIT_STR("forGui/tp", "plist", true));
    addSpriteFrameCache(FIT_STR("forGui/ds", "png", true), FIT_STR("forGui/ds", "plist", true));
    // The model's record is read at every redraw; the one handed in is that same record.
    TroopsData* troops = troop();
    m_maxSeat = 0;
    if (troops != nullptr) {
        // Counts the seats that are not closed, whether or not a card sits there: six members with
        // two closed give 4.
        for (const auto& [key, member] : troops->members)
            m_maxSeat = static_cast<std::int8_t>(m_maxSeat + (member->status != kClosedSeat ? 1 : 0));
    }
    // Must come before buildPanel and buildStrip, because selectedMember reads it and the strip
    // marks seat 0.
    m_selectSeat = 0;
    Node* layer = content();
    layer->removeAllChildrenWithCleanup(true);
    const Size size = layer->getContentSize();

    Node* backdrop = picture("forGui/d7", "jpg", size);
    backdrop->setPosition(size.width / 2, size.height / 2 - kBottomMenu / 2);
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);
    for (int i = 0; i < 2; ++i) {
        Node* fog = picture("forGui/fog", "png", kFogFallback);
        const Size f = fog->getContentSize();
        // The second fog picture starts exactly one picture width to the right of the first, so
        // the two join without a gap when onFog moves them.
        fog->setPosition(size.width / 2 + f.width * static_cast<float>(i), size.height - f.height / 2 + 72);
        layer->addChild(fog, kFogTag + i, kFogTag + i);
    }

    Node* memberPanel = Node::create();
    memberPanel->setContentSize(Size(size.width, size.height - 59));
    memberPanel->ignoreAnchorPointForPosition(false);
    memberPanel->setAnchorPoint(Point(0.5f, 0));
    // The panel hangs 20 points below the layer, and its top edge ends 79 points below the layer's
    // top, since it is 59 points lower in height.
    memberPanel->setPosition(size.width / 2, -20);
    // The panel goes into the tree before it is filled. buildPanel ends in setTeamMemberShow,
    // which finds the card table through content and panel and would otherwise miss it.
    layer->addChild(memberPanel, kPanelTag, kPanelTag);
    buildPanel(memberPanel, selectedMember());

    buildStrip(layer, troops);

    // A transparent layer over the full size that only serves as parent for the moving bond
    // notices.
    LayerColor* banner = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height);
    layer->addChild(banner, kBannerTag, kBannerTag);
    // The boxes can only be measured when strip and panel are complete, and they must be written
    // before the guide enters a step that points at them.
    writeGuideRects();
    if (tutorialGuide().takesOverAt(GuideStep::Step21_1))
        tutorialGuide().enter(GuideStep::Step21_2, this);
    return true;
}

void GameTroops::writeGuideRects() {
    TutorialGuide& guide = tutorialGuide();
    // The widget's own box, whatever its anchor: the pointer's hole must lie over the button.
    auto box = [](Node* node, float lift) {
        // A node that is missing or not in the tree gives an empty box, so the table below can
        // list lookups without testing them one by one.
        if (node == nullptr || node->getParent() == nullptr)
            return Rect();
        Rect drawn = screen_kit::guideBox(node);
        // Moves the box up without changing its size. The targets inside the card table use 16,
        // the others 0.
        drawn.origin.y += lift;
        return drawn;
    };
    struct Target {
        Node* node;
        float lift;
        std::vector<GuideSlot> slots;
    };
    Node* operations = child(panel(), kOperationsTag);
    const Target targets[] = {
        {child(panel(), kWearingTag),
         0,
         {GuideSlot::LineupWear4_5, GuideSlot::LineupWear12_4, GuideSlot::LineupWear21_3}},
        {child(panel(), kIntensifyTag), 0, {GuideSlot::LineupStrengthenAll4_9, GuideSlot::LineupStrengthenAll12_8}},
        {child(panel(), kEmbattleTag), 0, {GuideSlot::LineupOrderButton}},
        {child(cardTable(), kLargeCardTag), 16, {GuideSlot::LineupLargeCard}},
        {child(strip(), 2), 0, {GuideSlot::LineupSeat2}},
        {child(strip(), 3), 0, {GuideSlot::LineupSeat3}},
        {child(operations, 0), 0, {GuideSlot::LineupStrengthenCard10_11, GuideSlot::LineupStrengthenCard15_11}},
        {child(operations, 1), 0, {GuideSlot::LineupEvolve}},
        {child(cardTable(), 3), 16, {GuideSlot::LineupEquipmentSlot3}},
    };
    // A slot is written even if its box is empty, so no box from an earlier build stays behind.
    for (const Target& target : targets) {
        for (GuideSlot slot : target.slots)
            guide.setGuideRect(slot, box(target.node, target.lift));
    }
}

void GameTroops::buildStrip(Node* layer, TroopsData* troops) {
    const Size size = layer->getContentSize();
    Node* stripFrame = frame("tp00.png", "forGui/tp", Size(size.width, kStripFallbackHeight));
    const Size s = stripFrame->getContentSize();
    stripFrame->setPosition(size.width / 2, size.height - s.height / 2);
    layer->addChild(stripFrame, kStripTag, kStripTag);
    auto* seats = new GameTableView(Rect(0, 0, s.width, s.height), kTablePriority, true);
    seats->autorelease();
    seats->setContentSize(s);
    seats->setTableViewdDelegate(this);
    // Agrees with m_selectSeat, which gameInit has just set to 0, and with the mark that is given
    // to key 0 below.
    seats->setCurrentIndex(0);
    stripFrame->addChild(seats, kStripTableTag, kStripTableTag);
    // Without a troop the strip stays, but empty.
    if (troops == nullptr)
        return;
    for (const auto& [key, member] : troops->members) {
        Node* icon = makeSeatIcon(member.get(), key == 0);
        // Twelfths, so the sixth seat still lies inside the strip.
        icon->setPosition(s.width * static_cast<float>(2 * key + 1) / 12, s.height / 2 + 12);
        // The member's key is the icon's tag, so child(strip(), seat) finds the icon of a seat.
        // setSeatLinkShow and moveSelection rely on this.
        seats->addChild(icon, key, key);
    }
}

Node* GameTroops::makeSeatIcon(TeamMember* member, bool selected) {
    Node* icon = Node::create();
    icon->setContentSize(kIconSize);
    icon->ignoreAnchorPointForPosition(false);
    icon->setAnchorPoint(Point(0.5f, 0.5f));
    setSIconForm(icon, member, selected);
    return icon;
}

// Draws an icon from nothing, for a new icon as well as for a refresh. Removing all children first
// is what makes the second use possible, so nothing else should be attached to the icon.
void GameTroops::setSIconForm(Node* icon, TeamMember* member, bool selected) {
    if (icon == nullptr || member == nullptr)
        return;
    icon->removeAllChildrenWithCleanup(true);
    // A seat may be marked as occupied while its card record is absent. It is then drawn as empty,
    // which keeps the card accesses below valid.
    const bool occupied = member->isOccupied() && member->card != nullptr;
    const bool closed = member->status == kClosedSeat;
    const Point centre(kIconSize.width / 2, kIconSize.height / 2);
    // An open seat without a card keeps case 00. A card of grade 3 gets case 03, and grades above
    // 5 are held at 05; a closed seat has its own frame.
    std::string frameName = strFormat("frame/isCase%02d", 0);
    if (occupied)
        frameName = strFormat("frame/isCase%02d", cards_kit::clampIndex(member->card->grade, 0, 5));
    else if (closed)
        frameName = "frame/unknow";
    Node* frameNode = picture(frameName.c_str(), "png", kIconSize);
    frameNode->setPosition(centre);
    icon->addChild(frameNode, kIconFrameTag, kIconFrameTag);
    const int thumbId = occupied ? member->card->S : 0;
    Sprite* thumb = getSprite(FIT_STR(strFormat("cThumbnails/cThumbnails_%d", thumbId).c_str(), "png", true));
    if (thumb == nullptr)
        thumb = getSprite(FIT_STR("cThumbnails/cThumbnails_0", "png", true));
    Node* thumbNode = thumb != nullptr ? static_cast<Node*>(thumb) : picture("", "png", kIconSize);
    thumbNode->setPosition(centre);
    icon->addChild(thumbNode, kIconThumbTag, kIconThumbTag);
    Node* leader = frame("tp02.png", "forGui/tp", Size(16, 16));
    leader->setPosition(8, kIconSize.height - 8);
    // The leader sign belongs to seat 0 and shows only while a card sits there.
    leader->setVisible(member->seat == 0 && occupied);
    icon->addChild(leader, kIconLeaderTag, kIconLeaderTag);
    if (LabelTTF* text = label(member->des, 14, Color3B{166, 166, 166})) {
        text->setPosition(centre);
        // The text is made for each seat but is visible on closed ones only.
        text->setVisible(closed);
        icon->addChild(text, kIconTextTag, kIconTextTag);
    }
    Node* mark = frame("tp01.png", "forGui/tp", kIconSize);
    mark->setPosition(centre);
    mark->setVisible(selected);
    icon->addChild(mark, kIconSelectedTag, kIconSelectedTag);
}

// Makes the fixed parts of the panel once, with blank labels under known tags. Those tags are the
// contract with setTeamMemberShow and showValues, which write the member's data later.
void GameTroops::buildPanel(Node* memberPanel, TeamMember* member) {
    const Size p = memberPanel->getContentSize();
    // Some buttons lie over the card table: they answer first.
    const int prio = kTablePriority - 1;

    Node* suitSwitch = frame("tp15.png", "forGui/tp", Size(40, 24));
    suitSwitch->setPosition(p.width / 2 + 100, p.height - 20);
    suitSwitch->setVisible(false);
    memberPanel->addChild(suitSwitch, kSuitSwitchTag, kSuitSwitchTag);

    if (Button* explain = screen_kit::faceButton(this, menu_selector(GameTroops::onExplainCallback),
                                                 picture("forGui/explain", "png", Size(32, 32)), prio)) {
        explain->setPosition(p.width - 24, p.height - 24);
        memberPanel->addChild(explain, kExplainTag, kExplainTag);
    }
    if (Button* order = screen_kit::faceButton(this, menu_selector(GameTroops::onEmbattleCallback),
                                               picture("forGui/embattleIcon", "png", Size(32, 32)), prio)) {
        order->setPosition(24, p.height - 24);
        memberPanel->addChild(order, kEmbattleTag, kEmbattleTag);
    }
    Node* badge = frame("tp16.png", "forGui/tp", Size(50, 18));
    badge->setPosition(p.width / 2, p.height - 10);
    if (LabelTTF* level = label("", 10, Color3B{255, 255, 255})) {
        level->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        // The label's tag is 0 inside the badge; setTeamMemberShow follows the same path to write
        // the level.
        badge->addChild(level, 0, 0);
    }
    memberPanel->addChild(badge, kLevelTag, kLevelTag);

    const Size window = winSize();
    auto* table =
        new GameTableView(Rect(0, p.height - kCardTableHeight - 20, p.width, kCardTableHeight), kTablePriority, true);
    table->autorelease();
    table->setContentSize(Size(p.width, kCardTableHeight));
    table->setTableViewdDelegate(this);
    table->setRoll(true);
    Node* card = makeLargeCard();
    card->setPosition(p.width / 2, kCardTableHeight / 2);
    // The large card is a child of the same table as the slots, so its tag must lie outside 0 to
    // kSlots - 1. notifyForIndex tells card and slots apart by this number.
    table->addChild(card, kLargeCardTag, kLargeCardTag);
    const float shift = (window.width - screen_kit::kDesignWidth) / 4;
    for (int i = 0; i < kSlots; ++i) {
        Node* slot = makeSlot(i);
        // The first three slots form the left column, the rest the right one. At 320 wide the
        // columns are at 40 and 280, at 360 wide at 55 and 305, so they move apart much less than
        // the window grows.
        const float x = i < 3 ? p.width / 8 + shift : 7 * p.width / 8 - shift;
        // Gives 5/6, 3/6 and 1/6 of the table height, from top to bottom: 187.5, 112.5 and 37.5.
        const float row = static_cast<float>(5 - 2 * (i % 3)) / 6;
        slot->setPosition(x, kCardTableHeight * row);
        table->addChild(slot, i, i);
    }
    memberPanel->addChild(table, kCardTableTag, kCardTableTag);

    if (Button* intensify = screen_kit::faceButton(this, menu_selector(GameTroops::onIntensifyCallback),
                                                   picture("forGui/b12", "png", Size(60, 30)), prio)) {
        intensify->setPosition(p.width / 2 - 40, p.height - kCardTableHeight - 8);
        memberPanel->addChild(intensify, kIntensifyTag, kIntensifyTag);
    }
    if (Button* wearing = screen_kit::faceButton(this, menu_selector(GameTroops::onWearingCallback),
                                                 picture("forGui/b12", "png", Size(60, 30)), prio)) {
        wearing->setPosition(p.width / 2 + 40, p.height - kCardTableHeight - 8);
        memberPanel->addChild(wearing, kWearingTag, kWearingTag);
    }

    Node* decoration = frame("tp07.png", "forGui/tp", Size(160, 200));
    decoration->setPosition(p.width / 2, p.height - kCardTableHeight / 2 - 20);
    // Drawn at order 0, unlike the neighbouring parts, which use their tag as order.
    memberPanel->addChild(decoration, 0, kDecorationTag);

    Node* values = Node::create();
    values->setContentSize(Size(p.width, 24));
    values->setPosition(0, 104);
    for (int i = 0; i < 2; ++i) {
        Node* form = Node::create();
        // At 320 wide the two forms start at 50 and 210. Form 0 shows attack and form 1 life, as
        // showValues writes them.
        form->setPosition(p.width * static_cast<float>(2 * i + 1) / 4 - 30, 0);
        form->addChild(frame(i == 0 ? "tp04.png" : "tp03.png", "forGui/tp", Size(20, 20)), 0, 0);
        if (LabelExtHTML* text = LabelExtHTML::create(signText(0, 0), kUiFont, 12, Color3B{255, 255, 255},
                                                      kTouchPriority, false, 1.0f)) {
            text->setPosition(16, 0);
            form->addChild(text, 1, 1);
        }
        values->addChild(form, i, i);
    }
    memberPanel->addChild(values, kValuesTag, kValuesTag);

    Node* bonds = Node::create();
    bonds->setPosition(0, 80);
    Node* bondBox = frame("tp09.png", "forGui/tp", Size(200, 36));
    bondBox->setPosition(p.width / 2 - 50, 0);
    for (int i = 0; i < TeamMemberAtt::kDestinies; ++i) {
        // Bonds 1 and 2 on the lower row, 1 and 3 on the left.
        if (LabelTTF* bond = label("", 12, cards_kit::activeColour(false))) {
            const float x = i % 2 == 0 ? 50.0f : 150.0f;
            const float y = i < 2 ? 9.0f : 27.0f;
            bond->setPosition(x, y);
            // Tags start at 1 here, so bond i is found under i + 1; showValues uses the same
            // shift.
            bondBox->addChild(bond, i + 1, i + 1);
        }
    }
    bonds->addChild(bondBox, 0, 0);
    Node* combat = frame("tp05.png", "forGui/tp", Size(90, 24));
    combat->setPosition(p.width - 60, 0);
    if (LabelTTF* value = label("", 12, Color3B{255, 255, 0})) {
        value->setPosition(45, 12);
        combat->addChild(value, 1, 1);
    }
    bonds->addChild(combat, 1, 1);
    memberPanel->addChild(bonds, kBondsTag, kBondsTag);

    Node* skills = Node::create();
    skills->setPosition(0, 58);
    for (int i = 0; i < 2; ++i) {
        Node* plate = frame(i == 0 ? "tp13.png" : "tp14.png", "forGui/tp", Size(120, 20));
        // Plate 0 is on the right and plate 1 on the left. As plate 0 shows the second skill, the
        // player reads the first skill first.
        plate->setPosition(p.width * static_cast<float>(i == 0 ? 3 : 1) / 4, 0);
        if (LabelTTF* name = label("", 12, cards_kit::activeColour(false))) {
            name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
            plate->addChild(name, 0, 0);
        }
        skills->addChild(plate, i, i);
    }
    memberPanel->addChild(skills, kSkillsTag, kSkillsTag);

    Node* operations = picture("forGui/b5", "png", Size(screen_kit::kDesignWidth, 32));
    // The width is set to the design width whatever the picture measures, because the button
    // places below are counted from the left end.
    operations->setContentSize(Size(screen_kit::kDesignWidth, operations->getContentSize().height));
    operations->setPosition(p.width / 2, 36);
    static const char* const kOperationFrames[] = {"ecop00.png", "ecop01.png", "ecop03.png", "ecop04.png"};
    const float h = operations->getContentSize().height;
    for (int i = 0; i < 4; ++i) {
        Button* button = screen_kit::faceButton(this, menu_selector(GameTroops::onOperationCallback),
                                                frame(kOperationFrames[i], "forGui/ds", Size(36, 30)), prio);
        if (button == nullptr)
            continue;
        // Gives x = 100, 140, 180 and 220. The index is also the tag, so a button that could not
        // be made leaves a gap and the others keep their number.
        button->setPosition(20.0f * static_cast<float>(2 * i + 1) + 80, h / 2);
        operations->addChild(button, i, i);
    }
    memberPanel->addChild(operations, kOperationsTag, kOperationsTag);

    // Without a member the panel stays as built, with blank labels and no art on the card.
    if (member != nullptr)
        setTeamMemberShow(memberPanel, member, m_selectSeat, member->suitCur, false);
}

// Makes only the name plate and its label. The art is put in by setTeamMemberShow, which replaces
// it at each redraw.
Node* GameTroops::makeLargeCard() {
    Node* card = Node::create();
    card->setContentSize(kLargeCardSize);
    card->ignoreAnchorPointForPosition(false);
    card->setAnchorPoint(Point(0.5f, 0.5f));
    const Size window = winSize();
    Node* plate = frame("tp06.png", "forGui/tp", Size(120, 24));
    const float plateH = plate->getContentSize().height;
    // On high windows the plate moves up with the free space: at 568 points a 24 point plate is
    // centred at 256 - 12 + 16 + 11 = 271, above the card's own box.
    plate->setPosition(kLargeCardSize.width / 2, kLargeCardSize.height - plateH / 2 + 16 + (window.height - 480) / 8);
    if (LabelTTF* name = label("", 16, Color3B{255, 255, 255})) {
        name->setPosition(plate->getContentSize().width / 2, plateH / 2);
        plate->addChild(name, kCardNameTag, kCardNameTag);
    }
    card->addChild(plate, kCardPlateTag, kCardPlateTag);
    if (LabelTTF* level = label("", 10, Color3B{255, 255, 255})) {
        level->setVisible(false);
        card->addChild(level, 4, 4);
    }
    return card;
}

// Holds just the labels that outlive a redraw. The slot's picture and the item's thumb are added
// by showSlot, and the index plays no part in the look.
Node* GameTroops::makeSlot(int index) {
    Node* slot = Node::create();
    slot->setContentSize(kSlotSize);
    slot->ignoreAnchorPointForPosition(false);
    slot->setAnchorPoint(Point(0.5f, 0.5f));
    if (LabelTTF* name = label("", 10, Color3B{255, 255, 255})) {
        name->setVisible(false);
        slot->addChild(name, kSlotNameTag, kSlotNameTag);
    }
    if (LabelTTF* level = label("", 10, Color3B{255, 255, 255})) {
        level->setPosition(kSlotSize.width / 2, 8);
        slot->addChild(level, kSlotLevelTag, kSlotLevelTag);
    }
    if (LabelTTF* step = label("", 10, Color3B{255, 255, 255})) {
        step->setScale(0.8f);
        step->setPosition(kSlotSize.width - 8, kSlotSize.height - 8);
        slot->addChild(step, kSlotStepTag, kSlotStepTag);
    }
    (void)index;
    return slot;
}

// ---- refreshing ----

void GameTroops::setTeamMemberShow(Node* memberPanel, TeamMember* member, int, int suit, bool keepSwitch) {
    // Nothing is drawn for a suit the member does not have, so the panel keeps what it showed
    // before.
    if (memberPanel == nullptr || member == nullptr || member->suitAt(suit) == nullptr)
        return;
    Card_Details* card = member->card;
    // Both the status and the card are tested; the lines below read the card only when this holds.
    const bool occupied = member->isOccupied() && card != nullptr;
    if (!keepSwitch) {
        if (Node* suitSwitch = child(memberPanel, kSuitSwitchTag)) {
            // The switch shows one picture at a time: the old one is removed and the one for this
            // suit is put in under the same tag 0. keepSwitch leaves it alone.
            suitSwitch->removeChildByTag(0, true);
            Node* image = picture(suit == 0 ? "forGui/f23" : "forGui/f24", "png", Size(20, 20));
            suitSwitch->addChild(image, 0, 0);
        }
    }
    if (card != nullptr)
        setLabel(child(child(memberPanel, kLevelTag), 0), strFormat("Lev:%d", card->level));

    // The card and the slots come from the screen's own card table and not from memberPanel, so
    // this only works for the panel that is in the tree.
    Node* large = child(cardTable(), kLargeCardTag);
    if (large != nullptr) {
        // The art is replaced as a node, because its height sets its position: its top always lies
        // 16 points below the card's top.
        large->removeChildByTag(kCardPictureTag, true);
        const int pictureId = occupied ? card->L : 1;
        Node* art = picture(strFormat("cThumbnails/cThumbnails_%d", pictureId).c_str(), "png", Size(120, 200));
        art->setPosition(kLargeCardSize.width / 2, kLargeCardSize.height - art->getContentSize().height / 2 - 16);
        large->addChild(art, kCardPictureTag, kCardPictureTag);
        Node* plate = child(large, kCardPlateTag);
        if (plate != nullptr) {
            plate->setVisible(occupied);
            // An evolve value of 2 gives the name followed by "+2", a value of 0 the bare name,
            // and an empty seat an empty text under a hidden plate.
            const std::string name = occupied && card->evolve >= 1
                                         ? strFormat("%s+%d", card->nickName.c_str(), card->evolve)
                                         : (occupied ? card->nickName : std::string());
            const Color3B colour = screen_kit::starColour(occupied ? card->grade : 0);
            setLabel(child(plate, kCardNameTag), name, &colour);
        }
    }
    for (int i = 0; i < kSlots; ++i)
        showSlot(child(cardTable(), i), member, suit, i);
    showValues(memberPanel, member, suit);
}

void GameTroops::showSlot(Node* slot, TeamMember* member, int suit, int index) {
    // The worn items of all suits lie in one row, kSlots per suit, so slot 2 of suit 1 is entry
    // kSlots + 2.
    const TeamMemberDresseing* dressing = member->dressingAt(suit * kSlots + index);
    if (slot == nullptr || dressing == nullptr)
        return;
    const int kind = cards_kit::clampIndex(dressing->slot, 0, kSlots - 1);
    // Null when the slot is empty, and possibly also when it is worn but the item is not found.
    // Level and step then have no data, while the thumb still comes from the dressing entry.
    const Item_Details* item = dressing->isWorn() ? GameData::getInstance()->getOneGoods(dressing->eID) : nullptr;
    const bool worn = dressing->isWorn();
    slot->removeChildByTag(kSlotPictureTag, true);
    Node* slotPicture = frame(strFormat("dressing%02d.png", kind), "forGui/dressing", kSlotSize);
    slotPicture->setPosition(kSlotSize.width / 2, kSlotSize.height - slotPicture->getContentSize().height / 2);
    Node* add = picture("forGui/iAdd", "png", Size(16, 16));
    add->setPosition(slotPicture->getContentSize().width - 8, slotPicture->getContentSize().height - 8);
    // The plus appears only on an empty slot for which the bag holds something fitting. The bag is
    // searched only when the slot is empty.
    add->setVisible(!worn && bagHoldsFittingItem(kind));
    // The plus is a child of the slot picture, so it goes away with that picture at the next
    // redraw.
    slotPicture->addChild(add, kSlotAddTag, kSlotAddTag);
    slot->addChild(slotPicture, kSlotPictureTag, kSlotPictureTag);

    slot->removeChildByTag(kSlotThumbTag, true);
    const int thumbId = worn ? dressing->sIcon : 0;
    Node* thumb = picture(strFormat("cThumbnails/cThumbnails_%d", thumbId).c_str(), "png", Size(50, 50));
    thumb->setPosition(kSlotSize.width / 2, kSlotSize.height / 2);
    slot->addChild(thumb, kSlotThumbTag, kSlotThumbTag);

    Node* level = child(slot, kSlotLevelTag);
    setLabel(level, item != nullptr ? strFormat("%d", item->level) : std::string());
    if (level != nullptr)
        level->setVisible(worn);
    Node* step = child(slot, kSlotStepTag);
    const int stepValue = item != nullptr ? item->number : 0;
    setLabel(step, strFormat("%d", stepValue));
    // The step is hidden at 0 as well, so a worn item that was not raised shows only its level.
    if (step != nullptr)
        step->setVisible(worn && stepValue > 0);

    GameEffectCache* effects = GameEffectCache::getInstance();
    // The slot node is reused for other members, so the last item's effect is stopped each time
    // before it is decided whether this item gets one. Otherwise it would stay on the slot or play
    // twice.
    effects->stopCartoon_UnRecycle(slot, kSlotEffectTag);
    if (item != nullptr && item->grade == kFiveStars)
        effects->playCartoon_UnRecycle(slot, kStarEffect, kSlotEffectTag, 0.2f,
                                       Point(kSlotSize.width / 2, kSlotSize.height / 2), false, 1.0f);
}

void GameTroops::showValues(Node* memberPanel, TeamMember* member, int suit) {
    const TeamMemberAtt* att = member->suitAt(suit);
    if (att == nullptr)
        return;
    Node* values = child(memberPanel, kValuesTag);
    // The array holds life, life bonus, attack, attack bonus in this order, while the panel shows
    // attack in form 0 and life in form 1. Keep this crossing in mind when changing either side.
    const std::int32_t life = att->values[0];
    const std::int32_t lifeBonus = att->values[1];
    const std::int32_t attack = att->values[2];
    const std::int32_t attackBonus = att->values[3];
    if (auto* text = dynamic_cast<LabelExtHTML*>(child(child(values, 0), 1)))
        text->setString(signText(attack, attackBonus));
    if (auto* text = dynamic_cast<LabelExtHTML*>(child(child(values, 1), 1)))
        text->setString(signText(life, lifeBonus));

    Node* bondBox = child(child(memberPanel, kBondsTag), 0);
    for (int i = 0; i < TeamMemberAtt::kDestinies; ++i) {
        const TeamMemberAtt::Destiny& bond = att->destinies[static_cast<std::size_t>(i)];
        // The colour is passed for each bond at each redraw, since the label may still have the
        // colour of the member shown before.
        const Color3B colour = cards_kit::activeColour(bond.active != 0);
        setLabel(child(bondBox, i + 1), bond.name, &colour);
    }
    // The combat number is the hero's and not the member's, so it stays the same when another seat
    // is selected.
    const Hero* hero = GameData::getInstance()->hero.get();
    setLabel(child(child(child(memberPanel, kBondsTag), 1), 1),
             strFormat("%d", hero != nullptr ? hero->combatValue : 0));

    const Card_Details* card = member->card;
    Node* skills = child(memberPanel, kSkillsTag);
    for (int i = 0; i < 2; ++i) {
        // Plate 0 shows the second skill, plate 1 the first.
        const std::size_t index = i == 0 ? 1 : 0;
        const Color3B colour = cards_kit::activeColour(skillActive(card, index));
        setLabel(child(child(skills, i), 0), skillName(card, index), &colour);
    }
}

// Refreshes one seat from the model; the record handed in is not used. An unknown seat does
// nothing. The icon is always redrawn, the large panel only for the selected seat.
void GameTroops::setSeatLinkShow(TroopsData*, int seat) {
    TroopsData* troops = troop();
    TeamMember* member = troops != nullptr ? troops->getMember(seat) : nullptr;
    if (member == nullptr)
        return;
    setSIconForm(child(strip(), seat), member, seat == m_selectSeat);
    // Only the selected seat is on the panel: the buttons act on it.
    if (seat == m_selectSeat)
        setTeamMemberShow(panel(), member, seat, member->suitCur, false);
}

void GameTroops::setSeatLinkShow_0(TroopsData* troops) {
    setSeatLinkShow(troops, m_selectSeat);
}

// ---- seat selection ----

void GameTroops::moveSelection(int from, int to) {
    // Changes the marks only; m_selectSeat is set by the callers. Hiding comes before showing, so
    // with from equal to to the mark ends up visible.
    if (Node* mark = child(child(strip(), from), kIconSelectedTag))
        mark->setVisible(false);
    if (Node* mark = child(child(strip(), to), kIconSelectedTag))
        mark->setVisible(true);
}

// Walks round the seats in the direction of `step` and skips closed ones. The seat itself is
// returned when no other is open, which callers read as "no move". Keys are expected to run from 0
// without gaps.
int GameTroops::nextOpenSeat(int seat, int step) const {
    TroopsData* troops = troop();
    if (troops == nullptr || troops->members.empty())
        return seat;
    const int count = static_cast<int>(troops->members.size());
    for (int n = 1; n <= count; ++n) {
        // The remainder of a negative number is negative in C++, hence the added count: from seat
        // 0 with step -1 and six seats, (-1 + 6) % 6 gives seat 5.
        const int next = ((seat + step * n) % count + count) % count;
        const TeamMember* member = troops->getMember(next);
        if (member != nullptr && member->status != kClosedSeat)
            return next;
    }
    return seat;
}

bool GameTroops::notifyForIndex(GameTableView* view, int previous, int index) {
    // Both tables report to this one method, and their index ranges overlap, so the view has to be
    // told apart first.
    if (view == cardTable()) {
        TeamMember* member = selectedMember();
        if (index == kLargeCardTag) {
            m_selectSuitIndex = kLargeCardTag;
            if (member != nullptr && member->isOccupied())
                openCardDetail(*member);
            else
                log("GameTroops: no card on seat %d to show", m_selectSeat);
        } else if (index >= 0 && index < kSlots) {
            // The slot is remembered even when the seat is empty, but a form opens only for an
            // occupied seat.
            m_selectSuitIndex = index;
            if (member != nullptr && member->isOccupied())
                openSlot(*member, index);
        }
        return true;
    }
    TroopsData* troops = troop();
    TeamMember* tapped = troops != nullptr ? troops->getMember(index) : nullptr;
    // Closed or unknown seats are refused before anything is changed.
    if (tapped == nullptr || tapped->status == kClosedSeat)
        return false;
    // A tap on the occupied seat that is already current falls through both branches and changes
    // nothing.
    if (index != previous && tapped->isOccupied()) {
        m_selectSeat = index;
        setTeamMemberShow(panel(), tapped, index, tapped->suitCur, false);
        moveSelection(previous, index);
        return true;
    }
    if (!tapped->isOccupied()) {
        // The panel stays on the previous member; the picker fills the empty seat.
        m_selectSeat = index;
        openCardPicker(0, index, tapped->cID, kPopupPriority);
    }
    return true;
}

void GameTroops::rollDidPress(GameTableView*, Touch* touch, int) {
    // Keeps where the finger went down. rollDidPopup needs it to tell a swipe from a tap and to
    // find its direction.
    m_scopePosX = touch->getLocationInView().x;
}

void GameTroops::rollDidPopup(GameTableView*, Touch* touch) {
    const int distance = static_cast<int>(touch->getLocationInView().x - m_scopePosX);
    m_scopePosX = 0;
    // Window coordinates are pixels; the threshold is an eighth of the window.
    const float eighth = Director::getInstance()->getFrameSize().width / 8;
    int step = 0;
    if (distance < 0 && static_cast<float>(-distance) >= eighth)
        step = 1;
    else if (distance >= 1 && static_cast<float>(distance) >= eighth)
        step = -1;
    if (step == 0)
        return;
    const int from = m_selectSeat;
    const int to = nextOpenSeat(from, step);
    TeamMember* member = troop() != nullptr ? troop()->getMember(to) : nullptr;
    // With only one open seat the search ends where it began, and the redraw is spared.
    if (to == from || member == nullptr)
        return;
    m_selectSeat = to;
    if (GameTableView* seats = strip())
        seats->setCurrentIndex(to);
    setTeamMemberShow(panel(), member, to, member->suitCur, false);
    moveSelection(from, to);
}

// ---- notices and fog ----

void GameTroops::appendNotices(const std::vector<std::string>& notices) {
    // The queue is a flat list of pairs, a name and then a bond. Add an even number of entries, or
    // each later notice takes its name and bond from the wrong places.
    m_notices.insert(m_notices.end(), notices.begin(), notices.end());
}

void GameTroops::onBondNotice(float) {
    // One pair is shown per tick, so several notices follow one another. A single entry waits
    // until its partner arrives.
    if (m_notices.size() < 2)
        return;
    const std::string name = m_notices[0];
    const std::string bond = m_notices[1];
    // The texts were copied before, as erasing ends the entries' life. The pair is taken out even
    // when no banner layer is found, so the queue cannot get stuck.
    m_notices.erase(m_notices.begin(), m_notices.begin() + 2);
    Node* host = child(content(), kBannerTag);
    if (host == nullptr)
        return;
    const std::string text = richBlock(name, Color3B{255, 0, 0}) + richBlock("激活【", Color3B{0, 255, 0}) +
                             richBlock(bond, Color3B{255, 255, 0}) + richBlock("】羁绊", Color3B{0, 255, 0});
    LabelExtHTML* banner = LabelExtHTML::create(text, kUiFont, 16, Color3B{255, 255, 255}, kTouchPriority, false, 1.0f);
    if (banner == nullptr)
        return;
    const Size size = host->getContentSize();
    banner->setPosition(size.width / 2, size.height / 2);
    // Added without a tag, because a second banner may start while the first is still moving.
    host->addChild(banner);
    // The banner rises from the middle to three quarters of the height and then removes itself.
    // The closing nullptr ends the list of actions and must stay.
    banner->runAction(Sequence::create(MoveTo::create(kNoticeMoveSeconds, Point(size.width / 2, size.height * 3 / 4)),
                                       CallFuncN::create([](Node* node) { node->removeFromParent(); }), nullptr));
}

void GameTroops::onFog(float) {
    Node* layer = content();
    const float width = layer->getContentSize().width;
    for (int i = 0; i < 2; ++i) {
        Node* fog = child(layer, kFogTag + i);
        if (fog == nullptr)
            continue;
        const float fogWidth = fog->getContentSize().width;
        // The step depends on the widths: with layer and fog both 320 wide it is 0.8 points per
        // tick, so a full pass of 640 points takes 800 ticks.
        float x = fog->getPositionX() - (width + fogWidth) / 800;
        // Once the picture has left completely at the left, it comes back just outside the right
        // edge: with 320 and 320 it goes from -160 to 480, just as the other picture reaches the
        // middle.
        if (x <= -fogWidth / 2)
            x = width + fogWidth / 2;
        fog->setPositionX(x);
    }
}

// The effect is attached to the screen itself and not to the content layer, so x and y are screen
// coordinates and gameInit's clearing does not remove it. A nonzero `loop` takes the first call,
// zero the second.
void GameTroops::playCartoon(int effect, int tag, float frameTime, float x, float y, int loop, float scale) {
    GameEffectCache* effects = GameEffectCache::getInstance();
    if (loop != 0)
        effects->playCartoon_UnRecycle(this, effect, tag, frameTime, Point(x, y), false, scale);
    else
        effects->playCartoon_Recycle(this, effect, tag, frameTime, Point(x, y), false, scale);
}
