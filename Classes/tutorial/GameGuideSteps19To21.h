/*
 * Supplies two lists of step numbers as X-macros: a user passes in the name of a one-argument
 * macro, and the list applies it to one number after another. Nothing is declared or stored here;
 * code appears only where a list is expanded, so the same numbers can drive declarations,
 * enumerators or tables without being retyped. The two lists overlap on purpose: the entry list is
 * a subset of the full one, with 20_3 standing in both. A user that expands both with the same X
 * therefore gets the entry steps twice, while the full list alone already covers the chapters.
 */
#pragma once
// The step operations of the tutorial chapters 19 to 21 (GameGuideChapters19To21.cpp): chapter 19 never
// runs, chapter 20 leads through crafting, chapter 21 through the item popup and refine.
// GAME_GUIDE_STEPS_19_TO_21 lists every operation; GAME_GUIDE_ENTRIES_19_TO_21 those that triggers and
// screens hand over to (GuideStep::Step<n>).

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
    X(20_8)                                                                                                            \
    X(21_0)                                                                                                            \
    X(21_1)                                                                                                            \
    X(21_2)                                                                                                            \
    X(21_3)                                                                                                            \
    X(21_4)                                                                                                            \
    X(21_5)                                                                                                            \
    X(21_6)                                                                                                            \
    X(21_7)                                                                                                            \
    X(21_8)                                                                                                            \
    X(21_9)                                                                                                            \
    X(21_10)                                                                                                           \
    X(21_11)                                                                                                           \
    X(21_12)                                                                                                           \
    X(21_13)                                                                                                           \
    X(21_14)                                                                                                           \
    X(21_15)                                                                                                           \
    X(21_16)

// Each number here must also stand in GAME_GUIDE_STEPS_19_TO_21, since an entry is one of those
// operations reached by name; a number added only here would have no counterpart in the full list.
// The argument is a bare token such as 21_11, which is no identifier by itself, so X has to paste
// or stringize it: Step##n yields Step21_11. Numbers need not be consecutive, as 19_0 is followed
// directly by 19_3, so neither list can be replaced by counting from a first step to a last.
// Removing a number here leaves the operation itself in the full list.
#define GAME_GUIDE_ENTRIES_19_TO_21(X)                                                                                 \
    X(19_0)                                                                                                            \
    X(19_3)                                                                                                            \
    X(20_0)                                                                                                            \
    X(20_3)                                                                                                            \
    X(21_0)                                                                                                            \
    X(21_2)                                                                                                            \
    X(21_8)                                                                                                            \
    X(21_11)                                                                                                           \
    X(21_15)
