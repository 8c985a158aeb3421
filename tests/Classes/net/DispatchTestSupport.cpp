/*
 * Builds and tears down the world a reply-dispatch test runs in, and keeps a text log of what the
 * dispatch did. The constructor resets shared state, points the named handlers at recorders,
 * replaces the hub's screen openers and enters the World scene. A test may then change scene or
 * open stub screens, calls dispatch, and compares g_calls. Handlers, decoders, screen openers and
 * the stub hub share that one vector, so its order is the order in which they ran. The destructor
 * clears the hub, restores the routes and purges the singletons.
 */
#include "DispatchTestSupport.h"

#include "app/launch/AppDelegate.h"
#include "hub/GameMenu.h"
#include "hub/GameWorld.h"
#include "hub/ScreenTags.h"
#include "hub/WorldScreens.h"

#include <cstring>

using namespace engine;

namespace test_support {

std::vector<std::string> g_calls;
int g_decoderResult = 0;

// Returns whatever g_decoderResult holds, so a test picks the decoder's outcome by setting that
// global before it dispatches.
int recordDecoder(ByteArray* message, ActionId actionId) {
    g_calls.push_back("decoder " + std::to_string(actionId) + " rest=" + std::to_string(message->length()));
    return g_decoderResult;
}

namespace {

// "GameMenu::recv_Login" -> true for the class given.
bool isOf(const char* handlerName, const char* className) {
    // The "::" test stops a class name from matching a longer one that begins with it: "GameMenu"
    // accepts "GameMenu::recv_Login" but not "GameMenuBar::open". It runs only after the prefix
    // has matched, so the offset stays inside the string.
    return std::strncmp(handlerName, className, std::strlen(className)) == 0 &&
           std::strncmp(handlerName + std::strlen(className), "::", 2) == 0;
}

template <class Target> ReplyHandler recorder(const std::string& name) {
    // The name is captured by copy because the handler runs long after this call has returned.
    return onScreen<Target>([name](Target&, ByteArray* message, ActionId actionId, int extra) {
        std::string call = name + " " + std::to_string(actionId) + " rest=" + std::to_string(message->length());
        // A zero extra is left out, so expected lines carry " extra=3" only when the handler
        // received 3.
        if (extra != 0)
            call += " extra=" + std::to_string(extra);
        g_calls.push_back(call);
    });
}

ReplyHandler recorderFor(const ReplyRoute& row, const char* name) {
    if (isOf(name, "GameMenu"))
        return recorder<StubMenu>(name);
    if (isOf(name, "GameCTR"))
        return recorder<StubCTR>(name);
    if (isOf(name, "GameWorld"))
        return recorder<StubHub>(name);
    (void)row;
    // A name with none of the three prefixes is treated as a screen's handler.
    return recorder<StubScreen>(name);
}

void wireEveryRow() {
    for (const ReplyRoute& row : ReplyDispatch::routes()) {
        // Rows with an empty handler name keep the handler they already have.
        if (*row.handlerName)
            ReplyDispatch::setHandler(row.actionId, recorderFor(row, row.handlerName));
        for (std::size_t i = 0; i < row.alsoTo.size(); ++i)
            ReplyDispatch::setAlsoHandler(row.actionId, i, recorderFor(row, row.alsoTo[i].handlerName));
    }
}

} // namespace

ReplyDispatchTest::ReplyDispatchTest() {
    setLogEcho(false);
    clearLogRecord();
    // Both globals outlive the fixture, so without this reset a test would see calls and a decoder
    // result left by the one before.
    g_calls.clear();
    g_decoderResult = 0;
    link = DataDealCenter::instanceWithoutSendThread();
    AppDelegate::wireSeams();
    GameData::getInstance()->gameInit();
    wireEveryRow();

    // The real hub (SceneKind::Hub) opens these; each records its goto and gives a stand-in screen.
    WorldScreens& screens = WorldScreens::instance();
    // The openers below copy this lambda, since they are called after the constructor's locals are
    // gone.
    auto stub = []() -> Node* { return createAutoreleased<StubScreen>(); };
    screens.topup = [stub] {
        g_calls.push_back("gotoTopup");
        return stub();
    };
    screens.intensify = [stub](Item_Details* item, char channel) {
        // std::to_string prints the char channel as a number: gid 500 with channel 1 gives
        // "gotoIntensify 500 1".
        g_calls.push_back("gotoIntensify " + std::to_string(item->gid) + " " + std::to_string(channel));
        return stub();
    };
    screens.evolve = [stub](Item_Details* item, char channel) {
        g_calls.push_back("gotoEvolve " + std::to_string(item->gid) + " " + std::to_string(channel));
        return stub();
    };
    screens.cEvolve = [stub](Card_Details* card, char channel) {
        g_calls.push_back("gotoCEvolve " + std::to_string(card->cid) + " " + std::to_string(channel));
        return stub();
    };
    for (auto [opener, name] :
         {std::pair{&WorldScreens::tavern, "gotoTavern"}, std::pair{&WorldScreens::rob, "gotoRob"},
          std::pair{&WorldScreens::staircase, "gotoStaircase"}}) {
        screens.*opener = [stub, name = std::string(name)] {
            g_calls.push_back(name);
            return stub();
        };
    }
    screens.copyFb = [stub](char type) {
        g_calls.push_back("gotoCopyFb " + std::to_string(type));
        return stub();
    };

    enterScene(SceneKind::World);
}

ReplyDispatchTest::~ReplyDispatchTest() {
    // Cleared before the fixture drops its reference, so the model is not left pointing at a
    // released hub.
    GameData::getInstance()->setPToGameWorld(nullptr);
    hub = nullptr;
    ReplyDispatch::restoreRoutes();
    GameGc::purgeInstance();
    GamePopUpManage::purgeInstance();
    GameData::purgeInstance();
    GameManage::purgeInstance();
    DataDealCenter::purgeInstance();
    NetService::purgeInstance();
    WorldScreens::reset();
    setLogEcho(true);
}

void ReplyDispatchTest::enterScene(SceneKind kind) {
    GameData::getInstance()->setPToGameWorld(nullptr);
    hub = nullptr;
    if (kind == SceneKind::Hub) {
        // The hub member stays null for this kind, which makes hubLayer look in
        // GameWorld::running() instead.
        Scene* world = GameWorld::scene();
        stage.run(world);
        GameWorld::running()->gameInit();
        stage.frame();
        return;
    }
    Scene* scene = Scene::create();
    switch (kind) {
    case SceneKind::Hub:
        break;
    case SceneKind::World: {
        hub = createAutoreleased<StubHub>();
        hub->calls = &g_calls;
        GameData::getInstance()->setPToGameWorld(hub.get());
        Layer* form = Layer::create();
        // Each number is both z-order and tag. hubLayer finds these layers through the form at tag
        // 1, and screenHost asks for tag 2, so the numbers must agree.
        for (int tag : {2, 9, 10, 11})
            form->addChild(Layer::create(), tag, tag);
        hub->addChild(Layer::create(), 0, 0);
        hub->addChild(form, 1, 1);
        scene->addChild(hub.get(), 0, 0);
        break;
    }
    case SceneKind::StartMenu:
        scene->addChild(createAutoreleased<StubMenu>(), 0, 0);
        break;
    case SceneKind::RoleCreation:
        scene->addChild(createAutoreleased<StubCTR>(), 0, 0);
        break;
    }
    stage.run(scene);
}

Node* ReplyDispatchTest::hubLayer(int tag) const {
    Node* root = hub ? static_cast<Node*>(hub.get()) : GameWorld::running();
    if (!root)
        return nullptr;
    Node* form = root->getChildByTag(1);
    return form ? form->getChildByTag(tag) : nullptr;
}

Node* ReplyDispatchTest::openScreen(int tag) {
    Node* host = screenHost();
    if (!host)
        return nullptr;
    // The hub keeps one screen at a time.
    host->removeAllChildren();
    Node* screen = createAutoreleased<StubScreen>();
    host->addChild(screen, 0, tag);
    return screen;
}

void ReplyDispatchTest::openEveryScreen() {
    Node* host = screenHost();
    host->removeAllChildren();
    for (int tag : {0, 6, 7, 9, 10, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 36})
        host->addChild(createAutoreleased<StubScreen>(), 0, tag);
    // The result screen is nested: battle screen, content layer at tag 1, then the stub at tag 4.
    Node* battle = createAutoreleased<StubScreen>();
    Layer* content = Layer::create();
    content->addChild(createAutoreleased<StubScreen>(), 0, 4);
    battle->addChild(content, 1, 1);
    host->addChild(battle, 0, screen_tag::GameBattle);
}

void ReplyDispatchTest::closeScreen(int tag) {
    if (Node* host = screenHost())
        host->removeChildByTag(tag);
}

void ReplyDispatchTest::openResultScreen() {
    // openScreen empties the host first, so no other screen remains beside the battle.
    Node* battle = openScreen(screen_tag::GameBattle);
    Layer* content = Layer::create();
    content->addChild(createAutoreleased<StubScreen>(), 0, 4);
    battle->addChild(content, 1, 1);
}

void ReplyDispatchTest::recordAllDecoders() {
    for (const ReplyRoute& row : ReplyDispatch::routes())
        if (row.decoder)
            ReplyDispatch::setDecoder(row.actionId, &recordDecoder);
}

std::string ReplyDispatchTest::startMenuFlags() const {
    Scene* scene = runningScene();
    // A StubMenu is not a GameMenu, so the cast yields null and the result is "" in the plain
    // StartMenu scene.
    auto* menu = dynamic_cast<GameMenu*>(scene ? scene->getChildByTag(0) : nullptr);
    if (!menu)
        return "";
    return std::to_string(menu->getConnection()) + std::to_string(menu->getLoading()) +
           std::to_string(menu->getServer()) + std::to_string(menu->getTips()) + std::to_string(menu->getOut());
}

void ReplyDispatchTest::dispatch(int actionId, const std::string& body) {
    // The message is freed when this function returns, after cmdHandle has finished with the call.
    std::unique_ptr<ByteArray> message = messageOf(actionId, body);
    link->cmdHandle(message.get());
}

} // namespace test_support
