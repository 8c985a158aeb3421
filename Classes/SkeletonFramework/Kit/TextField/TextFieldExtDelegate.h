#pragma once
// What a TextFieldExt reports: editing ended (empty, then always), and the keyboard's moves.

#include "SkeletonFramework/Kit/TextField/KitIMEDelegate.h"

class TextFieldExt;

class TextFieldExtDelegate {
public:
    virtual ~TextFieldExtDelegate() = default;
    virtual void textFieldExtEmptied(TextFieldExt*) {}
    virtual void textFieldExtDetached(TextFieldExt*) {}
    virtual void textFieldExtKeyboardWillShow(TextFieldExt*, IMEKeyboardNotificationInfo&) {}
    virtual void textFieldExtKeyboardDidShow(TextFieldExt*, IMEKeyboardNotificationInfo&) {}
    virtual void textFieldExtKeyboardWillHide(TextFieldExt*, IMEKeyboardNotificationInfo&) {}
    virtual void textFieldExtKeyboardDidHide(TextFieldExt*, IMEKeyboardNotificationInfo&) {}
};
