/*
 * Both kinds of fetch take the same path: openJob checks the name and creates the temporary file,
 * transfer fills it through libcurl, and finishJob closes it and either renames or removes it. The
 * threaded fetch keeps its job in m_job under m_mutex, which execute holds for the whole transfer,
 * and setDownloading must prepare that job before startThread runs. Clearing m_running is what
 * ends it early, through the progress callback. downloadFile uses a job of its own and takes no
 * lock.
 */
#include "hub/DownloadFiles.h"

#include "app/LocalFiles.h"

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <curl/curl.h>

#include <memory>
#include <unistd.h>

namespace {

DownloadFiles* g_shared = nullptr;

// The temporary file sits in the target's directory so that the rename stays within one file
// system. The process id and a counter keep names apart: process 123 gets names ending in 123-d0,
// then 123-d1. A target without a slash gives a name in the current directory.
std::string tempPathBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return dir + std::string(engine::FileUtils::kTempPrefix) + std::to_string(::getpid()) + "-d" +
           std::to_string(counter.fetch_add(1));
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

} // namespace

DownloadFiles* DownloadFiles::Instance() {
    if (g_shared == nullptr)
        g_shared = new DownloadFiles();
    return g_shared;
}

// Clearing the pointer lets a later Instance() make a fresh worker; with none made, the delete of
// null does nothing.
void DownloadFiles::FreeInstance() {
    delete g_shared;
    g_shared = nullptr;
}

// The thread is stopped before the lock is taken, because a running worker holds the mutex until
// its transfer ends. After that, a file still open belongs to a job that was never finished, so it
// is closed and removed.
DownloadFiles::~DownloadFiles() {
    stopThread();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_job.file != nullptr)
        finishJob(m_job, false);
}

// Null is ignored and leaves the earlier delegate in place.
void DownloadFiles::setDelegate(DownloadFilesDelegate* delegate) {
    if (delegate != nullptr)
        m_delegate = delegate;
}

void DownloadFiles::setStatusDelegate(DownloadStatusDelegate* delegate) {
    if (delegate != nullptr)
        m_statusDelegate = delegate;
}

void DownloadFiles::setTimeouts(long totalSeconds, long connectSeconds) {
    m_totalTimeout = totalSeconds;
    m_connectTimeout = connectSeconds;
}

bool DownloadFiles::detachNewThreadForDownloadFileViaHttp(int index, const std::string& url, const std::string& path) {
    if (!setDownloading(index, url, path))
        return false;
    if (!m_thread.joinable())
        startThread();
    return true;
}

// Waits for the mutex, so a call made during a threaded transfer blocks until that transfer ends.
// A job prepared but not yet fetched is dropped along with its temporary file.
bool DownloadFiles::setDownloading(int index, const std::string& url, const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_job.file != nullptr)
        finishJob(m_job, false);
    m_job = Job{this, index, url, path, std::string(), nullptr, &m_running};
    return openJob(m_job);
}

bool DownloadFiles::openJob(Job& job) {
    if (!isPlainDownloadName(fileNameOf(job.path))) {
        engine::log("refused download file %s\n", job.path.c_str());
        return false;
    }
    job.tempPath = tempPathBeside(job.path);
    // The x makes fopen fail when the file already exists, so another transfer's temporary file is
    // never overwritten.
    job.file = std::fopen(job.tempPath.c_str(), "wbx");
    if (job.file == nullptr) {
        engine::log("error opening file %s\n", job.path.c_str());
        return false;
    }
    engine::log("open file =%s\n", job.path.c_str());
    return true;
}

bool DownloadFiles::finishJob(Job& job, bool keep) {
    if (job.file == nullptr)
        return false;
    // fclose writes out buffered data and can fail, for example on a full disk, so its result
    // decides whether the file may replace the target. It comes first in the condition so the file
    // is closed even when it is not kept.
    keep = std::fclose(job.file) == 0 && keep;
    job.file = nullptr;
    if (keep)
        keep = std::rename(job.tempPath.c_str(), job.path.c_str()) == 0;
    if (!keep)
        std::remove(job.tempPath.c_str());
    return keep;
}

void DownloadFiles::startThread() {
    m_state = kStarted;
    // Set before the thread exists, because the worker reads it in the progress callback and after
    // the transfer; a late store could make it abandon its own fetch.
    m_running = true;
    m_thread = std::thread([this] { execute(); });
}

void DownloadFiles::stopThread() {
    m_running = false;
    if (m_state == kStarted)
        m_state = kStopped;
    // A thread cannot join itself, so a call from the worker only clears the flag and leaves the
    // join to another thread.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

int DownloadFiles::downloadFile(int index, const std::string& url, const std::string& path) {
    // The last field is null, so stopThread does not interrupt this fetch.
    Job job{this, index, url, path, std::string(), nullptr, nullptr};
    int result = kCannotOpen;
    if (openJob(job))
        result = finishJob(job, transfer(job)) ? kDownloadOk : kTransferFailed;
    if (m_delegate != nullptr)
        m_delegate->downloadStatus(index, path, result);
    return result;
}

// libcurl calls this on the thread running the transfer, so the delegate hears of a threaded fetch
// on the worker's thread. A nonzero return makes libcurl abort.
int DownloadFiles::onProgress(void* data, long long total, long long now, long long, long long) {
    const auto* job = static_cast<const Job*>(data);
    DownloadFilesDelegate* delegate = job->owner->m_delegate;
    if (delegate != nullptr)
        delegate->downloadingProgress(job->index, job->path, static_cast<double>(total), static_cast<double>(now));
    // A stopped worker abandons its transfer instead of waiting for the time-out.
    return job->running == nullptr || *job->running ? 0 : 1;
}

bool DownloadFiles::transfer(Job& job) const {
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        return false;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &job);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &DownloadFiles::onProgress);
    // No write function is set, so libcurl's default one writes the body to this FILE pointer.
    curl_easy_setopt(h, CURLOPT_WRITEDATA, job.file);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_AUTOREFERER, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, m_totalTimeout);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, m_connectTimeout);
    // Keeps libcurl from using signals for time-outs, which is unsuitable when transfers run on
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    engine::HttpTransfer seen;
    seen.download = true;
    seen.url = job.url;
    // The same record is reported twice, here before the transfer and again once its outcome, size
    // and error are filled in.
    engine::reportHttpTransfer(seen);
    const CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t received = 0;
    curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &received);
    seen.phase = engine::HttpTransfer::Phase::Finished;
    seen.code = rc == CURLE_OK ? static_cast<int>(status) : -1;
    seen.bytes = static_cast<std::size_t>(received > 0 ? received : 0);
    seen.failure = engine::httpFailureOfCurlCode(rc);
    if (rc != CURLE_OK)
        seen.error = curl_easy_strerror(rc);
    engine::reportHttpTransfer(seen);
    // libcurl counts a 404 as a completed transfer, and its error page is already in the temporary
    // file by now. The status test makes finishJob remove that file instead of renaming it.
    if (rc != CURLE_OK || status < 200 || status > 299) {
        engine::log("download %s failed: %s, status %ld\n", job.url.c_str(), curl_easy_strerror(rc), status);
        return false;
    }
    return true;
}

void DownloadFiles::execute() {
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_job.file == nullptr || m_job.url.empty()) {
            m_reported = true;
            return;
        }
        // m_running is read again after the transfer, so a fetch that completes just as the worker
        // is stopped is discarded.
        ok = finishJob(m_job, transfer(m_job) && m_running);
        if (!ok)
            m_state = kFailed;
    }
    // A stopped worker reports nothing: its owner is going away.
    if (m_running && m_statusDelegate != nullptr)
        m_statusDelegate->downloadingStatus(ok ? kFileDone : kFileFailed);
    // Set last, so isBusy() stays true until the status delegate has returned.
    m_reported = true;
}
