/*
 * Runs the tutorial as a chapter and a step number held in one shared controller. A step calls
 * begin to drop the old overlay and record its numbers, then a show method fills a Guidance
 * record, and makeGuide puts it on the hub's form layer under a single tag. Screens take part
 * through enter, takesOverAt and holdAt, and store the boxes of their buttons in slots that later
 * steps read. Saving a chapter writes it both locally and to the server; skipping moves to the
 * next chapter, and cut_over_guide decides whether that starts at once.
 */
#include "tutorial/GameGuideManage.h"

#include "tutorial/GameGuide.h"

#include "hub/GameWorld.h"
#include "hub/GuidedScreens.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "app/GameRes.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/Hero.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Holds the one reference that new gives, until purgeInstance releases it. A later getInstance
// makes a fresh controller with no memory of the running step.
GameGuideManage* s_instance = nullptr;

constexpr const char* kLoginFile = "loginsrv.bin";
// The battle's result screen under its content layer.
constexpr int kBattleContentTag = 1;
// The result screen is found as battle, child 1, child 4.
constexpr int kResultTag = 4;
constexpr int kCampaignChannel = 0;
constexpr float kPromptHomeAngle = -45.0f;
constexpr int kPointerHand = 1038;
constexpr float kBobSeconds = 0.1f;
constexpr float kBob = 4;
// Speeches of the chapters up to this one have the guide's own portrait and name.
constexpr int kLastEarlyChapter = 3;
// Used up to chapter 3; from chapter 4 on the portrait id is 0.
constexpr int kEarlyPortrait = 1000;

// Gives 0 without a hero. In cut_over_guide that still lets chapter 1 start, but not chapter 3,
// which needs level 1, or chapter 4, which needs level 2.
int heroLevel() {
    const Hero* hero = GameData::getInstance()->hero.get();
    return hero != nullptr ? hero->level : 0;
}

} // namespace

GameGuideManage* GameGuideManage::getInstance() {
    if (!s_instance)
        s_instance = new GameGuideManage();
    return s_instance;
}

void GameGuideManage::purgeInstance() {
    if (!s_instance)
        return;
    // The model must not keep reaching a controller that is gone.
    if (TutorialGuideSeam::get() == s_instance)
        TutorialGuideSeam::set(nullptr);
    // Released only after the seam is cleared, so the seam cannot hand out a freed pointer. A seam
    // set to another object is left alone.
    s_instance->release();
    s_instance = nullptr;
}

void GameGuideManage::setGuideRect(GuideSlot slot, const engine::Rect& rect) {
    // A slot can be made from any number by a cast, so the index is checked before it reaches the
    // array. Reading a bad slot gives an empty box.
    if (slotIndex(slot) >= kGuideSlotCount) {
        engine::log("GameGuideManage: guide slot %zu out of range; hint: name a GuideSlot", slotIndex(slot));
        return;
    }
    m_guideRect[slotIndex(slot)] = rect;
}

engine::Rect GameGuideManage::getGuideRect(GuideSlot slot) const {
    if (slotIndex(slot) >= kGuideSlotCount)
        return engine::Rect();
    return m_guideRect[slotIndex(slot)];
}

bool GameGuideManage::takesOverAt(GuideStep step) const {
    const GuideStepRow& row = guideStepRow(step);
    // All three must agree: a matching chapter and step do not count while guiding is off.
    return m_isGuide != 0 && m_step == row.chapter && m_schedule == row.schedule;
}

// Sets the state without touching the overlay, whereas begin removes it. Use it to mark a step
// before the screen for it is opened.
void GameGuideManage::holdAt(GuideStep step) {
    const GuideStepRow& row = guideStepRow(step);
    m_step = row.chapter;
    m_schedule = row.schedule;
    m_isGuide = 1;
}

bool GameGuideManage::iContinueGuideDue() const {
    // The steps at which the resume hook starts the next step.
    static constexpr GuideStep kDue[] = {GuideStep::Step2_5, GuideStep::Step3_0, GuideStep::Step3_1, GuideStep::Step3_3,
                                         GuideStep::Step3_12};
    // These must stay the same steps that iContinueGuide handles below, so that being due and
    // being taken up agree when no hook is set.
    for (GuideStep due : kDue) {
        if (takesOverAt(due))
            return true;
    }
    return false;
}

bool GameGuideManage::iContinueGuide() {
    // A hook replaces the whole decision: the steps below are not looked at, whatever it returns.
    if (m_resumeHook)
        return m_resumeHook();
    // The second scripted battle is playing: its screens hand over, nothing more.
    if (takesOverAt(GuideStep::Step2_5))
        return true;
    // Each branch returns at once, because the step it calls changes the recorded numbers and a
    // later test could match the new ones.
    if (takesOverAt(GuideStep::Step3_0)) {
        onGuide_3_0_Callback(nullptr);
        return true;
    }
    // Steps 3_1, 3_3 and 3_12 are already done when the player comes back, so the one after is
    // started. Only 3_0 is run again itself.
    if (takesOverAt(GuideStep::Step3_1)) {
        onGuide_3_2_Callback(nullptr);
        return true;
    }
    if (takesOverAt(GuideStep::Step3_3)) {
        onGuide_3_4_Callback(nullptr);
        return true;
    }
    if (takesOverAt(GuideStep::Step3_12)) {
        onGuide_3_13_Callback(nullptr);
        return true;
    }
    return false;
}

void GameGuideManage::enter(GuideStep step, engine::Object* sender) {
    // Maps a step to its handler. A step with no case here ends in the log line at the bottom and
    // changes nothing.
    switch (step) {
    case GuideStep::Step0_0:
        return onGuide_0_0_Callback(sender);
    case GuideStep::Step0_5:
        return onGuide_0_5_Callback(sender);
    case GuideStep::Step1_0:
        return onGuide_1_0_Callback(sender);
    case GuideStep::Step2_0:
        return onGuide_2_0_Callback(sender);
    case GuideStep::Step2_1:
        return onGuide_2_1_Callback(sender);
    case GuideStep::Step2_2:
        return onGuide_2_2_Callback(sender);
    case GuideStep::Step2_3:
        return onGuide_2_3_Callback(sender);
    case GuideStep::Step2_5:
        return onGuide_2_5_Callback(sender);
    case GuideStep::Step3_0:
        return onGuide_3_0_Callback(sender);
    case GuideStep::Step3_1:
        return onGuide_3_1_Callback(sender);
    case GuideStep::Step3_3:
        return onGuide_3_3_Callback(sender);
    case GuideStep::Step3_7:
        return onGuide_3_7_Callback(sender);
    case GuideStep::Step3_12:
        return onGuide_3_12_Callback(sender);
    case GuideStep::Step3_13:
        return onGuide_3_13_Callback(sender);
    case GuideStep::Step3_14:
        return onGuide_3_14_Callback(sender);
    case GuideStep::StepNull:
        return onGuide_Null_Callback(sender);
// Builds one case from a chapter number: 6 becomes Step6_0_0 calling onGuide_6_0_0_Callback. A
// number added to the list therefore needs both the enum value and the handler.
#define GAME_GUIDE_ENTER_PROMPT(c)                                                                                     \
    case GuideStep::Step##c##_0_0:                                                                                     \
        return onGuide_##c##_0_0_Callback(sender);
        GAME_GUIDE_PROMPTS(GAME_GUIDE_ENTER_PROMPT)
#undef GAME_GUIDE_ENTER_PROMPT
#define GAME_GUIDE_ENTER(n)                                                                                            \
    case GuideStep::Step##n:                                                                                           \
        return onGuide_##n##_Callback(sender);
        GAME_GUIDE_ENTRIES_10_TO_12(GAME_GUIDE_ENTER)
        GAME_GUIDE_ENTRIES_22_TO_26(GAME_GUIDE_ENTER)
        GAME_GUIDE_ENTRIES_13_TO_18(GAME_GUIDE_ENTER)
        GAME_GUIDE_ENTERED_4_TO_9(GAME_GUIDE_ENTER)
        GAME_GUIDE_ENTRIES_19_TO_21(GAME_GUIDE_ENTER)
#undef GAME_GUIDE_ENTER
    default:
        break;
    }
    const std::string_view name = guideStepRow(step).name;
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    engine::log("GameGuideManage: %.*s has no operation; hint: a screen asks at it and enters the step after it",
                static_cast<int>(name.size()), name.data());
}

// ---- the overlay ----

void GameGuideManage::makeGuide(const Guidance& record) {
    // The world is looked up again only when none is held. Steps entered from elsewhere refresh it
    // first when they need the current one.
    if (m_pToGameWorld == nullptr)
        refreshWorld();
    Node* form = m_pToGameWorld != nullptr ? m_pToGameWorld->getFormLayer() : nullptr;
    if (form == nullptr) {
        log("GameGuideManage: no hub to show step %d_%d on", record.chapter, record.stepInChapter);
        return;
    }
    GameGuide* guide = GameGuide::create();
    if (guide == nullptr)
        return;
    // The overlay is filled and centred before it joins the form, so it is complete when it first
    // appears.
    guide->gameInit(record);
    guide->ignoreAnchorPointForPosition(false);
    guide->setAnchorPoint(Point(0.5f, 0.5f));
    const Size size = form->getContentSize();
    guide->setPosition(Point(size.width / 2, size.height / 2));
    // The old overlay goes before the new one is added under the same tag, so lookups by kGuideTag
    // find the current one. The tag also serves as its z-order.
    form->removeChildByTag(kGuideTag, true);
    form->addChild(guide, kGuideTag, kGuideTag);
}

void GameGuideManage::exitGuide() {
    Node* form = m_pToGameWorld != nullptr ? m_pToGameWorld->getFormLayer() : nullptr;
    if (form != nullptr && form->getChildByTag(kGuideTag) != nullptr)
        form->removeChildByTag(kGuideTag, true);
}

Node* GameGuideManage::guideOverlay() const {
    // The overlay belongs to the form layer. The pointer returned is borrowed, and the next begin
    // makes it stale.
    Node* form = m_pToGameWorld != nullptr ? m_pToGameWorld->getFormLayer() : nullptr;
    return form != nullptr ? form->getChildByTag(kGuideTag) : nullptr;
}

void GameGuideManage::saveChapter(int chapter) {
    GameRes* files = GameRes::getInstance();
    // The stored record is read, changed in one field and written back, so that its other login
    // data is kept.
    Loginsrv record = files->getLoginsrv(kLoginFile);
    record.guideStep = static_cast<std::int16_t>(chapter);
    // A failed local write is logged and no more; the server is still told the chapter.
    if (!files->saveLoginsrv(kLoginFile, record))
        log("GameGuideManage: chapter %d not stored locally", chapter);
    // The server's copy comes back with the next login and wins.
    GameApp::send_Data_Variable_Const_Guide(1, static_cast<char>(chapter));
}

Rect GameGuideManage::bottomBarBox(int entry) {
    static constexpr float kLeft[] = {-0.333334f, 53, 106.33333f, 159.66666f};
    const float width = Director::getInstance()->getWinSize().width;
    // An entry outside 0 to 3 gives an empty box.
    if (entry < 0 || entry >= static_cast<int>(std::size(kLeft)))
        return Rect();
    // The lefts are measured in a bar 320 wide that is centred in the window. In a window 480 wide
    // the shift is 80, so entry 2 starts at 186.33.
    return Rect((width - 320) / 2 + kLeft[entry], 0, 54, 55);
}

void GameGuideManage::begin(int chapter, int schedule, bool guiding) {
    // The overlay is taken away even when the step shows none of its own, so a step waiting for a
    // reply leaves the screen free.
    exitGuide();
    m_isGuide = guiding ? 1 : 0;
    m_step = chapter;
    m_schedule = schedule;
}

GameWorld* GameGuideManage::refreshWorld() {
    // The held pointer becomes null when the model has no world or holds another kind of node, so
    // callers test the result.
    m_pToGameWorld = dynamic_cast<GameWorld*>(GameData::getInstance()->getPToGameWorld());
    return m_pToGameWorld;
}

Guidance GameGuideManage::layout(signed char kind, SEL_MenuHandler next) const {
    Guidance record;
    // Both numbers come from the current state, which is why begin has to run before any show
    // method.
    record.chapter = m_step;
    record.stepInChapter = m_schedule;
    record.type = kind;
    // The overlay later calls the step handlers on this object, and they change it, so the const
    // of this method is cast away for the target.
    record.target = const_cast<GameGuideManage*>(this);
    record.nextCallback = next;
    record.skipCallback = menu_selector(GameGuideManage::onGuide_Skip_Callback);
    record.swallow = true;
    // Chapters 0 to 3 use the first sign text and portrait 1000; from 4 on it is the second text
    // and id 0.
    const bool early = m_step <= kLastEarlyChapter;
    record.signText = LocalizedString(early ? "GuideSign_Str_0" : "GuideSign_Str_1");
    record.portraitId = early ? kEarlyPortrait : 0;
    return record;
}

void GameGuideManage::showSpeech(const char* key, SEL_MenuHandler next) {
    Guidance record = layout(Guidance::kSpeech, next);
    const float height = Director::getInstance()->getWinSize().height;
    // A speech points at nothing, so its target is a 50 by 50 box in the top left corner: y 430 to
    // 480 in a window 480 high.
    record.targetRect = Rect(0, height - 50, 50, 50);
    record.speechText = LocalizedString(key);
    makeGuide(record);
}

Action* GameGuideManage::pointerBob(float angle) {
    // Only an angle of exactly 90 bobs along x; 0 and any other value bob along y.
    const Point bob = angle == 90 ? Point(kBob, 0) : Point(0, kBob);
    // The second move undoes the first, so each round of 0.2 seconds ends where it began and the
    // pointer does not drift off its box.
    return RepeatForever::create(
        Sequence::create(MoveBy::create(kBobSeconds, bob), MoveBy::create(kBobSeconds, bob)->reverse()));
}

Guidance GameGuideManage::pointerLayout(signed char kind, const Rect& box, float angle, SEL_MenuHandler next) const {
    Guidance record = layout(kind, next);
    record.targetRect = box;
    // Left empty for the plain pointer; showPointerSpeech fills it in afterwards.
    record.speechText = "";
    // The pointer starts at the box's lower left corner, not at its centre.
    record.pointerPosition = box.origin;
    record.angle = angle;
    record.pointerAction = pointerBob(angle);
    record.showHand = true;
    record.handEffectId = kPointerHand;
    return record;
}

void GameGuideManage::showPointer(const Rect& box, float angle, SEL_MenuHandler next) {
    makeGuide(pointerLayout(Guidance::kPointer, box, angle, next));
}

void GameGuideManage::showPointerSpeech(const Rect& box, float angle, const char* key, SEL_MenuHandler next) {
    Guidance record = pointerLayout(Guidance::kPointerSpeech, box, angle, next);
    record.speechText = LocalizedString(key);
    makeGuide(record);
}

void GameGuideManage::showFramed(const Rect& box, const char* key, const Point& textPosition, SEL_MenuHandler next) {
    Guidance record = layout(Guidance::kFramed, next);
    record.targetRect = box;
    record.speechText = LocalizedString(key);
    record.textPosition = textPosition;
    makeGuide(record);
}

// ---- prompts, skip and the chapter starts they lead to ----

void GameGuideManage::showPrompt(int chapter, int key) {
    refreshWorld();
    begin(chapter, 0);
    // Key 20 gives "GuideCct_Str_20". The string is kept in a local so that its characters outlive
    // the call below.
    const std::string name = strFormat("GuideCct_Str_%d", key);
    showSpeech(name.c_str(), menu_selector(GameGuideManage::onGuide_Null_Callback));
}

// Makes one handler for each chapter with a prompt. The first number is the chapter, the second
// the speech, so (6, 20) defines onGuide_6_0_0_Callback showing speech 20.
#define GAME_GUIDE_PROMPT_KEY(c, key)                                                                                  \
    void GameGuideManage::onGuide_##c##_0_0_Callback(Object*) {                                                        \
        showPrompt(c, key);                                                                                            \
    }
GAME_GUIDE_PROMPT_KEY(6, 20)
GAME_GUIDE_PROMPT_KEY(8, 24)
GAME_GUIDE_PROMPT_KEY(9, 28)
GAME_GUIDE_PROMPT_KEY(11, 34)
GAME_GUIDE_PROMPT_KEY(12, 38)
GAME_GUIDE_PROMPT_KEY(13, 43)
GAME_GUIDE_PROMPT_KEY(16, 53)
GAME_GUIDE_PROMPT_KEY(17, 58)
GAME_GUIDE_PROMPT_KEY(18, 63)
GAME_GUIDE_PROMPT_KEY(20, 74)
GAME_GUIDE_PROMPT_KEY(22, 85)
GAME_GUIDE_PROMPT_KEY(23, 88)
GAME_GUIDE_PROMPT_KEY(24, 91)
GAME_GUIDE_PROMPT_KEY(25, 94)
GAME_GUIDE_PROMPT_KEY(26, 97)
#undef GAME_GUIDE_PROMPT_KEY

void GameGuideManage::onGuide_Null_Callback(Object*) {
    // The tap on a prompt ends here. The world is fetched again because it decides between two
    // ways on: back to the campaign map after a campaign battle, or to the home page.
    GameWorld* world = refreshWorld();
    if (world == nullptr)
        return;
    GameData* model = GameData::getInstance();
    Node* battle = world->getBattlePTO();
    if (battle != nullptr) {
        auto* result = dynamic_cast<GuidedResult*>(screen_kit::at(battle, {kBattleContentTag, kResultTag}));
        // All three must hold: the result screen is there, it belongs to the campaign channel, and
        // it has its record. Only then are its difficulty, chapter and section ids sent.
        if (result != nullptr && result->getChannel() == kCampaignChannel && result->getRec()) {
            // The progress reply opens the campaign map, which takes the prompt with it.
            GameApp::send_Data_WorldCopyFB_Mod(static_cast<char>(result->getDifficultyValue()), result->getChapterID(),
                                               result->getSectionID());
            // Leaves the prompt up until the reply arrives, without opening the home page as well.
            return;
        }
        // Any other battle would keep the prompt over it for good: the home page lets the player on.
        log("GameGuideManage: the prompt's battle has no campaign result; going home");
    }
    // The home page's entry starts the chapter.
    world->gotoHomePage(model->homePageData.get(), kPromptHomeAngle, false);
}

void GameGuideManage::onGuide_Skip_Callback(Object*) {
    exitGuide();
    m_isGuide = 0;
    // The chapter is raised before it is saved and passed on. Skipping at 4_9 stores 5, and
    // cut_over_guide then starts nothing, since 5 waits for its trigger; skipping in chapter 1
    // goes straight into 2_0.
    m_step += 1;
    m_schedule = 0;
    saveChapter(m_step);
    cut_over_guide(static_cast<char>(m_step), heroLevel());
}

void GameGuideManage::startChapterThree() {
    GameWorld* world = refreshWorld();
    // The step is set before the map is opened, so that a screen asking takesOverAt while it is
    // built already finds 3_0.
    holdAt(GuideStep::Step3_0);
    if (world != nullptr)
        world->gotoWroldCopyFB(GameData::getInstance()->worldCopyFBData.get(), nullptr, 0);
    onGuide_3_0_Callback(nullptr);
}

// Starts a chapter that can begin without a screen's trigger. The level keeps a player who has
// outgrown a chapter from being led through it.
void GameGuideManage::cut_over_guide(char chapter, int level) {
    switch (chapter) {
    case 0:
        refreshWorld();
        // Chapter 0 is taken up at step 5, not at its first step.
        return onGuide_0_5_Callback(nullptr);
    case 1:
        // Levels 0 and 1 pass; from level 2 on chapter 1 is not started.
        if (level > 1)
            return;
        refreshWorld();
        return onGuide_1_0_Callback(nullptr);
    case 2:
        refreshWorld();
        return onGuide_2_0_Callback(nullptr);
    case 3:
        // Chapter 3 needs exactly level 1, and startChapterThree refreshes the world itself.
        if (level == 1)
            startChapterThree();
        return;
    case 4: {
        // Chapter 4 needs exactly level 2; at any other level nothing happens and the stored
        // chapter stays as it is.
        if (level != 2)
            return;
        GameWorld* world = refreshWorld();
        if (world == nullptr)
            return;
        // With the home page open the chapter starts now. Otherwise the page is only opened, at
        // the current angle, and 4_0 is not called from here.
        if (world->getHomePage())
            return onGuide_4_0_Callback(nullptr);
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
        return;
    }
    default:
        // Later chapters wait for their trigger.
        return;
    }
}
