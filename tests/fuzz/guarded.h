// Runs a reader on fuzzed input where a stop with a user message is an
// expected answer: the message is swallowed, anything else escapes and is
// reported by the fuzzer.
#pragma once

#include "core/text/user_error.h"

template <typename F>
void guarded(F&& f) {
    try {
        f();
    } catch (const revalor::UserError&) {
    }
}
