/*
 * Checks how key and text lines become a table, how a language number chooses a file name, and how
 * lookups join the two. The parser tests feed strings and byte vectors directly and compare the
 * resulting StringsTable. The lookup tests place packaged or downloaded files through a fixture,
 * then call LocalizedString, which keeps what it loaded until PurgeLocalizedStringCached runs. A
 * test that changes the language or a file after a successful lookup must therefore purge before
 * it looks again. The last tests run the shipped files through the same code.
 */
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Localization/LanguageTable.h"
#include "SkeletonFramework/Kit/Localization/StringsFile.h"
#include "app/GameRes.h"

#include "Classes/SkeletonFramework/Kit/KitFiles.h"

#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LanguageType;

namespace {

// One parser input and the whole table it must give. An empty expected table means the line is
// skipped, which differs from an entry whose key or text is empty.
struct LineCase {
    const char* name;
    std::string lines;
    StringsTable expected;
};

TEST(StringsFileTest, LinesBecomeEntries) {
    const std::vector<LineCase> cases = {
        {"well formed", "\"Version\" = \"版本:%s.%d\";", {{"Version", "版本:%s.%d"}}},
        {"no blanks around the sign", "\"k\"=\"v\";", {{"k", "v"}}},
        {"tabs and blanks at the ends", "\t \"k\"\t=\t\"v\";  ", {{"k", "v"}}},
        {"backslash-n is a line break", "\"k\" = \"上一行\\n下一行\";", {{"k", "上一行\n下一行"}}},
        {"a web address skips the line", "\"url\" = \"http://example.com\";", {}},
        {"a block comment mark skips the line", "\"k\" = \"a /* b\";", {}},
        {"a line without an equals sign", "\"k\" \"v\";", {}},
        {"the first equals sign splits", "\"k\" = \"a=b\";", {{"k", "a=b"}}},
        {"a key on two lines keeps its first text", "\"k\" = \"first\";\n\"k\" = \"second\";", {{"k", "first"}}},
        {"a carriage return stays with quote and semicolon", "\"k\" = \"v\";\r", {{"k", "v\";\r"}}},
        {"an empty text is kept empty", "\"k\" = \"\";", {{"k", ""}}},
        {"inner quotes: the trailing ones go", "\"k\" = \"say \"hi\"\";", {{"k", "say \"hi"}}},
        {"equals sign first", "=\"v\";", {{"", "v"}}},
        {"lone equals sign", "=", {{"", ""}}},
        {"empty lines", "\n\n", {}},
    };
    // The table is new for each case, because the first text of a key wins and a leftover "k"
    // would hide the text of the next case. In the carriage return case the stripping at the end
    // stops at the \r, so the quote and semicolon before it stay in the text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StringsTable table;
        parseStringsText(c.lines, table);
        EXPECT_EQ(table, c.expected);
    }
}

TEST(StringsFileTest, FileDropsItsLastByteAndEmptyIsNoFile) {
    StringsTable table;
    // Empty input returns false and leaves the table untouched, so a caller can tell it from a
    // file that merely holds no entries.
    EXPECT_FALSE(parseStringsFile({}, table));
    EXPECT_TRUE(table.empty());

    const std::string text = "\"a\" = \"1\";\n\"b\" = \"2\";";
    ASSERT_TRUE(parseStringsFile(std::vector<unsigned char>(text.begin(), text.end()), table));
    // Without a final line feed the last byte lost is the semicolon, which was stripped anyway.
    EXPECT_EQ(table, (StringsTable{{"a", "1"}, {"b", "2"}}));

    // The single byte is the last byte and is dropped, which leaves empty text. The call still
    // returns true, so success does not promise any entries.
    StringsTable single;
    EXPECT_TRUE(parseStringsFile({'x'}, single));
    EXPECT_TRUE(single.empty());
}

TEST(LanguageTableTest, EveryLanguageNumberHasAFile) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Localized_en"},  {1, "Localized_zh"},  {2, "Localized_fr"},  {3, "Localized_it"},    {4, "Localized_ge"},
        {5, "Localized_sp"},  {6, "Localized_ru"},  {7, "Localized_ko"},  {8, "Localized_jp"},    {9, "Localized_hu"},
        {10, "Localized_en"}, {11, "Localized_en"}, {-1, "Localized_en"}, {1000, "Localized_en"},
    };
    // Numbers 10, 11, -1 and 1000 lie outside the named files 0 to 9 and give the English name, so
    // the number needs no range check before the call.
    for (const auto& [number, file] : cases)
        EXPECT_EQ(stringsFileForLanguage(number), file) << number;
    EXPECT_STREQ(stringsFileForLanguage(LanguageType::PORTUGUESE), "Localized_en");
}

class LocalizedStringTest : public ::testing::Test {
protected:
    // The loaded map outlives a single test, so it is purged before as well as after. Otherwise a
    // lookup could answer from the files of an earlier test.
    void SetUp() override { PurgeLocalizedStringCached(); }
    void TearDown() override {
        PurgeLocalizedStringCached();
        GameRes::purgeInstance();
    }
    test_support::KitFiles files;
};

TEST_F(LocalizedStringTest, MissingKeyAndEmptyTextGiveTheKeyItself) {
    files.packaged("Localized_zh", "\"Gold_Str\" = \"金币\";\n\"Blank\" = \"\";\n");
    EXPECT_STREQ(LocalizedString("Gold_Str", "ignored"), "金币");
    const char* missing = "No_Such_Key";
    // EXPECT_EQ on two char pointers compares addresses, while EXPECT_STREQ compares the
    // characters. The result for an unknown key, or for one with an empty text, is thus valid just
    // as long as the caller's key is.
    EXPECT_EQ(LocalizedString(missing), missing) << "the caller's own pointer comes back";
    const char* blank = "Blank";
    EXPECT_EQ(LocalizedString(blank), blank);
    EXPECT_STREQ(LocalizedString(nullptr), "");
}

TEST_F(LocalizedStringTest, LanguagePicksItsFileAndFallsBackToEnglish) {
    files.packaged("Localized_zh", "\"k\" = \"中文\";\n");
    files.packaged("Localized_en", "\"k\" = \"English\";\n");
    files.packaged("Localized_ko", "\"k\" = \"한국어\";\n");
    struct Case {
        LanguageType language;
        const char* text;
    };
    const std::vector<Case> cases = {
        {LanguageType::CHINESE, "中文"},       {LanguageType::KOREAN, "한국어"},
        {LanguageType::ENGLISH, "English"},    {LanguageType::FRENCH, "English"}, // no file of its own in the package
        {LanguageType::PORTUGUESE, "English"},                                    // outside the table
    };
    for (const auto& c : cases) {
        engine::setCurrentLanguage(c.language);
        // Without this purge the second case would still answer with the Chinese text loaded by
        // the first.
        PurgeLocalizedStringCached();
        EXPECT_STREQ(LocalizedString("k"), c.text) << static_cast<int>(c.language);
    }
}

TEST_F(LocalizedStringTest, DownloadedCopyWinsUnlessEmpty) {
    files.packaged("Localized_zh", "\"k\" = \"包内\";\n");
    files.downloaded("Localized_zh", "\"k\" = \"下载\";\n");
    EXPECT_STREQ(LocalizedString("k"), "下载");

    // The purge makes the next lookup read the files again. The downloaded copy is now empty, so
    // the packaged text has to come through.
    PurgeLocalizedStringCached();
    files.downloaded("Localized_zh", "");
    EXPECT_STREQ(LocalizedString("k"), "包内");
}

TEST_F(LocalizedStringTest, EmptyFilesReadAsNoFile) {
    files.packaged("Localized_zh", "");
    EXPECT_STREQ(LocalizedString("k"), "k");
    files.packaged("Localized_en", "\"k\" = \"English\";\n");
    // Nothing was loaded, so the next lookup reads again and finds the fallback.
    EXPECT_STREQ(LocalizedString("k"), "English");
}

TEST_F(LocalizedStringTest, MapIsReadOnceUntilPurged) {
    files.packaged("Localized_zh", "\"k\" = \"旧\";\n");
    // The pointer is kept to show that the second lookup returns the same stored text although the
    // file has changed. It is not used after the purge.
    const char* first = LocalizedString("k");
    files.packaged("Localized_zh", "\"k\" = \"新\";\n");
    EXPECT_EQ(LocalizedString("k"), first);
    PurgeLocalizedStringCached();
    EXPECT_STREQ(LocalizedString("k"), "新");
}

TEST_F(LocalizedStringTest, TheLoginRecordsDefaultServerNameIsTranslated) {
    // The shipped file has to be in place before getInstance, since the name is looked up while
    // the login data is made. TearDown purges the instance so that it does not carry over.
    files.packaged("Localized_zh", test_support::KitFiles::read(test_support::kAssets + "Localized_zh"));
    EXPECT_EQ(GameRes::getInstance()->defaultLoginsrv().serverName, "请选择服务器");
}

// The keys the game looks up so far, each with a text in the shipped files.
TEST_F(LocalizedStringTest, ShippedFilesHoldEveryKeyInUse) {
    const std::vector<std::string> keys = {"Version", "SelectTheServer", "Gold_Str", "Exp_Str", "Cn_Str"};
    for (const char* file : {"Localized_zh", "Localized_en"}) {
        SCOPED_TRACE(file);
        const std::string text = test_support::KitFiles::read(test_support::kAssets + file);
        StringsTable table;
        ASSERT_TRUE(parseStringsFile(std::vector<unsigned char>(text.begin(), text.end()), table));
        for (const auto& key : keys) {
            auto it = table.find(key);
            ASSERT_NE(it, table.end()) << key;
            EXPECT_FALSE(it->second.empty()) << key;
            // A carriage return or quote left in a text means the line did not end in a plain
            // quote and semicolon, for example after the file was saved with CRLF line ends.
            EXPECT_EQ(it->second.find_first_of("\r\""), std::string::npos) << key;
        }
    }
}

} // namespace
