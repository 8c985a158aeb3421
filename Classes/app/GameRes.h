#pragma once
// The local file store: the login-and-settings record in "loginsrv.bin" and the lineup's seat order in
// "troop.bin", both in the writable directory and rewritten whole (atomically) on every save. A missing
// or empty file reads as the defaults; a short one gives the fields it holds in full and defaults for
// the rest. Saves return false, with a log line, when nothing was written. The password is held in
// clear in memory and only in sealed form in the file (see SecretBox).

#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ByteArray;

// The login-and-settings record; a value type, copied freely.
struct Loginsrv {
    std::int64_t areaId = 0;
    std::int16_t port = 0;
    std::string zoneLabel = "1";
    std::string serverName = "none";
    std::string serverAddress = "none";
    std::string clientVersion = "1";
    std::int32_t resVersion = 0;
    std::string account = "Please enter the account";
    std::string password = "Please enter the password";
    bool loggedIn = false;
    std::int64_t playerId = 0;
    std::int32_t spare = 0;
    bool music = true;
    bool sound = true;
    std::int16_t guideStep = 0;

    bool operator==(const Loginsrv&) const = default;
};

class GameRes : public engine::Object {
public:
    static GameRes* getInstance();
    static void purgeInstance();

    Loginsrv getLoginsrv(const std::string& name);
    bool saveLoginsrv(const std::string& name, const Loginsrv& record);
    // Empty when the file is missing or empty; a short file gives the ids it holds in full.
    std::vector<std::int32_t> getTroopSrv(const std::string& name);
    bool saveTroopSrv(const std::string& name, const std::vector<std::int32_t>& ids);

    // What a missing "loginsrv.bin" reads as.
    Loginsrv defaultLoginsrv() const;
    // The file's bytes from the read position on, decoded as far as whole fields go; the password is
    // unsealed with the key in keyDirectory.
    Loginsrv decodeLoginsrv(ByteArray& in, const std::string& keyDirectory) const;
    // False (out unusable) when the password cannot be sealed or a text does not fit its 16-bit length.
    static bool encodeLoginsrv(const Loginsrv& record, const std::string& keyDirectory, ByteArray& out);

private:
    GameRes() = default;
    ~GameRes() override;

    static std::string pathFor(const std::string& name);
};
