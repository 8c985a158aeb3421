/*
 * Keeps popup records in order and turns a button press into a network send or a call on the start
 * menu. A record enters at the back, is shown from the front and stays there while its dialog is
 * up, so the callbacks find the record they belong to at the front. A press runs the action, drops
 * the record and then closes the dialog. Losing the dialog in any other way keeps the record for a
 * later show.
 */
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"

#include "engine/Log.h"

#include "SkeletonFramework/Kit/PopUp/GamePopUp.h"
#include "SkeletonFramework/Kit/PopUp/ReconnectPrompt.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <string>

using namespace engine;

namespace {

GamePopUpManage* s_instance = nullptr;

constexpr int kRootLayerTag = 0;

// Strips spaces and tabs at both ends only; the default text " " becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Keeps empty pieces: "a&&b" gives "a", "" and "b", and a text without "&" gives itself as one
// token.
std::vector<std::string> splitAtAmpersand(const std::string& text) {
    std::vector<std::string> tokens;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find('&', start);
        tokens.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return tokens;
        start = end + 1;
    }
}

// The split would turn an empty text into one empty token, so a blank command stops here and sends
// nothing.
void sendTypedCommand(const std::string& command) {
    if (command.empty())
        return;
    GameApp::send_PopUp(splitAtAmpersand(command));
}

void sendAnswer(const std::vector<char>& bytes) {
    if (bytes.empty())
        return;
    GameApp::send_Question_Ask(bytes.data(), static_cast<int>(bytes.size()));
}

void reconnectOrQuit(bool left) {
    Scene* scene = Director::getInstance()->getRunningScene();
    // The cast tests whether the root layer also implements ReconnectPrompt, and gives null for a
    // missing scene or layer too.
    auto* menu = dynamic_cast<ReconnectPrompt*>(scene ? scene->getChildByTag(kRootLayerTag) : nullptr);
    if (!menu)
        return;
    if (left)
        menu->reconnect();
    else
        menu->exitGame();
}

} // namespace

GamePopUpManage* GamePopUpManage::getInstance() {
    if (s_instance)
        return s_instance;
    auto* queue = new GamePopUpManage();
    queue->init();
    s_instance = queue;
    return s_instance;
}

void GamePopUpManage::purgeInstance() {
    GamePopUpManage* queue = s_instance;
    if (!queue)
        return;
    // The dialog is closed while the queue is still alive, and the pointer is cleared before the
    // release that may destroy it.
    queue->disappear();
    s_instance = nullptr;
    queue->release();
}

GamePopUpManage::~GamePopUpManage() {
    engine::log("~GamePopUpManage");
}

bool GamePopUpManage::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void GamePopUpManage::addGameCueDate(const GamePopUpData& record) {
    m_queue.push_back(record);
}

void GamePopUpManage::show(Node* layer) {
    // The guard is the dialog pointer, not the shown flag, so setShow alone neither blocks nor
    // permits a new dialog.
    if (!layer || m_queue.empty() || m_dialog)
        return;
    GamePopUp* dialog = GamePopUp::create();
    if (!dialog)
        return;
    // The record is only read here; it leaves the queue when a callback drops it.
    dialog->show(m_queue.front());
    const Size window = Director::getInstance()->getWinSize();
    dialog->setAnchorPoint(Point(0.5f, 0.5f));
    dialog->ignoreAnchorPointForPosition(false);
    dialog->setPosition(window.width / 2, window.height / 2);
    layer->addChild(dialog, kPopUpZOrder, kPopUpTag);
    m_dialog = dialog;
    m_shown = true;
}

Node* GamePopUpManage::getParentLayer() const {
    return m_dialog ? m_dialog->getParent() : nullptr;
}

void GamePopUpManage::disappear() {
    m_shown = false;
    GamePopUp* dialog = m_dialog;
    // The pointer is cleared before the removal, so a report from the leaving dialog through
    // popUpLeftStage no longer matches and changes nothing.
    m_dialog = nullptr;
    if (dialog)
        dialog->removeFromParentAndCleanup(true);
}

void GamePopUpManage::popUpLeftStage(GamePopUp* dialog) {
    // Comparing pointers keeps a late report from an earlier dialog from clearing the one now on
    // screen.
    if (!s_instance || s_instance->m_dialog != dialog)
        return;
    s_instance->m_dialog = nullptr;
    s_instance->m_shown = false;
}

void GamePopUpManage::dropFirst() {
    if (!m_queue.empty())
        m_queue.erase(m_queue.begin());
}

void GamePopUpManage::carryOut(const GamePopUpData& record, bool left) {
    switch (record.actionKind) {
    case GamePopUpData::kSendCommand:
        sendTypedCommand(trimmed(left ? record.leftCommand : record.rightCommand));
        return;
    case GamePopUpData::kAnswerText:
        // Unlike a typed command, a blank answer text is still sent, as an empty string.
        GameApp::send_Question_Ask(trimmed(left ? record.leftCommand : record.rightCommand));
        return;
    case GamePopUpData::kAnswerBytes:
        sendAnswer(left ? record.leftAnswer() : record.rightAnswer());
        return;
    case GamePopUpData::kReconnectOrQuit:
        reconnectOrQuit(left);
        return;
    default:
        // An action the client does not know only closes.
        return;
    }
}

void GamePopUpManage::pressSide(bool left) {
    if (!m_queue.empty()) {
        // A copy: the action may queue further records.
        const GamePopUpData record = m_queue.front();
        // Records queued by the action go to the back, so the one dropped afterwards is still the
        // one just answered.
        carryOut(record, left);
    }
    dropFirst();
    disappear();
}

void GamePopUpManage::popupLCallback(Object*) {
    pressSide(true);
}

void GamePopUpManage::popupRCallback(Object*) {
    pressSide(false);
}

void GamePopUpManage::popupMCallback(Object*) {
    dropFirst();
    disappear();
}

void GamePopUpManage::closeCallback(Object*) {
    dropFirst();
    disappear();
}
