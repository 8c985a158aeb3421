// The arena ladder: built from each 10730 reply (the own row without a button, at most three card
// thumbnails, fight and view buttons with their exact requests), the lucky-ranking popup from 10732 with
// the hub's bars set and restored, and the nobility table from the strings files.
#include "../hub/WorldTestSupport.h"

#include "modes/GameAthletics.h"
#include "modes/GameAthleticsExt.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "support/TutorialGuideDouble.h"

#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/Texture2D.h"

using namespace test_support;

namespace {

// Filled by position as well: {903, 0, 1} is an opponent with a view button, and {901} alone is an
// ordinary one to fight.
struct Rival {
    int id;
    // 1 marks the player's own row, whose operation button the screen hides.
    int self = 0;
    // Picks what the row's button asks for: 0 sends the fight request 10731, 1 sends the view
    // request 10820.
    int view = 0;
    std::string name = "对手";
    // Every icon is written to the reply; the limit of three thumbnails belongs to the screen, so
    // a test can pass four to check it.
    std::vector<int> icons = {};
    int ranking = 10;
};

// Writes the standing first (fights counted, their maximum, own ranking), then the number of
// rivals and their records. An empty list still makes a complete reply with a count of 0.
ReplyWriter ladder(int now, int max, int ranking, const std::vector<Rival>& rivals) {
    ReplyWriter w;
    w.i8(now).i8(max).i32(ranking).i8(static_cast<int>(rivals.size()));
    for (const Rival& r : rivals) {
        w.i32(r.id).i8(r.self).i8(r.view).str(r.name);
        // Apart from the ranking these numbers are the same for each rival, so tests can't tell
        // rows apart by them.
        w.i32(30).i32(4200).i32(7).i32(r.ranking).i32(500).i32(60);
        w.i8(2).i8(static_cast<int>(r.icons.size()));
        for (int icon : r.icons)
            w.i32(icon);
    }
    return w;
}

class GameAthleticsTest : public WorldTest {
protected:
    void SetUp() override {
        // The string tables are packaged before the hub is built, because the tests compare
        // finished texts such as "排名:37" that come from them.
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        registerGameAthleticsScreen();
        // Stops the hub's own repeating data request. Left running, it could add to sent while a
        // test advances the clock, and checks that nothing was sent would fail.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        sent.clear();
    }
    // Looked up afresh on each call because a delivered 10730 replaces the screen. Don't keep the
    // result across a delivery unless the old pointer is merely compared.
    GameAthletics* arena() const { return world->openScreen<GameAthletics>(); }
    engine::Node* body(unsigned int i) const {
        engine::TableView* list = arena() ? arena()->table() : nullptr;
        engine::TableViewCell* cell = list ? list->cellAtIndex(i) : nullptr;
        return at(cell, {0, GameAthletics::kRowBodyTag});
    }
    Button* operation(unsigned int i) const {
        return dynamic_cast<Button*>(at(body(i), {GameAthletics::kOperationTag}));
    }
    std::string header(int tag) const {
        return textOf(at(arena(), {GameAthletics::kContentTag, GameAthletics::kHeaderTag, tag}));
    }
    // Returns the first popup of this type in child order, or null when the layer holds none,
    // which is how the tests see that it closed.
    GameAthleticsExt* popup() const {
        engine::Node* layer = world->getShowingExtForm();
        for (engine::Node* child : layer->getChildren())
            if (auto* made = dynamic_cast<GameAthleticsExt*>(child))
                return made;
        return nullptr;
    }
    bool barShown(int tag) const { return at(world, {GameWorld::kFormLayerTag, tag})->isVisible(); }
    // Gives the name of a sprite's texture, so a test can tell which picture a node shows;
    // anything that isn't a sprite with a texture gives an empty string.
    static std::string nameOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
};

TEST_F(GameAthleticsTest, TheLadderShowsTheStandingAndEachOpponentsRow) {
    // The three rows cover one case apiece: 901 has more icons than fit, 902 is the player, 903 is
    // a view row without icons.
    deliver(10730,
            ladder(2, 5, 37, {{901, 0, 0, "甲", {11, 12, 13, 14}}, {902, 1, 0, "我", {11}}, {903, 0, 1, "乙", {}}}));
    ASSERT_NE(arena(), nullptr);
    EXPECT_EQ(arena()->getTimeCur(), 2);
    EXPECT_EQ(arena()->gettimeMax(), 5);
    EXPECT_EQ(header(GameAthletics::kRankingLineTag), "排名:37");
    EXPECT_EQ(textOf(at(arena(), {GameAthletics::kContentTag, GameAthletics::kTitleTag, GameAthletics::kFightTipTag})),
              "今日挑战 2/5");
    ASSERT_EQ(arena()->opponents().size(), 3u);
    EXPECT_EQ(at(body(0), {GameAthletics::kCardStripTag})->getChildrenCount(), 3u) << "four icons, three shown";
    EXPECT_EQ(at(body(2), {GameAthletics::kCardStripTag})->getChildrenCount(), 0u);
    EXPECT_TRUE(operation(0)->isVisible());
    EXPECT_FALSE(operation(1)->isVisible()) << "the player's own row";
    EXPECT_EQ(textOf(at(body(2), {GameAthletics::kIdTag})), "903");
}

TEST_F(GameAthleticsTest, TheTutorialGetsTheOpponentsBoxAndGoesOnInChapterTwentyTwo) {
    TutorialGuideDouble tutorial;
    // The tutorial must stand at this step before the reply arrives, since building the ladder is
    // what moves it on to Step22_3.
    tutorial.standAt(GuideStep::Step22_2);
    deliver(10730, ladder(2, 5, 37, {{901, 0, 0, "甲", {11}}}));
    ASSERT_NE(arena(), nullptr);
    EXPECT_EQ(tutorial.entered(), std::vector<GuideStep>{GuideStep::Step22_3});
    EXPECT_GT(tutorial.rect(GuideSlot::ArenaOpponents).size.width, 0);
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameAthletics"}));
}

TEST_F(GameAthleticsTest, AFightAndAViewSendTheirRequestsUnderTheirOverlays) {
    // The counter is already full at 5 of 5, yet the fight must still be sent: the screen doesn't
    // hold it back on its own count.
    deliver(10730, ladder(5, 5, 1, {{901}, {903, 0, 1}}));
    tapButton(operation(0));
    ASSERT_NE(lastSent(10731), nullptr);
    EXPECT_EQ(lastSent(10731)->body, ReplyWriter().i8(3).i32(901).text()) << "whatever the counters show";
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10731);
    // An empty body is enough here, as the check is just that the reply's arrival takes the
    // overlay down.
    deliver(10731, ReplyWriter());
    EXPECT_FALSE(GameGc::isShow());
    stage.advance(0.3);
    tapButton(operation(1));
    ASSERT_NE(lastSent(10820), nullptr);
    EXPECT_EQ(lastSent(10820)->body, ReplyWriter().i32(903).text());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10820);
}

TEST_F(GameAthleticsTest, AFullBagStopsTheFight) {
    deliver(10730, ladder(0, 5, 1, {{901}}));
    // Room for one card, so the single card added below fills the bag.
    deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
    auto card = std::make_unique<Card_Details>();
    card->cid = 1000;
    GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
    // Drops earlier messages, so that the size of 1 below counts the one this tap raised.
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    tapButton(operation(0));
    EXPECT_EQ(lastSent(10731), nullptr);
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
}

TEST_F(GameAthleticsTest, EachReplyRebuildsTheScreenAndAShortOneChangesNothing) {
    deliver(10730, ladder(0, 5, 1, {{901}, {902}}));
    GameAthletics* first = arena();
    deliver(10730, ladder(1, 5, 2, {{905}}));
    // Compares addresses without touching the first screen, which the second reply has replaced.
    EXPECT_NE(arena(), first);
    ASSERT_EQ(arena()->opponents().size(), 1u);
    EXPECT_EQ(arena()->opponents()[0]->id, 905);

    deliver(10730, ladder(0, 5, 9, {}));
    EXPECT_TRUE(arena()->opponents().empty());
    EXPECT_EQ(header(GameAthletics::kRankingLineTag), "排名:9") << "the header stands without opponents";

    // A reply cut inside its last opponent's icons, handed to the open screen, leaves its list alone.
    deliver(10730, ladder(0, 5, 1, {{908}}));
    GameAthletics* open = arena();
    ReplyWriter body = ladder(3, 5, 4, {{906}, {907, 0, 0, "丙", {1, 2, 3}}});
    // Two bytes fewer cut the last icon's four-byte number in half. Rival 906 and icons 1 and 2 of
    // rival 907 are still whole, so a reader that stored rows as it went would leave 906 behind.
    std::unique_ptr<ByteArray> cut = body.message(body.text().size() - 2);
    // Called directly on the open screen, because a delivered 10730 would build a new one and
    // there would be no old list to keep.
    open->recv_Data_Athletics_Open(cut.get(), 10730);
    ASSERT_EQ(open->opponents().size(), 1u);
    EXPECT_EQ(open->opponents()[0]->id, 908);
    // The cut body names ranking 4; the old 1 shows that the header values are left alone along
    // with the list.
    EXPECT_EQ(open->getRanking(), 1);
}

TEST_F(GameAthleticsTest, AFreshViewRowAndARecycledOneShowTheirOwnCaptions) {
    // nameOf needs a texture to name, so placeholder art goes on before the reply builds the row.
    stage.director()->setPlaceholderArtEnabled(true);
    deliver(10730, ladder(0, 5, 1, {{903, 0, 1}}));
    // Finds the button again on every call, since reloadData may put another cell or face in its
    // place.
    auto caption = [&] {
        engine::Node* face = operation(0) ? operation(0)->imageForState(Button::kStateNormal) : nullptr;
        return nameOf(at(face, {0}));
    };
    EXPECT_NE(caption().find("forGui/f50"), std::string::npos) << caption();
    // Makes the table fill its row a second time from a used cell, whose caption then comes from
    // f90 and not f50.
    arena()->table()->reloadData();
    EXPECT_NE(caption().find("forGui/f90"), std::string::npos) << caption();
}

TEST_F(GameAthleticsTest, TheLuckyRankingOpensOverTheArenaAndRestoresTheBarsOnConfirm) {
    deliver(10730, ladder(0, 5, 1, {{901}}));
    tapButton(at(arena(), {GameAthletics::kContentTag, GameAthletics::kHeaderTag, GameAthletics::kLuckinessTag}));
    ASSERT_NE(lastSent(10732), nullptr);
    EXPECT_EQ(lastSent(10732)->body, "");
    // Shown on purpose beforehand, so that finding it hidden after the reply proves the popup did
    // it.
    world->setHeadLineFormVisible(true);
    ReplyWriter lucky;
    // Two winners with rank, name and amount; the next line adds three pairs of rank and reward
    // for the second column.
    lucky.i8(2).i32(1).str("甲").i32(800).i32(2).str("乙").i32(600);
    lucky.i8(3).i32(10).i32(300).i32(20).i32(200).i32(30).i32(100);
    deliver(10732, lucky);
    EXPECT_FALSE(GameGc::isShow());
    GameAthleticsExt* list = popup();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(barShown(GameWorld::kHeadLineFormTag));
    engine::Node* rows =
        at(list, {GameAthleticsExt::kContentTag, GameAthleticsExt::kPanelTag, GameAthleticsExt::kListTag});
    ASSERT_NE(rows, nullptr);
    // Two winners take tags 0 and 1 and the three rewards take 2 to 4, which is why tag 4 exists
    // below. Restarting the second column at 0 would make tags clash.
    EXPECT_EQ(rows->getChildrenCount(), 5u) << "the second column's tags follow the first's";
    EXPECT_EQ(textOf(at(rows, {1, 2})), "乙");
    EXPECT_NE(at(rows, {4}), nullptr);

    // Taps on the arena's own buttons under the popup stay in the popup.
    stage.advance(0.5);
    sent.clear();
    tapButton(at(arena(), {GameAthletics::kContentTag, GameAthletics::kHeaderTag, GameAthletics::kLuckinessTag}));
    // Had the tap reached the arena's luckiness button, a second 10732 would be here.
    EXPECT_TRUE(sent.empty());

    // Hidden while the popup is open, so its return after confirm is the popup's work. The
    // headline bar stays hidden after confirm.
    world->setOperationFormVisible(false);
    tapButton(at(list, {GameAthleticsExt::kContentTag, GameAthleticsExt::kPanelTag, GameAthleticsExt::kConfirmTag}));
    stage.frame();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(barShown(GameWorld::kHornFormTag));
    EXPECT_FALSE(barShown(GameWorld::kHeadLineFormTag));
    EXPECT_TRUE(barShown(GameWorld::kOperationFormTag));
}

TEST_F(GameAthleticsTest, TheNobilityTableRunsFromTheHighestBadgeDownAndClosesWithoutTouchingTheBars) {
    stage.director()->setPlaceholderArtEnabled(true);
    deliver(10730, ladder(0, 5, 1, {}));
    tapButton(at(arena(), {GameAthletics::kContentTag, GameAthletics::kHeaderTag, GameAthletics::kInquireTag}));
    EXPECT_TRUE(sent.empty()) << "built from the strings, nothing asked";
    GameAthleticsExt* table = popup();
    ASSERT_NE(table, nullptr);
    engine::Node* rows = at(table, {GameAthleticsExt::kContentTag, GameAthleticsExt::kNobilityListTag});
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->getChildrenCount(), 9u);
    // Rows and badge numbers run in opposite directions: row 0 shows badge 08 and row 8 shows
    // badge 00.
    EXPECT_NE(nameOf(at(rows, {0, GameAthleticsExt::kBadgeTag})).find("lordship_08.png"), std::string::npos);
    EXPECT_NE(nameOf(at(rows, {8, GameAthleticsExt::kBadgeTag})).find("lordship_00.png"), std::string::npos);
    // Row 0 reads the first keys: 100 gold, 10 reputation.
    std::vector<std::string> texts;
    // Collects all the texts of the row and searches them by content, so the check doesn't depend
    // on the columns' tags or order.
    for (engine::Node* child : at(rows, {0})->getChildren())
        texts.push_back(textOf(child));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "100"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "平民"), texts.end());

    // Turned on while the table is open. It must still show after closing, unlike the
    // lucky-ranking popup, whose confirm leaves this bar hidden.
    world->setHeadLineFormVisible(true);
    tapButton(
        at(table, {GameAthleticsExt::kContentTag, GameAthleticsExt::kBackTag, GameAthleticsExt::kNobilityCloseTag}));
    stage.frame();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(barShown(GameWorld::kHeadLineFormTag));
}

} // namespace
