// Chapters 22 to 26: the arena ladder from the home page's hotel (22), the three dungeon copies opened from
// the campaign form's entries 6, 7 and 5 and fought once (23 to 25), and the underground palace's four
// explanations and its fight (26), whose end stores the chapter after the last. A step whose screen is not
// open stands at its state without an overlay.
#include "tutorial/GameGuideManage.h"

#include "tutorial/GuideActs.h"

#include "hub/GameHomePage.h"
#include "hub/GameWorld.h"
#include "hub/GuidedModes.h"
#include "hub/ScreenTags.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;
using screen_kit::at;

namespace {

// The town's hotel building.
constexpr int kHotelTag = 2;
// The copy panel's first difficulty row and its fight button.
constexpr int kCopyContentTag = 1;
constexpr int kCopyRowsTag = 1;
constexpr int kFirstRow = 0;
constexpr int kRowFightTag = 0;
// Reply number that openCopyEntry hands to GameGc::show while the copy's panel is awaited.
constexpr int kCopyOpenReply = 10251;
// Reply number awaited by 26_3. The palace screen exists before this reply arrives, unlike a copy
// panel, which is opened by its reply.
constexpr int kPalaceOpenReply = 10740;

Size window() {
    return Director::getInstance()->getWinSize();
}

// Where the speech of a framed hole over a mode screen stands.
Point modeSpeechAt() {
    // The height terms add up to the window height minus 416, so the speech keeps one distance
    // from the top edge on every window. At height 480 the last term is zero and y is 120 - 56 =
    // 64; at height 800 it is 200 - 56 + 240 = 384.
    const Size w = window();
    return Point(w.width / 2, w.height / 4 - 56 + (w.height - 480) * 0.75f);
}

// Only a quarter of the height counts here, so the speech moves less with taller windows than
// modeSpeechAt does. At height 800 a lift of -24 gives y = 176 and a lift of 48 gives 248.
Point palaceSpeechAt(float lift) {
    const Size w = window();
    return Point(w.width / 2, w.height / 4 + lift);
}

// Looked up afresh by each step that needs it, because the page may have gone between two taps.
// Callers take null as "page not open" and stop at their step.
GameHomePage* homePage(GameWorld* hub) {
    return guide_acts::openView<GameHomePage>(hub, screen_tag::GameHomePage);
}

// Returned as a plain Node: step 5 of the copy chapters needs only to know that the panel is
// there, while fightFirstRow casts it to reach the fight.
Node* copyPanel(GameWorld* hub) {
    return hub != nullptr ? hub->getScreen(screen_tag::GameCopyFb) : nullptr;
}

// The explanations 26_4 to 26_7 and the pointer step 26_9 use the result only as a test that the
// palace is open; 26_10 also calls its fight.
GuidedPalace* palace(GameWorld* hub) {
    return guide_acts::openView<GuidedPalace>(hub, screen_tag::GameUndergroundPalace);
}

// Entry n of the campaign form's list: the copy's entry request and the wait for the panel it opens.
void openCopyEntry(GameWorld* hub, int entry) {
    const auto& kids = GameData::getInstance()->copyFb_Kids;
    // Entries count from zero, so entry 7 needs a list of at least eight. The negative test has to
    // come before the cast, which would turn -1 into a huge unsigned index. A null record is
    // refused like an index out of range.
    if (entry < 0 || static_cast<std::size_t>(entry) >= kids.size() ||
        kids[static_cast<std::size_t>(entry)] == nullptr) {
        log("GameGuideManage: the campaign form has no entry %d", entry);
        // Leaving here sends no request and shows no wait, so no wait stays up for a reply that
        // was never asked for. The chapter stands at its step 3 with the forms as they were.
        return;
    }
    // The request carries the record's id, not its position in the list.
    GameApp::send_DownLine_Data_Mod_CopyFB(kids[static_cast<std::size_t>(entry)]->id);
    GameGc::show(kCopyOpenReply);
    guide_acts::closeForms(hub);
}

// The first difficulty row's fight; a full bag sends nothing.
void fightFirstRow(GameWorld* hub) {
    Node* panel = copyPanel(hub);
    // A null panel or a screen of another type fails the cast and nothing is fought. The tag path
    // 1, 1, 0, 0 leads from the panel to the first row's button, which is passed as the sender as
    // if the player had tapped it. The caller gets no result: step 6 of the copy chapters goes on
    // to step 7 and saves either way.
    if (auto* copy = dynamic_cast<GuidedCopyPanel*>(panel))
        copy->onFightCallback(at(panel, {kCopyContentTag, kCopyRowsTag, kFirstRow, kRowFightTag}));
}

} // namespace

// ---- chapter 22 ----

void GameGuideManage::onGuide_22_0_Callback(Object*) {
    begin(22, 0);
    refreshWorld();
    showSpeech("GuideCct_Str_86", menu_selector(GameGuideManage::onGuide_22_1_Callback));
}

void GameGuideManage::onGuide_22_1_Callback(Object*) {
    // The step is entered before the page is looked for, so the early return below leaves the
    // chapter at 22_1 and not at the step before.
    begin(22, 1);
    GameHomePage* home = homePage(refreshWorld());
    if (home == nullptr)
        return;
    // The hotel stands at the town's far end; the player could not scroll to it under the overlay.
    home->scrollToBuilding(kHotelTag);
    // The pointer comes only after the scroll, when the hotel has been brought into view; a tap on
    // it leads to 22_2.
    showPointer(getGuideRect(GuideSlot::HomeHotel), 0, menu_selector(GameGuideManage::onGuide_22_2_Callback));
}

// Runs the page's own hotel handler with the building node as its sender. Nothing here calls 22_3,
// so without an open page or a reply the chapter stays at this step.
void GameGuideManage::onGuide_22_2_Callback(Object*) {
    begin(22, 2);
    // The ladder's reply opens the arena, whose construction hands over to 22_3.
    if (GameHomePage* home = homePage(refreshWorld()))
        home->onHotelCallback(screen_kit::child(home->town(), kHotelTag));
}

void GameGuideManage::onGuide_22_3_Callback(Object*) {
    begin(22, 3);
    refreshWorld();
    showFramed(getGuideRect(GuideSlot::ArenaOpponents), "GuideCct_Str_87", modeSpeechAt(),
               menu_selector(GameGuideManage::onGuide_22_4_Callback));
}

void GameGuideManage::onGuide_22_4_Callback(Object*) {
    begin(22, 4);
    // The number stored is the chapter to run next, not the one just finished. It is stored only
    // once the arena's explanation has been tapped away.
    saveChapter(23);
}

// ---- chapters 23 to 25: one copy each, the same chain on another entry, slots and texts ----

#define GAME_GUIDE_COPY_CHAPTER(c, entry, openKey, rowsKey, formSlot, rowsSlot, firstRowSlot)                          \
    void GameGuideManage::onGuide_##c##_0_Callback(Object*) {                                                          \
        begin(c, 0);                                                                                                   \
        refreshWorld();                                                                                                \
        showPointerSpeech(bottomBarBox(2), 90, "GuideCct_Str_" #openKey,                                               \
                          menu_selector(GameGuideManage::onGuide_##c##_1_Callback));                                   \
    }                                                                                                                  \
    void GameGuideManage::onGuide_##c##_1_Callback(Object*) {                                                          \
        begin(c, 1);                                                                                                   \
        /* The form's opening slide ends in the hub's hook, which hands over to c_2. */                                \
        refreshWorld();                                                                                                \
        openDungeonMenu();                                                                                             \
    }                                                                                                                  \
    void GameGuideManage::onGuide_##c##_2_Callback(Object*) {                                                          \
        begin(c, 2);                                                                                                   \
        refreshWorld();                                                                                                \
        showPointer(getGuideRect(GuideSlot::formSlot), 0, menu_selector(GameGuideManage::onGuide_##c##_3_Callback));   \
    }                                                                                                                  \
    void GameGuideManage::onGuide_##c##_3_Callback(Object*) {                                                          \
        begin(c, 3);                                                                                                   \
        /* The panel's construction hands over to c_4. */                                                              \
        openCopyEntry(refreshWorld(), entry);                                                                          \
    }                                                                                                                  \
    void GameGuideManage::onGuide_##c##_4_Callback(Object*) {                                                          \
        begin(c, 4);                                                                                                   \
        refreshWorld();                                                                                                \
        showFramed(getGuideRect(GuideSlot::rowsSlot), "GuideCct_Str_" #rowsKey, modeSpeechAt(),                        \
                   menu_selector(GameGuideManage::onGuide_##c##_5_Callback));                                          \
    }                                                                                                                  \
    void GameGuideManage::onGuide_##c##_5_Callback(Object*) {                                                          \
        begin(c, 5);                                                                                                   \
        if (copyPanel(refreshWorld()) == nullptr)                                                                      \
            return;                                                                                                    \
        showPointer(getGuideRect(GuideSlot::firstRowSlot), 0,                                                          \
                    menu_selector(GameGuideManage::onGuide_##c##_6_Callback));                                         \
    }                                                                                                                  \
    void GameGuideManage::onGuide_##c##_6_Callback(Object*) {                                                          \
        begin(c, 6);                                                                                                   \
        fightFirstRow(refreshWorld());                                                                                 \
        onGuide_##c##_7_Callback(nullptr);                                                                             \
    }                                                                                                                  \
    void GameGuideManage::onGuide_##c##_7_Callback(Object*) {                                                          \
        begin(c, 7);                                                                                                   \
        saveChapter((c) + 1);                                                                                          \
    }

// For chapter 23 this yields onGuide_23_0_Callback to onGuide_23_7_Callback, the texts
// GuideCct_Str_89 and GuideCct_Str_90, entry 6 of the campaign list and a final saveChapter(24).
// The chapter and the text keys must be written as bare numbers: they are pasted or turned into
// strings unexpanded, so a named constant would put its own name there. Taps lead from step 0 to
// 1, 2 to 3, 4 to 5 and 5 to 6, and step 6 calls 7 itself; steps 1 and 3 end without a successor
// and rely on the screens' hooks.
GAME_GUIDE_COPY_CHAPTER(23, 6, 89, 90, CampaignFormCopy6, CopyRows23_4, CopyFirstRow23_5)
GAME_GUIDE_COPY_CHAPTER(24, 7, 92, 93, CampaignFormCopy7, CopyRows24_4, CopyFirstRow24_5)
GAME_GUIDE_COPY_CHAPTER(25, 5, 95, 96, CampaignFormCopy5, CopyRows25_4, CopyFirstRow25_5)
#undef GAME_GUIDE_COPY_CHAPTER

// ---- chapter 26 ----

void GameGuideManage::onGuide_26_0_Callback(Object*) {
    begin(26, 0);
    refreshWorld();
    showPointerSpeech(bottomBarBox(2), 90, "GuideCct_Str_98", menu_selector(GameGuideManage::onGuide_26_1_Callback));
}

void GameGuideManage::onGuide_26_1_Callback(Object*) {
    begin(26, 1);
    // The form's opening slide ends in the hub's hook, which hands over to 26_2.
    refreshWorld();
    openDungeonMenu();
}

void GameGuideManage::onGuide_26_2_Callback(Object*) {
    begin(26, 2);
    refreshWorld();
    showPointer(getGuideRect(GuideSlot::CampaignFormPalace), 0, menu_selector(GameGuideManage::onGuide_26_3_Callback));
}

// Differs from step 3 of the copy chapters: the palace is built by this call, so the step goes on
// to 26_4 itself instead of leaving that to a hook.
void GameGuideManage::onGuide_26_3_Callback(Object*) {
    begin(26, 3);
    GameWorld* hub = refreshWorld();
    // Tested before the wait is shown, so without a hub no wait is left standing for a request
    // that was not sent.
    if (hub == nullptr)
        return;
    // The palace is built at once, so its boxes are there for the explanations; its floors come with 10740.
    hub->gotoUndergroundPalace();
    GameGc::show(kPalaceOpenReply);
    GameApp::send_UndergroundPalace_Open();
    // The campaign form opened in 26_1 is put away before 26_4 frames a part of the palace.
    guide_acts::closeForms(hub);
    // Must follow gotoUndergroundPalace: 26_4 looks the palace up again and would stop without an
    // overlay if it were not there yet.
    onGuide_26_4_Callback(nullptr);
}

void GameGuideManage::onGuide_26_4_Callback(Object*) {
    begin(26, 4);
    if (palace(refreshWorld()) == nullptr)
        return;
    showFramed(getGuideRect(GuideSlot::PalaceFloorPanel), "GuideCct_Str_99", palaceSpeechAt(-24),
               menu_selector(GameGuideManage::onGuide_26_5_Callback));
}

void GameGuideManage::onGuide_26_5_Callback(Object*) {
    begin(26, 5);
    if (palace(refreshWorld()) == nullptr)
        return;
    showFramed(getGuideRect(GuideSlot::PalaceFloorPanelLower), "GuideCct_Str_100", palaceSpeechAt(-24),
               menu_selector(GameGuideManage::onGuide_26_6_Callback));
}

void GameGuideManage::onGuide_26_6_Callback(Object*) {
    begin(26, 6);
    if (palace(refreshWorld()) == nullptr)
        return;
    showFramed(getGuideRect(GuideSlot::PalaceFloorReward), "GuideCct_Str_101", palaceSpeechAt(-24),
               menu_selector(GameGuideManage::onGuide_26_7_Callback));
}

void GameGuideManage::onGuide_26_7_Callback(Object*) {
    begin(26, 7);
    if (palace(refreshWorld()) == nullptr)
        return;
    // The lift is 48 here instead of the -24 of the three explanations before, which puts the
    // speech 72 higher while the bottom bar is framed.
    showFramed(getGuideRect(GuideSlot::PalaceBottomBar), "GuideCct_Str_102", palaceSpeechAt(48),
               menu_selector(GameGuideManage::onGuide_26_8_Callback));
}

// A plain speech frames nothing on the palace, so this step does not ask whether it is open. If it
// has been closed, the chapter stops one step later, at 26_9.
void GameGuideManage::onGuide_26_8_Callback(Object*) {
    begin(26, 8);
    showSpeech("GuideCct_Str_103", menu_selector(GameGuideManage::onGuide_26_9_Callback));
}

void GameGuideManage::onGuide_26_9_Callback(Object*) {
    begin(26, 9);
    if (palace(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::PalaceFight), 0, menu_selector(GameGuideManage::onGuide_26_10_Callback));
}

// Unlike the steps before, a missing palace does not hold the chapter here: the fight is skipped
// and 26_11 still runs.
void GameGuideManage::onGuide_26_10_Callback(Object*) {
    begin(26, 10);
    // The fight ignores its sender; a full bag sends nothing and the tutorial still ends.
    if (GuidedPalace* open = palace(refreshWorld()))
        open->onFightCallback(nullptr);
    onGuide_26_11_Callback(nullptr);
}

void GameGuideManage::onGuide_26_11_Callback(Object*) {
    begin(26, 11);
    // No chapter follows, so the finished mark is stored where the earlier chapters store the next
    // number.
    saveChapter(kFinishedChapter);
}
