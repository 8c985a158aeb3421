/*
 * Holds a block of bytes with separate read and write positions, filled by writes, by a whole file
 * or by a vector taken over. Reads check the room up to the read end first and, on a miss, go
 * through failRead, which parks the position there. Writes make room through reserve and grow,
 * then store at the write position. Growth replaces the block, so pointers into the storage last
 * only until the next growth. A decoder can read a run of fields and test failed() once at the
 * end.
 */
#include "net/ByteArray.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Positions are 32-bit signed, so the storage never grows past what they can address.
constexpr std::uint64_t kMaxCapacity = INT_MAX;
// The files we load are a few hundred bytes; anything this large is not one of ours (or a directory
// whose measured size is nonsense).
constexpr long kMaxFileBytes = 64L * 1024 * 1024;
// The byte count in front of a wide string is 16-bit, so it holds at most this many code units.
constexpr std::size_t kMaxWideUnits = 0xFFFF / 2;

// An empty file gives a non-null block with size 0, which is how callers tell it from a file that
// could not be read.
std::unique_ptr<unsigned char[]> readWholeFile(const char* path, const char* mode, std::size_t& size) {
    size = 0;
    if (path == nullptr || mode == nullptr)
        return nullptr;
    std::FILE* file = std::fopen(path, mode);
    if (file == nullptr)
        return nullptr;
    std::unique_ptr<unsigned char[]> data;
    long measured = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        measured = std::ftell(file);
    // The size is checked before anything is allocated, and the second seek returns to the start
    // after measuring.
    if (measured >= 0 && measured <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0) {
        data = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(measured));
        // The block is not zeroed, so only the bytes counted here are meaningful. A short read
        // keeps its smaller count; a read error discards everything.
        size = std::fread(data.get(), 1, static_cast<std::size_t>(measured), file);
        if (std::ferror(file)) {
            data.reset();
            size = 0;
        }
    }
    std::fclose(file);
    return data;
}

// The mode is ignored here; the parameter keeps the signature in line with readWholeFile. The
// bytes are copied from the vector into an array because adopt takes an array.
std::unique_ptr<unsigned char[]> readThroughEngine(const char* path, const char*, std::size_t& size) {
    size = 0;
    if (!path)
        return nullptr;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<unsigned char> bytes;
    if (!files->getFileData(files->fullPathForFilename(path), bytes, static_cast<std::size_t>(kMaxFileBytes)))
        return nullptr;
    auto data = std::make_unique<unsigned char[]>(bytes.size());
    if (!bytes.empty())
        std::memcpy(data.get(), bytes.data(), bytes.size());
    size = bytes.size();
    return data;
}

// One UTF-8 character to one UTF-16 code unit; sequences beyond the 16-bit range are refused.
// Returns false on bad input; stops quietly at a sequence cut off by the end of the text.
bool utf8ToUtf16(const std::string& text, std::vector<std::uint16_t>& units) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = s[i];
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        // Leads 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong
        // forms, so they are refused along with everything from 0xF0 up.
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else {
            return false;
        }
        // With E4 BD left at the end, two bytes remain where three are needed: the loop ends and
        // the units so far count as success.
        if (size - i <= extra && extra > 0)
            break;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        // Refuses three-byte forms of values that fit in fewer bytes, and surrogates, which are
        // not characters on their own.
        if (extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            return false;
        units.push_back(static_cast<std::uint16_t>(cp));
        i += extra + 1;
    }
    return true;
}

// Picks the shortest form for the value: 0x20AC falls in the three-byte range and becomes E2 82
// AC.
void appendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Little-endian UTF-16 to UTF-8; a lone surrogate or an odd byte count is a failed conversion.
bool utf16LeToUtf8(const unsigned char* bytes, std::size_t n, std::string& out) {
    if (n % 2 != 0)
        return false;
    const std::size_t count = n / 2;
    auto unitAt = [bytes](std::size_t k) { return static_cast<std::uint32_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8)); };
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t unit = unitAt(k);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (k + 1 == count)
                return false;
            const std::uint32_t low = unitAt(k + 1);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // A pair joins ten bits from each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of k skips the low half.
            appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
            ++k;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        } else {
            appendUtf8(unit, out);
        }
    }
    return true;
}

} // namespace

// The initialisers rely on m_data being declared before m_bytes. The storage starts zeroed, and a
// larger request is cut to INT_MAX.
ByteArray::ByteArray(unsigned int size)
    : m_data(std::make_unique<unsigned char[]>(std::min<std::uint64_t>(size, kMaxCapacity))), m_bytes(m_data.get()),
      m_capacity(static_cast<unsigned int>(std::min<std::uint64_t>(size, kMaxCapacity))) {}

ByteArray::ByteArray(std::vector<char>&& bytes) {
    if (bytes.empty()) {
        adopt(nullptr, 0);
        return;
    }
    if (bytes.size() > kMaxCapacity) {
        engine::log("ByteArray: %zu bytes is past what a buffer can hold; hint: split the data", bytes.size());
        adopt(nullptr, 0);
        return;
    }
    m_adopted = std::move(bytes);
    m_bytes = reinterpret_cast<unsigned char*>(m_adopted.data());
    m_capacity = static_cast<unsigned int>(m_adopted.size());
    // The buffer counts as fully written, so space() is 0 and the next write grows it, moving the
    // bytes out of the vector.
    m_wr = static_cast<int>(m_capacity);
}

ByteArray::ByteArray(const char* path, const char* mode) {
    std::size_t size = 0;
    auto data = readThroughEngine(path, mode, size);
    adopt(std::move(data), size);
}

// With useEngine set, path is never touched. Otherwise the engine read is the fallback, and
// getFileData has already logged the first failure.
ByteArray::ByteArray(const char* enginePath, const char* path, const char* mode, bool useEngine) {
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> data;
    if (!useEngine)
        data = getFileData(path, mode, size);
    if (!data)
        data = readThroughEngine(enginePath, mode, size);
    adopt(std::move(data), size);
}

ByteArray::~ByteArray() = default;

void ByteArray::adopt(std::unique_ptr<unsigned char[]> data, std::size_t size) {
    if (!data)
        size = 0;
    // A zero-length block stands in for null, so m_bytes stays a valid pointer for the pointer
    // arithmetic and copies elsewhere.
    m_data = data ? std::move(data) : std::make_unique<unsigned char[]>(0);
    m_bytes = m_data.get();
    m_capacity = static_cast<unsigned int>(size);
}

std::unique_ptr<unsigned char[]> ByteArray::getFileData(const char* path, const char* mode, std::size_t& size) {
    auto data = readWholeFile(path, mode, size);
    if (!data) {
        engine::log("Get data from file(%s) failed!", path != nullptr ? path : "");
        return nullptr;
    }
    // The size, not the bytes: saved files hold the account and its protected password.
    engine::log("pBuffer:===============[%zu bytes]", size);
    return data;
}

// The read limit has to go too, or a longer message written next would be cut off at the old one's
// end. The old bytes stay until overwritten.
void ByteArray::reset() {
    m_rd = 0;
    m_wr = 0;
    m_failed = false;
    m_readLimit = UINT_MAX;
}

// The read methods do not test m_failed themselves; with the position at the read end, a later
// read of one byte or more misses as well.
void ByteArray::failRead() {
    m_rd = static_cast<int>(readEnd());
    m_failed = true;
}

std::size_t ByteArray::remaining() const {
    // The position can lie beyond a limit set later; fits(0) catches that before the unsigned
    // subtraction could wrap.
    if (m_failed || !fits(0))
        return 0;
    return readEnd() - static_cast<unsigned int>(m_rd);
}

std::size_t ByteArray::checkedCount(std::size_t count, std::size_t minBytesPerElement) {
    if (m_failed)
        return 0;
    // Divided, not multiplied, so a count times a size cannot wrap.
    if (minBytesPerElement > 0 && count > remaining() / minBytesPerElement) {
        failRead();
        return 0;
    }
    return count;
}

// If the count byte itself is missing, read_uchar fails the buffer and checkedCount then returns
// 0.
std::size_t ByteArray::readCount8(std::size_t minBytesPerElement) {
    if (m_failed)
        return 0;
    return checkedCount(read_uchar(), minBytesPerElement);
}

std::size_t ByteArray::readCount16(std::size_t minBytesPerElement) {
    if (m_failed)
        return 0;
    return checkedCount(read_ushort(), minBytesPerElement);
}

std::size_t ByteArray::checkedSignedCount(std::int64_t count, std::size_t minBytesPerElement) {
    // The sign is tested before the cast, since -1 as a size_t would be an enormous count.
    return count < 0 ? 0 : checkedCount(static_cast<std::size_t>(count), minBytesPerElement);
}

std::size_t ByteArray::readCount32(std::size_t minBytesPerElement) {
    if (m_failed)
        return 0;
    return checkedSignedCount(read_int(), minBytesPerElement);
}

std::size_t ByteArray::readSignedCount8(std::size_t minBytesPerElement) {
    if (m_failed)
        return 0;
    return checkedSignedCount(read_char(), minBytesPerElement);
}

std::size_t ByteArray::readSignedCount16(std::size_t minBytesPerElement) {
    if (m_failed)
        return 0;
    return checkedSignedCount(read_short(), minBytesPerElement);
}

void ByteArray::rd_skip(int n) {
    // The negative test comes first, because the cast would turn a negative step into a huge one.
    // Skipping exactly to the end is allowed.
    if (n < 0 || !fits(static_cast<std::size_t>(n))) {
        failRead();
        return;
    }
    m_rd += n;
}

// Moves backwards only; a mark ahead of the current position is ignored without failing the
// buffer.
void ByteArray::rewindTo(int mark) {
    if (m_failed || mark < 0 || mark > m_rd)
        return;
    m_rd = mark;
}

// For bytes stored directly through the returned write pointer, so it never grows the storage. A
// negative step counts as an overrun and does not move the position back.
void ByteArray::wr_ptr(int n) {
    if (n < 0 || n > space()) {
        m_wr = static_cast<int>(m_capacity);
        m_failed = true;
        return;
    }
    m_wr += n;
}

// Adds at least one growth step even when n is below the current capacity; it never shrinks the
// storage.
void ByteArray::resize(unsigned int n) {
    grow(n);
}

void ByteArray::grow(std::uint64_t n) {
    std::uint64_t grown = std::uint64_t{m_capacity} + kGrowthStep;
    // Capacity rises by whole steps: from 100 with n = 70000, one step gives 32868, and two more
    // reach 98404.
    if (grown < n)
        grown += (n - grown + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
    if (grown > kMaxCapacity)
        return; // the writer finds no room and drops its bytes
    auto block = std::make_unique<unsigned char[]>(grown);
    // Must run before m_data is replaced and m_adopted emptied, since m_bytes points into one of
    // them. Only bytes up to the write position move; the rest of the new block is zero.
    std::memcpy(block.get(), m_bytes, static_cast<std::size_t>(m_wr));
    m_data = std::move(block);
    m_bytes = m_data.get();
    // Swapping with an empty vector releases its memory, which clear() would keep.
    std::vector<char>().swap(m_adopted);
    m_capacity = static_cast<unsigned int>(grown);
}

bool ByteArray::reserve(std::size_t need, std::size_t trigger, std::uint64_t growTo) {
    if (static_cast<std::size_t>(space()) < trigger)
        grow(growTo);
    // Tested again because grow may have refused. On failure neither position moves, so the write
    // is dropped whole.
    if (static_cast<std::size_t>(space()) >= need)
        return true;
    m_failed = true;
    return false;
}

// Does not check for room; callers must have had reserve succeed for at least n bytes.
void ByteArray::put(const void* data, std::size_t n) {
    if (n == 0)
        return;
    std::memmove(m_bytes + m_wr, data, n); // the source may be our own storage
    m_wr += static_cast<int>(n);
}

bool ByteArray::take(void* dst, std::size_t n) {
    // All or nothing: when n bytes are not there, none are copied and the whole destination is
    // zeroed.
    if (!fits(n)) {
        if (n > 0)
            std::memset(dst, 0, n);
        failRead();
        return false;
    }
    if (n > 0)
        std::memcpy(dst, m_bytes + m_rd, n);
    m_rd += static_cast<int>(n);
    return true;
}

bool ByteArray::owns(const void* data) const {
    const auto* p = static_cast<const unsigned char*>(data);
    // std::less orders unrelated pointers consistently, which the built-in operators do not
    // promise. The end pointer itself is not inside.
    return std::less_equal<>()(m_bytes, p) && std::less<>()(p, m_bytes + m_capacity);
}

// Appends raw bytes with no length in front. The result is 0 on every path, so only failed() tells
// of a dropped write.
int ByteArray::copy(const void* data, int n) {
    if (n <= 0 || data == nullptr)
        return 0;
    const auto size = static_cast<std::size_t>(n);
    // Growth frees the old block, so bytes taken from our own storage are set aside first.
    std::vector<unsigned char> own;
    if (owns(data) && static_cast<std::size_t>(space()) < size) {
        own.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
        data = own.data();
    }
    if (reserve(size, size, static_cast<std::uint64_t>(m_wr) + size))
        put(data, size);
    return 0;
}

void ByteArray::print() const {
    std::int16_t value = 0;
    // Looks ahead without moving the read position, taking the third and fourth bytes, low byte
    // first. With fewer than four left it logs 0.
    if (fits(4)) {
        const unsigned char* p = m_bytes + m_rd + 2;
        value = static_cast<std::int16_t>(p[0] | (p[1] << 8));
    }
    engine::log("ByteArray:%d\n", value);
}

// Floats travel in the phone's little-endian layout whatever the host's order.

std::string ByteArray::read_string() {
    std::string value;
    read_string(value);
    return value;
}

void ByteArray::read_string(std::string& out) {
    if (!fits(2)) {
        out.clear();
        failRead();
        return;
    }
    const unsigned char* at = m_bytes + m_rd;
    // The length is big-endian: 01 02 means 258 bytes.
    const std::size_t n = (std::size_t{at[0]} << 8) | at[1];
    // The position still stands on the prefix, so prefix and body are checked together.
    if (!fits(2 + n)) {
        out.clear();
        failRead();
        return;
    }
    const char* text = reinterpret_cast<const char*>(at + 2);
    // The text ends at its first zero byte, but the position still moves over all n bytes, keeping
    // the next field aligned.
    const void* zero = std::memchr(text, 0, n);
    out.assign(text, zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : n);
    m_rd += static_cast<int>(2 + n);
}

// Adds no terminating zero; the destination receives exactly n bytes.
void ByteArray::read_string(char* dst, unsigned int n) {
    take(dst, n);
}

const char* ByteArray::read_stream(int& n) {
    if (n < 0 || !fits(static_cast<std::size_t>(n))) {
        failRead();
        n = 0;
        return nullptr;
    }
    // The pointer refers to the buffer's own storage, so it must be used before the buffer grows
    // or is destroyed.
    const char* data = rd_ptr();
    m_rd += n;
    return data;
}

std::string ByteArray::read_wstring() {
    if (!fits(2)) {
        failRead();
        return {};
    }
    const std::size_t n = read_ushort();
    if (!fits(n)) {
        failRead();
        return {};
    }
    const unsigned char* bytes = m_bytes + m_rd;
    // Moved before converting, so text that does not convert returns empty with the buffer
    // unfailed and standing on the next field.
    m_rd += static_cast<int>(n);
    std::string text;
    if (!utf16LeToUtf8(bytes, n, text)) {
        engine::log("ByteArray::read_wstring error read string length =%d failed \n", static_cast<int>(n));
        return {};
    }
    return text;
}

void ByteArray::write_string(const std::string& value) {
    const std::size_t n = value.size();
    // Room for prefix and body is reserved at once, so a prefix is never left without its text.
    if (!reserve(n + 2, n + 2, std::uint64_t{m_capacity} + n + 2))
        return;
    // Callers keep strings under 64 KiB; the length in front is its low 16 bits.
    const auto length = static_cast<std::uint16_t>(n);
    const unsigned char prefix[2] = {static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
    put(prefix, 2);
    put(value.data(), n);
}

void ByteArray::write_string(const char* value) {
    // Null is written as an empty string, which is two zero bytes.
    write_string(std::string(value != nullptr ? value : ""));
}

void ByteArray::write_stream(const void* data, int n) {
    if (n <= 0 || data == nullptr)
        return;
    const auto size = static_cast<std::size_t>(n);
    std::vector<unsigned char> own;
    // The same threshold as the reserve below, so the source is set aside whenever growth could
    // free it.
    if (owns(data) && static_cast<std::size_t>(space()) < size + 4) {
        own.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
        data = own.data();
    }
    // Growth starts when fewer than four spare bytes would remain, but only the data has to fit,
    // so an exact fit still succeeds if growth is refused.
    if (reserve(size, size + 4, std::uint64_t{m_capacity} + size + 4))
        put(data, size);
}

void ByteArray::write_wstring(const std::string& utf8) {
    std::vector<std::uint16_t> units;
    // Conversion comes before any write, so refused text leaves no prefix behind and does not set
    // failed().
    if (!utf8ToUtf16(utf8, units) || units.size() > kMaxWideUnits) {
        engine::log("ByteArray::write_wstring error ");
        return;
    }
    const std::size_t bytes = units.size() * 2;
    if (!reserve(bytes + 2, bytes + 2, std::uint64_t{m_capacity} + bytes + 2))
        return;
    // The prefix counts bytes, high byte first, while the units go low byte first: "A" is written
    // as 00 02 41 00. The unit limit keeps the count at 65534 or less.
    const unsigned char prefix[2] = {static_cast<unsigned char>(bytes >> 8), static_cast<unsigned char>(bytes)};
    put(prefix, 2);
    for (std::uint16_t unit : units) {
        const unsigned char le[2] = {static_cast<unsigned char>(unit), static_cast<unsigned char>(unit >> 8)};
        put(le, 2);
    }
}
