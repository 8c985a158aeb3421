// The friend menu opened from a friend row's talk button, its items tapped where they are drawn: the
// lineup and the duel requests, the delete behind its confirmation, the letter and the close, each giving
// the hub's bars back.
#include "SocialTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUp.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "services/GameLetter.h"

#include "support/Hex.h"

using namespace test_support;

namespace {

// Opens the friend menu from a row of the friends list, taps one item and checks the request sent,
// the overlay and the bars. Each tap and opening is followed by a short advance, so the next
// lookup sees the settled scene. Delete takes a longer path: the item closes the menu and raises a
// confirmation, and the request leaves only when press hits that dialog's left button.
class GameSocialExtTest : public SocialTest {
protected:
    void SetUp() override {
        // The confirmation's pictures, so that it builds its buttons.
        for (const char* picture : {"popup/popupBg@2x.png", "popup/popupL@2x.png", "popup/popupR@2x.png"})
            files.packagedFixture(picture, "squared.png");
        SocialTest::SetUp();
    }
    GameSocialExt* openMenu(int row = 0) {
        tapButton(rowButton(row, GameSocial::kSecondButtonTag));
        stage.advance(0.3);
        return menu();
    }
    void tapItem(int index) {
        tapButton(menu()->item(index));
        stage.advance(0.3);
    }
    GamePopUp* dialog() const { return GamePopUpManage::getInstance()->getShownPopUp(); }
    void press(int side) {
        // The confirmation is given time to appear before it is looked up. The ASSERT leaves this
        // helper only, so the calling test goes on after a failure.
        stage.advance(0.6);
        ASSERT_NE(dialog(), nullptr);
        tapButton(dialog()->buttonAt(side));
        stage.advance(0.3);
    }
};

TEST_F(GameSocialExtTest, LineupAndDuelSendTheirTypedCommandsForTheFriend) {
    struct Case {
        int item;
        int action;
        const char* body;
    };
    // Friend 7 travels as four bytes, 00000007; the duel puts one more byte, 02, in front of it.
    const Case cases[] = {{GameSocialExt::kLineup, 10820, "00000007"}, {GameSocialExt::kDuel, 10178, "02 00000007"}};
    ASSERT_NE(open({{7, "关羽"}}, {}), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_NE(openMenu(), nullptr);
        EXPECT_EQ(menu()->getMenuHandlerPriorityAsRewrite(), screen_kit::kControlTouchPriority);
        EXPECT_EQ(menu()->entries().size(), 5u);
        sent.clear();
        tapItem(c.item);
        // Compares the complete list of requests, so a second one beside the expected command
        // fails too.
        ASSERT_EQ(sentActions(), std::vector<int>{c.action});
        EXPECT_EQ(sent.back().body, hexString(c.body));
        EXPECT_EQ(GameGc::getInstance()->getanID(), c.action);
        EXPECT_EQ(menu(), nullptr);
        EXPECT_EQ(bars(), "101");
        // No reply is delivered here, so the overlay is taken down by hand before the next case
        // opens the menu again.
        GameGc::disappear();
    }
}

TEST_F(GameSocialExtTest, DeleteSendsOnlyAfterTheConfirmationsLeftButtonAndTheListKeepsTheOthers) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(openMenu(1), nullptr);
    tapItem(GameSocialExt::kDelete);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_TRUE(sent.empty());
    // The right button cancels: the dialog goes and nothing is sent, so the menu has to be opened
    // afresh for the confirmed run.
    press(GamePopUp::kRightTag);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(dialog(), nullptr);

    ASSERT_NE(openMenu(1), nullptr);
    tapItem(GameSocialExt::kDelete);
    EXPECT_TRUE(sent.empty());
    press(GamePopUp::kLeftTag);
    ASSERT_EQ(sentActions(), std::vector<int>{10177});
    // 0000273F is 10047, the id of the friend in row 1.
    EXPECT_EQ(sent.back().body, hexString("0000273F"));
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10177);

    deliver(10177, ReplyWriter().i32(10047).str("已删除"));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(rowNames(), "关羽 ");
    EXPECT_EQ(model()->friendsData->friends.count(10047), 0u);
    EXPECT_NE(barButton(GameSocial::kOneKeyTag), nullptr);
    // A reply cut inside its text removes nobody.
    const ReplyWriter cut = ReplyWriter().i32(10033).str("已删除");
    deliver(10177, cut, cut.size() - 1);
    EXPECT_EQ(rowNames(), "关羽 ");
}

TEST_F(GameSocialExtTest, TheLetterGoesToTheFriendAndCloseGivesTheBarsBack) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(openMenu(0), nullptr);
    tapItem(GameSocialExt::kLetter);
    EXPECT_EQ(menu(), nullptr);
    GameLetter* letter = nullptr;
    for (engine::Node* node : world->getShowingExtForm()->getChildren())
        letter = letter ? letter : dynamic_cast<GameLetter*>(node);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->getPID(), 10033);
    EXPECT_EQ(letter->getNickName(), "关羽");
    // Removed by hand so that the letter does not stay over the list when the menu is opened
    // again.
    letter->removeFromParent();

    ASSERT_NE(openMenu(0), nullptr);
    // Sets the headline and horn bars to the opposite of what closing should give, so "101" can't
    // be left over from before.
    world->setHeadLineFormVisible(true);
    world->setHornFormVisible(false);
    tapItem(GameSocialExt::kClose);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(bars(), "101");
    EXPECT_TRUE(sent.empty());
    // Closing asks for no confirmation, so no popup may be waiting.
    EXPECT_TRUE(GamePopUpManage::getInstance()->getGameCueDate().empty());
}

} // namespace
