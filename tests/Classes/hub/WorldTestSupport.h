#pragma once
// The world hub on stage for its tests: made and built as the enter path does (scene 6, gameInit), with
// the player record from a 10100 reply, and readers for the texts the bars show.

#include "EntryTestSupport.h"

#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "hub/GameLoading.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "engine/LabelProtocol.h"
#include "engine/PlaceholderArt.h"
#include "engine/ProgressTimer.h"

#include <cstring>

namespace test_support {

struct HeroBytes {
    std::string name = "铁壁";
    int sex = 2;
    int level = 20;
    int exp = 300;
    int expNext = 1200;
    int goldCoins = 150;
    int gameCoins = 48000;
    int reputation = 900;
    int vipLevel = 3;
    int phy = 40;
    int phyMax = 80;
    int phyTime = 125;
    int combat = 5321;
};

// A 10100 body.
inline ReplyWriter headline(const HeroBytes& h) {
    ReplyWriter w;
    w.str(h.name).i8(h.sex).i32(h.level).i32(h.exp).i32(h.expNext).i32(h.goldCoins).i32(h.gameCoins);
    w.i32(h.reputation).i32(h.vipLevel).i32(0).i32(100).i32(h.phy).i32(h.phyMax).i32(h.phyTime).i32(h.combat);
    return w.i32(0).i32(0);
}

// The text of a TrueType, atlas or rich-text label; "" for anything else.
inline std::string textOf(engine::Node* node) {
    if (auto* rich = dynamic_cast<LabelExtHTML*>(node))
        return rich->getUrlString();
    if (auto* label = dynamic_cast<engine::LabelProtocol*>(node))
        return label->getString();
    return "";
}

class WorldTest : public EntryTest {
protected:
    void SetUp() override {
        // The layout's sizes for the missing art, as the host uses them.
        engine::PlaceholderSizes sizes;
        std::string error;
        ASSERT_TRUE(engine::loadPlaceholderSizes(test_support::kAssets + "placeholder-sizes.txt", sizes, error))
            << error;
        engine::setPlaceholderSizes(std::move(sizes));
        WorldScreens::reset();
        stage.run(GameWorld::scene());
        world = GameWorld::running();
        ASSERT_NE(world, nullptr);
        world->gameInit();
        stage.frame();
    }
    void TearDown() override {
        WorldScreens::reset();
        engine::setPlaceholderSizes({});
    }

    engine::Node* bar(int tag) const { return at(world, {GameWorld::kFormLayerTag, GameWorld::kHeadLineFormTag, tag}); }
    std::string plateText(int tag) const { return textOf(at(bar(tag), {GameWorld::kPlateLabelTag})); }
    std::string ballText(int tag) const { return textOf(at(bar(tag), {GameWorld::kTextBallLabelTag})); }
    float fill(int ballTag) const {
        auto* timer = dynamic_cast<engine::ProgressTimer*>(at(bar(ballTag), {GameWorld::kBallTimerTag}));
        return timer ? timer->getPercentage() : -1;
    }
    // The bottom bar's sparkle effect in the package: a particle file whose texture is the effect's own picture.
    void packSparkle() {
        files.packagedFixture("effect/effect_1033@2x.png", "squared.png");
        std::string plist = test_support::KitFiles::read(std::string(KESTREL_SOURCE_DIR) +
                                                         "/tests/engine/fixtures/sprites/burst.plist");
        const std::size_t dot = plist.find("dot.png");
        ASSERT_NE(dot, std::string::npos);
        plist.replace(dot, std::strlen("dot.png"), "effect_1033@2x.png");
        files.packaged("effect/effect_1033@2x.plist", plist);
    }
    int sentCount(int action) const {
        int n = 0;
        for (const Sent& s : sent)
            n += s.action == action;
        return n;
    }
    std::vector<double> sentTimes(int action) const {
        std::vector<double> times;
        for (const Sent& s : sent)
            if (s.action == action)
                times.push_back(s.at);
        return times;
    }

    GameWorld* world = nullptr;
};

} // namespace test_support
