#pragma once
// Builds reply bodies and envelopes for tests: big-endian integers and strings with an unsigned 16-bit length, written
// here byte by byte rather than through the client's own buffer, so an encoding fault on one side is not
// mirrored on the other. message() hands the bytes over as the reply queue does: exactly that many.

#include "net/ByteArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

class ReplyWriter {
public:
    ReplyWriter& i8(int value) { return put(static_cast<std::uint64_t>(value), 1); }
    ReplyWriter& i16(int value) { return put(static_cast<std::uint64_t>(value), 2); }
    ReplyWriter& i32(std::int64_t value) { return put(static_cast<std::uint64_t>(value), 4); }
    ReplyWriter& str(const std::string& text) {
        put(text.size(), 2);
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    ReplyWriter& raw(const std::vector<unsigned char>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ReplyWriter& raw(std::string_view bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A reward entry of a kind that sends no icon id: kind, name, count and two bytes.
    ReplyWriter& reward(int kind, const std::string& name, int count) {
        return i8(kind).str(name).i32(count).i8(1).i8(2);
    }

    const std::vector<unsigned char>& bytes() const { return m_bytes; }
    // For tests that keep bytes in a string.
    std::string text() const { return std::string(m_bytes.begin(), m_bytes.end()); }
    std::size_t size() const { return m_bytes.size(); }

    // The body as a reply message; with keep below size() only the first keep bytes (a cut-off message).
    std::unique_ptr<ByteArray> message(std::size_t keep = SIZE_MAX) const {
        const std::size_t n = keep < m_bytes.size() ? keep : m_bytes.size();
        const auto* first = reinterpret_cast<const char*>(m_bytes.data());
        return std::make_unique<ByteArray>(std::vector<char>(first, first + n));
    }

private:
    ReplyWriter& put(std::uint64_t value, int width) {
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
            m_bytes.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
        return *this;
    }

    std::vector<unsigned char> m_bytes;
};

} // namespace test_support
