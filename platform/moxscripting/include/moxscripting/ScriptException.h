#pragma once
// The exceptions of the scripting layer. The script engine turns them into script errors:
// a ParameterErrorException becomes an error named "ParameterError".

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"

#include "moxcore/Diagnostics.h"

#include <string>

namespace moxscripting {

class MOXSCRIPTING_API ScriptException : public moxcore::mox_exception {
public:
    explicit ScriptException(std::string const& inMessage = std::string()) : mox_exception(inMessage) {}
    ~ScriptException() override;
};

// A script argument that cannot be converted to the parameter's type (or is missing where
// the parameter has no default), or an argument an item refuses.
class MOXSCRIPTING_API ParameterErrorException : public ScriptException {
public:
    ParameterErrorException() = default;
    explicit ParameterErrorException(std::string const& inMessage) : ScriptException(inMessage) {}
    ~ParameterErrorException() override;
};

} // namespace moxscripting
