/*
 * Describes a tutorial chapter as data and generates the member functions that go with it.
 * GUIDE_SEAT_STEPS(c) defines nineteen GameGuideManage handlers, each forwarding to seatChain with
 * kSeatChapter<c> and its own step number, and GUIDE_SEAT_SELECTORS(c) lists the same nineteen as
 * an initialiser for `steps`. An overlay that carries steps[n] as its callback therefore re-enters
 * the shared chain at step n of the right chapter. Both the kSeatChapter<c> object and the
 * handlers' declarations in GameGuideManage have to be visible where the macros are expanded.
 */
#pragma once
// Chapters 10 and 15 run one chain: seat a card from the picker, strengthen it and go home. They differ only
// in what this holds; `steps` are the chapter's own step operations, 0 to 18, which the chain's overlays and
// hand-overs name.

#include "model/GuideSlot.h"

#include "engine/Selectors.h"

// An aggregate, so a chapter can be filled from a brace list in declaration order. Moving a field
// changes the meaning of a positional initialiser, and two boxes swapped that way still compile
// because they share a type.
struct GuideSeatChapter {
    // One more than the last step number, 18. A further step needs this count, a GUIDE_SEAT_STEP
    // line and a selector line changed together.
    static constexpr int kSteps = 19;

    int chapter = 0;
    int seat = 0;
    // The chapter stored once the card is seated.
    int savedChapter = 0;
    // The empty braces give the slot a defined starting value even when GuideSlot is a plain
    // struct without initialisers of its own.
    GuideSlot seatBox{};
    GuideSlot firstCardBox{};
    GuideSlot confirmBox{};
    GuideSlot strengthenCardBox{};
    GuideSlot autoAddBox{};
    GuideSlot strengthenConfirmBox{};
    // The speeches of steps 0, 3, 10 and 17.
    const char* speeches[4] = {};
    // Indexed by step number: entry n has to be the handler that passes n to seatChain. A list
    // with too few entries still compiles and leaves the tail null, while one with too many is
    // rejected by the compiler.
    engine::SEL_MenuHandler steps[kSteps] = {};
};

// One step operation of such a chapter: `onGuide_<c>_<n>_Callback` runs step n of kSeatChapter<c>.
#define GUIDE_SEAT_STEP(c, n)                                                                                          \
    void GameGuideManage::onGuide_##c##_##n##_Callback(engine::Object*) {                                              \
        seatChain(kSeatChapter##c, n);                                                                                 \
    }
// The argument is pasted into identifiers, so it has to be a bare number: GUIDE_SEAT_STEPS(10)
// defines onGuide_10_0_Callback to onGuide_10_18_Callback, and each of them passes kSeatChapter10.
// These are ordinary, non-inline definitions, so expand it at namespace scope in a single source
// file per chapter.
#define GUIDE_SEAT_STEPS(c)                                                                                            \
    GUIDE_SEAT_STEP(c, 0)                                                                                              \
    GUIDE_SEAT_STEP(c, 1)                                                                                              \
    GUIDE_SEAT_STEP(c, 2)                                                                                              \
    GUIDE_SEAT_STEP(c, 3)                                                                                              \
    GUIDE_SEAT_STEP(c, 4)                                                                                              \
    GUIDE_SEAT_STEP(c, 5)                                                                                              \
    GUIDE_SEAT_STEP(c, 6)                                                                                              \
    GUIDE_SEAT_STEP(c, 7)                                                                                              \
    GUIDE_SEAT_STEP(c, 8)                                                                                              \
    GUIDE_SEAT_STEP(c, 9)                                                                                              \
    GUIDE_SEAT_STEP(c, 10)                                                                                             \
    GUIDE_SEAT_STEP(c, 11)                                                                                             \
    GUIDE_SEAT_STEP(c, 12)                                                                                             \
    GUIDE_SEAT_STEP(c, 13)                                                                                             \
    GUIDE_SEAT_STEP(c, 14)                                                                                             \
    GUIDE_SEAT_STEP(c, 15)                                                                                             \
    GUIDE_SEAT_STEP(c, 16)                                                                                             \
    GUIDE_SEAT_STEP(c, 17)                                                                                             \
    GUIDE_SEAT_STEP(c, 18)
// Expands to a braced list whose position is the step number: with 15, index 7 holds
// onGuide_15_7_Callback. All the handlers share one signature, so two swapped lines would compile
// and send an overlay's tap to the wrong step.
#define GUIDE_SEAT_SELECTORS(c)                                                                                        \
    {                                                                                                                  \
        menu_selector(GameGuideManage::onGuide_##c##_0_Callback),                                                      \
            menu_selector(GameGuideManage::onGuide_##c##_1_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_2_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_3_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_4_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_5_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_6_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_7_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_8_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_9_Callback),                                                  \
            menu_selector(GameGuideManage::onGuide_##c##_10_Callback),                                                 \
            menu_selector(GameGuideManage::onGuide_##c##_11_Callback),                                                 \
            menu_selector(GameGuideManage::onGuide_##c##_12_Callback),                                                 \
            menu_selector(GameGuideManage::onGuide_##c##_13_Callback),                                                 \
            menu_selector(GameGuideManage::onGuide_##c##_14_Callback),                                                 \
            menu_selector(GameGuideManage::onGuide_##c##_15_Callback),                                                 \
            menu_selector(GameGuideManage::onGuide_##c##_16_Callback),                                                 \
            menu_selector(GameGuideManage::onGuide_##c##_17_Callback),                                                 \
            menu_selector(GameGuideManage::onGuide_##c##_18_Callback),                                                 \
    }
