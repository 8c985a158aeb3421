/*
 * Follows modal layers from construction through showing and dismissal, and checks which touches
 * they keep from buttons below. A recorder acts as delegate and as notification observer and
 * writes both into one event list, so the tests can compare their order. The fixture runs a scene
 * first, because a layer attaches itself to the running scene. Time moves only through the stage,
 * which lets a test look at an animation halfway and again after its end. Layers are made with
 * new, and showing them hands over the creation reference.
 */
#include "SkeletonFramework/Kit/Modal/ModalLayer.h"

#include "SkeletonFramework/Kit/Button/Button.h"

#include "support/Stage.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// It derives from Object so that its methods can serve as selectors for notifications and buttons,
// and from the delegate type to receive the layer's reports.
class Recorder : public Object, public ModalLayerDelegate {
public:
    void modalLayerWillShow(ModalLayer* layer) override { note("willShow", layer); }
    void modalLayerDidShow(ModalLayer* layer) override { note("didShow", layer); }
    void modalLayerWillDismiss(ModalLayer* layer) override { note("willDismiss", layer); }
    void modalLayerDidDismiss(ModalLayer* layer) override {
        note("didDismiss", layer);
        // The layer is still whole while its owner hears the news.
        parentAtDidDismiss = layer->getParent();
    }
    // Notifications are all logged as "notice" without their name, so a test that observes two of
    // them tells them apart by position.
    void onNotice(Object*) { events.push_back("notice"); }
    void onClick(Object*) { ++clicks; }
    void note(const std::string& what, ModalLayer* layer) {
        events.push_back(what);
        last = layer;
    }
    std::vector<std::string> events;
    ModalLayer* last = nullptr;
    // Starts as a non-null marker that must not be dereferenced. A null found later proves that
    // the did-dismiss callback ran and that the layer had no parent by then.
    Node* parentAtDidDismiss = reinterpret_cast<Node*>(1);
    int clicks = 0;
};

class ModalLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        stage.run(scene);
        NotificationCenter::getInstance()->addObserver(&recorder, callfuncO_selector(Recorder::onNotice),
                                                       "FORCE_KEYBOARD_HIDE", nullptr);
    }
    // The observer is removed while the recorder still exists, so the shared notification center
    // does not keep a pointer to a destroyed member.
    void TearDown() override { NotificationCenter::getInstance()->removeAllObservers(&recorder); }

    // The caller owns the creation reference until it shows the layer and must not release it
    // afterwards. Construction tests, which show nothing, release by hand.
    ModalLayer* makeLayer() {
        auto* layer = new ModalLayer();
        layer->setDelegate(&recorder);
        return layer;
    }

    using Events = std::vector<std::string>;
    test_support::Stage stage;
    Recorder recorder;
    Scene* scene = nullptr;
};

TEST_F(ModalLayerTest, ConstructionCentresAWindowSizedLayer) {
    auto* layer = new ModalLayer();
    EXPECT_EQ(layer->getShowType(), kModalLayerShowPlain);
    EXPECT_EQ(layer->getDelegate(), nullptr);
    EXPECT_FALSE(layer->getTouchDispatch());
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getContentSize().width, 320);
    EXPECT_EQ(layer->getContentSize().height, 480);
    EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());
    // The window is 320 by 480, so its centre is (160, 240). The position refers to the middle of
    // the layer because the anchor point is not ignored.
    EXPECT_EQ(layer->getPosition().x, 160);
    EXPECT_EQ(layer->getPosition().y, 240);
    layer->release();

    auto* sized = new ModalLayer(Rect(5, 5, 200, 100));
    EXPECT_EQ(sized->getContentSize().width, 200);
    EXPECT_EQ(sized->getContentSize().height, 100);
    EXPECT_EQ(sized->getPosition().x, 160) << "the rectangle's origin is not used";
    sized->release();
}

TEST_F(ModalLayerTest, ShowAddsOverTheSceneAndReportsBothAtOnce) {
    ModalLayer* layer = makeLayer();
    layer->show();
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getZOrder(), 20000);
    EXPECT_EQ(recorder.events, (Events{"willShow", "didShow"}));
    EXPECT_EQ(recorder.last, layer);
    // A frame passes so that the handed-over reference is dropped. From here on the scene's own
    // reference keeps the layer alive.
    stage.frame();
    EXPECT_EQ(layer->getParent(), scene) << "the scene keeps it once the creation reference is handed over";
}

TEST_F(ModalLayerTest, PopOverGrowsFromTinyAndReportsDidShowAtTheEnd) {
    ModalLayer* layer = makeLayer();
    layer->popOver(0.3f);
    EXPECT_EQ(layer->getShowType(), kModalLayerShowPopOver);
    EXPECT_FLOAT_EQ(layer->getScale(), 0.05f);
    EXPECT_EQ(recorder.events, (Events{"willShow"}));
    // Half of the 0.3 second growth has passed, so the scale lies between 0.05 and 1. The next
    // step brings the total to 0.35, past the end.
    stage.advance(0.15);
    EXPECT_GT(layer->getScale(), 0.05f);
    EXPECT_LT(layer->getScale(), 1.0f);
    EXPECT_EQ(recorder.events, (Events{"willShow"}));
    stage.advance(0.2);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    EXPECT_EQ(recorder.events, (Events{"willShow", "didShow"}));
}

TEST_F(ModalLayerTest, FadeInReportsDidShowAfterTheFade) {
    ModalLayer* layer = makeLayer();
    layer->fadeIn(0.5f);
    EXPECT_EQ(layer->getShowType(), kModalLayerShowFadeIn);
    stage.advance(0.3);
    EXPECT_EQ(recorder.events, (Events{"willShow"}));
    // The total is now 0.6 seconds, past the 0.5 second fade. At 0.3 the did-show report had to be
    // still outstanding.
    stage.advance(0.3);
    EXPECT_EQ(recorder.events, (Events{"willShow", "didShow"}));
}

TEST_F(ModalLayerTest, PlainDismissRemovesAtOnce) {
    ModalLayer* layer = makeLayer();
    layer->show();
    stage.frame();
    recorder.events.clear();
    // A plainly shown layer ignores the duration. The whole event list is complete when the call
    // returns, with no frame in between.
    layer->dimiss(0.5f);
    EXPECT_EQ(recorder.events, (Events{"notice", "willDismiss", "didDismiss"}));
    EXPECT_EQ(recorder.parentAtDidDismiss, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

struct AnimatedCase {
    const char* name;
    ModalLayerShowType type;
};

class ModalLayerAnimatedDismissTest : public ModalLayerTest, public ::testing::WithParamInterface<AnimatedCase> {};

TEST_P(ModalLayerAnimatedDismissTest, DidDismissComesOnlyAfterTheAnimation) {
    ModalLayer* layer = makeLayer();
    // The way the layer was shown also selects the animation used to dismiss it, so the case is
    // set up through the matching show call.
    if (GetParam().type == kModalLayerShowFadeIn)
        layer->fadeIn(0.1f);
    else
        layer->popOver(0.1f);
    stage.advance(0.2);
    recorder.events.clear();
    layer->dimiss(0.4f);
    EXPECT_EQ(recorder.events, (Events{"notice", "willDismiss"}));
    // At 0.2 of 0.4 seconds the layer must still be in the scene. After 0.3 more the animation is
    // over and the layer is gone.
    stage.advance(0.2);
    EXPECT_EQ(layer->getParent(), scene);
    if (GetParam().type == kModalLayerShowPopOver) {
        EXPECT_LT(layer->getScale(), 1.0f);
    }
    stage.advance(0.3);
    EXPECT_EQ(recorder.events, (Events{"notice", "willDismiss", "didDismiss"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Types, ModalLayerAnimatedDismissTest,
                         ::testing::Values(AnimatedCase{"fade", kModalLayerShowFadeIn},
                                           AnimatedCase{"popOver", kModalLayerShowPopOver}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalLayerTest, DismissingTwiceReportsOnce) {
    ModalLayer* layer = makeLayer();
    layer->fadeIn(0.1f);
    stage.advance(0.2);
    recorder.events.clear();
    layer->dimiss(0.2f);
    // The second call arrives while the fade is running. It must add neither another notice nor
    // another will-dismiss report.
    layer->dimiss(0.2f);
    stage.advance(0.5);
    EXPECT_EQ(recorder.events, (Events{"notice", "willDismiss", "didDismiss"}));
}

TEST_F(ModalLayerTest, DismissBeforePopOverEndsCancelsTheDidShow) {
    ModalLayer* layer = makeLayer();
    layer->popOver(0.5f);
    layer->dimiss(0.1f);
    // One second is well past the 0.5 the growth would have taken, so a did-show report left
    // pending would turn up in the list.
    stage.advance(1.0);
    EXPECT_EQ(recorder.events, (Events{"willShow", "notice", "willDismiss", "didDismiss"}));
}

TEST_F(ModalLayerTest, SecondShowIsIgnored) {
    ModalLayer* layer = makeLayer();
    layer->show();
    layer->show();
    // A pop-over that really started would set the scale to 0.05 and report again. The scale of 1
    // and the two events show that the call had no effect.
    layer->popOver(0.1f);
    stage.advance(0.5);
    EXPECT_EQ(recorder.events, (Events{"willShow", "didShow"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
}

TEST_F(ModalLayerTest, WithoutARunningSceneNothingIsShown) {
    Director::getInstance()->popScene();
    // The popped scene leaves at the next frame, so the assertion below has to wait for it.
    stage.frame();
    ASSERT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    ModalLayer* layer = makeLayer();
    layer->show();
    EXPECT_TRUE(recorder.events.empty());
    stage.frame(); // the handed-over layer is freed here
}

TEST_F(ModalLayerTest, CloseDismissesThenPostsTheClick) {
    NotificationCenter::getInstance()->addObserver(&recorder, callfuncO_selector(Recorder::onNotice), "BUTTON_CLICK",
                                                   nullptr);
    ModalLayer* layer = makeLayer();
    layer->show();
    stage.frame();
    recorder.events.clear();
    layer->close(nullptr);
    // The first notice is the keyboard one sent by the dismissal. The last comes from
    // BUTTON_CLICK, so the click is posted after the layer has reported its end.
    EXPECT_EQ(recorder.events, (Events{"notice", "willDismiss", "didDismiss", "notice"}));
}

TEST_F(ModalLayerTest, DismissWithoutDelegateIsSafe) {
    auto* layer = new ModalLayer();
    layer->popOver(0.1f);
    stage.advance(0.2);
    layer->dimiss(0.1f);
    stage.advance(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A button priority and pass-through flag, with the expected outcome. The layer sits at -128 and
// lower numbers are asked first, so -129 beats it while -127 and 0 come after it.
struct BlockCase {
    int buttonPriority;
    bool touchDispatch;
    bool buttonReacts;
};

class ModalLayerBlockTest : public ModalLayerTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ModalLayerBlockTest, BlocksButtonsBelowUnlessTouchDispatchIsSet) {
    const BlockCase& c = GetParam();
    Button* button = Button::buttonWithFiles(&recorder, menu_selector(Recorder::onClick), nullptr, nullptr, nullptr,
                                             c.buttonPriority);
    Node* image = Node::create();
    image->setContentSize(Size(60, 30));
    button->setImageForState(image, Button::kStateNormal);
    button->setPosition(Point(160, 240));
    scene->addChild(button);
    ModalLayer* layer = makeLayer();
    // With dispatch set, the layer lets the touch go on to the button. This is set before show, so
    // it holds from the first touch.
    layer->setTouchDispatch(c.touchDispatch);
    layer->show();
    stage.frame();
    // The tap hits the button's position, which is also the centre of the window-sized layer, so
    // both are candidates for the touch.
    stage.tap(Point(160, 240));
    EXPECT_EQ(recorder.clicks, c.buttonReacts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModalLayerBlockTest,
                         // At an equal priority the layer, registered after the button, is asked first.
                         ::testing::Values(BlockCase{-127, false, false}, BlockCase{-128, false, false},
                                           BlockCase{0, false, false}, BlockCase{-129, false, true},
                                           BlockCase{-127, true, true}, BlockCase{0, true, true}));

TEST_F(ModalLayerTest, DismissedLayerStopsBlocking) {
    // Priority -127 is one that a shown layer blocks, as the cases above establish. A click here
    // therefore means that the dismissed layer no longer takes part in touch handling.
    Button* button =
        Button::buttonWithFiles(&recorder, menu_selector(Recorder::onClick), nullptr, nullptr, nullptr, -127);
    Node* image = Node::create();
    image->setContentSize(Size(60, 30));
    button->setImageForState(image, Button::kStateNormal);
    button->setPosition(Point(160, 240));
    scene->addChild(button);
    ModalLayer* layer = makeLayer();
    layer->show();
    stage.frame();
    layer->dimiss(0);
    stage.frame();
    stage.tap(Point(160, 240));
    EXPECT_EQ(recorder.clicks, 1);
}

} // namespace
