/*
 * Hands finished frames to one background thread that encodes them as PNG files. write() copies a
 * frame into a bounded queue, run() takes jobs from the front, and finish() waits for the queue to
 * drain and collects the failed paths. One mutex guards the shared state and is released while a
 * file is written; one condition variable announces every change to it.
 */
#include "ShotWriter.h"

namespace host {

ShotWriter::~ShotWriter() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ShotWriter::write(const engine::FrameBuffer& frame, const std::string& path) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto start = std::chrono::steady_clock::now();
    // The job being written has already left the queue, so up to nine frames can be held at once.
    m_changed.wait(lock, [this] { return m_queue.size() < kMaxQueued; });
    m_waited += std::chrono::steady_clock::now() - start;
    m_queue.push_back(Job{frame, path});
    if (!m_thread.joinable())
        m_thread = std::thread(&ShotWriter::run, this);
    lock.unlock();
    m_changed.notify_all();
}

std::vector<std::string> ShotWriter::finish() {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto start = std::chrono::steady_clock::now();
    // run() removes a job before writing it, so an empty queue alone would miss the last file.
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    m_waited += std::chrono::steady_clock::now() - start;
    std::vector<std::string> failed;
    failed.swap(m_failed);
    return failed;
}

std::chrono::steady_clock::duration ShotWriter::busyTime() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_busy;
}

std::chrono::steady_clock::duration ShotWriter::waitTime() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waited;
}

// Stopping still writes what was queued: every shot the run announced ends on disk.
void ShotWriter::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();
        // Wakes a write() waiting for room now, before the slow encoding starts.
        m_changed.notify_all();
        const auto start = std::chrono::steady_clock::now();
        const bool written = job.frame.writePng(job.path);
        const auto spent = std::chrono::steady_clock::now() - start;
        lock.lock();
        m_busy += spent;
        m_writing = false;
        if (!written)
            m_failed.push_back(job.path);
        m_changed.notify_all();
    }
}

} // namespace host
