#pragma once
// The tavern's test world: the card screens' world with the tavern's opener registered as the app does,
// its texts from a small strings file of known formats, and the wire forms of its five replies.

#include "../hub/WorldTestSupport.h"
#include "CardsTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "cards/GameTavern.h"
#include "model/records/Card_Details.h"
#include "tutorial/GameGuideManage.h"

#include "engine/LabelProtocol.h"

#include <string>
#include <vector>

namespace test_support {

using test_support::CardSpec;
using test_support::ReplyWriter;

// One destiny offer as the server sends it: the card, then its price kind and price.
struct Offer {
    CardSpec card;
    int priceKind = 0;
    int price = 0;
};

inline void writeOffers(ReplyWriter& w, const std::vector<Offer>& offers, int count) {
    w.i8(count < 0 ? static_cast<int>(offers.size()) : count);
    for (const Offer& offer : offers) {
        test_support::writeCard(w, offer.card);
        w.i8(offer.priceKind).i32(offer.price);
    }
}

struct Mod {
    int secondsCommon = 7;
    int secondsEpic = 3725;
    int onePrice = 88;
    int tenPrice = 800;
    std::vector<Offer> offers = {};
    int refreshPrice = 30;
    int recruitPrice = 5;
    // The count byte when it should differ from the offers written.
    int count = -1;
};

inline ReplyWriter modReply(const Mod& m) {
    ReplyWriter w;
    w.i32(m.secondsCommon).i32(m.secondsEpic).i16(m.onePrice).i16(m.tenPrice);
    writeOffers(w, m.offers, m.count);
    w.i16(m.refreshPrice).i16(m.recruitPrice);
    return w;
}

// 10622: kind 0 carries the next countdown and one card, kinds 1 and 2 a counted list.
inline ReplyWriter epicReply(int kind, const std::vector<CardSpec>& cards, int seconds = 600) {
    ReplyWriter w;
    w.i8(kind);
    if (kind == 0) {
        w.i32(seconds);
        test_support::writeCard(w, cards.at(0));
        return w;
    }
    w.i8(static_cast<int>(cards.size()));
    for (const CardSpec& card : cards)
        test_support::writeCard(w, card);
    return w;
}

inline std::vector<CardSpec> drawn(int n) {
    std::vector<CardSpec> cards;
    for (int i = 0; i < n; ++i)
        cards.push_back({.cid = 900 + i, .tableId = 1000 + i, .name = "drawn" + std::to_string(i), .star = 1 + i % 5});
    return cards;
}

class TavernTest : public test_support::CardsTest {
protected:
    using CardsTest::CardsTest;
    void SetUp() override {
        const std::string strings = "\"Tavern_Recruit_Cost_0\" = \"tokens %d\";\n"
                                    "\"Tavern_Recruit_Cost_1\" = \"price %d\";\n"
                                    "\"Tavern_CountDown_Common\" = \"free in\";\n"
                                    "\"Tavern_Recruit_Free\" = \"FREE\";\n";
        for (const char* name : {"Localized_zh", "Localized_en"})
            files.packaged(name, strings);
        PurgeLocalizedStringCached();
        CardsTest::SetUp();
        registerGameTavernScreen();
        // Room for cards unless a test fills the bag.
        limits(50);
    }
    void TearDown() override {
        // Tests that drive the tutorial leave no chapter running for the next.
        GameGuideManage::purgeInstance();
        CardsTest::TearDown();
        PurgeLocalizedStringCached();
    }

    void limits(int cards) { deliver(10130, ReplyWriter().i16(cards).i16(50).i16(50).i16(0).i16(0)); }
    // The card bag at its limit: every draw's bag check refuses.
    void fillBag() {
        limits(1);
        loadCards({{.cid = 1}});
    }
    // The tavern as the home page's request opens it: overlay up, reply through the dispatch.
    GameTavern* open(const Mod& mod = {}) {
        GameGc::show(10620);
        deliver(10620, modReply(mod));
        stage.frame();
        sent.clear();
        return tavern();
    }
    GameTavern* tavern() const { return world->openScreen<GameTavern>(); }
    engine::Node* panelChild(int panel, int tag) const { return at(tavern()->recruitPanel(panel), {tag}); }
    std::string holderTime(int panel) const {
        engine::Node* holder = panelChild(panel, GameTavern::kHolderTag);
        engine::Node* time = at(holder, {GameTavern::kHolderTimeTag});
        return time != nullptr ? textOf(time) : textOf(holder);
    }
    engine::Node* barButton(int tag) const { return at(tavern()->bar(), {tag}); }
    engine::Node* sign(int tag) const { return at(tavern()->bar(), {tag}); }
    std::string signLine(int tag) const { return textOf(at(sign(tag), {GameTavern::kSignLineTag})); }
    engine::Node* slotForm(int index) const {
        GameTableView* table = tavern()->slotTable();
        return table != nullptr ? table->getChildByTag(index) : nullptr;
    }
    bool selected(int index) const {
        engine::Node* frame = at(slotForm(index), {GameTavern::kSelectionTag});
        return frame != nullptr && frame->isVisible();
    }
    // Taps wait out the buttons' and the table's tap guards.
    void press(engine::Node* button) {
        stage.advance(0.5);
        tapButton(button);
    }
    void pressPanel(int panel) { press(panelChild(panel, GameTavern::kPanelButtonTag)); }
    void pressSign(int tag) { press(at(sign(tag), {GameTavern::kSignButtonTag})); }
    void tapSlot(int index) { tapTableRow(slotForm(index)); }
    std::size_t queuedPopups() { return GamePopUpManage::getInstance()->getGameCueDate().size(); }
};

} // namespace test_support
