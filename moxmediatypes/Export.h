#pragma once
// Symbols of the library are hidden unless marked with MOXMEDIATYPES_API.
#include "moxcore/LanguageCheck.h"

#define MOXMEDIATYPES_API __attribute__((visibility("default")))
