#pragma once
// The start menu as the channel SDK's init callback sees it: once the SDK is up, the running scene's root
// layer, when it is the start menu, starts its version request. Any other root layer is left alone.

class VersionRequester {
public:
    virtual ~VersionRequester() = default;
    virtual void request() = 0;
};
