#pragma once
// The requests of one batch envelope as the game posts it (session, rest length, count, then per
// request its action ID, body length and body), read only to say what went out: the session is
// never kept, only its length.

#include <cstddef>
#include <string_view>
#include <vector>

namespace host {

struct BatchRequest {
    int actionId = 0;
    int length = 0;
};

struct Batch {
    std::size_t bodyBytes = 0;
    std::size_t sessionBytes = 0;
    std::vector<BatchRequest> requests;
};

// False when the bytes do not fit the envelope.
bool decodeBatch(std::string_view body, Batch& batch);

} // namespace host
