#pragma once
// The values of one script call: the argument list an item receives and the holder of its
// result. Every value travels as a std::any holding one of the value kinds below.
//
//   empty any           a missing argument (script undefined or null), or no result
//   bool                a script boolean
//   int, unsigned int,  numbers; the script engine hands every script number over as a
//   std::int64_t,       double, native code (and the test facade) may pass any of these
//   float, double
//   UTF16String,        text; the script engine hands text over as UTF-16
//   UTF8String
//   IntrusivePtr<ScriptObject>   a script object (null for none)
//   ScriptArray         a script array; each element is a value of this list
//   ScriptForeignValue  any other script value (a function, a plain object): no
//                       parameter type accepts it

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"

#include "moxcore/Memory.h"
#include "moxcore/RefCounted.h"
#include "moxcore/Strings.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace moxscripting {

using moxcore::UTF16String;
using moxcore::UTF8String;
template <typename T>
using IntrusivePtr = moxcore::utility::IntrusivePtr<T>;

class ScriptObject;

// The argument list: argument i is element i.
using ScriptArguments = std::vector<std::shared_ptr<std::any>, moxcore::STLAllocator<std::shared_ptr<std::any>>>;

struct UTF8StringHash {
    std::size_t operator()(UTF8String const& inText) const noexcept {
        return std::hash<std::string_view>()(
            std::string_view(reinterpret_cast<char const*>(inText.data()), inText.size()));
    }
};
// The result holder: results are stored under kScriptResultKey.
using ScriptVariant =
    std::unordered_map<UTF8String, std::shared_ptr<std::any>, UTF8StringHash, std::equal_to<UTF8String>,
                       moxcore::STLAllocator<std::pair<UTF8String const, std::shared_ptr<std::any>>>>;

// A script array.
using ScriptArray = std::vector<std::shared_ptr<std::any>>;
// A vector of integers, the native form of an array parameter.
using ScriptIntVector = std::vector<int, moxcore::STLAllocator<int>>;

// A script value that is none of the kinds above.
struct ScriptForeignValue {};

// The key under which a result is stored ("value").
MOXSCRIPTING_API UTF8String const& GetScriptResultKey();
// A new, empty result holder.
MOXSCRIPTING_API ScriptVariant CreateVariant();
// The result stored in the holder, or null when there is none (the returned any may be
// empty too).
MOXSCRIPTING_API std::any const* GetScriptResult(ScriptVariant const& inVariant) noexcept;
// Stores inValue as the result, reusing the holder's slot when nobody else holds it.
MOXSCRIPTING_API void StoreScriptResult(ScriptVariant& ioVariant, std::any&& inValue);

} // namespace moxscripting
