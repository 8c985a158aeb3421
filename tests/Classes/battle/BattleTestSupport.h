#pragma once
// The battle screen's test world: a hub on stage, the battle opened by a set-up reply (10240) through the
// real dispatch, and fight records (10242) written by the test writer.
#include "../hub/EntryTestSupport.h"

#include "battle/GameBattle.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"
#include "support/FightRecordWriter.h"

#include "engine/LabelTTF.h"
#include "engine/Scheduler.h"

#include <string>
#include <vector>

namespace test_support {

using namespace test_support;
namespace fight = test_support::fight;

struct Fighter {
    bool present = true;
    int hp = 100;
    int star = 3;
    bool boss = false;
    std::string name = "兵";
};

struct SetUp {
    int channel = 3;
    int difficulty = 0;
    int chapter = 1;
    int section = 1;
    int curTurn = 1;
    int maxTurn = 3;
    int map = 1;
    std::vector<Fighter> enemy = std::vector<Fighter>(6);
    std::vector<Fighter> own = std::vector<Fighter>(6);
};

inline void writeLineup(ReplyWriter& w, const std::vector<Fighter>& side) {
    w.i8(static_cast<int>(side.size()));
    int id = 1;
    for (const Fighter& f : side) {
        w.i8(f.present ? 1 : 0);
        if (!f.present)
            continue;
        w.i32(id).i32(100 + id).i8(f.boss ? 1 : 0).i32(id).str(f.name).i8(f.hp).i8(1).i8(f.star).i32(10);
        ++id;
    }
}

inline ReplyWriter setUpReply(const SetUp& s) {
    ReplyWriter w;
    w.i8(s.channel).i8(s.difficulty).i32(s.chapter).i32(s.section).i8(s.curTurn).i8(s.maxTurn).i32(s.map);
    writeLineup(w, s.enemy);
    writeLineup(w, s.own);
    return w;
}

class BattleTest : public EntryTest {
protected:
    void SetUp() override {
        engine::Scene* scene = GameWorld::scene();
        stage.run(scene);
        world = GameWorld::running();
        ASSERT_NE(world, nullptr);
        world->gameInit();
        stage.frame();
        // The hub asks for the initial load a second after it enters; battles are tested without it.
        stage.advance(1.1);
        sent.clear();
    }
    // Openers a test filled in stay out of the next test.
    void TearDown() override { WorldScreens::reset(); }

    // Every screen a way out of the battle may open records itself in `opened`.
    void recordOpenedScreens() {
        WorldScreens& screens = WorldScreens::instance();
        auto record = [this](std::string name) -> engine::Node* {
            opened.push_back(std::move(name));
            return engine::Layer::create();
        };
        screens.worldCopyFB = [=](WorldCopyFBData*, CopyFb_Chapter*, char flag) {
            return record("campaign " + std::to_string(flag));
        };
        screens.social = [=](FriendsData*) { return record("friends"); };
        screens.undergroundPalace = [=]() { return record("palace"); };
        screens.bCampaign = [=](char) { return record("boss"); };
        screens.homePage = [=](HomePageData*, bool, float) { return record("home"); };
        screens.knapsack = [=](char tab) { return record("bag " + std::to_string(tab)); };
    }

    void setVip(int level) {
        GameData* model = GameData::getInstance();
        if (!model->hero)
            model->hero = std::make_unique<Hero>();
        model->hero->vipLevel = level;
    }

    GameBattle* open(const test_support::SetUp& s = {}) {
        deliver(10240, setUpReply(s));
        battle = dynamic_cast<GameBattle*>(world->getScreen(GameBattle::kTag));
        return battle;
    }

    void fightWith(const fight::Record& record) { deliver(10242, fight::write(record)); }

    engine::Node* field() const { return at(battle, {GameBattle::kContentTag, GameBattle::kBattlefieldTag}); }
    engine::Node* card(int camp, int seat) const {
        return at(field(), {camp == 0 ? GameBattle::kOwnLineupTag : GameBattle::kEnemyLineupTag, seat});
    }
    static std::string state(engine::Node* card) {
        auto* label = dynamic_cast<engine::LabelTTF*>(at(card, {GameBattle::kStateLabelTag}));
        return label ? label->getString() : "?";
    }
    static float hpWidth(engine::Node* card) {
        engine::Node* bar = at(card, {GameBattle::kHpBarTag});
        return bar ? bar->getContentSize().width : -1;
    }
    std::string boutLabel() const {
        auto* label = dynamic_cast<engine::LabelTTF*>(
            at(battle, {GameBattle::kContentTag, GameBattle::kTopBarTag, GameBattle::kBoutLabelTag}));
        return label ? label->getString() : "?";
    }
    float timeScale() const { return stage.director()->getScheduler()->getTimeScale(); }
    // Runs frames until the turn is over or `limit` seconds of virtual time have passed.
    // A story dialogue over the open battle is read as a player reads it: one tap a line, a third of a
    // second apart.
    void readDialogue() {
        engine::Node* open = world != nullptr ? world->getBattlePTO() : nullptr;
        if (open == nullptr || open->getChildByTag(GameBattle::kDialogueTag) == nullptr)
            return;
        if (++m_dialogueFrames % 10 == 0)
            stage.tap(engine::Point(160, 240));
    }
    bool playToEnd(double limit = 60) {
        for (double t = 0; t < limit; t += 1.0 / 30) {
            stage.frame();
            readDialogue();
            if (engine::logContains("the turn is over"))
                return true;
        }
        return false;
    }

    GameWorld* world = nullptr;
    GameBattle* battle = nullptr;
    std::vector<std::string> opened;
    int m_dialogueFrames = 0;
};

} // namespace test_support
