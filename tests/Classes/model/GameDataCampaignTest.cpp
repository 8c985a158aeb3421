// Campaign progress (10200 to 10204) and the mercenary offer (10220, 10221): reply bytes from ReplyWriter.
#include "ModelTestSupport.h"

#include "model/records/WipeOutData.h"

#include "net/ReplyDispatch.h"

#include <functional>

namespace {

using namespace test_support;

// One section of a chapter; rewards is how many reward entries to write, not a value that is sent
// on its own elsewhere.
struct SectionSpec {
    std::int32_t id = 0;
    int times = 3;
    int status = 0;
    int rewards = 1;
};

// One chapter. chestEntries applies to both of its chests.
struct ChapterSpec {
    std::int32_t id = 0;
    std::string name = "chapter";
    int status = 0;
    std::vector<SectionSpec> sections = {};
    int chestEntries = 2;
};

// Writes a section with values derived from its id and from the reward index, so a misplaced field
// is noticed: section 302 gets picture 1002, and its second reward gets icon 42001 and amount 2.
void writeSection(ReplyWriter& w, const SectionSpec& s) {
    w.i32(s.id).str("section " + std::to_string(s.id)).i32(700 + s.id).i8(6).i8(s.times);
    w.i16(4100).str("intro").i8(2);
    w.i8(s.rewards);
    for (int i = 0; i < s.rewards; ++i)
        w.str("reward " + std::to_string(i)).i32(42000 + i).i8(i + 1);
    // Status, star, plot, dialogue id and boss flag, in that order. The section's unfold and hire
    // fields have no bytes here.
    w.i8(s.status).i8(2).i8(1).i16(321).i8(1);
}

// Writes a chapter in wire order: fixed fields, two counted lists, the counted sections, then the
// chests. Story ids come from the chapter id, so chapter 3 gets 31 and 32.
void writeChapter(ReplyWriter& w, const ChapterSpec& c) {
    w.i32(c.id).i16(11).str(c.name).i32(12).i8(13).i8(c.status).i8(4).i16(100).i16(200);
    w.i8(2).i32(c.id * 10 + 1).i32(c.id * 10 + 2);
    // A counted list of pairs. The decoder splits it into two parallel lists, 5 going to pairFirst
    // and 6 to pairSecond.
    w.i8(1).i16(5).i16(6);
    w.i8(static_cast<int>(c.sections.size()));
    for (const SectionSpec& s : c.sections)
        writeSection(w, s);
    // The two chests have no count before them, so exactly two must be written. The first byte is
    // the chest's state, which makes the starting states 0 and 1.
    for (int chest = 0; chest < 2; ++chest) {
        w.i8(chest).str("chest " + std::to_string(chest)).i8(c.chestEntries);
        for (int i = 0; i < c.chestEntries; ++i)
            w.str("gift " + std::to_string(chest) + "." + std::to_string(i)).i32(43000 + i).i8(i);
    }
}

// One reply carries one difficulty: how many there are, which one this is, counted from 0, a short
// that ends up as openLevel in each of its chapters, and the counted chapters.
ReplyWriter campaignReply(int difficulties, int difficulty, int header, const std::vector<ChapterSpec>& chapters) {
    ReplyWriter w;
    w.i8(difficulties).i8(difficulty).i16(header).i8(static_cast<int>(chapters.size()));
    for (const ChapterSpec& c : chapters)
        writeChapter(w, c);
    return w;
}

// A chapter with default fields and one default section per id; an empty list gives a chapter
// without sections.
ChapterSpec chapterWithSections(std::int32_t id, std::vector<std::int32_t> sections) {
    ChapterSpec c;
    c.id = id;
    for (std::int32_t s : sections)
        c.sections.push_back(SectionSpec{s});
    return c;
}

// A section result has four parts: the chapter (status 1, star 3, chest states 1 and 0), the
// section (times 2, status 1, star 3), then the next chapter and the next section, each with
// status 2. The values differ from what writeChapter and writeSection send, so each write can be
// seen.
ReplyWriter modReply(int difficulty, std::int32_t chapter, std::int32_t section, std::int32_t nextChapter,
                     std::int32_t nextSection) {
    ReplyWriter w;
    w.i8(difficulty).i32(chapter).i8(1).i8(3).i8(1).i8(0).i32(section).i8(2).i8(1).i8(3);
    w.i32(nextChapter).i8(2).i32(nextSection).i8(2);
    return w;
}

// Each entry is a card followed by the hire terms. The card's cid is a hundred times the id, so
// mixing it up with the key of the offer would show.
ReplyWriter mercenaries(const std::vector<std::int32_t>& ids) {
    ReplyWriter w;
    w.i8(static_cast<int>(ids.size()));
    for (std::int32_t id : ids) {
        test_support::writeCard(w, test_support::CardSpec{id * 100, id, "merc " + std::to_string(id)});
        w.i32(5000 + id).i32(30).i8(1).i32(id).str("hire " + std::to_string(id));
    }
    return w;
}

// Text of the campaign and the offer for comparing the model before and after a message. It covers
// ids and the fields that updates write, not every field: a change to a chapter's position, for
// instance, would pass unseen.
std::string campaignDigest(const GameData& gd) {
    std::ostringstream out;
    if (gd.worldCopyFBData) {
        WorldCopyFBData& data = *gd.worldCopyFBData;
        for (int d = 0; d < 3; ++d) {
            for (const auto& [id, c] : data.chapters(d)) {
                out << d << " chapter " << id << c->nickName << c->openLevel << int(c->status) << int(c->star)
                    << int(c->rewardState_0) << int(c->rewardState_1) << c->rewardVec_0.size() << '\n';
                for (const auto& [sid, s] : c->sectionMap)
                    out << "  section " << sid << int(s->times) << int(s->status) << int(s->star) << '\n';
            }
        }
    }
    if (gd.lansquenetData) {
        out << "offer " << int(gd.lansquenetData->count);
        for (const auto& [id, m] : gd.lansquenetData->lansquenets)
            out << ' ' << id << m->card->cid << m->caption;
    }
    return out.str();
}

class CampaignTest : public test_support::ModelTest {
protected:
    void SetUp() override { ModelTest::SetUp(); }

    // Three difficulties: chapters 1 and 2 on the first, 1 on the second, 1 on the third.
    void loadCampaign() {
        // Difficulty 0 has to come first, because it empties all the maps. That also makes a
        // repeated call restore the same starting state inside a loop.
        feed(&GameData::recv_Data_WorldCopyFBData,
             campaignReply(3, 0, 7, {chapterWithSections(1, {101, 102}), chapterWithSections(2, {201})}));
        feed(&GameData::recv_Data_WorldCopyFBData, campaignReply(3, 1, 8, {chapterWithSections(1, {101})}));
        feed(&GameData::recv_Data_WorldCopyFBData,
             campaignReply(3, 2, 9, {chapterWithSections(1, {101}), chapterWithSections(2, {201})}));
        // The last reply counts a loading step, which must not appear among the calls a test
        // expects.
        calls.clear();
    }

    int loadingSteps() const {
        // rfind with position 0 tests for a prefix, so the text inside the brackets does not
        // matter.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [](const std::string& c) { return c.rfind("loading(", 0) == 0; }));
    }
};

TEST_F(CampaignTest, EachDifficultyFillsItsOwnMapAndOnlyTheLastCountsAStep) {
    // Puts chapter 9 on the second difficulty before the first one arrives, to show that the first
    // clears the other maps too.
    feed(&GameData::recv_Data_WorldCopyFBData, campaignReply(3, 1, 5, {chapterWithSections(9, {})}));
    calls.clear();
    feed(&GameData::recv_Data_WorldCopyFBData,
         campaignReply(3, 0, 7, {chapterWithSections(1, {101, 102}), chapterWithSections(2, {201})}));
    ASSERT_TRUE(gd()->worldCopyFBData);
    WorldCopyFBData* data = gd()->worldCopyFBData.get();
    EXPECT_TRUE(data->chapterMap_1.empty()) << "the first difficulty empties every map";
    EXPECT_EQ(data->chapterMap_0.size(), 2u);
    // A step is counted for the last difficulty alone, index 2 when 3 are announced. Counting each
    // reply would push the loading progress too far.
    EXPECT_EQ(loadingSteps(), 0);
    feed(&GameData::recv_Data_WorldCopyFBData, campaignReply(3, 1, 8, {chapterWithSections(1, {101})}));
    EXPECT_EQ(loadingSteps(), 0);
    feed(&GameData::recv_Data_WorldCopyFBData, campaignReply(3, 2, 9, {chapterWithSections(4, {401})}));
    EXPECT_EQ(calls, std::vector<std::string>{"loading(WorldCopyFB Data is loading over)"});
    // The maps are refilled inside the same object, so a pointer taken before the reload stays
    // valid.
    EXPECT_EQ(gd()->worldCopyFBData.get(), data);
    EXPECT_EQ(data->chapterMap_0.size(), 2u);
    EXPECT_EQ(data->chapterMap_1.size(), 1u);
    ASSERT_EQ(data->chapterMap_2.size(), 1u);
    EXPECT_EQ(data->chapterMap_0.at(1)->openLevel, 7);
    EXPECT_EQ(data->chapterMap_1.at(1)->openLevel, 8);
    EXPECT_EQ(data->chapterMap_2.at(4)->openLevel, 9);
    EXPECT_TRUE(engine::logContains("------------->清除世界地图数据内存<---------------"));
}

TEST_F(CampaignTest, AChapterKeepsEveryFieldInWireOrder) {
    ChapterSpec spec = chapterWithSections(3, {301, 302});
    // Gives section 302 a second reward, so the entry count is seen to come from the message and
    // the fields after the list must still line up.
    spec.sections[1].rewards = 2;
    feed(&GameData::recv_Data_WorldCopyFBData, campaignReply(1, 0, 15, {spec}));
    CopyFb_Chapter* c = GameData::getOneChapter(gd()->worldCopyFBData->chapterMap_0, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pictureNo, 11);
    EXPECT_EQ(c->nickName, "chapter");
    EXPECT_EQ(c->effectNo, 12);
    EXPECT_EQ(c->valueC, 13);
    EXPECT_EQ(c->star, 4);
    EXPECT_EQ(c->posX, 100);
    EXPECT_EQ(c->posY, 200);
    EXPECT_EQ(c->storyList, (std::vector<std::int32_t>{31, 32}));
    EXPECT_EQ(c->pairFirst, (std::vector<std::int16_t>{5}));
    EXPECT_EQ(c->pairSecond, (std::vector<std::int16_t>{6}));
    EXPECT_EQ(c->rewardState_0, 0);
    EXPECT_EQ(c->rewardState_1, 1);
    EXPECT_EQ(c->rewardStr_1, "chest 1");
    ASSERT_EQ(c->rewardVec_0.size(), 2u);
    EXPECT_EQ(c->rewardVec_0[1].headline, "gift 0.1");
    // Index 1 of the chest's gifts: icon 43000 + 1, amount 1.
    EXPECT_EQ(c->rewardVec_0[1].values[1], 43001);
    EXPECT_EQ(c->rewardVec_0[1].values[2], 1);
    // The first call finds a section by its position in the map, the second by its id. Position 1
    // of {301, 302} is 302.
    EXPECT_EQ(GameData::getOneSectionID(c->sectionMap, 1), GameData::getOneSection(c->sectionMap, 302));
    CopyFb_Section* s = GameData::getOneSection(c->sectionMap, 302);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nickName, "section 302");
    EXPECT_EQ(s->pictureNo, 1002);
    EXPECT_EQ(s->costPhy, 6);
    EXPECT_EQ(s->introduction.values[1], 4100);
    EXPECT_EQ(s->introduction.headline, "intro");
    EXPECT_EQ(s->introduction.type, 2);
    ASSERT_EQ(s->rewardVec.size(), 2u);
    EXPECT_EQ(s->rewardVec[1].headline, "reward 1");
    EXPECT_EQ(s->rewardVec[1].values[2], 2);
    EXPECT_EQ(s->star, 2);
    EXPECT_EQ(s->plot, 1);
    EXPECT_EQ(s->dialogueID, 321);
    EXPECT_EQ(s->boss, 1);
    // These two are not in the message, so they keep their starting value.
    EXPECT_EQ(s->unfold, 0);
    EXPECT_EQ(s->hire, 0);
}

// A reply for difficulty 1 does not clear anything. Chapter 1 is already held, so the one named
// "second" is dropped and the old name stays, while the unknown chapter 5 is added. The map grows
// from one chapter to two.
TEST_F(CampaignTest, ALaterDifficultyAloneAddsWithoutClearingAndRepeatedIdsKeepTheFirst) {
    loadCampaign();
    ChapterSpec again = chapterWithSections(1, {});
    again.name = "second";
    feed(&GameData::recv_Data_WorldCopyFBData, campaignReply(3, 1, 8, {again, chapterWithSections(5, {})}));
    WorldCopyFBData* data = gd()->worldCopyFBData.get();
    EXPECT_EQ(data->chapterMap_0.size(), 2u);
    EXPECT_EQ(data->chapterMap_1.size(), 2u);
    EXPECT_EQ(data->chapterMap_1.at(1)->nickName, "chapter");
    EXPECT_EQ(data->chapterMap_2.size(), 2u);
}

TEST_F(CampaignTest, ADifficultyAboveTheThirdIsReadAndDropped) {
    loadCampaign();
    const std::string before = campaignDigest(*gd());
    // Index 3 of 5 has no map to go to. The message is still read to its end, so it is not logged
    // as incomplete.
    feed(&GameData::recv_Data_WorldCopyFBData, campaignReply(5, 3, 8, {chapterWithSections(6, {})}));
    EXPECT_EQ(campaignDigest(*gd()), before);
    EXPECT_FALSE(engine::logContains("消息不完整"));
}

TEST_F(CampaignTest, ALaterDifficultyWithNoDataYetStartsTheData) {
    // The holder is made by whichever difficulty comes first, so the replies do not depend on
    // difficulty 0 to start it.
    feed(&GameData::recv_Data_WorldCopyFBData, campaignReply(3, 1, 8, {chapterWithSections(1, {})}));
    ASSERT_TRUE(gd()->worldCopyFBData);
    EXPECT_EQ(gd()->worldCopyFBData->chapterMap_1.size(), 1u);
}

TEST_F(CampaignTest, ASectionResultUpdatesItsDifficultyAndReopensTheMapOnItsChapter) {
    loadCampaign();
    // Difficulty 2 is used because loadCampaign gives it both chapter 1 with section 101 and
    // chapter 2 with section 201, so all four parts of the result find their target.
    feed(&GameData::recv_Data_WorldCopyFB_Mod, modReply(2, 1, 101, 2, 201), 10201);
    EXPECT_EQ(calls, (std::vector<std::string>{"disappear(10201)", "gotoWroldCopyFB(1,1)"}));
    // The reopened map gets the model's own data, already holding the new result.
    EXPECT_EQ(hub()->campaign, gd()->worldCopyFBData.get());
    CopyFb_Chapter* c = gd()->getChapter(2, 1);
    EXPECT_EQ(c->status, 1);
    EXPECT_EQ(c->star, 3);
    EXPECT_EQ(c->rewardState_0, 1);
    EXPECT_EQ(c->rewardState_1, 0);
    CopyFb_Section* s = gd()->getSection(2, 1, 101);
    EXPECT_EQ(s->times, 2);
    EXPECT_EQ(s->status, 1);
    EXPECT_EQ(s->star, 3);
    // The next chapter and section take their status from the same message; nothing else of theirs
    // is sent.
    EXPECT_EQ(gd()->getChapter(2, 2)->status, 2);
    EXPECT_EQ(gd()->getSection(2, 2, 201)->status, 2);
    EXPECT_EQ(gd()->getChapter(0, 1)->status, 0) << "other difficulties are untouched";
    EXPECT_EQ(gd()->getSection(0, 1, 101)->times, 3);
}

TEST_F(CampaignTest, ASectionResultForAnAbsentChapterChangesNothingAndOpensNoMap) {
    loadCampaign();
    const std::string before = campaignDigest(*gd());
    // Difficulty 1 has neither chapter 77 nor 78. There is then no chapter to show, so the map
    // stays closed and just the overlay goes.
    feed(&GameData::recv_Data_WorldCopyFB_Mod, modReply(1, 77, 101, 78, 201), 10201);
    EXPECT_EQ(campaignDigest(*gd()), before);
    EXPECT_EQ(calls, std::vector<std::string>{"disappear(10201)"});
}

// 0 names the first chest, and both 1 and 7 write the second: with 7, rewardState_1 goes from 1 to
// 0 while rewardState_0 stays 0.
TEST_F(CampaignTest, AChestClaimWritesTheChestItNames) {
    struct Case {
        int which;
        int expected0;
        int expected1;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{1, 0, 0}, Case{7, 0, 0}}) {
        // Reloaded each round, since the round before has changed a chest state, and the calls
        // must start empty.
        loadCampaign();
        hub()->chapterMapOpen = true;
        // Chest states start at 0 and 1.
        const int state = c.which == 0 ? 1 : 0;
        ReplyWriter w;
        w.i8(0).i32(2).i8(c.which).i8(state);
        feed(&GameData::recv_Data_WorldCopyFB_Get_Reward, w, 10202);
        CopyFb_Chapter* chapter = gd()->getChapter(0, 2);
        EXPECT_EQ(chapter->rewardState_0, c.expected0) << c.which;
        EXPECT_EQ(chapter->rewardState_1, c.expected1) << c.which;
        EXPECT_EQ(calls, (std::vector<std::string>{"updataCarnet(2)", "disappear(10202)"}));
        EXPECT_TRUE(engine::logContains("奖励领取---世界地图难度:0 CID:2 type:" + std::to_string(c.which)));
    }
}

// The difficulty, chapter and section are sent once before the runs and copied into each of them,
// which is why the second run also has chapter 4 and section 402.
TEST_F(CampaignTest, ASweepBuildsItsRunsForTheOpenMap) {
    ReplyWriter w;
    w.i8(1).i32(4).i32(402).i8(2);
    w.str("run 1").i32(10).i32(20).i8(2);
    // The layout of a reward depends on its type byte. Type 0 sends one number, the amount 500,
    // and no icon; type 5 sends an icon and an amount. Reading one as the other would shift the
    // rest of the message.
    w.i8(0).str("gold").i32(500).i8(1).i8(2);
    w.i8(5).str("sword").i32(40123).i32(1).i8(3).i8(4);
    w.str("run 2").i32(11).i32(21).i8(0);
    feed(&GameData::recv_Data_WorldCopyFB_WipeOut, w, 10203);
    // The same bytes are fed twice, first with the map closed, when the runs have no screen to go
    // to and are not shown.
    EXPECT_EQ(calls, std::vector<std::string>{"disappear(10203)"}) << "no popup while the map is closed";
    calls.clear();
    hub()->chapterMapOpen = true;
    feed(&GameData::recv_Data_WorldCopyFB_WipeOut, w, 10203);
    EXPECT_EQ(calls, (std::vector<std::string>{"makeWipeOutPopu(2)", "disappear(10203)"}));
    ASSERT_EQ(hub()->runs.size(), 2u);
    EXPECT_EQ(hub()->runs[0].difficulty, 1);
    EXPECT_EQ(hub()->runs[1].chapterID, 4);
    EXPECT_EQ(hub()->runs[1].sectionID, 402);
    EXPECT_EQ(hub()->runs[0].title, "run 1");
    EXPECT_EQ(hub()->runs[0].exp, 10);
    EXPECT_EQ(hub()->runs[0].money, 20);
    ASSERT_EQ(hub()->runs[0].rewardVec.size(), 2u);
    // The icon of a gold reward is filled in by the decoder, as the message has none for it.
    EXPECT_EQ(hub()->runs[0].rewardVec[0].values[1], GameData::kRewardIconGold);
    EXPECT_EQ(hub()->runs[0].rewardVec[0].values[2], 500);
    EXPECT_EQ(hub()->runs[0].rewardVec[1].headline, "sword");
    EXPECT_EQ(hub()->runs[0].rewardVec[1].values[1], 40123);
    EXPECT_TRUE(hub()->runs[1].rewardVec.empty());
}

TEST_F(CampaignTest, ATimesReplyWritesTheSectionAndRefreshesTheOpenMap) {
    loadCampaign();
    hub()->chapterMapOpen = true;
    ReplyWriter w;
    // Difficulty 1 also shares section 101 with difficulty 0, so the check on the untouched 3
    // shows that the difficulty is taken into account.
    w.i8(1).i32(1).i32(101).i8(9);
    feed(&GameData::recv_Data_WorldCopyFB_Time, w, 10204);
    EXPECT_EQ(gd()->getSection(1, 1, 101)->times, 9);
    EXPECT_EQ(gd()->getSection(0, 1, 101)->times, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"updataCarnet(1)", "disappear(10204)"}));
    calls.clear();
    ReplyWriter absent;
    // Section 999 does not exist, so there is nothing to redraw even though the map is open.
    absent.i8(1).i32(1).i32(999).i8(9);
    feed(&GameData::recv_Data_WorldCopyFB_Time, absent, 10204);
    EXPECT_EQ(calls, std::vector<std::string>{"disappear(10204)"});
}

// Mercenary 3 is sent twice. count keeps the 3 that was announced, but the map holds one entry per
// id and so has 2. Code that walks the offer must go by the map's size and not by count.
TEST_F(CampaignTest, TheOfferMakesTwoStepsAndRereadsTheStoryTable) {
    feed(&GameData::recv_Data_LansquenetData, mercenaries({3, 1, 3}));
    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Lansquenet Data is loading over)",
                                               "loading(play Data is loading over)"}));
    ASSERT_TRUE(gd()->lansquenetData);
    EXPECT_TRUE(gd()->play);
    LansquenetData& offer = *gd()->lansquenetData;
    EXPECT_EQ(offer.count, 3);
    ASSERT_EQ(offer.lansquenets.size(), 2u);
    Lansquenet* m = GameData::getOneLansquenet(offer.lansquenets, 3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->card->cid, 300);
    EXPECT_EQ(m->card->nickName, "merc 3");
    // 5000 + 3, as written by mercenaries.
    EXPECT_EQ(m->combatValue, 5003);
    EXPECT_EQ(m->cost, 30);
    EXPECT_EQ(m->badge, 1);
    EXPECT_EQ(m->caption, "hire 3");
    // Taking a mercenary out reports success, and a lookup of the same id then gives null.
    EXPECT_TRUE(GameData::reduceOneLansquenet(offer.lansquenets, 3));
    EXPECT_EQ(GameData::getOneLansquenet(offer.lansquenets, 3), nullptr);
}

TEST_F(CampaignTest, ARefreshRebuildsTheOfferInItsHolderWithoutSteps) {
    // A refresh replaces an offer that is already there. Without one it creates no holder, and it
    // just dismisses the overlay.
    feed(&GameData::recv_Data_Lansquenet_Refresh, mercenaries({1}), 10221);
    EXPECT_FALSE(gd()->lansquenetData);
    EXPECT_EQ(calls, std::vector<std::string>{"disappear(10221)"});
    feed(&GameData::recv_Data_LansquenetData, mercenaries({1, 2}));
    LansquenetData* holder = gd()->lansquenetData.get();
    calls.clear();
    hub()->hireOpen = true;
    feed(&GameData::recv_Data_Lansquenet_Refresh, mercenaries({7}), 10221);
    // The holder stays the same object while its contents are replaced: 1 and 2 are gone and 7 is
    // in. A screen that keeps a pointer to the holder can go on using it, but not pointers to its
    // entries.
    EXPECT_EQ(gd()->lansquenetData.get(), holder);
    EXPECT_EQ(holder->lansquenets.size(), 1u);
    EXPECT_NE(GameData::getOneLansquenet(holder->lansquenets, 7), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"refreshLansquenet", "disappear(10221)"}));
}

// Every decoder of the group, fed every cut of a whole message and a count that lies, against a loaded
// model: nothing it holds changes, nothing is opened, and the waited-for replies still dismiss the overlay.
TEST_F(CampaignTest, CutShortOrLyingMessagesLeaveTheModelAsItWas) {
    ReplyWriter sweep;
    sweep.i8(0).i32(1).i32(101).i8(1).str("run").i32(1).i32(2).i8(1).i8(5).str("x").i32(1).i32(1).i8(1).i8(1);
    ReplyWriter claim;
    claim.i8(0).i32(1).i8(0).i8(1);
    ReplyWriter times;
    times.i8(0).i32(1).i32(101).i8(9);
    ReplyWriter lyingCampaign;
    // Announces 200 chapters with one whole chapter behind the count. That chapter must not be
    // kept, nor the maps cleared, although this is difficulty 0.
    lyingCampaign.i8(3).i8(0).i16(1).i8(200);
    writeChapter(lyingCampaign, chapterWithSections(1, {}));
    ReplyWriter lyingSections;
    // The chapter is written by hand here so that the lie sits one level deeper: empty lists, then
    // 250 sections announced with a single id behind them.
    lyingSections.i8(3).i8(0).i16(1).i8(1).i32(1).i16(0).str("c").i32(0).i8(0).i8(0).i8(0).i16(0).i16(0);
    lyingSections.i8(0).i8(0).i8(250).i32(1);
    ReplyWriter lyingSweep;
    // The lie is inside the first run, which announces 255 rewards and sends one byte.
    lyingSweep.i8(0).i32(1).i32(101).i8(1).str("run").i32(1).i32(2).i8(255).i8(0);
    ReplyWriter lyingOffer;
    // Puts a count of 250 in front of a complete offer of one, so the real count is read as the
    // start of a card.
    lyingOffer.i8(250).raw(mercenaries({4}).bytes());
    // waited says whether the player sits behind an overlay for this reply. It decides if the
    // decoder must dismiss one even when the message is broken.
    struct Case {
        const char* name;
        Decoder decoder;
        ReplyWriter whole;
        bool waited;
        std::vector<ReplyWriter> lies;
    };
    const std::vector<Case> cases = {
        {"10200",
         &GameData::recv_Data_WorldCopyFBData,
         campaignReply(3, 0, 7, {chapterWithSections(1, {101})}),
         false,
         {lyingCampaign, lyingSections}},
        {"10201", &GameData::recv_Data_WorldCopyFB_Mod, modReply(0, 1, 101, 2, 201), true, {}},
        {"10202", &GameData::recv_Data_WorldCopyFB_Get_Reward, claim, true, {}},
        {"10203", &GameData::recv_Data_WorldCopyFB_WipeOut, sweep, true, {lyingSweep}},
        {"10204", &GameData::recv_Data_WorldCopyFB_Time, times, true, {}},
        {"10220", &GameData::recv_Data_LansquenetData, mercenaries({4, 5}), false, {lyingOffer}},
        {"10221", &GameData::recv_Data_Lansquenet_Refresh, mercenaries({4, 5}), true, {lyingOffer}},
    };
    // With both screens open, a refresh made from a broken message would be recorded and fail the
    // check on the calls below. Closed screens could hide it.
    hub()->chapterMapOpen = true;
    hub()->hireOpen = true;
    for (const Case& c : cases) {
        for (auto& [label, body] : cutShortAndLies(c.whole, c.lies)) {
            // Both parts of the model are loaded anew for each body, so a change let through in
            // one round cannot blur the comparison in the next.
            loadCampaign();
            feed(&GameData::recv_Data_LansquenetData, mercenaries({1, 2}));
            // Loading the offer counts steps of its own. They and the old log lines have to go, or
            // they would be taken for effects of the broken message.
            calls.clear();
            engine::clearLogRecord();
            const std::string before = campaignDigest(*gd());
            (gd()->*c.decoder)(body.get(), 1);
            EXPECT_EQ(campaignDigest(*gd()), before) << c.name << " " << label;
            EXPECT_TRUE(engine::logContains("消息不完整:1")) << c.name << " " << label;
            for (const std::string& call : calls) {
                // A loading step is allowed, as a broken start-up reply may still count its own. A
                // screen opening or refreshing is not.
                const bool allowed = call == "disappear(1)" || call.rfind("loading(", 0) == 0;
                EXPECT_TRUE(allowed) << c.name << " " << label << ": " << call;
            }
            // Checks both directions: waited replies dismiss the overlay, and the start-up replies
            // do not touch it.
            EXPECT_EQ(called("disappear(1)"), c.waited) << c.name << " " << label;
        }
    }
}

TEST_F(CampaignTest, TheDispatchRowsReachTheDecoders) {
    for (std::uint16_t id : {10200, 10201, 10202, 10203, 10204, 10220, 10221}) {
        const ReplyRoute* row = ReplyDispatch::findRoute(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_NE(row->decoder, nullptr) << id;
    }
    // With one difficulty announced, index 0 is also the last, so this single reply both fills the
    // map and counts the loading step.
    auto body = campaignReply(1, 0, 7, {chapterWithSections(1, {101})}).message();
    ReplyDispatch::findRoute(10200)->decoder(body.get(), 10200);
    EXPECT_NE(gd()->getSection(0, 1, 101), nullptr);
    EXPECT_TRUE(called("loading(WorldCopyFB Data is loading over)"));
}

} // namespace
