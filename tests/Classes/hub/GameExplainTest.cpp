// The information panel's frame and text modes on a hub: the modal swallow, closing and the bars, the
// top-up shortcuts, the explanation page, the hero page and the announcement board.
#include "ExplainTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/records/Hero.h"

#include "engine/Director.h"
#include "engine/LabelProtocol.h"
#include "engine/ScrollView.h"
#include "engine/TouchDispatcher.h"

using namespace test_support;
using engine::Node;
using engine::Point;

namespace {

// Claims every touch at its priority and counts them.
struct Probe : engine::TouchDelegate {
    // Returning true claims the touch. Registered as swallowing, the probe then keeps it from
    // delegates with a higher priority number.
    bool ccTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class Target : public engine::Object {
public:
    void tapped(engine::Object*) { ++taps; }
    int taps = 0;
};

ReplyWriter headline(const std::string& name) {
    // The fields must be written in the order the headline decoder reads them: the name, one byte,
    // then fifteen 32-bit numbers. The 50 and 200 come back in the hero page's experience check.
    ReplyWriter w;
    w.str(name).i8(2);
    // level, exp, next, gold, coins, reputation, vip, vip exp, vip next, stamina, max, time, combat, rob, arena
    for (std::int32_t v : {12, 50, 200, 7, 8, 9, 3, 30, 100, 30, 120, 600, 999, 4, 6})
        w.i32(v);
    return w;
}

class GameExplainTest : public ExplainTest {
protected:
    void loadHero() {
        std::unique_ptr<ByteArray> message = headline("勇者").message();
        GameData::getInstance()->recv_Data_Headline(message.get(), 10100);
        ASSERT_NE(GameData::getInstance()->hero, nullptr);
    }
    GameExplain* openHero() {
        // The page is handed a raw pointer to the model's hero, so the record has to be loaded
        // first and stay alive while the panel is up.
        loadHero();
        return open(-129, [](GameExplain* p) {
            p->setfullScreen(true, true, true);
            // Asks for the three bars again on closing. A test may call setOriginal once more on
            // the open panel to replace these values.
            p->setOriginal(true, true, true);
            p->gameInit_HeroInformation(GameData::getInstance()->hero.get(), "");
        });
    }
    Node* heroCard(GameExplain* panel) {
        return at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kHeroCardTag});
    }
    Node* moneyButton(GameExplain* panel, int type) {
        // The row tag is offset by the type: 0 for gold, 1 for coins, 2 for fame.
        return at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kMoneyTag,
                          GameExplain::kMoneyRowTag + type, GameExplain::kSignButtonTag});
    }
};

TEST_F(GameExplainTest, APanelAt129BlocksTheScreenBelowButNotAPopupOrTheWaitOverlayOverIt) {
    // The control stands for the hub's own level: the hub swallows at -128 itself, so it steps aside.
    stage.director()->getTouchDispatcher()->removeDelegate(world);
    Target below;
    Button* control = Button::buttonWithFiles(&below, menu_selector(Target::tapped), nullptr, nullptr, nullptr, -128);
    // The button is made without pictures, so an empty node of 320 by 480 gives it an area to be
    // tapped.
    Node* face = Node::create();
    face->setContentSize(engine::Size(320, 480));
    control->setImageForState(face, Button::kStateNormal);
    control->setPosition(160, 240);
    world->getShowingForm()->addChild(control);
    stage.frame();
    tapButton(control);
    // Shows that the control reacts at all, so a count that stays at 1 later means the tap was
    // blocked and not that the button was dead.
    ASSERT_EQ(below.taps, 1) << "the control works without a panel";

    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit("", "", 1); });
    // The log is cleared before each tap, so the line looked for below can come from that tap
    // alone.
    engine::clearLogRecord();
    tapLater(control);
    EXPECT_EQ(below.taps, 1) << "the panel swallows the tap";
    EXPECT_TRUE(logged("GameExplain---->ccTouchBegan"));

    Probe popup;
    // Lower numbers are asked first, so -133 comes before the panel's -129, which in turn comes
    // before the control's -128.
    stage.director()->getTouchDispatcher()->addTargetedDelegate(&popup, -133, true);
    engine::clearLogRecord();
    stage.tap(Point(160, 240));
    stage.frame();
    EXPECT_EQ(popup.touches, 1) << "a popup over the panel gets its touch";
    EXPECT_FALSE(logged("GameExplain---->ccTouchBegan"));
    // The probe would otherwise compete for the next tap at the same point, and the dispatcher
    // would keep a pointer to a local.
    stage.director()->getTouchDispatcher()->removeDelegate(&popup);

    GameGc::show(10100);
    stage.frame();
    ASSERT_TRUE(GameGc::isShow());
    engine::clearLogRecord();
    stage.tap(Point(160, 240));
    stage.frame();
    EXPECT_FALSE(logged("GameExplain---->ccTouchBegan")) << "the wait overlay takes the touch first";
    // No reply arrives here, so the overlay is removed by hand. The panel must still be up after
    // the taps that others took.
    GameGc::disappear(10100, true);
    EXPECT_TRUE(panelUp());
    EXPECT_EQ(panel->getMenuHandlerPriorityAsRewrite(), -129);
}

TEST_F(GameExplainTest, TheCloseButtonRestoresTheValuesGivenToSetOriginalNotThoseBeforeTheOpening) {
    // Three different states are used: "111" before opening, "001" from setfullScreen and "010"
    // from setOriginal. The value after closing therefore tells which one was restored.
    setBars(true, true, true);
    GameExplain* panel = open(-129, [](GameExplain* p) {
        p->setfullScreen(false, false, true);
        p->setOriginal(false, true, false);
        p->setBundledVariate("one");
        p->gameInit("", "", 0.5f);
    });
    EXPECT_EQ(bars(), "001") << "setfullScreen shows the bars at once";
    tapButton(at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kCloseTag}));
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(bars(), "010");
    // One tap plays the click once; a second handler firing on the same tap would show here as 2.
    EXPECT_EQ(audioCalls("playEffect", "music/502.mp3"), 1);
}

TEST_F(GameExplainTest, TheConfirmButtonClosesLikeTheCloseButtonAndTheBoardCloseLeavesTheBars) {
    // The horn starts hidden and setOriginal asks for it, so "101" after the tap shows that the
    // confirm button applied those values.
    setBars(false, false, true);
    GameExplain* panel = open(-129, [](GameExplain* p) {
        p->setOriginal(true, false, true);
        p->gameInit("", "", 1);
    });
    tapButton(at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kExplainSureTag}));
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(bars(), "101");

    setBars(false, false, false);
    GameExplain* board = open(-129, [](GameExplain* p) {
        // Asks for the three bars while they are all hidden, so a close that applied these values
        // would read "111".
        p->setOriginal(true, true, true);
        p->gameInit_Announcement({});
    });
    Node* grey = at(board, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag});
    ASSERT_NE(grey, nullptr);
    EXPECT_NE(at(board, {GameExplain::kContentLayerTag, GameExplain::kPageBackgroundTag}), nullptr)
        << "an empty board still shows its frame";
    // The table node exists even with no entries, so an empty board is a list with zero children
    // and not a missing list.
    Node* list = at(grey, {GameExplain::kBoardListTag, GameExplain::kTableTag});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getChildrenCount(), 0u);
    tapButton(grey->getChildByTag(GameExplain::kBoardCloseTag));
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(bars(), "000") << "the board's close leaves the bars alone";
}

TEST_F(GameExplainTest, ALongExplanationScrollsAndOpensAtTheFirstParagraph) {
    GameExplain* panel = open(-129, [](GameExplain* p) {
        // Each call adds one paragraph, and gameInit then builds the page from them, so the texts
        // have to be given first.
        for (int i = 0; i < 40; ++i)
            p->setBundledVariate("第" + std::to_string(i) + "条规则：每天可以挑战十次，失败不消耗次数。");
        p->gameInit("", "", 1);
    });
    auto* scroll = dynamic_cast<engine::ScrollView*>(
        at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kListTag}));
    ASSERT_NE(scroll, nullptr);
    Node* table = scroll->getChildByTag(GameExplain::kTableTag);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getChildrenCount(), 40u);
    const float view = scroll->getViewSize().height;
    // Scrolling needs content taller than the view; without this the position checks below would
    // say nothing about where the list opens.
    EXPECT_GT(table->getContentSize().height, view) << "more text than fits";
    // The first paragraph's top is the view's top; the last one is below the view.
    const float viewTop = scroll->convertToWorldSpace(Point(0, view)).y;
    Node* first = table->getChildByTag(0);
    // The y axis points up, so a node's top edge lies at its own content height.
    const float firstTop = first->convertToWorldSpace(Point(0, first->getContentSize().height)).y;
    EXPECT_NEAR(firstTop, viewTop, 4.5f);
    Node* last = table->getChildByTag(39);
    // The last paragraph's top is compared with the view's bottom edge at y 0, so the whole
    // paragraph is out of sight.
    EXPECT_LT(last->convertToWorldSpace(Point(0, last->getContentSize().height)).y,
              scroll->convertToWorldSpace(Point(0, 0)).y);
    // Paragraphs go down in order.
    EXPECT_GT(table->getChildByTag(0)->getPositionY(), table->getChildByTag(1)->getPositionY());
}

TEST_F(GameExplainTest, TheHeroPageShowsThePlayersNumbers) {
    GameExplain* panel = openHero();
    EXPECT_EQ(bars(), "111");
    Node* card = heroCard(panel);
    ASSERT_NE(card, nullptr);
    auto text = [](Node* node) {
        auto* label = dynamic_cast<engine::LabelProtocol*>(node);
        return label ? label->getString() : std::string("<none>");
    };
    EXPECT_EQ(text(card->getChildByTag(GameExplain::kNameTag)), "勇者");
    ASSERT_NE(card->getChildByTag(GameExplain::kExpTag), nullptr);
    // The experience node is only checked to exist, so its numbers are read from the log line: 50
    // and 200 as written by headline.
    EXPECT_TRUE(logged("hero->expCur = 50 ,hero->expMax = 200"));
    EXPECT_NE(card->getChildByTag(GameExplain::kAccountTag), nullptr);
    for (int tag : {GameExplain::kMoneyTag, GameExplain::kNumsTag})
        EXPECT_NE(at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, tag}), nullptr) << tag;
    for (int type = 0; type < 3; ++type)
        EXPECT_NE(moneyButton(panel, type), nullptr) << type;
}

TEST_F(GameExplainTest, EachPlusButtonAndTheVipButtonOpenTopupAndCloseThePage) {
    struct Case {
        const char* name;
        // A function and not a node, because the button can be looked up only once that case's
        // panel is open.
        std::function<Node*(GameExplain*)> button;
        // Null skips the log check, as for the vip button, which has no type.
        const char* typeLine;
    };
    const Case cases[] = {
        {"gold +", [this](GameExplain* p) { return moneyButton(p, 0); }, "type = 0"},
        {"coins +", [this](GameExplain* p) { return moneyButton(p, 1); }, "type = 1"},
        {"fame +", [this](GameExplain* p) { return moneyButton(p, 2); }, "type = 2"},
        {"vip",
         [this](GameExplain* p) {
             return at(heroCard(p), {GameExplain::kVipTag, GameExplain::kPrivilegeTag});
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The topup flag and the counter outlive a case. With the flag still set the shortcut
        // would not open the screen again, as the next test shows.
        world->setTopup(false);
        topups = 0;
        engine::clearLogRecord();
        GameExplain* panel = openHero();
        // Replaces the values from openHero. The status bar is asked for here and still ends
        // hidden, while horn and menu follow the call, which gives "100".
        panel->setOriginal(true, true, false);
        tapLater(c.button(panel));
        EXPECT_EQ(topups, 1);
        EXPECT_TRUE(world->getTopup());
        EXPECT_FALSE(panelUp());
        EXPECT_EQ(bars(), "100") << "horn as given, no status bar, bottom menu as given";
        if (c.typeLine != nullptr) {
            EXPECT_TRUE(logged(c.typeLine));
        }
    }
}

TEST_F(GameExplainTest, AShortcutNeverOpensASecondTopupScreenAndClosesEitherWay) {
    // The screen is opened without the panel first, so the count stands at 1 and a second opening
    // would make it 2.
    world->gotoTopup();
    ASSERT_EQ(topups, 1);
    GameExplain* panel = openHero();
    tapLater(moneyButton(panel, 1));
    EXPECT_EQ(topups, 1) << "the open top-up screen stays the one";
    EXPECT_FALSE(panelUp());
}

TEST_F(GameExplainTest, ServerTextOnTheBoardShowsAsTextNotMarkup) {
    IntroduceStruct entry;
    // The headline is made of the tags the text renderer understands, around one visible character
    // and a colour.
    entry.headline = "<html><t>假<t/><c>255,0,0<c/><html/>";
    entry.content = "正文";
    GameExplain* board = open(-129, [&](GameExplain* p) { p->gameInit_Announcement({entry}); });
    Node* table = at(board, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kBoardListTag,
                             GameExplain::kTableTag});
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getChildrenCount(), 1u);
    Node* entryNode = table->getChildByTag(0);
    // The reference is the same headline with each "<" written as a full-width "＜", which the
    // renderer cannot take for a tag. Equal heights mean the board laid out the same kind of plain
    // text.
    Node* plainHeadline = GameExplain::create()->makeContentFrom("＜html>＜t>假＜t/>＜c>255,0,0＜c/>＜html/>", "正文",
                                                                 engine::Size(300, 0));
    EXPECT_FLOAT_EQ(entryNode->getContentSize().height, plainHeadline->getContentSize().height)
        << "the markup is shown as the characters it is made of";
}

} // namespace
