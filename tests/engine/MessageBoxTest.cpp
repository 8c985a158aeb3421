/*
 * Checks that each messageBox call lands in the record, null strings and calls without a handler
 * included, and that an installed handler receives the title first although the call takes the
 * text first.
 */
#include "engine/MessageBox.h"
#include "engine/Log.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MessageBox, RecordsLogsAndCallsTheHostHandler) {
    test_support::Stage stage;
    std::vector<std::pair<std::string, std::string>> shown;
    setMessageBoxHandler([&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });
    messageBox("Error loading,reload", "error");
    messageBox(nullptr, nullptr);
    setMessageBoxHandler(nullptr);
    messageBox("after", "t");
    auto record = messageBoxRecord();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"error", "Error loading,reload"}));
    EXPECT_TRUE(logContains("Error loading,reload"));
}
