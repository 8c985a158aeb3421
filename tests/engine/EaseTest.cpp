/*
 * Checks ease actions by wrapping a probe in each and reading back the fraction that the ease
 * hands on. A table holds the expected values of each curve and of its reverse, and a
 * parameterised test runs every row as a case of its own. Two further tests run a real move
 * through the stage's clock and cover the null results for a missing inner action or reverse.
 */
#include "engine/EaseActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Records the fraction it is given, so a curve can be read through a real ease action.
class CurveProbe : public ActionInterval {
public:
    static CurveProbe* create() { return createAutoreleased<CurveProbe>(); }
    bool init() { return initWithDuration(1); }
    CurveProbe* clone() const override { return create(); }
    // Returns another probe, so that a reversed ease also has a CurveProbe inside, as the cast in
    // curveAt requires.
    CurveProbe* reverse() const override { return create(); }
    void update(float time) override { last = time; }
    // Starts far outside every expected value, so an ease that never updates its inner action
    // fails the comparison.
    float last = -100;
};

// One row of the table. For EaseIn2, 0.25 squared gives at25 = 0.0625 and 0.5 squared gives at50 =
// 0.25; the reverse uses the exponent 1/2, so its value at 0.25 is 0.5.
struct CurveCase {
    const char* name;
    // Lets each row return its own ease type, converted to the common base pointer.
    std::function<ActionEase*(ActionInterval*)> make;
    float at25;
    float at50;
    // For an in or out curve this is the opposite curve's value: SineIn expects 0.38268343, the
    // at25 of SineOut. The InOut curves are their own reverse and repeat at25.
    float reverseAt25; // the reverse's curve at 0.25
};

// Values worked out by hand from the curves' formulas.
const CurveCase kCurves[] = {
    {"EaseIn2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f, 0.25f, 0.5f},
    {"EaseOut2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f, 0.70710678f, 0.0625f},
    {"EaseInOut2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.125f, 0.5f, 0.125f},
    {"EaseInOut3", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.0625f, 0.5f, 0.0625f},
    {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.07612047f, 0.29289322f, 0.38268343f},
    {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.38268343f, 0.70710678f, 0.07612047f},
    {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.14644661f, 0.5f, 0.14644661f},
    {"ExpoIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.00552427f, 0.03125f, 0.82322330f},
    {"ExpoOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.82322330f, 0.96875f, 0.00552427f},
    {"ExpoInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0.015625f, 0.5f, 0.015625f},
    {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.06413656f, -0.0876975f, 0.81740969f},
    {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.81740969f, 1.0876975f, -0.06413656f},
    {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.91161165f, 1.015625f, -0.00552427f},
    {"ElasticOutPeriod", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); }, 1.1767767f, 0.96875f,
     -0.00552427f},
    {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -0.00552427f, -0.015625f, 0.91161165f},
    {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.47265625f, 0.765625f, 0.02734375f},
    {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.02734375f, 0.234375f, 0.47265625f},
};

// Feeds the fraction in directly, with no clock involved. The cast is unchecked, so the ease must
// have been built around a CurveProbe.
float curveAt(ActionEase* ease, float t) {
    ease->update(t);
    return static_cast<CurveProbe*>(ease->getInnerAction())->last;
}

} // namespace

class EaseCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurve, ExactEndsAndKnownInnerValues) {
    test_support::Stage stage;
    Node* node = Node::create();
    const CurveCase& c = GetParam();
    ActionEase* ease = c.make(CurveProbe::create());
    ASSERT_NE(ease, nullptr);
    ease->startWithTarget(node);
    // The ends are compared exactly, because any error at 1 would leave a target short of its
    // goal. Inner values get a tolerance for float rounding.
    EXPECT_EQ(curveAt(ease, 0), 0.0f);
    EXPECT_NEAR(curveAt(ease, 0.25f), c.at25, 1e-5);
    EXPECT_NEAR(curveAt(ease, 0.5f), c.at50, 1e-5);
    EXPECT_EQ(curveAt(ease, 1), 1.0f);

    // The checked cast gives null if the reverse is missing or is not an ease, and the assertion
    // then ends the test before the pointer is used.
    auto* reversed = dynamic_cast<ActionEase*>(ease->reverse());
    ASSERT_NE(reversed, nullptr);
    reversed->startWithTarget(node);
    EXPECT_NEAR(curveAt(reversed, 0.25f), c.reverseAt25, 1e-5);
    EXPECT_EQ(curveAt(reversed, 1), 1.0f);
}

// Names each case after its row. GoogleTest needs these names to be unique and made of letters and
// digits, which binds new rows too.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCurve, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST(Ease, OvershootingEaseStillLandsAndReverseReturns) {
    test_support::Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(10, 0);
    ActionInterval* out = EaseElasticOut::create(MoveBy::create(1, Point(100, 0)));
    // The sequence lasts 1 + 0.5 + 1 = 2.5 s. The pause leaves a stretch in which the finished
    // first move can be observed.
    node->runAction(Sequence::create(out, DelayTime::create(0.5f), out->reverse(), nullptr));
    stage.frame();
    // 1.1 s falls inside the pause: the elastic curve has swung past its goal and must now rest at
    // exactly 10 + 100 = 110.
    stage.advance(1.1);
    EXPECT_EQ(node->getPositionX(), 110.0f);
    // Brings the total to 2.6 s, past the end of the sequence. The way back adds up float steps,
    // hence the tolerance on the final position.
    stage.advance(1.5);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-4);
}

TEST(Ease, MissingInnerOrReverseGivesNull) {
    test_support::Stage stage;
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    // MoveTo has an absolute goal and no reverse of its own, so the ease around it cannot be
    // reversed either; it returns null and logs a message.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Point(1, 1)), 2)->reverse(), nullptr);
    EXPECT_TRUE(logContains("no reverse"));
}
