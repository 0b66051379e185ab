// Formatted output of the paragraph writer through the registered stdio table.
#pragma once

#include <cstdio>

#include "platform/printfargs.h"

// printf into the stream through the fprintf entry of the registered stdio table (the plain
// runtime fprintf while no table is registered); the entry's result, negative on a write error.
int OLI_Printf(FILE* sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
int OLI_Printf(FILE* sink, const char* format, A&&...) = delete;
