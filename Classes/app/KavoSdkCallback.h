#pragma once
// The channel SDK's callbacks into the game and the SDK state they keep (initialised, logged in,
// session id). SDK failures arrive as codes; each is logged and none is fatal. Main thread.

#include <string>

// The SDK's callbacks (main thread). Each logs its name, code and message first.
class KavoSdkCallback {
public:
    struct State {
        bool initialised = false;
        bool loggedIn = false;
        std::string sid;
        std::string lastMessage;
        int lastCode = -1;
        int initRetries = 0;
        bool channelVip = false;
    };
    // Failed inits after which no more are tried: at most 1 + kMaxInitRetries attempts.
    static constexpr int kMaxInitRetries = 9;

    static void init_callback(int code, const char* msg);
    static void login_callback(int code, const char* msg);
    static void logout_callback(int code, const char* msg);
    static void order_callback(int code, const char* orderId, float amount, int payWayId, const char* payWayName);
    static void userCenter_callback(int code, const char* msg);
    static void enterUI_callback(int code, const char* msg);
    static void floatMenu_callback(int code, const char* msg);
    static void uPointCharge_callback(int code, const char* msg);

    // Never handed to the SDK.
    static void exit_callback(int code, const char* msg);
    static void channelVip_callback(int code, bool isVip);
    static void channelVipInfo_callback(int code, const char* json);
    // 0 with the fixed session text when the two texts are equal, else -201.
    static int gameUserLogin(const char* userName, const char* password, std::string& sid);

    static const State& state();
    // Back to the start (tests).
    static void resetState();
};
