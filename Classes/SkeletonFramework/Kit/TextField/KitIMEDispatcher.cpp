#include "SkeletonFramework/Kit/TextField/KitIMEDispatcher.h"

#include <algorithm>

KitIMEDispatcher* KitIMEDispatcher::getInstance() {
    static KitIMEDispatcher instance;
    return &instance;
}

void KitIMEDispatcher::addDelegate(KitIMEDelegate* delegate) {
    if (delegate && !hasDelegate(delegate))
        m_delegates.push_back(delegate);
}

void KitIMEDispatcher::removeDelegate(KitIMEDelegate* delegate) {
    std::erase(m_delegates, delegate);
}

bool KitIMEDispatcher::hasDelegate(const KitIMEDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

template <class F> void KitIMEDispatcher::report(F call) {
    IMEKeyboardNotificationInfo info;
    // A copy: a delegate may remove itself while hearing the report.
    const std::vector<KitIMEDelegate*> delegates = m_delegates;
    for (KitIMEDelegate* delegate : delegates) {
        if (hasDelegate(delegate))
            call(delegate, info);
    }
}

void KitIMEDispatcher::openKeyboard(KitTextField* field) {
    m_field = field;
    if (m_open)
        return;
    m_open = true;
    report([](KitIMEDelegate* d, IMEKeyboardNotificationInfo& info) { d->keyboardWillShow(info); });
    report([](KitIMEDelegate* d, IMEKeyboardNotificationInfo& info) { d->keyboardDidShow(info); });
}

void KitIMEDispatcher::closeKeyboard() {
    m_field = nullptr;
    if (!m_open)
        return;
    m_open = false;
    report([](KitIMEDelegate* d, IMEKeyboardNotificationInfo& info) { d->keyboardWillHide(info); });
    report([](KitIMEDelegate* d, IMEKeyboardNotificationInfo& info) { d->keyboardDidHide(info); });
}

void KitIMEDispatcher::forgetField(const KitTextField* field) {
    if (m_field == field)
        m_field = nullptr;
}
