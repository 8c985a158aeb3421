#pragma once
// One command of the socket protocol's package format: a 28-byte little-endian header (a local
// reference count, the command id, the body checksum and the body length) and a body of little-endian
// values. Copies made by copy construction share the bytes and count a reference each; the bytes go
// when the last reference is released. A read past the written bytes sets the error (CheckError() is
// -1) and yields -1; it never reads outside the buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CommandMessage {
public:
    static constexpr std::size_t kHeaderSize = 28;
    // The part that travels in a package: the header from the command id on.
    static constexpr std::size_t kPackedHeaderSize = kHeaderSize - 4;
    static constexpr std::size_t kInitialSize = 512;
    static constexpr std::size_t kGrowthStep = 256;

    CommandMessage();
    explicit CommandMessage(std::uint16_t id);
    CommandMessage(const CommandMessage& other);
    CommandMessage& operator=(const CommandMessage& other);
    ~CommandMessage();

    // Write and read positions to the body's start, error cleared, header words from offset 8 zeroed.
    void Reset();
    int AddRef();
    // The count left; at 0 this copy lets go of the bytes (it is then empty and every access fails).
    int ReleaseRef();

    // Takes a packed command (header from the id on, then the body); false, and the message reset with
    // its error set, when n is shorter than the header or than the body length it states.
    bool Copy(const unsigned char* bytes, std::size_t n);
    // Own bytes with the other's content and positions.
    void Duplicate(const CommandMessage& other);

    std::uint16_t GetID() const;
    void SetID(std::uint16_t id);
    std::size_t GetBodyLength() const { return m_wpos > kHeaderSize ? m_wpos - kHeaderSize : 0; }
    // Stores the body length at offset 24 (a package does this on Push).
    void StoreBodyLength();
    // The bytes from offset 0 to the write position; null once released.
    const unsigned char* Data() const;
    std::size_t Size() const { return m_wpos; }

    static std::uint32_t CalCheckSum(const unsigned char* body, std::size_t n);
    void AddCheckSum();
    bool CheckSum() const;
    int CheckError() const { return m_error ? -1 : 0; }

    void WriteByte(std::int8_t v) { put(static_cast<std::uint8_t>(v), 1); }
    void WriteUByte(std::uint8_t v) { put(v, 1); }
    void WriteShort(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
    void WriteUShort(std::uint16_t v) { put(v, 2); }
    void WriteInt(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    void WriteUInt(std::uint32_t v) { put(v, 4); }
    void WriteFloat(float v);
    // A 16-bit length and the bytes; a block above 65,535 bytes sets the error and writes nothing.
    void WriteBinary(const void* bytes, std::size_t n);
    // The text with its terminating zero, as a binary block.
    void WriteString(std::string_view text);
    // The same with 4-byte characters.
    void WriteWString(std::u32string_view text);

    std::int8_t ReadByte() { return static_cast<std::int8_t>(get(1)); }
    std::uint8_t ReadUByte() { return static_cast<std::uint8_t>(get(1)); }
    std::int16_t ReadShort() { return static_cast<std::int16_t>(get(2)); }
    std::uint16_t ReadUShort() { return static_cast<std::uint16_t>(get(2)); }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(get(4)); }
    std::uint32_t ReadUInt() { return static_cast<std::uint32_t>(get(4)); }
    float ReadFloat();
    std::string ReadBinary();
    // Up to the terminating zero.
    std::string ReadString();
    std::u32string ReadWString();

private:
    using Storage = std::vector<unsigned char>;

    std::int32_t count() const;
    void setCount(std::int32_t n);
    bool reserve(std::size_t extra);
    void put(std::uint32_t value, std::size_t width);
    void putAt(std::size_t at, std::uint32_t value, std::size_t width);
    std::uint32_t getAt(std::size_t at, std::size_t width) const;
    std::uint32_t get(std::size_t width);
    void zeroHeader();

    std::shared_ptr<Storage> m_storage;
    std::size_t m_wpos = kHeaderSize;
    std::size_t m_rpos = kHeaderSize;
    bool m_error = false;
};
