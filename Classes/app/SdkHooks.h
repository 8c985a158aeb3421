#pragma once
// Calls from the channel SDK's side of the game up into units built elsewhere: the start menu
// and the localised texts (the wait overlay goes through LinkHooks). Those units set the hooks when they exist; until then each has a
// harmless default, so the SDK flow works and can be observed on its own.

#include <functional>
#include <string>

namespace engine {
class Node;
}

struct SdkHooks {
    // GameMenu::request() on the running scene's root layer (the start menu sets it; any other
    // layer is ignored by it).
    std::function<void(engine::Node* rootLayer)> startMenuRequest = [](engine::Node*) {};
    // LocalizedString(key): the key itself while no strings are loaded.
    std::function<std::string(const std::string& key)> localizedText = [](const std::string& key) { return key; };

    static SdkHooks& instance() {
        static SdkHooks hooks;
        return hooks;
    }
    // Back to the defaults (tests).
    static void reset() { instance() = SdkHooks(); }
};
