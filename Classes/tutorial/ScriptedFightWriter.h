#pragma once
// Writes a fight record (10242) from the packaged tutorial tables, in the byte layout of the server's fight
// reply, one block from one row of a bout table. The tables may be a download: a value missing from a list
// is written as 0, a count is kept within what one byte counts, a bout says how many actions it really
// wrote and an aside flag is 1 only with its four texts, so what comes out always decodes whole. A
// self-destruction flag is written as 0: this record carries no self-destruction extension.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ByteArray;
class CSVFile;

class ScriptedFightWriter {
public:
    // The sign block's two leading values, which playback never reads.
    static constexpr std::int32_t kSignReserved = 9999;
    static constexpr int kMaxCount = 127;
    static constexpr int kAsideTexts = 4;
    // A string's length goes on the wire in 16 bits.
    static constexpr std::size_t kMaxTextBytes = 65535;

    // One block from the current row of a bout table.
    static void writeSign(const CSVFile& row, ByteArray& out);
    static void writeCourse(const CSVFile& row, ByteArray& out);
    static void writeInjured(const CSVFile& row, ByteArray& out);
    static void writeBuffer(const CSVFile& row, ByteArray& out);
    // The action count and every action of an opened bout table; rows past its "cameraNums" are left out.
    // Returns the number of actions written.
    static int writeActions(CSVFile& table, ByteArray& out);
    // An aside flag and, for 1 with a full set of texts that each fit a string, the first four of them;
    // anything else is a 0.
    static void writeAside(std::int8_t flag, const std::vector<std::string>& texts, ByteArray& out);

    // The first value of a ";" list column (0 when absent), and the value at `index` (`fallback` past its end).
    static int first(const CSVFile& row, const char* column);
    static int valueAt(const CSVFile& row, const char* column, std::size_t index, int fallback = 0);
    // A count column held to 0..kMaxCount.
    static int count(const CSVFile& row, const char* column);
};
