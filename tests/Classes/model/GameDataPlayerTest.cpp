/*
 * Feeds hand-built reply bodies to the model's decoders for the player's record, the limits, the
 * tutorial step and the pop-up menu lists. Each test then compares the stored fields and the calls
 * list, which records what the decoder asked of the screens, in order. Most refreshes need a hero,
 * so loadHero sends the full record first and empties the calls list afterwards. Analytics calls
 * are read separately through TalkingDataStub.
 */
#include "ModelTestSupport.h"

#include "platform/TalkingDataStub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test_support;
using platform::TalkingDataStub;

namespace {

// Defaults for the full record. A test overrides just the numbers it cares about, as in {.rob =
// 300}; designated initialisers must follow the declaration order.
struct HeroNumbers {
    std::int32_t level = 10, exp = 50, expNext = 200, gold = 7, coins = 8, reputation = 9;
    std::int32_t vip = 2, vipExp = 30, vipNext = 100, phy = 30, phyMax = 120, phyTime = 600, combat = 999;
    std::int32_t rob = 5, competitive = 6;
};

// The decoder reads by position, so the order of the list below is the message layout: name, one
// byte for the sex, then fifteen 32-bit numbers. A new field has to go in at the same place here
// and in the decoder.
ReplyWriter headline(const std::string& name, const HeroNumbers& n = {}) {
    ReplyWriter w;
    w.str(name).i8(2);
    for (std::int32_t v : {n.level, n.exp, n.expNext, n.gold, n.coins, n.reputation, n.vip, n.vipExp, n.vipNext, n.phy,
                           n.phyMax, n.phyTime, n.combat, n.rob, n.competitive})
        w.i32(v);
    return w;
}

// Body for updating one menu entry. The two fixed numbers are 1 and 2, and the second is what a
// test reads back as value2.
ReplyWriter kid(std::int32_t id, int state, const std::string& name = "menu") {
    ReplyWriter w;
    w.i32(id).i8(state).i32(1).i32(2).str(name);
    return w;
}

// Two lists one after the other, each led by a 32-bit count. An entry's name is made from its id,
// so id 9 in the first list reads back as "copy 9".
ReplyWriter downline(const std::vector<std::pair<std::int32_t, int>>& copyFb,
                     const std::vector<std::pair<std::int32_t, int>>& athletics) {
    ReplyWriter w;
    w.i32(static_cast<std::int64_t>(copyFb.size()));
    for (const auto& [id, state] : copyFb)
        w.i32(id).i8(state).i32(0).i32(0).str("copy " + std::to_string(id));
    w.i32(static_cast<std::int64_t>(athletics.size()));
    for (const auto& [id, state] : athletics)
        w.i32(id).i8(state).i32(0).i32(0).str("arena " + std::to_string(id));
    return w;
}

class GameDataPlayer : public ModelTest {
protected:
    void loadHero(const HeroNumbers& n = {}) {
        feed(&GameData::recv_Data_Headline, headline("勇者", n), 10100);
        // Drops the redraw and loading calls made by the full record, so a test sees only those of
        // its own message.
        calls.clear();
    }
    // Percentage cut to two decimals by integer division: 31 of 120 gives 310000 / 120 = 2583,
    // hence 25.83. The maximum must not be zero, and a value above 214748 would overflow the
    // 32-bit product.
    double ratio(std::int32_t value, std::int32_t max) { return value * 10000 / max / 100.0; }
};

TEST_F(GameDataPlayer, TheFullRecordCreatesTheHeroWithTheDispatchersActorId) {
    feed(&GameData::recv_Data_Headline, headline("勇者"), 10100);

    ASSERT_TRUE(gd()->hero);
    const Hero& h = *gd()->hero;
    // The body carries no id; this one comes from the dispatcher.
    EXPECT_EQ(h.id, 4242);
    EXPECT_EQ(h.name, "勇者");
    EXPECT_EQ(h.sex, 2);
    EXPECT_EQ(h.level, 10);
    EXPECT_EQ(h.goldCoins, 7);
    EXPECT_EQ(h.phyTime, 600);
    EXPECT_EQ(h.combatValue, 999);
    // The first record has no earlier values to animate from, so the previous pairs start equal to
    // the current ones.
    EXPECT_EQ(h.prePhy, 30);
    EXPECT_EQ(h.prePhyMax, 120);
    EXPECT_EQ(h.preExp, 50);
    EXPECT_EQ(h.preExpNext, 200);
    EXPECT_EQ(calls, (std::vector<std::string>{"headline(hero)", "loading(HeadLine Data is loading over)"}));
}

// Comparing the whole list of names fixes both the order of the analytics calls and that there are
// no others. The age of 18 is not in the reply, and the server name comes from the saved login
// record.
TEST_F(GameDataPlayer, TheFullRecordReportsThePlayerToAnalytics) {
    feed(&GameData::recv_Data_Headline, headline("勇者"), 10100);

    std::vector<std::string> seen;
    for (const auto& call : TalkingDataStub::calls())
        seen.push_back(call.name);
    EXPECT_EQ(seen, (std::vector<std::string>{"setAccount", "setAccountName", "setAccountType", "setLevel", "setGender",
                                              "setAge", "setGameServer"}));
    EXPECT_EQ(TalkingDataStub::calls("setAccount").at(0).text(0), "4242");
    EXPECT_EQ(TalkingDataStub::calls("setAge").at(0).integer(0), 18);
    EXPECT_EQ(TalkingDataStub::calls("setGameServer").at(0).text(0),
              GameRes::getInstance()->getLoginsrv("loginsrv.bin").serverName);
}

// The hero already exists when the record arrives. It must be filled in place, since replacing the
// object would leave the held pointer dangling.
TEST_F(GameDataPlayer, TheFullRecordKeepsTheHeroPointer) {
    gd()->gameInit();
    Hero* held = gd()->hero.get();

    feed(&GameData::recv_Data_Headline, headline("勇者"), 10100);

    EXPECT_EQ(gd()->hero.get(), held);
}

// The message sends 32-bit numbers but the hero keeps one signed byte. 300 is 0x12C, so 0x2C = 44
// remains; 257 is 0x101 and leaves 1; 0x1FF leaves 0xFF, which reads as -1.
TEST_F(GameDataPlayer, PlunderAndArenaCountsKeepTheirLowByte) {
    loadHero({.rob = 300, .competitive = 257});
    EXPECT_EQ(gd()->hero->rob, 44);
    EXPECT_EQ(gd()->hero->competitive, 1);

    feed(&GameData::recv_Data_Refresh_Rob, ReplyWriter().i32(300), 10112);
    feed(&GameData::recv_Data_Refresh_Competitive, ReplyWriter().i32(0x1FF), 10113);

    EXPECT_EQ(gd()->hero->rob, 44);
    EXPECT_EQ(gd()->hero->competitive, -1);
    // Neither of these two refreshes redraws anything.
    EXPECT_TRUE(calls.empty());
}

// The old pair has to be saved before the new numbers are written. Here the bar runs from 30/120 =
// 25% to 31/120 = 25.83%; saving afterwards would make both ends equal.
TEST_F(GameDataPlayer, StaminaAnimatesFromThePairTakenBeforeTheNewValues) {
    loadHero({.phy = 30, .phyMax = 120});

    feed(&GameData::recv_Data_Refresh_Phy, ReplyWriter().i32(31).i32(120).i32(500), 10107);

    const Hero& h = *gd()->hero;
    EXPECT_DOUBLE_EQ(ratio(h.prePhy, h.prePhyMax), 25.0);
    EXPECT_DOUBLE_EQ(ratio(h.phy, h.phyMax), 25.83);
    EXPECT_EQ(h.phyTime, 500);
    EXPECT_EQ(calls, (std::vector<std::string>{"headline(0)"}));
}

// Unlike a refresh, adding stamina leaves the previous pair alone. After the refresh it is 30/120,
// and it stays so even when the second addition moves the current pair to 60/150.
TEST_F(GameDataPlayer, AddedStaminaKeepsThePairOfTheLastRefresh) {
    loadHero({.phy = 30, .phyMax = 120});
    feed(&GameData::recv_Data_Refresh_Phy, ReplyWriter().i32(31).i32(120).i32(500), 10107);

    feed(&GameData::recv_Data_Add_Phy, ReplyWriter().i32(31).i32(120), 10110);

    EXPECT_EQ(gd()->hero->prePhy, 30);
    EXPECT_EQ(gd()->hero->phy, 31);
    feed(&GameData::recv_Data_Add_Phy, ReplyWriter().i32(60).i32(150), 10110);
    EXPECT_EQ(gd()->hero->prePhy, 30);
    EXPECT_EQ(gd()->hero->prePhyMax, 120);
    EXPECT_EQ(gd()->hero->phyMax, 150);
}

// Two refreshes in a row show that the pair moves on each time: the first stores 50/200 and the
// second replaces it with 70/200, the values current just before 10/300 arrived.
TEST_F(GameDataPlayer, ExperienceAnimatesFromThePairTakenBeforeTheNewValues) {
    loadHero({.exp = 50, .expNext = 200});

    feed(&GameData::recv_Data_Refresh_Exp, ReplyWriter().i32(70).i32(200), 10108);
    feed(&GameData::recv_Data_Refresh_Exp, ReplyWriter().i32(10).i32(300), 10108);

    EXPECT_EQ(gd()->hero->preExp, 70);
    EXPECT_EQ(gd()->hero->preExpNext, 200);
    EXPECT_EQ(gd()->hero->exp, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"headline(1)", "headline(1)"}));
}

// The single-value refreshes: which field, which part of the status bar, which log label.
struct RefreshCase {
    const char* name;
    void (GameData::*decoder)(ByteArray*, ActionId);
    // A pointer to member lets one test body read whichever hero field the case names.
    std::int32_t Hero::*field;
    const char* barCall;
    // Empty when the case has no log line to check.
    const char* logLabel;
};

class GameDataRefresh : public GameDataPlayer, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(GameDataRefresh, WritesItsFieldAndRedrawsItsPart) {
    const RefreshCase c = GetParam();
    loadHero();

    // One body serves every case: a decoder that wants a second and third number finds 7 and 8,
    // and the others leave them unread. The field under test is always the first number.
    feed(c.decoder, ReplyWriter().i32(123456).i32(7).i32(8), 0);

    EXPECT_EQ(gd()->hero.get()->*c.field, 123456);
    ASSERT_FALSE(calls.empty());
    // Only the first call is compared, because a level refresh goes on to make more calls after
    // the redraw.
    EXPECT_EQ(calls.front(), c.barCall);
    if (*c.logLabel != '\0') {
        EXPECT_TRUE(engine::logContains(std::string(c.logLabel) + "123456"));
    }
}

// With no hero there is nowhere to write, so the decoder must return before it reads. The body is
// built by hand here because the test needs its read pointer afterwards, which must still be at
// the start.
TEST_P(GameDataRefresh, BeforeTheFullRecordItIsDroppedUnread) {
    const RefreshCase c = GetParam();
    auto body = ReplyWriter().i32(5).message();

    (gd()->*c.decoder)(body.get(), 0);

    EXPECT_FALSE(gd()->hero);
    EXPECT_EQ(body->rd_ptr(), body->base());
    EXPECT_TRUE(calls.empty());
}

TEST_P(GameDataRefresh, ACutOffBodyChangesNothing) {
    const RefreshCase c = GetParam();
    loadHero();
    const std::string before = digest(*gd());

    // Two bytes are too few for the first 32-bit number, so the read fails and neither the model
    // nor the screen may change.
    feed(c.decoder, ReplyWriter().i16(1), 0);

    EXPECT_EQ(digest(*gd()), before);
    EXPECT_TRUE(calls.empty());
}

TEST_P(GameDataRefresh, WithoutAHubOnlyTheModelChanges) {
    const RefreshCase c = GetParam();
    loadHero();
    // Decoders reach the screens through this pointer. When it is null they still have to store
    // the value and just skip the redraw.
    gd()->setPToGameWorld(nullptr);

    feed(c.decoder, ReplyWriter().i32(77).i32(7).i32(8), 0);

    EXPECT_EQ(gd()->hero.get()->*c.field, 77);
    EXPECT_TRUE(calls.empty());
}

// The number in headline() picks the part of the bar: 0 for stamina, 1 for experience and 2 for
// the remaining values in this table.
INSTANTIATE_TEST_SUITE_P(
    Decoders, GameDataRefresh,
    ::testing::Values(
        RefreshCase{"Level", &GameData::recv_Data_Refresh_Level, &Hero::level, "headline(2)", "等级变化:"},
        RefreshCase{"Combat", &GameData::recv_Data_Refresh_Combatvalue, &Hero::combatValue, "headline(2)",
                    "战斗力变化:"},
        RefreshCase{"Gold", &GameData::recv_Data_Refresh_GoldCoins, &Hero::goldCoins, "headline(2)", "代币变化:"},
        RefreshCase{"Coins", &GameData::recv_Data_Refresh_GameCoins, &Hero::gameCoins, "headline(2)", "游戏币变化:"},
        RefreshCase{"Reputation", &GameData::recv_Data_Refresh_ReputationValue, &Hero::reputationValue, "headline(2)",
                    "声望变化:"},
        RefreshCase{"Phy", &GameData::recv_Data_Refresh_Phy, &Hero::phy, "headline(0)", ""},
        RefreshCase{"Exp", &GameData::recv_Data_Refresh_Exp, &Hero::exp, "headline(1)", ""},
        RefreshCase{"Vip", &GameData::recv_Data_Refresh_Vip, &Hero::vipLevel, "headline(2)", ""},
        RefreshCase{"AddPhy", &GameData::recv_Data_Add_Phy, &Hero::phy, "headline(0)", ""},
        RefreshCase{"AddGold", &GameData::recv_Data_Add_GoldCoins, &Hero::goldCoins, "headline(2)", ""}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

// Pins the order after a level change: redraw, tutorial check with the new level, then the cartoon
// for each screen that is open.
TEST_F(GameDataPlayer, LevelUpClearsTheGoalsFlagStartsTutorialsAndReportsTheLevel) {
    loadHero();
    gd()->setToTargetInfo(true);
    hub()->homePageOpen = true;
    hub()->chapterMapOpen = true;
    // The full record has already reported a level to analytics. Resetting here makes the single
    // setLevel call counted below belong to the level-up alone.
    platform::reset();

    feed(&GameData::recv_Data_Refresh_Level, ReplyWriter().i32(11), 10102);

    EXPECT_FALSE(gd()->getToTargetInfo());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"headline(2)", "cutOverGuide(11,0)", "homeSurprise", "chapterSurprise"}));
    ASSERT_EQ(TalkingDataStub::calls("setLevel").size(), 1u);
    EXPECT_EQ(TalkingDataStub::calls("setLevel")[0].integer(0), 11);
}

TEST_F(GameDataPlayer, LevelUpWithNoScreenOpenPlaysNoCartoon) {
    loadHero();

    feed(&GameData::recv_Data_Refresh_Level, ReplyWriter().i32(11), 10102);

    EXPECT_FALSE(called("homeSurprise"));
    EXPECT_FALSE(called("chapterSurprise"));
}

TEST_F(GameDataPlayer, ANewNickNameRedrawsTheWholeBar) {
    loadHero();

    feed(&GameData::recv_Data_Refresh_NickName, ReplyWriter().str("新名字"), 10101);

    EXPECT_EQ(gd()->hero->name, "新名字");
    // Here -1 stands for the whole bar, unlike the part numbers 0 to 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"headline(-1)"}));
}

// The reset writes defaults into the existing object, taking the level from 10 back to 1, so
// pointers to the hero stay valid.
TEST_F(GameDataPlayer, GameInitResetsTheHeroInPlace) {
    loadHero();
    Hero* held = gd()->hero.get();

    gd()->gameInit();

    EXPECT_EQ(gd()->hero.get(), held);
    EXPECT_EQ(held->level, 1);
    EXPECT_EQ(held->name, Hero().name);
}

TEST_F(GameDataPlayer, HeroDefaultsStartAtOne) {
    gd()->gameInit();
    const Hero& h = *gd()->hero;
    // Starting the maxima at 1 instead of 0 also means a value divided by its maximum is defined
    // before the first record arrives.
    for (std::int32_t v :
         {h.level, h.combatValue, h.goldCoins, h.gameCoins, h.reputationValue, h.phy, h.phyMax, h.exp, h.expNext,
          h.prePhy, h.prePhyMax, h.preExp, h.preExpNext, h.vipLevel, h.vipExp, h.vipExpNext, h.phyTime})
        EXPECT_EQ(v, 1);
    EXPECT_EQ(h.id, 0);
    EXPECT_EQ(h.sex, 1);
    EXPECT_EQ(h.rob, 0);
    EXPECT_EQ(h.competitive, 0);
}

// The limits.
TEST_F(GameDataPlayer, TheLimitsReplyResetsTheEntriesItDoesNotSend) {
    // Gives the table something to lose: kind 0 puts 99 in entry 0, and the next line sets entry 5
    // by hand.
    feed(&GameData::recv_Data_Variable_Mod, ReplyWriter().i8(0).i16(99), 10131);
    gd()->variable_Const->set(5, 3);

    feed(&GameData::recv_Data_Variable, ReplyWriter().i16(60).i16(70).i16(80).i16(4).i16(5), 10130);

    // The five numbers land in entries 0, 1, 2, 10 and 11, and the rest become zero. So the 99 is
    // replaced by 60 and the 3 in entry 5 is gone.
    EXPECT_EQ(gd()->variable_Const->values(), (std::array<std::int16_t, 12>{60, 70, 80, 0, 0, 0, 0, 0, 0, 0, 4, 5}));
    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Variable_Const Data is loading over)"}));
}

// Maps the kind byte in the message to the table entry it changes, with -1 for a kind that changes
// none.
struct LimitKindCase {
    int kind;
    int entry;
};

class GameDataLimitKind : public GameDataPlayer, public ::testing::WithParamInterface<LimitKindCase> {};

TEST_P(GameDataLimitKind, EachKindWritesItsEntry) {
    const LimitKindCase c = GetParam();

    feed(&GameData::recv_Data_Variable_Mod, ReplyWriter().i8(c.kind).i16(-7), 10131);

    ASSERT_TRUE(gd()->variable_Const);
    // A table created by this very message starts with 50 in its first three entries; the others
    // are zero-initialised.
    std::array<std::int16_t, 12> expected{50, 50, 50};
    if (c.entry >= 0)
        expected[static_cast<std::size_t>(c.entry)] = -7;
    EXPECT_EQ(gd()->variable_Const->values(), expected);
}

// Kinds do not match entry numbers: 1 and 2 are crossed, while 3 and 4 go to entries 11 and 10.
// Kinds 5 and -1 lie just outside the known range and must write nothing.
INSTANTIATE_TEST_SUITE_P(Kinds, GameDataLimitKind,
                         ::testing::Values(LimitKindCase{0, 0}, LimitKindCase{1, 2}, LimitKindCase{2, 1},
                                           LimitKindCase{3, 11}, LimitKindCase{4, 10}, LimitKindCase{5, -1},
                                           LimitKindCase{-1, -1}));

// Valid entries are 0 to 11, so 12 and -1 are the nearest bad ones on either side. Entry 2 still
// reads its default of 50.
TEST_F(GameDataPlayer, LimitsOutsideTheTableReadAsZeroAndIgnoreWrites) {
    Variable_Const limits;
    limits.set(12, 9);
    limits.set(-1, 9);
    EXPECT_EQ(limits.get(12), 0);
    EXPECT_EQ(limits.get(-1), 0);
    EXPECT_EQ(limits.get(2), 50);
}

// The same step number has to reach two places, the saved login record and the running tutorial,
// before the loading call is made.
TEST_F(GameDataPlayer, TheTutorialChapterIsSavedAndHandedToTheTutorial) {
    feed(&GameData::recv_Data_Variable_Guide, ReplyWriter().i8(7), 10132);

    EXPECT_EQ(GameRes::getInstance()->getLoginsrv("loginsrv.bin").guideStep, 7);
    EXPECT_EQ(GameGuideManage::getInstance()->step(), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Guide Data is loading over)"}));
    EXPECT_TRUE(engine::logContains("新手引导步骤:7"));
}

// The pop-menu entries.
TEST_F(GameDataPlayer, TheMenuListsAreRebuiltInReplyOrder) {
    feed(&GameData::recv_Data_Downline, downline({{5, 1}, {3, 0}}, {{8, 1}}), 10120);
    // The second reply replaces both lists rather than adding to them, so an empty list in it
    // clears the entries sent before.
    feed(&GameData::recv_Data_Downline, downline({{9, 1}}, {}), 10120);

    ASSERT_EQ(gd()->copyFb_Kids.size(), 1u);
    EXPECT_EQ(gd()->copyFb_Kids[0]->id, 9);
    EXPECT_EQ(gd()->copyFb_Kids[0]->name, "copy 9");
    EXPECT_TRUE(gd()->athletics_Kids.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"downLine", "loading(DownLine Data is loading over)", "downLine",
                                               "loading(DownLine Data is loading over)"}));
}

TEST_F(GameDataPlayer, AnEntryUpdateFindsItsEntryById) {
    feed(&GameData::recv_Data_Downline, downline({{5, 0}, {6, 0}, {7, 0}}, {{8, 0}, {9, 0}}), 10120);
    calls.clear();

    // Ids 6 and 9 both sit at position 1 of their lists, so neither the id used as a position nor
    // a plain write to the first entry would pass.
    feed(&GameData::recv_Data_Downline_CopyFB, kid(6, 1, "open now"), 10121);
    feed(&GameData::recv_Data_Downline_Athletics, kid(9, 1), 10122);

    EXPECT_EQ(gd()->copyFb_Kids[1]->name, "open now");
    EXPECT_EQ(gd()->copyFb_Kids[1]->state, 1);
    EXPECT_EQ(gd()->copyFb_Kids[1]->value2, 2);
    EXPECT_EQ(gd()->athletics_Kids[1]->state, 1);
    // A dungeon entry also switches its button's effect; the arena entry makes no such call.
    EXPECT_EQ(calls, (std::vector<std::string>{"copyFbKid(6,1)", "operationForm(2,off)", "athleticsKid(9,1)"}));
}

// When no id matches, the position falls back to 0, so entry 5 becomes entry 40 and the second
// entry is untouched.
TEST_F(GameDataPlayer, AnEntryUpdateForAnUnknownIdOverwritesTheFirstEntry) {
    feed(&GameData::recv_Data_Downline, downline({{5, 0}, {6, 0}}, {}), 10120);

    feed(&GameData::recv_Data_Downline_CopyFB, kid(40, 1, "new"), 10121);

    EXPECT_EQ(gd()->copyFb_Kids[0]->id, 40);
    EXPECT_EQ(gd()->copyFb_Kids[0]->name, "new");
    EXPECT_EQ(gd()->copyFb_Kids[1]->id, 6);
}

// The fallback to the first entry needs one to exist. With empty lists both updates must be
// dropped, with no calls made.
TEST_F(GameDataPlayer, AnEntryUpdateWithAnEmptyListChangesNothing) {
    feed(&GameData::recv_Data_Downline_CopyFB, kid(40, 1), 10121);
    feed(&GameData::recv_Data_Downline_Athletics, kid(40, 1), 10122);

    EXPECT_TRUE(gd()->copyFb_Kids.empty());
    EXPECT_TRUE(gd()->athletics_Kids.empty());
    EXPECT_TRUE(calls.empty());
}

// The limit is more than two. Entries 1 and 2 are open from the start; opening 3 makes three and
// turns the effect on, and closing it goes back to two and turns it off.
TEST_F(GameDataPlayer, TheDungeonButtonSparklesWithMoreThanTwoOpenEntries) {
    feed(&GameData::recv_Data_Downline, downline({{1, 1}, {2, 1}, {3, 0}}, {}), 10120);
    calls.clear();

    feed(&GameData::recv_Data_Downline_CopyFB, kid(3, 1), 10121);
    EXPECT_TRUE(called("operationForm(2,on)"));
    calls.clear();
    feed(&GameData::recv_Data_Downline_CopyFB, kid(3, 0), 10121);
    EXPECT_TRUE(called("operationForm(2,off)"));
}

// These setters take a position, not an id. Each list holds one entry, so 1, -1 and 5 are all out
// of range.
TEST_F(GameDataPlayer, OverwritingAnEntryOutsideTheListChangesNothing) {
    feed(&GameData::recv_Data_Downline, downline({{1, 1}}, {{2, 1}}), 10120);
    const std::string before = digest(*gd());

    gd()->set_CopyFb_Kid_Data(1, 9, 0, 0, 0, "x");
    gd()->set_CopyFb_Kid_Data(-1, 9, 0, 0, 0, "x");
    gd()->set_Athletics_Kid_Data(5, 9, 0, 0, 0, "x");

    EXPECT_EQ(digest(*gd()), before);
}

TEST_F(GameDataPlayer, MenuEntryDefaults) {
    const CopyFb_Kid entry;
    EXPECT_EQ(entry.name, "暂未开放");
    EXPECT_EQ(entry.id, 0);
    EXPECT_FALSE(entry.isOpen());
}

} // namespace
