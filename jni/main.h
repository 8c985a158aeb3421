#pragma once
// Native entry points the app's Java side calls.

#include "platform/JniHelper.h"

class AppDelegate;

using platform::JavaVM;
using platform::jint;
using platform::JNIEnv;
using platform::jobject;

// Hands the VM to the JNI helpers; JNI version 1.4.
jint JNI_OnLoad(JavaVM* vm, void* reserved);
// The renderer's native init: the first call launches the game in a width x height window.
void nativeInit(JNIEnv* env, jobject thiz, jint width, jint height);

// The delegate the first init created (null before); the host ends it at exit.
AppDelegate* nativeDelegate();
void nativeShutdown();
