#pragma once
// Fetches one resource file over HTTP on a thread of its own. The transfer goes to a temporary file
// beside the target, renamed over it only when it ended with a 2xx status, so a failed, cut or
// killed transfer leaves the old file or none. The outcome goes to the status delegate from the
// worker's thread: 1 the file is in place, 2 it failed (the target untouched).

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

    DownloadFiles() = default;
    // Stops and joins the thread; an unfinished transfer is abandoned and its temporary file removed.
    ~DownloadFiles();
    DownloadFiles(const DownloadFiles&) = delete;
    DownloadFiles& operator=(const DownloadFiles&) = delete;

    void setDelegate(DownloadFilesDelegate* delegate);
    void setStatusDelegate(DownloadStatusDelegate* delegate);
    // Seconds; the defaults are a minute for the whole transfer and half a minute to connect.
    void setTimeouts(long totalSeconds, long connectSeconds);

    // False when the temporary file cannot be made: then no thread starts and nothing is reported.
    bool detachNewThreadForDownloadFileViaHttp(int index, const std::string& url, const std::string& path);
    bool setDownloading(int index, const std::string& url, const std::string& path);
    void startThread();
    void stopThread();
    int state() const { return m_state.load(); }
    // The thread runs and has not reported yet.
    bool isBusy() const { return m_thread.joinable() && !m_reported.load(); }

private:
    void execute();
    bool transfer();
    void finish(bool ok);
    static int onProgress(void* self, long long total, long long now, long long, long long);

    DownloadStatusDelegate* m_statusDelegate = nullptr;
    DownloadFilesDelegate* m_delegate = nullptr;
    std::string m_path;
    std::string m_tempPath;
    std::string m_url;
    int m_index = 0;
    std::FILE* m_file = nullptr;
    long m_totalTimeout = 60;
    long m_connectTimeout = 30;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_state{kIdle};
    std::atomic<bool> m_reported{false};
    std::mutex m_mutex;
    std::thread m_thread;
};
