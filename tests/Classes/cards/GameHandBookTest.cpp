// The handbook opened from the home page through the hub: the star sections of the shipped tables, ownership
// by table id, the tabs, tables that cannot be read, the detail popups and one golden frame.
#include "CardsTestSupport.h"

#include "../SkeletonFramework/Kit/KitFiles.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Screen/NameColour.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "cards/GameHandBook.h"
#include "equipment/GameGoodsDetail.h"
#include "hub/GameHomePage.h"
#include "model/records/HomePageData.h"

#include "engine/Director.h"
#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "support/Golden.h"

#include <algorithm>

using namespace test_support;

namespace {

// The trailing slash is needed, because the frame's name is appended directly.
const std::string kGoldenDir = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/cards/golden/";

// Casting to the shared label interface reads every kind of label the handbook uses. A missing
// node gives "?", which none of the expected texts equals.
std::string labelText(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::LabelProtocol*>(node))
        return label->getString();
    return "?";
}

// Outlined labels are tried first because their text colour comes from a getter of their own. The
// last colour matches no expectation, so a missing label can't pass unnoticed.
engine::Color3B labelColour(engine::Node* node) {
    if (auto* outlined = dynamic_cast<LabelExtShadow*>(node))
        return outlined->getTextColor();
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node))
        return label->getColor();
    return engine::Color3B{1, 2, 3};
}

// The handbook is read through its node tree: a table holds one section per star, and each section
// has a header with a counter and a grid of icons. The helpers address icons by star and index, so
// the tests don't depend on where a section happens to lie. Taps go through the stage, which means
// covering popups and clipped areas count.
class GameHandBookTest : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        registerGameHandBookScreen();
        // The shipped tables are installed as packaged files one by one, which lets a test replace
        // a single table before it opens the screen.
        for (const char* table : GameHandBook::kFiles)
            files.packaged(table, test_support::KitFiles::read(test_support::kAssets + table));
    }

    GameHandBook* open() {
        world->gotoHandbook();
        stage.advance(0.5);
        return book();
    }
    GameHandBook* book() const { return dynamic_cast<GameHandBook*>(world->getScreen(screen_tag::GameHandBook)); }
    engine::Node* contentChild(int tag) const { return at(book(), {GameHandBook::kContentTag, tag}); }
    // Section tags start at the lowest star shown: 2 stars is tag 0 and 5 stars is tag 3. A star
    // without a section gives null.
    engine::Node* section(int star) const { return at(book()->table(), {star - 2}); }
    std::string counter(int star) const {
        return labelText(at(section(star), {GameHandBook::kSectionHeaderTag, GameHandBook::kHeaderCounterTag}));
    }
    engine::Node* icon(int star, int index) const { return at(section(star), {GameHandBook::kSectionTableTag, index}); }
    std::string name(int star, int index) const {
        return labelText(at(icon(star, index), {GameHandBook::kIconNameTag}));
    }
    // The names of one star's icons, in tag order.
    std::vector<std::string> names(int star) const {
        // Stops at the first missing tag, so it relies on icons being numbered from 0 without
        // gaps.
        std::vector<std::string> all;
        for (int i = 0; icon(star, i) != nullptr; ++i)
            all.push_back(name(star, i));
        return all;
    }
    // The sections present, from the table's top down, by star.
    std::vector<int> starsTopDown() const {
        std::vector<std::pair<float, int>> placed;
        // Stars without a section are skipped, so the result tells which sections exist as well as
        // their order.
        for (int star = 2; star <= 5; ++star)
            if (engine::Node* s = section(star))
                placed.emplace_back(-s->getPositionY(), star);
        // Positions were stored negated, so an ascending sort puts the highest section first.
        std::sort(placed.begin(), placed.end());
        std::vector<int> stars;
        for (const auto& [y, star] : placed)
            stars.push_back(star);
        return stars;
    }
    void tapTopTab(int type) {
        stage.advance(0.5);
        tapButton(at(contentChild(GameHandBook::kTopTabsTag), {type}));
    }
    // Second tabs are items of a scrolling menu and have to be fetched from it; the top tabs are
    // plain children found by type.
    void tapSecondTab(int index) {
        stage.advance(0.5);
        tapRow(book()->secondTabs()->getMenuItems(index));
    }
    void tapIcon(int star, int index) { tapTableRow(icon(star, index)); }
    // All three bars are compared at once, so a bar left visible by mistake fails just like a
    // missing one.
    bool barsAre(bool horn, bool headline, bool operation) const {
        auto shown = [&](int tag) { return at(world, {GameWorld::kFormLayerTag, tag})->isVisible(); };
        return shown(GameWorld::kHornFormTag) == horn && shown(GameWorld::kHeadLineFormTag) == headline &&
               shown(GameWorld::kOperationFormTag) == operation;
    }
};

TEST_F(GameHandBookTest, TheHomePageOpensItAndItsCloseGoesBack) {
    registerGameHomePageScreen();
    // A player past the tutorial: the home page's entry starts no chapter over the town.
    Loginsrv finished = record();
    finished.guideStep = 27;
    saveRecord(finished);
    HomePageData home;
    world->gotoHomePage(&home, 45, false);
    stage.advance(0.5);
    auto* page = dynamic_cast<GameHomePage*>(world->getScreen(screen_tag::GameHomePage));
    ASSERT_NE(page, nullptr);
    // The joint unfolds the menus; then the portrait row's second button, where it shows.
    tapButton(at(page, {GameHomePage::kContentTag, GameHomePage::kJointTag}));
    stage.advance(0.5);
    tapButton(at(page, {GameHomePage::kContentTag, GameHomePage::kPortraitRowTag, 1, 1}));
    stage.advance(0.5);

    ASSERT_NE(book(), nullptr);
    // The hub keeps a flag of its own for the open handbook; it must go up with the screen and
    // down again on closing.
    EXPECT_TRUE(world->getHandbook());
    EXPECT_EQ(book()->getType(), 0);
    EXPECT_EQ(book()->getTypeMini(), 0);
    // The headline bar is the one that is hidden while the handbook is open.
    EXPECT_TRUE(barsAre(true, false, true));
    EXPECT_EQ(book()->getScale(), 1.0f) << "zoomed in";
    EXPECT_TRUE(sent.empty()) << "the handbook asks the server nothing";

    tapButton(at(contentChild(GameHandBook::kTitleTag), {GameHandBook::kCloseTag}));
    stage.frame();
    EXPECT_EQ(book(), nullptr);
    EXPECT_FALSE(world->getHandbook());
    // Closing brings the home page back on the hub without any request to the server.
    EXPECT_NE(world->getScreen(screen_tag::GameHomePage), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameHandBookTest, TheShippedTablesShowByStar) {
    ASSERT_NE(open(), nullptr);
    // The heroes have no 2-star card, and their 1- and 6-star rows never show.
    EXPECT_EQ(starsTopDown(), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(names(5), (std::vector<std::string>{"青锋", "赤焰"}));
    EXPECT_EQ(names(4), (std::vector<std::string>{"白羽", "玄甲"}));
    EXPECT_EQ(names(3), (std::vector<std::string>{"紫烟", "石牙"}));
    // Owned cards first, then the table's total for that star. No cards are loaded here, so the
    // first number is zero.
    EXPECT_EQ(counter(5), "00 / 02");
    // The table hangs from the view's top.
    engine::ScrollView* view = book()->scroll();
    const float height = book()->table()->getContentSize().height;
    // An offset of view height minus table height puts the table's top edge at the view's top. An
    // offset of 0 would line up the bottom edges instead and open a long table at its end.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->getViewSize().height - height);

    // The monsters have 2-star cards: their section comes last.
    tapSecondTab(1);
    // Changing the second tab swaps the table only; the top tab stays where it was.
    EXPECT_EQ(book()->getTypeMini(), 1);
    EXPECT_EQ(starsTopDown(), (std::vector<int>{5, 4, 3, 2}));
    EXPECT_EQ(names(2), (std::vector<std::string>{"山魈", "狼妖"}));
    EXPECT_EQ(names(3), (std::vector<std::string>{"树精", "石像"}));

    // An item table always shows all four stars, an empty one with its counter at zero.
    tapTopTab(1);
    tapSecondTab(1);
    EXPECT_EQ(starsTopDown(), (std::vector<int>{5, 4, 3, 2}));
    EXPECT_EQ(counter(5), "00 / 00");
    // The empty section has a header but not a single icon.
    EXPECT_EQ(icon(5, 0), nullptr);
    EXPECT_EQ(names(4), std::vector<std::string>{"玉坠"});
    tapSecondTab(3);
    EXPECT_EQ(names(5), std::vector<std::string>{"倚天"}) << "the 1-star weapon never shows";
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameHandBookTest, OwnershipGoesByTableId) {
    // Owned: the hero 1003 (card id 11), the monster 2002, the helmet 30003 (item id 501).
    loadCards({{.cid = 11, .tableId = 1003, .name = "其他名字"}, {.cid = 12, .tableId = 2002}});
    loadItems({{.gid = 501, .tableId = 30003}});
    // The records are in place before the screen opens. Their card and item ids (11, 12, 501)
    // differ from the table ids, so a lookup by the wrong id would count nothing.
    ASSERT_NE(open(), nullptr);
    // Hero 1003 is the first of the two 4-star heroes: one owned of two, while the 5-star counter
    // stays at zero.
    EXPECT_EQ(counter(4), "01 / 02");
    EXPECT_EQ(counter(5), "00 / 02");
    EXPECT_EQ(name(4, 0), "白羽") << "the table's name, not the owned card's";
    // An owned entry has its name in the colour of its star; the one beside it, not owned, stays
    // white.
    EXPECT_EQ(labelColour(at(icon(4, 0), {GameHandBook::kIconNameTag})), screen_kit::starColour(4));
    EXPECT_EQ(labelColour(at(icon(4, 1), {GameHandBook::kIconNameTag})), (engine::Color3B{255, 255, 255}));
    tapSecondTab(1);
    EXPECT_EQ(counter(2), "01 / 02");
    tapTopTab(1);
    // Helmets are the first item table, and the item's table id is matched there just as a card's
    // is among the cards.
    EXPECT_EQ(counter(4), "01 / 01");
    EXPECT_EQ(counter(3), "00 / 01");
}

TEST_F(GameHandBookTest, TabsAndTheCloseSoundOnlyWithTheSwitchOn) {
    // The screen is opened anew in each round, because the round before ended by closing it.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        world->setSound(on);
        ASSERT_NE(open(), nullptr);
        // Drops whatever opening the screen has played, so that the counts start from the first
        // tap.
        engine::AudioEngine::getInstance()->clearCalls();
        tapSecondTab(1);
        EXPECT_EQ(audioCalls("playEffect", "music/501.mp3"), on ? 1 : 0);
        // The top tab sounds, and so does its first table being chosen.
        tapTopTab(2);
        // The count is cumulative: one from the second tab before, one from the top tab and one
        // from its first table being selected make three.
        EXPECT_EQ(audioCalls("playEffect", "music/501.mp3"), on ? 3 : 0);
        tapButton(at(contentChild(GameHandBook::kTitleTag), {GameHandBook::kCloseTag}));
        // Closing has a sound file of its own, so it is counted apart from the tabs.
        EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), on ? 1 : 0);
    }
}

TEST_F(GameHandBookTest, ATopTabAlwaysStartsAtItsFirstTable) {
    ASSERT_NE(open(), nullptr);
    const struct {
        int type;
        int tabs;
        const char* firstName; // a 2-star entry of the tab's first table, or a 3-star for the heroes
        // The order 1, 2, 0 makes each tap a real change of tab, since the screen opens on 0 and
        // no type follows itself.
        int star;
    } cases[] = {{1, 6, "布冠", 2}, {2, 3, "小还丹", 2}, {0, 2, "紫烟", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Moves off the first table beforehand; otherwise a tab that failed to reset would look
        // correct.
        tapSecondTab(1);
        ASSERT_EQ(book()->getTypeMini(), 1);
        tapTopTab(c.type);
        EXPECT_EQ(book()->getType(), c.type);
        EXPECT_EQ(book()->getTypeMini(), 0);
        ScrollMenu* tabs = book()->secondTabs();
        EXPECT_EQ(tabs->getContentLayer()->getChildrenCount(), static_cast<unsigned int>(c.tabs));
        // The menu's highlight has to move back with the table, or the selected tab and the list
        // would disagree.
        EXPECT_EQ(tabs->getMenuItemSelected(), 0);
        EXPECT_EQ(name(c.star, 0), c.firstName);
    }
}

TEST_F(GameHandBookTest, ItOpensOnTheTabItIsGiven) {
    const struct {
        int given;
        int type;
        unsigned int tabs;
        // Null for the heroes, who have no 2-star section at all. The values 7 and -1 lie outside
        // the tabs and must fall back to them.
        const char* first; // of the 2-star section
    } cases[] = {{1, 1, 6, "布冠"}, {2, 2, 3, "小还丹"}, {7, 0, 2, nullptr}, {-1, 0, 2, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        GameHandBook* screen = GameHandBook::create();
        // Built without the hub, since `gotoHandbook` takes no tab to start on.
        ASSERT_TRUE(screen->gameInit(static_cast<char>(c.given)));
        EXPECT_EQ(screen->getType(), c.type);
        EXPECT_EQ(screen->secondTabs()->getContentLayer()->getChildrenCount(), c.tabs);
        // The list shows the tab's own first table, so a tap finds the entry it shows.
        engine::Node* twoStars = at(screen->table(), {0});
        // Checks the section both ways: it must exist for the item tabs and be absent for the
        // heroes.
        EXPECT_EQ(twoStars != nullptr, c.first != nullptr);
        if (c.first != nullptr) {
            EXPECT_EQ(labelText(at(twoStars, {GameHandBook::kSectionTableTag, 0, GameHandBook::kIconNameTag})),
                      c.first);
        }
    }
}

TEST_F(GameHandBookTest, ATableThatCannotBeReadLeavesItsTabEmptyAndTheOthersInPlace) {
    // Two ways to fail: this file is empty, and the next one has rows but none of the expected
    // columns. Both are replaced before the screen opens.
    files.packaged("text/necklace.csv", "");
    files.packaged("text/heroHandBook.csv", "nothing,like\r\na,table\r\n");
    ASSERT_NE(open(), nullptr);
    // Two, six and three are the full numbers of tables, so a failed one keeps an empty place.
    // Dropping it would shift every later tab onto its neighbour's table.
    EXPECT_EQ(book()->cards().size(), 2u);
    EXPECT_EQ(book()->equipment().size(), 6u);
    EXPECT_EQ(book()->props().size(), 3u);
    // With no hero left to show, sections 3 to 5 are still there and the 2-star one is still
    // missing: for heroes the set is fixed and does not depend on the rows read.
    EXPECT_EQ(starsTopDown(), (std::vector<int>{5, 4, 3}));
    for (int star : {3, 4, 5})
        EXPECT_EQ(counter(star), "00 / 00") << star;
    tapTopTab(1);
    tapSecondTab(1);
    EXPECT_EQ(starsTopDown(), (std::vector<int>{5, 4, 3, 2}));
    for (int star = 2; star <= 5; ++star)
        EXPECT_EQ(counter(star), "00 / 00") << star;
    tapSecondTab(2);
    EXPECT_EQ(names(5), std::vector<std::string>{"龙纹戒"}) << "the rings stay on their own tab";
}

TEST_F(GameHandBookTest, AnIconOpensItsReadOnlyDetailPopup) {
    ASSERT_NE(open(), nullptr);
    tapIcon(4, 1);
    auto* card = panelOnHub<GameCardsDetail>();
    ASSERT_NE(card, nullptr);
    // No cards are loaded in this test, so the popup's record comes from the handbook's table and
    // not from one the player owns.
    EXPECT_EQ(card->getPTO()->tableId, 1004);
    EXPECT_EQ(card->getPTO()->nickName, "玄甲");
    EXPECT_EQ(card->getMenuHandlerPriorityAsRewrite(), GameHandBook::kPopupPriority);
    EXPECT_EQ(card->getChannel(), 1);
    // Either no button or a grey one is accepted; what matters is that no operation can be started
    // from here.
    for (int code = 0; code < 4; ++code) {
        auto* button = dynamic_cast<Button*>(card->operationButton(code));
        EXPECT_TRUE(button == nullptr || button->isDisabled()) << code;
    }
    EXPECT_TRUE(barsAre(true, false, true));
    // The popup covers the handbook: a tap where an icon lies opens nothing more.
    tapIcon(5, 0);
    // Still one popup: the tap was taken by the popup on top and did not reach the icon beneath.
    EXPECT_EQ(world->getShowingExtForm()->getChildrenCount(), 1u);
    stage.advance(0.5);
    tapButton(at(card, {GameCardsDetail::kContentTag, GameCardsDetail::kTitleTag, GameCardsDetail::kCloseTag}));
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), nullptr);

    tapTopTab(2);
    tapSecondTab(1);
    tapIcon(5, 0);
    auto* item = panelOnHub<GameGoodsDetail>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getMenuHandlerPriorityAsRewrite(), GameHandBook::kPopupPriority);
    auto* change = dynamic_cast<Button*>(item->operationButton(GameGoodsDetail::kChangeTag));
    ASSERT_NE(change, nullptr);
    // The item popup keeps its change button but disables it, which makes it read-only like the
    // card's.
    EXPECT_TRUE(change->isDisabled());
    EXPECT_NE(at(item, {GameGoodsDetail::kContentTag, GameGoodsDetail::kTitleTag}), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameHandBookTest, IconsTakeTapsWhereTheListShowsThem) {
    ASSERT_NE(open(), nullptr);
    tapSecondTab(1);
    // The top section sits far above its own height over the bottom bar: its icons still take taps.
    ASSERT_GT(icon(5, 0)->convertToWorldSpaceAR(engine::Point()).y, 79 + section(5)->getContentSize().height);
    tapIcon(5, 0);
    ASSERT_NE(panelOnHub<GameCardsDetail>(), nullptr);
    EXPECT_EQ(panelOnHub<GameCardsDetail>()->getPTO()->nickName, "火麒麟");
    // Closed directly so that the next tap is not swallowed by this popup.
    panelOnHub<GameCardsDetail>()->onCloseCallback(nullptr);
    ASSERT_EQ(panelOnHub<GameCardsDetail>(), nullptr);
    // At the table's top the 3-star monsters lie under the hub's bottom bar, outside the list.
    engine::Node* hidden = icon(3, 0);
    // Together the two checks place the icon on the screen but under the bar, so the refused tap
    // is down to the clipping and not to a point off the stage.
    ASSERT_LT(hidden->convertToWorldSpaceAR(engine::Point()).y, 79);
    ASSERT_GT(hidden->convertToWorldSpaceAR(engine::Point()).y, 0);
    tapIcon(3, 0);
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), nullptr);
    // A drag that starts on an icon scrolls the list and opens nothing; scrolled up, the icon takes taps.
    stage.advance(0.5);
    // The drag starts exactly on an icon: it must turn into a scroll instead of counting as a tap
    // when released.
    const engine::Point from = icon(4, 0)->convertToWorldSpaceAR(engine::Point());
    const float before = book()->scroll()->getContentOffset().y;
    stage.drag(from, from + engine::Point(0, 120));
    // Gives the scrolling time to settle before positions are read again.
    stage.advance(1.0);
    EXPECT_GT(book()->scroll()->getContentOffset().y, before);
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), nullptr);
    // The icon has to clear the bar by 30 points, so its centre lies well inside the list when it
    // is tapped. The same node can be checked again because scrolling moves the table without
    // rebuilding it.
    ASSERT_GT(hidden->convertToWorldSpaceAR(engine::Point()).y, 79 + 30);
    tapIcon(3, 0);
    ASSERT_NE(panelOnHub<GameCardsDetail>(), nullptr);
    EXPECT_EQ(panelOnHub<GameCardsDetail>()->getPTO()->nickName, "树精");
}

TEST_F(GameHandBookTest, AHugeTableShowsWhole) {
    std::string text = "mcID,nickName,star\r\n";
    // Stars run 2, 3, 4, 5 in turn, so 2000 rows give 500 for each star. The 2-star rows are those
    // whose id is a multiple of 4, and the last of them, index 499, is 4 * 499 = 1996.
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i) + ",名" + std::to_string(i) + "," + std::to_string(2 + i % 4) + "\r\n";
    files.packaged("text/heroHandBook.csv", text);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(starsTopDown(), (std::vector<int>{5, 4, 3, 2}));
    for (int star = 2; star <= 5; ++star)
        EXPECT_EQ(counter(star), "00 / 500") << star;
    EXPECT_EQ(name(2, 499), "名1996") << "ascending table id";
    // Index 499 is the last icon: nothing is cut off and nothing is added.
    EXPECT_EQ(icon(2, 500), nullptr);
}

// Runs on the same shipped tables as the tests above, with placeholder art switched on so that the
// stored frame has stable sizes.
class GameHandBookGoldenTest : public GameHandBookTest {
protected:
    void SetUp() override {
        GameHandBookTest::SetUp();
        stage.director()->setPlaceholderArtEnabled(true);
        engine::PlaceholderSizes sizes;
        std::string error;
        // Stops the set-up with the loader's message when the sizes can't be read; a comparison
        // without them would only produce a confusing picture difference.
        ASSERT_TRUE(engine::loadPlaceholderSizes(std::string(KESTREL_SOURCE_DIR) + "/assets/placeholder-sizes.txt",
                                                 sizes, error))
            << error;
        engine::setPlaceholderSizes(std::move(sizes));
        // One hero owned in each of two sections, so the frame shows owned and missing entries
        // side by side.
        loadCards({{.cid = 11, .tableId = 1001}, {.cid = 12, .tableId = 1004}});
    }
    void TearDown() override {
        // The sizes are set for the whole engine, not for this stage, so they are emptied again to
        // keep them out of later tests.
        engine::setPlaceholderSizes({});
        GameHandBookTest::TearDown();
    }
};

TEST_F(GameHandBookGoldenTest, TheHandbook) {
    GameHandBook* screen = GameHandBook::create();
    ASSERT_TRUE(screen->gameInit(0));
    // A scene of its own keeps the hub's bars out of the picture. The plain background sits at -1,
    // behind the handbook.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{30, 30, 40, 255}), -1);
    scene->addChild(screen);
    stage.run(scene);
    // Half a virtual second passes before the frame is drawn, so the comparison is made at a fixed
    // moment.
    stage.advance(0.5);
    stage.director()->drawFrame();
    test_support::expectMatchesGolden(*stage.director()->getFrameBuffer(), kGoldenDir + "handbook.png");
}

} // namespace
