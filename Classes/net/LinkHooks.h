#pragma once
// What a link failure asks of the screens above the link: the wait overlay, the hub and the scene
// manager set these when they exist. Each defaults to doing nothing (hubPresent answers false), so the
// link works on its own. Main thread only.

#include <functional>

struct LinkHooks {
    // GameGc::show(actionId): the wait overlay for the reply with this action ID.
    std::function<void(int actionId)> showWaitOverlay = [](int) {};
    // Removes the wait overlay whatever it waits for.
    std::function<void()> dismissWaitOverlay = [] {};
    // Whether the client model holds a hub.
    std::function<bool()> hubPresent = [] { return false; };
    // Turns the hub's periodic sync off and clears the model's pointer to the hub.
    std::function<void()> stopHubSync = [] {};
    // Replaces the running scene with the start menu in its reconnect mode.
    std::function<void()> returnToStartMenuReconnect = [] {};

    static LinkHooks& instance() {
        static LinkHooks hooks;
        return hooks;
    }
    // Back to doing nothing (tests).
    static void reset() { instance() = LinkHooks(); }
};
