/*
 * Checks the reply table and then the dispatch that uses it. The first tests compare the installed
 * rows with a hand-written list and with the hub's screen tags. The later ones set up a scene and
 * open screens, send a reply through the dispatch and compare the recorded calls, log lines and
 * wait overlay. The recorder and the log are shared state, so a case clears them after its setup
 * and before it dispatches.
 */
#include "DispatchTestSupport.h"

#include "app/launch/ReplyRoutes.h"
#include "hub/ScreenTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace test_support;

namespace {

// ---- the table against the routes the protocol lists ----

struct RouteGroup {
    RouteKind kind;
    int tag;
    std::vector<int> ids;
};

// Every reply the client handles, by how it is routed (tag -1: no screen).
const std::vector<RouteGroup> kListedRoutes = {
    {RouteKind::Entry, -1, {1000, 1001, 1002, 1006, 1009, 10010, 10011, 10012, 10014}},
    {RouteKind::Special,
     -1,
     {10013, 8996, 9000, 10147, 10158, 10541, 10701, 10900, 10910, 49990, 49991, 49995, 49996, 49997, 49999, 50000}},
    {RouteKind::Model, -1, {10019, 8998,  10100, 10101, 10102, 10103, 10104, 10105, 10106, 10107, 10108, 10109,
                            10111, 10112, 10113, 10120, 10121, 10122, 10130, 10131, 10132, 10140, 10148, 10150,
                            10152, 10153, 10154, 10155, 10160, 10161, 10162, 10163, 10164, 10165, 10166, 10167,
                            10550, 10168, 10170, 10180, 10181, 10190, 10191, 10195, 10196, 10200, 10201, 10202,
                            10203, 10204, 10210, 10211, 10220, 10221, 10240, 11001, 11002, 11003, 11150, 11151}},
    {RouteKind::WaitOnly, -1, {8306, 8307, 10149, 10188, 10193}},
    {RouteKind::ModelThenWait, -1, {8999, 10110}},
    {RouteKind::Hub, -1, {10145, 10800, 10820}},
    {RouteKind::Result, -1, {10169, 10253, 10260, 10726, 10733, 10745, 10755}},
    {RouteKind::FightAck, -1, {10178, 10252, 10725, 10731, 10744, 10754}},
    {RouteKind::Screen, 36, {8305}},
    {RouteKind::Screen, 0, {10142, 10146}},
    {RouteKind::ModelThenScreen, 0, {10141, 10143}},
    {RouteKind::Screen, 28, {10156}},
    {RouteKind::ModelThenScreen, 28, {10157}},
    {RouteKind::Screen, 27, {10171, 10172, 10173, 10174, 10175, 10176, 10177, 10179}},
    {RouteKind::Screen, 6, {10182, 10183, 10184, 10185}},
    {RouteKind::EventsState, 6, {10186, 10187, 10189, 10194}},
    {RouteKind::Screen, 21, {10192}},
    {RouteKind::Screen, 22, {10197, 10198, 10199}},
    {RouteKind::Screen, 9, {10222}},
    {RouteKind::Screen, 10, {10230}},
    {RouteKind::ModelThenScreen, 11, {10241}},
    {RouteKind::Screen, 11, {10242, 10243}},
    {RouteKind::OpenThenScreen, 32, {10251}},
    {RouteKind::OpenThenScreen, 14, {10500}},
    {RouteKind::Screen, 14, {10501, 10502}},
    {RouteKind::Screen, 16, {10511, 10512, 10513}},
    {RouteKind::Screen, 17, {10521}},
    {RouteKind::OpenThenScreen, 15, {10530}},
    {RouteKind::Screen, 15, {10531}},
    {RouteKind::Screen, 19, {10600, 10601, 10602, 10603}},
    {RouteKind::OpenThenScreen, 20, {10610}},
    {RouteKind::Screen, 20, {10611}},
    {RouteKind::OpenThenScreen, 23, {10620}},
    {RouteKind::Screen, 23, {10621, 10622, 10623, 10624}},
    {RouteKind::Screen, 24, {10700}},
    {RouteKind::Screen, 13, {10710, 10711, 10712}},
    {RouteKind::ModelThenScreen, 13, {10715}},
    {RouteKind::OpenThenScreen, 26, {10720}},
    {RouteKind::Screen, 26, {10721, 10722, 10723, 10724}},
    {RouteKind::OpenThenScreen, 29, {10730}},
    {RouteKind::Screen, 29, {10732}},
    {RouteKind::Screen, 30, {10740, 10741, 10742, 10743, 10746}},
    {RouteKind::Screen, 31, {10750, 10751, 10752, 10753, 10756, 10757}},
};

// The table the game installs at launch.
class ReplyRoutesTest : public ::testing::Test {
protected:
    // findRoute and routes read the installed table, so the builder has to be in place before a
    // test body runs.
    ReplyRoutesTest() { ReplyDispatch::installRoutes(&buildReplyRoutes); }
};

TEST_F(ReplyRoutesTest, TheTableHoldsEveryListedReplyOnceWithItsRoute) {
    // Multisets keep repeats, so a row that stands in the table twice makes the comparison fail
    // instead of merging with its twin.
    std::multiset<int> listed;
    for (const RouteGroup& group : kListedRoutes)
        listed.insert(group.ids.begin(), group.ids.end());
    std::multiset<int> inTable;
    for (const ReplyRoute& row : ReplyDispatch::routes())
        inTable.insert(row.actionId);

    EXPECT_EQ(inTable, listed);
    // A set drops repeats, so equal sizes mean that the hand-written list itself has no ID in two
    // groups.
    EXPECT_EQ(std::set<int>(listed.begin(), listed.end()).size(), listed.size()) << "an ID listed twice";
    for (int id : inTable)
        EXPECT_EQ(inTable.count(id), 1u) << id;

    for (const RouteGroup& group : kListedRoutes) {
        for (int id : group.ids) {
            // Lookups take a 16-bit ID; the highest one listed, 50000, fits below 65535.
            const ReplyRoute* row = ReplyDispatch::findRoute(static_cast<std::uint16_t>(id));
            ASSERT_NE(row, nullptr) << id;
            EXPECT_EQ(row->kind, group.kind) << id;
            // A group tag of -1 leaves the row's own tag unchecked here: 10541 is listed under
            // Special with -1, yet its row carries the GameKnapsack tag.
            if (group.tag >= 0) {
                EXPECT_EQ(row->tag, group.tag) << id;
            }
        }
    }
}

// A row's tag is the tag the hub gives the class its handler names.
TEST_F(ReplyRoutesTest, EachScreenRowNamesTheClassThatLivesUnderItsTag) {
    // This reply can go to three screens: the row's own tag comes first and alsoTo lists the two
    // alternatives in order.
    const ReplyRoute* appraisal = ReplyDispatch::findRoute(10541);
    ASSERT_NE(appraisal, nullptr);
    EXPECT_EQ(appraisal->tag, screen_tag::GameKnapsack);
    ASSERT_EQ(appraisal->alsoTo.size(), 2u);
    EXPECT_EQ(appraisal->alsoTo[0].tag, screen_tag::GameStove);
    EXPECT_EQ(appraisal->alsoTo[1].tag, screen_tag::GameAuthenticate);
    EXPECT_EQ(ReplyDispatch::findRoute(10147)->tag, screen_tag::GameHomePage);

    for (const ReplyRoute& row : ReplyDispatch::routes()) {
        // Takes the class from the part of the handler name before "::" and asks for its tag.
        // "GameMarket::recv_Data_Market_Buy" gives GameMarket, which must be 28. Targets with a
        // negative tag have no screen to compare.
        auto check = [&](int tag, const std::string& name) {
            if (tag < 0)
                return;
            const std::string className = name.substr(0, name.find("::"));
            EXPECT_EQ(screen_tag::tagOf(className), tag) << row.actionId << " " << name;
        };
        check(row.tag, row.handlerName);
        for (const ScreenTarget& target : row.alsoTo)
            check(target.tag, target.handlerName);
    }
}

TEST_F(ReplyRoutesTest, IdsOutsideTheTableFindNoRow) {
    // Mixes gaps inside the table with both ends of the 16-bit range. 10151, for example, lies
    // between the rows 10150 and 10152, and a lookup must not settle for a neighbour.
    for (int id : {0, 7, 1003, 8888, 10000, 10151, 10510, 10520, 10540, 11000, 49998, 65535})
        EXPECT_EQ(ReplyDispatch::findRoute(static_cast<std::uint16_t>(id)), nullptr) << id;
}

// ---- what each kind of route does ----

struct RouteCase {
    // One reply sent into a prepared scene, with what must come of it. The defaults at the end
    // describe the common case: no log line, decoders that return 0 and no result screen.
    const char* name;
    int actionId;
    std::string body;
    SceneKind scene;
    // Tags of the screens to open before the reply is sent.
    std::vector<int> open;
    // Expected recorder lines in order. "rest" is the number of unread bytes when the target was
    // called, and "extra" is the value handed over besides the message.
    std::vector<std::string> calls;
    // Null demands an empty log, not merely an unchecked one.
    const char* logLine = nullptr;
    // What the recorded decoder returns; the 10147 cases use 3 and expect it back as "extra=3".
    int decoderResult = 0;
    bool resultScreen = false;
};

// Gives the route cases a model with known contents: one item with gid 77, one card with cid 88
// and eight dungeon entries. Asking for item 78 or card 77 therefore takes the "not held" path.
class ReplyDispatchRouteTest : public ReplyDispatchTest {
protected:
    ReplyDispatchRouteTest() {
        // Makes model rows visible in the recorder, as lines such as "decoder 10104 rest=4".
        recordAllDecoders();
        GameData* model = GameData::getInstance();
        auto item = std::make_unique<Item_Details>();
        item->gid = 77;
        model->putInmyGoodsKnapsack(std::move(item));
        auto card = std::make_unique<Card_Details>();
        card->cid = 88;
        model->putInmyCardsKnapsack(std::move(card));
        // Dungeon menu entries 100 to 107 at positions 0 to 7.
        for (int i = 0; i < 8; ++i) {
            auto kid = std::make_unique<CopyFb_Kid>();
            // The position matters as well as the id: entries 105, 106 and 107 sit at positions 5,
            // 6 and 7 and open copy screens 2, 1 and 0, while 102 at position 2 opens nothing.
            kid->id = 100 + i;
            model->copyFb_Kids.push_back(std::move(kid));
        }
    }
};

// The byte counts show how far a route reads before it hands the message on. The 10500 body has 4
// + 1 + 2 = 7 bytes, the opener uses the id and the one-byte value, and the screen gets rest=2.
// For 10251 only the id is read, leaving 4 of 8 bytes. Plain model and screen rows pass the
// message on unread.
TEST_F(ReplyDispatchRouteTest, EachRouteKindCallsItsTargetOrDrops) {
    using K = SceneKind;
    const std::string none;
    const std::vector<RouteCase> cases = {
        {"model", 10104, Body().i32(5).text(), K::World, {}, {"decoder 10104 rest=4"}},
        {"model, outside the world", 10104, Body().i32(5).text(), K::StartMenu, {}, {"decoder 10104 rest=4"}},
        {"screen open", 10156, "x", K::World, {28}, {"GameMarket::recv_Data_Market_Buy 10156 rest=1"}},
        {"screen closed", 10156, "x", K::World, {}, {}},
        {"another screen open", 10156, "x", K::World, {27}, {}},
        {"screen route without a hub", 10156, "x", K::StartMenu, {}, {}},
        {"model then screen",
         10157,
         none,
         K::World,
         {28},
         {"decoder 10157 rest=0", "GameMarket::onRefreshInterface 10157 rest=0"}},
        {"model then screen, closed", 10157, none, K::World, {}, {"decoder 10157 rest=0"}},
        {"model then wait", 8999, none, K::World, {}, {"decoder 8999 rest=0"}},
        {"wait only", 8306, none, K::World, {}, {}},
        {"entry in its scene", 1001, "ab", K::StartMenu, {}, {"GameMenu::recv_Login 1001 rest=2"}},
        {"entry in the world", 1001, "ab", K::World, {}, {}, "is no GameMenu object"},
        {"role creation entry", 10011, none, K::RoleCreation, {}, {"GameCTR::recv_Actor_Create 10011 rest=0"}},
        {"role creation entry in the start menu", 10012, none, K::StartMenu, {}, {}, "is no GameCTR object"},
        {"hub", 10800, Body().str("hi").text(), K::World, {}, {"GameWorld::recv_Data_Chat 10800 rest=4"}},
        {"hub, outside the world", 10800, Body().str("hi").text(), K::StartMenu, {}, {}},
        {"result screen",
         10260,
         none,
         K::World,
         {},
         {"GameClearing_0::recv_Data_Battle_Clearing 10260 rest=0"},
         nullptr,
         0,
         true},
        {"battle without its result screen", 10260, none, K::World, {11}, {}},
        {"fight acknowledgement", 10731, none, K::World, {}, {}, "返回空，同时返回战斗初始化战场 10240"},
        {"copy fight acknowledgement", 10252, none, K::World, {}, {}, "cmdType:10252"},
        {"open an item screen",
         10500,
         Body().i32(77).i8(3).raw("zz").text(),
         K::Hub,
         {},
         {"gotoIntensify 77 3", "GameIntensify::recv_Equipment_Intensify_Open 10500 rest=2"}},
        {"open an item screen, item not held", 10500, Body().i32(78).i8(3).text(), K::World, {}, {}},
        {"open an item screen, body too short", 10500, Body().i32(77).text(), K::World, {}, {}},
        {"open evolve",
         10530,
         Body().i32(77).i8(1).text(),
         K::Hub,
         {},
         {"gotoEvolve 77 1", "GameEvolve::recv_Equipment_Evolve_Open 10530 rest=0"}},
        {"open card evolve",
         10610,
         Body().i32(88).i8(0).text(),
         K::Hub,
         {},
         {"gotoCEvolve 88 0", "GameCEvolve::recv_Card_Evolve_Open 10610 rest=0"}},
        {"open card evolve, card not held", 10610, Body().i32(77).i8(0).text(), K::World, {}, {}},
        {"open the tavern", 10620, "t", K::Hub, {}, {"gotoTavern", "GameTavern::recv_Data_Tavern_Mod 10620 rest=1"}},
        {"open the tavern outside the world", 10620, "t", K::StartMenu, {}, {}},
        {"open plunder", 10720, none, K::Hub, {}, {"gotoRob", "GameRob::recv_Data_Rob 10720 rest=0"}},
        {"open the arena",
         10730,
         none,
         K::Hub,
         {},
         {"gotoStaircase", "GameAthletics::recv_Data_Athletics_Open 10730 rest=0"}},
        {"copy entry 5",
         10251,
         Body().i32(105).i32(0).text(),
         K::Hub,
         {},
         {"gotoCopyFb 2", "GameCopyFb::recv_Data_CopyFb_Open 10251 rest=4 extra=105"}},
        {"copy entry 6",
         10251,
         Body().i32(106).i32(0).text(),
         K::Hub,
         {},
         {"gotoCopyFb 1", "GameCopyFb::recv_Data_CopyFb_Open 10251 rest=4 extra=106"}},
        {"copy entry 7",
         10251,
         Body().i32(107).i32(0).text(),
         K::Hub,
         {},
         {"gotoCopyFb 0", "GameCopyFb::recv_Data_CopyFb_Open 10251 rest=4 extra=107"}},
        {"copy entry 2, copy screen closed", 10251, Body().i32(102).i32(0).text(), K::World, {}, {}},
        {"unknown copy id, copy screen open",
         10251,
         Body().i32(999).i32(0).text(),
         K::World,
         {32},
         {"GameCopyFb::recv_Data_CopyFb_Open 10251 rest=4 extra=999"}},
        {"events state, screen open",
         10186,
         "\x01",
         K::World,
         {6},
         {"GameActivity::recv_Data_Activity_Source_Mod 10186 rest=1"}},
        {"events state, screen closed", 10186, "\x01", K::World, {}, {"decoder 10186 rest=1"}},
        {"events state outside the world", 10186, "\x01", K::StartMenu, {}, {}},
        {"appraisal, bag open",
         10541,
         Body().i32(5).text(),
         K::World,
         {13},
         {"GameKnapsack::recv_Data_Knapsack_Mod 10541 rest=0 extra=5"}},
        {"appraisal, forge open",
         10541,
         Body().i32(5).text(),
         K::World,
         {7},
         {"GameStove::recv_Data_Stove_Mod 10541 rest=0 extra=5"}},
        {"appraisal, appraisal screen open",
         10541,
         Body().i32(5).text(),
         K::World,
         {18},
         {"GameAuthenticate::recv_Equipment_Authenticate 10541 rest=0 extra=5"}},
        {"appraisal, neither open", 10541, Body().i32(5).text(), K::World, {}, {}},
        {"appraisal, id cut short", 10541, Body().i16(5).text(), K::World, {13}, {}},
        {"reward-centre count",
         10147,
         Body().i16(3).text(),
         K::World,
         {0},
         {"decoder 10147 rest=2", "GameHomePage::onSetRewardCentreCallback 10147 rest=2 extra=3"},
         nullptr,
         3},
        {"reward-centre count, home page closed",
         10147,
         Body().i16(3).text(),
         K::World,
         {},
         {"decoder 10147 rest=2"},
         nullptr,
         3},
        {"reward-centre count outside the world", 10147, Body().i16(3).text(), K::StartMenu, {}, {}, nullptr, 3},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Entering the scene again has to drop the screens of the row before: "screen open" opens
        // tag 28, and the next row expects the same reply to find it closed.
        enterScene(c.scene);
        for (int tag : c.open)
            openScreen(tag);
        if (c.resultScreen)
            openResultScreen();
        // Set before the dispatch because the recorded decoder returns it during the call.
        g_decoderResult = c.decoderResult;
        // Cleared after the screens are open, so that whatever the setup recorded or logged does
        // not count as an effect of the reply.
        g_calls.clear();
        engine::clearLogRecord();

        dispatch(c.actionId, c.body);

        EXPECT_EQ(g_calls, c.calls);
        // The streamed front() below is evaluated when the assertion fails, that is when the
        // record has an entry, so an empty record is not indexed.
        if (c.logLine)
            EXPECT_TRUE(engine::logContains(c.logLine));
        else
            EXPECT_TRUE(engine::logRecord().empty()) << engine::logRecord().front();
    }
}

// A reply that no screen takes, because its opener refused it or opened nothing, still takes its wait
// overlay down: the player would otherwise wait the overlay's whole minute.
TEST_F(ReplyDispatchRouteTest, EveryReplyOpenedScreenTakesItsOverlayDownWhenNoScreenTakesTheReply) {
    using K = SceneKind;
    // A reply whose opener cannot hand it to a screen: the body is cut, the item or card is not
    // held, the entry opens nothing, or the scene is not the world.
    struct Case {
        const char* name;
        int actionId;
        std::string body;
        SceneKind scene;
    };
    const std::string none;
    const std::vector<Case> cases = {
        {"copy, cut before its id", 10251, Body().i16(1).text(), K::Hub},
        {"copy, an entry that opens nothing", 10251, Body().i32(102).i32(0).text(), K::Hub},
        {"copy, outside the world", 10251, Body().i32(105).i32(0).text(), K::StartMenu},
        {"intensify, cut", 10500, Body().i32(77).text(), K::Hub},
        {"intensify, item not held", 10500, Body().i32(78).i8(3).text(), K::Hub},
        {"intensify, outside the world", 10500, Body().i32(77).i8(3).text(), K::StartMenu},
        {"evolve, cut", 10530, none, K::Hub},
        {"evolve, item not held", 10530, Body().i32(78).i8(1).text(), K::Hub},
        {"evolve, outside the world", 10530, Body().i32(77).i8(1).text(), K::StartMenu},
        {"card evolve, cut", 10610, Body().i32(88).text(), K::Hub},
        {"card evolve, card not held", 10610, Body().i32(77).i8(0).text(), K::Hub},
        {"card evolve, outside the world", 10610, Body().i32(88).i8(0).text(), K::StartMenu},
        {"tavern, outside the world", 10620, "t", K::StartMenu},
        {"plunder, outside the world", 10720, none, K::StartMenu},
        {"arena, outside the world", 10730, none, K::StartMenu},
    };
    // Collected from the live table, so a new OpenThenScreen row makes the comparison fail until
    // cases for it are added to the list above.
    std::set<int> opened;
    for (const ReplyRoute& row : ReplyDispatch::routes())
        if (row.kind == RouteKind::OpenThenScreen)
            opened.insert(row.actionId);
    std::set<int> covered;
    for (const Case& c : cases)
        covered.insert(c.actionId);
    EXPECT_EQ(covered, opened) << "every reply-opened row has its cases";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterScene(c.scene);
        // The overlay is put up for the very reply that follows, as it would be when the player
        // waits for it.
        GameGc::show(c.actionId);
        // Without this check an overlay that did not appear would let the expectation after the
        // dispatch pass for nothing.
        ASSERT_TRUE(GameGc::isShow());
        dispatch(c.actionId, c.body);
        EXPECT_FALSE(GameGc::isShow());
        // Takes down an overlay left by a failed case, so the next one starts without it.
        GameGc::disappear();
    }
}

TEST_F(ReplyDispatchRouteTest, IdsOutsideTheTableAreConsumedWithoutEffect) {
    // Screens are open on purpose, so the silence below comes from the missing rows and not from
    // closed screens.
    for (int tag : {0, 13, 28})
        openScreen(tag);
    for (int id : {7, 11000, 10151, 8888, 10510}) {
        SCOPED_TRACE(id);
        g_calls.clear();
        engine::clearLogRecord();
        // Built by hand, not through the dispatch helper, because the message is examined
        // afterwards: its three bytes must still be unread.
        std::unique_ptr<ByteArray> message = messageOf(id, "\x01\x02\x03");
        // An answer of 1 means consumed. With 0 the queue would keep the command at its head and
        // offer it again at each poll, holding up the replies behind it.
        EXPECT_EQ(link->cmdHandle(message.get()), 1);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_TRUE(engine::logRecord().empty());
        EXPECT_EQ(message->length(), 3) << "nothing read";
    }
}

TEST_F(ReplyDispatchRouteTest, OnlyTheLow16BitsOfTheActionCount) {
    openScreen(28);
    // 10156 + 65536 = 75692, whose low 16 bits are 10156 again, so the market screen receives it
    // under the short ID.
    dispatch(10156 + 0x10000, "x");
    EXPECT_EQ(g_calls, std::vector<std::string>{"GameMarket::recv_Data_Market_Buy 10156 rest=1"});
}

TEST_F(ReplyDispatchTest, ScreensNotBuiltYetDropTheirRepliesAsClosedScreens) {
    // With the routes restored, an open screen 28 records no call for 10156, although the route
    // cases above record one for the same reply.
    ReplyDispatch::restoreRoutes();
    openScreen(28);
    g_calls.clear();
    engine::clearLogRecord();
    dispatch(10156, "x");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(engine::logRecord().empty());

    // An entry scene whose class is not built has no root layer of that class.
    enterScene(SceneKind::StartMenu);
    dispatch(1001, "x");
    EXPECT_TRUE(engine::logContains("is no GameMenu object"));
}

TEST_F(ReplyDispatchTest, ModelRowsReachTheRealModel) {
    GameData* model = GameData::getInstance();
    ASSERT_TRUE(model->hero);
    // The new value is built from the old one, so the test cannot pass on a balance that happened
    // to be right already. The decoders are not recorded in this test, so the reply has to change
    // the model itself.
    const std::int32_t before = model->hero->goldCoins;
    dispatch(10104, Body().i32(before + 1234));
    EXPECT_EQ(model->hero->goldCoins, before + 1234);
}

// Sends malformed bodies through each row of the table: empty, too short for an integer, filled
// with extreme values, and with a count of 32767 that the remaining bytes cannot satisfy. The test
// asks that the reply is consumed and that the next frame still runs.
TEST_F(ReplyDispatchTest, EveryRowSurvivesEmptyCutShortAndLyingBodies) {
    const std::vector<std::string> bodies = {
        "",
        "\x05",
        std::string(3, '\xff'),
        std::string(7, '\x7f'),
        Body().i8(100).i16(30000).i32(-1).str("x").text(),
        Body().str("a").str("b").i16(32767).raw("zz").text(),
    };
    GameData* model = GameData::getInstance();
    auto item = std::make_unique<Item_Details>();
    // Equals the first integer of the body of seven 0x7f bytes. A route that looks an item up by
    // that id finds it and goes on to its screen, instead of stopping at "not held".
    item->gid = 0x7f7f7f7f;
    model->putInmyGoodsKnapsack(std::move(item));
    for (const ReplyRoute& row : ReplyDispatch::routes()) {
        for (const std::string& body : bodies) {
            SCOPED_TRACE(row.actionId);
            enterScene(SceneKind::World);
            // Opened anew for each body, so the reply reaches a handler instead of being dropped
            // for a closed screen, and damage from the previous body does not carry over.
            openEveryScreen();
            std::unique_ptr<ByteArray> message = messageOf(row.actionId, body, std::string(64, '\x7f'));
            // A body that cannot be decoded must still be consumed, or it would come back at the
            // next poll.
            EXPECT_EQ(link->cmdHandle(message.get()), 1);
            // Runs a frame so that whatever the handler left on the stage is exercised too, not
            // just the handler itself.
            stage.frame();
            // Popups raised by this body are dropped before the next one is tried.
            popups().clear();
        }
    }
}

// ---- the wait overlay ----

TEST_F(ReplyDispatchTest, TheDispatchDismissesTheOverlayOnlyForRepliesWithoutData) {
    // With the decoders recorded, a vanished overlay is the work of the dispatch and not of a
    // model decoder.
    recordAllDecoders();
    struct OverlayCase {
        int actionId;
        std::vector<int> open;
        bool dismissed;
    };
    // The rows that dismiss are wait-only replies, the model-then-wait reply 8999 and fight
    // acknowledgements. Plain model, screen and model-then-screen replies leave the overlay up,
    // and taking it down is not the dispatch's part there.
    const std::vector<OverlayCase> cases = {
        {8306, {}, true},     {8307, {}, true},   {10149, {}, true},   {10188, {}, true},   {10193, {}, true},
        {8999, {}, true},     {10178, {}, true},  {10252, {}, true},   {10754, {}, true},   {10100, {}, false},
        {10156, {28}, false}, {10156, {}, false}, {10182, {6}, false}, {8305, {36}, false}, {10715, {13}, false},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.actionId);
        for (int tag : c.open)
            openScreen(tag);
        GameGc::show(c.actionId);
        ASSERT_TRUE(GameGc::isShow());
        dispatch(c.actionId);
        // Compares the negated state with the flag, so both directions are checked: an overlay
        // that stays when it should go, and one that goes when it should stay.
        EXPECT_EQ(!GameGc::isShow(), c.dismissed);
        // Rows that expect the overlay to stay would otherwise hand it on to the next row, whose
        // own show could then not be told apart from it.
        GameGc::disappear();
    }
}

TEST_F(ReplyDispatchTest, AFightAcknowledgementLeavesAnOverlayWaitingForAnotherReply) {
    // The overlay remembers the reply it waits for. The acknowledgement 10731 does not match
    // 10240, so it must not end the wait; the acknowledgements in the test above match their
    // overlay and do.
    GameGc::show(10240);
    dispatch(10731);
    EXPECT_TRUE(GameGc::isShow());
}

} // namespace
