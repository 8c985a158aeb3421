#pragma once
// The start menu as the network-error popup sees it: its left button reconnects, its right button quits.
// The popup queue finds it as the running scene's root layer; any other root layer ignores both buttons.

class ReconnectPrompt {
public:
    virtual ~ReconnectPrompt() = default;
    virtual void reconnect() = 0;
    virtual void exitGame() = 0;
};
