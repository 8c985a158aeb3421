/*
 * One shared, stateless handler that answers a link failure with leaveForStartMenu.
 */
#include "hub/LinkFailureReturn.h"

#include "hub/ReplyActions.h"

LinkFailureReturn* LinkFailureReturn::instance() {
    static LinkFailureReturn handler;
    return &handler;
}

void LinkFailureReturn::onLinkFailure() {
    reply_actions::leaveForStartMenu();
}
