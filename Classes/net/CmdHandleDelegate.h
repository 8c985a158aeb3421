#pragma once
// A receiver of the reply queue's commands. cmdHandle takes reply messages, notifyResponseState link
// failures; both return non-zero when they handled the command and 0 (the default) to pass it on.

class ByteArray;

class CmdHandleDelegate {
public:
    virtual ~CmdHandleDelegate() = default;

    // Join and leave the reply queue; either takes effect at the queue's next poll.
    virtual void IntoDealNetCommand();
    virtual void LeaveNetCommand();
    virtual int cmdHandle(ByteArray* message);
    virtual int notifyResponseState(ByteArray* message);

    // Set while registered; the queue offers nothing to an inactive delegate.
    bool active = false;
};
