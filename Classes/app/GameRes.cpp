#include "app/GameRes.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "app/FileManager.h"
#include "app/SecretBox.h"
#include "net/ByteArray.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <initializer_list>

using namespace engine;

namespace {

GameRes* g_instance = nullptr;

constexpr unsigned int kRecordBufferSize = 16384;
constexpr std::size_t kMaxStringBytes = 0xFFFF;
constexpr const char* kPasswordHint = "Please enter the password";
constexpr const char* kNoPassword = " ";

// Placeholders the login screen shows in an empty box: not secrets, stored as they are.
bool isPlaceholderPassword(const std::string& value) {
    return value.empty() || value == kNoPassword || value == kPasswordHint;
}

// Takes fields one by one and stops at the first that is not there in full, so a short file keeps
// the defaults for everything from that field on.
class FieldReader {
public:
    explicit FieldReader(ByteArray& in) : m_in(in) {}

    template <typename T, typename Read> FieldReader& next(T& field, Read read) {
        if (m_stopped)
            return *this;
        T value = read(m_in);
        if (m_in.failed()) {
            m_stopped = true;
            return *this;
        }
        field = std::move(value);
        return *this;
    }

private:
    ByteArray& m_in;
    bool m_stopped = false;
};

const auto readInt64 = [](ByteArray& b) { return b.read_int64(); };
const auto readInt32 = [](ByteArray& b) { return b.read_int(); };
const auto readInt16 = [](ByteArray& b) { return b.read_short(); };
const auto readBool = [](ByteArray& b) { return b.read_bool(); };
const auto readString = [](ByteArray& b) { return b.read_string(); };

bool writeFile(const std::string& path, const ByteArray& buffer) {
    return FileManager::getInstance()->saveFileToPath(path, &buffer);
}

} // namespace

GameRes* GameRes::getInstance() {
    if (g_instance == nullptr)
        g_instance = new GameRes();
    return g_instance;
}

void GameRes::purgeInstance() {
    if (g_instance == nullptr)
        return;
    g_instance->release();
    g_instance = nullptr;
}

GameRes::~GameRes() {
    log("~GameRes");
}

std::string GameRes::pathFor(const std::string& name) {
    return FileUtils::getInstance()->getWritablePath() + name;
}

Loginsrv GameRes::defaultLoginsrv() const {
    Loginsrv record;
    record.serverAddress = "0";
    record.serverName = LocalizedString("SelectTheServer");
    record.account = " ";
    record.password = kNoPassword;
    return record;
}

Loginsrv GameRes::decodeLoginsrv(ByteArray& in, const std::string& keyDirectory) const {
    Loginsrv record = defaultLoginsrv();
    std::string stored = record.password;
    FieldReader fields(in);
    fields.next(record.areaId, readInt64)
        .next(record.port, readInt16)
        .next(record.serverAddress, readString)
        .next(record.zoneLabel, readString)
        .next(record.serverName, readString)
        .next(record.clientVersion, readString)
        .next(record.resVersion, readInt32)
        .next(record.account, readString)
        .next(stored, readString)
        .next(record.playerId, readInt64)
        .next(record.spare, readInt32)
        .next(record.loggedIn, readBool)
        .next(record.music, readBool)
        .next(record.sound, readBool)
        .next(record.guideStep, readInt16);

    // A value that is not sealed was written in clear by an older build: taken as it stands.
    if (!SecretBox::isSealed(stored)) {
        record.password = stored;
        return record;
    }
    if (!SecretBox(keyDirectory).open(stored, record.password)) {
        log("GameRes: the stored password cannot be opened; the login box starts empty");
        record.password = kNoPassword;
    }
    return record;
}

bool GameRes::encodeLoginsrv(const Loginsrv& record, const std::string& keyDirectory, ByteArray& out) {
    std::string stored = record.password;
    if (!isPlaceholderPassword(record.password) && !SecretBox(keyDirectory).seal(record.password, stored)) {
        log("GameRes: the password cannot be protected [%zu]", record.password.size());
        return false;
    }
    const std::initializer_list<const std::string*> texts = {
        &record.serverAddress, &record.zoneLabel, &record.serverName, &record.clientVersion, &record.account, &stored};
    for (const std::string* text : texts) {
        if (text->size() > kMaxStringBytes) {
            log("GameRes: a text of %zu bytes does not fit the record", text->size());
            return false;
        }
    }
    out.write_int64(record.areaId);
    out.write_short(record.port);
    out.write_string(record.serverAddress);
    out.write_string(record.zoneLabel);
    out.write_string(record.serverName);
    out.write_string(record.clientVersion);
    out.write_int(record.resVersion);
    out.write_string(record.account);
    out.write_string(stored);
    out.write_int64(record.playerId);
    out.write_int(record.spare);
    out.write_bool(record.loggedIn);
    out.write_bool(record.music);
    out.write_bool(record.sound);
    out.write_short(record.guideStep);
    return !out.failed();
}

Loginsrv GameRes::getLoginsrv(const std::string& name) {
    const std::string path = pathFor(name);
    log("virsionData:%s", path.c_str());
    ByteArray in(path.c_str(), "rb");
    if (in.capacity() == 0)
        return defaultLoginsrv();
    return decodeLoginsrv(in, FileUtils::getInstance()->getWritablePath());
}

bool GameRes::saveLoginsrv(const std::string& name, const Loginsrv& record) {
    const std::string path = pathFor(name);
    ByteArray out(kRecordBufferSize);
    if (!encodeLoginsrv(record, FileUtils::getInstance()->getWritablePath(), out)) {
        log("GameRes: %s not saved", path.c_str());
        return false;
    }
    return writeFile(path, out);
}

std::vector<std::int32_t> GameRes::getTroopSrv(const std::string& name) {
    std::vector<std::int32_t> ids;
    ByteArray in(pathFor(name).c_str(), "rb");
    if (in.capacity() == 0)
        return ids;
    const std::int32_t count = in.read_int();
    // The count is not trusted: ids are taken while whole ones remain.
    for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
        const std::int32_t id = in.read_int();
        if (in.failed())
            break;
        log("get-cid:%d\n", id);
        ids.push_back(id);
    }
    return ids;
}

bool GameRes::saveTroopSrv(const std::string& name, const std::vector<std::int32_t>& ids) {
    ByteArray out(static_cast<unsigned int>(4 + 4 * ids.size()));
    out.write_int(static_cast<std::int32_t>(ids.size()));
    for (std::int32_t id : ids) {
        log("save-cid:%d\n", id);
        out.write_int(id);
    }
    return writeFile(pathFor(name), out);
}
