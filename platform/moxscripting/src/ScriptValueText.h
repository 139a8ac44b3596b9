#pragma once
// How the scripting layer's refusals name an argument and a value, shared by the converters
// (their ParameterErrorException texts) and the script engine (the texts a script sees).
// Internal to the scripting layer.

#include "moxscripting/ScriptValues.h"

#include <any>
#include <cstddef>
#include <string>

namespace moxscripting::detail {

// "argument <index>", and " (<name>)" when the parameter has a name.
std::string ArgumentText(std::size_t inIndex, std::string const& inName);
// What a value is, for messages: "nothing", "a boolean", "a number", "text", "a script
// object", "an array" or "another kind of value".
char const* DescribeValue(std::any const& inValue) noexcept;
// The reason an object parameter gives for a value that is no script object (followed by
// ", got " and what the value is).
inline constexpr char const* kExpectedScriptObject = "expected a script object";

} // namespace moxscripting::detail
