// The mailbox opened through the hub over the model's mails from a 10150 reply: the two tabs with their
// counts and badges, the rows, collecting, deleting one and all with the exact requests, the letter dialog
// answering a letter, and replies that run short or name mails the model does not hold.
#include "../hub/WorldTestSupport.h"

#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "hub/GameHomePage.h"
#include "services/GameLetter.h"
#include "services/GameMail.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "model/GameData.h"
#include "model/records/MailData.h"

#include "engine/EditBox.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include "support/Hex.h"

using namespace test_support;

namespace {

// Fields stand in the order they go into a reply, which the designated initializers in the tests
// must also follow. A test names just what it cares about: {.id = 9001} becomes an uncollected
// mail from pid 0.
struct Letter {
    int id;
    int pid = 0;
    std::string name = "系统";
    std::string text = "奖励";
    int day = 1;
    int status = 0;
};

// Appends one type's block: the type, a one-byte count, then the records. With 150 letters the
// count byte is 0x96, so the badge test also needs the reader to take it as unsigned.
ReplyWriter& writeType(ReplyWriter& w, int type, const std::vector<Letter>& mails) {
    w.i8(type).i8(static_cast<int>(mails.size()));
    for (const Letter& m : mails)
        w.i32(m.id).i32(m.pid).str(m.name).str(m.text).i8(m.day).i8(m.status).i8(0);
    return w;
}

// Builds a whole 10150 body: the number of types, then type 0 for letters and type 1 for system
// mails. An empty list still gets its block with a count of 0. The result is returned by value, so
// it outlives the local writer that writeType refers to.
ReplyWriter mailbox(const std::vector<Letter>& letters, const std::vector<Letter>& system) {
    ReplyWriter w;
    w.i8(2);
    writeType(w, 0, letters);
    return writeType(w, 1, system);
}

// Makes mails with consecutive ids, pids from 500 and names from 玩家0, so a row can be told by its
// number. For example, numbered(2, 1, 40) gives ids 40 and 41, both with status 1.
std::vector<Letter> numbered(int count, int status, int firstId = 1) {
    std::vector<Letter> mails;
    for (int i = 0; i < count; ++i)
        mails.push_back({.id = firstId + i, .pid = 500 + i, .name = "玩家" + std::to_string(i), .status = status});
    return mails;
}

// Drives the mailbox through the world: replies go in with deliver, taps go to real buttons, and
// results are read from the node tree, the model and the recorded requests. The lookups below
// search afresh on each call, so they stay right after a screen or row is rebuilt.
class GameMailTest : public WorldTest {
protected:
    void SetUp() override {
        // The strings and pictures are put in place before the base SetUp, so they are already
        // there for whatever it loads.
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        // The main button's three captions as real pictures, so a row shows which one it carries.
        for (const char* caption : {"forGui/f19@2x.png", "forGui/f41@2x.png", "forGui/f42@2x.png"})
            files.packagedFixture(caption, "squared.png");
        WorldTest::SetUp();
        registerGameMailScreen();
        // The home page is needed too, because closing the mailbox leads there.
        registerGameHomePageScreen();
        // This callback is taken off the schedule before the clock moves, so it cannot fire in the
        // middle of a test. The step of 1.1 seconds lets other start-up work run, and clearing
        // sent then leaves only requests that the test itself causes.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        sent.clear();
    }
    // The reply must come before gotoMail, since the screen is opened on the model's mail data.
    // Requests made while opening are dropped, so a test can check sent.empty() straight away.
    // Callers assert on the result, which is null if the mailbox did not open.
    GameMail* openWith(const std::vector<Letter>& letters, const std::vector<Letter>& system) {
        deliver(10150, mailbox(letters, system));
        world->gotoMail(model()->mailData.get());
        stage.advance(0.2);
        sent.clear();
        return mail();
    }
    static GameData* model() { return GameData::getInstance(); }
    GameMail* mail() const { return world->openScreen<GameMail>(); }
    engine::Node* panel() const { return at(mail(), {GameMail::kPanelTag}); }
    std::string count() const { return textOf(at(panel(), {GameMail::kCountPlateTag, GameMail::kCountTag})); }
    ScrollMenu* tabs() const { return dynamic_cast<ScrollMenu*>(at(panel(), {GameMail::kTabsTag})); }
    // A tab has a separate picture for each button state, and each picture holds its own badge. A
    // test must therefore look at both states, or a stale number on the pressed face would go
    // unnoticed.
    engine::Node* badge(int tab, unsigned int state) const {
        ScrollButton* item = tabs()->getMenuItems(tab);
        return item ? at(item->imageForState(state), {GameMail::kBadgeTag}) : nullptr;
    }
    // Asks the list's data source, so rows scrolled out of view are counted as well.
    unsigned int rows() const { return mail()->numberOfCellsInTableView(mail()->list()); }
    Button* mainButton(unsigned int index) const {
        return dynamic_cast<Button*>(at(mail()->row(index), {GameMail::kMainTag}));
    }
    // Tells which caption a main button shows by the texture name of the sprite on its normal
    // face. A missing face, sprite or texture gives an empty string, which fails the find checks
    // instead of crashing.
    std::string caption(unsigned int index) const {
        engine::Node* face = mainButton(index)->imageForState(Button::kStateNormal);
        auto* sprite = dynamic_cast<engine::Sprite*>(face ? face->getChildByTag(0) : nullptr);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
    void selectTab(int tab) {
        tapButton(tabs()->getMenuItems(tab));
        stage.advance(0.3);
    }
    GameLetter* letter() const { return dynamic_cast<GameLetter*>(at(mail(), {GameMail::kLetterTag})); }
    // Packs the visibility of the horn, head line and operation bars, in that order, into three
    // digits: "101" means that only the head line is hidden.
    std::string bars() const {
        std::string shown;
        for (int tag : {GameWorld::kHornFormTag, GameWorld::kHeadLineFormTag, GameWorld::kOperationFormTag})
            shown += at(world, {GameWorld::kFormLayerTag, tag})->isVisible() ? '1' : '0';
        return shown;
    }
    // Lists the ids the model holds for a type, each followed by a space, so 40 and 41 read "40 41
    // " with the blank at the end. It reads the model and not the rows, so a test can tell the two
    // apart.
    std::string mailIds(int type) const {
        std::string ids;
        for (const auto& [id, m] : model()->mailData->mails[static_cast<std::int8_t>(type)])
            ids += std::to_string(id) + " ";
        return ids;
    }
};

// Ids run from 20 to 26, so row 0 must be the letter with id 20 and pid 500, the one given its own
// day and text here.
TEST_F(GameMailTest, SevenLettersShowSevenOfThirtyAndAnEmptyTabNone) {
    std::vector<Letter> letters = numbered(7, 0, 20);
    letters[0].day = 3;
    letters[0].text = "明天一起打副本?";
    ASSERT_NE(openWith(letters, {}), nullptr);
    EXPECT_EQ(count(), "7/30");
    ASSERT_EQ(rows(), 7u);
    engine::Node* first = mail()->row(0);
    EXPECT_EQ(textOf(at(first, {GameMail::kNamePlateTag, 0})), "玩家0");
    EXPECT_EQ(textOf(at(first, {GameMail::kTextTag})), "明天一起打副本?");
    EXPECT_EQ(textOf(at(first, {GameMail::kDayTag, 0})), "3天前");
    EXPECT_EQ(textOf(at(first, {GameMail::kEidTag})), "20");
    EXPECT_EQ(textOf(at(first, {GameMail::kPidTag})), "500");
    // The id is in the row as text but must not be seen by the player.
    EXPECT_FALSE(at(first, {GameMail::kEidTag})->isVisible());
    // On the letters tab the main button carries the f19 caption; system mails use f41 and f42
    // instead.
    EXPECT_NE(caption(0).find("forGui/f19"), std::string::npos) << caption(0);
    EXPECT_FALSE(mainButton(0)->isDisabled());

    selectTab(1);
    EXPECT_EQ(model()->mailData->selectedType, 1);
    EXPECT_EQ(tabs()->getMenuItemSelected(), 1);
    EXPECT_EQ(rows(), 0u);
    EXPECT_EQ(count(), "0/30");
    // Changing tabs works on mails already in the model, so it must not ask the server for
    // anything.
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameMailTest, BadgesCountStatusOneAndStopAtNinetyNine) {
    struct Case {
        int letters;
        std::string shown;
        bool visible;
    };
    // At 0 the digits still read "0" but the badge is hidden. From 100 upwards the digits stay at
    // "99".
    const Case cases[] = {{0, "0", false}, {1, "1", true}, {99, "99", true}, {100, "99", true}, {150, "99", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        // Status 0 and 2 are not counted.
        std::vector<Letter> system = numbered(2, 0, 9000);
        system[1].status = 2;
        ASSERT_NE(openWith(numbered(c.letters, 1), system), nullptr);
        // Both faces of the tab must agree, as either may be showing when the number changes.
        for (unsigned int state : {ScrollButton::kStateNormal, ScrollButton::kStatePressed}) {
            ASSERT_NE(badge(0, state), nullptr);
            EXPECT_EQ(badge(0, state)->isVisible(), c.visible);
            EXPECT_EQ(textOf(at(badge(0, state), {GameMail::kBadgeDigitsTag})), c.shown);
            EXPECT_FALSE(badge(1, state)->isVisible());
        }
        // Only the drawn digits are capped: for 150 letters the badge says 99 while newCount still
        // returns 150.
        EXPECT_EQ(mail()->newCount(0), c.letters);
    }
}

TEST_F(GameMailTest, CollectingASystemMailSendsItsIdAndTheReplyMarksOnlyThatRow) {
    // Status 0 can be collected and status 2 is already done, so the middle row starts with a
    // disabled button between two live ones.
    ASSERT_NE(openWith({}, {{.id = 9001}, {.id = 9002, .status = 2}, {.id = 9003}}), nullptr);
    selectTab(1);
    ASSERT_EQ(rows(), 3u);
    EXPECT_NE(caption(0).find("forGui/f41"), std::string::npos) << caption(0);
    EXPECT_NE(caption(1).find("forGui/f42"), std::string::npos) << caption(1);
    EXPECT_TRUE(mainButton(1)->isDisabled());

    tapButton(mainButton(2));
    ASSERT_NE(lastSent(10152), nullptr);
    // The body is the mail's id alone, as four bytes with the high byte first: 9003 is 0x232B.
    EXPECT_EQ(lastSent(10152)->body, test_support::hexString("0000232B"));
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10152);

    // The reply names type 1, mail 9003 and its new status 1. Status 1 disables the button just as
    // 2 does, and row 0 must stay enabled to show that only the named mail changed.
    deliver(10152, ReplyWriter().i8(1).i32(9003).i8(1));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_TRUE(mainButton(2)->isDisabled());
    EXPECT_FALSE(mainButton(0)->isDisabled());
    EXPECT_EQ(model()->mailData->mails[1][9003]->iStatus, 1);
}

TEST_F(GameMailTest, DeletingOneSendsOperationIdAndTabThenTheListShowsTheLetters) {
    ASSERT_NE(openWith(numbered(2, 0, 30), {{.id = 9001}, {.id = 9002}}), nullptr);
    selectTab(1);
    tapButton(at(mail()->row(1), {GameMail::kDeleteTag}));
    ASSERT_NE(lastSent(10153), nullptr);
    // Operation 1, then id 9002 as 0x0000232A, then tab 1.
    EXPECT_EQ(lastSent(10153)->body, test_support::hexString("010000232A01"));
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10153);

    // The reply orders its fields differently from the request: operation, type, then id.
    deliver(10153, ReplyWriter().i8(1).i8(1).i32(9002));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(mailIds(1), "9001 ");
    // The model refreshes with tab 0.
    EXPECT_EQ(model()->mailData->selectedType, 0);
    EXPECT_EQ(tabs()->getMenuItemSelected(), 0);
    EXPECT_EQ(rows(), 2u);
    EXPECT_EQ(count(), "2/30");
    EXPECT_EQ(textOf(at(mail()->row(0), {GameMail::kEidTag})), "30");

    // A new mail arrives by the same reply.
    ReplyWriter add;
    // Operation 0 and type 0 come first, then a record laid out as in writeType. Id 29 sorts
    // before 30, so the new mail must become row 0, and its status 1 makes the badge appear.
    add.i8(0).i8(0).i32(29).i32(7).str("张飞").str("你好").i8(0).i8(1).i8(0);
    deliver(10153, add);
    EXPECT_EQ(rows(), 3u);
    EXPECT_EQ(textOf(at(mail()->row(0), {GameMail::kNamePlateTag, 0})), "张飞");
    EXPECT_TRUE(badge(0, ScrollButton::kStatePressed)->isVisible());
}

TEST_F(GameMailTest, DeletingAllSendsTheTabAndEmptiesOnlyThatType) {
    ASSERT_NE(openWith(numbered(3, 0), {{.id = 9001}}), nullptr);
    // The mailbox has just opened on tab 0, so the button acts on the letters, and the request is
    // that single tab byte.
    tapButton(at(panel(), {GameMail::kCountPlateTag, GameMail::kDeleteAllTag}));
    ASSERT_NE(lastSent(10154), nullptr);
    EXPECT_EQ(lastSent(10154)->body, test_support::hexString("00"));
    deliver(10154, ReplyWriter().i8(0));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(rows(), 0u);
    EXPECT_EQ(count(), "0/30");
    // The system mail must survive, as the reply named type 0 only.
    EXPECT_EQ(mailIds(1), "9001 ");
}

TEST_F(GameMailTest, ShortOrLyingRepliesLeaveTheScreenAndModelAsTheyWereAndFreeTheWait) {
    ASSERT_NE(openWith(numbered(2, 1, 40), {{.id = 9001}}), nullptr);
    ReplyWriter add;
    add.i8(0).i8(0).i32(41).i32(7).str("张飞").str("你好").i8(0).i8(1).i8(0);
    // keep is how many bytes of the reply are delivered, and SIZE_MAX means all of it. The cut
    // replies lose a field at the end: the first has 6 bytes and keeps 5, so its status is
    // missing. The whole ones name a mail or a type that the model lacks, such as id 404 or type
    // 9.
    const struct {
        int action;
        ReplyWriter reply;
        std::size_t keep;
    } cases[] = {
        {10152, ReplyWriter().i8(1).i32(9001).i8(1), 5},
        {10152, ReplyWriter().i8(1).i32(404).i8(1), SIZE_MAX},
        {10152, ReplyWriter().i8(7).i32(9001).i8(1), SIZE_MAX},
        {10153, add, add.size() - 1},
        {10153, ReplyWriter().i8(1).i8(0).i32(40), 4},
        {10153, ReplyWriter().i8(1).i8(5).i32(40), SIZE_MAX},
        {10154, ReplyWriter(), SIZE_MAX},
        {10154, ReplyWriter().i8(9), SIZE_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // A wait is put up by hand for each reply, because even a refused reply has to end it;
        // otherwise the player would sit behind it until it timed out.
        GameGc::show(c.action);
        deliver(c.action, c.reply, c.keep);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(mailIds(0), "40 41 ") << "a whole add changes the model; a cut one does not";
        EXPECT_EQ(mailIds(1), "9001 ");
        EXPECT_EQ(model()->mailData->mails[1][9001]->iStatus, 0);
        EXPECT_EQ(rows(), 2u);
        EXPECT_EQ(count(), "2/30");
        // Both letters were made with status 1, so a count other than 2 would mean that a refused
        // reply had touched them.
        EXPECT_EQ(mail()->newCount(0), 2);
    }
}

TEST_F(GameMailTest, ReplyingOpensTheLetterForTheSenderAndSendsTheTypedText) {
    ASSERT_NE(openWith({{.id = 9101, .pid = 10033, .name = "关羽"}}, {}), nullptr);
    // The head line is shown first, so the 0 in the middle of "101" proves that it was hidden
    // again.
    world->setHeadLineFormVisible(true);
    tapButton(mainButton(0));
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(letter(), nullptr);
    EXPECT_EQ(letter()->getPID(), 10033);
    EXPECT_EQ(letter()->getNickName(), "关羽");
    EXPECT_EQ(bars(), "101");
    EXPECT_EQ(letter()->getMenuHandlerPriorityAsRewrite(), screen_kit::kControlTouchPriority)
        << "at the mailbox's button priority: opened after them, the dialog is asked first";
    engine::Node* content = at(letter(), {GameLetter::kPanelTag, GameLetter::kContentTag});
    EXPECT_EQ(textOf(at(content, {GameLetter::kNameTag})), "关羽");

    // A 37th character cannot be typed.
    tapRow(letter()->editBox());
    engine::EditBox* box = engine::EditBox::activeEditBox();
    ASSERT_EQ(box, letter()->editBox());
    // 35 letters and two Chinese characters make 37, so the last one is dropped. The limit counts
    // characters, not bytes: the 36 that remain take 35 + 3 = 38 bytes in UTF-8.
    box->insertText(std::string(35, 'a') + "好吗");
    EXPECT_EQ(box->getText(), std::string(35, 'a') + "好");
    box->sendReturn();
    tapButton(at(content, {GameLetter::kBarTag, GameLetter::kSendTag}));
    ASSERT_NE(lastSent(10151), nullptr);
    // The pid 10033 is 0x2731, and the text follows a two-byte length given in bytes: 0x0026 is
    // 38, not 36.
    EXPECT_EQ(lastSent(10151)->body, test_support::hexString("000027310026") + std::string(35, 'a') + "好");
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10151);
    // The dialog goes as soon as the letter is sent, without waiting for a reply, and the mailbox
    // stays open beneath it.
    EXPECT_EQ(letter(), nullptr);
    EXPECT_EQ(bars(), "101");
    EXPECT_NE(mail(), nullptr);
}

TEST_F(GameMailTest, AnEmptyLetterIsSentEmptyAndCancelSendsNothing) {
    ASSERT_NE(openWith({{.id = 9101, .pid = 10033, .name = "关羽"}}, {}), nullptr);
    tapButton(mainButton(0));
    engine::Node* content = at(letter(), {GameLetter::kPanelTag, GameLetter::kContentTag});
    tapButton(at(content, {GameLetter::kBarTag, GameLetter::kSendTag}));
    ASSERT_NE(lastSent(10151), nullptr);
    // With no text the body is still six bytes: the pid and a length of 0.
    EXPECT_EQ(lastSent(10151)->body, test_support::hexString("000027310000"));

    // No reply answers a letter: the wait ends by its own time-out.
    stage.advance(59);
    EXPECT_TRUE(GameGc::isShow());
    stage.advance(2);
    EXPECT_FALSE(GameGc::isShow());
    sent.clear();
    tapButton(mainButton(0));
    ASSERT_NE(letter(), nullptr);
    // With the horn hidden while the dialog is open, the leading 1 in "101" afterwards shows that
    // cancelling brought it back.
    world->setHornFormVisible(false);
    tapButton(
        at(letter(), {GameLetter::kPanelTag, GameLetter::kContentTag, GameLetter::kBarTag, GameLetter::kCancelTag}));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(letter(), nullptr);
    EXPECT_EQ(bars(), "101");
}

TEST_F(GameMailTest, ALetterTheServerMustNotTakeSendsNothingAndStaysToBeMended) {
    ASSERT_NE(openWith({{.id = 9101, .pid = 10033, .name = "关羽"}}, {}), nullptr);
    tapButton(mainButton(0));
    ASSERT_NE(letter(), nullptr);
    engine::Node* content = at(letter(), {GameLetter::kPanelTag, GameLetter::kContentTag});
    // A C1 control, a C0 control, a cut character.
    for (const std::string& refused : {std::string("ab\xC2\x85"), std::string("a\x01"), std::string("\xE5\xBC")}) {
        SCOPED_TRACE(refused.size());
        // The text is set straight into the box, so it reaches the send check without passing
        // through typing.
        letter()->editBox()->setText(refused);
        sent.clear();
        tapButton(at(content, {GameLetter::kBarTag, GameLetter::kSendTag}));
        EXPECT_TRUE(sent.empty());
        // A refused letter must not start a wait, as no reply would come to end it. The dialog
        // stays open and its content string stays empty, so nothing of the refused text is kept.
        EXPECT_FALSE(GameGc::isShow());
        ASSERT_NE(letter(), nullptr);
        EXPECT_EQ(letter()->getContentStr(), "");
    }
}

TEST_F(GameMailTest, OpeningShowsTheLettersAndCloseGoesHome) {
    deliver(10150, mailbox(numbered(1, 0), numbered(2, 0, 9000)));
    // The tab is set between the reply and the opening, which openWith leaves no room for. One
    // letter against two system mails makes the count tell which tab is shown.
    model()->mailData->selectedType = 1;
    world->gotoMail(model()->mailData.get());
    stage.advance(0.2);
    ASSERT_NE(mail(), nullptr);
    EXPECT_EQ(tabs()->getMenuItemSelected(), 0);
    EXPECT_EQ(count(), "1/30");
    tapButton(at(panel(), {GameMail::kTitleTag, GameMail::kCloseTag}));
    stage.advance(0.2);
    EXPECT_EQ(mail(), nullptr);
    EXPECT_NE(world->openScreen<GameHomePage>(), nullptr);
}

} // namespace
