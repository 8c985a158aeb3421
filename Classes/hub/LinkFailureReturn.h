#pragma once
// After a failed batch: the hub's sync off, the model's hub forgotten, and a new start menu in its
// reconnect mode in place of the running scene (the same way back as the server's push 9000). Nothing
// happens beyond the log when the start menu cannot be built.

#include "net/LinkFailureHandler.h"

class LinkFailureReturn : public LinkFailureHandler {
public:
    static LinkFailureReturn* instance();

    void onLinkFailure() override;
};
