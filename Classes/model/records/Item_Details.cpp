/*
 * Takes the storage of single heap items from one shared pool and formats the reader's debug
 * lines. Both operators go through pool(), so a block goes back to the pool it came from.
 */
#include "model/records/Item_Details.h"

#include "model/RecordPool.h"

#include <string>

namespace {

// Built on the first call, so an item allocated while another file's statics are still being set
// up finds a ready pool.
RecordPool& pool() {
    // Never destroyed: a record may outlive every other static.
    static RecordPool* const records = new RecordPool(sizeof(Item_Details));
    return *records;
}

// Joins the values with commas: {1, 0, 3} gives "1,0,3". to_string widens the 8-bit values to int,
// so they print as numbers, not characters.
std::string eduText(const std::array<std::int8_t, 3>& edu) {
    std::string text;
    for (std::int8_t value : edu) {
        if (!text.empty())
            text += ",";
        text += std::to_string(value);
    }
    return text;
}

} // namespace

std::string Item_Details::debugLine() const {
    return "Item-ads: gid:" + std::to_string(gid) + " ihave:" + std::to_string(ihave) +
           " type:" + std::to_string(type) + " miniType:" + std::to_string(miniType) +
           " iSuperposition:" + std::to_string(iSuperposition) + " iUsed:" + std::to_string(iUsed) +
           " sums:" + std::to_string(sums) + " authenticate:" + std::to_string(authenticate) + " nickName:" + nickName +
           " S:" + std::to_string(S) + " L:" + std::to_string(L) + " quality:" + std::to_string(quality) +
           " useStatus:" + std::to_string(useStatus) + " attribute:" + std::to_string(attribute) +
           " EDU:" + eduText(EDU) + " resumeStr:" + resumeStr;
}

std::string Item_Details::debugCountsLine() const {
    return "attExtNum:" + std::to_string(attributeVec.size()) + " attHideNums:" + std::to_string(attHideVec.size()) +
           " destinyNums:" + std::to_string(destinyVec.size()) + " suitNums:" + std::to_string(suitVec.size()) +
           " combinationNums:" + std::to_string(combinationVec.size());
}

// Reached by plain new and by make_unique. Items stored by value in a container and arrays made
// with new[] do not pass through here.
void* Item_Details::operator new(std::size_t size) {
    return pool().take(size);
}

void Item_Details::operator delete(void* block, std::size_t size) noexcept {
    pool().give(block, size);
}
