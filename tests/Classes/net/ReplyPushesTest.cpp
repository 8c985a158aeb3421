/*
 * Feeds server replies to the dispatcher by action ID and checks what they leave behind: the calls
 * recorded in g_calls, the running scene, the session held by link, the popup queue, the wait and
 * the panels on the hub's layers. A typical test enters a scene, builds a body, dispatches it and
 * then reads those shared records, clearing them between cases where an earlier case may have
 * filled them. A scene change caused by a reply is looked at after stage.frame(), not straight
 * after the dispatch. The last test goes through the reply queue instead, where one message's
 * buffer can serve the next.
 */
#include "DispatchTestSupport.h"
#include "LinkTestSupport.h"

#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "hub/GameAnnouncement.h"
#include "hub/GameExplain.h"
#include "hub/GameMenu.h"
#include "hub/GameWorld.h"
#include "support/TutorialGuideDouble.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace {

using Calls = std::vector<std::string>;

class ReplyPushTest : public ReplyDispatchTest {};

// The screen is the scene's child with tag 0. A scene without such a child gives false as well,
// since dynamic_cast turns a null pointer into null.
template <class Root> bool rootIs(engine::Scene* scene) {
    return scene && dynamic_cast<Root*>(scene->getChildByTag(0)) != nullptr;
}

// ---- scene changes and the sync ----

TEST_F(ReplyPushTest, SyncStopStopsTheSyncAndWithMode2ReturnsToTheStartMenu) {
    // newStartMenu says whether another scene object must be running afterwards, which is expected
    // even when the push arrives in the start menu itself.
    struct Case {
        const char* name;
        std::string body;
        SceneKind scene;
        Calls calls;
        bool newStartMenu;
    };
    // Mode 0 is spelled std::string(1, '\0') because the literal "\0" would convert to an empty
    // string and merely repeat the case without a mode byte. The two differ in outcome: a mode of
    // 0 still stops the sync, a missing mode does nothing.
    const std::vector<Case> cases = {
        {"mode 1 in the world", "\x01", SceneKind::World, {"setSync(false)"}, false},
        {"mode 2 in the world", "\x02", SceneKind::World, {"setSync(false)"}, true},
        {"mode 2 in the start menu", "\x02", SceneKind::StartMenu, {}, true},
        {"mode 0", std::string(1, '\0'), SceneKind::World, {"setSync(false)"}, false},
        {"no mode byte", "", SceneKind::World, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterScene(c.scene);
        // Taken after the case's scene has been entered, so the comparison below sees a change
        // made by the push and not the one made by enterScene.
        engine::Scene* before = runningScene();
        g_calls.clear();

        dispatch(49990, c.body);
        stage.frame();

        EXPECT_EQ(g_calls, c.calls);
        EXPECT_EQ(runningScene() != before, c.newStartMenu);
        if (c.newStartMenu) {
            // These flags tell this way back from the reconnect one, which gives 00010.
            EXPECT_EQ(startMenuFlags(), "10100");
            EXPECT_EQ(GameManage::getInstance()->getCurrentSceneType(), SceneStartMenu);
        }
        // The world pointer is null if the case never entered the world or if the push left it.
        // For mode 1 in the world both parts are false, so the pointer must still be set; for mode
        // 2 there the second part is true, so it must be gone.
        EXPECT_EQ(GameData::getInstance()->getPToGameWorld() == nullptr, c.scene != SceneKind::World || c.newStartMenu);
    }
}

TEST_F(ReplyPushTest, NewSessionGoesOutWithTheNextBatchAndTurnsTheSyncOn) {
    // A different session is in place first, so finding the new one in the batch proves that it
    // was replaced.
    link->setSession("old");
    dispatch(49991, Body().str("session-xyz"));
    EXPECT_EQ(g_calls, Calls{"setSync(true)"});

    link->sendAction(10104, new ByteArray(4), 60, 60);
    // The session is read back from the packed and decoded envelope rather than from link, so the
    // check covers what goes out and not just what is stored.
    const std::vector<char> envelope = link->packBatch();
    const auto batch = test_support::decodeBatch(std::string(envelope.begin(), envelope.end()));
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->session, "session-xyz");
    // The session is a secret.
    for (const std::string& line : engine::logRecord())
        EXPECT_EQ(line.find("session-xyz"), std::string::npos) << line;
}

TEST_F(ReplyPushTest, NewSessionOutsideTheWorldOnlyReplacesTheSession) {
    enterScene(SceneKind::StartMenu);
    dispatch(49991, Body().str("xyz"));
    EXPECT_EQ(link->getSession(), "xyz");
    // In the world the same push records setSync(true); in the start menu it must record nothing.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ReplyPushTest, ACutShortSessionKeepsTheOldOne) {
    link->setSession("old");
    // Three ways to fall short: no length at all, one byte of the two-byte length, and a length of
    // 5 with two bytes after it.
    for (const std::string& body : {std::string(), std::string("\x00", 1), Body().i16(5).raw("ab").text()}) {
        dispatch(49991, body);
        EXPECT_EQ(link->getSession(), "old");
    }
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ReplyPushTest, BackToTheStartMenuInItsReconnectMode) {
    // The push needs no body: this one carries text, the second dispatch below carries nothing,
    // and both lead to the same menu mode.
    dispatch(9000, "ignored");
    stage.frame();
    EXPECT_EQ(g_calls, (Calls{"setSync(false)"}));
    EXPECT_EQ(GameData::getInstance()->getPToGameWorld(), nullptr);
    EXPECT_EQ(startMenuFlags(), "00010");

    g_calls.clear();
    enterScene(SceneKind::StartMenu);
    dispatch(9000);
    stage.frame();
    // Coming from the start menu, no setSync(false) is recorded, yet the flags must still come out
    // as 00010.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(startMenuFlags(), "00010");
}

// A failed batch takes the same way back as the push.
TEST_F(ReplyPushTest, ALinkFailureReturnsToTheStartMenuInItsReconnectMode) {
    // The wait is shown for 10100, while the failure's body holds nothing but the integer 500. The
    // failure therefore has to end a wait whose action it does not name.
    GameGc::show(10100);
    ByteArray failure(4);
    failure.write_int(500);
    link->notifyResponseState(&failure);
    stage.frame();
    EXPECT_EQ(g_calls, (Calls{"setSync(false)"}));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(GameData::getInstance()->getPToGameWorld(), nullptr);
    EXPECT_EQ(startMenuFlags(), "00010");
}

TEST_F(ReplyPushTest, NoticeBoardReplacesAnySceneAfterTheModelDecodes) {
    // Has to come before the dispatch, as the decoder's entry in g_calls is what the test
    // compares.
    recordAllDecoders();
    for (SceneKind scene : {SceneKind::World, SceneKind::StartMenu, SceneKind::RoleCreation}) {
        enterScene(scene);
        g_calls.clear();
        dispatch(10013, Body().i8(0));
        stage.frame();
        // rest=1 matches the one-byte body, so the decoder gets it before anything has been read
        // from it. The list is compared whole, so leaving the world this way must not record a
        // setSync(false) either.
        EXPECT_EQ(g_calls, (Calls{"decoder 10013 rest=1"}));
        ASSERT_TRUE(rootIs<GameAnnouncement>(runningScene()));
        // Built by gameInit: the board's content node holds the enter button.
        engine::Node* board = runningScene()->getChildByTag(0)->getChildByTag(GameAnnouncement::kBoardLayerTag);
        // Stops the test here if the content node is missing, because the next check calls a
        // method on it.
        ASSERT_NE(board->getChildByTag(GameAnnouncement::kContentTag), nullptr);
        EXPECT_NE(board->getChildByTag(GameAnnouncement::kContentTag)->getChildByTag(GameAnnouncement::kEnterButtonTag),
                  nullptr);
        EXPECT_EQ(GameManage::getInstance()->getCurrentSceneType(), SceneNoticeBoard);
    }
}

TEST_F(ReplyPushTest, NoticeBoardWithoutItsSceneLeavesTheSceneAsItWas) {
    // With an empty factory there is nothing to build the notice board from, so the push has no
    // scene to change to.
    GameManage::getInstance()->setSceneFactory(SceneNoticeBoard, {});
    engine::Scene* before = runningScene();
    dispatch(10013, Body().i8(0));
    stage.frame();
    EXPECT_EQ(runningScene(), before);
}

TEST_F(ReplyPushTest, TopUpPushOpensTheTopUpScreenOnlyWhenAskedAndClosed) {
    struct Case {
        const char* name;
        std::string body;
        bool open;
        SceneKind scene;
        Calls calls;
    };
    const std::string zero(1, '\0');
    // Only the byte 0 asks for the screen, so a missing byte must not be read as 0: the first case
    // and the one without a flag byte differ in nothing else.
    const std::vector<Case> cases = {
        {"0, closed", zero, false, SceneKind::Hub, {"gotoTopup"}},
        {"0, already open", zero, true, SceneKind::Hub, {}},
        {"1", "\x01", false, SceneKind::Hub, {}},
        {"no flag byte", "", false, SceneKind::Hub, {}},
        {"0 outside the world", zero, false, SceneKind::StartMenu, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterScene(c.scene);
        // Outside the world there is no GameWorld to carry the open flag. Entering the scene and
        // setting the flag both come before g_calls.clear(), so anything they record does not
        // count towards the case.
        if (GameWorld* world = GameWorld::running())
            world->setTopup(c.open);
        g_calls.clear();
        dispatch(8996, c.body);
        EXPECT_EQ(g_calls, c.calls);
    }
}

TEST_F(ReplyPushTest, SyncReplyChangesNothing) {
    link->setSession("s");
    // One body with a byte and one without, so neither the content nor its absence may have an
    // effect.
    for (const std::string& body : {std::string("\x07"), std::string()})
        dispatch(50000, body);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(link->getSession(), "s");
}

// ---- panels, tips and popups ----

void expectCentredOn(engine::Node* node, engine::Node* layer) {
    // ASSERT_NE leaves this helper only, not the test that called it. A test that goes on to use
    // the node needs its own null check first.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), layer);
    EXPECT_EQ(node->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    // The middle anchor puts the node's centre at the window's centre only if the anchor is
    // honoured when the node is placed, so anchor, flag and position are checked together.
    EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(node->getPosition(), engine::Point(window.width / 2, window.height / 2));
}

// The panels themselves are the information panel's; here only where they go and at which priority.
GameExplain* onlyPanel(engine::Node* layer) {
    // A missing layer, an empty one, one with several children and a single child of another type
    // all give null, so the caller's one null check covers them all.
    if (layer == nullptr || layer->getChildrenCount() != 1)
        return nullptr;
    return dynamic_cast<GameExplain*>(layer->getChildren().front());
}

TEST_F(ReplyPushTest, EventInformationPanelIsAnInformationPanelCentredOnTheAnimationLayer) {
    // The second byte is the number of entries: 2, with two rewards after it.
    dispatch(49995, Body().i8(7).i8(2).reward(0, "gold", 100).reward(1, "gems", 5));
    GameExplain* panel = onlyPanel(hubLayer(11));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMenuHandlerPriorityAsRewrite(), -129);
    expectCentredOn(panel, hubLayer(11));
}

TEST_F(ReplyPushTest, EventInformationPanelNeedsTheScreenHostAndAWholeBody) {
    // The count says 3 but two rewards follow, so the body ends early and no panel may be built
    // from the part that is there.
    dispatch(49995, Body().i8(7).i8(3).reward(0, "gold", 100).reward(1, "gems", 5));
    EXPECT_TRUE(g_calls.empty()) << "one entry missing";

    hub->getChildByTag(1)->removeChildByTag(2);
    // This body is whole, one entry announced and one present, so the node removed above is the
    // one reason left for nothing to happen.
    dispatch(49995, Body().i8(7).i8(1).reward(0, "gold", 100));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ReplyPushTest, RewardNoticeShowsTheEntriesAndEndsTheWaitInAnyCase) {
    enterScene(SceneKind::Hub);
    GameGc::show(49996);
    TutorialGuideDouble tutorial;
    // Set before the dispatch, so that the panel's button is already wanted when the panel is
    // built. The width above 0 further down shows that a rectangle was recorded for it.
    tutorial.standAt(GuideStep::Step3_7);
    dispatch(49996, Body().i8(2).reward(2, "a", 1).reward(3, "b", 2));
    // The rewards panel on the hub's tip layer, above ordinary panels, its button the tutorial's target.
    GameWorld* world = GameWorld::running();
    ASSERT_NE(world, nullptr);
    GameExplain* panel = onlyPanel(world->getShowingTipForm());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), 0);
    // One step past the -129 that the event information panel gets.
    EXPECT_EQ(panel->getMenuHandlerPriorityAsRewrite(), -130);
    EXPECT_GT(tutorial.rect(GuideSlot::RewardTipSure).size.width, 0);
    tutorial.idle();
    EXPECT_FALSE(GameGc::isShow());

    g_calls.clear();
    enterScene(SceneKind::StartMenu);
    // The first dispatch has ended the earlier wait, so a new one is needed to show that it also
    // ends where no panel can be placed.
    GameGc::show(49996);
    dispatch(49996, Body().i8(1).reward(2, "a", 1));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(ReplyPushTest, MessagePushesQueueAOneButtonPopupAndEndAnyWait) {
    for (int id : {49997, 49999}) {
        SCOPED_TRACE(id);
        popups().clear();
        // 10500 is the ID of neither push, so the wait has to end whatever action it was shown
        // for. Showing it anew for each ID keeps the second from passing on what the first left.
        GameGc::show(10500);
        dispatch(id, Body().str("服务器维护"));
        EXPECT_FALSE(GameGc::isShow());
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(popups()[0].type, GamePopUpData::kOneButton);
        EXPECT_EQ(popups()[0].message, "服务器维护");
    }
}

TEST_F(ReplyPushTest, AMessagePushWithoutItsTextQueuesNothing) {
    GameGc::show(10500);
    // The length claims 40 bytes and five follow. The text cannot be read, but the wait must end
    // all the same.
    dispatch(49997, Body().i16(40).raw("short"));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_TRUE(popups().empty());
}

TEST_F(ReplyPushTest, QuestionPopupKeepsItsOwnCopiesOfBothBlocks) {
    GameGc::show(10900);
    // The message is kept here instead of going through dispatch(), because its storage has to be
    // overwritten after the handler has returned and before the popup is looked at.
    std::unique_ptr<ByteArray> message =
        messageOf(10900, Body().str("Q").str("why?").i16(3).raw("\x01\x02\x03").i16(2).raw("\x04\x05").text());
    link->cmdHandle(message.get());
    // The reply queue reuses the message's storage.
    std::fill(message->base(), message->base() + message->capacity(), '\x7f');

    EXPECT_FALSE(GameGc::isShow());
    ASSERT_EQ(popups().size(), 1u);
    const GamePopUpData& popup = popups()[0];
    EXPECT_EQ(popup.type, GamePopUpData::kTwoButtons);
    EXPECT_EQ(popup.actionKind, GamePopUpData::kAnswerBytes);
    EXPECT_EQ(popup.title, "Q");
    EXPECT_EQ(popup.message, "why?");
    // A popup still pointing into the message would now read 0x7f in each place, so the values 1,
    // 2, 3 prove a copy.
    EXPECT_EQ(popup.leftAnswer(), (std::vector<char>{1, 2, 3}));
    EXPECT_EQ(popup.rightAnswer(), (std::vector<char>{4, 5}));

    const std::vector<std::string> lines = engine::logRecord();
    // Gives the index of the first matching log line, or lines.size() if there is none. The three
    // comparisons below form a chain: 0 before 1, 1 before 2, and 2 before the end, which together
    // prove that all three lines exist and are in order.
    const auto at = [&](const char* digit) {
        const std::string line = std::string("-----------------------") + digit + "--------------------------";
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("0"), at("1"));
    EXPECT_LT(at("1"), at("2"));
    EXPECT_LT(at("2"), static_cast<long>(lines.size()));
}

TEST_F(ReplyPushTest, QuestionPopupBlocksOfNoBytesSendNothing) {
    // A length of 0 and one of -4 both mean a block without bytes. Neither makes the body invalid,
    // so the popup is still queued, with empty answers.
    dispatch(10900, Body().str("Q").str("m").i16(0).i16(-4));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_TRUE(popups()[0].leftAnswer().empty());
    EXPECT_EQ(popups()[0].leftDataLength, 0);
    EXPECT_TRUE(popups()[0].rightAnswer().empty());
}

TEST_F(ReplyPushTest, AQuestionWhoseBlockOverrunsTheBodyQueuesNothing) {
    GameGc::show(10900);
    // Title and text are whole, but the first block claims 100 bytes and has two. The question is
    // dropped entirely rather than queued with part of its answer.
    dispatch(10900, Body().str("Q").str("m").i16(100).raw("\x01\x02"));
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(ReplyPushTest, GoodsContentsPanelGoesOnTheTipLayer) {
    GameGc::show(10158);
    dispatch(10158, Body().i8(2).reward(0, "gold", 10).reward(1, "sword", 1));
    EXPECT_FALSE(GameGc::isShow());
    GameExplain* panel = onlyPanel(hubLayer(10));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMenuHandlerPriorityAsRewrite(), -130);
    // Follows the panel's nesting down to the table that holds the icons, so a change to that
    // nesting in GameExplain has to be repeated here.
    engine::Node* icons = panel->getChildByTag(GameExplain::kContentLayerTag)
                              ->getChildByTag(GameExplain::kPageLayerTag)
                              ->getChildByTag(GameExplain::kRewardContentTag)
                              ->getChildByTag(GameExplain::kContentScrollTag)
                              ->getChildByTag(GameExplain::kTableTag);
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->getChildrenCount(), 2u) << "one icon per entry";
}

TEST_F(ReplyPushTest, GoodsContentsOutsideTheWorldOnlyEndsTheWait) {
    enterScene(SceneKind::StartMenu);
    GameGc::show(10158);
    // The body is whole, so nothing but the scene can keep the panel away.
    dispatch(10158, Body().i8(1).reward(0, "gold", 10));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ReplyPushTest, DropTextIsATwoSecondTipCentredOnThePanelLayer) {
    GameGc::show(10910);
    dispatch(10910, Body().str("drops at 3-2"));
    EXPECT_FALSE(GameGc::isShow());
    engine::Node* layer = hubLayer(9);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* tip = dynamic_cast<GameTip*>(layer->getChildren()[0]);
    ASSERT_NE(tip, nullptr);
    expectCentredOn(tip, layer);
    // Half a second past the tip's two seconds. The check is one-sided: it shows that the tip is
    // gone by then, not how long it stayed.
    stage.advance(2.5);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "the tip removes itself";
}

TEST_F(ReplyPushTest, DropTextShowsMarkupAsTheCharactersItIsMadeOf) {
    // Pictures would show under any name with placeholder art on.
    stage.director()->setPlaceholderArtEnabled(true);
    dispatch(10910, Body().str("a<html><p>ts00<p/><c>255,0,0<c/><html/>b"));
    engine::Node* layer = hubLayer(9);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* tip = dynamic_cast<GameTip*>(layer->getChildren()[0]);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->getText(), nullptr);
    std::string shown;
    bool styled = false;
    const LabelExtHTML::JoinedRuns& runs = tip->getText()->getJoinedRuns();
    // The label may split its text into several runs, so they are joined before the comparison.
    // One run with a picture or a colour other than white is enough to set styled.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CStringHTML run = runs[i];
        shown += run.text;
        styled = styled || run.picture || !(run.color == engine::Color3B{255, 255, 255});
    }
    // Each < and > comes out as its full-width form and the rest is unchanged, so the names and
    // values inside the tags stay visible as plain text.
    EXPECT_EQ(shown, "a＜html＞＜p＞ts00＜p/＞＜c＞255,0,0＜c/＞＜html/＞b");
    EXPECT_FALSE(styled);
}

TEST_F(ReplyPushTest, DropTextCutShortOrOutsideTheWorldShowsNoTip) {
    GameGc::show(10910);
    // A length of 9 with three bytes after it, sent in the world, where the panel layer exists and
    // can be checked for staying empty.
    dispatch(10910, Body().i16(9).raw("abc"));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(hubLayer(9)->getChildrenCount(), 0u);

    enterScene(SceneKind::StartMenu);
    GameGc::show(10910);
    dispatch(10910, Body().str("drops"));
    EXPECT_FALSE(GameGc::isShow());
}

// ---- through the reply queue ----

TEST_F(ReplyPushTest, ARecycledBufferNeverLendsAShortMessageAnOlderOnesBytes) {
    stage.frame();
    NetService* queue = NetService::Instance();
    link->setSession("old");
    // A fresh buffer's spare bytes are zeros, which would read as an empty string.
    queue->pushCmd("", 0, 49991, 2, 1, 1);
    // Each message is delivered before the next one is pushed, so that its buffer can be taken
    // again.
    stage.advance(0.1);
    ASSERT_EQ(link->getSession(), "old");

    const std::string first = Body().str("abcdef").text();
    // Eight bytes, a length of 6 and six letters. It has to be longer than the message after it,
    // or no old bytes would be left behind that one's end.
    queue->pushCmd(first.data(), static_cast<int>(first.size()), 49991, 2, 1, 1);
    stage.advance(0.1);
    ASSERT_EQ(link->getSession(), "abcdef");

    // Claims two bytes and has none: the spare storage still holds "cd" from the first message.
    const std::string second = Body().i16(2).text();
    queue->pushCmd(second.data(), static_cast<int>(second.size()), 49991, 2, 1, 1);
    stage.advance(0.1);
    // A read past the end of the last message would have set a two-letter session from the
    // leftover bytes. The unchanged session shows that reading stops at the message's own end.
    EXPECT_EQ(link->getSession(), "abcdef");
}

} // namespace
