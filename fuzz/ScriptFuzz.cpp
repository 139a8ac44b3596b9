// Fuzzer-chosen calls on every registered script class and item, through the test facade:
// objects made by constructors, natively and as factory objects; items called on objects
// of their class, of other classes and on none; arguments of every kind, missing, extra,
// of the wrong class or null; and object creation that gives nothing or a foreign object.
// It walks the registry, so every class the library registers is covered.
//
// A refused call raises ParameterErrorException or an exception the item documents (the
// core null-pointer exception, boost::bad_rational); any other exception, a crash, a
// sanitizer report or a leak is a fault.

#include "moxcore/Diagnostics.h"
#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <boost/rational.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using namespace moxscripting;
using namespace moxscripting::testing;

namespace {

class Input {
public:
    Input(std::uint8_t const* inData, std::size_t inSize) : mData(inData), mSize(inSize) {}
    bool Empty() const { return mOffset >= mSize; }
    std::uint8_t Byte() { return mOffset < mSize ? mData[mOffset++] : 0; }
    template <typename T>
    T Raw() {
        T value{};
        std::size_t const count = std::min(sizeof(T), mSize - std::min(mSize, mOffset));
        if (count != 0) std::memcpy(&value, mData + mOffset, count);
        mOffset += count;
        return value;
    }
    std::size_t Pick(std::size_t inCount) { return inCount == 0 ? 0 : Raw<std::uint16_t>() % inCount; }

private:
    std::uint8_t const* mData;
    std::size_t mSize;
    std::size_t mOffset = 0;
};

double Number(Input& ioInput) {
    static double const kSpecial[] = {0.0,
                                      -0.0,
                                      1.0,
                                      -1.0,
                                      0.5,
                                      24.0,
                                      29.97,
                                      1e-9,
                                      1e300,
                                      -1e300,
                                      4294967295.0,
                                      4294967296.0,
                                      2147483648.0,
                                      9223372036854775808.0,
                                      -9223372036854775808.0,
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::denorm_min()};
    std::uint8_t const choice = ioInput.Byte();
    if (choice < 128) return kSpecial[choice % (sizeof kSpecial / sizeof kSpecial[0])];
    if (choice < 192) return static_cast<double>(static_cast<std::int16_t>(ioInput.Raw<std::uint16_t>()));
    return ioInput.Raw<double>();
}

UTF16String Text16(Input& ioInput) {
    UTF16String text;
    std::size_t const length = ioInput.Byte() % 9;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<wchar_t>(ioInput.Raw<std::uint16_t>()));
    return text;
}

UTF8String Text8(Input& ioInput) {
    UTF8String text;
    std::size_t const length = ioInput.Byte() % 9;
    for (std::size_t i = 0; i < length; ++i) text.push_back(ioInput.Byte());
    return text;
}

std::any Value(Input& ioInput, std::vector<IntrusivePtr<ScriptObject>> const& inPool, int inDepth) {
    switch (ioInput.Byte() % 13) {
    case 0:
        return std::any();
    case 1:
        return std::any(ioInput.Byte() % 2 == 0);
    case 2:
        return std::any(ioInput.Raw<int>());
    case 3:
        return std::any(ioInput.Raw<unsigned int>());
    case 4:
        return std::any(ioInput.Raw<std::int64_t>());
    case 5:
        return std::any(Number(ioInput));
    case 6:
        return std::any(static_cast<float>(Number(ioInput)));
    case 7:
        return std::any(Text16(ioInput));
    case 8:
        return std::any(Text8(ioInput));
    case 9:
        return std::any(inPool.empty() ? IntrusivePtr<ScriptObject>() : inPool[ioInput.Pick(inPool.size())]);
    case 10:
        return std::any(IntrusivePtr<ScriptObject>());
    case 11: {
        ScriptArray elements;
        std::size_t const count = inDepth > 0 ? 0 : ioInput.Byte() % 7;
        for (std::size_t i = 0; i < count; ++i) {
            elements.push_back(
                ioInput.Byte() % 8 == 0 ? nullptr : std::make_shared<std::any>(Value(ioInput, inPool, inDepth + 1)));
        }
        return std::any(std::move(elements));
    }
    default:
        return std::any(ScriptForeignValue{});
    }
}

ScriptArguments Arguments(Input& ioInput, std::vector<IntrusivePtr<ScriptObject>> const& inPool) {
    ScriptArguments arguments;
    std::size_t const count = ioInput.Byte() % 6;
    for (std::size_t i = 0; i < count; ++i) {
        arguments.push_back(ioInput.Byte() % 16 == 0 ? nullptr : std::make_shared<std::any>(Value(ioInput, inPool, 0)));
    }
    return arguments;
}

void Keep(std::vector<IntrusivePtr<ScriptObject>>& ioPool, std::any const& inValue) {
    auto const* const object = std::any_cast<IntrusivePtr<ScriptObject>>(&inValue);
    if (object == nullptr || !*object) return;
    if (ioPool.size() < 24) {
        ioPool.push_back(*object);
    } else {
        ioPool[ioPool.size() - 1] = *object;
    }
}

// One fuzzer-chosen step; the refusals an item may raise are caught.
void Step(Input& ioInput, IntrusivePtr<ScriptContext> const& inContext,
          std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> const& inDefinitions,
          std::vector<IntrusivePtr<ScriptObject>>& ioPool) {
    IntrusivePtr<ScriptObjectDefinitionBase> const& definition = inDefinitions[ioInput.Pick(inDefinitions.size())];
    try {
        switch (ioInput.Byte() % 4) {
        case 0: { // new, as a script does
            ScriptItemDefinitionBase const* const constructor =
                definition->FindItem(definition->GetName(), {kScriptItemKind_Constructor});
            if (constructor == nullptr) break;
            IntrusivePtr<ScriptObject> const object = definition->CreateInstance(inContext);
            Engine::Invoke(*constructor, object.get(), Arguments(ioInput, ioPool));
            Keep(ioPool, std::any(object));
            break;
        }
        case 1: // as native code makes one, or the class's factory object
            Keep(ioPool, std::any(ioInput.Byte() % 2 == 0 ? definition->CreateInstance(inContext)
                                                          : inContext->GetFactoryObject(definition)));
            break;
        default: { // an item of this class on some target
            auto const& items = definition->GetItems();
            if (items.empty()) break;
            ScriptItemDefinitionBase const& item = *items[ioInput.Pick(items.size())];
            ScriptObjectBase* target = nullptr;
            std::uint8_t const targetChoice = ioInput.Byte() % 4;
            IntrusivePtr<ScriptObject> const factory = inContext->GetFactoryObject(definition);
            if (targetChoice == 0) {
                target = factory.get();
            } else if (targetChoice != 3 && !ioPool.empty()) {
                target = ioPool[ioInput.Pick(ioPool.size())].get();
            }
            bool const setter = item.GetKind() == kScriptItemKind_ReadWriteProperty && ioInput.Byte() % 2 == 0;
            Keep(ioPool, Engine::Invoke(item, target, Arguments(ioInput, ioPool), setter));
            break;
        }
        }
    } catch (ParameterErrorException const&) {
    } catch (moxcore::NullPtrException const&) {
    } catch (boost::bad_rational const&) {}
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Failed preconditions are reported and the call goes on with its fallback: that is
    // documented behaviour, so reports are dropped.
    moxcore::SetAssertHook([](moxcore::AssertReport const&) { return false; });
    (void)moxmediatypes::scripting::FrameRateObject::GetClassname(); // keeps the library linked
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    static std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> const sDefinitions =
        ScriptDefinitions::GetInstance().GetObjectDefinitions();
    if (sDefinitions.empty()) return 0;
    Input input(inData, inSize);
    IntrusivePtr<ScriptContext> const context = ScriptContext::Create();
    std::vector<IntrusivePtr<ScriptObject>> pool;
    // Now and then object creation gives nothing, or an object of another class.
    std::uint8_t const creation = input.Byte() % 8;
    std::vector<IntrusivePtr<ScriptObject>> const* const poolAddress = &pool;
    if (creation == 1) {
        utils::SetCreateScriptObjectOverrideForTesting([](int, char const*) { return IntrusivePtr<ScriptObject>(); });
    } else if (creation == 2) {
        utils::SetCreateScriptObjectOverrideForTesting([poolAddress](int inHandle, char const* inClass) {
            return poolAddress->empty() ? utils::CreateScriptObjectWithoutOverride(inHandle, inClass)
                                        : poolAddress->front();
        });
    }
    for (int steps = 0; steps < 48 && !input.Empty(); ++steps) Step(input, context, sDefinitions, pool);
    utils::SetCreateScriptObjectOverrideForTesting(nullptr);
    return 0;
}
