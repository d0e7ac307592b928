#pragma once

#include "loan/Errors.h"

#include <string>
#include <typeinfo>

// What `action` throws, as "<kind>: <message>", so a test states the kind and
// the message of an error in one comparison; "no error" when nothing is thrown.
template <typename Action> std::string FailureOf(Action&& action) {
    try {
        action();
    } catch (const loan::EConvertError& e) {
        return "EConvertError: " + e.Message();
    } catch (const loan::EInvalidOp& e) {
        return "EInvalidOp: " + e.Message();
    } catch (const loan::EOverflow& e) {
        return "EOverflow: " + e.Message();
    } catch (const loan::Exception& e) {
        return "Exception: " + e.Message();
    }
    return "no error";
}
