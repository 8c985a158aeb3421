#pragma once
// Reads XML property lists into engine containers (the file readers are Array's and
// Dictionary's createWithContentsOfFile*, declared in Containers.h).
//
// What each plist element becomes:
//   dict -> Dictionary (string keys; a repeated key keeps the last value), array -> Array,
//   string, integer, real, date -> String holding the text (numbers and dates trimmed),
//   true/false -> String "1"/"0", data -> Data (base64 decoded).
// So intValue(), floatValue(), boolValue() and getCString() work whether a file wrote
// <integer>5</integer> or <string>5</string>; Integer, Float, Double and Bool never appear.
//
// A missing or unreadable file, malformed XML, a root that is not <plist> with exactly one
// value of the expected kind, an unknown element, a key without a value, bad base64, nesting
// deeper than kPlistMaxDepth or a file larger than kPlistMaxBytes: null and one log line.

#include "engine/Containers.h"

#include <cstddef>
#include <string>

namespace engine {

constexpr int kPlistMaxDepth = 64;
constexpr std::size_t kPlistMaxBytes = 32u * 1024u * 1024u;

// Autoreleased; null on any failure.
Dictionary* dictionaryFromPlistText(const std::string& xml);
Array* arrayFromPlistText(const std::string& xml);

} // namespace engine
