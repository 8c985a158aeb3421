#pragma once
// The step operations of chapters 13 to 18 (the month card, the tavern recruit, a card into seat 3 and its
// strengthening, the card-flip lottery, the plunder, the card evolve), declared inside GameGuideManage, and
// those among them that screens and the hub enter by name (GuideStep::Step<n>).

// Every step of the chapters.
#define GAME_GUIDE_STEPS_13_TO_18(X)                                                                                   \
    X(13_0)                                                                                                            \
    X(13_1)                                                                                                            \
    X(13_2)                                                                                                            \
    X(13_3)                                                                                                            \
    X(13_4)                                                                                                            \
    X(13_5)                                                                                                            \
    X(13_6)                                                                                                            \
    X(13_7)                                                                                                            \
    X(13_8)                                                                                                            \
    X(13_9)                                                                                                            \
    X(14_0)                                                                                                            \
    X(14_1)                                                                                                            \
    X(14_2)                                                                                                            \
    X(14_3)                                                                                                            \
    X(14_4)                                                                                                            \
    X(14_5)                                                                                                            \
    X(14_6)                                                                                                            \
    X(14_7)                                                                                                            \
    X(14_8)                                                                                                            \
    X(14_9)                                                                                                            \
    X(15_0)                                                                                                            \
    X(15_1)                                                                                                            \
    X(15_2)                                                                                                            \
    X(15_3)                                                                                                            \
    X(15_4)                                                                                                            \
    X(15_5)                                                                                                            \
    X(15_6)                                                                                                            \
    X(15_7)                                                                                                            \
    X(15_8)                                                                                                            \
    X(15_9)                                                                                                            \
    X(15_10)                                                                                                           \
    X(15_11)                                                                                                           \
    X(15_12)                                                                                                           \
    X(15_13)                                                                                                           \
    X(15_14)                                                                                                           \
    X(15_15)                                                                                                           \
    X(15_16)                                                                                                           \
    X(15_17)                                                                                                           \
    X(15_18)                                                                                                           \
    X(16_0)                                                                                                            \
    X(16_1)                                                                                                            \
    X(16_2)                                                                                                            \
    X(16_3)                                                                                                            \
    X(16_4)                                                                                                            \
    X(16_5)                                                                                                            \
    X(16_6)                                                                                                            \
    X(16_7)                                                                                                            \
    X(16_8)                                                                                                            \
    X(16_9)                                                                                                            \
    X(16_10)                                                                                                           \
    X(16_11)                                                                                                           \
    X(17_0)                                                                                                            \
    X(17_1)                                                                                                            \
    X(17_2)                                                                                                            \
    X(17_3)                                                                                                            \
    X(17_4)                                                                                                            \
    X(17_5)                                                                                                            \
    X(17_6)                                                                                                            \
    X(17_7)                                                                                                            \
    X(17_8)                                                                                                            \
    X(17_9)                                                                                                            \
    X(17_10)                                                                                                           \
    X(17_11)                                                                                                           \
    X(17_12)                                                                                                           \
    X(17_13)                                                                                                           \
    X(18_0)                                                                                                            \
    X(18_1)                                                                                                            \
    X(18_2)                                                                                                            \
    X(18_3)                                                                                                            \
    X(18_4)                                                                                                            \
    X(18_5)                                                                                                            \
    X(18_6)                                                                                                            \
    X(18_7)                                                                                                            \
    X(18_8)

// The steps a screen's hook or a chapter start enters.
#define GAME_GUIDE_ENTRIES_13_TO_18(X)                                                                                 \
    X(13_0)                                                                                                            \
    X(13_3)                                                                                                            \
    X(14_0)                                                                                                            \
    X(14_3)                                                                                                            \
    X(14_6)                                                                                                            \
    X(15_0)                                                                                                            \
    X(15_6)                                                                                                            \
    X(15_15)                                                                                                           \
    X(16_0)                                                                                                            \
    X(16_5)                                                                                                            \
    X(16_8)                                                                                                            \
    X(17_0)                                                                                                            \
    X(17_3)                                                                                                            \
    X(17_6)                                                                                                            \
    X(17_12)                                                                                                           \
    X(18_0)                                                                                                            \
    X(18_4)
