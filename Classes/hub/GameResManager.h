#pragma once
// The resource update's bookkeeping: the server's item versions from the version check, the local
// versions kept in "version.bin", and the queue of items still to fetch. A damaged "version.bin"
// reads as none (everything is fetched again); writes are atomic, so a killed run leaves the old file.
// An archive counts as current only once it is unpacked: until then "version.bin" keeps the old local
// version and lacks the archive, so a failed or interrupted unpacking fetches it again next time.

#include "hub/DownloadFiles.h"

#include "app/BinData.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

// The screen told about each file, always on the main thread: 0 progress, 1 a file arrived, 2 one failed.
namespace engine {
class Scheduler;
}

class GameResManagerDelegate {
public:
    virtual ~GameResManagerDelegate() = default;
    virtual void downloadingStatus(int /*status*/) {}
};

class GameResManager : public DownloadFilesDelegate, public DownloadStatusDelegate {
public:
    static constexpr const char* kVersionFile = "version.bin";
    static constexpr int kProgress = 0;

    static GameResManager* Instance();
    static void purgeInstance();

    // The parts of one item of the version check, e.g. "res/ui_3.zip".
    struct Item {
        std::string key;       // after the last "/": "ui_3.zip"
        std::string directory; // up to and with the last "/": "res/"; empty when there is none
        float version = 0;     // digits after the last "_"; the reply's resource version without "_"
    };
    static Item splitItem(const std::string& text, float resourceVersion);
    // The extension runs from the first ".": "a.b.zip" is no archive.
    static std::string extensionOf(const std::string& key);
    static bool isArchiveKey(const std::string& key) { return extensionOf(key) == ".zip"; }
    // Whether a transfer is running; false when there is no manager.
    static bool isTransferring();

    void setWriteablePath(const std::string& path);
    void setHttpPath(const std::string& path) { m_httpPath = path; }
    void setNetVersion(float version) { m_netVersion = version; }
    // Also writes "version.bin" at once.
    void setLocalVersion(float version);
    // A key that is already known keeps its first version.
    void setNetVersionItem(const std::string& key, float version) { m_serverItems.emplace(key, version); }
    // Registers one reply item: its key and version, and its folder as the download base.
    void addReplyItem(const std::string& basePath, const std::string& text);

    bool needInitVersion();
    // False (and nothing changed) when the file is missing or damaged.
    bool readLocalVersionConfigureFile();
    bool writeLocalVersionConfigureFile() const;
    // Queues the items whose local version is missing or lower; true when something is due.
    bool filterVersion();
    // Marks the first queued item as fetched; false when the queue is now empty, after which
    // "version.bin" is written, at the server's version unless archives still wait to be unpacked.
    bool finishCurrentItem();
    // A fetched archive is unpacked: recorded, and the server's version reached with the last one.
    void archiveUnpacked(const std::string& key);

    // A null delegate is ignored.
    void setStatusDelegate(GameResManagerDelegate* delegate);
    // A screen that goes away: nothing more is told to it.
    static void clearStatusDelegate(const GameResManagerDelegate* delegate);
    // Starts fetching the first queued item; false when nothing is queued. An item whose key is not
    // a plain file name, or whose file cannot be made, fails as a failed transfer would.
    bool executeUpdaing();
    // After a file arrived: records it and starts the next; false when none remain.
    bool executeNextUpdate();
    // The worker's outcome, handed to the main thread before it reaches the screen.
    void downloadingStatus(int status) override;
    // From the worker's thread: at most one progress report waits in the main-thread queue.
    void downloadingProgress(int index, const std::string& path, double total, double now) override;
    void clearDownloadingFileHandle() { m_downloader.reset(); }
    // Abandons the current transfer (its partial file goes) and saves what really arrived so far:
    // files fetched in this run, archives only once unpacked, the old local version until the end.
    // A report the worker had already queued is dropped.
    void clearWhenDownloadingFailed();

    // The data cache, owned here; nothing fills it: addBinData does nothing and returns false.
    bool addBinData(const std::string& name);
    // Null when there is none under the name.
    BinData* getBinData(const std::string& name) const;
    // True when there was one under the name; it is deleted.
    bool deleteBinData(const std::string& name);
    void clearBinDatas() { m_binDatas.clear(); }
    // Replaces what the name held.
    void putBinDataForTest(const std::string& name, std::unique_ptr<BinData> data);
    // Seconds for each transfer; tests shorten them.
    void setTransferTimeouts(long totalSeconds, long connectSeconds);

    const std::string& writeablePath() const { return m_writeablePath; }
    const std::string& httpPath() const { return m_httpPath; }
    float localVersion() const { return m_localVersion; }
    float netVersion() const { return m_netVersion; }
    const std::map<std::string, float>& localVersionMap() const { return m_localItems; }
    const std::map<std::string, float>& unpackingMap() const { return m_unpacking; }
    std::map<std::string, float> getUpdatingVersionMap() const { return m_updating; }
    int getDownloadingCount() const { return m_downloadingCount; }
    int getDownloadingCur() const { return m_downloadingCur; }
    int downloadIndex() const { return m_downloadIndex; }

private:
    GameResManager() = default;
    ~GameResManager() override;
    bool startCurrentItem();
    void reportOnMainThread(int status);
    void reachServerVersionWhenDone();
    std::string versionFilePath() const { return m_writeablePath + kVersionFile; }

    std::string m_writeablePath;
    std::string m_httpPath;
    int m_downloadIndex = 0;
    int m_downloadingCur = 0;
    int m_downloadingCount = 0;
    float m_localVersion = 0;
    float m_netVersion = 0;
    std::map<std::string, float> m_localItems;
    std::map<std::string, float> m_serverItems;
    std::map<std::string, float> m_updating;
    // Fetched archives not unpacked yet.
    std::map<std::string, float> m_unpacking;
    std::atomic<bool> m_progressQueued{false};
    GameResManagerDelegate* m_statusDelegate = nullptr;
    std::map<std::string, std::unique_ptr<BinData>> m_binDatas;
    std::unique_ptr<DownloadFiles> m_downloader;
    engine::Scheduler* m_scheduler = nullptr;
    long m_totalTimeout = 60;
    long m_connectTimeout = 30;
};
