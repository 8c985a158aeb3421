// The battle screen: how it opens from the set-up reply, its lineups and HUD, and the playback of a
// fight record with its buttons, in virtual time.
#include "BattleTestSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "support/TutorialGuideDouble.h"
#include "tutorial/GameDialogue.h"
#include "tutorial/GameGuideManage.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "model/records/BattleData.h"

using namespace test_support;

namespace {

// A SetUp with a dead enemy, an absent enemy and a shortened own side is sent through open(), and
// the screen is then read back by side and seat: card(0, n) is the player's side, card(1, n) the
// enemy's. It also pins what a fresh battle shows before a fight has been asked for.
TEST_F(BattleTest, TheSetUpReplyOpensTheBattleWithBothLineups) {
    test_support::SetUp s;
    s.enemy[1].hp = 0;          // dead before the battle: a grave
    s.enemy[4].present = false; // an empty seat
    s.own.resize(4);            // fewer than six: the rest are empty seats too
    ASSERT_NE(open(s), nullptr);
    EXPECT_TRUE(world->getBattle());
    // Empty seats must have a card node too, since the checks below call isVisible() on them. A
    // missing node stops the test here instead of crashing there.
    for (int seat = 0; seat < GameBattle::kSeats; ++seat) {
        SCOPED_TRACE(seat);
        ASSERT_NE(card(0, seat), nullptr);
        ASSERT_NE(card(1, seat), nullptr);
    }
    // The state texts are "1" for a living card, "2" for a grave and "0" for an empty seat. A
    // grave stays on the field but loses its HP bar, while an empty seat is hidden. Own seat 5 is
    // empty because the list was cut to four fighters, seats 0 to 3.
    EXPECT_EQ(state(card(1, 0)), "1");
    EXPECT_EQ(state(card(1, 1)), "2");
    EXPECT_EQ(at(card(1, 1), {GameBattle::kHpBarTag}), nullptr);
    EXPECT_EQ(state(card(1, 4)), "0");
    EXPECT_FALSE(card(1, 4)->isVisible());
    EXPECT_EQ(state(card(0, 5)), "0");
    EXPECT_FALSE(card(0, 5)->isVisible());
    // The fight button waits for the player; the seat frame blinks.
    engine::Node* holder = at(field(), {GameBattle::kFightHolderTag});
    EXPECT_TRUE(holder->isVisible());
    EXPECT_NE(at(field(), {GameBattle::kSeatFrameTag})->getActionByTag(GameBattle::kBlinkActionTag), nullptr);
    EXPECT_FALSE(at(field(), {GameBattle::kNextTurnHolderTag})->isVisible());
    EXPECT_EQ(boutLabel(), std::string(LocalizedString("Bout_Str")) + "1/30");
    EXPECT_FLOAT_EQ(timeScale(), 1.5f);
    // The tutorial's targets: the speed button, the auto-battle button and the fight holder.
    const std::set<GuideSlot> slots = slotsFilledBy({"GameBattle"});
    // The whole set is compared, so a slot filled in addition fails the test just as a missing one
    // does. The last check of this test covers the other side: a slot the battle does not fill
    // gives a rectangle of width 0.
    EXPECT_EQ(slots, (std::set<GuideSlot>{GuideSlot::BattleSpeedButton, GuideSlot::BattleAutoButton,
                                          GuideSlot::BattleFightButton}));
    for (GuideSlot slot : slots) {
        SCOPED_TRACE(testing::PrintToString(slot));
        EXPECT_GT(battle->guideRect(slot).size.width, 0);
        EXPECT_EQ(GameGuideManage::getInstance()->getGuideRect(slot), battle->guideRect(slot));
    }
    EXPECT_EQ(battle->guideRect(GuideSlot::TaskScreen20).size.width, 0);
}

// The swap goes through real touches here, so the table, its callbacks and the battle data are
// tested together. Pointers are compared, not contents: the records themselves must change places
// in mySelfForce.
TEST_F(BattleTest, DraggingACardOntoAnotherSwapsThemInTheWorkingList) {
    ASSERT_NE(open(), nullptr);
    stage.advance(0.5); // past the table's touch interval
    BattleData* data = GameData::getInstance()->battleData.get();
    const Combatant* first = data->mySelfForce[0].get();
    const Combatant* second = data->mySelfForce[1].get();
    // A card's position is relative to its parent, while the drag is given in world points, so
    // both ends are converted through the parent node.
    const engine::Point from = card(0, 0)->getParent()->convertToWorldSpace(card(0, 0)->getPosition());
    const engine::Point to = card(0, 1)->getParent()->convertToWorldSpace(card(0, 1)->getPosition());
    stage.drag(from, to, 8);
    stage.advance(0.5);
    EXPECT_EQ(data->mySelfForce[0].get(), second);
    EXPECT_EQ(data->mySelfForce[1].get(), first);
    EXPECT_FALSE(battle->getMoveing());
}

// The flag is set before open() because the battle decides while opening whether the fight button
// is shown. The seat frame must blink here as well, although the button is hidden.
TEST_F(BattleTest, AutoBattleHidesTheFightButtonAndFightsAfterOneSecond) {
    GameData::getInstance()->setTrusteeship(true);
    ASSERT_NE(open(), nullptr);
    engine::Node* holder = at(field(), {GameBattle::kFightHolderTag});
    EXPECT_FALSE(holder->isVisible());
    EXPECT_FALSE(at(holder, {GameBattle::kHolderButtonTag})->isVisible());
    EXPECT_NE(at(field(), {GameBattle::kSeatFrameTag})->getActionByTag(GameBattle::kBlinkActionTag), nullptr);
    // Scaled time: 1.0 s at 1.5× is two thirds of a second of frames.
    stage.advance(0.6);
    // 0.6 s of frames at 1.5× is 0.9 s of game time, too early for the request. The next 0.1 s
    // brings it to 1.05 s, past the one-second wait.
    EXPECT_EQ(lastSent(10242), nullptr);
    stage.advance(0.1);
    EXPECT_NE(lastSent(10242), nullptr);
}

// The stored speed rises by 1 with each press and wraps to 1.0 after the maximum; the time scale
// is that speed plus 0.5. With a maximum of 2.0 the speeds run 2, 1, 2, giving scales 2.5, 1.5,
// 2.5. With 3.0 they run 2, 3, 1, giving 2.5, 3.5, 1.5.
TEST_F(BattleTest, MaxSpeedAndSpeedStepsFollowTheVipLevel) {
    struct Case {
        int vip;
        float maxSpeed;
        std::vector<float> scales; // after each press
        bool tip;
    };
    const Case cases[] = {
        {1, 2.0f, {2.5f, 1.5f, 2.5f}, true},
        {2, 3.0f, {2.5f, 3.5f, 1.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        setVip(c.vip);
        // The speed lives in the GameData singleton and outlasts a battle. The first case leaves
        // it at 2.0, so without this reset the second case's first press would give 3.5 instead of
        // 2.5.
        GameData::getInstance()->setISpeed(1.0f);
        ASSERT_NE(open(), nullptr);
        EXPECT_FLOAT_EQ(battle->getMaxSpeed(), c.maxSpeed);
        engine::Node* speed =
            at(battle, {GameBattle::kContentTag, GameBattle::kBottomBarTag, GameBattle::kSpeedButtonTag});
        for (float scale : c.scales) {
            battle->onRateCallback(speed);
            EXPECT_FLOAT_EQ(timeScale(), scale);
            EXPECT_FLOAT_EQ(GameData::getInstance()->getISpeed(), scale - 0.5f);
        }
        EXPECT_EQ(world->getShowingExtForm()->getChildrenCount() > 0, c.tip);
        // A tip left over from VIP level 1 would make the next case, which expects none, fail.
        world->getShowingExtForm()->removeAllChildren();
    }
}

// The time scale belongs to the whole engine, not to the battle's nodes, so a battle that is left
// in the middle has to set it back to 1.0 or the next screen would run too fast.
TEST_F(BattleTest, LeavingTheBattleEarlyPutsTheTimeScaleBack) {
    setVip(2);
    ASSERT_NE(open(), nullptr);
    battle->onRateCallback(nullptr);
    EXPECT_FLOAT_EQ(timeScale(), 2.5f);
    // An empty layer stands in for the troops screen, so that gotoTroops() can replace the battle
    // without building the real one.
    WorldScreens::instance().troops = [](TroopsData*) -> engine::Node* { return engine::Layer::create(); };
    world->gotoTroops(nullptr);
    stage.frame();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

// Two battles overlap here, and both have a claim on the one time scale. The older one may be
// destroyed after the newer one has set its speed, and must then leave the scale alone: stored
// speed 2.0 gives 2.5, and it has to stay 2.5 after the first screen goes.
TEST_F(BattleTest, ASecondBattleKeepsItsSpeedWhileTheFirstScreenIsStillBeingTornDown) {
    GameData::getInstance()->setISpeed(2.0f);
    ASSERT_NE(open(), nullptr);
    GameBattle* first = battle;
    // Something still holds the first screen when the second battle starts.
    first->retain();
    ASSERT_NE(open(), nullptr);
    // The extra reference keeps the first screen's memory in use, so the second battle cannot get
    // the same address and this comparison is reliable.
    ASSERT_NE(battle, first);
    stage.frame();
    EXPECT_FLOAT_EQ(timeScale(), 2.5f);
    first->release();
    EXPECT_FLOAT_EQ(timeScale(), 2.5f);
    WorldScreens::instance().troops = [](TroopsData*) -> engine::Node* { return engine::Layer::create(); };
    world->gotoTroops(nullptr);
    stage.frame();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "the newest battle still puts it back when it goes";
}

TEST_F(BattleTest, AFightRecordLocksTheLineupAndPlaysToTheEnd) {
    ASSERT_NE(open(), nullptr);
    // The waiting indicator is raised by hand, as no fight request was sent in this test.
    // Otherwise the check that the record takes it down would pass without proving anything.
    GameGc::show(10242);
    fightWith(fight::Record{});
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_FALSE(dynamic_cast<GameTableView*>(at(field(), {GameBattle::kOwnLineupTag}))->getIsEnabled());
    EXPECT_FALSE(at(field(), {GameBattle::kFightHolderTag})->isVisible());
    EXPECT_FALSE(at(field(), {GameBattle::kSeatFrameTag})->isVisible());
    ASSERT_TRUE(playToEnd());
    EXPECT_FALSE(battle->getPlaybacking());
    // Playback uses up the list of bouts, but the record's result and star must still be readable
    // afterwards, because the end of the battle depends on them.
    EXPECT_TRUE(battle->getBoutOfBattleVec().empty());
    EXPECT_EQ(battle->getResult(), 1);
    EXPECT_EQ(battle->getStar(), 3);
}

TEST_F(BattleTest, ACameraRunsItsFourPhasesInOrder) {
    ASSERT_NE(open(), nullptr);
    fight::Camera camera;
    camera.buffs = {fight::Buff{}};
    fight::Record record;
    record.bouts[0].cameras = {camera, camera};
    fightWith(record);
    std::vector<int> steps;
    // The frame limit turns a stalled playback into a failed comparison instead of an endless
    // loop.
    for (int i = 0; i < 600 && !engine::logContains("the turn is over"); ++i) {
        // A step is noted just when it differs from the last one noted, however many frames it
        // lasts. The change from 3 back to 0 marks the second camera, so two cameras give eight
        // entries.
        if (battle->getPlaybacking() && (steps.empty() || steps.back() != battle->getStep()))
            steps.push_back(battle->getStep());
        stage.frame();
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

// Each record here has a shape that could leave playback waiting for something that never comes,
// such as a hit on a seat that does not exist or a wind-up that is not there. The test asks for an
// end to the turn, not for a particular picture.
TEST_F(BattleTest, RecordsThatCannotStallPlayback) {
    struct Case {
        const char* name;
        std::function<fight::Record()> make;
    };
    // Seats run from 0 to 5 and sides are 0 and 1, so 9, 12, 7, -3 and camp 5 all miss the grid.
    // They are spread over the wind-up, the projectile, the hit and the buff so that every phase
    // meets a bad seat.
    auto offGrid = [] {
        fight::Record r;
        fight::Camera& c = r.bouts[0].cameras[0];
        c.sings[0].attPos = 9;
        c.courses[0].onAttPos = 12;
        c.hits[0].onAttPos = 7;
        c.hits[0].camp = 5;
        c.buffs = {fight::Buff{}};
        c.buffs[0].onPos = -3;
        return r;
    };
    auto noWindUp = [] {
        fight::Record r;
        r.bouts[0].cameras[0].sings.clear();
        return r;
    };
    auto dialogueOnly = [] {
        fight::Record r;
        r.bouts[0].cameras.clear();
        r.bouts[0].hasBefore = true;
        r.bouts[0].before = {"甲", "1", "话", "0"};
        return r;
    };
    auto rangeZero = [] {
        fight::Record r;
        fight::Camera& c = r.bouts[0].cameras[0];
        c.rangeType = 0;
        c.courses[0].courseEff = 2001;
        c.hits = {fight::Hit{}, fight::Hit{}, fight::Hit{}}; // more hits than projectiles
        return r;
    };
    // The three hits are nested through deathSkill, built from the inside out because each is
    // copied into the one around it. The extra camera and the extra bout give playback somewhere
    // to go while the inner hit, with its delay of 3000, is still pending.
    auto deepDeathSkill = [] {
        // The innermost hit lands long after its camera is done and the next camera has started.
        fight::Hit inner;
        inner.delay = 3000;
        fight::Hit middle;
        middle.dies = true;
        middle.selfDestruction = true;
        middle.deathSkill = {inner};
        fight::Hit outer;
        outer.dies = true;
        outer.selfDestruction = true;
        outer.deathSkill = {middle};
        fight::Record r;
        r.bouts[0].cameras[0].hits = {outer};
        r.bouts[0].cameras.push_back(fight::Camera{});
        r.bouts.push_back(fight::Bout{});
        return r;
    };
    // Two projectiles share a single hit, and the second is delayed by 2000, so it is still flying
    // when its own camera has nothing left to wait for.
    auto lateProjectile = [] {
        fight::Record r;
        fight::Camera& c = r.bouts[0].cameras[0];
        c.rangeType = 0;
        c.courses = {fight::Course{}, fight::Course{}};
        c.courses[0].courseEff = 2001;
        c.courses[1].courseEff = 2001;
        c.courses[1].delay = 2000; // arrives when the next camera plays
        c.hits = {fight::Hit{}};
        r.bouts[0].cameras.push_back(fight::Camera{});
        return r;
    };
    const Case cases[] = {
        {"death skills three deep outlasting their camera", deepDeathSkill},
        {"a projectile arriving after its camera is done", lateProjectile},
        {"seats and sides off the grid", offGrid},
        {"a camera without a wind-up", noWindUp},
        {"a bout that is only a dialogue", dialogueOnly},
        {"range type 0 with more hits than projectiles", rangeZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log record is kept between battles, and the end of a turn is recognised by a line in
        // it. A line from the case before must not count for this one.
        engine::clearLogRecord();
        ASSERT_NE(open(), nullptr);
        GameGc::show(10242);
        deliver(10242, fight::write(c.make()));
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_TRUE(playToEnd());
        EXPECT_FALSE(battle->getPlaybacking());
        // Whatever was still in flight lands without harm.
        stage.advance(4);
    }
}

TEST_F(BattleTest, ADialogueOnlyBoutShowsItsLinesThenEndsTheTurn) {
    ASSERT_NE(open(), nullptr);
    fight::Record r;
    r.bouts[0].cameras.clear();
    r.bouts[0].hasBefore = true;
    // The four strings are parallel lists split at the semicolons. Two entries in each make two
    // dialogue lines, which is why linesLeft() starts at 2.
    r.bouts[0].before = {"甲;乙", "1;2", "话;说", "0;1"};
    fightWith(r);
    // Two lines: the first tap shows the second, the second goes on with the turn.
    for (int i = 0; i < 60 && battle->getChildByTag(GameBattle::kDialogueTag) == nullptr; ++i)
        stage.frame();
    auto* dialogue = dynamic_cast<GameDialogue*>(battle->getChildByTag(GameBattle::kDialogueTag));
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->getPlayScene(), 1);
    EXPECT_EQ(dialogue->linesLeft(), 2u);
    stage.advance(0.3);
    stage.tap(engine::Point(160, 240));
    EXPECT_EQ(dialogue->linesLeft(), 1u);
    // The first tap may only move the dialogue on. If it ended the turn here, the second line
    // would never be seen.
    EXPECT_FALSE(engine::logContains("the turn is over"));
    stage.advance(0.3);
    stage.tap(engine::Point(160, 240));
    EXPECT_EQ(battle->getChildByTag(GameBattle::kDialogueTag), nullptr);
    ASSERT_TRUE(playToEnd());
}

// n = boutIndex + 1 - SkipBout, and 1 whenever that is below 2.
TEST_F(BattleTest, TheBoutLabelSubtractsSkipBoutButNeverShowsLessThanOne) {
    ASSERT_NE(open(), nullptr);
    fight::Record r;
    r.bouts = std::vector<fight::Bout>(5);
    // With five bouts and a SkipBout of 3, index 4 gives 4 + 1 - 3 = 2 and index 3 gives 1.
    // Indexes 0 to 2 give -2, -1 and 0, which are raised to 1.
    r.skipBout = 3;
    fightWith(r);
    std::vector<std::pair<int, std::string>> shown;
    for (int i = 0; i < 1200 && !engine::logContains("the turn is over"); ++i) {
        stage.frame();
        const auto& bouts = battle->getBoutOfBattleVec();
        if (!battle->getPlaybacking() || bouts.empty())
            continue;
        const int index = bouts.front().boutIndex;
        // The label is taken on the first frame that a bout index is seen, so it must already be
        // right when the bout begins. The empty check above has to come first, as front() on an
        // empty list is undefined.
        if (shown.empty() || shown.back().first != index)
            shown.emplace_back(index, boutLabel());
    }
    const std::string bout(LocalizedString("Bout_Str"));
    const std::vector<std::pair<int, std::string>> expected = {
        {0, bout + "1/30"}, {1, bout + "1/30"}, {2, bout + "1/30"}, {3, bout + "1/30"}, {4, bout + "2/30"}};
    EXPECT_EQ(shown, expected);
}

// Whether a skip is accepted depends on the channel, the turn and, for the campaign, the stage's
// stored status. A refusal shows either a tip or a popup, and the fight then plays on to its
// normal end.
TEST_F(BattleTest, SkipIsRefusedOnAnUnclearedStageAndAllowedInATutorialsLastTurn) {
    struct Case {
        const char* name;
        int channel;
        int curTurn;
        int maxTurn;
        bool skips;
        bool tip;
        bool popup;
    };
    const Case cases[] = {
        {"campaign stage cleared before", 0, 1, 3, true, false, false},
        {"campaign stage never cleared", 0, 1, 3, false, true, false},
        {"arena", 3, 1, 3, false, true, false},
        {"tutorial before its last turn", 12, 1, 2, false, false, true},
        {"tutorial in its last turn", 12, 2, 2, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::clearLogRecord();
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        world->getShowingExtForm()->removeAllChildren();
        // Chapter 1 of difficulty 0 with section 1, cleared (status 1) or not, as the campaign reply has it.
        ReplyWriter campaign;
        campaign.i8(1).i8(0).i16(1).i8(1);
        campaign.i32(1).i16(1).str("第一章").i32(0).i8(0).i8(1).i8(0).i16(0).i16(0).i8(0).i8(0).i8(1);
        campaign.i32(1).str("第一节").i32(0).i8(5).i8(3).i16(0).str("").i8(0).i8(0);
        // The first byte here is the section's status. It is 1 just for the campaign case that may
        // skip, so the two campaign cases differ in nothing else.
        campaign.i8(c.skips && c.channel == 0 ? 1 : 0).i8(0).i8(0).i16(0).i8(0);
        campaign.i8(0).str("").i8(0).i8(0).str("").i8(0);
        GameData::getInstance()->recv_Data_WorldCopyFBData(campaign.message().get(), 0);
        // The section must really be in the data, or the refusal in the uncleared case could come
        // from a missing section instead of its status.
        ASSERT_NE(GameData::getInstance()->getSection(0, 1, 1), nullptr);
        test_support::SetUp s;
        s.channel = c.channel;
        s.curTurn = c.curTurn;
        s.maxTurn = c.maxTurn;
        // The enemy in seat 1 starts alive, so the grave checked at the end can only come from the
        // fight, also when the camera that kills it was skipped.
        s.enemy[1].hp = 100;
        ASSERT_NE(open(s), nullptr);
        // The enemy in seat 1 dies in the second camera; the skip takes effect at the end of the first.
        fight::Record r;
        fight::Camera kill;
        kill.hits[0].onAttPos = 1;
        kill.hits[0].hpPer = 0;
        kill.hits[0].dies = true;
        r.bouts[0].cameras = {fight::Camera{}, kill};
        fightWith(r);
        stage.advance(0.6);
        ASSERT_TRUE(battle->getPlaybacking());
        battle->onSkipCallback(nullptr);
        EXPECT_EQ(battle->getSkip(), c.skips);
        EXPECT_EQ(world->getShowingExtForm()->getChildrenCount() > 0, c.tip);
        EXPECT_EQ(!GamePopUpManage::getInstance()->getGameCueDate().empty(), c.popup);
        ASSERT_TRUE(playToEnd());
        // A tutorial's last turn hands the screen back to the tutorial at once.
        const bool handedBack = c.channel == 12 && c.curTurn == c.maxTurn;
        EXPECT_EQ(world->getScreen(GameBattle::kTag) == nullptr, handedBack);
        if (handedBack)
            continue;
        // Skipped or played, the dead enemy ends the turn dead.
        EXPECT_EQ(state(card(1, 1)), "2");
    }
}

TEST_F(BattleTest, AutoBattleButtonFlipsAndStoresTheFlagOutsideTheTutorial) {
    ASSERT_NE(open(), nullptr);
    battle->onTrusteeshipCallback(nullptr);
    EXPECT_TRUE(battle->getTrusteeship());
    EXPECT_TRUE(GameData::getInstance()->getTrusteeship());
    // The fight button on screen stays as it was.
    EXPECT_TRUE(at(field(), {GameBattle::kFightHolderTag})->isVisible());
    test_support::SetUp tutorial;
    tutorial.channel = 12;
    ASSERT_NE(open(tutorial), nullptr);
    // The first half of the test has already switched the stored flag on, so the value is compared
    // with what it was before the press and not with a fixed one.
    const bool before = battle->getTrusteeship();
    battle->onTrusteeshipCallback(nullptr);
    EXPECT_EQ(battle->getTrusteeship(), before);
}

// The table's callbacks are called directly, which pins down their contract without touches:
// scrolling sets the moving flag, and the drop clears it. The move is an exchange and not an
// insertion: going from 0 to 2 puts the third record first, where an insertion would put the
// second there.
TEST_F(BattleTest, DragOnTheOwnLineupSwapsTheWorkingList) {
    ASSERT_NE(open(), nullptr);
    BattleData* data = GameData::getInstance()->battleData.get();
    const Combatant* first = data->mySelfForce[0].get();
    const Combatant* third = data->mySelfForce[2].get();
    battle->shiftDidScroll(nullptr, 0);
    EXPECT_TRUE(battle->getMoveing());
    EXPECT_TRUE(battle->shiftForIndex(nullptr, 0, 2));
    EXPECT_FALSE(battle->getMoveing());
    EXPECT_EQ(data->mySelfForce[0].get(), third);
    EXPECT_EQ(data->mySelfForce[2].get(), first);
    // Rows off the list are accepted and change nothing.
    EXPECT_TRUE(battle->shiftForIndex(nullptr, 0, 9));
    EXPECT_EQ(data->mySelfForce[0].get(), third);
}

} // namespace
