// The start menu's resource update: mode 1 of the version check fetches the due files from the scripted
// server (its files set for each case, archives packed by Python's zipfile), unpacks the archives, saves
// the versions and asks for the server list; a file that cannot be fetched or unpacked ends the game after
// the message box.
#include "EntryTestSupport.h"
#include "VersionFileSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/TextUtils.h"
#include "hub/GameResManager.h"

#include "engine/LabelTTF.h"
#include "engine/MessageBox.h"
#include "support/ScriptedServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

using namespace test_support;
namespace fs = std::filesystem;

namespace {

using Versions = std::map<std::string, float>;

// A test checks the server's port, sets the files with serve, opens the menu with
// menuCheckingVersion and starts the run with announce; frameAndWatch then steps frames until
// updateEnded. serve has to come before announce, because that reply starts the fetching.
class GameMenuUpdateTest : public EntryTest {
protected:
    GameMenuUpdateTest() : server("resource_update") {
        // The packaged texts, so the progress formats are filled for real.
        for (const char* name : {"Localized_zh", "Localized_en"})
            files.packaged(name, test_support::KitFiles::read(test_support::kAssets + name));
        // Purged after both texts are in place, so strings cached by an earlier test do not stand
        // in for the packaged ones.
        PurgeLocalizedStringCached();
    }
    // The manager and the string cache outlive a single test, so both are emptied for the next
    // one. This body runs before the members are destroyed, so the manager goes while the server
    // still exists.
    ~GameMenuUpdateTest() override {
        GameResManager::purgeInstance();
        PurgeLocalizedStringCached();
    }

    // The files the server hands out under /res/ from now on.
    void serve(const nlohmann::json& resources) {
        // A string value is a file's body, a nested object is an archive with its entries by name.
        EXPECT_EQ(server.control(nlohmann::json{{"resources", resources}}.dump()), 200);
    }
    void announce(int resVersion, const std::vector<std::string>& items) {
        ReplyWriter reply;
        // Field order of the version reply: mode, download base, client version, resource version,
        // item count as one byte, then that many items.
        reply.i8(1).str(server.url() + "res/").str("1.0.1").i32(resVersion).i8(static_cast<int>(items.size()));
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
        // Compares with the last entry only: a text that stays adds nothing, one that returns
        // later is entered again.
        return frameUntil(done, [this] {
            if (runningMenu() != nullptr && (texts.empty() || texts.back().first != statusText()))
                texts.emplace_back(statusText(), stage.now());
        });
    }
    // A failed run ends the director, a successful one sends the list request 1002. Waiting for
    // either keeps a failure from sitting out the wait; the tests then check which end it was.
    bool updateEnded() { return stage.director()->isEnded() || lastSent(1002) != nullptr; }
    std::vector<std::string> requestedPaths() {
        std::vector<std::string> paths;
        // Text that does not parse gives a discarded value instead of an exception. It is no
        // object, so the caller's comparison fails with a readable "(no status)".
        const nlohmann::json state = nlohmann::json::parse(server.status(), nullptr, false);
        if (!state.is_object())
            return {"(no status)"};
        for (const nlohmann::json& download : state["downloads"])
            paths.push_back("/res/" + download["path"].get<std::string>());
        return paths;
    }
    static std::string filled(const char* key, int a, int b) { return fillNumbers(LocalizedString(key), {a, b}); }

    test_support::ScriptedServer server;
    std::vector<std::pair<std::string, double>> texts;
};

TEST_F(GameMenuUpdateTest, TheFirstUpdateFetchesUnpacksSavesAndAsksForTheList) {
    ASSERT_NE(server.port(), 0) << server.error();
    serve({{"a_1.png", "A"}, {"b_1.zip", {{"b_inner.png", "B"}, {"b_more.txt", "more"}}}});
    GameMenu* menu = menuCheckingVersion();
    // Announced with b first, yet fetched with a first, since the due items are sorted by key.
    // Their version is the number after the underscore, so both are 1 although the server's
    // version is 3.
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
    // A change is noticed on a frame, so a gap may be off by one frame of 1/30 second: the half
    // second passes from about 0.467 to 0.533. The extra 1e-6 absorbs rounding.
    EXPECT_NEAR(texts[3].second - texts[2].second, 0.5, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(texts[4].second - texts[3].second, 1.0, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(texts[5].second - texts[4].second, 1.0, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(texts[6].second - texts[5].second, 0.1, 1.0 / 30 + 1e-6);

    EXPECT_EQ(test_support::KitFiles::read(files.writable() + "a_1.png"), "A");
    EXPECT_EQ(test_support::KitFiles::read(files.writable() + "b_inner.png"), "B");
    // The archive is deleted after unpacking, but its key has to stay in the version file, which
    // lists the archive and not its entries.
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
    // "2|x_5.zip=5" gives local version 2 and x_5.zip at 5. stof throws on text that is no number,
    // so a case writes an empty result as "0", not as "".
    file.local = parts.empty() ? 0 : std::stof(parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t eq = parts[i].rfind('=');
        file.entries[parts[i].substr(0, eq)] = std::stof(parts[i].substr(eq + 1));
    }
    return file;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// An empty "before" means that no version file is written. "listFollows" picks the expected
// ending: the list request, or the message box and the end of the game.
struct UpdateCase {
    const char* name;
    std::string before;
    int resVersion;
    std::vector<std::string> items;
    // Path under /res/ → text; an archive's is "zip:" and its "name=text" entries, split by "|".
    Pairs files;
    // Full request paths in the order of transfer, which is key order and not the order of
    // "items".
    std::vector<std::string> requested;
    bool listFollows;
    std::string after;
    // Name in the writable folder → its bytes, or "-" for no such file.
    Pairs inPlace;
};

class UpdateCases : public GameMenuUpdateTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCases, EndAsTheFilesAndVersionsSay) {
    const UpdateCase& c = GetParam();
    ASSERT_NE(server.port(), 0) << server.error();
    // Starts as an object, so a case without files sends {} and not null.
    nlohmann::json resources = nlohmann::json::object();
    for (const auto& [path, body] : c.files) {
        if (body.rfind("zip:", 0) != 0) {
            resources[path] = body;
            continue;
        }
        // The reference points into resources, so filling it fills the archive there. The JSON
        // object sorts its names: "../x" comes before "0ok.txt", "version.bin" after it, so the
        // harmless entry is not first in each archive case.
        nlohmann::json& entries = resources[path] = nlohmann::json::object();
        for (const std::string& entry : SplitString(body.substr(4), '|'))
            entries[entry.substr(0, entry.find('='))] = entry.substr(entry.find('=') + 1);
    }
    serve(resources);
    // Has to be on disk before the reply that is compared with it.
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
    // The record takes the server's version only if something was fetched and the list followed.
    // In "nothingDue" the list follows without a request, so the earlier value has to remain.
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
            EXPECT_EQ(test_support::KitFiles::read(files.writable() + name), bytes) << name;
    }
    // Nothing of a transfer is left beside the files.
    for (const auto& item : fs::directory_iterator(files.writable()))
        EXPECT_NE(item.path().filename().string().rfind(engine::FileUtils::kTempPrefix, 0), 0u) << item.path();
    // "../x" and "sub/../../x" both name a file one level above the folder of unpacking, "/abs"
    // one at the root.
    EXPECT_FALSE(fs::exists(files.base() + "x"));
    EXPECT_FALSE(fs::exists("/abs"));
}

// "nothingDue" has local version 3 against 3, so even the unknown key a_2.png is left alone. In
// "aNewerKey" a_2.png is a key of its own, so a_1.png=1 stays listed beside it. In
// "aFailedTransfer" a_2.png can be fetched but b_1.png is not on the server, so the version file
// stays as it was.
std::vector<UpdateCase> updateCases() {
    // "dir/x_5.zip" is requested with its folder but listed as x_5.zip. The last folder, d2,
    // serves both of its items, so d1/a_1.png is requested as /res/d2/a_1.png. An item without a
    // number takes the reply's version: 4 for plain.png, 2 for x.tar.zip.
    return {
        {"nothingDue", "3|a_1.png=1", 3, {"a_2.png"}, {}, {}, true, "3|a_1.png=1", {{"a_2.png", "-"}}},
        {"aNewerKey",
         "2|a_1.png=1",
         3,
         {"a_2.png", "b_1.zip"},
         {{"a_2.png", "A2"}, {"b_1.zip", "zip:b.txt=B"}},
         {"/res/a_2.png", "/res/b_1.zip"},
         true,
         "3|a_1.png=1|a_2.png=2|b_1.zip=1",
         {{"a_2.png", "A2"}, {"b.txt", "B"}, {"b_1.zip", "-"}}},
        {"aKeyWithAFolder",
         "",
         2,
         {"dir/x_5.zip"},
         {{"dir/x_5.zip", "zip:x.txt=X"}},
         {"/res/dir/x_5.zip"},
         true,
         "2|x_5.zip=5",
         {{"x.txt", "X"}}},
        {"twoFoldersShareTheLast",
         "",
         2,
         {"d1/a_1.png", "d2/b_1.png"},
         {{"d2/a_1.png", "A"}, {"d2/b_1.png", "B"}},
         {"/res/d2/a_1.png", "/res/d2/b_1.png"},
         true,
         "2|a_1.png=1|b_1.png=1",
         {{"a_1.png", "A"}, {"b_1.png", "B"}}},
        {"anItemWithoutAVersion",
         "",
         4,
         {"plain.png"},
         {{"plain.png", "P"}},
         {"/res/plain.png"},
         true,
         "4|plain.png=4",
         {{"plain.png", "P"}}},
        {"aTarZipIsNoArchive",
         "",
         2,
         {"x.tar.zip"},
         {{"x.tar.zip", "zip:inner.txt=I"}},
         {"/res/x.tar.zip"},
         true,
         "2|x.tar.zip=2",
         {{"inner.txt", "-"}}},
        {"aFailedTransfer",
         "2|a_1.png=1",
         3,
         {"a_2.png", "b_1.png"},
         {{"a_2.png", "A2"}},
         {"/res/a_2.png", "/res/b_1.png"},
         false,
         "2|a_1.png=1",
         {{"b_1.png", "-"}}},
        {"aRefusedKey", "", 2, {"version.bin"}, {}, {}, false, "0", {}},
    };
}

// An archive with a harmless entry and a hostile one, after a plain file: the plain file counts, nothing
// of the archive is written, and the archive is fetched again next time.
UpdateCase hostileArchive(const char* name, const std::string& entry) {
    // Both transfers succeed here, so a_2.png=2 is recorded, unlike in "aFailedTransfer". The
    // local version stays 1, below the server's 2, and evil_2.zip stays unlisted; together these
    // make it due again.
    return {name,
            "1|a_1.png=1",
            2,
            {"a_2.png", "evil_2.zip"},
            {{"a_2.png", "A2"}, {"evil_2.zip", "zip:0ok.txt=ok|" + entry + "=evil"}},
            {"/res/a_2.png", "/res/evil_2.zip"},
            false,
            "1|a_1.png=1|a_2.png=2",
            {{"0ok.txt", "-"}, {"evil_2.zip", "-"}}};
}

std::vector<UpdateCase> allCases() {
    std::vector<UpdateCase> cases = updateCases();
    for (const auto& [name, entry] :
         std::vector<std::pair<const char*, std::string>>{{"anArchiveThatClimbsOut", "../x"},
                                                          {"anArchiveThatClimbsFromAFolder", "sub/../../x"},
                                                          {"anArchiveWithAnAbsoluteName", "/abs"},
                                                          {"anArchiveWithABackslash", "..\\x"},
                                                          {"anArchiveThatReplacesVersionBin", "version.bin"}})
        cases.push_back(hostileArchive(name, entry));
    return cases;
}

// The case name becomes the end of the test's name, so GoogleTest needs it unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Menu, UpdateCases, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
