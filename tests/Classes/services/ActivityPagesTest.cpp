// The events screen's altar, VIP gift, month card, VIP privileges and exchange pages on the real hub,
// opened from a 10180 reply: the claim buttons follow the server's states, the requests' exact bytes, the
// pushes, the VIP arrows at 0 and 15, the exchange tabs in id order and the month card's buy button that
// opens top-up and orders nothing.
#include "ShopTestSupport.h"

#include "services/ActivityExchangeForms.h"
#include "services/ActivityPrivilegeForm.h"
#include "services/ActivityRewardForms.h"
#include "services/GameActivity.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "model/GameData.h"
#include "model/records/ActivityData.h"

#include "engine/ScrollView.h"

#include "support/Hex.h"

#include <map>

namespace test_support {

// Turns small specs into 10180 replies, opens the events screen on a chosen page and checks its
// buttons, its texts and the requests sent. A spec goes through eventsPagesReply into the global
// model; openOn then returns home, enters the events screen and selects the tab. Because the model
// outlives the screen, a page can be reopened without a new reply, and the derived fixtures
// deliver their record once in SetUp. Lookups start from the live page body, so they still hold
// after a page change.
struct ExchangeRowSpec {
    int kind;
    int id;
    std::string name;
    int times;
    int maxTimes = 5;
};

struct ExchangeSpec {
    int id;
    std::string title;
    std::vector<ExchangeRowSpec> rows;
};

// By default the three single claims stand at state 1, so their buttons are enabled, while
// privileges and exchanges are empty. A test names only the parts it depends on.
struct EventsSpec {
    int tabs = 8;
    int source = 1;
    int vipGift = 1;
    int monthCard = 1;
    int vipGiftRewards = 2;
    int monthCardRewards = 1;
    // VIP level -> state; every level gets one reward.
    std::map<int, int> privileges;
    std::vector<ExchangeSpec> exchanges;
};

// A 10180 body written from its byte layout.
inline ReplyWriter eventsPagesReply(const EventsSpec& spec) {
    ReplyWriter w;
    w.i8(spec.tabs);
    for (int i = 0; i < spec.tabs; ++i)
        w.i8(i + 1).i32(i).i8(1).i32(0).str("活动" + std::to_string(i));
    // The lottery has no cards and the board no lines, but their counts and texts are still
    // written: the layout is positional, and leaving one out would shift the fields after it.
    w.i8(0).str("costStr").i8(0);
    w.str("title").i8(0).str("").str("").str("").str("");
    w.i8(spec.source).i8(spec.vipGift).i8(spec.vipGiftRewards);
    for (int i = 0; i < spec.vipGiftRewards; ++i)
        w.reward(1, "金币", 1000);
    w.i8(spec.monthCard).i8(spec.monthCardRewards);
    for (int i = 0; i < spec.monthCardRewards; ++i)
        w.reward(0, "元宝", 100);
    // The map writes its levels in ascending order. A level's reward is 100 * (level + 1), so
    // level 3 gets 400. Here the state precedes a four-byte level, while the 10194 message carries
    // the level first, in one byte.
    w.i8(static_cast<int>(spec.privileges.size()));
    for (auto [level, state] : spec.privileges)
        w.i8(state).i32(level).i8(1).reward(1, "金币", 100 * (level + 1));
    // Offers go out in the order the spec lists them, which lets a test send a higher id before a
    // lower one.
    w.i8(static_cast<int>(spec.exchanges.size()));
    for (const ExchangeSpec& offer : spec.exchanges) {
        w.i8(offer.id).str(offer.title).str("content").i8(static_cast<int>(offer.rows.size()));
        for (const ExchangeRowSpec& row : offer.rows) {
            w.i8(row.kind).i32(row.id).str(row.name);
            // This count has to agree with the reward written below it. Kind 0 writes 0 and no
            // reward; another kind writes 1 and one reward.
            w.i8(row.kind != 0 ? 1 : 0);
            if (row.kind != 0)
                w.reward(1, "强化石", 10);
            w.i8(1).reward(1, "青釭剑", 1);
            w.i8(row.times).i8(row.maxTimes).str("条件");
        }
    }
    return w;
}

class ActivityPagesTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        registerGameActivityScreen();
        // Makes the player VIP level 3, the level the privilege page is expected to open at.
        deliver(10109, vipReply(3, 300, 1000));
    }
    // The events screen as the hub opens it, on page `page` as the event bar selects it.
    GameActivity* openOn(const EventsSpec& spec, int page) {
        deliver(10180, eventsPagesReply(spec));
        return openOn(page);
    }
    // Reopens the screen from home on the record already in the model. It gives null when the
    // screen or its tab row is missing, so callers assert on the result before reaching into the
    // page.
    GameActivity* openOn(int page) {
        goHome();
        world->gotoActivity(GameData::getInstance()->activityData.get());
        stage.advance(0.3);
        GameActivity* screen = events();
        if (screen == nullptr || screen->tabRow() == nullptr)
            return nullptr;
        // Page 0 is not selected here; it relies on the screen opening there.
        if (page != 0)
            screen->tabRow()->setMenuItemSelected(page, true);
        stage.frame();
        // Drops what opening the screen sent, so a test's first entry in sent belongs to its own
        // tap.
        sent.clear();
        return screen;
    }
    GameActivity* events() const { return world->openScreen<GameActivity>(); }
    engine::Node* body() const { return events() != nullptr ? events()->pageBody() : nullptr; }
    Button* button(std::initializer_list<int> path) const { return dynamic_cast<Button*>(at(body(), path)); }
    void tapAndWait(engine::Node* node) {
        tapButton(node);
        stage.advance(0.3);
    }
    // Reads the level from the panel on display, not from the model, which keeps no browsing
    // position in these tests.
    int shownLevel() const { return privilege_form::shownLevel(at(body(), {privilege_form::kPanelTag})); }
    ActivityData& model() const { return *GameData::getInstance()->activityData; }
};

namespace {

// Describes one claim button and its messages, so the same checks run over three pages.
struct ClaimPage {
    int page;
    // An initializer_list only refers to its tags. The array behind it lives as long as the table,
    // because the table is a namespace-scope aggregate initialised with braces.
    std::initializer_list<int> claim;
    int request;
    // The state message the server answers or pushes; the claim reply itself when it is the same.
    int stateMessage;
    // A pointer to member, read as model().*c.field, lets one loop check a different status on
    // each page.
    std::int8_t ActivityData::*field;
};

// The altar's reply 10186 is itself the state message. The VIP gift and the month card answer
// their claims with 10188 and 10193, while their states travel in 10187 and 10189.
const ClaimPage kClaimPages[] = {
    {GameActivity::kSourcePage, {activity_forms::kSourceClaimTag}, 10186, 10186, &ActivityData::sourceStatus},
    {GameActivity::kVipGiftPage,
     {activity_forms::kVipPanelTag, activity_forms::kPanelClaimTag},
     10188,
     10187,
     &ActivityData::vipGiftStatus},
    {GameActivity::kMonthCardPage,
     {activity_forms::kMonthPanelTag, activity_forms::kPanelClaimTag},
     10193,
     10189,
     &ActivityData::monthCardStatus},
};

// State 7 shows that the button compares with 1 and does not accept just any nonzero state.
TEST_F(ActivityPagesTest, OnlyStateOneEnablesAClaim) {
    for (const ClaimPage& c : kClaimPages)
        for (auto [state, enabled] :
             {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}, std::pair{7, false}}) {
            SCOPED_TRACE(testing::Message() << "page " << c.page << " state " << state);
            EventsSpec spec;
            spec.source = spec.vipGift = spec.monthCard = state;
            ASSERT_NE(openOn(spec, c.page), nullptr);
            ASSERT_NE(button(c.claim), nullptr);
            EXPECT_EQ(!button(c.claim)->isDisabled(), enabled);
        }
}

TEST_F(ActivityPagesTest, AClaimSendsItsEmptyRequestAndTheStateMessageDisablesIt) {
    for (const ClaimPage& c : kClaimPages) {
        SCOPED_TRACE(c.page);
        ASSERT_NE(openOn(EventsSpec{}, c.page), nullptr);
        tapAndWait(button(c.claim));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].action, c.request);
        EXPECT_EQ(sent[0].body, "") << "no body";
        // The waiting overlay carries the id of the request just sent.
        EXPECT_EQ(GameGc::getInstance()->getanID(), c.request);

        deliver(c.request, ReplyWriter().i8(2));
        // Skipped for the altar, whose claim reply above has already delivered state 2.
        if (c.stateMessage != c.request)
            deliver(c.stateMessage, ReplyWriter().i8(2));
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(model().*c.field, 2);
        EXPECT_TRUE(button(c.claim)->isDisabled());
        // A state pushed later enables it again.
        deliver(c.stateMessage, ReplyWriter().i8(1));
        EXPECT_FALSE(button(c.claim)->isDisabled());
        // An empty body has no state byte to read. The status was set to 1 just before, so a
        // default 0 written by the handler would show.
        deliver(c.stateMessage, ReplyWriter());
        EXPECT_EQ(model().*c.field, 1) << "a short message changes nothing";
    }
}

TEST_F(ActivityPagesTest, StatesThatCameWhileClosedShowWhenTheScreenOpens) {
    EventsSpec spec;
    // Starting from 0 means an enabled button can only come from the messages delivered below.
    spec.source = spec.vipGift = spec.monthCard = 0;
    spec.privileges = {{3, 0}};
    deliver(10180, eventsPagesReply(spec));
    for (int id : {10186, 10187, 10189})
        deliver(id, ReplyWriter().i8(1));
    deliver(10194, ReplyWriter().i8(3).i8(1));
    // Level 9 is absent from the record, and the handler must look it up without inserting it, as
    // operator[] on the map would.
    deliver(10194, ReplyWriter().i8(9).i8(1));
    EXPECT_EQ(model().privilegeStatus.count(9), 0u) << "a level the map does not hold";
    for (const ClaimPage& c : kClaimPages) {
        // Opens without a spec: another 10180 would write the old zero states over the ones just
        // delivered.
        ASSERT_NE(openOn(c.page), nullptr);
        EXPECT_FALSE(button(c.claim)->isDisabled()) << c.page;
    }
    ASSERT_NE(openOn(GameActivity::kPrivilegePage), nullptr);
    EXPECT_FALSE(button({privilege_form::kPanelTag, privilege_form::kClaimTag})->isDisabled());
}

TEST_F(ActivityPagesTest, RewardPanelsShowTheirIconsAndOnlyTheMonthCardItsDays) {
    EventsSpec spec;
    // With no VIP gift rewards, the second half of the test can look for a panel without a strip,
    // while the month card keeps its one reward of 100.
    spec.vipGiftRewards = 0;
    ASSERT_NE(openOn(spec, GameActivity::kMonthCardPage), nullptr);
    engine::Node* panel = at(body(), {activity_forms::kMonthPanelTag});
    auto* strip = dynamic_cast<engine::ScrollView*>(at(panel, {activity_forms::kPanelStripTag}));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(textOf(at(strip->getContainer(), {0, activity_forms::kIconCountTag})), "X100");
    EXPECT_EQ(textOf(at(strip->getContainer(), {0, activity_forms::kIconNameTag})), "元宝");
    engine::Node* days = at(panel, {activity_forms::kPanelDaysTag});
    ASSERT_NE(days, nullptr);
    EXPECT_TRUE(days->isVisible());

    // Same record, other page: the days node exists here too and is only hidden.
    ASSERT_NE(openOn(GameActivity::kVipGiftPage), nullptr);
    panel = at(body(), {activity_forms::kVipPanelTag});
    EXPECT_EQ(at(panel, {activity_forms::kPanelStripTag}), nullptr) << "no rewards, no strip";
    EXPECT_FALSE(at(panel, {activity_forms::kPanelDaysTag})->isVisible());
    // The claim follows its state alone, so an empty reward list leaves it enabled.
    EXPECT_FALSE(button({activity_forms::kVipPanelTag, activity_forms::kPanelClaimTag})->isDisabled());
}

TEST_F(ActivityPagesTest, TheMonthCardsBuyButtonOpensTopupAndOrdersNothing) {
    ASSERT_NE(openOn(EventsSpec{}, GameActivity::kMonthCardPage), nullptr);
    tapAndWait(button({activity_forms::kMonthBuyTag}));
    EXPECT_NE(topup(), nullptr);
    EXPECT_TRUE(sent.empty()) << "no order, no claim";
    // The SDK stub is checked as well as sent, since a payment call would not appear among the
    // server requests.
    EXPECT_EQ(platform::KavoSdkStub::count("pay"), 0u);
}

// Holds levels 0 to 15 with a gap at 7. Only levels 1 and 3 are claimable, so a button that
// follows the wrong level is noticed.
class ActivityPrivilegeTest : public ActivityPagesTest {
protected:
    void SetUp() override {
        ActivityPagesTest::SetUp();
        EventsSpec spec;
        for (int level = 0; level <= 15; ++level)
            spec.privileges[level] = level == 1 || level == 3 ? 1 : 0;
        spec.privileges.erase(7);
        deliver(10180, eventsPagesReply(spec));
    }
    void arrow(int tag) { tapAndWait(button({privilege_form::kPanelTag, tag})); }
    Button* claim() const { return button({privilege_form::kPanelTag, privilege_form::kClaimTag}); }
};

TEST_F(ActivityPrivilegeTest, OpensAtThePlayersLevelAndTheArrowsStopAtZeroAndFifteen) {
    ASSERT_NE(openOn(GameActivity::kPrivilegePage), nullptr);
    EXPECT_EQ(shownLevel(), 3);
    EXPECT_FALSE(claim()->isDisabled());
    // From level 3 the left arrow gives 2, 1 and 0, and the fourth tap stays at 0.
    for (int expected : {2, 1, 0, 0}) {
        arrow(privilege_form::kLeftTag);
        EXPECT_EQ(shownLevel(), expected);
    }
    // Fifteen taps lead from 0 to 15; the other two must have no effect.
    for (int i = 0; i < 17; ++i)
        arrow(privilege_form::kRightTag);
    EXPECT_EQ(shownLevel(), 15);
    EXPECT_EQ(
        textOf(at(body(), {privilege_form::kPanelTag, privilege_form::kTitleTag, privilege_form::kTitleDigitsTag})),
        "15");
    EXPECT_TRUE(sent.empty());
}

TEST_F(ActivityPrivilegeTest, AClaimSendsTheLevelShownAndItsReplyKeepsItDisabled) {
    ASSERT_NE(openOn(GameActivity::kPrivilegePage), nullptr);
    // Two steps down from 3 reach level 1, which is claimable but not the player's own level. The
    // body 01 below therefore proves that the level shown is sent.
    arrow(privilege_form::kLeftTag);
    arrow(privilege_form::kLeftTag);
    ASSERT_EQ(shownLevel(), 1);
    tapAndWait(claim());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, 10194);
    EXPECT_EQ(sent[0].body, hexString("01"));

    deliver(10194, ReplyWriter().i8(1).i8(2));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_TRUE(claim()->isDisabled());
    // Going to level 2 and back draws level 1 again, so its disabled state has to come from the
    // model.
    arrow(privilege_form::kRightTag);
    arrow(privilege_form::kLeftTag);
    EXPECT_TRUE(claim()->isDisabled()) << "also after browsing away and back";

    // A level the model does not hold: nothing changes, the overlay still goes.
    GameGc::show(10194);
    deliver(10194, ReplyWriter().i8(7).i8(1));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(model().privilegeStatus.count(7), 0u);
}

TEST_F(ActivityPrivilegeTest, ALevelMissingFromTheMapsShowsAnEmptyDisabledPackage) {
    ASSERT_NE(openOn(GameActivity::kPrivilegePage), nullptr);
    // Three steps from level 3 reach 6, the last level before the gap.
    for (int i = 0; i < 3; ++i)
        arrow(privilege_form::kRightTag);
    ASSERT_EQ(shownLevel(), 6);
    EXPECT_NE(at(body(), {privilege_form::kPanelTag, privilege_form::kStripTag}), nullptr);
    arrow(privilege_form::kRightTag);
    ASSERT_EQ(shownLevel(), 7);
    EXPECT_EQ(at(body(), {privilege_form::kPanelTag, privilege_form::kStripTag}), nullptr);
    EXPECT_TRUE(claim()->isDisabled());
    arrow(privilege_form::kRightTag);
    EXPECT_NE(at(body(), {privilege_form::kPanelTag, privilege_form::kStripTag}), nullptr) << "level 8 again";
}

class ActivityExchangeTest : public ActivityPagesTest {
protected:
    void SetUp() override {
        ActivityPagesTest::SetUp();
        EventsSpec spec;
        // Sent with the higher id first: the tabs still follow the ids.
        spec.exchanges = {{9, "九号", {{0, 901, "礼包", 1}}}, {4, "四号", {{0, 401, "单换", 2}, {1, 402, "合成", 0}}}};
        deliver(10180, eventsPagesReply(spec));
    }
    // Exchange rows sit in the page's operations node, not in its body. The result is null when
    // that node is not a scroll view; the screen itself must be open.
    engine::Node* row(int i) const {
        auto* list = dynamic_cast<engine::ScrollView*>(events()->pageOperations());
        return list != nullptr ? at(list->getContainer(), {i}) : nullptr;
    }
};

TEST_F(ActivityExchangeTest, TabsFollowTheOfferIdsAndAnExchangeSendsOfferAndRow) {
    // Offer 9 was sent first but has the second tab, after offer 4.
    ASSERT_NE(openOn(GameActivity::kFirstExchangePage + 1), nullptr);
    EXPECT_EQ(textOf(at(body(), {exchange_form::kTitleTag})), "九号");
    ASSERT_NE(openOn(GameActivity::kFirstExchangePage), nullptr);
    EXPECT_EQ(textOf(at(body(), {exchange_form::kTitleTag})), "四号");
    EXPECT_EQ(textOf(at(row(0), {exchange_form::kSingleUsesTag})), "剩余2/5次");
    auto* combine = dynamic_cast<Button*>(at(row(1), {exchange_form::kComboButtonTag}));
    ASSERT_NE(combine, nullptr);
    EXPECT_TRUE(combine->isDisabled()) << "no uses left";

    tapAndWait(at(row(0), {exchange_form::kSingleButtonTag}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, 10185);
    // One byte for offer 4, then row 401 as four big-endian bytes: 0x191 is 256 + 145.
    EXPECT_EQ(sent[0].body, hexString("04 00 00 01 91"));

    // Offer 4, row 401, no uses left of 5, then the new condition text.
    deliver(10185, ReplyWriter().i8(4).i32(401).i8(0).i8(5).str("已用完"));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(textOf(at(row(0), {exchange_form::kSingleUsesTag})), "剩余0/5次");
    EXPECT_TRUE(dynamic_cast<Button*>(at(row(0), {exchange_form::kSingleButtonTag}))->isDisabled());
}

TEST_F(ActivityExchangeTest, AReplyForAnUnknownOfferOrRowOrCutShortChangesNothing) {
    ASSERT_NE(openOn(GameActivity::kFirstExchangePage), nullptr);
    // In turn: offer 5 does not exist, row 999 is not in offer 4, and the last body ends before
    // the maximum and the text. Each carries 0 uses, so a reply applied by mistake would change
    // the 2 checked below.
    const ReplyWriter replies[] = {ReplyWriter().i8(5).i32(401).i8(0).i8(5).str("x"),
                                   ReplyWriter().i8(4).i32(999).i8(0).i8(5).str("x"),
                                   ReplyWriter().i8(4).i32(401).i8(0)};
    for (const ReplyWriter& reply : replies) {
        GameGc::show(10185);
        deliver(10185, reply);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(exchange_form::rowOf(*model().exchanges.at(4), 401)->times, 2);
    }
    EXPECT_EQ(textOf(at(row(0), {exchange_form::kSingleUsesTag})), "剩余2/5次");
}

} // namespace

} // namespace test_support
