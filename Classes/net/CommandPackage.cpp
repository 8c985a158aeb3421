/*
 * Packs several command messages back to back in one byte buffer, behind an 8-byte header, and
 * takes them out again. Push appends at the write position while PopNext advances a separate read
 * position, so a filled package can be read without a rewind. The total and the count live in the
 * buffer itself, and readers test them against the real storage before following them. After
 * Release an own buffer has no room even for the header, so Reset or Duplicate must come before
 * the next Push.
 */
#include "net/CommandPackage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kMinOwnSize = 32;
constexpr std::size_t kBodyLengthInPacked = 20; // offset 24 of a message, less the count in front

} // namespace

// A size of 32 or less gives the default 8192 bytes, while 33 gives 33, so the header fits in
// either case.
CommandPackage::CommandPackage(std::size_t size) : m_own(size > kMinOwnSize ? size : kDefaultSize, 0) {
    Reset();
}

CommandPackage::CommandPackage(unsigned char* buffer, std::size_t size) : m_buffer(buffer), m_bufferSize(size) {
    if (m_buffer == nullptr || m_bufferSize < kHeaderSize) {
        m_buffer = nullptr;
        m_bufferSize = 0;
        m_own.assign(kDefaultSize, 0);
    }
    // Overwrites the first 8 bytes of a caller's buffer; bytes that already hold a package are
    // loaded with Duplicate instead.
    Reset();
}

std::uint32_t CommandPackage::readWord(std::size_t at) const {
    if (at + 4 > capacity())
        return 0;
    const unsigned char* p = data() + at;
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void CommandPackage::writeWord(std::size_t at, std::uint32_t value) {
    if (at + 4 > capacity())
        return;
    for (std::size_t i = 0; i < 4; ++i)
        data()[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

void CommandPackage::Reset() {
    m_error = 0;
    m_wpos = kHeaderSize;
    m_rpos = kHeaderSize;
    m_popped = 0;
    // Holds only after Release; otherwise storage that has grown keeps its size.
    if (m_buffer == nullptr && m_own.size() < kHeaderSize)
        m_own.assign(kDefaultSize, 0);
    writeWord(0, kHeaderSize);
    writeWord(4, 0);
}

void CommandPackage::Release() {
    if (m_buffer != nullptr)
        return;
    m_own.clear();
    m_own.shrink_to_fit();
    m_wpos = m_rpos = 0;
}

bool CommandPackage::fit(std::size_t extra) {
    if (m_wpos + extra <= capacity())
        return true;
    // A released package may not grow here: its write position is 0, so a message would land where
    // the header belongs.
    if (m_buffer != nullptr || capacity() < kHeaderSize) {
        m_error = -1;
        return false;
    }
    // With 8192 bytes, 8000 written and 10000 more to come, doubling gives 16384 but 18000 are
    // needed, so 18000 wins. Growing can move the storage and leave pointers from DataBytes
    // dangling.
    m_own.resize(std::max(m_own.size() * 2, m_wpos + extra));
    return true;
}

void CommandPackage::Push(CommandMessage& message) {
    // Must precede the copy, because PopNext finds the next message by the body length stored in
    // this one.
    message.StoreBodyLength();
    const unsigned char* bytes = message.Data();
    if (bytes == nullptr || message.Size() < CommandMessage::kHeaderSize) {
        m_error = -1;
        return;
    }
    const std::size_t packed = message.Size() - 4;
    if (packed > 0xFFFFFFFFu - m_wpos || !fit(packed))
        return;
    std::memcpy(data() + m_wpos, bytes + 4, packed);
    m_wpos += packed;
    writeWord(4, CommandCount() + 1);
    writeWord(0, static_cast<std::uint32_t>(m_wpos));
}

std::size_t CommandPackage::readLimit() const {
    return std::min<std::size_t>(readWord(0), std::min(m_wpos, capacity()));
}

bool CommandPackage::PopNext(CommandMessage& message) {
    if (m_popped >= CommandCount())
        return false;
    const std::size_t limit = readLimit();
    // The first test keeps the unsigned subtraction in the second from wrapping.
    if (m_rpos >= limit || limit - m_rpos < CommandMessage::kPackedHeaderSize)
        return false;
    const std::uint32_t body = readWord(m_rpos + kBodyLengthInPacked);
    const std::size_t left = limit - m_rpos - CommandMessage::kPackedHeaderSize;
    if (body > left)
        return false;
    const std::size_t size = CommandMessage::kPackedHeaderSize + body;
    // A failed copy leaves the read position and count alone, so the next call meets the same
    // message.
    if (!message.Copy(data() + m_rpos, size))
        return false;
    m_rpos += size;
    ++m_popped;
    return true;
}

bool CommandPackage::CheckIntegrity() const {
    const std::size_t total = readWord(0);
    if (total < kHeaderSize || total > capacity())
        return false;
    std::size_t at = kHeaderSize;
    const std::uint32_t count = CommandCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each step is checked before it is taken, so at never exceeds total and this subtraction
        // cannot wrap.
        if (total - at < CommandMessage::kPackedHeaderSize)
            return false;
        const std::uint32_t body = readWord(at + kBodyLengthInPacked);
        if (body > total - at - CommandMessage::kPackedHeaderSize)
            return false;
        at += CommandMessage::kPackedHeaderSize + body;
    }
    return true;
}

const unsigned char* CommandPackage::DataBytes() {
    // SetWPos moves the write position without touching the header, so the total is brought up to
    // date here.
    writeWord(0, static_cast<std::uint32_t>(m_wpos));
    return data();
}

bool CommandPackage::SetWPos(std::size_t n) {
    if (n < kHeaderSize || n > capacity())
        return false;
    m_wpos = n;
    return true;
}

bool CommandPackage::Duplicate(const unsigned char* bytes, std::size_t n) {
    if (bytes == nullptr || n < kHeaderSize)
        return false;
    const std::size_t total =
        std::size_t{bytes[0]} | std::size_t{bytes[1]} << 8 | std::size_t{bytes[2]} << 16 | std::size_t{bytes[3]} << 24;
    if (n < total || total < kHeaderSize)
        return false;
    if (m_buffer != nullptr && n > m_bufferSize)
        return false;
    if (m_buffer == nullptr && m_own.size() < n)
        m_own.resize(n);
    std::memcpy(data(), bytes, n);
    // Bytes beyond the stated total are copied too, but the next Push overwrites them.
    m_wpos = total;
    m_rpos = kHeaderSize;
    m_popped = 0;
    m_error = 0;
    return true;
}
