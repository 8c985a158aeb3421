#pragma once
// The step operations of chapters 10 to 12 (a card into seat 2 and its strengthening, the lucky jar, one-key
// wear and strengthen), declared inside GameGuideManage, and those among them that screens and the hub enter
// by name (GuideStep::Step<n>).

// Every step of the chapters.
#define GAME_GUIDE_STEPS_10_TO_12(X)                                                                                   \
    X(10_0)                                                                                                            \
    X(10_1)                                                                                                            \
    X(10_2)                                                                                                            \
    X(10_3)                                                                                                            \
    X(10_4)                                                                                                            \
    X(10_5)                                                                                                            \
    X(10_6)                                                                                                            \
    X(10_7)                                                                                                            \
    X(10_8)                                                                                                            \
    X(10_9)                                                                                                            \
    X(10_10)                                                                                                           \
    X(10_11)                                                                                                           \
    X(10_12)                                                                                                           \
    X(10_13)                                                                                                           \
    X(10_14)                                                                                                           \
    X(10_15)                                                                                                           \
    X(10_16)                                                                                                           \
    X(10_17)                                                                                                           \
    X(10_18)                                                                                                           \
    X(11_0)                                                                                                            \
    X(11_1)                                                                                                            \
    X(11_2)                                                                                                            \
    X(11_3)                                                                                                            \
    X(11_4)                                                                                                            \
    X(11_5)                                                                                                            \
    X(11_6)                                                                                                            \
    X(11_7)                                                                                                            \
    X(11_8)                                                                                                            \
    X(11_9)                                                                                                            \
    X(12_0)                                                                                                            \
    X(12_1)                                                                                                            \
    X(12_2)                                                                                                            \
    X(12_3)                                                                                                            \
    X(12_4)                                                                                                            \
    X(12_5)                                                                                                            \
    X(12_6)                                                                                                            \
    X(12_7)                                                                                                            \
    X(12_8)                                                                                                            \
    X(12_9)                                                                                                            \
    X(12_10)                                                                                                           \
    X(12_11)

// The steps a screen's hook or a chapter start enters.
#define GAME_GUIDE_ENTRIES_10_TO_12(X)                                                                                 \
    X(10_0)                                                                                                            \
    X(10_6)                                                                                                            \
    X(10_15)                                                                                                           \
    X(11_0)                                                                                                            \
    X(11_3)                                                                                                            \
    X(11_6)                                                                                                            \
    X(12_0)
