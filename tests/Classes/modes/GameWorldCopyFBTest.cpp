// The chapter map opened through the hub's goto: the flag and the centring, barriers by status, the map's
// scroll bounds, the difficulty fan and switch, and a barrier tap leading to the section list.
#include "CampaignTestSupport.h"

#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace test_support;

namespace {

class GameWorldCopyFBTest : public CampaignTest {
protected:
    engine::ScrollView* view() const { return screen()->mapView(); }
    float containerX() const { return view()->getContainer()->getPositionX(); }
    // The container's x runs from this value, with the right end of the map in view, up to 0, with
    // the left end in view. A map 2000 wide in a view of 640 gives -1360.
    float lowestX() const { return -(view()->getContainer()->getContentSize().width - view()->getViewSize().width); }
    // Where the map would sit to centre a barrier, before it is held within the map's ends.
    float centredOn(int index) const {
        // In a window 640 wide, a barrier at 500 gives 320 - 500 = -180; one at 100 would give
        // 220, which is held at 0.
        return std::clamp(stage.director()->getWinSize().width / 2 - barrier(index)->getPositionX(), lowestX(), 0.0f);
    }
    // No form and no GameTip in it both give an empty string.
    std::string tip() const {
        engine::Node* panels = world->getShowingExtForm();
        if (panels == nullptr)
            return "";
        for (engine::Node* child : panels->getChildren())
            if (auto* shown = dynamic_cast<GameTip*>(child))
                return textOf(shown->getText());
        return "";
    }
    // Waits out the move of the buttons: it is still running after 0.1 seconds and over after 0.3.
    void fan() {
        tapButton(rotateButton());
        stage.advance(0.3);
    }
};

// Status 2 is a chapter being played. The first one with it gets the flag, so {2, 2, 0} gives 0;
// without any, as in {1, 1, 1}, it goes to the last chapter, index 2.
TEST_F(GameWorldCopyFBTest, TheFlagSitsOnTheChapterBeingPlayedOrTheLastAndTheMapCentresOnIt) {
    struct Case {
        const char* name;
        std::vector<int> statuses;
        int flag;
    };
    const Case cases[] = {
        {"second being played", {1, 2, 0}, 1},
        {"none being played", {1, 1, 1}, 2},
        {"the first of two being played", {2, 2, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Chapter> chapters = threeChapters();
        for (std::size_t i = 0; i < chapters.size(); ++i)
            chapters[i].status = c.statuses[i];
        load(chapters);
        ASSERT_NE(openMap(), nullptr);
        for (int i = 0; i < 3; ++i) {
            // Checking all three barriers shows that the flag is there once and not merely that
            // the right one has it.
            const bool flagged = at(barrier(i), {GameWorldCopyFB::kBarrierFlagTag}) != nullptr;
            EXPECT_EQ(flagged, i == c.flag) << i;
        }
        EXPECT_EQ(screen()->getFightFlag(), at(barrier(c.flag), {GameWorldCopyFB::kBarrierFlagTag}));
        EXPECT_FLOAT_EQ(containerX(), centredOn(c.flag));
    }
}

TEST_F(GameWorldCopyFBTest, BarriersShowStarsNamesAndShadeByStatusAndPathsOnlyWhereTheTableHasThem) {
    std::vector<Chapter> chapters = threeChapters();
    load(chapters);
    ASSERT_NE(openMap(), nullptr);
    struct Row {
        bool stars, name, shade;
    };
    // One row for each status in threeChapters(): passed (1), being played (2) and locked (0).
    const Row rows[] = {{true, true, false}, {false, true, false}, {false, false, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at(barrier(i), {GameWorldCopyFB::kBarrierStarsTag}) != nullptr, rows[i].stars);
        EXPECT_EQ(at(barrier(i), {GameWorldCopyFB::kBarrierNameTag}) != nullptr, rows[i].name);
        EXPECT_EQ(at(barrier(i), {GameWorldCopyFB::kBarrierShadeTag}) != nullptr, rows[i].shade);
        // The pressed picture waits for a press.
        EXPECT_FALSE(at(barrier(i), {GameWorldCopyFB::kBarrierPressedTag})->isVisible());
    }
    // Five stars, the first `star` (5) of them lit: all five pieces are there.
    EXPECT_EQ(at(barrier(0), {GameWorldCopyFB::kBarrierStarsTag})->getChildrenCount(), 5u);
    // Barrier placed from its left and top edge in high-resolution pixels.
    const engine::Size size = barrier(1)->getContentSize();
    // The node's position is its centre, so half its size is added to the left edge and taken from
    // the top one: a size of 100 by 80 would give 350 and 310.
    EXPECT_FLOAT_EQ(barrier(1)->getPositionX(), 300 + size.width / 2);
    EXPECT_FLOAT_EQ(barrier(1)->getPositionY(), 350 - size.height / 2);
    // Position 0 has no path row; 1 and 2 have, shown once their chapter is not locked.
    engine::Node* paths = at(view()->getContainer(), {GameWorldCopyFB::kPathLayerTag});
    EXPECT_EQ(paths->getChildByTag(0), nullptr);
    EXPECT_TRUE(paths->getChildByTag(1)->isVisible());
    EXPECT_FALSE(paths->getChildByTag(2)->isVisible());
    EXPECT_FLOAT_EQ(paths->getChildByTag(1)->getPositionX(), 580);
}

// The table gives paths for indices up to kPathRows - 1. Two chapters more than that must still
// get their barriers, and the lookup must not run past the table.
TEST_F(GameWorldCopyFBTest, MoreChaptersThanThePathTableGetNoPath) {
    std::vector<Chapter> chapters;
    for (int i = 1; i <= GameWorldCopyFB::kPathRows + 2; ++i)
        chapters.push_back({i, 1, 3, 40 * i, 800});
    load(chapters);
    ASSERT_NE(openMap(), nullptr);
    engine::Node* paths = at(view()->getContainer(), {GameWorldCopyFB::kPathLayerTag});
    EXPECT_NE(paths->getChildByTag(GameWorldCopyFB::kPathRows - 1), nullptr);
    EXPECT_EQ(paths->getChildByTag(GameWorldCopyFB::kPathRows), nullptr);
    EXPECT_NE(barrier(GameWorldCopyFB::kPathRows + 1), nullptr);
}

TEST_F(GameWorldCopyFBTest, TheMapIsHeldWithinItsEndsAndNeverMovesVertically) {
    load(threeChapters());
    ASSERT_NE(openMap(), nullptr);
    engine::Node* container = view()->getContainer();
    const float y = container->getPositionY();
    // One x beyond the left end, one beyond the right end and one between, which must come through
    // unchanged.
    for (float x : {400.0f, lowestX() - 300, lowestX() / 2}) {
        SCOPED_TRACE(x);
        // The container is moved by hand, and the scroll callback then has to correct it.
        container->setPosition(x, y + 50);
        screen()->scrollViewDidScroll(view());
        EXPECT_FLOAT_EQ(container->getPositionX(), std::clamp(x, lowestX(), 0.0f));
    }
    // A drag across the whole map stops at its end.
    const engine::Point middle(320, 480);
    stage.drag(middle, engine::Point(middle.x + 2000, middle.y));
    // Gives any movement left after the drag time to end.
    stage.advance(1.0);
    EXPECT_FLOAT_EQ(container->getPositionX(), 0);
}

TEST_F(GameWorldCopyFBTest, TheFanOpensAndClosesAndIgnoresTheRotateButtonWhileMoving) {
    load(threeChapters());
    ASSERT_NE(openMap(), nullptr);
    // Closed, the buttons wait hidden at the holder's place.
    const engine::Point p = panel(GameWorldCopyFB::kHolderTag)->getPosition();
    for (int d = 0; d < 3; ++d)
        EXPECT_FALSE(panel(d)->isVisible()) << d;

    tapButton(rotateButton());
    // getCartoon() is true while the buttons move; getLanching() is true while the fan stands
    // open.
    EXPECT_TRUE(screen()->getCartoon());
    stage.advance(0.1);
    // Mid-move a second press changes nothing: the buttons go on to their fan places.
    screen()->onRevolvingJointCallback(nullptr);
    // 0.1 + 0.2 seconds complete the first move. Had the press in between counted, the fan would
    // be on its way back and not open here.
    stage.advance(0.2);
    EXPECT_TRUE(screen()->getLanching());
    EXPECT_FALSE(screen()->getCartoon());
    const engine::Point fan[] = {{108, 100}, {80, 60}, {36, 36}};
    for (int d = 0; d < 3; ++d) {
        EXPECT_TRUE(panel(d)->isVisible()) << d;
        EXPECT_FLOAT_EQ(panel(d)->getPositionX(), fan[d].x) << d;
        EXPECT_FLOAT_EQ(panel(d)->getPositionY(), fan[d].y) << d;
    }

    settle();
    tapButton(rotateButton());
    stage.advance(0.3);
    EXPECT_FALSE(screen()->getLanching());
    for (int d = 0; d < 3; ++d) {
        EXPECT_FALSE(panel(d)->isVisible()) << d;
        EXPECT_FLOAT_EQ(panel(d)->getPositionX(), p.x) << d;
    }
}

TEST_F(GameWorldCopyFBTest, ADifficultyOpensFromItsLevelAndTheOneShownTwiceChangesNothing) {
    std::vector<Chapter> hard = {{11, 2, 0, 1000, 600}, {12, 0, 0, 1200, 500}};
    // The last argument is the player's level, 20: enough for difficulty 1, not for difficulty 2,
    // which does have a chapter, so the level alone is what refuses it.
    load(threeChapters(), hard, {{21, 2, 0, 300, 600}}, 20);
    ASSERT_NE(openMap(), nullptr);
    fan();

    // Difficulty 0 tapped while shown: nothing is rebuilt, nothing moves.
    engine::Node* first = barrier(0);
    // Moved off to the middle, so that a rebuild's centring would be noticed. The same barrier
    // node afterwards means that the barriers were not built again.
    view()->getContainer()->setPositionX(lowestX() / 2);
    tapButton(panel(0));
    EXPECT_EQ(barrier(0), first);
    EXPECT_FLOAT_EQ(containerX(), lowestX() / 2);

    // Difficulty 2 opens at level 30; the player is 20.
    settle();
    tapButton(panel(2));
    EXPECT_EQ(tip(), LocalizedString("CopyFb_World_Not_Open_1"));
    EXPECT_EQ(data()->difficultyValueCur, 0);
    EXPECT_EQ(barrier(0), first);

    // Difficulty 1 opens at 20: its chapters, tinted grey, centred on its flag; the fan stays open.
    settle();
    tapButton(panel(1));
    EXPECT_EQ(data()->difficultyValueCur, 1);
    EXPECT_NE(barrier(0), nullptr);
    // The harder difficulty has two chapters, so a third barrier would be one left over from
    // difficulty 0.
    EXPECT_EQ(barrier(2), nullptr);
    EXPECT_EQ(screen()->getFightFlag(), at(barrier(0), {GameWorldCopyFB::kBarrierFlagTag}));
    EXPECT_FLOAT_EQ(containerX(), centredOn(0));
    auto* map = dynamic_cast<engine::Sprite*>(at(view()->getContainer(), {GameWorldCopyFB::kMapSpriteTag}));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getColor().r, 166);
    EXPECT_TRUE(screen()->getLanching());
    EXPECT_TRUE(panel(1)->isVisible());

    // Back to 0: the map's own colour again.
    settle();
    tapButton(panel(0));
    EXPECT_EQ(data()->difficultyValueCur, 0);
    EXPECT_EQ(map->getColor().r, 255);
    EXPECT_EQ(map->getColor().g, 255);
}

// The refusal must leave the difficulty at 0 and its three barriers standing.
TEST_F(GameWorldCopyFBTest, ADifficultyWithoutChaptersIsRefusedLikeOneNotYetOpen) {
    load(threeChapters(), {}, {}, 1);
    ASSERT_NE(openMap(), nullptr);
    fan();
    tapButton(panel(1));
    EXPECT_EQ(tip(), LocalizedString("CopyFb_World_Not_Open_1"));
    EXPECT_EQ(data()->difficultyValueCur, 0);
    EXPECT_NE(barrier(2), nullptr);
}

// Difficulties run from 0 to 2, and 3 falls back to 0. The other two lists have one chapter, so a
// third barrier can come from the first difficulty alone.
TEST_F(GameWorldCopyFBTest, ADifficultyByteOfThreeShowsTheFirstDifficultysChapters) {
    load(threeChapters(), {{11, 2, 0, 1000, 600}}, {{21, 2, 0, 300, 600}});
    data()->difficultyValueCur = 3;
    ASSERT_NE(openMap(), nullptr);
    EXPECT_NE(barrier(2), nullptr);
    EXPECT_EQ(screen()->getFightFlag(), at(barrier(1), {GameWorldCopyFB::kBarrierFlagTag}));
}

// Opens the fan, goes to a section list and back. The open state has to be reset with the rebuild:
// the new buttons start hidden, and a state still set would make the next press close a fan that
// is not open.
TEST_F(GameWorldCopyFBTest, ARebuiltMapHasItsFanClosed) {
    load(threeChapters());
    ASSERT_NE(openMap(), nullptr);
    fan();
    ASSERT_TRUE(screen()->getLanching());
    settle();
    tapRow(barrier(1));
    ASSERT_EQ(screen()->getForGui(), 1);
    settle();
    tapButton(at(layer(), {GameWorldCopyFB::kTitleBarTag, GameWorldCopyFB::kTitleCloseTag}));
    stage.advance(0.2);
    EXPECT_EQ(screen()->getForGui(), 0);
    EXPECT_FALSE(screen()->getLanching());
    EXPECT_FALSE(panel(0)->isVisible());
}

TEST_F(GameWorldCopyFBTest, ABarrierTapOpensItsSectionsOrTipsWhenLocked) {
    std::vector<Chapter> chapters = threeChapters();
    chapters[1].stories = {202};
    chapters[1].sections[1].plot = 1;
    load(chapters);
    ASSERT_NE(openMap(), nullptr);

    // Locked: the tip, and the map stays.
    view()->getContainer()->setPositionX(lowestX());
    tapRow(barrier(2));
    EXPECT_EQ(tip(), LocalizedString("CopyFb_World_Not_Open_0"));
    EXPECT_EQ(screen()->getForGui(), 0);
    // With a panel already up nothing more is added.
    const unsigned int panels = world->getShowingExtForm()->getChildrenCount();
    // The tip has to be still up at this point, or the second tap would add its own.
    stage.advance(0.5);
    tapRow(barrier(2));
    EXPECT_EQ(world->getShowingExtForm()->getChildrenCount(), panels);
    stage.advance(2.0);

    // Being played: its section list, and its pending story is offered (seen once, then gone).
    view()->getContainer()->setPositionX(centredOn(1));
    tapRow(barrier(1));
    EXPECT_EQ(screen()->getForGui(), 1);
    EXPECT_EQ(data()->chapterIDCur, 2);
    const CopyFb_Chapter* chapter = data()->chapter(0, 2);
    // Entering the chapter plays the story and uses it up: plot goes from 1 to 2 and the list is
    // emptied, with no request sent.
    EXPECT_TRUE(chapter->storyList.empty());
    EXPECT_EQ(chapter->sectionMap.at(202)->plot, 2);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameWorldCopyFBTest, PressingABarrierShowsItsPictureUntilRelease) {
    load(threeChapters());
    ASSERT_NE(openMap(), nullptr);
    GameTableView* table = screen()->barrierTable();
    screen()->rollDidPress(table, nullptr, 1);
    EXPECT_TRUE(at(barrier(1), {GameWorldCopyFB::kBarrierPressedTag})->isVisible());
    // The release comes without an index, so the screen has to find the picture to hide by itself.
    screen()->rollDidPopup(table, nullptr);
    EXPECT_FALSE(at(barrier(1), {GameWorldCopyFB::kBarrierPressedTag})->isVisible());
}

} // namespace
