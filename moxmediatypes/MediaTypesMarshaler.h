#pragma once
// JSON forms of the time values, for moxcore::serialization::JSONConvert and Serializer:
//
//   TickTime     {"ticks": <signed 64-bit tick count>}
//   TimeRange    {"mEnd": <TickTime>, "mStart": <TickTime>}
//   TimeDisplay  {"type": <code>} and, for a custom display (998), "fps": <frames per second>
//                older files store a time display as its bare integer code.
//
// A member that is missing is reported and read as 0. A member of the wrong JSON type,
// or a TickTime or TimeRange that is not an object, throws std::bad_any_cast out of the
// reader; text that is not JSON throws std::runtime_error out of Serializer::FromString.
// A time display stored as anything but an object or an integer is logged, reported and
// read as the default display.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/TickTime.h"
#include "moxmediatypes/TimeDisplay.h"
#include "moxmediatypes/TimeRange.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Serialization.h"

#include <any>
#include <cstdint>
#include <exception>
#include <string>

namespace moxcore::serialization {

template <>
struct JSONConvert<moxmediatypes::TickTime> {
    static std::any ToJSON(moxmediatypes::TickTime const& inTime) {
        JSONObject object;
        AddToObject(object, "ticks", std::any(static_cast<std::int64_t>(inTime.GetTicks())), false);
        return std::any(std::move(object));
    }
    static moxmediatypes::TickTime FromJSON(std::any const& inValue) {
        return moxmediatypes::TickTime(ExtractPropertyFromObject<std::int64_t>(AsObject(inValue), "ticks"));
    }
};

template <>
struct JSONConvert<moxmediatypes::TimeRange> {
    static std::any ToJSON(moxmediatypes::TimeRange const& inRange) {
        JSONObject object;
        AddPropertyToObject(object, "mStart", inRange.GetStart());
        AddPropertyToObject(object, "mEnd", inRange.GetEnd());
        return std::any(std::move(object));
    }
    // Stored ends are taken as they are, a backwards range included.
    static moxmediatypes::TimeRange FromJSON(std::any const& inValue) {
        JSONObject const& object = AsObject(inValue);
        moxmediatypes::TimeRange range;
        range.mStart = ExtractPropertyFromObject<moxmediatypes::TickTime>(object, "mStart");
        range.mEnd = ExtractPropertyFromObject<moxmediatypes::TickTime>(object, "mEnd");
        return range;
    }
};

template <>
struct JSONConvert<moxmediatypes::TimeDisplay> {
    static std::any ToJSON(moxmediatypes::TimeDisplay const& inDisplay) {
        JSONObject object;
        // The code widened with its sign, held unsigned.
        AddToObject(object, "type",
                    std::any(static_cast<std::uint64_t>(static_cast<std::int64_t>(inDisplay.GetType()))), false);
        if (inDisplay.IsCustom()) {
            AddToObject(object, "fps", std::any(static_cast<std::uint64_t>(inDisplay.GetDisplayFramesPerSecond())),
                        false);
        }
        return std::any(std::move(object));
    }

    static moxmediatypes::TimeDisplay FromJSON(std::any const& inValue) {
        JSONObject const* object = std::any_cast<JSONObject>(&inValue);
        if (object == nullptr) return FromOldForm(inValue);

        // Both members are read before the type is looked at.
        std::int32_t const type = ExtractPropertyFromObject<std::int32_t>(*object, "type");
        unsigned int framesPerSecond = 30;
        if (ObjectHasProperty(*object, "fps"))
            framesPerSecond = ExtractPropertyFromObject<std::uint32_t>(*object, "fps");

        if (type != moxmediatypes::kTimeDisplay_CustomFrameRateTimecode) {
            return moxmediatypes::TimeDisplay(static_cast<moxmediatypes::TimeDisplayType>(type));
        }
        if (!ObjectHasProperty(*object, "fps")) {
            MOX_REPORT(kSourceFile, kFunctionName, "moxcore::serialization::ObjectHasProperty(arguments, \"fps\")",
                       "Custom time displays need the fps to be stored.");
        }
        return moxmediatypes::TimeDisplay::CreateCustom(framesPerSecond);
    }

private:
    static constexpr char const* kSourceFile = "moxmediatypes/MediaTypesMarshaler";
    static constexpr char const* kFunctionName =
        "moxcore::serialization::JSONConvert<class moxmediatypes::TimeDisplay>::FromJSON";

    // The older form: the bare type code (its low 32 bits). Anything else is logged,
    // reported and read as the default display.
    static moxmediatypes::TimeDisplay FromOldForm(std::any const& inValue) {
        std::uint64_t code = 0;
        try {
            code = AnyToUInt64(inValue);
        } catch (std::exception const& inException) {
            std::string description;
            LogException(inException, StringValue(kFunctionName), &description);
            MOX_REPORT(kSourceFile, kFunctionName, "false",
                       "Exception while trying to deserialize a TimeDisplay: " << description);
            return moxmediatypes::TimeDisplay();
        }
        auto const type = static_cast<std::int32_t>(static_cast<std::uint32_t>(code));
        return moxmediatypes::TimeDisplay(static_cast<moxmediatypes::TimeDisplayType>(type));
    }
};

} // namespace moxcore::serialization
