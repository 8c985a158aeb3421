/*
 * Stores a popup's answer bytes beside a separate short length and gives them back bounded by
 * both. The setters share one copying helper and the answers one reading helper, so the same
 * limits hold for each button.
 */
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

void copyBlock(const char* bytes, int count, std::vector<char>& block, short& length) {
    // Clearing first means a null block or a count below 1 leaves no bytes from an earlier call.
    block.clear();
    length = 0;
    if (!bytes || count < 1)
        return;
    // The length field is a short, so a count of 40000 is cut to 32767 and the cast below cannot
    // overflow.
    count = std::min(count, static_cast<int>(std::numeric_limits<short>::max()));
    block.assign(bytes, bytes + count);
    length = static_cast<short>(count);
}

std::vector<char> answerOf(const std::vector<char>& block, short length) {
    if (length < 1)
        return {};
    // Both fields are public and can disagree; a length of 10 over 4 held bytes gives 4.
    const std::size_t count = std::min(static_cast<std::size_t>(length), block.size());
    return std::vector<char>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace

GamePopUpData::GamePopUpData(int type, const std::string& message, const std::string& leftCommand,
                             const std::string& middleCommand, const std::string& rightCommand)
    : type(type), message(message), leftCommand(leftCommand), middleCommand(middleCommand), rightCommand(rightCommand) {
}

void GamePopUpData::setLeftData(const char* bytes, int count) {
    copyBlock(bytes, count, leftData, leftDataLength);
}

void GamePopUpData::setMiddleData(const char* bytes, int count) {
    copyBlock(bytes, count, middleData, middleDataLength);
}

void GamePopUpData::setRightData(const char* bytes, int count) {
    copyBlock(bytes, count, rightData, rightDataLength);
}

std::vector<char> GamePopUpData::leftAnswer() const {
    return answerOf(leftData, leftDataLength);
}

std::vector<char> GamePopUpData::rightAnswer() const {
    return answerOf(rightData, rightDataLength);
}
