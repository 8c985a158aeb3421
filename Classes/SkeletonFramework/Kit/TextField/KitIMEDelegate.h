#pragma once
// What hears the soft keyboard come and go; KitIMEDispatcher calls these in order (will, did).

#include "engine/Geometry.h"

struct IMEKeyboardNotificationInfo {
    engine::Rect begin;
    engine::Rect end;
    float duration = 0;
};

class KitIMEDelegate {
public:
    virtual ~KitIMEDelegate() = default;
    virtual void keyboardWillShow(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo&) {}
};
