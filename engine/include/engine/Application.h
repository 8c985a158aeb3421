#pragma once
// The application the engine drives: launch, going to the background and coming back. The
// platform's entry points create one delegate and call run(); the host calls the life-cycle
// hooks as the phone's activity would.

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    // The delegate made by the entry point; null before one exists.
    static Application* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Launches once; the result of applicationDidFinishLaunching (false when already launched).
    bool run();
    bool isLaunched() const { return m_launched; }

private:
    bool m_launched = false;
};

} // namespace engine
