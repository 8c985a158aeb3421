#include "app/LocalNotification.h"

#include "platform/AndroidLog.h"
#include "platform/JniHelper.h"

using namespace platform;

namespace {

const char* const kActivityClass = "com/Velmo/Kestrelplay/kavo/Norrin";

bool lookUp(JniMethodInfo& info, const char* method, const char* signature) {
    if (JniHelper::getStaticMethodInfo(info, kActivityClass, method, signature))
        return true;
    androidLogPrint(ANDROID_LOG_DEBUG, "log", "can't find method '%s'", method);
    return false;
}

} // namespace

// The minute and the key do not reach Java: the activity's method takes only the hour.
void LocalNotification(const std::string& text, int hour, int, int, const std::string&) {
    JniMethodInfo info;
    if (!lookUp(info, "showNotification", "(Ljava/lang/String;Ljava/lang/String;IIZ)V"))
        return;
    jstring jText = info.env->NewStringUTF(text.c_str());
    jstring jTitle = info.env->NewStringUTF("dear～");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jText, jTitle, hour, 1, true);
    info.env->DeleteLocalRef(jText);
    info.env->DeleteLocalRef(jTitle);
    info.env->DeleteLocalRef(info.classID);
}

void ClearLocalNotification(const std::string&) {
    JniMethodInfo info;
    if (!lookUp(info, "clearLocalNotification", "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
}

void ClearAllLocalNotification() {
    JniMethodInfo info;
    if (!lookUp(info, "clearAllLocalNotification", "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
}
