// The story dialogue popup on a bare stage: a line per tap, one call to its delegate, the player's portrait
// and name for the player's lines, the right-hand side, and nothing reaching the screen under it.
#include "tutorial/GameDialogue.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "model/Play.h"
#include "support/Stage.h"

#include "engine/PlaceholderArt.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace {

using test_support::Stage;

// Counts the calls and keeps the last arguments, so a test can tell one call from several. It is
// an engine::Object so that it can also be the target of the button placed under the popup.
class Reader : public engine::Object, public GameDialogueDelegate {
public:
    void onDialogueCallback(GameDialogue* dialogue, int variate) override {
        ++calls;
        lastVariate = variate;
        lastDialogue = dialogue;
    }
    void onUnder(engine::Object*) { ++under; }
    int calls = 0;
    int lastVariate = -1;
    GameDialogue* lastDialogue = nullptr;
    int under = 0;
};

class GameDialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The box and the plate narrower than the window, as the art is.
        engine::setPlaceholderSizes({{"dialogue/dialogue_1.png", {300, 90}}, {"dialogue/dialogue_0.png", {100, 24}}});
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer, 0, 0);
        stage.run(scene);
        reader = new Reader();
        // Each argument is a list with one value per line: names, portraits, texts and sides. The
        // second line has an empty name and portrait 0, which marks it as the player's own, and
        // the third has side 1. Entry 8 exists but holds no lines.
        play.insert(7, Play::makeLines("甲;;乙", "1001;0;1002", "一;二;三", "0;0;1"));
        play.insert(8, {});
    }
    void TearDown() override {
        // Gives up the reference that new created in SetUp. The placeholder sizes are global, so
        // they are emptied for the next test.
        reader->release();
        engine::setPlaceholderSizes({});
    }

    // The delegate and the variate are set before gameInit and before the popup joins the layer,
    // so an entry with nothing to show already finds someone to tell. The priority -129 puts the
    // popup one ahead of the button at -128 in the first test.
    GameDialogue* open(int playId) {
        auto* dialogue = new GameDialogue(engine::Rect(), -129, true);
        dialogue->autorelease();
        dialogue->setGameDialogueDelegate(reader);
        dialogue->setVariate(5);
        dialogue->gameInit(2, "铁壁", &play, playId, 0);
        layer->addChild(dialogue, 2, 2);
        stage.frame();
        return dialogue;
    }
    // Returns null both when the popup has no line layer and when that layer holds no line, which
    // lets a test ask for an empty popup without a crash.
    engine::Node* line(GameDialogue* dialogue) const {
        engine::Node* host = dialogue->getChildByTag(GameDialogue::kLineLayerTag);
        return host ? host->getChildByTag(GameDialogue::kLineTag) : nullptr;
    }
    // Time passes before the tap rather than after it, so taps in a row are 0.3 seconds apart and
    // the first one also waits after the popup opens.
    void tap() {
        stage.advance(0.3);
        stage.tap(engine::Point(160, 240));
        stage.frame();
    }

    Stage stage;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    Reader* reader = nullptr;
    Play play;
};

// The line on show is still counted in linesLeft, so it reads 3 before the first tap and 1 at the
// last line, and the third tap calls the delegate. The button's image is as large as the window,
// so a tap let through by the popup would raise the count in under.
TEST_F(GameDialogueTest, ThreeLinesTakeThreeTapsAndTellTheDelegateOnce) {
    // A button of the screen under it at the window's centre.
    Button* under = Button::buttonWithFiles(reader, menu_selector(Reader::onUnder), nullptr, nullptr, nullptr, -128);
    under->setImageForState(engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, 320, 480), Button::kStateNormal);
    under->setPosition(engine::Point(160, 240));
    layer->addChild(under);
    GameDialogue* dialogue = open(7);
    EXPECT_EQ(dialogue->linesLeft(), 3u);
    tap();
    EXPECT_EQ(dialogue->linesLeft(), 2u);
    tap();
    EXPECT_EQ(dialogue->linesLeft(), 1u);
    EXPECT_EQ(reader->calls, 0);
    tap();
    EXPECT_EQ(reader->calls, 1);
    EXPECT_EQ(reader->lastVariate, 5);
    EXPECT_EQ(reader->lastDialogue, dialogue);
    EXPECT_NE(line(dialogue), nullptr) << "the last line stays until the delegate removes the popup";
    EXPECT_EQ(reader->under, 0) << "the popup swallows every tap";
}

TEST_F(GameDialogueTest, ThePlayersLinesShowThePlayersPortraitAndNameAndSideOneStandsRight) {
    const Play::Lines* lines = play.lines(7);
    ASSERT_NE(lines, nullptr);
    struct Case {
        std::size_t index;
        std::string portrait;
        std::string name;
    };
    const Case cases[] = {{0, "dialogue/1001", "甲"}, {1, "dialogue/2", "铁壁"}, {2, "dialogue/1002", "乙"}};
    for (const Case& c : cases) {
        const Dialogue& l = *(*lines)[c.index];
        EXPECT_EQ(GameDialogue::portraitFor(l, 2), c.portrait) << c.index;
        EXPECT_EQ(GameDialogue::speakerFor(l, "铁壁"), c.name) << c.index;
    }
    GameDialogue* dialogue = open(7);
    // The first line's positions are taken as numbers before the taps, because the line's nodes
    // may be replaced by the next line. Comparing with them keeps the test free of fixed
    // coordinates.
    const float leftX = line(dialogue)->getChildByTag(GameDialogue::kPortraitTag)->getPositionX();
    const float leftPlate = line(dialogue)->getChildByTag(GameDialogue::kPlateTag)->getPositionX();
    tap();
    tap();
    // Line 3 speaks from the right.
    EXPECT_GT(line(dialogue)->getChildByTag(GameDialogue::kPortraitTag)->getPositionX(), leftX);
    EXPECT_GT(line(dialogue)->getChildByTag(GameDialogue::kPlateTag)->getPositionX(), leftPlate);
}

TEST_F(GameDialogueTest, AnEntryWithoutLinesTellsTheDelegateAtOnce) {
    // Entry 8 is present but empty and 99 was never inserted; both must end the same way. The
    // extra frame would show a second call.
    for (int id : {8, 99}) {
        reader->calls = 0;
        GameDialogue* dialogue = open(id);
        stage.frame();
        EXPECT_EQ(reader->calls, 1) << id;
        EXPECT_EQ(line(dialogue), nullptr) << id;
        // The delegate here does not remove the popup, so the test does, before the next one is
        // added under the same tag.
        dialogue->removeFromParentAndCleanup(true);
    }
}

TEST_F(GameDialogueTest, WithoutADelegateTheLastLineStays) {
    GameDialogue* dialogue = open(7);
    dialogue->setGameDialogueDelegate(nullptr);
    // Four taps on three lines: two move on to the last line, and the other two find no delegate
    // and change nothing.
    for (int i = 0; i < 4; ++i)
        tap();
    EXPECT_EQ(dialogue->linesLeft(), 1u);
    EXPECT_NE(line(dialogue), nullptr);
    EXPECT_EQ(reader->calls, 0);
}

} // namespace
