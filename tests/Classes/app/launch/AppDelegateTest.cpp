/*
 * Launches the game's delegate on a test stage and checks what a launch leaves behind: display
 * settings, the first scene, wired screen openers, reminder calls into Java, localized texts, and
 * a writable directory without a dead writer's temporary files. The fixture points the game at a
 * directory of its own and purges the shared singletons afterwards, since their state would
 * otherwise reach the next test. A test prepares files, settings or Java methods first, calls
 * run(), then reads the results back from the singletons and the recorded calls. The design-size
 * check needs no fixture.
 */
#include "app/launch/AppDelegate.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "app/SecretBox.h"
#include "app/launch/SeamCheck.h"
#include "hub/WorldScreens.h"
#include "model/GameData.h"
#include "model/records/AttendanceBook.h"
#include "model/records/AttendanceBook_Reward.h"
#include "net/DataDealCenter.h"
#include "support/ReplyWriter.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/JavaBridge.h"
#include "platform/Platform.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

struct DesignCase {
    float w, h;
    Size expected;
};

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset();
        // The pid in the name keeps test processes running side by side out of each other's
        // directory.
        m_dir = std::filesystem::temp_directory_path() / ("appdelegate-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        FileUtils::getInstance()->setWritablePath(m_dir.string());
        GameManage::getInstance()->setSceneFactory(SceneLogo, [] { return Scene::create(); });
    }
    void TearDown() override {
        // The logo scene creates the server link; its send thread must not outlive the test.
        DataDealCenter::purgeInstance();
        // The singletons outlive a test within one process, so each is dropped here for the next
        // test to build afresh.
        GameManage::purgeInstance();
        GameRes::purgeInstance();
        GameData::purgeInstance();
        PurgeLocalizedStringCached();
        std::filesystem::remove_all(m_dir);
        platform::reset();
    }
    // Starts from the default record and changes the music field alone. A failed ASSERT returns
    // from this helper, not from the test that called it.
    void setMusic(bool on) {
        Loginsrv record = GameRes::getInstance()->defaultLoginsrv();
        record.music = on;
        ASSERT_TRUE(GameRes::getInstance()->saveLoginsrv("loginsrv.bin", record));
    }
    std::filesystem::path m_dir;
};

// A writer killed between creating its temporary files and renaming them: the child names them
// as the game does, with its own pid, and dies by SIGKILL. Returns the dead child's pid.
pid_t killWriterAfterCreating(const std::filesystem::path& dir, const std::vector<std::string>& tails) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls here: the test runner may have other threads.
        for (const std::string& tail : tails) {
            // The pid takes the place of the '*': for pid 4321, ".kestrel-tmp-*-1" becomes
            // ".kestrel-tmp-4321-1". Each tail needs a '*', because without one find() gives npos,
            // npos + 1 wraps to 0, and the whole tail would appear twice around the pid.
            const std::string name =
                tail.substr(0, tail.find('*')) + std::to_string(::getpid()) + tail.substr(tail.find('*') + 1);
            // O_EXCL makes a leftover file of the same name an error. The child then exits with 1
            // instead of dying by the signal, which the parent reports.
            const int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0 || ::write(fd, "half", 4) != 4)
                ::_exit(1);
        }
        ::raise(SIGKILL);
        ::_exit(2);
    }
    // Waiting also reaps the child. Until then it stays a zombie whose pid still exists, so it
    // could pass for a living writer.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed";
    return child;
}

// Moves both the access and the modification time back by the given seconds. With
// AT_SYMLINK_NOFOLLOW a link would be aged itself, not its target.
void ageFile(const std::filesystem::path& file, int seconds) {
    struct timespec times[2] = {};
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
}

} // namespace

TEST(AppDelegateDesign, ResolutionFollowsTheWindowShape) {
    // Each expected size keeps the window's proportions: 720/1280 = 0.5625 gives 320 by about
    // 568.9, 768/1024 = 0.75 gives 360 by 480, and 640/960 = 2/3 gives 320 by 480.
    const DesignCase cases[] = {
        {720, 1280, Size(320, 320 / 0.5625f)},
        {768, 1024, Size(360, 480)},
        {640, 960, Size(320, 480)},
    };
    for (const auto& c : cases) {
        Size s = AppDelegate::designSizeFor(c.w, c.h);
        EXPECT_FLOAT_EQ(s.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST_F(AppDelegateTest, LaunchSetsUpTheDisplayRunsTheLogoAndRegistersReminders) {
    test_support::Stage stage(720, 1280, 0, 0);
    AppDelegate app;
    ASSERT_TRUE(app.run());
    Director* d = stage.director();
    // The content scale is not the window-to-design ratio, which would be 720 / 320 = 2.25 here.
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 2.0f);
    EXPECT_NEAR(d->getAnimationInterval(), 1.0 / 30, 1e-9);
    // 320 / 0.5625 = 568.89, hence the tolerance of 0.05 around the rounded figure.
    EXPECT_NEAR(d->getWinSize().height, 568.9, 0.05);
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().size(), 1u);
    EXPECT_EQ(GameManage::getInstance()->getcurScene(), SceneLogo);
    stage.frame();
    EXPECT_NE(d->getRunningScene(), nullptr);

    // Five reminders, each after its clear call, title "dear～", hour, 1, true.
    auto calls = platform::JavaBridge::calls();
    // Five pairs make ten calls, with clears at even and registrations at odd indexes: i = 2 reads
    // calls 4 and 5. The count is asserted because the loop indexes without further checks.
    ASSERT_EQ(calls.size(), 10u);
    const int hours[] = {11, 12, 17, 18, 21};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(calls[2 * i].methodName, "clearLocalNotification");
        const auto& show = calls[2 * i + 1];
        EXPECT_EQ(show.methodName, "showNotification");
        EXPECT_EQ(show.className, "com/Velmo/Kestrelplay/kavo/Norrin");
        EXPECT_EQ(show.text(1), "dear～");
        EXPECT_EQ(show.integer(2), hours[i]);
        EXPECT_EQ(show.integer(3), 1);
        EXPECT_TRUE(show.flag(4));
    }
    // Index 5 is the registration of the third pair, the one for hour 17.
    EXPECT_EQ(calls[5].text(0), "商城中有最新的打折商品出售,快去疯狂采购吧!");
    // JNI local references take up a limited table until they are released, so the launch must
    // leave none behind.
    EXPECT_EQ(platform::JavaBridge::liveLocalRefs(), 0);
}

TEST_F(AppDelegateTest, LaunchWiresEverySeamWhoseUnitIsBuilt) {
    test_support::Stage stage;
    AppDelegate app;
    ASSERT_TRUE(app.run());
    EXPECT_EQ(unwiredSeams(), std::vector<std::string>{});
    // What is left unset waits for units still to come, and says which.
    for (const SeamState& seam : seamStates()) {
        if (!seam.set) {
            EXPECT_FALSE(seam.unitBuilt) << seam.name;
        }
        EXPECT_FALSE(seam.unit.empty()) << seam.name;
    }
}

// One row of the screen table, with a way to take its opener away.
struct ScreenRow {
    const char* screen;
    ScreenState state;
    // A lambda without captures converts to this plain function pointer, which lets each row carry
    // its own way to clear one member.
    void (*clearOpener)(WorldScreens& screens);
};

// Expands once per entry of the screen list, so a screen added there is tested without an edit
// here. The trailing comma joins the rows into one initializer, and the variadic part swallows the
// columns not used.
#define KESTREL_SCREEN_ROW(name, tag, folder, state, opener, ...)                                                      \
    {#name, ScreenState::state, [](WorldScreens& screens) { screens.opener = nullptr; }},
const ScreenRow kScreenRows[] = {KESTREL_SCREENS(KESTREL_SCREEN_ROW)};
#undef KESTREL_SCREEN_ROW

// A built screen left out of the launch wiring fails the check, which names it; one still to come does not.
TEST_F(AppDelegateTest, TheLaunchCheckNamesEachBuiltScreenWhoseOpenerIsUnset) {
    test_support::Stage stage;
    AppDelegate app;
    ASSERT_TRUE(app.run());
    WorldScreens& screens = WorldScreens::instance();
    for (const ScreenRow& row : kScreenRows) {
        // The openers are shared by the whole process. This copy is put back at the end of each
        // round; otherwise the second built screen would be reported together with the first and
        // the count of one would fail.
        const WorldScreens wired = screens;
        row.clearOpener(screens);
        const std::vector<std::string> unwired = unwiredSeams();
        if (row.state == ScreenState::ToCome) {
            EXPECT_EQ(unwired, std::vector<std::string>{}) << row.screen;
        } else {
            ASSERT_EQ(unwired.size(), 1u) << row.screen;
            // The slash and the closing bracket are part of the search, so a name that is merely
            // the tail or the start of a longer one does not match.
            EXPECT_NE(unwired[0].find(std::string("/") + row.screen + ")"), std::string::npos) << unwired[0];
        }
        screens = wired;
    }
    EXPECT_EQ(unwiredSeams(), std::vector<std::string>{});
}

// The model's own texts come out of the packaged strings files, as on a real run.
TEST_F(AppDelegateTest, TheBootedGameGivesTheModelsTextsInThePackagedLanguage) {
    test_support::Stage stage;
    // The root has to change before the cache is purged and the game boots, so that no text cached
    // earlier stands in for the packaged one.
    FileUtils::getInstance()->setResourceRoot(std::string(KESTREL_SOURCE_DIR) + "/assets");
    PurgeLocalizedStringCached();
    AppDelegate app;
    ASSERT_TRUE(app.run());

    // A sign-in book with one money group: its record gets a gold and an experience reward.
    test_support::ReplyWriter w;
    // The only reward name written into this reply is "gem". The other two names expected below
    // appear nowhere in it, so the model has to supply them.
    w.i8(1).i8(1).i32(0).i8(1);
    w.i8(2).i8(1);
    w.i32(7).str("title").str("text").i8(0).i8(1);
    w.i8(4).str("gem").i32(40100).i32(1).i8(1).i8(0);
    w.i32(500).i32(60);
    auto message = w.message();
    // The action number picks the handler. The message goes straight into the dispatch, so no
    // server is involved.
    message->action = 10210;
    DataDealCenter::Instance()->cmdHandle(message.get());

    AttendanceBook* book = GameData::getInstance()->attendanceBook.get();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->groups.size(), 1u);
    // Asserted before the lookup below, because at() throws on a missing key.
    ASSERT_EQ(book->groups[0].count(7), 1u);
    std::vector<std::string> names;
    for (const IntroduceStruct& reward : book->groups[0].at(7)->rewards)
        names.push_back(reward.headline);
    EXPECT_EQ(names, (std::vector<std::string>{"gem", "金币", "经验"}));
    EXPECT_EQ(GameRes::getInstance()->defaultLoginsrv().serverName, "请选择服务器");
}

TEST_F(AppDelegateTest, MissingJavaMethodIsLoggedAndLaunchGoesOn) {
    test_support::Stage stage;
    // The method has to be gone before run(), which is where the reminders are registered.
    platform::JavaBridge::removeStaticMethod("com/Velmo/Kestrelplay/kavo/Norrin", "showNotification");
    AppDelegate app;
    EXPECT_TRUE(app.run());
    EXPECT_TRUE(engine::logContains("can't find method 'showNotification'"));
    EXPECT_EQ(platform::JavaBridge::calls("showNotification").size(), 0u);
    // All five clears still arrive, so a failed registration does not end the loop over the
    // reminders.
    EXPECT_EQ(platform::JavaBridge::calls("clearLocalNotification").size(), 5u);
}

TEST_F(AppDelegateTest, BackgroundAndForegroundFollowTheMusicSwitch) {
    for (bool music : {true, false}) {
        test_support::Stage stage;
        // Saved before the delegate is created, so the launch and both later callbacks see this
        // value.
        setMusic(music);
        AppDelegate app;
        app.run();
        AudioEngine* audio = AudioEngine::getInstance();
        // The test starts the music itself, whatever the switch says, so there is something to
        // pause in both rounds.
        audio->playBackgroundMusic("music/101.mp3", true);
        unsigned effect = audio->playEffect("music/500.mp3", false);
        app.applicationDidEnterBackground();
        EXPECT_FALSE(stage.director()->isAnimating());
        EXPECT_EQ(audio->isBackgroundMusicPaused(), music) << music;
        EXPECT_TRUE(audio->isEffectPaused(effect));
        app.applicationWillEnterForeground();
        EXPECT_TRUE(stage.director()->isAnimating());
        EXPECT_FALSE(audio->isBackgroundMusicPaused());
        EXPECT_FALSE(audio->isEffectPaused(effect));
        // With the switch off the music is never touched, in either direction.
        int pauses = 0, resumes = 0;
        // Counting calls shows more than the paused state: with the switch off, a pause followed
        // by a resume would leave the same final state as no call at all. Each comparison adds 0
        // or 1.
        for (const auto& c : audio->calls()) {
            pauses += c.call == "pauseBackgroundMusic";
            resumes += c.call == "resumeBackgroundMusic";
        }
        EXPECT_EQ(pauses, music ? 1 : 0);
        EXPECT_EQ(resumes, music ? 1 : 0);
    }
}

TEST_F(AppDelegateTest, LaunchRemovesTheTemporaryFilesOfAKilledWriterOnly) {
    const pid_t dead = killWriterAfterCreating(m_dir, {".kestrel-tmp-*-1", ".secret-key-*-aZ09xY"});
    const std::string deadPid = std::to_string(dead);
    const std::string livePid = std::to_string(::getpid());
    // A sibling of the test directory, not a child, so TearDown does not remove it and the test
    // deletes it at its end.
    const std::filesystem::path outside = m_dir.string() + "-outside";
    std::ofstream(outside) << "not ours";

    // Kept: a live writer's, names of another shape, and what is not a regular file here.
    const std::vector<std::string> kept = {
        ".kestrel-tmp-" + livePid + "-3",
        ".secret-key-" + livePid + "-aZ09xY",
        ".kestrel-tmp-" + deadPid + "-1.bak",
        "kestrel-tmp-" + deadPid + "-1",
        ".kestrel-tmp-" + deadPid + "-",
        ".kestrel-tmp--1",
        ".kestrel-tmp-x" + deadPid + "-1",
        ".secret-key-fresh1",
        ".secret-key-toolong1",
        "secret.key",
        "loginsrv.bin",
    };
    for (const std::string& name : kept)
        std::ofstream(m_dir / name) << "keep";
    // A pid-less temporary key from an older build, long abandoned.
    std::ofstream(m_dir / ".secret-key-Old123") << "stale";
    // Aged after the write, since writing sets the modification time anew. "Old123" and the kept
    // "fresh1" both have six characters, so age is what separates them.
    ageFile(m_dir / ".secret-key-Old123", 3600);
    // This one is just as old but has eight characters after the prefix and must stay: age alone
    // is not enough for removal.
    ageFile(m_dir / ".secret-key-toolong1", 3600);
    // The link bears a dead writer's name, so its name alone would qualify it. Both the link and
    // the file it points to must survive.
    const std::filesystem::path link = m_dir / (".kestrel-tmp-" + deadPid + "-7");
    std::filesystem::create_symlink(outside, link);
    std::filesystem::create_directory(m_dir / (".kestrel-tmp-" + deadPid + "-8"));
    std::filesystem::create_directory(m_dir / "sub");
    // A matching name one level down: the cleanup must not descend into subdirectories.
    std::ofstream(m_dir / "sub" / (".kestrel-tmp-" + deadPid + "-1")) << "nested";

    test_support::Stage stage;
    AppDelegate app;
    ASSERT_TRUE(app.run());

    EXPECT_FALSE(std::filesystem::exists(m_dir / (".kestrel-tmp-" + deadPid + "-1")));
    EXPECT_FALSE(std::filesystem::exists(m_dir / (".secret-key-" + deadPid + "-aZ09xY")));
    EXPECT_FALSE(std::filesystem::exists(m_dir / ".secret-key-Old123"));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(m_dir / name)) << name;
    // is_symlink looks at the link itself, while exists would follow it to the target.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / (".kestrel-tmp-" + deadPid + "-8")));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "sub" / (".kestrel-tmp-" + deadPid + "-1")));
    std::filesystem::remove(outside);
}

// The process outlives a closed activity: the next launch boots a new delegate in it, which must
// clear and register the five reminders again, each clear before its registration.
TEST_F(AppDelegateTest, ASecondLaunchInTheSameProcessRegistersTheFiveRemindersAgain) {
    test_support::Stage stage;
    {
        // The inner scope destroys the first delegate before the second is built, while the stage
        // and the singletons live on.
        AppDelegate first;
        ASSERT_TRUE(first.run());
        stage.frame();
    }
    // Taken before the second launch, because the bridge goes on adding to the same record: 10
    // calls now, 20 afterwards.
    const auto firstLaunch = platform::JavaBridge::calls();
    ASSERT_EQ(firstLaunch.size(), 10u);

    AppDelegate second;
    ASSERT_TRUE(second.run());
    stage.frame();
    EXPECT_EQ(GameManage::getInstance()->getcurScene(), SceneLogo);
    const auto calls = platform::JavaBridge::calls();
    ASSERT_EQ(calls.size(), 20u);
    // The second launch starts at index 10: for i = 2 its clear is call 14 and its registration
    // call 15, compared with call 5 of the first launch.
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[10 + 2 * i].methodName, "clearLocalNotification");
        const auto& show = calls[10 + 2 * i + 1];
        const auto& before = firstLaunch[2 * i + 1];
        ASSERT_EQ(show.methodName, "showNotification");
        EXPECT_EQ(show.text(0), before.text(0));
        EXPECT_EQ(show.text(1), "dear～");
        EXPECT_EQ(show.integer(2), before.integer(2));
    }
    EXPECT_EQ(platform::JavaBridge::liveLocalRefs(), 0);
}
