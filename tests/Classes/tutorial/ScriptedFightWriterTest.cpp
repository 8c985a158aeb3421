/*
 * Runs the scripted fight writer over small CSV tables built in memory and checks the bytes it
 * leaves in a ByteArray. Single blocks and asides are compared with expected hex, while a whole
 * bout is decoded again by FightRecordReader, so writer and reader must agree on the layout. A
 * block writer reads the table's current row, so CSVReadNextRow has to come before it;
 * writeActions gets the table before any row is read and steps through the rows itself.
 */
#include "tutorial/ScriptedFightWriter.h"

#include "app/CSVFile.h"
#include "battle/FightRecordReader.h"
#include "net/ByteArray.h"

#include "support/Hex.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Building the string from a pointer range keeps zero bytes, which nearly all expected outputs
// contain; a C-string constructor would stop at the first one.
std::string bytesOf(ByteArray& out) {
    return std::string(out.base(), out.wr_ptr());
}

std::string hex(std::string_view text) {
    return test_support::hexAs<std::string>(text);
}

// One row under its header; the rows of a bout table end in CR LF.
CSVFile table(const std::string& header, const std::vector<std::string>& rows) {
    // With no rows the text is just the header line, which the "no rows" bout relies on.
    std::string text = header + "\r\n";
    for (const std::string& row : rows)
        text += row + "\r\n";
    CSVFile csv;
    // An ASSERT cannot be used here because it needs a function returning void, so a table that
    // fails to parse is reported and still returned.
    EXPECT_TRUE(csv.openText(text));
    return csv;
}

using Block = std::function<void(const CSVFile&, ByteArray&)>;

} // namespace

TEST(ScriptedFightWriter, WritesEachBlockInTheFightReplysLayout) {
    struct Case {
        const char* name;
        Block block;
        std::string header;
        std::string row;
        std::string expected;
    };
    // The first column is the entry count, and the others may hold one value per entry, separated
    // by semicolons. Rows are positional, so the column order here must match the row literals
    // below.
    const std::string sign = "signNums,singOfCartoon_attPos,singOfCartoon_actionType,singOfCartoon_attEff,"
                             "singOfCartoon_camp,singOfCartoon_asideID,singOfCartoon_duration,singOfCartoon_delay,"
                             "singOfCartoon_soundID";
    const std::string course = "courseOfCartoon_rangeType,courseOfCartoon_showType,courseNums,courseOfCartoon_attPos,"
                               "courseOfCartoon_onAttPos,courseOfCartoon_actionTypeSign,courseOfCartoon_actionType,"
                               "courseOfCartoon_singEff,courseOfCartoon_courseEff,courseOfCartoon_camp,"
                               "courseOfCartoon_target,courseOfCartoon_duration,courseOfCartoon_delay,"
                               "courseOfCartoon_soundID";
    // The names are appended in the order of the row's values. In these rows ifMiss is 0 for the
    // miss and 1 for the hit: the miss row has 0 after its target and ends after the duration,
    // delay and sound, although its blood, rebound and death columns are filled in.
    std::string injured = "injuredNums";
    for (const char* f :
         {"attPos",        "onAttPos",       "actionType",       "camp",        "target",       "ifMiss",
          "iSuckBlood",    "suckBloodValue", "suckBloodPer",     "iRebound",    "reboundValue", "reboundPer",
          "byDead",        "byGrave",        "self_destruction", "shake",       "effectID",     "attackExt",
          "attributeType", "attributeExt",   "addBuff",          "effectExtID", "hp",           "hpPer",
          "ifDead",        "ifGrave",        "dropType",         "dropNum",     "duration",     "delay",
          "soundID"})
        injured += std::string(",injuredOfCartoon_") + f;
    std::string buffer = "bufferNums";
    for (const char* f : {"iShow", "onPos", "camp", "type", "miniType", "hp", "hpPer", "status", "buffID", "ifDead",
                          "ifGrave", "dropType", "dropNum", "self_destruction"})
        buffer += std::string(",bufferOfCartoon_") + f;

    // Expected texts follow the field widths: two digits for a byte, four for a 16-bit value and
    // eight for a 32-bit one, high byte first. Negative values are two's complement, so hp -800
    // becomes fffffce0 and -40 becomes ffffffd8. In the first sign row, action type "3" has no
    // second element, so the second entry gets 00 there.
    const Case cases[] = {
        {"sign: two leading 9999s per entry; a short list gives 0", ScriptedFightWriter::writeSign, sign,
         R"(2,"1;2",3,"1001;1002",1,7,60,"0;5",9)",
         "02 0000270f 0000270f 01 03 000003e9 01 00000007 003c 0000 0009"
         "   0000270f 0000270f 02 00 000003ea 00 00000000 0000 0005 0000"},
        {"sign: a negative count writes no entry", ScriptedFightWriter::writeSign, sign, "-3,1,1,1,1,1,1,1,1", "00"},
        {"course: show type 0 is two bytes, whatever the count says", ScriptedFightWriter::writeCourse, course,
         R"("2;5",0,3,1,1,1,1,1,1,1,1,1,1,1)", "02 00"},
        {"course: one travelling entry", ScriptedFightWriter::writeCourse, course, "1,1,1,0,3,0,1,0,2001,0,1,60,0,0",
         "01 01 01  00 03 00 01 00000000 000007d1 00 01 003c 0000 0000"},
        {"injured: a miss is six bytes and three 16-bit values", ScriptedFightWriter::writeInjured, injured,
         "1,1,2,1,1,1,0,1,120,90,1,30,40,1,1,0,1,3001,0,0,0,0,0,-300,50,1,1,2,20,100,20,3",
         "01  01 02 01 01 01 00  0064 0014 0003"},
        {"injured: a hit with blood, rebound and death; self-destruction written as 0",
         ScriptedFightWriter::writeInjured, injured,
         "1,0,3,1,0,1,1,1,120,90,1,30,40,1,1,1,1,3001,2,3,4,5,6,-800,0,1,1,2,20,100,0,0",
         "01  00 03 01 00 01 01  01 00000078 5a  01 0000001e 28 01 01  00  01 00000bb9 02 03 04 05 00000006"
         "    fffffce0 00 01 01 02 00000014  0064 0000 0000"},
        {"buffer: a death; self-destruction written as 0", ScriptedFightWriter::writeBuffer, buffer,
         "1,1,2,1,1,0,-40,70,1,4001,1,0,1,5,1", "01  01 02 01 01 00 ffffffd8 46 01 00000fa1 01  00 01 00000005 00"},
        {"buffer: no death, no tail", ScriptedFightWriter::writeBuffer, buffer, "1,0,4,0,2,1,25,100,0,7,0,1,1,5,1",
         "01  00 04 00 02 01 00000019 64 00 00000007 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSVFile csv = table(c.header, {c.row});
        ASSERT_TRUE(csv.CSVReadNextRow());
        ByteArray out(64);
        c.block(csv, out);
        EXPECT_EQ(bytesOf(out), hex(c.expected));
    }
}

TEST(ScriptedFightWriter, ABoutAlwaysDecodesWithTheActionsItReallyHolds) {
    engine::setLogEcho(false);
    // Just the counts and the flags that decide which fields follow are given; the remaining
    // columns are absent, and the bout must still decode.
    const std::string header = "cameraNums,cameraCur,signNums,courseOfCartoon_rangeType,courseOfCartoon_showType,"
                               "injuredNums,injuredOfCartoon_ifMiss,injuredOfCartoon_self_destruction,bufferNums,"
                               "bufferOfCartoon_ifDead,bufferOfCartoon_self_destruction";
    // Each row: one miss-free hit and one dying buff, both flagged as self-destructing.
    const std::string action = ",0,1,1,0,1,1,1,1,1,1";
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // The smaller of the stated count and the rows present: 3 stated with 2 rows gives 2, 1
        // stated with 3 rows gives 1, and 300 stated with one row gives 1.
        std::size_t actions;
    };
    const Case cases[] = {
        {"as stated", {"2" + action, "2" + action}, 2},
        {"fewer rows than stated", {"3" + action, "3" + action}, 2},
        {"more rows than stated", {"1" + action, "1" + action, "1" + action}, 1},
        {"a count past one byte", {"300" + action}, 1},
        {"no rows", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSVFile csv = table(header, c.rows);
        ByteArray message(256);
        // writeActions adds the action list alone, so the bytes before it and after the two asides
        // are put in by hand to complete a message the reader accepts.
        message.write_char(1);
        message.write_char(0);
        EXPECT_EQ(ScriptedFightWriter::writeActions(csv, message), static_cast<int>(c.actions));
        ScriptedFightWriter::writeAside(0, {}, message);
        ScriptedFightWriter::writeAside(0, {}, message);
        message.write_char(1);
        message.write_char(5);
        message.limitReadsToWritten();
        FightRecord record;
        ASSERT_TRUE(FightRecordReader::read(message, nullptr, record));
        // Nothing may be left over: a count byte that disagreed with the actions written would
        // make the reader stop early or run into the asides.
        EXPECT_EQ(message.remaining(), 0u);
        ASSERT_EQ(record.bouts.size(), 1u);
        ASSERT_EQ(record.bouts[0].cameraVec.size(), c.actions);
        for (const CameraOfBattle& camera : record.bouts[0].cameraVec) {
            ASSERT_EQ(camera.injuredVec.size(), 1u);
            // The row says 1, but a 0 must reach the record, for the hit as well as for the buff.
            EXPECT_EQ(camera.injuredVec[0].self_destruction, 0);
            ASSERT_EQ(camera.bufferVec.size(), 1u);
            EXPECT_EQ(camera.bufferVec[0].self_destruction, 0);
        }
    }
    engine::setLogEcho(true);
}

TEST(ScriptedFightWriter, AnAsideIsWrittenOnlyAsAFlagOfOneWithItsFourTexts) {
    const std::vector<std::string> texts = {"村长", "1101", "快走！", "0", "extra"};
    struct Case {
        const char* name;
        std::int8_t flag;
        std::vector<std::string> texts;
        std::string expected;
    };
    // A text is a 16-bit byte length followed by UTF-8, so the two characters of the first one
    // give 0006. 70000 bytes exceed the 65535 such a length can hold, and the whole aside then
    // shrinks to a single 00, with no trace of the texts that would have fitted.
    const Case cases[] = {
        {"flag 1 with its row: the first four texts", 1, texts,
         "01 0006 e69d91e995bf 0004 31313031 0009 e5bfabe8b5b0efbc81 0001 30"},
        {"flag 0", 0, texts, "00"},
        {"flag 1 without a row", 1, {}, "00"},
        {"a flag other than 1", 2, texts, "00"},
        {"a text too long for a string", 1, {"a", "b", std::string(70000, 'x'), "d"}, "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteArray out(64);
        ScriptedFightWriter::writeAside(c.flag, c.texts, out);
        EXPECT_EQ(bytesOf(out), hex(c.expected));
    }
}
