// Top-up opened from the status bar: the amount rows from the packaged table, the order's exact bytes and
// what the payment stand-in records, the VIP panel at the level limits and past full, the push 8305, and
// the 8996 push that opens the screen and orders nothing.
#include "ShopTestSupport.h"

#include "services/MarketKit.h"
#include "services/TopupTables.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/GameData.h"
#include "model/records/Hero.h"

#include "support/Hex.h"

using namespace test_support;

namespace {

// Checks top-up from the price table to the payment call. topupTable writes a replacement table,
// the fixture reads rows and the VIP panel by tag, and pay taps a row's button. An order takes two
// steps: the tap sends a request, and the payment call follows when the server's reply arrives.
// The VIP panel takes its values from the hero in the model, so 10109 has to be delivered before
// the screen opens or before 8305 redraws it. A replacement table likewise has to be in place
// before opening.
std::string topupTable(const std::vector<std::string>& rows) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>value</key>\n<dict>\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        s += "<key>" + std::to_string(i) + "</key><string>" + rows[i] + "</string>\n";
    return s + "</dict>\n</dict>\n</plist>\n";
}

class GameTopupTest : public ShopTest {
protected:
    // Null means either that no cell was found from the two ends of the list or that the cell is
    // blank, with no row inside it.
    engine::Node* row(unsigned int i) const {
        engine::TableView* list = topup()->table();
        for (bool top : {true, false}) {
            list->setContentOffset(top ? list->minContainerOffset() : list->maxContainerOffset());
            if (engine::TableViewCell* cell = list->cellAtIndex(i))
                return at(cell, {GameTopup::kContainerTag, GameTopup::kRowTag});
        }
        return nullptr;
    }
    std::string moneyText(unsigned int i) const {
        return textOf(at(row(i), {GameTopup::kRowPlateTag, GameTopup::kPlateTextTag}));
    }
    std::string gain(unsigned int i, int tag) const { return textOf(at(row(i), {GameTopup::kRowGainTag, tag})); }
    engine::Node* vip(int tag) const { return at(topup()->panel(), {GameTopup::kVipFormTag, tag}); }
    std::string sentence() const { return textOf(at(topup()->panel(), {GameTopup::kSentenceTag})); }
    engine::Node* icon(int i) const {
        return at(topup()->panel(), {GameTopup::kPrivilegesTag, GameTopup::kStripTag, i});
    }
    // Both places for the level take the same number, so at the highest level the sentence names
    // that level again instead of one above it.
    std::string expectedSentence(int missing, int next) const {
        return "再充值 " + std::to_string(missing) + " 元宝即可成为VIP" + std::to_string(next) + ",享受VIP" +
               std::to_string(next) + "特权";
    }
    void pay(unsigned int i) {
        tapButton(at(row(i), {GameTopup::kRowButtonTag}));
        stage.advance(0.3);
    }
};

TEST_F(GameTopupTest, RowsComeFromThePackagedTable) {
    ASSERT_NE(openTopup(), nullptr);
    EXPECT_FALSE(barShown(GameWorld::kHeadLineFormTag));
    // Each pair is the price and the bonus. The amount gained is ten times the price, so 6 gives
    // 60, and the bonus is shown on its own and not added in.
    const std::vector<std::pair<int, int>> rows = {{6, 0},    {30, 5},    {68, 15},   {128, 35},
                                                   {198, 60}, {328, 120}, {648, 280}, {1998, 1000}};
    ASSERT_EQ(topup()->numberOfCellsInTableView(topup()->table()), 8u);
    for (unsigned int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(row(i), nullptr);
        EXPECT_EQ(moneyText(i), std::to_string(rows[i].first) + " 元");
        EXPECT_EQ(gain(i, GameTopup::kGainAmountTag), std::to_string(rows[i].first * 10));
        EXPECT_EQ(gain(i, GameTopup::kGainBonusTag), std::to_string(rows[i].second));
    }
}

TEST_F(GameTopupTest, OneTapOrdersThatRowAndTheChannelRecordsItOnce) {
    ASSERT_NE(openTopup(), nullptr);
    pay(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, GameTopup::kOrderReply);
    // The kind takes four bytes. The price goes as text with a two-byte length: 00 02, then 33 30
    // for "30".
    EXPECT_EQ(sent[0].body, hexString("00 00 00 06 00 02 33 30")) << "kind 6, then \"30\"";
    EXPECT_EQ(GameGc::getInstance()->getanID(), GameTopup::kOrderReply);
    EXPECT_EQ(platform::KavoSdkStub::count("pay"), 0u) << "the server makes the order first";

    // The reply brings a name, the price and the order number. It closes the wait and starts the
    // payment, which takes the price as the number 30.0.
    deliver(GameTopup::kOrderReply, ReplyWriter().str("30元宝").str("30").str("T-9"));
    EXPECT_FALSE(GameGc::isShow());
    const auto orders = platform::KavoSdkStub::calls("pay");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_DOUBLE_EQ(orders[0].real(1), 30.0);
    EXPECT_EQ(platform::TalkingDataStub::count("onChargeRequest"), 1u);

    // The confirmation is answered once, however often it comes; nothing orders again.
    deliver(8998, ReplyWriter().str("T-9"));
    deliver(8998, ReplyWriter().str("T-9"));
    EXPECT_EQ(sentCount(8998), 1);
    // The answer returns the order number: length 00 03, then the bytes of "T-9". The second
    // confirmation names the same order and gets no answer.
    EXPECT_EQ(lastSent(8998)->body, hexString("00 03 54 2D 39"));
    EXPECT_EQ(sentCount(GameTopup::kOrderReply), 1);
    EXPECT_EQ(platform::KavoSdkStub::count("pay"), 1u);
}

TEST_F(GameTopupTest, AShortOrBadTableShowsBlankCellsThatOrderNothing) {
    files.packaged("text/topupValue.plist", topupTable({"6@0", "abc@5", "12"}));
    ASSERT_NE(openTopup(), nullptr);
    // The list keeps eight cells although the table has three entries, so the cells without a
    // usable entry stay blank.
    EXPECT_EQ(topup()->numberOfCellsInTableView(topup()->table()), 8u);
    EXPECT_NE(row(0), nullptr);
    EXPECT_EQ(row(1), nullptr) << "an amount that is no number";
    ASSERT_NE(row(2), nullptr);
    EXPECT_EQ(gain(2, GameTopup::kGainBonusTag), "0") << "no bonus without \"@\"";
    for (unsigned int i = 3; i < 8; ++i)
        EXPECT_EQ(row(i), nullptr) << i;
    // A price has to be a whole number above zero with nothing after it before the "@". The last
    // text is refused because 9999999999 is more than a 32-bit int can hold.
    EXPECT_FALSE(topup_tables::parseTopupRow("0@5"));
    EXPECT_FALSE(topup_tables::parseTopupRow("-30@5"));
    EXPECT_FALSE(topup_tables::parseTopupRow("30x@5"));
    EXPECT_FALSE(topup_tables::parseTopupRow("9999999999@1"));
}

TEST_F(GameTopupTest, TheVipPanelAtTheLevelLimits) {
    struct Case {
        int level;
        const char* digits;
        int table;
        int next;
    };
    // Three limits differ: the digits stop at 10, while the privilege table and the next level
    // stop at 15. Level 12 thus shows "10" but reads table 12 and names 13; level 17 reads table
    // 15 and names 15.
    const Case cases[] = {{3, "3", 3, 4}, {12, "10", 12, 13}, {17, "10", 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        deliver(10109, vipReply(c.level, 100, 400));
        ASSERT_NE(openTopup(), nullptr);
        EXPECT_EQ(textOf(vip(GameTopup::kVipDigitsTag)), c.digits);
        EXPECT_EQ(sentence(), expectedSentence(300, c.next));
        const auto privileges = topup_tables::readPrivileges(c.level);
        ASSERT_TRUE(privileges[2]);
        // The third privilege has ten times the table's level as its number, which tells the
        // tables apart: 30, 120 and 150 for the three cases.
        EXPECT_EQ(privileges[2]->no, 10 * c.table) << "the table of level " << c.table;
        EXPECT_EQ(textOf(at(icon(2), {GameTopup::kIconCountTag})), std::to_string(10 * c.table));
        EXPECT_EQ(textOf(at(icon(0), {GameTopup::kIconNameTag})), "体力购买");
        // A credited payment redraws the panel with the same rule.
        deliver(8305, ReplyWriter());
        EXPECT_EQ(sentence(), expectedSentence(300, c.next));
        open();
    }
}

TEST_F(GameTopupTest, PastFullTheBarIsFullAndTheModelKeepsTheServersValue) {
    deliver(10109, vipReply(2, 1200, 1000));
    ASSERT_NE(openTopup(), nullptr);
    // 1200 of 1000 would be 1.2, so the share is held at 1, and the amount missing is held at 0
    // instead of -200.
    EXPECT_FLOAT_EQ(market_kit::standHandShare(vip(GameTopup::kVipBarTag)), 1.0f);
    EXPECT_EQ(sentence(), expectedSentence(0, 3));
    EXPECT_EQ(GameData::getInstance()->hero->vipExp, 1200);

    deliver(10109, vipReply(3, 150, 1000));
    GameGc::show(8305);
    // The push has an empty body: it makes the panel read the model again, where 10109 has just
    // put 150 of 1000. That gives a share of 0.15 and 850 missing.
    deliver(8305, ReplyWriter());
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_FLOAT_EQ(market_kit::standHandShare(vip(GameTopup::kVipBarTag)), 0.15f);
    EXPECT_EQ(textOf(vip(GameTopup::kVipDigitsTag)), "3");
    EXPECT_EQ(sentence(), expectedSentence(850, 4));
}

TEST_F(GameTopupTest, ThePushOpensTopUpOnlyOnZeroAndNeverOrders) {
    deliver(8996, ReplyWriter().i8(1));
    EXPECT_EQ(topup(), nullptr);
    deliver(8996, ReplyWriter().i8(0));
    stage.advance(0.3);
    EXPECT_NE(topup(), nullptr);
    // A second push while top-up is open leaves it open and still orders nothing.
    deliver(8996, ReplyWriter().i8(0));
    stage.advance(0.3);
    EXPECT_NE(topup(), nullptr);
    EXPECT_EQ(sentCount(GameTopup::kOrderReply), 0);
    EXPECT_EQ(platform::KavoSdkStub::count("pay"), 0u);
}

TEST_F(GameTopupTest, APushWithTopUpClosedChangesNothing) {
    GameGc::show(8305);
    deliver(8305, ReplyWriter());
    EXPECT_EQ(topup(), nullptr);
    // The open screen is what closes this wait, so with top-up closed it stays up and the test
    // ends it by hand.
    EXPECT_TRUE(GameGc::isShow());
    GameGc::disappear();
}

} // namespace
