// The host's lookup of a node by its path of child tags, on a tree built here: where a path
// breaks, which hidden step hides it, and where a tap on the node lands.
#include "../../host/NodePath.h"

#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class NodePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        layer = Node::create();
        panel = Node::create();
        button = Node::create();
        scene->addChild(layer, 0, 0);
        layer->addChild(panel, 0, 3);
        panel->addChild(button, 0, 7);
        // A later child with the same tag is not the one a path finds.
        layer->addChild(Node::create(), 5, 3);
    }
    test_support::Stage stage;
    Scene* scene = nullptr;
    Node* layer = nullptr;
    Node* panel = nullptr;
    Node* button = nullptr;
};

TEST_F(NodePathTest, PathsFindTheFirstChildOfEachTagOrSayWhereTheyBreak) {
    struct Case {
        std::vector<int> tags;
        Node* expected;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {{0, 3, 7}, button, ""},
        {{0, 3}, panel, ""},
        {{}, nullptr, ""},
        {{1}, nullptr, "the running scene has no child tagged 1"},
        {{0, 3, 8}, nullptr, "0/3 has no child tagged 8"},
        {{0, 3, 7, -1}, nullptr, "0/3/7 has no child tagged -1"},
    };
    for (const Case& c : cases) {
        std::string problem;
        Node* found = host::nodeAtTags(scene, c.tags, problem);
        if (c.tags.empty()) {
            EXPECT_EQ(found, scene);
            continue;
        }
        EXPECT_EQ(found, c.expected) << host::tagPathText(c.tags, c.tags.size());
        EXPECT_EQ(problem, c.problem);
    }
    std::string problem;
    EXPECT_EQ(host::nodeAtTags(nullptr, {0}, problem), nullptr);
    EXPECT_EQ(problem, "no scene is running");
}

TEST_F(NodePathTest, TheFirstHiddenStepIsNamed) {
    EXPECT_EQ(host::hiddenStep(scene, {0, 3, 7}), "");
    button->setVisible(false);
    EXPECT_EQ(host::hiddenStep(scene, {0, 3, 7}), "0/3/7");
    panel->setVisible(false);
    EXPECT_EQ(host::hiddenStep(scene, {0, 3, 7}), "0/3");
    EXPECT_EQ(host::hiddenStep(scene, {0}), "");
    scene->setVisible(false);
    EXPECT_EQ(host::hiddenStep(scene, {0}), "the running scene");
}

TEST_F(NodePathTest, ATapLandsOnTheCentreOfTheNodesBoxInWorldPoints) {
    layer->setPosition(10, 20);
    panel->setPosition(100, 50);
    panel->setScale(2);
    button->setContentSize(Size(40, 20));
    button->setAnchorPoint(Point(0.5f, 0.5f));
    button->setPosition(30, 10);
    // The button's centre sits on its position, which the scaled panel doubles.
    EXPECT_EQ(host::tapPointOf(button), Point(10 + 100 + 60, 20 + 50 + 20));
    EXPECT_EQ(host::tapPointOf(layer), Point(10, 20)) << "a node without a size: its origin";
}

TEST_F(NodePathTest, ATapOnAKitButtonLandsOnItsPicturesAroundItsOriginInsideTheWindow) {
    ::Button* kit = ::Button::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr, -129);
    kit->setContentSize(Size(40, 20));
    kit->setAnchorPoint(Point(0.5f, 0.5f));
    kit->setPosition(100, 100);
    panel->addChild(kit);
    EXPECT_EQ(host::tapPointOf(kit), Point(80, 90)) << "its origin, away from its anchor point";
    // Half out of the window at its lower left corner: the middle of the part that shows.
    kit->setPosition(30, 10);
    EXPECT_EQ(host::tapPointOf(kit), Point(15, 5));
}

} // namespace
