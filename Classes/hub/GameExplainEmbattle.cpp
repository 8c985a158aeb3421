// The lineup reordering page of the information panel: six seats, drag a card onto another seat to swap
// them, confirm to save the order locally, in the model and on the server.
#include "hub/ExplainArt.h"
#include "hub/GameExplain.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/GameRes.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/Lansquenet.h"
#include "model/records/TroopsData.h"
#include "net/GameApp.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

#include <set>

using namespace engine;

namespace {

// The sizes named Fallback go to screen_kit::picture along with the picture's name; the layout
// below reads sizes back from the returned node instead of assuming these numbers.
const Size kTipFallback{300, 380};
const Size kTipContentFallback{260, 200};
const Size kSeatFallback{64, 64};
// Marks a seat without a card in m_seatCards. The same value goes into the locally saved order and
// the order sent to the server, so changing it changes both.
constexpr int kEmptySeat = -1;
// These tags are also passed as z-orders, so the frame lies under the thumbnail and the thumbnail
// under the id label.
constexpr int kCardFrameTag = 0;
constexpr int kCardThumbnailTag = 1;
constexpr int kCardIdTag = 2;
constexpr float kSeatGap = 12;

// Seat k's centre in a frame of `box`: seats 0 to 2 in the upper row, 3 to 5 in the lower.
Point seatCentre(int seat, const Size& box, const Size& cell) {
    const int column = seat % GameExplain::kSeatsPerRow;
    const int row = seat / GameExplain::kSeatsPerRow;
    // The middle column sits on the centre line because 1 is subtracted from the column, which
    // fits three seats per row. With a cell 64 wide, the columns lie at -76, 0 and +76 from the
    // middle.
    const float x = box.width / 2 + static_cast<float>(column - 1) * (cell.width + kSeatGap);
    // The y axis points up, so row 0 gets the positive offset. With a cell 64 high, the rows lie
    // 32 + 6 = 38 above and below the middle, which leaves a gap of 12 between them.
    const float y = box.height / 2 + (row == 0 ? 1.0f : -1.0f) * (cell.height / 2 + kSeatGap / 2);
    return Point(x, y);
}

} // namespace

// Builds the draggable card for a seat. The result is a node for every input, so the caller can
// add one card per seat without checking for null.
Node* GameExplain::makeCardFrom(TeamMember* member) {
    Node* node = Node::create();
    // An empty seat still gets a card the size of the 01 frame, with that frame hidden. This keeps
    // the table at six children whose tags match the seat numbers.
    if (member == nullptr || member->card == nullptr) {
        Node* frame = screen_kit::picture("frame/isCase01", "png", kSeatFallback);
        node->setContentSize(frame->getContentSize());
        frame->setVisible(false);
        screen_kit::centre(frame, Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
        node->addChild(frame, kCardFrameTag, kCardFrameTag);
        return node;
    }
    Node* frame =
        screen_kit::picture(stringFormat("frame/isCase0%d", member->card->grade).c_str(), "png", kSeatFallback);
    const Size size = frame->getContentSize();
    node->setContentSize(size);
    const Point middle(size.width / 2, size.height / 2);
    // A member that is not occupied gets the same children as any other, but they are hidden, so
    // lookups by tag still find them.
    const bool shown = member->isOccupied();
    frame->setVisible(shown);
    screen_kit::centre(frame, middle);
    node->addChild(frame, kCardFrameTag, kCardFrameTag);
    if (Sprite* thumbnail = screen_kit::sprite(stringFormat("cThumbnails/cThumbnails_%d", member->card->S).c_str())) {
        thumbnail->setVisible(shown);
        screen_kit::centre(thumbnail, middle);
        node->addChild(thumbnail, kCardThumbnailTag, kCardThumbnailTag);
    }
    // The label carries the card id as text under kCardIdTag and is hidden from the start.
    Node* id = screen_kit::label(stringFormat("%d", static_cast<int>(member->cID)), 14, Color3B{255, 255, 255});
    id->setVisible(false);
    id->setPosition(middle);
    node->addChild(id, kCardIdTag, kCardIdTag);
    return node;
}

// The two vectors run in parallel, indexed by seat. For example, occupied {1, 0, 1} with cardIds
// {11, 12, 13} seats 11 and 13 at seats 0 and 2, if the troop has both cards, and leaves the other
// four seats empty.
void GameExplain::gameInit_EmbattleFrom(TroopsData* troop, std::vector<int> occupied, std::vector<int> cardIds) {
    if (freshContent() == nullptr)
        return;
    m_seatCards.assign(kSeats, kEmptySeat);
    for (int seat = 0; seat < kSeats; ++seat) {
        // Either vector may be shorter than six; the seats past its end count as empty.
        const bool taken =
            seat < static_cast<int>(occupied.size()) && occupied[seat] != 0 && seat < static_cast<int>(cardIds.size());
        // A card id the troop cannot resolve is dropped here. It follows that a non-empty entry in
        // m_seatCards implies a non-null troop, which the card loop below relies on when it calls
        // findByCard.
        if (taken && troop != nullptr && troop->findByCard(cardIds[seat]) != nullptr)
            m_seatCards[seat] = cardIds[seat];
    }
    Node* background = screen_kit::picture("popup/tipBg", "png", kTipFallback);
    const Size page = background->getContentSize();
    Node* layer = placePage(background, Color4B{0, 0, 0, 0}, 32);

    // From here `top` moves down and `bottom` moves up past the pieces placed, and the seat frame
    // is centred in what is left. With a page 380 high and neither headline nor confirm button,
    // top is 364 and bottom 20, so the frame's centre is at (364 - 36 + 20) / 2 = 174.
    float top = page.height - 16;
    if (Sprite* headline = screen_kit::sprite("forGui/f150")) {
        const float height = headline->getContentSize().height;
        headline->setPosition(page.width / 2, top - height / 2);
        layer->addChild(headline, 0, 0);
        top -= height;
    }
    const int buttons = controlPriority();
    if (Node* close = explain_art::button(this, menu_selector(GameExplain::onCloseCallback), "popup/close", nullptr,
                                          buttons, explain_art::kCloseFallback)) {
        const Size side = close->getContentSize();
        close->setPosition(page.width - side.width / 2 - 16, page.height - side.height / 2 - 20);
        layer->addChild(close, kEmbattleCloseTag, kEmbattleCloseTag);
    }
    float bottom = 20;
    if (Node* sure = explain_art::button(this, menu_selector(GameExplain::onSureCallback), "popup/sure", "forGui/f2",
                                         buttons, explain_art::kButtonFallback)) {
        const float height = sure->getContentSize().height;
        sure->setPosition(page.width / 2, height / 2 + 20);
        layer->addChild(sure, kEmbattleSureTag, kEmbattleSureTag);
        bottom += height;
    }
    Node* hint = Node::create();
    hint->setContentSize(Size(page.width - 32, 32));
    if (Sprite* picture = screen_kit::sprite("forGui/f151")) {
        picture->setPosition((page.width - 32) / 2, 16);
        hint->addChild(picture);
    }
    // The hint is 32 high and centred 20 below `top`, so it ends at top - 36, the upper limit used
    // for the frame.
    screen_kit::centre(hint, Point(page.width / 2, top - 20));
    layer->addChild(hint, 3, 3);

    Node* frame = screen_kit::picture("popup/tipContent", "png", kTipContentFallback);
    const Size box = frame->getContentSize();
    screen_kit::centre(frame, Point(page.width / 2, (top - 36 + bottom) / 2));
    layer->addChild(frame, kEmbattleFrameTag, kEmbattleFrameTag);

    // The fixed cells and the cards live in two siblings of equal size, so one centre serves both.
    // Moving a card in the table leaves its cell and seat number where they are.
    Node* seats = LayerColor::create(Color4B{0, 0, 0, 0}, box.width, box.height);
    frame->addChild(seats, 0, kSeatLayerTag);
    auto* table = new GameTableView(Rect(), viewPriority(), false);
    // The reference from new goes to the autorelease pool; after that the parent's reference keeps
    // the table alive.
    table->autorelease();
    table->setTableViewdDelegate(this);
    table->setShifty(true);
    table->setCorrectTouch(true);
    table->setContentSize(box);
    frame->addChild(table, 1, kCardTableTag);
    for (int seat = 0; seat < kSeats; ++seat) {
        Node* cell = screen_kit::picture("frame/isCase01", "png", kSeatFallback);
        const Point centre = seatCentre(seat, box, cell->getContentSize());
        screen_kit::centre(cell, centre);
        Node* number = screen_kit::digitStrip(std::to_string(seat), "forGui/no11", 10, 14);
        screen_kit::centre(number, Point(cell->getContentSize().width / 2, 8));
        cell->addChild(number, 1);
        seats->addChild(cell, seat, seat);

        TeamMember* member = m_seatCards[seat] == kEmptySeat ? nullptr : troop->findByCard(m_seatCards[seat]);
        Node* card = makeCardFrom(member);
        screen_kit::centre(card, centre);
        // The tag is the seat index, the same index that m_seatCards uses.
        table->addChild(card, seat, seat);
    }
    if (Sprite* marker = screen_kit::sprite("forGui/f148")) {
        marker->setPosition(box.width - marker->getContentSize().width / 2, box.height / 2);
        frame->addChild(marker, 2, 2);
    }
}

// Returns a copy with one entry per seat, kEmptySeat where there is no card.
std::vector<int> GameExplain::seatCardIds() const {
    return m_seatCards;
}

// The steps depend on each other: the members' orders are written first, the model's lineup is
// updated from them, and the order for the server is then read back from that lineup.
void GameExplain::onSureCallback(Object*) {
    playSound(kCloseSound);
    // Saved before the troop is looked up, so the local file is written even when the model has no
    // troop.
    GameRes::getInstance()->saveTroopSrv(kTroopFile, std::vector<std::int32_t>(m_seatCards.begin(), m_seatCards.end()));
    GameData* model = GameData::getInstance();
    TroopsData* troop = model->troopsData.get();
    if (troop != nullptr) {
        std::set<const TeamMember*> placed;
        std::vector<int> freeSeats;
        for (int seat = 0; seat < static_cast<int>(m_seatCards.size()); ++seat) {
            TeamMember* member = m_seatCards[seat] == kEmptySeat ? nullptr : troop->findByCard(m_seatCards[seat]);
            // A seat whose card the troop no longer has is treated like an empty one and can be
            // given to a member left out.
            if (member == nullptr) {
                freeSeats.push_back(seat);
                continue;
            }
            member->order = seat;
            placed.insert(member);
        }
        // The members left out take the empty seats, so no two members claim one seat and the moved card
        // is not pushed out by the one that used to hold its new seat's order.
        auto next = freeSeats.begin();
        for (const auto& [key, member] : troop->members) {
            if (placed.count(member.get()) != 0 || next == freeSeats.end())
                continue;
            // With seats {A, empty, C, empty, empty, empty} and a further member B, the free seats
            // are 1, 3, 4 and 5, and B gets 1. Once the free seats run out, the remaining members
            // keep the order they had.
            member->order = *next++;
        }
    }
    // This must follow the loops above, because the read-back below takes its cards from
    // embattleData and not from m_seatCards.
    model->recv_Data_EmbattleData(troop, {}, 0);
    std::vector<int> order(kSeats, kEmptySeat);
    for (int slot = 0; slot < kSeats; ++slot) {
        const Embattle* placedSlot = GameData::getOneEmbattle(model->embattleData.get(), slot);
        // A slot counts when it exists and is marked filled; a filled slot is expected to have a
        // card, as its id is read without a further check.
        if (placedSlot != nullptr && placedSlot->filled != 0)
            order[slot] = placedSlot->card->cid;
    }
    GameApp::send_Data_Troops_Seat_ReSet(order, static_cast<char>(kSeats));
    restoreBars();
    closeNow();
}
