/*
 * A plain value that can be copied freely; a new board has placeholder texts in its title and
 * corners but an empty list of lines.
 */
#pragma once
// The code-word event's board.

#include <string>
#include <vector>

struct Activity_DarkToken {
    std::string title = "title";
    std::vector<std::string> lines;
    std::string topLeftText = "111111111111111111111111111111111111";
    std::string topRightText = "2222222222222222222222222222";
    std::string middleText = "00000000000000000000000000";
    std::string bottomLeftText = "444444444444444444444444444444";
    std::string bottomRightText = "555555555555555555555555555555555";
};
