// The item detail popup's drop query against the scripted game server on 127.0.0.1: the bag comes from
// the initial load and the answer shows in a tip.
#include "GoodsDetailTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "support/ScriptedServer.h"

using namespace test_support;

namespace {

// Opens the detail popup for two held items, taps its query button and waits for the tip that the
// server's answer produces. SetUp starts from the fixture, then needs a listening server before it
// can enter the world and receive the bag.
class GoodsDetailIntegrationTest : public GoodsDetailTest {
protected:
    void SetUp() override {
        GoodsDetailTest::SetUp();
        ASSERT_NE(server.port(), 0) << server.error();
        ASSERT_TRUE(enterWorldFrom(server.url())) << server.log();
    }
    GameTip* tip() const { return panelOnHub<GameTip>(); }

    ScriptedServer server{"returning_player"};
};

TEST_F(GoodsDetailIntegrationTest, TheQueryShowsWhereTheHeldItemDrops) {
    struct Case {
        std::int32_t gid;
        const char* text;
    };
    const Case cases[] = {{801, "青釭剑: 虎牢关 第2节"}, {802, "锁子甲: 暂无掉落信息"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gid);
        GameGoodsDetail* popup = open(c.gid);
        ASSERT_NE(popup, nullptr);
        tapButton(at(popup->column(), {GameGoodsDetail::kAttributePanelTag, GameGoodsDetail::kQueryTag}));
        ASSERT_TRUE(frameUntil([&] { return tip() != nullptr; })) << server.log();
        EXPECT_EQ(tip()->getText()->getUrlString(), c.text);
        EXPECT_FALSE(GameGc::isShow());
        // The tip goes away by itself within 2.1 seconds. It must be gone before the next item, or
        // the wait there would end at once on the old tip.
        stage.advance(2.1);
        EXPECT_EQ(tip(), nullptr);
        popup->onCloseCallback(nullptr);
    }
}

} // namespace
