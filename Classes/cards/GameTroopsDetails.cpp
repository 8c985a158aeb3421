/*
 * Draws a team from a TroopsData record and lets the user browse its seats by tapping the strip or
 * swiping. init makes the content layer, adopt takes ownership of the records, and gameInit then
 * builds the title, the seat strip and the member panel from a raw pointer to the same team. A tap
 * arrives in notifyForIndex and a swipe in rollDidPopup; both update m_selectSeat, call showMember
 * and move the selection mark between icons. Nodes are looked up by tag at each use, so a child's
 * tag and parent must match what panel, strip and cardTable expect.
 */
#include "cards/GameTroopsDetails.h"

#include "cards/CardsKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "model/records/TroopsData.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"

#include <utility>

using namespace engine;
using cards_kit::signText;
using screen_kit::child;
using screen_kit::frame;
using screen_kit::label;
using screen_kit::picture;

namespace {

constexpr float kBottomMenu = 79;
constexpr float kTableHeight = 225;
constexpr float kTableWidth = 320;
const Size kIconSize{50, 50};
const Size kLargeCardSize{140, 226};
const Size kSlotSize{65, 75};
// Status value of a seat that is not open: its icon shows the member's text, and a swipe passes
// over it.
constexpr int kClosedSeat = 2;

// Tests the card pointer as well as the occupied state, because callers dereference member->card
// as soon as this returns true. A null member counts as not seated.
bool seated(const TeamMember* member) {
    return member != nullptr && member->isOccupied() && member->card != nullptr;
}

} // namespace

GameTroopsDetails* GameTroopsDetails::create() {
    return createAutoreleased<GameTroopsDetails>();
}

GameTroopsDetails::GameTroopsDetails() : HubScreen({-128, -129}, Purge::kNothing) {}

GameTroopsDetails::~GameTroopsDetails() {
    // Children go first: both table views hold this object as their delegate, so they are detached
    // while it is still intact.
    removeAllChildrenWithCleanup(true);
    // The members and the cards they point at go; the record object stays with its creator.
    if (m_troop != nullptr)
        m_troop->members.clear();
    // Freed after the members, whose card fields are plain pointers into these objects; in this
    // order no member is left pointing at a deleted card.
    m_cards.clear();
    GameEffectCache::purgeInstance();
    log("~~GameTroopsDetails");
}

// The layer made here gets kContentTag, the tag under which gameInit, panel and strip look it up.
// gameInit uses it without a null check, so init must have succeeded first.
bool GameTroopsDetails::init() {
    return initWithBaseLayers(kBottomMenu, 40, Color4B{0, 0, 0, 0}, kContentTag);
}

// Only takes ownership; m_troop stays unset until gameInit receives the raw pointer. A caller
// therefore saves troop.get() before moving the team in, as showOtherTeam does. Moving the vector
// leaves the card objects at their addresses, so the members' card pointers remain valid.
void GameTroopsDetails::adopt(std::unique_ptr<TroopsData> troop, std::vector<std::unique_ptr<Card_Details>> cards) {
    m_ownTroop = std::move(troop);
    m_cards = std::move(cards);
}

// Looked up afresh instead of being kept in a field, because gameInit removes the content's
// children and a stored pointer would then dangle.
Node* GameTroopsDetails::panel() const {
    return child(getChildByTag(kContentTag), kPanelTag);
}

// The cast yields null when the tagged child is not a table view, so callers test the result or
// only compare it.
GameTableView* GameTroopsDetails::strip() const {
    return dynamic_cast<GameTableView*>(child(getChildByTag(kContentTag), kStripTag));
}

GameTableView* GameTroopsDetails::cardTable() const {
    return dynamic_cast<GameTableView*>(child(panel(), kCardTableTag));
}

// Can run again on the same view, since the old content is removed first. The menu priority has to
// be set beforehand, because controlPriority() is read here and passed to the button and tables. A
// null troop is accepted and gives an empty strip and a panel without a card.
bool GameTroopsDetails::gameInit(TroopsData* troop) {
    m_troop = troop;
    Node* content = getChildByTag(kContentTag);
    content->removeAllChildrenWithCleanup(true);
    // The tp sheet supplies the leader and selection marks, the name and level plates and the
    // decoration, so it is loaded before any of them is built.
    addSpriteFrameCache(FIT_STR("forGui/tp", "png", true), FIT_STR("forGui/tp", "plist", true));
    const Size size = content->getContentSize();
    const int prio = controlPriority();

    Node* backdrop = Node::create();
    backdrop->setContentSize(Size(kTableWidth, size.height));
    backdrop->setPosition((size.width - kTableWidth) / 2, 0);
    content->addChild(backdrop, kBackdropTag, kBackdropTag);

    Node* title = picture("forGui/commonality00", "png", Size(kTableWidth, 36));
    const Size t = title->getContentSize();
    title->setPosition(size.width / 2, size.height - t.height / 2);
    // A name from the server: plain label, never markup.
    const Hero* player = GameData::getInstance()->hero.get();
    if (LabelTTF* name = label(player != nullptr ? player->name : std::string(), 12, Color3B{255, 255, 0})) {
        name->setPosition(t.width / 2, t.height / 2);
        title->addChild(name, kTitleNameTag, kTitleNameTag);
    }
    if (Button* close = screen_kit::faceButton(this, menu_selector(GameTroopsDetails::onCloseCallback),
                                               picture("forGui/commonality01", "png", Size(36, 36)), prio)) {
        close->setPosition(t.width - close->getContentSize().width / 2, t.height / 2);
        title->addChild(close, kCloseTag, kCloseTag);
    }
    content->addChild(title, kTitleTag, kTitleTag);

    const float stripHeight = 70;
    // The strip sits directly below the title and spans the full content width, unlike the card
    // table, which keeps a fixed width of 320.
    auto* seats = new GameTableView(Rect(0, size.height - t.height - stripHeight, size.width, stripHeight),
                                    controlPriority(), true);
    // Balances the new above: once addChild has retained the strip, the content layer keeps it
    // alive and removing it there frees it.
    seats->autorelease();
    seats->setContentSize(Size(size.width, stripHeight));
    seats->setPosition(0, size.height - t.height - stripHeight);
    seats->setTableViewdDelegate(this);
    seats->setCurrentIndex(0);
    content->addChild(seats, kStripTag, kStripTag);
    // Has to agree with the strip's current index, set to 0 above, and with the icon of key 0,
    // which is the one drawn with its mark visible.
    m_selectSeat = 0;
    if (m_troop != nullptr) {
        for (const auto& [key, member] : m_troop->members) {
            Node* icon = Node::create();
            icon->setContentSize(kIconSize);
            icon->ignoreAnchorPointForPosition(false);
            icon->setAnchorPoint(Point(0.5f, 0.5f));
            // Centres the icons in six equal columns: with a width of 320, key 0 lands at 320 * 1
            // / 12, about 26.7, and key 5 at 320 * 11 / 12, about 293.3.
            icon->setPosition(size.width * static_cast<float>(2 * key + 1) / 12, stripHeight / 2);
            setIcon(icon, member.get(), key == 0);
            // The member's key becomes the icon's tag, which is how the selection code finds an
            // icon again from a seat index.
            seats->addChild(icon, key, key);
        }
    }

    Node* memberPanel = LayerColor::create(Color4B{0, 0, 0, 0}, size.width, size.height - 95);
    content->addChild(memberPanel, kPanelTag, kPanelTag);
    Node* tabs = Node::create();
    tabs->setVisible(false);
    tabs->setScale(0.1f);
    memberPanel->addChild(tabs, kSuitTabsTag, kSuitTabsTag);
    const Size p = memberPanel->getContentSize();
    auto* table = new GameTableView(
        Rect((p.width - kTableWidth) / 2, p.height - kTableHeight, kTableWidth, kTableHeight), controlPriority(), true);
    table->autorelease();
    table->setContentSize(Size(kTableWidth, kTableHeight));
    table->setPosition((p.width - kTableWidth) / 2, p.height - kTableHeight);
    table->setTableViewdDelegate(this);
    // Turned on for the card table and not for the strip: the large card is the area meant for
    // swiping between seats.
    table->setRoll(true);
    memberPanel->addChild(table, kCardTableTag, kCardTableTag);
    Node* decoration = frame("tp07.png", "forGui/tp", Size(160, 200));
    decoration->setPosition(p.width / 2, p.height - kTableHeight / 2);
    memberPanel->addChild(decoration, kDecorationTag, kDecorationTag);
    Node* values = Node::create();
    // The three text rows hang below the card table at offsets of 20, 44 and 68, so they are 24
    // apart. They are empty containers here; showMember clears and refills them.
    values->setPosition(0, p.height - kTableHeight - 20);
    memberPanel->addChild(values, kValuesTag, kValuesTag);
    Node* bonds = Node::create();
    bonds->setPosition(0, p.height - kTableHeight - 44);
    memberPanel->addChild(bonds, kBondsTag, kBondsTag);
    Node* skills = Node::create();
    skills->setPosition(0, p.height - kTableHeight - 68);
    memberPanel->addChild(skills, kSkillsTag, kSkillsTag);
    // Comes last because showMember looks up the table and the three rows by tag, and they must
    // already be in the panel.
    showMember(m_troop != nullptr ? m_troop->getMember(0) : nullptr);
    return true;
}

// Redraws one seat icon from nothing, so it works for a new node and for one already filled. A
// null member gives the empty frame and thumbnail 0.
void GameTroopsDetails::setIcon(Node* icon, TeamMember* member, bool selected) {
    icon->removeAllChildrenWithCleanup(true);
    const Point centre(kIconSize.width / 2, kIconSize.height / 2);
    const bool occupied = seated(member);
    const bool closed = member != nullptr && member->status == kClosedSeat;
    // The grade picks the frame file, kept within 0 to 5 since it comes from card data: grade 3
    // gives frame/isCase03. A seat without a card uses 00, unless it is closed, in which case the
    // name is replaced below.
    std::string frameName =
        strFormat("frame/isCase%02d", occupied ? cards_kit::clampIndex(member->card->grade, 0, 5) : 0);
    if (!occupied && closed)
        frameName = "frame/unknow";
    Node* frameNode = picture(frameName.c_str(), "png", kIconSize);
    frameNode->setPosition(centre);
    icon->addChild(frameNode, 0, 0);
    Node* thumb =
        picture(strFormat("cThumbnails/cThumbnails_%d", occupied ? member->card->S : 0).c_str(), "png", kIconSize);
    thumb->setPosition(centre);
    icon->addChild(thumb, 1, 1);
    Node* leader = frame("tp02.png", "forGui/tp", Size(16, 16));
    leader->setPosition(8, kIconSize.height - 8);
    // The test for occupied comes first and protects the access to member->seat, since member may
    // be null here.
    leader->setVisible(occupied && member->seat == 0);
    icon->addChild(leader, 2, 2);
    if (LabelTTF* text = label(member != nullptr ? member->des : std::string(), 14, Color3B{166, 166, 166})) {
        text->setPosition(centre);
        text->setVisible(closed);
        icon->addChild(text, kIconTextTag, kIconTextTag);
    }
    Node* mark = frame("tp01.png", "forGui/tp", kIconSize);
    mark->setPosition(centre);
    // The mark is always created and merely hidden, so changing the selection later needs only
    // setVisible on kIconSelectedTag, not a rebuilt icon.
    mark->setVisible(selected);
    icon->addChild(mark, kIconSelectedTag, kIconSelectedTag);
}

// Rebuilds everything that depends on the selected member: large card, slots, values, bonds,
// combat value and skills. Null or an empty seat is valid and draws placeholders. It leaves
// m_selectSeat and the strip's marks alone; callers change those themselves.
void GameTroopsDetails::showMember(TeamMember* member) {
    GameTableView* table = cardTable();
    Node* memberPanel = panel();
    if (table == nullptr || memberPanel == nullptr)
        return;
    table->removeAllChildrenWithCleanup(true);
    // Cleared before the early return further down, so a member without suit values shows blank
    // rows rather than those of the member shown before.
    for (int tag : {kValuesTag, kBondsTag, kSkillsTag})
        child(memberPanel, tag)->removeAllChildrenWithCleanup(true);
    const bool occupied = seated(member);
    // From here on a non-null card implies an occupied seat, so the code below tests card alone.
    const Card_Details* card = occupied ? member->card : nullptr;

    Node* large = Node::create();
    large->setContentSize(kLargeCardSize);
    large->ignoreAnchorPointForPosition(false);
    large->setAnchorPoint(Point(0.5f, 0.5f));
    large->setPosition(kTableWidth / 2, kTableHeight / 2);
    Node* art =
        picture(strFormat("cThumbnails/cThumbnails_%d", card != nullptr ? card->L : 1).c_str(), "png", Size(120, 180));
    art->setPosition(kLargeCardSize.width / 2, kLargeCardSize.height / 2);
    large->addChild(art, kCardPictureTag, kCardPictureTag);
    Node* plate = frame("tp06.png", "forGui/tp", Size(120, 24));
    plate->setPosition(kLargeCardSize.width / 2, kLargeCardSize.height - 12);
    plate->setVisible(occupied);
    if (LabelTTF* name = label(card != nullptr ? card->nickName : std::string(), 16,
                               screen_kit::starColour(card != nullptr ? card->grade : 0))) {
        name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(name, 0, 0);
    }
    large->addChild(plate, kCardPlateTag, kCardPlateTag);
    Node* levelPlate = frame("tp16.png", "forGui/tp", Size(50, 18));
    levelPlate->setPosition(kLargeCardSize.width / 2, 12);
    levelPlate->setVisible(occupied);
    if (LabelTTF* level = label(strFormat("Lev: %d", card != nullptr ? card->level : 0), 10, Color3B{255, 255, 255})) {
        level->setPosition(levelPlate->getContentSize().width / 2, levelPlate->getContentSize().height / 2);
        levelPlate->addChild(level, 0, 0);
    }
    large->addChild(levelPlate, kCardLevelTag, kCardLevelTag);
    table->addChild(large, kLargeCardTag, kLargeCardTag);

    const int suit = member != nullptr ? member->suitCur : 0;
    for (int i = 0; i < kSlots; ++i) {
        // Dressings lie in one flat list, kSlots entries per suit: suit 1, slot 2 reads entry 1 *
        // 6 + 2 = 8. readMember sets suitCur to 0, so such a member shows entries 0 to 5.
        const TeamMemberDresseing* dressing = member != nullptr ? member->dressingAt(suit * kSlots + i) : nullptr;
        Node* slot = Node::create();
        slot->setContentSize(kSlotSize);
        slot->ignoreAnchorPointForPosition(false);
        slot->setAnchorPoint(Point(0.5f, 0.5f));
        // Slots 0 to 2 form the left column at x = 40 and slots 3 to 5 the right one at x = 280,
        // with the large card between them.
        const float x = i < 3 ? kTableWidth / 8 : 7 * kTableWidth / 8;
        // Runs from top to bottom: with a height of 225, rows 0, 1 and 2 are centred at 187.5,
        // 112.5 and 37.5.
        slot->setPosition(x, kTableHeight * static_cast<float>(5 - 2 * (i % 3)) / 6);
        // The picture follows the slot number stored in the dressing, or the loop position when
        // there is no dressing. The value is a byte read from the reply, so it is bounded before
        // it goes into a file name.
        const int kind = cards_kit::clampIndex(dressing != nullptr ? dressing->slot : i, 0, kSlots - 1);
        Node* slotPicture = frame(strFormat("dressing%02d.png", kind), "forGui/dressing", kSlotSize);
        slotPicture->setPosition(kSlotSize.width / 2, kSlotSize.height / 2);
        slot->addChild(slotPicture, kSlotPictureTag, kSlotPictureTag);
        const bool worn = dressing != nullptr && dressing->isWorn();
        Node* thumb =
            picture(strFormat("cThumbnails/cThumbnails_%d", worn ? dressing->sIcon : 0).c_str(), "png", Size(50, 50));
        thumb->setPosition(kSlotSize.width / 2, kSlotSize.height / 2);
        slot->addChild(thumb, kSlotThumbTag, kSlotThumbTag);
        table->addChild(slot, i, i);
    }

    // Everything below needs the suit's values. Without them the card and slots are still drawn
    // and the rows stay blank, the skills included.
    const TeamMemberAtt* att = member != nullptr ? member->suitAt(suit) : nullptr;
    if (att == nullptr)
        return;
    const Size p = memberPanel->getContentSize();
    Node* values = child(memberPanel, kValuesTag);
    // The pairs are swapped on purpose of layout: values 2 and 3 form the left text, at a quarter
    // of the width, and values 0 and 1 the right one, at three quarters.
    const std::int32_t signs[2][2] = {{att->values[2], att->values[3]}, {att->values[0], att->values[1]}};
    for (int i = 0; i < 2; ++i) {
        if (LabelExtHTML* text = LabelExtHTML::create(signText(signs[i][0], signs[i][1]), kUiFont, 12,
                                                      Color3B{255, 255, 255}, touchPriority(), false, 1.0f)) {
            text->setPosition(p.width * static_cast<float>(2 * i + 1) / 4, 0);
            values->addChild(text, i, i);
        }
    }
    Node* bonds = child(memberPanel, kBondsTag);
    for (int i = 0; i < TeamMemberAtt::kDestinies; ++i) {
        const TeamMemberAtt::Destiny& bond = att->destinies[static_cast<std::size_t>(i)];
        if (LabelTTF* text = label(bond.name, 12, cards_kit::activeColour(bond.active != 0))) {
            text->setPosition(40.0f + 60.0f * static_cast<float>(i), 0);
            // Bond tags start at 1 because tag 0 in this row belongs to the combat value added
            // below.
            bonds->addChild(text, i + 1, i + 1);
        }
    }
    if (LabelTTF* combat = label(strFormat("%d", att->values[4]), 14, Color3B{255, 255, 0})) {
        combat->setPosition(p.width - 40, 0);
        bonds->addChild(combat, 0, 0);
    }
    Node* skills = child(memberPanel, kSkillsTag);
    for (int i = 0; i < 2; ++i) {
        // Skill 1 goes on the right and skill 0 on the left. The size check in the next line
        // covers cards with fewer than two skills, which get an empty text.
        const std::size_t index = i == 0 ? 1 : 0;
        const bool has = card != nullptr && index < card->skillVec.size();
        const Color3B colour = cards_kit::activeColour(has && card->skillVec[index].type != 0);
        if (LabelTTF* text = label(has ? card->skillVec[index].headline : std::string(), 12, colour)) {
            text->setPosition(p.width * static_cast<float>(i == 0 ? 3 : 1) / 4, 0);
            skills->addChild(text, i, i);
        }
    }
}

// Handles a tap on the strip; calls from the card table are accepted without any effect. An index
// with no member returns false and leaves the selection as it was.
bool GameTroopsDetails::notifyForIndex(GameTableView* view, int previous, int index) {
    if (view != strip() || m_troop == nullptr)
        return true;
    TeamMember* member = m_troop->getMember(index);
    if (member == nullptr)
        return false;
    m_selectSeat = index;
    // Tapping the selected seat again skips the redraw, and also keeps the mark from being
    // switched off and on for the same icon.
    if (index == previous)
        return true;
    showMember(member);
    if (Node* mark = child(child(strip(), previous), kIconSelectedTag))
        mark->setVisible(false);
    if (Node* mark = child(child(strip(), index), kIconSelectedTag))
        mark->setVisible(true);
    return true;
}

// Remembers where the finger went down; rollDidPopup measures the swipe from this point.
void GameTroopsDetails::rollDidPress(GameTableView*, Touch* touch, int) {
    m_scopePosX = touch->getLocationInView().x;
}

void GameTroopsDetails::rollDidPopup(GameTableView*, Touch* touch) {
    const int distance = static_cast<int>(touch->getLocationInView().x - m_scopePosX);
    m_scopePosX = 0;
    const float eighth = Director::getInstance()->getFrameSize().width / 8;
    // A swipe counts from an eighth of the frame width. With a width of 640 the limit is 80: a
    // move of -90 gives step 1, the next seat, +90 gives -1, the previous one, and -79 gives 0.
    const int step = distance < 0 && static_cast<float>(-distance) >= eighth
                         ? 1
                         : (distance >= 1 && static_cast<float>(distance) >= eighth ? -1 : 0);
    if (step == 0 || m_troop == nullptr || m_troop->members.empty())
        return;
    // Every open seat can be reached, whatever the team's size.
    const int count = static_cast<int>(m_troop->members.size());
    int to = m_selectSeat;
    for (int n = 1; n <= count; ++n) {
        // Wraps at both ends. Adding count before the second modulo is needed because % keeps the
        // sign in C++: from seat 0 with step -1 and six members, -1 % 6 is -1, and (-1 + 6) % 6 is
        // 5.
        const int next = ((m_selectSeat + step * n) % count + count) % count;
        const TeamMember* member = m_troop->getMember(next);
        if (member != nullptr && member->status != kClosedSeat) {
            to = next;
            break;
        }
    }
    // Also reached when no other seat is open: the last round of the loop, n equal to count, comes
    // back to the starting seat.
    if (to == m_selectSeat)
        return;
    const int from = m_selectSeat;
    m_selectSeat = to;
    if (GameTableView* seats = strip())
        seats->setCurrentIndex(to);
    showMember(m_troop->getMember(to));
    if (Node* mark = child(child(strip(), from), kIconSelectedTag))
        mark->setVisible(false);
    if (Node* mark = child(child(strip(), to), kIconSelectedTag))
        mark->setVisible(true);
}

void GameTroopsDetails::onCloseCallback(Object*) {
    // Holds a reference for the length of the call, because removeFromParent may drop the last one
    // and the object would be destroyed while its own method is running.
    retain();
    removeAllChildrenWithCleanup(true);
    removeFromParent();
    release();
}
