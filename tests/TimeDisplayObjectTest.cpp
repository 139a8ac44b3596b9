// The script class "TimeDisplay".
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/TimeDisplay.h"
#include "moxmediatypes/scripting/TimeDisplayObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::TimeDisplay;
using moxmediatypes::scripting::CreateTimeDisplayObject;

namespace {

// Reads through the script property rather than the native display, so the tests see the code as a
// script does, widened to 64 bits.
std::int64_t Type(IntrusivePtr<ScriptObject> const& inDisplay) { return AsInt64(Engine::Get(inDisplay, "type")); }
// The property answers 0 unless the type is 998, so this does not show the stored rate of other
// displays; Held does.
std::int64_t CustomFPS(IntrusivePtr<ScriptObject> const& inDisplay) {
    return AsInt64(Engine::Get(inDisplay, "customFPS"));
}
// Casts back to the native display and so goes round the properties: it shows the stored rate even
// when customFPS reads 0. With kThrow a failed cast ends the test instead of going on with a
// substitute display.
TimeDisplay Held(IntrusivePtr<ScriptObject> const& inDisplay) {
    return mox_scripting_cast<TimeDisplay>(inDisplay, MismatchHandling::kThrow);
}
// Uses the setter, which turns the default type 999 into 998 and stores the rate as given, 0
// included. CreateCustom would replace a 0 by 30.
TimeDisplay Custom(unsigned int inFramesPerSecond) {
    TimeDisplay display;
    display.SetCustomFramesPerSecond(inFramesPerSecond);
    return display;
}

} // namespace

// Names, flags, help texts and value kinds are what scripts can see of the class, so a change to
// one of them has to be made in this table too. The type is declared as a signed 64-bit value, the
// custom rate as unsigned.
TEST(TimeDisplayObject, DefinitionHasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    // clang-format off
    moxtest::ExpectDefinition(
        *Engine::Definition("TimeDisplay"), "TimeDisplay", "TimeDisplay class", {{"moxmediatypes", 0}},
        {
            {"TimeDisplay", 0x80, "Constructs a TimeDisplay object"},
            {"type", 0x80002, "Read/Write property to get/set the time display type numeric code", K::kInt64, "",
             {{K::kInt64, ""}}},
            {"customFPS", 0x80002, "Read/Write property to get/set the time display custom frames per second value",
             K::kUnsigned, "", {{K::kUnsigned, ""}}},
            {"equals", 0x80004, "Returns true if the given TimeDisplay is equal to this TimeDisplay object", K::kBool, "",
             {{K::kObject, "timeDisplay", "TimeDisplay"}}},
        });
    // clang-format on
}

TEST(TimeDisplayObject, NewObjectFollowsTheMediaAndKeeps30Inside) {
    auto const display = Engine::Construct(Engine::NewContext(), "TimeDisplay");
    EXPECT_EQ(Type(display), 999);
    EXPECT_EQ(CustomFPS(display), 0); // not custom, although it keeps 30
    EXPECT_EQ(Held(display).GetCustomFramesPerSecond(), 30u);
    // Only the type is written here. The 30 that appears next was stored from the start and was
    // hidden by the type 999.
    EXPECT_TRUE(AsBool(Engine::Set(display, "type", 998)));
    EXPECT_EQ(CustomFPS(display), 30);
}

TEST(TimeDisplayObject, WritesFollowTheDisplaysOwnRules) {
    auto const display = Engine::Construct(Engine::NewContext(), "TimeDisplay");
    // Writing the rate alone also makes the display custom: the type goes from 999 to 998 without
    // a write of its own.
    EXPECT_TRUE(AsBool(Engine::Set(display, "customFPS", 24u)));
    EXPECT_EQ(Type(display), 998);
    EXPECT_EQ(CustomFPS(display), 24);
    // Writing 998 to a display that is custom already changes nothing, so 24 stays. Leaving for
    // 101 resets the stored rate, so the return to 998 gives 30 and not 24.
    Engine::Set(display, "type", 998);
    EXPECT_EQ(CustomFPS(display), 24);
    Engine::Set(display, "type", 101);
    EXPECT_EQ(CustomFPS(display), 0);
    Engine::Set(display, "type", 998);
    EXPECT_EQ(CustomFPS(display), 30);
    // A written 0 is stored and the type stays 998, so this 0 is the custom rate itself and not
    // the answer for a display that is not custom.
    Engine::Set(display, "customFPS", 0);
    EXPECT_EQ(Type(display), 998);
    EXPECT_EQ(CustomFPS(display), 0);
    // The refused values are a negative number, 2^32 (one above the largest 32-bit unsigned
    // value), a fraction and a bool. The check after the loop shows that none of them changed the
    // stored 0.
    for (std::any const& refused : {std::any(-1.0), std::any(4294967296.0), std::any(0.5), std::any(true)}) {
        EXPECT_PARAMETER_ERROR(Engine::Set(display, "customFPS", refused));
    }
    EXPECT_EQ(CustomFPS(display), 0);
}

// The type is the low 32 bits of the value written, read as a signed code: found in
// unsigned arithmetic, never by an out-of-range signed conversion.
TEST(TimeDisplayObject, TypeKeepsTheLow32BitsOfTheValueWritten) {
    auto const display = Engine::Construct(Engine::NewContext(), "TimeDisplay");
    struct Case {
        std::int64_t written;
        std::int64_t read;
    };
    // Examples: 2^32 + 100 loses its upper half and reads 100; 2^31 sets only the sign bit of the
    // low half and reads as the smallest 32-bit value. The smallest 64-bit value has 32 zero bits
    // at the bottom and reads 0, the largest has 32 one bits there and reads -1.
    Case const cases[] = {
        {(std::int64_t{1} << 32) + 100, 100},
        {-1, -1},
        {12345, 12345},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
        {std::int64_t{1} << 31, std::numeric_limits<std::int32_t>::min()},
        {0xFFFFFFFFll, -1},
        {std::numeric_limits<std::int64_t>::min(), 0},
        {std::numeric_limits<std::int64_t>::max(), -1},
    };
    for (auto const& c : cases) {
        EXPECT_TRUE(AsBool(Engine::Set(display, "type", c.written)));
        EXPECT_EQ(Type(display), c.read) << c.written;
    }
    // A fraction is refused, not cut down to 100.
    EXPECT_PARAMETER_ERROR(Engine::Set(display, "type", 100.5));
}

TEST(TimeDisplayObject, EqualsUsesTheDisplaysEqualityAndHashIgnoresTheCustomRate) {
    auto const context = Engine::NewContext();
    auto const a = Engine::Construct(context, "TimeDisplay");
    auto const b = Engine::Construct(context, "TimeDisplay");
    EXPECT_TRUE(AsBool(Engine::Call(a, "equals", Args(b))));
    EXPECT_EQ(a->Hash(), b->Hash());
    // Equality compares the custom rates but the hash takes only the type, 998 for both. Unequal
    // displays may share a hash; equal ones must not differ in it.
    auto const c24 = CreateTimeDisplayObject(Custom(24), context);
    auto const c25 = CreateTimeDisplayObject(Custom(25), context);
    EXPECT_FALSE(AsBool(Engine::Call(c24, "equals", Args(c25))));
    EXPECT_EQ(c24->Hash(), c25->Hash());
    // Leaving the custom type drops the 50, so no trace of it may keep this display from equalling
    // one that was built as 24 fps.
    TimeDisplay fromCustom = Custom(50);
    fromCustom.SetType(moxmediatypes::kTimeDisplay_24Timecode);
    EXPECT_TRUE(CreateTimeDisplayObject(fromCustom, context)
                    ->IsEqual(CreateTimeDisplayObject(TimeDisplay(moxmediatypes::kTimeDisplay_24Timecode), context)));
    // An object of another class and null are valid arguments that are simply not equal; a number
    // is not an object and raises a parameter error.
    EXPECT_FALSE(AsBool(Engine::Call(a, "equals", Args(Engine::CreateNative(context, "Plain")))));
    EXPECT_FALSE(AsBool(Engine::Call(a, "equals", Args(nullptr))));
    EXPECT_PARAMETER_ERROR(Engine::Call(a, "equals", Args(1)));
}

TEST(TimeDisplayObject, HashIsFnv1aOfTheTypeCodesFourBytes) {
    auto const display = Engine::Construct(Engine::NewContext(), "TimeDisplay");
    struct Case {
        std::int64_t type;
        std::uint64_t hash;
    };
    // Computed apart from the library.
    Case const cases[] = {{999, 0x61377c9c77daba37ull},
                          {998, 0x12851ea4d7e0741eull},
                          {100, 0xcc9047690baeb3d1ull},
                          {-1, 0x994f76653e2a3951ull}};
    // One object takes all the codes in turn, so the hash must come from the current type. Writing
    // the type therefore changes the hash of a living object.
    for (auto const& c : cases) {
        Engine::Set(display, "type", c.type);
        EXPECT_EQ(display->Hash(), c.hash) << c.type;
    }
}

TEST(TimeDisplayObject, CreateTimeDisplayObjectCopiesTheDisplay) {
    auto const context = Engine::NewContext();
    // The display passed in is a temporary, so the script object needs a copy of its own to read
    // 50 afterwards.
    auto const display = CreateTimeDisplayObject(Custom(50), context);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->GetContextHdl(), context->GetHandle());
    EXPECT_EQ(Type(display), 998);
    EXPECT_EQ(CustomFPS(display), 50);
    // The cast gives the whole display, the 30 kept inside a display that is not custom too.
    TimeDisplay const media = Held(CreateTimeDisplayObject(TimeDisplay(), context));
    EXPECT_EQ(media.GetType(), moxmediatypes::kTimeDisplay_UseMediaFrameRate);
    EXPECT_EQ(media.GetCustomFramesPerSecond(), 30u);
    EXPECT_EQ(Held(display).GetCustomFramesPerSecond(), 50u);
}

TEST(TimeDisplayObject, CreateTimeDisplayObjectWithoutContextRaises) {
    // An empty context raises an exception, while a creation that yields no TimeDisplay object
    // returns null, as the next test shows.
    EXPECT_THROW(CreateTimeDisplayObject(TimeDisplay(), IntrusivePtr<ScriptContext>()), moxcore::NullPtrException);
}

TEST(TimeDisplayObject, CreationGivesNullWithoutATimeDisplayObjectAndInitializesOnEveryCall) {
    auto const context = Engine::NewContext();
    // Made before the HandedObject below, because from there on CreateTimeDisplayObject works with
    // the object handed over, and with none handed over it gives null.
    auto const existing = CreateTimeDisplayObject(Custom(50), context);
    moxtest::HandedObject handed;
    EXPECT_FALSE(CreateTimeDisplayObject(TimeDisplay(), context));
    handed.Hand(Engine::CreateNative(context, "Plain"));
    EXPECT_FALSE(CreateTimeDisplayObject(TimeDisplay(), context));
    // Handed an object that holds a display already, the creation replaces it.
    handed.Hand(existing);
    // The same object comes back, and its custom 50 has given way to the new display, hence type
    // 101.
    EXPECT_EQ(CreateTimeDisplayObject(TimeDisplay(moxmediatypes::kTimeDisplay_25Timecode), context), existing);
    EXPECT_EQ(Type(existing), 101);
}
