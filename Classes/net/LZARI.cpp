/*
 * Compresses and restores byte buffers by replacing repeats with references into a 4096-byte ring
 * and arithmetic-coding the resulting symbols. A packed buffer starts with the original length in
 * four bytes, low byte first, followed by the bit stream. Both directions create a fresh Coder and
 * must change its ring and symbol model in the same order, or the decoder loses step with the
 * encoder. Results stay in m_output, so a returned pointer lasts until the next call on the same
 * object. The path overloads wrap the buffer ones and replace the target file through a temporary.
 */
#include "net/LZARI.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <array>
#include <cstdio>

namespace {

// Must stay a power of two, since positions wrap with & (kRing - 1): 4095 + 1 gives 0.
constexpr int kRing = 4096;                           // N
constexpr int kLookAhead = 60;                        // F
constexpr int kThreshold = 2;                         // a match must be longer than this
// Also a valid index into the three link arrays, so code may write through a missing child without
// testing for it.
constexpr int kNil = kRing;                           // no node in the trees
// Comes to 314: codes 0 to 255 are literals, and 256 to 313 stand for match lengths 3 to 60.
constexpr int kChars = 256 - kThreshold + kLookAhead; // literals, then match lengths

// Quarters of the coding interval; kQ4 is 131072, or 2 to the 17th, which is why the decoder holds
// 17 bits.
constexpr std::uint32_t kQ1 = 1u << 15;
constexpr std::uint32_t kQ2 = 2 * kQ1;
constexpr std::uint32_t kQ3 = 3 * kQ1;
constexpr std::uint32_t kQ4 = 4 * kQ1;
// After settling, high - low is above kQ1, so a total kept at or below this leaves every symbol a
// non-empty share of the interval.
constexpr std::uint32_t kMaxCum = kQ1 - 1;
constexpr int kValueBits = 17;

// The decoder looks 17 bits ahead while the encoder ends with 2 settling bits and pads to a byte, so a
// genuine stream is read past its end by 8 to 15 bits: more means bits that were never written, fewer
// means bytes that do not belong to it.
constexpr int kMinOverreadBits = 8;
constexpr int kMaxOverreadBits = 15;

} // namespace

// The model and the match trees of one run; large, so made per call rather than kept.
struct LZARI::Coder {
    // Ring with the look-ahead mirrored past its end, so a comparison never wraps.
    std::array<unsigned char, kRing + kLookAhead - 1> text{};
    std::array<int, kRing + 1> left{};
    // The 256 extra slots are the tree roots, which have a right child and no left one.
    std::array<int, kRing + 257> right{};
    std::array<int, kRing + 1> parent{};
    // Result of the latest insertNode: the distance back to the best match, with its length in
    // matchLength.
    int matchPosition = 0;
    int matchLength = 0;

    // These two tables are inverses. Symbols count from 1 and are kept in order of falling
    // frequency; slot 0 is a sentinel.
    std::array<int, kChars> charToSym{};
    std::array<int, kChars + 1> symToChar{};
    std::array<std::uint32_t, kChars + 1> symFreq{};
    // symCum[i] is the sum of the frequencies after i, so symCum[0] is the total and symbol i owns
    // the span from symCum[i] up to symCum[i - 1].
    std::array<std::uint32_t, kChars + 1> symCum{};
    std::array<std::uint32_t, kRing + 1> positionCum{};

    std::uint32_t low = 0;
    std::uint32_t high = kQ4;
    std::uint32_t value = 0;
    // Bits held back while the interval straddles the middle; their value is known once the next
    // bit is.
    int pending = 0;

    std::vector<unsigned char>* out = nullptr;
    unsigned bitBuffer = 0;
    unsigned bitMask = 128;

    const unsigned char* in = nullptr;
    std::size_t inSize = 0;
    // Counted in bits, whereas inSize is in bytes.
    std::size_t inPos = 0;
    int overreadBits = 0;

    Coder() {
        // Both sides start from the same spaces, so early matches may point at text that was never
        // in the input.
        for (int i = 0; i < kRing - kLookAhead; ++i)
            text[i] = ' ';
        symCum[kChars] = 0;
        for (int sym = kChars; sym >= 1; --sym) {
            charToSym[sym - 1] = sym;
            symToChar[sym] = sym - 1;
            symFreq[sym] = 1;
            symCum[sym - 1] = symCum[sym] + 1;
        }
        symFreq[0] = 0;
        positionCum[kRing] = 0;
        // Near distances get larger shares and so cost fewer bits: index 1 adds 10000 / 201 = 49,
        // index 4096 adds 2. The table is not changed afterwards.
        for (int i = kRing; i >= 1; --i)
            positionCum[i - 1] = positionCum[i] + 10000 / static_cast<std::uint32_t>(i + 200);
    }

    // Trees: one per first byte, rooted at kRing + 1 + byte.
    void initTrees() {
        for (int i = kRing + 1; i <= kRing + 256; ++i)
            right[i] = kNil;
        // A parent of kNil marks a position as absent from the trees, which deleteNode relies on.
        for (int i = 0; i < kRing; ++i)
            parent[i] = kNil;
    }

    // Adds the string at r to the tree of its first byte and, on the way down, records the longest
    // earlier match. Strings are ordered by their first 60 bytes.
    void insertNode(int r) {
        int cmp = 1;
        const unsigned char* key = &text[r];
        int p = kRing + 1 + key[0];
        right[r] = left[r] = kNil;
        matchLength = 0;
        for (;;) {
            int& child = cmp >= 0 ? right[p] : left[p];
            if (child == kNil) {
                child = r;
                parent[r] = p;
                return;
            }
            p = child;
            int i = 1;
            for (; i < kLookAhead; ++i)
                if ((cmp = key[i] - text[p + i]) != 0)
                    break;
            if (i > kThreshold) {
                // The mask handles wrap-around: r = 5 and p = 4090 give 11. On equal lengths the
                // smaller distance wins, as it is cheaper to encode.
                const int distance = (r - p) & (kRing - 1);
                if (i > matchLength) {
                    matchPosition = distance;
                    if ((matchLength = i) >= kLookAhead)
                        break;
                } else if (i == matchLength && distance < matchPosition) {
                    matchPosition = distance;
                }
            }
        }
        // r replaces p, which holds the same look-ahead.
        parent[r] = parent[p];
        left[r] = left[p];
        right[r] = right[p];
        parent[left[p]] = r;
        parent[right[p]] = r;
        // Needs parent[p] intact, so p is marked absent after this and not before.
        replaceChild(p, r);
        parent[p] = kNil;
    }

    // Puts q where p hung under its parent; the caller sets the parent link of q itself.
    void replaceChild(int p, int q) {
        if (right[parent[p]] == p)
            right[parent[p]] = q;
        else
            left[parent[p]] = q;
    }

    // Removes p while keeping the tree order. With one child or none, that child moves up; with
    // two, the largest string of the left subtree takes the place of p.
    void deleteNode(int p) {
        if (parent[p] == kNil)
            return;
        int q;
        if (right[p] == kNil) {
            q = left[p];
        } else if (left[p] == kNil) {
            q = right[p];
        } else {
            q = left[p];
            if (right[q] != kNil) {
                do
                    q = right[q];
                while (right[q] != kNil);
                // Before q moves up, its left child fills the gap it leaves; q has no right child
                // at this point.
                right[parent[q]] = left[q];
                parent[left[q]] = parent[q];
                left[q] = left[p];
                parent[left[p]] = q;
            }
            right[q] = right[p];
            parent[right[p]] = q;
        }
        // For a leaf q is kNil, and this write lands in the spare slot.
        parent[q] = parent[p];
        replaceChild(p, q);
        parent[p] = kNil;
    }

    // Counts one more use of sym. Encoder and decoder must both call it after coding the symbol,
    // never before, so that they code with equal tables.
    void updateModel(int sym) {
        if (symCum[0] >= kMaxCum) {
            std::uint32_t c = 0;
            for (int i = kChars; i > 0; --i) {
                symCum[i] = c;
                // Halving rounds up, so 5 becomes 3 and 1 stays 1: no frequency drops to zero, and
                // the falling order survives.
                c += (symFreq[i] = (symFreq[i] + 1) >> 1);
            }
            symCum[0] = c;
        }
        int i = sym;
        // Finds the first symbol with the same frequency, so the increment keeps the order:
        // raising the last of 4, 2, 2, 2 gives 4, 3, 2, 2. The zero in slot 0 stops the walk.
        while (symFreq[i] == symFreq[i - 1])
            --i;
        if (i < sym) {
            const int charI = symToChar[i];
            const int charSym = symToChar[sym];
            symToChar[i] = charSym;
            symToChar[sym] = charI;
            charToSym[charI] = sym;
            charToSym[charSym] = i;
        }
        ++symFreq[i];
        while (--i >= 0)
            ++symCum[i];
    }

    // Fills bytes from the highest bit down; an unfinished byte waits in bitBuffer.
    void putBit(bool bit) {
        if (bit)
            bitBuffer |= bitMask;
        if ((bitMask >>= 1) == 0) {
            out->push_back(static_cast<unsigned char>(bitBuffer));
            bitBuffer = 0;
            bitMask = 128;
        }
    }

    // Held bits are the opposite of the bit that settles them: true with two pending writes 1, 0,
    // 0.
    void output(bool bit) {
        putBit(bit);
        for (; pending > 0; --pending)
            putBit(!bit);
    }

    // Narrows to [cum[upper-edge], cum[lower-edge]) of total and shifts out the settled bits.
    void encodeRange(std::uint32_t from, std::uint32_t to, std::uint32_t total) {
        const std::uint64_t range = high - low;
        // high is computed first because it needs the old low.
        high = low + static_cast<std::uint32_t>(range * from / total);
        low += static_cast<std::uint32_t>(range * to / total);
        for (;;) {
            if (high <= kQ2) {
                output(false);
            } else if (low >= kQ2) {
                output(true);
                low -= kQ2;
                high -= kQ2;
            } else if (low >= kQ1 && high <= kQ3) {
                // The interval lies around the middle, so the bit is still open. For example,
                // 40000 to 90000 becomes 7232 to 57232 and then doubles to 14464 to 114464.
                ++pending;
                low -= kQ1;
                high -= kQ1;
            } else {
                break;
            }
            low += low;
            high += high;
        }
    }

    void encodeChar(int c) {
        const int sym = charToSym[c];
        encodeRange(symCum[sym - 1], symCum[sym], symCum[0]);
        updateModel(sym);
    }

    // Positions use a fixed table, so no model update follows.
    void encodePosition(int position) { encodeRange(positionCum[position], positionCum[position + 1], positionCum[0]); }

    // Two distinct bits select a quarter that lies wholly inside the interval, with any pending
    // bits between them. The seven zeros then push out a partly filled byte.
    void encodeEnd() {
        ++pending;
        output(low >= kQ1);
        for (int i = 0; i < 7; ++i)
            putBit(false);
    }

    // Past the end it supplies zeros and counts them, which lets decode judge the stream by how
    // far it was overread.
    bool getBit() {
        if (inPos >= inSize * 8) {
            ++overreadBits;
            return false;
        }
        const bool bit = (in[inPos / 8] >> (7 - inPos % 8)) & 1;
        ++inPos;
        return bit;
    }

    void startDecode() {
        for (int i = 0; i < kValueBits; ++i)
            value = 2 * value + (getBit() ? 1 : 0);
    }

    // The decoder keeps low <= value < high, so the symbol found always lies inside the table.
    std::uint32_t decodeTarget(std::uint32_t total) const {
        const std::uint64_t range = high - low;
        // Inverts the scaling of encodeRange. At the start, with a total of 314, value 0 gives
        // target 0 and value 131071 gives 313, which selects symbol 1.
        return static_cast<std::uint32_t>((std::uint64_t{value - low + 1} * total - 1) / range);
    }

    // Repeats the narrowing of encodeRange exactly and moves value along with the bounds; a
    // different rounding here would break decoding.
    void decodeRange(std::uint32_t from, std::uint32_t to, std::uint32_t total) {
        const std::uint64_t range = high - low;
        high = low + static_cast<std::uint32_t>(range * from / total);
        low += static_cast<std::uint32_t>(range * to / total);
        for (;;) {
            if (low >= kQ2) {
                value -= kQ2;
                low -= kQ2;
                high -= kQ2;
            } else if (low >= kQ1 && high <= kQ3) {
                value -= kQ1;
                low -= kQ1;
                high -= kQ1;
            } else if (high > kQ2) {
                break;
            }
            low += low;
            high += high;
            value = 2 * value + (getBit() ? 1 : 0);
        }
    }

    // The first index in [1, last] whose cumulative count is at most target (the counts fall along the table).
    template <std::size_t N>
    static int firstAtOrBelow(const std::array<std::uint32_t, N>& cum, int last, std::uint32_t target) {
        // Binary search that relies on the last entry being 0. For counts 9, 5, 2, 0 and target 5
        // it returns index 1.
        int i = 1, j = last;
        while (i < j) {
            const int k = (i + j) / 2;
            if (cum[k] > target)
                i = k + 1;
            else
                j = k;
        }
        return i;
    }

    int decodeChar() {
        const int sym = firstAtOrBelow(symCum, kChars, decodeTarget(symCum[0]));
        decodeRange(symCum[sym - 1], symCum[sym], symCum[0]);
        // Read before the update, which may give this symbol another character.
        const int c = symToChar[sym];
        updateModel(sym);
        return c;
    }

    int decodePosition() {
        // The search counts from 1 while positions start at 0, hence the subtraction.
        const int position = firstAtOrBelow(positionCum, kRing, decodeTarget(positionCum[0])) - 1;
        decodeRange(positionCum[position], positionCum[position + 1], positionCum[0]);
        return position;
    }

    bool ranDry() const { return overreadBits > kMaxOverreadBits; }

    void encode(const unsigned char* bytes, std::size_t n) {
        initTrees();
        std::size_t next = 0;
        // s is the slot for the next input byte and stays 60 ahead of r, the start of the string
        // being coded; both wrap together.
        int s = 0;
        int r = kRing - kLookAhead;
        int len = 0;
        for (; len < kLookAhead && next < n; ++len)
            text[r + len] = bytes[next++];
        // Enters the strings that begin in the spaces before the text, so leading spaces can
        // already match.
        for (int i = 1; i <= kLookAhead; ++i)
            insertNode(r - i);
        // Has to come last, because the loop reads the match that this call finds for r.
        insertNode(r);
        do {
            // Near the end of the input the comparison may run into old ring bytes, so the match
            // is cut to what is really left.
            if (matchLength > len)
                matchLength = len;
            if (matchLength <= kThreshold) {
                matchLength = 1;
                encodeChar(text[r]);
            } else {
                // Length 3 becomes code 256 and length 60 becomes 313; the distance follows less
                // one, as 0 is not a possible distance.
                encodeChar(255 - kThreshold + matchLength);
                encodePosition(matchPosition - 1);
            }
            // Saved because insertNode overwrites matchLength while the window moves on.
            const int lastMatchLength = matchLength;
            int i = 0;
            for (; i < lastMatchLength && next < n; ++i) {
                const unsigned char c = bytes[next++];
                // The old string must leave the trees before its bytes change, since later walks
                // compare against the text.
                deleteNode(s);
                text[s] = c;
                if (s < kLookAhead - 1)
                    text[s + kRing] = c;
                s = (s + 1) & (kRing - 1);
                r = (r + 1) & (kRing - 1);
                insertNode(r);
            }
            // With the input used up, the window still advances over the rest of the match and len
            // shrinks; at 0 nothing more is inserted and the loop ends.
            while (i++ < lastMatchLength) {
                deleteNode(s);
                s = (s + 1) & (kRing - 1);
                r = (r + 1) & (kRing - 1);
                if (--len)
                    insertNode(r);
            }
        } while (len > 0);
        encodeEnd();
    }

    // Rebuilds length bytes. The stream has no end symbol, so the stated length is what stops the
    // loop.
    bool decode(std::size_t length) {
        startDecode();
        int r = kRing - kLookAhead;
        while (out->size() < length) {
            const int c = decodeChar();
            if (c < 256) {
                out->push_back(static_cast<unsigned char>(c));
                text[r] = static_cast<unsigned char>(c);
                r = (r + 1) & (kRing - 1);
            } else {
                // The decoded position is the distance less one, so position 0 means the byte just
                // written.
                const int from = (r - decodePosition() - 1) & (kRing - 1);
                const int count = c - 255 + kThreshold;
                // A match that runs past the stated length is cut there.
                for (int k = 0; k < count && out->size() < length; ++k) {
                    // Copying byte by byte lets a match overlap its own output: at distance 1 and
                    // length 5 the last byte is repeated five times.
                    const unsigned char byte = text[(from + k) & (kRing - 1)];
                    out->push_back(byte);
                    text[r] = byte;
                    r = (r + 1) & (kRing - 1);
                }
            }
            // Tested after each symbol, so a cut-off stream fails soon instead of producing bytes
            // up to the stated length.
            if (ranDry())
                return false;
        }
        return overreadBits >= kMinOverreadBits;
    }
};

LZARI::LZARI() = default;
LZARI::~LZARI() = default;

// Ends both directions: a failure clears the output and returns null with length 0.
bool LZARI::finish(bool ok, const unsigned char*& out, std::size_t& outLen) {
    if (!ok) {
        m_output.clear();
        out = nullptr;
        outLen = 0;
        return false;
    }
    outLen = m_output.size();
    // Adds a zero byte that outLen does not count. It comes before data() is taken, since growing
    // the vector may move its storage.
    m_output.push_back(0);
    out = m_output.data();
    return true;
}

// bytes must not point into an earlier result of this object, because that buffer is emptied and
// refilled. A null pointer is accepted with n = 0 and yields just the four length bytes.
bool LZARI::Compress(const unsigned char* bytes, std::size_t n, const unsigned char*& out, std::size_t& outLen) {
    m_output.clear();
    if ((bytes == nullptr && n > 0) || n > kMaxOriginalLength)
        return finish(false, out, outLen);
    // A length of 1000 is stored as the bytes 232, 3, 0, 0.
    for (int i = 0; i < 4; ++i)
        m_output.push_back(static_cast<unsigned char>(n >> (8 * i)));
    if (n > 0) {
        auto coder = std::make_unique<Coder>();
        coder->out = &m_output;
        coder->encode(bytes, n);
    }
    return finish(true, out, outLen);
}

bool LZARI::UnCompress(const unsigned char* bytes, std::size_t n, const unsigned char*& out, std::size_t& outLen) {
    m_output.clear();
    if (bytes == nullptr || n < 4)
        return finish(false, out, outLen);
    std::size_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= std::size_t{bytes[i]} << (8 * i);
    if (length > kMaxOriginalLength)
        return finish(false, out, outLen);
    // An empty original is valid only when nothing follows its length field.
    if (length == 0)
        return finish(n == 4, out, outLen);
    // The stated length is only a claim: reserve what the input could at most sensibly hold.
    m_output.reserve(std::min(length, (n - 4) * 64));
    auto coder = std::make_unique<Coder>();
    coder->out = &m_output;
    coder->in = bytes + 4;
    coder->inSize = n - 4;
    const bool ok = coder->decode(length);
    if (!ok)
        engine::log("Read Error\n");
    return finish(ok, out, outLen);
}

bool LZARI::convertFile(const std::string& inPath, const std::string& outPath, bool compress) {
    std::size_t size = 0;
    const std::unique_ptr<unsigned char[]> data = ByteArray::getFileData(inPath.c_str(), "rb", size);
    if (!data)
        return false;
    const unsigned char* out = nullptr;
    std::size_t outLen = 0;
    const unsigned char* in = data.get();
    if (!(compress ? Compress(in, size, out, outLen) : UnCompress(in, size, out, outLen)))
        return false;
    // Output goes to a neighbouring name first, so a failed write does not leave a partial file at
    // outPath.
    const std::string temporary = outPath + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(out, 1, outLen, file) == outLen;
    // Closing can report a failed flush of buffered data, so it counts as part of the write; it
    // also runs after a short write, to release the file.
    const bool closed = std::fclose(file) == 0;
    // The rename is attempted only if writing and closing both succeeded; a failure at any of the
    // three steps removes the temporary.
    if (!written || !closed || std::rename(temporary.c_str(), outPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool LZARI::Compress(const std::string& inPath, const std::string& outPath) {
    return convertFile(inPath, outPath, true);
}

bool LZARI::UnCompress(const std::string& inPath, const std::string& outPath) {
    return convertFile(inPath, outPath, false);
}
