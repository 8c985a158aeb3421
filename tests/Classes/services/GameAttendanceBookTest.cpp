// The sign-in book opened by the hub on a book from a 10210 reply: claimable rows first, stamps, the
// ranking tab's plates and money rewards, the tab badges, the model's 10211 updates redrawing it on tab 0,
// and updates or books that are cut, lying or short leaving the screen and the model as they were.
#include "../hub/HomePageTestSupport.h"

#include "services/GameAttendanceBook.h"

#include "hub/GameHomePage.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "model/GameData.h"
#include "model/records/AttendanceBook.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace test_support;

namespace {

using Book = GameAttendanceBook;

// An istaus of 1 counts as claimable: it sorts first and adds to the tab's badge. Both 1 and 2
// show the completed stamp, while 0 hides the stamp. An entry may have no rewards at all.
struct Entry {
    int rid;
    int istaus;
    int rewards = 1;
};

struct Tab {
    int kind;
    std::vector<Entry> entries;
};

// A 10210 body; tab kind 2 adds money and experience after each entry.
ReplyWriter bookReply(int login, int signIn, int ranking, const std::vector<Tab>& tabs) {
    // The login and sign-in counters take one byte each and the ranking four, followed by the
    // number of tabs. Updates send the counters in the same order.
    ReplyWriter w;
    w.i8(login).i8(signIn).i32(ranking).i8(static_cast<int>(tabs.size()));
    for (const Tab& tab : tabs) {
        w.i8(tab.kind).i8(static_cast<int>(tab.entries.size()));
        for (const Entry& e : tab.entries) {
            // Both strings contain the id, so a check can tell which entry and which of its two
            // texts a plate shows.
            w.i32(e.rid).str("第" + std::to_string(e.rid) + "天").str("名次" + std::to_string(e.rid)).i8(e.istaus);
            w.i8(e.rewards);
            // Amounts rise by 100, so an entry's first reward is 100 and its second 200.
            for (int k = 0; k < e.rewards; ++k)
                w.reward(1, "金币", 100 * (k + 1));
            if (tab.kind == 2)
                w.i32(500 + e.rid).i32(60 + e.rid);
        }
    }
    return w;
}

std::vector<Tab> threeTabs() {
    // The login tab is out of order on purpose: 5, 9, 3, 7 must show as 7, 9, 3, 5. Only that tab
    // has claimable entries, two of them, so the other badges stay hidden.
    return {{0, {{5, 2}, {9, 1}, {3, 0}, {7, 1}}}, {1, {{1, 0}, {2, 2}}}, {2, {{40, 2, 0}, {41, 0}}}};
}

class GameAttendanceBookTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        // Placeholder art, so a stamp tells which picture it shows.
        stage.director()->setPlaceholderArtEnabled(true);
        registerGameAttendanceBookScreen();
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        // Supplies the hero's currencies that the book's header shows.
        deliver(10100, headline(HeroBytes{}));
    }
    void open(const std::vector<Tab>& tabs = threeTabs()) {
        deliver(10210, bookReply(3, 4, 120, tabs));
        // Sound is switched on because some tests count the effects that a tap plays.
        world->setSound(true);
        world->gotoAttendanceBook(GameData::getInstance()->attendanceBook.get());
        stage.advance(0.2);
        sent.clear();
    }
    Book* book() const { return world->openScreen<Book>(); }
    engine::Node* content() const { return at(book(), {Book::kContentTag}); }
    // Null when the table has no cell at that index, which the test with a missing tab depends on.
    engine::Node* row(unsigned int i) const {
        engine::TableViewCell* cell = book()->table()->cellAtIndex(i);
        return cell ? cell->getChildByTag(Book::kRowTag) : nullptr;
    }
    std::string rid(unsigned int i) const { return textOf(at(row(i), {Book::kRidTag})); }
    // The number of rows comes from the book's data source, so a cell that is missing shows up as
    // a wrong list instead of a shorter one.
    std::vector<std::string> rids() const {
        std::vector<std::string> out;
        for (unsigned int i = 0; i < book()->numberOfCellsInTableView(book()->table()); ++i)
            out.push_back(rid(i));
        return out;
    }
    std::string countLine() const { return textOf(at(content(), {Book::kPanelTag, Book::kCountLineTag})); }
    // The badge of a tab on its normal and its selected image: "" when hidden on both.
    std::string badge(int tab) const {
        ScrollButton* item = book()->tabs()->getMenuItems(tab);
        std::string shown[2];
        int i = 0;
        for (unsigned int state : {ScrollButton::kStateNormal, ScrollButton::kStatePressed}) {
            engine::Node* b = at(item->imageForState(state), {Book::kBadgeTag});
            shown[i++] = b->isVisible() ? textOf(b->getChildByTag(Book::kBadgeDigitsTag)) : "";
        }
        EXPECT_EQ(shown[0], shown[1]);
        return shown[0];
    }
    static std::string nameOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
    void tapTab(int tab) { tapRow(book()->tabs()->getMenuItems(tab)); }
};

TEST_F(GameAttendanceBookTest, OpensOnTheLoginTabWithClaimableRowsFirst) {
    open();
    ASSERT_NE(book(), nullptr);
    EXPECT_EQ(book()->getTag(), 33);
    EXPECT_EQ(book()->getForGui(), 0);
    EXPECT_EQ(book()->tabs()->getMenuItemSelected(), 0);
    EXPECT_EQ(countLine(), "已累计登录 3 天");
    // Claimable 7 and 9 first whatever their ids, then the rest by id.
    EXPECT_EQ(rids(), (std::vector<std::string>{"7", "9", "3", "5"}));
    struct Case {
        unsigned int index;
        bool stamp;
        const char* picture;
    };
    // Index 0 is entry 7 in state 1, index 2 is entry 3 in state 0 and index 3 is entry 5 in state
    // 2. The hidden stamp has its picture set all the same.
    for (const Case& c : {Case{0, true, "completed"}, Case{2, false, "unfinished"}, Case{3, true, "completed"}}) {
        SCOPED_TRACE(c.index);
        engine::Node* stamp = at(row(c.index), {Book::kStampTag});
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->isVisible(), c.stamp);
        EXPECT_FLOAT_EQ(stamp->getRotation(), -20);
        EXPECT_NE(nameOf(stamp).find(c.picture), std::string::npos) << nameOf(stamp);
    }
    EXPECT_EQ(textOf(at(row(0), {Book::kTitlePlateTag, Book::kPlateTextTag})), "第7天");
    EXPECT_FALSE(at(row(0), {Book::kSidePlateTag})->isVisible());
    engine::Node* icon = at(row(0), {Book::kStripTag})->getChildren().at(0);
    EXPECT_EQ(textOf(icon->getChildByTag(Book::kIconNameTag)), "金币");
    EXPECT_EQ(textOf(icon->getChildByTag(Book::kIconCountTag)), "X100");
    // Currencies: the second one (48000) at tag 1, the first (150) at tag 2.
    engine::Node* header = at(content(), {Book::kTitleTag, Book::kHeaderTag});
    EXPECT_EQ(textOf(at(header, {Book::kGameCoinsTag, 1})), "48000");
    EXPECT_EQ(textOf(at(header, {Book::kGoldCoinsTag, 1})), "150");
    // Entries 7 and 9 are claimable; entry 5 is in state 2 and does not count.
    EXPECT_EQ(badge(0), "2");
    EXPECT_EQ(badge(1), "");
    EXPECT_EQ(badge(2), "");
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameAttendanceBookTest, TheListRunsFromUnderTheContentUpToTheCountLine) {
    open();
    const engine::Size size = content()->getContentSize();
    engine::Node* title = at(content(), {Book::kTitleTag});
    // The title's position is its lower edge, and its top stands 20 above the content.
    EXPECT_FLOAT_EQ(title->getPositionY() + title->getContentSize().height, size.height + 20);
    engine::Node* panel = at(content(), {Book::kPanelTag});
    EXPECT_FLOAT_EQ(panel->getContentSize().height, title->getPositionY() - 60 + 20);
    // The content's width cancels out: 320 - 28 leaves a panel 292 wide whatever the screen.
    EXPECT_FLOAT_EQ(panel->getContentSize().width, size.width - 28 - (size.width - 320));
    engine::Node* line = at(panel, {Book::kCountLineTag});
    // The line is placed by its upper edge, so its lower one is a full height below its position.
    const float lineBottom = line->getPositionY() - line->getContentSize().height;
    EXPECT_FLOAT_EQ(line->getPositionY(), panel->getContentSize().height - 12);
    engine::Node* list = at(content(), {Book::kListTag});
    EXPECT_FLOAT_EQ(list->getPositionY(), -24);
    // The list's upper edge reaches 8 past the lower edge of the count line.
    EXPECT_FLOAT_EQ(list->getPositionY() + list->getContentSize().height, lineBottom + 8);
    EXPECT_EQ(book()->table()->getViewSize().height, list->getContentSize().height);
    EXPECT_FLOAT_EQ(row(0)->getContentSize().width, Book::kCellWidth);
    EXPECT_FALSE(book()->tabs()->getClipsToBounds()) << "the badges reach over the tabs";
}

TEST_F(GameAttendanceBookTest, TheRankingTabShowsBothPlatesAndTheMoneyRewards) {
    open();
    tapTab(2);
    EXPECT_EQ(audioCalls("playEffect", "music/501.mp3"), 1);
    EXPECT_EQ(book()->getSelectAD(), 2);
    EXPECT_EQ(book()->getForGui(), 2);
    EXPECT_EQ(countLine(), "当前排名 120");
    EXPECT_EQ(rids(), (std::vector<std::string>{"40", "41"}));
    // On this tab the side plate takes the entry's first text and the title plate its second. The
    // other tabs hide the side plate and show the first text on the title plate.
    EXPECT_EQ(textOf(at(row(0), {Book::kSidePlateTag, Book::kPlateTextTag})), "第40天");
    EXPECT_TRUE(at(row(0), {Book::kSidePlateTag})->isVisible());
    EXPECT_EQ(textOf(at(row(0), {Book::kTitlePlateTag, Book::kPlateTextTag})), "名次40");
    // Entry 40 has no rewards of its own: only the money and the experience, names and counts shown.
    const auto& icons = at(row(0), {Book::kStripTag})->getChildren();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(textOf(icons[0]->getChildByTag(Book::kIconNameTag)), "金币");
    // 500 + 40, from the money that follows the entry in a tab of kind 2.
    EXPECT_EQ(textOf(icons[0]->getChildByTag(Book::kIconCountTag)), "X540");
    EXPECT_EQ(textOf(icons[1]->getChildByTag(Book::kIconNameTag)), "经验");
    EXPECT_TRUE(icons[1]->getChildByTag(Book::kIconCountTag)->isVisible());
    // Icons sit one frame and a gap apart.
    const float width = icons[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(icons[1]->getPositionX() - icons[0]->getPositionX(), width + 8);

    tapTab(1);
    EXPECT_EQ(countLine(), "已累计签到 4 次");
    EXPECT_EQ(rids(), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(at(row(0), {Book::kSidePlateTag})->isVisible());
    EXPECT_EQ(textOf(at(row(0), {Book::kTitlePlateTag, Book::kPlateTextTag})), "第1天");
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameAttendanceBookTest, BadgesCountClaimableEntriesUpTo99) {
    struct Case {
        int claimable;
        std::string shown;
    };
    // The digits stop at 99 while tabCounts keeps the real number: 120 claimable entries show "99"
    // but count as 120. With 0 the badge is hidden.
    for (const Case& c : {Case{0, ""}, Case{1, "1"}, Case{99, "99"}, Case{120, "99"}}) {
        SCOPED_TRACE(c.claimable);
        std::vector<Entry> entries;
        for (int i = 0; i < c.claimable; ++i)
            entries.push_back({i + 1, 1, 0});
        // An entry in state 2 that must not be counted. It also keeps the tab from being empty in
        // the case of 0.
        entries.push_back({500, 2, 0});
        open({{0, {}}, {1, entries}});
        EXPECT_EQ(badge(1), c.shown);
        EXPECT_EQ(book()->tabCounts()[1], c.claimable);
        // The book has no ranking tab: its list is empty and it has no badge.
        EXPECT_EQ(badge(2), "");
        tapTab(2);
        EXPECT_EQ(book()->numberOfCellsInTableView(book()->table()), 0u);
        EXPECT_EQ(book()->table()->cellAtIndex(0), nullptr);
    }
}

TEST_F(GameAttendanceBookTest, AnUpdateRedrawsOnTheLoginTab) {
    open();
    tapTab(1);
    GameGc::show(10211);
    // Tab 0, login 6, sign-in 5, ranking 80, then entry 3 now in state 1. The test stands on tab 1
    // beforehand, so being on tab 0 afterwards is the redraw's doing.
    deliver(10211, ReplyWriter().i8(0).i8(6).i8(5).i32(80).i32(3).i8(1));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(book()->getForGui(), 0);
    EXPECT_EQ(book()->tabs()->getMenuItemSelected(), 0);
    EXPECT_EQ(countLine(), "已累计登录 6 天");
    // Entry 3 became claimable: it moves up among the claimable ones by id.
    EXPECT_EQ(rids(), (std::vector<std::string>{"3", "7", "9", "5"}));
    EXPECT_TRUE(at(row(0), {Book::kStampTag})->isVisible());
    EXPECT_EQ(badge(0), "3");

    // A ranking update carries no counters; it still redraws on tab 0.
    tapTab(2);
    // Only the tab, the id and the state, so the login count of 6 and the ranking of 80 from the
    // update before must survive it.
    deliver(10211, ReplyWriter().i8(2).i32(41).i8(1));
    EXPECT_EQ(book()->getForGui(), 0);
    EXPECT_EQ(badge(2), "1");
    EXPECT_EQ(countLine(), "已累计登录 6 天");
    const AttendanceBook& model = *GameData::getInstance()->attendanceBook;
    EXPECT_EQ(model.rankingCur, 80);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameAttendanceBookTest, CutOrLyingUpdatesLeaveTheBookAsItWas) {
    open();
    tapTab(1);
    const std::vector<std::string> before = rids();
    // The last of these is complete and fails only by its tab. All three carry a login count of 9,
    // so a counter stored before the reply was checked would show in loginCur, which has to stay
    // 3.
    const ReplyWriter replies[] = {
        ReplyWriter().i8(0).i8(9).i8(9),                     // cut inside the counters
        ReplyWriter().i8(0).i8(9).i8(9).i32(9).i32(2),       // cut before the state
        ReplyWriter().i8(7).i8(9).i8(9).i32(9).i32(2).i8(1), // a tab the book lacks
    };
    for (const ReplyWriter& reply : replies) {
        GameGc::show(10211);
        deliver(10211, reply);
        EXPECT_FALSE(GameGc::isShow());
        // Staying on tab 1 is the sign that no redraw took place, as an accepted update goes back
        // to tab 0.
        EXPECT_EQ(book()->getForGui(), 1);
        EXPECT_EQ(rids(), before);
        EXPECT_EQ(countLine(), "已累计签到 4 次");
        EXPECT_EQ(GameData::getInstance()->attendanceBook->loginCur, 3);
    }
    // An id the tab lacks changes no entry, but the counters and the redraw still come.
    deliver(10211, ReplyWriter().i8(1).i8(8).i8(8).i32(8).i32(99).i8(1));
    EXPECT_EQ(book()->getForGui(), 0);
    EXPECT_EQ(badge(1), "");
    EXPECT_EQ(countLine(), "已累计登录 8 天");
}

TEST_F(GameAttendanceBookTest, ANewBookWhileOpenIsTheOneShown) {
    open();
    // A cut book keeps the old one.
    deliver(10210, bookReply(1, 1, 1, {{0, {{60, 1}}}}), 20);
    // Tapping the tab lists the entries from the model again, so a half-read book would show here.
    tapTab(0);
    EXPECT_EQ(rids(), (std::vector<std::string>{"7", "9", "3", "5"}));
    deliver(10210, bookReply(1, 2, 3, {{0, {{60, 0}, {61, 1}}}}));
    // Leaving the tab and coming back makes the list draw from the new book, with the claimable 61
    // ahead of 60.
    tapTab(1);
    tapTab(0);
    EXPECT_EQ(rids(), (std::vector<std::string>{"61", "60"}));
    EXPECT_EQ(countLine(), "已累计登录 1 天");
}

TEST_F(GameAttendanceBookTest, CloseReturnsHome) {
    registerGameHomePageScreen();
    open();
    tapButton(at(content(), {Book::kTitleTag, Book::kCloseTag}));
    stage.advance(0.2);
    EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), 1);
    EXPECT_EQ(book(), nullptr);
    EXPECT_NE(world->openScreen<GameHomePage>(), nullptr);
    // The destructor's log line shows that the book was freed, not just taken off the screen.
    EXPECT_TRUE(engine::logContains("~GameAttendanceBook"));
}

// Starts from an open home page instead of a bare hub, so the book is reached through the button a
// player would use.
class GameAttendanceBookFromHomeTest : public test_support::GameHomePageTest {
protected:
    void SetUp() override {
        test_support::GameHomePageTest::SetUp();
        registerGameAttendanceBookScreen();
    }
};

TEST_F(GameAttendanceBookFromHomeTest, TheHomePagesSignInButtonOpensItOnTheLoginTab) {
    deliver(10210, bookReply(2, 0, 0, threeTabs()));
    ASSERT_NE(open(), nullptr);
    // The sign-in badge counts the claimable entries of every tab.
    EXPECT_EQ(GameHomePage::badgeCount(menu(GameHomePage::kLandscapeColumnTag, 0)), 2);
    // The hub asks for its data a second after it opens: that request is not the book's.
    stage.advance(1);
    sent.clear();
    tapUnfolded(GameHomePage::kLandscapeColumnTag, 0);
    stage.advance(0.2);
    auto* book = world->openScreen<Book>();
    ASSERT_NE(book, nullptr);
    // The book takes the home page's place instead of lying over it.
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(book->getForGui(), 0);
    // All four entries of the login tab are listed, whatever their state.
    EXPECT_EQ(book->numberOfCellsInTableView(book->table()), 4u);
    EXPECT_TRUE(sent.empty());
}

} // namespace
