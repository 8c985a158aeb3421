#include "app/KavoSdkCallback.h"
#include "app/SDKCenter_Android.h"
#include "app/SdkWrappers.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/GameRes.h"
#include "app/VersionRequester.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"
#include "net/WaitOverlay.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "platform/AndroidLog.h"
#include "platform/JavaBridge.h"
#include "platform/KavoSdkStub.h"
#include "platform/Platform.h"
#include "support/Stage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using platform::JavaBridge;
using platform::KavoSdkAnswer;
using platform::KavoSdkOp;
using platform::KavoSdkStub;

namespace {

// One outgoing request as record() decodes it. The body fields are filled for action 1001 only;
// for other actions just the id is set.
struct SentLogin {
    int actionId = 0;
    std::string account;
    std::string password;
    std::string version;
    int channel = 0;
    // True when the reads neither failed nor left bytes over, so a field added to or dropped from
    // the body is noticed.
    bool bodyConsumedExactly = false;
};

// A start menu as the SDK's init callback finds it: the running scene's root layer.
class StandInMenu : public engine::Layer, public VersionRequester {
public:
    // Notes which menu was asked instead of sending a version request.
    void request() override { requests->push_back(this); }
    // Borrowed from the fixture; it has to be set before anything can call request().
    std::vector<engine::Node*>* requests = nullptr;
};

// Also implements WaitOverlay, so the overlays a login raises end up in m_overlays without any UI.
class SDKCenterTest : public ::testing::Test, public WaitOverlay {
protected:
    void SetUp() override {
        // Clears recorded calls, planned answers and bridge settings left by another test.
        platform::reset();
        KavoSdkCallback::resetState();
        makeWritableDirectory();
        engine::FileUtils::getInstance()->setSearchPaths({std::string(KESTREL_SOURCE_DIR) + "/assets"});
        PurgeLocalizedStringCached();
        // From here on requests go to record() and not to a server. The hook hands over the body,
        // which record() must free.
        GameApp::setSendHookForTest([this](int actionId, ByteArray* body, int, int) { record(actionId, body); });
        WaitOverlaySeam::set(this);
    }

    void show(int actionId) override { m_overlays.push_back(actionId); }
    void disappear(int) override {}
    void dismiss() override {}

    void TearDown() override {
        // The hook and the overlay seam both point at this fixture, so they are detached before it
        // is destroyed.
        GameApp::setSendHookForTest({});
        GameRes::purgeInstance();
        WaitOverlaySeam::set(nullptr);
        PurgeLocalizedStringCached();
        KavoSdkCallback::resetState();
        platform::reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    void makeWritableDirectory() {
        std::string pattern = (fs::temp_directory_path() / "sdkcenter-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        m_dir = std::string(name.data()) + "/";
        engine::FileUtils::getInstance()->setWritablePath(m_dir);
    }

    void record(int actionId, ByteArray* raw) {
        // Takes ownership first, so the body is freed for any action id, decoded or not.
        std::unique_ptr<ByteArray> body(raw);
        SentLogin sent;
        sent.actionId = actionId;
        if (actionId == 1001) {
            // The reads must follow the order of the body: three length-prefixed texts, then one
            // byte for the channel.
            sent.account = body->read_string();
            sent.password = body->read_string();
            sent.version = body->read_string();
            sent.channel = body->read_byte();
            sent.bodyConsumedExactly = !body->failed() && body->length() == 0;
        }
        m_sent.push_back(sent);
    }

    // A running scene whose root layer (child 0) stands for the start menu.
    engine::Node* runSceneWithRootLayer() {
        engine::Scene* scene = engine::Scene::create();
        auto* root = engine::createAutoreleased<StandInMenu>();
        // Set before the scene runs, so the menu is ready when the init callback reaches it.
        root->requests = &m_menuRequests;
        scene->addChild(root, 0, 0);
        stage.run(scene);
        return root;
    }

    // Text can go to either the engine log or the Android log, so a check that something is absent
    // has to search both.
    static bool anyLogLineHolds(const std::string& text) {
        if (engine::logContains(text))
            return true;
        return platform::AndroidLog::contains(text);
    }

    test_support::Stage stage;
    std::string m_dir;
    std::vector<SentLogin> m_sent;
    std::vector<int> m_overlays;
    std::vector<engine::Node*> m_menuRequests;
};

// ---- init ----

TEST_F(SDKCenterTest, InitHandsTheBuildsSettingsToTheSdkAndAnswersOnALaterFrame) {
    engine::Node* root = runSceneWithRootLayer();
    KavoSdk_Init();

    // The log level, orientation and logout callback are set before initSDK, and the comparison
    // also fails on any extra call.
    EXPECT_EQ(KavoSdkStub::callNames(),
              (std::vector<std::string>{"setLogLevel", "setOrientation", "setLogoutCallback", "initSDK"}));
    auto init = KavoSdkStub::calls("initSDK").at(0);
    EXPECT_FALSE(init.flag(0)) << "debug mode off";
    EXPECT_EQ(init.integer(1), 2) << "log level";
    EXPECT_EQ(init.integer(2), KAVO_CP_ID);
    EXPECT_EQ(init.integer(3), KAVO_GAME_ID);
    EXPECT_EQ(init.integer(4), 0) << "server id";
    EXPECT_TRUE(init.flag(6)) << "pay history on";
    EXPECT_FALSE(init.flag(7)) << "logout switch off";
    // The answer is only queued at this point; the flag changes when the next frame delivers it.
    EXPECT_FALSE(KavoSdk_IsInit()) << "not before the callback";

    stage.frame();
    EXPECT_TRUE(KavoSdk_IsInit());
    // The menu found as the root layer of the running scene is asked exactly once.
    EXPECT_EQ(m_menuRequests, std::vector<engine::Node*>{root});
    EXPECT_TRUE(engine::logContains("init succeeded"));
}

TEST_F(SDKCenterTest, InitWithoutAStartMenuOnlySetsTheFlag) {
    stage.run(engine::Scene::create());
    // Calls the callback directly with the success code, so neither the stub nor a frame is
    // involved.
    KavoSdkCallback::init_callback(0, "ok");
    EXPECT_TRUE(KavoSdk_IsInit());
    EXPECT_TRUE(m_menuRequests.empty());
    // The result is 1 even though no menu was there to notify.
    EXPECT_EQ(KavoSdk_Init_Callback(), 1);
    EXPECT_TRUE(m_menuRequests.empty());

    // A root layer that is not the start menu is left alone too.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create(), 0, 0);
    stage.run(scene);
    EXPECT_EQ(KavoSdk_Init_Callback(), 1);
    EXPECT_TRUE(m_menuRequests.empty());
}

struct RetryCase {
    const char* name;
    int failures; // -1: every init fails
    // One more than the failures when an init succeeds at last, but never above ten: three
    // failures give four calls, and endless failure stops at ten.
    std::size_t initCalls;
    // One box per failed attempt, so ten failures show ten boxes, including the one after which no
    // retry follows.
    std::size_t messageBoxes;
    bool initialised;
};

TEST_F(SDKCenterTest, FailedInitsRetryUpToTenAttemptsWithAMessageBoxEach) {
    const RetryCase cases[] = {
        {"first try", 0, 1, 0, true},
        {"fails three times", 3, 4, 3, true},
        {"fails nine times", 9, 10, 9, true},
        {"always fails", -1, 10, 10, false},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh stub and fresh callback state, or calls and attempts of the case
        // before would count towards the limit.
        platform::reset();
        KavoSdkCallback::resetState();
        engine::clearMessageBoxRecord();
        KavoSdkAnswer failure = KavoSdkAnswer::withCode(-2, "网络错误");
        // A default answer repeats without end, while a queued one is used up after the given
        // number of inits and then gives way to success.
        if (c.failures < 0)
            KavoSdkStub::setDefaultAnswer(KavoSdkOp::Init, failure);
        else
            KavoSdkStub::queueAnswer(KavoSdkOp::Init, failure, c.failures);

        KavoSdk_Init();
        // Each retry waits for the answer to the one before, so time must pass for up to ten of
        // them in a row.
        stage.advance(2.0);

        EXPECT_EQ(KavoSdkStub::count("initSDK"), c.initCalls);
        EXPECT_EQ(KavoSdk_IsInit(), c.initialised);
        auto boxes = engine::messageBoxRecord();
        ASSERT_EQ(boxes.size(), c.messageBoxes);
        for (const auto& [title, text] : boxes) {
            EXPECT_EQ(title, "回调提示");
            EXPECT_EQ(text, "网络错误");
        }
    }
}

// ---- login ----

TEST_F(SDKCenterTest, LoginSuccessSendsTheChannelLoginWithTheSessionId) {
    // The version text in the login is built from the saved record, so known values are stored
    // before the login starts.
    Loginsrv saved = GameRes::getInstance()->getLoginsrv("loginsrv.bin");
    saved.clientVersion = "2.1";
    saved.resVersion = 7;
    ASSERT_TRUE(GameRes::getInstance()->saveLoginsrv("loginsrv.bin", saved));
    KavoSdk_Login();
    EXPECT_TRUE(m_sent.empty()) << "nothing before the SDK answers";
    stage.frame();

    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].actionId, 1001);
    // The session id travels in the account field and the password stays empty.
    EXPECT_EQ(m_sent[0].account, "test-sid");
    EXPECT_EQ(m_sent[0].password, "");
    // The localized format takes the client version 2.1 as text and the resource version 7 as
    // number.
    EXPECT_EQ(m_sent[0].version, "版本:2.1.7");
    EXPECT_EQ(m_sent[0].channel, 6);
    EXPECT_TRUE(m_sent[0].bodyConsumedExactly);
    EXPECT_EQ(m_overlays, std::vector<int>{1001});
    EXPECT_TRUE(KavoSdk_IsLogin());
    EXPECT_EQ(KavoSdkCallback::state().sid, "test-sid");
    EXPECT_EQ(KavoSdkCallback::state().lastCode, 0);
}

// The button appears as a result of a successful login, without a call of its own from the game.
TEST_F(SDKCenterTest, LoginSuccessShowsTheFloatingButtonAt70By30) {
    KavoSdk_Login();
    stage.frame();
    platform::KavoFloatButton button = KavoSdkStub::floatButton();
    EXPECT_TRUE(button.created);
    EXPECT_TRUE(button.visible);
    EXPECT_FLOAT_EQ(button.x, 70);
    EXPECT_FLOAT_EQ(button.y, 30);

    // The menu event also arrives through the frame loop, so the log line can be checked only
    // after a frame.
    KavoSdkStub::raiseFloatMenu(-700, "open");
    stage.frame();
    EXPECT_TRUE(engine::logContains("user opened the SDK UI"));
}

TEST_F(SDKCenterTest, TheSessionIdNeverReachesALogLine) {
    const std::string secret = "sid-7d1e0c55b9a2";
    KavoSdkStub::queueAnswer(KavoSdkOp::Login, KavoSdkAnswer::loginWith(0, secret, "ok"));
    KavoSdk_Login();
    stage.frame();
    // First shows that the id really went into the request; otherwise its absence from the logs
    // would prove nothing.
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].account, secret);
    // The log gives only the length in brackets, here 16.
    EXPECT_TRUE(engine::logContains("login succeeded: sid=[" + std::to_string(secret.size()) + "]"));
    EXPECT_FALSE(anyLogLineHolds(secret));
}

struct FailedLoginCase {
    int code;
    const char* logLine;
};

TEST_F(SDKCenterTest, ACancelledOrFailedLoginSendsNothing) {
    // Code -600 means the player left the login UI and has its own message. Other codes than 0
    // count as failures, positive ones such as 1 included.
    const FailedLoginCase cases[] = {
        {-600, "login UI exit, back to game UI"},
        {-2, "Failed login, code=-2, msg=denied"},
        {1, "Failed login, code=1, msg=denied"},
    };
    for (const FailedLoginCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Drops an unused answer and the log of the case before, so each message is matched
        // against its own login.
        platform::reset();
        KavoSdkCallback::resetState();
        engine::clearLogRecord();
        KavoSdkStub::queueAnswer(KavoSdkOp::Login, KavoSdkAnswer::loginWith(c.code, "", "denied"));
        KavoSdk_Login();
        stage.frame();
        EXPECT_TRUE(m_sent.empty());
        EXPECT_TRUE(m_overlays.empty());
        EXPECT_FALSE(KavoSdk_IsLogin());
        EXPECT_FALSE(KavoSdkStub::floatButton().created);
        EXPECT_TRUE(engine::logContains(c.logLine));
    }
}

TEST_F(SDKCenterTest, LogoutClearsTheLoginOnlyOnSuccess) {
    KavoSdk_Init();
    KavoSdk_Login();
    stage.frame();
    ASSERT_TRUE(KavoSdk_IsLogin());

    // The queued answer serves the first logout only; the second one finds the queue empty and
    // gets the stub's default success.
    KavoSdkStub::queueAnswer(KavoSdkOp::Logout, KavoSdkAnswer::withCode(-10, "not inited"));
    KavoSdk_LoginOut();
    stage.frame();
    // The player stays logged in when the SDK refuses the logout.
    EXPECT_TRUE(KavoSdk_IsLogin());
    EXPECT_TRUE(engine::logContains("unknown error: code=-10, msg=not inited"));

    KavoSdk_LoginOut();
    stage.frame();
    EXPECT_FALSE(KavoSdk_IsLogin());
    EXPECT_EQ(KavoSdkCallback::state().sid, "");
}

// ---- role data and payment ----

TEST_F(SDKCenterTest, ZoneNotificationPassesItsTextsInOrder) {
    KavoSdk_NotifyZone("S1 烈焰", "1001", "勇者");
    auto calls = KavoSdkStub::calls("notifyZone");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].toString(), "notifyZone(\"S1 烈焰\", \"1001\", \"勇者\")");
}

TEST_F(SDKCenterTest, ExtendDataIsValidJsonWithTheKeysInOrder) {
    // A quote and a backslash break the JSON unless they are escaped.
    const std::string nickname = "a\"b\\c";
    KavoSdk_SubmitExtendData("1001", nickname, "12", 3, "S1 \"烈焰\"");
    auto calls = KavoSdkStub::calls("submitExtendData");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text(0), "loginGameRole");

    const std::string text = calls[0].text(1);
    // With exceptions turned off, bad input gives a discarded value that can be asserted on. The
    // ordered type keeps the keys as written; plain json would sort them and hide their order.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << text;
    std::vector<std::string> keys;
    for (const auto& item : parsed.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"roleId", "roleName", "roleLevel", "zoneId", "zoneName"}));
    EXPECT_EQ(parsed["roleName"], nickname);
    EXPECT_EQ(parsed["roleLevel"], "12");
    // The zone id is a JSON number, while the level next to it stays a text.
    EXPECT_TRUE(parsed["zoneId"].is_number_integer());
    EXPECT_EQ(parsed["zoneId"], 3);
    EXPECT_EQ(parsed["zoneName"], "S1 \"烈焰\"");
}

TEST_F(SDKCenterTest, ExtendDataWithBrokenUtf8StaysValidJson) {
    // The bytes FF and FE never occur in valid UTF-8, so a serializer that insists on valid text
    // would fail on this name.
    const std::string broken = std::string("hero") + '\xff' + '\xfe';
    // 9000000000 does not fit in 32 bits, so the zone id must stay 64 bits wide all the way into
    // the JSON.
    std::string text = SDKCenter_Android::extendDataJson("1", broken, "1", 9000000000LL, "");
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << text;
    EXPECT_EQ(parsed["zoneId"], 9000000000LL);
}

TEST_F(SDKCenterTest, PaymentHandsTheOrderToTheSdk) {
    KavoSdk_Pay(6.0f, 0, "1001", "勇者", "order-info");
    // The log prints the float with six decimals, whereas the recorded call below shows it as 6.
    EXPECT_TRUE(engine::logContains(" amount = 6.000000 "));
    auto calls = KavoSdkStub::calls("pay");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].toString(), "pay(false, 6, 0, \"1001\", \"勇者\", \"\", \"order-info\", \"\", \"\", true)");

    stage.frame();
    EXPECT_TRUE(engine::logContains("received order_callback: code=0"));
    EXPECT_TRUE(engine::logContains("orderId=test-order-1, orderAmount=6.00, payWayId=1, payWayName=test-pay"));
    EXPECT_TRUE(m_sent.empty()) << "the server, not the SDK, reports a payment";
}

TEST_F(SDKCenterTest, ForumUserCentreAndFloatButtonCalls) {
    KavoSdk_EnterBBS();
    KavoSdk_EnterUserCenter();
    SDKCenter_Android::KavoSdk_SetFloatButton(70, 30, true);
    auto calls = KavoSdkStub::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].toString(), "enterUI(\"bbs\", true)");
    EXPECT_EQ(calls[1].name, "enterUserCenter");
    EXPECT_EQ(calls[2].toString(), "showFloatButton(0, 0, false)");

    // The user centre reports its closing as an answer of its own on the next frame.
    stage.frame();
    EXPECT_TRUE(engine::logContains("user closed the user center UI, backed to game UI"));
}

// ---- Java side ----

struct UrlCase {
    const char* url;
    bool passed;
};

TEST_F(SDKCenterTest, OpenUrlPassesOnlyWebAddresses) {
    const UrlCase cases[] = {
        {"http://example.com", true},
        {"https://example.com/update?v=2", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(document.cookie)", false},
        {"", false},
        {"http://", false},
        {" https://example.com", false},
        {"ftp://example.com", false},
        {"intent://scan#Intent;scheme=zxing;end", false},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        // Recorded calls add up, so they are cleared per case for the count of one or zero to
        // hold.
        platform::reset();
        engine::clearLogRecord();
        openURL(c.url);
        auto calls = JavaBridge::calls("openUrl");
        ASSERT_EQ(calls.size(), c.passed ? 1u : 0u);
        if (c.passed) {
            EXPECT_EQ(calls[0].text(0), c.url);
            // The JNI signature used for the lookup has to fit the arguments actually passed.
            EXPECT_TRUE(calls[0].matchesSignature);
        } else {
            EXPECT_TRUE(engine::logContains("openURL: refused"));
        }
        // Local references must be released on both paths, refused or passed on.
        EXPECT_EQ(JavaBridge::liveLocalRefs(), 0);
    }
}

TEST_F(SDKCenterTest, OpenUrlLogsAMissingEnvironmentOrMethodToTheAndroidLog) {
    JavaBridge::setEnvAvailable(false);
    openURL("https://example.com");
    EXPECT_EQ(platform::AndroidLog::texts("JNI_DEBUG"), std::vector<std::string>{"env falil\n"});

    // Restores the environment and empties the Android log, so the second check sees only the line
    // for the missing method.
    platform::reset();
    JavaBridge::removeStaticMethod(JavaBridge::kSdkCenterClass, "openUrl");
    openURL("https://example.com");
    EXPECT_EQ(platform::AndroidLog::texts("JNI_DEBUG"), std::vector<std::string>{"java_class falil\n"});
    EXPECT_TRUE(JavaBridge::calls().empty());
}

TEST_F(SDKCenterTest, GettersAnswerTheDeviceTableOrEmptyText) {
    JavaBridge::setDeviceValue("getAndroidId", "a1b2c3");
    // With no value in the table the Java method answers null, which must come out as an empty
    // text.
    JavaBridge::clearDeviceValue("getDeviceName");
    JavaBridge::removeStaticMethod(JavaBridge::kSdkCenterClass, "getAppVersion");

    EXPECT_EQ(getDeviceID(), "a1b2c3");
    EXPECT_EQ(getDeviceName(), "") << "Java answered null";
    EXPECT_EQ(getAppVersion(), "") << "method missing";
    // getAppVersion() was called last, so the latest lookup is the one that failed.
    EXPECT_FALSE(JavaBridge::lookups().back().found);
    EXPECT_EQ(JavaBridge::liveLocalRefs(), 0);

    // Without an environment a getter still returns empty text, and a void call does nothing.
    JavaBridge::setEnvAvailable(false);
    EXPECT_EQ(getDeviceUUID(), "");
    finishGame();
    EXPECT_TRUE(JavaBridge::calls("finishgame").empty());
}

TEST_F(SDKCenterTest, VoidJavaCallsReachTheHelperClass) {
    finishGame();
    playerEpisode();
    SDKCenter_Android::sendOrderToAlipay("partner=1&sign=x");
    setChannelID();
    std::vector<std::string> methods;
    for (const auto& call : JavaBridge::calls()) {
        EXPECT_EQ(call.className, SDKCenter_Android::kClassName);
        EXPECT_TRUE(call.matchesSignature) << call.toString();
        methods.push_back(call.methodName);
    }
    // The names are the Java ones in call order; note that setChannelID() calls the Java method
    // getChannelID.
    EXPECT_EQ(methods, (std::vector<std::string>{"finishgame", "playerEpisode", "sendOrderToAlipay", "getChannelID"}));
    EXPECT_EQ(JavaBridge::calls("sendOrderToAlipay").at(0).text(0), "partner=1&sign=x");
    EXPECT_EQ(JavaBridge::liveLocalRefs(), 0);
    EXPECT_EQ(JavaBridge::faults(), 0);
}

// ---- helpers and the callbacks nothing registers ----

struct VersionCase {
    const char* format;
    const char* text;
};

// Only the first %s and the first %d are filled; "%%" becomes "%", and the rest is copied as it
// stands. So "100%% %d%d" with 7 gives "100% 7%d". A printf call would have undefined behaviour on
// formats that ask for more arguments than given.
TEST_F(SDKCenterTest, VersionTextFillsOnlyOneTextAndOneNumber) {
    const VersionCase cases[] = {
        {"版本:%s.%d", "版本:2.1.7"}, {"%d", "7"},        {"Version", "Version"}, {"%s %n %x %s", "2.1 %n %x %s"},
        {"100%% %d%d", "100% 7%d"},   {"end %", "end %"},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(SDKCenter_Android::formatVersionText(c.format, "2.1", 7), c.text) << c.format;
}

// The number 3 among the privileges is not an object and must not stop the rest from being read.
// The bad inputs have no expected output: reaching the end without a crash or an exception is the
// test.
TEST_F(SDKCenterTest, VipInfoSurvivesAnyJson) {
    KavoSdkCallback::channelVipInfo_callback(
        0,
        R"({"status":1,"grade":"V3","validFrom":"2024","validTo":"2025","privilegeList":[{"enjoy":true,"pId":9},3]})");
    EXPECT_TRUE(engine::logContains("grade: V3"));
    EXPECT_TRUE(engine::logContains("pId: 9"));
    for (const char* bad : {"", "{", "[1,2]", "{\"privilegeList\":{}}", "\xff\xfe"})
        KavoSdkCallback::channelVipInfo_callback(0, bad);
    KavoSdkCallback::channelVipInfo_callback(0, nullptr);
}

TEST_F(SDKCenterTest, GameAccountHookAcceptsOnlyEqualTexts) {
    std::string sid;
    EXPECT_EQ(KavoSdkCallback::gameUserLogin("a", "b", sid), -201);
    EXPECT_EQ(sid, "");
    // Two null pointers are equal as pointers but are still refused with the code for different
    // texts.
    EXPECT_EQ(KavoSdkCallback::gameUserLogin(nullptr, nullptr, sid), -201);
    EXPECT_EQ(KavoSdkCallback::gameUserLogin("same", "same", sid), 0);
    // Only success fills the session id; its length is checked here, not its content.
    EXPECT_EQ(sid.size(), 42u);
}

TEST_F(SDKCenterTest, ExitCallbackEndsTheGameOnlyForItsCode) {
    KavoSdkCallback::exit_callback(-1, "stay");
    // The director ends on a frame, so one must pass before either check means anything.
    stage.frame();
    EXPECT_FALSE(stage.director()->isEnded());
    KavoSdkCallback::exit_callback(-702, "bye");
    stage.frame();
    EXPECT_TRUE(stage.director()->isEnded());
}

} // namespace
