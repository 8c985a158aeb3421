#pragma once
// The step operations of chapters 22 to 26 (the arena ladder, the three dungeon copies, the underground
// palace), declared inside GameGuideManage, and those among them that screens and the hub enter by name
// (GuideStep::Step<n>).

// Every step of the chapters.
#define GAME_GUIDE_STEPS_22_TO_26(X)                                                                                   \
    X(22_0)                                                                                                            \
    X(22_1)                                                                                                            \
    X(22_2)                                                                                                            \
    X(22_3)                                                                                                            \
    X(22_4)                                                                                                            \
    X(23_0)                                                                                                            \
    X(23_1)                                                                                                            \
    X(23_2)                                                                                                            \
    X(23_3)                                                                                                            \
    X(23_4)                                                                                                            \
    X(23_5)                                                                                                            \
    X(23_6)                                                                                                            \
    X(23_7)                                                                                                            \
    X(24_0)                                                                                                            \
    X(24_1)                                                                                                            \
    X(24_2)                                                                                                            \
    X(24_3)                                                                                                            \
    X(24_4)                                                                                                            \
    X(24_5)                                                                                                            \
    X(24_6)                                                                                                            \
    X(24_7)                                                                                                            \
    X(25_0)                                                                                                            \
    X(25_1)                                                                                                            \
    X(25_2)                                                                                                            \
    X(25_3)                                                                                                            \
    X(25_4)                                                                                                            \
    X(25_5)                                                                                                            \
    X(25_6)                                                                                                            \
    X(25_7)                                                                                                            \
    X(26_0)                                                                                                            \
    X(26_1)                                                                                                            \
    X(26_2)                                                                                                            \
    X(26_3)                                                                                                            \
    X(26_4)                                                                                                            \
    X(26_5)                                                                                                            \
    X(26_6)                                                                                                            \
    X(26_7)                                                                                                            \
    X(26_8)                                                                                                            \
    X(26_9)                                                                                                            \
    X(26_10)                                                                                                           \
    X(26_11)

// The steps a screen's hook or a chapter start enters.
#define GAME_GUIDE_ENTRIES_22_TO_26(X)                                                                                 \
    X(22_0)                                                                                                            \
    X(22_3)                                                                                                            \
    X(23_0)                                                                                                            \
    X(23_2)                                                                                                            \
    X(23_4)                                                                                                            \
    X(24_0)                                                                                                            \
    X(24_2)                                                                                                            \
    X(24_4)                                                                                                            \
    X(25_0)                                                                                                            \
    X(25_2)                                                                                                            \
    X(25_4)                                                                                                            \
    X(26_0)                                                                                                            \
    X(26_2)
