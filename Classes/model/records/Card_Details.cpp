#include "model/records/Card_Details.h"

#include <string>

std::string Card_Details::debugLine() const {
    std::string edu;
    for (std::int8_t value : EDU) {
        if (!edu.empty())
            edu += ",";
        edu += std::to_string(value);
    }
    return "Card-ads: cid:" + std::to_string(cid) + " ihave:" + std::to_string(ihave) + " nickName:" + nickName +
           " S:" + std::to_string(S) + " M:" + std::to_string(M) + " L:" + std::to_string(L) + " talent:" + talent +
           " -" + " EDU:" + edu + " resumeStr:" + resumeStr;
}
