// The start menu's side of the resource update: the progress texts, each download's outcome, the
// unpacking of the archives and the new versions saved at the end.
#include "hub/GameMenu.h"

#include "hub/GameResManager.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/GameRes.h"
#include "app/SDKCenter_Android.h"
#include "app/TextUtils.h"
#include "app/ZipUtils.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"

#include <cstdio>

using namespace engine;

namespace {

// Unpacking runs on the main thread and blocks it, so this pause lets the "RenewOver" text reach
// the screen first.
constexpr float kUnzipDelay = 0.5f;
// At most one item is handled per tick, so three items need three ticks before unzipFinished runs.
constexpr float kUnzipPoll = 1.0f;

} // namespace

// False means nothing is due and no download was started. The order of the calls matters: the path
// locates "version.bin", and the net version must be known before addReplyItem, which gives it to
// items without a version of their own.
bool GameMenu::startResourceUpdate(const std::string& basePath, const std::vector<std::string>& items) {
    GameResManager* manager = GameResManager::Instance();
    manager->setWriteablePath(FileUtils::getInstance()->getWritablePath());
    manager->setStatusDelegate(this);
    manager->setHttpPath(basePath);
    manager->setNetVersion(static_cast<float>(m_resVersion));
    m_updatedItems.clear();
    for (const std::string& item : items)
        manager->addReplyItem(basePath, item);
    // With no readable "version.bin", a fresh one at version 0 is written, so filterVersion can
    // read it and finds any server version above 0 newer.
    if (manager->needInitVersion()) {
        manager->setLocalVersion(0);
        log("needInitVersion\n");
    }
    if (!manager->filterVersion())
        return false;
    // A copy, taken before the start: the manager drops each item from its own queue as it
    // arrives, while unzip still needs the full list afterwards.
    m_updatedItems = manager->getUpdatingVersionMap();
    m_renewMax = manager->getDownloadingCount();
    log("resource:%zu", m_updatedItems.size());
    // Set before the start, because downloadingStatus drops every outcome that comes while this is
    // false.
    m_downloading = true;
    manager->executeUpdaing();
    return true;
}

// Progress passes at any time, but an outcome counts only during an update. Any status that is
// neither progress nor kFileDone is taken as a failure.
void GameMenu::downloadingStatus(int status) {
    if (status == GameResManager::kProgress) {
        recv_ResourceUpdate_Loading();
        return;
    }
    if (!m_downloading) {
        log("GameMenu: download status %d outside an update; dropped", status);
        return;
    }
    if (status == DownloadFiles::kFileDone)
        recv_ResourceUpdate_One();
    else
        recv_ResourceUpdate_Failed();
}

void GameMenu::recv_ResourceUpdate_One() {
    ++m_renewNo;
    // Records the arrived file and starts the next. If that start fails, this is still true and
    // the failure arrives later through downloadingStatus.
    const bool more = GameResManager::Instance()->executeNextUpdate();
    log("----------------------->下载成功<-------------------------");
    if (more) {
        setLoadingStatus(0);
        return;
    }
    m_downloading = false;
    updateOver();
}

void GameMenu::recv_ResourceUpdate_Failed() {
    log("---------------->下载失败<-------------------");
    m_downloading = false;
    GameResManager::Instance()->clearDownloadingFileHandle();
    updateFailed();
}

// The end for both a failed download and a failed unpacking. The poll is stopped first, so
// nextUnzip cannot go on with the remaining items.
void GameMenu::updateFailed() {
    unschedule(schedule_selector(GameMenu::nextUnzip));
    m_loading = false;
    messageBox(kUpdateFailedText, kUpdateFailedTitle);
    exitGame();
}

void GameMenu::setLoadingStatus(float) {
    // m_renewNo counts finished files from 0 and the text counts from 1: with one of three done it
    // shows 2 and 3.
    setStatusText(fillNumbers(LocalizedString("Loading_Res"), {m_renewNo + 1, m_renewMax}));
}

void GameMenu::updateOver() {
    setStatus("RenewOver", true);
    scheduleOnce(schedule_selector(GameMenu::unzip), kUnzipDelay);
}

void GameMenu::unzip(float) {
    if (m_updatedItems.empty()) {
        unzipFinished();
        return;
    }
    m_renewNo = 0;
    // Counts plain files too, since m_updatedItems holds everything that was fetched, not just
    // archives.
    m_renewMax = static_cast<int>(m_updatedItems.size());
    setStatusText(fillNumbers(LocalizedString("UnZip"), {m_renewNo + 1, m_renewMax}));
    // After a failure the poll must not start: updateFailed has already run.
    if (unzipFirstItem())
        schedule(schedule_selector(GameMenu::nextUnzip), kUnzipPoll);
}

// Retires the item finished before this tick, then handles the next. With two items, the first
// tick drops item one and unpacks item two, and the second tick finishes.
void GameMenu::nextUnzip(float) {
    if (!m_unzipDone)
        return;
    m_updatedItems.erase(m_updatedItems.begin());
    ++m_renewNo;
    if (m_updatedItems.empty()) {
        unzipFinished();
        return;
    }
    setStatusText(fillNumbers(LocalizedString("UnZip"), {m_renewNo + 1, m_renewMax}));
    // The result can be ignored here, as updateFailed has already unscheduled this poll.
    unzipFirstItem();
}

bool GameMenu::unzipFirstItem() {
    const std::string key = m_updatedItems.begin()->first;
    m_unzipDone = false;
    GameResManager* manager = GameResManager::Instance();
    // A plain file is usable as downloaded, so it counts as done at once and the next tick moves
    // on.
    if (!GameResManager::isArchiveKey(key)) {
        m_unzipDone = true;
        return true;
    }
    const std::string archive = manager->writeablePath() + key;
    int done = 0;
    if (!unzipFilesToPath(archive, manager->writeablePath(), done, true, nullptr, nullptr)) {
        // It is fetched again next time: "version.bin" does not count it yet.
        log("GameMenu: %s cannot be unpacked", key.c_str());
        std::remove(archive.c_str());
        updateFailed();
        return false;
    }
    // Only now may "version.bin" count the archive. Calling this before a successful unpacking
    // would keep a broken archive from being fetched again.
    manager->archiveUnpacked(key);
    m_unzipDone = done == 1;
    return true;
}

void GameMenu::unzipFinished() {
    unschedule(schedule_selector(GameMenu::nextUnzip));
    GameRes* res = GameRes::getInstance();
    // The record is read, changed and written back whole, so its other settings, such as music and
    // sound, survive.
    Loginsrv record = res->getLoginsrv(kLoginsrvName);
    record.resVersion = m_resVersion;
    record.clientVersion = m_version;
    res->saveLoginsrv(kLoginsrvName, record);
    if (auto* version = dynamic_cast<LabelTTF*>(getChildByTag(kVersionLabelTag))) {
        version->setString(SDKCenter_Android::formatVersionText(LocalizedString("Version"), m_version, m_resVersion));
        const Size window = Director::getInstance()->getWinSize();
        // The new text can have another width, so the label is placed again from the window's top
        // right corner.
        version->setPosition(window.width - kVersionInset, window.height - kVersionInset);
    }
    m_unzipDone = false;
    checkDone("UnZipOver");
}
