#pragma once
// Control and record of the channel SDK stand-in (KavoSdk.h), for tests and the host. Each
// operation answers with the next queued answer, else its default; answers reach the callback
// on the main thread at the next frame (through the engine's main-thread queue), never inside
// the call.
//
// Defaults: init 0, login 0 with session id "test-sid", logout 0, payment 0 (order id
// "test-order-N", the amount asked for), user centre 0, enter-UI 0, point top-up -701.

#include "platform/CallRecord.h"

#include <string>
#include <vector>

namespace platform {

enum class KavoSdkOp { Init, Login, Logout, Pay, UserCenter, EnterUI, PointCharge };

struct KavoSdkAnswer {
    int code = 0;
    std::string message;
    // Login: the session id a success sets.
    std::string sid;
    // Payment.
    std::string orderId;
    int payWayId = 0;
    std::string payWayName;
    // No callback at all (the SDK's screen stays open).
    bool silent = false;

    static KavoSdkAnswer withCode(int code, std::string message = {});
    static KavoSdkAnswer loginWith(int code, std::string sid, std::string message = {});
    static KavoSdkAnswer payWith(int code, std::string orderId, int payWayId, std::string payWayName);
    static KavoSdkAnswer none();
};

struct KavoFloatButton {
    bool created = false;
    bool visible = false;
    float x = 0;
    float y = 0;
};

class KavoSdkStub {
public:
    // The next `times` calls of the operation answer this.
    static void queueAnswer(KavoSdkOp op, const KavoSdkAnswer& answer, int times = 1);
    static void setDefaultAnswer(KavoSdkOp op, const KavoSdkAnswer& answer);

    // Events the player causes inside the SDK, delivered like answers. The floating-menu event
    // needs a created button; the logout event a registered logout callback.
    static void raiseFloatMenu(int code, const std::string& message);
    static void raiseLogout(int code, const std::string& message);

    // Every call in order, named as in KavoSdk ("initSDK", "login", "pay", ...).
    static std::vector<Call> calls();
    static std::vector<Call> calls(const std::string& name);
    static std::size_t count(const std::string& name);
    static std::vector<std::string> callNames();

    static bool initialised();
    static bool loggedIn();
    static std::string sid();
    static KavoFloatButton floatButton();

    // Records, scripts and SDK state back to the defaults; answers still queued are dropped.
    static void reset();
};

} // namespace platform
