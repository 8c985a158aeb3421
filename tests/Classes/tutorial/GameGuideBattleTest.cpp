// The scripted tutorial battles: the set-up and fight record built from the packaged tables, checked byte
// for byte against the scripted server's own writer, and the packaged battle played on the battle screen.
#include "../hub/EntryTestSupport.h"

#include "tutorial/GameGuideManage.h"

#include "battle/FightRecordReader.h"
#include "hub/EntryScene.h"
#include "hub/FightRecordPlayer.h"
#include "hub/WorldScreens.h"
#include "model/records/BattleData.h"

#include "support/Hex.h"

#include "engine/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using test_support::hexAs;

// The tables the packaged battle is built from. The list serves twice: packageTables copies these
// files in, and the loop over broken tables deletes them again between cases.
const std::string kTables[] = {"text/cg.plist",      "text/cg_init.csv",   "text/cg_bout_0.csv",
                               "text/cg_bout_1.csv", "dialogue/aside.csv", "dialogue/aside_l.csv"};

// Builds the battle table with one numbered infomation_ key per entry, starting at 0. The bout
// count is a separate argument so that it can disagree with the number of entries. Entries are
// pasted in as they are, so the caller has to write an ampersand as &amp; to keep the XML
// readable.
std::string plist(int bouts, const std::vector<std::string>& entries, const std::string& setUp = "guide/init.csv") {
    std::string info;
    for (std::size_t i = 0; i < entries.size(); ++i)
        info += "<key>infomation_" + std::to_string(i) + "</key><string>" + entries[i] + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>Init</key><dict><key>path</key><string>" +
           setUp + "</string></dict><key>Bout</key><dict><key>nums</key><integer>" + std::to_string(bouts) +
           "</integer></dict><key>Info</key><dict>" + info + "</dict></dict></plist>";
}

// A row may stop before the last column: "7,0,0,0,1,1,1,0,0" fills just the nine up to forceNums
// and leaves out the lists for the seats.
const std::string kSetUpHeader = "channel,difficultyValue,chapterID,sectionID,curTurn,maxTurn,mapID,bout,forceNums,"
                                 "status,aID,cID,cAmplification,mIcon,nickName,hp,career,star,level,camp\r\n";
const std::string kAsideHeader = "pID,pName,pHead,pContent,pDirection\r\n";

// The battle screen as the tutorial sees it, keeping what it was handed.
class RecordingBattle : public engine::Layer, public FightRecordPlayer {
public:
    static RecordingBattle* create() { return engine::createAutoreleased<RecordingBattle>(); }
    void recv_Data_Battle_Fight(ByteArray* body, ActionId actionId, float startDelay) override {
        // Copies what has been written, from the base to the write pointer, so the bytes can be
        // compared after the message itself is gone.
        bytes = std::string(body->base(), body->wr_ptr());
        action = actionId;
        delay = startDelay;
    }
    BattleData* record = nullptr;
    std::string bytes;
    ActionId action = 0;
    float delay = 0;
};

// Plays scripted battles on a root layer set up like the role-creation scene's. A test chooses its
// tables with packageTables or its own files, and calls recordBattles when it wants to look at
// what the battle screen is handed instead of playing it.
class ScriptedBattleTest : public test_support::EntryTest {
protected:
    void SetUp() override {
        root = engine::Layer::create();
        stage.run(entry_scene::sceneWithRoot(root, false));
        stage.frame();
        GameGuideManage::getInstance()->setResumeHook([this] {
            // The child count is taken at the moment of the call, since it shows whether the
            // battle screen was still on the root layer when the tutorial was asked to go on.
            resumes.push_back(root->getChildrenCount());
            return false;
        });
    }
    void TearDown() override {
        // The battle opener and the resume hook both capture this fixture, so they must be dropped
        // before it is destroyed. Otherwise a later battle would call into a dead object.
        WorldScreens::reset();
        GameGuideManage::purgeInstance();
    }

    void packageTables() {
        for (const std::string& name : kTables)
            files.packaged(name, test_support::KitFiles::read(test_support::kAssets + name));
    }
    void recordBattles() {
        // Replaces the opener of the battle screen. The pointer kept in made owns nothing: the
        // battle is autoreleased and lives as long as the root layer holds it, so made must not be
        // used after the layer's children are removed.
        WorldScreens::instance().battle = [this](BattleData* record) -> engine::Node* {
            RecordingBattle* battle = RecordingBattle::create();
            battle->record = record;
            made = battle;
            return battle;
        };
    }
    // The fight record the scripted server's writer makes of the same tables.
    std::string serverRecord() const {
        // The script reads the files under the same root as the game code, so it has to run while
        // the tables of the case are still there.
        const std::string command =
            "python3 " + std::string(KESTREL_SOURCE_DIR) + "/tests/server/guide_battle.py " + files.root();
        std::string hex;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return "popen failed";
        char chunk[4096];
        // Output longer than the buffer arrives in several pieces, which are joined before the hex
        // is decoded.
        while (std::fgets(chunk, sizeof chunk, pipe) != nullptr)
            hex += chunk;
        EXPECT_EQ(::pclose(pipe), 0) << command;
        return hexAs<std::string>(hex);
    }
    static std::size_t seats(const std::vector<std::unique_ptr<Combatant>>& lineup, int status) {
        return static_cast<std::size_t>(
            std::count_if(lineup.begin(), lineup.end(), [status](const auto& c) { return c->status == status; }));
    }

    engine::Layer* root = nullptr;
    RecordingBattle* made = nullptr;
    // The root layer's child count at each resume call.
    std::vector<std::size_t> resumes;
};

} // namespace

TEST_F(ScriptedBattleTest, TheSetUpTableGivesTheHeaderOfItsLastRowAndBothLineups) {
    // The two rows differ in difficulty, chapter, section, map and bout, so the checks below can
    // tell which row gave the header: chapter 5 and map 3 stand here, 7 and 4 in the player's row.
    // The statuses 1;0;1;0;1;1 make four taken seats and two empty ones.
    const std::string enemy =
        R"(12,1,5,6,1,1,3,0,6,"1;0;1;0;1;1","11;12;13;14;15;16","901;902;903;904;905;906","0;1;0;1;0;1",)"
        R"("2001;2002;2003;2004;2005;2006","甲;乙;丙;丁;戊;己","100;90;80;70;60;50","1;2;1;2;1;2","1;2;3;1;2;3",)"
        R"("1;2;3;4;5;6","1;1;1;1;1;1")";
    const std::string own = R"(12,2,7,8,1,1,4,3,6,"0;1;1;1;1;0","21;22;23;24;25;26","1001;1002;1003;1004;1005;1006",)"
                            R"("0;0;0;0;0;0","1;2;3;4;5;6","子;丑;寅;卯;辰;巳","99;98;97;96;95;94","3;3;3;3;3;3",)"
                            R"("5;5;5;5","9;9;9;9;9;9","0;0;0;0;0;0")";
    // The player's row: a star list one value short.
    files.packaged("guide/init.csv", kSetUpHeader + enemy + "\r\n" + own + "\r\n");
    GameGuideManage* guide = GameGuideManage::getInstance();

    auto record = std::make_unique<BattleData>();
    BattleData* filled = record.get();
    ASSERT_TRUE(guide->readBInitConfigDataByFullPath_Play(filled, "guide/init.csv", 0));
    EXPECT_EQ(filled->channel, 12);
    EXPECT_EQ(filled->difficultyValue, 2);
    EXPECT_EQ(filled->chapterID, 7);
    EXPECT_EQ(filled->sectionID, 8);
    EXPECT_EQ(filled->mapID, 4);
    EXPECT_EQ(filled->bout, 3);
    ASSERT_EQ(filled->enemyForce.size(), 6u);
    ASSERT_EQ(filled->mySelfForce.size(), 6u);
    EXPECT_EQ(seats(filled->enemyForce, 1), 4u);
    EXPECT_EQ(seats(filled->mySelfForce, 0), 2u);
    // Index 2 picks the third value of each list in the enemy row: 13, 903, 2003, 丙, 80 and so on.
    // The values differ from their neighbours in most lists, so a reader that is off by one seat
    // is caught.
    const Combatant& third = *filled->enemyForce[2];
    EXPECT_EQ(third.aID, 13);
    EXPECT_EQ(third.cID, 903);
    EXPECT_EQ(third.mIcon, 2003);
    EXPECT_EQ(third.nickName, "丙");
    EXPECT_EQ(third.hp, 80);
    EXPECT_EQ(third.star, 3);
    EXPECT_EQ(third.level, 3);
    EXPECT_EQ(third.camp, 1);
    // An empty seat keeps only its status.
    const Combatant& empty = *filled->enemyForce[1];
    // A freshly built Combatant gives the expected values, so the test holds whatever the defaults
    // are.
    const Combatant defaults;
    EXPECT_EQ(empty.aID, defaults.aID);
    EXPECT_EQ(empty.nickName, defaults.nickName);
    EXPECT_EQ(empty.star, defaults.star);
    EXPECT_EQ(empty.camp, defaults.camp);
    // The star list has four values for six seats. Index 3 gets the last of them, and index 4 is a
    // taken seat for which none is left.
    EXPECT_EQ(filled->mySelfForce[3]->star, 5);
    EXPECT_EQ(filled->mySelfForce[4]->star, defaults.star) << "past the end of its list a value keeps its default";
    // The _record lineups must hold equal values in objects of their own, so that a change to a
    // fighter in one lineup leaves the other as it was.
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(filled->enemyForce_record[k]->nickName, filled->enemyForce[k]->nickName);
        EXPECT_EQ(filled->mySelfForce_record[k]->aID, filled->mySelfForce[k]->aID);
        EXPECT_NE(filled->mySelfForce_record[k].get(), filled->mySelfForce[k].get());
    }

    // A downloaded copy wins; a table that does not open leaves the record as it was.
    files.downloaded("guide_init.csv", kSetUpHeader + "7,0,0,0,1,1,1,0,0\r\n");
    auto other = std::make_unique<BattleData>();
    BattleData* second = other.get();
    ASSERT_TRUE(guide->readBInitConfigDataByFullPath_Play(second, "guide/init.csv", 0));
    EXPECT_EQ(second->channel, 7);
    EXPECT_TRUE(second->enemyForce.empty());
    // The first path names no file and the second climbs out with "..". Both must return false and
    // leave the record untouched.
    for (const char* missing : {"guide/none.csv", "../package/guide/init.csv"}) {
        auto untouched = std::make_unique<BattleData>();
        BattleData* kept = untouched.get();
        EXPECT_FALSE(guide->readBInitConfigDataByFullPath_Play(kept, missing, 0)) << missing;
        EXPECT_EQ(kept->channel, 0);
        EXPECT_TRUE(kept->enemyForce.empty() && kept->mySelfForce.empty());
    }
}

TEST_F(ScriptedBattleTest, ABoutEntryWritesItsActionsThenTheAsidesItsFlagsAskFor) {
    files.packaged("guide/bout.csv", "cameraNums,cameraCur,signNums,courseOfCartoon_rangeType,"
                                     "courseOfCartoon_showType,injuredNums,bufferNums\r\n1,0,0,2,0,0,0\r\n");
    // Id 7 has two rows on purpose. The fight record takes the first one only, while
    // readDialogueConfigDataByFullPath_Play, called at the end, collects the four texts of both,
    // eight in all.
    files.packaged("dialogue/aside.csv", kAsideHeader + "3,甲,1,不是这行,0\r\n7,乙,1101,\"来者何人;看招\",\"0;1\"\r\n"
                                                        "7,丙,2,也不是,1\r\n");
    files.packaged("dialogue/aside_l.csv", kAsideHeader + "7,丁,3,结束,0\r\n");
    GameGuideManage* guide = GameGuideManage::getInstance();
    // One action of empty blocks: no wind-up, range 2 without travel, no hits, no buffs.
    const std::string actions = hexAs<std::string>("01 00 02 00 00 00");
    struct Case {
        const char* name;
        char asideId, opening, closing;
        std::string asides;
    };
    // Each aside starts with a byte that says whether it is there. A text is a two-byte length,
    // high byte first, and then its UTF-8 bytes: 来者何人;看招 is six characters of three bytes and a
    // semicolon, 19 in all, hence 0013. In the last case both flags are 1, yet id 9 has no row, so
    // both bytes are 00.
    const Case cases[] = {
        {"opening aside 7: its first row's four texts, then no closing one", 7, 1, 0,
         "01 0003 e4b999 0004 31313031 0013 e69da5e88085e4bd95e4baba3be79c8be68b9b 0003 303b31 00"},
        {"closing aside 7 only", 7, 0, 1, "00 01 0003 e4b881 0001 33 0006 e7bb93e69d9f 0001 30"},
        {"an aside id without a row writes no aside", 9, 1, 1, "00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteArray out(64);
        ByteArray* message = &out;
        guide->readBFightConfigDataByFullPath_Play(message, "guide/bout.csv", c.asideId, c.opening, c.closing);
        EXPECT_EQ(std::string(out.base(), out.wr_ptr()), actions + hexAs<std::string>(c.asides));
    }
    std::vector<std::string> texts;
    guide->readDialogueConfigDataByFullPath_Play(texts, "dialogue/aside.csv", 7);
    EXPECT_EQ(texts, (std::vector<std::string>{"乙", "1101", "来者何人;看招", "0;1", "丙", "2", "也不是", "1"}));
}

TEST_F(ScriptedBattleTest, TheBattleStandsUnderTheRootLayerWithTheRecordTheServersWriterWrites) {
    // An empty table map stands for the packaged tables. The bouts field is the number the
    // finished record must hold, which for broken tables is the stated count and not the number of
    // files that open.
    struct Case {
        const char* name;
        int zOrderAndTag;
        std::map<std::string, std::string> tables;
        std::size_t bouts;
    };
    const std::string bout = "cameraNums,signNums,singOfCartoon_attEff,courseOfCartoon_rangeType,"
                             "courseOfCartoon_showType,courseNums,courseOfCartoon_courseEff,injuredNums,"
                             "injuredOfCartoon_onAttPos,injuredOfCartoon_ifMiss,injuredOfCartoon_ifDead,"
                             "injuredOfCartoon_self_destruction,injuredOfCartoon_hpPer,bufferNums\r\n";
    const Case cases[] = {
        {"the packaged battle on the role-creation scene", 3, {}, 2},
        {"broken tables on the world scene",
         1111,
         {{"text/cg.plist", plist(4, {"guide/b0.csv&amp;5&amp;1&amp;1", "guide/missing.csv&amp;0&amp;0&amp;0",
                                      "../b0.csv&amp;0&amp;0&amp;0"})},
          {"guide/init.csv", kSetUpHeader + "12,0,0,0,1,1,1,0,2,\"1\",\"5\"\r\n"},
          // Short lists, a count above its rows, a self-destruction, a second row past the stated count.
          {"guide/b0.csv", bout + "1,2,\"1001\",1,1,2,2001,3,\"0;1\",\"1;1;0\",\"1\",\"1\",\"40;0\",0\r\n"
                                  "1,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"},
          {"dialogue/aside.csv", kAsideHeader + "5,甲,1,话,0\r\n"}},
         4},
        {"no battle table", 3, {{"text/cg.plist", "not a plist"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordBattles();
        if (c.tables.empty())
            packageTables();
        for (const auto& [name, text] : c.tables)
            files.packaged(name, text);
        ASSERT_TRUE(GameGuideManage::getInstance()->playScriptedBattle(c.zOrderAndTag));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(root->getChildByTag(c.zOrderAndTag), made);
        EXPECT_EQ(made->getZOrder(), c.zOrderAndTag);
        EXPECT_EQ(made->getPosition(), engine::Point(0, 0));
        EXPECT_EQ(made->record, GameData::getInstance()->battleData.get());
        EXPECT_EQ(made->action, 10242);
        EXPECT_FLOAT_EQ(made->delay, 1.0f);
        // Two separate writers work from the same files, so equal bytes mean they also agree on
        // short lists, missing tables and counts that are too high.
        EXPECT_EQ(made->bytes, serverRecord());

        // Equal bytes alone would not show that the record can be read, so it also goes through
        // the game's own reader. Result 1 and star 5 hold even for the record without bouts.
        ByteArray message(static_cast<unsigned int>(made->bytes.size()));
        message.copy(made->bytes.data(), static_cast<int>(made->bytes.size()));
        FightRecord record;
        ASSERT_TRUE(FightRecordReader::read(message, nullptr, record));
        EXPECT_EQ(record.bouts.size(), c.bouts);
        EXPECT_EQ(record.result, 1);
        EXPECT_EQ(record.star, 5);
        // Removing the battle frees the tag for the next case, and made is not used again until a
        // new battle sets it. Deleting the tables keeps a case from finding those of the one
        // before; removing a file that is not there just fails and is ignored.
        root->removeAllChildren();
        for (const std::string& name : kTables)
            std::remove((files.root() + name).c_str());
    }
}

TEST_F(ScriptedBattleTest, ThePackagedBattleSetsUpBothSidesOfTheTutorialChannel) {
    recordBattles();
    packageTables();
    ASSERT_TRUE(GameGuideManage::getInstance()->playScriptedBattle(3));
    const BattleData& record = *made->record;
    EXPECT_EQ(record.channel, 12);
    EXPECT_EQ(record.curTurn, record.maxTurn) << "one turn: the end hands back to the tutorial";
    ASSERT_EQ(record.enemyForce.size(), 6u);
    ASSERT_EQ(record.mySelfForce.size(), 6u);
    // Three taken seats out of six on each side; the lineups keep the empty seats too, so their
    // size says nothing about the number of fighters.
    EXPECT_EQ(seats(record.enemyForce, 1), 3u);
    EXPECT_EQ(seats(record.mySelfForce, 1), 3u);
}

// recordBattles is not called here, so the opener stays as the fixture set it up and the battle
// plays itself out.
TEST_F(ScriptedBattleTest, ThePackagedBattlePlaysOnTheBattleScreenToItsEndAndHandsBack) {
    packageTables();
    GameGuideManage* guide = GameGuideManage::getInstance();
    ASSERT_TRUE(guide->playScriptedBattle(3));
    ASSERT_NE(root->getChildByTag(3), nullptr);
    // Calls made up to this point are counted first, so that the check after the loop proves a new
    // one came from the end of the battle.
    const std::size_t before = resumes.size();
    const engine::Size window = stage.director()->getWinSize();
    // Stops as soon as the battle has left the root layer. The limit of 120 seconds, 240 steps of
    // a half, turns a battle that never ends into a failed check instead of a hang.
    for (double t = 0; t < 120 && root->getChildByTag(3) != nullptr; t += 0.5) {
        stage.advance(0.5);
        // A player reads each story line with a tap.
        stage.tap(engine::Point(window.width / 2, window.height / 2));
    }
    EXPECT_EQ(root->getChildByTag(3), nullptr);
    EXPECT_TRUE(engine::logContains("the turn is over (result 1, star 5"));
    ASSERT_GT(resumes.size(), before);
    EXPECT_EQ(resumes.back(), 0u) << "the tutorial is asked once the battle screen is gone";
    EXPECT_TRUE(sent.empty()) << "a scripted battle asks the server nothing";
    // The scheduler belongs to the director and outlives the battle, so a speed left behind would
    // carry over to the tutorial that follows.
    EXPECT_FLOAT_EQ(stage.director()->getScheduler()->getTimeScale(), 1.0f);
}
