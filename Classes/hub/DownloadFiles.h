#pragma once
// Fetches one resource file over HTTP, on a thread of its own or on the caller's. The transfer goes to
// a temporary file beside the target, renamed over it only when it ended with a 2xx status, so a
// failed, cut or killed transfer leaves the old file or none. Only http and https are followed, and
// the target's file name must be a plain download name (never one of the game's own files). The
// threaded outcome goes to the status delegate from the worker's thread: 1 the file is in place, 2 it
// failed (the target untouched).

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

class DownloadFilesDelegate {
public:
    virtual ~DownloadFilesDelegate() = default;
    virtual void downloadingProgress(int /*index*/, const std::string& /*path*/, double /*total*/, double /*now*/) {}
    virtual void downloadStatus(int /*index*/, const std::string& /*path*/, int /*status*/) {}
};

class DownloadStatusDelegate {
public:
    virtual ~DownloadStatusDelegate() = default;
    virtual void downloadingStatus(int /*status*/) {}
};

class DownloadFiles {
public:
    enum State { kIdle = 0, kStarted = 1, kStopped = 3, kFailed = 4 };
    enum Status { kFileDone = 1, kFileFailed = 2 };
    // Results of a fetch on the caller's thread, as downloadStatus reports them.
    enum Result { kDownloadOk = 0, kCannotOpen = 2, kTransferFailed = 3 };

    // A worker for the whole process, made on first use; FreeInstance stops its thread and deletes it.
    // Main thread only.
    static DownloadFiles* Instance();
    static void FreeInstance();

    DownloadFiles() = default;
    // Stops and joins the thread; an unfinished transfer is abandoned and its temporary file removed.
    ~DownloadFiles();
    DownloadFiles(const DownloadFiles&) = delete;
    DownloadFiles& operator=(const DownloadFiles&) = delete;

    void setDelegate(DownloadFilesDelegate* delegate);
    void setStatusDelegate(DownloadStatusDelegate* delegate);
    // Seconds; the defaults are a minute for the whole transfer and half a minute to connect.
    void setTimeouts(long totalSeconds, long connectSeconds);

    // False when the target's name is refused or its temporary file cannot be made: then no thread
    // starts and nothing is reported.
    bool detachNewThreadForDownloadFileViaHttp(int index, const std::string& url, const std::string& path);
    bool setDownloading(int index, const std::string& url, const std::string& path);
    void startThread();
    void stopThread();
    // On the calling thread, with the threaded fetch's options and rules, independent of a threaded
    // fetch of the same worker: returns a Result and reports it through the delegate's downloadStatus.
    int downloadFile(int index, const std::string& url, const std::string& path);
    // The same as downloadFile.
    int downloadFileViaHttp(int index, const std::string& url, const std::string& path) {
        return downloadFile(index, url, path);
    }
    int state() const { return m_state.load(); }
    // The thread runs and has not reported yet.
    bool isBusy() const { return m_thread.joinable() && !m_reported.load(); }

private:
    // One file being fetched and the temporary file it goes to first.
    struct Job {
        DownloadFiles* owner = nullptr;
        int index = 0;
        std::string url;
        std::string path;
        std::string tempPath;
        std::FILE* file = nullptr;
        // The flag that stops the transfer; none for a fetch on the caller's thread.
        const std::atomic<bool>* running = nullptr;
    };

    void execute();
    bool transfer(Job& job) const;
    static bool openJob(Job& job);
    // Closes the temporary file and renames it over the target when kept; true when the file is in place.
    static bool finishJob(Job& job, bool keep);
    static int onProgress(void* data, long long total, long long now, long long, long long);

    DownloadStatusDelegate* m_statusDelegate = nullptr;
    DownloadFilesDelegate* m_delegate = nullptr;
    Job m_job;
    long m_totalTimeout = 60;
    long m_connectTimeout = 30;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_state{kIdle};
    std::atomic<bool> m_reported{false};
    std::mutex m_mutex;
    std::thread m_thread;
};
