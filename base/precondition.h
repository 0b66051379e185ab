// Preconditions: what a function demands of its caller, checked where the check is cheap.
//
// A broken precondition is a bug of the caller, not a state of the input: a null record pointer
// where the function always needs one, an index past the end of a table. In debug builds and in
// the sanitizer build (KB_PRECONDITIONS is 1) the check writes
//     <file>:<line>: <function>: precondition failed: <condition>
// to standard error and aborts, so that the debugger or the sanitizer's stack shows the caller.
// In a release build (NDEBUG, KB_PRECONDITIONS is 0) nothing is checked and nothing changes:
//
//   KB_PRECONDITION(cond);     a statement; release: compiled, never evaluated.
//   KB_PRECONDITION_HELD(cond) an expression with the value of `cond`, for a guard that keeps its
//                              release behaviour:
//                                  if (!KB_PRECONDITION_HELD(oli != nullptr)) return -1;
//                              release: the same silent return as before; debug: abort.
//
// Where null or an empty range is a legal input ("no list: nothing printed"), write a plain `if`.
#pragma once

#include <cstdio>
#include <cstdlib>

#ifndef KB_PRECONDITIONS
#ifdef NDEBUG
#define KB_PRECONDITIONS 0
#else
#define KB_PRECONDITIONS 1
#endif
#endif

namespace kb_precondition {

[[noreturn]] inline void Failed(const char* condition, const char* file, int line, const char* function) noexcept {
    std::fprintf(stderr, "%s:%d: %s: precondition failed: %s\n", file, line, function, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace kb_precondition

#define KB_PRECONDITION(cond)                                                            \
    do {                                                                                 \
        if constexpr (KB_PRECONDITIONS) {                                                \
            if (!(cond)) ::kb_precondition::Failed(#cond, __FILE__, __LINE__, __func__); \
        }                                                                                \
    } while (false)

#define KB_PRECONDITION_HELD(cond) \
    (static_cast<bool>(cond) ||    \
     (KB_PRECONDITIONS ? (::kb_precondition::Failed(#cond, __FILE__, __LINE__, __func__), false) : false))
