/*
 * Drives the popup queue through a stage with simulated time and taps, and checks which dialog
 * shows, where it hangs, which touches it takes and what its buttons send. Records go into the
 * queue singleton, the root layer's half-second poll turns the front record into a dialog, and a
 * button or a message's own timeout closes it and drops the record. Outgoing requests are caught
 * by a send hook that stores the action and the body bytes. Most tests therefore queue, advance
 * half a second, press, and then look at the queue and at the captured requests.
 */
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"

#include "Classes/SkeletonFramework/Kit/OverlaySupport/OverlayScene.h"
#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUp.h"
#include "SkeletonFramework/Kit/PopUp/ReconnectPrompt.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"
#include "net/WaitOverlay.h"

#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "platform/JavaBridge.h"
#include "platform/Platform.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using test_support::TouchProbe;

namespace {

using Bytes = std::vector<char>;

// One captured request. The body is a copy, because the hook frees the ByteArray it came from.
struct Sent {
    int actionId;
    Bytes body;
};

GamePopUpData notice(const std::string& message, int type = GamePopUpData::kOneButton) {
    return GamePopUpData(type, message);
}

class GamePopUpManageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset();
        test_support::useFixtureArt();
        GameApp::setSendHookForTest([this](int actionId, ByteArray* body, int, int) {
            // The hook owns the body it is handed. The written bytes, from base to the write
            // pointer, are copied before the unique_ptr frees it.
            std::unique_ptr<ByteArray> owned(body);
            m_sent.push_back({actionId, Bytes(owned->base(), owned->wr_ptr())});
        });
        // This scene's child 0 does the polling; without it a queued record would never become a
        // dialog.
        stage.run(test_support::pollingScene());
    }
    // The queue and the wait overlay are singletons that would carry records and state into the
    // next test. The send hook captures this fixture, so it has to go before the fixture does.
    void TearDown() override {
        GamePopUpManage::purgeInstance();
        GameGc::purgeInstance();
        GameApp::setSendHookForTest({});
        WaitOverlaySeam::set(nullptr);
        platform::reset();
    }

    static GamePopUpManage* queue() { return GamePopUpManage::getInstance(); }
    static GamePopUp* dialog() { return queue()->getShownPopUp(); }
    // Tag 0 is the one pollingScene gives its polling layer.
    Node* rootLayer() const { return stage.director()->getRunningScene()->getChildByTag(0); }

    // A missing dialog or label gives "(none)", so a test fails on a readable text mismatch
    // instead of a null pointer.
    static std::string shownMessage() {
        GamePopUp* popUp = dialog();
        LabelExtHTML* label = popUp ? popUp->labelAt(GamePopUp::kMessageTag) : nullptr;
        return label ? label->getUrlString() : std::string("(none)");
    }

    // Lets the entrance finish, then taps the button's centre.
    void press(int tag) {
        stage.advance(0.2);
        // A failed ASSERT leaves only this helper, not the calling test, so callers check the
        // outcome of the press themselves.
        ASSERT_NE(dialog(), nullptr);
        Button* button = dialog()->buttonAt(tag);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        stage.tap(button->convertToWorldSpace(Point(0, 0)));
    }

    test_support::Stage stage;
    std::vector<Sent> m_sent;
};

TEST_F(GamePopUpManageTest, ShowsQueuedRecordsOneAtATimeAfterEachClose) {
    for (const char* text : {"first", "second", "third"})
        queue()->addGameCueDate(notice(text));
    // Adding a record only queues it; the dialog is made by the next poll.
    EXPECT_EQ(dialog(), nullptr) << "nothing shows before a poll";

    stage.advance(0.5);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getParent(), rootLayer());
    // The dialog uses 20000 both as its tag and as its z-order.
    EXPECT_EQ(rootLayer()->getChildByTag(20000), dialog());
    EXPECT_EQ(dialog()->getZOrder(), 20000);
    EXPECT_TRUE(queue()->isShow());

    for (const char* text : {"first", "second", "third"}) {
        ASSERT_EQ(shownMessage(), text);
        // Two seconds is the time after which a kMessage record closes itself, and it spans
        // several polls. The unchanged text shows that neither a timer nor a poll replaces this
        // notice.
        stage.advance(2.0);
        EXPECT_EQ(shownMessage(), text) << "a one-button notice stays until closed";
        press(GamePopUp::kMiddleTag);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_FALSE(queue()->isShow());
        // After the third notice this poll finds an empty queue, so the checks below the loop also
        // prove that nothing is shown twice.
        stage.advance(0.5);
    }
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(queue()->getGameCueDate().empty());
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(GamePopUpManageTest, TheCloseButtonAlsoTakesTheRecordAway) {
    queue()->addGameCueDate(notice("a", GamePopUpData::kTwoButtons));
    queue()->addGameCueDate(notice("b"));
    stage.advance(0.5);
    press(GamePopUp::kCloseTag);
    // A record stays queued while its dialog shows and leaves at the close: two were added, one
    // was closed, one is left.
    EXPECT_EQ(queue()->getGameCueDate().size(), 1u);
    stage.advance(0.5);
    EXPECT_EQ(shownMessage(), "b");
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(GamePopUpManageTest, ButtonsFollowTheType) {
    struct Case {
        int type;
        bool sides;
    };
    // A message and a one-button notice look the same here; only the timeout tells them apart.
    for (const Case c : {Case{GamePopUpData::kMessage, false}, Case{GamePopUpData::kOneButton, false},
                         Case{GamePopUpData::kTwoButtons, true}}) {
        queue()->addGameCueDate(notice("x", c.type));
        stage.advance(0.5);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->buttonAt(GamePopUp::kLeftTag)->isVisible(), c.sides) << c.type;
        EXPECT_EQ(dialog()->buttonAt(GamePopUp::kRightTag)->isVisible(), c.sides) << c.type;
        EXPECT_EQ(dialog()->buttonAt(GamePopUp::kMiddleTag)->isVisible(), !c.sides) << c.type;
        EXPECT_TRUE(dialog()->buttonAt(GamePopUp::kCloseTag)->isVisible()) << c.type;
        // Closing directly, without a tap, takes the record away so that the next type is at the
        // front for the following poll.
        queue()->closeCallback(nullptr);
    }
}

TEST_F(GamePopUpManageTest, AMessageClosesItselfTwoSecondsAfterItIsShown) {
    queue()->addGameCueDate(notice("saved", GamePopUpData::kMessage));
    queue()->addGameCueDate(notice("next"));
    stage.advance(0.5);
    ASSERT_EQ(shownMessage(), "saved");

    // The two steps bracket the limit: 1.9 s after showing the text is still there, at 2.1 s the
    // dialog is gone.
    stage.advance(1.9);
    EXPECT_EQ(shownMessage(), "saved");
    stage.advance(0.2);
    EXPECT_EQ(dialog(), nullptr);
    // A timeout removes the record just as a button does, which lets "next" come up at the
    // following poll.
    EXPECT_EQ(queue()->getGameCueDate().size(), 1u);
    stage.advance(0.5);
    EXPECT_EQ(shownMessage(), "next");
}

TEST_F(GamePopUpManageTest, TakesTouchesAtPriority133AndTheWaitOverlayBlocksIt) {
    // Lower numbers are asked first, so a probe at -132 stands directly behind the dialog at -133
    // and counts only what the dialog lets through.
    TouchProbe* below = TouchProbe::create(-132);
    rootLayer()->addChild(below);
    queue()->addGameCueDate(notice("x"));
    stage.advance(0.5);
    ASSERT_NE(dialog(), nullptr);
    TouchDispatcher* touches = stage.director()->getTouchDispatcher();
    EXPECT_EQ(touches->getPriority(dialog()), -133);
    EXPECT_EQ(touches->getPriority(dialog()->buttonAt(GamePopUp::kMiddleTag)), -133);

    stage.tap(Point(5, 5));
    EXPECT_EQ(below->touches(), 0) << "the dialog swallows what its buttons leave";

    GameGc::show(10500);
    // The button is still found and visible, but the overlay takes the tap, so the dialog has to
    // survive this press. The same press works once the overlay with the same key is gone.
    press(GamePopUp::kMiddleTag);
    EXPECT_NE(dialog(), nullptr) << "the wait overlay (-134) is asked first";
    GameGc::disappear(10500, false);
    press(GamePopUp::kMiddleTag);
    EXPECT_EQ(dialog(), nullptr);
}

// What the left and right buttons send, by action kind.
struct SideCase {
    const char* name;
    // Kind 0 sends a typed command, 1 answers with text, 2 answers with the byte block; 9 stands
    // for a kind the dialog does not know.
    char actionKind;
    bool left;
    // Text for the pressed side. Kind 0 parses it as a command and kind 1 sends it as the answer.
    const char* command;
    Bytes block;
    int expectedAction; // 0: nothing sent
    Bytes expectedBody;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SideCase& c, std::ostream* out) {
    *out << c.name;
}

class GamePopUpSideTest : public GamePopUpManageTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(GamePopUpSideTest, CarriesOutTheRecordsActionThenCloses) {
    const SideCase& c = GetParam();
    // Connects the network code's wait overlay to GameGc, so the isShow checks below can see it.
    // TearDown disconnects it again.
    WaitOverlaySeam::set(GameGc::waitOverlay());
    GamePopUpData record(GamePopUpData::kTwoButtons, "question?");
    record.actionKind = c.actionKind;
    (c.left ? record.leftCommand : record.rightCommand) = c.command;
    // An empty block passes a count of 0, and its data() may be null.
    if (c.left)
        record.setLeftData(c.block.data(), static_cast<int>(c.block.size()));
    else
        record.setRightData(c.block.data(), static_cast<int>(c.block.size()));
    queue()->addGameCueDate(record);
    stage.advance(0.5);

    press(c.left ? GamePopUp::kLeftTag : GamePopUp::kRightTag);

    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(queue()->getGameCueDate().empty());
    // Whatever the row, the dialog has closed and the record has gone by now. Rows that send
    // nothing stop here, before m_sent[0] is read.
    if (c.expectedAction == 0) {
        EXPECT_TRUE(m_sent.empty());
        EXPECT_FALSE(GameGc::isShow());
        return;
    }
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].actionId, c.expectedAction);
    EXPECT_EQ(m_sent[0].body, c.expectedBody);
    // Only a typed command brings up the wait overlay, keyed by the command's action.
    EXPECT_EQ(GameGc::isShow(), c.actionKind == GamePopUpData::kSendCommand);
    if (GameGc::isShow()) {
        EXPECT_EQ(GameGc::getInstance()->getanID(), c.expectedAction);
    }
}

// In a command, '&' separates tokens whose first digit is the type. "3258&410710" is a 16-bit 258,
// sent high byte first as 1, 2 (1 * 256 + 2), followed by action 10710. A text answer is trimmed
// and prefixed with a two-byte length, so " yes " becomes 0, 3, 'y', 'e', 's'; a byte answer goes
// out as it is, without a length.
INSTANTIATE_TEST_SUITE_P(Kinds, GamePopUpSideTest,
                         ::testing::Values(
                             // The bag-extension offer: an 8-bit 1, then the action token 10715.
                             SideCase{"TypedCommandLeft", 0, true, " 21&410715\t", {}, 10715, {1}},
                             SideCase{"TypedCommandRight", 0, false, "3258&410710", {}, 10710, {1, 2}},
                             SideCase{"BlankCommandSendsNothing", 0, false, " \t ", {}, 0, {}},
                             SideCase{"MalformedCommandSendsNothing", 0, true, "9x&410715", {}, 0, {}},
                             SideCase{"TextAnswer", 1, true, " yes ", {}, 10900, {0, 3, 'y', 'e', 's'}},
                             SideCase{"BytesAnswerRight", 2, false, " ", {1, 2, 3}, 10900, {1, 2, 3}},
                             SideCase{"EmptyBytesAnswerSendsNothing", 2, true, " ", {}, 0, {}},
                             SideCase{"UnknownKindOnlyCloses", 9, true, "21&410715", {}, 0, {}}),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(GamePopUpManageTest, AnAnswerNeverReadsPastItsBytes) {
    GamePopUpData record(GamePopUpData::kTwoButtons, "question?");
    record.actionKind = GamePopUpData::kAnswerBytes;
    record.setLeftData("\x07\x08", 2);
    record.leftDataLength = 300; // a count that overstates the block
    queue()->addGameCueDate(record);
    stage.advance(0.5);
    press(GamePopUp::kLeftTag);
    ASSERT_EQ(m_sent.size(), 1u);
    // Two bytes are owned and 300 are claimed; the body holds the two, so the owned block sets the
    // limit and not the public count.
    EXPECT_EQ(m_sent[0].body, (Bytes{7, 8}));
}

// A start menu under the prompt: the running scene's root layer, polling the queue as the game's do.
class StandInMenu : public test_support::PollingLayer, public ReconnectPrompt {
public:
    void reconnect() override { calls.push_back("reconnect"); }
    void exitGame() override { calls.push_back("exitGame"); }
    std::vector<std::string> calls;
};

TEST_F(GamePopUpManageTest, TheNetworkPromptReconnectsOnTheLeftAndQuitsOnTheRight) {
    Scene* scene = Scene::create();
    // The inherited init schedules the poll, so this one layer both shows the prompt and receives
    // its answer.
    auto* menu = engine::createAutoreleased<StandInMenu>();
    scene->addChild(menu, 0, 0);
    stage.run(scene);
    GamePopUpData prompt(GamePopUpData::kTwoButtons, "网络异常,是否重新连接?");
    prompt.actionKind = GamePopUpData::kReconnectOrQuit;
    queue()->addGameCueDate(prompt);
    // Equal records are not merged; each gets its own dialog, one for the left button and one for
    // the right.
    queue()->addGameCueDate(prompt);

    stage.advance(0.5);
    press(GamePopUp::kLeftTag);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"reconnect"});

    stage.advance(0.5);
    press(GamePopUp::kRightTag);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"reconnect", "exitGame"}));
    EXPECT_TRUE(queue()->getGameCueDate().empty());
    EXPECT_TRUE(m_sent.empty());
}

// The root layer here is a plain PollingLayer and no ReconnectPrompt, so there is nobody to carry
// out the answer. The record is still used up and the platform is not asked to finish the game.
TEST_F(GamePopUpManageTest, TheNetworkPromptOverAnotherSceneOnlyCloses) {
    GamePopUpData prompt(GamePopUpData::kTwoButtons, "网络异常,是否重新连接?");
    prompt.actionKind = GamePopUpData::kReconnectOrQuit;
    queue()->addGameCueDate(prompt);
    stage.advance(0.5);
    press(GamePopUp::kRightTag);
    EXPECT_TRUE(platform::JavaBridge::calls("finishgame").empty());
    EXPECT_TRUE(queue()->getGameCueDate().empty());
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(GamePopUpManageTest, AReplacedSceneTakesTheDialogAndTheNextSceneShowsTheRecordAgain) {
    queue()->addGameCueDate(notice("unanswered"));
    queue()->addGameCueDate(notice("later"));
    stage.advance(0.5);
    ASSERT_NE(dialog(), nullptr);

    // Replacing the scene destroys the dialog along with its parent layer. The queue has to drop
    // both pointers, yet keep the record, since nobody answered it.
    stage.run(test_support::pollingScene());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(queue()->isShow());
    EXPECT_EQ(queue()->getParentLayer(), nullptr);

    stage.advance(0.5);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getParent(), rootLayer());
    EXPECT_EQ(shownMessage(), "unanswered");
    press(GamePopUp::kMiddleTag);
    stage.advance(0.5);
    EXPECT_EQ(shownMessage(), "later");
}

TEST_F(GamePopUpManageTest, RecordsWaitWhileNoSceneIsPolling) {
    stage.run(Scene::create());
    queue()->addGameCueDate(notice("waiting"));
    // Long enough for six polls, had there been a layer to make them.
    stage.advance(3);
    EXPECT_EQ(dialog(), nullptr);
    stage.run(test_support::pollingScene());
    stage.advance(0.5);
    EXPECT_EQ(shownMessage(), "waiting");
}

TEST_F(GamePopUpManageTest, AButtonOfAnEmptyQueueOnlyCloses) {
    queue()->addGameCueDate(notice("x", GamePopUpData::kTwoButtons));
    stage.advance(0.5);
    // Empties the queue behind the open dialog. The left button then has no record to act on and
    // must close without reading a front element.
    queue()->getGameCueDate().clear();
    press(GamePopUp::kLeftTag);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(m_sent.empty());
}

// Needs no stage, since only the record itself is used. Unset texts are a single space, not empty
// strings.
TEST(GamePopUpData, DefaultsAndOwnedBlocks) {
    GamePopUpData record;
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.actionKind, 0);
    for (const std::string* text :
         {&record.message, &record.title, &record.leftCommand, &record.middleCommand, &record.rightCommand,
          &record.leftCaption, &record.middleCaption, &record.rightCaption})
        EXPECT_EQ(*text, " ");
    EXPECT_EQ(record.captionColor, (Color3B{243, 184, 66}));

    std::vector<char> source{1, 2, 3};
    record.setRightData(source.data(), 3);
    // Changing the source after the call shows that setRightData took its own copy.
    source[0] = 9;
    const GamePopUpData copy = record;
    // Clearing the original must leave the copy's three bytes alone, so copied records do not
    // share a block.
    record.setRightData(nullptr, 0);
    EXPECT_EQ(copy.rightAnswer(), (Bytes{1, 2, 3}));
    EXPECT_EQ(copy.rightDataLength, 3);
    EXPECT_TRUE(record.rightAnswer().empty());
    EXPECT_EQ(record.rightDataLength, 0);
}

} // namespace
