// The information panel's jar page: the same wheel on the panel, its spin and the won item's view, its
// buttons above the panel, and its close button.
#include "ExplainTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "hub/JarWheel.h"

#include "engine/LabelProtocol.h"

using namespace test_support;
using engine::Node;

namespace {

std::vector<IntroduceStruct> entries(int n) {
    std::vector<IntroduceStruct> list;
    for (int i = 0; i < n; ++i) {
        IntroduceStruct e;
        e.headline = "奖" + std::to_string(i);
        e.type = static_cast<std::int8_t>(i == 3 ? 4 : 1);
        e.values = {1, 3001 + i, 1, 0, 0, 200 + i};
        list.push_back(e);
    }
    return list;
}

class GameExplainJarTest : public ExplainTest {
protected:
    Node* wheel(GameExplain* panel) const { return panel->jarWheel(); }
};

TEST_F(GameExplainJarTest, ThePanelsWheelSpinsToTheWonWedgeAndThenShowsTheItem) {
    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit_JarInfo(entries(10), 203, 1); });
    ASSERT_NE(wheel(panel), nullptr);
    EXPECT_NE(at(panel, {GameExplain::kContentLayerTag, GameExplain::kJarGreyTag}), nullptr);
    EXPECT_EQ(at(wheel(panel), {jar_wheel::kWedgeLayerTag})->getChildrenCount(), 8u);
    EXPECT_EQ(panel->getLocation(), 3);
    EXPECT_TRUE(panel->getPlaying());
    stage.advance(8.1);
    EXPECT_FALSE(panel->getPlaying());
    EXPECT_NEAR(jar_wheel::pointer(wheel(panel))->getRotation(), 2880 + 3 * 45, 1.0f);
    // The item's view follows 7.5 s after the draw, its name 1.5 s later.
    stage.advance(1.0);
    auto* name = dynamic_cast<engine::LabelProtocol*>(
        at(panel, {GameExplain::kContentLayerTag, GameExplain::kCartoonNodeTag, 3}));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "奖3");
}

TEST_F(GameExplainJarTest, ItsButtonsSitAboveThePanelAndItsCloseButtonClosesIt) {
    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit_JarInfo(entries(8), 0, 1); });
    stage.advance(8.1);
    // A refill without a win keeps the pointer at 0°.
    panel->setJarInfo(entries(2), 0, 0);
    EXPECT_EQ(at(wheel(panel), {jar_wheel::kWedgeLayerTag})->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(jar_wheel::pointer(wheel(panel))->getRotation(), 0);
    EXPECT_FALSE(panel->getPlaying());

    tapLater(jar_wheel::refreshButton(wheel(panel)));
    ASSERT_NE(lastSent(10143), nullptr);
    GameGc::disappear();
    tapLater(jar_wheel::closeButton(wheel(panel)));
    EXPECT_FALSE(panelUp());
}

} // namespace
