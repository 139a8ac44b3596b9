#pragma once
// The headers of the core layer and of every layer above it need C++17 or later. Each public
// header includes this one first, so that an older standard stops the compile at one clear
// error instead of many about C++17 features deep inside the headers.

#if !defined(__cplusplus) || __cplusplus < 201703L
#error "C++17 or later is required: compile with -std=c++17 (or -std=gnu++17, or a later standard)"
// No such file: the compile stops here, before the errors that the rest would give.
#include "C++17 or later is required (see the error above)"
#endif
