#pragma once
// The wait overlay as the link and the model see it: shown before a request, dismissed by the reply it
// waits for. GameGc implements it; the application delegate registers it. Unregistered, the calls do
// nothing. Main thread only.

#include "net/Seam.h"

class WaitOverlay {
public:
    virtual ~WaitOverlay() = default;

    // Shows the overlay for the reply with this action ID.
    virtual void show(int actionId) = 0;
    // Removes it when it waits for this action ID; another ID is ignored.
    virtual void disappear(int actionId) = 0;
    // Removes it whatever it waits for.
    virtual void dismiss() = 0;
};

using WaitOverlaySeam = Seam<WaitOverlay>;

void showWaitOverlay(int actionId);
void dismissWaitOverlay(int actionId);
void dismissAnyWaitOverlay();
