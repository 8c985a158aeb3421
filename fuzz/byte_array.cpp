// Reads an arbitrary mix of fields from a buffer that holds the input, trusting whatever lengths it finds the
// way reply handlers do. Every field read is written to a second buffer, which must read back the same. Counts
// read with readCount* must fit what is left.
#include "InputScope.h"
#include "net/ByteArray.h"

#include "engine/Log.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The fuzz entry point splits its input into a short script of operations and a payload, and runs
// readOne for each operation against the payload buffer. That first pass writes the fields it
// reads to a second buffer and records each operation, its parameter and its value as a Step. A
// second pass calls readOne on the second buffer without a mirror and compares each value with the
// recorded one. The written fields carry no marker of their type, so the second pass must keep the
// order of the first.
enum Op : int {
    Char,
    UChar,
    Bool,
    Short,
    UShort,
    Int,
    UInt,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    WString,
    Stream,
    RawString,
    Skip,
    CountedStream,
    Count8,
    Count16,
    Count32,
    Fail,
    Reset,
    OpCount
};

struct Step {
    int op;
    int param;
    std::string value;
    bool replay;
};

void check(bool ok) {
    if (!ok)
        std::abort();
}

template <typename T> std::string bits(T value) {
    return std::to_string(value);
}
// Comparing bit patterns lets a NaN match itself and keeps 0.0 apart from -0.0. Plain to_string
// prints six decimals, so 1e-9 and 0 would look alike.
std::string bits(float value) {
    return std::to_string(std::bit_cast<std::uint32_t>(value));
}
std::string bits(double value) {
    return std::to_string(std::bit_cast<std::uint64_t>(value));
}

// Reads one field; with a mirror, also writes it there. param may be updated to what was actually read.
std::string readOne(ByteArray& in, int op, int& param, ByteArray* mirror, bool& replay) {
    // Cases that write nothing to the mirror clear this. No case stops on a failed buffer:
    // whatever the read returns is mirrored and must replay like any other value.
    replay = true;
    switch (op) {
    case Char: {
        auto v = in.read_char();
        if (mirror)
            mirror->write_char(v);
        return bits(v);
    }
    case UChar: {
        auto v = in.read_uchar();
        if (mirror)
            mirror->write_uchar(v);
        return bits(v);
    }
    case Bool: {
        auto v = in.read_bool();
        if (mirror)
            mirror->write_bool(v);
        return bits(v);
    }
    case Short: {
        auto v = in.read_short();
        if (mirror)
            mirror->write_short(v);
        return bits(v);
    }
    case UShort: {
        auto v = in.read_ushort();
        if (mirror)
            mirror->write_ushort(v);
        return bits(v);
    }
    case Int: {
        auto v = in.read_int();
        if (mirror)
            mirror->write_int(v);
        return bits(v);
    }
    case UInt: {
        auto v = in.read_uint();
        if (mirror)
            mirror->write_uint(v);
        return bits(v);
    }
    case Int64: {
        auto v = in.read_int64();
        if (mirror)
            mirror->write_int64(v);
        return bits(v);
    }
    case UInt64: {
        auto v = in.read_uint64();
        if (mirror)
            mirror->write_uint64(v);
        return bits(v);
    }
    case Float: {
        auto v = in.read_float();
        if (mirror)
            mirror->write_float(v);
        return bits(v);
    }
    case Double: {
        auto v = in.read_double();
        if (mirror)
            mirror->write_double(v);
        return bits(v);
    }
    case String: {
        auto v = in.read_string();
        check(v.find('\0') == std::string::npos);
        if (mirror)
            mirror->write_string(v);
        return v;
    }
    case WString: {
        auto v = in.read_wstring();
        if (mirror) {
            // Characters beyond 16 bits decode but cannot be written back.
            const char* before = mirror->wr_ptr();
            // A write pointer that has not moved means nothing was written, so the replay has to
            // pass over this step.
            mirror->write_wstring(v);
            replay = mirror->wr_ptr() != before;
        }
        return v;
    }
    case Stream: {
        const char* p = in.read_stream(param);
        check((p != nullptr) || param == 0);
        // A std::string must not be built from a null pointer, so a null result, allowed only with
        // a length of 0, becomes an empty string.
        std::string v = p != nullptr ? std::string(p, static_cast<std::size_t>(param)) : std::string();
        if (mirror)
            mirror->write_stream(v.data(), static_cast<int>(v.size()));
        return v;
    }
    case RawString: {
        // The parameter comes from one script byte, so n is at most 255 and fits. A wider
        // parameter would overrun this array.
        char dst[256];
        const auto n = static_cast<unsigned int>(param);
        in.read_string(dst, n);
        if (mirror)
            mirror->write_stream(dst, static_cast<int>(n));
        return std::string(dst, n);
    }
    case Skip:
        in.rd_skip(param);
        replay = false;
        return {};
    case CountedStream: {
        int n = in.read_short();
        const char* p = in.read_stream(n);
        check(p != nullptr || n == 0);
        if (p != nullptr && n > 0)
            check(p >= in.base() && p + n <= in.end());
        replay = false;
        return {};
    }
    case Count8:
    case Count16:
    case Count32: {
        const auto minBytes = static_cast<std::size_t>(param);
        const std::size_t count = op == Count8    ? in.readCount8(minBytes)
                                  : op == Count16 ? in.readCount16(minBytes)
                                                  : in.readCount32(minBytes);
        // A count that comes back must fit what is left; one that does not fails the buffer and counts nothing.
        check(!in.failed() || count == 0);
        // The bytes left are counted after the count itself was read. With 10 left and minBytes 4,
        // at most 2 entries pass. Dividing avoids an overflowing product, and the first test
        // avoids dividing by zero.
        check(minBytes == 0 || count <= in.remaining() / minBytes);
        replay = false;
        return {};
    }
    case Fail:
        in.fail();
        check(in.failed() && in.remaining() == 0);
        replay = false;
        return {};
    // The script's modulus keeps op below OpCount, so only Reset arrives here.
    default:
        in.reset();
        replay = false;
        return {};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    if (size == 0)
        return 0;
    // The first byte says how many of the next bytes are the script of reads; the rest fills the buffer.
    const std::size_t scriptLength = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* script = data + 1;
    // With size 10 and a first byte of 3, the script is bytes 1 to 3 and the payload the last 6. A
    // first byte of 200 is cut to 9, leaving an empty payload.
    const std::uint8_t* payload = script + scriptLength;
    const std::size_t payloadLength = size - 1 - scriptLength;

    ByteArray in(static_cast<unsigned int>(payloadLength));
    in.copy(payload, static_cast<int>(payloadLength));
    ByteArray out(0);

    std::vector<Step> steps;
    for (std::size_t i = 0; i < scriptLength; ++i) {
        const int op = script[i] % OpCount;
        int param = 0;
        if (op == Stream || op == RawString || op == Skip || op == Count8 || op == Count16 || op == Count32) {
            // The parameter uses up the next script byte, or is 0 when the script ends here. Only
            // Skip takes it as signed: 0xFE moves by -2, so the read position can also go
            // backwards.
            const std::uint8_t byte = i + 1 < scriptLength ? script[++i] : 0;
            param = op == Skip ? static_cast<std::int8_t>(byte) : byte;
        }
        Step step{op, param, {}, true};
        // step.param goes in by reference, so a stream length changed by the read is the one the
        // replay asks for.
        step.value = readOne(in, op, step.param, &out, step.replay);
        steps.push_back(std::move(step));

        check(in.rd_ptr() >= in.base() && in.rd_ptr() <= in.end());
        check(in.remaining() <= static_cast<std::size_t>(in.end() - in.rd_ptr()));
        // A failed buffer must have its read pointer parked at the end with nothing left to read.
        if (in.failed())
            check(in.rd_ptr() == in.end() && in.remaining() == 0);
    }
    check(!out.failed());

    for (auto& step : steps) {
        // These steps put nothing in the second buffer; replaying one would shift every later
        // read.
        if (!step.replay)
            continue;
        bool replay = true;
        check(readOne(out, step.op, step.param, nullptr, replay) == step.value);
    }
    // Leftover bytes would mean that some write produced more than its matching read takes.
    check(!out.failed() && out.length() == 0);
    return 0;
}
