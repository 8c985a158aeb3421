#pragma once
// The byte buffer of every request, reply, batch envelope and local file (big-endian integers, 16-bit-length
// strings). A read that does not fit yields zero, leaves the read position at the end and sets failed() until reset().
// Counts off the wire are read with readCount*, which checks them against the bytes left before anyone sizes a
// container from them.

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class ByteArray {
public:
    // Storage grows in steps of this many bytes.
    static constexpr unsigned int kGrowthStep = 32768;

    explicit ByteArray(unsigned int size);
    // Takes over bytes without copying them: capacity and write position are their size, the read
    // position 0. More than INT_MAX bytes give an empty, unfailed buffer.
    explicit ByteArray(std::vector<char>&& bytes);
    // Loads a whole file: capacity is the file size, both positions 0, so the data is reached by reads
    // alone. A file that cannot be read gives capacity 0.
    ByteArray(const char* path, const char* mode);
    // As above; unless useEngine, path is first read with the C file functions and enginePath through the
    // engine only when that fails.
    ByteArray(const char* enginePath, const char* path, const char* mode, bool useEngine);
    virtual ~ByteArray();

    ByteArray(const ByteArray&) = delete;
    ByteArray& operator=(const ByteArray&) = delete;

    // Reads the file at path whole; null and size 0 when it cannot be read.
    static std::unique_ptr<unsigned char[]> getFileData(const char* path, const char* mode, std::size_t& size);

    // Header of a command in the reply queue; request bodies and files leave them alone.
    std::int32_t tag = -1;
    std::int32_t action = 0;
    std::int8_t flag = 0;
    std::int32_t kind = 0;

    char* base() { return reinterpret_cast<char*>(m_bytes); }
    const char* base() const { return reinterpret_cast<const char*>(m_bytes); }
    char* end() { return base() + m_capacity; }
    const char* end() const { return base() + m_capacity; }
    char* rd_ptr() { return base() + m_rd; }
    const char* rd_ptr() const { return base() + m_rd; }
    void rd_ptr(int n) { rd_skip(n); }
    void rd_skip(int n);
    // Where the next read starts, for reading ahead (a count that comes after a list) and coming back.
    int readMark() const { return m_rd; }
    // Back to a mark taken earlier; a buffer that has failed since stays failed, at its end.
    void rewindTo(int mark);
    char* wr_ptr() { return base() + m_wr; }
    const char* wr_ptr() const { return base() + m_wr; }
    // Advancing the write position past the storage clamps it to the end and marks the buffer failed.
    void wr_ptr(int n);

    unsigned int capacity() const { return m_capacity; }
    // A queued message reuses a larger buffer: its reads must stop where its bytes end, not where
    // the storage does. reset() lifts the limit.
    void limitReadsToWritten() { m_readLimit = static_cast<unsigned int>(m_wr); }
    bool readsLimitedToWritten() const { return m_readLimit == static_cast<unsigned int>(m_wr); }
    int space() const { return static_cast<int>(m_capacity) - m_wr; }
    // Negative once a loaded file has been read from: its write position stays 0.
    int length() const { return m_wr - m_rd; }
    // Also set by a write that cannot grow the storage (past 2 GiB); its bytes are dropped.
    bool failed() const { return m_failed; }
    // Fails the buffer as a read that does not fit does: the read position to the end, failed() set.
    void fail() { failRead(); }
    // The bytes reads can still take, up to the read limit; 0 once failed.
    std::size_t remaining() const;
    // Both positions to 0 and the failure cleared; the storage is kept for reuse.
    void reset();

    void resize(unsigned int n);
    int copy(const void* data, int n);
    void print() const;

    [[gnu::always_inline]] std::int8_t read_char() { return static_cast<std::int8_t>(readFixed<1, true>()); }
    [[gnu::always_inline]] std::int8_t read_byte() { return read_char(); }
    [[gnu::always_inline]] std::uint8_t read_uchar() { return static_cast<std::uint8_t>(readFixed<1, true>()); }
    [[gnu::always_inline]] bool read_bool() { return readFixed<1, true>() != 0; }
    [[gnu::always_inline]] std::int16_t read_short() { return static_cast<std::int16_t>(readFixed<2, true>()); }
    [[gnu::always_inline]] std::int16_t read_int16() { return read_short(); }
    [[gnu::always_inline]] std::uint16_t read_ushort() { return static_cast<std::uint16_t>(readFixed<2, true>()); }
    [[gnu::always_inline]] std::uint16_t read_uint16(bool = true) { return read_ushort(); }
    [[gnu::always_inline]] std::int32_t read_int() { return static_cast<std::int32_t>(readFixed<4, true>()); }
    [[gnu::always_inline]] std::int32_t read_long() { return read_int(); }
    [[gnu::always_inline]] std::uint32_t read_uint() { return static_cast<std::uint32_t>(readFixed<4, true>()); }
    [[gnu::always_inline]] std::uint32_t read_ulong() { return read_uint(); }
    [[gnu::always_inline]] std::int64_t read_int64() { return static_cast<std::int64_t>(readFixed<8, true>()); }
    [[gnu::always_inline]] std::uint64_t read_uint64() { return readFixed<8, true>(); }
    [[gnu::always_inline]] float read_float() {
        return std::bit_cast<float>(static_cast<std::uint32_t>(readFixed<4, false>()));
    }
    [[gnu::always_inline]] double read_double() { return std::bit_cast<double>(readFixed<8, false>()); }
    std::string read_string();
    // The same into out, reusing its storage; out is emptied when the string is not there.
    void read_string(std::string& out);
    // Copies n raw bytes; dst is zero-filled when they are not there.
    void read_string(char* dst, unsigned int n);
    // The next n bytes in place; null with n set to 0 when they are not there.
    const char* read_stream(int& n);
    std::string read_wstring();
    // An unsigned count of entries that take at least minBytesPerElement each (0: no bound). The count when
    // that many fit in remaining(); else the buffer fails and 0 comes back. A failed buffer counts nothing.
    std::size_t readCount8(std::size_t minBytesPerElement);
    std::size_t readCount16(std::size_t minBytesPerElement);
    // As above from a signed 32-bit count; a negative one counts nothing and is no failure.
    std::size_t readCount32(std::size_t minBytesPerElement);
    // The same from a signed 8- or 16-bit count (a count byte of 128 and above counts nothing).
    std::size_t readSignedCount8(std::size_t minBytesPerElement);
    std::size_t readSignedCount16(std::size_t minBytesPerElement);
    // A signed count read earlier, where a field lies between the count and its entries: checked the same way
    // against the bytes left now.
    std::size_t checkedSignedCount(std::int64_t count, std::size_t minBytesPerElement);

    void write_char(std::int8_t value) { writeFixed<1, true>(static_cast<std::uint8_t>(value)); }
    void write_byte(std::int8_t value) { write_char(value); }
    void write_uchar(std::uint8_t value) { writeFixed<1, true>(value); }
    void write_bool(bool value) { writeFixed<1, true>(value ? 1 : 0); }
    void write_short(std::int16_t value) { writeFixed<2, true>(static_cast<std::uint16_t>(value)); }
    void write_int16(std::int16_t value) { write_short(value); }
    void write_ushort(std::uint16_t value) { writeFixed<2, true>(value); }
    void write_uint16(std::uint16_t value, bool = true) { write_ushort(value); }
    void write_int(std::int32_t value) { writeFixed<4, true>(static_cast<std::uint32_t>(value)); }
    void write_long(std::int32_t value) { write_int(value); }
    void write_uint(std::uint32_t value) { writeFixed<4, true>(value); }
    void write_ulong(std::uint32_t value) { write_uint(value); }
    void write_int64(std::int64_t value) { writeFixed<8, true>(static_cast<std::uint64_t>(value)); }
    void write_uint64(std::uint64_t value) { writeFixed<8, true>(value); }
    void write_float(float value) { writeFixed<4, false>(std::bit_cast<std::uint32_t>(value)); }
    void write_double(double value) { writeFixed<8, false>(std::bit_cast<std::uint64_t>(value)); }
    void write_string(const std::string& value);
    void write_string(const char* value);
    void write_stream(const void* data, int n);
    void write_wstring(const std::string& utf8);

private:
    unsigned int readEnd() const { return m_readLimit < m_capacity ? m_readLimit : m_capacity; }
    // The storage never exceeds INT_MAX bytes, so a negative read position fails the first test as unsigned.
    bool fits(std::size_t n) const {
        const auto rd = static_cast<unsigned int>(m_rd);
        const unsigned int end = readEnd();
        return rd <= end && n <= end - rd;
    }
    void failRead();
    std::size_t checkedCount(std::size_t count, std::size_t minBytesPerElement);
    bool take(void* dst, std::size_t n);
    template <std::size_t Width>
    using Unsigned = std::conditional_t<
        Width == 1, std::uint8_t,
        std::conditional_t<Width == 2, std::uint16_t, std::conditional_t<Width == 4, std::uint32_t, std::uint64_t>>>;
    template <class U> static U swapped(U value) {
        if constexpr (sizeof(U) == 1)
            return value;
        else if constexpr (sizeof(U) == 2)
            return __builtin_bswap16(value);
        else if constexpr (sizeof(U) == 4)
            return __builtin_bswap32(value);
        else
            return __builtin_bswap64(value);
    }
    // One load and at most one byte swap: the decoders make millions of these, so they are inlined into them.
    template <std::size_t Width, bool BigEndian> [[gnu::always_inline]] std::uint64_t readFixed() {
        if (!fits(Width)) {
            failRead();
            return 0;
        }
        Unsigned<Width> value;
        std::memcpy(&value, m_bytes + m_rd, Width);
        if constexpr (BigEndian != (std::endian::native == std::endian::big))
            value = swapped(value);
        m_rd += static_cast<int>(Width);
        return value;
    }
    void grow(std::uint64_t n);
    // Grows to growTo when space() is below trigger; false (and failed) if need bytes still do not fit.
    bool reserve(std::size_t need, std::size_t trigger, std::uint64_t growTo);
    bool owns(const void* data) const;
    void put(const void* data, std::size_t n);
    // Width and byte order are template arguments so each field compiles to a few stores.
    template <std::size_t Width, bool BigEndian> void writeFixed(std::uint64_t value) {
        if (static_cast<std::size_t>(space()) < Width && !reserve(Width, Width, std::uint64_t{m_capacity} + Width))
            return;
        unsigned char* out = m_bytes + m_wr;
        for (std::size_t k = 0; k < Width; ++k) {
            const std::size_t shift = BigEndian ? (Width - 1 - k) * 8 : k * 8;
            out[k] = static_cast<unsigned char>(value >> shift);
        }
        m_wr += static_cast<int>(Width);
    }
    void adopt(std::unique_ptr<unsigned char[]> data, std::size_t size);

    std::unique_ptr<unsigned char[]> m_data;
    // Storage taken over whole (a reply body); m_bytes points at whichever of the two is in use.
    std::vector<char> m_adopted;
    unsigned char* m_bytes = nullptr;
    unsigned int m_capacity = 0;
    unsigned int m_readLimit = UINT_MAX; // reads stop here, or at the storage's end
    int m_rd = 0;
    int m_wr = 0;
    bool m_failed = false;
};
