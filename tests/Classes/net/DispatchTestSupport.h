#pragma once
// The reply dispatch's test world: a world scene whose hub (a recording stand-in held by the model) has the
// real layer tree with stand-in screens, start-menu and role-creation scenes with stand-in root layers (the real start
// menu and notice board when a reply opens one), every row's handler wired to a recorder, every unit still to come
// recording what it is asked, the real wait overlay, popup queue, client model and seams.

#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/NetService.h"
#include "net/ReplyDispatch.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "app/GameManage.h"
#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "support/RecordingHub.h"
#include "support/ReplyWriter.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

// Reply bodies, written field by field in the server's byte order.
using Body = test_support::ReplyWriter;

// A message as the reply queue hands it over: the body, then spare storage that must never be read.
inline std::unique_ptr<ByteArray> messageOf(int actionId, const std::string& body, const std::string& stale = "") {
    auto message = std::make_unique<ByteArray>(static_cast<unsigned int>(body.size() + stale.size()));
    message->copy(stale.data(), static_cast<int>(stale.size()));
    message->reset();
    message->copy(body.data(), static_cast<int>(body.size()));
    message->action = actionId;
    message->kind = 2;
    message->tag = 1;
    message->flag = 1;
    return message;
}

class StubScreen : public engine::Layer {};
class OtherScreen : public engine::Layer {};
class StubMenu : public engine::Layer {};
class StubCTR : public engine::Layer {};
class StubHub : public test_support::RecordingHub {};

// World stands a recording hub in; Hub is the real one, whose gotos open recording stand-in screens.
enum class SceneKind { World, Hub, StartMenu, RoleCreation };

// Everything the dispatch was seen to do, in order.
extern std::vector<std::string> g_calls;
// What a recording decoder returns.
extern int g_decoderResult;
int recordDecoder(ByteArray* message, ActionId actionId);

class ReplyDispatchTest : public ::testing::Test {
protected:
    ReplyDispatchTest();
    ~ReplyDispatchTest() override;

    // The running scene; World builds the hub tree, which exists only while hubOn.
    void enterScene(SceneKind kind);
    // A stand-in screen under the tag in the hub's screen host (replacing what was there).
    engine::Node* openScreen(int tag);
    void closeScreen(int tag);
    // A stand-in under every tag at once (never so in the game, but every route then reaches a screen).
    void openEveryScreen();
    // The battle screen with the result screen on its content layer.
    void openResultScreen();
    // Every named decoder slot records instead of decoding.
    void recordAllDecoders();

    void dispatch(int actionId, const std::string& body = "");
    void dispatch(int actionId, const Body& body) { dispatch(actionId, body.text()); }

    engine::Node* hubLayer(int tag) const;
    engine::Node* screenHost() const { return hubLayer(2); }
    engine::Scene* runningScene() const { return engine::Director::getInstance()->getRunningScene(); }
    std::vector<GamePopUpData>& popups() { return GamePopUpManage::getInstance()->getGameCueDate(); }
    // The running start menu's flags in gameInit's order ("00010"), or "" when no start menu runs.
    std::string startMenuFlags() const;

    test_support::Stage stage;
    DataDealCenter* link = nullptr;
    engine::RefPtr<StubHub> hub;
    // Panels and tips the hooks built, with what they were built from.
    std::vector<std::vector<IntroduceStruct>> panelEntries;
    std::vector<int> panelPriorities;
    std::vector<engine::Node*> built;
};

} // namespace test_support
