#pragma once
// How the request builders write their bodies: each field goes out in the width of its C++ type (8-, 16-,
// 32- and 64-bit integers big-endian, strings behind a 16-bit length), so a builder reads as its field list.
// Only the builder sources include this.

#include "net/ByteArray.h"
#include "net/GameApp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game_app_fields {

// A block written as it is, without a length in front.
struct RawBytes {
    const void* data;
    int length;
};

// A count in the width of Count (at most its largest value), then writeEntry(body, i) for each entry.
template <class Count, class WriteEntry> struct Counted {
    std::size_t size;
    WriteEntry writeEntry;
};

inline void writeField(ByteArray& body, const RawBytes& block) {
    body.write_stream(block.data, block.length);
}

template <class Field> void writeField(ByteArray& body, const Field& value) {
    if constexpr (std::is_convertible_v<const Field&, std::string_view>) {
        body.write_string(std::string(std::string_view(value)));
    } else {
        static_assert(std::is_integral_v<Field> && !std::is_same_v<Field, bool>, "not a wire field");
        if constexpr (sizeof(Field) == 1)
            body.write_byte(static_cast<std::int8_t>(value));
        else if constexpr (sizeof(Field) == 2)
            body.write_short(static_cast<std::int16_t>(value));
        else if constexpr (sizeof(Field) == 4)
            body.write_int(static_cast<std::int32_t>(value));
        else
            body.write_int64(static_cast<std::int64_t>(value));
    }
}

template <class... Fields> void writeFields(ByteArray& body, const Fields&... fields) {
    (writeField(body, fields), ...);
}

template <class Count, class WriteEntry> void writeField(ByteArray& body, const Counted<Count, WriteEntry>& list) {
    const std::size_t count = std::min<std::size_t>(list.size, std::numeric_limits<Count>::max());
    writeField(body, static_cast<Count>(count));
    for (std::size_t i = 0; i < count; ++i)
        list.writeEntry(body, i);
}

template <class Count, class WriteEntry> Counted<Count, WriteEntry> counted(std::size_t size, WriteEntry writeEntry) {
    return {size, writeEntry};
}

// The ints behind a count of them.
template <class Count> auto countedInts(const std::vector<int>& values) {
    return counted<Count>(values.size(), [&values](ByteArray& body, std::size_t i) { writeField(body, values[i]); });
}

// The first count ints behind a byte count, pad where the list is shorter; a negative count sends none.
inline auto firstInts(const std::vector<int>& values, int count, int pad) {
    return counted<std::int8_t>(
        static_cast<std::size_t>(std::max(count, 0)),
        [&values, pad](ByteArray& body, std::size_t i) { writeField(body, i < values.size() ? values[i] : pad); });
}

// A byte count from the first list, then first[i] and second[i] per entry, 0 where second is shorter.
inline auto intPairs(const std::vector<int>& first, const std::vector<int>& second) {
    return counted<std::int8_t>(first.size(), [&first, &second](ByteArray& body, std::size_t i) {
        writeFields(body, first[i], i < second.size() ? second[i] : 0);
    });
}

} // namespace game_app_fields

template <class... Fields> void GameApp::send(ActionId actionId, const Fields&... fields) {
    ByteArray* body = newBody();
    game_app_fields::writeFields(*body, fields...);
    dispatch(actionId, body);
}
