/*
 * Builds and parses one command in a byte buffer that copies may share. Writers append at m_wpos
 * and readers advance m_rpos, with values laid out least significant byte first. The reference
 * count lives in the buffer's first four bytes, so code that clears or overwrites the header has
 * to keep it. Writers do not update the header's body length and checksum: StoreBodyLength and
 * AddCheckSum must follow the last write. Copy takes in a packed command without comparing its
 * checksum, which is left to CheckSum.
 */
#include "net/CommandMessage.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kIdAt = 4;
constexpr std::size_t kChecksumAt = 16;
constexpr std::size_t kBodyLengthAt = 24;
constexpr std::size_t kMaxBlock = 0xFFFF;

} // namespace

CommandMessage::CommandMessage() : m_storage(std::make_shared<Storage>(kInitialSize, 0)) {
    setCount(1);
    Reset();
}

CommandMessage::CommandMessage(std::uint16_t id) : CommandMessage() {
    SetID(id);
}

CommandMessage::CommandMessage(const CommandMessage& other)
    : m_storage(other.m_storage), m_wpos(other.m_wpos), m_rpos(other.m_rpos), m_error(other.m_error) {
    // The positions are this copy's own, so reading here does not move the other's; the bytes and
    // the count are shared.
    AddRef();
}

CommandMessage& CommandMessage::operator=(const CommandMessage& other) {
    if (this == &other)
        return *this;
    if (!other.m_storage) {
        m_storage.reset();
        m_error = true;
        return *this;
    }
    if (!m_storage) {
        m_storage = std::make_shared<Storage>(kInitialSize, 0);
        setCount(1);
    }
    // The copy below overwrites the count at offset 0, so this buffer's own is saved and put back.
    const std::int32_t references = count();
    // Only the bytes up to the other's write position carry anything.
    if (m_storage->size() < other.m_wpos)
        m_storage->resize(other.m_wpos);
    // Copies made by copy construction share the bytes: the two may be one buffer.
    std::memmove(m_storage->data(), other.m_storage->data(), other.m_wpos);
    setCount(references);
    m_wpos = other.m_wpos;
    m_rpos = other.m_rpos;
    m_error = other.m_error;
    return *this;
}

CommandMessage::~CommandMessage() {
    if (m_storage)
        ReleaseRef();
}

// Starts at offset 8 to spare the count and the command id, so an id survives Reset.
void CommandMessage::zeroHeader() {
    if (m_storage)
        std::memset(m_storage->data() + 8, 0, kHeaderSize - 8);
}

void CommandMessage::Reset() {
    m_wpos = kHeaderSize;
    m_rpos = kHeaderSize;
    m_error = !m_storage;
    zeroHeader();
}

std::int32_t CommandMessage::count() const {
    return static_cast<std::int32_t>(getAt(0, 4));
}

void CommandMessage::setCount(std::int32_t n) {
    putAt(0, static_cast<std::uint32_t>(n), 4);
}

int CommandMessage::AddRef() {
    if (!m_storage)
        return 0;
    setCount(count() + 1);
    return count();
}

int CommandMessage::ReleaseRef() {
    if (!m_storage)
        return 0;
    const std::int32_t left = count() - 1;
    setCount(left);
    if (left <= 0) {
        m_storage.reset();
        m_wpos = m_rpos = 0;
        m_error = true;
    }
    return left;
}

bool CommandMessage::Copy(const unsigned char* bytes, std::size_t n) {
    Reset();
    if (!m_storage || bytes == nullptr || n < kPackedHeaderSize) {
        m_error = true;
        return false;
    }
    // The packed form lacks the 4-byte count, so the length stored at offset 24 is found at 20
    // here.
    std::uint32_t bodyLength = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bodyLength |= std::uint32_t{bytes[kBodyLengthAt - 4 + i]} << (8 * i);
    // n is at least 24 by now, so the subtraction cannot wrap: with n = 30 a body length of up to
    // 6 passes, and surplus bytes are ignored.
    if (bodyLength > n - kPackedHeaderSize) {
        m_error = true;
        return false;
    }
    const std::size_t used = kPackedHeaderSize + bodyLength;
    if (m_storage->size() < 4 + used)
        m_storage->resize(4 + used);
    std::memcpy(m_storage->data() + 4, bytes, used);
    m_wpos = kHeaderSize + bodyLength;
    return true;
}

void CommandMessage::Duplicate(const CommandMessage& other) {
    if (m_storage)
        ReleaseRef();
    // A fresh buffer comes first because assignment writes into the buffer already held, which
    // other copies may share.
    m_storage = std::make_shared<Storage>(kInitialSize, 0);
    setCount(1);
    *this = other;
}

std::uint16_t CommandMessage::GetID() const {
    return static_cast<std::uint16_t>(getAt(kIdAt, 2));
}

void CommandMessage::SetID(std::uint16_t id) {
    putAt(kIdAt, id, 2);
}

void CommandMessage::StoreBodyLength() {
    putAt(kBodyLengthAt, static_cast<std::uint32_t>(GetBodyLength()), 4);
}

const unsigned char* CommandMessage::Data() const {
    return m_storage ? m_storage->data() : nullptr;
}

std::uint32_t CommandMessage::CalCheckSum(const unsigned char* body, std::size_t n) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += body[i];
    // The low half of the sum fills both halves and the carry above 16 bits is added: bytes 1, 2,
    // 3 sum to 6 and give 0x00060006. An empty body gives 0.
    return (sum >> 16) + (sum & 0xFFFF) * 65537u;
}

void CommandMessage::AddCheckSum() {
    if (m_storage)
        putAt(kChecksumAt, CalCheckSum(m_storage->data() + kHeaderSize, GetBodyLength()), 4);
}

bool CommandMessage::CheckSum() const {
    return m_storage && getAt(kChecksumAt, 4) == CalCheckSum(m_storage->data() + kHeaderSize, GetBodyLength());
}

bool CommandMessage::reserve(std::size_t extra) {
    if (!m_storage) {
        m_error = true;
        return false;
    }
    const std::size_t need = m_wpos + extra;
    // Growth is at least 256 bytes: at position 510 of 512, a 4-byte write lacks 2 and the buffer
    // becomes 768. Resizing can move the bytes, so a pointer from Data() must be fetched again
    // after a write.
    if (need > m_storage->size())
        m_storage->resize(m_storage->size() + std::max(kGrowthStep, need - m_storage->size()));
    return true;
}

void CommandMessage::putAt(std::size_t at, std::uint32_t value, std::size_t width) {
    if (!m_storage || at + width > m_storage->size())
        return;
    for (std::size_t i = 0; i < width; ++i)
        (*m_storage)[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t CommandMessage::getAt(std::size_t at, std::size_t width) const {
    if (!m_storage || at + width > m_storage->size())
        return 0;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint32_t{(*m_storage)[at + i]} << (8 * i);
    return value;
}

void CommandMessage::put(std::uint32_t value, std::size_t width) {
    if (!reserve(width))
        return;
    putAt(m_wpos, value, width);
    m_wpos += width;
}

std::uint32_t CommandMessage::get(std::size_t width) {
    const std::size_t at = m_rpos;
    // A failed read still moves on, as every later read must fail too.
    m_rpos += width;
    // at > m_wpos is tested first, since m_wpos - at would wrap otherwise. The all-ones result
    // becomes -1 in the signed readers and 255 or 65535 in the narrow unsigned ones.
    if (!m_storage || at > m_wpos || width > m_wpos - at) {
        m_error = true;
        return 0xFFFFFFFFu;
    }
    return getAt(at, width);
}

void CommandMessage::WriteFloat(float v) {
    put(std::bit_cast<std::uint32_t>(v), 4);
}

float CommandMessage::ReadFloat() {
    const std::size_t at = m_rpos;
    const std::uint32_t bits = get(4);
    // The bounds are tested again with the old position, because all-ones bits read as a float are
    // NaN, not -1, and could also have been written as a value.
    if (!m_storage || at > m_wpos || 4 > m_wpos - at)
        return -1.0f;
    return std::bit_cast<float>(bits);
}

void CommandMessage::WriteBinary(const void* bytes, std::size_t n) {
    // Room for prefix and data is reserved together, so a block goes in whole or not at all.
    if (n > kMaxBlock || (bytes == nullptr && n > 0) || !reserve(2 + n)) {
        m_error = true;
        return;
    }
    put(static_cast<std::uint32_t>(n), 2);
    if (n > 0)
        std::memcpy(m_storage->data() + m_wpos, bytes, n);
    m_wpos += n;
}

void CommandMessage::WriteString(std::string_view text) {
    std::string withZero(text);
    // "ok" becomes 03 00 6F 6B 00; the zero counts towards the limit, so at most 65534 bytes of
    // text fit.
    withZero.push_back('\0');
    WriteBinary(withZero.data(), withZero.size());
}

void CommandMessage::WriteWString(std::u32string_view text) {
    std::vector<unsigned char> bytes;
    // The extra step past the end appends the zero character, so "A" makes a block of 8 bytes.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const std::uint32_t c = i < text.size() ? static_cast<std::uint32_t>(text[i]) : 0;
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<unsigned char>(c >> (8 * k)));
    }
    WriteBinary(bytes.data(), bytes.size());
}

std::string CommandMessage::ReadBinary() {
    const std::size_t n = ReadUShort();
    // An error left by an earlier access also ends the read here; CheckError() tells an empty
    // block from a failure.
    if (m_error)
        return {};
    const std::size_t at = m_rpos;
    m_rpos += n;
    if (at > m_wpos || n > m_wpos - at) {
        m_error = true;
        return {};
    }
    return std::string(reinterpret_cast<const char*>(m_storage->data() + at), n);
}

std::string CommandMessage::ReadString() {
    std::string block = ReadBinary();
    const std::size_t zero = block.find('\0');
    if (zero != std::string::npos)
        block.resize(zero);
    return block;
}

std::u32string CommandMessage::ReadWString() {
    const std::string block = ReadBinary();
    std::u32string text;
    // One to three bytes left over after the last whole character are ignored.
    for (std::size_t i = 0; i + 4 <= block.size(); i += 4) {
        std::uint32_t c = 0;
        for (std::size_t k = 0; k < 4; ++k)
            c |= std::uint32_t{static_cast<unsigned char>(block[i + k])} << (8 * k);
        if (c == 0)
            break;
        text.push_back(static_cast<char32_t>(c));
    }
    return text;
}
