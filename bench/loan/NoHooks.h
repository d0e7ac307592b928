#pragma once

#include "loan/arithmetic/Schedule.h"

// Hooks that do nothing but stop a run after `months` months. Defined in their
// own file so that no loop here can see through the virtual calls.
loan::ScheduleHooks& NoHooks(std::int64_t months);
