#pragma once
// Helpers for the suites of the script classes: checking a class's definition against its
// table of items, running script text in a context, a fixture with a context of its own,
// standing in for the scripting layer's creation of objects, and the hash the classes give
// their values written out apart from the library.

#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptException.h"
#include "moxscripting/ScriptTransferTypes.h"
#include "moxscripting/testing/ScriptTesting.h"
#include "moxscripting/utils/CreateScriptObject.h"

#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace moxtest {

using moxscripting::ScriptValueKind;

// Filled by position in braces, so reordering the fields changes what existing tables mean, and
// giving hasDefault that way requires giving className too.
struct ParameterRow {
    ScriptValueKind kind;
    std::string name;
    std::string className = "";
    // Only the presence of a default is compared, not its value.
    bool hasDefault = false;
};

// One item as a class's table gives it.
struct ItemRow {
    std::string name;
    // Matched as a whole number, so an extra bit fails as surely as a missing one.
    unsigned int flags;
    std::string description;
    ScriptValueKind result = ScriptValueKind::kNone;
    std::string resultClass = "";
    std::vector<ParameterRow> parameters = {};
};

// The definition has exactly these namespaces and items, in this order.
inline void ExpectDefinition(moxscripting::ScriptObjectDefinitionBase const& inDefinition, std::string const& inName,
                             std::string const& inDescription,
                             std::vector<std::pair<std::string, unsigned int>> const& inNamespaces,
                             std::vector<ItemRow> const& inItems) {
    EXPECT_EQ(inDefinition.GetName(), inName);
    EXPECT_EQ(inDefinition.GetDescription(), inDescription);
    auto const& namespaces = inDefinition.GetNamespaces();
    // The loop indexes both lists, so unequal sizes must stop here. ASSERT leaves only this
    // function; the calling test carries on.
    ASSERT_EQ(namespaces.size(), inNamespaces.size());
    for (std::size_t i = 0; i < namespaces.size(); ++i) {
        EXPECT_EQ(namespaces[i].name, inNamespaces[i].first) << "namespace " << i;
        EXPECT_EQ(namespaces[i].flags.Get(), inNamespaces[i].second) << "namespace " << i;
    }
    auto const& items = inDefinition.GetItems();
    ASSERT_EQ(items.size(), inItems.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto const& item = *items[i];
        auto const& row = inItems[i];
        SCOPED_TRACE("item " + std::to_string(i) + " " + row.name);
        EXPECT_EQ(item.GetName(), row.name);
        // The added message repeats the actual flags in hex, where bits are easier to read: 26
        // appears as 1a.
        EXPECT_EQ(item.GetFlags().Get(), row.flags) << std::hex << item.GetFlags().Get();
        EXPECT_EQ(item.GetDescription(), row.description);
        // Even an item whose row keeps the default kNone must supply a type object, since the next
        // checks dereference it.
        ASSERT_NE(item.GetResultType(), nullptr);
        EXPECT_EQ(item.GetResultType()->GetKind(), row.result);
        EXPECT_EQ(item.GetResultType()->GetClassName(), row.resultClass);
        auto const& parameters = item.GetParameterTypes();
        // A mismatch here also skips all later items.
        ASSERT_EQ(parameters.size(), row.parameters.size());
        for (std::size_t p = 0; p < parameters.size(); ++p) {
            EXPECT_EQ(parameters[p]->GetKind(), row.parameters[p].kind) << "parameter " << p;
            EXPECT_EQ(parameters[p]->GetName(), row.parameters[p].name) << "parameter " << p;
            EXPECT_EQ(parameters[p]->GetClassName(), row.parameters[p].className) << "parameter " << p;
            EXPECT_EQ(parameters[p]->HasDefault(), row.parameters[p].hasDefault) << "parameter " << p;
        }
    }
}

// Runs script text that must end without an error; its completion value.
inline std::any RunOk(moxscripting::IntrusivePtr<moxscripting::ScriptContext> const& inContext,
                      std::string const& inSource) {
    moxscripting::ScriptRunResult const result = inContext->Run(inSource, "test.js");
    EXPECT_TRUE(result.succeeded) << result.text << "\n" << result.stack;
    return result.value;
}

// Runs script text that must end with an uncaught error; the result.
inline moxscripting::ScriptRunResult RunFails(moxscripting::IntrusivePtr<moxscripting::ScriptContext> const& inContext,
                                              std::string const& inSource) {
    moxscripting::ScriptRunResult result = inContext->Run(inSource, "test.js");
    EXPECT_FALSE(result.succeeded) << "the script ran to its end";
    return result;
}

// A fixture whose tests share one new context.
class ScriptContextTest : public ::testing::Test {
protected:
    moxscripting::IntrusivePtr<moxscripting::ScriptContext> const context = moxscripting::testing::Engine::NewContext();
};

// While it lives, the scripting layer gives every creation of an object for native code the
// object last handed to it (none at first), in place of a new one: a layer that gives no
// object, an object of another class, or one that exists already.
class HandedObject {
public:
    HandedObject()
        : mPrevious(moxscripting::utils::SetCreateScriptObjectOverrideForTesting(
              [this](int, char const*) { return mHanded; })) {}
    ~HandedObject() { moxscripting::utils::SetCreateScriptObjectOverrideForTesting(std::move(mPrevious)); }
    HandedObject(HandedObject const&) = delete;
    HandedObject& operator=(HandedObject const&) = delete;

    void Hand(moxscripting::IntrusivePtr<moxscripting::ScriptObject> inObject) { mHanded = std::move(inObject); }

private:
    moxscripting::IntrusivePtr<moxscripting::ScriptObject> mHanded;
    moxscripting::utils::CreateScriptObjectOverride mPrevious;
};

// FNV-1a over the inByteCount low bytes of inValue, least significant first, written out
// byte by byte apart from the library's.
inline std::uint64_t Fnv1a(std::uint64_t inValue, int inByteCount) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (int byte = 0; byte < inByteCount; ++byte) hash = (hash ^ ((inValue >> (8 * byte)) & 0xFF)) * 0x100000001b3ull;
    return hash;
}

} // namespace moxtest

// Passes for exceptions derived from this type too. A comma outside parentheses in the statement
// would split it into two macro arguments.
#define EXPECT_PARAMETER_ERROR(STATEMENT_) EXPECT_THROW(STATEMENT_, moxscripting::ParameterErrorException)
