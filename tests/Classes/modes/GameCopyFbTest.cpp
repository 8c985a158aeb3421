// The dungeon copy panel: opened by the entry reply in the kind its menu position gives, its rows filled
// from the reply (missing rows stay locked, extra rows are kept but not shown), the fight request built
// from a row's own difficulty behind the bag-full check, and closing back to the home page.
#include "../hub/WorldTestSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "modes/GameCopyFb.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"

using namespace test_support;

namespace {

struct Kid {
    int id;
    std::string name;
};

// Menu positions 5, 6 and 7 are the copies of kinds 2, 1 and 0.
const std::vector<Kid> kDungeons = {{101, "征战"},   {102, "地宫"},   {103, "魔王甲"}, {104, "魔王乙"},
                                    {105, "魔王丙"}, {106, "材料本"}, {107, "金币本"}, {108, "经验本"}};

ReplyWriter downLine() {
    ReplyWriter w;
    w.i32(static_cast<int>(kDungeons.size()));
    for (const Kid& k : kDungeons)
        w.i32(k.id).i8(1).i32(7).i32(9).str(k.name);
    return w.i32(0);
}

struct Row {
    int difficulty;
    int cost;
    int times;
};

ReplyWriter entryReply(int copyId, const std::vector<Row>& rows) {
    ReplyWriter w;
    w.i32(copyId).i8(static_cast<int>(rows.size()));
    for (const Row& r : rows)
        w.i8(r.difficulty).i8(r.cost).i8(r.times);
    return w;
}

class FakeScreen : public engine::Layer {
public:
    static FakeScreen* create() { return engine::createAutoreleased<FakeScreen>(); }
};

class GameCopyFbTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        registerGameCopyFbScreen();
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        deliver(10120, downLine());
        stage.advance(1.1);
        sent.clear();
    }
    GameCopyFb* panel() const { return world->openScreen<GameCopyFb>(); }
    engine::Node* row(int k) const { return panel() ? panel()->row(k) : nullptr; }
    Button* fight(int k) const { return dynamic_cast<Button*>(at(row(k), {GameCopyFb::kFightTag})); }
    std::string rowText(int k, int tag) const { return textOf(at(row(k), {tag})); }
    static std::string rich(const std::string& text) { return "<html><t>" + text + "<t/><c>255,255,255<c/><html/>"; }
    // The head frame the fight button shows, by the placeholder's name.
    std::string head(int k) const {
        Button* button = fight(k);
        engine::Node* face = button ? button->imageForState(Button::kStateNormal) : nullptr;
        auto* sprite = dynamic_cast<engine::Sprite*>(face);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
};

TEST_F(GameCopyFbTest, EachCopyEntryOpensItsKindAndTheRowsShowWhatTheReplySays) {
    struct Case {
        int copyId;
        int kind;
        std::string openHead;
    };
    const Case cases[] = {
        {106, 2, "barrierCase_0_05.png"}, {107, 1, "barrierCase_0_03.png"}, {108, 0, "barrierCase_0_07.png"}};
    stage.director()->setPlaceholderArtEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyId);
        GameGc::show(10251);
        deliver(10251, entryReply(c.copyId, {{0, 6, 3}, {1, 8, 2}, {2, 10, 1}}));
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->gettype(), c.kind);
        EXPECT_FALSE(GameGc::isShow());
        for (int k = 0; k < 3; ++k) {
            ASSERT_NE(fight(k), nullptr);
            EXPECT_FALSE(fight(k)->isDisabled());
            EXPECT_NE(head(k).find(c.openHead), std::string::npos) << head(k);
        }
        EXPECT_EQ(rowText(1, GameCopyFb::kCostTag), rich("消耗体力:8"));
        EXPECT_EQ(rowText(1, GameCopyFb::kTimesTag), rich("今日次数:2"));
        // The combat value is fixed by the difficulty: 25, 35, 45.
        EXPECT_EQ(rowText(0, GameCopyFb::kCombatTag), rich("推荐战力 25"));
        EXPECT_EQ(rowText(2, GameCopyFb::kCombatTag), rich("推荐战力 45"));
        EXPECT_EQ(rowText(2, GameCopyFb::kCopyIdTag), std::to_string(c.copyId));
        EXPECT_FALSE(at(row(0), {GameCopyFb::kCopyIdTag})->isVisible());
    }
}

TEST_F(GameCopyFbTest, RowsTheReplyDoesNotDeliverStayLockedAndExtraRowsAreKeptUnshown) {
    stage.director()->setPlaceholderArtEnabled(true);
    world->gotoCopyFb(2);
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(head(0).find("barrierCase_1_03.png"), std::string::npos) << "kind 2 waits behind the kind-1 lock";
    EXPECT_TRUE(fight(0)->isDisabled());

    deliver(10251, entryReply(106, {{2, 5, 4}}));
    EXPECT_NE(head(0).find("barrierCase_0_05.png"), std::string::npos);
    EXPECT_FALSE(fight(0)->isDisabled());
    for (int k = 1; k < 3; ++k) {
        EXPECT_TRUE(fight(k)->isDisabled());
        EXPECT_EQ(rowText(k, GameCopyFb::kCostTag), rich("消耗体力:0"));
        EXPECT_EQ(rowText(k, GameCopyFb::kTimesTag), rich("今日次数:0"));
    }

    deliver(10251, entryReply(106, {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {0, 4, 4}}));
    EXPECT_EQ(panel()->rows().size(), 4u);
    EXPECT_EQ(panel()->row(3), nullptr);
}

TEST_F(GameCopyFbTest, AShortReplyKeepsNoHalfRowAndTheOverlayGoes) {
    GameGc::show(10251);
    // Three rows announced, one and a half delivered.
    deliver(10251, entryReply(108, {{1, 9, 9}, {2, 9, 9}, {0, 9, 9}}), 4 + 1 + 3 + 2);
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(GameGc::isShow()) << "the overlay goes for its own reply even when it cannot be used";
    EXPECT_TRUE(panel()->rows().empty());
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(fight(k)->isDisabled());
}

TEST_F(GameCopyFbTest, TheRowCountIsSignedAndMustFitTheBytesLeft) {
    // An id that opens nothing: the open panel takes every reply in place.
    world->gotoCopyFb(2);
    ASSERT_NE(panel(), nullptr);
    deliver(10251, entryReply(999, {{2, 5, 4}}));
    ASSERT_EQ(panel()->rows().size(), 1u);
    // A count byte of 200 with 200 rows behind it: a negative count, no rows, the reply reads whole.
    ReplyWriter negative;
    negative.i32(999).i8(200);
    for (int i = 0; i < 200; ++i)
        negative.i8(1).i8(2).i8(3);
    deliver(10251, negative);
    EXPECT_TRUE(panel()->rows().empty());
    // 100 rows claimed and one there: nothing changes.
    deliver(10251, entryReply(999, {{2, 5, 4}}));
    ReplyWriter lying;
    lying.i32(999).i8(100).i8(1).i8(2).i8(3);
    deliver(10251, lying);
    EXPECT_EQ(panel()->rows().size(), 1u);
}

TEST_F(GameCopyFbTest, AReplyForAnotherEntryRedrawsAnOpenPanelInPlace) {
    world->gotoCopyFb(0);
    GameCopyFb* open = panel();
    // 999 is no menu entry: nothing is opened, the open panel takes the rows.
    deliver(10251, entryReply(999, {{1, 4, 2}}));
    EXPECT_EQ(panel(), open);
    ASSERT_EQ(open->rows().size(), 1u);
    EXPECT_EQ(rowText(0, GameCopyFb::kCopyIdTag), "999");
    EXPECT_EQ(rowText(0, GameCopyFb::kDifficultyTag), "1");
}

TEST_F(GameCopyFbTest, AFightTakesTheDifficultyFromTheRowAndItsChannelFromTheKind) {
    world->gotoCopyFb(1);
    // The rows arrive out of order: the second row is difficulty 0.
    deliver(10251, entryReply(107, {{2, 6, 3}, {0, 8, 2}}));
    tapButton(fight(1));
    ASSERT_NE(lastSent(10252), nullptr);
    EXPECT_EQ(lastSent(10252)->body, ReplyWriter().i32(107).i8(7).i8(0).text());
    EXPECT_TRUE(GameGc::isShow());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10252);
    // The acknowledgement only takes the overlay away; the battle comes as its own reply.
    deliver(10252, ReplyWriter());
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_NE(panel(), nullptr);
}

TEST_F(GameCopyFbTest, AFullBagStopsTheFightAndOffersTheExtension) {
    world->gotoCopyFb(0);
    deliver(10251, entryReply(108, {{0, 6, 3}}));
    // Room for one card, and one held.
    deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
    auto card = std::make_unique<Card_Details>();
    card->cid = 1000;
    GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
    auto& offers = GamePopUpManage::getInstance()->getGameCueDate();
    offers.clear();
    tapButton(fight(0));
    EXPECT_EQ(lastSent(10252), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(offers.size(), 1u);
}

TEST_F(GameCopyFbTest, CloseGoesBackToTheHomePage) {
    bool home = false;
    WorldScreens::instance().homePage = [&](HomePageData*, bool, float) -> engine::Node* {
        home = true;
        return FakeScreen::create();
    };
    world->gotoCopyFb(0);
    tapButton(at(panel(), {GameCopyFb::kContentTag, GameCopyFb::kTitleTag, GameCopyFb::kCloseTag}));
    EXPECT_TRUE(home);
}

} // namespace
