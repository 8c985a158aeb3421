// Role creation: the comic over page 0, the sex and the nickname (10011), the troop carousel (10012) and the
// troop choice sent by the server (10014).
#include "EntryTestSupport.h"

#include "Classes/SkeletonFramework/Kit/OverlaySupport/EffectAtlas.h"
#include "Classes/SkeletonFramework/Kit/OverlaySupport/OverlayScene.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Utf8Text.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "app/TextUtils.h"
#include "hub/GameCG.h"
#include "hub/GameCTR.h"
#include "model/CommonHeader.h"
#include "support/TutorialGuideDouble.h"

#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>

using namespace test_support;

namespace {

// id and troopId are separate numbers, and the tests give them different values so that a mix-up
// shows.
struct Troop {
    int id;
    int troopId;
    std::string name;
};

// Writes the troop block shared by 10011 and 10014: a count, then id, troopId, name, content and
// feature for each troop. A `count` of zero or more replaces the real one, so a body can claim
// three troops and carry two.
ReplyWriter& troops(ReplyWriter& w, const std::vector<Troop>& list, int count = -1) {
    w.i8(count < 0 ? static_cast<int>(list.size()) : count);
    for (const Troop& t : list)
        w.i32(t.id).i32(t.troopId).str(t.name).str("content of " + t.name).str("feature of " + t.name);
    return w;
}

// An accepted 10011 reply: 1, the actor id 4242, the troops, and the session last. Because the
// session ends the body, cutting a few bytes off the end spoils only that field.
ReplyWriter created(const std::vector<Troop>& list, const std::string& session = "new-session") {
    ReplyWriter w;
    w.i8(1).i32(4242);
    troops(w, list);
    w.str(session);
    return w;
}

// Troop i gets id 100 + i, troopId 900 + i and the name "troop" + i, so someTroops(3) ends with
// 102, 902 and "troop2".
std::vector<Troop> someTroops(int n) {
    std::vector<Troop> list;
    for (int i = 0; i < n; ++i)
        list.push_back({100 + i, 900 + i, "troop" + std::to_string(i)});
    return list;
}

// Comparing with a std::string makes std::find match the characters, not the pointers.
template <std::size_t N> bool inList(const std::array<const char*, N>& names, const std::string& text) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

// What a rich-text label shows: the text of its drawn runs, and whether any of them is a picture or is
// not plain white.
std::string shownText(engine::Node* node, bool& styled) {
    // Anything but a rich-text label gives a marker text, so the caller's comparison fails with a
    // readable message and no null is used.
    auto* label = dynamic_cast<LabelExtHTML*>(node);
    if (label == nullptr)
        return "(no rich text)";
    std::string text;
    for (std::size_t i = 0; i < label->getJoinedRuns().size(); ++i) {
        const CStringHTML run = label->getJoinedRuns()[i];
        text += run.text;
        // The flag is only ever raised here, never cleared, so the caller must start it as false;
        // one flag can then cover several calls.
        styled = styled || run.picture || run.hasOutline() || !(run.color == engine::Color3B{255, 255, 255});
    }
    return text;
}

// Reads either kind of plain label. A null or another node type gives the marker text, which fails
// the caller's comparison.
std::string labelText(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node))
        return label->getString();
    if (auto* label = dynamic_cast<LabelExtShadow*>(node))
        return label->getString();
    return "(no label)";
}

class GameCTRTest : public EntryTest {
protected:
    // Declaring the sized constructor below removes the implicit default one, which the ordinary
    // tests need for the 320 by 480 design.
    GameCTRTest() = default;
    GameCTRTest(float windowWidth, float windowHeight, float designWidth, float designHeight)
        : EntryTest(windowWidth, windowHeight, designWidth, designHeight) {}

    // The looping 1031 effect, twelve frames.
    void packageEffect() { test_support::packageEffect(files, 1031, 12); }
    // Role creation running on page 0, without the comic unless asked.
    GameCTR* runCreation(bool cartoon = false) {
        engine::Scene* scene = GameManage::getInstance()->newOneScene(SceneRoleCreation);
        auto* ctr = dynamic_cast<GameCTR*>(scene->getChildByTag(0));
        // The comic is switched on or off before the scene is put on stage, so the first frame
        // already has the right state.
        ctr->playCG(cartoon, 0);
        GameManage::getInstance()->replaceScene(scene, SceneRoleCreation);
        stage.frame();
        return ctr;
    }
    // Reaches the troop page as the game does, by answering 10011 on page 0. Each call builds a
    // new scene, so a test may call it in a loop, but must then use the newly returned pointer.
    GameCTR* runTroopPage(int n) {
        GameCTR* ctr = runCreation();
        deliver(10011, created(someTroops(n)));
        stage.frame();
        return ctr;
    }
    GameCTR* running() const { return dynamic_cast<GameCTR*>(runningRoot()); }
    // Walks down from the page node; an empty list gives the page itself and a missing step gives
    // null.
    engine::Node* pageNode(std::initializer_list<int> tags) const {
        engine::Node* node = at(running(), {GameCTR::kPageTag});
        for (int tag : tags)
            node = node ? node->getChildByTag(tag) : nullptr;
        return node;
    }
    GameCG* comic() const { return dynamic_cast<GameCG*>(at(running(), {GameCTR::kComicTag})); }
    engine::Node* card(int tag) const { return pageNode({GameCTR::kTableTag, tag}); }
    // 10012 went out with this troop id as its body.
    void expectTroopSent(int troopId) const {
        const Sent* choice = lastSent(10012);
        ASSERT_NE(choice, nullptr);
        // The expected body goes through the same writer as the replies, so the comparison is byte
        // for byte and no layout is spelled out here.
        ReplyWriter expected;
        expected.i32(troopId);
        std::unique_ptr<ByteArray> m = expected.message();
        EXPECT_EQ(choice->body, std::string(m->base(), m->wr_ptr()));
    }
    // Past the arrows' one-second guard.
    void pastGuard() {
        // 1.1 s of virtual time clears the one-second guard with a margin for the frames in
        // between.
        stage.advance(1.1);
        stage.frame();
    }
    // Ten frames let the cards' turning movement finish before positions and scales are compared.
    void settle() {
        for (int i = 0; i < 10; ++i)
            stage.frame();
    }
    std::size_t popUps() const { return GamePopUpManage::getInstance()->getGameCueDate().size(); }
    std::string lastPopUp() const {
        const auto& queue = GamePopUpManage::getInstance()->getGameCueDate();
        // An empty queue gives an empty string, so comparing with "" checks that nothing was
        // queued.
        return queue.empty() ? std::string() : queue.back().message;
    }
    // 10011's body: i8 sex, then the nickname as a string.
    static std::string createBody(int sex, const std::string& nick) {
        ReplyWriter w;
        w.i8(sex).str(nick);
        std::unique_ptr<ByteArray> m = w.message();
        return std::string(m->base(), m->wr_ptr());
    }
};

TEST_F(GameCTRTest, ANewPlayerReachesPageZeroWithTheComicOverIt) {
    KavoSdkCallback::init_callback(0, "");
    runMenu({false, false, false, false, false});
    ReplyWriter newPlayer;
    // A first byte of 0 in the 10010 reply is what sends the start menu on to role creation.
    newPlayer.i8(0);
    deliver(10010, newPlayer);
    stage.frame();
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(GameManage::getInstance()->getCurrentSceneType(), SceneRoleCreation);
    EXPECT_EQ(running()->getForGui(), 0);
    EXPECT_TRUE(running()->getCartoon());
    ASSERT_NE(comic(), nullptr);
    EXPECT_TRUE(comic()->isPlaying());
    EXPECT_NE(running()->nickNameBox(), nullptr);
}

// Brackets the end of the comic: it is still there at 47 s and gone by about 48.7 s (47 + 1.5 +
// 0.2). The frames after each advance let the removal take effect.
TEST_F(GameCTRTest, TheComicEndsByItselfAfterAboutFortyEightSeconds) {
    Loginsrv r = record();
    r.music = false;
    saveRecord(r);
    runCreation(true);
    EXPECT_GE(audioCalls("playBackgroundMusic", "music/0.mp3"), 1);
    stage.advance(47.0);
    stage.frame();
    ASSERT_NE(comic(), nullptr);
    stage.advance(1.5);
    stage.frame();
    stage.advance(0.2);
    stage.frame();
    EXPECT_EQ(comic(), nullptr);
    EXPECT_FALSE(running()->getCartoon());
    // The music switch is off: the comic's music played anyway and nothing follows it.
    EXPECT_EQ(audioCalls("playBackgroundMusic", "music/100.mp3"), 0);
}

TEST_F(GameCTRTest, TheSkipButtonEndsTheComicAtOnceAndThePageMusicFollows) {
    Loginsrv r = record();
    r.music = true;
    saveRecord(r);
    runCreation(true);
    stage.advance(2.0);
    stage.frame();
    ASSERT_NE(comic(), nullptr);
    tapButton(at(comic(), {GameCG::kStageTag, GameCG::kSkipTag}));
    // The frame inside tapButton() is enough for the comic to go; the page's own flag and music
    // are checked a little later.
    EXPECT_EQ(comic(), nullptr);
    stage.advance(0.2);
    stage.frame();
    EXPECT_FALSE(running()->getCartoon());
    EXPECT_EQ(audioCalls("playBackgroundMusic", "music/100.mp3"), 1);
}

TEST_F(GameCTRTest, TouchesOnTheComicDoNotReachThePageBelow) {
    runCreation(true);
    // The nickname is filled in because an empty one sends nothing either; only with a valid name
    // does the missing 10011 show that the comic kept the touch.
    running()->nickNameBox()->setText("abc");
    engine::Node* sure = pageNode({GameCTR::kNamePanelTag, GameCTR::kSureTag});
    tapButton(sure);
    EXPECT_EQ(lastSent(10011), nullptr);
}

TEST_F(GameCTRTest, ARandomNicknameIsAGivenNameOfTheSexFollowedByASurname) {
    GameCTR* ctr = runCreation();
    // 1 must draw from manName and 0 from womanName; twenty draws for each make a name from the
    // wrong list likely to be caught.
    for (int sex : {1, 0}) {
        SCOPED_TRACE(sex);
        ctr->setSex(static_cast<std::int8_t>(sex));
        for (int draw = 0; draw < 20; ++draw) {
            // The clock moves by a growing step, 0.037 s up to 0.74 s, so no two draws happen at
            // the same virtual time.
            stage.advance(0.037 * (draw + 1));
            ctr->onRandomNickNameCallback(nullptr);
            const std::string nick = ctr->nickNameBox()->getText();
            bool wellFormed = false;
            for (const char* surname : Surname) {
                const std::string tail(surname);
                // A nickname no longer than the surname has no room for a given name. Testing the
                // length first also keeps the unsigned subtraction from wrapping.
                if (nick.size() <= tail.size() || nick.compare(nick.size() - tail.size(), tail.size(), tail) != 0)
                    continue;
                const std::string given = nick.substr(0, nick.size() - tail.size());
                wellFormed = sex == 1 ? inList(manName, given) : inList(womanName, given);
            }
            EXPECT_TRUE(wellFormed) << nick;
        }
    }
}

TEST_F(GameCTRTest, TheNicknameIsSentWithTheSexAndCutToSixteenCharacters) {
    // Seventeen characters of three bytes each, 51 bytes in UTF-8. Sixteen of them are 48 bytes,
    // the limit checked below; a cut at sixteen bytes would fall inside a character.
    const std::string chinese17 = "一二三四五六七八九十一二三四五六七";
    struct Case {
        const char* name;
        std::string typed;
        std::string sent;
    };
    const Case cases[] = {
        {"plain", "abc", "abc"},
        {"sixteen latin letters kept", "abcdefghijklmnop", "abcdefghijklmnop"},
        {"cut by characters, not bytes", chinese17, getUTF8String(chinese17, 16)},
    };
    GameCTR* ctr = runCreation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the record makes lastSent() find this case's request or none, not the one from
        // the case before.
        sent.clear();
        ctr->nickNameBox()->setText(c.typed);
        ctr->onSureNickNameCallback(nullptr);
        const Sent* create = lastSent(10011);
        ASSERT_NE(create, nullptr);
        EXPECT_EQ(create->body, createBody(ctr->getSex(), c.sent));
        EXPECT_LE(c.sent.size(), 16u * 3);
        // No reply is delivered here, so the waiting overlay is taken down by hand before the next
        // case.
        GameGc::disappear();
    }
}

TEST_F(GameCTRTest, AnEmptyNicknameShowsThePopupAndSendsNothing) {
    GameCTR* ctr = runCreation();
    ctr->nickNameBox()->setText("");
    // Tapped through the real button, so the test covers the button's wiring as well as the empty
    // check.
    tapButton(pageNode({GameCTR::kNamePanelTag, GameCTR::kSureTag}));
    EXPECT_EQ(lastSent(10011), nullptr);
    EXPECT_EQ(lastPopUp(), LocalizedString("ErrorCin"));
}

TEST_F(GameCTRTest, TheSexLagsOneTapBehindTheFigureBroughtForward) {
    GameCTR* ctr = runCreation();
    GameTableView* table = ctr->table();
    ASSERT_NE(table, nullptr);
    // Row 1 is in front; row 0 behind.
    const int expectedSex[] = {1, 0, 1, 0};
    for (int tap = 0; tap < 4; ++tap) {
        SCOPED_TRACE(tap);
        // With two rows, 1 minus the front row is the other one.
        const int back = 1 - table->getCurrentIndex();
        EXPECT_TRUE(ctr->notifyForIndex(table, table->getCurrentIndex(), back));
        // The callback is called directly, not by a touch, so the test moves the table's index
        // itself for the next round.
        table->setCurrentIndex(back);
        EXPECT_EQ(ctr->getSex(), expectedSex[tap]);
        ASSERT_NE(table->getChildByTag(0), nullptr);
        ASSERT_NE(table->getChildByTag(1), nullptr);
    }
}

TEST_F(GameCTRTest, AnAcceptedNameOpensTheTroopPageAndTakesTheNewIdsAndSession) {
    Loginsrv r = record();
    r.serverAddress = "127.0.0.1";
    r.port = 9100;
    // The stored player id has to survive: the reply brings the actor id 4242 and a session, while
    // 55 must come from the record.
    r.playerId = 55;
    saveRecord(r);
    GameCTR* ctr = runCreation();
    // The waiting overlay is put up as if the request had just gone out, so that the reply can be
    // seen to remove it.
    GameGc::show(10011);
    deliver(10011, created(someTroops(3), "fresh"));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(ctr->getForGui(), 1);
    ASSERT_EQ(ctr->getTroopMemberVtr().size(), 3u);
    EXPECT_EQ(ctr->getTroopMemberVtr()[2].troopId, 902);
    EXPECT_EQ(ctr->getTroopMemberVtr()[2].name, "troop2");
    EXPECT_EQ(link->actorId, 4242);
    EXPECT_EQ(link->playerId, 55);
    EXPECT_EQ(link->getSession(), "fresh");
    // The carousel starts with the troop at index 1 in the centre, the middle one of three.
    EXPECT_EQ(ctr->getSite(), 1);
}

TEST_F(GameCTRTest, ARefusedOrShortCreateReplyKeepsPageZero) {
    ReplyWriter taken;
    taken.i8(0).str("名字已被占用");
    const ReplyWriter full = created(someTroops(3), "never");
    const std::unique_ptr<ByteArray> whole = full.message();
    // The message's written length, needed to say how many bytes the last case keeps.
    const auto fullSize = static_cast<std::size_t>(whole->wr_ptr() - whole->base());
    struct Case {
        const char* name;
        const ReplyWriter* body;
        std::size_t keep;
        std::size_t popUps;
    };
    // `keep` is the number of body bytes delivered. Twenty ends inside the first troop's strings:
    // 1 + 4 + 1 bytes of head and 8 bytes of ids come before them. Three bytes less than the whole
    // leaves the session "never" unfinished. Only the complete refusal shows a popup; short bodies
    // are dropped silently.
    const Case cases[] = {
        {"a name taken", &taken, SIZE_MAX, 1},
        {"empty", &full, 0, 0},
        {"cut inside the troops", &full, 20, 0},
        {"cut before the session", &full, fullSize - 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh queue for each case keeps the popup count from adding up.
        GamePopUpManage::purgeInstance();
        // Known values that a refused or short reply must leave alone; the short bodies do carry
        // an actor id, so taking it before the rest is read would show.
        link->setSession("kept");
        link->actorId = 1;
        GameCTR* ctr = runCreation();
        deliver(10011, *c.body, c.keep);
        EXPECT_EQ(ctr->getForGui(), 0);
        EXPECT_TRUE(ctr->getTroopMemberVtr().empty());
        EXPECT_NE(ctr->nickNameBox(), nullptr);
        EXPECT_EQ(link->getSession(), "kept");
        EXPECT_EQ(link->actorId, 1);
        EXPECT_EQ(popUps(), c.popUps);
    }
    // The last case is a short body, and the queue was emptied before it.
    EXPECT_EQ(lastPopUp(), "");
}

TEST_F(GameCTRTest, TheCarouselPutsUpToFiveTroopsInFixedSlots) {
    // Seven checks the limit: five troops are kept and the other two get no card.
    for (int n : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(n);
        GameCTR* ctr = runTroopPage(n);
        GameTableView* table = ctr->table();
        ASSERT_NE(table, nullptr);
        const engine::Size size = table->getContentSize();
        const int shown = std::min(n, 5);
        EXPECT_EQ(ctr->getTroopMemberVtr().size(), static_cast<std::size_t>(shown));
        EXPECT_EQ(table->getChildrenCount(), static_cast<unsigned>(shown));
        for (int i = 0; i < shown; ++i) {
            ASSERT_NE(card(i), nullptr);
            // Slot centres lie at 1/6, 3/6, 5/6, 7/6 and 9/6 of the table's width, so the fourth
            // and fifth cards wait beyond its right edge.
            EXPECT_FLOAT_EQ(card(i)->getPositionX(), size.width * (2 * i + 1) / 6);
            EXPECT_FLOAT_EQ(card(i)->getPositionY(), size.height / 2);
            // A lone troop is the chosen one where it stands.
            EXPECT_FLOAT_EQ(card(i)->getScale(), i == std::min(n - 1, 1) ? 1.2f : 0.8f);
        }
        EXPECT_EQ(card(5), nullptr);
    }
}

// With three troops the centre goes from 1 to 2, then wraps to 0, and the right arrow takes it
// back to 2. On the first turn card 2 moves to the middle, card 1 to the left, and card 0 goes
// round to the right-hand slot.
TEST_F(GameCTRTest, TheLeftArrowTurnsToTheNextTroopAndWraps) {
    GameCTR* ctr = runTroopPage(3);
    const engine::Size size = ctr->table()->getContentSize();
    // Leaving this wait out would let the arrow guard swallow the tap.
    pastGuard();
    tapButton(pageNode({GameCTR::kLeftTag}));
    // The cards are still moving after the tap, so positions can only be compared once they have
    // settled.
    settle();
    EXPECT_EQ(ctr->getSite(), 2);
    EXPECT_FLOAT_EQ(card(2)->getPositionX(), size.width * 3 / 6);
    EXPECT_FLOAT_EQ(card(1)->getPositionX(), size.width * 1 / 6);
    EXPECT_FLOAT_EQ(card(0)->getPositionX(), size.width * 5 / 6);
    EXPECT_FLOAT_EQ(card(2)->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(card(1)->getScale(), 0.8f);
    EXPECT_EQ(ctr->table()->getCurrentIndex(), 2);
    pastGuard();
    tapButton(pageNode({GameCTR::kLeftTag}));
    settle();
    EXPECT_EQ(ctr->getSite(), 0);
    pastGuard();
    tapButton(pageNode({GameCTR::kRightTag}));
    settle();
    EXPECT_EQ(ctr->getSite(), 2);
}

TEST_F(GameCTRTest, TwoArrowTapsWithinOneSecondTurnOnce) {
    GameCTR* ctr = runTroopPage(5);
    pastGuard();
    tapButton(pageNode({GameCTR::kLeftTag}));
    stage.advance(0.5);
    tapButton(pageNode({GameCTR::kLeftTag}));
    EXPECT_EQ(ctr->getSite(), 2);
    EXPECT_TRUE(engine::logContains("time is less than 222"));
    // Now 1.1 s after the first tap but only 0.6 s after the refused one. The turn to 3 shows that
    // a refused tap does not start the guard again.
    stage.advance(0.6);
    tapButton(pageNode({GameCTR::kLeftTag}));
    EXPECT_EQ(ctr->getSite(), 3);
}

TEST_F(GameCTRTest, ADragTurnsOnlyWhenItReachesAnEighthOfTheWindow) {
    // For a window 320 points wide this is 40, so the short drags cover 30 points and the long
    // ones 41.
    const float eighth = stage.director()->getWinSize().width / 8;
    struct Case {
        const char* name;
        float dx;
        int site;
    };
    // Dragging left brings the next troop to the centre, from 1 to 2, and dragging right the one
    // before it, from 1 to 0.
    const Case cases[] = {
        {"short left", -(eighth - 10), 1},
        {"an eighth left", -eighth - 1, 2},
        {"short right", eighth - 10, 1},
        {"an eighth right", eighth + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameCTR* ctr = runTroopPage(3);
        stage.advance(1.0);
        stage.frame();
        GameTableView* table = ctr->table();
        // The drag starts at the middle of the table, converted to world space because that is
        // where touches are given.
        const engine::Point mid = table->convertToWorldSpace(
            engine::Point(table->getContentSize().width / 2, table->getContentSize().height / 2));
        stage.drag(mid, engine::Point(mid.x + c.dx, mid.y));
        stage.frame();
        EXPECT_EQ(ctr->getSite(), c.site);
        // The drag offset must be back at zero whether or not the carousel turned, or the next
        // drag would start displaced.
        EXPECT_FLOAT_EQ(ctr->getScopePosX(), 0.0f);
    }
}

// Starting at 1, the drag right gives 0 and the right arrow then wraps to 4. The second turn
// begins before the first has finished, so cards placed from where they happen to be, and not from
// their slots, would end up off.
TEST_F(GameCTRTest, AnArrowTapDuringADragsTurnStillLeavesEveryCardInItsSlot) {
    GameCTR* ctr = runTroopPage(5);
    GameTableView* table = ctr->table();
    const engine::Size size = table->getContentSize();
    const engine::Point mid = table->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    const float reach = stage.director()->getWinSize().width / 8 + 1;
    pastGuard();
    // A quick drag right, then the right arrow while the drag's cards are still moving.
    stage.drag(mid, engine::Point(mid.x + reach, mid.y), 2);
    ASSERT_EQ(ctr->getSite(), 0);
    // No wait comes before this tap: a drag does not start the arrows' guard, and the tap has to
    // land while the cards move.
    tapButton(pageNode({GameCTR::kRightTag}));
    settle();
    ASSERT_EQ(ctr->getSite(), 4);
    // Troop 4 at the centre, the others one slot apart, wrapping.
    const int slotOfCard[] = {2, 3, 4, 0, 1};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(card(i)->getPositionX(), size.width * (2 * slotOfCard[i] + 1) / 6);
        EXPECT_FLOAT_EQ(card(i)->getScale(), i == 4 ? 1.2f : 0.8f);
    }
}

TEST_F(GameCTRTest, ConfirmingSendsTheCentreTroopsTroopIdNotItsId) {
    GameCTR* ctr = runTroopPage(3);
    pastGuard();
    tapButton(pageNode({GameCTR::kLeftTag}));
    ASSERT_EQ(ctr->getSite(), 2);
    // The confirm button's tag is kBottomTag plus 10. The centre troop has id 102 and troopId 902,
    // so the body tells which of the two was sent.
    tapButton(pageNode({GameCTR::kBottomTag + 10}));
    expectTroopSent(902);
}

TEST_F(GameCTRTest, TheTroopReplyOpensTheWorldOrKeepsThePage) {
    // Counts the worlds asked for, so the refused and the empty reply can each be seen to open
    // none.
    int worlds = 0;
    GameManage::getInstance()->setSceneFactory(SceneWorld, [&] {
        ++worlds;
        return engine::Scene::create();
    });
    // A tutorial that puts no battle on the page: the world opens at once.
    TutorialGuideDouble guide;
    GameCTR* ctr = runTroopPage(3);
    ReplyWriter refused;
    refused.i8(0).str("不可选择");
    deliver(10012, refused);
    EXPECT_EQ(worlds, 0);
    EXPECT_EQ(lastPopUp(), "不可选择");
    EXPECT_EQ(ctr->getForGui(), 1);
    // An empty body has not even the result byte; it must count neither as accepted nor as a
    // reason to leave the page.
    deliver(10012, ReplyWriter{});
    EXPECT_EQ(worlds, 0);
    ReplyWriter ok;
    ok.i8(1);
    deliver(10012, ok);
    EXPECT_EQ(worlds, 1);
}

// The accepted reply alone does not open the world while a node with the opening battle's tag is
// on the page. Its removal is the signal, noticed within 0.2 s.
TEST_F(GameCTRTest, TheWorldOpensWhenTheOpeningBattleHasLeftThePage) {
    int worlds = 0;
    GameManage::getInstance()->setSceneFactory(SceneWorld, [&] {
        ++worlds;
        return engine::Scene::create();
    });
    TutorialGuideDouble guide;
    GameCTR* ctr = runTroopPage(3);
    // The opening battle on the page, as the tutorial puts it there.
    engine::Node* battle = engine::Layer::create();
    // The same constant serves as z-order and as tag; the tag is what marks the battle as present.
    ctr->addChild(battle, GameCTR::kOpeningBattleTag, GameCTR::kOpeningBattleTag);
    ReplyWriter ok;
    ok.i8(1);
    deliver(10012, ok);
    EXPECT_EQ(guide.openingBattles(), 1);
    stage.advance(1);
    EXPECT_EQ(worlds, 0) << "not while the battle plays";
    battle->removeFromParentAndCleanup(true);
    stage.advance(0.2);
    EXPECT_EQ(worlds, 1);
    // Another second passes to show that the wait has ended and does not open a second world.
    stage.advance(1);
    EXPECT_EQ(worlds, 1);
}

TEST_F(GameCTRTest, TheServersTroopChoiceOpensPageOneDirectly) {
    KavoSdkCallback::init_callback(0, "");
    runMenu({false, false, false, false, false});
    ReplyWriter choice;
    // 10014 puts the session before the troops, unlike 10011, where it comes last.
    choice.i32(31).str("choice-session");
    troops(choice, someTroops(2));
    deliver(10014, choice);
    stage.frame();
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getForGui(), 1);
    // The name was settled earlier for this player, so neither page 0 nor its comic may appear.
    EXPECT_EQ(comic(), nullptr);
    EXPECT_EQ(running()->getTroopMemberVtr().size(), 2u);
    EXPECT_EQ(link->actorId, 31);
    EXPECT_EQ(link->getSession(), "choice-session");
}

TEST_F(GameCTRTest, AShortTroopChoiceLeavesTheStartMenu) {
    KavoSdkCallback::init_callback(0, "");
    runMenu({false, false, false, false, false});
    ReplyWriter choice;
    choice.i32(31).str("s");
    // The count says three but two follow, so reading the third runs out of bytes. The start menu
    // must stay, with no waiting overlay left on it.
    troops(choice, someTroops(2), 3);
    deliver(10014, choice);
    stage.frame();
    EXPECT_EQ(running(), nullptr);
    EXPECT_NE(runningMenu(), nullptr);
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameCTRTest, PageZeroHasItsTitleAndTheLoopingEffectBesideTheFigures) {
    // The pictures have to be in the package before the page is built, since the page looks for
    // them then.
    packageEffect();
    test_support::packageAtlas(files, "forGui/create", {"createIf00.png", "createIf01.png"});
    files.packagedFixture("column@2x.png", "squared.png");
    runCreation();
    // A 320-point design has no room for the pillars.
    EXPECT_EQ(at(running(), {GameCTR::kColumnsTag}), nullptr);
    const engine::Size size = pageNode({})->getContentSize();

    engine::Node* title = pageNode({GameCTR::kTitleTag});
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getZOrder(), GameCTR::kTitleTag);
    EXPECT_FLOAT_EQ(title->getPositionX(), size.width / 2);
    engine::Node* bar = at(title, {GameCTR::kTitleTopTag});
    ASSERT_NE(bar, nullptr);
    // The bar's y is its middle, so adding half its height gives its upper edge, which must touch
    // the top of the page.
    EXPECT_FLOAT_EQ(bar->getPositionY() + bar->getContentSize().height / 2, size.height);
    // The title and its caption come from the page's atlas.
    auto* picture = dynamic_cast<engine::Sprite*>(at(bar, {0}));
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(at(picture, {0})), nullptr);
    engine::Node* bottom = at(title, {GameCTR::kTitleBottomTag});
    ASSERT_NE(bottom, nullptr);
    // The lower bar is the same shape turned upside down, resting on the bottom edge of the page.
    EXPECT_FLOAT_EQ(bottom->getScaleY(), -1);
    EXPECT_FLOAT_EQ(bottom->getPositionY(), bottom->getContentSize().height / 2);

    engine::Sprite* effect = nullptr;
    // The type is checked along with the tag, as a lookup by tag alone could return another child
    // that carries the same number.
    for (engine::Node* child : pageNode({})->getChildren())
        if (child->getTag() == GameCTR::kEffectTag && dynamic_cast<engine::Sprite*>(child) != nullptr)
            effect = static_cast<engine::Sprite*>(child);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->getPositionX(), size.width / 2 + 20);
    EXPECT_FLOAT_EQ(effect->getPositionY(), size.height / 2);
    // Frames of 0.2 s, and it loops: twelve frames later it is still there and still playing.
    stage.advance(0.3);
    // At 0.3 s the second frame is showing, as it runs from 0.2 s to 0.4 s.
    EXPECT_TRUE(
        effect->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName("effect_1031_01.png")));
    // One round lasts 12 × 0.2 = 2.4 s, so at 3.3 s the effect is in its second round; an effect
    // played once would have ended.
    stage.advance(3.0);
    EXPECT_EQ(effect->getParent(), pageNode({}));
    EXPECT_EQ(effect->numberOfRunningActions(), 1u);
    // The sex table is still the first child under its tag.
    EXPECT_NE(running()->table(), nullptr);
}

TEST_F(GameCTRTest, OnlyTheCentreCardShowsItsFrameAndEffectAndItsLabelsWaitHidden) {
    packageEffect();
    runTroopPage(3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Node* c = card(i);
        ASSERT_NE(c, nullptr);
        // Three troops start with index 1 in the centre.
        const bool centre = i == 1;
        ASSERT_NE(at(c, {GameCTR::kCardFrameTag}), nullptr);
        // Every card owns a frame and an effect; turning the carousel only switches their
        // visibility, as the second loop checks after the tap.
        EXPECT_EQ(at(c, {GameCTR::kCardFrameTag})->isVisible(), centre);
        auto* effect = dynamic_cast<engine::Sprite*>(at(c, {GameCTR::kCardEffectTag}));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->isVisible(), centre);
        ASSERT_NE(at(c, {GameCTR::kCardCareerTag}), nullptr);
        EXPECT_FALSE(at(c, {GameCTR::kCardCareerTag})->isVisible());

        auto* level = dynamic_cast<LabelExtShadow*>(at(c, {GameCTR::kCardLevelTag}));
        ASSERT_NE(level, nullptr);
        // The labels are filled in and coloured even though they stay hidden, so both the text and
        // the visibility are checked.
        EXPECT_EQ(level->getString(), "Lev: 1");
        EXPECT_TRUE(level->getTextColor() == (engine::Color3B{255, 255, 0}));
        EXPECT_TRUE(level->getStrokeColor() == (engine::Color3B{0, 0, 0}));
        EXPECT_FALSE(level->isVisible());
        auto* name = dynamic_cast<LabelExtShadow*>(at(c, {GameCTR::kCardNameTag}));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "troop" + std::to_string(i));
        // Quality 1 in the common header's quality colours.
        EXPECT_TRUE(name->getTextColor() == colours[kQualityColourBase + 1]);
        EXPECT_TRUE(name->getStrokeColor() == (engine::Color3B{0, 0, 0}));
        EXPECT_FALSE(name->isVisible());
    }
    pastGuard();
    tapButton(pageNode({GameCTR::kLeftTag}));
    settle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at(card(i), {GameCTR::kCardFrameTag})->isVisible(), i == 2);
        EXPECT_EQ(at(card(i), {GameCTR::kCardEffectTag})->isVisible(), i == 2);
    }
}

TEST_F(GameCTRTest, TheInformationShowsTheServersDescriptionAsWrittenAndFollowsTheCentreTroop) {
    // Pictures would show under any name with placeholder art; markup from the server must not be obeyed.
    stage.director()->setPlaceholderArtEnabled(true);
    // Plain text, text with colour markup and text with a picture tag. The second belongs to the
    // centre troop and is shown first.
    const std::string contents[] = {"近战强攻", "<html><t>红<t/><c>255,0,0<c/><html/>", "a<html><p>ts00<p/><html/>b"};
    // The body is written out by hand because troops() makes up its own descriptions.
    ReplyWriter w;
    w.i8(1).i32(4242).i8(3);
    for (int i = 0; i < 3; ++i)
        w.i32(100 + i)
            .i32(900 + i)
            .str("troop" + std::to_string(i))
            .str(contents[i])
            .str("feature" + std::to_string(i));
    w.str("s");
    runCreation();
    deliver(10011, w);
    stage.frame();
    engine::Node* info = pageNode({GameCTR::kInfoTag});
    ASSERT_NE(info, nullptr);
    engine::Node* panel = at(info, {GameCTR::kInfoPanelTag});
    ASSERT_NE(panel, nullptr);
    engine::Node* content = at(panel, {GameCTR::kInfoContentTag});
    ASSERT_NE(content, nullptr);
    // Anchored at its upper left corner, so a longer description grows downwards and keeps its
    // first line in place.
    EXPECT_FLOAT_EQ(content->getAnchorPoint().x, 0);
    EXPECT_FLOAT_EQ(content->getAnchorPoint().y, 1);
    EXPECT_FLOAT_EQ(content->getPositionX(), 8);
    EXPECT_FLOAT_EQ(content->getPositionY(), panel->getContentSize().height / 2 + 16);
    bool styled = false;
    // The angle brackets come out as their full-width forms, so the label sees ordinary characters
    // and the tags appear as text. With the markup obeyed, only the one character would remain, in
    // red.
    EXPECT_EQ(shownText(content, styled), "＜html＞＜t＞红＜t/＞＜c＞255,0,0＜c/＞＜html/＞");
    EXPECT_FALSE(styled);
    EXPECT_EQ(labelText(at(info, {GameCTR::kInfoPlateTag, 0})), "troop1");
    EXPECT_EQ(labelText(at(panel, {GameCTR::kInfoBadgeTag, 0})), "feature1");

    pastGuard();
    tapButton(pageNode({GameCTR::kLeftTag}));
    EXPECT_EQ(running()->getSite(), 2);
    // The same label node is read again: the turn changes its text and does not replace the node.
    EXPECT_EQ(shownText(content, styled), "a＜html＞＜p＞ts00＜p/＞＜html/＞b");
    EXPECT_FALSE(styled);
    // Name and feature stay those of the troop shown first.
    EXPECT_EQ(labelText(at(info, {GameCTR::kInfoPlateTag, 0})), "troop1");
    EXPECT_EQ(labelText(at(panel, {GameCTR::kInfoBadgeTag, 0})), "feature1");
}

// With one troop the starting index is 0, not 1, and an arrow turn wraps back to 0. Confirming
// must then send troopId 900.
TEST_F(GameCTRTest, ALoneTroopIsTheChosenOneAndCanBeConfirmed) {
    GameCTR* ctr = runTroopPage(1);
    EXPECT_EQ(ctr->getSite(), 0);
    EXPECT_TRUE(at(card(0), {GameCTR::kCardFrameTag})->isVisible());
    EXPECT_EQ(labelText(pageNode({GameCTR::kInfoTag, GameCTR::kInfoPlateTag, 0})), "troop0");
    pastGuard();
    tapButton(pageNode({GameCTR::kLeftTag}));
    EXPECT_EQ(ctr->getSite(), 0);
    tapButton(pageNode({GameCTR::kBottomTag + 10}));
    expectTroopSent(900);
}

TEST_F(GameCTRTest, TheTurretTableGivesTheNameOfTheRowWithThatIdOrNothing) {
    // Rows end in a bare carriage return here; a later case covers the two-character line end.
    const std::string table = "CTID,Name,Atk\r1001,炮台,5\r1002,弩车,7\r";
    struct Case {
        const char* name;
        const char* file; // null: no file at all
        int id;
        std::string expected;
    };
    // Every failure gives an empty string: an unknown id, a row without a name, a missing CTID
    // column, a missing or empty file, and noise. A broken row must not hide the good ones after
    // it, so the same short table is asked for both 1001 and 1002.
    const Case cases[] = {
        {"the row with that id", table.c_str(), 1002, "弩车"},
        {"no row with that id", table.c_str(), 999, ""},
        {"CR LF line ends", "CTID,Name\r\n1001,炮台\r\n1002,弩车\r\n", 1002, "弩车"},
        {"a row cut short", "CTID,Name\r1001\r1002,弩车\r", 1001, ""},
        {"past a row cut short", "CTID,Name\r1001\r1002,弩车\r", 1002, "弩车"},
        {"no CTID column", "ID,Name\r1001,炮台\r", 1001, ""},
        {"no such file", nullptr, 1001, ""},
        {"an empty file", "", 1001, ""},
        {"noise", "\x01\xff\"\r\"\",,\r\xfe", 0, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file name, so a table written for an earlier case cannot answer a
        // later one.
        const std::string name = "text/turret" + std::to_string(n++) + ".csv";
        if (c.file != nullptr)
            files.packaged(name, c.file);
        EXPECT_EQ(GameCTR::readDeployableTurretConfigDataByFullPath(files.root() + name, c.id), c.expected);
    }
}

// A design 400 points wide leaves 40 points on either side of the 320-point band, which is where
// the pillars go.
class GameCTRWideTest : public GameCTRTest {
protected:
    GameCTRWideTest() : GameCTRTest(800, 960, 400, 480) {}
};

TEST_F(GameCTRWideTest, PillarsFlankTheCentralBandAndTheRightOneIsMirrored) {
    files.packagedFixture("column@2x.png", "squared.png");
    runCreation();
    engine::Node* columns = at(running(), {GameCTR::kColumnsTag});
    ASSERT_NE(columns, nullptr);
    ASSERT_EQ(columns->getChildrenCount(), 2u);
    // The children are taken in the order they were added, left first; the positions below confirm
    // it.
    auto* left = dynamic_cast<engine::Sprite*>(columns->getChildren()[0]);
    auto* right = dynamic_cast<engine::Sprite*>(columns->getChildren()[1]);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const float half = left->getContentSize().width / 2;
    // The band runs from 40 to 360 around the centre at 200. Each pillar's middle lies half its
    // width outside, so its inner edge meets the band exactly.
    EXPECT_FLOAT_EQ(left->getPositionX(), 200 - 160 - half);
    EXPECT_FLOAT_EQ(right->getPositionX(), 200 + 160 + half);
    EXPECT_FALSE(left->isFlipX());
    EXPECT_TRUE(right->isFlipX());

    // The title's sidebars sit just inside that band, at the top.
    engine::Node* title = pageNode({GameCTR::kTitleTag});
    for (int tag : {GameCTR::kSidebarLeftTag, GameCTR::kSidebarRightTag}) {
        SCOPED_TRACE(tag);
        engine::Node* sidebar = at(title, {tag});
        ASSERT_NE(sidebar, nullptr);
        const engine::Size s = sidebar->getContentSize();
        // The outer edge of each sidebar is worked out from its middle: minus half the width on
        // the left, plus half on the right. These edges must fall on 40 and 360.
        const float edge = tag == GameCTR::kSidebarLeftTag ? sidebar->getPositionX() - s.width / 2
                                                           : sidebar->getPositionX() + s.width / 2;
        EXPECT_FLOAT_EQ(edge, tag == GameCTR::kSidebarLeftTag ? 40 : 360);
        EXPECT_FLOAT_EQ(sidebar->getPositionY() + s.height / 2, 480);
    }
}

} // namespace

// Nothing in the game calls it; it hands the opening battle to the tutorial controller.
TEST_F(GameCTRTest, GotoBattleStartsTheOpeningBattleThroughTheTutorialAndShowsThePage) {
    // The double takes the tutorial's place and counts the opening battles asked for, so no real
    // battle has to run.
    TutorialGuideDouble guide;
    GameCTR* ctr = runCreation();
    ASSERT_NE(ctr, nullptr);
    // Hidden first, so that the visible page at the end can only be the work of gotoBattle().
    ctr->getChildByTag(GameCTR::kPageTag)->setVisible(false);
    ctr->gotoBattle();
    EXPECT_EQ(guide.openingBattles(), 1);
    EXPECT_TRUE(ctr->getChildByTag(GameCTR::kPageTag)->isVisible());
}
