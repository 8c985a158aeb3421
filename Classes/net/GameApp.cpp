#include "net/GameApp.h"

#include "net/WaitOverlay.h"

#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/TypedCommand.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr unsigned int kBodyCapacity = 512;
constexpr int kConnectTimeout = 60;
constexpr int kReadTimeout = 60;
// A signed byte counts the entries that follow.
constexpr int kMaxByteCount = 127;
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

void GameApp::dispatch(int actionId, ByteArray* body) {
    if (sendHook()) {
        sendHook()(actionId, body, kConnectTimeout, kReadTimeout);
        return;
    }
    DataDealCenter::Instance()->sendAction(actionId, body, kConnectTimeout, kReadTimeout);
}

int GameApp::byteCount(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, kMaxByteCount));
}

void GameApp::writeIntList(ByteArray* body, const std::vector<int>& values) {
    const int count = byteCount(values.size());
    body->write_byte(static_cast<std::int8_t>(count));
    for (int i = 0; i < count; ++i)
        body->write_int(values[static_cast<std::size_t>(i)]);
}

void GameApp::writeFirst(ByteArray* body, const std::vector<int>& values, int count, int pad) {
    // A negative count sends no entries, and the count in front says so.
    count = std::clamp(count, 0, kMaxByteCount);
    body->write_byte(static_cast<std::int8_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        body->write_int(index < values.size() ? values[index] : pad);
    }
}

void GameApp::writePairs(ByteArray* body, const std::vector<int>& first, const std::vector<int>& second) {
    const int count = byteCount(first.size());
    body->write_byte(static_cast<std::int8_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        body->write_int(first[index]);
        body->write_int(index < second.size() ? second[index] : 0);
    }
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
    ByteArray* body = newBody();
    command.writeTo(*body);
    dispatch(command.actionId(), body);
    showWaitOverlay(command.actionId());
}

void GameApp::sendAction() {
    std::vector<unsigned char> file;
    FileUtils* files = FileUtils::getInstance();
    files->getFileData(files->fullPathForFilename("wait.plist"), file, kMaxSampleFileBytes);

    ByteArray* body = newBody();
    body->write_bool(true);
    body->write_byte(10);
    body->write_short(100);
    body->write_int(1000);
    body->write_string("kestrel");
    body->write_int64(10000);
    body->write_short(97);
    body->write_stream(file.data(), static_cast<int>(file.size()));
    dispatch(10000, body);
}
