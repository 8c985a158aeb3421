// The notice board, opened by the announcement list over whatever scene runs.
#include "EntryTestSupport.h"

#include "hub/GameAnnouncement.h"
#include "hub/GameLogo.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"

#include "engine/ScrollView.h"

using namespace test_support;

namespace {

using Notices = std::vector<std::pair<std::string, std::string>>;

// Builds a 10013 body: a count and the outline lines, then a count and a headline and content pair
// for each notice. With {"一"} and {{"a", "b"}} it writes 1, "一", 1, "a", "b". The counts come from
// the vectors, so a short body has to be made by cutting it in deliver().
ReplyWriter announcements(const std::vector<std::string>& outlines, const Notices& notices) {
    ReplyWriter w;
    w.i8(static_cast<int>(outlines.size()));
    for (const std::string& line : outlines)
        w.str(line);
    w.i8(static_cast<int>(notices.size()));
    for (const auto& [headline, content] : notices)
        w.str(headline).str(content);
    return w;
}

// The accessors look the board up again on each call, because every delivered list replaces the
// running scene. While another scene runs, board() is null and at() carries that null through, so
// content(), list() and entry() give null too.
class GameAnnouncementTest : public EntryTest {
protected:
    GameAnnouncement* board() const { return dynamic_cast<GameAnnouncement*>(runningRoot()); }
    engine::Node* content() const {
        return at(board(), {GameAnnouncement::kBoardLayerTag, GameAnnouncement::kContentTag});
    }
    engine::ScrollView* list(int tag) const { return dynamic_cast<engine::ScrollView*>(at(content(), {tag})); }
    engine::Node* entry(int listTag, int index) const {
        // The view is checked before its container is asked for, since list() is null when the
        // cast or the path fails. Entries are found by tag, counted from 0.
        engine::ScrollView* view = list(listTag);
        return view ? at(view->getContainer(), {index}) : nullptr;
    }
    // Sends the list through the real dispatch and runs one frame so the new scene is the running
    // one. The assertion leaves only this helper when it fails; the calling test goes on.
    void showBoard(const std::vector<std::string>& outlines, const Notices& notices) {
        deliver(10013, announcements(outlines, notices));
        stage.frame();
        ASSERT_NE(board(), nullptr);
    }
};

TEST_F(GameAnnouncementTest, TheListReplacesAnyEntrySceneWithTheBoard) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    // The cases share one stage, so each starts from the board the case before left behind. The
    // last puts a one-line board up first, and finding a line with index 1 afterwards proves that
    // board was replaced.
    const Case cases[] = {
        {"over the logo", [this] { stage.run(GameLogo::scene()); }},
        {"over the start menu", [this] { runMenuFromLogo(); }},
        {"over the board itself", [this] { showBoard({"old"}, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        showBoard({"第一行", "第二行"}, {{"新服开启", "今日十点"}});
        EXPECT_EQ(GameManage::getInstance()->getCurrentSceneType(), SceneNoticeBoard);
        ASSERT_NE(list(GameAnnouncement::kOutlineListTag), nullptr);
        ASSERT_NE(list(GameAnnouncement::kAnnouncementListTag), nullptr);
        EXPECT_NE(entry(GameAnnouncement::kOutlineListTag, 1), nullptr);
        // Two lines take the tags 0 and 1, so tag 2 must be free.
        EXPECT_EQ(entry(GameAnnouncement::kOutlineListTag, 2), nullptr);
        EXPECT_NE(entry(GameAnnouncement::kAnnouncementListTag, 0), nullptr);
        EXPECT_NE(at(content(), {GameAnnouncement::kEnterButtonTag}), nullptr);
    }
}

TEST_F(GameAnnouncementTest, ListsKeepTheirMinimumHeightsAndStackFromTheTop) {
    showBoard({"一", "二"}, {});
    engine::ScrollView* outline = list(GameAnnouncement::kOutlineListTag);
    EXPECT_FLOAT_EQ(outline->getViewSize().height, GameAnnouncement::kOutlineMinHeight);
    // View and content have the same height, so two short lines leave nothing to scroll.
    EXPECT_FLOAT_EQ(outline->getContentSize().height, GameAnnouncement::kOutlineMinHeight);
    engine::Node* first = entry(GameAnnouncement::kOutlineListTag, 0);
    engine::Node* second = entry(GameAnnouncement::kOutlineListTag, 1);
    // y grows upwards, so the first line sits at the full content height and the second at a
    // smaller y.
    EXPECT_FLOAT_EQ(first->getPositionY(), GameAnnouncement::kOutlineMinHeight) << "the first line at the top";
    EXPECT_GT(first->getPositionY(), second->getPositionY());
    EXPECT_FLOAT_EQ(list(GameAnnouncement::kAnnouncementListTag)->getContentSize().height,
                    GameAnnouncement::kAnnouncementMinHeight);
    // The enter button sits below the announcements' view.
    engine::Node* enter = at(content(), {GameAnnouncement::kEnterButtonTag});
    EXPECT_LT(enter->getPositionY(), list(GameAnnouncement::kAnnouncementListTag)->getPositionY());
}

TEST_F(GameAnnouncementTest, AnAnnouncementIsItsHeadlineALineBreakAndItsContent) {
    showBoard({}, {{"标题", "第一行\\n第二行"}});
    auto* one = dynamic_cast<LabelExtHTML*>(entry(GameAnnouncement::kAnnouncementListTag, 0));
    ASSERT_NE(one, nullptr);
    // A one-line label of the same width and font serves as the measure: headline, first line and
    // second line make three of them, give or take 2 points.
    auto* single =
        LabelExtHTML::create("标题", engine::Size(one->getContentSize().width, 0), 0, "fonts/FZLBJW--GB1-0.ttf", 14,
                             engine::Color3B{255, 255, 255}, -129, false, 1.0f);
    // With a height of zero the comparison below would prove nothing.
    ASSERT_GT(single->getContentSize().height, 0);
    EXPECT_NEAR(one->getContentSize().height, 3 * single->getContentSize().height, 2);
}

TEST_F(GameAnnouncementTest, EnterAsksForANewWorldAndPlaysNothingWithTheSoundOff) {
    // The sound switch is saved before the board opens, so the stored record already says off when
    // the button is tapped.
    Loginsrv stored = record();
    stored.sound = false;
    saveRecord(stored);
    int worlds = 0;
    // The factory stands in for the real world scene and counts how often one is asked for.
    GameManage::getInstance()->setSceneFactory(SceneWorld, [&] {
        ++worlds;
        return engine::Scene::create();
    });
    showBoard({"一"}, {{"a", "b"}});
    tapButton(at(content(), {GameAnnouncement::kEnterButtonTag}));
    EXPECT_EQ(worlds, 1);
    EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), 0);
    stage.frame();
    EXPECT_EQ(GameManage::getInstance()->getCurrentSceneType(), SceneWorld);
}

// No factory is set here, so the tap builds the real GameWorld, which must be the running scene's
// child with tag 0.
TEST_F(GameAnnouncementTest, EnteringBuildsTheWorldWithItsLoadingOverlayUp) {
    showBoard({}, {});
    tapButton(at(content(), {GameAnnouncement::kEnterButtonTag}));
    stage.frame();
    GameWorld* world = GameWorld::running();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(0), world);
    EXPECT_NE(world->getShowingForm(), nullptr);
    EXPECT_TRUE(world->iLoading());
}

TEST_F(GameAnnouncementTest, ACutShortListKeepsTheOldOneOnTheNewBoard) {
    showBoard({"旧"}, {});
    const ReplyWriter cut = announcements({"新一", "新二"}, {{"h", "c"}});
    // Dropping the last byte leaves the final content string incomplete. The old list had one line
    // and the new one two, so a missing index 1 shows that nothing of the cut list was taken over.
    deliver(10013, cut, cut.size() - 1);
    stage.frame();
    ASSERT_NE(board(), nullptr);
    EXPECT_NE(entry(GameAnnouncement::kOutlineListTag, 0), nullptr);
    EXPECT_EQ(entry(GameAnnouncement::kOutlineListTag, 1), nullptr);
}

} // namespace
