/*
 * Runs a handler and passes anything it throws to HandleEscapedError.
 */
#include "toolkit/Events.h"

#include "toolkit/Application.h"

void DispatchEvent(const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (...) {
        HandleEscapedError();
    }
}
