#pragma once
// What the game above the link does after a failed batch (a transport error or a status other than 200),
// once the wait overlay is gone: the entry flow turns the hub's sync off, forgets the hub and returns to
// the start menu in its reconnect mode. Registered at launch. Main thread only.

#include "net/Seam.h"

class LinkFailureHandler {
public:
    virtual ~LinkFailureHandler() = default;
    virtual void onLinkFailure() = 0;
};

using LinkFailureSeam = Seam<LinkFailureHandler>;
