#pragma once
// Symbol visibility of the core layer: everything is hidden unless marked.
#if defined(MOXCORE_BUILDING)
#define MOXCORE_API __attribute__((visibility("default")))
#else
#define MOXCORE_API __attribute__((visibility("default")))
#endif
