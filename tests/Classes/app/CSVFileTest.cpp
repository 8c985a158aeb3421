/*
 * Checks CSVFile as a reader and writer of comma-separated tables, using text in memory, fixture
 * files and a temporary directory. Opening consumes the first row as the header, CSVReadNextRow()
 * then moves on row by row, and values are fetched from the current row by header name. A carriage
 * return ends a row while a line feed is ordinary field content, so after a CR LF the next row's
 * first field starts with the line feed. In writing mode the values are set by name and
 * CSVWriteNextRow() puts the row into the file.
 */
#include "app/CSVFile.h"

#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Fields = std::vector<std::string>;

const std::string kFixtures = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/app/fixtures/";

// Places the row behind a one-column header, because opening consumes the first row. The raw
// fields come back whatever their number; they need not match the header.
Fields rowOf(const std::string& text) {
    CSVFile csv;
    EXPECT_TRUE(csv.openText("h\r" + text + "\r"));
    EXPECT_TRUE(csv.CSVReadNextRow());
    return csv.getRowFields();
}

TEST(CSVFileTest, RowsSplitIntoFields) {
    struct Case {
        const char* name;
        std::string row;
        Fields fields;
    };
    // An empty last field is dropped, so ",," gives two empty fields and not three. A quote
    // switches quoting wherever it stands: in ab"c,d"e the comma falls inside the quotes and the
    // result is the one field abc,de. The explicit length 6 keeps the zero byte in the string,
    // where a plain literal would end at it.
    const std::vector<Case> cases = {
        {"quoted comma, doubled quote, final comma", "1,\"a,b\",\"x\"\"y\",", {"1", "a,b", "x\"y"}},
        {"empty fields kept before a comma", ",,x", {"", "", "x"}},
        {"only commas", ",,", {"", ""}},
        {"empty quoted last field dropped", "a,\"\"", {"a"}},
        {"quotes inside a field open and close", "ab\"c,d\"e", {"abc,de"}},
        {"quote never closed runs to the row end", "1,\"abc,def", {"1", "abc,def"}},
        {"lone quote", "\"", {}},
        {"doubled quote outside quotes is an empty quoted text", "a\"\"b", {"ab"}},
        {"zero byte ends the row", std::string("a,b\0,c", 6), {"a", "b"}},
        {"line feed stays in the field", "\n1,x\ny", {"\n1", "x\ny"}},
        {"utf-8 kept", "张飞,关羽", {"张飞", "关羽"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowOf(c.row), c.fields);
    }
}

TEST(CSVFileTest, ReadsByHeaderName) {
    CSVFile csv;
    ASSERT_TRUE(csv.openText("id,name,short\r7,two words,-12\r\n8,x\r"));
    EXPECT_EQ(csv.FindField("name"), 1);
    EXPECT_EQ(csv.FindField("missing"), -1);

    ASSERT_TRUE(csv.CSVReadNextRow());
    int id = 0;
    std::string name;
    std::int16_t small = 0;
    EXPECT_TRUE(csv.CSVRead("id", id));
    EXPECT_EQ(id, 7);
    EXPECT_TRUE(csv.CSVRead("name", name));
    EXPECT_EQ(name, "two") << "a string is the field's first word";
    EXPECT_TRUE(csv.CSVRead("short", small));
    EXPECT_EQ(small, -12);
    EXPECT_FALSE(csv.CSVRead("missing", id));

    // CR LF: the line feed opens the next row's first field and is skipped as white space.
    ASSERT_TRUE(csv.CSVReadNextRow());
    EXPECT_EQ(csv.getRowFields().front(), "\n8");
    EXPECT_TRUE(csv.CSVRead("id", id));
    EXPECT_EQ(id, 8);
    // A ragged row: the column is beyond it, and the value stays as it was.
    small = 99;
    EXPECT_FALSE(csv.CSVRead("short", small));
    EXPECT_EQ(small, 99);

    // The final carriage return opens no further row, and asking again past the end still gives
    // false.
    EXPECT_FALSE(csv.CSVReadNextRow());
    EXPECT_FALSE(csv.CSVReadNextRow());
}

TEST(CSVFileTest, AWholeFieldKeepsItsBlanks) {
    CSVFile csv;
    ASSERT_TRUE(csv.openText("id,text,empty,last\r\n1,\"two words, one comma\",,x\r\n2\r"));
    // A word that is in none of the fields, so a refused read that wrote to the target would show.
    std::string text = "kept";
    EXPECT_FALSE(csv.readField("text", text)) << "no row read yet";
    ASSERT_TRUE(csv.CSVReadNextRow());
    EXPECT_TRUE(csv.readField("id", text));
    EXPECT_EQ(text, "1") << "the line feed of the row end above is not part of the field";
    EXPECT_TRUE(csv.readField("text", text));
    EXPECT_EQ(text, "two words, one comma");
    // A present but empty field is a success that yields an empty string, whereas a missing column
    // fails and leaves the target alone.
    EXPECT_TRUE(csv.readField("empty", text));
    EXPECT_EQ(text, "");
    text = "kept";
    EXPECT_FALSE(csv.readField("missing", text));
    EXPECT_EQ(text, "kept");
    ASSERT_TRUE(csv.CSVReadNextRow());
    EXPECT_FALSE(csv.readField("text", text)) << "a short row";
}

TEST(CSVFileTest, FieldsWithoutAValueOfTheTypeReadAsFailures) {
    CSVFile csv;
    ASSERT_TRUE(csv.openText("n,s,t\rabc,70000,\r"));
    ASSERT_TRUE(csv.CSVReadNextRow());
    int number = 5;
    std::int16_t small = 5;
    std::string text = "kept";
    EXPECT_FALSE(csv.CSVRead("n", number));
    EXPECT_EQ(number, 5);
    // 70000 exceeds 32767, the largest 16-bit value, but fits the int that reads the same field
    // below.
    EXPECT_FALSE(csv.CSVRead("s", small)) << "out of 16-bit range";
    EXPECT_EQ(small, 5);
    EXPECT_TRUE(csv.CSVRead("s", number));
    EXPECT_EQ(number, 70000);
    // The row ends in a comma, which adds no field, so this column lies beyond the row.
    EXPECT_FALSE(csv.CSVRead("t", text));
    EXPECT_EQ(text, "kept");
}

TEST(CSVFileTest, OddInputStaysInsideTheData) {
    struct Case {
        const char* name;
        std::string data;
        Fields header;
        std::vector<Fields> rows;
    };
    // In the mixed case the header runs to the first carriage return and takes the line feed with
    // it: a, b\n1 and 2. The last row there has no line end and still counts. In the zero byte
    // case the second row is not blank but is cut off at its first byte, so it is returned with no
    // fields instead of being skipped.
    const std::vector<Case> cases = {
        {"header only", "a,b", {"a", "b"}, {}},
        {"quote never closed in the header", "\"a,b\rx\r", {"a,b"}, {{"x"}}},
        {"blank rows are skipped", "a\r\r\r1\r", {"a"}, {{"1"}}},
        {"lone line feeds are line-end tails, not rows", "a\r\n\r\n\n\r1\r\n", {"a"}, {{"1"}}},
        {"line feeds only", "\n\n\n", {}, {}},
        {"carriage returns only", "\r\r", {}, {}},
        {"mixed line ends", "a,b\n1,2\r3,4\r\n5", {"a", "b\n1", "2"}, {{"3", "4"}, {"\n5"}}},
        {"zero bytes", std::string("\0\r\0,\0\r", 6), {}, {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSVFile csv;
        // Line ends alone are enough to open, with an empty header; a text of no bytes is refused,
        // as the next test shows.
        ASSERT_TRUE(csv.openText(c.data));
        EXPECT_EQ(csv.getHeaderFields(), c.header);
        std::vector<Fields> rows;
        while (csv.CSVReadNextRow())
            rows.push_back(csv.getRowFields());
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(CSVFileTest, NothingIsReadWithoutAnOpenFile) {
    CSVFile csv;
    int value = 3;
    EXPECT_EQ(csv.FindField("a"), -1);
    EXPECT_FALSE(csv.CSVReadNextRow());
    EXPECT_FALSE(csv.CSVRead("a", value));
    EXPECT_FALSE(csv.openText(""));
    EXPECT_FALSE(csv.Open(true, (kFixtures + "no-such-table.csv").c_str()));
    EXPECT_FALSE(csv.Open(true, nullptr));
    // Three failed opens in a row leave the object closed, not half open.
    EXPECT_EQ(csv.getMode(), CSVFile::Closed);
}

TEST(CSVFileTest, EmptyFileDoesNotOpen) {
    const fs::path empty = fs::temp_directory_path() / "csvfile-empty.csv";
    // Creates the file with no bytes in it, so the refusal comes from its content and not from a
    // missing path.
    std::ofstream(empty).close();
    CSVFile csv;
    EXPECT_FALSE(csv.Open(true, empty.c_str()));
    fs::remove(empty);
}

// The tables were written by Python's csv module (fixtures/make_tables.py), once with CR and once with
// CR LF line ends; both must read the same.
TEST(CSVFileTest, ReadsTablesWrittenByPythonsCsvModule) {
    const std::vector<Fields> expected = {
        {"1", "张飞", "brave, strong", "30"},
        {"2", "say \"hi\"", "plain", "-5", "end"},
        {"3", "关羽", "a \"quoted\", with comma", "7", "two words"},
        {"4", "", "", "0"},
    };
    for (const char* table : {"table_cr.csv", "table_crlf.csv"}) {
        SCOPED_TRACE(table);
        CSVFile csv;
        ASSERT_TRUE(csv.Open(true, (kFixtures + table).c_str()));
        EXPECT_EQ(csv.getHeaderFields(), (Fields{"id", "name", "text", "count", "note"}));
        for (const Fields& want : expected) {
            ASSERT_TRUE(csv.CSVReadNextRow());
            Fields got = csv.getRowFields();
            // With CR LF line ends the first field carries the line feed of the row before. Taking
            // it off lets both tables share one expectation.
            if (!got.empty() && got.front().starts_with('\n'))
                got.front().erase(0, 1);
            EXPECT_EQ(got, want);

            int id = 0;
            // None of the expected counts is -100. Starting from 0 would hide a read that left the
            // variable alone in the last row, where 0 is expected.
            int count = -100;
            EXPECT_TRUE(csv.CSVRead("id", id));
            EXPECT_EQ(std::to_string(id), want[0]);
            EXPECT_TRUE(csv.CSVRead("count", count));
            EXPECT_EQ(std::to_string(count), want[3]);
            // An empty last field is not a field at all.
            std::string note;
            EXPECT_EQ(csv.CSVRead("note", note), want.size() == 5);
        }
        EXPECT_FALSE(csv.CSVReadNextRow());
    }
}

TEST(CSVFileTest, ReplaceCountsAndDoesNotRescanTheReplacement) {
    struct Case {
        std::string text, from, to, result;
        int count;
    };
    // Replacing a by aa in aaa gives six letters and a count of 3; searching the inserted text
    // again would never come to an end. An empty search text matches nothing and counts 0.
    const std::vector<Case> cases = {
        {"a-b-c", "-", "+", "a+b+c", 2}, {"aaa", "a", "aa", "aaaaaa", 3}, {"x\"y", "\"", "\"\"", "x\"\"y", 1},
        {"abc", "", "z", "abc", 0},      {"abab", "ab", "", "", 2},       {"none", "q", "r", "none", 0},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CSVFile::replace(text, c.from, c.to), c.count) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

// Gives each test its own directory with a small table.csv in it and makes it the writable path.
// FileUtils is shared by the process, so TearDown purges it and no later test inherits a path that
// has been deleted.
class CSVFileWriting : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "csvfile-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        // mkdtemp writes the final name over the six X characters, so it needs a writable buffer
        // that ends in a zero byte.
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        m_dir = std::string(name.data()) + "/";
        engine::FileUtils::getInstance()->setWritablePath(m_dir);
        std::ofstream(m_dir + "table.csv", std::ios::binary) << "id,say\r1,x\r";
    }
    void TearDown() override {
        engine::FileUtils::purge();
        // The overload with an error code keeps a failed removal from throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string contents() const {
        std::ifstream in(m_dir + "table.csv", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string m_dir;
};

TEST_F(CSVFileWriting, WritesQuotedRowsThatReadBack) {
    CSVFile out;
    // Opening for writing takes the column names from the existing file and at once rewrites it as
    // a quoted header alone; the old row 1,x is gone.
    ASSERT_TRUE(out.Open(false, (m_dir + "table.csv").c_str()));
    EXPECT_EQ(contents(), "\"id\",\"say\"\r\n");
    EXPECT_TRUE(out.CSVWrite("id", "2"));
    EXPECT_TRUE(out.CSVWrite("say", "he said \"a, b\""));
    // An unknown column is refused and leaves the values already set for the row untouched.
    EXPECT_FALSE(out.CSVWrite("nope", "x"));
    ASSERT_TRUE(out.CSVWriteNextRow());
    EXPECT_EQ(out.getRowFields(), (Fields{"", ""})) << "written fields are emptied";
    // Each quote inside a value is doubled, and the row is wrapped in quotes field by field and
    // ended with CR LF.
    EXPECT_EQ(contents(), "\"id\",\"say\"\r\n\"2\",\"he said \"\"a, b\"\"\"\r\n");
    EXPECT_FALSE(out.CSVReadNextRow());

    CSVFile in;
    ASSERT_TRUE(in.Open(true, (m_dir + "table.csv").c_str()));
    ASSERT_TRUE(in.CSVReadNextRow());
    // The line feed comes from the CR LF that ends the written header.
    EXPECT_EQ(in.getRowFields(), (Fields{"\n2", "he said \"a, b\""}));
    EXPECT_FALSE(in.CSVReadNextRow());
}

TEST_F(CSVFileWriting, WriteThatFailsIsReported) {
    std::ofstream(m_dir + "plain-file") << "x";
    // A plain file stands where the writable directory should be, so nothing can be created
    // beneath it. The resource root still points at the directory that holds table.csv.
    engine::FileUtils::getInstance()->setWritablePath(m_dir + "plain-file");
    engine::FileUtils::getInstance()->setResourceRoot(m_dir);
    CSVFile out;
    EXPECT_FALSE(out.Open(false, "table.csv")) << "relative names go under the writable directory";
    EXPECT_EQ(out.getMode(), CSVFile::Closed);
}

} // namespace
