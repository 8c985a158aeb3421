// The row makers: a row's name comes from its handler, and a handler with an extra argument gets the fixed
// value or the dispatch's, in the range of its parameter.
#include "net/ReplyRows.h"
#include "net/ByteArray.h"

#include "engine/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each handler call down as text, so one comparison shows which handler ran and with which
// arguments after their conversion.
class RowScreen : public engine::Node {
public:
    static constexpr int kTag = 7;

    void recv_Data_Plain(ByteArray*, ActionId actionId) { calls.push_back("plain " + std::to_string(actionId)); }
    void recv_Data_Counted(ByteArray*, ActionId actionId, char count) {
        calls.push_back("counted " + std::to_string(actionId) + " " + std::to_string(count));
    }
    // Takes neither the message nor the action ID, so a row for it has to pass the extra value
    // alone.
    void onRemaining(short remaining) { calls.push_back("remaining " + std::to_string(remaining)); }

    std::vector<std::string> calls;
};

TEST(ReplyRowsTest, AScreenRowTakesItsNameFromItsHandlerAndItsTagFromTheClass) {
    const ReplyRoute row = reply_rows::screen<&RowScreen::recv_Data_Plain>(10199);
    EXPECT_STREQ(row.handlerName, "RowScreen::recv_Data_Plain");
    EXPECT_EQ(row.tag, RowScreen::kTag);
    EXPECT_EQ(row.kind, RouteKind::Screen);

    RowScreen screen;
    ByteArray message(4);
    EXPECT_TRUE(row.handler(&screen, &message, 10199, 0));
    engine::Node other;
    // A node of another class makes the handler return false without a call; the single entry in
    // calls confirms it.
    EXPECT_FALSE(row.handler(&other, &message, 10199, 0));
    EXPECT_EQ(screen.calls, std::vector<std::string>{"plain 10199"});
}

// dispatchExtra is the value handed in with the dispatch, call the text RowScreen must record for
// it.
struct ExtraCase {
    const char* name;
    ReplyRoute row;
    int dispatchExtra;
    const char* call;
};

TEST(ReplyRowsTest, AHandlerWithAnExtraArgumentGetsTheFixedValueOrTheDispatchsInItsRange) {
    using reply_rows::screenWithExtra;
    // A value fixed in the row wins over the dispatch's, here 1 over 99. Otherwise the dispatch's
    // int is held to the nearest end of the parameter's range: 300 becomes 127 for a char, and
    // 40000 becomes 32767 for a short, where a plain cast would wrap to -25536.
    const ExtraCase cases[] = {
        {"fixed", screenWithExtra<&RowScreen::recv_Data_Counted>(10197, 1), 99, "counted 10197 1"},
        {"the dispatch's", screenWithExtra<&RowScreen::recv_Data_Counted>(10251), 5, "counted 10251 5"},
        {"too wide", screenWithExtra<&RowScreen::recv_Data_Counted>(10251), 300, "counted 10251 127"},
        {"extra alone", screenWithExtra<&RowScreen::onRemaining>(10147), 40000, "remaining 32767"},
        {"extra alone, low", screenWithExtra<&RowScreen::onRemaining>(10147), -40000, "remaining -32768"},
    };
    for (const ExtraCase& c : cases) {
        RowScreen screen;
        ByteArray message(4);
        EXPECT_TRUE(c.row.handler(&screen, &message, c.row.actionId, c.dispatchExtra)) << c.name;
        EXPECT_EQ(screen.calls, std::vector<std::string>{c.call}) << c.name;
        EXPECT_EQ(c.row.tag, RowScreen::kTag) << c.name;
    }
    EXPECT_STREQ(screenWithExtra<&RowScreen::onRemaining>(10147).handlerName, "RowScreen::onRemaining");
}

} // namespace
