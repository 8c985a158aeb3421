#pragma once
// The channel's game SDK as its native interface offers it: init, login and logout, the session
// id, the floating button, the user centre and forum page, zone and role reports, payment and
// point top-up. Results come back only through the callbacks given, on the main thread at a
// later frame; a null callback means no answer. Null texts count as "". Nothing here fails.

#include <string>

namespace platform {

// (code, message) of init, login, logout, user centre, enter-UI, floating menu, point top-up.
using KavoCallback = void (*)(int code, const char* message);
// (code, order id, amount, pay way id, pay way name) of a payment.
using KavoPayCallback = void (*)(int code, const char* orderId, float amount, int payWayId, const char* payWayName);

// The game's settings for the SDK.
struct KavoSdkSettings {
    bool debugMode = false;
    int logLevel = 2;
    int cpId = 0;
    int gameId = 0;
    int serverId = 0;
    std::string serverName;
    bool enablePayHistory = true;
    bool enableLogout = false;
    int orientation = 0;
};

class KavoSdk {
public:
    static void setLogLevel(int level);
    static void setOrientation(int orientation);
    // Receives logouts, the game's and those the player starts inside the SDK's screens.
    static void setLogoutCallback(KavoCallback callback);
    // Recorded as (debug mode, log level, cp id, game id, server id, server name, pay history,
    // logout switch, callback). A callback is recorded as true when given, null when not.
    static void initSDK(const KavoSdkSettings& settings, KavoCallback callback);
    // On success the session id is set before the callback runs.
    static void login(KavoCallback callback);
    static void logout();
    // Empty until a login succeeds and after a logout.
    static std::string getSid();

    // The callback hears the player opening (-700) and closing (-701) the SDK's screens from it.
    static void createFloatButton(KavoCallback callback);
    static void showFloatButton(float x, float y, bool visible);
    static void hideFloatButton();
    static void destroyFloatButton();

    static void enterUserCenter(KavoCallback callback);
    // name "bbs": the forum page.
    static void enterUI(const char* name, KavoCallback callback);
    static void notifyZone(const char* zoneName, const char* roleId, const char* roleName);
    static void submitExtendData(const char* key, const char* data);
    static void pay(bool allowContinuousPay, float amount, int serverId, const char* roleId, const char* roleName,
                    const char* roleGrade, const char* customInfo, const char* notifyUrl, const char* transactionNumber,
                    KavoPayCallback callback);
    static void uPointCharge(int serverId, KavoCallback callback);
};

} // namespace platform
