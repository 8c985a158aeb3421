#pragma once
// The card screens' test world: the entry world with the hub on stage, the card screens' openers
// registered as the app does, and the model filled through the real dispatch from reply bytes (the bag's
// cards and items, the troop). Requests are compared byte for byte.

#include "../hub/EntryTestSupport.h"
#include "../model/ModelTestSupport.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "cards/GameAddition.h"
#include "cards/GameCardsDetail.h"
#include "cards/GameTroops.h"
#include "cards/GameTroopsDetails.h"
#include "equipment/GameGoodsDetail.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "model/CommonHeader.h"
#include "model/records/TroopsData.h"

#include "engine/LabelTTF.h"
#include "support/Hex.h"

#include <string>
#include <vector>

namespace test_support {

using test_support::CardSpec;
using test_support::ItemSpec;
using test_support::MemberSpec;
using test_support::ReplyWriter;
using test_support::Sent;
using test_support::SlotSpec;
using test_support::SuitSpec;

// A suit with the given slots worn (item id per slot, 0 empty) and its values.
inline SuitSpec suitWith(const std::vector<std::int32_t>& worn, std::int32_t life = 100, std::int32_t attack = 10) {
    SuitSpec suit;
    suit.values[0] = life;
    suit.values[1] = 1;
    suit.values[2] = attack;
    suit.values[3] = 2;
    suit.slots = test_support::emptySlots();
    for (std::size_t i = 0; i < worn.size() && i < suit.slots.size(); ++i)
        suit.slots[i] = SlotSpec{worn[i] != 0 ? 1 : 0, worn[i]};
    return suit;
}

inline MemberSpec seated(int seat, std::int32_t card, const std::vector<std::int32_t>& worn = {}) {
    MemberSpec member;
    member.seat = seat;
    member.cardId = card;
    member.suits = {suitWith(worn), suitWith({})};
    return member;
}

inline MemberSpec emptySeat(int seat) {
    MemberSpec member;
    member.seat = seat;
    member.status = 0;
    return member;
}

inline MemberSpec closedSeat(int seat) {
    MemberSpec member;
    member.seat = seat;
    member.status = 2;
    return member;
}

class CardsTest : public test_support::EntryTest {
protected:
    CardsTest() = default;
    // A stage of another window and design size.
    CardsTest(float windowWidth, float windowHeight, float designWidth, float designHeight)
        : EntryTest(windowWidth, windowHeight, designWidth, designHeight) {}
    void SetUp() override {
        WorldScreens::reset();
        registerGameTroopsScreen();
        registerGameTroopsDetailsView();
        registerGameGoodsDetailScreen();
        stage.run(GameWorld::scene());
        world = GameWorld::running();
        ASSERT_NE(world, nullptr);
        world->gameInit();
        stage.frame();
        // The hub asks for the initial load a second after it enters; these tests look only at the
        // card screens' own requests.
        stage.advance(1.1);
        sent.clear();
    }
    void TearDown() override { WorldScreens::reset(); }

    static GameData* gd() { return GameData::getInstance(); }

    void loadCards(const std::vector<CardSpec>& cards) { deliver(11003, test_support::cardsReply(cards)); }
    void loadItems(const std::vector<ItemSpec>& items) { deliver(11002, test_support::goodsReply(items)); }
    void loadTroop(const std::vector<MemberSpec>& members) { deliver(10160, test_support::seatList(members)); }

    GameTroops* openLineup() {
        world->gotoTroops(gd()->troopsData.get());
        stage.advance(0.5);
        return lineup();
    }
    GameTroops* lineup() const { return dynamic_cast<GameTroops*>(world->getScreen(screen_tag::GameTroops)); }
    // The panel child of the lineup with that tag.
    engine::Node* panelChild(int tag) const {
        return at(lineup(), {GameTroops::kContentTag, GameTroops::kPanelTag, tag});
    }
    engine::Node* seatIcon(int seat) const {
        GameTroops* screen = lineup();
        return screen != nullptr && screen->strip() != nullptr ? screen->strip()->getChildByTag(seat) : nullptr;
    }
    bool selectedMark(int seat) const {
        engine::Node* mark = at(seatIcon(seat), {GameTroops::kIconSelectedTag});
        return mark != nullptr && mark->isVisible();
    }
    std::string largeCardName() const {
        engine::Node* table = lineup()->cardTable();
        auto* name = dynamic_cast<engine::LabelTTF*>(
            at(table, {GameTroops::kLargeCardTag, GameTroops::kCardPlateTag, GameTroops::kCardNameTag}));
        return name != nullptr ? name->getString() : std::string("?");
    }
    GameAddition* picker() const {
        return dynamic_cast<GameAddition*>(lineup()->getChildByTag(GameTroops::kPickerTag));
    }
    // The first child of the panel layer of that type, or null.
    template <class Panel> Panel* panelOnHub() const {
        engine::Node* layer = world->getShowingExtForm();
        for (engine::Node* child : layer->getChildren()) {
            if (auto* panel = dynamic_cast<Panel*>(child))
                return panel;
        }
        return nullptr;
    }
    // Taps a table row at its middle; waits out the table's tap guard first.
    void tapTableRow(engine::Node* row) {
        stage.advance(0.5);
        tapRow(row);
    }
    void tapOperation(int code) {
        stage.advance(0.5);
        tapButton(at(panelChild(GameTroops::kOperationsTag), {code}));
    }
    std::vector<Sent> take() { return std::exchange(sent, {}); }
    // Requests go over the real link to `url` from now on; the hub's initial load comes from there and the
    // home page it opens is a bare layer. False when the world did not open.
    bool enterWorldFrom(const std::string& url) {
        WorldScreens::instance().homePage = [](HomePageData*, bool, float) -> engine::Node* {
            return engine::Layer::create();
        };
        GameApp::setSendHookForTest({});
        link->setServerURL(url.c_str());
        link->startThread();
        GameApp::send_Request_Res_Data(0);
        return frameUntil([&] { return world->getHomePage(); });
    }
    // The one request sent since the last take, as hex-free bytes with its action.
    void expectOnly(int action, std::string_view bodyHex) {
        ASSERT_EQ(sent.size(), 1u) << "requests sent: " << sent.size();
        EXPECT_EQ(sent[0].action, action);
        EXPECT_EQ(sent[0].body, hexString(bodyHex));
        sent.clear();
    }

    GameWorld* world = nullptr;
};

} // namespace test_support
