// The underground palace: floor lists rebuilding the floors (the first of a repeated id kept), the
// current floor's drops (eight at most, icon 0 hidden), the sweep popup counting down in virtual time and
// following the server's countdowns, the exact requests behind the bag check, and replies that run short.
#include "../hub/WorldTestSupport.h"

#include "modes/GameUndergroundPalace.h"
#include "modes/GameUndergroundPalaceExt.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "support/TutorialGuideDouble.h"

using namespace test_support;

namespace {

// Test-side description of one floor. `rewards` is only a count; floorRecord makes up the drops
// themselves. `firstIcon` reaches the first drop alone, so passing 0 gives a floor with exactly
// one drop that has no icon.
struct Floor {
    int id;
    std::string name;
    int rewards = 0;
    int firstIcon = 300;
};

// Writes one floor in wire order and returns the same writer for chaining. Drop k carries count k
// + 1 and icon 300 + k, except that drop 0 takes `firstIcon`; the eighth drop therefore has count
// 8. The closing number also derives from the id: floor 2 ends with 20002.
ReplyWriter& floorRecord(ReplyWriter& w, const Floor& f) {
    w.i32(f.id).str(f.name).str("击败守卫").i8(3).i8(f.rewards);
    for (int k = 0; k < f.rewards; ++k)
        w.i8(5).str("宝物" + std::to_string(k)).i32(k == 0 ? f.firstIcon : 300 + k).i32(k + 1).i8(2).i8(0);
    return w.i32(20000 + f.id);
}

// The writer is taken by value, so whatever the caller has already written stays in front of the
// list and the caller's own writer is untouched. With the default empty writer this is the whole
// body of a 10742 reply.
ReplyWriter floorList(int current, int resets, const std::vector<Floor>& floors, ReplyWriter w = ReplyWriter()) {
    w.i32(current).i8(resets).i8(static_cast<int>(floors.size()));
    for (const Floor& f : floors)
        floorRecord(w, f);
    return w;
}

// Body of 10740 and 10746: the same list with the sweep countdown, in seconds, in front of it.
ReplyWriter opened(int countDown, int current, int resets, const std::vector<Floor>& floors) {
    ReplyWriter w;
    w.i32(countDown);
    return floorList(current, resets, floors, w);
}

class GameUndergroundPalaceTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        registerGameUndergroundPalaceScreen();
        // Once unscheduled, this callback cannot run while the tests advance virtual time and
        // check what was sent.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        world->gotoUndergroundPalace();
        stage.advance(0.2);
        // Drops whatever opening the palace requested, so each test sees only the requests it
        // causes itself.
        sent.clear();
    }
    GameUndergroundPalace* palace() const { return world->openScreen<GameUndergroundPalace>(); }
    engine::Node* content() const { return at(palace(), {GameUndergroundPalace::kContentTag}); }
    engine::Node* icon(int i) const {
        return at(content(), {GameUndergroundPalace::kPassTag, GameUndergroundPalace::kGridTag, i});
    }
    std::vector<bool> iconsShown() const {
        std::vector<bool> shown;
        for (int i = 0; i < GameUndergroundPalace::kGridIcons; ++i)
            shown.push_back(icon(i)->isVisible());
        return shown;
    }
    std::string floorName() const {
        return textOf(at(content(), {GameUndergroundPalace::kInfoTag, GameUndergroundPalace::kNamePlateTag,
                                     GameUndergroundPalace::kPlateTextTag}));
    }
    std::string resetLine() const {
        return textOf(at(content(), {GameUndergroundPalace::kBottomTag, GameUndergroundPalace::kResetLineTag}));
    }
    // Null when no popup is up, which the tests use as the sign that it is gone. The palace itself
    // must be open, since it is dereferenced here.
    GameUndergroundPalaceExt* popup() const {
        return dynamic_cast<GameUndergroundPalaceExt*>(palace()->getChildByTag(GameUndergroundPalace::kSweepPopupTag));
    }
    std::string clock() const {
        return textOf(at(popup(), {GameUndergroundPalaceExt::kSweepTag, GameUndergroundPalaceExt::kCountDownTag,
                                   GameUndergroundPalaceExt::kCountDownDigitsTag}));
    }
    void press(int tag, int child) {
        tapButton(at(content(), {tag, child}));
        stage.advance(0.3);
    }
};

TEST_F(GameUndergroundPalaceTest, TheCurrentFloorShowsItsDropsAndEveryListRebuildsTheFloors) {
    // Three records go in and two floors come out, because id 2 occurs twice. The repeat differs
    // in name and drop count, so a later record winning would show.
    deliver(10740, opened(0, 2, 3, {{1, "一层", 3, 0}, {2, "二层", 10}, {2, "重复", 1}}));
    ASSERT_EQ(palace()->floors().size(), 2u);
    EXPECT_EQ(palace()->floor(2)->name, "二层") << "a repeated id keeps its first record";
    EXPECT_EQ(floorName(), "二层");
    EXPECT_EQ(iconsShown(), std::vector<bool>(8, true)) << "ten drops, eight shown";
    EXPECT_EQ(textOf(at(icon(7), {GameUndergroundPalace::kIconCountTag})), "X8");
    EXPECT_EQ(resetLine(), "剩余重置 3 次");
    EXPECT_EQ(popup(), nullptr);

    // Puts the wait up by hand, so that its disappearance below can only come from the reply.
    GameGc::show(10742);
    // Floor 1 has three drops with icons 0, 301 and 302, so slot 0 is hidden, slots 1 and 2 show,
    // and the five slots without a drop are hidden too.
    deliver(10742, floorList(1, 2, {{1, "一层", 3, 0}}));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(palace()->floors().size(), 1u);
    EXPECT_EQ(floorName(), "一层");
    // The first drop has icon 0: hidden though its name and count are set.
    EXPECT_EQ(iconsShown(), (std::vector<bool>{false, true, true, false, false, false, false, false}));
    EXPECT_EQ(textOf(at(icon(0), {GameUndergroundPalace::kIconNameTag})), "宝物0");
    EXPECT_EQ(resetLine(), "剩余重置 2 次");

    // Current floor 1 is not in this empty list: the stored floors are cleared, yet the drawn name
    // stays as it was.
    deliver(10742, floorList(1, 2, {}));
    EXPECT_TRUE(palace()->floors().empty());
    EXPECT_EQ(floorName(), "一层") << "a list without its current floor redraws nothing";
}

TEST_F(GameUndergroundPalaceTest, TheTutorialGetsTheFloorBarAndFightBoxes) {
    TutorialGuideDouble tutorial;
    tutorial.running();
    // Built by the goto, before its floors arrive: the tutorial explains the palace from there.
    world->gotoUndergroundPalace();
    ASSERT_NE(palace(), nullptr);
    for (GuideSlot slot : slotsFilledBy({"GameUndergroundPalace"}))
        EXPECT_GT(tutorial.rect(slot).size.width, 0) << testing::PrintToString(slot);
    // Equality works both ways: the palace must fill each of its slots and no others.
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameUndergroundPalace"}));
    EXPECT_TRUE(tutorial.entered().empty());
}

TEST_F(GameUndergroundPalaceTest, TheSweepPopupCountsDownAndFollowsTheServersCountdowns) {
    deliver(10740, opened(0, 2, 3, {{1, "一层"}, {2, "二层"}}));
    tapButton(at(content(), {GameUndergroundPalace::kBottomTag, GameUndergroundPalace::kSweepTag}));
    ASSERT_NE(lastSent(10743), nullptr);
    EXPECT_EQ(lastSent(10743)->body, ReplyWriter().i8(1).text());
    // The first number is the countdown, the second the floor being swept. 3661 seconds is one
    // hour, one minute and one second.
    deliver(10743, ReplyWriter().i32(3661).i32(1));
    EXPECT_FALSE(GameGc::isShow());
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(clock(), "01:01:01");
    EXPECT_EQ(floorName(), "一层");
    EXPECT_EQ(palace()->getIDCur(), 2) << "a sweep reply shows its floor but does not move the climb";
    stage.advance(1.0);
    EXPECT_EQ(clock(), "01:01:00");

    // A pushed list during the sweep updates the open popup; a hundred hours show all their digits.
    GameUndergroundPalaceExt* open = popup();
    deliver(10746, opened(100 * 3600, 2, 3, {{2, "二层"}}));
    // Comparing pointers proves the popup was updated in place rather than closed and built again.
    EXPECT_EQ(popup(), open);
    EXPECT_EQ(clock(), "100:00:00");
    EXPECT_EQ(textOf(at(open, {GameUndergroundPalaceExt::kSweepTag, GameUndergroundPalaceExt::kFloorLineTag})),
              "正在扫荡: 二层");

    // The palace's own buttons under the popup take no tap.
    stage.advance(0.5);
    sent.clear();
    tapButton(at(content(), {GameUndergroundPalace::kBottomTag, GameUndergroundPalace::kResetTag}));
    EXPECT_TRUE(sent.empty());

    // Cancel asks the server; its countdown of 0 takes the popup away.
    sent.clear();
    tapButton(at(open, {GameUndergroundPalaceExt::kSweepTag, GameUndergroundPalaceExt::kCancelTag}));
    ASSERT_NE(lastSent(10743), nullptr);
    EXPECT_EQ(lastSent(10743)->body, ReplyWriter().i8(0).text());
    EXPECT_NE(popup(), nullptr) << "until the reply";
    deliver(10743, ReplyWriter().i32(0).i32(2));
    stage.frame();
    EXPECT_EQ(popup(), nullptr);

    // The popup's own count reaching 0 removes it, and the server is not told.
    deliver(10743, ReplyWriter().i32(2).i32(2));
    ASSERT_NE(popup(), nullptr);
    sent.clear();
    // Slightly more than the two seconds told, so that the last tick falls inside the step.
    stage.advance(2.1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(sent.empty());
    // The popup runs down its own copy; ticking does not write back to the palace.
    EXPECT_EQ(palace()->getCountDown(), 2) << "the palace keeps the last countdown it was told";
}

TEST_F(GameUndergroundPalaceTest, FightAndResetSendTheLastListsValuesAndAFullBagStopsFightAndSweep) {
    deliver(10740, opened(0, 2, 3, {{2, "二层"}}));
    tapButton(at(content(), {GameUndergroundPalace::kPassTag, GameUndergroundPalace::kFightTag}));
    ASSERT_NE(lastSent(10744), nullptr);
    // The second value is the current floor from the last list, here 2.
    EXPECT_EQ(lastSent(10744)->body, ReplyWriter().i8(4).i32(2).text());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10744);
    deliver(10744, ReplyWriter());
    stage.advance(0.3);
    tapButton(at(content(), {GameUndergroundPalace::kBottomTag, GameUndergroundPalace::kResetTag}));
    ASSERT_NE(lastSent(10742), nullptr);
    EXPECT_EQ(lastSent(10742)->body, "");
    // The reset is never answered in this test, so its wait is taken down by hand before the next
    // taps.
    GameGc::disappear();

    deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
    auto card = std::make_unique<Card_Details>();
    card->cid = 1000;
    GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
    // Forgets the earlier fight and reset requests; otherwise the empty check below would fail on
    // them.
    sent.clear();
    stage.advance(0.3);
    tapButton(at(content(), {GameUndergroundPalace::kPassTag, GameUndergroundPalace::kFightTag}));
    stage.advance(0.3);
    tapButton(at(content(), {GameUndergroundPalace::kBottomTag, GameUndergroundPalace::kSweepTag}));
    EXPECT_TRUE(sent.empty());
    // One cue for each refused tap, fight and sweep.
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 2u);
}

TEST_F(GameUndergroundPalaceTest, RenewEditsOneFloorInPlaceAndShortRepliesChangeNothing) {
    deliver(10740, opened(0, 2, 3, {{2, "二层", 2}}));
    // An unknown floor: only its id is read, whatever follows.
    deliver(10741, ReplyWriter().i32(9).str("junk"));
    EXPECT_EQ(palace()->floor(2)->name, "二层");
    ReplyWriter body;
    // Same field order as floorRecord, with one drop where the stored floor has two. Ending with
    // one shows that the drops are replaced, not appended.
    body.i32(2).str("新二层").str("击败守卫").i8(3).i8(1).i8(5).str("宝物0").i32(300).i32(1).i8(2).i8(0).i32(20002);
    deliver(10741, body);
    EXPECT_EQ(palace()->floor(2)->name, "新二层");
    EXPECT_EQ(palace()->floor(2)->rewards.size(), 1u);
    EXPECT_EQ(floorName(), "二层") << "no redraw until the next list";

    ReplyWriter whole = opened(5, 3, 1, {{3, "三层", 4}});
    // The cut falls inside the last number of the only floor, after the countdown, current floor
    // and name have all arrived whole. None of them may take effect, so the palace must read the
    // full list before storing anything.
    deliver(10740, whole, whole.text().size() - 3);
    EXPECT_EQ(palace()->getIDCur(), 2);
    EXPECT_EQ(palace()->getCountDown(), 0);
    EXPECT_EQ(palace()->floors().size(), 1u);
    // Twelve bytes hold the id and only part of the name: four for the id, then nine of text plus
    // its length. A partly read name would replace the stored one and fail the check.
    deliver(10741, body, 12);
    EXPECT_EQ(palace()->floor(2)->name, "新二层");
}

} // namespace
