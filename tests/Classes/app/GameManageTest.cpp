/*
 * Checks how GameManage makes scenes through registered factories, switches the director between
 * them and records the scene types. The fixture registers a factory for each of five types; a test
 * makes a scene, hands it over together with its type, and lets a frame pass before it looks at
 * what is running. The records change with the call itself and not with the frame, so the tests
 * compare both: the scene on stage and the current and previous type. Failed switches must leave
 * all of these as they were.
 */
#include "app/GameManage.h"

#include "support/Stage.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>

using engine::Director;
using engine::Scene;

namespace {

// Scenes tagged 100 + their number, so the running one tells which factory made it.
constexpr int kTagBase = 100;

class GameManageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each factory captures its type by value, because it is called long after the loop
        // variable is gone.
        for (SceneType type : {SceneLogo, SceneStartMenu, SceneRoleCreation, SceneNoticeBoard, SceneWorld})
            manage()->setSceneFactory(type, [type] {
                Scene* scene = Scene::create();
                scene->setTag(kTagBase + type);
                return scene;
            });
    }
    // Drops the singleton with its factories and records, so they do not leak into the next test.
    void TearDown() override { GameManage::purgeInstance(); }

    static GameManage* manage() { return GameManage::getInstance(); }
    // Runs one frame before asking, so a pending switch takes effect as a side effect of the call.
    // A tag of 102 gives type 2; -1 means that no scene is running.
    int runningType() {
        m_stage.frame();
        Scene* running = Director::getInstance()->getRunningScene();
        return running ? running->getTag() - kTagBase : -1;
    }
    Scene* make(SceneType type) { return manage()->newOneScene(type); }

    test_support::Stage m_stage;
};

TEST_F(GameManageTest, MakesEachKnownSceneAndNullForOtherNumbers) {
    // The known types are 2 to 6. The loop goes past both ends, so casts of unknown numbers are
    // covered too.
    for (int number = -1; number <= 8; ++number) {
        SCOPED_TRACE("scene " + std::to_string(number));
        const auto type = static_cast<SceneType>(number);
        Scene* made = manage()->newOneScene(type);
        Scene* got = manage()->getScene(type);
        if (number >= 2 && number <= 6) {
            ASSERT_NE(made, nullptr);
            ASSERT_NE(got, nullptr);
            EXPECT_NE(made, got) << "a new scene each time";
            EXPECT_EQ(made->getTag(), kTagBase + number);
            EXPECT_EQ(got->getTag(), kTagBase + number);
        } else {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(got, nullptr);
        }
    }
}

TEST_F(GameManageTest, EmptyFactorySlotMakesNoScene) {
    manage()->setSceneFactory(SceneWorld, nullptr);
    EXPECT_EQ(make(SceneWorld), nullptr);
    EXPECT_FALSE(manage()->replaceScene(make(SceneWorld), SceneWorld));
    // Registering a factory for an unknown number has no effect: a scene of type 7 still cannot be
    // made.
    manage()->setSceneFactory(static_cast<SceneType>(7), [] { return Scene::create(); });
    EXPECT_EQ(make(static_cast<SceneType>(7)), nullptr);
}

TEST_F(GameManageTest, LaunchThenReplacementsKeepThePreviousType) {
    ASSERT_TRUE(manage()->runWithScene(SceneLogo));
    EXPECT_EQ(runningType(), SceneLogo);
    // Two separate records despite the similar names: getcurScene() knows the launched scene,
    // while getCurrentSceneType() still holds SceneNone.
    EXPECT_EQ(manage()->getcurScene(), SceneLogo);
    EXPECT_EQ(manage()->getCurrentSceneType(), SceneNone);

    // The launch records no current type, so the logo is not remembered as previous.
    ASSERT_TRUE(manage()->replaceScene(make(SceneStartMenu), SceneStartMenu));
    EXPECT_EQ(runningType(), SceneStartMenu);
    EXPECT_EQ(manage()->getcurScene(), SceneStartMenu);
    EXPECT_EQ(manage()->getPreviousSceneType(), SceneNone);

    ASSERT_TRUE(manage()->replaceScene(make(SceneWorld), SceneWorld));
    EXPECT_EQ(runningType(), SceneWorld);
    EXPECT_EQ(manage()->getcurScene(), SceneWorld);
    // The start menu was recorded as current by the replacement before, so it can now become the
    // previous type.
    EXPECT_EQ(manage()->getPreviousSceneType(), SceneStartMenu);

    ASSERT_TRUE(manage()->replaceScene(make(SceneNoticeBoard), SceneNoticeBoard));
    EXPECT_EQ(manage()->getPreviousSceneType(), SceneWorld);
}

TEST_F(GameManageTest, TwoReplacementsInOneFrameLeaveTheLaterScene) {
    manage()->runWithScene(SceneLogo);
    m_stage.frame();
    ASSERT_TRUE(manage()->replaceScene(make(SceneWorld), SceneWorld));
    // No frame runs between the two calls, and still SceneWorld becomes the previous type, because
    // the record follows the calls and not what was shown.
    ASSERT_TRUE(manage()->replaceScene(make(SceneStartMenu), SceneStartMenu));
    EXPECT_EQ(runningType(), SceneStartMenu);
    EXPECT_EQ(manage()->getcurScene(), SceneStartMenu);
    EXPECT_EQ(manage()->getPreviousSceneType(), SceneWorld);
}

TEST_F(GameManageTest, RunPreviousSceneGoesBackOnce) {
    manage()->runWithScene(SceneLogo);
    EXPECT_FALSE(manage()->runPreviousScene()) << "nothing recorded yet";
    // It takes two replacements to fill the previous type, since the launch is not remembered.
    manage()->replaceScene(make(SceneStartMenu), SceneStartMenu);
    manage()->replaceScene(make(SceneWorld), SceneWorld);

    ASSERT_TRUE(manage()->runPreviousScene());
    EXPECT_EQ(runningType(), SceneStartMenu);
    EXPECT_EQ(manage()->getcurScene(), SceneStartMenu);
    // Going back empties the previous type instead of storing the scene just left, so a second
    // call has nowhere to go and the two scenes do not alternate.
    EXPECT_EQ(manage()->getPreviousSceneType(), SceneNone);
    EXPECT_FALSE(manage()->runPreviousScene());
    EXPECT_EQ(runningType(), SceneStartMenu);
}

TEST_F(GameManageTest, FailedSwitchesChangeNothing) {
    manage()->setSceneFactory(SceneLogo, nullptr);
    EXPECT_FALSE(manage()->runWithScene(SceneLogo));
    EXPECT_EQ(manage()->getcurScene(), SceneNone);

    manage()->replaceScene(make(SceneStartMenu), SceneStartMenu);
    manage()->replaceScene(make(SceneWorld), SceneWorld);
    // A null scene must be refused before any record changes; otherwise SceneWorld would become
    // the previous type here.
    EXPECT_FALSE(manage()->replaceScene(nullptr, SceneRoleCreation));
    EXPECT_EQ(runningType(), SceneWorld);
    EXPECT_EQ(manage()->getcurScene(), SceneWorld);
    EXPECT_EQ(manage()->getPreviousSceneType(), SceneStartMenu);

    // Going back needs a scene of the previous type; without one the record is kept.
    manage()->setSceneFactory(SceneStartMenu, nullptr);
    EXPECT_FALSE(manage()->runPreviousScene());
    EXPECT_EQ(manage()->getPreviousSceneType(), SceneStartMenu);
}

TEST_F(GameManageTest, LoadingSceneIsRecognisedByItsTag) {
    manage()->runWithScene(SceneLogo);
    EXPECT_EQ(runningType(), SceneLogo);
    EXPECT_FALSE(manage()->isLoadingScene());

    Scene* loading = Scene::create();
    loading->setTag(GameManage::kLoadingSceneTag);
    // Handed over as SceneStartMenu, so the scene's tag alone marks it as the loading scene, not
    // the recorded type.
    manage()->replaceScene(loading, SceneStartMenu);
    m_stage.frame();
    EXPECT_TRUE(manage()->isLoadingScene());
    // No next type is ever recorded, so the loading scene stays.
    EXPECT_FALSE(manage()->loadingSceneToNextScene());
    EXPECT_TRUE(manage()->isLoadingScene());

    // Shows the scene without recording a type: the world scene runs while getcurScene() still
    // gives SceneStartMenu.
    ASSERT_TRUE(manage()->runNextScene(make(SceneWorld)));
    EXPECT_EQ(runningType(), SceneWorld);
    EXPECT_EQ(manage()->getcurScene(), SceneStartMenu);
}

} // namespace
