// What the hub does for other parts: the bag-full check with its extension offer, the tutorial cut-over
// at a level-up, and the announcement board of reply 10145.
#include "WorldTestSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "hub/GameExplain.h"
#include "model/records/Card_Details.h"
#include "model/records/Item_Details.h"
#include "support/TutorialGuideDouble.h"
#include "tutorial/GameGuideManage.h"

#include "engine/Director.h"

#include <optional>

using namespace test_support;

namespace {

// Drives a running hub with replies, bag contents and a stored tutorial chapter, then reads back
// what it passed on: popups in the shared queue, commands in the sent list, guide steps in the
// tutorial double, children of the panel layer. The bags, the popup queue and the login record
// outlive a single loop pass, so the cases reset what they depend on before calling the hub. Bag
// limits arrive as a reply, while cards and goods go straight into the model.
class GameWorldServicesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Keeps the hub's own timed data request out of the sent list, because a test below
        // compares that whole list with a single command. It has to follow the base set-up, which
        // is where the hub comes into being.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        tutorial.emplace();
    }
    void TearDown() override {
        // The double goes before the hub is torn down, the reverse of the order in which the two
        // were made.
        tutorial.reset();
        WorldTest::TearDown();
    }
    // Limits in the order the server sends them: cards, materials, equipment, two badges.
    void limits(int cards, int materials, int equipment) {
        // All five values travel as 16-bit numbers. Limits of 0, 0, 0 make even empty bags count
        // as full.
        deliver(10130, ReplyWriter().i16(cards).i16(materials).i16(equipment).i16(0).i16(0));
    }
    void addCards(int n) {
        for (int i = 0; i < n; ++i) {
            auto card = std::make_unique<Card_Details>();
            card->cid = 1000 + i;
            GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
        }
    }
    void addGoods(int type, int n) {
        for (int i = 0; i < n; ++i) {
            auto item = std::make_unique<Item_Details>();
            // The number runs on across calls, so the goods of types 0, 4, 1 and 3 added one after
            // another for a case never share an id. Card ids restart at 1000 on each call instead.
            item->gid = m_nextGood++;
            item->type = static_cast<std::int8_t>(type);
            GameData::getInstance()->putInmyGoodsKnapsack(std::move(item));
        }
    }
    void emptyBags() {
        GameData::getInstance()->clearMemory_MyCardsKanpsack();
        GameData::getInstance()->clearMemory_MyGoodsKanpsack();
    }
    std::vector<GamePopUpData>& queue() { return GamePopUpManage::getInstance()->getGameCueDate(); }
    void chapter(int stored) {
        Loginsrv r = record();
        // Only the chapter changes; the rest of the record is written back as it was read.
        r.guideStep = static_cast<std::int16_t>(stored);
        saveRecord(r);
    }

    std::optional<TutorialGuideDouble> tutorial;

private:
    int m_nextGood = 1;
};

TEST_F(GameWorldServicesTest, TheBagCheckAnswersPerKindAndReportsMaterialsThenEquipmentThenCards) {
    struct Case {
        const char* name;
        int cards, equipment0, equipment4, materials1, materials3;
        // Indexed by kind + 1, so the answer for kind -1, which asks about all three parts, sits
        // at index 0.
        std::vector<bool> answers; // kinds -1, 0, 1, 2
        // The part named in the popup, or -1 when no popup may be queued. Parts are 0 for cards, 1
        // for equipment and 2 for materials.
        int reported;              // for kind -1
    };
    // Every limit is 50, and a part is full once its count reaches the limit: 30 goods of type 0
    // and 20 of type 4 make 50 equipment, while 49 is still not full. With everything full, kind
    // -1 reports 2, as materials come first.
    const Case cases[] = {
        {"empty", 0, 0, 0, 0, 0, {false, false, false, false}, -1},
        {"cards full", 50, 0, 0, 0, 0, {true, true, false, false}, 0},
        {"equipment of types 0 and 4", 0, 30, 20, 0, 0, {true, false, true, false}, 1},
        {"materials of types 1 and 3", 0, 0, 0, 25, 25, {true, false, false, true}, 2},
        {"everything full", 50, 50, 0, 50, 0, {true, true, true, true}, 2},
        {"one short everywhere", 49, 49, 0, 49, 0, {false, false, false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyBags();
        limits(50, 50, 50);
        addCards(c.cards);
        addGoods(0, c.equipment0);
        addGoods(4, c.equipment4);
        addGoods(1, c.materials1);
        addGoods(3, c.materials3);
        // The single-kind calls at the end of the previous pass can leave offers behind, which
        // would spoil the size check below.
        queue().clear();
        EXPECT_EQ(world->onRequest_Expand_Knapsack(-1), c.answers[0]);
        if (c.reported < 0) {
            EXPECT_TRUE(queue().empty());
        } else {
            // Fatal on purpose: front() on an empty queue is undefined.
            ASSERT_EQ(queue().size(), 1u);
            const GamePopUpData& popup = queue().front();
            EXPECT_EQ(popup.type, GamePopUpData::kTwoButtons);
            EXPECT_EQ(popup.actionKind, GamePopUpData::kSendCommand);
            EXPECT_EQ(popup.message, LocalizedString(("Knapsack_Fullness_Tips_" + std::to_string(c.reported)).c_str()));
            // The part is spliced in as one digit, so a full material bag gives "22&410715". The
            // next test runs such a command through the left button.
            EXPECT_EQ(popup.leftCommand, "2" + std::to_string(c.reported) + "&410715");
            EXPECT_EQ(popup.middleCommand, " ");
            EXPECT_EQ(popup.rightCommand, " ");
        }
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(world->onRequest_Expand_Knapsack(static_cast<signed char>(kind)), c.answers[kind + 1]) << kind;
    }
    queue().clear();
    // -2 and 3 lie just outside the accepted range of -1 to 2, and 127 is the largest signed char.
    // An unknown kind answers false and queues nothing.
    for (signed char kind : {-2, 3, 127}) {
        EXPECT_FALSE(world->onRequest_Expand_Knapsack(kind));
        EXPECT_TRUE(queue().empty()) << int(kind);
    }
}

TEST_F(GameWorldServicesTest, TheOffersLeftButtonAsksToExtendThatPart) {
    for (int part : {0, 1, 2}) {
        SCOPED_TRACE(part);
        emptyBags();
        // Zero limits spare the test from filling the bags, since a count of 0 already reaches a
        // limit of 0.
        limits(0, 0, 0);
        sent.clear();
        ASSERT_TRUE(world->onRequest_Expand_Knapsack(static_cast<signed char>(part)));
        // Presses the left button without drawing the popup. The queue is not cleared between
        // parts, so an old offer answered in place of the new one would show up as the wrong part
        // in the body.
        GamePopUpManage::getInstance()->popupLCallback(nullptr);
        ASSERT_EQ(sentActions(), std::vector<int>{10715});
        EXPECT_EQ(sent[0].body, ReplyWriter().i8(part).text());
    }
}

TEST_F(GameWorldServicesTest, TheCutOverStartsTheStoredChapterAtItsLevelOnly) {
    struct Case {
        int chapter;
        int level;
        bool onHomePage;
        // Empty when the chapter must not start at that level.
        std::vector<GuideStep> started;
    };
    // Chapter 6 starts at level 3 with Step6_0 on the home page and Step6_0_0 elsewhere; one level
    // later it starts nothing. Chapters 7 and 27 are tried at levels where chapters 6 and 26 do
    // start, so the level alone is not enough.
    const Case cases[] = {
        {6, 3, true, {GuideStep::Step6_0}},
        {6, 3, false, {GuideStep::Step6_0_0}},
        {26, 27, false, {GuideStep::Step26_0_0}},
        {13, 10, true, {GuideStep::Step13_0}},
        {6, 4, true, {}},
        {19, 16, true, {}},
        {19, 16, false, {}},
        {7, 3, false, {}},
        {27, 27, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "@" + std::to_string(c.level));
        chapter(c.chapter);
        world->setHomePage(c.onHomePage);
        tutorial->clearEntered();
        // Cleared on each pass so the pointer check below proves that the cut-over sets it, even
        // when no step starts.
        GameGuideManage::getInstance()->setPToGameWorld(nullptr);
        world->cut_over_guide(c.level, 0);
        EXPECT_EQ(tutorial->entered(), c.started);
        EXPECT_EQ(GameGuideManage::getInstance()->getPToGameWorld(), world);
        EXPECT_EQ(record().guideStep, c.chapter) << "the cut-over never changes the stored chapter";
    }
    EXPECT_EQ(audioCalls("playBackgroundMusic", "music/100.mp3"), 0) << "no battle, no change of music";
}

TEST_F(GameWorldServicesTest, TheAnnouncementBoardOpensOnThePanelLayerAndEndsTheWait) {
    // The wait is put up first, otherwise its absence after the reply would prove nothing.
    GameGc::show(10145);
    // The body is a count followed by two strings for each entry.
    deliver(10145, ReplyWriter().i8(2).str("维护").str("今晚维护").str("活动").str("周末双倍"));
    EXPECT_FALSE(GameGc::isShow());
    engine::Node* panels = world->getShowingExtForm();
    ASSERT_EQ(panels->getChildrenCount(), 1u);
    auto* board = dynamic_cast<GameExplain*>(panels->getChildren().front());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getMenuHandlerPriorityAsRewrite(), -129);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(board->getPositionX(), window.width / 2);
    EXPECT_FLOAT_EQ(board->getPositionY(), window.height / 2);
}

TEST_F(GameWorldServicesTest, ACutShortBoardShowsNothingAndANullOneShowsAnEmptyBoard) {
    const ReplyWriter body = ReplyWriter().i8(2).str("维护").str("今晚维护").str("活动").str("周末双倍");
    // Keeps no bytes, then the count alone, then all but the last byte. In each case the wait must
    // end although no board opens, or the player would be stuck behind it.
    for (std::size_t keep : {std::size_t{0}, std::size_t{1}, body.size() - 1}) {
        SCOPED_TRACE(keep);
        GameGc::show(10145);
        deliver(10145, body, keep);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(world->getShowingExtForm()->getChildrenCount(), 0u);
    }
    // A count that claims more than the bytes left is refused before anything is made.
    deliver(10145, ReplyWriter().i8(255).str("a").str("b"));
    EXPECT_EQ(world->getShowingExtForm()->getChildrenCount(), 0u);
    // A null buffer is not treated like a reply of zero bytes: it opens a board with no entries,
    // whereas the empty reply above opens none.
    world->recv_Data_Open_Announcement(nullptr, 10145);
    EXPECT_EQ(world->getShowingExtForm()->getChildrenCount(), 1u);
}

} // namespace
