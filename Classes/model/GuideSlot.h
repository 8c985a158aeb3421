/*
 * Builds an enum and a lookup table from one macro list, so a slot's number, its name and the
 * screen that fills it cannot drift apart. GUIDE_SLOTS is expanded twice, each time with a
 * different macro for X: first into the enumerators of GuideSlot, then into the rows of
 * kGuideSlotRows. Since both expansions walk the list in the same order, row n of the table
 * describes the enumerator with value n, and slotIndex turns an enumerator into that n. All of it
 * is settled at compile time, and the header holds no mutable state.
 */
#pragma once
// The tutorial's 116 target slots: each holds the world box of one widget that a step points at, and one
// screen stores it there. A row names the slot after its widget (with the step that reads it where several
// slots hold the same widget) and names the screen that fills it: "tutorial" for the boxes the steps
// compute themselves, "" for a slot nobody fills. The order of the rows is the slot number.

#include <array>
#include <cstddef>
#include <string_view>

// X(name, screen)
#define GUIDE_SLOTS(X)                                                                                                 \
    X(Unused0, "")                                                                                                     \
    X(CampaignFormCampaign2_2, "GameWorld")                                                                            \
    X(FirstCampaignChapter2_4, "GameWorldCopyFB")                                                                      \
    X(Unused3, "")                                                                                                     \
    X(Unused4, "")                                                                                                     \
    X(HireFirstMercenary, "GameHire")                                                                                  \
    X(HireFormationButton, "GameHire")                                                                                 \
    X(Unused7, "")                                                                                                     \
    X(EmbattleCandidateToSeat3, "GameEmbattle")                                                                        \
    X(EmbattleSeat1ToSeat3, "GameEmbattle")                                                                            \
    X(EmbattleFightButton, "GameEmbattle")                                                                             \
    X(Unused11, "")                                                                                                    \
    X(Unused12, "")                                                                                                    \
    X(Unused13, "")                                                                                                    \
    X(FirstCampaignChapter3_0, "GameWorldCopyFB")                                                                      \
    X(Unused15, "")                                                                                                    \
    X(SectionFightButton3_2, "tutorial")                                                                               \
    X(Unused17, "")                                                                                                    \
    X(TaskScreen18, "GameTask")                                                                                        \
    X(BattleSpeedButton, "GameBattle")                                                                                 \
    X(TaskScreen20, "GameTask")                                                                                        \
    X(Unused21, "")                                                                                                    \
    X(BattleAutoButton, "GameBattle")                                                                                  \
    X(RewardTipSure, "GameWorld")                                                                                      \
    X(BattleFightButton, "GameBattle")                                                                                 \
    X(LineupWear4_5, "GameTroops")                                                                                     \
    X(LineupStrengthenAll4_9, "GameTroops")                                                                            \
    X(LineupOrderButton, "GameTroops")                                                                                 \
    X(LineupLargeCard, "GameTroops")                                                                                   \
    X(Unused29, "")                                                                                                    \
    X(Unused30, "")                                                                                                    \
    X(CampaignFormCampaign5_3, "GameWorld")                                                                            \
    X(CurrentCampaignChapter5_5, "GameWorldCopyFB")                                                                    \
    X(SectionFightButton5_7, "tutorial")                                                                               \
    X(HomeRewardCentre, "GameHomePage")                                                                                \
    X(RewardCentreReceiveAll, "GameRewardCentre")                                                                      \
    X(Unused36, "")                                                                                                    \
    X(CampaignFormCampaign7_3, "GameWorld")                                                                            \
    X(CurrentCampaignChapter7_5, "GameWorldCopyFB")                                                                    \
    X(SectionFightButton7_7, "tutorial")                                                                               \
    X(HomeNextTarget, "GameHomePage")                                                                                  \
    X(NextTargetPanel, "GameExplain")                                                                                  \
    X(NextTargetClose, "GameExplain")                                                                                  \
    X(CampaignFormCampaign8_9, "GameWorld")                                                                            \
    X(CurrentCampaignChapter8_11, "GameWorldCopyFB")                                                                   \
    X(SectionFightButton8_13, "tutorial")                                                                              \
    X(HomeTavern9_1, "GameHomePage")                                                                                   \
    X(TavernCommonRecruit9_3, "GameTavern")                                                                            \
    X(TavernResultExit9_6, "GameTavern")                                                                               \
    X(TavernRecruitPanel1, "GameTavern")                                                                               \
    X(TavernRecruitPanel2, "GameTavern")                                                                               \
    X(LineupSeat2, "GameTroops")                                                                                       \
    X(PickerFirstCard10_6, "GameAddition")                                                                             \
    X(PickerConfirm10_7, "GameAddition")                                                                               \
    X(LineupStrengthenCard10_11, "GameTroops")                                                                         \
    X(StrengthenAutoAdd10_13, "GameCIntensify")                                                                        \
    X(StrengthenConfirm10_15, "GameCIntensify")                                                                        \
    X(PickerConfirmUnread10, "GameAddition")                                                                           \
    X(Unused58, "")                                                                                                    \
    X(HomeJar, "GameHomePage")                                                                                         \
    X(JarAgain, "GameHomePage")                                                                                        \
    X(JarClose, "GameHomePage")                                                                                        \
    X(LineupWear12_4, "GameTroops")                                                                                    \
    X(LineupStrengthenAll12_8, "GameTroops")                                                                           \
    X(HomeMonthCard, "GameHomePage")                                                                                   \
    X(MonthCardPanel, "GameActivity")                                                                                  \
    X(MonthCardClaim, "GameActivity")                                                                                  \
    X(HomeTavern14_1, "GameHomePage")                                                                                  \
    X(TavernCommonRecruit14_3, "GameTavern")                                                                           \
    X(TavernResultExit14_6, "GameTavern")                                                                              \
    X(LineupSeat3, "GameTroops")                                                                                       \
    X(PickerFirstCard15_6, "GameAddition")                                                                             \
    X(PickerConfirm15_7, "GameAddition")                                                                               \
    X(LineupStrengthenCard15_11, "GameTroops")                                                                         \
    X(StrengthenAutoAdd15_13, "GameCIntensify")                                                                        \
    X(StrengthenConfirm15_15, "GameCIntensify")                                                                        \
    X(PickerConfirmUnread15, "GameAddition")                                                                           \
    X(Unused77, "")                                                                                                    \
    X(HomeEvents, "GameHomePage")                                                                                      \
    X(CardFlipRefresh, "GameActivity")                                                                                 \
    X(CardFlipStart, "GameActivity")                                                                                   \
    X(CardFlipCard3, "GameActivity")                                                                                   \
    X(ArenaFormPlunder, "GameWorld")                                                                                   \
    X(RobCompound, "GameRob")                                                                                          \
    X(RobDiskTopFragment, "GameRob")                                                                                   \
    X(RobFirstOpponent, "GameRob")                                                                                     \
    X(LineupEvolve, "GameTroops")                                                                                      \
    X(EvolvePreview, "GameCEvolve")                                                                                    \
    X(EvolveConfirm, "GameCEvolve")                                                                                    \
    X(CampaignFormCampaign19_3, "GameWorld")                                                                           \
    X(UnwrittenChapter19, "")                                                                                          \
    X(HomeForge, "GameHomePage")                                                                                       \
    X(CompoundSign, "GameCompound")                                                                                    \
    X(LineupWear21_3, "GameTroops")                                                                                    \
    X(LineupEquipmentSlot3, "GameTroops")                                                                              \
    X(GoodsRefineButton, "GameGoodsDetail")                                                                            \
    X(RefinePreview, "GameRefine")                                                                                     \
    X(RefineMaterialBox, "GameRefine")                                                                                 \
    X(RefineFirstMaterial, "GameRefine")                                                                               \
    X(HomeHotel, "GameHomePage")                                                                                       \
    X(ArenaOpponents, "GameAthletics")                                                                                 \
    X(CampaignFormCopy6, "GameWorld")                                                                                  \
    X(CopyRows23_4, "GameCopyFb")                                                                                      \
    X(CopyFirstRow23_5, "GameCopyFb")                                                                                  \
    X(CampaignFormCopy7, "GameWorld")                                                                                  \
    X(CopyRows24_4, "GameCopyFb")                                                                                      \
    X(CopyFirstRow24_5, "GameCopyFb")                                                                                  \
    X(CampaignFormCopy5, "GameWorld")                                                                                  \
    X(CopyRows25_4, "GameCopyFb")                                                                                      \
    X(CopyFirstRow25_5, "GameCopyFb")                                                                                  \
    X(CampaignFormPalace, "GameWorld")                                                                                 \
    X(PalaceFloorPanel, "GameUndergroundPalace")                                                                       \
    X(PalaceFloorPanelLower, "GameUndergroundPalace")                                                                  \
    X(PalaceFloorReward, "GameUndergroundPalace")                                                                      \
    X(PalaceBottomBar, "GameUndergroundPalace")                                                                        \
    X(PalaceFight, "GameUndergroundPalace")

// The enumerators carry no explicit values, so they count up from 0 in list order: Unused0 is 0,
// HireFirstMercenary is 5 and PalaceFight, the last, is 115. A row put in the middle raises the
// number of each slot after it, which matters wherever a slot is kept or passed as a plain number.
// One byte holds values up to 255, and an enumerator beyond that would not compile.
enum class GuideSlot : unsigned char {
// Keeps the name and drops the screen, which the enum has no use for. The comma after each name
// also follows the last one, which C++ allows in an enumerator list.
#define GUIDE_SLOT_ENUM(name, screen) name,
    // Expands to "Unused0, CampaignFormCampaign2_2, FirstCampaignChapter2_4," and so on. The list
    // is a single macro held together by the backslash at the end of each row: a row without one
    // ends the list early, and a line comment placed inside a row would swallow the rows that
    // follow, because lines are joined before comments are removed.
    GUIDE_SLOTS(GUIDE_SLOT_ENUM)
#undef GUIDE_SLOT_ENUM
};

// One line of the list in a form code can read at run time, for example to log a slot or to find
// the slots that belong to a given screen. The table below fills the fields by position, so their
// order here has to match the order in GUIDE_SLOT_ROW; swapping name and screen would still
// compile, as both have the same type.
struct GuideSlotRow {
    // Equal to the row's own index in kGuideSlotRows. It is stored all the same so that a loop
    // over the rows can get the enumerator without casting a counter back to GuideSlot.
    GuideSlot slot;
    // The enumerator's exact spelling, made from the same token, so renaming a slot in the list
    // changes this text too. It points into a string literal, which lives as long as the program,
    // so copies of the view stay valid.
    std::string_view name;
    // Test this for emptiness to learn whether a slot is filled, and do not go by the name:
    // UnwrittenChapter19 has no screen although it is not called Unused, while
    // PickerConfirmUnread10 and PickerConfirmUnread15 do have one, GameAddition. The value
    // "tutorial" is not a screen class; it marks the four SectionFightButton slots. The text is
    // free-form to the compiler, so a misspelt screen builds without complaint and would only show
    // up in a comparison.
    std::string_view screen;
};

// The second expansion of the list. The row X(HomeJar, "GameHomePage") becomes
// {GuideSlot::HomeJar, "HomeJar", "GameHomePage"}, where # turns the name into text. It sits at
// index 59, the value of GuideSlot::HomeJar, so kGuideSlotRows[slotIndex(slot)] finds a row
// without a search. Being inline, the table is one object shared by the source files that include
// the header, and being constexpr, it can be used in compile-time checks and needs no start-up
// code.
inline constexpr GuideSlotRow kGuideSlotRows[] = {
#define GUIDE_SLOT_ROW(name, screen) {GuideSlot::name, #name, screen},
    GUIDE_SLOTS(GUIDE_SLOT_ROW)
#undef GUIDE_SLOT_ROW
};

// Taken from the table and not written by hand, so it follows the list. As a constant expression
// it can size an array with one element per slot, whose valid indices are then 0 to 115.
inline constexpr std::size_t kGuideSlotCount = std::size(kGuideSlotRows);
// Stops the build when a row is added or lost, so the number has to be changed on purpose along
// with the list. It sees the count alone: two swapped rows, or one row removed and another added
// elsewhere, still pass, though they renumber slots. The digits in the Unused names help there,
// since each equals its row's position: Unused58 has to stay at index 58 and Unused77 at 77.
static_assert(kGuideSlotCount == 116, "the tutorial reads 116 slots");

// The single place for the conversion, needed because a scoped enum does not turn into an integer
// by itself. For the named slots the result is below kGuideSlotCount, so it can index the table or
// an array of that size with no further check. A GuideSlot cast from an arbitrary byte, say 200,
// passes through unchanged and would lie outside both.
constexpr std::size_t slotIndex(GuideSlot slot) {
    // Widens the one-byte value without changing it: GuideSlot::EmbattleFightButton gives 10.
    return static_cast<std::size_t>(slot);
}
