/*
 * Holds the common path of the request builders and two requests that use it. A builder fills a
 * body from newBody and gives it to dispatch, which passes it to the test hook or to
 * DataDealCenter. send_PopUp takes its fields from typed text, while sendAction sends fixed values
 * followed by a file's bytes.
 */
#include "net/GameApp.h"

#include "net/WaitOverlay.h"

#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/GameAppFields.h"
#include "net/TypedCommand.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr unsigned int kBodyCapacity = 512;
constexpr int kConnectTimeout = 60;
constexpr int kReadTimeout = 60;
// The sample file is a small plist; anything this large is something else.
constexpr std::size_t kMaxSampleFileBytes = 1 << 20;

GameApp* s_instance = nullptr;

GameApp::SendHook& sendHook() {
    static GameApp::SendHook hook;
    return hook;
}

} // namespace

GameApp* GameApp::getInstance() {
    if (s_instance == nullptr)
        s_instance = new GameApp();
    return s_instance;
}

void GameApp::purgeInstance() {
    if (s_instance == nullptr)
        return;
    s_instance->release();
    s_instance = nullptr;
}

void GameApp::setSendHookForTest(SendHook hook) {
    sendHook() = std::move(hook);
}

ByteArray* GameApp::newBody() {
    return new ByteArray(kBodyCapacity);
}

void GameApp::dispatch(ActionId actionId, ByteArray* body) {
    // Either branch takes over the body, so callers must not touch it afterwards.
    if (sendHook()) {
        sendHook()(actionId, body, kConnectTimeout, kReadTimeout);
        return;
    }
    DataDealCenter::Instance()->sendAction(actionId, body, kConnectTimeout, kReadTimeout);
}

void GameApp::send_PopUp(const std::vector<std::string>& tokens) {
    const TypedCommand command = TypedCommand::parse(tokens);
    if (command.error() == TypedCommandError::Empty)
        return;
    if (!command.ok()) {
        if (command.error() == TypedCommandError::UnknownType)
            log("default unKnowing type");
        // Values stay out of the log: a command may carry a player's text.
        log("----------send_PopUp refused-----------: token %d, %s", command.failedToken(),
            TypedCommand::describe(command.error()));
        return;
    }
    // Created only once the command has passed, so the refusals above have no body to free.
    ByteArray* body = newBody();
    command.writeTo(*body);
    dispatch(command.actionId(), body);
    showWaitOverlay(command.actionId());
}

void GameApp::sendAction() {
    std::vector<unsigned char> file;
    FileUtils* files = FileUtils::getInstance();
    files->getFileData(files->fullPathForFilename("wait.plist"), file, kMaxSampleFileBytes);

    // The literal types fix the field widths: the integers take 1 + 1 + 2 + 4 + 8 + 2 = 18 bytes.
    // Without a hook, DataDealCenter refuses the request if the whole body, file included, exceeds
    // 32761 bytes.
    send(10000, std::int8_t{1}, std::int8_t{10}, std::int16_t{100}, std::int32_t{1000}, "kestrel", std::int64_t{10000},
         std::int16_t{97}, game_app_fields::RawBytes{file.data(), static_cast<int>(file.size())});
}
