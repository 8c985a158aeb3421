/*
 * Registers the delegate's own address with the shared NetService; the default handlers decline,
 * so a subclass overrides what it handles.
 */
#include "net/CmdHandleDelegate.h"

#include "net/NetService.h"

void CmdHandleDelegate::IntoDealNetCommand() {
    NetService::Instance()->addDelegate(this);
}

void CmdHandleDelegate::LeaveNetCommand() {
    NetService::Instance()->removeDelegate(this);
}

int CmdHandleDelegate::cmdHandle(ByteArray*) {
    return 0;
}

int CmdHandleDelegate::notifyResponseState(ByteArray*) {
    return 0;
}
