// Mail, shop and friends.
#include "ServicesTestSupport.h"

namespace {

using namespace test_support;

TEST_F(ServicesTest, TheInitialMailShopAndFriendsRepliesBuildTheirRecordsAndCountOneStepEach) {
    loadAll();
    EXPECT_EQ(mailShopDigest(*gd()), "mails 1: 10/77sender301 11/77sender301\n"
                                     "mails 2: 20/77sender301\n"
                                     "shelf 1: 5/100,23,2offer\n"
                                     "shelf 2:\n"
                                     "friends 4242 4 1pal1 2pal2 a3/903\n");
    feed(&GameData::recv_Data_Mail, mailReply(), 10150);
    feed(&GameData::recv_Data_Market, marketReply(), 10155);
    feed(&GameData::recv_Data_FriendData, friendsReply(), 10170);
    // Feeding the replies again after loadAll leaves three entries, one per reply and in feed
    // order; nothing from loadAll remains in the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Mail Data is loading over)",
                                               "loading(MarketData Data is loading over)",
                                               "loading(FriendData Data is loading over)"}));
}

TEST_F(ServicesTest, MailShopAndFriendsChangeInPlace) {
    loadAll();
    hub()->openServiceScreens(true);
    // Empties box 1 of mails 10 and 11, so the digest later shows 12, added next, as its sole
    // mail.
    feed(&GameData::recv_Data_Mail_Delete, ReplyWriter().i8(1), 10154);
    ReplyWriter add;
    add.i8(0).i8(1);
    writeMail(add, 12);
    feed(&GameData::recv_Data_Mail_Opeartion, add, 10153);
    // Byte 1 makes this a removal: box 2, id 20, which leaves that box empty.
    feed(&GameData::recv_Data_Mail_Opeartion, ReplyWriter().i8(1).i8(2).i32(20), 10153);
    feed(&GameData::recv_Data_Mail_Get, ReplyWriter().i8(1).i32(12).i8(1), 10152);
    // No mail 404 is held, so no mailStatus call follows, but disappear(10152) is still reported
    // for the message.
    feed(&GameData::recv_Data_Mail_Get, ReplyWriter().i8(1).i32(404).i8(1), 10152);

    ReplyWriter reset;
    reset.i8(1);
    // Offer 5 changes from 100,23 to 250,30 in the digest, so the last two arguments appear there
    // in reverse.
    writeOffer(reset, 5, 30, 250);
    feed(&GameData::recv_Data_Market_Reset, reset, 10157);
    // An empty shelf reads only its byte: a message of that byte alone is whole.
    feed(&GameData::recv_Data_Market_Reset, ReplyWriter().i8(2), 10157);

    ReplyWriter friendAdd;
    // Operation 1 adds a record and 2 removes one by id. Removing 404, which is not in the list,
    // changes nothing yet still triggers a socialRefresh, hence three of them at the end.
    friendAdd.i8(1);
    writePal(friendAdd, 8);
    feed(&GameData::recv_Data_FriendData_Mod, friendAdd, 10168);
    feed(&GameData::recv_Data_FriendData_Mod, ReplyWriter().i8(2).i32(1), 10168);
    feed(&GameData::recv_Data_FriendData_Mod, ReplyWriter().i8(2).i32(404), 10168);

    EXPECT_FALSE(engine::logContains("消息不完整"));
    const std::string d = mailShopDigest(*gd());
    EXPECT_NE(d.find("mails 1: 12/77sender311\nmails 2:\n"), std::string::npos) << d;
    EXPECT_NE(d.find("shelf 1: 5/250,30,2offer\n"), std::string::npos) << d;
    EXPECT_NE(d.find("friends 4242 4 2pal2 8pal8 a3/903\n"), std::string::npos) << d;
    // Order matters here: a mail change refreshes the screen before disappear is called. The two
    // shelf resets add nothing to this list.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"mailRefresh", "disappear(10154)", "mailRefresh", "disappear(10153)",
                                        "mailRefresh", "disappear(10153)", "mailStatus(12,1)", "disappear(10152)",
                                        "disappear(10152)", "socialRefresh", "socialRefresh", "socialRefresh"}));
}

TEST_F(ServicesTest, MailRepliesBeforeTheMailboxAreIgnored) {
    // No mailbox has been loaded, so the handler must leave before touching a record; not even
    // disappear is reported, and mailData is not created on the way.
    feed(&GameData::recv_Data_Mail_Get, ReplyWriter().i8(1).i32(12).i8(1), 10152);
    feed(&GameData::recv_Data_Mail_Delete, ReplyWriter().i8(1), 10154);
    EXPECT_EQ(gd()->mailData, nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ServicesTest, CutShortOrLyingMailShopAndFriendsMessagesLeaveTheModelAsItWas) {
    ReplyWriter mailAdd;
    mailAdd.i8(0).i8(1);
    writeMail(mailAdd, 30);
    ReplyWriter offerReset;
    offerReset.i8(1);
    writeOffer(offerReset, 5, 1, 1);
    ReplyWriter friendAdd;
    friendAdd.i8(0);
    writePal(friendAdd, 9, true);
    // Three rows end with a message whose last number, 200, 60000 or 250, has no records behind
    // it, and the mail add row stops before its record. The records already held must survive such
    // a failed read.
    expectCutOrLyingLeaveTheModel({
        {"mail", &GameData::recv_Data_Mail, mailReply(), ReplyWriter().i8(1).i8(1).i8(200)},
        {"mail get", &GameData::recv_Data_Mail_Get, ReplyWriter().i8(1).i32(10).i8(1), ReplyWriter()},
        {"mail add", &GameData::recv_Data_Mail_Opeartion, mailAdd, ReplyWriter().i8(0).i8(1)},
        {"mail remove", &GameData::recv_Data_Mail_Opeartion, ReplyWriter().i8(1).i8(1).i32(10), ReplyWriter()},
        {"mail delete", &GameData::recv_Data_Mail_Delete, ReplyWriter().i8(1), ReplyWriter()},
        {"market", &GameData::recv_Data_Market, marketReply(), ReplyWriter().i8(1).i8(1).i16(60000)},
        {"market reset", &GameData::recv_Data_Market_Reset, offerReset, ReplyWriter()},
        {"friend add", &GameData::recv_Data_FriendData_Mod, friendAdd, ReplyWriter()},
        {"friend remove", &GameData::recv_Data_FriendData_Mod, ReplyWriter().i8(2).i32(1), ReplyWriter()},
        {"friends", &GameData::recv_Data_FriendData, friendsReply(), ReplyWriter().i8(250)},
    });
}

} // namespace
