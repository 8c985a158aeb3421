/*
 * Turns the rows of a bout table into the bytes of a fight record. writeActions walks the rows and
 * has the four block writers append to a side buffer; each of those takes its entry count from a
 * count column and its fields from a Lists view over columns with a common prefix. Several fields
 * are written only when the flag before them has a given value, so the order and conditions of the
 * writes are the format itself and have to match the decoder. writeAside stands apart from the
 * rows and writes a flag with its texts.
 */
#include "tutorial/ScriptedFightWriter.h"

#include "app/CSVFile.h"
#include "app/TextUtils.h"
#include "net/ByteArray.h"

#include "engine/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The entries of one block of a row: each column a ";" list read as integers. A column is read and split
// once: a block asks it for every one of up to kMaxCount entries.
class Lists {
public:
    // Holds a reference to the row and caches what it read, so it must neither outlive the row nor
    // be kept across CSVReadNextRow, after which the cache would still hold the earlier row's
    // values.
    Lists(const CSVFile& row, std::string prefix) : m_row(row), m_prefix(std::move(prefix)) {}

    int at(const char* column, std::size_t index) const {
        const Column& c = find(column);
        return index < c.values.size() ? c.values[index] : 0;
    }
    // Narrowing keeps the low 8 bits, so table values belong in -128..127: 200 would go out as
    // -56.
    std::int8_t i8(const char* column, std::size_t index) const { return static_cast<std::int8_t>(at(column, index)); }
    std::int16_t i16(const char* column, std::size_t index) const {
        return static_cast<std::int16_t>(at(column, index));
    }
    std::int32_t i32(const char* column, std::size_t index) const { return at(column, index); }

private:
    // Columns are named by literals: the same pointer is the same column.
    struct Column {
        const char* name;
        std::vector<int> values;
    };

    // Compares addresses, not text. The same name at another address merely costs a second read,
    // but a name built in a reused buffer would match the wrong column.
    const Column& find(const char* column) const {
        for (const Column& c : m_columns)
            if (c.name == column)
                return c;
        Column read{column, {}};
        std::string text;
        // A column the row lacks is cached too, as an empty list, so its entries read as 0 without
        // another lookup.
        if (m_row.CSVRead(m_prefix + column, text))
            read.values = strCutNum(text, ";");
        m_columns.push_back(std::move(read));
        // This reference lasts only until a later push_back moves the vector; at() copies the
        // value out before another column is asked for.
        return m_columns.back();
    }

    const CSVFile& m_row;
    std::string m_prefix;
    // Mutable because the const lookups fill it.
    mutable std::vector<Column> m_columns;
};

// The decoder would expect an extension after a 1; the tables never carry one.
std::int8_t refuseSelfDestruction(std::int8_t flag) {
    if (flag != 1)
        return flag;
    engine::log("scripted fight: a self-destruction entry is written as 0");
    return 0;
}

// Closes each sign, course and injured entry; buffer entries carry no times.
void writeTimes(const Lists& lists, std::size_t k, ByteArray& out) {
    out.write_short(lists.i16("duration", k));
    out.write_short(lists.i16("delay", k));
    out.write_short(lists.i16("soundID", k));
}

// The length depends on the flags: with all of them 0 an entry takes 22 bytes. A suckBlood of 1
// adds 5, a rebound of 1 adds 6, or 7 with byDead, and ifDead adds 6.
void writeLanded(const Lists& in, std::size_t k, ByteArray& out) {
    // Flags are narrowed before they are tested, so the branch follows the byte actually sent: a
    // table value of 257 goes out as 1 and gets its extension.
    const std::int8_t suckBlood = in.i8("iSuckBlood", k);
    out.write_char(suckBlood);
    if (suckBlood == 1) {
        out.write_int(in.i32("suckBloodValue", k));
        out.write_char(in.i8("suckBloodPer", k));
    }
    const std::int8_t rebound = in.i8("iRebound", k);
    out.write_char(rebound);
    if (rebound == 1) {
        out.write_int(in.i32("reboundValue", k));
        out.write_char(in.i8("reboundPer", k));
        const std::int8_t byDead = in.i8("byDead", k);
        out.write_char(byDead);
        if (byDead == 1)
            out.write_char(in.i8("byGrave", k));
    }
    out.write_char(refuseSelfDestruction(in.i8("self_destruction", k)));
    out.write_char(in.i8("shake", k));
    out.write_int(in.i32("effectID", k));
    for (const char* column : {"attackExt", "attributeType", "attributeExt", "addBuff"})
        out.write_char(in.i8(column, k));
    out.write_int(in.i32("effectExtID", k));
    out.write_int(in.i32("hp", k));
    out.write_char(in.i8("hpPer", k));
    const std::int8_t dead = in.i8("ifDead", k);
    out.write_char(dead);
    if (dead != 1)
        return;
    out.write_char(in.i8("ifGrave", k));
    out.write_char(in.i8("dropType", k));
    out.write_int(in.i32("dropNum", k));
}

} // namespace

// Reads and splits the column on each call, with no cache. The fallback covers both a missing
// column and a list that is too short.
int ScriptedFightWriter::valueAt(const CSVFile& row, const char* column, std::size_t index, int fallback) {
    std::string text;
    if (!row.CSVRead(column, text))
        return fallback;
    const std::vector<int> values = strCutNum(text, ";");
    return index < values.size() ? values[index] : fallback;
}

int ScriptedFightWriter::first(const CSVFile& row, const char* column) {
    return valueAt(row, column, 0);
}

int ScriptedFightWriter::count(const CSVFile& row, const char* column) {
    // The count travels as one signed byte, so 200 is held to 127 instead of turning negative, and
    // -3 becomes 0.
    return std::clamp(first(row, column), 0, kMaxCount);
}

void ScriptedFightWriter::writeSign(const CSVFile& row, ByteArray& out) {
    const Lists in(row, "singOfCartoon_");
    const int m = count(row, "signNums");
    out.write_char(static_cast<std::int8_t>(m));
    for (int k = 0; k < m; ++k) {
        out.write_int(kSignReserved);
        out.write_int(kSignReserved);
        out.write_char(in.i8("attPos", k));
        out.write_char(in.i8("actionType", k));
        out.write_int(in.i32("attEff", k));
        out.write_char(in.i8("camp", k));
        out.write_int(in.i32("asideID", k));
        writeTimes(in, k, out);
    }
}

void ScriptedFightWriter::writeCourse(const CSVFile& row, ByteArray& out) {
    const Lists in(row, "courseOfCartoon_");
    const std::int8_t showType = in.i8("showType", 0);
    out.write_char(in.i8("rangeType", 0));
    out.write_char(showType);
    // With showType 0 the block ends after two bytes, without even a count.
    if (showType == 0)
        return;
    const int m = count(row, "courseNums");
    out.write_char(static_cast<std::int8_t>(m));
    for (int k = 0; k < m; ++k) {
        for (const char* column : {"attPos", "onAttPos", "actionTypeSign", "actionType"})
            out.write_char(in.i8(column, k));
        out.write_int(in.i32("singEff", k));
        out.write_int(in.i32("courseEff", k));
        out.write_char(in.i8("camp", k));
        out.write_char(in.i8("target", k));
        writeTimes(in, k, out);
    }
}

void ScriptedFightWriter::writeInjured(const CSVFile& row, ByteArray& out) {
    const Lists in(row, "injuredOfCartoon_");
    const int m = count(row, "injuredNums");
    out.write_char(static_cast<std::int8_t>(m));
    for (int k = 0; k < m; ++k) {
        for (const char* column : {"attPos", "onAttPos", "actionType", "camp", "target"})
            out.write_char(in.i8(column, k));
        const std::int8_t miss = in.i8("ifMiss", k);
        out.write_char(miss);
        // Only a value of 1 is followed by the long form; otherwise the times come straight after
        // the flag.
        if (miss == 1)
            writeLanded(in, k, out);
        writeTimes(in, k, out);
    }
}

void ScriptedFightWriter::writeBuffer(const CSVFile& row, ByteArray& out) {
    const Lists in(row, "bufferOfCartoon_");
    const int m = count(row, "bufferNums");
    out.write_char(static_cast<std::int8_t>(m));
    for (int k = 0; k < m; ++k) {
        for (const char* column : {"iShow", "onPos", "camp", "type", "miniType"})
            out.write_char(in.i8(column, k));
        out.write_int(in.i32("hp", k));
        out.write_char(in.i8("hpPer", k));
        out.write_char(in.i8("status", k));
        out.write_int(in.i32("buffID", k));
        const std::int8_t dead = in.i8("ifDead", k);
        out.write_char(dead);
        // An entry ends at its flag here, after 16 bytes; a value of 1 adds 7 more.
        if (dead != 1)
            continue;
        out.write_char(in.i8("ifGrave", k));
        out.write_char(in.i8("dropType", k));
        out.write_int(in.i32("dropNum", k));
        out.write_char(refuseSelfDestruction(in.i8("self_destruction", k)));
    }
}

int ScriptedFightWriter::writeActions(CSVFile& table, ByteArray& out) {
    // The actions go to a side buffer first: the count in front must say how many rows there really were.
    ByteArray actions(1024);
    // -1 means that no row has been read, so an empty table writes a count of 0 and logs nothing.
    int stated = -1;
    int written = 0;
    while (table.CSVReadNextRow()) {
        // Only the first row's count is used; later rows may say anything.
        if (stated < 0)
            stated = count(table, "cameraNums");
        // This test comes after the read, so a surplus row is consumed and dropped: with 2 stated,
        // a third row is read but not written.
        if (written >= stated)
            break;
        writeSign(table, actions);
        writeCourse(table, actions);
        writeInjured(table, actions);
        writeBuffer(table, actions);
        ++written;
    }
    // The loop cannot pass the stated number, so this reports a shortage: 3 stated with 2 rows
    // found writes a count of 2.
    if (stated >= 0 && written != stated)
        engine::log("scripted fight: a bout states %d actions and has %d", stated, written);
    out.write_char(static_cast<std::int8_t>(written));
    out.write_stream(actions.base(), actions.length());
    return written;
}

void ScriptedFightWriter::writeAside(std::int8_t flag, const std::vector<std::string>& texts, ByteArray& out) {
    // The size test has to come first, because begin() + kAsideTexts is valid only with at least
    // four texts.
    const bool whole = texts.size() >= static_cast<std::size_t>(kAsideTexts) &&
                       std::all_of(texts.begin(), texts.begin() + kAsideTexts,
                                   [](const std::string& text) { return text.size() <= kMaxTextBytes; });
    // A flag of 2 is also written as 0, even with good texts, and logged; a flag of 0 is silent.
    if (flag != 1 || !whole) {
        if (flag != 0)
            engine::log("scripted fight: aside flag %d without its texts is written as 0", flag);
        out.write_char(0);
        return;
    }
    out.write_char(1);
    for (int k = 0; k < kAsideTexts; ++k)
        out.write_string(texts[k]);
}
