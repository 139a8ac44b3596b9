/*
 * Defines small C++ classes and registers them with the scripting layer, so that a suite can drive
 * its argument conversion, calls, exceptions and object lifetimes from a script. A registrar near
 * the end takes an initiator for each class, and the class's DefineObject ties script names to
 * member functions and their converters. Calls then work on the object's own fields, while the
 * live counts are shared by the objects of a class. Some calls depend on earlier ones: a probe has
 * no child to lock until Child has made one, and Resize decides which indexes GetAt accepts.
 */
#pragma once
// Script classes of the scripting layer's own suites, in a namespace of their own
// (moxtest): "Probe", which has an item of every kind and a parameter of every type,
// "Plain", another class with one method (also in moxother, a namespace registered with
// the static-members flag), and "Tally", a class that is no collection (its script values
// are no proxies) and counts its objects; and "Loose", which registers no namespace (a
// global of its own name). Probe's element 13 raises. Include this header in one source file of a test program: it
// defines the classes' registrars.

#include "moxscripting/moxscripting.h"

#include "moxcore/Diagnostics.h"

#include <boost/rational.hpp>

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace moxtest {

// Probe objects alive now.
inline std::atomic<int> gLiveProbes{0};

class ProbeObject : public moxscripting::ScriptObject {
public:
    // The atomic count goes up here and down in the destructor, so creating and destroying probes
    // on different threads loses no count. A probe that has made its child accounts for two.
    ProbeObject() : ScriptObject(GetClassname()) { ++gLiveProbes; }
    ~ProbeObject() override {
        // Gives back the one lock LockChild may still hold. This has to happen in the destructor's
        // body, because mChild drops its reference only after the body ends.
        if (mChild && mChildLocked) mChild->UnlockObject();
        --gLiveProbes;
    }

    static char const* GetClassname() { return "Probe"; }
    static char const* GetDescription() { return "A class with an item of every kind"; }
    static void DefineObject();

    // The check comes before the assignments, so a refused call leaves both fields as they were:
    // Construct(-1, 9) returns false and a new probe keeps number 0 and count 0.
    bool Construct(int inFirst, unsigned int inSecond) {
        if (inFirst < 0) return false;
        mNumber = inFirst;
        mCount = inSecond;
        return true;
    }
    int GetNumber() const { return mNumber; }
    // Reads only the global count, so the answer is the same whichever probe it is called on. That
    // suits its registration as a static item.
    int GetInstances() const { return gLiveProbes.load(); }
    double GetRatio() const { return mRatio; }
    bool SetRatio(double inRatio) {
        // Zero is accepted. A refused value such as -0.5 leaves the previous ratio in place.
        if (inRatio < 0.0) return false;
        mRatio = inRatio;
        return true;
    }
    unsigned int GetCount() const { return mCount; }
    bool SetCount(unsigned int inCount) {
        mCount = inCount;
        return true;
    }
    std::int64_t GetTicks() const { return mTicks; }
    bool SetTicks(std::int64_t inTicks) {
        mTicks = inTicks;
        return true;
    }
    // Float precision is part of what is exercised: 0.1 stored here reads back as about
    // 0.1000000015 once widened to a double.
    float GetGain() const { return mGain; }
    bool SetGain(float inGain) {
        mGain = inGain;
        return true;
    }
    moxcore::UTF16String GetLabel() const { return mLabel; }
    bool SetLabel(moxcore::UTF16String const& inLabel) {
        mLabel = inLabel;
        return true;
    }
    moxcore::UTF8String GetTag() const { return mTag; }
    // Takes its text by value and moves it into the field, whereas SetLabel takes a const
    // reference and copies. Registration has to accept both signatures.
    bool SetTag(moxcore::UTF8String inTag) {
        mTag = std::move(inTag);
        return true;
    }
    int Sum(int inA, int inB, int inC) {
        // Counted before the sum is formed. The field is public, so native code can tell whether a
        // script's call reached this method at all.
        ++mCalls;
        return inA + inB + inC;
    }
    // An empty array gives 0.
    int Total(moxscripting::ScriptIntVector inValues) const {
        int total = 0;
        for (int const value : inValues) total += value;
        return total;
    }
    // Returns the same pointer it was given, so the result refers to the identical object and null
    // comes back as null.
    IntrusivePtr<moxscripting::ScriptObject> Echo(IntrusivePtr<moxscripting::ScriptObject> const& inObject) const {
        return inObject;
    }
    IntrusivePtr<moxscripting::ScriptObject> Make(int inNumber) const {
        // The new probe is created in the context of the probe this is called on. The callback
        // writes mNumber directly instead of calling Construct, so negative numbers, which
        // Construct refuses, are possible here.
        return moxscripting::utils::CreateScriptObject<ProbeObject>(
            GetContextHdl(), [inNumber](IntrusivePtr<ProbeObject> const& inObject) {
                // The callback can be handed a null pointer when no probe was made, so it tests
                // before writing.
                if (inObject) inObject->mNumber = inNumber;
            });
    }
    // The same child object on every call, made on the first.
    IntrusivePtr<moxscripting::ScriptObject> Child() {
        // The number -1 marks the child, since Construct would not accept it. If creation gives
        // null, mChild stays null and the next call tries again.
        if (!mChild) mChild = Make(-1);
        return mChild;
    }
    bool LockChild(int inLock) {
        // Refuses when there is no child or when the lock is already in the requested state, which
        // keeps locks and unlocks paired one to one. After Child(), LockChild(1) locks and returns
        // true, a second LockChild(1) returns false, and LockChild(0) then unlocks.
        if (!mChild || (inLock != 0) == mChildLocked) return false;
        mChildLocked = inLock != 0;
        if (mChildLocked) {
            mChild->LockObject();
        } else {
            mChild->UnlockObject();
        }
        return true;
    }
    // Each kind from 1 to 5 leaves by a different exception, so a suite can compare how the layer
    // reports them. Other values, such as 0 or 6, return true.
    bool Fail(int inKind) {
        switch (inKind) {
        case 1:
            throw moxscripting::ParameterErrorException("refused by the probe");
        case 2:
            moxcore::DoThrowNullPtrException("ProbeObject");
        case 3:
            // This type derives from std::domain_error, so a handler for std::exception also
            // matches it unless a more specific one comes first.
            throw boost::bad_rational();
        case 4:
            throw std::runtime_error("a plain failure");
        case 5:
            // An int is no std::exception, so only a handler for int or a catch-all can stop it.
            throw 5;
        default:
            return true;
        }
    }
    int GetLength() const { return mLength; }
    int GetAt(int inIndex) const {
        // Tested before the range, so index 13 throws even at the initial length of 3. At that
        // length index 2 gives 20, while 3 and -1 both give -1.
        if (inIndex == 13) throw std::out_of_range("no element 13");
        return inIndex >= 0 && inIndex < mLength ? inIndex * 10 : -1;
    }
    bool Resize(int inLength) {
        // Elements are computed from their index, so only the length needs storing. After
        // Resize(20), index 12 gives 120 and index 13 still throws.
        mLength = inLength;
        return true;
    }

    int mCalls = 0;

private:
    int mNumber = 0;
    double mRatio = 0.0;
    unsigned int mCount = 0;
    std::int64_t mTicks = 0;
    float mGain = 0.0f;
    moxcore::UTF16String mLabel;
    moxcore::UTF8String mTag;
    int mLength = 3;
    // Keeps the child alive between calls, so repeated calls to Child give the same object.
    IntrusivePtr<moxscripting::ScriptObject> mChild;
    // True exactly while this probe holds a lock on mChild; LockChild and the destructor rely on
    // it.
    bool mChildLocked = false;
};

class PlainObject : public moxscripting::ScriptObject {
public:
    PlainObject() : ScriptObject(GetClassname()) {}
    static char const* GetClassname() { return "Plain"; }
    static char const* GetDescription() { return "A class without a constructor"; }
    static void DefineObject() {
        using namespace moxscripting;
        definition::SetNamespace<PlainObject>("moxtest", 0);
        definition::SetNamespace<PlainObject>("moxother", kScriptNamespaceFlag_StaticMembers);
        definition::RegisterMethod("ping", PropertyType<int>(), &PlainObject::Ping,
                                   kScriptObjectPropertyModifier_Instance, kItemThreadOption_ContextThread, "Answers 1",
                                   kScriptItemFlag_None);
    }
    // Answers 1 where Loose's method of the same script name answers 2, so the result shows which
    // class was reached.
    int Ping() const { return 1; }
};

// Tally objects alive now.
inline std::atomic<int> gLiveTallies{0};

class TallyObject : public moxscripting::ScriptObject {
public:
    TallyObject() : ScriptObject(GetClassname()) { ++gLiveTallies; }
    ~TallyObject() override { --gLiveTallies; }
    static char const* GetClassname() { return "Tally"; }
    static char const* GetDescription() { return "Counts its objects"; }
    static void DefineObject() {
        using namespace moxscripting;
        definition::SetNamespace<TallyObject>("moxtest", 0);
        definition::RegisterConstructor(ParameterType<int>("number"), &TallyObject::Construct, "Constructs a tally",
                                        kScriptItemFlag_None);
        definition::RegisterPropertyReadonly("number", PropertyType<int>(), &TallyObject::GetNumber,
                                             kScriptObjectPropertyModifier_Instance, kItemThreadOption_ContextThread,
                                             "Its number", kScriptItemFlag_None);
    }
    // Accepts every number, negative ones included, unlike Probe's Construct.
    bool Construct(int inNumber) {
        mNumber = inNumber;
        return true;
    }
    int GetNumber() const { return mNumber; }

private:
    int mNumber = 0;
};

class LooseObject : public moxscripting::ScriptObject {
public:
    LooseObject() : ScriptObject(GetClassname()) {}
    static char const* GetClassname() { return "Loose"; }
    static char const* GetDescription() { return "A class in no namespace"; }
    static void DefineObject() {
        using namespace moxscripting;
        // Registered as static although Ping is an ordinary member function, which works without
        // state because Ping reads no field.
        definition::RegisterMethod("ping", PropertyType<int>(), &LooseObject::Ping,
                                   kScriptObjectPropertyModifier_Static, kItemThreadOption_ContextThread, "Answers 2",
                                   kScriptItemFlag_None);
    }
    int Ping() const { return 2; }
};

// The order of these calls is the order of the definition's items. ExpectDefinition compares items
// by position, so an item inserted in the middle shifts every expected row after it.
inline void ProbeObject::DefineObject() {
    using namespace moxscripting;
    using namespace moxscripting::definition;
    constexpr unsigned int kInstance = kScriptObjectPropertyModifier_Instance;
    constexpr unsigned int kStatic = kScriptObjectPropertyModifier_Static;
    constexpr unsigned int kThread = kItemThreadOption_ContextThread;
    constexpr unsigned int kNone = kScriptItemFlag_None;
    using Object = IntrusivePtr<ScriptObject>;
    SetNamespace<ProbeObject>("moxtest", 0);
    SetNamespace<ProbeObject>("Probe", kScriptNamespaceFlag_StaticMembers);
    // The default 7 lives only in this registration, not in the C++ signature: a script that
    // passes just 5 gets number 5 and count 7.
    RegisterConstructor(ParameterType<int>("first"), ParameterType<unsigned int>(7u, "second"), &ProbeObject::Construct,
                        "Constructs a probe", kNone);
    RegisterPropertyReadonly("number", PropertyType<int>(), &ProbeObject::GetNumber, kInstance, kThread, "The number",
                             kNone);
    RegisterPropertyReadonly("instances", PropertyType<int>(), &ProbeObject::GetInstances, kStatic, kThread,
                             "Probes alive", kNone);
    RegisterPropertyReadWrite("ratio", PropertyType<double>(), ParameterType<double>(""), &ProbeObject::GetRatio,
                              &ProbeObject::SetRatio, kInstance, kThread, "A ratio, not negative", kNone);
    RegisterPropertyReadWrite("count", PropertyType<unsigned int>(), ParameterType<unsigned int>(""),
                              &ProbeObject::GetCount, &ProbeObject::SetCount, kInstance, kThread, "A count", kNone);
    // A script's numbers hold whole values exactly only up to 2^53, so 9007199254740993 reads back
    // as 9007199254740992.
    RegisterPropertyReadWrite("ticks", PropertyType<std::int64_t>(), ParameterType<std::int64_t>(""),
                              &ProbeObject::GetTicks, &ProbeObject::SetTicks, kInstance, kThread, "A 64-bit count",
                              kNone);
    RegisterPropertyReadWrite("gain", PropertyType<float>(), ParameterType<float>(""), &ProbeObject::GetGain,
                              &ProbeObject::SetGain, kInstance, kThread, "A float", kNone);
    RegisterPropertyReadWrite("label", PropertyType<moxcore::UTF16String>(), ParameterType<moxcore::UTF16String>(""),
                              &ProbeObject::GetLabel, &ProbeObject::SetLabel, kInstance, kThread, "UTF-16 text", kNone);
    RegisterPropertyReadWrite("tag", PropertyType<moxcore::UTF8String>(), ParameterType<moxcore::UTF8String>(""),
                              &ProbeObject::GetTag, &ProbeObject::SetTag, kInstance, kThread, "UTF-8 text", kNone);
    RegisterMethod("sum", ParameterType<int>("a"), ParameterType<int>("b"), ParameterType<int>("c"),
                   PropertyType<int>(), &ProbeObject::Sum, kInstance, kThread, "Adds three numbers", kNone);
    RegisterMethod("total", ParameterType<ScriptIntVector>("values"), PropertyType<int>(), &ProbeObject::Total,
                   kInstance, kThread, "Adds an array of numbers", kNone);
    RegisterMethod("echo", ParameterType<Object>("Probe", "object"), PropertyType<Object>("Probe"), &ProbeObject::Echo,
                   kInstance, kThread, "Gives its argument back", kNone);
    RegisterMethod("make", ParameterType<int>("number"), PropertyType<Object>("Probe"), &ProbeObject::Make, kStatic,
                   kThread, "A new probe", kNone);
    RegisterMethod("child", PropertyType<Object>("Probe"), &ProbeObject::Child, kInstance, kThread, "The child probe",
                   kNone);
    RegisterMethod("lockChild", ParameterType<int>("lock"), PropertyType<bool>(), &ProbeObject::LockChild, kInstance,
                   kThread, "Locks or unlocks the child", kNone);
    RegisterMethod("fail", ParameterType<int>("kind"), PropertyType<bool>(), &ProbeObject::Fail, kInstance, kThread,
                   "Throws an exception of a kind", kNone);
    RegisterMethod("resize", ParameterType<int>("length"), PropertyType<bool>(), &ProbeObject::Resize, kInstance,
                   kThread, "Changes the number of elements", kNone);
    RegisterPropertyConst<ProbeObject>("ANSWER", 42, kStatic, "An int constant", kNone);
    // The literal's type selects the constant's type. 4000000000 exceeds the largest 32-bit int,
    // 2147483647, and without the suffix it would be a wider signed type.
    RegisterPropertyConst<ProbeObject>("BIG", 4000000000u, kStatic, "An unsigned constant", kNone);
    RegisterPropertyConst<ProbeObject>("NAME", "probe", kStatic, "A text constant", kNone);
    // Registered as a function and not a fixed value, so the length follows Resize.
    RegisterCollectionLengthPropertyReadonly(&ProbeObject::GetLength, kThread, "Number of elements", kNone);
    RegisterCollectionIndexPropertyReadonly(PropertyType<int>(), &ProbeObject::GetAt, kThread, "An element", kNone);
}

// A const object at namespace scope belongs to its own source file, so a second file including
// this header would register the classes again. Within one file the registrars are constructed
// from top to bottom.
moxscripting::factory::ScriptObjectDefinitionRegistrar const sProbeRegistrar(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<ProbeObject>());
moxscripting::factory::ScriptObjectDefinitionRegistrar const sPlainRegistrar(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<PlainObject>());
moxscripting::factory::ScriptObjectDefinitionRegistrar const sTallyRegistrar(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<TallyObject>());
moxscripting::factory::ScriptObjectDefinitionRegistrar const sLooseRegistrar(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<LooseObject>());

} // namespace moxtest
