#pragma once
// Writes screenshots on a thread of its own, so encoding a PNG does not hold up the frames that follow.
// Shots are written in the order they were taken (a name taken twice ends as the later frame). A shot
// that cannot be written is named by finish(), which the run's outcome waits for.

#include "engine/FrameBuffer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

class ShotWriter {
public:
    ShotWriter() = default;
    // Writes what is still queued.
    ~ShotWriter();
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;

    // Queues a copy of `frame` for `path`; waits while the queue holds kMaxQueued frames already.
    void write(const engine::FrameBuffer& frame, const std::string& path);
    // Waits until every queued shot is written; the paths that failed since the last call, in order.
    std::vector<std::string> finish();
    // Wall time the thread spent encoding and writing.
    std::chrono::steady_clock::duration busyTime();
    // Wall time callers waited in write() and finish().
    std::chrono::steady_clock::duration waitTime();

private:
    struct Job {
        engine::FrameBuffer frame;
        std::string path;
    };
    // About 2.5 MB a frame at the default window.
    static constexpr std::size_t kMaxQueued = 8;

    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    std::vector<std::string> m_failed;
    std::chrono::steady_clock::duration m_busy{};
    std::chrono::steady_clock::duration m_waited{};
    std::thread m_thread;
};

} // namespace host
