/*
 * Exercises the simulated Java side of JNI: looking up static methods, calling them and handling
 * object references. A typical test fills a JniMethodInfo through JniHelper, calls through the env
 * it received, deletes the class reference and then reads back what JavaBridge recorded. Lookups,
 * calls, the fault count, live references and device values are state shared by the whole bridge,
 * so the exact counts asserted here depend on the reset around each test.
 */
#include "platform/JavaBridge.h"
#include "platform/JniHelper.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Resetting on both sides means a test may withdraw the environment or remove a method without
// restoring it, and still starts from zero faults and no recorded calls.
class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { platform::reset(); }
    void TearDown() override { platform::reset(); }
};

// One lookup to try: class, name and signature together select a method, and found is the expected
// outcome.
struct MethodCase {
    const char* className;
    const char* method;
    const char* signature;
    bool found;
};

const char* const kSdk = JavaBridge::kSdkCenterClass;
const char* const kActivity = JavaBridge::kActivityClass;

// All three parts of the key must match exactly: "finishgame" is found, while "finishGame" with
// the same class and signature is not.
TEST_F(JavaBridgeTest, LookupFindsExactlyTheAppsMethods) {
    const MethodCase cases[] = {
        {kSdk, "finishgame", "()V", true},
        {kSdk, "openUrl", "(Ljava/lang/String;)V", true},
        {kSdk, "getChannelID", "()Ljava/lang/String;", true},
        {kSdk, "playerEpisode", "()V", true},
        {kSdk, "sendOrderToAlipay", "(Ljava/lang/String;)V", true},
        {kSdk, "getAndroidId", "()Ljava/lang/String;", true},
        {kSdk, "getTotalMemory", "()Ljava/lang/String;", true},
        {kActivity, "showNotification", "(Ljava/lang/String;Ljava/lang/String;IIZ)V", true},
        {kActivity, "clearLocalNotification", "()V", true},
        {kActivity, "clearAllLocalNotification", "()V", true},
        // Unknown method, wrong signature, wrong class, wrong case.
        {kSdk, "getDeviceIMEI", "()Ljava/lang/String;", false},
        {kSdk, "openUrl", "()V", false},
        {kActivity, "openUrl", "(Ljava/lang/String;)V", false},
        {kSdk, "finishGame", "()V", false},
        {kActivity, "showNotification", "(Ljava/lang/String;Ljava/lang/String;IZ)V", false},
    };
    // A fresh info for each row keeps a handle found by one row from being taken for the result of
    // the next.
    for (const MethodCase& c : cases) {
        JniMethodInfo info;
        EXPECT_EQ(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature), c.found)
            << c.className << "." << c.method << c.signature;
        EXPECT_EQ(info.methodID != nullptr, c.found) << c.method;
        // A row that is not found need not have an env, hence the guard. Where there is one, the
        // class reference must go, or the live count at the end is not 0.
        if (info.env)
            info.env->DeleteLocalRef(info.classID);
    }
    auto lookups = JavaBridge::lookups();
    // Failed lookups are logged as well as successful ones, so the log has one entry per row. The
    // first ten rows are found, which makes index 10 the unknown method; a row inserted above it
    // shifts that index.
    ASSERT_EQ(lookups.size(), std::size(cases));
    EXPECT_EQ(lookups[10].methodName, "getDeviceIMEI");
    EXPECT_FALSE(lookups[10].found);
    EXPECT_EQ(JavaBridge::liveLocalRefs(), 0);
}

// Each argument is null in turn while the other two stay valid, so every failure is down to that
// one null.
TEST_F(JavaBridgeTest, NullNamesFailWithoutFault) {
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, nullptr, "openUrl", "(Ljava/lang/String;)V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kSdk, nullptr, "()V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kSdk, "finishgame", nullptr));
}

// The method asked for is one the lookup test finds, so the failure comes from the absent
// environment alone. Resetting brings the environment back.
TEST_F(JavaBridgeTest, WithoutAnEnvironmentNothingIsFound) {
    JavaBridge::setEnvAvailable(false);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kSdk, "finishgame", "()V"));
    platform::reset();
    EXPECT_NE(JniHelper::getEnv(), nullptr);
}

// Removal goes by class and name, without a signature. Another method of the same class must stay
// available.
TEST_F(JavaBridgeTest, ARemovedMethodCannotBeFoundUntilReset) {
    JavaBridge::removeStaticMethod(kActivity, "showNotification");
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kActivity, "showNotification",
                                                "(Ljava/lang/String;Ljava/lang/String;IIZ)V"));
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, kActivity, "clearLocalNotification", "()V"));
    info.env->DeleteLocalRef(info.classID);
}

// Recorded arguments are read by their position in the signature: two strings at 0 and 1, two
// integers at 2 and 3, the boolean at 4.
TEST_F(JavaBridgeTest, CallsAreRecordedWithTheirJavaValues) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kActivity, "showNotification",
                                               "(Ljava/lang/String;Ljava/lang/String;IIZ)V"));
    jstring text = info.env->NewStringUTF("reminder");
    jstring title = info.env->NewStringUTF("dear～");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text, title, jint{11}, jint{1}, true);
    // The references are deleted before the record is read, so the record has to keep its own copy
    // of the texts.
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(title);
    info.env->DeleteLocalRef(info.classID);

    auto calls = JavaBridge::calls("showNotification");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].matchesSignature);
    EXPECT_EQ(calls[0].className, kActivity);
    EXPECT_EQ(calls[0].text(0), "reminder");
    EXPECT_EQ(calls[0].text(1), "dear～");
    EXPECT_EQ(calls[0].integer(2), 11);
    EXPECT_EQ(calls[0].integer(3), 1);
    EXPECT_TRUE(calls[0].flag(4));
    EXPECT_EQ(JavaBridge::liveLocalRefs(), 0);
    EXPECT_EQ(JavaBridge::faults(), 0);
}

// A call whose arguments do not fit is still recorded, marked as not matching, and adds one fault.
TEST_F(JavaBridgeTest, ArgumentsThatDoNotFitTheSignatureAreAFault) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kSdk, "openUrl", "(Ljava/lang/String;)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);               // too few
    info.env->CallStaticVoidMethod(info.classID, info.methodID, "raw C text"); // not a Java value
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jlong{5});     // wrong kind
    info.env->CallStaticObjectMethod(info.classID, info.methodID, nullptr);    // void method as object
    info.env->CallStaticVoidMethod(info.classID, info.methodID, nullptr);      // null string is fine
    info.env->DeleteLocalRef(info.classID);

    auto calls = JavaBridge::calls("openUrl");
    ASSERT_EQ(calls.size(), 5u);
    // Records keep call order: 0 to 3 are the misfits and 4 is the null string, which adds no
    // fault, so the count stays at 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(calls[i].matchesSignature) << i;
    EXPECT_TRUE(calls[4].matchesSignature);
    EXPECT_TRUE(calls[4].isNull(0));
    EXPECT_EQ(JavaBridge::faults(), 4);
}

TEST_F(JavaBridgeTest, StringGettersAnswerFromTheDeviceTable) {
    JavaBridge::setDeviceValue("getAndroidId", "abc123");
    JavaBridge::clearDeviceValue("getDeviceName");
    // Tells apart a method that does not exist and one that answers null, by returning a different
    // marker for each. It releases every reference it obtains on each path, which the live count
    // after the three questions confirms.
    auto ask = [](const char* method) -> std::string {
        JniMethodInfo info;
        if (!JniHelper::getStaticMethodInfo(info, kSdk, method, "()Ljava/lang/String;"))
            return "<missing>";
        auto result = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
        info.env->DeleteLocalRef(info.classID);
        if (!result)
            return "<null>";
        // The characters are copied into a std::string before they are released, as the pointer
        // must not be used afterwards.
        std::string text = info.env->GetStringUTFChars(result, nullptr);
        info.env->ReleaseStringUTFChars(result, nullptr);
        info.env->DeleteLocalRef(result);
        return text;
    };
    EXPECT_EQ(ask("getAndroidId"), "abc123");
    EXPECT_EQ(ask("getDeviceName"), "<null>");
    EXPECT_FALSE(ask("getDeviceSystem").empty()) << "defaults are set";
    EXPECT_EQ(JavaBridge::liveLocalRefs(), 0);
}

// Five misuses are counted: the second delete, reading the deleted string, deleting a foreign
// object, a call without a class and a call without a method.
TEST_F(JavaBridgeTest, StaleAndForeignHandlesAreFaultsNotCrashes) {
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    jstring text = env->NewStringUTF("x");
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(text);
    EXPECT_EQ(env->GetStringUTFChars(text, nullptr), nullptr);
    // Lives on this test's stack and was never handed out by the env, so the env must not accept
    // it as a reference.
    JString foreign;
    env->DeleteLocalRef(&foreign);
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kSdk, "finishgame", "()V"));
    env->CallStaticVoidMethod(nullptr, info.methodID);
    env->CallStaticVoidMethod(info.classID, nullptr);
    env->DeleteLocalRef(info.classID);
    EXPECT_EQ(JavaBridge::faults(), 5);
    // Unlike a call with ill-fitting arguments, a call with a null class or method leaves no
    // record.
    EXPECT_TRUE(JavaBridge::calls().empty());
    EXPECT_EQ(env->NewStringUTF(nullptr), nullptr);
}

// The handler captures a local by reference, so while it is set no call may go through the bridge
// after this body returns.
TEST_F(JavaBridgeTest, TheCallHandlerSeesEachCall) {
    std::string seen;
    JavaBridge::setCallHandler([&](const JavaCall& call) { seen += call.methodName; });
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kSdk, "finishgame", "()V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    // Names are appended, so a handler run twice would give "finishgamefinishgame".
    EXPECT_EQ(seen, "finishgame");
}

// No VM is known until one is handed over, even though the bridge can already supply an
// environment.
TEST_F(JavaBridgeTest, TheJavaVmIsRecordedWhenHandedOver) {
    EXPECT_EQ(JniHelper::getJavaVM(), nullptr);
    JniHelper::setJavaVM(JavaBridge::processVM());
    EXPECT_EQ(JniHelper::getJavaVM(), JavaBridge::processVM());
}

} // namespace
