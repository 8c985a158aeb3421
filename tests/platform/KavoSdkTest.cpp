/*
 * Pins down the timing and session rules of the simulated SDK: a call is recorded at once, but its
 * answer reaches the callback on a later frame. Tests script answers through KavoSdkStub, call
 * KavoSdk, run frames on the stage and then inspect what the callbacks stored. A scripted answer
 * must be queued before the call it is meant for, and without one the default applies. Callbacks
 * append to two global lists, which the fixture empties before each test.
 */
#include "platform/KavoSdk.h"
#include "platform/KavoSdkStub.h"
#include "platform/Platform.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// One answer as the callback saw it. The session id is sampled inside the callback, which shows
// whether the session changed before or after the callback ran.
struct Heard {
    int code;
    std::string message;
    std::string sidAtCallback;
};
// Global because the callbacks are plain functions with no context argument through which a test
// could pass its own list.
std::vector<Heard> g_heard;

// A null message is stored as empty text, since a std::string cannot be built from null.
void listen(int code, const char* message) {
    g_heard.push_back({code, message ? message : "", KavoSdk::getSid()});
}

// Re-inits from inside its own failure callback, as a game's retry would.
void retryingInit(int code, const char* message) {
    // The answer is stored before the retry, so the list stays in order. There is no retry limit:
    // only code 0 ends the chain.
    listen(code, message);
    if (code != 0)
        KavoSdk::initSDK(KavoSdkSettings{}, retryingInit);
}

// Holds copies of the texts, so they can be checked after the callback has returned.
struct Paid {
    int code;
    std::string orderId;
    float amount;
    int payWayId;
    std::string payWayName;
};
std::vector<Paid> g_paid;

// Both texts must be non-null here, as they go straight into std::string.
void listenPay(int code, const char* orderId, float amount, int payWayId, const char* payWayName) {
    g_paid.push_back({code, orderId, amount, payWayId, payWayName});
}

class KavoSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset();
        // The lists belong to this file, out of reach of platform::reset(), so they are cleared
        // separately.
        g_heard.clear();
        g_paid.clear();
    }
    void TearDown() override { platform::reset(); }

    // Built before SetUp and destroyed after TearDown, so it exists during both resets.
    test_support::Stage stage;
};

TEST_F(KavoSdkTest, DefaultLoginAnswersOnTheNextFrameWithTheSessionIdSetBeforeTheCallback) {
    KavoSdk::login(listen);
    EXPECT_TRUE(g_heard.empty()) << "an answer must not arrive inside the call";
    EXPECT_EQ(KavoSdk::getSid(), "");

    stage.frame();
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].code, 0);
    EXPECT_EQ(g_heard[0].sidAtCallback, "test-sid");
    EXPECT_TRUE(KavoSdkStub::loggedIn());

    // Runs many more frames, to catch an answer delivered twice.
    stage.advance(1.0);
    EXPECT_EQ(g_heard.size(), 1u) << "one call, one answer";
}

TEST_F(KavoSdkTest, QueuedAnswersComeFirstThenTheDefault) {
    // The last argument repeats the answer: the first call and the first retry get -2, and the
    // second retry finds the queue empty and gets the default 0.
    KavoSdkStub::queueAnswer(KavoSdkOp::Init, KavoSdkAnswer::withCode(-2, "network"), 2);
    KavoSdk::initSDK(KavoSdkSettings{}, retryingInit);
    stage.advance(0.5);

    ASSERT_EQ(g_heard.size(), 3u);
    EXPECT_EQ(g_heard[0].code, -2);
    EXPECT_EQ(g_heard[0].message, "network");
    EXPECT_EQ(g_heard[1].code, -2);
    EXPECT_EQ(g_heard[2].code, 0);
    EXPECT_EQ(KavoSdkStub::count("initSDK"), 3u);
    EXPECT_TRUE(KavoSdkStub::initialised());
}

// With a permanent failure each frame delivers one answer and starts one new call, so after frame
// n there are n answers. Answering the nested call in the same frame would never end.
TEST_F(KavoSdkTest, ACallMadeInsideACallbackIsAnsweredOneFrameLater) {
    KavoSdkStub::setDefaultAnswer(KavoSdkOp::Init, KavoSdkAnswer::withCode(-1));
    KavoSdk::initSDK(KavoSdkSettings{}, retryingInit);
    for (int frame = 1; frame <= 4; ++frame) {
        stage.frame();
        EXPECT_EQ(g_heard.size(), static_cast<std::size_t>(frame));
    }
    EXPECT_FALSE(KavoSdkStub::initialised());
}

TEST_F(KavoSdkTest, ScriptedLoginFailuresLeaveNoSession) {
    // Negative and positive codes alike count as failure. The loop resets by itself because SetUp
    // runs once per test, not once per code.
    for (int code : {-600, -2, 7}) {
        platform::reset();
        g_heard.clear();
        // The failing answer carries a session id on purpose: it must not become the current one.
        KavoSdkStub::queueAnswer(KavoSdkOp::Login, KavoSdkAnswer::loginWith(code, "never-used", "no"));
        KavoSdk::login(listen);
        stage.frame();
        ASSERT_EQ(g_heard.size(), 1u) << code;
        EXPECT_EQ(g_heard[0].code, code);
        EXPECT_EQ(g_heard[0].sidAtCallback, "") << code;
        EXPECT_FALSE(KavoSdkStub::loggedIn()) << code;
    }
}

TEST_F(KavoSdkTest, LogoutAnswersThroughTheRegisteredCallbackAndClearsTheSession) {
    KavoSdk::login(listen);
    stage.frame();
    KavoSdk::logout();
    stage.frame();
    EXPECT_EQ(g_heard.size(), 1u) << "no logout callback registered: no answer";
    EXPECT_EQ(KavoSdkStub::count("logout"), 1u);

    KavoSdk::setLogoutCallback(listen);
    KavoSdkStub::queueAnswer(KavoSdkOp::Logout, KavoSdkAnswer::withCode(-5, "busy"));
    KavoSdk::logout();
    stage.frame();
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[1].code, -5);
    // No login was repeated since the start, so the earlier logout without a callback kept the
    // session too.
    EXPECT_EQ(KavoSdkStub::sid(), "test-sid") << "a failed logout keeps the session";

    // The scripted failure is used up, so this logout gets the default success, and the session is
    // already empty when the callback runs.
    KavoSdk::logout();
    stage.frame();
    ASSERT_EQ(g_heard.size(), 3u);
    EXPECT_EQ(g_heard[2].code, 0);
    EXPECT_EQ(g_heard[2].sidAtCallback, "");
    EXPECT_FALSE(KavoSdkStub::loggedIn());
}

TEST_F(KavoSdkTest, PlayerLogoutFromInsideTheSdkReachesTheLogoutCallback) {
    // Raised with no listener, this logout is dropped rather than kept for a callback registered
    // later; the single message heard at the end proves it.
    KavoSdkStub::raiseLogout(0, "ignored: nobody listens");
    KavoSdk::setLogoutCallback(listen);
    KavoSdk::login(nullptr);
    stage.frame();
    KavoSdkStub::raiseLogout(0, "user logged out");
    EXPECT_TRUE(g_heard.empty());
    stage.frame();
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].message, "user logged out");
}

TEST_F(KavoSdkTest, PaymentEchoesTheAmountAndNumbersItsDefaultOrders) {
    KavoSdk::pay(false, 6.5f, 0, "42", "hero", "", "order-text", "", "", listenPay);
    // Queued between the two payments: the first still gets the default, so an answer is chosen
    // when the call is made, not when it is delivered.
    KavoSdkStub::queueAnswer(KavoSdkOp::Pay, KavoSdkAnswer::payWith(-3, "X1", 9, "card"));
    KavoSdk::pay(false, 30.f, 0, "42", "hero", "", "second", "", "", listenPay);
    EXPECT_TRUE(g_paid.empty());
    stage.frame();

    ASSERT_EQ(g_paid.size(), 2u);
    EXPECT_EQ(g_paid[0].code, 0);
    EXPECT_EQ(g_paid[0].orderId, "test-order-1");
    EXPECT_FLOAT_EQ(g_paid[0].amount, 6.5f);
    EXPECT_EQ(g_paid[1].code, -3);
    EXPECT_EQ(g_paid[1].orderId, "X1");
    EXPECT_EQ(g_paid[1].payWayId, 9);
    EXPECT_EQ(g_paid[1].payWayName, "card");

    auto pays = KavoSdkStub::calls("pay");
    ASSERT_EQ(pays.size(), 2u);
    // The callback is recorded only as given or not, hence the final true.
    EXPECT_EQ(pays[0].toString(), "pay(false, 6.5, 0, \"42\", \"hero\", \"\", \"order-text\", \"\", \"\", true)");
}

// An unanswered call and calls without a callback are still recorded, in order, and null texts are
// accepted.
TEST_F(KavoSdkTest, SilentAnswersAndMissingCallbacksNeverCallBack) {
    KavoSdkStub::queueAnswer(KavoSdkOp::UserCenter, KavoSdkAnswer::none());
    KavoSdk::enterUserCenter(listen);
    KavoSdk::enterUI("bbs", nullptr);
    KavoSdk::pay(true, 1.f, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    stage.advance(2.0);
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(KavoSdkStub::callNames(), (std::vector<std::string>{"enterUserCenter", "enterUI", "pay"}));
    EXPECT_TRUE(KavoSdkStub::calls("enterUI")[0].isNull(1));
}

// The reset falls between the call and the frame that would have answered it, so the pending
// answer must vanish with the session and the records.
TEST_F(KavoSdkTest, ResetDropsAnswersNotYetDelivered) {
    KavoSdk::login(listen);
    platform::reset();
    stage.frame();
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(KavoSdkStub::sid(), "");
    EXPECT_TRUE(KavoSdkStub::calls().empty());
}

TEST_F(KavoSdkTest, FloatingButtonShowsOnlyOnceCreatedAndHearsThePlayer) {
    // Nothing has been created yet, so showing has no effect, and the menu event raised next has
    // no listener and is lost.
    KavoSdk::showFloatButton(10, 10, true);
    EXPECT_FALSE(KavoSdkStub::floatButton().visible);
    KavoSdkStub::raiseFloatMenu(-700, "nobody");

    KavoSdk::createFloatButton(listen);
    KavoSdk::showFloatButton(70, 30, true);
    KavoFloatButton button = KavoSdkStub::floatButton();
    EXPECT_TRUE(button.created);
    EXPECT_TRUE(button.visible);
    EXPECT_FLOAT_EQ(button.x, 70);
    EXPECT_FLOAT_EQ(button.y, 30);

    KavoSdkStub::raiseFloatMenu(-700, "opened");
    stage.frame();
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].code, -700);

    KavoSdk::hideFloatButton();
    EXPECT_FALSE(KavoSdkStub::floatButton().visible);
    // Destroying the button also disconnects its listener: the later event leaves the count at 1.
    KavoSdk::destroyFloatButton();
    KavoSdkStub::raiseFloatMenu(-701, "closed");
    stage.frame();
    EXPECT_EQ(g_heard.size(), 1u);
    EXPECT_FALSE(KavoSdkStub::floatButton().created);
}

TEST_F(KavoSdkTest, InitRecordsTheSettingsInOrder) {
    KavoSdkSettings settings;
    settings.cpId = 11;
    settings.gameId = 22;
    settings.serverName = "none";
    KavoSdk::setLogLevel(2);
    KavoSdk::setOrientation(0);
    KavoSdk::initSDK(settings, listen);
    KavoSdk::notifyZone("zone", "7", "name");
    KavoSdk::submitExtendData("loginGameRole", "{}");
    KavoSdk::uPointCharge(0, listen);

    auto calls = KavoSdkStub::calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].toString(), "setLogLevel(2)");
    EXPECT_EQ(calls[1].toString(), "setOrientation(0)");
    // Only 11, 22 and "none" come from the fields assigned above.
    EXPECT_EQ(calls[2].toString(), "initSDK(false, 2, 11, 22, 0, \"none\", true, false, true)");
    EXPECT_EQ(calls[3].toString(), "notifyZone(\"zone\", \"7\", \"name\")");
    EXPECT_EQ(calls[4].text(1), "{}");

    // Of the six calls only initSDK and uPointCharge have a callback, so one frame brings two
    // answers, in call order.
    stage.frame();
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[1].code, -701) << "point top-up default: the player closed it";
}

} // namespace
