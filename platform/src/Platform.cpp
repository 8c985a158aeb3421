/*
 * Resets the Java bridge, channel SDK, analytics and log stubs in turn, with no lock spanning all
 * four.
 */
#include "platform/Platform.h"

#include "platform/AndroidLog.h"
#include "platform/JavaBridge.h"
#include "platform/KavoSdkStub.h"
#include "platform/TalkingDataStub.h"

namespace platform {

void reset() {
    JavaBridge::reset();
    KavoSdkStub::reset();
    TalkingDataStub::reset();
    AndroidLog::clear();
}

} // namespace platform
