// The result screen after a campaign victory with placeholder art, drawn by the renderer and compared with
// a stored frame, so a layout regression shows: the title with three of five stars, the battle text, six
// rewards in the grid, the experience bar and both counters at their final values.
// KESTREL_UPDATE_GOLDENS=1 rewrites the frame.
#include "ClearingTestSupport.h"

#include "net/DataDealCenter.h"
#include "net/NetService.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Scene.h"
#include "support/Golden.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace test_support;

namespace {

const std::string kGolden = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/battle/golden/clearing_victory.png";

TEST(GameClearingGolden, CampaignVictoryWithPlaceholderArt) {
    test_support::Stage stage;
    stage.director()->setPlaceholderArtEnabled(true);
    test_support::useHostPlaceholderSizes();
    auto headline = test_support::headline(test_support::HeroBytes{}).message();
    GameData::getInstance()->recv_Data_Headline(headline.get(), 10100);
    GameClearing_0* screen = GameClearing_0::create();
    screen->gameInit(1, 1, 3);
    Scene* scene = Scene::create();
    scene->addChild(screen);
    stage.run(scene);
    Body b;
    b.cards = {cardSpec(1, "关羽", 4), cardSpec(2, "张飞", 2)};
    for (int i = 0; i < 4; ++i)
        b.items.push_back(itemSpec(10 + i, "铁剑", i + 1));
    auto body = clearingReply(10260, b).message();
    screen->recv_Data_Battle_Clearing(body.get(), 10260);
    stage.advance(3.0);
    // The hint blinks: a frame where it shows.
    Node* hint = screen->getChildByTag(GameClearing_0::kContentTag)->getChildByTag(GameClearing_0::kHintTag);
    for (int i = 0; i < 30 && !hint->isVisible(); ++i)
        stage.frame();

    Director* director = stage.director();
    director->drawFrame();
    test_support::expectMatchesGolden(*director->getFrameBuffer(), kGolden);
    // The result screen's requests started the dispatcher; the next test must not inherit it.
    DataDealCenter::purgeInstance();
    NetService::purgeInstance();
    GameData::purgeInstance();
    engine::setPlaceholderSizes({});
}

} // namespace
