// The formation screen, opened through the hub's goto on a formation the model built from reply bytes (the
// cards, the troop, the mercenary offer): its plates and cells, drags with the exact 10240 bytes they lead
// to, the tutorial's drags, the fight and the prayer view.
#include "../model/ModelTestSupport.h"
#include "BattleTestSupport.h"

#include "battle/GameEmbattle.h"
#include "support/TutorialGuideDouble.h"
#include "tutorial/GameGuideManage.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "app/TextUtils.h"
#include "model/records/EmbattleData.h"
#include "model/records/TroopsData.h"

#include "engine/PlaceholderArt.h"
#include "support/Golden.h"
#include "support/ScriptedServer.h"

#include <algorithm>
#include <map>

using namespace test_support;
using test_support::CardSpec;
using test_support::MemberSpec;

namespace {

// Own cards are 11 to 16 (talent "skill <id>", grade id - 10 capped at 5); mercenary n (id 5000 + n)
// brings card 900 + n.
struct Formation {
    std::vector<int> seats = {11, 12, 13, 14, 15, 0};
    std::vector<int> mercenaries = {1, 2};
    int usable = 2;
};

// One seat of 10240: mercenary id and card id.
using Pair = std::pair<int, int>;

std::string battleInitBody(int channel, int difficulty, int chapter, int section, const std::vector<Pair>& seats) {
    ReplyWriter w;
    w.i8(channel).i8(difficulty).i32(chapter).i32(section).i8(static_cast<int>(seats.size()));
    for (const auto& [mercenary, card] : seats)
        w.i32(mercenary).i32(card);
    return std::string(w.bytes().begin(), w.bytes().end());
}

class EmbattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Room in every bag.
        deliver(10130, ReplyWriter().i16(50).i16(50).i16(50).i16(0).i16(0));
    }
    void TearDown() override {
        // The screen frees the model's formation: it goes while the model is still there.
        GameWorld* hub = GameWorld::running();
        if (auto* open = dynamic_cast<GameEmbattle*>(hub != nullptr ? hub->getScreen(GameEmbattle::kTag) : nullptr))
            open->removeFromParent();
        GameGuideManage::purgeInstance();
        BattleTest::TearDown();
    }

    static GameData* gd() { return GameData::getInstance(); }

    GameEmbattle* open(const Formation& f = {}, int channel = 0, int difficulty = 1, int chapter = 7, int section = 3) {
        // The screen of an earlier case goes first, and its formation with it.
        if (screen != nullptr) {
            screen->removeFromParent();
            screen = nullptr;
        }
        buildFormation(f);
        world->gotoEmbattle(static_cast<char>(channel), static_cast<char>(difficulty), chapter, section,
                            gd()->embattleData.get());
        stage.advance(0.5); // the pop-in and the grid's touch interval
        screen = dynamic_cast<GameEmbattle*>(world->getScreen(GameEmbattle::kTag));
        return screen;
    }
    // The model's formation as the hire step has it built: from the troop and the hired mercenaries.
    void buildFormation(const Formation& f) {
        std::vector<CardSpec> cards;
        std::vector<MemberSpec> members;
        for (int seat = 0; seat < static_cast<int>(f.seats.size()); ++seat) {
            const int id = f.seats[static_cast<std::size_t>(seat)];
            MemberSpec member;
            member.seat = seat;
            member.status = id != 0 ? 1 : 0;
            member.cardId = id;
            members.push_back(member);
            if (id == 0)
                continue;
            CardSpec card{id, id, "c" + std::to_string(id)};
            card.star = std::min(id - 10, 5);
            card.talent = "skill " + std::to_string(id);
            cards.push_back(card);
        }
        deliver(11003, test_support::cardsReply(cards));
        deliver(10160, test_support::seatList(members));
        ReplyWriter offer;
        offer.i8(static_cast<int>(f.mercenaries.size()));
        for (int n : f.mercenaries) {
            test_support::writeCard(offer, CardSpec{900 + n, 900 + n, "m" + std::to_string(n)});
            offer.i32(100).i32(30).i8(1).i32(5000 + n).str("hire");
        }
        deliver(10220, offer);
        std::vector<Lansquenet*> hired;
        for (const auto& [id, mercenary] : gd()->lansquenetData->lansquenets)
            hired.push_back(mercenary.get());
        gd()->recv_Data_EmbattleData(gd()->troopsData.get(), hired, static_cast<char>(f.usable));
    }

    engine::Node* content() const { return at(screen, {GameEmbattle::kContentTag}); }
    GameTableView* grid() const { return dynamic_cast<GameTableView*>(at(content(), {GameEmbattle::kGridTag})); }
    engine::Node* cell(int slot) const { return at(grid(), {slot}); }
    engine::Node* plate(int slot) const { return at(content(), {GameEmbattle::kPlatesTag, slot}); }
    engine::Point centre(engine::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void drag(int from, int to) {
        stage.drag(centre(cell(from)), centre(cell(to)), 8);
        stage.advance(0.5); // the glide home and the next touch interval
    }
    std::string cellName(int slot) const {
        auto* name =
            dynamic_cast<engine::LabelTTF*>(at(cell(slot), {GameEmbattle::kCardBoxTag, GameEmbattle::kBoxNameTag}));
        return name != nullptr ? name->getString() : "?";
    }
    std::string captainLine() const {
        auto* label =
            dynamic_cast<engine::LabelTTF*>(at(content(), {GameEmbattle::kColumnTag, GameEmbattle::kPanelTag,
                                                           GameEmbattle::kLineTag, GameEmbattle::kLineLabelTag}));
        return label != nullptr ? label->getString() : "?";
    }
    static std::string captainText(const std::string& talent) {
        return fillTexts(LocalizedString("Embattle_Captain_Skill_Str"), {talent});
    }
    void fight() {
        stage.advance(0.5); // past the button's tap guard
        sent.clear();
        tapButton(at(content(), {GameEmbattle::kOperationTag, GameEmbattle::kFightButtonTag}));
    }
    int orderOf(int cardId) const {
        for (const auto& [key, member] : gd()->troopsData->members)
            if (member->cID == cardId)
                return member->order;
        return -1;
    }
    Button* option(int i) const {
        return dynamic_cast<Button*>(at(content(), {GameEmbattle::kOptionsTag, i, GameEmbattle::kOptionButtonTag}));
    }
    std::vector<bool> optionsDisabled() const {
        std::vector<bool> disabled;
        for (int i = 0; i < GameEmbattle::kOptions; ++i)
            disabled.push_back(option(i) != nullptr && option(i)->isDisabled());
        return disabled;
    }
    void openPrayer() {
        stage.advance(0.5);
        tapButton(at(content(), {GameEmbattle::kOperationTag, GameEmbattle::kPrayButtonTag}));
        stage.advance(0.3);
    }
    bool barVisible(int tag) const {
        engine::Node* bar = at(world, {GameWorld::kFormLayerTag, tag});
        return bar != nullptr && bar->isVisible();
    }
    std::vector<GamePopUpData>& popups() { return GamePopUpManage::getInstance()->getGameCueDate(); }

    GameEmbattle* screen = nullptr;
};

TEST_F(EmbattleTest, OpensThroughTheHubWithSeatsCandidatesAndTheirPlates) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(world->getEmbattle());
    EXPECT_EQ(screen->getForGui(), 0);
    EXPECT_EQ(screen->getChapterID(), 7);
    EXPECT_EQ(screen->getSectionID(), 3);
    EXPECT_FALSE(barVisible(GameWorld::kHornFormTag));
    EXPECT_FALSE(barVisible(GameWorld::kHeadLineFormTag));
    EXPECT_TRUE(barVisible(GameWorld::kOperationFormTag));
    for (int tag : {GameEmbattle::kBackdropTag, GameEmbattle::kColumnTag, GameEmbattle::kPlatesTag,
                    GameEmbattle::kGridTag, GameEmbattle::kOperationTag})
        EXPECT_NE(at(content(), {tag}), nullptr) << tag;
    EXPECT_EQ(captainLine(), captainText("skill 11"));

    // Two hired mercenaries open slots 6 and 7; slot 8 stays locked and cannot be picked up.
    EXPECT_EQ(grid()->getDisabledTags(), std::vector<int>{8});
    struct Slot {
        int slot;
        bool open;
        bool card;
        std::string name;
    };
    const Slot slots[] = {{0, true, true, "c11"}, {4, true, true, "c15"}, {5, true, false, " "},
                          {6, true, true, "m1"},  {7, true, true, "m2"},  {8, false, false, " "}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.slot);
        ASSERT_NE(cell(s.slot), nullptr);
        EXPECT_EQ(at(plate(s.slot), {GameEmbattle::kPlateTag}) != nullptr, s.open);
        EXPECT_EQ(at(cell(s.slot), {GameEmbattle::kLockTag}) != nullptr, !s.open);
        EXPECT_EQ(at(cell(s.slot), {GameEmbattle::kCardBoxTag})->isVisible(), s.card);
        EXPECT_EQ(cellName(s.slot), s.name);
    }
    // Without the art the frame and the thumbnail are left out; the box and the name stay.
    EXPECT_EQ(at(cell(0), {GameEmbattle::kCardBoxTag, GameEmbattle::kBoxFrameTag}), nullptr);
    EXPECT_EQ(at(cell(0), {GameEmbattle::kCardBoxTag, GameEmbattle::kBoxThumbnailTag}), nullptr);
    // Card 13 is of quality 3: three lit stars of five.
    for (int star = 0; star < 5; ++star)
        EXPECT_EQ(at(cell(2), {GameEmbattle::kStarRowTag, star})->isVisible(), star < 3) << star;

    // The tutorial's boxes: seat 3 up to slot 6, seat 3 towards seat 1, the fight button.
    const engine::Rect seat3 = screen_kit::guideBox(cell(3));
    const float up = cell(6)->getPositionY() - cell(3)->getPositionY();
    const engine::Point toSeat1 = cell(1)->getPosition() - cell(3)->getPosition();
    EXPECT_EQ(screen->guideRect(GuideSlot::EmbattleCandidateToSeat3),
              engine::Rect(seat3.origin.x, seat3.origin.y, 60, 115 + up));
    EXPECT_EQ(screen->guideRect(GuideSlot::EmbattleSeat1ToSeat3),
              engine::Rect(seat3.origin.x, seat3.origin.y, 60 + toSeat1.x, 115 + toSeat1.y));
    EXPECT_EQ(screen->guideRect(GuideSlot::EmbattleFightButton),
              screen_kit::guideBox(at(content(), {GameEmbattle::kOperationTag, GameEmbattle::kFightButtonTag})));
    for (GuideSlot slot : slotsFilledBy({"GameEmbattle"}))
        EXPECT_EQ(GameGuideManage::getInstance()->getGuideRect(slot), screen->guideRect(slot))
            << testing::PrintToString(slot);
}

TEST_F(EmbattleTest, DragsSwapTheSlotsAndTheFightSendsTheSixSeatsInTheirNewOrder) {
    struct Case {
        const char* name;
        Formation formation;
        std::vector<Pair> drags;
        std::vector<Pair> request;
        std::map<int, int> orders; // card id -> seat order afterwards
    };
    const Case cases[] = {
        {"untouched: an empty seat is two zeros",
         {},
         {},
         {{0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 0}},
         {{11, 0}, {15, 4}}},
        {"seat 4 onto empty seat 2",
         {{11, 12, 0, 14, 15, 16}, {1}, 1},
         {{4, 2}},
         {{0, 11}, {0, 12}, {0, 15}, {0, 14}, {0, 0}, {0, 16}},
         {{15, 2}, {14, 3}, {16, 5}}},
        {"a seat's card into the other of two empty seats",
         {{11, 0, 0, 14, 15, 16}, {1}, 1},
         {{4, 1}},
         {{0, 11}, {0, 15}, {0, 0}, {0, 14}, {0, 0}, {0, 16}},
         {{15, 1}, {14, 3}}},
        {"the mercenary of slot 7 into seat 0",
         {},
         {{7, 0}},
         {{5002, 902}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 0}},
         {{11, 0}, {12, 1}}},
        {"a seat's card into the open empty candidate slot",
         {{11, 12, 13, 14, 15, 16}, {1}, 2},
         {{4, 7}},
         {{0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 0}, {0, 16}},
         {{16, 5}}},
        {"the locked slot neither leaves nor takes a card",
         {},
         {{8, 0}, {0, 8}},
         {{0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 0}},
         {{11, 0}}},
        {"two drags in a row",
         {},
         {{0, 5}, {6, 0}},
         {{5001, 901}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 11}},
         {{11, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(c.formation), nullptr);
        for (const auto& [from, to] : c.drags)
            drag(from, to);
        // The captain line is written once, whatever stands in seat 0 now.
        EXPECT_EQ(captainLine(), captainText("skill " + std::to_string(c.formation.seats[0])));
        fight();
        ASSERT_EQ(sentActions(), std::vector<int>{10240});
        EXPECT_EQ(sent[0].body, battleInitBody(0, 1, 7, 3, c.request));
        EXPECT_TRUE(GameGc::isShow());
        for (const auto& [card, order] : c.orders)
            EXPECT_EQ(orderOf(card), order) << card;
        // Every member keeps a seat of its own.
        std::vector<int> orders;
        for (const auto& [key, member] : gd()->troopsData->members)
            orders.push_back(member->order);
        std::sort(orders.begin(), orders.end());
        EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        GameGc::disappear();
    }
}

TEST_F(EmbattleTest, DuringATutorialStepOnlyTheTwoGuidedDragsAreAccepted) {
    struct Case {
        int from;
        int to;
        bool accepted;
    };
    const Case cases[] = {{6, 3, true}, {1, 3, true}, {4, 2, false}, {3, 6, false}, {6, 4, false}, {1, 4, false}};
    // The formation asks the controller itself whether the resume hook is due; the double sees any step.
    GameGuideManage* guide = GameGuideManage::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Opened away from a hand-over step, so that the formation's resume point starts nothing.
        guide->holdAt(GuideStep::Step9_0);
        ASSERT_NE(open(), nullptr);
        guide->holdAt(GuideStep::Step3_0);
        TutorialGuideDouble tutorial;
        const std::string moved = cellName(c.from);
        const std::string stays = cellName(c.to);
        drag(c.from, c.to);
        EXPECT_EQ(cellName(c.to), c.accepted ? moved : stays);
        EXPECT_EQ(GameData::getOneEmbattle(gd()->embattleData.get(), c.to)->card->nickName, c.accepted ? moved : stays);
        // Asked, never advanced.
        EXPECT_TRUE(guide->takesOverAt(GuideStep::Step3_0));
        EXPECT_TRUE(tutorial.entered().empty());
    }

    // Outside a step that hands over here every drag between usable slots goes through.
    guide->holdAt(GuideStep::Step9_0);
    ASSERT_NE(open(), nullptr);
    drag(4, 2);
    EXPECT_EQ(cellName(2), "c15");
}

TEST_F(EmbattleTest, AFullBagSendsNothingAndTheSetUpReplyOpensTheBattle) {
    ASSERT_NE(open(), nullptr);
    deliver(10130, ReplyWriter().i16(5).i16(50).i16(50).i16(0).i16(0));
    popups().clear();
    fight();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(GameGc::isShow());
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0].leftCommand, "20&410715");
    popups().clear(); // before the queue's poll puts it over the screen

    deliver(10130, ReplyWriter().i16(50).i16(50).i16(50).i16(0).i16(0));
    fight();
    ASSERT_EQ(sentActions(), std::vector<int>{10240});
    test_support::SetUp s;
    s.channel = 0;
    deliver(10240, setUpReply(s));
    stage.frame();
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_NE(world->getScreen(GameBattle::kTag), nullptr);
    EXPECT_EQ(world->getScreen(GameEmbattle::kTag), nullptr);
    // The formation went with its screen.
    EXPECT_EQ(gd()->embattleData, nullptr);
}

TEST_F(EmbattleTest, ThePrayerViewSellsOneBlessingUntilItIsOpenedAgain) {
    ASSERT_NE(open(), nullptr);
    openPrayer();
    EXPECT_EQ(screen->getForGui(), 1);
    EXPECT_TRUE(barVisible(GameWorld::kHornFormTag));
    EXPECT_TRUE(barVisible(GameWorld::kHeadLineFormTag));
    EXPECT_TRUE(barVisible(GameWorld::kOperationFormTag));
    for (int tag : {GameEmbattle::kBackdropTag, GameEmbattle::kTitleBarTag, GameEmbattle::kBannerTag,
                    GameEmbattle::kOptionsTag, GameEmbattle::kPrayFightTag})
        EXPECT_NE(at(content(), {tag}), nullptr) << tag;
    EXPECT_EQ(grid(), nullptr);
    EXPECT_EQ(optionsDisabled(), std::vector<bool>(4, false));
    auto* caption = dynamic_cast<engine::LabelProtocol*>(
        at(content(), {GameEmbattle::kOptionsTag, 3, GameEmbattle::kOptionLabelTag}));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), fillTexts(LocalizedString("Embattle_Pray_Addition_Str_3"), {"88", "%"}));

    // A reply that does not read whole changes nothing but the overlay.
    sent.clear();
    tapButton(option(2));
    ASSERT_EQ(sentActions(), std::vector<int>{10230});
    EXPECT_EQ(sent[0].body, std::string("\x02", 1));
    EXPECT_TRUE(GameGc::isShow());
    popups().clear();
    deliver(10230, ReplyWriter().i16(20).raw("short"));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(optionsDisabled(), std::vector<bool>(4, false));
    EXPECT_TRUE(popups().empty());

    stage.advance(0.5);
    tapButton(option(0));
    deliver(10230, ReplyWriter().str("<c>祝福:攻击提升"));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(optionsDisabled(), std::vector<bool>(4, true));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0].type, GamePopUpData::kOneButton);
    EXPECT_EQ(popups()[0].message, escapeMarkup("<c>祝福:攻击提升"));
    popups().clear();
    sent.clear();
    stage.advance(0.5);
    tapButton(option(1));
    EXPECT_TRUE(sent.empty());

    // Back to the formation with the close sound, then a new prayer view offers all four again.
    stage.advance(0.5);
    const int clicks = audioCalls("playEffect", "music/500.mp3");
    tapButton(at(content(), {GameEmbattle::kTitleBarTag, GameEmbattle::kCloseButtonTag}));
    EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), clicks + 1);
    stage.advance(0.5);
    EXPECT_EQ(screen->getForGui(), 0);
    EXPECT_FALSE(barVisible(GameWorld::kHeadLineFormTag));
    // The tutorial's boxes are those of the full-size view, not of its pop-in.
    EXPECT_EQ(screen->guideRect(GuideSlot::EmbattleFightButton),
              screen_kit::guideBox(at(content(), {GameEmbattle::kOperationTag, GameEmbattle::kFightButtonTag})));
    EXPECT_NE(grid(), nullptr);
    EXPECT_EQ(cellName(0), "c11");
    openPrayer();
    EXPECT_EQ(optionsDisabled(), std::vector<bool>(4, false));

    // Its fight button sends the same set-up request.
    stage.advance(0.5);
    sent.clear();
    tapButton(at(content(), {GameEmbattle::kPrayFightTag}));
    ASSERT_EQ(sentActions(), std::vector<int>{10240});
    EXPECT_EQ(sent[0].body, battleInitBody(0, 1, 7, 3, {{0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 0}}));
}

// Against the scripted server on 127.0.0.1: a prayer answered with its blessing, then the fight's six seats
// accepted and the battle opened by the server's set-up.
TEST_F(EmbattleTest, TheScriptedServerAnswersThePrayerAndOpensTheBattle) {
    ASSERT_NE(open(), nullptr);
    test_support::ScriptedServer server("default");
    ASSERT_NE(server.port(), 0) << server.error();
    GameApp::setSendHookForTest({});
    link->setServerURL(server.url().c_str());
    link->startThread();
    openPrayer();
    popups().clear();
    tapButton(option(1));
    ASSERT_TRUE(test_support::frameUntil(stage, [&] { return !GameGc::isShow(); })) << server.log();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0].message, "攻击祝福:全队攻击+88%");
    EXPECT_EQ(optionsDisabled(), std::vector<bool>(4, true));
    // The blessing's popup may already be up after the real-time wait: it would take the next tap.
    popups().clear();
    GamePopUpManage::getInstance()->disappear();

    stage.advance(0.5);
    tapButton(at(content(), {GameEmbattle::kPrayFightTag}));
    ASSERT_TRUE(test_support::frameUntil(stage, [&] { return world->getScreen(GameBattle::kTag) != nullptr; }))
        << server.log();
    EXPECT_EQ(world->getScreen(GameEmbattle::kTag), nullptr);
    EXPECT_FALSE(GameGc::isShow());
}

// The formation view with placeholder art on a scene of its own, so the hub's bars stay out of the frame.
// KESTREL_UPDATE_GOLDENS=1 rewrites it.
TEST_F(EmbattleTest, GoldenFrameOfTheFormationView) {
    stage.director()->setPlaceholderArtEnabled(true);
    test_support::useHostPlaceholderSizes();
    buildFormation({{11, 12, 13, 0, 15, 16}, {1}, 2});
    GameEmbattle* own = GameEmbattle::create();
    ASSERT_TRUE(own->gameInit(0, 0, 1, 1, gd()->embattleData.get(), 0));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(own);
    stage.run(scene);
    stage.advance(0.5);
    stage.director()->drawFrame();
    test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(),
                                      std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/battle/golden/formation.png");
    own->removeFromParent();
    engine::setPlaceholderSizes({});
}

} // namespace
