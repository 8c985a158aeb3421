// The channel SDK's callbacks with arbitrary texts: the VIP information's JSON is parsed and logged
// field by field, and no text, however odd, ends the game or reaches past its terminator.
#include "InputScope.h"
#include "app/KavoSdkCallback.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    KavoSdkCallback::channelVipInfo_callback(0, text.c_str());
    KavoSdkCallback::logout_callback(1, text.c_str());
    KavoSdkCallback::userCenter_callback(1, text.c_str());
    KavoSdkCallback::enterUI_callback(0, text.c_str());
    KavoSdkCallback::uPointCharge_callback(-10, text.c_str());
    KavoSdkCallback::resetState();
    return 0;
}
