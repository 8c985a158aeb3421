// The formation screen: its base layers, the formation view with its column, plates and slot grid, the
// swap rule and the fight.
#include "battle/GameEmbattle.h"
#include "hub/HubScreen.h"
#include "tutorial/GameGuideManage.h"

#include "hub/EntryScene.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/EmbattleData.h"
#include "model/records/TroopsData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kAtlas = "forGui/embattle";
constexpr float kBottomMenuHeight = 79;
constexpr float kLineFontSize = 12;
constexpr float kLineGap = 4;
// The header and the panel share this much height. With the fallback sizes the column is 110 + 296
// - 16 = 390 high.
constexpr float kColumnOverlap = 16;
constexpr float kCaptainLineDrop = 56;
constexpr float kCandidateLineDrop = 60;
constexpr float kLineInset = 20;
constexpr float kBarHeight = 30;
constexpr float kPopInStartScale = 0.5f;
constexpr int kStars = 5;
// Equal to kStars, so the highest quality lights the whole row.
constexpr int kMaxQuality = 5;
constexpr float kStarRowY = 12;
const Color3B kCaptainColour{255, 127, 0};
const Color3B kCandidateColour{255, 255, 255};
// Sizes the layout keeps when a picture is missing.
const Size kHeaderFallback(300, 110);
const Size kPanelFallback(300, 296);
const Size kIconFallback(16, 16);
const Size kButtonFallback(90, 30);
const Size kHalfFallback(60, 90);
const Size kStarFallback(12, 12);
const Size kBoxFallback(70, 90);

Node* box(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

// A cell's pictures and the cells themselves are placed by their middles.
Node* centreAnchored(Node* node) {
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    return node;
}

// A half of a two-state strip, or an empty node of `fallback` so the layout and its tags stay; centred.
Node* half(const char* name, bool right, const Size& fallback) {
    return centreAnchored(screen_kit::halfPicture(name, right, fallback));
}

// Horizontally centred with its top on the top of the cell.
void atCellTop(Node* node) {
    const float height = node->getContentSize().height;
    node->setPosition(GameEmbattle::kCellWidth / 2, GameEmbattle::kCellHeight - height / 2);
}

// Holds the grade between 0 and 5, because it picks a frame picture, a name colour and the number
// of stars. A grade of 7 counts as 5. The slot must have a card record.
int quality(const Embattle& slot) {
    return std::clamp<int>(slot.card->grade, 0, kMaxQuality);
}

// Separate from holdsCard: this asks whether the slot is open, the other whether something is in
// it. An open slot may be empty.
bool usable(const Embattle& slot) {
    return slot.state == Embattle::kTakesPart;
}

bool holdsCard(const Embattle& slot) {
    return slot.filled != 0;
}

} // namespace

void registerGameEmbattleScreen() {
    registerScreen<GameEmbattle>(&WorldScreens::embattle, 0);
}

std::string GameEmbattle::hiRes(const char* name, const char* extension) {
    return FIT_STR(name, extension, true);
}

void GameEmbattle::loadAtlas(const char* atlas) {
    addSpriteFrameCache(hiRes(atlas), hiRes(atlas, "plist"));
}

Node* GameEmbattle::centred(Node* node) {
    return centreAnchored(node);
}

GameEmbattle* GameEmbattle::create() {
    return createAutoreleased<GameEmbattle>();
}

GameEmbattle::GameEmbattle() : HubScreen({kScreenTouchPriority, kControlTouchPriority}) {}

// Lets GameData drop the formation if the screen still holds one.
GameEmbattle::~GameEmbattle() {
    clearMemory();
    log("~GameEmbattle");
}

// Creates the content layer that resetContent later uses without a check, so it must have
// succeeded before gameInit is called.
bool GameEmbattle::init() {
    if (!Layer::init())
        return false;
    screen_kit::addBaseLayers(this, kBottomMenuHeight, kBottomMenuHeight / 2, Color4B{255, 0, 0, 128}, kContentTag);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void GameEmbattle::onExit() {
    unscheduleAllSelectors();
    stopAllActions();
    Layer::onExit();
}

// m_formation doubles as the flag for having something to release. It is set to null first, so a
// second call, such as the destructor's after an earlier one, does nothing. The record is not
// deleted here: GameData clears it.
void GameEmbattle::clearMemory() {
    if (m_formation == nullptr)
        return;
    m_formation = nullptr;
    GameData::getInstance()->clearMemory_Embattle();
}

Node* GameEmbattle::content() const {
    return getChildByTag(kContentTag);
}

// Gives null both when the content layer has no such child and when the child is not a table, so
// callers test one thing only.
GameTableView* GameEmbattle::grid() const {
    Node* layer = content();
    return layer != nullptr ? dynamic_cast<GameTableView*>(layer->getChildByTag(kGridTag)) : nullptr;
}

// Empties the content layer, then sizes and places it anew. With a cut of 79 and a lift of 39.5 a
// layer placed by its middle has its lower edge at 79, just above the bottom menu.
Size GameEmbattle::resetContent(float heightCut, float lift) {
    const Size window = Director::getInstance()->getWinSize();
    Node* layer = content();
    layer->removeAllChildrenWithCleanup(true);
    layer->setContentSize(Size(window.width, window.height - heightCut));
    layer->setPosition(window.width / 2, window.height / 2 + lift);
    return layer->getContentSize();
}

void GameEmbattle::playSound(int number) {
    if (GameWorld* world = GameWorld::running())
        world->playSound(number);
}

// Builds the whole view from a formation it keeps a pointer to but does not own. A null formation
// returns false before anything is changed. The record has to stay alive while the screen uses it,
// since drags and the fight button work on it directly.
bool GameEmbattle::gameInit(std::int8_t channel, std::int8_t difficulty, std::int32_t chapterId, std::int32_t sectionId,
                            EmbattleData* formation, std::int8_t forGui) {
    if (formation == nullptr)
        return false;
    loadAtlas(kAtlas);
    m_formation = formation;
    setChannel(channel);
    setDifficultyValueCur(difficulty);
    setChapterID(chapterId);
    setSectionID(sectionId);
    setForGui(forGui);

    const Size window = Director::getInstance()->getWinSize();
    const Size size = resetContent(kBottomMenuHeight, kBottomMenuHeight / 2);
    HubScreen::setHubBars(false, false, true);
    Node* layer = content();

    Node* backdrop = centred(screen_kit::pictureFile(hiRes("forGui/d1", "jpg"), window));
    // The content layer was lifted by half the menu height. Taking the same amount off here puts
    // the backdrop back in the middle of the window.
    backdrop->setPosition(size.width / 2, size.height / 2 - kBottomMenuHeight / 2);
    layer->addChild(backdrop, kBackdropTag, kBackdropTag);

    // Slot 0 is the captain, whose talent is written on the column.
    Node* column =
        makeColumnForm("embattle_00.png", "embattle_01.png", "embattle_02.png", GameData::getOneEmbattle(formation, 0));
    const Size columnSize = column->getContentSize();
    // In a window 480 high the column stands 24 above the top of the layer. Taller windows push it
    // down by a quarter of the extra height: at 960 that is 120, so its top is 96 below the
    // layer's.
    const Point columnAt((size.width - columnSize.width) / 2,
                         size.height - columnSize.height + 24 - (window.height - 480) / 4);
    column->setPosition(columnAt);
    layer->addChild(column, kColumnTag, kColumnTag);

    // The plates have a node of their own under the grid, with the same size and place, so
    // slotPlace gives matching positions in both and a plate does not move with its cell.
    Node* plates = box(columnSize);
    plates->setPosition(columnAt);
    layer->addChild(plates, kPlatesTag, kPlatesTag);

    // Below the hub's swallowing -128, or the hub would take every drag; swallow off, so a touch between
    // the cells still reaches the buttons.
    auto* cells = new GameTableView(Rect(), kControlTouchPriority, false);
    // Made with new, so it is handed to the autorelease pool, and the layer's addChild below keeps
    // it alive.
    cells->autorelease();
    cells->setTableViewdDelegate(this);
    cells->setCurrentIndex(0);
    cells->setShifty(true);
    cells->setContentSize(columnSize);
    cells->setPosition(columnAt);
    // The slot number becomes the tag of both the plate and the cell. onSetGuide finds cells by
    // it, and shiftForIndex looks up slots by the numbers it is given.
    for (const auto& [number, slot] : formation->slots) {
        Node* plate = makeParticipantTempForm(*slot);
        plate->setPosition(slotPlace(number, columnSize));
        plates->addChild(plate, number, number);
        if (!usable(*slot))
            cells->getDisabledTags().push_back(number);
        // A closed slot gets a cell as well, because its lock picture is drawn there.
        Node* cell = makeParticipantForm(*slot);
        cell->setPosition(slotPlace(number, columnSize));
        cells->addChild(cell, number, number);
    }
    layer->addChild(cells, kGridTag, kGridTag);

    Node* bar = makeOperationForm();
    bar->setPosition((size.width - bar->getContentSize().width) / 2, (window.height - 480) / 4 - 8);
    layer->addChild(bar, kOperationTag, kOperationTag);

    // Must come last: it measures cells and buttons, which need to be in place by then.
    onSetGuide();
    return true;
}

// Places a slot's middle within the column, three to a row. In a column 300 wide the x values are
// 58, 150 and 242. Seats count down from a fixed 224, so the first row is at 178 and the second at
// 86, and seat 4 lands at (150, 86). Slots from kSeats on hang from the top edge instead, so they
// follow the header if the column's height changes.
Point GameEmbattle::slotPlace(int slot, const Size& column) const {
    const float x = (column.width - 24) / 6 * (2 * (slot % 3) + 1) + 12;
    if (slot >= kSeats)
        return Point(x, column.height - 112);
    return Point(x, 224 - (2 * (slot / 3) + 1) * 46);
}

// Joins an icon and a text into one node whose size covers both. When no label is made, the line
// is just the icon at its own size.
Node* GameEmbattle::lineForm(const char* icon, const std::string& text, const Color3B& colour) {
    Node* line = Node::create();
    Node* mark = screen_kit::frame(icon, kAtlas, kIconFallback);
    const Size markSize = mark->getContentSize();
    mark->ignoreAnchorPointForPosition(false);
    mark->setAnchorPoint(Point(0, 0));
    mark->setPosition(0, 0);
    line->addChild(mark, kLineIconTag, kLineIconTag);
    float width = markSize.width;
    float height = markSize.height;
    if (LabelTTF* label = screen_kit::label(text, kLineFontSize, colour)) {
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(markSize.width + kLineGap, 0);
        line->addChild(label, kLineLabelTag, kLineLabelTag);
        width += kLineGap + label->getContentSize().width;
        height = std::max(height, label->getContentSize().height);
    }
    line->setContentSize(Size(width, height));
    return line;
}

// Stands the panel on the bottom of the column and hangs the header from the top. The panel has
// the higher z-order, so it covers the header where the two overlap.
Node* GameEmbattle::makeColumnForm(const char* header, const char* panel, const char* icon, const Embattle* captain) {
    Node* top = screen_kit::frame(header, kAtlas, kHeaderFallback);
    Node* seats = screen_kit::frame(panel, kAtlas, kPanelFallback);
    const Size topSize = top->getContentSize();
    const Size seatsSize = seats->getContentSize();
    Node* column = box(Size(seatsSize.width, topSize.height + seatsSize.height - kColumnOverlap));
    const Size size = column->getContentSize();
    for (Node* part : {top, seats})
        part->ignoreAnchorPointForPosition(false);
    seats->setAnchorPoint(Point(0.5f, 0));
    seats->setPosition(size.width / 2, 0);
    top->setAnchorPoint(Point(0.5f, 1));
    top->setPosition(size.width / 2, size.height);
    column->addChild(top, 0, kHeaderTag);
    column->addChild(seats, 1, kPanelTag);

    // Written once: a swap leaves the captain's skill as it was when the view was built.
    const std::string talent = captain != nullptr ? captain->card->talent : std::string();
    Node* captainLine =
        lineForm(icon, fillTexts(LocalizedString("Embattle_Captain_Skill_Str"), {talent}), kCaptainColour);
    // Measured inside the panel, while the candidate line below is measured inside the header.
    // Each line is a child of its own picture and moves with it.
    captainLine->setPosition(kLineInset, seatsSize.height - kCaptainLineDrop);
    seats->addChild(captainLine, kLineTag, kLineTag);
    Node* candidateLine = lineForm(icon, LocalizedString("Embattle_Candidate_Str"), kCandidateColour);
    candidateLine->setPosition(kLineInset, topSize.height - kCandidateLineDrop);
    top->addChild(candidateLine, kLineTag, kLineTag);
    return column;
}

// A closed slot still gets a plate, only an empty one, so every slot number has a node here.
Node* GameEmbattle::makeParticipantTempForm(const Embattle& slot) {
    Node* plate = centred(box(Size(kCellWidth, kCellHeight)));
    if (usable(slot)) {
        Node* open = half("forGui/pair05", true, kHalfFallback);
        atCellTop(open);
        plate->addChild(open, kPlateTag, kPlateTag);
    }
    return plate;
}

// Builds the parts of a cell and hides those that do not apply, so their tags can still be found.
// The card record is read even for an empty slot, so slot.card must not be null.
Node* GameEmbattle::makeParticipantForm(const Embattle& slot) {
    Node* cell = centred(box(Size(kCellWidth, kCellHeight)));
    if (!usable(slot)) {
        Node* lock = half("forGui/pair05", false, kHalfFallback);
        atCellTop(lock);
        cell->addChild(lock, 0, kLockTag);
    }
    if (Sprite* back = getSprite(hiRes("cThumbnails/cThumbnails_3"))) {
        centred(back);
        atCellTop(back);
        back->setVisible(usable(slot) && holdsCard(slot));
        cell->addChild(back, 1, kCellBackTag);
    }

    const Card_Details& card = *slot.card;
    Sprite* frame = getSprite(hiRes(strFormat("frame/imCase%02d", quality(slot)).c_str()));
    // The box takes the size of the frame picture, and the thumbnail and the name are placed by
    // that size. Without the picture it is 70 by 90.
    Node* cardBox = centred(box(frame != nullptr ? frame->getContentSize() : kBoxFallback));
    const Size boxSize = cardBox->getContentSize();
    atCellTop(cardBox);
    // Hiding the box hides its frame, thumbnail and name together.
    cardBox->setVisible(holdsCard(slot));
    if (frame != nullptr) {
        frame->setPosition(boxSize.width / 2, boxSize.height / 2);
        cardBox->addChild(frame, 0, kBoxFrameTag);
    }
    // An empty slot does not use its card's picture number. It takes 2 instead, inside a box that
    // is hidden.
    const int image = holdsCard(slot) ? card.S : 2;
    if (Sprite* thumbnail = getSprite(hiRes(strFormat("cThumbnails/cThumbnails_%d", image).c_str()))) {
        thumbnail->setPosition(boxSize.width / 2, boxSize.height / 2);
        cardBox->addChild(thumbnail, 2, kBoxThumbnailTag);
    }
    if (LabelTTF* name = screen_kit::label(card.nickName, kLineFontSize, screen_kit::starColour(quality(slot)))) {
        name->setPosition(boxSize.width / 2, name->getContentSize().height / 2 + 16);
        cardBox->addChild(name, 1, kBoxNameTag);
    }
    cell->addChild(cardBox, 2, kCardBoxTag);

    Node* stars = Node::create();
    float x = 0;
    float height = 0;
    // Unlit stars are hidden but still take up width. With 12-wide stars and a quality of 3 the
    // row is 60 wide, and the lit ones stand at 6, 18 and 30, at the left of a row centred as
    // five.
    for (int i = 0; i < kStars; ++i) {
        const bool lit = i < quality(slot);
        Node* star = half("forGui/pair01", lit, kStarFallback);
        const Size s = star->getContentSize();
        star->setPosition(x + s.width / 2, s.height / 2);
        star->setVisible(lit);
        stars->addChild(star, i, i);
        x += s.width;
        height = std::max(height, s.height);
    }
    stars->setContentSize(Size(x, height));
    stars->setPosition((kCellWidth - x) / 2, kStarRowY);
    cell->addChild(stars, 3, kStarRowTag);
    return cell;
}

// Lays the two buttons out at a quarter and three quarters of the width, less a margin of 8 on
// each side. For a width of 320 pray stands at 84 and fight at 236.
Node* GameEmbattle::makeOperationForm() {
    const Size size = content()->getContentSize();
    Node* bar = box(Size(size.width, kBarHeight));
    struct Entry {
        int tag;
        const char* caption;
        SEL_MenuHandler handler;
        float x;
    };
    const Entry entries[] = {
        {kFightButtonTag, "forGui/f32", menu_selector(GameEmbattle::onFightCallback), (size.width - 16) * 3 / 4 + 8},
        {kPrayButtonTag, "forGui/f31", menu_selector(GameEmbattle::onPrayCallback), (size.width - 16) / 4 + 8},
    };
    for (const Entry& e : entries) {
        Button* button =
            entry_scene::pictureButton(this, e.handler, "forGui/b7", e.caption, kControlTouchPriority, kButtonFallback);
        button->setPosition(e.x, button->getContentSize().height / 2);
        bar->addChild(button, e.tag, e.tag);
    }
    return bar;
}

// Decides whether a drag may swap two slots, and swaps their contents in the formation if so.
// Returning false refuses the drag and leaves the data as it was.
bool GameEmbattle::shiftForIndex(GameTableView*, int from, int to) {
    Embattle* source = GameData::getOneEmbattle(m_formation, from);
    Embattle* target = GameData::getOneEmbattle(m_formation, to);
    if (source == nullptr || target == nullptr)
        return false;
    // The tutorial is asked once and only asked: a drag must never start or skip one of its steps.
    const bool guided = GameGuideManage::getInstance()->iContinueGuideDue();
    // These two drags are the ones onSetGuide marks with a rectangle. Change the slot numbers in
    // both places together.
    const bool candidateToSeat3 = from == 6 && to == 3;
    const bool seat1ToSeat3 = from == 1 && to == 3;
    if (guided && !candidateToSeat3 && !seat1ToSeat3)
        return false;
    // Only the contents change places, while each slot keeps its number and its `position`. After
    // a drag from 6 to 3, seat 3 holds the candidate's card and slot 6 the card that was in the
    // seat.
    std::swap(source->state, target->state);
    std::swap(source->filled, target->filled);
    std::swap(source->card, target->card);
    std::swap(source->mercenaryId, target->mercenaryId);
    logSlots();
    return true;
}

void GameEmbattle::logSlots() const {
    if (m_formation == nullptr)
        return;
    for (const auto& [number, slot] : m_formation->slots) {
        log("card:%d AID:%d CID:%d Name:%s seat:%d status:%d something:%d", number, slot->mercenaryId, slot->card->cid,
            slot->card->nickName.c_str(), slot->position, slot->state, slot->filled);
    }
}

void GameEmbattle::shiftDidScroll(GameTableView*, int tag) {
    log("GameEmbattle::shiftDidScroll %d", tag);
}

void GameEmbattle::shiftDidPress(GameTableView*, int row) {
    log("GameEmbattle::shiftDidPress %d", row);
}

void GameEmbattle::shiftDidEnd(GameTableView*, int tag) {
    log("GameEmbattle::shiftDidEnd %d", tag);
}

// Collects the seats, stores the new order locally and asks for the battle. A true answer from the
// knapsack request ends the tap here with nothing sent.
void GameEmbattle::onFightCallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (m_formation == nullptr || (world != nullptr && world->onRequest_Expand_Knapsack(-1)))
        return;
    std::vector<int> mercenaries;
    std::vector<int> cards;
    // Index i of both lists has to mean seat i, because setTroopOrders uses the index as the
    // order. This needs the slots to come in rising number without gaps, and so does the break at
    // the first candidate.
    for (const auto& [number, slot] : m_formation->slots) {
        if (number >= kSeats)
            break;
        mercenaries.push_back(slot->mercenaryId);
        cards.push_back(holdsCard(*slot) ? slot->card->cid : 0);
    }
    // The local troop order changes at once, before the request is sent and whatever the answer
    // will be.
    setTroopOrders(mercenaries, cards);
    GameGc::show(kBattleInitReply);
    GameApp::send_Data_Battle_Init(static_cast<char>(m_channel), static_cast<char>(m_difficultyValueCur), m_chapterID,
                                   m_sectionID, mercenaries, cards);
}

// Gives the troop members their seats in two passes. Take cards 11, 0 and a mercenary's, with
// members holding 11, 0 and 13: the first pass gives 11 order 0 and the empty member order 1 and
// skips the mercenary, then the second gives 13 the free order 2. Both lists must be equally long,
// as one index runs through both.
void GameEmbattle::setTroopOrders(const std::vector<int>& mercenaries, const std::vector<int>& cards) {
    TroopsData* troop = GameData::getInstance()->troopsData.get();
    if (troop == nullptr)
        return;
    // Empty seats (card 0) each take an empty member of their own, so two seats never share a member.
    std::set<const TeamMember*> placed;
    std::set<int> taken;
    for (std::size_t position = 0; position < cards.size(); ++position) {
        if (mercenaries[position] != 0)
            continue;
        for (const auto& [key, member] : troop->members) {
            // The second test also covers two members with the same card id: each is used for one
            // seat only.
            if (member->cID != cards[position] || placed.count(member.get()) != 0)
                continue;
            member->order = static_cast<int>(position);
            placed.insert(member.get());
            taken.insert(static_cast<int>(position));
            break;
        }
    }
    // A member whose card went to a candidate slot takes a seat a mercenary holds: orders stay distinct.
    int free = 0;
    for (const auto& [key, member] : troop->members) {
        if (placed.count(member.get()) != 0)
            continue;
        // `free` only moves upward, past seats already given out. Once it reaches kSeats the loop
        // ends, and any members left keep the order they had.
        while (free < kSeats && taken.count(free) != 0)
            ++free;
        if (free == kSeats)
            break;
        member->order = free;
        taken.insert(free);
    }
}

// Works out where the tutorial should point and passes it on. If one of the three cells is
// missing, the two drag rectangles are left unset, while the one for the fight button is still
// made.
void GameEmbattle::onSetGuide() {
    GameTableView* cells = grid();
    Node* seat3 = cells != nullptr ? cells->getChildByTag(3) : nullptr;
    Node* seat1 = cells != nullptr ? cells->getChildByTag(1) : nullptr;
    Node* candidate = cells != nullptr ? cells->getChildByTag(6) : nullptr;
    if (seat3 != nullptr && seat1 != nullptr && candidate != nullptr) {
        const Rect cellBox = screen_kit::guideBox(seat3);
        // Slots 3 and 6 share a column, so the rectangle keeps the width of a cell and only grows
        // upward. In a column 300 by 390 the candidate is at 278 and the seat at 86, a rise of
        // 192.
        const Point rise = candidate->getPosition() - seat3->getPosition();
        m_guideRects[GuideSlot::EmbattleCandidateToSeat3] =
            Rect(cellBox.origin.x, cellBox.origin.y, cellBox.size.width, cellBox.size.height + rise.y);
        // Seat 1 is one column to the right of seat 3 and one row above it, so this rectangle
        // grows both ways, by 92 each in a column 300 wide. It starts from seat 3, the lower left
        // of the two.
        const Point toSeat1 = seat1->getPosition() - seat3->getPosition();
        m_guideRects[GuideSlot::EmbattleSeat1ToSeat3] =
            Rect(cellBox.origin.x, cellBox.origin.y, cellBox.size.width + toSeat1.x, cellBox.size.height + toSeat1.y);
    }
    Node* bar = content()->getChildByTag(kOperationTag);
    m_guideRects[GuideSlot::EmbattleFightButton] =
        screen_kit::guideBox(bar != nullptr ? bar->getChildByTag(kFightButtonTag) : nullptr);
    TutorialGuide& guide = tutorialGuide();
    // The rectangles are handed over before the guide goes on, so that the step it continues with
    // can find them.
    for (const auto& [slot, rect] : m_guideRects)
        guide.setGuideRect(slot, rect);
    guide.iContinueGuide();
}

// A slot with no rectangle yields an empty one, so a caller cannot tell it apart from a rectangle
// that was stored empty.
Rect GameEmbattle::guideRect(GuideSlot slot) const {
    const auto found = m_guideRects.find(slot);
    return found != m_guideRects.end() ? found->second : Rect();
}

// Grows the screen from half size to full size. Stopping the tagged action first makes a repeated
// call start afresh, without two scalings running at once.
void GameEmbattle::makeOneAction() {
    setScale(kPopInStartScale);
    stopActionByTag(kPopInActionTag);
    Action* popIn = Sequence::create(ScaleTo::create(kPopInSeconds, 1.0f),
                                     CallFuncN::create(this, callfuncN_selector(GameEmbattle::onReleaseLayerCallback)));
    popIn->setTag(kPopInActionTag);
    runAction(popIn);
}

// The last step of the pop-in. It only takes the tagged action off the node: no layer is released
// here.
void GameEmbattle::onReleaseLayerCallback(Node* node) {
    if (node != nullptr)
        node->stopActionByTag(kPopInActionTag);
}
