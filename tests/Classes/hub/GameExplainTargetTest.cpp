// The information panel's next-target, first-charge and lineup pages on a hub.
#include "ExplainTestSupport.h"

#include "Classes/model/ModelTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "support/TutorialGuideDouble.h"
#include "tutorial/GameGuideManage.h"

#include <set>

using namespace test_support;
using engine::Node;
using engine::Point;

namespace {

// Checks the target, first-charge and lineup pages that the gameInit calls build inside a
// GameExplain panel. A test opens a panel, finds nodes by tag, taps or drags them, and then reads
// the bars, the sent requests and the saved troop. The base fixture packages the two reward
// plists, which has to happen before a panel opens. The lineup fixture adds card configuration and
// troop seats to the shared GameData, and its tests follow one six-seat order through the panel,
// the "troop.bin" record and the body of request 10165.
class GameExplainTargetTest : public ExplainTest {
protected:
    void SetUp() override {
        ExplainTest::SetUp();
        // A test can package the same name again later to replace one of these, as the gift-count
        // test does before it opens its panel.
        for (const char* name : {"text/toTarget.plist", "text/chargeReward.plist"})
            files.packaged(name, test_support::KitFiles::read(test_support::kAssets + name));
    }
    void TearDown() override {
        // The guide manager is a singleton that would outlive the test, so it is purged here while
        // the base fixture is still up.
        GameGuideManage::purgeInstance();
        ExplainTest::TearDown();
    }
    static Node* page(GameExplain* panel) {
        return at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag});
    }
    // Distinct heights of the target entry's reward icons.
    static std::set<float> rewardRows(GameExplain* panel) {
        Node* entry = at(page(panel), {GameExplain::kTargetListTag, GameExplain::kTableTag, 0});
        std::set<float> rows;
        // An absent entry gives an empty set, so the size checks fail with a count of 0 instead of
        // crashing.
        if (entry == nullptr)
            return rows;
        // Reward icons carry tags 2 to 6, and missing ones are skipped. Icons in one row share a
        // height and collapse into one set element, so three in a row give size 1, while rows of
        // three and two give size 2.
        for (int i = 0; i < 5; ++i)
            if (Node* icon = entry->getChildByTag(2 + i))
                rows.insert(icon->getPositionY());
        return rows;
    }
};

TEST_F(GameExplainTargetTest, ATargetWithThreeRewardsShowsOneRowAndWithFiveRowsOfThreeAndTwo) {
    // The packaged targets alternate: even tags three rewards, odd tags five.
    GameExplain* three = open(-129, [](GameExplain* p) { p->gameInit_ToTarget(0); });
    EXPECT_EQ(rewardRows(three).size(), 1u);
    GameExplain* five = open(-129, [](GameExplain* p) { p->gameInit_ToTarget(1); });
    EXPECT_EQ(rewardRows(five).size(), 2u);
    Node* entry = at(page(five), {GameExplain::kTargetListTag, GameExplain::kTableTag, 0});
    // Tag 5 is the fourth reward, the first of the second row, so it has the same x as tag 2, the
    // first reward.
    EXPECT_FLOAT_EQ(entry->getChildByTag(2 + 3)->getPositionX(), entry->getChildByTag(2 + 0)->getPositionX())
        << "the second row starts under the first";
}

TEST_F(GameExplainTargetTest, ATagWithoutAnEntryShowsOnlyTheCloseButtonAndTheTutorialGetsItsBoxes) {
    // Stands in before the panel opens, so that the step and the boxes the page reports are
    // recorded here.
    TutorialGuideDouble tutorial;
    tutorial.standAt(GuideStep::Step8_2);
    setBars(true, false, true);
    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit_ToTarget(99); });
    EXPECT_EQ(page(panel)->getChildByTag(GameExplain::kTargetListTag), nullptr);
    Node* close = page(panel)->getChildByTag(GameExplain::kTargetCloseTag);
    ASSERT_NE(close, nullptr);
    // The whole list is compared, so entering a second step would fail as well as entering none.
    EXPECT_EQ(tutorial.entered(), std::vector<GuideStep>{GuideStep::Step8_3});
    EXPECT_GT(tutorial.rect(GuideSlot::NextTargetPanel).size.width, 0);
    EXPECT_GT(tutorial.rect(GuideSlot::NextTargetClose).size.width, 0);
    // Comparing all the filled slots catches a box that is missing as well as one that belongs to
    // another class.
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameExplain"}));
    tapButton(close);
    EXPECT_FALSE(panelUp());
    // The digits are horn, status bar and bottom menu, so "101" means the horn and the bottom menu
    // are shown.
    EXPECT_EQ(bars(), "101");
}

TEST_F(GameExplainTargetTest, TheFirstChargeTopupButtonOpensTopupWithTheBottomMenuAndNoStatusBar) {
    // This start is the exact reverse of the "001" expected at the end, so a bar that was simply
    // left alone fails the check.
    setBars(true, true, false);
    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit_ChargeInfo(); });
    Node* gifts = at(page(panel), {GameExplain::kChargeGiftsTag, 1});
    ASSERT_NE(gifts, nullptr);
    tapButton(page(panel)->getChildByTag(GameExplain::kChargeTopupTag));
    EXPECT_EQ(topups, 1);
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(bars(), "001") << "horn as given to setOriginal (false), no status bar, bottom menu";
}

TEST_F(GameExplainTargetTest, ClaimingTheFirstChargeGiftWaitsFor8307AndStaysOpen) {
    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit_ChargeInfo(); });
    tapButton(page(panel)->getChildByTag(GameExplain::kChargeClaimTag));
    ASSERT_NE(lastSent(8307), nullptr);
    EXPECT_EQ(lastSent(8307)->body, "");
    EXPECT_TRUE(GameGc::isShow());
    EXPECT_TRUE(panelUp());
    // No reply is delivered in this test, so the wait overlay is taken down by hand and does not
    // reach the next test.
    GameGc::disappear(8307, true);
}

TEST_F(GameExplainTargetTest, TheGiftCountIsBoundedByTheGiftsPresent) {
    // Replaces the packaged gifts with a file that holds chargeReward1 and no further gift, so a
    // page that assumed a fixed number would show too many.
    files.packaged("text/chargeReward.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>value</key><string>900000</string>
<key>chargeReward1</key><dict><key>icon</key><string>20001</string><key>no</key><string>3</string>
<key>name</key><string>金币</string></dict></dict></plist>)");
    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit_ChargeInfo(); });
    Node* strip = at(page(panel), {GameExplain::kChargeGiftsTag, 1});
    ASSERT_NE(strip, nullptr);
    // The gifts hang under the strip's first child. An empty strip gives null here and stops at
    // the assertion below.
    Node* container = strip->getChildren().empty() ? nullptr : strip->getChildren().front();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getChildrenCount(), 1u);
}

// ---- lineup reordering ----

class GameExplainLineupTest : public GameExplainTargetTest {
protected:
    void SetUp() override {
        GameExplainTargetTest::SetUp();
        using namespace test_support;
        // Card configuration goes in before the troop, so cards 11 to 13 are known when the seats
        // refer to them.
        feedModel(&GameData::recv_Conf_Card,
                  cardsReply({{.cid = 11, .name = "剑士"}, {.cid = 12, .name = "法师"}, {.cid = 13, .name = "弓手"}}),
                  0);
        loadTroop();
    }
    // Seats 0, 1 and 3 hold cards 11, 12 and 13.
    void loadTroop() {
        using namespace test_support;
        feedModel(&GameData::recv_Data_TroopsData,
                  seatList({{.seat = 0, .cardId = 11},
                            {.seat = 1, .cardId = 12},
                            {.seat = 2, .status = 0},
                            {.seat = 3, .cardId = 13},
                            {.seat = 4, .status = 0},
                            {.seat = 5, .status = 0}}),
                  10160);
        // A failed ASSERT returns from this helper alone; the calling test goes on running.
        ASSERT_NE(model()->troopsData, nullptr);
    }
    static GameData* model() { return GameData::getInstance(); }
    // Takes the decoder as a member pointer, so card and troop replies share one path. The message
    // is freed on return, so a decoder must copy what it needs.
    void feedModel(void (GameData::*decode)(ByteArray*, ActionId), const ReplyWriter& body, ActionId action) {
        std::unique_ptr<ByteArray> message = body.message();
        (model()->*decode)(message.get(), action);
    }
    // Opens the page as the lineup screen does: the formation rebuilt from the troop, then its seats.
    GameExplain* openLineup() {
        model()->recv_Data_EmbattleData(model()->troopsData.get(), {}, 0);
        // Both lists are indexed by slot and must stay the same length. A slot without a record
        // adds 0 to each.
        std::vector<int> occupied, ids;
        for (int slot = 0; slot < 6; ++slot) {
            const Embattle* seat = GameData::getOneEmbattle(model()->embattleData.get(), slot);
            occupied.push_back(seat != nullptr ? seat->filled : 0);
            ids.push_back(seat != nullptr ? seat->card->cid : 0);
        }
        // The lambda holds the local vectors by reference, so it has to run before openLineup
        // returns.
        return open(-129, [&](GameExplain* p) {
            p->setfullScreen(false, false, true);
            // These are the values closing brings back, hence the "101" after confirming.
            p->setOriginal(true, false, true);
            p->gameInit_EmbattleFrom(model()->troopsData.get(), occupied, ids);
        });
    }
    Node* frame(GameExplain* panel) { return page(panel)->getChildByTag(GameExplain::kEmbattleFrameTag); }
    void drag(GameExplain* panel, int from, int to) {
        Node* table = frame(panel)->getChildByTag(GameExplain::kCardTableTag);
        Node* seats = frame(panel)->getChildByTag(GameExplain::kSeatLayerTag);
        // The origin converted with the anchor taken into account is the seat's anchor point in
        // world coordinates, which is where the touch is placed.
        const Point start = seats->getChildByTag(from)->convertToWorldSpaceAR(Point());
        const Point end = seats->getChildByTag(to)->convertToWorldSpaceAR(Point());
        ASSERT_NE(table, nullptr);
        // Virtual time passes before and after the drag, which keeps the drags of one case apart.
        stage.advance(0.5);
        stage.drag(start, end);
        stage.advance(0.5);
    }
    static std::string request(const std::vector<int>& ids) {
        ReplyWriter w;
        // The body is a one-byte count and then four bytes for each seat, 25 bytes for six seats.
        // An empty seat is sent as -1, not left out.
        w.i8(static_cast<int>(ids.size()));
        for (int id : ids)
            w.i32(id);
        return w.text();
    }
};

TEST_F(GameExplainLineupTest, ConfirmingSavesAndSendsTheSixSeatsInOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> drags;
        std::vector<int> order;
    };
    // The drags of a case run in order on one panel. In the last case 3 to 2 gives 11, 12, 13, -1,
    // -1, -1, and 1 to 5 then gives 11, -1, 13, -1, -1, 12.
    const Case cases[] = {
        {"no drag rewrites the same order", {}, {11, 12, -1, 13, -1, -1}},
        {"a card moved to an empty seat leaves its old seat empty", {{0, 4}}, {-1, 12, -1, 13, 11, -1}},
        {"two cards swap", {{0, 1}}, {12, 11, -1, 13, -1, -1}},
        {"the lower row moves up", {{3, 2}, {1, 5}}, {11, -1, 13, -1, -1, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the requests and reloading the troop gives each case the same start, so neither
        // an earlier 10165 nor an earlier order can satisfy it.
        sent.clear();
        loadTroop();
        GameExplain* panel = openLineup();
        for (const auto& [from, to] : c.drags)
            drag(panel, from, to);
        EXPECT_EQ(panel->seatCardIds(), c.order);
        stage.advance(0.5);
        tapButton(page(panel)->getChildByTag(GameExplain::kEmbattleSureTag));
        EXPECT_FALSE(panelUp());
        const std::vector<std::int32_t> saved = GameRes::getInstance()->getTroopSrv("troop.bin");
        // The record holds 32-bit values, so it is copied into a vector of int to compare with the
        // expected order.
        EXPECT_EQ(std::vector<int>(saved.begin(), saved.end()), c.order);
        ASSERT_NE(lastSent(10165), nullptr);
        EXPECT_EQ(lastSent(10165)->body, request(c.order));
        EXPECT_EQ(bars(), "101");
    }
}

TEST_F(GameExplainLineupTest, TheCloseButtonDiscardsTheNewOrder) {
    // Saved beforehand so there is a known record to keep. The drag turns the panel's order into
    // -1, 12, -1, 13, 11, -1, which must not reach the record.
    GameRes::getInstance()->saveTroopSrv("troop.bin", {11, 12, -1, 13, -1, -1});
    GameExplain* panel = openLineup();
    drag(panel, 0, 4);
    tapButton(page(panel)->getChildByTag(GameExplain::kEmbattleCloseTag));
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(lastSent(10165), nullptr);
    EXPECT_EQ(GameRes::getInstance()->getTroopSrv("troop.bin"), (std::vector<std::int32_t>{11, 12, -1, 13, -1, -1}));
}

} // namespace
