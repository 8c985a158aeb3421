// The dark-token board through the stage: its lines in order from the top, the publish request's bytes, the
// reply's one new line and texts, the empty board, and a cut reply that changes nothing.
#include "ActivityTestSupport.h"

#include "services/ActivityDarkTokenPage.h"

#include "support/Hex.h"

#include "engine/ScrollView.h"

using namespace test_support;

namespace {

// Opens the dark-token board from an event-bar tap and compares what it draws with the bytes
// delivered. openBoard puts the lines into the record, opens the page and waits; list, shownLines
// and field then find their nodes by tag under the live content, so they can be called again after
// a reply. They expect an open board, since shownLines and scrolls use the list without a null
// check.
class ActivityDarkTokenPageTest : public GameActivityTest {
protected:
    GameActivity* openBoard(const std::vector<std::string>& lines) {
        GameActivity* events = openFromBar(eventsWith(sixCards(), 7, lines), 2);
        stage.advance(0.3);
        return events;
    }
    engine::ScrollView* list() const {
        return dynamic_cast<engine::ScrollView*>(
            at(content(), {GameActivity::kPageBodyTag, dark_token_page::kLinesTag}));
    }
    // The lines from the top of the list down.
    std::vector<std::string> shownLines() const {
        // Sorts a copy of the child pointers, so the container's own order stays as the page left
        // it. Labels with a greater y come first, because y grows upward.
        std::vector<engine::Node*> labels(list()->getContainer()->getChildren().begin(),
                                          list()->getContainer()->getChildren().end());
        std::sort(labels.begin(), labels.end(),
                  [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
        std::vector<std::string> texts;
        for (engine::Node* label : labels)
            texts.push_back(textOf(label));
        return texts;
    }
    std::string field(int tag) const { return textOf(at(content(), {GameActivity::kPageOperationsTag, tag})); }
    bool scrolls() const { return list()->getContainer()->getContentSize().height > list()->getViewSize().height; }
};

TEST_F(ActivityDarkTokenPageTest, TheBoardShowsItsLinesFromTheTopAndEachPublishAddsOneAtTheEnd) {
    GameActivity* events = openBoard({"甲", "乙"});
    ASSERT_NE(events, nullptr);
    // Bar button 2 leads to page 1: the button's place in the bar is not the page index.
    ASSERT_EQ(events->getSelectAD(), 1);
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(field(dark_token_page::kTopRightTag), "");
    EXPECT_EQ(field(dark_token_page::kMiddleTag), "中间");

    tapButton(at(content(), {GameActivity::kPageOperationsTag, dark_token_page::kPublishTag}));
    ASSERT_EQ(sentActions(), std::vector<int>{10184});
    EXPECT_EQ(sent.back().body, hexString("00"));
    std::vector<std::string> expected = {"甲", "乙"};
    // Twelve replies follow a single tap, so a reply adds its line even when no request is
    // waiting. The two opening lines and these twelve make fourteen.
    for (int n = 0; n < 12; ++n) {
        const std::string line = "第" + std::to_string(n) + "条";
        deliver(10184, ReplyWriter().str(line).str("TL").str("<b>M").str("BL").str("BR"));
        expected.push_back(line);
    }
    EXPECT_EQ(shownLines(), expected);
    EXPECT_EQ(field(dark_token_page::kTopLeftTag), "TL");
    EXPECT_EQ(field(dark_token_page::kTopRightTag), "");
    EXPECT_EQ(field(dark_token_page::kBottomRightTag), "BR");
    EXPECT_NE(field(dark_token_page::kMiddleTag).find("M"), std::string::npos);
    EXPECT_EQ(field(dark_token_page::kMiddleTag).find('<'), std::string::npos) << "server text never opens markup";
    EXPECT_TRUE(scrolls()) << "fourteen lines pass the board";
    // The lowest offset is the one that shows the top, as y grows upward.
    EXPECT_EQ(list()->getContentOffset().y, list()->minContainerOffset().y) << "the first line shows at the top";
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(ActivityDarkTokenPageTest, AnEmptyBoardDoesNotScrollAndACutReplyChangesNothing) {
    ASSERT_NE(openBoard({}), nullptr);
    EXPECT_TRUE(shownLines().empty());
    EXPECT_FALSE(scrolls());
    const ReplyWriter reply = ReplyWriter().str("new").str("a").str("b").str("c").str("d");
    // Raised by hand, as no button was tapped; otherwise the last check would pass without a reply
    // dismissing anything.
    GameGc::show(10184);
    // The cut falls in the fifth string. The line and three texts before it arrive whole, yet none
    // of them may be kept.
    deliver(10184, reply, reply.size() - 1);
    EXPECT_TRUE(shownLines().empty());
    EXPECT_TRUE(eventsModel()->darkToken->lines.empty());
    EXPECT_EQ(eventsModel()->darkToken->topLeftText, "左上");
    EXPECT_FALSE(GameGc::isShow());
}

} // namespace
