#pragma once
// Symbol visibility of the scripting layer: everything is hidden unless marked. The class
// templates that the library instantiates carry the mark too, so that their virtual tables
// and type identities are shared across the libraries that use them.
#include "moxcore/LanguageCheck.h"

#define MOXSCRIPTING_API __attribute__((visibility("default")))
