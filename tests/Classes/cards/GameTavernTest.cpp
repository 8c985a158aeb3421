// The tavern: opened by the reply to 10620 through the dispatch, its countdown in virtual time, the
// panels' and the result face's draws with the exact bytes they send, the result faces, the destiny shop's
// selection, purchase and refresh, and replies that are cut short or carry more than the screen shows.
#include "TavernTestSupport.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "cards/GameCardsDetail.h"
#include "hub/GameHomePage.h"
#include "model/records/HomePageData.h"
#include "support/TutorialGuideDouble.h"
#include "tutorial/GameGuideManage.h"

#include <cstdint>
#include <set>

using namespace test_support;

namespace {

// The number after the card picks the price icon: 0, 1 and 2 show as cIcon02, cIcon03 and cIcon04
// in the shop. The last number is the price.
const Offer kZhao{{.cid = 0, .tableId = 1001, .name = "赵云", .star = 4}, 0, 120};
const Offer kZhang{{.cid = 0, .tableId = 1003, .name = "张飞", .star = 3}, 1, 5000};
const Offer kMa{{.cid = 0, .tableId = 1008, .name = "马超", .star = 5}, 2, 300};
const Offer kHuang{{.cid = 0, .tableId = 1009, .name = "黄忠", .star = 2}, 0, 80};

using GameTavernTest = TavernTest;

// Values not passed to open() come from its defaults, so the 88, 800, 30, 5 and 7 checked here are
// that helper's numbers, and a change to them breaks this test.
TEST_F(GameTavernTest, TheReplyOpensThePanelsWithTheServersPricesCountdownAndSixSlots) {
    ASSERT_NE(open({.offers = {kZhao, kZhang}}), nullptr);
    EXPECT_TRUE(world->getTavern());
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(tavern()->getForGui(), GameTavern::kPanelsFace);
    // The common panel always counts one draw; the others show the server's prices.
    EXPECT_EQ(textOf(panelChild(0, GameTavern::kPanelCostTag)), "tokens 1");
    EXPECT_EQ(textOf(panelChild(1, GameTavern::kPanelCostTag)), "price 88");
    EXPECT_EQ(textOf(panelChild(2, GameTavern::kPanelCostTag)), "price 800");
    // The default countdown is 3725 seconds: 3600 + 2 * 60 + 5 gives 01:02:05.
    EXPECT_EQ(holderTime(0), "01:02:05");
    EXPECT_EQ(textOf(at(panelChild(0, GameTavern::kHolderTag), {GameTavern::kHolderLabelTag})), "free in");
    EXPECT_TRUE(panelChild(0, GameTavern::kHolderTag)->isVisible());
    EXPECT_FALSE(panelChild(1, GameTavern::kHolderTag)->isVisible());
    EXPECT_FALSE(panelChild(2, GameTavern::kHolderTag)->isVisible());
    EXPECT_EQ(tavern()->getRefreshPrice(), 30);
    EXPECT_EQ(tavern()->getRecruitPrice(), 5);
    EXPECT_EQ(tavern()->getSecondsCommon(), 7);

    // Two offers and four empty places, each offer with the price it came with.
    const auto& slots = tavern()->slots();
    // The opening reply pads the list to six slots whatever it carries. An empty place is a slot
    // with bought set, so code that walks the slots has to look at that flag before using the
    // card.
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_FALSE(slots[0].bought);
    EXPECT_EQ(slots[0].card->nickName, "赵云");
    // A slot has no price field of its own here: the icon number travels in the card's EDU[4] and
    // the price in its value1. For the second offer these are 1 and 5000.
    EXPECT_EQ(slots[1].card->EDU[4], 1);
    EXPECT_EQ(slots[1].card->value1, 5000);
    for (std::size_t i = 2; i < 6; ++i)
        EXPECT_TRUE(slots[i].bought) << i;
}

TEST_F(GameTavernTest, TheTownsTavernBuildingAsksAndTheReplyOpensTheTavernInThePagesPlace) {
    registerGameHomePageScreen();
    // A player past the tutorial: the home page's entry starts no chapter over the town.
    Loginsrv finished = record();
    finished.guideStep = 27;
    saveRecord(finished);
    HomePageData home;
    world->gotoHomePage(&home, 45, false);
    stage.advance(0.5);
    auto* page = dynamic_cast<GameHomePage*>(world->getScreen(screen_tag::GameHomePage));
    ASSERT_NE(page, nullptr);
    // Whatever opening the home page sent is dropped, so that the check below sees the request
    // made by the tap and nothing earlier.
    sent.clear();
    tapButton(page->town()->getChildByTag(GameHomePage::kTavernTag));
    expectOnly(10620, "");
    // The overlay carries the action number whose reply it waits for, which ties it to the request
    // just sent.
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10620);

    deliver(10620, modReply({.offers = {kZhao}}));
    stage.advance(0.2);
    ASSERT_NE(tavern(), nullptr);
    EXPECT_EQ(world->getScreen(screen_tag::GameHomePage), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(tavern()->getScale(), 1.0f);
    EXPECT_EQ(holderTime(0), "01:02:05");
    // The hub's bars for the tavern: the broadcast strip and the bottom menu, no status bar.
    EXPECT_TRUE(at(world->getFormLayer(), {GameWorld::kOperationFormTag})->isVisible());
    EXPECT_FALSE(at(world->getFormLayer(), {GameWorld::kHeadLineFormTag})->isVisible());
}

// One virtual second takes one off the stored value: 3, 2, 1, then FREE at zero. The holder stays
// visible at FREE, and five more seconds must leave the value at 0 instead of taking it below.
TEST_F(GameTavernTest, TheCountdownTicksOnceASecondThenShowsFreeAndStops) {
    open({.secondsEpic = 3});
    EXPECT_EQ(holderTime(0), "00:00:03");
    stage.advance(1.0);
    EXPECT_EQ(holderTime(0), "00:00:02");
    stage.advance(1.0);
    EXPECT_EQ(holderTime(0), "00:00:01");
    stage.advance(1.0);
    EXPECT_EQ(holderTime(0), "FREE");
    EXPECT_TRUE(panelChild(0, GameTavern::kHolderTag)->isVisible());
    stage.advance(5.0);
    EXPECT_EQ(tavern()->getSecondsEpic(), 0);
}

TEST_F(GameTavernTest, TimesAreFormattedWithoutACapOnHours) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // The largest value splits as 596523 * 3600 + 14 * 60 + 7 = 2147483647, so the hours field has
    // to grow past two digits. Zero and negative values both read FREE.
    const Case cases[] = {
        {3725, "01:02:05"}, {90000, "25:00:00"}, {359999, "99:59:59"},        {360000, "100:00:00"}, {59, "00:00:59"},
        {0, "FREE"},        {-20, "FREE"},       {INT32_MAX, "596523:14:07"}, {INT32_MIN, "FREE"},
    };
    // The tavern is opened anew for each case, and the last one stays open: the checks after the
    // loop need INT32_MIN to remain the final entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        open({.secondsEpic = c.seconds});
        EXPECT_EQ(holderTime(0), c.shown);
    }
    // The lowest value ticks without wrapping round.
    stage.advance(2.0);
    EXPECT_EQ(tavern()->getSecondsEpic(), INT32_MIN);
    EXPECT_EQ(holderTime(0), "FREE");
}

TEST_F(GameTavernTest, TheCountdownPausesWhileTheShopOrTheResultIsUpAndGoesOnFromTheStoredValue) {
    open({.secondsEpic = 100, .offers = {kZhao}});
    pressPanel(GameTavern::kDestinyPanel);
    ASSERT_EQ(tavern()->getForGui(), GameTavern::kShopFace);
    // Ten seconds pass on the shop face. Had the countdown run there, 90 would be stored when the
    // panels return.
    stage.advance(10);
    pressSign(GameTavern::kBackSignTag);
    ASSERT_EQ(tavern()->getForGui(), GameTavern::kPanelsFace);
    // Only the half second before the shop's button press ran on the panels.
    EXPECT_EQ(tavern()->getSecondsEpic(), 100);
    EXPECT_EQ(holderTime(0), "00:01:40");
    EXPECT_TRUE(sent.empty());
    stage.advance(1.0);
    EXPECT_EQ(holderTime(0), "00:01:39");

    // A kind 1 reply does not touch the countdown, so 99 is still stored after it. A kind 0 reply
    // does replace it, as the 86400 in the single card test shows.
    deliver(10622, epicReply(1, drawn(1)));
    ASSERT_EQ(tavern()->getForGui(), GameTavern::kResultFace);
    stage.advance(20);
    EXPECT_EQ(tavern()->getSecondsEpic(), 99);
    // Leaving the result rebuilds the panels from the stored seconds and asks the server for
    // nothing, which is why the label has to come from the member and not from a new reply.
    press(barButton(GameTavern::kExitButtonTag));
    EXPECT_EQ(holderTime(0), "00:01:39");
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameTavernTest, ThePanelsDrawTheirKindUnderTheOverlayUnlessTheCardBagIsFull) {
    open();
    for (int panel : {0, 1, 2}) {
        SCOPED_TRACE(panel);
        pressPanel(panel);
        // The body is one byte, the kind of draw, and it equals the panel's index: 0 common, 1
        // single, 2 ten cards.
        expectOnly(10622, panel == 0 ? "00" : panel == 1 ? "01" : "02");
        EXPECT_TRUE(GameGc::isShow());
        EXPECT_EQ(GameGc::getInstance()->getanID(), 10622);
        // The overlay is taken down by hand because no reply arrives here. Left up, it would make
        // the next round's isShow() check pass without a new request.
        GameGc::disappear();
    }
    // The first extend-bag offer goes up over the screen, so the handlers are called as the taps would.
    fillBag();
    using Handler = void (GameTavern::*)(engine::Object*);
    for (Handler handler :
         {&GameTavern::onCommonCallback, &GameTavern::onOneEpicCallback, &GameTavern::onTenEpicCallback}) {
        // Emptying the queue before the call makes the count of one below belong to this handler
        // and not to the previous round.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        (tavern()->*handler)(nullptr);
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(queuedPopups(), 1u);
    }
}

TEST_F(GameTavernTest, ASingleCardShowsTheLargeCardOverTheEffectWithViewContinueAndExit) {
    open();
    GameGc::show(10622);
    deliver(10622,
            epicReply(0, {{.cid = 77, .tableId = 1005, .name = "关羽", .level = 9, .star = 4, .step = 2}}, 86400));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(tavern()->getForGui(), GameTavern::kResultFace);
    // The kind 0 reply brings a new countdown after its card, and 86400 replaces the 3725 the
    // tavern opened with.
    EXPECT_EQ(tavern()->getSecondsEpic(), 86400);
    // This number decides what the continue button does: 1 after a 10622 reply with one card
    // repeats that draw, 0 after a 10621 reply runs the common panel's handler, and 2 after a
    // purchase goes back to the shop.
    EXPECT_EQ(tavern()->getContinueAn(), 1);
    ASSERT_NE(tavern()->cardArea(), nullptr);
    // Cards in the area are tagged with their index in the results, so the single large card is
    // child 0, and the ten-card grid uses 0 to 9.
    engine::Node* large = at(tavern()->cardArea(), {0});
    // The card's step is shown as the number after the plus sign, while its level label exists but
    // is hidden on this face.
    EXPECT_EQ(textOf(at(large, {GameTavern::kNameTag})), "关羽 +2");
    EXPECT_FALSE(at(large, {GameTavern::kLevelTag})->isVisible());
    EXPECT_EQ(large->getContentSize().width, 140);
    // The card sits centred on the area, the bar's three buttons below it.
    const engine::Size area = tavern()->cardArea()->getContentSize();
    // The position is the card's middle: in an area 320 wide it stands at x = 160.
    EXPECT_EQ(large->getPosition(), engine::Point(area.width / 2, area.height / 2));
    EXPECT_EQ(area.width, 320);
    for (int tag : {GameTavern::kViewButtonTag, GameTavern::kContinueButtonTag, GameTavern::kExitButtonTag})
        EXPECT_NE(barButton(tag), nullptr) << tag;

    // The hub's bottom menu is down while the result is up.
    engine::Node* menu = at(world->getFormLayer(), {GameWorld::kOperationFormTag});
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    press(barButton(GameTavern::kViewButtonTag));
    auto* detail = panelOnHub<GameCardsDetail>();
    ASSERT_NE(detail, nullptr);
    // The pointers are compared, not the contents: the view has to show the very card object held
    // in the results.
    EXPECT_EQ(detail->getPTO(), tavern()->results().front().get());
    EXPECT_EQ(detail->getMenuHandlerPriorityAsRewrite(), GameTavern::kPopupPriority);
    // The view covers the face: a tap where the repeat button lies under it reaches the view only.
    press(barButton(GameTavern::kContinueButtonTag));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), detail);
}

TEST_F(GameTavernTest, ContinueAfterACommonDrawSendsKindZeroAgainWithoutTheBagCheck) {
    open();
    deliver(10622, epicReply(0, drawn(1)));
    // The bag is filled after the draw and before the press, so a request going out proves that
    // this path skips the check the panels make.
    fillBag();
    press(barButton(GameTavern::kContinueButtonTag));
    expectOnly(10622, "00");
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10622);
}

TEST_F(GameTavernTest, AfterTheCommonDrawReplyContinueIsTheCommonPanelsDrawWithTheBagCheck) {
    open();
    // The reply to 10621 has its own layout: a 32-bit countdown and then one card, with no kind
    // byte in front. Its seconds go to the common countdown, and the epic one keeps 3725.
    ReplyWriter common;
    common.i32(45);
    test_support::writeCard(common, {.cid = 31, .name = "典韦", .step = 0});
    GameGc::show(10621);
    deliver(10621, common);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(tavern()->getForGui(), GameTavern::kResultFace);
    EXPECT_EQ(tavern()->getSecondsCommon(), 45);
    EXPECT_EQ(tavern()->getSecondsEpic(), 3725);
    EXPECT_EQ(tavern()->getContinueAn(), 0);
    EXPECT_EQ(textOf(at(tavern()->cardArea(), {0, GameTavern::kNameTag})), "典韦 +0");
    press(barButton(GameTavern::kContinueButtonTag));
    // Although the result came from a 10621 reply, continuing sends 10622 with kind 0, the same
    // bytes as a press on panel 0.
    expectOnly(10622, "00");
    GameGc::disappear();
    fillBag();
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    // The handler is called directly, since the extend-bag offer put up by the full bag would lie
    // over the button.
    tavern()->onContinueCallback(nullptr);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(queuedPopups(), 1u);
}

TEST_F(GameTavernTest, TenCardsShowAGridOfFourFourAndTwoWithRepeatButtonsThatCheckTheBag) {
    open();
    deliver(10622, epicReply(2, drawn(10)));
    ASSERT_EQ(tavern()->results().size(), 10u);
    engine::Node* area = tavern()->cardArea();
    ASSERT_NE(area, nullptr);
    std::vector<int> perRow;
    // The set counts distinct heights, so cards of one row must get exactly the same y. Ten cards
    // in rows of four, four and two leave three entries.
    std::set<float> rows;
    for (int i = 0; i < 10; ++i) {
        engine::Node* form = at(area, {i});
        ASSERT_NE(form, nullptr) << i;
        rows.insert(form->getPositionY());
        // The width is cut into eight halves and the cards stand on the odd ones. In an area 320
        // wide the columns are at 40, 120, 200 and 280, and card 5, in column 1, is at 120.
        EXPECT_FLOAT_EQ(form->getPositionX(), area->getContentSize().width / 8 * static_cast<float>(2 * (i % 4) + 1));
    }
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(at(area, {10}), nullptr);

    // The repeat buttons draw one and ten, as the panels do.
    press(barButton(GameTavern::kViewButtonTag));
    // The ten-card face reuses the tags of the single-card bar: the button that views the card
    // there draws one here, and the continue button draws ten.
    expectOnly(10622, "01");
    GameGc::disappear();
    press(barButton(GameTavern::kContinueButtonTag));
    expectOnly(10622, "02");
    GameGc::disappear();
    fillBag();
    for (auto handler : {&GameTavern::onOneRecruitCallback, &GameTavern::onTenRecruitCallback}) {
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        (tavern()->*handler)(nullptr);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(queuedPopups(), 1u);
    }
}

TEST_F(GameTavernTest, DrawRepliesOfOtherKindsOrCutShortLeaveTheResultAsItWas) {
    open();
    deliver(10622, epicReply(1, drawn(1)));
    // This one-card result is the state each case below must leave alone. Its size of one tells it
    // apart from anything a partly read ten-card reply could add.
    ASSERT_EQ(tavern()->results().size(), 1u);
    const ReplyWriter ten = epicReply(2, drawn(10));
    struct Case {
        const char* name;
        ReplyWriter body;
        std::size_t keep;
    };
    // The last column is how many bytes of the body arrive. The kind 7 row arrives whole and is
    // refused for its kind, while the others end too early.
    const Case cases[] = {
        {"cut inside the fifth card", ten, ten.size() - 40},
        {"only the kind", ten, 1},
        {"an empty body", ten, 0},
        {"a kind outside the protocol", ReplyWriter().i8(7).i8(3), SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameGc::show(10622);
        deliver(10622, c.body, c.keep);
        // The overlay has to go even when the reply is refused, or the player would stay locked
        // behind it.
        EXPECT_FALSE(GameGc::isShow());
        ASSERT_EQ(tavern()->results().size(), 1u);
        EXPECT_EQ(tavern()->results()[0]->nickName, "drawn0");
        EXPECT_EQ(tavern()->getSecondsEpic(), 3725);
    }
}

TEST_F(GameTavernTest, AnUnknownKindBeforeAnyDrawShowsAnEmptyResultWhoseViewDoesNothing) {
    open();
    deliver(10622, ReplyWriter().i8(9));
    // An unknown kind still moves the tavern to the result face. With no earlier draw the result
    // list is empty there, so the view handler must check it before taking the first card.
    ASSERT_EQ(tavern()->getForGui(), GameTavern::kResultFace);
    EXPECT_TRUE(tavern()->results().empty());
    engine::Node* area = tavern()->cardArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(at(area, {0}), nullptr);
    press(barButton(GameTavern::kViewButtonTag));
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameTavernTest, TavernRepliesCutShortOrLongerThanSixOffers) {
    // More than six offers: all are read, so the prices after them are right, and six are shown.
    open({.offers = {kZhao, kZhang, kMa, kHuang, kZhao, kZhang, kMa, kHuang}, .refreshPrice = 44});
    // Eight offers arrive and six are kept, but the last two must still be read: the refresh price
    // follows the offers, and stopping at six would take offer bytes for it.
    ASSERT_EQ(tavern()->slots().size(), 6u);
    EXPECT_EQ(tavern()->getRefreshPrice(), 44);
    for (const Destiny_Card& slot : tavern()->slots())
        EXPECT_FALSE(slot.bought);
    // A count byte of 128 or more counts nothing.
    open({.offers = {}, .refreshPrice = 45, .count = 0x90});
    // 0x90 is -112 as a signed byte, so no offer is read and the next value is already the refresh
    // price. The list is still padded, giving six empty places.
    EXPECT_EQ(tavern()->getRefreshPrice(), 45);
    for (const Destiny_Card& slot : tavern()->slots())
        EXPECT_TRUE(slot.bought);

    // A cut reply leaves the freshly opened panels with nothing stored and the overlay gone.
    const ReplyWriter full = modReply({.offers = {kZhao}});
    // The cuts run from one missing byte to almost nothing arriving. The result is the same each
    // time because values are stored once the whole reply has been read, not as they come in.
    for (std::size_t keep : {full.size() - 1, std::size_t{30}, std::size_t{3}}) {
        SCOPED_TRACE(keep);
        GameGc::show(10620);
        deliver(10620, full, keep);
        ASSERT_NE(tavern(), nullptr);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_TRUE(tavern()->slots().empty());
        EXPECT_EQ(tavern()->getSecondsEpic(), 0);
        EXPECT_EQ(holderTime(0), "FREE");
    }
}

TEST_F(GameTavernTest, RepliesWithoutAnOpenTavernAreDropped) {
    // 10620 is left out because that reply opens the tavern by itself. The other four need a
    // tavern to fill.
    for (int action : {10621, 10622, 10623, 10624})
        deliver(action, epicReply(2, drawn(2)));
    EXPECT_EQ(tavern(), nullptr);
    EXPECT_TRUE(sent.empty());
}

// Tests on this fixture start on the shop face with offers in slots 0 to 2 and empty places in
// slots 3 to 5, nothing selected. A failed assertion in SetUp keeps the test body from running on
// another face.
class GameTavernShopTest : public TavernTest {
protected:
    void SetUp() override {
        TavernTest::SetUp();
        open({.offers = {kZhao, kZhang, kMa}});
        pressPanel(GameTavern::kDestinyPanel);
        ASSERT_EQ(tavern()->getForGui(), GameTavern::kShopFace);
    }
};

TEST_F(GameTavernShopTest, SlotsShowTheirPricesAndBoughtPlacesStayEmpty) {
    struct Case {
        int slot;
        const char* price;
    };
    const Case cases[] = {
        {0, "<html><p>forGui/cIcon02<p/><html/>:120"},
        {1, "<html><p>forGui/cIcon03<p/><html/>:5000"},
        {2, "<html><p>forGui/cIcon04<p/><html/>:300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(textOf(at(slotForm(c.slot), {GameTavern::kPriceTag})), c.price);
        EXPECT_NE(at(slotForm(c.slot), {GameTavern::kFormCardTag}), nullptr);
    }
    for (int slot = 3; slot < 6; ++slot) {
        // An empty place still has its form, so it can be tapped and framed. Just the card inside
        // is missing.
        ASSERT_NE(slotForm(slot), nullptr) << slot;
        EXPECT_EQ(at(slotForm(slot), {GameTavern::kFormCardTag}), nullptr) << slot;
    }
    // Three columns, two rows.
    EXPECT_EQ(slotForm(0)->getPositionY(), slotForm(2)->getPositionY());
    // The y axis points up, so the greater y is the upper row: slots 0 to 2 above, 3 to 5 below.
    EXPECT_GT(slotForm(0)->getPositionY(), slotForm(3)->getPositionY());
    EXPECT_EQ(signLine(GameTavern::kRefreshSignTag), "price 30");
    // With no selection the line holds a single space, not an empty string.
    EXPECT_EQ(signLine(GameTavern::kBuySignTag), " ");
}

TEST_F(GameTavernShopTest, SelectingShowsTheCostAndFrameASecondTapOpensTheCardAndBuySendsTheTableId) {
    // A tap on a slot that is not selected moves the selection there and opens nothing. The card
    // view needs a tap on the slot that is already selected.
    tapSlot(1);
    EXPECT_EQ(tavern()->getSelectCur(), 1);
    EXPECT_TRUE(selected(1));
    EXPECT_EQ(signLine(GameTavern::kBuySignTag), "消耗<html><p>forGui/cIcon03<p/><html/>:5000");
    tapSlot(2);
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(1));
    EXPECT_EQ(signLine(GameTavern::kBuySignTag), "消耗<html><p>forGui/cIcon04<p/><html/>:300");
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), nullptr);

    tapSlot(2);
    auto* detail = panelOnHub<GameCardsDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getPTO()->tableId, 1008);
    EXPECT_TRUE(detail->getOperation());
    // The view is taken away first because it covers the face and would catch the press on the buy
    // sign.
    detail->removeFromParent();
    EXPECT_TRUE(sent.empty());

    pressSign(GameTavern::kBuySignTag);
    // The body is the card's table id as four bytes, highest first: 1008 = 3 * 256 + 240, which is
    // 000003f0. The slot's index is not sent.
    expectOnly(10624, "000003f0");
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10624);
    GameGc::disappear();
    fillBag();
    pressSign(GameTavern::kBuySignTag);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameTavernShopTest, ABoughtSlotCanBeSelectedButNotBoughtOrOpened) {
    // The fixture has three offers, so slot 4 is an empty place: it takes the selection and its
    // frame, but has no card to open or buy.
    tapSlot(4);
    EXPECT_EQ(tavern()->getSelectCur(), 4);
    EXPECT_TRUE(selected(4));
    tapSlot(4);
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), nullptr);
    pressSign(GameTavern::kBuySignTag);
    EXPECT_TRUE(sent.empty());
    // Nothing selected yet: buy does nothing either.
    pressSign(GameTavern::kBackSignTag);
    // Going back to the panels and entering again drops the selection of slot 4, which gives the
    // unselected state for the next press.
    pressPanel(GameTavern::kDestinyPanel);
    pressSign(GameTavern::kBuySignTag);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameTavernShopTest, APurchaseMarksTheFirstUnboughtSlotOfThatCardAndContinueReturnsToTheShop) {
    // Slots 0 and 2 now hold the same card, table id 1001, so the purchase has two candidates to
    // mark.
    open({.offers = {kZhao, kZhang, kZhao}});
    pressPanel(GameTavern::kDestinyPanel);
    tapSlot(0);
    pressSign(GameTavern::kBuySignTag);
    expectOnly(10624, "000003e9");
    ReplyWriter bought;
    test_support::writeCard(bought, {.cid = 4001, .tableId = 1001, .name = "赵云"});
    // The reply carries the new card and no slot number. The slot is found by table id 1001, and
    // the search must stop at the first match not yet bought, or both copies would be marked.
    deliver(10624, bought);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(tavern()->getForGui(), GameTavern::kResultFace);
    EXPECT_EQ(tavern()->getContinueAn(), 2);
    EXPECT_EQ(textOf(at(tavern()->cardArea(), {0, GameTavern::kNameTag})), "赵云 +1");
    EXPECT_TRUE(tavern()->slots()[0].bought);
    EXPECT_FALSE(tavern()->slots()[2].bought);

    // Continuing after a purchase is a local step back to the shop, so no request may go out. The
    // forms are built again from the slots, which empties slot 0 and keeps the card in slot 2.
    press(barButton(GameTavern::kContinueButtonTag));
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(tavern()->getForGui(), GameTavern::kShopFace);
    EXPECT_EQ(at(slotForm(0), {GameTavern::kFormCardTag}), nullptr);
    EXPECT_NE(at(slotForm(2), {GameTavern::kFormCardTag}), nullptr);
    // The shop opens again with nothing selected.
    EXPECT_EQ(tavern()->getSelectCur(), -1);
    EXPECT_EQ(signLine(GameTavern::kBuySignTag), " ");
}

TEST_F(GameTavernShopTest, ARefreshShowsOnlyTheNewOffersAndForgetsTheSelection) {
    tapSlot(1);
    pressSign(GameTavern::kRefreshSignTag);
    expectOnly(10623, "");
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10623);
    ReplyWriter refreshed;
    writeOffers(refreshed, {kHuang, kMa, kZhang, kZhao}, -1);
    deliver(10623, refreshed);
    EXPECT_FALSE(GameGc::isShow());
    // Unlike the opening reply, a refresh does not pad the list: four offers give four slots, and
    // slot 4 has no form any more.
    ASSERT_EQ(tavern()->slots().size(), 4u);
    EXPECT_EQ(slotForm(4), nullptr);
    EXPECT_EQ(tavern()->getSelectCur(), -1);
    EXPECT_FALSE(selected(1));
    EXPECT_EQ(signLine(GameTavern::kBuySignTag), " ");
    // Buy takes no offer the player has not picked; the first tap on a slot selects it again.
    pressSign(GameTavern::kBuySignTag);
    EXPECT_TRUE(sent.empty());
    tapSlot(1);
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), nullptr);
    pressSign(GameTavern::kBuySignTag);
    // Slot 1 held table id 1003 before the refresh and holds 1008 now. Sending 000003f0 shows that
    // buy reads the new offers.
    expectOnly(10624, "000003f0");

    // A cut refresh keeps the offers on screen.
    GameGc::show(10623);
    deliver(10623, refreshed, refreshed.size() - 2);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(tavern()->slots().size(), 4u);
    // 1009 is the first card of the refresh that arrived whole, so the cut one has not emptied or
    // replaced the list.
    EXPECT_EQ(tavern()->slots()[0].card->tableId, 1009);
}

TEST_F(GameTavernShopTest, WithTheRefreshItemTheLineShowsItsEscapedNameAndCount) {
    // Owning the item with table id 178 changes the refresh line from the price to the item's name
    // and count. Loading it alone does not redraw the shop, so the refresh reply below is what
    // brings the new line.
    loadItems({{.gid = 61, .tableId = 178, .type = 2, .name = "<b>刷新令", .sums = 3}});
    ReplyWriter refreshed;
    writeOffers(refreshed, {kHuang}, -1);
    deliver(10623, refreshed);
    // The angle brackets become their full-width forms, so the name cannot be read as markup by
    // the label. The literal is split before the b because a hex escape would otherwise take that
    // letter as another digit.
    EXPECT_EQ(signLine(GameTavern::kRefreshSignTag), "\xEF\xBC\x9C"
                                                     "b\xEF\xBC\x9E刷新令:3");
}

TEST_F(GameTavernTest, ADrawResultClosesAnOpenDungeonOrArenaMenu) {
    open();
    // The second round delivers its reply while the result face is already up, so the menu has to
    // be closed by each draw reply and not just by the change of face.
    for (int kind : {GameWorld::kMenuDungeon, GameWorld::kMenuArena}) {
        SCOPED_TRACE(kind);
        if (kind == GameWorld::kMenuDungeon)
            world->setLanchingCopyFB(true);
        else
            world->setLanchingAthletics(true);
        deliver(10622, epicReply(1, drawn(1)));
        EXPECT_FALSE(world->getCurPopuLayer(kind));
    }
}

TEST_F(GameTavernTest, TheTutorialFindsThePanelsAndTheExitAndIsCalledAtItsSteps) {
    TutorialGuideDouble tutorial;
    tutorial.standAt(GuideStep::Step9_2);
    open();
    // The empty point is the node's own anchor, so this gives the anchor's place in world
    // coordinates, the space the tutorial's rectangles are compared in.
    auto centreOf = [](engine::Node* node) { return node->convertToWorldSpaceAR(engine::Point()); };
    for (auto [slot, panel] : {std::pair{GuideSlot::TavernCommonRecruit9_3, 0},
                               {GuideSlot::TavernCommonRecruit14_3, 0},
                               {GuideSlot::TavernRecruitPanel1, 1},
                               {GuideSlot::TavernRecruitPanel2, 2}})
        EXPECT_TRUE(tutorial.rect(slot).containsPoint(centreOf(tavern()->recruitPanel(panel))))
            << testing::PrintToString(slot);
    // The guide has to stand at the step before the event, since the tavern calls it while
    // handling the reply or the press.
    tutorial.standAt(GuideStep::Step9_5);
    deliver(10622, epicReply(0, drawn(1)));
    EXPECT_TRUE(
        tutorial.rect(GuideSlot::TavernResultExit9_6).containsPoint(centreOf(barButton(GameTavern::kExitButtonTag))));
    tutorial.standAt(GuideStep::Step9_7);
    press(barButton(GameTavern::kExitButtonTag));
    tutorial.standAt(GuideStep::Step14_5);
    deliver(10622, epicReply(1, drawn(1)));
    // The order is that of the events: opening at 9_2 enters 9_3, the draw at 9_5 enters 9_6, the
    // exit at 9_7 enters 9_8, and the draw at 14_5 enters 14_6.
    EXPECT_EQ(tutorial.entered(), (std::vector<GuideStep>{GuideStep::Step9_3, GuideStep::Step9_6, GuideStep::Step9_8,
                                                          GuideStep::Step14_6}));
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameTavern"}));
}

// A design 360 points wide and 568 tall: the spacing unit is (568 - 480) / 8 = 11 points and the side
// panels move 10 points towards the middle. Without art every picture keeps its fallback size.
class GameTavernLayoutTest : public TavernTest {
protected:
    GameTavernLayoutTest() : TavernTest(720, 1136, 360, 568) {}
    // A null node ends this helper with a failure before it is read, but the calling test goes on.
    // The tolerance of 0.01 absorbs rounding in positions made from thirds and sixteenths.
    static void expectAt(engine::Node* node, float x, float y) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), y, 0.01f);
    }
};

TEST_F(GameTavernLayoutTest, EachFaceSitsWhereTheSpacingUnitPutsIt) {
    open({.offers = {kZhao, kZhang, kMa, kHuang}});
    engine::Node* content = tavern()->content();
    EXPECT_EQ(content->getContentSize(), engine::Size(360, 489));
    // The content is placed by its middle and reaches the top of the screen: 568 - 489 / 2 =
    // 323.5, which leaves 79 points free at the bottom.
    expectAt(content, 180, 323.5f);
    expectAt(at(content, {GameTavern::kStripTag}), 180, 454);
    EXPECT_EQ(at(content, {GameTavern::kPanelLayerTag})->getContentSize().height, 435);
    // Panel 0 (130 tall with its cost line) 11 under the top, the pair 11 under it, the shop 11 lower.
    expectAt(tavern()->recruitPanel(0), 180, 359);
    // The side panels start from the quarter points 90 and 270 and move in by 10. Their middle
    // follows from panel 0: 359 - 65 - 11 - 65 = 218.
    expectAt(tavern()->recruitPanel(1), 100, 218);
    expectAt(tavern()->recruitPanel(2), 260, 218);
    expectAt(tavern()->recruitPanel(GameTavern::kDestinyPanel), 180, 102);

    deliver(10622, epicReply(2, drawn(10)));
    // On the result face the content takes the full height, as the hub's bottom menu is down.
    EXPECT_EQ(content->getContentSize(), engine::Size(360, 568));
    expectAt(at(content, {GameTavern::kTitleTag}), 180, 513);
    engine::Node* area = tavern()->cardArea();
    EXPECT_EQ(area->getContentSize(), engine::Size(320, 388));
    expectAt(area, 180, 101);
    expectAt(at(area, {0}), 40, 388 - 56.5f - 24.25f);
    // Card 9 is in row 2, column 1: x is 3 * 40 = 120, and y is 388 - 282.5 - 24.25 = 81.25. Rows
    // stand at 1, 3 and 5 times 56.5, so they are 113 apart.
    expectAt(at(area, {9}), 120, 388 - 5 * 56.5f - 24.25f);
    expectAt(tavern()->bar(), 180, 56);

    // The shop is entered from the panels, so the result face has to be left first.
    press(barButton(GameTavern::kExitButtonTag));
    pressPanel(GameTavern::kDestinyPanel);
    GameTableView* table = tavern()->slotTable();
    EXPECT_EQ(table->getContentSize(), engine::Size(320, 334));
    expectAt(table, 180, 101);
    // This is half the distance between two rows: 334 / 6 + 20 is about 75.67. Slot 0 sits one of
    // these below the top and slot 5 three, each lowered by a further 334 / 16, giving about
    // 237.46 and 86.13.
    const float third = 334.0f / 6 + 20;
    expectAt(slotForm(0), 320.0f / 6, 334 - third - 334.0f / 16);
    expectAt(slotForm(5), 320.0f / 6 * 5, 334 - 3 * third - 334.0f / 16);
    expectAt(tavern()->bar(), 180, 36);
}

} // namespace
