// Arguments of the printf-like calls of the system (Print_to_File, Write_OLI_Text and kin).
//
// A C variadic "..." takes scalars and pointers only: a class object handed to it (a
// std::string, a std::string_view, a "..."_cp text) is read as garbage or "(null)" by the
// formatting. Every printf-like function therefore has a deleted twin that takes over any call
// with a class argument, so such a call does not compile:
//
//     int Print_to_File(FILE* file, const char* format, ...);
//     template <class... A> requires printfargs::Has_Class_Argument<A...>
//     int Print_to_File(FILE* file, const char* format, A&&...) = delete;
//
// Pass text as const char* (.c_str(), .data() of a terminated buffer). Header-only, so that the
// platform layer below the base library can use it too.
#pragma once

#include <type_traits>

namespace printfargs {

// True when some argument is not a scalar after decay (arrays and functions become pointers).
template <class... A>
concept Has_Class_Argument = (!std::is_scalar_v<std::decay_t<A>> || ...);

}  // namespace printfargs
