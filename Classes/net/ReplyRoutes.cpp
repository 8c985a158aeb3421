// The routing table: one row per reply the client handles.
//
// Wiring a screen when its class is built: replace kScreenToCome in its rows with the handler, e.g.
//     screen(10156, 28, "GameMarket::recv_Data_Market_Buy", on<&GameMarket::recv_Data_Market_Buy>()),
// or, for another argument list, onScreen<GameTask>([](GameTask& s, ByteArray* m, short id, int) { ... }).
// A model decoder still to come is wired the same way: kDecoderToCome becomes decoder<&GameData::recv_...>.
#include "net/ReplyActions.h"
#include "net/ReplyDispatch.h"

#include "model/GameData.h"

#include <algorithm>
#include <type_traits>

using namespace reply_actions;

namespace {

// A screen whose class is not built yet: its replies are dropped as for a closed screen.
const ReplyHandler kScreenToCome{};
// A model decoder not built yet: the row does nothing with the message until it is.
constexpr ModelDecoder kDecoderToCome = nullptr;

// Turns one GameData member function into a free function with the ModelDecoder signature. The
// member is a template argument, not a captured value, so each decoder gets its own instantiation
// and a row needs just a plain function pointer. A lambda with a capture could not be stored in
// that field.
template <auto Decoder> int callDecoder(ByteArray* message, short actionId) {
    // The model is looked up on each call, not when the table is built, so building or rebuilding
    // the rows never touches GameData and no row keeps a pointer to it.
    GameData* model = GameData::getInstance();
    using Result = std::invoke_result_t<decltype(Decoder), GameData*, ByteArray*, short>;
    // The test has to be if constexpr: for a decoder that returns void, the cast in the first
    // branch would not compile, and this way that branch is discarded. bool counts as integral;
    // enums and floating-point types do not and take the second branch.
    if constexpr (std::is_integral_v<Result>) {
        // The number travels back through ReplyDispatch::decode to whoever ran the row's decoder.
        // A decoder returning bool yields 0 or 1. Row 10147 depends on this path, because its
        // decoder's count is meant for the home page.
        return static_cast<int>((model->*Decoder)(message, actionId));
    } else {
        (model->*Decoder)(message, actionId);
        // The caller cannot tell this 0 from a real count of 0, so a decoder whose result matters
        // must return an integral type.
        return 0;
    }
}
// Gives the address of the matching callDecoder instantiation without calling anything. The
// conversion to ModelDecoder compiles only while ActionId is the same type as short; if that type
// changes, callDecoder's parameter has to change with it.
template <auto Decoder> constexpr ModelDecoder decoder() {
    return &callDecoder<Decoder>;
}

// Row for a reply that only feeds the client model. The tag stays -1 and the handler stays empty,
// so the row names no screen. modelThenWait starts from this row and changes just the kind.
ReplyRoute model(std::uint16_t id, const char* name, ModelDecoder decode) {
    ReplyRoute row;
    // The key is kept unsigned because the push IDs lie above 32767. Row 50000 is stored as 50000
    // here, while the same ID held in a short reads as -15536, so compare IDs with this field as
    // std::uint16_t.
    row.actionId = id;
    // A fresh row starts as RouteKind::Special with a null action, so a helper that forgot to set
    // the kind would produce a row of the wrong kind with nothing to run.
    row.kind = RouteKind::Model;
    // Just the pointer is stored, so the text has to outlive the table. String literals do, and so
    // does the text handlerName<>() returns; the c_str() of a temporary string would not.
    row.decoderName = name;
    row.decoder = decode;
    return row;
}

// Row for a screen looked up by its tag among the open ones, and the base that modelThenScreen,
// openThen and eventsState build on. Several IDs may share one handler, as 10501 and 10502 do with
// tag 14; the handler receives the ID as an argument and can tell them apart by it.
ReplyRoute screen(std::uint16_t id, int tag, const char* name, ReplyHandler handler) {
    ReplyRoute row;
    row.actionId = id;
    row.kind = RouteKind::Screen;
    // The tag has to match the one the screen is opened under in the hub's screen host. With
    // another tag the lookup misses and the reply is dropped without any sign, just as for a
    // closed screen.
    row.tag = tag;
    row.handlerName = name;
    // The parameter is already this row's own copy, so moving it avoids a second copy of the
    // std::function. An empty handler such as kScreenToCome stays empty through the move.
    row.handler = std::move(handler);
    return row;
}

// Row whose message goes to the model first and to a screen second, so the screen part can show
// what the decoder has just stored. Row 10157, for example, runs recv_Data_Market_Reset and then
// addresses the screen under tag 28. A decoder may serve more than one row: recv_Data_Variable_Mod
// handles 10131 alone and 10715 together with a screen.
ReplyRoute modelThenScreen(std::uint16_t id, const char* decoderName, ModelDecoder decode, int tag,
                           const char* handlerName, ReplyHandler handler) {
    ReplyRoute row = screen(id, tag, handlerName, std::move(handler));
    // This must come after the call to screen(), which sets RouteKind::Screen. Left at that kind,
    // the row would still carry its decoder but be routed as a plain screen row.
    row.kind = RouteKind::ModelThenScreen;
    row.decoderName = decoderName;
    row.decoder = decode;
    return row;
}

// Row for a reply that updates the model and then goes to the wait overlay under its own ID, as
// 8999 does. It has no tag and no handler, so a screen that shows the new data has to get it from
// the model.
ReplyRoute modelThenWait(std::uint16_t id, const char* name, ModelDecoder decode) {
    ReplyRoute row = model(id, name, decode);
    // Overwrites the Model kind set by model(); the wait overlay step depends on this value alone,
    // since the other fields equal those of a model row.
    row.kind = RouteKind::ModelThenWait;
    return row;
}

// Sets just the ID and the kind. The rest keeps its defaults: tag -1, null decoder, null action
// and empty handlers. waitOnly, fightAck, withHandler and special build on it, and any of them
// that needs more fills it in afterwards.
ReplyRoute plain(std::uint16_t id, RouteKind kind) {
    ReplyRoute row;
    row.actionId = id;
    row.kind = kind;
    return row;
}

// Row for a reply whose arrival is all that counts, such as 8306. With no decoder and no handler
// in the row, nothing it names reads the message body.
ReplyRoute waitOnly(std::uint16_t id) {
    return plain(id, RouteKind::WaitOnly);
}

// Has the same fields as a waitOnly row and differs in the kind alone, which keeps battle
// acknowledgements distinguishable in the table. In the campaign group, 10252 is the
// acknowledgement, while 10253 carries the outcome to the result screen through a result row.
ReplyRoute fightAck(std::uint16_t id) {
    return plain(id, RouteKind::FightAck);
}

// Shared by entry, hub and result, whose target follows from the kind instead of a screen tag.
// That is why the tag stays -1 here; setting one would suggest a lookup that these kinds do not
// describe.
ReplyRoute withHandler(std::uint16_t id, RouteKind kind, const char* name, ReplyHandler handler) {
    ReplyRoute row = plain(id, kind);
    row.handlerName = name;
    row.handler = std::move(handler);
    return row;
}

// Row for the root layer of whichever scene is running. The table uses it for two classes,
// GameMenu and GameCTR, so the class check inside the handler matters: one built with on<>()
// returns false and calls nothing when a reply for one layer arrives while the other is running.
ReplyRoute entry(std::uint16_t id, const char* name, ReplyHandler handler) {
    return withHandler(id, RouteKind::Entry, name, std::move(handler));
}

// Row for a reply the hub handles itself, such as chat on 10800. The hub exists only in part of
// the program's run, so a reply that arrives without one is dropped and is not kept for later.
ReplyRoute hub(std::uint16_t id, const char* name, ReplyHandler handler) {
    return withHandler(id, RouteKind::Hub, name, std::move(handler));
}

// Row for the screen that shows how a battle ended. Each battle type has its own ID and handler on
// the same class, for example 10253 and 10726, so a new battle type needs a row of its own here.
ReplyRoute result(std::uint16_t id, const char* name, ReplyHandler handler) {
    return withHandler(id, RouteKind::Result, name, std::move(handler));
}

// Row handled by one of the dispatch's own actions. The action receives the row through
// ReplyContext::route, so a row that also needs a decoder or a screen fills those fields after
// this call, as 10013, 10147 and 10541 do.
ReplyRoute special(std::uint16_t id, SpecialAction action) {
    ReplyRoute row = plain(id, RouteKind::Special);
    row.special = action;
    return row;
}

// Row whose screen may not be open yet when the reply arrives. The opener has to run before the
// lookup by tag, which finds open screens only, and its return value decides whether the handler
// follows. With 10500 the opener brings up the screen under tag 14; 10501 is an ordinary screen
// row and relies on that screen being open already.
ReplyRoute openThen(std::uint16_t id, SpecialAction opener, int tag, const char* name, ReplyHandler handler) {
    ReplyRoute row = screen(id, tag, name, std::move(handler));
    // Replaces the Screen kind from screen(). Under the old kind the opener below would be stored
    // but not be part of the route, and a reply for a closed screen would be dropped.
    row.kind = RouteKind::OpenThenScreen;
    row.special = opener;
    return row;
}

// The events screen's handler; with the screen closed, `store` keeps the state in the model's events record.
ReplyRoute eventsState(std::uint16_t id, const char* name, ReplyHandler handler, const char* storeName,
                       ModelDecoder store) {
    // The tag is fixed because these rows all address the same screen, so callers pass just the
    // ID, the handler and the store.
    ReplyRoute row = screen(id, ReplyDispatch::kEventsTag, name, std::move(handler));
    row.kind = RouteKind::EventsState;
    row.decoderName = storeName;
    // The store sits in the decoder field and has the decoder's signature, while the row's special
    // action stays null. It is the alternative to the handler, not a step before it as in
    // modelThenScreen.
    row.decoder = store;
    return row;
}

} // namespace

// Builds the whole table anew on each call and keeps no state, so it fits
// ReplyDispatch::RouteBuilder. Handlers replaced later through setHandler change the installed
// table and not this list, which is why a rebuild brings the original rows back. A lookup yields
// one row per ID, so an ID should be listed once; nothing here rejects a second one.
std::vector<ReplyRoute> buildReplyRoutes() {
    // Rows are grouped by feature, not by ID, and may be added wherever they read best, because
    // the sort at the end puts them in order. An initializer list hands out const elements, so
    // each row is copied into the vector, handlers included.
    std::vector<ReplyRoute> rows = {
        // Account, entry and notice board.
        entry(1000, "GameMenu::recv_Regist", kScreenToCome),
        entry(1001, "GameMenu::recv_Login", kScreenToCome),
        entry(1002, "GameMenu::recv_AreaServerList_Beforehand", kScreenToCome),
        entry(1006, "GameMenu::onUpdateResCallBack", kScreenToCome),
        entry(1009, "GameMenu::recv_FastTrack", kScreenToCome),
        entry(10010, "GameMenu::recv_GotoGame", kScreenToCome),
        entry(10011, "GameCTR::recv_Actor_Create", kScreenToCome),
        entry(10012, "GameCTR::recv_Actor_Troops", kScreenToCome),
        [] {
            // A lambda called on the spot lets a row with extra fields sit in the list as a single
            // element. The decoder is put in the row so that the action can reach it through
            // ReplyDispatch::decode and a test can replace it with setDecoder.
            ReplyRoute row = special(10013, noticeBoard);
            row.decoderName = "recv_GameAnnouncement";
            row.decoder = decoder<&GameData::recv_GameAnnouncement>();
            return row;
        }(),
        entry(10014, "GameMenu::recv_Actor_Troops_Select", kScreenToCome),
        model(10019, "recv_Come_In_Game_World", decoder<&GameData::recv_Come_In_Game_World>()),

        // Payment and gifts.
        screen(8305, 36, "GameTopup::recv_Data_Pay", kScreenToCome),
        waitOnly(8306),
        waitOnly(8307),
        special(8996, openTopup),
        model(8998, "recv_Data_Order_Success", decoder<&GameData::recv_Data_Order_Success>()),
        modelThenWait(8999, "recv_Data_Order", decoder<&GameData::recv_Data_Order>()),
        special(9000, backToStartMenu),

        // Player, limits and hub menus.
        model(10100, "recv_Data_Headline", decoder<&GameData::recv_Data_Headline>()),
        model(10101, "recv_Data_Refresh_NickName", decoder<&GameData::recv_Data_Refresh_NickName>()),
        model(10102, "recv_Data_Refresh_Level", decoder<&GameData::recv_Data_Refresh_Level>()),
        model(10103, "recv_Data_Refresh_Combatvalue", decoder<&GameData::recv_Data_Refresh_Combatvalue>()),
        model(10104, "recv_Data_Refresh_GoldCoins", decoder<&GameData::recv_Data_Refresh_GoldCoins>()),
        model(10105, "recv_Data_Refresh_GameCoins", decoder<&GameData::recv_Data_Refresh_GameCoins>()),
        model(10106, "recv_Data_Refresh_ReputationValue", decoder<&GameData::recv_Data_Refresh_ReputationValue>()),
        model(10107, "recv_Data_Refresh_Phy", decoder<&GameData::recv_Data_Refresh_Phy>()),
        model(10108, "recv_Data_Refresh_Exp", decoder<&GameData::recv_Data_Refresh_Exp>()),
        model(10109, "recv_Data_Refresh_Vip", decoder<&GameData::recv_Data_Refresh_Vip>()),
        model(10110, "recv_Data_Add_Phy", decoder<&GameData::recv_Data_Add_Phy>()),
        model(10111, "recv_Data_Add_GoldCoins", decoder<&GameData::recv_Data_Add_GoldCoins>()),
        model(10112, "recv_Data_Refresh_Rob", decoder<&GameData::recv_Data_Refresh_Rob>()),
        model(10113, "recv_Data_Refresh_Competitive", decoder<&GameData::recv_Data_Refresh_Competitive>()),
        model(10120, "recv_Data_Downline", decoder<&GameData::recv_Data_Downline>()),
        model(10121, "recv_Data_Downline_CopyFB", decoder<&GameData::recv_Data_Downline_CopyFB>()),
        model(10122, "recv_Data_Downline_Athletics", decoder<&GameData::recv_Data_Downline_Athletics>()),
        model(10130, "recv_Data_Variable", decoder<&GameData::recv_Data_Variable>()),
        model(10131, "recv_Data_Variable_Mod", decoder<&GameData::recv_Data_Variable_Mod>()),
        model(10132, "recv_Data_Variable_Guide", decoder<&GameData::recv_Data_Variable_Guide>()),

        // Home page, jar, announcements and reward centre.
        model(10140, "recv_Data_HomePage", decoder<&GameData::recv_Data_HomePage>()),
        modelThenScreen(10141, "recv_Data_Jar_Mod", decoder<&GameData::recv_Data_Jar_Mod>(),
                        ReplyDispatch::kHomePageTag, "GameHomePage::setJarInfo", kScreenToCome),
        screen(10142, ReplyDispatch::kHomePageTag, "GameHomePage::recv_Data_Jar_Kick", kScreenToCome),
        modelThenScreen(10143, "recv_Data_Jar_Refresh", decoder<&GameData::recv_Data_Jar_Refresh>(),
                        ReplyDispatch::kHomePageTag, "GameHomePage::refreshJarInfo", kScreenToCome),
        hub(10145, "GameWorld::recv_Data_Open_Announcement", kScreenToCome),
        screen(10146, ReplyDispatch::kHomePageTag, "GameHomePage::recv_Data_Open_RewardCentre", kScreenToCome),
        [] {
            // The count the decoder returns goes to the home page as the handler's extra argument.
            ReplyRoute row = special(10147, rewardCentreCount);
            row.decoderName = "recv_Data_Reward_CentreData_Mod";
            // The count gets through only if this decoder returns an integral type; otherwise
            // callDecoder reports 0.
            row.decoder = decoder<&GameData::recv_Data_Reward_CentreData_Mod>();
            row.tag = ReplyDispatch::kHomePageTag;
            row.handlerName = "GameHomePage::onSetRewardCentreCallback";
            // A handler wired here with onWithExtra receives the count clamped to the range of its
            // last parameter. If that parameter were an unsigned char, a count of 300 would arrive
            // as 255 instead of wrapping to 44.
            row.handler = kScreenToCome;
            return row;
        }(),
        model(10148, "recv_Data_Reward_CentreData_Get", decoder<&GameData::recv_Data_Reward_CentreData_Get>()),
        waitOnly(10149),

        // Mail and shop.
        model(10150, "recv_Data_Mail", decoder<&GameData::recv_Data_Mail>()),
        model(10152, "recv_Data_Mail_Get", decoder<&GameData::recv_Data_Mail_Get>()),
        model(10153, "recv_Data_Mail_Opeartion", decoder<&GameData::recv_Data_Mail_Opeartion>()),
        model(10154, "recv_Data_Mail_Delete", decoder<&GameData::recv_Data_Mail_Delete>()),
        model(10155, "recv_Data_Market", decoder<&GameData::recv_Data_Market>()),
        screen(10156, 28, "GameMarket::recv_Data_Market_Buy", kScreenToCome),
        modelThenScreen(10157, "recv_Data_Market_Reset", decoder<&GameData::recv_Data_Market_Reset>(), 28,
                        "GameMarket::onRefreshInterface", kScreenToCome),
        special(10158, goodsContents),

        // Lineup.
        model(10160, "recv_Data_TroopsData", decoder<&GameData::recv_Data_TroopsData>()),
        model(10161, "recv_Data_Seat", decoder<&GameData::recv_Data_Seat>()),
        model(10162, "recv_Data_Enrollment", decoder<&GameData::recv_Data_Enrollment>()),
        model(10163, "recv_Data_Mod_Member", decoder<&GameData::recv_Data_Mod_Member>()),
        model(10164, "recv_Data_Set_Suit", decoder<&GameData::recv_Data_Set_Suit>()),
        model(10165, "recv_Data_Seat_ReSet", decoder<&GameData::recv_Data_Seat_ReSet>()),
        model(10166, "recv_Data_Equipment_Intensify", decoder<&GameData::recv_Data_Equipment_Intensify>()),
        model(10167, "recv_Data_Equipment_Dress", decoder<&GameData::recv_Data_Equipment_Dress>()),
        model(10550, "recv_Data_Equipment_Operate", decoder<&GameData::recv_Data_Equipment_Operate>()),

        // Friends.
        model(10168, "recv_Data_FriendData_Mod", decoder<&GameData::recv_Data_FriendData_Mod>()),
        result(10169, "GameClearing_0::recv_Data_Social_Clearing", kScreenToCome),
        model(10170, "recv_Data_FriendData", decoder<&GameData::recv_Data_FriendData>()),
        screen(10171, 27, "GameSocial::recv_Data_Strangeness_Data", kScreenToCome),
        screen(10172, 27, "GameSocial::recv_Data_Strangeness_Data", kScreenToCome),
        screen(10173, 27, "GameSocial::recv_Data_Give", kScreenToCome),
        screen(10174, 27, "GameSocial::recv_Data_Get", kScreenToCome),
        screen(10175, 27, "GameSocial::recv_Data_One_Key_Operation", kScreenToCome),
        screen(10176, 27, "GameSocial::recv_Data_Apply", kScreenToCome),
        screen(10177, 27, "GameSocial::recv_Data_Delete", kScreenToCome),
        fightAck(10178),
        screen(10179, 27, "GameSocial::recv_Data_Apply_For_Friends", kScreenToCome),

        // Events. With the events screen closed, 10186, 10187 and 10189 store their one byte in the events
        // record's state field, and 10194 {level, state} in its privilege map when the level is held; those
        // stores come with the events record's fields.
        model(10180, "recv_Data_ActivityData", decoder<&GameData::recv_Data_ActivityData>()),
        model(10181, "recv_Data_Activity_Status", decoder<&GameData::recv_Data_Activity_Status>()),
        screen(10182, ReplyDispatch::kEventsTag, "GameActivity::recv_Data_Activity_Wager_Refresh", kScreenToCome),
        screen(10183, ReplyDispatch::kEventsTag, "GameActivity::recv_Data_Activity_Wager_Draw", kScreenToCome),
        screen(10184, ReplyDispatch::kEventsTag, "GameActivity::recv_Data_Activity_DarkToken_Publicise", kScreenToCome),
        screen(10185, ReplyDispatch::kEventsTag, "GameActivity::recv_Data_Activity_Exchange", kScreenToCome),
        eventsState(10186, "GameActivity::recv_Data_Activity_Source_Mod", kScreenToCome, "ActivityData::sourceStatus",
                    decoder<&GameData::recv_Data_Activity_SourceStatus>()),
        eventsState(10187, "GameActivity::recv_Data_Activity_ViPGift_Mod", kScreenToCome, "ActivityData::vipGiftStatus",
                    decoder<&GameData::recv_Data_Activity_VipGiftStatus>()),
        waitOnly(10188),
        eventsState(10189, "GameActivity::recv_Data_Activity_MonthCard_Mod", kScreenToCome,
                    "ActivityData::monthCardStatus", decoder<&GameData::recv_Data_Activity_MonthCardStatus>()),
        waitOnly(10193),
        eventsState(10194, "GameActivity::recv_Data_Activity_ViP_PRIVILEGE_Mod", kScreenToCome,
                    "ActivityData::privilegeStatus", decoder<&GameData::recv_Data_Activity_PrivilegeStatus>()),

        // Achievements and daily tasks.
        model(10190, "recv_Data_AchievementData", decoder<&GameData::recv_Data_AchievementData>()),
        model(10191, "recv_Data_Achievement_Mod", decoder<&GameData::recv_Data_Achievement_Mod>()),
        // Called with (message, ID, 1): one claimed entry.
        screen(10192, 21, "GameAchievement::recv_Data_Achievement_Get_Reward", kScreenToCome),
        model(10195, "recv_Data_DebriefingData", decoder<&GameData::recv_Data_DebriefingData>()),
        model(10196, "recv_Data_Debriefing_Mod", decoder<&GameData::recv_Data_Debriefing_Mod>()),
        // Called with (message, ID, 1): one claimed entry.
        screen(10197, 22, "GameTask::recv_Data_Debriefing_Get_Reward", kScreenToCome),
        screen(10198, 22, "GameTask::recv_Data_Debriefing_Get_Reward_One_Key_Auto", kScreenToCome),
        screen(10199, 22, "GameTask::recv_Data_Debriefing_Add", kScreenToCome),

        // Campaign, sign-in, mercenaries and battle.
        model(10200, "recv_Data_WorldCopyFBData", decoder<&GameData::recv_Data_WorldCopyFBData>()),
        model(10201, "recv_Data_WorldCopyFB_Mod", decoder<&GameData::recv_Data_WorldCopyFB_Mod>()),
        model(10202, "recv_Data_WorldCopyFB_Get_Reward", decoder<&GameData::recv_Data_WorldCopyFB_Get_Reward>()),
        model(10203, "recv_Data_WorldCopyFB_WipeOut", decoder<&GameData::recv_Data_WorldCopyFB_WipeOut>()),
        model(10204, "recv_Data_WorldCopyFB_Time", decoder<&GameData::recv_Data_WorldCopyFB_Time>()),
        model(10210, "recv_Data_AttendanceBookData", decoder<&GameData::recv_Data_AttendanceBookData>()),
        model(10211, "recv_Data_AttendanceBookData_Mod", decoder<&GameData::recv_Data_AttendanceBookData_Mod>()),
        model(10220, "recv_Data_LansquenetData", decoder<&GameData::recv_Data_LansquenetData>()),
        model(10221, "recv_Data_Lansquenet_Refresh", decoder<&GameData::recv_Data_Lansquenet_Refresh>()),
        screen(10222, 9, "GameHire::recv_Data_Cost", kScreenToCome),
        screen(10230, 10, "GameEmbattle::recv_Data_Pray", kScreenToCome),
        model(10240, "recv_Data_Battle_Init", decoder<&GameData::recv_Data_Battle_Init>()),
        // The screen part is updataBattleEmbattle(the model's battleData, true); it reads no message.
        modelThenScreen(10241, "recv_Data_Battle_Goon", decoder<&GameData::recv_Data_Battle_Goon>(),
                        ReplyDispatch::kBattleTag, "GameBattle::updataBattleEmbattle", kScreenToCome),
        // Called with (message, ID, 0.5).
        screen(10242, ReplyDispatch::kBattleTag, "GameBattle::recv_Data_Battle_Fight", kScreenToCome),
        screen(10243, ReplyDispatch::kBattleTag, "GameBattle::recv_Data_Battle_Revive", kScreenToCome),
        // The copy id the opener read arrives as the handler's extra argument.
        openThen(10251, openCopyFb, ReplyDispatch::kCopyFbTag, "GameCopyFb::recv_Data_CopyFb_Open", kScreenToCome),
        fightAck(10252),
        result(10253, "GameClearing_0::recv_Data_CopyFb_Clearing", kScreenToCome),
        result(10260, "GameClearing_0::recv_Data_Battle_Clearing", kScreenToCome),

        // Equipment.
        openThen(10500, openIntensify, 14, "GameIntensify::recv_Equipment_Intensify_Open", kScreenToCome),
        screen(10501, 14, "GameIntensify::recv_Equipment_Intensify", kScreenToCome),
        screen(10502, 14, "GameIntensify::recv_Equipment_Intensify", kScreenToCome),
        screen(10511, 16, "GameRefine::recv_Equipment_Refine_Add", kScreenToCome),
        screen(10512, 16, "GameRefine::recv_Equipment_Refine_Add", kScreenToCome),
        screen(10513, 16, "GameRefine::recv_Equipment_Refine", kScreenToCome),
        screen(10521, 17, "GameEnchant::recv_Equipment_Enchant", kScreenToCome),
        openThen(10530, openEvolve, 15, "GameEvolve::recv_Equipment_Evolve_Open", kScreenToCome),
        screen(10531, 15, "GameEvolve::recv_Equipment_Evolve", kScreenToCome),
        [] {
            // One reply with two possible receivers, so it needs the second set of fields that the
            // row helpers leave at their defaults. The action finds both targets in the row.
            ReplyRoute row = special(10541, appraisal);
            // Tag 13 and the handler name are the same as in rows 10711 and 10712, so one handler
            // on that screen serves all three IDs.
            row.tag = 13;
            row.handlerName = "GameKnapsack::recv_Data_Knapsack_Mod";
            row.handler = kScreenToCome;
            // The second screen has its own tag and handler, independent of the first, so either
            // can be wired while the other is still empty. setHandler replaces the first one; the
            // second is reached through setAlsoHandler.
            row.altTag = 7;
            row.altHandlerName = "GameStove::recv_Data_Stove_Mod";
            row.altHandler = kScreenToCome;
            return row;
        }(),

        // Cards and tavern.
        screen(10600, 19, "GameCIntensify::recv_Card_Intensify_Info", kScreenToCome),
        screen(10601, 19, "GameCIntensify::recv_Card_Intensify_Add", kScreenToCome),
        screen(10602, 19, "GameCIntensify::recv_Card_Intensify_Add", kScreenToCome),
        screen(10603, 19, "GameCIntensify::recv_Card_Intensify", kScreenToCome),
        openThen(10610, openCEvolve, 20, "GameCEvolve::recv_Card_Evolve_Open", kScreenToCome),
        screen(10611, 20, "GameCEvolve::recv_Card_Evolve", kScreenToCome),
        openThen(10620, openTavern, 23, "GameTavern::recv_Data_Tavern_Mod", kScreenToCome),
        screen(10621, 23, "GameTavern::recv_Data_Recruit_Common", kScreenToCome),
        screen(10622, 23, "GameTavern::recv_Data_Recruit_Epic", kScreenToCome),
        screen(10623, 23, "GameTavern::recv_Data_Recruit_Destiny_Refresh", kScreenToCome),
        screen(10624, 23, "GameTavern::recv_Data_Recruit_Destiny", kScreenToCome),

        // Crafting and bag.
        screen(10700, 24, "GameCompound::recv_Data_Compound_Blueprint_Sure", kScreenToCome),
        screen(10701, 24, "GameCompound::recv_Data_Compound_Compound_Sure", kScreenToCome),
        screen(10710, 13, "GameKnapsack::recv_Data_Decomposition", kScreenToCome),
        screen(10711, 13, "GameKnapsack::recv_Data_Knapsack_Mod", kScreenToCome),
        screen(10712, 13, "GameKnapsack::recv_Data_Knapsack_Mod", kScreenToCome),
        modelThenScreen(10715, "recv_Data_Variable_Mod", decoder<&GameData::recv_Data_Variable_Mod>(), 13,
                        "GameKnapsack::recv_Data_Extend", kScreenToCome),

        // Plunder, arena, underground palace and world boss.
        openThen(10720, openRob, 26, "GameRob::recv_Data_Rob", kScreenToCome),
        screen(10721, 26, "GameRob::recv_Data_Rob_Escape", kScreenToCome),
        screen(10722, 26, "GameRob::recv_Data_Rob_Compound", kScreenToCome),
        screen(10723, 26, "GameRob::recv_Data_Rob_Defier", kScreenToCome),
        screen(10724, 26, "GameRob::recv_Data_Rob_Refresh", kScreenToCome),
        fightAck(10725),
        result(10726, "GameClearing_0::recv_Data_Rob_Clearing", kScreenToCome),
        openThen(10730, openStaircase, 29, "GameAthletics::recv_Data_Athletics_Open", kScreenToCome),
        fightAck(10731),
        screen(10732, 29, "GameAthletics::recv_Data_Athletics_Luckiness", kScreenToCome),
        result(10733, "GameClearing_0::recv_Data_Staircase_Clearing", kScreenToCome),
        screen(10740, 30, "GameUndergroundPalace::recv_Data_UndergroundPalace_Open", kScreenToCome),
        screen(10741, 30, "GameUndergroundPalace::recv_Data_UndergroundPalace_Renew", kScreenToCome),
        screen(10742, 30, "GameUndergroundPalace::recv_Data_UndergroundPalace_Reset", kScreenToCome),
        screen(10743, 30, "GameUndergroundPalace::recv_Data_UndergroundPalace_Wipe_Out", kScreenToCome),
        fightAck(10744),
        result(10745, "GameClearing_0::recv_Data_Underground_Clearing", kScreenToCome),
        screen(10746, 30, "GameUndergroundPalace::recv_Data_UndergroundPalace_Mod", kScreenToCome),
        screen(10750, 31, "GameBCampaign::recv_Data_BCampaign_Open", kScreenToCome),
        screen(10751, 31, "GameBCampaign::recv_Data_BCampaign_Harm", kScreenToCome),
        screen(10752, 31, "GameBCampaign::recv_Data_BCampaign_Stimulate", kScreenToCome),
        screen(10753, 31, "GameBCampaign::recv_Data_BCampaign_Fight_Auto", kScreenToCome),
        fightAck(10754),
        result(10755, "GameClearing_0::recv_Data_BCampaign_Clearing", kScreenToCome),
        screen(10756, 31, "GameBCampaign::recv_Data_BCampaign_Ranking", kScreenToCome),
        screen(10757, 31, "GameBCampaign::recv_Data_BCampaign_Ranking_Cur", kScreenToCome),

        // Chat, lineup view, questions and drop query.
        hub(10800, "GameWorld::recv_Data_Chat", kScreenToCome),
        hub(10820, "GameWorld::recv_Data_TroopsDetails", kScreenToCome),
        special(10900, questionPopup),
        special(10910, dropText),

        // Configuration, item and card updates.
        model(11001, "recv_Conf_Skill", decoder<&GameData::recv_Conf_Skill>()),
        model(11002, "recv_Conf_Goods", decoder<&GameData::recv_Conf_Goods>()),
        model(11003, "recv_Conf_Card", decoder<&GameData::recv_Conf_Card>()),
        model(11150, "recv_Item_Operate", decoder<&GameData::recv_Item_Operate>()),
        model(11151, "recv_Card_Operate", decoder<&GameData::recv_Card_Operate>()),

        // Server pushes and the periodic sync.
        special(49990, syncStop),
        special(49991, newSession),
        special(49995, eventInfoPanel),
        special(49996, rewardNotice),
        special(49997, messagePopup),
        special(49999, messagePopup),
        special(50000, syncReply),
    };
    // routes() promises ascending IDs, and the list above does not keep that order: 10550 stands
    // between 10167 and 10168 and ends up between 10541 and 10600, and 10190 is written after
    // 10194. Equal IDs would both remain, side by side in the order they were written, since the
    // sort removes nothing.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReplyRoute& a, const ReplyRoute& b) { return a.actionId < b.actionId; });
    // Returned by value, so the caller owns the table and may change its rows without affecting a
    // later build.
    return rows;
}
