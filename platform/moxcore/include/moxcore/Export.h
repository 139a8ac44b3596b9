#pragma once
// Symbol visibility of the core layer: everything is hidden unless marked.
#define MOXCORE_API __attribute__((visibility("default")))
