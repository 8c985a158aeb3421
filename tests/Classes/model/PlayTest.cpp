/*
 * Small story tables are written through KitFiles, read by Play and compared as plain values. The
 * tests pin how four semicolon-separated lists become lines, which row and which copy of a table
 * win, and what malformed fields turn into. The last one reads the shipped table through both Play
 * and CSVFile and compares the two row by row.
 */
#include "model/Play.h"

#include "Classes/SkeletonFramework/Kit/KitFiles.h"
#include "app/CSVFile.h"
#include "app/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The header row that the made-up tables share; the tests append their rows to it, each ended by
// \r\n.
const std::string kHeader = "pID,pName,pHead,pContent,pDirection\r\n";

// A value copy of one dialogue line, so whole lists can be compared with a single EXPECT_EQ.
struct Line {
    std::string name;
    int head;
    std::string content;
    int direction;
    bool operator==(const Line&) const = default;
};

// An unknown id and an id without lines both give an empty vector here; tests that must tell them
// apart ask play.lines() for null.
std::vector<Line> linesOf(const Play& play, int id) {
    std::vector<Line> out;
    if (const Play::Lines* lines = play.lines(id))
        for (const auto& d : *lines)
            out.push_back({d->pName, d->pHead, d->pContent, d->pDirection});
    return out;
}

class PlayTest : public ::testing::Test {
protected:
    test_support::KitFiles files;
};

TEST_F(PlayTest, LineCountIsTheShortestList) {
    // The lists hold 3, 2, 3 and 3 entries, so two lines come out and the third name, text and
    // side are dropped.
    files.packaged("dialogue/play.csv", kHeader + "7,\"甲;乙;丙\",\"1001;0\",\"一;二;三\",\"0;1;0\"\r\n");
    Play play;
    ASSERT_TRUE(play.readTable("dialogue/play.csv"));
    EXPECT_EQ(linesOf(play, 7), (std::vector<Line>{{"甲", 1001, "一", 0}, {"乙", 0, "二", 1}}));
}

TEST_F(PlayTest, RowsAreReadAsTheyStand) {
    files.packaged("dialogue/play.csv", kHeader + "1,\"first\",\"5\",\"kept\",\"0\"\r\n"
                                                  "1,\"second\",\"6\",\"dropped\",\"1\"\r\n"
                                                  ",\"无名\",\"x\",\"两个 词\",\"99999999999\"\r\n"
                                                  "3,\"\",\"\",\"\",\"\"\r\n"
                                                  "4\r\n");
    Play play;
    ASSERT_TRUE(play.readTable("dialogue/play.csv"));
    EXPECT_EQ(linesOf(play, 1), (std::vector<Line>{{"first", 5, "kept", 0}})) << "the first row of an id wins";
    // A missing id is 0; a portrait that is no number is 0; a line keeps its blanks; a side too
    // large for 32 bits is cut to the largest one.
    EXPECT_EQ(linesOf(play, 0), (std::vector<Line>{{"无名", 0, "两个 词", 2147483647}}));
    ASSERT_NE(play.lines(3), nullptr) << "an id with empty lists still has its entry";
    EXPECT_TRUE(play.lines(3)->empty());
    ASSERT_NE(play.lines(4), nullptr);
    EXPECT_TRUE(play.lines(4)->empty());
    EXPECT_EQ(play.lines(2), nullptr);
    // Five rows make four entries, for ids 1, 0, 3 and 4: the second row of id 1 adds none, and
    // the row with nothing but an id still counts.
    EXPECT_EQ(play.size(), 4u);
}

TEST_F(PlayTest, DownloadedCopyWinsAndAMissingFileChangesNothing) {
    files.packaged("dialogue/play.csv", kHeader + "1,\"包\",\"1\",\"包内\",\"0\"\r\n");
    // The downloaded copy has a flat name, with the slash of the packaged path turned into an
    // underscore.
    files.downloaded("dialogue_play.csv", kHeader + "1,\"下\",\"2\",\"下载\",\"1\"\r\n");
    Play play;
    ASSERT_TRUE(play.readTable("dialogue/play.csv"));
    EXPECT_EQ(linesOf(play, 1), (std::vector<Line>{{"下", 2, "下载", 1}}));
    // A failed read returns false and leaves the one entry already loaded in place.
    EXPECT_FALSE(play.readTable("dialogue/none.csv"));
    EXPECT_EQ(play.size(), 1u);
}

TEST_F(PlayTest, FightRecordListsMakeLinesTheSameWay) {
    // Two names against three portraits give two lines; the 7 is not used.
    const Play::Lines lines = Play::makeLines("甲;乙", "0;1002;7", "你好;再见", "0;1");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->pName, "乙");
    EXPECT_EQ(lines[1]->pHead, 1002);
    // One empty list is enough to give no lines, though the other three have an entry each.
    EXPECT_TRUE(Play::makeLines("", "1", "a", "0").empty());
    Dialogue fresh;
    // An untouched Dialogue has portrait 1000, while a portrait in the table that is no number
    // reads as 0.
    EXPECT_EQ(fresh.pHead, 1000);
    EXPECT_EQ(fresh.pDirection, 0);
}

// The shipped story table: every row's four lists agree, so no line is silently lost.
TEST_F(PlayTest, ShippedTableIsWhole) {
    files.packaged("dialogue/play.csv", test_support::KitFiles::read(test_support::kAssets + "dialogue/play.csv"));
    Play play;
    ASSERT_TRUE(play.readTable("dialogue/play.csv"));
    EXPECT_GE(play.size(), 3u);

    CSVFile csv;
    ASSERT_TRUE(csv.Open(true, "dialogue/play.csv"));
    std::size_t rows = 0;
    while (csv.CSVReadNextRow()) {
        ++rows;
        int id = -1;
        ASSERT_TRUE(csv.CSVRead("pID", id));
        const auto& fields = csv.getRowFields();
        ASSERT_EQ(fields.size(), 5u) << id;
        // The names set the expected length, and columns 2 to 4 are held against it; column 0 is
        // the id.
        const std::size_t names = SplitString(fields[1], ';').size();
        for (std::size_t column = 2; column < 5; ++column)
            EXPECT_EQ(SplitString(fields[column], ';').size(), names) << id << " column " << column;
        ASSERT_NE(play.lines(id), nullptr);
        EXPECT_EQ(play.lines(id)->size(), names) << id;
        for (const auto& line : *play.lines(id)) {
            EXPECT_FALSE(line->pContent.empty()) << id;
            EXPECT_TRUE(line->pDirection == 0 || line->pDirection == 1) << id;
        }
    }
    // The first row of an id wins, so a repeated id would raise rows but not play.size().
    EXPECT_EQ(rows, play.size()) << "ids are unique";
}

} // namespace
