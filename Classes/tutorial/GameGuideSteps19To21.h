#pragma once
// The step operations of the tutorial chapters 19 to 21 (GameGuideChapters19To21.cpp): chapter 19 never
// runs, chapter 20 leads through crafting. GAME_GUIDE_STEPS_19_TO_21 lists every operation;
// GAME_GUIDE_ENTRIES_19_TO_21 those that triggers and screens hand over to (GuideStep::Step<n>).

#define GAME_GUIDE_STEPS_19_TO_21(X)                                                                                   \
    X(19_0)                                                                                                            \
    X(19_3)                                                                                                            \
    X(20_0)                                                                                                            \
    X(20_1)                                                                                                            \
    X(20_2)                                                                                                            \
    X(20_3)                                                                                                            \
    X(20_4)                                                                                                            \
    X(20_5)                                                                                                            \
    X(20_6)                                                                                                            \
    X(20_7)                                                                                                            \
    X(20_8)

#define GAME_GUIDE_ENTRIES_19_TO_21(X)                                                                                 \
    X(19_0)                                                                                                            \
    X(19_3)                                                                                                            \
    X(20_0)                                                                                                            \
    X(20_3)
