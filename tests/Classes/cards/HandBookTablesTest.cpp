// The handbook's table readers: every column into its field, the ";" list groups, which stars are kept,
// and rows that are short, wrong or huge.
#include "../SkeletonFramework/Kit/KitFiles.h"

#include "app/CSVFile.h"
#include "cards/HandBookTables.h"
#include "model/GameData.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace handbook_tables;

namespace {

// Rows in the tests fill these columns by position, so changing the order here shifts the meaning
// of every row built on this header.
const std::string kCardHeader =
    "mcID,cardType,nickName,career,sIcon,lIcon,mIcon,expMax,star,attack,life,talent_headline,talent_content,"
    "talent_icon,skill_headline,skill_content,skill_icon,destiny_headline,destiny_content,destiny_icon,"
    "attribute_headline,attribute_value,attribute_icon,resume\r\n";
const std::string kItemHeader =
    "miID,nickName,lIcon,sIcon,quality,attribute,star,expMax,type,miniType,attribute_headline,attribute_value,"
    "attribute_icon,suit_icon,suit_name,suit_nickname,suit_Content,suit_Contentext,destiny_headline,"
    "destiny_content,destiny_icon,combination_nickname,combination_icon,combination_contect,"
    "combination_contectext,attribute_headline_main,attribute_value_main,attribute_icon_main,resume,suit_select\r\n";

// Text that can't be opened gives an empty group, the same result as a table without usable rows,
// so tests can check both through empty().
CardGroup cardsOf(const std::string& text) {
    CSVFile csv;
    CardGroup group;
    if (csv.openText(text))
        readCardRows(csv, group);
    return group;
}

ItemGroup itemsOf(const std::string& text) {
    CSVFile csv;
    ItemGroup group;
    if (csv.openText(text))
        readItemRows(csv, group);
    return group;
}

// Keeps the tests apart: log echo is off while one runs and back on afterwards, and the shared
// GameData is purged at the end so that nothing in it reaches the next test.
class HandBookTablesTest : public ::testing::Test {
protected:
    HandBookTablesTest() { engine::setLogEcho(false); }
    ~HandBookTablesTest() override {
        GameData::purgeInstance();
        engine::setLogEcho(true);
    }
    // Built anew for each test. Only the test that reads tables by path puts files into it.
    test_support::KitFiles files;
};

TEST_F(HandBookTablesTest, ACardRowFillsEveryField) {
    // The quoted last cell holds a comma and must stay one text. The talent_content cell says "not
    // kept" because the talent keeps only its headline and icon.
    const CardGroup group =
        cardsOf(kCardHeader + "1001,7,青锋 剑客,3,11,12,13,500,4,120,900,剑心,not kept,301,破阵;回风,横扫;回血,101;102,"
                              "同袍,攻击提高,201,攻击;生命,120;300,1;2,\"出身边城, 惯用长剑\"\r\n");
    const Notepaper_Card* entry = entryAt(group, 4, 0);
    ASSERT_NE(entry, nullptr);
    const Card_Details& card = *entry->card;
    EXPECT_EQ(card.tableId, 1001);
    EXPECT_EQ(entry->cardType, 7);
    EXPECT_EQ(card.nickName, "青锋 剑客") << "texts are whole cells";
    EXPECT_EQ(card.career, 3);
    // Card columns come in the order small, large, middle, so 11, 12 and 13 land in S, L and M.
    EXPECT_EQ(card.S, 11);
    EXPECT_EQ(card.L, 12);
    EXPECT_EQ(card.M, 13);
    EXPECT_EQ(card.expNext, 500);
    EXPECT_EQ(card.grade, 4);
    EXPECT_EQ(card.attack, 120);
    EXPECT_EQ(card.life, 900);
    EXPECT_EQ(card.talent, "剑心");
    // The talent's icon goes into value2.
    EXPECT_EQ(card.value2, 301);
    // No column supplies this count; the reader sets it to 1 for every card it reads.
    EXPECT_EQ(card.ihave, 1);
    EXPECT_EQ(card.resumeStr, "出身边城, 惯用长剑");
    // The two names in "破阵;回风" make two entries. The second takes the second part of each parallel
    // list: text "回血" and icon 102.
    ASSERT_EQ(card.skillVec.size(), 2u);
    EXPECT_EQ(card.skillVec[1].headline, "回风");
    EXPECT_EQ(card.skillVec[1].content, "回血");
    EXPECT_EQ(card.skillVec[1].values[1], 102);
    EXPECT_EQ(card.skillVec[1].type, 0);
    ASSERT_EQ(card.destinyVec.size(), 1u);
    EXPECT_EQ(card.destinyVec[0].headline, "同袍");
    EXPECT_EQ(card.destinyVec[0].values[1], 201);
    ASSERT_EQ(card.attributeVec.size(), 2u);
    EXPECT_EQ(card.attributeVec[1].headline, "生命");
    // For attributes values[0] is the amount and values[1] the icon.
    EXPECT_EQ(card.attributeVec[1].values[0], 300);
    EXPECT_EQ(card.attributeVec[1].values[1], 2);
    // Being in the table doesn't make a card owned, even though ihave is 1.
    EXPECT_FALSE(entry->owned);
}

TEST_F(HandBookTablesTest, AnItemRowFillsEveryField) {
    const ItemGroup group = itemsOf(
        kItemHeader + "30003,虎头盔,21,22,4,2,5,250,0,3,暴击,25,11,404,s4,天工套装,两件;四件,已激活,同心,攻击提高,205,"
                      "合成,501,三合一,高级,攻击;生命,100;300,1;2,坚固,1\r\n");
    const Notepaper_Item* entry = entryAt(group, 5, 0);
    ASSERT_NE(entry, nullptr);
    const Item_Details& item = *entry->item;
    EXPECT_EQ(item.tableId, 30003);
    EXPECT_EQ(item.nickName, "虎头盔");
    // Items list the large icon before the small one, the reverse of cards, so 21 belongs to L and
    // 22 to S.
    EXPECT_EQ(item.L, 21);
    EXPECT_EQ(item.S, 22);
    EXPECT_EQ(item.quality, 4);
    EXPECT_EQ(item.attribute, 2);
    EXPECT_EQ(item.grade, 5);
    // For items expMax is stored in value2, while for cards it is stored in expNext.
    EXPECT_EQ(item.value2, 250);
    EXPECT_EQ(item.type, 0);
    EXPECT_EQ(item.miniType, 3);
    EXPECT_EQ(item.resumeStr, "坚固");
    EXPECT_EQ(entry->suitSelect, 1);
    EXPECT_EQ(item.ihave, 1);
    EXPECT_EQ(item.authenticate, 1);
    // The plain attribute columns feed the hidden list with type 1, while the columns ending in
    // "_main" feed attributeVec with type 0.
    ASSERT_EQ(item.attHideVec.size(), 1u);
    EXPECT_EQ(item.attHideVec[0].type, 1);
    EXPECT_EQ(item.attHideVec[0].values[0], 25);
    EXPECT_EQ(item.attHideVec[0].values[1], 11);
    ASSERT_EQ(item.suitVec.size(), 1u) << "one suit icon: one entry, whatever the texts hold";
    EXPECT_EQ(item.suitVec[0].values[1], 404);
    EXPECT_EQ(item.suitVec[0].headline, "天工套装");
    // Here suit_icon is the key list. It has one part, 404, so of "两件;四件" only the first text is
    // used.
    EXPECT_EQ(item.suitVec[0].content, "两件");
    EXPECT_EQ(item.suitVec[0].contentExt, "已激活");
    ASSERT_EQ(item.destinyVec.size(), 1u);
    EXPECT_EQ(item.destinyVec[0].content, "攻击提高");
    ASSERT_EQ(item.combinationVec.size(), 1u);
    EXPECT_EQ(item.combinationVec[0].headline, "合成");
    EXPECT_EQ(item.combinationVec[0].values[1], 501);
    EXPECT_EQ(item.combinationVec[0].content, "三合一");
    EXPECT_EQ(item.combinationVec[0].contentExt, "高级");
    ASSERT_EQ(item.attributeVec.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(item.attributeVec[static_cast<std::size_t>(i)].type, 0);
        // values[2] holds the entry's index within its list, 0 and then 1.
        EXPECT_EQ(item.attributeVec[static_cast<std::size_t>(i)].values[2], i) << "the entry's position";
    }
    EXPECT_EQ(item.attributeVec[1].values[0], 300);
}

// The first column named is the key list and alone decides how many entries come out. Other lists
// are cut or padded with empty parts to match it, and a key that is empty or starts with a 0 part
// gives no entries.
TEST_F(HandBookTablesTest, ListGroupsFollowTheirKeyList) {
    struct Case {
        const char* name;
        std::string row; // skill_headline, skill_content, skill_icon
        std::vector<std::vector<std::string>> parts;
    };
    const Case cases[] = {
        {"empty key", ",text,5", {}},
        {"key 0", "0,text,5", {}},
        {"key 0 first of two", "0;破阵,a;b,1;2", {}},
        {"parallel", "甲;乙,a;b,1;2", {{"甲", "a", "1"}, {"乙", "b", "2"}}},
        {"shorter lists give empty parts", "甲;乙;丙,a,7", {{"甲", "a", "7"}, {"乙", "", ""}, {"丙", "", ""}}},
        {"longer lists are cut", "甲,a;b;c,1;2;3", {{"甲", "a", "1"}}},
        {"empty middle part", "甲;;丙,,", {{"甲", "", ""}, {"", "", ""}, {"丙", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSVFile csv;
        // The extra "end" column keeps the icon list from being the last cell, so an empty list is
        // still followed by a separator.
        ASSERT_TRUE(csv.openText("skill_headline,skill_content,skill_icon,end\r\n" + c.row + ",x\r\n"));
        // The reader must be moved onto the data row first, since listGroup takes its cells from
        // the current row.
        ASSERT_TRUE(csv.CSVReadNextRow());
        EXPECT_EQ(listGroup(csv, {"skill_headline", "skill_content", "skill_icon"}), c.parts);
    }
}

TEST_F(HandBookTablesTest, NumbersAreReadAsTheirText) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading whitespace, a newline included, is skipped, and reading stops at the first character
    // that isn't a digit. Values too large for 32 bits are clamped to the limits instead of
    // wrapping.
    const Case cases[] = {
        {"42", 42},
        {" 7", 7},
        {"-3", -3},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"\n8", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number(c.text), c.value) << c.text;
}

TEST_F(HandBookTablesTest, OnlyStarsTwoToFiveAreKeptAndTheFirstRowOfAnIdWins) {
    // Only ids 2 and 5 qualify. Stars 1, 6, 0, -3 and 261 are out of range, "x5" reads as 0, the
    // last row ends before its star, and the second row with id 5 is a duplicate.
    const CardGroup group = cardsOf(kCardHeader + "1,0,一星,,,,,,1\r\n2,0,二星,,,,,,2\r\n5,0,五星,,,,,,5\r\n"
                                                  "6,0,六星,,,,,,6\r\n7,0,零星,,,,,,0\r\n8,0,负星,,,,,,-3\r\n"
                                                  "9,0,大星,,,,,,261\r\n10,0,怪星,,,,,,x5\r\n"
                                                  "5,0,重复,,,,,,5\r\n11,0,无星\r\n");
    // The size counts the stars that have entries, here 2 and 5, not the cards.
    EXPECT_EQ(group.size(), 2u) << "261 would be 5 as a byte, yet it is not a star of the handbook";
    ASSERT_EQ(entryCount(group, 2), 1);
    ASSERT_EQ(entryCount(group, 5), 1);
    EXPECT_EQ(entryAt(group, 5, 0)->card->nickName, "五星");
    // No second entry at star 5: the duplicate was dropped, not added behind the first.
    EXPECT_EQ(entryAt(group, 5, 1), nullptr);
    EXPECT_EQ(entryAt(group, 3, 0), nullptr);
}

TEST_F(HandBookTablesTest, ShortAndMalformedRowsGiveDefaults) {
    // A row that ends after the star, one with text in the number columns, and a header without lists.
    const CardGroup cards = cardsOf(kCardHeader + "1001,1,短行,2,3,4,5,6,3\r\n1002,x,坏数,y,z,,,,3,攻击,生命\r\n");
    // Both rows have star 3 and keep their order in the table, so index 0 is the short row and
    // index 1 the malformed one.
    ASSERT_EQ(entryCount(cards, 3), 2);
    const Card_Details& shortRow = *entryAt(cards, 3, 0)->card;
    EXPECT_EQ(shortRow.attack, 0);
    EXPECT_EQ(shortRow.talent, "");
    EXPECT_TRUE(shortRow.skillVec.empty());
    EXPECT_EQ(shortRow.resumeStr, "");
    const Notepaper_Card& bad = *entryAt(cards, 3, 1);
    EXPECT_EQ(bad.cardType, 0);
    EXPECT_EQ(bad.card->career, 0);
    EXPECT_EQ(bad.card->S, 0);
    // The text "攻击" stands in the attack column and reads as 0. The row is still kept, because its
    // star is valid.
    EXPECT_EQ(bad.card->attack, 0);
    EXPECT_EQ(bad.card->life, 0);

    // Columns are found by name, so star may come before nickName here. Row 30002 ends before its
    // star and is dropped, which leaves one entry.
    const ItemGroup items = itemsOf("miID,star,nickName\r\n30001,2,布冠\r\n30002\r\n");
    ASSERT_EQ(entryCount(items, 2), 1);
    const Item_Details& item = *entryAt(items, 2, 0)->item;
    EXPECT_EQ(item.nickName, "布冠");
    EXPECT_EQ(item.S, 0) << "a missing column gives 0, not the record's own default";
    EXPECT_EQ(item.resumeStr, "");
    EXPECT_TRUE(item.attributeVec.empty());
    EXPECT_TRUE(item.suitVec.empty());

    // Without the column the star reads as 0, which is below the lowest star kept.
    EXPECT_TRUE(cardsOf("mcID,nickName\r\n1,无星\r\n").empty()) << "no star column: nothing shows";
    EXPECT_TRUE(cardsOf("").empty());
    EXPECT_TRUE(cardsOf(kCardHeader).empty());
}

TEST_F(HandBookTablesTest, AHugeTableIsReadWhole) {
    std::string text = kCardHeader;
    // The stars cycle through 2, 3, 4 and 5, so each gets 5000 of these rows. The long row added
    // below brings star 3 to 5001 and the total to 20001.
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i) + ",0,名" + std::to_string(i) + ",,,,,," + std::to_string(2 + i % 4) + "\r\n";
    std::string skills;
    // The list ends in a separator, yet 100000 entries are expected: the empty part after the last
    // ";" doesn't count, whereas an empty part in the middle does.
    for (int i = 0; i < 100000; ++i)
        skills += "技;";
    text += "99999,0,长表,,,,,,3,,,,,," + skills + ",,,,,,,,,\r\n";
    const auto start = std::chrono::steady_clock::now();
    const CardGroup group = cardsOf(text);
    // A generous limit, meant to catch reading whose time grows with the square of the row count
    // or list length rather than to measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(entryCount(group, 2) + entryCount(group, 3) + entryCount(group, 4) + entryCount(group, 5), 20001);
    const Notepaper_Card* last = nullptr;
    // Looks the long row up by its id, so the check doesn't depend on where it stands within star
    // 3.
    for (int i = 0; i < entryCount(group, 3); ++i)
        if (entryAt(group, 3, i)->card->tableId == 99999)
            last = entryAt(group, 3, i);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->card->skillVec.size(), 100000u);
}

TEST_F(HandBookTablesTest, TablesAreReadFromTheirFileADownloadedCopyFirst) {
    CardGroup group;
    // With no such file the read reports false and leaves the group empty, so the same group can
    // be used for the next read.
    EXPECT_FALSE(readCardTable("text/heroHandBook.csv", group));
    EXPECT_TRUE(group.empty());

    files.packaged("text/heroHandBook.csv", kCardHeader + "1001,0,包内,,,,,,3\r\n");
    ASSERT_TRUE(readCardTable("text/heroHandBook.csv", group));
    EXPECT_EQ(entryAt(group, 3, 0)->card->nickName, "包内");

    // A downloaded copy is stored under a flat name: the slash of "text/material.csv" becomes an
    // underscore, while callers keep asking for the original path.
    files.downloaded("text_material.csv", kItemHeader + "41001,下载,,,,,4\r\n");
    ItemGroup items;
    ASSERT_TRUE(readItemTable("text/material.csv", items));
    EXPECT_EQ(entryAt(items, 4, 0)->item->nickName, "下载");
}

} // namespace
