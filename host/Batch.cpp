/*
 * Decodes a batch envelope front to back and accepts it only when its lengths add up to exactly
 * the bytes given. decodeBatch pulls numbers through a BigEndianReader, which checks the room left
 * before each step, and the first step that does not fit ends the decoding.
 */
#include "Batch.h"

#include <cstdint>

namespace host {

namespace {

class BigEndianReader {
public:
    explicit BigEndianReader(std::string_view bytes) : m_bytes(bytes) {}
    bool u16(int& out) {
        if (m_pos + 2 > m_bytes.size())
            return false;
        out = (static_cast<unsigned char>(m_bytes[m_pos]) << 8) | static_cast<unsigned char>(m_bytes[m_pos + 1]);
        m_pos += 2;
        return true;
    }
    bool i16(int& out) {
        if (!u16(out))
            return false;
        // Narrowing to 16 bits brings the sign back: FF FE is read as 65534 and becomes -2.
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(out));
        return true;
    }
    bool skip(std::size_t n) {
        // m_pos never exceeds the size, so the subtraction cannot wrap, while m_pos + n could for
        // a huge n.
        if (n > m_bytes.size() - m_pos)
            return false;
        m_pos += n;
        return true;
    }
    std::size_t left() const { return m_bytes.size() - m_pos; }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

} // namespace

bool decodeBatch(std::string_view body, Batch& batch) {
    batch.bodyBytes = body.size();
    BigEndianReader in(body);
    int sessionLength = 0;
    int restLength = 0;
    int count = 0;
    // The order matters: left() is asked right after the rest length is read, so that length
    // includes the two count bytes and is at least 2. The smallest body is 00 00 00 02 00 00: no
    // session, rest 2, count 0.
    if (!in.u16(sessionLength) || !in.skip(static_cast<std::size_t>(sessionLength)) || !in.i16(restLength) ||
        restLength < 2 || static_cast<std::size_t>(restLength) != in.left() || !in.i16(count) || count < 0)
        return false;
    batch.sessionBytes = static_cast<std::size_t>(sessionLength);
    for (int i = 0; i < count; ++i) {
        BatchRequest request;
        if (!in.u16(request.actionId) || !in.i16(request.length) || request.length < 0 ||
            !in.skip(static_cast<std::size_t>(request.length)))
            return false;
        // A refusal further on leaves the requests read so far in `batch`, so its contents count
        // only when the result is true.
        batch.requests.push_back(request);
    }
    return in.left() == 0;
}

} // namespace host
