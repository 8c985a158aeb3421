// The start menu's resource update: mode 1 of the version check fetches the due files from a local
// HTTP server, unpacks the archives, saves the versions and asks for the server list; a file that
// cannot be fetched or unpacked ends the game after the message box.
#include "EntryTestSupport.h"
#include "VersionFileSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/TextUtils.h"
#include "hub/GameResManager.h"

#include "engine/LabelTTF.h"
#include "engine/MessageBox.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

using namespace entry_test;
namespace fs = std::filesystem;

namespace {

using Versions = std::map<std::string, float>;

const std::string kMakeZip = std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/app/fixtures/make_zip.py";

class GameMenuUpdateTest : public EntryTest {
protected:
    GameMenuUpdateTest()
        : server([this](const std::string&, const std::string& path, const auto&, const auto&) {
              const auto found = served.find(path);
              return found == served.end() ? test_support::ServerAnswer{404, "no such file", {}} : found->second;
          }) {
        // The packaged texts, so the progress formats are filled for real.
        for (const char* name : {"Localized_zh", "Localized_en"})
            files.packaged(name, kit_test::KitFiles::read(kit_test::kAssets + name));
        PurgeLocalizedStringCached();
    }
    ~GameMenuUpdateTest() override {
        GameResManager::purgeInstance();
        PurgeLocalizedStringCached();
    }

    // The archive Python's zipfile makes of "name=text" entries.
    std::string zipOf(const std::vector<std::string>& entries) {
        const std::string out = files.base() + "made.zip";
        std::string command = "python3 '" + kMakeZip + "' '" + out + "'";
        for (const std::string& entry : entries)
            command += " '" + entry + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const std::string bytes = kit_test::KitFiles::read(out);
        fs::remove(out);
        return bytes;
    }
    void announce(int resVersion, const std::vector<std::string>& items) {
        ReplyWriter reply;
        reply.i8(1).str(server.url("/res/")).str("1.0.1").i32(resVersion).i8(static_cast<int>(items.size()));
        for (const std::string& item : items)
            reply.str(item);
        deliver(1006, reply);
    }
    std::string statusText() const {
        auto* label = dynamic_cast<engine::LabelTTF*>(at(runningMenu(), {GameMenu::kStatusLabelTag}));
        return label != nullptr && label->isVisible() ? label->getString() : "(hidden)";
    }
    // Every status text shown on the way to done(), once each, with the time it came.
    bool frameAndWatch(const std::function<bool()>& done) {
        return frameUntil(done, [this] {
            if (runningMenu() != nullptr && (texts.empty() || texts.back().first != statusText()))
                texts.emplace_back(statusText(), stage.now());
        });
    }
    bool updateEnded() { return stage.director()->isEnded() || lastSent(1002) != nullptr; }
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const test_support::ReceivedRequest& request : server.requests())
            paths.push_back(request.path);
        return paths;
    }
    static std::string filled(const char* key, int a, int b) { return fillNumbers(LocalizedString(key), {a, b}); }

    std::map<std::string, test_support::ServerAnswer> served;
    test_support::LocalHttpServer server;
    std::vector<std::pair<std::string, double>> texts;
};

TEST_F(GameMenuUpdateTest, TheFirstUpdateFetchesUnpacksSavesAndAsksForTheList) {
    ASSERT_NE(server.port(), 0);
    served["/res/a_1.png"] = {200, "A", {}};
    served["/res/b_1.zip"] = {200, zipOf({"b_inner.png=B", "b_more.txt=more"}), {}};
    GameMenu* menu = menuCheckingVersion();
    announce(3, {"b_1.zip", "a_1.png"});
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(menu->updatedItems(), (Versions{{"a_1.png", 1}, {"b_1.zip", 1}}));
    ASSERT_TRUE(frameAndWatch([&] { return updateEnded(); }));
    ASSERT_FALSE(stage.director()->isEnded());

    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/res/a_1.png", "/res/b_1.zip"}));
    std::vector<std::string> shown;
    for (const auto& [text, at] : texts)
        shown.push_back(text);
    EXPECT_EQ(shown,
              (std::vector<std::string>{filled("Loading_Res", 1, 2), filled("Loading_Res", 2, 2),
                                        LocalizedString("RenewOver"), filled("UnZip", 1, 2), filled("UnZip", 2, 2),
                                        LocalizedString("UnZipOver"), LocalizedString("Server_List")}));
    // Half a second to the first archive, a second per file, a tenth to the list.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_NEAR(texts[3].second - texts[2].second, 0.5, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(texts[4].second - texts[3].second, 1.0, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(texts[5].second - texts[4].second, 1.0, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(texts[6].second - texts[5].second, 0.1, 1.0 / 30 + 1e-6);

    EXPECT_EQ(kit_test::KitFiles::read(files.writable() + "a_1.png"), "A");
    EXPECT_EQ(kit_test::KitFiles::read(files.writable() + "b_inner.png"), "B");
    EXPECT_FALSE(fs::exists(files.writable() + "b_1.zip"));
    const VersionFile after = readVersionFile(files.writable());
    EXPECT_FLOAT_EQ(after.local, 3);
    EXPECT_EQ(after.entries, (Versions{{"a_1.png", 1}, {"b_1.zip", 1}}));
    EXPECT_EQ(record().resVersion, 3);
    EXPECT_EQ(record().clientVersion, "1.0.1");
    EXPECT_TRUE(menu->updatedItems().empty());
    EXPECT_TRUE(GameGc::isShow()) << "the list request's overlay";
    deliver(1002, serverList({{7, "一服", "127.0.0.1", 9000, 1}}));
    EXPECT_FALSE(menu->getLoading());
    EXPECT_EQ(menu->getareaServerVtr().size(), 1u);
    EXPECT_TRUE(engine::messageBoxRecord().empty());
}

// A "version.bin" as text: the local version, then "key=version" parts, split by "|"; "" for none.
VersionFile versionFileOf(const std::string& text) {
    VersionFile file;
    const std::vector<std::string> parts = SplitString(text, '|');
    file.local = parts.empty() ? 0 : std::stof(parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t eq = parts[i].rfind('=');
        file.entries[parts[i].substr(0, eq)] = std::stof(parts[i].substr(eq + 1));
    }
    return file;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct UpdateCase {
    const char* name;
    std::string before;
    int resVersion;
    std::vector<std::string> items;
    // Served path → body; an archive's body is "zip:" and its entries, split by "|".
    Pairs files;
    std::vector<std::string> requested;
    bool listFollows;
    std::string after;
    // Name in the writable folder → its bytes, or "-" for no such file.
    Pairs inPlace;
};

class UpdateCases : public GameMenuUpdateTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCases, EndAsTheFilesAndVersionsSay) {
    const UpdateCase& c = GetParam();
    ASSERT_NE(server.port(), 0);
    for (const auto& [path, body] : c.files) {
        if (body.rfind("zip:", 0) != 0) {
            served[path] = {200, body, {}};
            continue;
        }
        served[path] = {200, zipOf(SplitString(body.substr(4), '|')), {}};
    }
    if (!c.before.empty())
        writeVersionFile(files.writable(), versionFileOf(c.before));
    const Loginsrv before = record();
    menuCheckingVersion();
    announce(c.resVersion, c.items);
    ASSERT_TRUE(frameAndWatch([&] { return updateEnded(); }));
    EXPECT_EQ(requestedPaths(), c.requested);
    EXPECT_EQ(lastSent(1002) != nullptr, c.listFollows);
    EXPECT_EQ(stage.director()->isEnded(), !c.listFollows);
    if (c.listFollows) {
        EXPECT_TRUE(engine::messageBoxRecord().empty());
    } else {
        ASSERT_EQ(engine::messageBoxRecord().size(), 1u);
        EXPECT_EQ(engine::messageBoxRecord()[0],
                  std::make_pair(std::string(GameMenu::kUpdateFailedTitle), std::string(GameMenu::kUpdateFailedText)));
    }
    const bool saved = c.listFollows && !c.requested.empty();
    EXPECT_EQ(record().resVersion, saved ? c.resVersion : before.resVersion);
    const VersionFile after = readVersionFile(files.writable());
    const VersionFile expected = versionFileOf(c.after);
    EXPECT_FLOAT_EQ(after.local, expected.local);
    EXPECT_EQ(after.entries, expected.entries);
    for (const auto& [name, bytes] : c.inPlace) {
        if (bytes == "-")
            EXPECT_FALSE(fs::exists(files.writable() + name)) << name;
        else
            EXPECT_EQ(kit_test::KitFiles::read(files.writable() + name), bytes) << name;
    }
    // Nothing of a transfer is left beside the files.
    for (const auto& item : fs::directory_iterator(files.writable()))
        EXPECT_NE(item.path().filename().string().rfind(engine::FileUtils::kTempPrefix, 0), 0u) << item.path();
    EXPECT_FALSE(fs::exists(files.base() + "x"));
}

std::vector<UpdateCase> updateCases() {
    return {
        {"nothingDue", "3|a_1.png=1", 3, {"a_2.png"}, {}, {}, true, "3|a_1.png=1", {{"a_2.png", "-"}}},
        {"aNewerKey",
         "2|a_1.png=1",
         3,
         {"a_2.png", "b_1.zip"},
         {{"/res/a_2.png", "A2"}, {"/res/b_1.zip", "zip:b.txt=B"}},
         {"/res/a_2.png", "/res/b_1.zip"},
         true,
         "3|a_1.png=1|a_2.png=2|b_1.zip=1",
         {{"a_2.png", "A2"}, {"b.txt", "B"}, {"b_1.zip", "-"}}},
        {"aKeyWithAFolder",
         "",
         2,
         {"dir/x_5.zip"},
         {{"/res/dir/x_5.zip", "zip:x.txt=X"}},
         {"/res/dir/x_5.zip"},
         true,
         "2|x_5.zip=5",
         {{"x.txt", "X"}}},
        {"twoFoldersShareTheLast",
         "",
         2,
         {"d1/a_1.png", "d2/b_1.png"},
         {{"/res/d2/a_1.png", "A"}, {"/res/d2/b_1.png", "B"}},
         {"/res/d2/a_1.png", "/res/d2/b_1.png"},
         true,
         "2|a_1.png=1|b_1.png=1",
         {{"a_1.png", "A"}, {"b_1.png", "B"}}},
        {"anItemWithoutAVersion",
         "",
         4,
         {"plain.png"},
         {{"/res/plain.png", "P"}},
         {"/res/plain.png"},
         true,
         "4|plain.png=4",
         {{"plain.png", "P"}}},
        {"aTarZipIsNoArchive",
         "",
         2,
         {"x.tar.zip"},
         {{"/res/x.tar.zip", "zip:inner.txt=I"}},
         {"/res/x.tar.zip"},
         true,
         "2|x.tar.zip=2",
         {{"inner.txt", "-"}}},
        {"aFailedTransfer",
         "2|a_1.png=1",
         3,
         {"a_2.png", "b_1.png"},
         {{"/res/a_2.png", "A2"}},
         {"/res/a_2.png", "/res/b_1.png"},
         false,
         "2|a_1.png=1",
         {{"b_1.png", "-"}}},
        {"aRefusedKey", "", 2, {"version.bin"}, {}, {}, false, "0", {}},
        // The plain file counts, the archive is fetched again next time.
        {"anArchiveThatClimbsOut",
         "1|a_1.png=1",
         2,
         {"a_2.png", "evil_2.zip"},
         {{"/res/a_2.png", "A2"}, {"/res/evil_2.zip", "zip:ok.txt=ok|../x=evil"}},
         {"/res/a_2.png", "/res/evil_2.zip"},
         false,
         "1|a_1.png=1|a_2.png=2",
         {{"ok.txt", "-"}, {"evil_2.zip", "-"}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Menu, UpdateCases, ::testing::ValuesIn(updateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
