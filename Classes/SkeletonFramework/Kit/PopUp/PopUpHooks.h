#pragma once
// What the reconnect-or-quit popup (action kind 3) asks of the start menu: its reconnect and its way
// out, each given the running scene's root layer. The start menu sets reconnect when it exists; until
// then the left button only closes. Quitting defaults to finishGame(). Main thread only.

#include "app/SdkWrappers.h"

#include <functional>

namespace engine {
class Node;
}

struct PopUpHooks {
    std::function<void(engine::Node* rootLayer)> reconnect = [](engine::Node*) {};
    std::function<void(engine::Node* rootLayer)> exitGame = [](engine::Node*) { finishGame(); };

    static PopUpHooks& instance() {
        static PopUpHooks hooks;
        return hooks;
    }
    // Back to the defaults (tests).
    static void reset() { instance() = PopUpHooks(); }
};
