#pragma once
// Symbols of the library are hidden unless marked with MOXMEDIATYPES_API.
#define MOXMEDIATYPES_API __attribute__((visibility("default")))
