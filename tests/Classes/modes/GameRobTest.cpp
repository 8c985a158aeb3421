// The treasure plunder: opened by 10720 through the hub, one tab per type block, the disk for one to six
// fragments, the fragment icons, the escape, protection and seconds ticks in virtual time, compound,
// escape and holders requests with their exact bytes, the opponent view (rob, refresh, close) and
// replies that are cut short or lie about their counts.
#include "../hub/WorldTestSupport.h"
#include "../model/ModelTestSupport.h"

#include "modes/GameRob.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "hub/GameExplain.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "support/TutorialGuideDouble.h"
#include "tutorial/GameGuideManage.h"

#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/Texture2D.h"

#include <limits>

using namespace test_support;

namespace {

// One fragment of a treasure. Status 0 means it is lacking, and a tap on it then asks for its
// holders with value as the id. Temp and temp1 are the two numbers of its count, shown as 1/2 by
// default, and icon picks its thumbnail.
struct Piece {
    int value;
    int status = 0;
    int temp = 1;
    int temp1 = 2;
    int icon = 3;
    std::string name = "碎片";
};

// One treasure of an open reply. Protection is in seconds from the arrival of the reply, and 0
// leaves it unprotected.
struct Treasure {
    int id;
    std::vector<Piece> pieces = {};
    int protection = 0;
    std::string name = "宝物";
};

// One row of the opponent list. The id goes back in the rob request, and chance decides the
// wording and colour of the row's probability label.
struct Rival {
    int id;
    std::string name = "对手";
    std::vector<int> icons = {11, 12, 13};
    int chance = 0;
};

// Writes the fragment block that the open reply and the compound reply have in common. The wire
// order is icon, status, value, name, temp, temp1, which is not the order of the struct's fields.
void writePieces(ReplyWriter& w, const std::vector<Piece>& pieces) {
    w.i8(static_cast<int>(pieces.size()));
    for (const Piece& p : pieces)
        w.i32(p.icon).i8(p.status).i32(p.value).str(p.name).i16(p.temp).i16(p.temp1);
}

// Builds the body of 10720. Each block becomes a tab and has its own 16-bit treasure count. The
// escape seconds and the robs left today come after all the blocks, so a reply cut anywhere lacks
// at least the last of them.
ReplyWriter openReply(const std::vector<std::vector<Treasure>>& blocks, int escape = 0, int time = 5) {
    ReplyWriter w;
    w.i8(static_cast<int>(blocks.size()));
    for (const auto& block : blocks) {
        w.i16(static_cast<int>(block.size()));
        for (const Treasure& t : block) {
            w.i32(t.id);
            test_support::writeItem(w, {.gid = t.id, .tableId = 9000 + t.id, .name = t.name});
            w.i32(t.protection);
            writePieces(w, t.pieces);
        }
    }
    return w.i32(escape).i8(time);
}

// Builds the list that both 10723 and 10724 bring. The leading mgid numbers the list, and later
// refresh and rob requests must send it back.
ReplyWriter rivals(int mgid, const std::vector<Rival>& list) {
    ReplyWriter w;
    w.i32(mgid).i8(static_cast<int>(list.size()));
    for (const Rival& r : list) {
        w.i32(r.id).str(r.name).i8(static_cast<int>(r.icons.size()));
        for (int icon : r.icons)
            w.i32(icon);
        w.i8(r.chance);
    }
    return w;
}

// Makes n fragments with values from 100 up and alternating status, so slot 0 is lacking, slot 1
// is owned, and so on.
std::vector<Piece> pieces(int n) {
    std::vector<Piece> out;
    for (int i = 0; i < n; ++i)
        out.push_back({.value = 100 + i, .status = i % 2});
    return out;
}

class GameRobTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        registerGameRobScreen();
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        // The tests tell pictures apart by texture name, and the placeholders carry the name of
        // the picture that was asked for.
        stage.director()->setPlaceholderArtEnabled(true);
        stage.advance(1.1);
        sent.clear();
    }
    GameRob* rob() const { return world->openScreen<GameRob>(); }
    engine::Node* content() const { return rob() ? rob()->content() : nullptr; }
    // This and the next helper go through the open screen, so they need a 10720 reply to have been
    // delivered first, while content() yields null without one.
    engine::Node* slot(int i) const { return at(rob()->disk(), {GameRob::kSlotsTag, i}); }
    engine::Node* form(int tag) const { return at(rob()->disk(), {tag}); }
    std::string formTime(int tag) const { return textOf(at(form(tag), {GameRob::kCountTimeTag})); }
    engine::Node* bottom(int tag) const { return at(content(), {GameRob::kBottomTag, tag}); }
    ScrollMenu* tabs() const { return dynamic_cast<ScrollMenu*>(at(content(), {GameRob::kTabsTag})); }
    ScrollMenu* row() const { return dynamic_cast<ScrollMenu*>(at(content(), {GameRob::kStripTag, GameRob::kRowTag})); }
    // The fragment icon on a slot's normal image.
    engine::Node* icon(int i) const {
        // The icon is not a child of the slot itself: it hangs as the first child under the
        // picture the button shows in its normal state.
        auto* button = dynamic_cast<Button*>(slot(i));
        return button ? at(button->imageForState(Button::kStateNormal), {0}) : nullptr;
    }
    // The row's own node lies two levels below the table cell. Null comes back when there is no
    // list, as after an empty reply.
    engine::Node* rowOf(unsigned int i) const {
        engine::TableView* list = rob() ? rob()->table() : nullptr;
        return list ? at(list->cellAtIndex(i), {0, 0}) : nullptr;
    }
    void tapItem(ScrollButton* item) {
        ASSERT_NE(item, nullptr);
        tapButton(item);
        stage.advance(0.3);
    }
    static std::string nameOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
    int countDown() const { return rob()->getProtectCountDown(); }
    // A list reply, then the pop-in's 0.1 s, so taps land where the player sees the rows.
    void holders(int action, const ReplyWriter& list) {
        deliver(action, list);
        stage.advance(0.2);
    }
};

TEST_F(GameRobTest, EachTypeBlockGetsItsTabAndATabShowsItsFirstTreasure) {
    // Sound has to be on for the tab's click effect to reach the audio log that is counted below.
    world->setSound(true);
    deliver(10720, openReply({{{1, pieces(3)}, {2, pieces(2)}}, {{3, pieces(4)}}}));
    ASSERT_NE(rob(), nullptr);
    EXPECT_EQ(rob()->getTag(), GameRob::kTag);
    ASSERT_NE(tabs(), nullptr);
    EXPECT_NE(tabs()->getMenuItems(1), nullptr);
    EXPECT_EQ(tabs()->getMenuItems(2), nullptr) << "one tab per block";
    EXPECT_EQ(tabs()->getMenuItemSelected(), 0);
    ASSERT_EQ(rob()->currentList().size(), 2u);
    EXPECT_NE(row()->getMenuItems(1), nullptr);
    EXPECT_EQ(row()->getMenuItemSelected(), 0);

    tapItem(tabs()->getMenuItems(1));
    EXPECT_EQ(rob()->getM_label(), 1);
    // Changing the tab puts the selection back on the first treasure of the new block, here id 3.
    EXPECT_EQ(rob()->getTypeSelect(), 0);
    EXPECT_EQ(audioCalls("playEffect", "music/501.mp3"), 1);
    ASSERT_EQ(rob()->currentList().size(), 1u);
    EXPECT_EQ(rob()->selectedTreasure()->id, 3);
    EXPECT_EQ(row()->getMenuItems(1), nullptr) << "the row was rebuilt for tab 1";
    EXPECT_TRUE(slot(3)->isVisible()) << "the tab's treasure has four fragments";

    // Three blocks, three tabs; none, none.
    deliver(10720, openReply({{}, {}, {{4}}}));
    EXPECT_NE(tabs()->getMenuItems(2), nullptr);
    EXPECT_EQ(tabs()->getMenuItems(3), nullptr);
    EXPECT_TRUE(rob()->currentList().empty()) << "block 0 is empty";
    deliver(10720, openReply({}));
    EXPECT_EQ(tabs()->getMenuItems(0), nullptr);
}

TEST_F(GameRobTest, TheDiskLaysOutOneToSixFragments) {
    const struct {
        int fragments;
        const char* background;
        int shown;
    } cases[] = {{1, "rob02", 1}, {2, "rob02", 2}, {3, "rob01", 3}, {4, "rob02", 4},
                 {5, "rob01", 5}, {6, "rob02", 6}, {8, "rob02", 6}, {0, "rob02", 0}};
    // Three and five fragments use one background, the other counts use the second. Eight
    // fragments still show six slots, and none at all leaves the disk empty but drawn. The same
    // open screen takes all the replies, so slots left over from a larger disk must be hidden
    // again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragments);
        deliver(10720, openReply({{{1, pieces(c.fragments)}}}));
        EXPECT_NE(nameOf(form(GameRob::kDiskBackTag)).find(c.background), std::string::npos)
            << nameOf(form(GameRob::kDiskBackTag));
        for (int i = 0; i < GameRob::kSlots; ++i)
            EXPECT_EQ(slot(i)->isVisible(), i < c.shown) << "slot " << i;
    }
    // Four: top, right, bottom, left.
    deliver(10720, openReply({{{1, pieces(4)}}}));
    // The y axis points up, so the top slot has the greatest y. The right and left slots share a
    // height, and the top and bottom ones share an x.
    const engine::Point top = slot(0)->getPosition(), right = slot(1)->getPosition();
    const engine::Point down = slot(2)->getPosition(), left = slot(3)->getPosition();
    EXPECT_GT(top.y, right.y);
    EXPECT_FLOAT_EQ(right.y, left.y);
    EXPECT_GT(right.y, down.y);
    EXPECT_GT(right.x, top.x);
    EXPECT_GT(top.x, left.x);
    EXPECT_FLOAT_EQ(top.x, down.x);
    // Two use the first two places of the triangle.
    deliver(10720, openReply({{{1, pieces(3)}}}));
    // Kept as a copy, because the next reply lays the same slot out again for two fragments.
    const engine::Point third1 = slot(1)->getPosition();
    deliver(10720, openReply({{{1, pieces(2)}}}));
    EXPECT_EQ(slot(1)->getPosition(), third1);
    EXPECT_FALSE(slot(2)->isVisible());
}

TEST_F(GameRobTest, AFragmentIconShowsItsCountAndTint) {
    deliver(10720, openReply({{{1,
                                {{.value = 7, .status = 0, .temp = 2, .temp1 = 3},
                                 {.value = 8, .status = 1, .temp = 3, .temp1 = 3},
                                 {.value = 9, .status = 2, .temp = 0, .temp1 = 0, .name = "角"}}}}}));
    // A count of 2 out of 3 is written in red and a full 3 out of 3 in green. The colour markup
    // wraps the held number, and the needed one follows it plain.
    EXPECT_EQ(textOf(at(icon(0), {GameRob::kIconCountTag})), "<html><t>2<t/><c>255,0,0<c/><html/>/3");
    EXPECT_TRUE(at(icon(0), {GameRob::kIconCountTag})->isVisible());
    EXPECT_EQ(textOf(at(icon(1), {GameRob::kIconCountTag})), "<html><t>3<t/><c>0,255,0<c/><html/>/3");
    EXPECT_FALSE(at(icon(2), {GameRob::kIconCountTag})->isVisible()) << "temp1 0 shows no count";
    EXPECT_EQ(textOf(at(icon(2), {GameRob::kIconNameTag})), "角");
    const engine::Color3B lacking{99, 95, 88};
    auto colourOf = [&](int i) {
        auto* sprite = dynamic_cast<engine::Sprite*>(at(icon(i), {GameRob::kIconThumbTag}));
        return sprite ? sprite->getColor() : engine::Color3B{};
    };
    // A lacking fragment's thumbnail is dimmed to this grey; an owned one keeps plain white, which
    // leaves the picture as it is.
    EXPECT_EQ(colourOf(0), lacking);
    EXPECT_EQ(colourOf(1), (engine::Color3B{255, 255, 255}));
    EXPECT_NE(nameOf(at(icon(0), {GameRob::kIconThumbTag})).find("cThumbnails_3"), std::string::npos);
    // The centre carries the treasure's own picture, without a name or count.
    engine::Node* centre = at(rob()->disk(), {GameRob::kCentreTag, 0});
    EXPECT_NE(nameOf(at(centre, {GameRob::kIconThumbTag})).find("cThumbnails_40100"), std::string::npos);
    EXPECT_FALSE(at(centre, {GameRob::kIconCountTag})->isVisible());
}

TEST_F(GameRobTest, OnlyALackingFragmentAsksForItsHolders) {
    deliver(10720, openReply({{{1, {{.value = 4711, .status = 0}, {.value = 4712, .status = 1}}}}}));
    tapButton(slot(1));
    EXPECT_TRUE(sent.empty());
    // The request names the fragment by its value, 4711, and not by its slot.
    tapButton(slot(0));
    ASSERT_NE(lastSent(10723), nullptr);
    EXPECT_EQ(lastSent(10723)->body, ReplyWriter().i32(4711).text());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10723);

    // Without treasures under the tab, slots and compound send nothing.
    deliver(10720, openReply({{}}));
    sent.clear();
    // The handler is called by hand, so the check rests on the handler itself and not on whether a
    // hidden slot takes taps.
    rob()->onFightCallback(slot(0));
    tapButton(bottom(GameRob::kCompoundTag));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameRobTest, TheEscapeCountdownTicksInVirtualTimeAndHidesAtZero) {
    // 3661 seconds are 01:01:01. The first tick brings 01:01:00, the second has to borrow from the
    // minutes for 01:00:59, and 3658 more leave a single second.
    deliver(10720, openReply({{{1, pieces(3)}}}, 3661));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_TRUE(form(GameRob::kEscapeFormTag)->isVisible());
    stage.advance(1.0);
    EXPECT_EQ(formTime(GameRob::kEscapeFormTag), "01:01:00");
    stage.advance(1.0);
    EXPECT_EQ(formTime(GameRob::kEscapeFormTag), "01:00:59");
    stage.advance(3658.0);
    EXPECT_EQ(formTime(GameRob::kEscapeFormTag), "00:00:01");
    EXPECT_TRUE(form(GameRob::kEscapeFormTag)->isVisible());
    stage.advance(1.0);
    EXPECT_FALSE(form(GameRob::kEscapeFormTag)->isVisible());
    EXPECT_EQ(rob()->getEscapeCountDown(), 0);
    stage.advance(3.0);
    EXPECT_EQ(rob()->getEscapeCountDown(), 0) << "the tick is gone";
    // This counter runs upwards and outlives the escape countdown: 1 + 1 + 3658 + 1 + 3 = 3664
    // seconds since the reply.
    EXPECT_EQ(rob()->getSecondCountDown(), 3664);

    // A hundred hours keep every digit, and the form grows with them.
    const float narrow = form(GameRob::kEscapeFormTag)->getContentSize().width;
    // 360002 seconds: one tick gives 100:00:01 and two more give 99:59:59. That step drops a
    // digit, which is what makes the form shrink.
    deliver(10720, openReply({{{1, pieces(3)}}}, 100 * 3600 + 2));
    stage.advance(1.0);
    EXPECT_EQ(formTime(GameRob::kEscapeFormTag), "100:00:01");
    EXPECT_GT(form(GameRob::kEscapeFormTag)->getContentSize().width, narrow);
    auto leftEdge = [&] {
        engine::Node* f = form(GameRob::kEscapeFormTag);
        // Works out the left edge for a form whose position is its centre, so a change of width
        // alone would move it.
        return f->getPositionX() - f->getContentSize().width / 2;
    };
    const float left = leftEdge();
    stage.advance(2.0);
    EXPECT_EQ(formTime(GameRob::kEscapeFormTag), "99:59:59");
    EXPECT_FLOAT_EQ(leftEdge(), left) << "the form shrinks towards its left edge";
}

TEST_F(GameRobTest, TheEscapeButtonRenewsTheCountdownThroughTheServer) {
    deliver(10720, openReply({{{1, pieces(3)}}}));
    EXPECT_FALSE(form(GameRob::kEscapeFormTag)->isVisible());
    tapButton(bottom(GameRob::kEscapeTag));
    ASSERT_NE(lastSent(10721), nullptr);
    EXPECT_EQ(lastSent(10721)->body, "");
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10721);
    // The reply brings the new length itself: 120 seconds, which after one tick read 00:01:59.
    deliver(10721, ReplyWriter().i32(120));
    EXPECT_FALSE(GameGc::isShow());
    stage.advance(1.0);
    EXPECT_TRUE(form(GameRob::kEscapeFormTag)->isVisible());
    EXPECT_EQ(formTime(GameRob::kEscapeFormTag), "00:01:59");
    // A reply without its number changes nothing but the overlay.
    GameGc::show(10721);
    // Two bytes cannot hold the 32-bit number. The countdown goes on from 119 to 118 by its own
    // tick, so the short reply neither stopped nor restarted it.
    deliver(10721, ReplyWriter().i16(1));
    EXPECT_FALSE(GameGc::isShow());
    stage.advance(1.0);
    EXPECT_EQ(rob()->getEscapeCountDown(), 118);
}

TEST_F(GameRobTest, ProtectionCountsFromWhenEachReplyArrived) {
    // The second treasure is protected from the start but not selected. Its 100 seconds have to
    // run down unseen, which needs an end time held against the common clock and not a counter
    // begun on selection.
    deliver(10720, openReply({{{1, pieces(3), 0}, {2, pieces(3), 100}}}));
    EXPECT_FALSE(form(GameRob::kProtectFormTag)->isVisible());
    stage.advance(30.0);
    tapItem(row()->getMenuItems(1));
    EXPECT_EQ(rob()->getTypeSelect(), 1);
    EXPECT_EQ(countDown(), 70 - 0) << "100 s shown 30 s after the open reply";
    EXPECT_TRUE(form(GameRob::kProtectFormTag)->isVisible());
    EXPECT_EQ(formTime(GameRob::kProtectFormTag), "00:01:10");
    stage.advance(1.0);
    EXPECT_EQ(formTime(GameRob::kProtectFormTag), "00:01:09");
    // 30 + 1 + 69 seconds use up the 100 exactly, and at zero the form hides.
    stage.advance(69.0);
    EXPECT_FALSE(form(GameRob::kProtectFormTag)->isVisible());

    // A compound reply's protection starts when it arrives, not at the open reply.
    tapButton(bottom(GameRob::kCompoundTag));
    ASSERT_NE(lastSent(10722), nullptr);
    EXPECT_EQ(lastSent(10722)->body, ReplyWriter().i32(2).text());
    ReplyWriter compound;
    // A compound reply holds the treasure's id, its new protection and its new fragments. By now
    // 100 seconds have passed, so 50 seconds counted from the open reply would already be over.
    compound.i32(2).i32(50);
    writePieces(compound, {{.value = 900, .status = 1, .temp = 1, .temp1 = 1}});
    deliver(10722, compound);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(countDown(), 50);
    EXPECT_TRUE(form(GameRob::kProtectFormTag)->isVisible());
    EXPECT_TRUE(slot(0)->isVisible());
    EXPECT_FALSE(slot(1)->isVisible()) << "the disk shows the new fragments";
    // The single new fragment replaces the three old ones in the record too, not just on the disk.
    EXPECT_EQ(rob()->treasures()[1]->fragments[0].values[0], 900);
    EXPECT_EQ(row()->getMenuItemSelected(), 1) << "the row keeps its selection";
}

TEST_F(GameRobTest, ProtectionsAtTheIntsEndsStopThereInsteadOfWrapping) {
    constexpr int kHighest = std::numeric_limits<int>::max();
    constexpr int kLowest = std::numeric_limits<int>::min();
    deliver(10720, openReply({{{1, pieces(3), 0}, {2, pieces(3), 0}}}));
    stage.advance(1.0);
    // A compound reply after one tick: the clock is 1.
    for (int protection : {kHighest, kLowest}) {
        SCOPED_TRACE(protection);
        ReplyWriter compound;
        compound.i32(1).i32(protection);
        writePieces(compound, pieces(3));
        deliver(10722, compound);
        const int end = rob()->treasures()[0]->protectionEnd;
        EXPECT_EQ(end, protection == kHighest ? kHighest : kLowest + 1);
        const bool guarded = protection == kHighest;
        EXPECT_EQ(form(GameRob::kProtectFormTag)->isVisible(), guarded);
        if (guarded) {
            // What is left is the end minus the clock, so the stopped sum shows one second less
            // than was sent.
            EXPECT_EQ(countDown(), kHighest - 1);
        }
    }
    // A new open reply at a later clock: its sum stops at the top too.
    stage.advance(5.0);
    deliver(10720, openReply({{{1, pieces(3), kHighest}}}));
    EXPECT_EQ(rob()->treasures()[0]->protectionEnd, kHighest);
    EXPECT_TRUE(form(GameRob::kProtectFormTag)->isVisible());
}

TEST_F(GameRobTest, ATreasurePastTheHundredAndTwentySeventhCanBeSelected) {
    std::vector<Treasure> many;
    for (int id = 1; id <= 130; ++id)
        many.push_back({id, pieces(id == 130 ? 5 : 3)});
    deliver(10720, openReply({many}));
    rob()->onSelectLabelCallback(row()->getMenuItems(129));
    ASSERT_NE(rob()->selectedTreasure(), nullptr);
    EXPECT_EQ(rob()->selectedTreasure()->id, 130);
    EXPECT_TRUE(slot(4)->isVisible());
}

TEST_F(GameRobTest, ACompoundReplyForAnotherTreasureChangesNone) {
    deliver(10720, openReply({{{1, pieces(3), 40}}}));
    ReplyWriter other;
    // The body ends after an id that no treasure has. The open treasure must keep its three
    // fragments and its 40 seconds.
    other.i32(77);
    deliver(10722, other);
    ASSERT_EQ(rob()->treasures().size(), 1u);
    EXPECT_EQ(rob()->treasures()[0]->fragments.size(), 3u);
    EXPECT_EQ(countDown(), 40);
}

TEST_F(GameRobTest, RepliesCutShortOrLyingLeaveTheTreasuresAsTheyWere) {
    deliver(10720, openReply({{{1, pieces(3), 40}}}, 10, 4));
    GameRob* open = rob();
    // Ids, escape and robs left all differ from the standing reply, so anything taken over from a
    // cut one shows up in the checks below.
    const ReplyWriter good = openReply({{{5, pieces(2)}, {6, pieces(6)}}}, 99, 9);
    ReplyWriter lyingTreasures;
    // A count far beyond the four bytes behind it. It has to be turned down without leaving rows
    // behind.
    lyingTreasures.i8(1).i16(30000).i32(5);
    ReplyWriter lyingFragments;
    lyingFragments.i8(1).i16(1).i32(5);
    test_support::writeItem(lyingFragments, {.gid = 5});
    // The treasure and its item are whole here, and the false count sits one level deeper: 127
    // fragments are claimed with five bytes left.
    lyingFragments.i32(0).i8(127).i32(1).i8(0);
    const struct {
        const char* what;
        std::unique_ptr<ByteArray> body;
    } cases[] = {{"the last byte", good.message(good.text().size() - 1)},
                 {"inside the second treasure", good.message(good.text().size() / 2 + 20)},
                 {"inside the first item", good.message(20)},
                 {"30000 treasures", lyingTreasures.message()},
                 {"127 fragments", lyingFragments.message()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameGc::show(10720);
        // The body goes straight to the screen's receiver, past the hub. The overlay is put up
        // afresh in each pass, because even a reply that cannot be used has to take it away.
        open->recv_Data_Rob(c.body.get(), 10720);
        EXPECT_FALSE(GameGc::isShow());
        ASSERT_EQ(open->treasures().size(), 1u);
        EXPECT_EQ(open->treasures()[0]->id, 1);
        EXPECT_EQ(open->getEscapeCountDown(), 10);
        EXPECT_EQ(open->getTime(), 4);
        EXPECT_EQ(row()->getMenuItems(1), nullptr);
    }
    // A compound reply cut inside its fragments keeps the treasure's old ones and protection.
    ReplyWriter compound;
    compound.i32(1).i32(500);
    writePieces(compound, pieces(2));
    // Three bytes short cuts into the counts of the second fragment. The first fragment and the
    // 500 seconds were readable, so keeping the old values shows that nothing is stored before the
    // whole reply has been read.
    deliver(10722, compound, compound.text().size() - 3);
    EXPECT_EQ(open->treasures()[0]->fragments.size(), 3u);
    EXPECT_EQ(open->treasures()[0]->protection, 40);
    // A holders reply cut short keeps the treasure view.
    deliver(10723, rivals(3, {{41}, {42}}), 12);
    EXPECT_EQ(open->getType(), 0);
    EXPECT_TRUE(open->opponents().empty());
}

// Starts from the second tab with its second treasure, id 3, selected. Neither choice is the
// default, so a test can tell what returning from the opponent list keeps and what it resets.
class GameRobOpponentsTest : public GameRobTest {
protected:
    void SetUp() override {
        GameRobTest::SetUp();
        deliver(10720, openReply({{{1, pieces(3), 500}}, {{2, pieces(4), 0}, {3, pieces(2), 0}}}, 600, 3));
        tapItem(tabs()->getMenuItems(1));
        tapItem(row()->getMenuItems(1));
        sent.clear();
    }
};

TEST_F(GameRobOpponentsTest, TheHoldersReplyListsThemAndARobSendsTheRowsIdWithTheListsNumber) {
    // The rows cover the edges: more icons than a row shows, a single one, none at all, and
    // different chances.
    holders(10723, rivals(5150, {{41, "甲", {11, 12, 13, 14}, 0}, {42, "乙", {11}, 3}, {43, "丙", {}, 9}, {44}, {45}}));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(rob()->getType(), 1);
    EXPECT_EQ(rob()->getMgid(), 5150);
    ASSERT_NE(rob()->table(), nullptr);
    EXPECT_EQ(at(rowOf(0), {GameRob::kRowIconsTag})->getChildrenCount(), 3u) << "four icons, three shown";
    EXPECT_EQ(at(rowOf(1), {GameRob::kRowIconsTag})->getChildrenCount(), 1u);
    EXPECT_EQ(textOf(at(rowOf(1), {GameRob::kRowNameTag})), "乙");
    const struct {
        unsigned int row;
        const char* text;
        engine::Color3B colour;
    } classes[] = {{0, "概率较高", {0, 255, 0}}, {1, "概率极低", {255, 0, 0}}, {2, "概率极低", {255, 0, 0}}};
    for (const auto& c : classes) {
        auto* label = dynamic_cast<LabelExtShadow*>(at(rowOf(c.row), {GameRob::kRowProbabilityTag}));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getTextColor(), c.colour);
    }
    EXPECT_EQ(textOf(at(content(), {GameRob::kBottomTag, GameRob::kHintTag})), "今日剩余抢夺 3 次");

    tapButton(at(rowOf(0), {GameRob::kRowRobTag}));
    ASSERT_NE(lastSent(10725), nullptr);
    // The body is a byte of 1, the id of the row's rival and the number of the list.
    EXPECT_EQ(lastSent(10725)->body, ReplyWriter().i8(1).i32(41).i32(5150).text()) << "the top row takes taps";
    // An empty acknowledgement takes the overlay down, so that the second row can be tapped next.
    deliver(10725, ReplyWriter());
    stage.advance(0.3);
    tapButton(at(rowOf(1), {GameRob::kRowRobTag}));
    ASSERT_NE(lastSent(10725), nullptr);
    EXPECT_EQ(lastSent(10725)->body, ReplyWriter().i8(1).i32(42).i32(5150).text());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10725);
    deliver(10725, ReplyWriter());
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(rob()->getType(), 1) << "no battle came: the list stays";
}

TEST_F(GameRobOpponentsTest, ARefreshKeepsItsNewNumberAndAnEmptyOneStillLeavesATableForTheNext) {
    holders(10723, rivals(10, {{41}}));
    tapButton(at(content(), {GameRob::kBottomTag, GameRob::kRefreshTag}));
    ASSERT_NE(lastSent(10724), nullptr);
    // The refresh names the list being shown, number 10. The two replies that follow carry 11 and
    // 12, and the rob at the end must use 12.
    EXPECT_EQ(lastSent(10724)->body, ReplyWriter().i32(10).text());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10724);

    holders(10724, rivals(11, {}));
    EXPECT_FALSE(GameGc::isShow());
    // The empty list has no table, and a text stands in its place under the list's tag. The next
    // reply with rivals must therefore build the area anew.
    EXPECT_EQ(rob()->table(), nullptr);
    EXPECT_EQ(textOf(at(content(), {GameRob::kListTag})), "暂时没有可抢夺的对手");

    holders(10724, rivals(12, {{44, "丁"}, {45}}));
    ASSERT_NE(rob()->table(), nullptr) << "the list area is made again";
    EXPECT_EQ(textOf(at(rowOf(0), {GameRob::kRowNameTag})), "丁");
    stage.advance(0.3);
    tapButton(at(rowOf(1), {GameRob::kRowRobTag}));
    ASSERT_NE(lastSent(10725), nullptr);
    EXPECT_EQ(lastSent(10725)->body, ReplyWriter().i8(1).i32(45).i32(12).text());
}

TEST_F(GameRobOpponentsTest, AnEmptyHoldersListSaysSo) {
    // Here the very first list is empty. The screen still changes to the opponent view instead of
    // staying on the treasures.
    holders(10723, rivals(3, {}));
    EXPECT_EQ(rob()->getType(), 1);
    EXPECT_EQ(rob()->table(), nullptr);
    EXPECT_EQ(textOf(at(content(), {GameRob::kListTag})), "暂时没有可抢夺的对手");
}

TEST_F(GameRobOpponentsTest, ClosingTheListGoesBackToTheSameTabWithoutARequest) {
    const int escape = rob()->getEscapeCountDown();
    holders(10723, rivals(3, {{41}}));
    stage.advance(5.0);
    EXPECT_EQ(rob()->getEscapeCountDown(), escape) << "the ticks stand still behind the list";
    tapButton(at(content(), {GameRob::kBottomTag, GameRob::kCloseTag}));
    stage.advance(0.2);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(rob()->getType(), 0);
    EXPECT_EQ(rob()->getM_label(), 1);
    // The tab is kept but the selection is not: treasure 3 was chosen before the list opened, and
    // the first of the tab, id 2, is shown afterwards. Its four fragments make slot 3 visible.
    EXPECT_EQ(rob()->getTypeSelect(), 0);
    EXPECT_EQ(tabs()->getMenuItemSelected(), 1);
    EXPECT_EQ(rob()->selectedTreasure()->id, 2);
    EXPECT_TRUE(slot(3)->isVisible());
    EXPECT_FLOAT_EQ(rob()->getScale(), 1.0f);
    EXPECT_EQ(rob()->opponents().size(), 1u) << "kept until the next list";
    stage.advance(1.0);
    // The five seconds spent behind the list are not made up: the countdown goes on from where it
    // stood and loses one second for one tick.
    EXPECT_EQ(rob()->getEscapeCountDown(), escape - 1) << "the escape tick runs again";
}

TEST_F(GameRobOpponentsTest, AFullBagStopsTheRob) {
    holders(10723, rivals(3, {{41}}));
    // Room for one card, and the card added next fills it.
    deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
    auto card = std::make_unique<Card_Details>();
    card->cid = 1000;
    GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
    // Emptied first, so the single entry counted at the end comes from this tap.
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    tapButton(at(rowOf(0), {GameRob::kRowRobTag}));
    EXPECT_EQ(lastSent(10725), nullptr);
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
}

TEST_F(GameRobOpponentsTest, TheTutorialGetsTheCompoundCentreAndFirstRobBoxes) {
    GameGuideManage* guide = GameGuideManage::getInstance();
    // The box a node covers in world coordinates, for a node that is anchored in its middle and
    // drawn unscaled. It is worked out here on its own, so the guide's boxes are not checked
    // against themselves.
    auto box = [](engine::Node* node) {
        const engine::Size s = node->getContentSize();
        const engine::Point c = node->convertToWorldSpaceAR(engine::Point());
        return engine::Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height);
    };
    EXPECT_EQ(guide->getGuideRect(GuideSlot::RobCompound), box(bottom(GameRob::kCompoundTag)));
    engine::Rect centre = box(at(rob()->disk(), {GameRob::kCentreTag}));
    // Moved up by its own height, so the expected box rests on the upper edge of the centre
    // picture.
    centre.origin.y += centre.size.height;
    EXPECT_EQ(guide->getGuideRect(GuideSlot::RobDiskTopFragment), centre) << "just above the centre picture";

    TutorialGuideDouble tutorial;
    // Set before the holders reply, because the arrival of the list is what moves the tutorial on
    // from this step to the next.
    tutorial.standAt(GuideStep::Step17_11);
    holders(10723, rivals(3, {{41}, {42}}));
    EXPECT_EQ(tutorial.entered(), std::vector<GuideStep>{GuideStep::Step17_12});
    engine::Rect robBox = box(at(rowOf(0), {GameRob::kRowRobTag}));
    // The box reported for the rob button lies 8 units lower than the button itself.
    robBox.origin.y -= 8;
    EXPECT_EQ(tutorial.rect(GuideSlot::RobFirstOpponent), robBox);
    // Slot 0 of a treasure without fragments, as the tutorial may tap it, does nothing.
    tapButton(at(content(), {GameRob::kBottomTag, GameRob::kCloseTag}));
    deliver(10720, openReply({{{1}}}));
    sent.clear();
    rob()->onFightCallback(slot(0));
    EXPECT_TRUE(sent.empty());
    // Compared as a whole set, so a slot left unfilled fails as well as one that belongs to
    // another screen.
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameRob"}));
}

TEST_F(GameRobTest, CloseGoesHomeAndTheExplanationTakesTapsBeforeTheScreen) {
    deliver(10720, openReply({{{1, pieces(3)}}}));
    tapButton(at(content(), {GameRob::kExplainTag}));
    GameExplain* panel = nullptr;
    for (engine::Node* child : world->getShowingExtForm()->getChildren())
        if (auto* made = dynamic_cast<GameExplain*>(child))
            panel = made;
    ASSERT_NE(panel, nullptr);
    stage.advance(0.3);
    // The escape button lies under the panel. A request here would mean that the tap went through
    // to the screen.
    tapButton(bottom(GameRob::kEscapeTag));
    EXPECT_EQ(lastSent(10721), nullptr) << "the panel lies over the screen's buttons";
    // The panel has to go before the return button can be tapped, since it would take that tap
    // too.
    panel->removeFromParentAndCleanup(true);
    stage.frame();

    bool home = false;
    WorldScreens::instance().homePage = [&](HomePageData*, bool, float) -> engine::Node* {
        home = true;
        return engine::Layer::create();
    };
    tapButton(bottom(GameRob::kReturnTag));
    EXPECT_TRUE(home);
    EXPECT_EQ(rob(), nullptr);
    // Without the screen its other replies go nowhere and open nothing.
    deliver(10721, ReplyWriter().i32(5));
    deliver(10722, ReplyWriter().i32(1));
    // Of this screen's replies, 10720 is the one that opens it. A holders list or a refresh
    // arriving after the close must not bring it back.
    holders(10723, rivals(3, {{41}}));
    holders(10724, rivals(3, {{41}}));
    EXPECT_EQ(rob(), nullptr);
}

} // namespace
