#pragma once
// The entry scenes' test world: a stage on virtual time, fresh package and writable directories, the link
// without its send thread, the game's routes and seams as the app wires them, and every request the
// builders make recorded with the virtual time it was made at. Replies go in through the real dispatch.

#include "Classes/SkeletonFramework/Kit/KitFiles.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "app/KavoSdkCallback.h"
#include "app/launch/AppDelegate.h"
#include "hub/GameMenu.h"
#include "model/GameData.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/GameApp.h"
#include "net/NetService.h"
#include "net/ReplyDispatch.h"
#include "tutorial/GameGuideManage.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "platform/Platform.h"
#include "support/ReplyWriter.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// Frames with a short real sleep until done() or a real-time deadline: replies come over real sockets.
inline bool frameUntil(test_support::Stage& stage, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        stage.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

using test_support::ReplyWriter;

struct Sent {
    int action = 0;
    std::string body;
    double at = 0;
};

// An i64 as the server writes it.
inline ReplyWriter& i64(ReplyWriter& writer, std::int64_t value) {
    writer.i32(static_cast<std::int64_t>(static_cast<std::uint64_t>(value) >> 32));
    return writer.i32(value & 0xFFFFFFFF);
}

struct Server {
    std::int64_t areaId;
    std::string name;
    std::string host;
    int port;
    int status;
};

// A 1002 body; `count` may claim more servers than follow.
inline ReplyWriter serverList(const std::vector<Server>& servers, int count = -1) {
    ReplyWriter w;
    w.i8(count < 0 ? static_cast<int>(servers.size()) : count);
    for (const Server& s : servers) {
        i64(w, s.areaId);
        w.str(s.name).str(s.host).i16(s.port).i8(s.status);
    }
    return w;
}

inline ReplyWriter loginOk(const std::string& account, const std::string& password, std::int64_t playerId,
                           const std::string& session) {
    ReplyWriter w;
    w.i8(1).str(account).str(password);
    i64(w, playerId);
    w.str(session);
    return w;
}

class EntryTest : public ::testing::Test {
protected:
    EntryTest() : EntryTest(640, 960, 320, 480) {}
    // A stage of another window or design size (a design wider than 320 points shows the pillars).
    EntryTest(float windowWidth, float windowHeight, float designWidth, float designHeight)
        : stage(windowWidth, windowHeight, designWidth, designHeight) {
        engine::setLogEcho(false);
        engine::clearLogRecord();
        engine::clearMessageBoxRecord();
        platform::reset();
        KavoSdkCallback::resetState();
        link = DataDealCenter::instanceWithoutSendThread();
        AppDelegate::wireSeams();
        GameApp::setSendHookForTest([this](int action, ByteArray* body, int, int) {
            sent.push_back({action, std::string(body->base(), body->wr_ptr()), stage.now()});
            delete body;
        });
        stage.frame();
    }
    ~EntryTest() override {
        GameApp::setSendHookForTest({});
        ReplyDispatch::restoreRoutes();
        GameGc::purgeInstance();
        GamePopUpManage::purgeInstance();
        // The launch registered the tutorial controller; its chapter state must not reach the next test.
        GameGuideManage::purgeInstance();
        GameData::purgeInstance();
        GameManage::purgeInstance();
        GameRes::purgeInstance();
        DataDealCenter::purgeInstance();
        NetService::purgeInstance();
        engine::HttpClient::destroyInstance();
        KavoSdkCallback::resetState();
        platform::reset();
        engine::setLogEcho(true);
    }

    Loginsrv record() { return GameRes::getInstance()->getLoginsrv("loginsrv.bin"); }
    void saveRecord(const Loginsrv& r) { ASSERT_TRUE(GameRes::getInstance()->saveLoginsrv("loginsrv.bin", r)); }

    // A start menu opened as `flags` say, running and one frame on stage.
    GameMenu* runMenu(const StartMenuFlags& flags) {
        engine::Scene* scene = GameManage::getInstance()->newOneScene(SceneStartMenu);
        auto* menu = dynamic_cast<GameMenu*>(scene->getChildByTag(0));
        menu->gameInit(flags);
        GameManage::getInstance()->replaceScene(scene, SceneStartMenu);
        stage.frame();
        return menu;
    }
    // As the logo opens it: connection allowed, loading shown.
    GameMenu* runMenuFromLogo() { return runMenu({true, true, false, false, false}); }
    // Logo flags, the SDK's init answered: the version check is on its way.
    GameMenu* menuCheckingVersion() {
        GameMenu* menu = runMenuFromLogo();
        sdkFrames();
        stage.advance(0.15);
        EXPECT_EQ(sentActions(), std::vector<int>{1006});
        return menu;
    }

    // Frames with a short real sleep until done() or a real-time deadline, for what comes over real
    // sockets; eachFrame runs after every frame.
    bool frameUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame = {}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            stage.frame();
            if (eachFrame)
                eachFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    engine::Node* runningRoot() const {
        engine::Scene* scene = stage.director()->getRunningScene();
        return scene ? scene->getChildByTag(0) : nullptr;
    }
    GameMenu* runningMenu() const { return dynamic_cast<GameMenu*>(runningRoot()); }

    void deliver(int action, const ReplyWriter& body, std::size_t keep = SIZE_MAX) {
        std::unique_ptr<ByteArray> message = body.message(keep);
        message->action = action;
        link->cmdHandle(message.get());
    }

    std::vector<int> sentActions() const {
        std::vector<int> actions;
        for (const Sent& s : sent)
            actions.push_back(s.action);
        return actions;
    }
    const Sent* lastSent(int action) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->action == action)
                return &*it;
        return nullptr;
    }

    // The node at the path of tags from `from`; null when a step is missing.
    static engine::Node* at(engine::Node* from, std::initializer_list<int> tags) {
        for (int tag : tags)
            from = from ? from->getChildByTag(tag) : nullptr;
        return from;
    }
    // A button is tapped at its anchor, a row at its middle.
    // Where the player sees it: a button's pictures sit on its origin, whatever its anchor point.
    void tapButton(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        const bool kitButton = dynamic_cast<Button*>(button) != nullptr;
        stage.tap(kitButton ? button->convertToWorldSpace(engine::Point())
                            : button->convertToWorldSpaceAR(engine::Point()));
        stage.frame();
    }
    void tapRow(engine::Node* row) {
        ASSERT_NE(row, nullptr);
        const engine::Size size = row->getContentSize();
        stage.tap(row->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
        stage.frame();
    }
    // The SDK stand-in answers at the next frame.
    void sdkFrames() {
        stage.frame();
        stage.frame();
    }

    int audioCalls(const std::string& call, const std::string& path) const {
        int n = 0;
        for (const engine::AudioCall& c : engine::AudioEngine::getInstance()->calls())
            n += c.call == call && c.path == path;
        return n;
    }

    test_support::Stage stage;
    test_support::KitFiles files;
    DataDealCenter* link = nullptr;
    std::vector<Sent> sent;
};

} // namespace test_support
