/*
 * Draws small scenes and reads back the renderer's records to see which scissor rectangle each
 * coloured square was drawn with. Squares carry tags, so a record can be traced to its node. The
 * fixture runs the scene, draws once, then records a second frame. The touch tests at the end
 * reuse the fixture but tap the stage, with a catcher layer counting the touches that the clip
 * layer leaves unclaimed.
 */
#include "SkeletonFramework/Kit/Modal/ClipLayer.h"
#include "SkeletonFramework/Kit/Modal/NodeClipExt.h"

#include "support/Stage.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// The default side of 400 is larger than the clip areas used here, so the recorded rectangle comes
// from the clip and not from the square's own size.
LayerColor* square(int tag, float size = 400) {
    LayerColor* layer = LayerColor::create(Color4B{255, 0, 0, 255}, size, size);
    layer->setTag(tag);
    return layer;
}

class ClipNodesTest : public ::testing::Test {
protected:
    void SetUp() override { scene = Scene::create(); }

    // Build the scene fully before calling this. The first drawFrame runs with recording off, so
    // the records come from the second one. They are returned by value and stay valid after later
    // frames.
    std::vector<DrawRecord> recordFrame() {
        stage.run(scene);
        stage.director()->drawFrame();
        Renderer* renderer = stage.director()->getRenderer();
        renderer->setRecording(true);
        stage.director()->drawFrame();
        return renderer->records();
    }
    // The result points into the vector passed in, so the caller must keep that vector alive while
    // using it. Null means that no node with this tag was drawn.
    static const DrawRecord* byTag(const std::vector<DrawRecord>& records, int tag) {
        for (const DrawRecord& r : records)
            if (r.tag == tag)
                return &r;
        return nullptr;
    }
    static void expectScissor(const DrawRecord* r, const Rect& expected) {
        // A fatal assertion returns from this helper alone, which protects the reads below from a
        // null record. The calling test carries on.
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->scissored);
        EXPECT_FLOAT_EQ(r->scissor.origin.x, expected.origin.x);
        EXPECT_FLOAT_EQ(r->scissor.origin.y, expected.origin.y);
        EXPECT_FLOAT_EQ(r->scissor.size.width, expected.size.width);
        EXPECT_FLOAT_EQ(r->scissor.size.height, expected.size.height);
    }

    test_support::Stage stage;
    Scene* scene = nullptr;
};

TEST_F(ClipNodesTest, NodeClipExtClipsToItsTruncatedWorldRectangle) {
    Node* holder = Node::create();
    holder->setPosition(Point(5.5f, 4.0f));
    NodeClipExt* clip = NodeClipExt::create();
    clip->setPosition(Point(10.7f, 20.3f));
    clip->setContentSize(Size(100.9f, 50.5f));
    clip->addChild(square(1));
    holder->addChild(clip);
    scene->addChild(holder);
    scene->addChild(square(2)); // drawn after: unclipped
    std::vector<DrawRecord> records = recordFrame();
    // The offsets add up before the fraction is cut: 5.5 + 10.7 = 16.2 gives 16 and 4.0 + 20.3 =
    // 24.3 gives 24. The size 100.9 by 50.5 becomes 100 by 50.
    expectScissor(byTag(records, 1), Rect(16, 24, 100, 50));
    ASSERT_NE(byTag(records, 2), nullptr);
    EXPECT_FALSE(byTag(records, 2)->scissored) << "the scissor test ends with the subtree";
}

TEST_F(ClipNodesTest, HiddenNodeClipExtDrawsNothing) {
    NodeClipExt* clip = NodeClipExt::create();
    clip->setContentSize(Size(100, 100));
    clip->addChild(square(1));
    clip->setVisible(false);
    scene->addChild(clip);
    EXPECT_EQ(byTag(recordFrame(), 1), nullptr);
}

TEST_F(ClipNodesTest, NestedClipsIntersectAndTheOuterOneStaysInForce) {
    NodeClipExt* outer = NodeClipExt::create();
    outer->setPosition(Point(10, 10));
    outer->setContentSize(Size(100, 100));
    NodeClipExt* inner = NodeClipExt::create();
    inner->setPosition(Point(50, 50));
    inner->setContentSize(Size(100, 100));
    inner->addChild(square(1));
    outer->addChild(inner);
    outer->addChild(square(2)); // after the inner clip, still inside the outer one
    scene->addChild(outer);
    std::vector<DrawRecord> records = recordFrame();
    // The inner clip starts at 10 + 50 = 60 and would reach 160, but the outer one ends at 10 +
    // 100 = 110, so 50 units remain on both axes.
    expectScissor(byTag(records, 1), Rect(60, 60, 50, 50));
    // The second square is drawn after the inner clip ends, so this fails if leaving a nested clip
    // switches scissoring off or leaves the smaller rectangle set.
    expectScissor(byTag(records, 2), Rect(10, 10, 100, 100));
}

TEST_F(ClipNodesTest, ClipLayerTakesItsFrameAndClips) {
    ClipLayer* layer = ClipLayer::ClipLayerWithFrame(Rect(30, 40, 120, 80));
    EXPECT_TRUE(layer->getClipsToBounds());
    EXPECT_FALSE(layer->getTouchDispatch());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getPosition().x, 30);
    EXPECT_EQ(layer->getContentSize().width, 120);
    layer->addChild(square(1));
    scene->addChild(layer);
    std::vector<DrawRecord> records = recordFrame();
    expectScissor(byTag(records, 1), Rect(30, 40, 120, 80));
}

TEST_F(ClipNodesTest, ClipLayerWithoutClippingVisitsPlainly) {
    ClipLayer* layer = ClipLayer::ClipLayerWithFrame(Rect(30, 40, 120, 80));
    layer->setClipsToBounds(false);
    layer->addChild(square(1));
    scene->addChild(layer);
    std::vector<DrawRecord> records = recordFrame();
    ASSERT_NE(byTag(records, 1), nullptr);
    EXPECT_FALSE(byTag(records, 1)->scissored);
}

TEST_F(ClipNodesTest, ClipLayerDrawsNothingOfItsOwn) {
    ClipLayer* layer = ClipLayer::ClipLayerWithFrame(Rect(0, 0, 50, 50));
    scene->addChild(layer);
    // The layer has no children here, so any record would have to come from the layer itself.
    EXPECT_TRUE(recordFrame().empty());
}

// A claimer below the clip layer: it gets what the clip layer leaves.
class Catcher : public Layer {
public:
    static Catcher* create() { return createAutoreleased<Catcher>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchMode(TouchMode::OneByOne);
        // Lower numbers are asked first, so priority 0 comes after the clip layer's -128.
        setTouchPriority(0);
        setTouchEnabled(true);
        return true;
    }
    bool ccTouchBegan(Touch*, Event*) override {
        ++touches;
        // Returning true claims the touch. The count rises only when nothing ahead of the catcher
        // has claimed it.
        return true;
    }
    int touches = 0;
};

struct ClipTouchCase {
    bool enabled;
    bool dispatch;
    bool parentHidden;
    bool claimed;
};

// Adds a parameter to the drawing fixture, so these cases get their own stage and scene as well.
class ClipLayerTouchTest : public ClipNodesTest, public ::testing::WithParamInterface<ClipTouchCase> {};

TEST_P(ClipLayerTouchTest, ClaimsOnlyWhenEnabledShownAndNotDispatching) {
    const ClipTouchCase& c = GetParam();
    Catcher* catcher = Catcher::create();
    scene->addChild(catcher);
    Node* parent = Node::create();
    ClipLayer* layer = ClipLayer::ClipLayerWithFrame(Rect(0, 0, 100, 100));
    layer->setTouchEnabled(c.enabled);
    layer->setTouchDispatch(c.dispatch);
    parent->addChild(layer);
    scene->addChild(parent);
    stage.run(scene);
    // The parent is hidden, not the layer. The layer's own visible flag stays set, so the case
    // passes only if its ancestors are taken into account.
    parent->setVisible(!c.parentHidden);
    stage.tap(Point(50, 50));
    // The tap at (50, 50) lies inside the layer's 100 by 100 frame. A claim by the layer leaves
    // the catcher with 0 touches, otherwise it gets 1.
    EXPECT_EQ(catcher->touches, c.claimed ? 0 : 1);
    if (c.enabled) {
        EXPECT_EQ(stage.director()->getTouchDispatcher()->getPriority(layer), -128);
    }
}

// The second row is the only one that claims. Each other row differs from it in one flag, so a
// failure points to the condition that broke.
INSTANTIATE_TEST_SUITE_P(Cases, ClipLayerTouchTest,
                         ::testing::Values(ClipTouchCase{false, false, false, false},
                                           ClipTouchCase{true, false, false, true},
                                           ClipTouchCase{true, true, false, false},
                                           ClipTouchCase{true, false, true, false}));

} // namespace
