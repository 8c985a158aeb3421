/*
 * Works out which resource files are older here than on the server, fetches them one at a time and
 * records what arrived. The reply's items are compared with "version.bin" to fill a queue, and a
 * worker downloads its first entry. The worker's reports are passed to the main thread and on to
 * the screen, which answers a finished file with executeNextUpdate. Plain files are recorded at
 * once, while archives wait until the screen reports them unpacked. The paths and the net version
 * must be set before items are added and filtered.
 */
#include "hub/GameResManager.h"

#include "app/FileManager.h"
#include "app/LocalFiles.h"
#include "net/ByteArray.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <memory>

namespace {

// Not atomic: a worker's report reads it only inside the function queued for the main thread.
GameResManager* g_instance = nullptr;
// Counts managers made and runs abandoned, so a report queued for a purged manager never reaches its
// successor, nor one from an abandoned worker the screen.
std::atomic<unsigned> g_generation{0};

// Far above any real "version.bin": a larger file is not ours.
constexpr std::size_t kMaxVersionFileBytes = 4 * 1024 * 1024;
// A key string (16-bit length) and a float.
constexpr std::size_t kMinEntryBytes = 2 + 4;

} // namespace

GameResManager* GameResManager::Instance() {
    if (g_instance == nullptr) {
        g_instance = new GameResManager();
        // A report queued under generation 1 finds 2 here once a purged manager has been replaced,
        // and is dropped.
        ++g_generation;
    }
    return g_instance;
}

// The generation need not change here: a queued report finds no manager and stops, and the next
// Instance() raises it.
void GameResManager::purgeInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// For "res/ui_12.zip" the digit loop goes 1, then 12, and stops at the dot. An underscore with no
// digit after it gives version 0, not the resource version.
GameResManager::Item GameResManager::splitItem(const std::string& text, float resourceVersion) {
    Item item;
    const std::size_t slash = text.rfind('/');
    item.key = slash == std::string::npos ? text : text.substr(slash + 1);
    item.directory = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
    item.version = resourceVersion;
    const std::size_t underscore = text.rfind('_');
    if (underscore == std::string::npos)
        return item;
    long value = 0;
    for (std::size_t i = underscore + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 1000000000)
            break;
    }
    item.version = static_cast<float>(value);
    return item;
}

std::string GameResManager::extensionOf(const std::string& key) {
    const std::size_t dot = key.find('.');
    return dot == std::string::npos ? std::string() : key.substr(dot);
}

// Looks at the pointer directly, because asking through Instance() would create a manager.
bool GameResManager::isTransferring() {
    return g_instance != nullptr && g_instance->m_downloader && g_instance->m_downloader->isBusy();
}

GameResManager::~GameResManager() {
    // The worker's thread must end before the manager it reports to goes.
    m_downloader.reset();
    clearBinDatas();
}

// The closing slash lets the other methods append a file name directly. An empty path stays empty.
void GameResManager::setWriteablePath(const std::string& path) {
    m_writeablePath = path;
    if (!m_writeablePath.empty() && m_writeablePath.back() != '/')
        m_writeablePath += '/';
}

void GameResManager::setLocalVersion(float version) {
    m_localVersion = version;
    writeLocalVersionConfigureFile();
}

void GameResManager::addReplyItem(const std::string& basePath, const std::string& text) {
    // m_netVersion must be set by now, as it becomes the version of an item without an underscore.
    const Item item = splitItem(text, m_netVersion);
    // One base serves the whole run: an item with a folder replaces it, and one without leaves it
    // as it was.
    if (!item.directory.empty())
        m_httpPath = basePath + item.directory;
    setNetVersionItem(item.key, item.version);
    engine::log("resname =%s , version =%d\n", item.key.c_str(), static_cast<int>(item.version));
}

// More than a test: when the file can be read, its versions are loaded as well.
bool GameResManager::needInitVersion() {
    return !readLocalVersionConfigureFile();
}

// Entries go into a local map first and reach the members only after the whole file was read, so a
// file that breaks off halfway changes nothing.
bool GameResManager::readLocalVersionConfigureFile() {
    FileManager* files = FileManager::getInstance();
    // Checked before reading, so an oversized file is never loaded into memory.
    if (files->getFileSize(versionFilePath()) > kMaxVersionFileBytes)
        return false;
    const std::unique_ptr<ByteArray> file = files->readFileFromPath(versionFilePath());
    if (!file)
        return false;
    ByteArray& in = *file;
    const float local = in.read_float();
    const std::size_t count = in.readCount32(kMinEntryBytes);
    std::map<std::string, float> entries;
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        std::string key = in.read_string();
        const float version = in.read_float();
        entries.emplace(std::move(key), version);
    }
    if (in.failed()) {
        engine::log("version.bin is damaged\n");
        return false;
    }
    m_localVersion = local;
    // emplace keeps a version already in memory, so a second read, as in filterVersion after
    // needInitVersion, does not undo what this run recorded.
    for (const auto& [key, version] : entries)
        m_localItems.emplace(key, version);
    engine::log("read======================count:%d,localVersion:%f\n", static_cast<int>(count), m_localVersion);
    return true;
}

// The layout must match the reader's: local version, count, then key and version per entry. The
// first two take 8 bytes; one entry "ui_3.zip" adds 2 + 8 + 4, which makes 22.
bool GameResManager::writeLocalVersionConfigureFile() const {
    std::size_t capacity = 8;
    for (const auto& [key, version] : m_localItems)
        capacity += 2 + key.size() + 4;
    ByteArray out(static_cast<unsigned int>(capacity));
    out.write_float(m_localVersion);
    out.write_int(static_cast<std::int32_t>(m_localItems.size()));
    for (const auto& [key, version] : m_localItems) {
        out.write_string(key);
        out.write_float(version);
    }
    return FileManager::getInstance()->saveFileToPath(versionFilePath(), &out);
}

bool GameResManager::filterVersion() {
    if (readLocalVersionConfigureFile()) {
        // The overall version decides first: at local 4 and server 4 nothing is fetched, whatever
        // the single items say.
        if (m_netVersion <= m_localVersion)
            return false;
    } else {
        // With no readable file, everything counts as missing. The loop below then adds nothing
        // twice, since emplace skips keys already queued.
        m_updating.insert(m_serverItems.begin(), m_serverItems.end());
        writeLocalVersionConfigureFile();
    }
    for (const auto& [key, version] : m_serverItems) {
        if (key.empty())
            continue;
        const auto local = m_localItems.find(key);
        if (local == m_localItems.end()) {
            engine::log("can't find in local -------itemKey:%s localItemValue:%f\n", key.c_str(), version);
            m_updating.emplace(key, version);
        } else if (local->second < version) {
            engine::log("itemKey:%s localItemValue:%f\n", key.c_str(), local->second);
            m_updating.emplace(key, version);
        }
    }
    if (m_updating.empty())
        return false;
    // Above 0 this also marks that a run was prepared, which clearWhenDownloadingFailed checks
    // before it writes.
    m_downloadIndex = 1;
    m_downloadingCur = 0;
    m_downloadingCount = static_cast<int>(m_updating.size());
    return true;
}

bool GameResManager::finishCurrentItem() {
    if (m_updating.empty())
        return false;
    // The map is sorted by key and startCurrentItem also takes its first entry, so this is the
    // file that has just arrived. Nothing may be queued in between, or a smaller key would be
    // recorded in its place.
    const auto first = m_updating.begin();
    if (isArchiveKey(first->first)) {
        m_unpacking[first->first] = first->second;
    } else {
        m_localItems[first->first] = first->second;
        engine::log("localVersionMap--insert->%s,%f\n", first->first.c_str(), first->second);
    }
    m_updating.erase(first);
    if (m_updating.empty()) {
        reachServerVersionWhenDone();
        return false;
    }
    // With three items the index goes 1, 2, 3 and the current count 0, 1, 2; the last file leaves
    // both unchanged.
    ++m_downloadIndex;
    ++m_downloadingCur;
    return true;
}

// A key that is not waiting is ignored. With two archives left after the downloads, the first call
// saves its entry under the old local version, and the second moves the local version to the
// server's.
void GameResManager::archiveUnpacked(const std::string& key) {
    const auto archive = m_unpacking.find(key);
    if (archive == m_unpacking.end())
        return;
    m_localItems[key] = archive->second;
    engine::log("localVersionMap--insert->%s,%f\n", key.c_str(), archive->second);
    m_unpacking.erase(archive);
    // While downloads remain, the entry stays in memory only; the file is written once the queue
    // is empty.
    if (m_updating.empty())
        reachServerVersionWhenDone();
}

// The files fetched so far are kept either way; the local version moves only when nothing is left.
void GameResManager::reachServerVersionWhenDone() {
    if (m_unpacking.empty())
        m_localVersion = m_netVersion;
    writeLocalVersionConfigureFile();
}

void GameResManager::setStatusDelegate(GameResManagerDelegate* delegate) {
    if (delegate != nullptr)
        m_statusDelegate = delegate;
}

void GameResManager::clearStatusDelegate(const GameResManagerDelegate* delegate) {
    // The comparison keeps a screen that goes away late from cutting off the one that took its
    // place.
    if (g_instance != nullptr && g_instance->m_statusDelegate == delegate)
        g_instance->m_statusDelegate = nullptr;
}

void GameResManager::clearWhenDownloadingFailed() {
    if (m_downloader)
        m_downloader->stopThread();
    m_downloader.reset();
    // Raised after the worker has ended: its queued reports carry the old number, and it can no
    // longer make one with the new.
    ++g_generation;
    // A dropped progress report must not hold back the next run's.
    m_progressQueued = false;
    // Without a run the maps may not hold what the file does: it stays as it is.
    if (m_downloadIndex > 0)
        writeLocalVersionConfigureFile();
}

bool GameResManager::addBinData(const std::string&) {
    return false;
}

// The cache keeps ownership, so the pointer is good only until the entry is deleted, replaced or
// cleared.
BinData* GameResManager::getBinData(const std::string& name) const {
    const auto found = m_binDatas.find(name);
    return found == m_binDatas.end() ? nullptr : found->second.get();
}

bool GameResManager::deleteBinData(const std::string& name) {
    return m_binDatas.erase(name) > 0;
}

void GameResManager::putBinDataForTest(const std::string& name, std::unique_ptr<BinData> data) {
    m_binDatas[name] = std::move(data);
}

// Read when a download starts, so new values count from the next file on.
void GameResManager::setTransferTimeouts(long totalSeconds, long connectSeconds) {
    m_totalTimeout = totalSeconds;
    m_connectTimeout = connectSeconds;
}

bool GameResManager::executeUpdaing() {
    if (m_updating.empty())
        return false;
    // A start that fails is reported like a failed transfer, so the caller hears of it through the
    // delegate and this still returns true.
    if (!startCurrentItem())
        reportOnMainThread(DownloadFiles::kFileFailed);
    return true;
}

bool GameResManager::executeNextUpdate() {
    // The finished worker's thread has ended or is about to: joining it here is brief.
    m_downloader.reset();
    if (!finishCurrentItem())
        return false;
    if (!startCurrentItem())
        reportOnMainThread(DownloadFiles::kFileFailed);
    return true;
}

bool GameResManager::startCurrentItem() {
    // Taken here, on the main thread, with no worker running: a worker only hands its reports to the
    // scheduler's queue.
    m_downloader.reset();
    // Set before the key is checked, because the failure report for a refused key goes through it
    // too.
    m_scheduler = engine::Director::getInstance()->getScheduler();
    const std::string& key = m_updating.begin()->first;
    if (!isPlainDownloadName(key)) {
        engine::log("refused download key %s\n", key.c_str());
        return false;
    }
    m_downloader = std::make_unique<DownloadFiles>();
    m_downloader->setDelegate(this);
    m_downloader->setStatusDelegate(this);
    m_downloader->setTimeouts(m_totalTimeout, m_connectTimeout);
    return m_downloader->detachNewThreadForDownloadFileViaHttp(m_downloadIndex, m_httpPath + key,
                                                               m_writeablePath + key);
}

void GameResManager::downloadingStatus(int status) {
    reportOnMainThread(status);
}

void GameResManager::downloadingProgress(int, const std::string&, double, double) {
    // If ten progress calls come before the main thread runs, the first sets the flag and queues a
    // report; the other nine return here.
    if (m_progressQueued.exchange(true))
        return;
    reportOnMainThread(kProgress);
}

void GameResManager::reportOnMainThread(int status) {
    const unsigned generation = g_generation.load();
    // Captures plain values and not this: by the time it runs, the manager that queued it may be
    // gone.
    m_scheduler->performFunctionInMainThread([status, generation] {
        // The manager may have been purged meanwhile; then nobody waits for this.
        if (g_instance == nullptr || generation != g_generation)
            return;
        // Cleared before the screen is told, so progress made from here on can queue a new report.
        if (status == kProgress)
            g_instance->m_progressQueued = false;
        if (g_instance->m_statusDelegate != nullptr)
            g_instance->m_statusDelegate->downloadingStatus(status);
    });
}
