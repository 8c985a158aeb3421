/*
 * Splits the steps of six chapters into two X-macro lists that share no number, so a step's list
 * alone says whether it can be entered by name. A user hands either list a one-argument macro,
 * which is applied to the numbers in the order written. Covering a whole chapter takes both lists:
 * chapter 6 is 6_0 and 6_3 from the first plus 6_1, 6_2, 6_4, 6_5 and 6_6 from the second. Because
 * the lists are disjoint, the same X can be run over both without producing any step twice.
 * Neither list generates code until it is expanded.
 */
#pragma once
// The steps of chapters 4 to 9 (the lineup, the next stages, the reward centre, the next target and the
// tavern): those that screens and the hub enter by name, each with its GuideStep, and the steps that only
// the overlay's taps and the steps themselves reach.

#define GAME_GUIDE_ENTERED_4_TO_9(X)                                                                                   \
    X(4_0)                                                                                                             \
    X(5_0)                                                                                                             \
    X(5_3)                                                                                                             \
    X(6_0)                                                                                                             \
    X(6_3)                                                                                                             \
    X(7_0)                                                                                                             \
    X(7_3)                                                                                                             \
    X(8_0)                                                                                                             \
    X(8_3)                                                                                                             \
    X(8_9)                                                                                                             \
    X(9_0)                                                                                                             \
    X(9_3)                                                                                                             \
    X(9_6)                                                                                                             \
    X(9_8)

// Holds the steps without an entry by name, despite the general wording of the macro's name: 4_0
// or 8_9 is not found here. To make a step enterable, move its number to GAME_GUIDE_ENTERED_4_TO_9
// instead of copying it, or an X run over both lists emits it twice. The backslashes join the list
// into one logical line, so every row but the last needs one as its final character, and a //
// comment inside a row would swallow the rows after it. The expansion puts no separator between
// items; X must bring its own semicolon or comma.
#define GAME_GUIDE_STEPS_4_TO_9(X)                                                                                     \
    X(4_1)                                                                                                             \
    X(4_2)                                                                                                             \
    X(4_3)                                                                                                             \
    X(4_4)                                                                                                             \
    X(4_5)                                                                                                             \
    X(4_6)                                                                                                             \
    X(4_7)                                                                                                             \
    X(4_8)                                                                                                             \
    X(4_9)                                                                                                             \
    X(4_10)                                                                                                            \
    X(4_11)                                                                                                            \
    X(4_12)                                                                                                            \
    X(4_13)                                                                                                            \
    X(4_14)                                                                                                            \
    X(4_15)                                                                                                            \
    X(5_1)                                                                                                             \
    X(5_2)                                                                                                             \
    X(5_4)                                                                                                             \
    X(5_5)                                                                                                             \
    X(5_6)                                                                                                             \
    X(5_7)                                                                                                             \
    X(5_8)                                                                                                             \
    X(5_9)                                                                                                             \
    X(6_1)                                                                                                             \
    X(6_2)                                                                                                             \
    X(6_4)                                                                                                             \
    X(6_5)                                                                                                             \
    X(6_6)                                                                                                             \
    X(7_1)                                                                                                             \
    X(7_2)                                                                                                             \
    X(7_4)                                                                                                             \
    X(7_5)                                                                                                             \
    X(7_6)                                                                                                             \
    X(7_7)                                                                                                             \
    X(7_8)                                                                                                             \
    X(7_9)                                                                                                             \
    X(8_1)                                                                                                             \
    X(8_2)                                                                                                             \
    X(8_4)                                                                                                             \
    X(8_5)                                                                                                             \
    X(8_6)                                                                                                             \
    X(8_7)                                                                                                             \
    X(8_8)                                                                                                             \
    X(8_10)                                                                                                            \
    X(8_11)                                                                                                            \
    X(8_12)                                                                                                            \
    X(8_13)                                                                                                            \
    X(8_14)                                                                                                            \
    X(8_15)                                                                                                            \
    X(9_1)                                                                                                             \
    X(9_2)                                                                                                             \
    X(9_4)                                                                                                             \
    X(9_5)                                                                                                             \
    X(9_7)                                                                                                             \
    X(9_9)                                                                                                             \
    X(9_10)                                                                                                            \
    X(9_11)                                                                                                            \
    X(9_12)
