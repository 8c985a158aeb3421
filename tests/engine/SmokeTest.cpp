/*
 * Checks that a scene can run on the test stage, and that text turns into numbers within the
 * limits of int and float.
 */
#include "engine/Containers.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

TEST(Smoke, SceneRuns) {
    test_support::Stage stage;
    stage.run(engine::Scene::create());
    EXPECT_NE(stage.director()->getRunningScene(), nullptr);
}

TEST(Containers, NumbersFromTextClampInsteadOfOverflowing) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    // For "1e400" the integer reading stops at the "e" and gives 1, while the float reading takes
    // the exponent and clamps.
    const Case cases[] = {
        {"42", 42, 42.0f},
        {"  -7x", -7, -7.0f},
        {"", 0, 0.0f},
        {"99999999999", INT_MAX, 99999999999.0f},
        {"-99999999999", INT_MIN, -99999999999.0f},
        {"1e400", 1, FLT_MAX},
        {"nan", 0, 0.0f},
    };
    for (const Case& c : cases) {
        engine::String s(c.text);
        EXPECT_EQ(s.intValue(), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(s.floatValue(), c.asFloat) << c.text;
    }
}
