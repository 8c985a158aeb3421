#include "hub/DownloadFiles.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <curl/curl.h>

#include <memory>
#include <unistd.h>

namespace {

std::string tempPathBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return dir + std::string(engine::FileUtils::kTempPrefix) + std::to_string(::getpid()) + "-d" +
           std::to_string(counter.fetch_add(1));
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

} // namespace

DownloadFiles::~DownloadFiles() {
    stopThread();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
        std::remove(m_tempPath.c_str());
    }
}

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

bool DownloadFiles::setDownloading(int index, const std::string& url, const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_index = index;
    m_url = url;
    m_path = path;
    if (m_file != nullptr) {
        std::fclose(m_file);
        std::remove(m_tempPath.c_str());
    }
    m_tempPath = tempPathBeside(path);
    m_file = std::fopen(m_tempPath.c_str(), "wbx");
    if (m_file == nullptr) {
        engine::log("error opening file %s\n", path.c_str());
        return false;
    }
    engine::log("open file =%s\n", path.c_str());
    return true;
}

void DownloadFiles::startThread() {
    m_state = kStarted;
    m_running = true;
    m_thread = std::thread([this] { execute(); });
}

void DownloadFiles::stopThread() {
    m_running = false;
    if (m_state == kStarted)
        m_state = kStopped;
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

int DownloadFiles::onProgress(void* self, long long total, long long now, long long, long long) {
    auto* worker = static_cast<DownloadFiles*>(self);
    if (worker->m_delegate != nullptr)
        worker->m_delegate->downloadingProgress(worker->m_index, worker->m_path, static_cast<double>(total),
                                                static_cast<double>(now));
    // A stopped worker abandons its transfer instead of waiting for the time-out.
    return worker->m_running ? 0 : 1;
}

bool DownloadFiles::transfer() {
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        return false;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &DownloadFiles::onProgress);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, m_file);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_AUTOREFERER, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, m_totalTimeout);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, m_connectTimeout);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (rc != CURLE_OK || status < 200 || status > 299) {
        engine::log("download %s failed: %s, status %ld\n", m_url.c_str(), curl_easy_strerror(rc), status);
        return false;
    }
    return true;
}

void DownloadFiles::finish(bool ok) {
    if (m_file == nullptr)
        ok = false;
    else
        ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (ok)
        ok = std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
    if (!ok) {
        std::remove(m_tempPath.c_str());
        m_state = kFailed;
    }
}

void DownloadFiles::execute() {
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_file == nullptr || m_url.empty()) {
            m_reported = true;
            return;
        }
        ok = transfer() && m_running;
        finish(ok);
        ok = m_state != kFailed;
    }
    // A stopped worker reports nothing: its owner is going away.
    if (m_running && m_statusDelegate != nullptr)
        m_statusDelegate->downloadingStatus(ok ? kFileDone : kFileFailed);
    m_reported = true;
}
