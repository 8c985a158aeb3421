// The bag end to end against the scripted game server on 127.0.0.1: the items come from the initial load,
// the rows' requests go over the real link, and the server's item pushes and replies refresh the rows.
#include "KnapsackTestSupport.h"

#include "equipment/GameIntensify.h"
#include "model/records/Item_Details.h"
#include "support/ScriptedServer.h"

#include <sstream>
#include <string>

using namespace test_support;
using test_support::ScriptedServer;

namespace {

// Runs the bag's requests against a live scripted server. SetUp enters the world so that the
// initial load fills the bag; each test then taps a row or panel button, pumps frames until that
// action has settled, and reads the model and the rebuilt rows. Settling is judged from both ends,
// by the server's log and by the client's overlay.
class KnapsackIntegrationTest : public KnapsackTest {
protected:
    void SetUp() override {
        KnapsackTest::SetUp();
        ASSERT_NE(server.port(), 0) << server.error();
        ASSERT_TRUE(enterWorldFrom(server.url())) << server.log();
    }
    // Whether a batch's answers (after any item pushes) held `action`.
    bool answered(int action) const {
        std::istringstream lines(server.log());
        const std::string id = std::to_string(action);
        for (std::string line; std::getline(lines, line);) {
            // The log is searched line by line; the 9 skipped below is the length of this marker,
            // which leaves a comma-separated list of actions. Entries are compared whole, so 1050
            // would not match 10501.
            const std::size_t at = line.find("answered ");
            if (at == std::string::npos)
                continue;
            std::istringstream answers(line.substr(at + 9));
            for (std::string one; std::getline(answers, one, ',');)
                if (one == id)
                    return true;
        }
        return false;
    }
    // The log alone only proves that the server answered. The overlay must also be down, which
    // shows the client has handled the reply. The log is read from its start, so an action sent
    // twice in a test would count as settled at once the second time.
    bool settled(int action) const { return answered(action) && !GameGc::isShow(); }

    ScriptedServer server{"returning_player"};
};

TEST_F(KnapsackIntegrationTest, AnAppraisalFromTheServerShowsThePiecesOperations) {
    ASSERT_NE(openBag(GameKnapsack::kEquipmentTab), nullptr);
    ASSERT_NE(rowOf(802), nullptr);
    // An unappraised piece offers one button, which appraises it; the second appears only after
    // the appraisal.
    EXPECT_FALSE(shown(at(rowOf(802), {GameKnapsack::kSecondButtonTag})));
    tapRowButton(802, GameKnapsack::kFirstButtonTag);
    ASSERT_TRUE(frameUntil([&] { return settled(10541); })) << server.log();
    ASSERT_NE(gd()->getOneGoods(802), nullptr);
    EXPECT_EQ(gd()->getOneGoods(802)->authenticate, 1);
    engine::Node* row = rowOf(802);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(shown(at(row, {GameKnapsack::kFirstButtonTag})));
    EXPECT_TRUE(shown(at(row, {GameKnapsack::kSecondButtonTag})));
}

TEST_F(KnapsackIntegrationTest, ADiscardedStackLeavesTheListAndAnExtensionRaisesTheCapacity) {
    ASSERT_NE(openBag(GameKnapsack::kMaterialsTab), nullptr);
    ASSERT_NE(rowOf(803), nullptr);
    EXPECT_EQ(countText(), "1 / 80");
    tapRowButton(803, GameKnapsack::kSecondButtonTag);
    ASSERT_TRUE(frameUntil([&] { return settled(10712); })) << server.log();
    EXPECT_EQ(gd()->getOneGoods(803), nullptr);
    EXPECT_TRUE(rowIds().empty());
    EXPECT_TRUE(shown(nothingText()));

    tapAfterGuard(info(GameKnapsack::kExtendTag));
    ASSERT_TRUE(frameUntil([&] { return settled(10715); })) << server.log();
    // The discard took the count from 1 to 0, and the extension raised the capacity by ten, from
    // 80 to 90.
    EXPECT_EQ(countText(), "0 / 90");
}

TEST_F(KnapsackIntegrationTest, AnEnhanceFromTheBagRaisesTheLevelOnTheServerAndClosesBackToTheBag) {
    registerGameIntensifyScreen();
    ASSERT_NE(openBag(GameKnapsack::kEquipmentTab), nullptr);
    tapRowButton(801, GameKnapsack::kFirstButtonTag);
    ASSERT_TRUE(frameUntil([&] { return settled(10541); })) << server.log();
    // The same button now enhances, because the first tap appraised the piece. The screen is
    // looked up only after 10500 has settled.
    tapRowButton(801, GameKnapsack::kFirstButtonTag);
    ASSERT_TRUE(frameUntil([&] { return settled(10500); })) << server.log();
    auto* screen = dynamic_cast<GameIntensify*>(world->getScreen(screen_tag::GameIntensify));
    ASSERT_NE(screen, nullptr);
    // Walks down from the form one tag at a time and gives null as soon as a step is missing.
    auto form = [&](std::initializer_list<int> path) {
        engine::Node* node = at(screen, {card_upgrade::kContentTag, GameIntensify::kFormTag});
        for (int tag : path)
            node = node != nullptr ? node->getChildByTag(tag) : nullptr;
        return node;
    };
    tapAfterGuard(form({GameIntensify::kStripTag, GameIntensify::kSureTag}));
    ASSERT_TRUE(frameUntil([&] { return settled(10501); })) << server.log();
    // The model and the plate on the card are checked separately, since the reply has to reach
    // both.
    EXPECT_EQ(gd()->getOneGoods(801)->level, 16);
    auto* level = dynamic_cast<engine::LabelTTF*>(
        form({GameIntensify::kCardTag, GameIntensify::kCardPlateTag, GameIntensify::kPlateLevelTag}));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), "16");
    ASSERT_EQ(gd()->getOneGoods(801)->attributeVec.size(), 1u);
    EXPECT_EQ(gd()->getOneGoods(801)->attributeVec[0].values[0], 320);
    tapAfterGuard(form({GameIntensify::kStripTag, GameIntensify::kCloseTag}));
    stage.advance(0.5);
    EXPECT_EQ(world->getScreen(screen_tag::GameIntensify), nullptr);
    ASSERT_NE(bag(), nullptr);
    EXPECT_NE(rowOf(801), nullptr);
}

} // namespace
