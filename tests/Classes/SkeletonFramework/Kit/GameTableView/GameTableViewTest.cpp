/*
 * Exercises GameTableView, which turns touches on its child rows into delegate calls. In plain
 * mode a tap selects a row, in shifty mode a row can be dragged onto another to swap places, and
 * in roll mode the touches are reported as they come. Touches go from the stage through the view
 * to a recording delegate, whose list shows the exact order of calls. A catcher below counts the
 * touches passed on. The view refuses touches less than 400 ms apart, so tests advance the clock
 * between gestures that should count.
 */
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"

#include "support/Stage.h"

#include "engine/Log.h"
#include "engine/Scene.h"

#include "Classes/SkeletonFramework/Kit/KitTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes most callbacks as short strings such as "shift 2 5". The two scroll callbacks keep a last
// tag or a count instead, so the number of moves in a drag does not change the list. The two
// accept flags are the answers given to the view, which let a test refuse a selection or a swap.
class Recorder : public GameTableViewDelegate {
public:
    bool notifyForIndex(GameTableView*, int currentIndex, int row) override {
        calls.push_back("notify " + std::to_string(currentIndex) + " " + std::to_string(row));
        return acceptSelection;
    }
    void notifyUnForIndex(GameTableView*) override { calls.push_back("unnotify"); }
    bool shiftForIndex(GameTableView*, int source, int target) override {
        calls.push_back("shift " + std::to_string(source) + " " + std::to_string(target));
        return acceptSwap;
    }
    void shiftDidEnd(GameTableView*, int tag) override { calls.push_back("end " + std::to_string(tag)); }
    void shiftDidScroll(GameTableView*, int tag) override { lastScrolled = tag; }
    void shiftDidPress(GameTableView*, int row) override { calls.push_back("press " + std::to_string(row)); }
    void rollDidPopup(GameTableView*, Touch*) override { calls.push_back("popup"); }
    void rollDidScroll(GameTableView*, Touch*) override { ++rollScrolls; }
    void rollDidPress(GameTableView*, Touch*, int row) override { calls.push_back("rollpress " + std::to_string(row)); }
    bool acceptSelection = true;
    bool acceptSwap = true;
    int lastScrolled = -2;
    int rollScrolls = 0;
    std::vector<std::string> calls;
};

// Full-window claimer below the table view.
using test_support::Catcher;

constexpr float kRowWidth = 60;
constexpr float kRowHeight = 40;

// Rows four to a line: row i's origin.
Point rowOrigin(int i) {
    // Row 5 is second in the second line, at (80, 250), with its centre at (110, 270). Row 2
    // starts at (150, 300). Columns are 10 points apart and end at x 280, and the lowest row
    // starts at y 250.
    return Point(10 + 70 * (i % 4), 300 - 50 * (i / 4));
}
Point rowCentre(int i) {
    return rowOrigin(i) + Point(kRowWidth / 2, kRowHeight / 2);
}

class GameTableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        catcher = Catcher::create();
        scene->addChild(catcher, -1);
        stage.run(scene);
    }

    // Builds a view of eight rows at priority -128 and puts it on the running scene. The rows are
    // placed relative to the view, so rowOrigin gives window positions only while the view sits at
    // the origin, as it does with the default rectangle.
    GameTableView* makeView(bool swallow = false, const Rect& rect = Rect(0, 0, 0, 0)) {
        auto* view = new GameTableView(rect, -128, swallow);
        // Gives up the reference from new at a later point, by when the scene holds its own. The
        // returned pointer is good while the view stays on stage, unless a test retains it.
        view->autorelease();
        for (int i = 0; i < 8; ++i) {
            Node* row = Node::create();
            row->setContentSize(Size(kRowWidth, kRowHeight));
            row->setPosition(rowOrigin(i));
            // Both z order and tag equal the row's index. The view reports rows by tag, and the
            // swap tests check that the two still agree afterwards.
            view->addChild(row, i, i);
        }
        view->setTableViewdDelegate(&recorder);
        scene->addChild(view);
        stage.frame();
        return view;
    }

    // Down, one move by `offset`, up there.
    void press(const Point& at, const Point& offset) {
        // Frames run between the steps, so each one is handled on its own. The move and the
        // release share one point, so the finger travels exactly the given offset.
        stage.touchDown(at);
        stage.frame();
        stage.touchMove(at + offset);
        stage.frame();
        stage.touchUp(at + offset);
        stage.frame();
    }

    test_support::Stage stage;
    Recorder recorder;
    Scene* scene = nullptr;
    Catcher* catcher = nullptr;
};

TEST_F(GameTableViewTest, StartsWithTheDocumentedState) {
    GameTableView* view = makeView();
    EXPECT_EQ(view->getContentSize(), Size(320, 480)) << "a zero rectangle takes the window";
    EXPECT_EQ(view->getViewRect(), Rect(0, 0, 320, 480));
    // An index of -1 means that no row is selected.
    EXPECT_EQ(view->getCurrentIndex(), -1);
    EXPECT_EQ(view->getPreviousIndex(), -1);
    // In milliseconds: the least time between two touches that the view will take.
    EXPECT_FLOAT_EQ(view->getIntervalTime(), 400);
    EXPECT_TRUE(view->getIsEnabled());
    EXPECT_TRUE(view->getCorrectTouch());
    EXPECT_FALSE(view->getShifty());
    EXPECT_FALSE(view->getRoll());
    EXPECT_EQ(view->getSlideDir(), 0);

    auto* placed = new GameTableView(Rect(20, 30, 100, 50), -128, true);
    EXPECT_EQ(placed->getContentSize(), Size(100, 50));
    EXPECT_EQ(placed->getPosition(), Point(20, 30));
    // This view was never added to a scene, so the release drops its only reference.
    placed->release();
}

TEST_F(GameTableViewTest, DefaultDelegateAcceptsAndIgnores) {
    // A delegate that overrides nothing still allows selections and swaps, since both questions
    // are answered with true.
    GameTableViewDelegate defaults;
    EXPECT_TRUE(defaults.notifyForIndex(nullptr, 0, 1));
    EXPECT_TRUE(defaults.shiftForIndex(nullptr, 0, 1));
}

TEST_F(GameTableViewTest, TapSelectsTheRowAndShiftsTheIndices) {
    GameTableView* view = makeView();
    stage.tap(rowCentre(2));
    stage.advance(0.5);
    stage.tap(rowCentre(5));
    // The first number is the index before the change and the second is the tapped row, so the
    // delegate is asked before the indices move: -1 to 2, then 2 to 5.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"notify -1 2", "notify 2 5"}));
    EXPECT_EQ(view->getCurrentIndex(), 5);
    EXPECT_EQ(view->getPreviousIndex(), 2);
}

TEST_F(GameTableViewTest, RefusedSelectionKeepsTheIndices) {
    GameTableView* view = makeView();
    view->setCurrentIndex(1);
    recorder.acceptSelection = false;
    stage.tap(rowCentre(3));
    // The delegate is asked with the index set above. Its refusal leaves the current index at 1
    // and the previous one at -1.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"notify 1 3"}));
    EXPECT_EQ(view->getCurrentIndex(), 1);
    EXPECT_EQ(view->getPreviousIndex(), -1);
}

TEST_F(GameTableViewTest, TapOnNoRowReportsUnselect) {
    makeView();
    // Right of the last column and below the lowest row, but still inside the view.
    stage.tap(Point(300, 20));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"unnotify"}));
}

TEST_F(GameTableViewTest, MovementUpToFourPointsPerAxisIsStillATap) {
    struct Case {
        Point offset;
        bool selects;
    };
    // The limit applies to each axis and includes 4 itself. (4, 4) is a tap although it is about
    // 5.7 points long, while (4.5, 0) is not, so the distance is not rounded down.
    const Case cases[] = {{{3, 0}, true},  {{0, 3}, true},   {{4, 4}, true},    {{-4, -4}, true},
                          {{5, 0}, false}, {{0, -5}, false}, {{4.5f, 0}, false}};
    GameTableView* view = makeView();
    for (const Case& c : cases) {
        recorder.calls.clear();
        // Clears the selection left by the case before, which would otherwise hide whether this
        // one selected.
        view->setCurrentIndex(-1);
        press(rowCentre(1), c.offset);
        EXPECT_EQ(view->getCurrentIndex(), c.selects ? 1 : -1) << c.offset.x << "," << c.offset.y;
        // A movement that is too long makes no call at all, not even the one for a tap that hits
        // no row.
        EXPECT_EQ(recorder.calls.empty(), !c.selects) << c.offset.x << "," << c.offset.y;
        EXPECT_FALSE(view->getIsOnTouch());
        EXPECT_FALSE(view->getSlipping());
        stage.advance(0.5);
    }
}

TEST_F(GameTableViewTest, SecondTouchWithinTheIntervalIsRefusedAndLogged) {
    makeView();
    stage.tap(rowCentre(0));
    // Less than the 400 ms interval, so the next tap is refused.
    stage.advance(0.3);
    engine::clearLogRecord();
    stage.tap(rowCentre(1));
    EXPECT_TRUE(engine::logContains("--------时间太短--------"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"notify -1 0"}));
    EXPECT_EQ(catcher->touches, 2) << "the view does not swallow; a refused touch goes on too";
    stage.advance(0.4);
    stage.tap(rowCentre(1));
    EXPECT_EQ(recorder.calls.back(), "notify 0 1") << "400 ms after the last one that passed";
}

TEST_F(GameTableViewTest, TouchOutsideTheViewRestartsTheInterval) {
    // Covers y 200 to 400 of the window, so the first tap, at y 100, is outside it.
    GameTableView* view = makeView(false, Rect(0, 200, 320, 200));
    (void)view;
    stage.tap(Point(100, 100)); // outside the view, still reaches it
    EXPECT_TRUE(recorder.calls.empty());
    stage.advance(0.3);
    engine::clearLogRecord();
    // Lands at (40, 320), inside the view, but 300 ms after the outside touch. The refusal shows
    // that a touch the view does not use still starts the interval.
    stage.tap(rowCentre(0));
    EXPECT_TRUE(engine::logContains("时间太短"));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(GameTableViewTest, SwallowFlagDecidesWhetherLowerHandlersSeeTheTouch) {
    struct Case {
        bool swallow;
        int catcherTouches;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        GameTableView* view = makeView(c.swallow);
        catcher->touches = 0;
        stage.tap(rowCentre(0));
        EXPECT_EQ(catcher->touches, c.catcherTouches) << c.swallow;
        // Takes this view away before the next one is built, since otherwise both would hear the
        // second tap.
        view->removeFromParentAndCleanup(true);
        stage.advance(0.5);
    }
}

// Tries four reasons for refusal one after another. The pauses rule out the interval as the cause,
// and the catcher's count of 4 shows that each refused touch went on to the handlers below.
TEST_F(GameTableViewTest, RefusesWhenDisabledHiddenEmptyOrOutsideTheViewRect) {
    GameTableView* view = makeView();
    view->setIsEnabled(false);
    stage.tap(rowCentre(0));
    stage.advance(0.5);
    view->setIsEnabled(true);
    view->setVisible(false);
    stage.tap(rowCentre(0));
    stage.advance(0.5);
    view->setVisible(true);
    // Reaches up to y 100, while row 0 lies between y 300 and 340.
    view->setViewRect(Rect(0, 0, 320, 100));
    stage.tap(rowCentre(0));
    stage.advance(0.5);
    view->setViewRect(Rect(0, 0, 320, 480));
    // Without rows the view refuses the touch outright. That differs from a tap beside existing
    // rows, which is accepted and reported as unnotify.
    view->removeAllChildren();
    stage.tap(rowCentre(0));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(catcher->touches, 4);
}

TEST_F(GameTableViewTest, ShiftyDropOnAnotherRowSwapsTagsAndHomes) {
    GameTableView* view = makeView();
    view->setShifty(true);
    Node* two = view->getChildByTag(2);
    Node* five = view->getChildByTag(5);
    stage.drag(rowCentre(2), rowCentre(5));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 2", "shift 2 5"}));
    EXPECT_EQ(recorder.lastScrolled, 2);
    // Tags change hands as soon as the swap is accepted. The row that was dropped on jumps
    // straight to its new place, while the dragged one glides there and keeps getRuning true until
    // it arrives.
    EXPECT_EQ(two->getTag(), 5);
    EXPECT_EQ(five->getTag(), 2);
    EXPECT_EQ(five->getPosition(), rowOrigin(2));
    EXPECT_TRUE(view->getRuning());
    stage.advance(0.35);
    EXPECT_FALSE(view->getRuning());
    EXPECT_EQ(two->getPosition(), rowOrigin(5));
    EXPECT_EQ(view->getDraggedRow(), nullptr);
    // The z orders follow the new tags, so tag and z order agree again after the swap.
    EXPECT_EQ(two->getZOrder(), 5);
    EXPECT_EQ(five->getZOrder(), 2);
}

TEST_F(GameTableViewTest, RefusedSwapGlidesHomeAndBlocksTouchesMeanwhile) {
    GameTableView* view = makeView();
    view->setShifty(true);
    recorder.acceptSwap = false;
    Node* two = view->getChildByTag(2);
    stage.drag(rowCentre(2), rowCentre(5));
    // A refused swap is followed at once by the end call, which is absent from the list right
    // after an accepted one.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 2", "shift 2 5", "end 2"}));
    EXPECT_EQ(two->getTag(), 2);
    EXPECT_TRUE(view->getRuning());
    stage.advance(0.1);
    EXPECT_NE(two->getPosition(), rowOrigin(2)) << "still gliding";
    recorder.calls.clear();
    stage.advance(0.15); // past the interval guard, still inside the glide
    catcher->touches = 0;
    stage.tap(rowCentre(0));
    EXPECT_TRUE(recorder.calls.empty()) << "refused while the row glides";
    EXPECT_EQ(catcher->touches, 1);
    stage.advance(0.5);
    EXPECT_EQ(two->getPosition(), rowOrigin(2));
    EXPECT_FALSE(view->getRuning());
    EXPECT_EQ(two->getZOrder(), 2) << "a refused row goes back to its own z";
    stage.tap(rowCentre(0));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 0", "end 0"}));
}

TEST_F(GameTableViewTest, DropOnTheSameRowOrNowhere) {
    GameTableView* view = makeView();
    view->setShifty(true);
    // Ten points is beyond the tap limit but still within the 60-point row. The drop counts as one
    // on its own row, so no swap is asked for.
    stage.drag(rowCentre(2), rowCentre(2) + Point(10, 0));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 2", "end 2"}));
    stage.advance(0.5);
    EXPECT_EQ(view->getChildByTag(2)->getPosition(), rowOrigin(2));
    recorder.calls.clear();
    // Over empty space the lifted row itself lies under the finger: a drop on its own row.
    stage.drag(rowCentre(2), Point(300, 20));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 2", "end 2"}));
    stage.advance(0.5);
    EXPECT_EQ(view->getChildByTag(2)->getPosition(), rowOrigin(2));
    EXPECT_EQ(view->getChildByTag(2)->getTag(), 2);
}

TEST_F(GameTableViewTest, DisabledRowReportsPressButIsNeverLiftedNorATarget) {
    GameTableView* view = makeView();
    view->setShifty(true);
    // The list is changed in place through the getter, and it holds row tags, not positions.
    view->getDisabledTags().push_back(5);
    stage.drag(rowCentre(5), rowCentre(2));
    // There is no end call, because nothing was lifted.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 5"}));
    EXPECT_EQ(view->getChildByTag(5)->getPosition(), rowOrigin(5));
    stage.advance(0.5);
    recorder.calls.clear();
    stage.drag(rowCentre(2), rowCentre(5));
    // As a target the disabled row is passed over: the delegate is not asked for a swap, and the
    // dragged row goes home.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 2", "end 2"}));
    stage.advance(0.5);
    EXPECT_EQ(view->getChildByTag(2)->getPosition(), rowOrigin(2));
    EXPECT_EQ(view->getChildByTag(5)->getPosition(), rowOrigin(5));
}

TEST_F(GameTableViewTest, ShiftyTapEndsWithoutSelectingAndLeavesNoLiftedRow) {
    GameTableView* view = makeView();
    view->setShifty(true);
    stage.tap(rowCentre(3));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 3", "end 3"}));
    EXPECT_EQ(view->getCurrentIndex(), -1);
    // No time has passed since the release, so a row that did not move is let go without waiting
    // for a glide.
    EXPECT_EQ(view->getDraggedRow(), nullptr);
    EXPECT_EQ(view->getChildByTag(3)->getPosition(), rowOrigin(3));
}

TEST_F(GameTableViewTest, HiddenRowsAreHitInShiftyAndRollModesOnly) {
    GameTableView* view = makeView();
    view->getChildByTag(1)->setVisible(false);
    stage.tap(rowCentre(1));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"unnotify"}));
    stage.advance(0.5);
    recorder.calls.clear();
    view->setRoll(true);
    stage.tap(rowCentre(1));
    // Two searches answer differently here. The roll report counts hidden rows and finds row 1,
    // while the selection that follows skips them and reports unnotify. The popup call comes last.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"rollpress 1", "unnotify", "popup"}));
    stage.advance(0.5);
    recorder.calls.clear();
    view->setRoll(false);
    view->setShifty(true);
    stage.tap(rowCentre(1));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 1", "end 1"}));
}

TEST_F(GameTableViewTest, RollModeReportsRawTouches) {
    GameTableView* view = makeView();
    view->setRoll(true);
    stage.drag(rowCentre(0), rowCentre(0) + Point(40, 0), 4);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"rollpress 0", "popup"}));
    // Checked from below only, so the test does not rely on the exact number of moves reported.
    EXPECT_GE(recorder.rollScrolls, 3);
    EXPECT_EQ(view->getCurrentIndex(), -1) << "a drag selects nothing";
    stage.advance(0.5);
    recorder.calls.clear();
    stage.tap(Point(300, 20));
    // In roll mode a press on no row is still reported, with -1 as the row.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"rollpress -1", "unnotify", "popup"}));
}

TEST_F(GameTableViewTest, CancelledTouchStopsTrackingAndSendsTheRowHome) {
    GameTableView* view = makeView();
    view->setShifty(true);
    stage.touchDown(rowCentre(2));
    stage.frame();
    stage.touchMove(rowCentre(2) + Point(30, 30));
    stage.frame();
    stage.touchCancel(rowCentre(2) + Point(30, 30));
    stage.frame();
    // Tracking has to stop on a cancel as it does on a release, so that the tap at the end is
    // accepted.
    EXPECT_FALSE(view->getIsOnTouch());
    EXPECT_EQ(recorder.calls.back(), "end 2");
    stage.advance(0.5);
    EXPECT_EQ(view->getChildByTag(2)->getPosition(), rowOrigin(2));
    stage.tap(rowCentre(0));
    EXPECT_EQ(recorder.calls.back(), "end 0") << "the view takes touches again";
}

TEST_F(GameTableViewTest, RowRemovedWhileLiftedIsSafe) {
    GameTableView* view = makeView();
    view->setShifty(true);
    stage.touchDown(rowCentre(2));
    stage.frame();
    stage.touchMove(rowCentre(2) + Point(30, 30));
    stage.frame();
    // The row disappears while the view has it lifted and the finger is still down. The release
    // over row 5 must then neither swap nor start a glide. If getRuning stayed true, later touches
    // would be refused.
    view->removeChildByTag(2);
    stage.touchUp(rowCentre(5));
    stage.advance(0.5);
    EXPECT_EQ(view->getDraggedRow(), nullptr);
    EXPECT_FALSE(view->getRuning());
    EXPECT_EQ(view->getChildByTag(5)->getPosition(), rowOrigin(5)) << "no swap with a removed row";
}

TEST_F(GameTableViewTest, LeavingTheStageMidTouchDoesNotBlockLaterTouches) {
    GameTableView* view = makeView();
    view->setShifty(true);
    // Removal drops the scene's reference, so this one keeps the view alive while it is off stage.
    // It is released once the scene holds the view again.
    view->retain();
    stage.touchDown(rowCentre(2));
    stage.frame();
    stage.touchMove(rowCentre(2) + Point(30, 30));
    stage.frame();
    view->removeFromParentAndCleanup(false);
    // The finger goes up while the view is off stage. The lifted row is back home after a single
    // frame, with no time given for a glide.
    stage.touchUp(rowCentre(2));
    stage.frame();
    EXPECT_EQ(view->getChildByTag(2)->getPosition(), rowOrigin(2));
    scene->addChild(view);
    view->release();
    stage.advance(0.5);
    recorder.calls.clear();
    stage.tap(rowCentre(0));
    // A new tap gives the usual pair of calls, so nothing from the interrupted touch is left to
    // block it.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"press 0", "end 0"}));
}

TEST_F(GameTableViewTest, DestructorLogs) {
    auto* view = new GameTableView(Rect(0, 0, 0, 0), -128, false);
    // Cleared after construction. The comparison below is with the whole record, so destroying the
    // view must log this one line and nothing else.
    engine::clearLogRecord();
    view->release();
    EXPECT_EQ(engine::logRecord(), std::vector<std::string>{"析构函数---------~GameTableView"});
}

TEST_F(GameTableViewTest, LiftLogsTheHomePosition) {
    GameTableView* view = makeView();
    view->setShifty(true);
    engine::clearLogRecord();
    stage.touchDown(rowCentre(1));
    stage.frame();
    // Row 1 starts at 10 + 70 = 80 and y 300. The line is written on the touch down, before any
    // movement, so it shows the row's home position.
    EXPECT_TRUE(engine::logContains("--------------->X:80 Y:300"));
    stage.touchUp(rowCentre(1));
    stage.frame();
}

} // namespace
