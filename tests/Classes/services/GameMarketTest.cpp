// The shop opened from the bottom bar on a shop from a 10155 reply: shelves in id order, the price forms,
// the buy dialog's counts and the exact bytes it sends, the offer view, the VIP header and its bar, and
// pushes for an offer while the shop is open or closed.
#include "ShopTestSupport.h"

#include "services/GameMarketExt.h"
#include "services/MarketKit.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "hub/GameExplain.h"
#include "model/GameData.h"
#include "model/records/MarketData.h"

#include "engine/Log.h"
#include "support/Hex.h"

using namespace test_support;

namespace {

// Works on the shop screen and the buy dialog over it. Helpers that look for the dialog give null
// or an empty string once it has closed, so a test can check that it is gone by asking again.
class GameMarketTest : public ShopTest {
protected:
    engine::Node* content() const { return shop() ? shop()->content() : nullptr; }
    // Reads the id label of each row in turn through row(), so the list is scrolled while it is
    // being read.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (unsigned int i = 0; i < shop()->numberOfCellsInTableView(shop()->table()); ++i)
            ids.push_back(textOf(at(row(i), {GameMarket::kRowIdTag})));
        return ids;
    }
    // The table only gives cells that are in view, so the list is moved to one end and then to the
    // other until the row turns up. It is left there, which lets the caller tap the row's buttons.
    // A row that is in view at neither end gives null.
    engine::Node* row(unsigned int i) const {
        engine::TableView* list = shop()->table();
        for (bool top : {true, false}) {
            list->setContentOffset(top ? list->minContainerOffset() : list->maxContainerOffset());
            if (engine::TableViewCell* cell = list->cellAtIndex(i))
                return cell->getChildByTag(GameMarket::kRowTag);
        }
        return nullptr;
    }
    // Tabs count from 0 and shelves from 1, so tab 2 shows shelf 3. The method returns void
    // because ASSERT_NE needs that, and a failure there leaves this helper but not the test that
    // called it.
    void tapTab(int tab) {
        auto* tabs = dynamic_cast<ScrollMenu*>(at(content(), {GameMarket::kGoodsTag, GameMarket::kTabsTag}));
        ASSERT_NE(tabs, nullptr);
        tapButton(tabs->getMenuItems(tab));
        stage.advance(0.3);
    }
    GameMarketExt* dialog() const { return dynamic_cast<GameMarketExt*>(at(shop(), {GameMarket::kDialogTag})); }
    // Taps the buy button of row i and gives the dialog its frame.
    GameMarketExt* buy(unsigned int i) {
        tapButton(at(row(i), {GameMarket::kRowBuyTag}));
        stage.advance(0.1);
        return dialog();
    }
    // Paths start at the dialog's panel, and a closed dialog gives null.
    engine::Node* dialogPart(std::initializer_list<int> path) const {
        return dialog() ? at(dialog()->panel(), path) : nullptr;
    }
    void press(std::initializer_list<int> path) {
        tapButton(dialogPart(path));
        stage.advance(0.3);
    }
    void plus() { press({GameMarketExt::kStepperTag, GameMarketExt::kPlusTag}); }
    void minus() { press({GameMarketExt::kStepperTag, GameMarketExt::kMinusTag}); }
    // Types into the count box as the player does: tap it, replace its text, close the keyboard.
    void type(const std::string& text) {
        engine::EditBox* box = dialog()->input();
        ASSERT_NE(box, nullptr);
        // The middle of the box is worked out in the box's own coordinates and then turned into
        // world ones, since that is where a tap lands.
        stage.tap(
            box->convertToWorldSpace(engine::Point(box->getContentSize().width / 2, box->getContentSize().height / 2)));
        stage.frame();
        ASSERT_EQ(engine::EditBox::activeEditBox(), box);
        // size() counts bytes, which equals the number of characters here because the box holds
        // digits.
        for (std::size_t n = box->getText().size(); n > 0; --n)
            box->deleteBackward();
        box->insertText(text);
        // Editing has to end, and a frame has to pass, before count() is read: a typed number may
        // be put back into range, as 7 becomes 3 under a limit of 3.
        box->endEditing();
        stage.frame();
    }
    std::string count() const { return dialog() ? dialog()->input()->getText() : ""; }
    // form picks the list price or the discounted price within the row's price node.
    std::string priceText(engine::Node* r, int form) const {
        return textOf(at(r, {GameMarket::kRowPriceTag, form, market_kit::kPriceDigitsTag}));
    }
};

// An offer is given as id, price, discount in tenths, limit and whether the limit applies. Shelf 1
// is out of id order on purpose of the sorting checks, and shelf 2 is left out so that tab 1 has
// nothing to show.
const std::vector<MarketShelf> kShop = {
    {1, {{30, 120}, {10, 99, 5}, {20, 7, 10}}},
    {3, {{1007, 45, 0, 5, 1, 1}}},
};

TEST_F(GameMarketTest, TheBottomBarOpensTheShopOnShelfOneInIdOrder) {
    ASSERT_NE(openShop(kShop), nullptr);
    EXPECT_EQ(shop()->getForGui(), 1);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"10", "20", "30"}));
    // The head line bar is hidden while the shop is open.
    EXPECT_FALSE(barShown(GameWorld::kHeadLineFormTag));
    tapTab(2);
    EXPECT_EQ(shop()->getForGui(), 3);
    EXPECT_EQ(shownIds(), std::vector<std::string>{"1007"});
    tapTab(1);
    EXPECT_TRUE(shownIds().empty()) << "shelf 2 is not in the shop";
}

TEST_F(GameMarketTest, AnEmptyShopShowsAnEmptyListOnEveryTab) {
    ASSERT_NE(openShop({}), nullptr);
    // No shelf exists in the model here, so each tab has to cope with a missing shelf and not just
    // an empty one.
    for (int tab = 0; tab < GameMarket::kShelves; ++tab) {
        tapTab(tab);
        EXPECT_TRUE(shownIds().empty()) << tab;
    }
}

TEST_F(GameMarketTest, PricesShowTheDiscountRoundedUp) {
    ASSERT_NE(openShop(kShop), nullptr);
    struct Case {
        unsigned int row;
        const char* list;
        bool struck;
        const char* discounted;
        float scale;
    };
    // Rows are in id order, so 0, 1 and 2 are offers 10, 20 and 30. A discount of 0 means none:
    // one plain price at full size. Any other value strikes the list price, shrinks it to 0.66 and
    // adds a second price, even for offer 20, where both say 7.
    const Case cases[] = {
        {0, "99", true, "50", 0.66f}, // 5 tenths of 99 is 49.5
        {1, "7", true, "7", 0.66f},   // a discount of 10 asks the whole price
        {2, "120", false, nullptr, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        engine::Node* r = row(c.row);
        ASSERT_NE(r, nullptr);
        engine::Node* list = at(r, {GameMarket::kRowPriceTag, GameMarket::kListPriceTag});
        engine::Node* cut = at(r, {GameMarket::kRowPriceTag, GameMarket::kDiscountPriceTag});
        EXPECT_EQ(priceText(r, GameMarket::kListPriceTag), c.list);
        EXPECT_EQ(at(list, {market_kit::kPriceStrikeTag})->isVisible(), c.struck);
        EXPECT_EQ(cut->isVisible(), c.discounted != nullptr);
        // The plain offer has a null here, which must not be compared as text.
        if (c.discounted != nullptr) {
            EXPECT_EQ(priceText(r, GameMarket::kDiscountPriceTag), c.discounted);
        }
        EXPECT_FLOAT_EQ(list->getScale(), c.scale);
        EXPECT_EQ(at(r, {GameMarket::kRowDiscountTag})->isVisible(), c.struck);
    }
}

TEST_F(GameMarketTest, BuyingTwoSendsTheTypedCommandsExactBytes) {
    ASSERT_NE(openShop(kShop), nullptr);
    tapTab(2);
    ASSERT_NE(buy(0), nullptr);
    // The dialog starts at one piece of offer 1007, so the total after one plus is 2 * 45 = 90.
    EXPECT_EQ(dialog()->getPrice(), 45);
    EXPECT_EQ(count(), "1");
    plus();
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(
        textOf(dialogPart({GameMarketExt::kTotalTag, GameMarketExt::kTotalPriceTag, market_kit::kPriceDigitsTag})),
        "90");
    press({GameMarketExt::kBuyTag});
    ASSERT_NE(lastSent(GameMarket::kBuyReply), nullptr);
    // Shelf 3, then offer 1007 as 0x000003EF, then a byte of 1, then the count 2 in two bytes.
    EXPECT_EQ(lastSent(GameMarket::kBuyReply)->body, hexString("03 00 00 03 EF 01 00 02"));
    EXPECT_EQ(GameGc::getInstance()->getanID(), GameMarket::kBuyReply);
    // The dialog closes on sending, while the wait stays up until the reply comes. That reply has
    // an empty body and still has to end the wait.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(barShown(GameWorld::kOperationFormTag));
    EXPECT_FALSE(barShown(GameWorld::kHeadLineFormTag));
    deliver(GameMarket::kBuyReply, ReplyWriter());
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameMarketTest, TheDialogCountsWithinOneAndTheLimit) {
    struct Step {
        char op; // '+', '-', or 't' with the typed text
        const char* typed;
        const char* shown;
    };
    // Each case opens one offer, runs its steps in order and checks the number shown after each,
    // so a step starts from the count the last one left.
    struct Case {
        const char* what;
        MarketOffer offer;
        const char* placeholder;
        std::vector<Step> steps;
        const char* sent; // the count's two bytes at the end of 10156
    };
    // With limit 3, plus stops at 3 and a typed 7 falls back to 3. A limit of 0 does not hold plus
    // back, and a typed 0 rises to 1. In the last case the flag is 0, so its limit of 3 is ignored
    // and 999 is the top. The count 12 is sent as 00 0C.
    const Case cases[] = {
        {"limit 3",
         {1, 10, 0, 3, 1},
         "1",
         {{'+', "", "2"}, {'+', "", "3"}, {'+', "", "3"}, {'t', "7", "3"}, {'-', "", "2"}},
         "00 02"},
        {"limit 0", {2, 10, 0, 0, 1}, "0", {{'+', "", "2"}, {'+', "", "3"}, {'t', "0", "1"}}, "00 01"},
        {"unlimited",
         {3, 10, 0, 3, 0},
         "1",
         {{'-', "", "1"}, {'t', "999", "999"}, {'+', "", "999"}, {'t', "12", "12"}},
         "00 0C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openShop({{1, {c.offer}}}), nullptr);
        ASSERT_NE(buy(0), nullptr);
        // The placeholder is not the count: it reads "0" for the offer with limit 0, while the box
        // itself starts at "1".
        EXPECT_EQ(dialog()->input()->getPlaceHolder(), c.placeholder);
        EXPECT_EQ(count(), "1");
        for (const Step& s : c.steps) {
            if (s.op == '+')
                plus();
            else if (s.op == '-')
                minus();
            else
                type(s.typed);
            EXPECT_EQ(count(), s.shown) << s.op << s.typed;
        }
        press({GameMarketExt::kBuyTag});
        ASSERT_NE(lastSent(GameMarket::kBuyReply), nullptr);
        const std::string body = lastSent(GameMarket::kBuyReply)->body;
        // Only the count at the end differs in a way that matters here; the whole body is checked
        // in the test that buys two.
        EXPECT_EQ(body.substr(body.size() - 2), hexString(c.sent));
        // The reply ends the wait left by this purchase, so the next case does not start behind
        // it.
        deliver(GameMarket::kBuyReply, ReplyWriter());
        open();
    }
}

TEST_F(GameMarketTest, CancelAndCloseSendNothingAndGiveTheBarsBack) {
    ASSERT_NE(openShop(kShop), nullptr);
    for (int way : {GameMarketExt::kCancelTag, GameMarketExt::kCloseTag}) {
        // The dialog is opened anew for each way out, as the one before has closed it.
        ASSERT_NE(buy(0), nullptr);
        EXPECT_TRUE(barShown(GameWorld::kOperationFormTag));
        press({way});
        EXPECT_EQ(dialog(), nullptr) << way;
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameMarketTest, NothingUnderTheDialogTakesATap) {
    ASSERT_NE(openShop(kShop), nullptr);
    ASSERT_NE(buy(0), nullptr);
    // Without the dialog these two taps would close the shop and open the top-up, so the checks
    // below look for both.
    tapButton(at(content(), {GameMarket::kTitleTag, GameMarket::kTitleCloseTag}));
    tapButton(at(content(), {GameMarket::kVipTag, GameMarket::kVipRechargeTag}));
    stage.advance(0.3);
    EXPECT_NE(shop(), nullptr);
    EXPECT_EQ(topup(), nullptr);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameMarketTest, TheVipBadgeAndTopUpsPrivilegesOpenTheExplanation) {
    ASSERT_NE(openShop(kShop), nullptr);
    engine::Node* panels = world->getShowingExtForm();
    tapButton(at(content(), {GameMarket::kVipTag, GameMarket::kVipExplainTag}));
    ASSERT_EQ(panels->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<GameExplain*>(panels->getChildren()[0]), nullptr);
    EXPECT_TRUE(engine::logContains("onPrivilegeCallback--查看特权"));
    // The first explanation is removed so that the next count of 1 can only be the panel opened
    // from the top-up.
    panels->removeAllChildrenWithCleanup(true);

    tapButton(at(content(), {GameMarket::kVipTag, GameMarket::kVipRechargeTag}));
    stage.advance(0.3);
    ASSERT_NE(topup(), nullptr);
    tapButton(at(topup()->panel(), {GameTopup::kPrivilegeButtonTag}));
    ASSERT_EQ(panels->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<GameExplain*>(panels->getChildren()[0]), nullptr);
}

TEST_F(GameMarketTest, ThePictureAsksForTheOffersContents) {
    ASSERT_NE(openShop(kShop), nullptr);
    tapButton(at(row(1), {GameMarket::kRowPictureTag, GameMarket::kPictureButtonTag}));
    ASSERT_NE(lastSent(10158), nullptr);
    // Row 1 is offer 20, sent as its four-byte id, 0x14.
    EXPECT_EQ(lastSent(10158)->body, hexString("00 00 00 14"));
    EXPECT_FALSE(GameGc::isShow()) << "the view shows no wait";
}

TEST_F(GameMarketTest, TheHeaderAndBarFollowTheVipRecordOnAPushForAnyShelf) {
    deliver(10109, vipReply(4, 150, 1000));
    ASSERT_NE(openShop(kShop), nullptr);
    EXPECT_EQ(textOf(at(content(), {GameMarket::kVipTag, GameMarket::kVipLevelTag})), "4");
    // The bar shows the share of the VIP record's progress: 150 of 1000 is 0.15.
    EXPECT_FLOAT_EQ(market_kit::standHandShare(at(content(), {GameMarket::kBarTag})), 0.15f);

    deliver(10109, vipReply(5, 999, 1000));
    MarketOffer changed{1007, 60};
    ReplyWriter push;
    // i8 returns the writer itself, so the offer is appended to push after the shelf byte.
    offerBody(push.i8(3), changed);
    deliver(10157, push);
    EXPECT_EQ(GameData::getInstance()->marketData->shelves.at(3).at(1007)->price, 60);
    EXPECT_EQ(textOf(at(content(), {GameMarket::kVipTag, GameMarket::kVipLevelTag})), "5");
    // 999 of 1000 gives 0.99 and not 0.999, because the share is cut down to whole hundredths. The
    // bar is thus not full before the level is reached.
    EXPECT_FLOAT_EQ(market_kit::standHandShare(at(content(), {GameMarket::kBarTag})), 0.99f);
    // The push was for shelf 3 while shelf 1 is on show, so the model and the header change but
    // the listed rows do not.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"10", "20", "30"}));
}

TEST_F(GameMarketTest, RepliesWithTheShopClosedChangeOnlyTheModel) {
    // The shop screen has not been opened in this test, so these replies must work with no screen
    // to refresh and must not open one.
    deliver(10155, shopReply(kShop));
    MarketOffer changed{10, 80};
    ReplyWriter push;
    offerBody(push.i8(1), changed);
    deliver(10157, push);
    deliver(GameMarket::kBuyReply, ReplyWriter());
    EXPECT_EQ(GameData::getInstance()->marketData->shelves.at(1).at(10)->price, 80);
    EXPECT_EQ(shop(), nullptr);
}

TEST_F(GameMarketTest, AnOfferGoneBeforeItsBuyTapOpensNothing) {
    ASSERT_NE(openShop(kShop), nullptr);
    // The button is fetched while row 0 still shows offer 10. The next reply leaves only offer 30,
    // so the tap comes for an offer the model no longer has.
    engine::Node* button = at(row(0), {GameMarket::kRowBuyTag});
    deliver(10155, shopReply({{1, {{30, 120}}}}));
    tapButton(button);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(GameMarketTest, RechargeOpensTopUp) {
    ASSERT_NE(openShop(kShop), nullptr);
    tapButton(at(content(), {GameMarket::kVipTag, GameMarket::kVipRechargeTag}));
    stage.advance(0.3);
    EXPECT_NE(topup(), nullptr);
    // The world must also report the top-up as open, not just have its screen in the tree.
    EXPECT_TRUE(world->getTopup());
}

} // namespace
