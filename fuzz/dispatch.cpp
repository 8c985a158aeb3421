// Feeds one reply through DataDealCenter::cmdHandle and the game's own routing table into a live hub, so
// every handler the table names runs as it does in the game. The input is a station byte, a 16-bit action
// ID and the body. Before each reply the station is opened afresh: a hub screen (by its tag) through the
// hub's goto, or an entry scene. A row that names its own target picks the station itself: a screen row
// its screen, a result row the result screen on a battle, an entry row its scene. Whatever the bytes,
// nothing may crash or read outside the body, and every message counts as handled.
#include "FuzzCheck.h"
#include "HubWorld.h"
#include "InputScope.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "battle/GameBattle.h"
#include "battle/GameClearing_0.h"
#include "hub/GameCTR.h"
#include "hub/GameMenu.h"
#include "hub/GameWorld.h"
#include "hub/ScreenTags.h"
#include "model/GameData.h"
#include "net/ReplyDispatch.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace engine;

namespace {

using fuzz_world::Writer;

constexpr int kStartMenu = 100;
constexpr int kRoleCreation = 101;
constexpr int kResult = 102;
// The ids the scripted server's account holds, so a seed's reply about one of its cards finds it.
constexpr int kBaseCard = 501;
constexpr int kBaseItem = 801;
constexpr int kBaseChapter = 1;

GameData& model() {
    return *GameData::getInstance();
}

using Open = void (*)(GameWorld& hub);

struct Station {
    int id;
    Open open;
};

Item_Details* baseItem() {
    return model().getOneGoods(kBaseItem);
}

Card_Details* baseCard() {
    return model().getOneCard(kBaseCard);
}

// The battle screen opens with its set-up reply, as in the game.
void openBattle(GameWorld&) {
    const std::vector<std::uint8_t> bytes = fuzz_world::battleSetUp();
    fuzz_stage::deliver(DataDealCenter::instanceWithoutSendThread(), 10240, bytes.data(), bytes.size());
}

// Every screen of the hub, built or still to come: a goto whose screen does not appear is left out.
const Station kStations[] = {
    {screen_tag::GameHomePage,
     [](GameWorld& h) { h.gotoHomePage(model().homePageData.get(), h.getJointAngle(), false); }},
    {screen_tag::GameTroops, [](GameWorld& h) { h.gotoTroops(model().troopsData.get()); }},
    {screen_tag::GameActivity, [](GameWorld& h) { h.gotoActivity(model().activityData.get()); }},
    {screen_tag::GameStove, [](GameWorld& h) { h.gotoStove(0); }},
    {screen_tag::GameWorldCopyFB, [](GameWorld& h) { h.gotoWroldCopyFB(model().worldCopyFBData.get(), nullptr, 0); }},
    {screen_tag::GameHire, [](GameWorld& h) { h.gotoHire(0, 0, 0, 0, model().lansquenetData.get()); }},
    // The formation is made afresh from the troop, as the mercenary screen makes it before it opens this one.
    {screen_tag::GameEmbattle,
     [](GameWorld& h) {
         model().recv_Data_EmbattleData(model().troopsData.get(), {}, 0);
         h.gotoEmbattle(0, 0, 0, 0, model().embattleData.get());
     }},
    {screen_tag::GameBattle, openBattle},
    {screen_tag::GameClearing, [](GameWorld& h) { h.gotoClearing(0, 0, 0); }},
    {screen_tag::GameKnapsack, [](GameWorld& h) { h.gotoKnapsack(0); }},
    {screen_tag::GameIntensify, [](GameWorld& h) { h.gotoIntensify(baseItem(), 0); }},
    {screen_tag::GameEvolve, [](GameWorld& h) { h.gotoEvolve(baseItem(), 0); }},
    {screen_tag::GameRefine, [](GameWorld& h) { h.gotoRefine(baseItem(), 0); }},
    {screen_tag::GameEnchant, [](GameWorld& h) { h.gotoEnchant(baseItem(), 0); }},
    {screen_tag::GameAuthenticate, [](GameWorld& h) { h.gotoAuthenticate(baseItem(), 0); }},
    {screen_tag::GameCIntensify, [](GameWorld& h) { h.gotoCIntensify(baseCard(), 0); }},
    {screen_tag::GameCEvolve, [](GameWorld& h) { h.gotoCEvolve(baseCard(), 0); }},
    {screen_tag::GameAchievement, [](GameWorld& h) { h.gotoAchievement(model().achievement.get()); }},
    {screen_tag::GameTask, [](GameWorld& h) { h.gotoTask(model().debriefing.get()); }},
    {screen_tag::GameTavern, [](GameWorld& h) { h.gotoTavern(); }},
    {screen_tag::GameCompound, [](GameWorld& h) { h.gotoCompound(); }},
    {screen_tag::GameHandBook, [](GameWorld& h) { h.gotoHandbook(); }},
    {screen_tag::GameRob, [](GameWorld& h) { h.gotoRob(); }},
    {screen_tag::GameSocial, [](GameWorld& h) { h.gotoSocial(model().friendsData.get()); }},
    {screen_tag::GameMarket, [](GameWorld& h) { h.gotoMarket(model().marketData.get()); }},
    {screen_tag::GameAthletics, [](GameWorld& h) { h.gotoStaircase(); }},
    {screen_tag::GameUndergroundPalace, [](GameWorld& h) { h.gotoUndergroundPalace(); }},
    {screen_tag::GameBCampaign, [](GameWorld& h) { h.gotoBCampaign(0); }},
    {screen_tag::GameCopyFb, [](GameWorld& h) { h.gotoCopyFb(0); }},
    {screen_tag::GameAttendanceBook, [](GameWorld& h) { h.gotoAttendanceBook(model().attendanceBook.get()); }},
    {screen_tag::GameMail, [](GameWorld& h) { h.gotoMail(model().mailData.get()); }},
    {screen_tag::GameSet, [](GameWorld& h) { h.gotoSet(); }},
    {screen_tag::GameTopup, [](GameWorld& h) { h.gotoTopup(); }},
};

struct World : HubWorld {
    std::vector<const Station*> built;
    RefPtr<Scene> hubScene;
    bool entryPushed = false;

    World() {
        hubScene = Director::getInstance()->getRunningScene();
        baseline();
        for (const Station& station : kStations) {
            station.open(*hub);
            frame();
            if (hub->getScreen(station.id) != nullptr)
                built.push_back(&station);
        }
        tidy();
    }

    // The cards and items the upgrade screens open on, the troop the formation is made from, and the
    // campaign the map draws.
    void baseline() {
        Writer cards;
        cards.i16(4);
        for (int id : {kBaseCard, kBaseCard + 1, kBaseCard + 2, kBaseCard + 3})
            fuzz_world::card(cards, id);
        deliver(11003, cards.bytes());
        Writer items;
        items.i16(2);
        fuzz_world::item(items, kBaseItem, 3);
        fuzz_world::item(items, kBaseItem + 1, 5);
        deliver(11002, items.bytes());
        deliver(10160, fuzz_world::troop(kBaseCard));
        deliver(10200, fuzz_world::campaign(kBaseChapter));
    }

    static bool hasBaseline() {
        return baseCard() != nullptr && baseItem() != nullptr && model().troopsData && model().worldCopyFBData;
    }

    const Station* station(int id) const {
        for (const Station* s : built)
            if (s->id == id)
                return s;
        return nullptr;
    }

    // The station a row names, else the one the input's byte names, else the byte's turn in the list.
    int stationFor(const ReplyRoute* row, int byte) const {
        if (row != nullptr) {
            switch (row->kind) {
            case RouteKind::Entry:
                return std::strncmp(row->handlerName, "GameCTR::", 9) == 0 ? kRoleCreation : kStartMenu;
            case RouteKind::Result:
                return kResult;
            case RouteKind::Screen:
            case RouteKind::ModelThenScreen:
            case RouteKind::OpenThenScreen:
            case RouteKind::EventsState:
                if (station(row->tag) != nullptr)
                    return row->tag;
                break;
            default:
                break;
            }
        }
        if (byte == kStartMenu || byte == kRoleCreation || byte == kResult || station(byte) != nullptr)
            return byte;
        return built[static_cast<std::size_t>(byte) % built.size()]->id;
    }

    void open(int id) {
        // The open screen goes first, as when the player leaves it for another: the formation screen drops
        // the model's formation as it goes, so a goto over itself would hand the new one a freed formation.
        hub->setVariableBool();
        hub->getShowingForm()->removeAllChildrenWithCleanup(true);
        if (!hasBaseline())
            baseline();
        Director* director = Director::getInstance();
        if (id == kStartMenu || id == kRoleCreation) {
            director->pushScene(id == kStartMenu ? GameMenu::scene() : GameCTR::scene());
            entryPushed = true;
            frame();
            return;
        }
        if (id == kResult) {
            openResult();
            return;
        }
        station(id)->open(*hub);
        frame();
    }

    void openResult() {
        openBattle(*hub);
        Node* battle = hub->getScreen(GameBattle::kTag);
        Node* content = battle != nullptr ? battle->getChildByTag(GameBattle::kContentTag) : nullptr;
        if (content == nullptr)
            return;
        GameClearing_0* screen = GameClearing_0::create();
        screen->gameInit(1, 1, 3);
        content->addChild(screen, GameBattle::kResultTag, GameBattle::kResultTag);
        Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        frame();
    }

    // Back to the hub with nothing over it, whatever the reply opened or switched to.
    void tidy() {
        Director* director = Director::getInstance();
        if (entryPushed)
            director->popScene();
        else if (director->getRunningScene() != hubScene.get())
            director->replaceScene(hubScene.get());
        if (entryPushed || director->getRunningScene() != hubScene.get())
            frame();
        entryPushed = false;
        GameData::getInstance()->setPToGameWorld(hub);
        hub->getShowingExtForm()->removeAllChildren();
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        dropRequests();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    InputScope scope;
    if (size < 3)
        return 0;
    const int action = (data[1] << 8) | data[2];
    const ReplyRoute* row = ReplyDispatch::findRoute(static_cast<std::uint16_t>(action));
    const int station = world.stationFor(row, data[0]);
    world.open(station);
    // The exact size: whatever lies past the body is outside the message.
    ByteArray message(static_cast<unsigned int>(size - 3));
    message.copy(data + 3, static_cast<int>(size - 3));
    message.action = action;
    message.kind = 2;
    message.tag = 1;
    message.flag = 1;
    fuzzCheck(world.link->cmdHandle(&message) == 1);
    // The countdowns and animations a reply starts get a second to run.
    world.frame();
    world.frame(1.0);
    // A screen draws what a model reply left in the model when it opens next.
    if (row != nullptr && (row->kind == RouteKind::Model || row->kind == RouteKind::ModelThenWait) &&
        world.station(station) != nullptr)
        world.open(station);
    world.tidy();
    return 0;
}
