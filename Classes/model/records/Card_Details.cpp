/*
 * Routes every single new and delete of a card through one process-wide pool, created on first
 * use, and formats a card as one line of text.
 */
#include "model/records/Card_Details.h"

#include "model/RecordPool.h"

#include <string>

namespace {

RecordPool& pool() {
    // Never destroyed: a record may outlive every other static.
    static RecordPool* const records = new RecordPool(sizeof(Card_Details));
    return *records;
}

} // namespace

std::string Card_Details::debugLine() const {
    std::string edu;
    for (std::int8_t value : EDU) {
        if (!edu.empty())
            edu += ",";
        // The 8-bit value widens to int here, so it prints as a number, not a character:
        // "1,0,2,0,0".
        edu += std::to_string(value);
    }
    return "Card-ads: cid:" + std::to_string(cid) + " ihave:" + std::to_string(ihave) + " nickName:" + nickName +
           " S:" + std::to_string(S) + " M:" + std::to_string(M) + " L:" + std::to_string(L) + " talent:" + talent +
           " -" + " EDU:" + edu + " resumeStr:" + resumeStr;
}

void* Card_Details::operator new(std::size_t size) {
    return pool().take(size);
}

void Card_Details::operator delete(void* block, std::size_t size) noexcept {
    pool().give(block, size);
}
