#pragma once
// One announcement of the login notice board. A plain value.

#include <string>

struct Announcement {
    std::string headline = "headline";
    std::string content = "content";
};
