// The battle set-up (10240) and the next wave (10241): reply bytes from ReplyWriter.
#include "ModelTestSupport.h"

#include "net/ReplyDispatch.h"
#include "platform/TalkingDataStub.h"

namespace {

using namespace test_support;

// One position of a lineup. The defaults describe an occupied one; with status 0 the other fields
// are ignored by writeLineup.
struct PositionSpec {
    int status = 1;
    std::int32_t aID = 0;
    std::int32_t cID = 0;
    std::string name = "fighter";
    int star = 3;
};

// Writes a count byte, then the positions. Two values are derived from cID so that a swapped field
// shows up: the icon is cID + 7 and the level is cID % 100, so cID 205 gives icon 212 and level 5.
void writeLineup(ReplyWriter& w, const std::vector<PositionSpec>& lineup) {
    w.i8(static_cast<int>(lineup.size()));
    for (const PositionSpec& p : lineup) {
        w.i8(p.status);
        // An empty position is its status byte alone. Writing more here would shift each later
        // field for the decoder.
        if (p.status == 0)
            continue;
        w.i32(p.aID).i32(p.cID).i8(1).i32(p.cID + 7).str(p.name).i8(80).i8(2).i8(p.star).i32(p.cID % 100);
    }
}

// The enemy comes first. These two lineups are the whole body of 10241 and the tail of 10240.
ReplyWriter lineups(const std::vector<PositionSpec>& enemy, const std::vector<PositionSpec>& mine) {
    ReplyWriter w;
    writeLineup(w, enemy);
    writeLineup(w, mine);
    return w;
}

// Six positions that share one aID and have cIDs from base to base + 5, with index 2 empty.
// six(100) therefore holds f100, f101, f103, f104 and f105.
std::vector<PositionSpec> six(std::int32_t base) {
    std::vector<PositionSpec> lineup;
    for (int i = 0; i < 6; ++i)
        lineup.push_back(PositionSpec{1, base, base + i, "f" + std::to_string(base + i)});
    lineup[2] = PositionSpec{0};
    return lineup;
}

// The fields before the lineups in 10240. Channel, difficulty, chapter and section also make up
// the reported mission name, "0-1-3-302" with these defaults.
struct HeadSpec {
    int channel = 0;
    int difficulty = 1;
    std::int32_t chapter = 3;
    std::int32_t section = 302;
    int curTurn = 1;
    int maxTurn = 5;
    std::int32_t map = 9001;
};

ReplyWriter setUp(const HeadSpec& h, const std::vector<PositionSpec>& enemy, const std::vector<PositionSpec>& mine) {
    ReplyWriter w;
    w.i8(h.channel).i8(h.difficulty).i32(h.chapter).i32(h.section).i8(h.curTurn).i8(h.maxTurn).i32(h.map);
    w.raw(lineups(enemy, mine).bytes());
    return w;
}

// Prints one fighter as a slash-separated line. The int casts make byte-sized fields print as
// numbers, where a stream would write a char as a character.
std::string describe(const Combatant& c) {
    std::ostringstream out;
    out << c.aID << '/' << int(c.status) << '/' << c.cID << '/' << int(c.cAmplification) << '/' << c.mIcon << '/'
        << c.nickName << '/' << int(c.hp) << '/' << int(c.career) << '/' << int(c.star) << '/' << c.level << '/'
        << int(c.camp);
    return out.str();
}

// Flattens the head fields, the bout counter and all four lists to text, so a test can compare the
// battle before and after a message. A field missing from here could change without the comparison
// noticing; "none" stands for no battle at all.
std::string battleDigest(const GameData& gd) {
    if (!gd.battleData)
        return "none";
    const BattleData& b = *gd.battleData;
    std::ostringstream out;
    out << int(b.channel) << ' ' << int(b.difficultyValue) << ' ' << b.chapterID << ' ' << b.sectionID << ' '
        << int(b.curTurn) << ' ' << int(b.maxTurn) << ' ' << b.mapID << ' ' << b.bout << '\n';
    for (const auto* list : {&b.enemyForce, &b.enemyForce_record, &b.mySelfForce, &b.mySelfForce_record}) {
        for (const auto& c : *list)
            out << describe(*c) << ';';
        out << '\n';
    }
    return out.str();
}

class BattleSetupTest : public test_support::ModelTest {
protected:
    // The stub is reached through static functions, so its recorded calls outlast a test and would
    // be counted in the next one without this reset.
    void SetUp() override {
        ModelTest::SetUp();
        platform::TalkingDataStub::reset();
    }

    // The recorded analytics calls as text, in call order.
    static std::vector<std::string> missions() {
        std::vector<std::string> out;
        for (const auto& call : platform::TalkingDataStub::calls())
            out.push_back(call.toString());
        return out;
    }
};

TEST_F(BattleSetupTest, TheSetUpFillsTheRecordOpensTheBattleAndReportsTheStart) {
    feed(&GameData::recv_Data_Battle_Init, setUp(HeadSpec{}, six(100), six(200)), 10240);
    ASSERT_TRUE(gd()->battleData);
    const BattleData& b = *gd()->battleData;
    EXPECT_EQ(b.channel, 0);
    EXPECT_EQ(b.difficultyValue, 1);
    EXPECT_EQ(b.chapterID, 3);
    EXPECT_EQ(b.sectionID, 302);
    EXPECT_EQ(b.curTurn, 1);
    EXPECT_EQ(b.maxTurn, 5);
    EXPECT_EQ(b.mapID, 9001);
    EXPECT_EQ(b.bout, 0);
    // The order matters: the waiting overlay is dismissed before the battle screen opens.
    EXPECT_EQ(calls, (std::vector<std::string>{"disappear(10240)", "gotoBattle"}));
    // The screen is handed the model's own record and not a copy, so later changes to the record
    // reach it.
    EXPECT_EQ(hub()->battle, gd()->battleData.get());
    EXPECT_EQ(missions(), std::vector<std::string>{"TDCCMission.onBegin(\"0-1-3-302\")"});
    EXPECT_TRUE(engine::logContains(" battleData->channel =  0,battleData->difficultyValue = 1,battleData->chapterID = "
                                    "3,battleData->sectionID = 302"));
}

// Index 2 was sent as a bare status byte, so its other fields must hold the defaults of Combatant.
// Its star is 1 there, not the 3 of PositionSpec, which was never written.
TEST_F(BattleSetupTest, AnEmptyPositionKeepsTheDefaultsAndEveryListKeepsReplyOrder) {
    feed(&GameData::recv_Data_Battle_Init, setUp(HeadSpec{}, six(100), six(200)), 10240);
    const BattleData& b = *gd()->battleData;
    for (const auto* list : {&b.enemyForce, &b.enemyForce_record, &b.mySelfForce, &b.mySelfForce_record}) {
        ASSERT_EQ(list->size(), 6u);
        const Combatant& empty = *(*list)[2];
        EXPECT_EQ(empty.status, 0);
        EXPECT_EQ(empty.star, 1);
        EXPECT_EQ(empty.nickName, "");
        EXPECT_EQ(empty.cID, 0);
    }
    // Fields in the order of describe: aID 100, status 1, cID 100, amplification 1, icon 107,
    // name, hp 80, career 2, star 3, level 0, camp 1.
    EXPECT_EQ(describe(*b.enemyForce[0]), "100/1/100/1/107/f100/80/2/3/0/1");
    EXPECT_EQ(describe(*b.mySelfForce[5]), "200/1/205/1/212/f205/80/2/3/5/0");
    // The camp is not on the wire. It follows from which list the fighter is in, 1 for the enemy
    // and 0 for the player's side, and is set even for an empty position.
    EXPECT_EQ(b.enemyForce[2]->camp, 1);
    EXPECT_EQ(b.mySelfForce[2]->camp, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(describe(*b.enemyForce[i]), describe(*b.enemyForce_record[i]));
        EXPECT_EQ(describe(*b.mySelfForce[i]), describe(*b.mySelfForce_record[i]));
    }
}

// The lists start with equal contents but must not share fighters. Otherwise a change to a working
// fighter in battle would also alter the record of how the lineup began.
TEST_F(BattleSetupTest, TheRecordCopiesAreSeparateFromTheWorkingLists) {
    feed(&GameData::recv_Data_Battle_Init, setUp(HeadSpec{}, six(100), six(200)), 10240);
    BattleData& b = *gd()->battleData;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NE(b.mySelfForce[i].get(), b.mySelfForce_record[i].get());
        EXPECT_NE(b.enemyForce[i].get(), b.enemyForce_record[i].get());
    }
    // Distinct addresses alone would not show that the contents are independent, so one field is
    // changed on each side and the working fighter is read back.
    b.mySelfForce_record[0]->hp = 5;
    b.enemyForce_record[1]->nickName = "changed";
    EXPECT_EQ(b.mySelfForce[0]->hp, 80);
    EXPECT_EQ(b.enemyForce[1]->nickName, "f101");
}

// A fresh record: the battle screen still open holds the old one, and clearing that screen frees only its own.
TEST_F(BattleSetupTest, ASecondSetUpReplacesTheRecordAndEverything) {
    feed(&GameData::recv_Data_Battle_Init, setUp(HeadSpec{}, six(100), six(200)), 10240);
    // A value no reply carries: finding 0 afterwards shows that the counter restarts with the new
    // set-up.
    gd()->battleData->bout = 17;
    calls.clear();
    platform::TalkingDataStub::reset();
    // Each head field differs from the first set-up, and the enemy shrinks from six positions to
    // one, so leftovers of the first battle would be visible.
    HeadSpec second{3, 0, 0, 0, 2, 9, 777};
    feed(&GameData::recv_Data_Battle_Init, setUp(second, {PositionSpec{1, 5, 50, "boss"}}, six(300)), 10240);
    const BattleData* next = gd()->battleData.get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->channel, 3);
    EXPECT_EQ(next->difficultyValue, 0);
    EXPECT_EQ(next->curTurn, 2);
    EXPECT_EQ(next->maxTurn, 9);
    EXPECT_EQ(next->mapID, 777);
    EXPECT_EQ(next->bout, 0);
    ASSERT_EQ(next->enemyForce.size(), 1u);
    EXPECT_EQ(next->enemyForce_record.size(), 1u);
    EXPECT_EQ(next->enemyForce[0]->nickName, "boss");
    EXPECT_EQ(next->mySelfForce_record[0]->aID, 300);
    EXPECT_EQ(calls, (std::vector<std::string>{"disappear(10240)", "gotoBattle"}));
    EXPECT_EQ(hub()->battle, next);
    EXPECT_EQ(missions(), std::vector<std::string>{"TDCCMission.onBegin(\"3-0-0-0\")"});
}

// Unlike a set-up, a wave keeps the record object with its bout and map, opens no screen and
// reports no mission start. Both lineups are replaced together with their record copies, so an
// empty lineup for the player's side empties those two lists as well.
TEST_F(BattleSetupTest, TheNextWaveReplacesOnlyTheLineups) {
    feed(&GameData::recv_Data_Battle_Init, setUp(HeadSpec{}, six(100), six(200)), 10240);
    BattleData* battle = gd()->battleData.get();
    battle->bout = 4;
    calls.clear();
    platform::TalkingDataStub::reset();
    feed(&GameData::recv_Data_Battle_Goon, lineups({PositionSpec{1, 9, 900, "wave"}, PositionSpec{0}}, {}), 10241);
    EXPECT_EQ(gd()->battleData.get(), battle);
    EXPECT_EQ(battle->bout, 4);
    EXPECT_EQ(battle->mapID, 9001);
    ASSERT_EQ(battle->enemyForce.size(), 2u);
    ASSERT_EQ(battle->enemyForce_record.size(), 2u);
    EXPECT_EQ(battle->enemyForce[0]->nickName, "wave");
    EXPECT_EQ(battle->enemyForce[1]->star, 1);
    EXPECT_TRUE(battle->mySelfForce.empty());
    EXPECT_TRUE(battle->mySelfForce_record.empty());
    EXPECT_EQ(calls, std::vector<std::string>{"disappear(10241)"});
    EXPECT_TRUE(missions().empty());
}

// A wave has no head of its own to start a battle from, so without a record it creates none. The
// overlay must still go, or the player would stay behind it.
TEST_F(BattleSetupTest, TheNextWaveWithoutABattleOnlyDismissesTheOverlay) {
    feed(&GameData::recv_Data_Battle_Goon, lineups(six(1), six(2)), 10241);
    EXPECT_FALSE(gd()->battleData);
    EXPECT_EQ(calls, std::vector<std::string>{"disappear(10241)"});
}

TEST_F(BattleSetupTest, CutShortOrLyingMessagesLeaveTheBattleAsItWas) {
    ReplyWriter lyingEnemy;
    // Announces 200 positions in front of a body that holds six and an empty lineup, so the bytes
    // run out while the first list is being read.
    lyingEnemy.i8(200).raw(lineups(six(7), {}).bytes());
    ReplyWriter lyingMine;
    // Here the enemy lineup is whole and the lie comes in the second one: 90 positions announced,
    // one status byte sent. A decoder that stored the enemy list as soon as it was read would fail
    // this case.
    writeLineup(lyingMine, six(7));
    lyingMine.i8(90).i8(1);
    ReplyWriter lyingSetUp;
    // A valid head before the lying lineup, so the head fields must not reach the model early
    // either.
    lyingSetUp.i8(1).i8(0).i32(1).i32(2).i8(1).i8(3).i32(5).raw(lyingEnemy.bytes());
    struct Case {
        const char* name;
        Decoder decoder;
        ReplyWriter whole;
        std::vector<ReplyWriter> lies;
    };
    const std::vector<Case> cases = {
        {"10240",
         &GameData::recv_Data_Battle_Init,
         setUp(HeadSpec{5, 2, 8, 801, 1, 3, 42}, six(10), six(20)),
         {lyingSetUp}},
        {"10241", &GameData::recv_Data_Battle_Goon, lineups(six(10), six(20)), {lyingEnemy, lyingMine}},
    };
    for (const Case& c : cases) {
        // Each broken body is tried without a battle and with one, since the model must stay empty
        // in the first case and keep its old battle in the second.
        for (bool held : {false, true}) {
            for (auto& [label, body] : cutShortAndLies(c.whole, c.lies)) {
                BattleData* battle = gd()->battleData.get();
                // Drops the battle left by the round before. Without it, the rounds meant to have
                // no battle could start with one.
                gd()->clearMemory_Battle_Combatant(battle, true);
                if (held)
                    feed(&GameData::recv_Data_Battle_Init, setUp(HeadSpec{}, six(100), six(200)), 10240);
                // The set-up above opened a battle and reported a mission itself, so the recorders
                // are emptied just before the broken message.
                calls.clear();
                platform::TalkingDataStub::reset();
                engine::clearLogRecord();
                // The decoder then gets the message id 1 in place of its real one, which is why
                // the overlay call and the log line below both end in 1.
                const std::string before = battleDigest(*gd());
                (gd()->*c.decoder)(body.get(), 1);
                EXPECT_EQ(battleDigest(*gd()), before) << c.name << " " << label << " held " << held;
                EXPECT_EQ(calls, std::vector<std::string>{"disappear(1)"}) << c.name << " " << label;
                EXPECT_TRUE(missions().empty()) << c.name << " " << label;
                // Without a battle the next wave is not read at all.
                const bool read = held || c.decoder == &GameData::recv_Data_Battle_Init;
                EXPECT_EQ(engine::logContains("消息不完整:1"), read) << c.name << " " << label;
            }
        }
    }
}

// With false the lists are emptied but the record stays, so pointers to it remain valid. With true
// the record is freed too, and both the caller's pointer and the model's become null. The call
// writes to the pointer it is given, so it needs a variable and not a temporary.
TEST_F(BattleSetupTest, ClearingWithAllFreesTheModelsRecordAndNullsThePointer) {
    feed(&GameData::recv_Data_Battle_Init, setUp(HeadSpec{}, six(100), six(200)), 10240);
    BattleData* battle = gd()->battleData.get();
    gd()->clearMemory_Battle_Combatant(battle, false);
    EXPECT_EQ(battle, gd()->battleData.get());
    EXPECT_TRUE(battle->mySelfForce_record.empty());
    gd()->clearMemory_Battle_Combatant(battle, true);
    EXPECT_EQ(battle, nullptr);
    EXPECT_FALSE(gd()->battleData);
}

TEST_F(BattleSetupTest, TheDispatchRowsReachTheDecoders) {
    for (std::uint16_t id : {10240, 10241}) {
        const ReplyRoute* row = ReplyDispatch::findRoute(id);
        // Both checks are fatal, because the lines after the loop call through the row without
        // testing it again.
        ASSERT_NE(row, nullptr) << id;
        ASSERT_NE(row->decoder, nullptr) << id;
    }
    auto body = setUp(HeadSpec{}, six(100), {}).message();
    // The row's decoder is called without a GameData object, so finding the battle in gd() shows
    // that it reaches the model in use.
    ReplyDispatch::findRoute(10240)->decoder(body.get(), 10240);
    ASSERT_TRUE(gd()->battleData);
    EXPECT_EQ(gd()->battleData->enemyForce.size(), 6u);
}

} // namespace
