/*
 * Keeps the current Application in g_application, set by the constructor, and lets run() launch
 * each instance once.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application)
        log("engine: a second application delegate replaces the first; hint: create one per process");
    g_application = this;
}

Application::~Application() {
    // A replaced instance that dies later must not clear its successor's pointer.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::sharedApplication() {
    return g_application;
}

bool Application::run() {
    if (m_launched) {
        log("engine: Application::run called twice; hint: launch happens once per process");
        return false;
    }
    // Set before the callback, so a nested run() returns false.
    m_launched = true;
    return applicationDidFinishLaunching();
}

} // namespace engine
