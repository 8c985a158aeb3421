#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

TEST(Smoke, SceneRuns) {
    testing_support::Stage stage;
    stage.run(engine::Scene::create());
    EXPECT_NE(stage.director()->getRunningScene(), nullptr);
}
