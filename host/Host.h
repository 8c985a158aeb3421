#pragma once
// One run of the game on this machine: boots it through the phone's entry points, drives frames
// at 30 per second on a virtual or the real clock, plays the input script, writes screenshots
// and prints one "[host]" line per event a person follows, then a summary and the run's speed.

#include "Batch.h"
#include "Options.h"
#include "Script.h"
#include "ShotWriter.h"

#include "engine/HttpClient.h"

#include "net/CmdHandleDelegate.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DataDealCenter;

namespace host {

class Host;

// Sees every reply and link failure first and passes it on untouched.
class ReplySpy : public CmdHandleDelegate {
public:
    explicit ReplySpy(Host& host) : m_host(host) {}
    int cmdHandle(ByteArray* message) override;
    int notifyResponseState(ByteArray* message) override;

private:
    Host& m_host;
};

class Host {
public:
    // Exit statuses.
    static constexpr int kClean = 0;
    static constexpr int kRunFailed = 1;
    static constexpr int kBadUsage = 2;

    explicit Host(Options options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    int run();

    void noteReply(int actionId, int length);
    void noteLinkFailure(int code);
    // Every HTTP transfer of the game, from the thread that runs it.
    void noteTransfer(const engine::HttpTransfer& transfer);

private:
    bool prepare();
    bool prepareDirectories();
    bool writeServerConfig();
    void boot();
    void shutdown();

    void frame();
    void paceRealFrame();
    void runFor(double seconds);
    void loadPlaceholderSizes();
    void execute(const Command& command);
    void touchPath(float x1, float y1, float x2, float y2, int steps);
    void tapNode(const Command& command);
    void pressNode(const Command& command);
    void tapGuide(const Command& command);
    void typeInto(const Command& command);
    void waitFor(const Command& command, const std::string& what, const std::function<bool()>& met);
    bool sceneArrived(int number);
    bool requestSent(int actionId);
    // The tutorial stands at that chapter and step, its overlay shown.
    bool guideShown(int chapter, int schedule) const;
    bool guideStored(int chapter) const;
    // The node at that path is a visible label whose text holds `text`.
    bool labelShows(const std::vector<int>& tags, const std::string& text) const;
    // A message box since the last one a wait used up, its title or text holding `text`.
    bool messageBoxShowed(const std::string& text);
    void failScript(const Command& command, const std::string& what);
    void settleNetwork();
    void sendQueued();
    void awaitTransfer();
    bool networkBusy() const;
    void observe();
    void observeScene();
    void observeTransfers();
    void noteBatchSent(const engine::HttpTransfer& transfer);
    void noteFinished(const engine::HttpTransfer& transfer);
    // Why the game's last batch did not get through, "" when it did.
    std::string networkFailure();
    bool endNow() const { return !m_endReason.empty(); }
    void endWith(const std::string& reason);
    bool shoot(const std::string& name);
    // Waits for the shots still being written; one that could not be written fails the run.
    void finishShots();
    void printSummary();
    void printSpeed();

    double elapsed() const;
    void say(const std::string& text);
    // An error line: stderr as well as the host's own stream.
    void complain(const std::string& text);

    Options m_options;
    std::vector<Command> m_script;
    std::string m_runDir;
    std::string m_shotsDir;
    // Written by the transfers' threads, read by the main thread.
    std::mutex m_transferMutex;
    std::vector<int> m_sentIds;
    std::string m_batchFailure;
    std::string m_inFlight;
    std::condition_variable m_transferDone;
    std::uint64_t m_finishedTransfers = 0;
    std::vector<std::string> m_messageBoxes;
    std::size_t m_messageBoxesAwaited = 0;
    ReplySpy m_spy;
    bool m_booted = false;
    // Virtual time only: the game's dispatcher, made without its send thread; the host sends what it
    // queues at each frame and waits for the transfers in flight.
    DataDealCenter* m_dispatcher = nullptr;

    double m_start = 0;
    // Where the run's wall time goes, for the summary's speed line.
    std::chrono::steady_clock::time_point m_wallStart;
    std::chrono::steady_clock::duration m_networkWall{};
    std::chrono::steady_clock::duration m_shotWall{};
    ShotWriter m_shotWriter;
    std::chrono::steady_clock::time_point m_nextRealFrame;
    double m_limit = 0;
    std::uint64_t m_sceneId = 0;
    std::vector<std::string> m_scenesSeen;
    // The scene number of each scene seen, and how many of them the last wait-scene used up.
    std::vector<int> m_sceneNumbers;
    std::size_t m_scenesAwaited = 0;
    // Action IDs in the order they went out, and how many the last wait-request used up.
    std::vector<int> m_requestIds;
    std::size_t m_requestsAwaited = 0;
    bool m_scriptFailed = false;
    int m_requests = 0;
    std::atomic<int> m_batches{0};
    int m_replies = 0;
    int m_shots = 0;
    bool m_shotFailed = false;
    bool m_untilMet = false;
    std::string m_endReason;
    std::atomic<bool> m_finishRequested{false};
    std::mutex m_printMutex;
    const std::thread::id m_mainThread = std::this_thread::get_id();
    std::atomic<double> m_frameTime{0};
};

} // namespace host
