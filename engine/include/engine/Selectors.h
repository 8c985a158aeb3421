#pragma once
// Member-function callback types used by the scheduler, actions, menus and notifications.
// A callback is a target object plus one of its member functions.

#include "engine/Object.h"

namespace engine {

class Node;

using SEL_SCHEDULE = void (Object::*)(float);
using SEL_CallFunc = void (Object::*)();
using SEL_CallFuncN = void (Object::*)(Node*);
using SEL_CallFuncND = void (Object::*)(Node*, void*);
using SEL_CallFuncO = void (Object::*)(Object*);
using SEL_MenuHandler = void (Object::*)(Object*);

} // namespace engine

#define schedule_selector(s) static_cast<engine::SEL_SCHEDULE>(&s)
#define callfunc_selector(s) static_cast<engine::SEL_CallFunc>(&s)
#define callfuncN_selector(s) static_cast<engine::SEL_CallFuncN>(&s)
#define callfuncND_selector(s) static_cast<engine::SEL_CallFuncND>(&s)
#define callfuncO_selector(s) static_cast<engine::SEL_CallFuncO>(&s)
#define menu_selector(s) static_cast<engine::SEL_MenuHandler>(&s)
