/*
 * Gives the tutorial steps names that other code can use, and a table that leads from each name to
 * its pair of chapter and step numbers. GUIDE_STEPS is expanded twice, first into the enumerators
 * of GuideStep and then into kGuideStepRows, so an enumerator's value is also the index of its
 * row. guideStepRow relies on that and finds a row by plain indexing. The list holds selected
 * steps and not each number of a chapter, so a pair of numbers met at run time may have no name
 * here.
 */
#pragma once
// The tutorial's named steps: step c_s of chapter c (`step` c, `schedule` s in the controller), for the
// entry points that screens and the hub hand over to and for the steps at which screens ask whether the
// tutorial takes over. Step c_0_0 is chapter c's prompt away from the home page (it stands at c_0 too);
// StepNull is the tap on such a prompt and stands nowhere.

#include <string_view>

// X(name, chapter, step)
#define GUIDE_STEPS(X)                                                                                                 \
    X(Step0_0, 0, 0)                                                                                                   \
    X(Step0_5, 0, 5)                                                                                                   \
    X(Step1_0, 1, 0)                                                                                                   \
    X(Step2_0, 2, 0)                                                                                                   \
    X(Step2_1, 2, 1)                                                                                                   \
    X(Step2_2, 2, 2)                                                                                                   \
    X(Step2_3, 2, 3)                                                                                                   \
    X(Step2_5, 2, 5)                                                                                                   \
    X(Step2_29, 2, 29)                                                                                                 \
    X(Step3_0, 3, 0)                                                                                                   \
    X(Step3_1, 3, 1)                                                                                                   \
    X(Step3_3, 3, 3)                                                                                                   \
    X(Step3_7, 3, 7)                                                                                                   \
    X(Step3_12, 3, 12)                                                                                                 \
    X(Step3_13, 3, 13)                                                                                                 \
    X(Step3_14, 3, 14)                                                                                                 \
    X(Step4_0, 4, 0)                                                                                                   \
    X(Step5_0, 5, 0)                                                                                                   \
    X(Step5_2, 5, 2)                                                                                                   \
    X(Step5_3, 5, 3)                                                                                                   \
    X(Step5_4, 5, 4)                                                                                                   \
    X(Step6_0, 6, 0)                                                                                                   \
    X(Step6_0_0, 6, 0)                                                                                                 \
    X(Step6_2, 6, 2)                                                                                                   \
    X(Step6_3, 6, 3)                                                                                                   \
    X(Step7_0, 7, 0)                                                                                                   \
    X(Step7_2, 7, 2)                                                                                                   \
    X(Step7_3, 7, 3)                                                                                                   \
    X(Step7_4, 7, 4)                                                                                                   \
    X(Step8_0, 8, 0)                                                                                                   \
    X(Step8_0_0, 8, 0)                                                                                                 \
    X(Step8_2, 8, 2)                                                                                                   \
    X(Step8_3, 8, 3)                                                                                                   \
    X(Step8_8, 8, 8)                                                                                                   \
    X(Step8_9, 8, 9)                                                                                                   \
    X(Step8_10, 8, 10)                                                                                                 \
    X(Step9_0, 9, 0)                                                                                                   \
    X(Step9_0_0, 9, 0)                                                                                                 \
    X(Step9_2, 9, 2)                                                                                                   \
    X(Step9_3, 9, 3)                                                                                                   \
    X(Step9_5, 9, 5)                                                                                                   \
    X(Step9_6, 9, 6)                                                                                                   \
    X(Step9_7, 9, 7)                                                                                                   \
    X(Step9_8, 9, 8)                                                                                                   \
    X(Step10_0, 10, 0)                                                                                                 \
    X(Step10_5, 10, 5)                                                                                                 \
    X(Step10_6, 10, 6)                                                                                                 \
    X(Step10_14, 10, 14)                                                                                               \
    X(Step10_15, 10, 15)                                                                                               \
    X(Step11_0, 11, 0)                                                                                                 \
    X(Step11_0_0, 11, 0)                                                                                               \
    X(Step11_2, 11, 2)                                                                                                 \
    X(Step11_3, 11, 3)                                                                                                 \
    X(Step11_5, 11, 5)                                                                                                 \
    X(Step11_6, 11, 6)                                                                                                 \
    X(Step12_0, 12, 0)                                                                                                 \
    X(Step12_0_0, 12, 0)                                                                                               \
    X(Step13_0, 13, 0)                                                                                                 \
    X(Step13_0_0, 13, 0)                                                                                               \
    X(Step13_2, 13, 2)                                                                                                 \
    X(Step13_3, 13, 3)                                                                                                 \
    X(Step14_0, 14, 0)                                                                                                 \
    X(Step14_2, 14, 2)                                                                                                 \
    X(Step14_3, 14, 3)                                                                                                 \
    X(Step14_5, 14, 5)                                                                                                 \
    X(Step14_6, 14, 6)                                                                                                 \
    X(Step15_0, 15, 0)                                                                                                 \
    X(Step15_5, 15, 5)                                                                                                 \
    X(Step15_6, 15, 6)                                                                                                 \
    X(Step15_14, 15, 14)                                                                                               \
    X(Step15_15, 15, 15)                                                                                               \
    X(Step16_0, 16, 0)                                                                                                 \
    X(Step16_0_0, 16, 0)                                                                                               \
    X(Step16_4, 16, 4)                                                                                                 \
    X(Step16_5, 16, 5)                                                                                                 \
    X(Step16_7, 16, 7)                                                                                                 \
    X(Step16_8, 16, 8)                                                                                                 \
    X(Step17_0, 17, 0)                                                                                                 \
    X(Step17_0_0, 17, 0)                                                                                               \
    X(Step17_2, 17, 2)                                                                                                 \
    X(Step17_3, 17, 3)                                                                                                 \
    X(Step17_6, 17, 6)                                                                                                 \
    X(Step17_11, 17, 11)                                                                                               \
    X(Step17_12, 17, 12)                                                                                               \
    X(Step18_0, 18, 0)                                                                                                 \
    X(Step18_0_0, 18, 0)                                                                                               \
    X(Step18_3, 18, 3)                                                                                                 \
    X(Step18_4, 18, 4)                                                                                                 \
    X(Step19_0, 19, 0)                                                                                                 \
    X(Step19_2, 19, 2)                                                                                                 \
    X(Step19_3, 19, 3)                                                                                                 \
    X(Step20_0, 20, 0)                                                                                                 \
    X(Step20_0_0, 20, 0)                                                                                               \
    X(Step20_2, 20, 2)                                                                                                 \
    X(Step20_3, 20, 3)                                                                                                 \
    X(Step21_0, 21, 0)                                                                                                 \
    X(Step21_1, 21, 1)                                                                                                 \
    X(Step21_2, 21, 2)                                                                                                 \
    X(Step21_7, 21, 7)                                                                                                 \
    X(Step21_8, 21, 8)                                                                                                 \
    X(Step21_10, 21, 10)                                                                                               \
    X(Step21_11, 21, 11)                                                                                               \
    X(Step21_14, 21, 14)                                                                                               \
    X(Step21_15, 21, 15)                                                                                               \
    X(Step22_0, 22, 0)                                                                                                 \
    X(Step22_0_0, 22, 0)                                                                                               \
    X(Step22_2, 22, 2)                                                                                                 \
    X(Step22_3, 22, 3)                                                                                                 \
    X(Step23_0, 23, 0)                                                                                                 \
    X(Step23_0_0, 23, 0)                                                                                               \
    X(Step23_1, 23, 1)                                                                                                 \
    X(Step23_2, 23, 2)                                                                                                 \
    X(Step23_3, 23, 3)                                                                                                 \
    X(Step23_4, 23, 4)                                                                                                 \
    X(Step24_0, 24, 0)                                                                                                 \
    X(Step24_0_0, 24, 0)                                                                                               \
    X(Step24_1, 24, 1)                                                                                                 \
    X(Step24_2, 24, 2)                                                                                                 \
    X(Step24_3, 24, 3)                                                                                                 \
    X(Step24_4, 24, 4)                                                                                                 \
    X(Step25_0, 25, 0)                                                                                                 \
    X(Step25_0_0, 25, 0)                                                                                               \
    X(Step25_1, 25, 1)                                                                                                 \
    X(Step25_2, 25, 2)                                                                                                 \
    X(Step25_3, 25, 3)                                                                                                 \
    X(Step25_4, 25, 4)                                                                                                 \
    X(Step26_0, 26, 0)                                                                                                 \
    X(Step26_0_0, 26, 0)                                                                                               \
    X(Step26_1, 26, 1)                                                                                                 \
    X(Step26_2, 26, 2)                                                                                                 \
    X(StepNull, -1, -1)

// Values count up from 0 in list order and say nothing about the chapter: Step0_5 is 1, Step1_0 is
// 2 and Step2_0 is 3. Adding a step in its sorted place therefore renumbers those after it, so
// store the chapter and schedule, not this value, where a number must outlive a build. A
// value-initialised GuideStep is 0, which is Step0_0 and not StepNull; code that wants "no step"
// has to name StepNull. The byte leaves room for 256 steps at most.
enum class GuideStep : unsigned char {
// Uses the name alone. The two numbers are dropped here and come back in the table, which is why
// the digits inside a name are mere spelling to the compiler: nothing ties Step2_29 to the pair 2,
// 29 except the care taken in writing its row.
#define GUIDE_STEP_ENUM(name, chapter, step) name,
    // Expands to "Step0_0, Step0_5, Step1_0," and so on up to StepNull. Two rows with the same
    // name would fail here as a repeated enumerator, whereas two rows with the same numbers are
    // accepted; the list depends on this for pairs such as Step6_0 and Step6_0_0.
    GUIDE_STEPS(GUIDE_STEP_ENUM)
#undef GUIDE_STEP_ENUM
};

// Links a named step to the numbers it stands for. The way from step to numbers is unique, the way
// back is not: chapter 6 with schedule 0 matches both Step6_0 and Step6_0_0, so a search by
// numbers that stops at the first hit returns Step6_0, the earlier row, and never the prompt away
// from the home page. Code that needs the prompt has to ask for it by name.
struct GuideStepRow {
    // The enumerator, not a number within the chapter; that number is schedule below. It equals
    // the row's index, so a loop over the table can read off the step it has found.
    GuideStep step;
    // The enumerator's spelling as text, which tells apart two steps whose numbers agree, for
    // instance in a log line. It views a string literal, so it stays valid for the whole run and
    // needs no copy.
    std::string_view name;
    // Runs from 0 to 26 for the real steps, and is -1 for StepNull. It is a signed int so that -1
    // can be held and compared directly; using it as an array index needs a test for StepNull
    // first.
    int chapter;
    // The position within the chapter, filled from the list's third column, which the macro calls
    // step. The numbers have gaps: chapter 2 lists 0, 1, 2, 3, 5 and 29, so neither the next
    // schedule nor the length of a chapter can be worked out from neighbouring rows. StepNull has
    // -1 here too, so comparing it with a real position, which is 0 or more, does not match.
    int schedule;
};

// The row X(Step2_29, 2, 29) becomes {GuideStep::Step2_29, "Step2_29", 2, 29} at index 8. Rows run
// by chapter and then by schedule, with a chapter's prompt right after its opening step and
// StepNull at the end, so a scan meets the real steps first. Lookup by enumerator does not need
// this sorting, only that enum and table come from the same list; writing a row by hand outside
// GUIDE_STEPS would shift each row behind it against its enumerator.
inline constexpr GuideStepRow kGuideStepRows[] = {
#define GUIDE_STEP_ROW(name, chapter, step) {GuideStep::name, #name, chapter, step},
    GUIDE_STEPS(GUIDE_STEP_ROW)
#undef GUIDE_STEP_ROW
};

// Returns a reference into the constant table, so nothing is copied, the caller has nothing to
// free and the reference stays valid for the whole run. Each enumerator has a row, StepNull
// included, so there is no failure result to test; a caller that may hold StepNull checks for a
// chapter of -1 instead. guideStepRow(GuideStep::Step3_7), for example, reads index 12 and yields
// chapter 3, schedule 7. With a constant argument the call can also be used in a static_assert or
// as a case label.
constexpr const GuideStepRow& guideStepRow(GuideStep step) {
    // The cast is needed because a scoped enum cannot index an array directly. There is no range
    // test, so the argument has to be one of the listed enumerators: a GuideStep made by casting a
    // number past StepNull would read beyond the table. Numbers that come from outside should be
    // matched against chapter and schedule in the rows, not cast to the enum.
    return kGuideStepRows[static_cast<unsigned>(step)];
}
