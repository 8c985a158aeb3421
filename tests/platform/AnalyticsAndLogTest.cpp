/*
 * Checks the recorders that stand in for the analytics and Android log calls. Each test drives the
 * platform functions, then reads back what was recorded. The records are shared global state, so
 * the fixture clears them around each test.
 */
#include "platform/AndroidLog.h"
#include "platform/Platform.h"
#include "platform/TalkingData.h"
#include "platform/TalkingDataStub.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class PlatformRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset();
        engine::clearLogRecord();
    }
    void TearDown() override { platform::reset(); }
};

TEST_F(PlatformRecordTest, AnalyticsAccountsAreOneHandlePerIdAndOutliveReset) {
    TDCCAccount* first = TDCCAccount::setAccount("1001");
    EXPECT_EQ(TDCCAccount::setAccount("1001"), first);
    EXPECT_NE(TDCCAccount::setAccount("1002"), first);
    // The handle taken before this reset must still work after it, and the four calls counted
    // below are the ones made from here on.
    platform::reset();

    first->setLevel(12);
    // A null name is recorded as an empty string.
    first->setAccountName(nullptr);
    TDCCMission::onFailed("0-1-3-12", "unknown");
    TDCCVirtualCurrency::onChargeRequest("o1", "60元宝", 6.0, "CNY", 60.0, "pay");

    auto calls = TalkingDataStub::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].toString(), "1001.setLevel(12)");
    EXPECT_EQ(calls[1].toString(), "1001.setAccountName(\"\")");
    EXPECT_EQ(calls[2].toString(), "TDCCMission.onFailed(\"0-1-3-12\", \"unknown\")");
    // Arguments count from zero: index 4 is the 60.0, while the 6.0 is index 2.
    EXPECT_DOUBLE_EQ(calls[3].real(4), 60.0);
}

TEST_F(PlatformRecordTest, AndroidLogLinesAreRecordedAndPrintedThroughTheEngineLog) {
    androidLogPrint(ANDROID_LOG_DEBUG, "JNI_DEBUG", "env falil\n");
    androidLogPrint(ANDROID_LOG_DEBUG, "log", "can't find method '%s'", "showNotification");
    // A null tag and format still make a line, printed as "W/: ".
    androidLogPrint(ANDROID_LOG_WARN, nullptr, nullptr);

    auto lines = AndroidLog::lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(lines[0].text, "env falil\n");
    EXPECT_EQ(AndroidLog::texts("log"), std::vector<std::string>{"can't find method 'showNotification'"});
    EXPECT_TRUE(engine::logContains("D/JNI_DEBUG: env falil"));
    EXPECT_TRUE(engine::logContains("D/log: can't find method 'showNotification'"));
    EXPECT_TRUE(engine::logContains("W/: "));
}

TEST_F(PlatformRecordTest, ArgumentsReadAsAnotherTypeAreEmpty) {
    Call call;
    call.args = {Arg(std::string("7")), Arg(std::int64_t{7}), Arg()};
    // The text "7" is not parsed into a number.
    EXPECT_EQ(call.integer(0), 0);
    EXPECT_EQ(call.text(1), "");
    EXPECT_FALSE(call.flag(2));
    EXPECT_TRUE(call.isNull(2));
    EXPECT_EQ(call.text(9), "");
    // Past the end, text reads as empty, yet the argument does not count as null, unlike the one
    // at index 2.
    EXPECT_FALSE(call.isNull(9));
}

} // namespace
