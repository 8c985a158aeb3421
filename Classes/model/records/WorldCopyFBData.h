#pragma once
// The campaign progress: one chapter map per difficulty, each owning its chapters.

#include "model/records/CopyFb_Chapter.h"

#include <cstdint>
#include <map>
#include <memory>

struct WorldCopyFBData {
    using Chapters = std::map<std::int32_t, std::unique_ptr<CopyFb_Chapter>>;

    Chapters chapterMap_0;
    Chapters chapterMap_1;
    Chapters chapterMap_2;
    // Start at 0; no reply sets them.
    std::int32_t difficultyValueCur = 0;
    std::int32_t chapterIDCur = 0;
    std::int32_t sectionIDCur = 0;
    std::int32_t reserved = 0;

    // Difficulty 0 the first map, 1 the second, any other value the third.
    Chapters& chapters(int difficulty) {
        if (difficulty == 0)
            return chapterMap_0;
        if (difficulty == 1)
            return chapterMap_1;
        return chapterMap_2;
    }
    CopyFb_Chapter* chapter(int difficulty, std::int32_t id) {
        Chapters& map = chapters(difficulty);
        auto it = map.find(id);
        return it == map.end() ? nullptr : it->second.get();
    }
};
