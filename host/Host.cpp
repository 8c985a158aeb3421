/*
 * Runs the game from a command line: boots it, plays a script of taps, keys and waits, and records
 * scenes, requests and screenshots. run() prepares the directories, boots, executes the commands,
 * then finishes the shots, sums up and shuts down. Game time passes in frame(), which in virtual
 * time settles the network before it moves the clock, runs the main loop and then observes what
 * changed. Transfers report from other threads and leave their findings under m_transferMutex for
 * the next observation. endWith keeps the first reason to stop, and the loops ask endNow before
 * going on.
 */
#include "Host.h"

#include "ControlChannel.h"
#include "NodePath.h"
#include "StandInLogo.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/NumberLabel/LabelWithAction.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/TextField/KitIMEDispatcher.h"
#include "SkeletonFramework/Kit/TextField/KitTextField.h"

#include "app/GameManage.h"
#include "app/GameRes.h"
#include "app/launch/AppDelegate.h"
#include "hub/GameResManager.h"
#include "jni/main.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/NetService.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyRoute.h"
#include "tutorial/GameGuide.h"
#include "tutorial/GameGuideManage.h"

#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/EngineReset.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/HttpClient.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelProtocol.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/MessageBox.h"
#include "engine/NotificationCenter.h"
#include "engine/PlaceholderArt.h"
#include "engine/PlistWriter.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include "platform/JavaBridge.h"
#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cxxabi.h>
#include <filesystem>
#include <limits>
#include <thread>
#include <typeinfo>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace host {

namespace {

constexpr double kFrameSeconds = 1.0 / 30;
// Applies only when neither a script nor a time limit was given.
constexpr double kDefaultSeconds = 10;
// Above the game's own time-outs: a transfer that takes longer is the game's business, not the host's.
constexpr int kNetworkWaitSeconds = 75;
// While the game waits on the network, a line this often says so.
constexpr int kNetworkProgressSeconds = 3;
// The chosen server entry of the config.plist the host writes.
constexpr const char* kServerEntry = "HostServer";
constexpr const char* kPlaceholderSizesFile = "placeholder-sizes.txt";

// The buffer from __cxa_demangle comes from malloc, hence the free, which also takes null. A name
// that cannot be read is returned as it came.
std::string demangle(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    std::free(readable);
    return name;
}

// The class of the scene's root layer (child tag 0), which is what tells the game's scenes apart.
std::string sceneName(Scene* scene) {
    Node* root = scene->getChildByTag(0);
    if (root != nullptr)
        return demangle(typeid(*root).name());
    return demangle(typeid(*scene).name());
}

// Replaces byte by byte, so "hub::Gate 2" becomes "hub__Gate_2" and a character of three UTF-8
// bytes becomes three underscores.
std::string fileSafe(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        out += ok ? c : '_';
    }
    return out;
}

// The name must be longer than the suffix: "hall.png" gives "hall", but a bare ".png" stays rather
// than becoming an empty name.
std::string withoutSuffix(const std::string& name, const std::string& suffix) {
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

// The process ID keeps two runs started within the same second from sharing a directory.
std::string freshRunName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("run-") + stamp + "-" + std::to_string(::getpid());
}

std::string seconds2(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

// One UTF-8 character at a time, as a keyboard sends them.
std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i + 1;
        // Bytes of the form 10xxxxxx continue the character before them: E4 BD A0 41 splits into a
        // three-byte character and "A". Each piece takes at least one byte, so malformed text
        // cannot stall the loop.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        out.push_back(text.substr(i, next - i));
        i = next;
    }
    return out;
}

} // namespace

// Sees each command offered to it only to count and print it; the body's bytes are not read here.
int ReplySpy::cmdHandle(ByteArray* message) {
    if (message != nullptr)
        m_host.noteReply(message->action, message->length());
    return 0;
}

int ReplySpy::notifyResponseState(ByteArray* message) {
    if (message == nullptr)
        return 0;
    // Read in place: the read position belongs to the handler that takes the command.
    int code = 0;
    // A shorter body leaves the code at 0.
    if (message->length() >= 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(message->rd_ptr());
        // Each byte is widened to 32 unsigned bits before the shift, so a high first byte does not
        // overflow an int: FF FF FF FE becomes -2.
        code = static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                         (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]});
    }
    m_host.noteLinkFailure(code);
    return 0;
}

Host::Host(Options options) : m_options(std::move(options)), m_spy(*this) {}

Host::~Host() {
    shutdown();
}

// A bad script or resource directory ends the run with kBadUsage before anything is created or
// booted. Later troubles are collected in flags, so the summary and the shutdown still happen, and
// are turned into kRunFailed at the end.
int Host::run() {
    if (!m_options.script.empty()) {
        std::string error;
        if (!loadScript(m_options.script, m_script, error)) {
            complain("script: " + error);
            return kBadUsage;
        }
    }
    if (m_options.resources.empty())
        m_options.resources = KESTREL_ASSETS_DIR;
    std::error_code ec;
    if (!fs::is_directory(m_options.resources, ec)) {
        complain("no resource directory " + m_options.resources);
        return kBadUsage;
    }
    if (!prepare())
        return kRunFailed;
    boot();

    const bool scripted = !m_options.script.empty();
    // A limit given by the user always holds. Without one, a script runs until its last command,
    // and a run with no script stops after kDefaultSeconds.
    m_limit = m_options.seconds.value_or(scripted ? std::numeric_limits<double>::infinity() : kDefaultSeconds);
    for (const Command& command : m_script) {
        if (endNow())
            break;
        execute(command);
    }
    // Time left after the last command is still played: a limit of 20 s with a script that took
    // 12.5 s runs another 7.5 s, 225 frames in virtual time. An infinite limit must not get here,
    // as it has no frame count.
    if (!endNow() && std::isfinite(m_limit))
        runFor(m_limit - elapsed());
    if (!endNow())
        endWith(scripted && !m_options.seconds ? "the script ended" : "time is up");

    // Must come before the summary and the result, because a picture that could not be written
    // shows up only here and changes the count and m_shotFailed.
    finishShots();
    printSummary();
    // The outcome of the last finished batch, so an earlier failure that a later batch made good
    // does not fail the run. Without a server of its own the run is not judged by the network.
    const std::string failure = m_options.server.empty() ? std::string() : networkFailure();
    if (!failure.empty())
        complain("the run failed: " + failure);
    const bool untilAsked = !m_options.untilScene.empty() || m_options.untilRequest.has_value();
    if (untilAsked && !m_untilMet)
        say("the end condition was not met");
    shutdown();
    if (m_shotFailed || m_scriptFailed || (untilAsked && !m_untilMet) || !failure.empty())
        return kRunFailed;
    return kClean;
}

// ---- set-up ----

bool Host::prepare() {
    // The directories come first because this makes the paths absolute, and the file utilities and
    // the server configuration below both use them.
    if (!prepareDirectories())
        return false;
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(m_options.resources);
    files->setWritablePath(m_options.writable);
    say("window " + std::to_string(m_options.windowWidth) + "x" + std::to_string(m_options.windowHeight) + ", " +
        (m_options.realtime ? "real time" : "virtual time") + ", resources " + m_options.resources);
    say("writable directory " + m_options.writable);
    say("screenshots go to " + m_shotsDir);
    return m_options.server.empty() || writeServerConfig();
}

bool Host::prepareDirectories() {
    std::error_code ec;
    // One run directory serves whichever of the two paths was not given; with both given, no name
    // is made up.
    if (m_options.writable.empty() || m_options.shots.empty())
        m_runDir = (fs::path(KESTREL_HOST_RUNS_DIR) / freshRunName()).string();
    if (m_options.writable.empty())
        m_options.writable = (fs::path(m_runDir) / "writable").string();
    m_shotsDir = m_options.shots.empty() ? (fs::path(m_runDir) / "shots").string() : m_options.shots;
    // Absolute, so the game's relative writes are not taken under the writable directory twice.
    m_options.resources = fs::absolute(m_options.resources, ec).string();
    m_options.writable = fs::absolute(m_options.writable, ec).string();
    m_shotsDir = fs::absolute(m_shotsDir, ec).string();
    for (const std::string& dir : {m_options.writable, m_shotsDir}) {
        fs::create_directories(dir, ec);
        // The directory's presence decides, not the result of making it, so one that already
        // exists is fine.
        if (!fs::is_directory(dir, ec)) {
            say("cannot make the directory " + dir);
            return false;
        }
    }
    return true;
}

// Points the game at the server: a config.plist in the writable directory wins over the packaged one.
// Everything else of the packaged file is kept, its versions above all.
bool Host::writeServerConfig() {
    std::string serverHost;
    int serverPort = 0;
    parseServerUrl(m_options.server, serverHost, serverPort);
    const std::string packaged = (fs::path(m_options.resources) / "config.plist").string();
    Dictionary* config = nullptr;
    if (FileUtils::getInstance()->isFileExist(packaged))
        config = Dictionary::createWithContentsOfFile(packaged);
    // A packaged file that is absent or unreadable is replaced by an empty dictionary, and the
    // entries below are enough to name the server.
    if (config == nullptr)
        config = Dictionary::create();
    Dictionary* server = Dictionary::create();
    // The address is found in two steps: "Server" holds the name of the chosen entry, and the
    // entry of that name, added below, holds the IP and the port.
    server->setObject(String::create(kServerEntry), "ServerChois");
    config->setObject(server, "Server");
    Dictionary* entry = Dictionary::create();
    entry->setObject(String::create(serverHost), "ServerIp");
    entry->setObject(String::create(std::to_string(serverPort)), "ServerPort");
    config->setObject(entry, kServerEntry);
    // Filled in only when the packaged file gave no version, so real version numbers are never
    // replaced by these.
    if (config->objectForKey("Version") == nullptr) {
        Dictionary* version = Dictionary::create();
        version->setObject(String::create("1.0.0"), "clientVersion");
        version->setObject(String::create("0"), "resVersion");
        config->setObject(version, "Version");
    }
    const std::string path = (fs::path(m_options.writable) / "config.plist").string();
    if (!writePlistToFile(config, path)) {
        complain("cannot write " + path);
        return false;
    }
    say("server " + m_options.server);
    return true;
}

// Every handler and observer is in place before nativeInit, so message boxes, calls and transfers
// of the launch itself are seen. The clock mode is also set before the start time is taken.
void Host::boot() {
    using namespace platform;
    reset();
    setLogEcho(!m_options.quiet);
    Director* director = Director::getInstance();
    director->getClock().setVirtual(!m_options.realtime);
    director->setPlaceholderArtEnabled(true);
    loadPlaceholderSizes();
    setMessageBoxHandler([this](const std::string& title, const std::string& text) {
        say("message box \"" + title + "\": " + text);
        // Taken after say(), so the lock is not held while printing. Title and text are stored as
        // one string, so a wait can match either.
        std::lock_guard<std::mutex> guard(m_transferMutex);
        m_messageBoxes.push_back(title + "\n" + text);
    });
    // The call only raises a flag; frame() acts on it once the main loop has returned, so the game
    // is not stopped in the middle of its own call.
    JavaBridge::setCallHandler([this](const JavaCall& call) {
        if (call.methodName == "finishgame")
            m_finishRequested = true;
    });
    setHttpObserver([this](const HttpTransfer& transfer) { noteTransfer(transfer); });
    // Registered before the game's dispatcher, so the spy is offered every command first.
    NetService::Instance()->addDelegate(&m_spy);
    // In virtual time the host lets the queue out itself at each frame (settleNetwork): made before the
    // logo scene asks for it, the dispatcher runs no send thread whose tick counts wall time.
    if (!m_options.realtime)
        m_dispatcher = DataDealCenter::instanceWithoutSendThread();
    // From here on say() reads the game clock and shutdown() has something to take down.
    m_booted = true;
    m_start = director->getClock().now();
    m_wallStart = std::chrono::steady_clock::now();

    // The same order as on Android, where a library's JNI_OnLoad runs before any of its native
    // methods is called.
    JNI_OnLoad(JavaBridge::processVM(), nullptr);
    nativeInit(JniHelper::getEnv(), nullptr, m_options.windowWidth, m_options.windowHeight);
    // The launch records the logo as its scene only when it could make one.
    if (GameManage::getInstance()->getcurScene() != SceneLogo) {
        say("the game has no logo scene yet: the host's stand-in runs");
        GameManage::getInstance()->setSceneFactory(SceneLogo, [] { return StandInLogo::scene(); });
        GameManage::getInstance()->runWithScene(SceneLogo);
    }
}

// Pictures the layouts depend on get their size from the packaged table; without it every
// placeholder is 64 x 64 and the run goes on.
void Host::loadPlaceholderSizes() {
    const std::string path = (fs::path(m_options.resources) / kPlaceholderSizesFile).string();
    PlaceholderSizes sizes;
    std::string error;
    // The engine's function is named in full because this method has the same name and would hide
    // it.
    if (!engine::loadPlaceholderSizes(path, sizes, error)) {
        setPlaceholderSizes({});
        say("placeholder sizes: " + error + "; every placeholder is 64 x 64");
        return;
    }
    say("placeholder sizes for " + std::to_string(sizes.size()) + " picture(s) from " + path);
    setPlaceholderSizes(std::move(sizes));
}

// Called by run() and again by the destructor; m_booted lets only the first call after a boot do
// the work.
void Host::shutdown() {
    if (!m_booted)
        return;
    // Cleared first, so lines printed during the teardown show time 0.00 and no longer read the
    // clock of a director that is about to go.
    m_booted = false;
    // These handlers hold `this`, so they must not outlive the host.
    platform::JavaBridge::setCallHandler(nullptr);
    setMessageBoxHandler(nullptr);
    // The dispatcher's send thread feeds the HTTP client: stopped in that order.
    DataDealCenter::purgeInstance();
    // The purge leaves this pointer stale, and null is what the network methods test for.
    m_dispatcher = nullptr;
    HttpClient::destroyInstance();
    NetService::purgeInstance();
    // Ends a download still running before the engine it reports to goes.
    GameResManager::purgeInstance();
    // Removed only after the HTTP client and the downloads are gone, so a transfer that ends
    // during the teardown can still report to the host.
    setHttpObserver(nullptr);
    nativeShutdown();
    GameManage::purgeInstance();
    setPlaceholderSizes({});
    purgeEngineState(false);
    platform::reset();
}

// ---- frames ----

void Host::frame() {
    // Once the run has ended no further frame is played, even in the middle of a drag.
    if (endNow())
        return;
    Director* director = Director::getInstance();
    if (m_options.realtime) {
        paceRealFrame();
    } else {
        // The replies must be in before the clock moves, or the game's own time-outs would count
        // game time against a wait that takes only wall time.
        settleNetwork();
        director->getClock().advance(kFrameSeconds);
    }
    director->mainLoop();
    // Left here for say() on other threads, which must not read the game clock.
    m_frameTime = elapsed();
    // Observed before the tests below: a scene or request awaited by the run that comes in its
    // very last frame still counts, and its reason is the one kept.
    observe();
    // Only the first reason that applies is given. The small slack in the time test absorbs
    // rounding in the summed clock: 300 steps of 1/30 s may come out a hair under 10.
    if (m_finishRequested)
        endWith("the game asked to finish");
    else if (director->isEnded())
        endWith("the director ended");
    else if (elapsed() >= m_limit - 1e-9)
        endWith("time is up");
}

// Frames start every 1/30 s of wall time; a run that fell behind starts again from now.
void Host::paceRealFrame() {
    using namespace std::chrono;
    const auto step = duration_cast<steady_clock::duration>(duration<double>(kFrameSeconds));
    const auto now = steady_clock::now();
    // With a step of about 33 ms, a frame due at 100 ms but reached at 150 ms makes the schedule
    // start again at 150 instead of rushing to catch up. A delay shorter than one step is made up.
    if (m_nextRealFrame < now - step)
        m_nextRealFrame = now;
    std::this_thread::sleep_until(m_nextRealFrame);
    m_nextRealFrame += step;
}

// In virtual time the seconds are rounded up to whole frames: 0.05 s is 1.5 steps and plays 2. The
// 1e-9 taken off keeps 0.1 s at 3 frames when the division lands just above 3. Zero or negative
// seconds play none.
void Host::runFor(double seconds) {
    if (m_options.realtime) {
        const double target = elapsed() + seconds;
        while (!endNow() && elapsed() < target)
            frame();
        return;
    }
    // Whole frames, counted first so float error never adds a stray one.
    const long frames = std::lround(std::ceil(seconds / kFrameSeconds - 1e-9));
    for (long i = 0; i < frames && !endNow(); ++i)
        frame();
}

// In virtual time nothing else would let a request out and its reply in before the game's clock
// ran past them: the clock stands still while the game waits on the network.
void Host::settleNetwork() {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    auto nextProgress = start + seconds(kNetworkProgressSeconds);
    // Done before the first test, so that what the game queued in the last frame is already on its
    // way while the loop waits.
    sendQueued();
    while (networkBusy()) {
        const auto now = steady_clock::now();
        if (now > start + seconds(kNetworkWaitSeconds)) {
            say("the network has been busy for " + std::to_string(kNetworkWaitSeconds) + " s; time moves on");
            return;
        }
        if (now >= nextProgress) {
            // Counted on from the last due time rather than from now, so the lines stay near 3, 6
            // and 9 s.
            nextProgress += seconds(kNetworkProgressSeconds);
            std::string what;
            {
                // The text is copied under the lock and printed after it is released, so a
                // transfer that wants to report is not held up by output.
                std::lock_guard<std::mutex> guard(m_transferMutex);
                what = m_inFlight.empty() ? std::string("a download") : m_inFlight;
            }
            say("waiting on the network for " + std::to_string(duration_cast<seconds>(now - start).count()) +
                " s: " + what + " has no answer yet");
        }
        // The wait is short, so replies are noticed at once and the time checks above still get
        // their turn.
        awaitTransfer();
    }
    m_networkWall += steady_clock::now() - start;
}

// What the game queued in the last frame goes out as one batch now, as the send thread's tick would
// have sent it while the clock stood still, only without the wall-time wait for that tick.
void Host::sendQueued() {
    // There is no dispatcher of the host's own in real time, where the game's send thread does
    // this work.
    if (m_dispatcher == nullptr)
        return;
    // The second condition ends the loop when the dispatcher declines to send, which would
    // otherwise spin here with requests still queued.
    while (m_dispatcher->queuedRequestCount() > 0 && m_dispatcher->dealWithMessage()) {
    }
}

// Until a transfer finishes or a millisecond passes. The client counts a transfer done a moment after
// it reports it: the wait yields through that moment rather than sleep past it.
void Host::awaitTransfer() {
    using namespace std::chrono;
    std::unique_lock<std::mutex> lock(m_transferMutex);
    const std::uint64_t seen = m_finishedTransfers;
    // The counter is compared with its value on entry, so a spurious wake-up does not pass for a
    // finished transfer. After a time-out the caller simply tests and waits again.
    if (!m_transferDone.wait_for(lock, milliseconds(1), [&] { return m_finishedTransfers != seen; }))
        return;
    // Released before the spin, because a transfer's thread needs the same mutex to report.
    lock.unlock();
    const auto until = steady_clock::now() + milliseconds(1);
    while (HttpClient::getInstance()->getPendingCount() > 0 && steady_clock::now() < until)
        std::this_thread::yield();
}

bool Host::networkBusy() const {
    // A resource download runs on its own thread, outside the link.
    if (GameResManager::isTransferring())
        return true;
    if (m_dispatcher == nullptr)
        return false;
    // Both counts are needed: a queued request is not yet pending at the client, and a pending one
    // has left the queue.
    return m_dispatcher->queuedRequestCount() > 0 || HttpClient::getInstance()->getPendingCount() > 0;
}

// Transfers go first, so when one frame brings both the awaited request and the awaited scene, the
// request gives the end reason.
void Host::observe() {
    observeTransfers();
    observeScene();
}

// Scenes are told apart by object ID, not by name, so a second scene of the same class is reported
// as a change as well.
void Host::observeScene() {
    Scene* scene = Director::getInstance()->getRunningScene();
    const std::uint64_t id = scene != nullptr ? scene->objectId() : 0;
    // A moment without a running scene is skipped and m_sceneId keeps its value, so the same scene
    // coming back is not counted twice.
    if (id == m_sceneId || scene == nullptr)
        return;
    m_sceneId = id;
    const std::string name = sceneName(scene);
    const int type = GameManage::getInstance()->getcurScene();
    m_scenesSeen.push_back(name);
    m_sceneNumbers.push_back(type);
    say("scene " + name + " (type " + std::to_string(type) + ")");
    // "hub::Gate" is shortened to "Gate", and a name without a namespace stays whole.
    const std::size_t colons = name.rfind("::");
    const std::string shortName = colons == std::string::npos ? name : name.substr(colons + 2);
    if (m_options.shotOnSceneChange) {
        char prefix[16];
        // The number is the position in the order seen, so the files sort as the run went: a third
        // scene Gate is shot as "scene-03-Gate".
        std::snprintf(prefix, sizeof prefix, "scene-%02zu-", m_scenesSeen.size());
        shoot(prefix + fileSafe(shortName));
    }
    const std::string& wanted = m_options.untilScene;
    // The end scene may be given by its full name, its short name or its type number written out.
    if (!wanted.empty() && (wanted == name || wanted == shortName || wanted == std::to_string(type))) {
        m_untilMet = true;
        endWith("scene " + name + " reached");
    }
}

// What went out since the last frame, for the waits and the end condition.
void Host::observeTransfers() {
    std::vector<int> sent;
    {
        std::lock_guard<std::mutex> guard(m_transferMutex);
        // Swapped out in one go, so the transfer threads wait for the lock only briefly and each
        // ID is handled once.
        sent.swap(m_sentIds);
    }
    for (int actionId : sent) {
        ++m_requests;
        m_requestIds.push_back(actionId);
        // An end request that was not set equals no ID, so this also covers the case without one.
        if (m_options.untilRequest == actionId && !m_untilMet) {
            m_untilMet = true;
            endWith("request " + std::to_string(actionId) + " sent");
        }
    }
}

// Printed at once, from the transfer's thread, so a request's line always comes before its reply's.
void Host::noteTransfer(const HttpTransfer& transfer) {
    if (transfer.phase == HttpTransfer::Phase::Finished) {
        // Recorded before the counter goes up, so whoever wakes on the counter already finds the
        // outcome of this transfer.
        noteFinished(transfer);
        {
            std::lock_guard<std::mutex> guard(m_transferMutex);
            ++m_finishedTransfers;
        }
        // Notified after the lock is released, so the woken thread does not run straight into it.
        m_transferDone.notify_all();
        return;
    }
    if (transfer.download) {
        say("download " + transfer.url);
        return;
    }
    noteBatchSent(transfer);
}

void Host::noteBatchSent(const HttpTransfer& transfer) {
    {
        std::lock_guard<std::mutex> guard(m_transferMutex);
        // What settleNetwork names in its progress lines; noteFinished clears it again.
        m_inFlight = "the request to " + transfer.url;
    }
    Batch batch;
    // A null body is tested first, since a view cannot be made of it. A request that is no batch
    // is printed but adds nothing to the counts.
    if (transfer.body == nullptr || !decodeBatch(std::string_view(transfer.body, transfer.bytes), batch)) {
        say("HTTP request to " + transfer.url + ", " + std::to_string(transfer.bytes) + " bytes (not a batch)");
        return;
    }
    ++m_batches;
    for (const BatchRequest& request : batch.requests) {
        {
            std::lock_guard<std::mutex> guard(m_transferMutex);
            // One lock per ID: observeTransfers may take a batch in two parts, but the order of
            // the IDs is kept.
            m_sentIds.push_back(request.actionId);
        }
        // Sync requests are already recorded above, so they are counted and can be waited for;
        // only their line is left out.
        if (request.actionId == DataDealCenter::kSyncAction)
            continue;
        // The ID was decoded from two unsigned bytes, so the cast loses nothing. An ID with no
        // route, or a route without a name, is printed as its number alone.
        const ReplyRoute* route = ReplyDispatch::findRoute(static_cast<std::uint16_t>(request.actionId));
        const std::string name =
            route != nullptr && route->handlerName[0] != '\0' ? std::string(" (") + route->handlerName + ")" : "";
        say("request " + std::to_string(request.actionId) + name + ", " + std::to_string(request.length) + " bytes");
    }
}

void Host::noteFinished(const HttpTransfer& transfer) {
    const std::string cause = transfer.failure == HttpTransfer::Failure::None
                                  ? std::string()
                                  : std::string(httpFailureText(transfer.failure)) +
                                        (transfer.error.empty() ? "" : " (" + transfer.error + ")");
    // A download never touches m_batchFailure, so a failed one is reported but does not by itself
    // fail the run.
    if (transfer.download) {
        if (cause.empty())
            say("download " + transfer.url + ": HTTP " + std::to_string(transfer.code) + ", " +
                std::to_string(transfer.bytes) + " bytes");
        else
            complain("download " + transfer.url + " failed: " + cause);
        return;
    }
    std::string failure;
    // The status is looked at only when the transfer itself went through, since a broken one has
    // no meaningful answer to judge.
    if (!cause.empty())
        failure = "the request to " + transfer.url + " failed: " + cause;
    else if (transfer.code != 200)
        failure = "the server at " + transfer.url + " answered HTTP " + std::to_string(transfer.code);
    {
        std::lock_guard<std::mutex> guard(m_transferMutex);
        m_inFlight.clear();
        // Overwritten by every finished batch, with an empty text on success, so it always tells
        // how the last one went.
        m_batchFailure = failure;
    }
    if (!failure.empty())
        complain(failure);
}

// Returns a copy made under the lock, as a transfer's thread may replace the text at any moment.
std::string Host::networkFailure() {
    std::lock_guard<std::mutex> guard(m_transferMutex);
    return m_batchFailure;
}

void Host::noteReply(int actionId, int length) {
    ++m_replies;
    // Sync replies are counted like the others but not printed.
    if (actionId != DataDealCenter::kSyncAction)
        say("reply " + std::to_string(actionId) + ", " + std::to_string(length) + " bytes");
}

// The code comes from the game's own failure command; the cause the transfer reported is added
// when there is one.
void Host::noteLinkFailure(int code) {
    const std::string failure = networkFailure();
    say("link failure, code " + std::to_string(code) + (failure.empty() ? "" : ": " + failure));
}

// Later reasons are dropped, so the summary names what really stopped the run and not what
// followed from it.
void Host::endWith(const std::string& reason) {
    if (m_endReason.empty())
        m_endReason = reason;
}

// ---- input ----

void Host::execute(const Command& command) {
    Director* director = Director::getInstance();
    switch (command.kind) {
    case CommandKind::Wait:
        runFor(command.seconds);
        return;
    case CommandKind::Tap:
        say("tap " + seconds2(command.x1) + "," + seconds2(command.y1));
        // A tap is a drag with no moves: down, one frame, up, one frame.
        touchPath(command.x1, command.y1, command.x1, command.y1, 0);
        return;
    case CommandKind::Drag:
        say("drag " + seconds2(command.x1) + "," + seconds2(command.y1) + " to " + seconds2(command.x2) + "," +
            seconds2(command.y2));
        touchPath(command.x1, command.y1, command.x2, command.y2, command.steps);
        return;
    case CommandKind::Key:
        say("key " + command.text);
        if (command.text == "back")
            director->handleKeyBack();
        else
            director->handleKeyMenu();
        // The key is taken in by the director at once; the frame gives the game its turn to react
        // before the next command.
        frame();
        return;
    case CommandKind::Type:
    case CommandKind::Return:
        typeInto(command);
        return;
    case CommandKind::TapNode:
        tapNode(command);
        return;
    case CommandKind::TapGuide:
        tapGuide(command);
        return;
    case CommandKind::PressNode:
        pressNode(command);
        return;
    case CommandKind::Control: {
        say("control " + command.text);
        std::string error;
        // Without a server this fails with its own message, and a failure ends the script, since
        // what follows relies on the change.
        if (!postControl(m_options.server, command.text, error))
            failScript(command, error);
        return;
    }
    case CommandKind::WaitGuide:
        waitFor(command, "tutorial step " + std::to_string(command.number) + "_" + std::to_string(command.schedule),
                [this, &command] { return guideShown(command.number, command.schedule); });
        return;
    case CommandKind::WaitSaved:
        waitFor(command, "chapter " + std::to_string(command.number) + " stored",
                [this, &command] { return guideStored(command.number); });
        return;
    case CommandKind::WaitScene: {
        // kNextScene stands for whichever scene comes next, so its number must not be printed.
        const std::string what =
            command.number == kNextScene ? std::string("the next scene") : "scene " + std::to_string(command.number);
        waitFor(command, what, [this, &command] { return sceneArrived(command.number); });
        return;
    }
    case CommandKind::WaitRequest:
        waitFor(command, "request " + std::to_string(command.number),
                [this, &command] { return requestSent(command.number); });
        return;
    case CommandKind::WaitText:
        // Message boxes are no nodes of the scene, so they are looked up in the recorded texts
        // instead of by tag path.
        if (command.messageBox) {
            waitFor(command, "\"" + command.text + "\" in a message box",
                    [this, &command] { return messageBoxShowed(command.text); });
            return;
        }
        waitFor(command, "\"" + command.text + "\" at " + tagPathText(command.tags, command.tags.size()),
                [this, &command] { return labelShows(command.tags, command.text); });
        return;
    case CommandKind::Shot:
        // shoot() adds ".png" itself, so "hall" and "hall.png" in a script name the same file.
        shoot(withoutSuffix(command.text, ".png"));
        return;
    case CommandKind::Background:
        say("to the background");
        if (AppDelegate* app = nativeDelegate())
            app->applicationDidEnterBackground();
        return;
    case CommandKind::Foreground:
        say("back to the foreground");
        // The surface comes back first, then the app is told it is in front again.
        nativeInit(platform::JniHelper::getEnv(), nullptr, m_options.windowWidth, m_options.windowHeight);
        if (AppDelegate* app = nativeDelegate())
            app->applicationWillEnterForeground();
        return;
    }
}

// Down at the start, `steps` moves of one frame each, up at the end (design points, y up).
void Host::touchPath(float x1, float y1, float x2, float y2, int steps) {
    Director* director = Director::getInstance();
    const Point from = director->convertToUI(Point(x1, y1));
    // Each event gets a frame of its own, so the game sees the press, the moves and the release
    // one after another.
    director->handleTouchBegin(0, from.x, from.y);
    frame();
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last move land on the end point: 4 steps give 0.25, 0.5, 0.75
        // and 1. With no steps the loop does not run, so nothing is divided by zero.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Point p = director->convertToUI(Point(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t));
        director->handleTouchMove(0, p.x, p.y);
        frame();
    }
    const Point to = director->convertToUI(Point(x2, y2));
    director->handleTouchEnd(0, to.x, to.y);
    frame();
}

void Host::tapNode(const Command& command) {
    const std::string path = tagPathText(command.tags, command.tags.size());
    Scene* scene = Director::getInstance()->getRunningScene();
    std::string problem;
    // Looked up at the moment of the command, since nodes come and go as the game runs; the lookup
    // puts its reason for finding none in `problem`.
    Node* node = nodeAtTags(scene, command.tags, problem);
    if (node == nullptr) {
        failScript(command, "tap-node " + path + ": " + problem);
        return;
    }
    // A touch is only worth sending to what the player can see; the text names the step of the
    // path that is hidden.
    const std::string hidden = hiddenStep(scene, command.tags);
    if (!hidden.empty()) {
        failScript(command, "tap-node " + path + ": not visible (" + hidden + " is hidden)");
        return;
    }
    const Point centre = tapPointOf(node);
    say("tap-node " + path + " at " + seconds2(centre.x) + "," + seconds2(centre.y));
    touchPath(centre.x, centre.y, centre.x, centre.y, 0);
}

// What a release on the button does, without the touch: placeholder art can draw a building wholly under a
// bar, where no tap reaches it.
void Host::pressNode(const Command& command) {
    const std::string path = tagPathText(command.tags, command.tags.size());
    Scene* scene = Director::getInstance()->getRunningScene();
    std::string problem;
    Node* node = nodeAtTags(scene, command.tags, problem);
    if (node == nullptr) {
        failScript(command, "press-node " + path + ": " + problem);
        return;
    }
    const std::string hidden = hiddenStep(scene, command.tags);
    if (!hidden.empty()) {
        failScript(command, "press-node " + path + ": not visible (" + hidden + " is hidden)");
        return;
    }
    auto* button = dynamic_cast<Button*>(node);
    // The touch is bypassed, so what it would have needed is tested here: the button must be
    // enabled, and the call below goes through both target and selector.
    if (button == nullptr || button->isDisabled() || !button->getTarget() || !button->getSelector()) {
        failScript(command, "press-node " + path + ": not a button that can be pressed");
        return;
    }
    say("press-node " + path);
    // The handler may take the button out of the scene; the extra reference keeps it alive until
    // the call is over.
    RefPtr<Button> keep(button);
    (button->getTarget()->*button->getSelector())(button);
    NotificationCenter::getInstance()->postNotification("BUTTON_CLICK");
    frame();
}

void Host::tapGuide(const Command& command) {
    // The cast gives null both when there is no overlay and when it is of another class, so one
    // test covers both.
    auto* overlay = dynamic_cast<GameGuide*>(GameGuideManage::getInstance()->guideOverlay());
    if (overlay == nullptr) {
        failScript(command, "tap-guide: no tutorial overlay is shown");
        return;
    }
    // The middle of the target's part inside the window: a widget wider than the window is tapped where the
    // player sees it.
    const Rect box = overlay->getGuidanceCur().targetRect;
    const Size window = Director::getInstance()->getWinSize();
    // Clipped to the window: a target from x -100 with a width of 400 in a window 640 wide reaches
    // from 0 to 300, and the tap goes to 150 instead of the box's own middle at 100.
    const float left = std::max(box.origin.x, 0.0f);
    const float right = std::min(box.origin.x + box.size.width, window.width);
    const float bottom = std::max(box.origin.y, 0.0f);
    const float top = std::min(box.origin.y + box.size.height, window.height);
    const Point centre((left + right) / 2, (bottom + top) / 2);
    say("tap-guide at " + seconds2(centre.x) + "," + seconds2(centre.y));
    touchPath(centre.x, centre.y, centre.x, centre.y, 0);
}

// The step alone is not enough: it may already be set while no overlay is up, and a tap-guide
// after the wait would then find nothing.
bool Host::guideShown(int chapter, int schedule) const {
    const GameGuideManage* guide = GameGuideManage::getInstance();
    return guide->step() == chapter && guide->schedule() == schedule && guide->guideOverlay() != nullptr;
}

// The client's own record, as the next login reads it.
bool Host::guideStored(int chapter) const {
    return GameRes::getInstance()->getLoginsrv("loginsrv.bin").guideStep == chapter;
}

// Into the engine's edit box being edited, else the kit's text field that has the keyboard.
void Host::typeInto(const Command& command) {
    const bool typing = command.kind == CommandKind::Type;
    // The engine's edit box goes first; the kit's field is asked only when no box is active.
    if (EditBox* box = EditBox::activeEditBox()) {
        if (!typing)
            box->sendReturn();
        else
            for (const std::string& ch : utf8Characters(command.text))
                box->insertText(ch);
        frame();
        return;
    }
    KitIMEDispatcher* keyboard = KitIMEDispatcher::getInstance();
    KitTextField* field = keyboard->isKeyboardOpen() ? keyboard->getAttachedField() : nullptr;
    // Typing with no field open is reported but does not fail the script, unlike a tap on a
    // missing node.
    if (field == nullptr || !field->isAttached()) {
        say("line " + std::to_string(command.line) + ": no edit box is being edited; ignored");
        return;
    }
    // The kit's field takes the enter key as a typed line feed.
    for (const std::string& ch : typing ? utf8Characters(command.text) : std::vector<std::string>{"\n"})
        field->insertText(ch);
    frame();
}

// Frames until `met` holds; the time-out, or the run ending first, fails the script.
void Host::waitFor(const Command& command, const std::string& what, const std::function<bool()>& met) {
    // Measured in game time, so in virtual time a wait on the network does not use it up.
    const double deadline = elapsed() + command.seconds;
    say("waiting for " + what + " (at most " + seconds2(command.seconds) + " s)");
    // The condition is tested before the end and the deadline, so one that already holds takes no
    // frame and one met in the last frame still counts. It is not asked again once true, which
    // matters because some conditions use up what they match.
    while (!met()) {
        if (endNow()) {
            failScript(command, what + " did not come before the run ended (" + m_endReason + ")");
            return;
        }
        // The same slack as in frame(), so rounding in the clock does not add a frame to the wait.
        if (elapsed() >= deadline - 1e-9) {
            failScript(command, "timed out after " + seconds2(command.seconds) + " s waiting for " + what);
            return;
        }
        frame();
    }
    say(what + " came");
}

// Whatever kind of label the node is: the engine's labels, the kit's rich text (popups and tips draw
// their texts with it) and its number label.
bool Host::labelShows(const std::vector<int>& tags, const std::string& text) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    std::string problem;
    Node* node = nodeAtTags(scene, tags, problem);
    // A node that is absent or hidden only means "not yet": waitFor asks again after the next
    // frame.
    if (node == nullptr || !hiddenStep(scene, tags).empty())
        return false;
    // Part of the text is enough, so a wait for "Level" is met by "Level 12".
    auto holds = [&text](const std::string& shown) { return shown.find(text) != std::string::npos; };
    if (const auto* label = dynamic_cast<LabelProtocol*>(node))
        return holds(label->getString());
    // The rich text keeps plain and link text apart, so either may hold what is looked for.
    if (const auto* rich = dynamic_cast<LabelExtHTML*>(node))
        return holds(rich->getShowString()) || holds(rich->getUrlString());
    if (const auto* number = dynamic_cast<LabelWithAction*>(node))
        return number->getNumLabel() != nullptr && holds(number->getNumLabel()->getString());
    return false;
}

// Each wait uses up the boxes up to the one it matched: a match at index 1 makes the next wait
// start at index 2, so one box cannot satisfy two waits. The lock is needed because boxes may be
// added from other threads.
bool Host::messageBoxShowed(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_transferMutex);
    for (std::size_t i = m_messageBoxesAwaited; i < m_messageBoxes.size(); ++i) {
        if (m_messageBoxes[i].find(text) != std::string::npos) {
            m_messageBoxesAwaited = i + 1;
            return true;
        }
    }
    return false;
}

bool Host::sceneArrived(int number) {
    // The next scene means one more than the waits have used up: with two seen and two used, only
    // a third will do. A numbered wait looks at the latest scene alone, so it is met at once when
    // that scene is already up.
    const bool met = number == kNextScene ? m_sceneNumbers.size() > m_scenesAwaited
                                          : !m_sceneNumbers.empty() && m_sceneNumbers.back() == number;
    // Either kind of wait uses up all scenes seen so far, so a later wait for the next scene needs
    // a newer one.
    if (met)
        m_scenesAwaited = m_sceneNumbers.size();
    return met;
}

// Each wait-request uses up the requests up to the one it matched, so two waits for the same ID
// need two requests.
bool Host::requestSent(int actionId) {
    // With requests 5, 7, 5 sent, a wait for 7 moves the start to index 2, and a following wait
    // for 5 matches the last one, not the first.
    for (std::size_t i = m_requestsAwaited; i < m_requestIds.size(); ++i) {
        if (m_requestIds[i] == actionId) {
            m_requestsAwaited = i + 1;
            return true;
        }
    }
    return false;
}

// Ends the run as well, so the commands after the failing line are not executed against a game in
// the wrong state.
void Host::failScript(const Command& command, const std::string& what) {
    say("line " + std::to_string(command.line) + ": " + what + " FAILED");
    m_scriptFailed = true;
    endWith("the script failed at line " + std::to_string(command.line));
}

// ---- output ----

bool Host::shoot(const std::string& name) {
    Director* director = Director::getInstance();
    const std::string path = (fs::path(m_shotsDir) / (name + ".png")).string();
    const auto start = std::chrono::steady_clock::now();
    // Draws the present state without moving the clock, so a picture does not change how the run
    // goes on.
    director->drawFrame();
    FrameBuffer* frame = director->getFrameBuffer();
    // Tested after the draw. One missed picture does not stop the run, but it does make the result
    // a failure.
    if (director->getRunningScene() == nullptr || frame == nullptr || frame->width() <= 0 || frame->height() <= 0) {
        say("screenshot " + path + " FAILED");
        m_shotFailed = true;
        return false;
    }
    // Encoded beside the frames that follow; a file that cannot be written is named at the end.
    m_shotWriter.write(*frame, path);
    m_shotWall += std::chrono::steady_clock::now() - start;
    // Counted in good faith, as the file is not written yet; finishShots takes back those that
    // failed.
    ++m_shots;
    say("screenshot " + path);
    return true;
}

void Host::finishShots() {
    const auto start = std::chrono::steady_clock::now();
    // Waits for the encoding still under way and returns the paths that could not be written. That
    // wait counts as time spent on screenshots.
    const std::vector<std::string> failed = m_shotWriter.finish();
    m_shotWall += std::chrono::steady_clock::now() - start;
    for (const std::string& path : failed) {
        say("screenshot " + path + " FAILED");
        m_shotFailed = true;
        --m_shots;
    }
}

// Relies on finishShots having corrected the picture count and on an end reason being set, both of
// which run() sees to.
void Host::printSummary() {
    std::string scenes;
    for (const std::string& s : m_scenesSeen)
        scenes += (scenes.empty() ? "" : ", ") + s;
    say("summary: " + std::to_string(Director::getInstance()->getTotalFrames()) + " frames, " + seconds2(elapsed()) +
        " game seconds, " + std::to_string(m_scenesSeen.size()) + " scene(s) seen (" + scenes + "), " +
        std::to_string(m_batches) + " batch(es) sent with " + std::to_string(m_requests) + " request(s), " +
        std::to_string(m_replies) + " reply message(s), " + std::to_string(m_shots) + " screenshot(s) written to " +
        m_shotsDir + "; ended: " + m_endReason);
    printSpeed();
}

// The run's pace: game time over wall time, and the two waits that take most of the wall time.
void Host::printSpeed() {
    using Seconds = std::chrono::duration<double>;
    // Wall time is counted from the boot, as game time is, so the two can be divided: 30 game
    // seconds in 1.5 s of wall time print as 20x.
    const double wall = Seconds(std::chrono::steady_clock::now() - m_wallStart).count();
    const double game = elapsed();
    char line[320];
    std::snprintf(line, sizeof line,
                  "speed: %.2f game seconds in %.3f s of wall time, game time over wall time %.0fx (network waits "
                  "%.3f s, screenshots %.3f s, %.3f s of it waiting for the encoding beside the frames, which took "
                  "%.3f s)",
                  game, wall, wall > 0 ? game / wall : 0.0, Seconds(m_networkWall).count(), Seconds(m_shotWall).count(),
                  Seconds(m_shotWriter.waitTime()).count(), Seconds(m_shotWriter.busyTime()).count());
    say(line);
}

// Time since the boot, not the clock's own value, which need not start at zero.
double Host::elapsed() const {
    return Director::getInstance()->getClock().now() - m_start;
}

// Message boxes and transfers may come from any thread.
void Host::say(const std::string& text) {
    // Another thread does not read the game's clock: it takes the time of the last frame.
    const bool main = std::this_thread::get_id() == m_mainThread;
    // Before the boot and during the teardown there is no clock to read, so such lines show 0.00.
    const double t = !m_booted ? 0.0 : main ? elapsed() : m_frameTime.load();
    // One lock for both output streams keeps lines from different threads whole; the flush shows
    // each line at once even when the output goes to a file.
    std::lock_guard<std::mutex> guard(m_printMutex);
    std::fprintf(stdout, "[host] %6.2fs %s\n", t, text.c_str());
    std::fflush(stdout);
}

void Host::complain(const std::string& text) {
    // say() takes m_printMutex itself and has released it on return. Taking the lock above this
    // call would hang, since a std::mutex cannot be locked twice by one thread.
    say(text);
    std::lock_guard<std::mutex> guard(m_printMutex);
    std::fprintf(stderr, "kestrel_host: %s\n", text.c_str());
}

} // namespace host
