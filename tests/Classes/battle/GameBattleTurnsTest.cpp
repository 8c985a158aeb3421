// The battle's turn flow in virtual time: the fight request with "troop.bin", the next wave and its slide,
// the end of a battle per mode channel (banner, result screen and clearing request, defeat panel), revival
// and the defeat panel's buttons.
#include "BattleTestSupport.h"

#include "../hub/WorldTestSupport.h"
#include "../model/ModelTestSupport.h"

#include "battle/GameClearing_0.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "model/records/BattleData.h"
#include "model/records/TroopsData.h"
#include "support/Golden.h"
#include "support/Hex.h"
#include "tutorial/GameGuideManage.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "platform/TalkingDataStub.h"

#include <filesystem>

using namespace test_support;

namespace {

std::string bytes(std::string_view hexText) {
    return test_support::hexString(hexText);
}

// The fixture adds short cuts for the time around a fight: ending a turn without playing bouts,
// reading what the battle shows and writes, and setting the player's silver. Tests that need
// playback itself build their own records.
class TurnsTest : public BattleTest {
protected:
    // A record without bouts: the turn ends as soon as its start delay is over.
    void fightTurn(int result, int star = 3) {
        fight::Record r;
        r.bouts.clear();
        r.result = result;
        r.star = star;
        fightWith(r);
        // Half a second of frames has to cover the start delay at the speeds used here, the
        // slowest being 1.5×, which makes it 0.75 s of game time.
        stage.advance(0.5);
    }
    // The result is null when there is no such child, and the tests rely on that to show that a
    // banner or panel is absent.
    engine::Node* contentChild(int tag) const { return at(battle, {GameBattle::kContentTag, tag}); }
    std::string troopFile() const {
        return test_support::KitFiles::read((std::filesystem::path(files.writable()) / "troop.bin").string());
    }
    GameTableView* ownTable() const { return dynamic_cast<GameTableView*>(at(field(), {GameBattle::kOwnLineupTag})); }
    // The player can act only when the button is visible and the own lineup accepts drags again.
    // Missing nodes count as not ready, so this can be asked at any point of a wave change.
    bool fightReady() const {
        engine::Node* holder = at(field(), {GameBattle::kFightHolderTag});
        return holder != nullptr && holder->isVisible() && ownTable() != nullptr && ownTable()->getIsEnabled();
    }
    // The amount goes in as a 10105 reply, the way the game learns it, so that whatever depends on
    // that reply is up to date as well.
    void setSilver(int silver) {
        setVip(0);
        ReplyWriter w;
        w.i32(silver);
        deliver(10105, w);
    }
};

// The lineup exists in three places that must agree after a drag: the request body, "troop.bin"
// and the troop with its formation. The test drags once before each of two fights, and the file
// has to be complete before the request leaves.
TEST_F(TurnsTest, TheFightButtonWritesTroopBinThenSendsTheLineupInItsCurrentOrder) {
    // The troop holds the own cards 101 to 105; the set-up numbers present fighters 1, 2 … with card 100 + n.
    std::vector<test_support::CardSpec> cards;
    std::vector<test_support::MemberSpec> members;
    for (int seat = 0; seat < 5; ++seat) {
        test_support::CardSpec card;
        card.cid = 101 + seat;
        cards.push_back(card);
        test_support::MemberSpec m;
        m.seat = seat;
        m.cardId = 101 + seat;
        members.push_back(m);
    }
    deliver(11003, test_support::cardsReply(cards));
    deliver(10160, test_support::seatList(members));
    test_support::SetUp s;
    // With seat 3 empty, the cards 101, 102, 103, 104 and 105 sit in seats 0, 1, 2, 4 and 5. The
    // swap of seats 0 and 2 below makes the order 103, 102, 101, empty, 104, 105.
    s.own[3].present = false;
    ASSERT_NE(open(s), nullptr);
    battle->shiftForIndex(nullptr, 0, 2);
    std::string fileAtSend;
    // The file is read inside the hook, at the moment of sending; reading it after the tap could
    // not tell which came first. This hook replaces the one that fills the sent list, so it has to
    // record the request and delete the body itself.
    GameApp::setSendHookForTest([&](int action, ByteArray* body, int, int) {
        if (action == 10242)
            fileAtSend = troopFile();
        sent.push_back({action, std::string(body->base(), body->wr_ptr()), stage.now()});
        delete body;
    });
    stage.advance(0.5);
    tapButton(at(field(), {GameBattle::kFightHolderTag, GameBattle::kHolderButtonTag}));
    const Sent* fight = lastSent(10242);
    ASSERT_NE(fight, nullptr);
    // The body is a one-byte count and then a fighter number and a card id for each seat, in the
    // dragged order: 3 with 0x67 (103) comes first. An empty seat still takes its place, as a pair
    // of zeros.
    EXPECT_EQ(fight->body, bytes("06"
                                 "00000003 00000067"
                                 "00000002 00000066"
                                 "00000001 00000065"
                                 "00000000 00000000"
                                 "00000004 00000068"
                                 "00000005 00000069"));
    // The file uses another layout than the request: a 32-bit count and the card ids alone, with
    // -1 (FFFFFFFF) for the empty seat.
    EXPECT_EQ(fileAtSend, bytes("00000006 00000067 00000066 00000065 FFFFFFFF 00000068 00000069"));
    EXPECT_TRUE(GameGc::isShow());
    // Every present card's troop member takes its place in the working list as its seat order.
    const TroopsData* troop = GameData::getInstance()->troopsData.get();
    // The order is the seat's index in the working list and not a running number over the cards,
    // so it jumps from 2 to 4 across the empty seat.
    const std::vector<std::pair<int, int>> orders = {{103, 0}, {102, 1}, {101, 2}, {104, 4}, {105, 5}};
    for (const auto& [card, order] : orders)
        EXPECT_EQ(troop->findByCard(card)->order, order) << card;
    // The formation was rebuilt from the troop in that order; no card sits in the empty seat.
    const EmbattleData* formation = GameData::getInstance()->embattleData.get();
    ASSERT_NE(formation, nullptr);
    const std::vector<int> slotCards = {103, 102, 101, -1, 104, 105};
    for (int slot = 0; slot < 6; ++slot) {
        const Embattle* e = formation->slots.at(slot).get();
        EXPECT_EQ(e->filled ? e->card->cid : -1, slotCards[slot]) << slot;
    }

    // The next wave keeps the own side as the server sends it; a new order is written before its fight too.
    fightTurn(1);
    ReplyWriter wave;
    // The enemy side comes first in the reply. The own side is sent in its set-up order, so the
    // first drag is gone and the seats hold 101, 102, 103, empty, 104, 105 again.
    writeLineup(wave, s.enemy);
    writeLineup(wave, s.own);
    deliver(10241, wave);
    // 0.7 s of frames at 1.5× is 1.05 s of game time, longer than the advance of the new wave, so
    // the button can be tapped afterwards.
    stage.advance(0.7);
    battle->shiftForIndex(nullptr, 5, 0);
    // The old contents must go, or a second fight that wrote no file would be compared with the
    // first one's bytes.
    fileAtSend.clear();
    tapButton(at(field(), {GameBattle::kFightHolderTag, GameBattle::kHolderButtonTag}));
    EXPECT_EQ(fileAtSend, bytes("00000006 00000069 00000066 00000067 FFFFFFFF 00000068 00000065"));
    ASSERT_NE(lastSent(10242), nullptr);
    // Nine bytes are the count and the first pair. They are enough to show that swapping seats 5
    // and 0 brought card 105 to the front.
    EXPECT_EQ(lastSent(10242)->body.substr(0, 9), bytes("06 00000005 00000069"));
}

// A won turn before the last asks for the next wave, and a lost turn ends the battle even when
// turns are left. What follows the end depends on the channel: a result screen with its own
// clearing request, the defeat panel, or nothing at all.
TEST_F(TurnsTest, EachTurnEndsByChannelAndTurn) {
    struct Case {
        const char* name;
        int channel;
        int curTurn;
        int maxTurn;
        int result;
        const char* nextWave; // the 10241 body, or null when the battle ends
        int clearing;         // the clearing request after the banner, 0 none
        const char* clearingBody;
        const char* atTag4; // "result", "defeat" or "" after the banner
    };
    // The bodies are built from the set-up values difficulty 2, chapter 7 and section 9, and each
    // request picks and orders its own fields. The campaign sends channel, difficulty, chapter and
    // section; 10253 puts the chapter first, then the channel and the difficulty.
    const Case cases[] = {
        {"won turn 1 of 3", 3, 1, 3, 1, "02", 0, "", ""},
        {"won turn 2 of 3", 3, 2, 3, 1, "03", 0, "", ""},
        {"won the last turn", 3, 3, 3, 1, nullptr, 10733, "03", "result"},
        {"lost the first of three turns", 3, 1, 3, 0, nullptr, 0, "", "defeat"},
        {"campaign", 0, 2, 2, 1, nullptr, 10260, "00 02 00000007 00000009", "result"},
        {"plunder", 1, 1, 1, 1, nullptr, 10726, "01", "result"},
        {"friend duel", 2, 1, 1, 1, nullptr, 10169, "02", "result"},
        {"underground palace", 4, 1, 1, 1, nullptr, 10745, "04", "result"},
        {"world boss won", 5, 1, 1, 1, nullptr, 10755, "05 02 00000007", "result"},
        {"world boss lost: the result without a defeat panel", 5, 1, 3, 0, nullptr, 10755, "05 02 00000007", "result"},
        {"copy", 7, 1, 1, 1, nullptr, 10253, "00000007 07 02", "result"},
        {"copy lost", 6, 1, 1, 0, nullptr, 0, "", "defeat"},
        {"a channel without a clearing", 9, 1, 1, 1, nullptr, 0, "", ""},
        {"a channel without a clearing, lost", 9, 1, 1, 0, nullptr, 0, "", "defeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameGc::disappear();
        // With a stored speed of 2.0 the battle runs at 2.5, so a speed that is kept between waves
        // can be told from one put back to 1.0 at the end.
        GameData::getInstance()->setISpeed(2.0f);
        test_support::SetUp s;
        s.channel = c.channel;
        s.difficulty = 2;
        s.chapter = 7;
        s.section = 9;
        s.curTurn = c.curTurn;
        s.maxTurn = c.maxTurn;
        ASSERT_NE(open(s), nullptr);
        // Opening a battle may send requests of its own. From here on the list holds what the turn
        // sends.
        sent.clear();
        fightTurn(c.result);
        if (c.nextWave != nullptr) {
            ASSERT_NE(lastSent(10241), nullptr);
            EXPECT_EQ(lastSent(10241)->body, bytes(c.nextWave));
            EXPECT_TRUE(GameGc::isShow());
            // The turn number moves on as soon as the wave is asked for, while the label still
            // names the turn just fought. After turn 1 of 3, getCurTurn() is 2 and the label ends
            // in "1/3".
            EXPECT_EQ(battle->getCurTurn(), c.curTurn + 1);
            EXPECT_FALSE(battle->getGameOver());
            EXPECT_EQ(contentChild(GameBattle::kBannerTag), nullptr);
            EXPECT_FLOAT_EQ(timeScale(), 2.5f);
            EXPECT_EQ(boutLabel(), std::string(LocalizedString("Battle_Str")) + std::to_string(c.curTurn) + "/" +
                                       std::to_string(c.maxTurn));
            continue;
        }
        EXPECT_EQ(lastSent(10241), nullptr);
        EXPECT_TRUE(battle->getGameOver());
        EXPECT_EQ(battle->getVictory(), c.result != 0);
        // The speed is put back before the banner runs, so the 1.7 s waited below is real banner
        // time whatever speed the player had chosen.
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        auto* skip = dynamic_cast<Button*>(
            at(battle, {GameBattle::kContentTag, GameBattle::kBottomBarTag, GameBattle::kSkipButtonTag}));
        ASSERT_NE(skip, nullptr);
        EXPECT_TRUE(skip->isDisabled());
        ASSERT_NE(contentChild(GameBattle::kBannerTag), nullptr);
        // The clearing request belongs to the result screen and must wait until the banner has
        // gone.
        EXPECT_TRUE(sent.empty());
        stage.advance(1.7);
        EXPECT_EQ(contentChild(GameBattle::kBannerTag), nullptr);
        engine::Node* four = contentChild(GameBattle::kResultTag);
        // Both endings use the same tag, so the type tells them apart: a GameClearing_0 is the
        // result screen, another node is taken for the defeat panel, and null means that neither
        // was shown.
        const std::string shown = dynamic_cast<GameClearing_0*>(four) ? "result" : (four != nullptr ? "defeat" : "");
        EXPECT_EQ(shown, c.atTag4);
        if (c.clearing == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // The whole list is compared, so a clearing request sent twice or one for another channel
        // fails here.
        ASSERT_EQ(sentActions(), std::vector<int>{c.clearing});
        EXPECT_EQ(sent[0].body, bytes(c.clearingBody));
        EXPECT_TRUE(GameGc::isShow());
        auto* result = dynamic_cast<GameClearing_0*>(four);
        EXPECT_EQ(result->getChannel(), c.channel);
        EXPECT_EQ(result->getDifficultyValue(), 2);
        EXPECT_EQ(result->getChapterID(), 7);
        EXPECT_EQ(result->getSectionID(), 9);
        EXPECT_EQ(result->getResult(), c.result);
        // Only a campaign stage shows its stars on the result screen.
        EXPECT_EQ(result->getStar(), c.channel == 0 ? 3 : 0);
    }
}

// The tutorial channel ends the same way won or lost: no banner, no sound, no request, and the
// resume hook called exactly once. The screen is already gone when fightTurn() returns, so after
// that point the test asks the world and never the battle.
TEST_F(TurnsTest, TheTutorialBattleEndsWithoutBannerOrResultAndHandsOverAtOnce) {
    for (int result : {1, 0}) {
        SCOPED_TRACE(result);
        int resumed = 0;
        GameGuideManage::getInstance()->setResumeHook([&] {
            ++resumed;
            return false;
        });
        test_support::SetUp s;
        s.channel = GameBattle::kTutorialChannel;
        s.curTurn = 2;
        s.maxTurn = 2;
        ASSERT_NE(open(s), nullptr);
        // The count starts after the battle has opened, so that calls made on the way in do not
        // mix with the one hand-over expected at the end.
        resumed = 0;
        sent.clear();
        engine::AudioEngine::getInstance()->clearCalls();
        fightTurn(result);
        EXPECT_EQ(world->getScreen(GameBattle::kTag), nullptr);
        EXPECT_EQ(resumed, 1);
        EXPECT_EQ(audioCalls("playEffect", "music/401.mp3") + audioCalls("playEffect", "music/402.mp3"), 0);
        stage.advance(2);
        EXPECT_TRUE(sent.empty());
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        // The hook holds a reference to the counter, which ends with this pass of the loop, so it
        // has to be removed before then.
        GameGuideManage::getInstance()->setResumeHook({});
    }
}

// The report and the result screen are independent: a win is reported even if the hook returns
// true and takes the battle over, but then neither the result screen nor its 10733 request may
// follow. The name in the report joins channel, difficulty, chapter and section, here 3-2-7-9.
TEST_F(TurnsTest, TheEndIsReportedToAnalyticsAndTheTutorialMayTakeAWinOver) {
    struct Case {
        const char* name;
        int result;
        bool tutorialTakesOver;
        const char* report;
        bool resultScreen;
    };
    const Case cases[] = {
        {"won", 1, false, "TDCCMission.onCompleted(\"3-2-7-9\")", true},
        {"won, the tutorial takes over", 1, true, "TDCCMission.onCompleted(\"3-2-7-9\")", false},
        {"lost", 0, false, "TDCCMission.onFailed(\"3-2-7-9\", \"unknown\")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::SetUp s;
        s.difficulty = 2;
        s.chapter = 7;
        s.section = 9;
        s.curTurn = 3;
        ASSERT_NE(open(s), nullptr);
        GameGuideManage::getInstance()->setResumeHook([&] { return c.tutorialTakesOver; });
        // Clearing the stub after open() leaves just the calls made by the end of the battle, so
        // the count of one is exact.
        platform::TalkingDataStub::reset();
        sent.clear();
        fightTurn(c.result);
        stage.advance(1.7);
        const auto calls = platform::TalkingDataStub::calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].toString(), c.report);
        EXPECT_EQ(dynamic_cast<GameClearing_0*>(contentChild(GameBattle::kResultTag)) != nullptr, c.resultScreen);
        EXPECT_EQ(lastSent(10733) != nullptr, c.resultScreen);
        GameGuideManage::getInstance()->setResumeHook({});
    }
}

// The battle starts its own looping music, and leaving by the defeat panel must stop it and start
// the world's track at half volume. The calls are cleared just before the tap, so the counts
// belong to the leaving alone.
TEST_F(TurnsTest, TheBattlePlaysItsMusicAndLeavesForTheWorldsMusic) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(audioCalls("preloadBackgroundMusic", "music/200.mp3"), 1);
    EXPECT_EQ(audioCalls("playBackgroundMusic", "music/200.mp3"), 1);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->backgroundMusicLoops());
    fightTurn(0);
    stage.advance(1.7);
    engine::AudioEngine::getInstance()->clearCalls();
    tapButton(at(contentChild(GameBattle::kResultTag), {GameBattle::kContinueFormTag, GameBattle::kFormButtonTag}));
    EXPECT_EQ(audioCalls("stopBackgroundMusic", ""), 1);
    EXPECT_EQ(audioCalls("playBackgroundMusic", "music/100.mp3"), 1);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.5f);
}

TEST_F(TurnsTest, TheBannerGrowsSettlesWaitsAndThenGivesWayToTheResult) {
    test_support::SetUp s;
    s.channel = 0;
    s.curTurn = 3;
    ASSERT_NE(open(s), nullptr);
    sent.clear();
    engine::AudioEngine::getInstance()->clearCalls();
    // The record is delivered by hand because fightTurn() would run half a second on and miss the
    // banner's first frame. Stepping one frame at a time catches it at its starting scale of 0.6.
    fight::Record r;
    r.bouts.clear();
    r.star = 2;
    fightWith(r);
    for (int i = 0; i < 60 && contentChild(GameBattle::kBannerTag) == nullptr; ++i)
        stage.frame();
    engine::Node* banner = contentChild(GameBattle::kBannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->getScale(), 0.6f);
    EXPECT_EQ(audioCalls("playEffect", "music/401.mp3"), 1);
    // A won campaign stage shows its five stars.
    engine::Node* stars = at(banner, {GameBattle::kBannerStarsTag});
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getChildrenCount(), 5u);
    const engine::Node* content = at(battle, {GameBattle::kContentTag});
    // The banner is centred across the content and set half its own height above the middle.
    EXPECT_FLOAT_EQ(banner->getPositionX(), content->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(banner->getPositionY(), (content->getContentSize().height + banner->getContentSize().height) / 2);
    stage.advance(0.4);
    // The speed is back at 1.0, so the waits add up in plain seconds: near 1.2 at 0.4 s, settled
    // near 1.0 at 0.6 s, still there at 1.5 s and replaced by 1.7 s. The tolerance covers the part
    // of a frame by which the sampling can be off.
    EXPECT_NEAR(banner->getScale(), 1.2f, 0.08f);
    stage.advance(0.2);
    EXPECT_NEAR(banner->getScale(), 1.0f, 0.08f);
    stage.advance(0.9);
    EXPECT_NE(contentChild(GameBattle::kBannerTag), nullptr);
    EXPECT_TRUE(sent.empty());
    stage.advance(0.2);
    EXPECT_EQ(contentChild(GameBattle::kBannerTag), nullptr);
    EXPECT_NE(dynamic_cast<GameClearing_0*>(contentChild(GameBattle::kResultTag)), nullptr);
    EXPECT_EQ(sentActions(), std::vector<int>{10260});
}

// The lit half of the star picture is its right half: two stars of five are lit.
TEST_F(TurnsTest, TheBannersStarsAreLitByTheRightHalfOfTheirPicture) {
    // Lit and unlit stars differ only in where their texture rectangle starts, at half the width
    // or at 0. The picture therefore needs a width above zero, which the placeholder sizes
    // provide.
    stage.director()->setPlaceholderArtEnabled(true);
    test_support::useHostPlaceholderSizes();
    test_support::SetUp s;
    s.channel = 0;
    s.curTurn = 3;
    ASSERT_NE(open(s), nullptr);
    fightTurn(1, 2);
    engine::Node* stars = at(contentChild(GameBattle::kBannerTag), {GameBattle::kBannerStarsTag});
    ASSERT_NE(stars, nullptr);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        auto* star = dynamic_cast<engine::Sprite*>(at(stars, {k}));
        ASSERT_NE(star, nullptr);
        const float half = star->getTexture()->getContentSize().width / 2;
        // With two stars earned, 0 and 1 start at the middle of the picture and 2 to 4 at its left
        // edge. The rectangle is half the picture wide in both cases.
        EXPECT_FLOAT_EQ(star->getTextureRect().origin.x, k < 2 ? half : 0);
        EXPECT_FLOAT_EQ(star->getTextureRect().size.width, half);
        EXPECT_FLOAT_EQ(star->getScale(), 2.0f);
    }
    // On an arc: the middle star highest, the outer two lowest.
    EXPECT_GT(at(stars, {2})->getPositionY(), at(stars, {1})->getPositionY());
    EXPECT_GT(at(stars, {1})->getPositionY(), at(stars, {0})->getPositionY());
    EXPECT_FLOAT_EQ(at(stars, {0})->getPositionY(), at(stars, {4})->getPositionY());
    // The placeholder sizes are global to the engine, so they are emptied again for the tests that
    // follow.
    engine::setPlaceholderSizes({});
}

// The battle is lost with turns still to go, which ends it at once. The star node must be missing
// altogether, not be there with five dark stars, and the sound is 402 where a win plays 401.
TEST_F(TurnsTest, ADefeatBannerHasNoStars) {
    test_support::SetUp s;
    s.channel = 0;
    ASSERT_NE(open(s), nullptr);
    engine::AudioEngine::getInstance()->clearCalls();
    fightTurn(0, 0);
    engine::Node* banner = contentChild(GameBattle::kBannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(at(banner, {GameBattle::kBannerStarsTag}), nullptr);
    EXPECT_EQ(audioCalls("playEffect", "music/402.mp3"), 1);
}

TEST_F(TurnsTest, TheNextWaveSlidesInAndTheFightButtonReturnsAfterTheAdvance) {
    test_support::SetUp s;
    s.own[2].hp = 0; // a grave does not advance
    ASSERT_NE(open(s), nullptr);
    fightTurn(1);
    ASSERT_NE(lastSent(10241), nullptr);
    engine::Node* map = at(field(), {GameBattle::kMapTag});
    // Both heights are taken before the wave arrives, since the reply replaces the enemy lineup
    // and starts moving the map.
    const float mapY = map->getPositionY();
    const float oldEnemyY = at(field(), {GameBattle::kEnemyLineupTag})->getPositionY();
    engine::AudioEngine::getInstance()->clearCalls();
    test_support::SetUp next = s;
    next.enemy = std::vector<Fighter>(3);
    next.enemy[0].name = "援兵";
    ReplyWriter wave;
    writeLineup(wave, next.enemy);
    writeLineup(wave, next.own);
    deliver(10241, wave);
    EXPECT_FALSE(GameGc::isShow());
    engine::Node* enemy = at(field(), {GameBattle::kEnemyLineupTag});
    const float half = at(battle, {GameBattle::kContentTag})->getContentSize().height / 2;
    // The new lineup starts half the content height above its place and slides down to it, while
    // the map moves down by the same distance. The map stays there, and the enemy ends where the
    // old lineup stood.
    EXPECT_FLOAT_EQ(enemy->getPositionY(), oldEnemyY + half);
    EXPECT_EQ(state(card(1, 3)), "0"); // the new wave has three
    EXPECT_EQ(audioCalls("playEffect", "music/404.mp3"), 1);
    EXPECT_FALSE(fightReady());
    // 0.8 s of game time at 1.5×.
    stage.advance(0.5);
    // 0.5 s of frames is 0.75 s of game time, just short of the 0.8 s the advance takes; 0.6 s
    // makes 0.9 s and is past it.
    EXPECT_FALSE(fightReady());
    stage.advance(0.1);
    EXPECT_TRUE(fightReady());
    EXPECT_NEAR(enemy->getPositionY(), oldEnemyY, 0.5f);
    EXPECT_NEAR(map->getPositionY(), mapY - half, 0.5f);
    EXPECT_NE(at(field(), {GameBattle::kSeatFrameTag})->getActionByTag(GameBattle::kBlinkActionTag), nullptr);
    EXPECT_FLOAT_EQ(card(0, 0)->getScale(), 1.0f);
    // A wave nobody asked for changes nothing.
    deliver(10241, wave);
    stage.advance(1);
    // The same node as before shows that the lineup was not rebuilt, and the unchanged map height
    // that no second advance was started.
    EXPECT_EQ(at(field(), {GameBattle::kEnemyLineupTag}), enemy);
    EXPECT_NEAR(map->getPositionY(), mapY - half, 0.5f);
}

// The one-second wait of the first fight does not apply to later waves. The request goes out once
// the 0.8 s advance is over: not yet at 0.75 s of game time, but by 0.9 s. A further second of
// waiting would put it at 1.8 s.
TEST_F(TurnsTest, AutoBattleFightsTheNextWaveAsSoonAsTheAdvanceEnds) {
    GameData::getInstance()->setTrusteeship(true);
    ASSERT_NE(open(), nullptr);
    stage.advance(0.7);
    ASSERT_NE(lastSent(10242), nullptr);
    fightTurn(1);
    test_support::SetUp s;
    ReplyWriter wave;
    writeLineup(wave, s.enemy);
    writeLineup(wave, s.own);
    // The first fight's 10242 is still in the list and would be found by the checks below.
    sent.clear();
    deliver(10241, wave);
    stage.advance(0.5);
    EXPECT_EQ(lastSent(10242), nullptr);
    stage.advance(0.1);
    EXPECT_NE(lastSent(10242), nullptr);
}

TEST_F(TurnsTest, AWaveReplyThatDoesNotReadKeepsTheLineupsAndTheBattleGoesOn) {
    ASSERT_NE(open(), nullptr);
    fightTurn(1);
    ReplyWriter cut;
    // The reply announces six fighters and breaks off within the first. The battle must not keep a
    // half-read side: the old enemy stays in place, and the fight button still comes back so that
    // the player is not stuck.
    cut.i8(6).i8(1).i32(1);
    deliver(10241, cut);
    EXPECT_FALSE(GameGc::isShow());
    stage.advance(1);
    EXPECT_TRUE(fightReady());
    EXPECT_EQ(state(card(1, 0)), "1");
}

// The price is 1000 silver times the revival number, which starts at 1 and grows when the server
// confirms the card that was asked for. The test follows one revival through offer, request and
// reply, and then checks the next offer and a purse that is too small.
TEST_F(TurnsTest, ReviveOffersTheGrowingPriceSendsTheCardAndCountsOnlyAMatchingReply) {
    test_support::SetUp s;
    s.own[1].hp = 0; // card 102
    s.own[2].hp = 0; // card 103
    ASSERT_NE(open(s), nullptr);
    setSilver(5000);
    GamePopUpManage* popups = GamePopUpManage::getInstance();
    popups->getGameCueDate().clear();
    // A living card offers nothing.
    stage.advance(0.5);
    tapRow(card(0, 0));
    EXPECT_TRUE(popups->getGameCueDate().empty());
    stage.advance(0.5);
    tapRow(card(0, 1));
    ASSERT_EQ(popups->getGameCueDate().size(), 1u);
    const GamePopUpData offer = popups->getGameCueDate().front();
    EXPECT_EQ(offer.type, GamePopUpData::kTwoButtons);
    EXPECT_EQ(offer.message, std::string(LocalizedString("Spend_Str")) + "1000" + LocalizedString("SilverCoins_Str") +
                                 LocalizedString("Revive_Str") + "?");
    // The left button accepts the offer. The request carries the card id alone, 0x66 being card
    // 102 in own seat 1.
    popups->popupLCallback(nullptr);
    ASSERT_NE(lastSent(10243), nullptr);
    EXPECT_EQ(lastSent(10243)->body, bytes("00000066"));

    struct Reply {
        const char* name;
        std::string body;
        bool revives;
    };
    // The order matters. The three replies that do not fit come first and must not use up the
    // pending request, since the right one still has to work after them. The last repeats it, to
    // show that one request revives and counts once.
    const Reply replies[] = {
        {"a cut reply", bytes("0000"), false},
        {"a card never offered", bytes("00000065"), false},
        {"an id off the lineup", bytes("000003E7"), false},
        {"the card sent", bytes("00000066"), true},
        {"the same card again", bytes("00000066"), false},
    };
    int reviveNum = 1;
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.name);
        GameGc::show(10243);
        ReplyWriter w;
        w.raw(r.body);
        deliver(10243, w);
        EXPECT_FALSE(GameGc::isShow());
        reviveNum += r.revives ? 1 : 0;
        EXPECT_EQ(battle->getReviveNum(), reviveNum);
    }
    EXPECT_EQ(state(card(0, 1)), "1");
    EXPECT_GT(hpWidth(card(0, 1)), 0);
    // The working list is updated along with the picture; a card revived on screen alone would
    // still be dead in the data.
    EXPECT_EQ(GameData::getInstance()->battleData->mySelfForce[1]->hp, 100);
    // The next revival costs twice as much; while its offer is up no other card is offered.
    stage.advance(0.5);
    tapRow(card(0, 2));
    ASSERT_EQ(popups->getGameCueDate().size(), 1u);
    EXPECT_NE(popups->getGameCueDate().front().message.find("2000"), std::string::npos);
    // The callback is called directly, as if the row had been tapped behind the popup. The count
    // stays at one, so no second offer was queued.
    battle->shiftDidEnd(nullptr, 2);
    EXPECT_EQ(popups->getGameCueDate().size(), 1u);
    popups->closeCallback(nullptr);
    // Without the silver no offer and no command.
    setSilver(1999);
    world->getShowingExtForm()->removeAllChildren();
    sent.clear();
    stage.advance(0.5);
    tapRow(card(0, 2));
    EXPECT_TRUE(popups->getGameCueDate().empty());
    EXPECT_GT(world->getShowingExtForm()->getChildrenCount(), 0u);
    EXPECT_TRUE(sent.empty());
}

// Every row loses a battle, waits for the panel and presses one of its buttons. A button may open
// a screen directly, send a request, do both or do nothing, depending on the channel.
TEST_F(TurnsTest, TheDefeatPanelsButtonsLeaveTheBattle) {
    recordOpenedScreens();
    struct Case {
        const char* name;
        int channel;
        int form;
        std::vector<std::string> opened;
        int request;
        const char* body;
        bool waits;
    };
    const Case cases[] = {
        {"campaign: the section list", 0, GameBattle::kContinueFormTag, {"campaign 1"}, 0, "", false},
        {"plunder", 1, GameBattle::kContinueFormTag, {}, 10720, "", true},
        {"friend duel", 2, GameBattle::kContinueFormTag, {"friends"}, 0, "", false},
        {"arena", 3, GameBattle::kContinueFormTag, {}, 10730, "", true},
        {"palace", 4, GameBattle::kContinueFormTag, {"palace"}, 10740, "", true},
        {"copy: its entry again", 8, GameBattle::kContinueFormTag, {}, 10121, "00000007", false},
        {"a channel without a way back", 10, GameBattle::kContinueFormTag, {}, 0, "", false},
        {"strengthen cards", 3, GameBattle::kIntensifyCardFormTag, {"bag 0"}, 0, "", false},
        {"strengthen equipment", 3, GameBattle::kIntensifyEquipmentFormTag, {"bag 1"}, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        GameGc::disappear();
        test_support::SetUp s;
        s.channel = c.channel;
        s.chapter = 7;
        ASSERT_NE(open(s), nullptr);
        fightTurn(0);
        stage.advance(1.7);
        engine::Node* panel = contentChild(GameBattle::kResultTag);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(at(panel, {GameBattle::kDefeatBannerTag}), nullptr);
        // The form tags follow one another from the continue form to the video form, so the loop
        // reaches each form, including those no row presses.
        for (int form = GameBattle::kContinueFormTag; form <= GameBattle::kVideoFormTag; ++form) {
            EXPECT_NE(at(panel, {form, GameBattle::kFormButtonTag}), nullptr) << form;
            EXPECT_NE(at(panel, {form, GameBattle::kFormTextTag}), nullptr) << form;
        }
        sent.clear();
        tapButton(at(panel, {c.form, GameBattle::kFormButtonTag}));
        EXPECT_EQ(opened, c.opened);
        if (c.request == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sentActions(), std::vector<int>{c.request});
            EXPECT_EQ(sent[0].body, bytes(c.body));
        }
        // The waiting indicator is expected just in the rows marked for it. The copy channel sends
        // 10121 without raising it, so a request alone does not imply waiting.
        EXPECT_EQ(GameGc::isShow(), c.waits);
    }
}

// The replay button gives one tip and nothing else: no request is sent and the battle remains the
// current screen with its panel.
TEST_F(TurnsTest, TheReplayButtonOnlySaysItIsNotOpen) {
    ASSERT_NE(open(), nullptr);
    fightTurn(0);
    stage.advance(1.7);
    engine::Node* panel = contentChild(GameBattle::kResultTag);
    ASSERT_NE(panel, nullptr);
    world->getShowingExtForm()->removeAllChildren();
    sent.clear();
    tapButton(at(panel, {GameBattle::kVideoFormTag, GameBattle::kFormButtonTag}));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(world->getShowingExtForm()->getChildrenCount(), 1u);
    EXPECT_EQ(world->getScreen(GameBattle::kTag), battle);
}

// The turn won here is the last, so the battle is already over when another record comes in. The
// record still has to take the waiting indicator down, or the player would be blocked, but it may
// not start playback.
TEST_F(TurnsTest, ALateFightRecordAfterTheEndPlaysNothing) {
    test_support::SetUp s;
    s.curTurn = 3;
    ASSERT_NE(open(s), nullptr);
    fightTurn(1);
    ASSERT_TRUE(battle->getGameOver());
    GameGc::show(10242);
    fightWith(fight::Record{});
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_FALSE(battle->getPlaybacking());
}

} // namespace

// A record that cannot be read has no outcome to show, so the battle closes with a tip and goes
// where its channel leads, skipping banner, result and clearing request. The channels differ in
// whether that means a screen, a request or both.
TEST_F(TurnsTest, ARefusedFightRecordShowsNoResultSendsNoClearingAndLeavesWithATip) {
    for (const char* strings : {"Localized_zh", "Localized_en"})
        files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
    // The string tables were only just put in place, so lookups cached before that have to be
    // dropped. The purge at the end does the same for the tests that follow.
    PurgeLocalizedStringCached();
    recordOpenedScreens();
    int resumed = 0;
    GameGuideManage::getInstance()->setResumeHook([&] {
        ++resumed;
        return false;
    });
    struct Case {
        const char* name;
        int channel;
        std::vector<std::string> opened;
        int request; // what leaving sends, 0 nothing
        const char* body;
        bool handedBack;
    };
    const Case cases[] = {
        {"campaign: the section list", 0, {"campaign 1"}, 0, "", false},
        {"arena: the ladder again", 3, {}, 10730, "", false},
        {"world boss: its screen", 5, {"boss"}, 10750, "02 00000007", false},
        {"copy: the home page", 7, {"home"}, 0, "", false},
        {"tutorial: its hand-back", GameBattle::kTutorialChannel, {}, 0, "", true},
    };
    const std::string tip = LocalizedString("Battle_Record_Unreadable_Str");
    // A key without a text comes back as the key itself. This check makes sure the tip compared
    // below is a real sentence.
    ASSERT_NE(tip, "Battle_Record_Unreadable_Str");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        GameGc::disappear();
        world->getShowingExtForm()->removeAllChildren();
        test_support::SetUp s;
        s.channel = c.channel;
        s.difficulty = 2;
        s.chapter = 7;
        ASSERT_NE(open(s), nullptr);
        resumed = 0;
        sent.clear();
        GameGc::show(10242);
        // A won fight, cut inside its first bout.
        fight::Record won;
        won.result = 1;
        // The last argument cuts the reply to 20 bytes. The record was written with result 1, so
        // treating it as an ordinary end would show a win that was never played.
        deliver(10242, fight::write(won), 20);
        stage.advance(0.5);
        ASSERT_EQ(world->getShowingExtForm()->getChildrenCount(), 1u);
        auto* box = dynamic_cast<GameTip*>(world->getShowingExtForm()->getChildren().front());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(test_support::textOf(box->getText()), tip);
        // The tip is up within the first half second, and the battle is left during these two
        // seconds. That is why the opened screens and the requests are checked after them.
        stage.advance(2);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(resumed, c.handedBack ? 1 : 0);
        if (c.request == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sentActions(), std::vector<int>{c.request});
            EXPECT_EQ(sent[0].body, bytes(c.body));
        }
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        // No banner and no result: the battle either is gone or shows neither.
        if (world->getScreen(GameBattle::kTag) == battle) {
            EXPECT_EQ(contentChild(GameBattle::kBannerTag), nullptr);
            EXPECT_EQ(contentChild(GameBattle::kResultTag), nullptr);
            EXPECT_TRUE(battle->getGameOver());
        }
    }
    // The hook refers to the local counter and must not outlive this test.
    GameGuideManage::getInstance()->setResumeHook({});
    PurgeLocalizedStringCached();
}
