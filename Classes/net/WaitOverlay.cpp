/*
 * Free functions that read the WaitOverlaySeam slot on each call, so a newly registered overlay
 * takes effect at once.
 */
#include "net/WaitOverlay.h"

void showWaitOverlay(int actionId) {
    if (WaitOverlay* overlay = WaitOverlaySeam::get())
        overlay->show(actionId);
}

void dismissWaitOverlay(int actionId) {
    if (WaitOverlay* overlay = WaitOverlaySeam::get())
        overlay->disappear(actionId);
}

void dismissAnyWaitOverlay() {
    if (WaitOverlay* overlay = WaitOverlaySeam::get())
        overlay->dismiss();
}
