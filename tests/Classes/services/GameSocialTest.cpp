// The friends screen opened through the hub over the model's friends from a 10170 reply: the four tabs,
// every request with its exact bytes (buttons tapped where they are drawn), the search flag and the text
// a search may carry, the replies that change rows and the model, and replies that run short.
#include "SocialTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "hub/GameHomePage.h"

#include "engine/EditBox.h"

#include "support/Hex.h"

using namespace test_support;

namespace {

// Plays the game server against the friends screen: each test opens it, then feeds it replies
// through deliver or taps buttons found by tag, and reads back the rows, the recorded requests and
// the model. The tests lean on shared state: the sent list, the single GameGc wait and the model's
// friends record. Order counts, because rows belong to the tab being shown: a tab is selected
// before its buttons are looked up, and sent is cleared before a check that nothing, or just one
// request, went out.
class GameSocialTest : public SocialTest {};

TEST_F(GameSocialTest, TheFriendsTabListsFriendsInAscendingIdWithTheGiftCount) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(social()->getSelectType(), GameSocial::kFriends);
    EXPECT_EQ(social()->getPlayerID(), 10001);
    EXPECT_EQ(rowNames(), "关羽 小乔 ");
    engine::Node* first = content(0);
    EXPECT_EQ(textOf(at(first, {GameSocial::kIdTag})), "10033");
    // The row carries its player id in a hidden label, so the tests can read which friend a row
    // stands for although the player doesn't see the number.
    EXPECT_FALSE(at(first, {GameSocial::kIdTag})->isVisible());
    EXPECT_EQ(textOf(at(first, {GameSocial::kCombatTag, 0})), "战力:7000");
    EXPECT_EQ(textOf(at(first, {GameSocial::kLevelTag, 0})), "等级:22");
    EXPECT_EQ(giftCount(), richNumber(20));
    EXPECT_EQ(at(panel(), {GameSocial::kSearchTag}), nullptr);

    selectTab(GameSocial::kRequests);
    EXPECT_EQ(rowNames(), "黄忠 ");
    // A request row holds the id of the request, 77, and not the player's id. Agree and refuse
    // send this number.
    EXPECT_EQ(textOf(at(content(0), {GameSocial::kApplyIdTag})), "77");
    selectTab(GameSocial::kStrangers);
    EXPECT_NE(social()->searchBox(), nullptr);
    EXPECT_EQ(textOf(at(panel(), {GameSocial::kSearchTag, GameSocial::kOwnIdTag})), "我的ID:10001");
    EXPECT_EQ(rowNames(), "");
    selectTab(GameSocial::kGifts);
    EXPECT_EQ(rowNames(), "关羽 小乔 ");
    // 小乔's gift is collected already.
    EXPECT_FALSE(rowButton(0, GameSocial::kSecondButtonTag)->isDisabled());
    EXPECT_TRUE(rowButton(1, GameSocial::kSecondButtonTag)->isDisabled());
    // Switching through the four tabs asks the server for nothing; the lists come from what the
    // model already holds.
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameSocialTest, EveryButtonSendsItsRequestUnderItsOwnWait) {
    ASSERT_NE(open(), nullptr);
    // The strangers tab starts empty, so the "add" case needs this list first. Its row 1 is then
    // 10062, which is 0000274E in the expected body.
    deliver(10171, strangersReply({{10061, "张飞"}, {10062, "赵云"}}));
    struct Case {
        const char* what;
        int tab;
        // The button is a function and not a node because the rows change with the tab: it is
        // looked up after selectTab, when the row it names exists.
        std::function<engine::Node*()> button;
        int action;
        const char* body;
    };
    // Ids travel as four bytes, high byte first: 10047 is 0000273F and 10033 is 00002731. An
    // answer to a request is a one-byte count, then the request id and a decision byte, so "01
    // 0000004D 01" refuses request 77 and a last byte of 00 agrees to it.
    const Case cases[] = {
        {"give", GameSocial::kFriends, [this] { return rowButton(1, GameSocial::kFirstButtonTag); }, 10173, "0000273F"},
        {"one-key", GameSocial::kFriends, [this] { return barButton(GameSocial::kOneKeyTag); }, 10175, ""},
        {"more", GameSocial::kStrangers, [this] { return barButton(GameSocial::kBarButtonTag); }, 10171, ""},
        {"add", GameSocial::kStrangers, [this] { return rowButton(1, GameSocial::kFirstButtonTag); }, 10179,
         "0000274E"},
        {"agree", GameSocial::kRequests, [this] { return rowButton(0, GameSocial::kFirstButtonTag); }, 10176,
         "01 0000004D 00"},
        {"refuse", GameSocial::kRequests, [this] { return rowButton(0, GameSocial::kSecondButtonTag); }, 10176,
         "01 0000004D 01"},
        {"gift give", GameSocial::kGifts, [this] { return rowButton(0, GameSocial::kFirstButtonTag); }, 10173,
         "00002731"},
        {"collect", GameSocial::kGifts, [this] { return rowButton(0, GameSocial::kSecondButtonTag); }, 10174,
         "00002731"},
        {"gift one-key", GameSocial::kGifts, [this] { return barButton(GameSocial::kOneKeyTag); }, 10175, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No reply is delivered in this loop, so the wait of the previous case is closed by hand
        // before the next tap.
        GameGc::disappear();
        selectTab(c.tab);
        sent.clear();
        tapButton(c.button());
        // The whole list is compared, so a second request sent by the same tap would fail here as
        // well.
        ASSERT_EQ(sentActions(), std::vector<int>{c.action});
        EXPECT_EQ(sent.back().body, hexString(c.body));
        EXPECT_EQ(GameGc::getInstance()->getanID(), c.action);
        stage.advance(0.3);
    }
}

TEST_F(GameSocialTest, AgreeAllAndRefuseAllAnswerEveryRequestInAscendingIdAndNoneWithNoRequest) {
    // Each applicant is player id, name and request id. The two ids are given in different orders
    // on purpose of the check below: by player id the request ids run 9, 2, 5.
    ASSERT_NE(open({}, {{10090, "甲", 5}, {10052, "乙", 9}, {10060, "丙", 2}}), nullptr);
    selectTab(GameSocial::kRequests);
    EXPECT_EQ(rowNames(), "乙 丙 甲 ");
    tapButton(requestBarButton(0));
    ASSERT_NE(lastSent(10176), nullptr);
    // The entries follow the rows, which are sorted by player id, and not the request ids: 10052
    // gives 9, 10060 gives 2 and 10090 gives 5.
    EXPECT_EQ(lastSent(10176)->body, hexString("03 00000009 00 00000002 00 00000005 00"));
    GameGc::disappear();
    stage.advance(0.3);
    tapButton(requestBarButton(1));
    EXPECT_EQ(lastSent(10176)->body, hexString("03 00000009 01 00000002 01 00000005 01"));

    GameGc::disappear();
    ASSERT_NE(open({}, {}), nullptr);
    selectTab(GameSocial::kRequests);
    sent.clear();
    tapButton(requestBarButton(0));
    // With no applicants the button still sends a request; its body is just the count byte 00.
    ASSERT_NE(lastSent(10176), nullptr);
    EXPECT_EQ(lastSent(10176)->body, hexString("00"));
}

TEST_F(GameSocialTest, TheSearchFlagIsOneForDigitsOnly) {
    struct Case {
        std::string text;
        const char* body;
    };
    // A body is the flag byte, a two-byte length and the text in UTF-8. The length counts bytes
    // and not characters, so the two characters of 张飞 give 0006.
    const Case cases[] = {
        {"10061", "01 0005 3130303631"},
        {"zhangfei", "00 0008 7A68616E67666569"},
        {"", "00 0000"},
        {"100a", "00 0004 31303061"},
        {"张飞", "00 0006 E5BCA0E9A39E"},
        // Full-width digits are not the decimal digits.
        {"１２", "00 0006 EFBC91EFBC92"},
    };
    ASSERT_NE(open(), nullptr);
    selectTab(GameSocial::kStrangers);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        type(c.text);
        sent.clear();
        tapButton(searchButton());
        ASSERT_NE(lastSent(10172), nullptr);
        EXPECT_EQ(lastSent(10172)->body, hexString(c.body));
        EXPECT_EQ(GameGc::getInstance()->getanID(), 10172);
        // An empty list answers the search, so each case ends with its reply before the next text
        // is typed.
        deliver(10172, strangersReply({}));
        stage.advance(0.3);
    }
}

TEST_F(GameSocialTest, TheSearchBoxTakesSixteenCharactersAndTextItCannotSendSendsNothing) {
    ASSERT_NE(open(), nullptr);
    selectTab(GameSocial::kStrangers);
    type(std::string(15, '1') + "张飞");
    // The limit counts characters and not bytes: fifteen digits and 张 make sixteen characters in
    // eighteen bytes, and 飞 is dropped.
    EXPECT_EQ(social()->searchBox()->getText(), std::string(15, '1') + "张");
    // The three texts are a two-byte control character (U+0085), a one-byte control character, and
    // the first two bytes of a three-byte character whose last byte is absent.
    for (const std::string& refused : {std::string("ab\xC2\x85"), std::string("a\x01"), std::string("\xE5\xBC")}) {
        SCOPED_TRACE(hexOf(refused));
        social()->searchBox()->setText(refused);
        sent.clear();
        tapButton(searchButton());
        EXPECT_TRUE(sent.empty());
        // A wait without a request would never get the reply that closes it, so a refused text
        // must not raise one.
        EXPECT_FALSE(GameGc::isShow());
        stage.advance(0.3);
    }
}

TEST_F(GameSocialTest, StrangersRepliesReplaceTheListAndAShortOneKeepsIt) {
    ASSERT_NE(open(), nullptr);
    selectTab(GameSocial::kStrangers);
    GameGc::show(10171);
    deliver(10171, strangersReply({{10062, "赵云"}, {10061, "张飞"}}));
    EXPECT_FALSE(GameGc::isShow());
    // The reply names 10062 first, but the rows are sorted by id, so 10061 comes out on top.
    EXPECT_EQ(rowNames(), "张飞 赵云 ");
    EXPECT_EQ(at(content(0), {GameSocial::kSecondButtonTag}), nullptr);

    GameGc::show(10172);
    const ReplyWriter cut = strangersReply({{10063, "马超"}, {10064, "黄盖"}});
    // Leaving out the last byte spoils just the second entry, yet the first, 马超, must not appear
    // either: the list changes after the whole reply has been read, or not at all.
    deliver(10172, cut, cut.size() - 1);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(rowNames(), "张飞 赵云 ");
    EXPECT_EQ(social()->strangers().size(), 2u);

    deliver(10172, strangersReply({{10063, "马超"}}));
    // A new list replaces the old one instead of being added to it.
    EXPECT_EQ(rowNames(), "马超 ");
}

TEST_F(GameSocialTest, AFriendRequestRemovesTheStrangerAndShowsTheServersMessage) {
    ASSERT_NE(open(), nullptr);
    selectTab(GameSocial::kStrangers);
    deliver(10171, strangersReply({{10061, "张飞"}, {10062, "赵云"}}));
    // Whatever wait is up closes.
    GameGc::show(10171);
    deliver(10179, ReplyWriter().i32(10061).str("好友申请已发送"));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(rowNames(), "赵云 ");
    // The search box exists on the strangers tab, so finding it shows that the reply left the
    // player there.
    EXPECT_NE(social()->searchBox(), nullptr);
    auto& queue = GamePopUpManage::getInstance()->getGameCueDate();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].type, GamePopUpData::kOneButton);
    EXPECT_EQ(queue[0].message, "好友申请已发送");
    EXPECT_EQ(queue[0].leftCommand, " ");
}

TEST_F(GameSocialTest, GiveCollectAndOneKeyRepliesSetTheButtonsOfTheirRows) {
    ASSERT_NE(open(), nullptr);
    selectTab(GameSocial::kGifts);
    // The reply holds the friend's id, the new gift number and the given flag. Friend 10047 is row
    // 1, so row 0 must keep its button.
    deliver(10173, ReplyWriter().i32(10047).i8(19).i8(1));
    EXPECT_TRUE(rowButton(1, GameSocial::kFirstButtonTag)->isDisabled());
    EXPECT_FALSE(rowButton(0, GameSocial::kFirstButtonTag)->isDisabled());
    EXPECT_EQ(giftCount(), richNumber(19));
    // Given flag 0 enables the button again.
    deliver(10173, ReplyWriter().i32(10047).i8(19).i8(0));
    EXPECT_FALSE(rowButton(1, GameSocial::kFirstButtonTag)->isDisabled());
    // No row: only the number changes.
    deliver(10173, ReplyWriter().i32(404).i8(18).i8(1));
    EXPECT_EQ(giftCount(), richNumber(18));

    deliver(10174, ReplyWriter().i32(10033).i8(1));
    EXPECT_TRUE(rowButton(0, GameSocial::kSecondButtonTag)->isDisabled());

    // After the count, each entry is an id, the collected flag for the second button and the given
    // flag for the first. The 0 for 10033 also enables the collect button that 10174 has just
    // disabled.
    deliver(10175, ReplyWriter().i8(2).i32(10033).i8(0).i8(1).i32(10047).i8(0).i8(1));
    EXPECT_FALSE(rowButton(0, GameSocial::kSecondButtonTag)->isDisabled());
    EXPECT_TRUE(rowButton(0, GameSocial::kFirstButtonTag)->isDisabled());
    EXPECT_FALSE(rowButton(1, GameSocial::kSecondButtonTag)->isDisabled());
    EXPECT_TRUE(rowButton(1, GameSocial::kFirstButtonTag)->isDisabled());

    // A one-key reply cut inside its second entry changes no row.
    GameGc::show(10175);
    const ReplyWriter cut = ReplyWriter().i8(2).i32(10033).i8(1).i8(0).i32(10047).i8(1).i8(0);
    deliver(10175, cut, cut.size() - 1);
    EXPECT_FALSE(GameGc::isShow());
    // The first entry of the cut reply is complete and would have flipped both buttons of row 0,
    // so their old state shows that it was not applied.
    EXPECT_FALSE(rowButton(0, GameSocial::kSecondButtonTag)->isDisabled());
    EXPECT_TRUE(rowButton(0, GameSocial::kFirstButtonTag)->isDisabled());
}

TEST_F(GameSocialTest, AnAgreedRequestIsAFriendOnTheNextTabWithoutAnotherMessage) {
    ASSERT_NE(open({{10033, "关羽"}}, {{10051, "黄忠", 77}, {10052, "黄盖", 78}, {10053, "甘宁", 79}}), nullptr);
    selectTab(GameSocial::kRequests);
    GameGc::show(10176);
    // Result 0 befriends, 1 drops the request, 2 changes nothing.
    deliver(10176, ReplyWriter().i8(3).i32(10051).i8(0).i32(10052).i8(1).i32(10053).i8(2));
    EXPECT_FALSE(GameGc::isShow());
    // The reply names applicants by player id, although the request sends request ids. 10051 and
    // 10052 leave the list for different reasons, and 10053 stays.
    EXPECT_EQ(rowNames(), "甘宁 ");
    EXPECT_EQ(model()->friendsData->applicants.size(), 1u);
    selectTab(GameSocial::kFriends);
    // No friend record was delivered for 黄忠: the reply to the request alone moves the applicant
    // into the friends list.
    EXPECT_EQ(rowNames(), "关羽 黄忠 ");

    // A reply cut short befriends nobody.
    const ReplyWriter cut = ReplyWriter().i8(1).i32(10053).i8(0);
    deliver(10176, cut, cut.size() - 1);
    EXPECT_EQ(model()->friendsData->applicants.size(), 1u);
}

TEST_F(GameSocialTest, AFriendRecordChangeRebuildsTheShownTab) {
    ASSERT_NE(open(), nullptr);
    // 10168 operation 1 adds a friend.
    ReplyWriter added;
    added.i8(1).i32(10070).str("孙权").i16(30).i32(9000).i32(0).i8(2).i8(0).i8(0).i8(0);
    deliver(10168, added);
    // The friends tab was already open, so the new row shows that it was rebuilt without a tab
    // change; 10070 is the highest id and comes last.
    EXPECT_EQ(rowNames(), "关羽 小乔 孙权 ");
}

TEST_F(GameSocialTest, CloseGoesHome) {
    ASSERT_NE(open(), nullptr);
    tapButton(at(panel(), {GameSocial::kCloseTag}));
    stage.advance(0.2);
    EXPECT_EQ(social(), nullptr);
    EXPECT_NE(world->openScreen<GameHomePage>(), nullptr);
}

} // namespace
