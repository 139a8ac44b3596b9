// The script-binding framework: registration, definitions, flag words, item calls,
// argument conversion, creation and casting, through the test facade.
#include "AssertCapture.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxtest::ProbeObject;

namespace {

// The thread option that the registrations made in this file pass along.
constexpr unsigned int kThread = kItemThreadOption_ContextThread;

// A class whose DefineObject throws after registering one item.
class ThrowingObject : public ScriptObject {
public:
    ThrowingObject() : ScriptObject(GetClassname()) {}
    static char const* GetClassname() { return "Throwing"; }
    static char const* GetDescription() { return "Throws while it is defined"; }
    static void DefineObject() {
        // This item is in the definition before the exception leaves. The test for a throwing
        // DefineObject expects it to still be there afterwards.
        definition::RegisterPropertyReadonly("before", PropertyType<int>(), &ThrowingObject::Get,
                                             kScriptObjectPropertyModifier_Instance, kThread, "Registered first",
                                             kScriptItemFlag_None);
        // The text becomes the message of the assert report, and the test compares it word for
        // word.
        throw std::runtime_error("definition failed");
    }
    int Get() const { return 1; }
};

// A class whose DefineObject throws what is no std::exception.
class IntThrowingObject : public ScriptObject {
public:
    IntThrowingObject() : ScriptObject(GetClassname()) {}
    static char const* GetClassname() { return "IntThrowing"; }
    static char const* GetDescription() { return "Throws an int while it is defined"; }
    // An int matches no handler for std::exception, so this one takes another way than the
    // runtime_error of ThrowingObject: it leaves DefineObject of the definition and is dealt with
    // by the registry.
    static void DefineObject() { throw 5; }
};

// A class that receives a component group at registration.
class HostObject : public ScriptObject {
public:
    HostObject() : ScriptObject(GetClassname()) {}
    static char const* GetClassname() { return "ComponentHost"; }
    static char const* GetDescription() { return "Has a component"; }
    // The null name is deliberate input: a test expects the namespace to be stored with an empty
    // name.
    static void DefineObject() { definition::SetNamespace<HostObject>(nullptr, 0); }
};

// The component group is added at load, after the registrars above and before the
// registrations run (on first use).
struct ComponentGroupInstaller {
    ComponentGroupInstaller() {
        IntrusivePtr<ScriptObjectDefinitionBase> const component(
            new definition::ScriptObjectDefinition<moxtest::PlainObject>("PlainComponent", "A component"));
        // The group is filed under the typeid name of the host class, not under its script name
        // "ComponentHost". The key has to come from the same C++ type that the registrar below
        // registers.
        ScriptDefinitions::GetInstance().AddScriptComponentGroupDefinition(typeid(HostObject).name(), component);
    }
};
// Objects at namespace scope in one source file are initialised from top to bottom, so these three
// classes register in this order. IntThrowing has to stay ahead of ComponentHost: a test reads the
// presence of ComponentHost as proof that registrations after a throwing one still run.
factory::ScriptObjectDefinitionRegistrar const sThrowingRegistrar(
    new factory::ScriptObjectDefinitionInitiator<ThrowingObject>());
factory::ScriptObjectDefinitionRegistrar const sIntThrowingRegistrar(
    new factory::ScriptObjectDefinitionInitiator<IntThrowingObject>());
factory::ScriptObjectDefinitionRegistrar const sHostRegistrar(
    new factory::ScriptObjectDefinitionInitiator<HostObject>());
ComponentGroupInstaller const sComponentGroup;

// Builds the probe through its script constructor, so the argument is converted and the
// initialiser runs. The constructor's second parameter is left out and takes its default.
IntrusivePtr<ScriptObject> NewProbe(IntrusivePtr<ScriptContext> const& inContext, int inFirst = 1) {
    return Engine::Construct(inContext, "Probe", Args(inFirst));
}

// Looks an item up by its script name. An unknown name ends the test with an exception carrying
// that name, where returning a reference through the null pointer would be undefined behaviour.
ScriptItemDefinitionBase const& ProbeItem(char const* inName) {
    ScriptItemDefinitionBase const* const item = Engine::Definition("Probe")->FindItem(inName);
    if (item == nullptr) throw std::logic_error(inName);
    return *item;
}

} // namespace

// ---- Definitions and flag words -------------------------------------------------------------

TEST(ScriptFramework, ProbeDefinitionHasEveryItemKindWithItsFlagWord) {
    using K = ScriptValueKind;
    // clang-format off
    moxtest::ExpectDefinition(
        *Engine::Definition("Probe"), "Probe", "A class with an item of every kind",
        {{"moxtest", 0}, {"Probe", 0x10000}},
        {
            {"Probe", 0x80, "Constructs a probe", K::kBool, "", {{K::kInt, "first"}, {K::kUnsigned, "second", "", true}}},
            {"number", 0x80001, "The number", K::kInt},
            {"instances", 0x80041, "Probes alive", K::kInt},
            {"ratio", 0x80002, "A ratio, not negative", K::kDouble, "", {{K::kDouble, ""}}},
            {"count", 0x80002, "A count", K::kUnsigned, "", {{K::kUnsigned, ""}}},
            {"ticks", 0x80002, "A 64-bit count", K::kInt64, "", {{K::kInt64, ""}}},
            {"gain", 0x80002, "A float", K::kFloat, "", {{K::kFloat, ""}}},
            {"label", 0x80002, "UTF-16 text", K::kUTF16String, "", {{K::kUTF16String, ""}}},
            {"tag", 0x80002, "UTF-8 text", K::kUTF8String, "", {{K::kUTF8String, ""}}},
            {"sum", 0x80004, "Adds three numbers", K::kInt, "", {{K::kInt, "a"}, {K::kInt, "b"}, {K::kInt, "c"}}},
            {"total", 0x80004, "Adds an array of numbers", K::kInt, "", {{K::kIntVector, "values"}}},
            {"echo", 0x80004, "Gives its argument back", K::kObject, "Probe", {{K::kObject, "object", "Probe"}}},
            {"make", 0x80044, "A new probe", K::kObject, "Probe", {{K::kInt, "number"}}},
            {"child", 0x80004, "The child probe", K::kObject, "Probe"},
            {"lockChild", 0x80004, "Locks or unlocks the child", K::kBool, "", {{K::kInt, "lock"}}},
            {"fail", 0x80004, "Throws an exception of a kind", K::kBool, "", {{K::kInt, "kind"}}},
            {"resize", 0x80004, "Changes the number of elements", K::kBool, "", {{K::kInt, "length"}}},
            {"ANSWER", 0x141, "An int constant", K::kInt},
            {"BIG", 0x141, "An unsigned constant", K::kUnsigned},
            {"NAME", 0x141, "A text constant", K::kUTF8String},
            {"length", 0x82001, "Number of elements", K::kInt},
            {".index", 0x84001, "An element", K::kInt},
        });
    // clang-format on
}

// The word is put together from the kind, the modifier and two flag arguments. The last two
// booleans say whether the modifier and the 0x80000 bit go in.
TEST(ScriptFramework, FlagWordKeepsEachPartInItsBits) {
    using definition::detail::BuildFlagWord;
    // Both booleans are set, so every part shows: 0x4 for the method kind, modifier 1 moved up six
    // bits to 0x40, and 0x80000 give 0x80044.
    EXPECT_EQ(BuildFlagWord(kScriptItemKind_Method, 1, 0x80000, 0, true, true), 0x80044u);
    // The last boolean is false, so 0x80000 is dropped although it was passed. What stays is 0x101
    // for the constant kind and 0x40 for the modifier, together 0x141.
    EXPECT_EQ(BuildFlagWord(kScriptItemKind_Constant, 1, 0x80000, 0, true, false), 0x141u);
    // Here the modifier is the part left out: 0x80000 and 0x2001 for the length kind give 0x82001,
    // without the 0x40 that modifier 1 would add.
    EXPECT_EQ(BuildFlagWord(kScriptItemKind_CollectionLength, 1, 0x80000, 0, false, true), 0x82001u);
    EXPECT_EQ(BuildFlagWord(kScriptItemKind_CollectionIndex, 0, 0x80000, 0, false, true), 0x84001u);
    // A constructor keeps neither part and is the bare 0x80. That is also the bit a modifier of 2
    // would reach when moved up six places, which is why the next check expects the modifier to be
    // masked.
    EXPECT_EQ(BuildFlagWord(kScriptItemKind_Constructor, 1, 0x80000, 0, false, false), 0x80u);
    // Only the parts' own bits: a modifier of 2 must not turn a property into a constructor.
    EXPECT_EQ(BuildFlagWord(kScriptItemKind_ReadOnlyProperty, 2, 0, 0, true, true), 0x1u);
    // With all bits set in both flag arguments, just 0x5E0000 gets through. None of the lower
    // bits, which hold kind and modifier, can be changed by them.
    EXPECT_EQ(BuildFlagWord(kScriptItemKind_ReadOnlyProperty, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, true, true), 0x5E0001u);
}

TEST(ScriptFramework, ConstantValueIsFixedAtRegistrationAndHasNoCallback) {
    // A constant carries its value in the definition itself, so it can be read without an object
    // or a context.
    ScriptItemDefinitionBase const& answer = ProbeItem("ANSWER");
    ASSERT_NE(answer.GetConstantValue(), nullptr);
    EXPECT_EQ(std::any_cast<int>(*GetScriptResult(*answer.GetConstantValue())), 42);
    // 4000000000 is above the largest int (2147483647) but fits an unsigned int. It would come out
    // negative if the constant passed through a signed 32-bit value on its way.
    EXPECT_EQ(AsInt64(Engine::Constant("Probe", "BIG")), 4000000000);
    EXPECT_EQ(AsString(Engine::Constant("Probe", "NAME")), "probe");
    // An item that is read through a getter has no constant value, and null is how callers tell
    // the two apart.
    EXPECT_EQ(ProbeItem("number").GetConstantValue(), nullptr);
    // No callback: the result holder is left as it was.
    auto const context = Engine::NewContext();
    // The holder starts with 7, a value no constant of the probe has, so a getter that stored
    // anything, even an empty value, would show up below.
    ScriptVariant result = CreateVariant();
    StoreScriptResult(result, std::any(7));
    answer.InvokeGetter(nullptr, &result, NewProbe(context).get());
    EXPECT_EQ(std::any_cast<int>(*GetScriptResult(result)), 7);
}

// ---- Registration -----------------------------------------------------------------------------

TEST(ScriptFramework, RegistrationOutsideDefineObjectReportsAndRegistersNothing) {
    // The counts are taken from the shared Probe definition, which other tests compare item by
    // item. An item that slipped in here would break them too.
    std::size_t const before = Engine::Definition("Probe")->GetItems().size();
    moxtest::AssertCapture capture;
    // No definition is current at this point, because that is the case just while a DefineObject
    // or a ScriptDefinitionContext is running.
    definition::RegisterMethod("late", PropertyType<int>(), &ProbeObject::GetNumber,
                               kScriptObjectPropertyModifier_Instance, kThread, "Too late", kScriptItemFlag_None);
    // The second call has its own check, so two reports are expected, each naming the function
    // that was called.
    definition::SetNamespace<ProbeObject>("late", 0);
    ASSERT_EQ(capture.Count(), 2u);
    auto const report = capture.Reports()[0];
    // The file in a report is the module path without an extension, and the condition below is the
    // source text of the failed check. Renaming the variable in that check changes the expected
    // string.
    EXPECT_EQ(report.file, "moxscripting/definition/ScriptObjectDefinitionUtils");
    EXPECT_EQ(report.function, "moxscripting::definition::RegisterMethod");
    EXPECT_EQ(report.condition, "curObjectDef != nullptr");
    EXPECT_EQ(report.message, "");
    EXPECT_EQ(capture.Reports()[1].function, "moxscripting::definition::SetNamespace");
    EXPECT_EQ(Engine::Definition("Probe")->GetItems().size(), before);
    // The two namespaces are those the class got in its own DefineObject, "moxtest" and "Probe";
    // "late" was not added.
    EXPECT_EQ(Engine::Definition("Probe")->GetNamespaces().size(), 2u);
}

// The registration functions take the class from the member pointer and compare it with the
// definition that is current. A mismatch is handled like having no current definition at all: the
// same condition is reported and the call does nothing.
TEST(ScriptFramework, RegistrationForAnotherClassThanTheCurrentOneRegistersNothing) {
    IntrusivePtr<ScriptObjectDefinitionBase> const plain = Engine::Definition("Plain");
    std::size_t const before = plain->GetItems().size();
    moxtest::AssertCapture capture;
    {
        // Makes Plain the current definition for this block. The member pointer below belongs to
        // ProbeObject, so the two disagree.
        ScriptDefinitionContext const context(plain);
        definition::RegisterPropertyReadonly("number", PropertyType<int>(), &ProbeObject::GetNumber,
                                             kScriptObjectPropertyModifier_Instance, kThread, "Wrong class",
                                             kScriptItemFlag_None);
    }
    EXPECT_TRUE(capture.Contains("curObjectDef != nullptr"));
    EXPECT_EQ(plain->GetItems().size(), before);
    // The end of the block took the context away again. Were Plain still current, later
    // registrations could land in it.
    EXPECT_EQ(ScriptObjectDefinitionBase::sCurrent, nullptr);
}

TEST(ScriptFramework, DefineObjectThatThrowsIsReportedAndTheClassKeepsItsItems) {
    // The registration ran on first use; its report went to the default hook. Run the
    // definition again to see the report.
    IntrusivePtr<ScriptObjectDefinitionBase> const throwing = Engine::Definition("Throwing");
    ASSERT_TRUE(throwing);
    // One item and no more: "before" went in ahead of the exception, and the class stays
    // registered with it.
    ASSERT_EQ(throwing->GetItems().size(), 1u);
    EXPECT_EQ(throwing->GetItems()[0]->GetName(), "before");
    // A second definition object of the same class, held by this test alone. Running it leaves the
    // registered definition as it is.
    IntrusivePtr<ScriptObjectDefinitionBase> const again(
        new definition::ScriptObjectDefinition<ThrowingObject>("Throwing", "again"));
    moxtest::AssertCapture capture;
    // The std::exception is caught inside this call, so nothing reaches the test; the exception's
    // text arrives through the report.
    again->DefineObject();
    ASSERT_EQ(capture.Count(), 1u);
    auto const report = capture.Reports()[0];
    EXPECT_EQ(report.file, "moxscripting/definition/ScriptObjectDefinition");
    // The class name in the report is spelled with "class" and the anonymous namespace, as a fixed
    // form the framework produces. Moving ThrowingObject to another namespace changes this string.
    EXPECT_EQ(report.function, "moxscripting::definition::ScriptObjectDefinition<class (anonymous "
                               "namespace)::ThrowingObject>::DefineObject");
    EXPECT_EQ(report.condition, "false");
    EXPECT_EQ(report.message, "definition failed");
    EXPECT_EQ(again->GetItems().size(), 1u);
    // The current definition is reset on the failing path as well, so a class that throws does not
    // stay open for registrations.
    EXPECT_EQ(ScriptObjectDefinitionBase::sCurrent, nullptr);
}

TEST(ScriptFramework, ARegistrationThatThrowsSomethingElseIsDroppedAndTheNextOnesRun) {
    // The exception passes out of DefineObject and the registration; the registry reports
    // it and runs the registrations after it.
    EXPECT_FALSE(ScriptDefinitions::GetInstance().GetObjectDefinition("IntThrowing"));
    // ComponentHost comes after IntThrowing in load order, so finding it shows that the exception
    // cost the registry one class and not the rest.
    EXPECT_TRUE(ScriptDefinitions::GetInstance().GetObjectDefinition("ComponentHost"));
    IntrusivePtr<ScriptObjectDefinitionBase> const again(
        new definition::ScriptObjectDefinition<IntThrowingObject>("IntThrowing", "again"));
    // Called directly, without the registry around it, the int reaches the caller unchanged.
    EXPECT_THROW(again->DefineObject(), int);
    // The reset happens while the exception passes through, so it does not depend on DefineObject
    // returning normally.
    EXPECT_EQ(ScriptObjectDefinitionBase::sCurrent, nullptr);
}

TEST(ScriptFramework, DefineComponentReportsAndDoesNothing) {
    IntrusivePtr<ScriptObjectDefinitionBase> const probe = Engine::Definition("Probe");
    std::size_t const items = probe->GetItems().size();
    moxtest::AssertCapture capture;
    bool ran = false;
    // This kind of definition refuses the callback instead of running it. Code that hands its
    // registrations over this way gets a report and no items.
    probe->DefineComponent([&ran] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.Contains(
        "false", "DefineComponent() shouldn't be called at template<...> class ScriptObjectDefinition"));
    EXPECT_EQ(capture.Reports()[0].function,
              "moxscripting::definition::ScriptObjectDefinition<class moxtest::ProbeObject>::DefineComponent");
    EXPECT_EQ(probe->GetItems().size(), items);
}

// A group added for a class under its typeid name shows up twice: in the list of components of the
// definition, and as one component object in each new instance.
TEST(ScriptFramework, ComponentGroupsJoinTheClassAndItsNewObjects) {
    IntrusivePtr<ScriptObjectDefinitionBase> const host = Engine::Definition("ComponentHost");
    ASSERT_EQ(std::distance(host->ComponentsBegin(), host->ComponentsEnd()), 1);
    EXPECT_EQ((*host->ComponentsBegin())->GetName(), "PlainComponent");
    EXPECT_EQ(host->GetNamespaces()[0].name, ""); // a null namespace name counts as ""
    // CreateNative goes past the script constructor, which ComponentHost does not register. The
    // components are there all the same, so attaching them does not depend on a constructor.
    auto const object = Engine::CreateNative(Engine::NewContext(), "ComponentHost");
    ASSERT_EQ(object->GetComponents().size(), 1u);
    EXPECT_EQ(object->GetComponents()[0]->GetName(), "PlainComponent");
}

// Checks relative order, not exact places: other classes may stand between the listed ones. A new
// library class belongs in this list at the place where it loads.
TEST(ScriptFramework, LibraryClassesRegisterInLoadOrderAndOncePerClass) {
    static char const* const kOrder[] = {"AudioBusDescription",
                                         "AudioChannelLayout",
                                         "AudioChannelMap",
                                         "AudioFormat",
                                         "ColorObject",
                                         "FrameRate",
                                         "PixelAspectRatio",
                                         "PixelFormat",
                                         "RatioTime",
                                         "RenderQuality",
                                         "TickTime",
                                         "TimeDisplay",
                                         "TimeRange"};
    std::vector<std::string> names;
    for (auto const& definition : ScriptDefinitions::GetInstance().GetObjectDefinitions()) {
        names.push_back(definition->GetName());
    }
    // The place of the last listed class that was found. Each later one has to stand at or behind
    // it; with indices 4, 5 and 9 the value moves 0, 4, 5, 9.
    std::size_t position = 0;
    int found = 0;
    for (char const* const name : kOrder) {
        auto const at = std::find(names.begin(), names.end(), name);
        // A listed class that is not registered in this program is passed over, so its absence
        // alone is no failure.
        if (at == names.end()) continue;
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        auto const index = static_cast<std::size_t>(at - names.begin());
        EXPECT_GE(index, position) << name << " registered out of order";
        position = index;
        ++found;
    }
    // Without a lower bound the loop would also pass when no listed class was found.
    EXPECT_GE(found, 3);
    // The library's classes come before those of the test program, which load later.
    EXPECT_LT(std::find(names.begin(), names.end(), "FrameRate"), std::find(names.begin(), names.end(), "Probe"));
    EXPECT_TRUE(ScriptDefinitions::GetInstance().DefinitionsChanged());
}

namespace {
class TransientObject : public ScriptObject {
public:
    TransientObject() : ScriptObject(GetClassname()) {}
    static char const* GetClassname() { return "Transient"; }
    static char const* GetDescription() { return "Registered for a while"; }
    static void DefineObject() {}
};
} // namespace

TEST(ScriptFramework, RegistrarRegistersOnFirstUseAndRemovesItsClassWhenItGoes) {
    {
        // The registrar owns the registration for as long as it lives, here until the end of the
        // block. The registrars at namespace scope last for the whole program run.
        factory::ScriptObjectDefinitionRegistrar const registrar(
            new factory::ScriptObjectDefinitionInitiator<TransientObject>());
        // Creating the registrar just queues the class; this lookup is the first use that makes
        // the registration run.
        EXPECT_TRUE(Engine::Definition("Transient"));
    }
    // The lookup gives null for a class that is gone, so code that keeps no reference of its own
    // must check the result each time.
    EXPECT_FALSE(ScriptDefinitions::GetInstance().GetObjectDefinition("Transient"));
}

// ---- Creating objects ----------------------------------------------------------------------------

TEST(ScriptFramework, CreateInstanceSetsContextAndDefinitionAndFinalizes) {
    auto const context = Engine::NewContext();
    IntrusivePtr<ScriptObjectDefinitionBase> const probe = Engine::Definition("Probe");
    // Creation goes through the definition and leaves nothing for the caller to complete: context
    // handle, definition and finalized state are set when it returns.
    IntrusivePtr<ScriptObject> const object = probe->CreateInstance(context);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetContextHdl(), context->GetHandle());
    EXPECT_EQ(object->GetDefinition(), probe);
    EXPECT_TRUE(object->IsFinalized());
    EXPECT_FALSE(object->IsFactoryObject());
    EXPECT_FALSE(object->IsEventTarget());
    // The factory object stands for the class itself within one context. Asking by definition and
    // asking by name lead to the same object, as the last check shows.
    IntrusivePtr<ScriptObject> const factory = context->GetFactoryObject(probe);
    EXPECT_TRUE(factory->IsFactoryObject());
    EXPECT_EQ(context->GetFactoryObject("Probe"), factory); // one per class and context
}

TEST(ScriptFramework, CreateInstanceWithoutContextReportsAndGivesNull) {
    IntrusivePtr<ScriptObjectDefinitionBase> const probe = Engine::Definition("Probe");
    moxtest::AssertCapture capture;
    // Neither call throws without a context. Each makes one report and gives null, so callers have
    // to test the pointer.
    EXPECT_FALSE(probe->CreateInstance(IntrusivePtr<ScriptContext>()));
    EXPECT_FALSE(probe->CreateFactoryInstance(IntrusivePtr<ScriptContext>()));
    ASSERT_EQ(capture.Count(), 2u);
    EXPECT_EQ(capture.Reports()[0].condition, "inContext");
    EXPECT_EQ(capture.Reports()[0].function,
              "moxscripting::definition::ScriptObjectDefinition<class moxtest::ProbeObject>::CreateInstance");
    EXPECT_EQ(capture.Reports()[1].function,
              "moxscripting::definition::ScriptObjectDefinition<class moxtest::ProbeObject>::CreateFactoryInstance");
}

TEST(ScriptFramework, EventTargetFlagMakesNewObjectsEventTargets) {
    // A definition of its own, so the flag set below does not reach the registered Plain class,
    // whose objects other tests create.
    IntrusivePtr<ScriptObjectDefinitionBase> const plain(
        new definition::ScriptObjectDefinition<moxtest::PlainObject>("Plain", "flagged"));
    // The flag is read when an object is created, so it has to be set before CreateInstance.
    plain->SetObjectFlags(kScriptObjectFlag_EventTarget);
    EXPECT_TRUE(plain->CreateInstance(Engine::NewContext())->IsEventTarget());
}

TEST(ScriptFramework, CreateScriptObjectFindsContextAndClassOrGivesNull) {
    auto const context = Engine::NewContext();
    int runs = 0;
    // The initialiser gets the object already cast to ProbeObject and runs once, before the call
    // returns.
    auto const made = utils::CreateScriptObject<ProbeObject>(context->GetHandle(),
                                                             [&runs](IntrusivePtr<ProbeObject> const& inObject) {
                                                                 ++runs;
                                                                 EXPECT_TRUE(inObject);
                                                             });
    ASSERT_TRUE(made);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(made->GetContextHdl(), context->GetHandle());
    // Three ways to fail, all with a null result and no exception: handle 0, a class that is not
    // registered, and the handle of a context that no longer exists.
    EXPECT_FALSE(utils::CreateScriptObject(0, "Probe", nullptr));
    EXPECT_FALSE(utils::CreateScriptObject(context->GetHandle(), "NoSuchClass", nullptr));
    // The temporary context is released at the end of this statement and just its number stays.
    // Looking contexts up by number is what turns such a leftover into a null result instead of a
    // dangling pointer.
    int const stale = Engine::NewContext()->GetHandle(); // that context is gone again
    EXPECT_FALSE(utils::CreateScriptObject(stale, "Probe", nullptr));
}

TEST(ScriptFramework, CreationOverrideGivesNullOrAForeignObject) {
    auto const context = Engine::NewContext();
    IntrusivePtr<ScriptObject> const foreign = Engine::CreateNative(context, "Plain");
    // Stands in for the creation step: a request for "Probe" yields a Plain object, and a request
    // for another class yields null. The first makes the cast fail, the second the creation
    // itself.
    auto const previous = utils::SetCreateScriptObjectOverrideForTesting([&foreign](int, char const* inClass) {
        return std::string(inClass) == "Probe" ? foreign : IntrusivePtr<ScriptObject>();
    });
    int runs = 0;
    bool gotNull = false;
    auto const made =
        utils::CreateScriptObject<ProbeObject>(context->GetHandle(), [&](IntrusivePtr<ProbeObject> const& inObject) {
            // The initialiser also runs when there is no usable object, so initialisers have to
            // expect null.
            ++runs;
            gotNull = !inObject;
        });
    EXPECT_FALSE(made); // the foreign object is not a ProbeObject
    EXPECT_EQ(runs, 1); // the initializer ran, with null
    EXPECT_TRUE(gotNull);
    // This asks for another class than "Probe", so the override gives null. A null initialiser is
    // accepted too.
    EXPECT_FALSE(utils::CreateScriptObject<moxtest::PlainObject>(context->GetHandle(), nullptr));
    // The override refers to a local variable of this test, so it must be taken out before the
    // test ends; a later creation would otherwise use a destroyed object.
    utils::SetCreateScriptObjectOverrideForTesting(previous);
    EXPECT_TRUE(utils::CreateScriptObject<ProbeObject>(context->GetHandle(), nullptr));
}

// ---- Calling items ----------------------------------------------------------------------------------

TEST(ScriptFramework, SetterResultIsStoredInTheResultHolder) {
    auto const probe = NewProbe(Engine::NewContext());
    EXPECT_TRUE(AsBool(Engine::Set(probe, "ratio", 0.5)));
    // The setter refuses a negative ratio by giving false, not by throwing. The value of the call
    // before, 0.5, is kept, as the next line shows.
    EXPECT_FALSE(AsBool(Engine::Set(probe, "ratio", -1.0)));
    EXPECT_EQ(AsDouble(Engine::Get(probe, "ratio")), 0.5);
}

TEST(ScriptFramework, ArgumentsConvertLastFirstAndAFailureLeavesTheMemberUncalled) {
    auto const probe = NewProbe(Engine::NewContext());
    auto* const native = static_cast<ProbeObject*>(probe.get());
    try {
        // Both "three" and 1.5 are unusable here. The error names argument 2, which shows that
        // conversion starts at the last argument and stops at the first failure.
        Engine::Call(probe, "sum", Args(1.5, 2, "three"));
        FAIL() << "no error";
    } catch (ParameterErrorException const& inError) {
        EXPECT_STREQ(inError.what(), "argument 2 (c): expected a number, got text");
    }
    try {
        // With the last argument in order, conversion goes on down to argument 0 and fails there.
        // Positions in the message count from 0, and the name in brackets is the parameter's.
        Engine::Call(probe, "sum", Args(1.5, 2, 3));
        FAIL() << "no error";
    } catch (ParameterErrorException const& inError) {
        EXPECT_STREQ(inError.what(), "argument 0 (a): not an integer");
    }
    // All arguments are converted before the member is called, so neither of the two failures
    // above had a side effect on the probe.
    EXPECT_EQ(native->mCalls, 0);
    // An int, an unsigned and a double with no fraction are all fine for an int parameter: 1 + 2 +
    // 3.0 gives 6.
    EXPECT_EQ(AsInt64(Engine::Call(probe, "sum", Args(1, 2u, 3.0))), 6);
    EXPECT_EQ(native->mCalls, 1);
}

TEST(ScriptFramework, ItemOnAnObjectOfAnotherClassDoesNothing) {
    auto const context = Engine::NewContext();
    auto const plain = Engine::CreateNative(context, "Plain");
    ScriptVariant result = CreateVariant();
    StoreScriptResult(result, std::any(std::string("untouched")));
    // A valid ratio, so nothing but the object itself can keep the setter from running.
    ScriptArguments const arguments = Args(0.5);
    ProbeItem("number").InvokeGetter(&arguments, &result, plain.get());
    ProbeItem("ratio").InvokeSetter(&arguments, &result, plain.get());
    // A null object is treated like one of another class: no call, no exception, and the holder is
    // not touched.
    ProbeItem("ratio").InvokeSetter(&arguments, &result, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(*GetScriptResult(result)), "untouched");
    // Through the facade the same case gives an empty result. A caller therefore sees a missing
    // value and not an error.
    EXPECT_TRUE(IsEmpty(Engine::Invoke(ProbeItem("number"), plain.get(), ScriptArguments())));
}

TEST(ScriptFramework, ConstructorRunsItsInitialiserWithDefaults) {
    auto const context = Engine::NewContext();
    auto const probe = Engine::Construct(context, "Probe", Args(5));
    EXPECT_EQ(AsInt64(Engine::Get(probe, "number")), 5);
    EXPECT_EQ(AsInt64(Engine::Get(probe, "count")), 7); // the default of the second parameter
    // -1 is a valid int and passes the conversion; the refusal comes from the constructor of the
    // class and so is a ScriptException.
    EXPECT_THROW(Engine::Construct(context, "Probe", Args(-1)), ScriptException);
    // The first parameter has no default, so leaving it out is a parameter error, while leaving
    // out the second gives 7 as above.
    EXPECT_PARAMETER_ERROR(Engine::Construct(context, "Probe"));
    EXPECT_THROW(Engine::Construct(context, "Plain"), FacadeError);
}

// The argument of "fail" picks the exception, and 0 picks none. Each type arrives as it was
// thrown, so turning native exceptions into script errors is the work of a layer above the item
// call.
TEST(ScriptFramework, NativeExceptionsOfItemsPassThrough) {
    auto const probe = NewProbe(Engine::NewContext());
    EXPECT_PARAMETER_ERROR(Engine::Call(probe, "fail", Args(1)));
    EXPECT_THROW(Engine::Call(probe, "fail", Args(2)), moxcore::NullPtrException);
    EXPECT_THROW(Engine::Call(probe, "fail", Args(3)), boost::bad_rational);
    EXPECT_THROW(Engine::Call(probe, "fail", Args(4)), std::runtime_error);
    EXPECT_TRUE(AsBool(Engine::Call(probe, "fail", Args(0))));
}

TEST(ScriptFramework, CollectionItemsAnswerLengthAndIndex) {
    auto const probe = NewProbe(Engine::NewContext());
    EXPECT_EQ(Engine::Length(probe), 3);
    EXPECT_EQ(AsInt64(Engine::Index(probe, 2)), 20);
    // Length is 3, so 3 is one past the last element. The class answers -1 for it; the framework
    // does no range check of its own.
    EXPECT_EQ(AsInt64(Engine::Index(probe, 3)), -1);
    // The item is called by its name to pass a fraction. The definition lists no parameter for
    // ".index", yet the argument is still converted as an integer and 0.5 is refused.
    EXPECT_PARAMETER_ERROR(Engine::Invoke(*Engine::Definition("Probe")->FindItem(".index"), probe.get(), Args(0.5)));
}

// ---- Argument conversion ---------------------------------------------------------------------------

namespace {
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
double const kNaN = std::numeric_limits<double>::quiet_NaN();
double const kInf = std::numeric_limits<double>::infinity();

// Runs one value through a parameter type as argument 0 of a list of one, without an item or an
// object. Errors come out as the exceptions Validate throws.
template <typename A>
A Convert(ParameterType<A> const& inType, std::any inValue) {
    ScriptArguments const arguments = Args(std::move(inValue));
    return inType.Validate(0, &arguments);
}
} // namespace

TEST(ScriptFramework, IntegerParametersTakeOnlyExactIntegralNumbersInRange) {
    ParameterType<int> const asInt("n");
    ParameterType<unsigned int> const asUnsigned("n");
    ParameterType<std::int64_t> const asInt64("n");
    EXPECT_EQ(Convert(asInt, 3.0), 3);
    // The smallest int is a whole number that a double holds exactly, so it is in range; one less
    // is refused further down.
    EXPECT_EQ(Convert(asInt, -2147483648.0), std::numeric_limits<int>::min());
    EXPECT_EQ(Convert(asInt, std::int64_t{2147483647}), 2147483647);
    EXPECT_EQ(Convert(asUnsigned, 4294967295.0), 4294967295u);
    // Negative zero equals zero, so the sign alone must not get it refused as negative.
    EXPECT_EQ(Convert(asUnsigned, -0.0), 0u);
    EXPECT_EQ(Convert(asInt64, -9223372036854775808.0), kMin64);
    // 2^53 + 1 is the first whole number a double cannot hold. It comes back unchanged, so 64-bit
    // integers are not passed through a double.
    EXPECT_EQ(Convert(asInt64, 9007199254740993LL), 9007199254740993LL);
    // The largest 64-bit count reads as 2^63 in a script and comes back as itself.
    EXPECT_EQ(Convert(asInt64, static_cast<double>(kMax64)), kMax64);
    // Fractions, NaN and infinities come first, then values just outside the range: 2147483648.0
    // is one above the largest int and -2147483649.0 one below the smallest. 2^40 and 2^32 would
    // both become 0 if cut to 32 bits. Booleans, text, foreign values and arrays are not read as
    // numbers.
    for (std::any value :
         {std::any(0.5), std::any(kNaN), std::any(kInf), std::any(-kInf), std::any(2147483648.0),
          std::any(-2147483649.0), std::any(std::int64_t{1} << 40), std::any(4294967296u + 0.0), std::any(true),
          std::any(moxcore::AsciiToUTF16("1")), std::any(ScriptForeignValue{}), std::any(ScriptArray{})}) {
        EXPECT_PARAMETER_ERROR(Convert(asInt, value));
    }
    // -1 is refused both as a double and as an int; a plain cast would turn it into 4294967295.
    for (std::any value : {std::any(-1.0), std::any(-1), std::any(4294967296.0), std::any(0.25)}) {
        EXPECT_PARAMETER_ERROR(Convert(asUnsigned, value));
    }
    // 2^64 and -9.3e18 lie outside the 64-bit range. The last value, all bits set in an unsigned
    // 64-bit number, would read as -1 if its bits were simply taken over.
    for (std::any value : {std::any(1.8446744073709552e19), std::any(-9.3e18), std::any(kNaN), std::any(1e300),
                           std::any(~std::uint64_t{0})}) {
        EXPECT_PARAMETER_ERROR(Convert(asInt64, value));
    }
}

TEST(ScriptFramework, FloatingParametersTakeNumbersThatFit) {
    ParameterType<float> const asFloat("x");
    ParameterType<double> const asDouble("x");
    EXPECT_EQ(Convert(asFloat, 0.25), 0.25f);
    EXPECT_EQ(Convert(asFloat, 3), 3.0f);
    // Infinity and NaN exist in float and pass through. The range check concerns finite numbers,
    // such as 1e39 below, which is above the largest float of about 3.4e38.
    EXPECT_TRUE(std::isinf(Convert(asFloat, kInf)));
    EXPECT_TRUE(std::isnan(Convert(asFloat, kNaN)));
    EXPECT_EQ(Convert(asFloat, static_cast<double>(std::numeric_limits<float>::max())),
              std::numeric_limits<float>::max());
    EXPECT_PARAMETER_ERROR(Convert(asFloat, 1e39));
    EXPECT_PARAMETER_ERROR(Convert(asFloat, -1e300));
    EXPECT_EQ(Convert(asDouble, std::int64_t{-5}), -5.0);
    // The float is widened exactly. The result is not the double 0.1, since 0.1f has already been
    // rounded to float.
    EXPECT_EQ(Convert(asDouble, 0.1f), static_cast<double>(0.1f));
    EXPECT_PARAMETER_ERROR(Convert(asDouble, false));
    EXPECT_PARAMETER_ERROR(Convert(asDouble, moxcore::AsciiToUTF8("1")));
}

TEST(ScriptFramework, TextParametersConvertBetweenUTF8AndUTF16) {
    ParameterType<UTF16String> const asUTF16("t");
    ParameterType<UTF8String> const asUTF8("t");
    // The text is "a", an accented letter and one character beyond the 16-bit range, written as a
    // surrogate pair. That makes 4 UTF-16 units and, with 1 + 2 + 4 bytes, 7 in UTF-8; converting
    // the halves of the pair one by one would give different bytes.
    UTF16String const wide = {L'a', wchar_t(0xE9), wchar_t(0xD83D), wchar_t(0xDE00)};
    UTF8String const narrow = moxcore::Std8ToUTF8String("a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(Convert(asUTF8, wide), narrow);
    EXPECT_EQ(Convert(asUTF16, narrow), wide);
    EXPECT_EQ(Convert(asUTF16, wide), wide);
    // Numbers are not turned into text; a script has to do that itself.
    EXPECT_PARAMETER_ERROR(Convert(asUTF16, 1.0));
    EXPECT_PARAMETER_ERROR(Convert(asUTF8, ScriptForeignValue{}));
}

TEST(ScriptFramework, ObjectParametersTakeObjectsOfAnyClassOrNull) {
    auto const context = Engine::NewContext();
    auto const plain = Engine::CreateNative(context, "Plain");
    ParameterType<IntrusivePtr<ScriptObject>> const asObject("Probe", "object");
    ParameterType<IntrusivePtr<ScriptObject>> const withDefault("Probe", "object", plain);
    // The class name "Probe" given to the parameter is not enforced: a Plain object passes. Code
    // that receives the object must therefore check its class itself, as mox_scripting_cast does.
    EXPECT_EQ(Convert(asObject, plain), plain);
    // With no arguments and no default the result is a null object. Number parameters differ here:
    // without a default they throw "missing".
    EXPECT_FALSE(asObject.Validate(0, nullptr));
    ScriptArguments const one = Args(1);
    // Position 3 lies beyond the single argument, which counts as missing and gives the default.
    EXPECT_EQ(withDefault.Validate(3, &one), plain);
    EXPECT_PARAMETER_ERROR(Convert(asObject, 1.0));
    EXPECT_PARAMETER_ERROR(Convert(asObject, ScriptForeignValue{}));
}

TEST(ScriptFramework, ArrayParametersTakeArraysOfIntegers) {
    ParameterType<ScriptIntVector> const asVector("values");
    ScriptArray good = {std::make_shared<std::any>(1.0), std::make_shared<std::any>(2),
                        std::make_shared<std::any>(-3.0)};
    EXPECT_EQ(Convert(asVector, good), (ScriptIntVector{1, 2, -3}));
    // An empty array is a value like others and gives an empty vector; it does not count as a
    // missing argument.
    EXPECT_TRUE(Convert(asVector, ScriptArray{}).empty());
    // A native vector of int is taken as well, so C++ callers need not build a ScriptArray.
    EXPECT_EQ(Convert(asVector, std::vector<int>{4, 5}), (ScriptIntVector{4, 5}));
    ScriptArray fraction = {std::make_shared<std::any>(1.0), std::make_shared<std::any>(2.5)};
    try {
        Convert(asVector, fraction);
        FAIL() << "no error";
    } catch (ParameterErrorException const& inError) {
        // The message holds two positions, that of the argument and that of the element, both
        // counted from 0: 2.5 is the second element and so element 1.
        EXPECT_STREQ(inError.what(), "argument 0 (values): element 1: not an integer");
    }
    // An empty element, a null pointer and a text are each refused. A hole in an array has no
    // default to fall back on, unlike a missing argument.
    EXPECT_PARAMETER_ERROR(Convert(asVector, ScriptArray{std::make_shared<std::any>()}));
    EXPECT_PARAMETER_ERROR(Convert(asVector, ScriptArray{nullptr}));
    EXPECT_PARAMETER_ERROR(Convert(asVector, ScriptArray{std::make_shared<std::any>(moxcore::AsciiToUTF16("x"))}));
    EXPECT_PARAMETER_ERROR(Convert(asVector, 1.0));
}

TEST(ScriptFramework, MissingArgumentsGiveTheDefaultOrAreRefused) {
    // With a default, the default comes first and the name second; without one, the name is the
    // sole argument.
    ParameterType<unsigned int> const withDefault(44100u, "rate");
    ParameterType<float> const floatDefault(1.0f, "alpha");
    ParameterType<int> const without("n");
    // Position 0 holds an empty value and position 1 a null one. Position 9, asked for below, is
    // past the end; all three count as missing.
    ScriptArguments const missing = Args(std::any(), nullptr);
    EXPECT_EQ(withDefault.Validate(0, &missing), 44100u);
    EXPECT_EQ(withDefault.Validate(1, &missing), 44100u);
    EXPECT_EQ(withDefault.Validate(9, &missing), 44100u);
    EXPECT_EQ(floatDefault.Validate(0, nullptr), 1.0f);
    // Here the slot of the list itself is a null pointer, so Validate has to test the pointer
    // before it looks at the value.
    ScriptArguments withNullPointer;
    withNullPointer.push_back(nullptr);
    EXPECT_EQ(withDefault.Validate(0, &withNullPointer), 44100u);
    try {
        without.Validate(0, &missing);
        FAIL() << "no error";
    } catch (ParameterErrorException const& inError) {
        EXPECT_STREQ(inError.what(), "argument 0 (n): missing");
    }
}

// ---- Casting ----------------------------------------------------------------------------------------

TEST(ScriptFramework, CastGivesTheValueOrTheDefaultAsTheModeAsks) {
    using moxmediatypes::FrameRate;
    auto const context = Engine::NewContext();
    // Wraps the native frame rate in a script object, which the first cast below unwraps again.
    auto const rate = moxscripting::utility::TransformObjectIntoScriptingObject<FrameRate>()(
        FrameRate::FromTicksPerFrame(10584000000), context->GetHandle());
    auto const plain = Engine::CreateNative(context, "Plain");
    moxtest::AssertCapture capture;
    EXPECT_EQ(mox_scripting_cast<FrameRate>(rate, MismatchHandling::kThrow).GetTicksPerFrame(), 10584000000);
    // A null object is no mismatch: even kThrow gives the zero frame rate, without an exception or
    // a report.
    EXPECT_EQ(mox_scripting_cast<FrameRate>(static_cast<ScriptObject*>(nullptr), MismatchHandling::kThrow),
              moxmediatypes::kFrameRate_Zero);
    EXPECT_EQ(mox_scripting_cast<FrameRate>(plain, MismatchHandling::kSilent), moxmediatypes::kFrameRate_Zero);
    // Nothing has been reported so far: neither the matching cast, nor the null object, nor the
    // silent mismatch.
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(mox_scripting_cast<FrameRate>(plain, MismatchHandling::kAssert), moxmediatypes::kFrameRate_Zero);
    EXPECT_PARAMETER_ERROR(mox_scripting_cast<FrameRate>(plain, MismatchHandling::kThrow));
    // One report comes from kAssert and one from kThrow, which reports the mismatch before it
    // throws.
    ASSERT_EQ(capture.Count(), 2u);
    for (auto const& report : capture.Reports()) {
        EXPECT_EQ(report.file, "moxscripting/ScriptCastInterface");
        EXPECT_EQ(report.function, "moxscripting::mox_scripting_cast");
        EXPECT_EQ(report.condition, "castable || (inOnCastInterfaceMismatch == MismatchHandling::kSilent)");
        EXPECT_EQ(report.message, "");
    }
}

// ---- Objects ----------------------------------------------------------------------------------------

TEST(ScriptFramework, ObjectDefaultsAndLocking) {
    auto const context = Engine::NewContext();
    auto const a = NewProbe(context);
    auto const b = NewProbe(context);
    // Without an override of its own a class compares by identity: two probes built from the same
    // argument are not equal, and null equals no object.
    EXPECT_TRUE(a->IsEqual(a));
    EXPECT_FALSE(a->IsEqual(b));
    EXPECT_FALSE(a->IsEqual(IntrusivePtr<ScriptObject>()));
    EXPECT_NE(a->Hash(), b->Hash());
    EXPECT_FALSE(a->IsPending());
    EXPECT_FALSE(a->HasAdapter());
    EXPECT_TRUE(a->IsValid());
    a->Invalidate();
    EXPECT_FALSE(a->IsValid());
    // Locks are counted. After two locks the first unlock leaves the object locked, and the second
    // one frees it.
    a->LockObject();
    a->LockObject();
    a->UnlockObject();
    EXPECT_TRUE(a->IsLocked());
    a->UnlockObject();
    EXPECT_FALSE(a->IsLocked());
    moxtest::AssertCapture capture;
    // One unlock more than there were locks is reported and does not throw.
    a->UnlockObject();
    EXPECT_TRUE(capture.Contains("IsLocked()", "UnlockObject without LockObject"));
}

TEST(ScriptFramework, ObjectsAreReleasedWithTheirLastReference) {
    // Counted against the value at the start, because the counter is shared by the whole program
    // and need not be 0 here.
    int const before = moxtest::gLiveProbes.load();
    {
        auto const context = Engine::NewContext();
        auto const probe = NewProbe(context);
        // The result is kept in a variable, so both the probe and its child are alive at the
        // count. Locals go in reverse order, so the context is let go last.
        auto const child = Engine::Call(probe, "child");
        EXPECT_EQ(moxtest::gLiveProbes.load(), before + 2);
    }
    // Back to the starting count, so parent, child and context do not hold one another in a cycle
    // of references.
    EXPECT_EQ(moxtest::gLiveProbes.load(), before);
}
