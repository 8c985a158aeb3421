// The built host as a subprocess: a headless run with a script and screenshots, bad command
// lines, and what it says of the game's talk with the scripted server.
#include "support/ScriptedServer.h"

#include "engine/Containers.h"
#include "engine/Object.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX defines this variable but leaves its declaration to the program.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// A limit in real time, so that a host that hangs fails its test instead of stopping the whole
// suite.
constexpr std::chrono::seconds kRunTimeout{120};

// A file that cannot be opened reads as an empty string. The file may still be growing: the caller
// then gets what has been written so far.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TempDir {
public:
    // mkdtemp writes the chosen name over the X characters, hence the mutable copy of the pattern.
    // When it fails the path stays empty, which a test can check for.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kestrel-host-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    // The error code version is used so that a failed removal cannot throw out of a destructor.
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// The host running in the background, its output going to a file; killed if still running at the end.
class HostProcess {
public:
    HostProcess(const std::vector<std::string>& args, const fs::path& outputFile)
        : HostProcess(KESTREL_HOST_BIN, args, outputFile, {}) {}
    // Any program, with these NAME=VALUE settings added to the environment.
    HostProcess(const std::string& program, const std::vector<std::string>& args, const fs::path& outputFile,
                const std::vector<std::string>& settings)
        : m_output(outputFile) {
        // The actions run in the child in the order they are added. Output has to be opened before
        // descriptor 2 is made a copy of 1, so that both streams end up in the same file in the
        // order they were written. Input comes from /dev/null, so a program that reads it sees the
        // end of file instead of waiting. O_TRUNC lets several runs in one test reuse the same
        // output file without mixing their text.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // The program's name comes first, as argv[0]. The pointers are taken once the list is
        // complete, since a growing vector may move its strings and leave earlier pointers
        // dangling, and the list must live until the spawn call has returned.
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The child sees just what this list holds, so the parent's own environment is copied in
        // behind the settings; scripts started this way still need things such as PATH.
        std::vector<std::string> env = settings;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // The p variant looks the program up in PATH, which is what makes bare names such as
        // "python3" and "bash" work; a name with a slash is used as it is. On failure the pid is
        // not to be relied on, so it is set to the value that means nothing is running.
        if (::posix_spawnp(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // SIGKILL cannot be ignored, so the wait after it does not hang on a stubborn program, and it
    // collects the child so that no zombie is left. Once wait has collected the child, m_pid is -1
    // and nothing is signalled, as the number may by then belong to another process.
    ~HostProcess() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }

    // The exit status, or -1 when it did not end in time (or did not start, or was killed by a signal).
    int wait(std::chrono::seconds timeout = kRunTimeout) {
        // Taken from the steady clock, which does not jump when the system time is changed.
        const auto deadline = SteadyClock::now() + timeout;
        while (m_pid > 0 && SteadyClock::now() < deadline) {
            int status = 0;
            // With WNOHANG the call returns 0 while the child still runs, so the loop looks again
            // every 10 milliseconds until the deadline.
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                // The child has been collected and its pid is no longer ours. The status is
                // therefore given out once; a second call returns -1.
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // After a time-out the child is still running and m_pid is kept, so the caller may wait
        // again or leave the killing to the destructor.
        return -1;
    }
    std::string output() const { return readFile(m_output); }

private:
    pid_t m_pid = -1;
    fs::path m_output;
};

struct HostRun {
    int status = -1;
    std::string output;
};

// Waits for the end before it reads the file, so the output of a finished run is complete. A run
// that timed out gives status -1 and whatever it had printed, and is killed on return.
HostRun runHost(const std::vector<std::string>& args, const fs::path& outputFile) {
    HostProcess process(args, outputFile);
    HostRun run;
    run.status = process.wait();
    run.output = process.output();
    return run;
}

struct PngHeader {
    bool valid = false;
    int width = 0;
    int height = 0;
};

// Each byte goes through unsigned char first, because a plain char may be negative from 0x80 up.
// The bytes 00 00 02 80 give 2 * 256 + 128 = 640. There is no bounds check: the caller makes sure
// that four bytes follow the position.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// The signature, an IHDR chunk first (RGBA, 8 bits) and an IEND chunk last.
PngHeader readPngHeader(const fs::path& path) {
    const std::string bytes = readFile(path);
    PngHeader header;
    const std::string signature = "\x89PNG\r\n\x1a\n";
    // The length is given because the text begins with zero bytes, and a string built without it
    // would be empty.
    const std::string iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    // The signature takes 8 bytes and the whole IHDR chunk 25, being 4 for length, 4 for type, 13
    // of data and 4 of checksum. Together that is 33, so every fixed offset read below lies within
    // the data once this has passed.
    if (bytes.size() < 33 + iend.size() || bytes.compare(0, 8, signature) != 0)
        return header;
    // The header's data must be 13 bytes long; in it, byte 24 is the bit depth and byte 25 the
    // colour type, where 6 means RGBA.
    if (bigEndian32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0 || bytes[24] != 8 || bytes[25] != 6)
        return header;
    if (bytes.compare(bytes.size() - iend.size(), iend.size(), iend) != 0)
        return header;
    header.valid = true;
    header.width = static_cast<int>(bigEndian32(bytes, 16));
    header.height = static_cast<int>(bigEndian32(bytes, 20));
    return header;
}

// How many different colours the decoded image has, up to `enough`.
int distinctColours(const fs::path& path, int enough) {
    // Created outside any pool, so the reference from new is given back by the release at the end.
    // An image that does not load counts 0 colours, which fails a caller that asks for at least
    // some.
    auto* texture = new engine::Texture2D();
    int count = 0;
    if (texture->initWithImageFile(path.string())) {
        std::vector<std::uint32_t> seen;
        const std::vector<unsigned char>& px = texture->pixels();
        // Stops as soon as enough colours are known, which also keeps the linear search short: the
        // list holds no more than that many entries. The i + 3 test keeps the last read inside the
        // buffer.
        for (std::size_t i = 0; i + 3 < px.size() && count < enough; i += 4) {
            const std::uint32_t c = (std::uint32_t{px[i]} << 24) | (std::uint32_t{px[i + 1]} << 16) |
                                    (std::uint32_t{px[i + 2]} << 8) | std::uint32_t{px[i + 3]};
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
                seen.push_back(c);
                ++count;
            }
        }
    }
    texture->release();
    return count;
}

bool contains(const std::string& text, const std::string& needle) {
    return text.find(needle) != std::string::npos;
}

// A line that starts with the first part and holds the others after it, in order.
bool hasLine(const std::string& text, const std::vector<std::string>& parts) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix. The list of parts must not be empty.
        if (line.rfind(parts.front(), 0) != 0)
            continue;
        std::size_t at = 0;
        bool all = true;
        for (const std::string& part : parts) {
            // Each search resumes behind the previous match, so parts found in the wrong order, or
            // overlapping, do not count.
            at = line.find(part, at);
            all = all && at != std::string::npos;
            if (!all)
                break;
            at += part.size();
        }
        if (all)
            return true;
    }
    return false;
}

// Each test gets a folder of its own for scripts, output, saved data and screenshots. Processes
// started as locals of a test are gone before the folder is removed, because the fixture is
// destroyed after the test body has ended.
class HostTest : public ::testing::Test {
protected:
    fs::path file(const std::string& name) const { return temp.path() / name; }
    // Each call overwrites the same file, so a test that needs two scripts at once must write the
    // second one elsewhere. The stream is a temporary and closes at the end of its statement, so
    // the text is on disk before a host is started.
    std::string writeScript(const std::string& text) const {
        const fs::path path = file("script.txt");
        std::ofstream(path) << text;
        return path.string();
    }
    TempDir temp;
};

TEST_F(HostTest, HeadlessRunWithScriptPrintsEventsAndWritesScreenshotsOfTheWindowSize) {
    ASSERT_FALSE(temp.path().empty());
    const std::string script = writeScript("# a little of everything\n"
                                           "wait 0.5\n"
                                           "tap 160 240\n"
                                           "drag 100 100 200 300 3\n"
                                           "key back\n"
                                           "type nobody is editing\n"
                                           "shot first\n"
                                           "background\n"
                                           "wait 0.5\n"
                                           "foreground\n");
    // The period ends the run: 3 seconds is longer than the script needs, so all its commands get
    // their turn. Saved data and screenshots go to the test's own folder, so nothing is carried
    // over from an earlier run.
    const HostRun run = runHost({"--script", script, "--seconds", "3", "--writable", file("writable").string(),
                                 "--shots", file("shots").string(), "--shot-on-scene-change", "--quiet"},
                                file("out.txt"));

    // Stops the test on failure, since the checks below would then just repeat that the run went
    // wrong; the output is printed to show why.
    ASSERT_EQ(run.status, 0) << run.output;
    // The first frame puts the logo scene (type 2) on stage, whichever class makes it.
    EXPECT_TRUE(hasLine(run.output, {"[host]   0.03s scene ", " (type 2)"})) << run.output;
    // The "type" command finds nothing to type into. That is reported and passed over, and does
    // not count as a failure, as the status 0 above shows.
    EXPECT_TRUE(contains(run.output, "no edit box is being edited; ignored")) << run.output;
    // 3 s at 30 frames per second, less the 0.5 s in the background when the director runs no frames.
    EXPECT_TRUE(contains(run.output, "[host]   3.00s summary: 75 frames, 3.00 game seconds")) << run.output;
    EXPECT_TRUE(contains(run.output, "ended: time is up")) << run.output;

    const fs::path shot = file("shots") / "first.png";
    const PngHeader header = readPngHeader(shot);
    ASSERT_TRUE(header.valid) << shot;
    // No --window option is given, so this is the default window size.
    EXPECT_EQ(header.width, 640);
    EXPECT_EQ(header.height, 960);
    // Something was drawn: not one flat colour.
    EXPECT_GE(distinctColours(shot, 3), 3);
    // The rest of the name is left open, because it may depend on the scene's class; just the
    // number of the first scene is fixed.
    bool sceneShot = false;
    for (const auto& entry : fs::directory_iterator(file("shots")))
        sceneShot = sceneShot || entry.path().filename().string().rfind("scene-01-", 0) == 0;
    EXPECT_TRUE(sceneShot);
}

TEST_F(HostTest, WindowOptionSetsTheScreenshotSize) {
    const HostRun run = runHost({"--window", "480x800", "--seconds", "0.2", "--writable", file("writable").string(),
                                 "--shots", file("shots").string(), "--shot-on-scene-change", "--quiet"},
                                file("out.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    // Any shot will do, as they are all taken from the same window. If there is none, the path
    // stays empty, the header reads as invalid and the assertion below stops the test.
    fs::path shot;
    for (const auto& entry : fs::directory_iterator(file("shots")))
        shot = entry.path();
    const PngHeader header = readPngHeader(shot);
    ASSERT_TRUE(header.valid) << run.output;
    EXPECT_EQ(header.width, 480);
    EXPECT_EQ(header.height, 800);
}

// Shots are written beside the frames; one that cannot be written still fails the run, the others
// are all on disk when the summary is printed, and a name shot twice leaves one whole file.
TEST_F(HostTest, AShotThatCannotBeWrittenFailsTheRunAndTheRestAreWritten) {
    // A folder where the shot's file would go: the file is encoded, then cannot take the name.
    fs::create_directories(file("shots") / "lost.png");
    const std::string script = writeScript("wait 0.2\n"
                                           "shot same\n"
                                           "shot lost\n"
                                           "wait 0.2\n"
                                           "shot kept\n"
                                           "shot same\n");
    const HostRun run = runHost(
        {"--script", script, "--writable", file("writable").string(), "--shots", file("shots").string(), "--quiet"},
        file("out.txt"));

    // 1 stands for a run that started and failed; a command line or script that is refused before
    // the start gives 2.
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string lost = (file("shots") / "lost.png").string();
    EXPECT_TRUE(hasLine(run.output, {"[host] ", "s screenshot " + lost + " FAILED"})) << run.output;
    // "same" counts twice and "kept" once, while "lost" is left out of the count.
    EXPECT_TRUE(contains(run.output, " 3 screenshot(s) written to ")) << run.output;
    EXPECT_TRUE(contains(run.output, "game time over wall time ")) << run.output;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file("shots")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The whole folder is compared, so a leftover temporary file would fail here as well as a
    // missing shot.
    EXPECT_EQ(names, (std::vector<std::string>{"kept.png", "lost.png", "same.png"}));
    // The folder in the way must still be there: a failed shot may not replace what holds its
    // name.
    EXPECT_TRUE(fs::is_directory(lost));
    EXPECT_TRUE(readPngHeader(file("shots") / "same.png").valid);
}

TEST_F(HostTest, BadCommandLinesAndScriptsExitNonZeroBeforeRunning) {
    const std::string badScript = writeScript("wait 1\njump 3 4\n");
    // A second file, because badScript has to keep its content for the cases below.
    const fs::path badWaits = file("bad-waits.txt");
    std::ofstream(badWaits) << "tap-node 0//3\n";
    // These runs name no folders for saved data or shots, since each should be refused before it
    // would use them.
    const std::vector<std::vector<std::string>> cases = {{"--window", "0x960"},
                                                         {"--window", "640"},
                                                         {"--seconds", "-1"},
                                                         {"--no-such-option"},
                                                         {"--server", "ftp://127.0.0.1:1/"},
                                                         {"--script", badScript},
                                                         {"--script", file("missing.txt").string()},
                                                         {"--resources", file("no-such-dir").string()}};
    for (const auto& args : cases) {
        const HostRun run = runHost(args, file("out.txt"));
        EXPECT_EQ(run.status, 2) << args[0] << ": " << run.output;
        // The summary is printed at the end of a run, so its absence shows that none was started.
        EXPECT_FALSE(contains(run.output, "summary")) << run.output;
    }
    EXPECT_TRUE(contains(runHost({"--script", badScript}, file("out.txt")).output, "2: unknown command \"jump\""));

    // The new commands' lines are checked before anything runs, like the others.
    const std::vector<std::pair<std::string, std::string>> badLines = {
        {"tap-node 0//3", "tap-node wants a path of child tags"},
        {"tap-node 0/x", "tap-node wants a path of child tags"},
        {"tap-node", "tap-node wants a path of child tags"},
        {"wait-scene", "wait-scene wants a scene number or next"},
        {"wait-scene 3 0", "wait-scene wants a scene number or next"},
        {"wait-scene later", "wait-scene wants a scene number or next"},
        {"wait-request 70000", "wait-request wants an action ID"},
        {"wait-request 1006 soon", "wait-request wants an action ID"},
        {"wait-text 0/4", "wait-text wants a path of child tags"},
        {"wait-text 0/x 正在", "wait-text wants a path of child tags"},
        {"wait-text 0/4 正在 0", "wait-text wants a path of child tags"},
        {"wait-guide 4", "wait-guide wants a chapter and step"},
        {"wait-guide 4_x", "wait-guide wants a chapter and step"},
        {"wait-guide 4_0 0", "wait-guide wants a chapter and step"},
        {"wait-saved", "wait-saved wants a chapter"},
        {"wait-saved 128", "wait-saved wants a chapter"},
        {"wait-saved 27 0", "wait-saved wants a chapter"},
        {"tap-guide 4_0", "tap-guide takes nothing after it"},
        {"press-node", "press-node wants a path of child tags"},
        {"press-node 0/x", "press-node wants a path of child tags"},
        {"control", "control wants a JSON object"},
        {"control guide 11", "control wants a JSON object"},
        {"control {\"guide\": 1", "control wants a JSON object"},
    };
    // The bad line always comes second, after a valid one, so the 2 in the message proves that the
    // right line is reported. Each stream reopens and truncates the file, so just the current case
    // is in it.
    for (const auto& [line, message] : badLines) {
        std::ofstream(badWaits) << "wait 0.1\n" << line << "\n";
        const HostRun run = runHost({"--script", badWaits.string()}, file("out.txt"));
        EXPECT_EQ(run.status, 2) << line << ": " << run.output;
        EXPECT_TRUE(contains(run.output, ":2: " + message)) << line << ": " << run.output;
    }
}

TEST_F(HostTest, UnmetEndConditionFails) {
    // No scene of that name turns up within the half second, so the period runs out first.
    // Reaching the time limit is a normal end in other runs, but here it has to fail.
    const HostRun run = runHost({"--seconds", "0.5", "--until-scene", "NoSuchScene", "--writable",
                                 file("writable").string(), "--shots", file("shots").string(), "--quiet"},
                                file("out.txt"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "the end condition was not met")) << run.output;
}

// The logo scene's tree is root layer 0, the cover 0/1 centred in the window and the logo 0/1/0
// near the cover's top; with the packaged size table the cover is the full 320 x 480 window, so
// the logo sits 32 points below its top (a 64-point cover would put it at 208).
TEST_F(HostTest, TapNodeFindsNodesByTagPathAndWaitsEndOnTheirEvent) {
    // The second "wait-scene 2" is met by the scene that is already on stage, where "next" would
    // ask for a newer one. No --seconds is given, so the end of the script is what ends the run.
    const std::string script = writeScript("wait-scene 2 5\n"
                                           "tap-node 0/1/0\n"
                                           "tap-node 0/1\n"
                                           "wait-scene 2\n"
                                           "wait 0.2\n");
    const HostRun run = runHost(
        {"--script", script, "--writable", file("writable").string(), "--shots", file("shots").string(), "--quiet"},
        file("out.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "placeholder sizes for ")) << run.output;
    EXPECT_TRUE(hasLine(run.output, {"[host]   0.03s scene 2 came"})) << run.output;
    EXPECT_TRUE(contains(run.output, "tap-node 0/1/0 at 160.00,388.00")) << run.output;
    // The cover is centred, so its tap lands at half the 320 x 480 window.
    EXPECT_TRUE(contains(run.output, "tap-node 0/1 at 160.00,240.00")) << run.output;
    EXPECT_TRUE(contains(run.output, "ended: the script ended")) << run.output;
}

// Without a readable size table every placeholder is 64 x 64: the cover is then a 64-point square
// at the window's centre, so the logo on it sits at 208. The run itself goes on.
TEST_F(HostTest, AMissingOrBrokenSizeTableLeavesEveryPlaceholderAt64) {
    // The first table is empty text, which stands for having no file at all; the second has a row
    // whose size lacks its height.
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"", "placeholder-sizes.txt; every placeholder is 64 x 64"},
        {"logo/cover.jpg 320\n", "placeholder-sizes.txt:1: \"320\" is not WIDTHxHEIGHT"},
    };
    const fs::path resources = file("resources");
    fs::create_directories(resources);
    for (const auto& [table, line] : tables) {
        // Clears what an earlier case wrote; removing a file that is not there is no error.
        fs::remove(resources / "placeholder-sizes.txt");
        if (!table.empty())
            std::ofstream(resources / "placeholder-sizes.txt") << table;
        const HostRun run =
            runHost({"--resources", resources.string(), "--script", writeScript("wait 0.1\ntap-node 0/1/0\n"),
                     "--writable", file("writable").string(), "--shots", file("shots").string(), "--quiet"},
                    file("out.txt"));
        // A table that cannot be used is reported but does not fail the run.
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(contains(run.output, line)) << run.output;
        EXPECT_TRUE(contains(run.output, "tap-node 0/1/0 at 160.00,208.00")) << run.output;
    }
}

TEST_F(HostTest, UnresolvedPathsAndTimeOutsFailTheRun) {
    struct Case {
        std::string script;
        std::string line;
    };
    // Every script here is well formed, so it passes the check before the start and fails while it
    // runs. Where a long wait follows the failing command, it must not be reached.
    const std::vector<Case> cases = {
        {"wait 0.1\ntap-node 1\n", "line 2: tap-node 1: the running scene has no child tagged 1 FAILED"},
        {"wait 0.1\ntap-node 0/9\nwait 5\n", "line 2: tap-node 0/9: 0 has no child tagged 9 FAILED"},
        {"wait 0.1\ntap-node 0/1/0/4\n", "line 2: tap-node 0/1/0/4: 0/1/0 has no child tagged 4 FAILED"},
        // Until the start menu exists the logo stays, so no newer scene comes.
        {"wait-scene 2\nwait-scene next 0.5\n", "line 2: timed out after 0.50 s waiting for the next scene FAILED"},
        {"wait-scene 3 1\n", "line 1: timed out after 1.00 s waiting for scene 3 FAILED"},
        // The logo has no label at 0/4, so its text never comes.
        {"wait-text 0/4 正在 0.5\n", "line 1: timed out after 0.50 s waiting for \"正在\" at 0/4 FAILED"},
        // A fresh client has stored no chapter beyond the first.
        {"wait-saved 27 0.5\n", "line 1: timed out after 0.50 s waiting for chapter 27 stored FAILED"},
        {"wait-guide 4_0 0.5\n", "line 1: timed out after 0.50 s waiting for tutorial step 4_0 FAILED"},
    };
    for (const Case& c : cases) {
        const HostRun run = runHost({"--script", writeScript(c.script), "--writable", file("writable").string(),
                                     "--shots", file("shots").string(), "--quiet"},
                                    file("out.txt"));
        // Status 1 and not 2, because the run had already begun when the command failed.
        EXPECT_EQ(run.status, 1) << c.script << run.output;
        EXPECT_TRUE(contains(run.output, c.line)) << c.script << run.output;
        EXPECT_TRUE(contains(run.output, "ended: the script failed at line")) << run.output;
    }
    // A time-out ends the run at once: half a second of waiting after the first frame, not the wait after it.
    const HostRun run = runHost({"--script", writeScript("wait-scene 2\nwait-scene next 0.5\nwait 5\n"), "--writable",
                                 file("writable").string(), "--shots", file("shots").string(), "--quiet"},
                                file("out.txt"));
    EXPECT_EQ(run.status, 1) << run.output;
    // The first frame at 0.03 s plus 0.50 s of waiting ends the run at about 0.53 game seconds.
    // Had the last wait been carried out, the number would start with 5.
    EXPECT_TRUE(contains(run.output, " frames, 0.5")) << run.output;
}

// ---- the network ----

int countOf(const std::string& text, const std::string& needle) {
    int n = 0;
    // Goes on one character behind each match, so overlapping matches would be counted too.
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// Into the world on the default scenario: the login server first, then the area server the list names.
constexpr const char* kIntoTheWorld = "wait-scene 3 10\n"
                                      "wait-request 1006 10\n"
                                      "wait-request 1002 10\n"
                                      "wait 0.5\n"
                                      "tap-node 0/2/0\n"
                                      "wait-request 1001 10\n"
                                      "wait 0.5\n"
                                      "tap-node 0/2/3/0/1\n"
                                      "wait-request 10010 10\n"
                                      "wait-scene 5 10\n"
                                      "wait 0.5\n"
                                      "tap-node 0/1/2/3\n"
                                      "wait-scene 6 10\n"
                                      "wait-request 11000 10\n"
                                      "wait 0.5\n";

TEST_F(HostTest, EveryBatchToEveryServerIsPrintedBeforeItsReplies) {
    test_support::ScriptedServer server;
    // Port 0 means that the server did not come up, and every later check would fail for that
    // reason alone.
    ASSERT_NE(server.port(), 0) << server.error();
    const HostRun run = runHost({"--server", server.url(), "--script", writeScript(kIntoTheWorld), "--writable",
                                 file("writable").string(), "--shots", file("shots").string(), "--quiet"},
                                file("out.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    for (const char* id : {"1006", "1002", "1001", "10010", "11000"}) {
        SCOPED_TRACE(id);
        // The bracket behind the number matters: without it, looking for 1001 would also match
        // 10010. The comma does the same for replies.
        const std::size_t request = out.find(std::string("request ") + id + " (");
        ASSERT_NE(request, std::string::npos) << out;
        const std::size_t reply = out.find(std::string("reply ") + id + ",");
        // A reply is not required, as the run may end before one is printed; when there is one, it
        // must come after its request.
        if (reply != std::string::npos) {
            EXPECT_LT(request, reply) << out;
        }
    }
    EXPECT_TRUE(contains(out, "request 11000 came")) << out;
    // The summary counts each batch the server logged.
    const int logged = countOf(server.log(), "batch:");
    EXPECT_GE(logged, 5); // login, server list, entry, world, load
    // The space in front keeps a count of 5 from matching 15.
    EXPECT_TRUE(contains(out, " " + std::to_string(logged) + " batch(es) sent")) << out << server.log();
    EXPECT_FALSE(contains(out, "failed")) << out;
}

// A listener that takes connections and never answers; its port.
class SilentServer {
public:
    // The address starts zeroed, so its port is 0 and the system picks a free one, which
    // getsockname then reports. Once listen has succeeded, the system completes connections by
    // itself, so clients connect although nothing here accepts them. SOCK_CLOEXEC keeps the socket
    // out of the started programs, so that closing it here really frees the port. If any step
    // fails, the port stays 0.
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(m_fd, 8) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A port nothing listens on: bound and closed again.
int closedPort() {
    // The port is read before the object goes out of scope and closes its socket.
    SilentServer once;
    return once.port();
}

// Every run that cannot do its job says why in one line and exits non-zero within a few seconds.
TEST_F(HostTest, BadInvocationsNameTheirCauseAndFail) {
    const std::string source = KESTREL_SOURCE_DIR;
    const std::string server = source + "/tests/server/server.py";
    // Exists so that a script path can name something that is there but is not a file.
    fs::create_directories(file("a-directory"));
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::vector<std::string> settings;
        int status;
        std::string line;
    };
    // Status 1 marks runs that started and then failed, 2 a command that was refused. The name
    // under .invalid is reserved and does not resolve, so that case does not depend on the network
    // the tests run in.
    const std::vector<Case> cases = {
        {KESTREL_HOST_BIN,
         {"--server", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", "--writable", file("writable").string(),
          "--shots", file("shots").string(), "--quiet"},
         {},
         1,
         "kestrel_host: the run failed: the request to http://127.0.0.1:"},
        {KESTREL_HOST_BIN,
         {"--server", "http://no-such-host.invalid:8080/", "--writable", file("writable").string(), "--shots",
          file("shots").string(), "--quiet"},
         {},
         1,
         "host name not resolved"},
        {KESTREL_HOST_BIN, {"--script", file("a-directory").string()}, {}, 2, "is a directory, not a file"},
        {"python3", {server, "--port", "70000"}, {}, 2, "server.py: argument --port: port 70000 is outside 0 to 65535"},
        {"python3", {server, "--port", "-1"}, {}, 2, "port -1 is outside 0 to 65535"},
        {"python3", {server, "--scenario", "nope"}, {}, 2, "server.py: unknown scenario 'nope'"},
        {"bash", {source + "/scripts/test"}, {"KESTREL_STEPS=plian"}, 2, "test: unknown step 'plian'"},
        {"bash", {source + "/scripts/demo", "nope"}, {}, 2, "demo: no demo run plays scenario 'nope'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + (c.args.empty() ? "" : c.args.back()));
        HostProcess process(c.program, c.args, file("out.txt"), c.settings);
        const auto start = SteadyClock::now();
        // The wait allows more time than the limit checked next, so a slow program still shows its
        // real status and output besides failing the time check.
        EXPECT_EQ(process.wait(std::chrono::seconds(30)), c.status) << process.output();
        EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(15));
        EXPECT_TRUE(contains(process.output(), c.line)) << process.output();
    }
    // A busy port: the server says so in one line.
    SilentServer busy;
    // The listener above holds the port for the whole run, so the server cannot bind it.
    HostProcess taken("python3", {server, "--port", std::to_string(busy.port())}, file("out.txt"), {});
    EXPECT_EQ(taken.wait(std::chrono::seconds(30)), 1);
    EXPECT_TRUE(contains(taken.output(), "server.py: cannot listen on 127.0.0.1:")) << taken.output();
    // One newline means one line in all: a Python traceback in front of the message would fail
    // here.
    EXPECT_EQ(countOf(taken.output(), "\n"), 1) << taken.output();
}

// The network popup draws its text as rich text; a script can wait for it like any label. The run still fails:
// the server never answered.
TEST_F(HostTest, WaitTextReadsThePopupsRichText) {
    // The port is closed, so the first request fails and brings up the popup whose text the script
    // waits for, for up to 10 seconds.
    const HostRun run = runHost({"--server", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", "--script",
                                 writeScript("wait-text 0/20000/1/2/1 网络异常,是否重新连接? 10\n"), "--writable",
                                 file("writable").string(), "--shots", file("shots").string(), "--quiet"},
                                file("out.txt"));
    // Finding the text lets the script succeed, but the failed request still decides the exit
    // status.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "\"网络异常,是否重新连接?\" at 0/20000/1/2/1 came")) << run.output;
    EXPECT_TRUE(contains(run.output, "the run failed: the request to")) << run.output;
}

TEST_F(HostTest, ASilentServerGetsAProgressLineWithinSeconds) {
    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    // Started directly and not through runHost, because the output has to be read while the host
    // is still running; the server does not answer, so the host need not end by itself. It is
    // declared after the listener and is therefore killed before the listener closes.
    HostProcess host({"--server", "http://127.0.0.1:" + std::to_string(silent.port()) + "/", "--writable",
                      file("writable").string(), "--shots", file("shots").string(), "--quiet"},
                     file("out.txt"));
    const auto deadline = SteadyClock::now() + std::chrono::seconds(20);
    // Reads the growing output ten times a second and stops at the first sight of the message, so
    // the 20 seconds are spent in full just when the test is about to fail.
    while (!contains(host.output(), "waiting on the network for 3 s") && SteadyClock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(contains(host.output(), "waiting on the network for 3 s: the request to http://127.0.0.1:"))
        << host.output();
}

} // namespace
