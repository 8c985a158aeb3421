#pragma once
// The application delegate: the one place where the seams between the layers are wired, display set-up
// and the first scene at launch, the daily reminders, and the sound rules of going to the background and
// coming back. Nothing here touches the network.

#include "engine/Application.h"
#include "engine/Geometry.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design size for a window: 480 points high on wider windows, 320 wide on taller ones.
    static engine::Size designSizeFor(float windowWidth, float windowHeight);
    static void registerDailyReminders();
    // Points every seam at the unit that implements it, installs the routing table and the scene
    // factories; a debug build logs what is left unset.
    static void wireSeams();
};
