#pragma once
// The soft keyboard: opened for one text field at a time, its show and hide reports sent to every
// registered delegate. Delegates are not owned; each removes itself before it goes away.

#include "SkeletonFramework/Kit/TextField/KitIMEDelegate.h"

#include <vector>

class KitTextField;

class KitIMEDispatcher {
public:
    static KitIMEDispatcher* getInstance();

    void addDelegate(KitIMEDelegate* delegate);
    void removeDelegate(KitIMEDelegate* delegate);
    bool hasDelegate(const KitIMEDelegate* delegate) const;

    // Reports will-show and did-show unless the keyboard is already up.
    void openKeyboard(KitTextField* field);
    // Reports will-hide and did-hide when the keyboard is up.
    void closeKeyboard();
    bool isKeyboardOpen() const { return m_open; }
    KitTextField* getAttachedField() const { return m_field; }
    // Forgets a field that goes away while attached.
    void forgetField(const KitTextField* field);

private:
    template <class F> void report(F call);

    std::vector<KitIMEDelegate*> m_delegates;
    KitTextField* m_field = nullptr;
    bool m_open = false;
};
