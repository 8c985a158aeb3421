#pragma once
// One line of a story dialogue: who speaks (a portrait id of 0 or less stands for the player),
// what is said and on which side (0 left, 1 right). A plain record owned by its Play.

#include <cstdint>
#include <string>

struct Dialogue {
    std::string pName;
    std::int32_t pHead = 1000;
    std::string pContent;
    std::int32_t pDirection = 0;
};
