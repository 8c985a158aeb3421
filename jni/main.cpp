// The Android entry points: the Java side loads the library, then the renderer's native init
// runs once per GL surface. The first init creates the application delegate and launches it.

#include "jni/main.h"

#include "app/launch/AppDelegate.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"

#include "platform/TalkingData.h"

#include <memory>

using namespace platform;

namespace {
std::unique_ptr<AppDelegate> g_delegate;
}

jint JNI_OnLoad(JavaVM* vm, void*) {
    JniHelper::setJavaVM(vm);
    TDGAJniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

void nativeInit(JNIEnv*, jobject, jint width, jint height) {
    engine::Director* director = engine::Director::getInstance();
    if (!g_delegate) {
        director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        g_delegate = std::make_unique<AppDelegate>();
        g_delegate->run();
        return;
    }
    // The GL context was recreated after the app came back. Our textures live in memory, so
    // only the notice remains: whoever draws with its own program rebuilds it.
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
}

AppDelegate* nativeDelegate() {
    return g_delegate.get();
}

void nativeShutdown() {
    g_delegate.reset();
}
