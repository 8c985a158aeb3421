#pragma once
// A package of commands: a little-endian total length and message count, then each message's packed
// header and body. It owns a growable buffer, or works in a caller's buffer that it never grows (a
// push that does not fit sets the error to -1). Reading (PopNext, CheckIntegrity) never passes the
// stated total nor the buffer, whatever the bytes say.

#include "net/CommandMessage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CommandPackage {
public:
    static constexpr std::size_t kHeaderSize = 8;
    static constexpr std::size_t kDefaultSize = 8192;

    // Own buffer of kDefaultSize bytes, or of size when that is above 32.
    explicit CommandPackage(std::size_t size = 0);
    // The caller's buffer, at least kHeaderSize bytes, which must outlive the package.
    CommandPackage(unsigned char* buffer, std::size_t size);
    CommandPackage(const CommandPackage&) = delete;
    CommandPackage& operator=(const CommandPackage&) = delete;

    // Stores the message's body length and appends it.
    void Push(CommandMessage& message);
    // The next message; false after CommandCount() messages or at one that does not fit the total.
    bool PopNext(CommandMessage& message);
    bool CheckIntegrity() const;

    std::uint32_t CommandCount() const { return readWord(4); }
    // Stores the total in front and returns the buffer.
    const unsigned char* DataBytes();
    std::size_t DataSize() const { return m_wpos; }
    // False (nothing changed) outside [kHeaderSize, capacity].
    bool SetWPos(std::size_t n);
    // Takes a package's bytes; false when n is below the total they state or they do not fit a
    // caller's buffer.
    bool Duplicate(const unsigned char* bytes, std::size_t n);
    void Reset();
    // Gives up an own buffer; the package is then empty until Reset().
    void Release();
    int Error() const { return m_error; }

private:
    unsigned char* data() { return m_buffer ? m_buffer : m_own.data(); }
    const unsigned char* data() const { return m_buffer ? m_buffer : m_own.data(); }
    std::size_t capacity() const { return m_buffer ? m_bufferSize : m_own.size(); }
    std::uint32_t readWord(std::size_t at) const;
    void writeWord(std::size_t at, std::uint32_t value);
    bool fit(std::size_t extra);
    // Bounds of the stated total that reads may use.
    std::size_t readLimit() const;

    std::vector<unsigned char> m_own;
    unsigned char* m_buffer = nullptr;
    std::size_t m_bufferSize = 0;
    std::size_t m_wpos = kHeaderSize;
    std::size_t m_rpos = kHeaderSize;
    std::uint32_t m_popped = 0;
    int m_error = 0;
};
