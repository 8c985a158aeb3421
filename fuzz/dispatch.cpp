// Feeds one reply (a 16-bit action ID, then the body) through DataDealCenter::cmdHandle into the real client
// model, with a stand-in hub whose every screen tag holds a screen, a result screen on the battle screen, and
// every row's handler wired to a reader of a few fields. Whatever the bytes, nothing may crash or read
// outside the body, and every message counts as handled.
#include "FuzzStage.h"

#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/ReplyDispatch.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "app/AppDelegate.h"
#include "app/GameManage.h"
#include "hub/ScreenTags.h"
#include "model/GameData.h"
#include "support/RecordingHub.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

constexpr int kScreenTags[] = {0,  6,  7,  9,  10, 11, 13, 14, 15, 16, 17, 19, 20,
                               21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 36};
constexpr int kHubLayerTags[] = {2, 9, 10, 11};

// A screen that reads what a handler typically reads first.
ReplyHandler reader() {
    return [](Node* target, ByteArray* message, short, int) {
        if (!target)
            std::abort();
        message->read_int();
        message->read_string();
        message->read_char();
        return true;
    };
}

Scene* sceneWithRoot() {
    Scene* scene = Scene::create();
    scene->addChild(Layer::create(), 0, 0);
    return scene;
}

struct World {
    RefPtr<test_support::RecordingHub> hub;
    RefPtr<Scene> scene;
    DataDealCenter* link = nullptr;

    World() {
        setLogEcho(false);
        link = fuzz_stage::boot();
        Director* director = Director::getInstance();
        buildHub();
        scene = sceneWithRoot();
        director->runWithScene(scene.get());
        frame();
        wire();
    }

    void buildHub() {
        hub = createAutoreleased<test_support::RecordingHub>();
        Layer* form = Layer::create();
        hub->addChild(Layer::create(), 0, 0);
        hub->addChild(form, 1, 1);
        for (int tag : kHubLayerTags)
            form->addChild(Layer::create(), tag, tag);
        Node* host = form->getChildByTag(2);
        for (int tag : kScreenTags)
            host->addChild(Layer::create(), 0, tag);
        Layer* content = Layer::create();
        content->addChild(Layer::create(), 0, 4);
        host->getChildByTag(screen_tag::GameBattle)->addChild(content, 1, 1);
    }

    void wire() {
        for (const ReplyRoute& row : ReplyDispatch::routes()) {
            if (*row.handlerName)
                ReplyDispatch::setHandler(row.actionId, reader());
            if (*row.altHandlerName)
                ReplyDispatch::setAltHandler(row.actionId, reader());
        }
        GameData::getInstance()->setPToGameWorld(hub.get());
        GameManage::getInstance()->setSceneFactory(SceneStartMenu, sceneWithRoot);
        GameManage::getInstance()->setSceneFactory(SceneNoticeBoard, sceneWithRoot);
    }

    void frame() { fuzz_stage::frame(); }

    // Panels and popups the last reply added, so the next one starts alike.
    void tidy() {
        Node* form = hub->getChildByTag(1);
        for (int tag : {9, 10, 11})
            form->getChildByTag(tag)->removeAllChildren();
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameGc::disappear();
        // A push may have sent the player back to the start menu.
        GameData::getInstance()->setPToGameWorld(hub.get());
        clearLogRecord();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    if (size < 2)
        return 0;
    const int actionId = (data[0] << 8) | data[1];
    const int length = static_cast<int>(size - 2);
    // The exact size: whatever lies past the body is outside the message.
    ByteArray message(static_cast<unsigned int>(length));
    message.copy(data + 2, length);
    message.action = actionId;
    message.kind = 2;
    message.tag = 1;
    message.flag = 1;
    if (world.link->cmdHandle(&message) != 1)
        std::abort();
    world.frame();
    world.tidy();
    return 0;
}
