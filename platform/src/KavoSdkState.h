#pragma once
// Shared state of the channel SDK stand-in (KavoSdk.cpp, KavoSdkStub.cpp), guarded by `mutex`.

#include "platform/KavoSdk.h"
#include "platform/KavoSdkStub.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace platform::detail {

struct KavoSdkState {
    std::mutex mutex;
    CallLog log;
    std::map<KavoSdkOp, KavoSdkAnswer> defaults;
    std::map<KavoSdkOp, std::deque<KavoSdkAnswer>> queued;
    // Bumped by reset so answers already handed to the main thread are dropped.
    unsigned generation = 0;
    bool initialised = false;
    bool loggedIn = false;
    std::string sid;
    KavoCallback logoutCallback = nullptr;
    KavoCallback floatCallback = nullptr;
    KavoFloatButton button;
    int payCount = 0;

    static KavoSdkState& get();
    void resetDefaults();
    // The next answer for op (queued first, then the default). Needs the lock held.
    KavoSdkAnswer next(KavoSdkOp op);
    // Runs fn on the main thread at the next frame unless a reset came in between.
    void deliver(std::function<void()> fn);
};

} // namespace platform::detail
