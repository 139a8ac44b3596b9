#pragma once
// Reading and writing helpers shared by the JSON forms of the colour values (internal).
#include "moxcore/Diagnostics.h"
#include "moxcore/Guid.h"
#include "moxcore/Serialization.h"

#include <any>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace moxmediatypes::details {

// A bool member: a bool, a signed 32-bit integer (true when not 0), or the exact texts
// "true" and "false". The parser holds numbers as 64-bit integers, which are refused.
struct JSONFlag {
    bool value = false;
};

// A text member: a string gives itself, any other value the empty text.
struct JSONLenientText {
    moxcore::UTF8String value;
};

// A float member: an integer of either representation or a double within the float range.
struct JSONFloat {
    float value = 0.0f;
};

// Writes 32-bit values as four little-endian bytes, whatever the host's byte order.
inline void StoreLittleEndian32(std::uint32_t inValue, unsigned char* outBytes) noexcept {
    for (int i = 0; i < 4; ++i) outBytes[i] = static_cast<unsigned char>(inValue >> (8 * i));
}

inline void HashUInt32(moxcore::Murmur3MixerState& ioState, std::uint32_t inValue) noexcept {
    unsigned char bytes[4];
    StoreLittleEndian32(inValue, bytes);
    moxcore::UpdateHashState(ioState, bytes, sizeof(bytes));
}
inline void HashInt32(moxcore::Murmur3MixerState& ioState, std::int32_t inValue) noexcept {
    HashUInt32(ioState, static_cast<std::uint32_t>(inValue));
}
// A float's bits, except that -0.0 hashes as 0.0: the two are equal, and the JSON forms
// leave out a control equal to its default, so -0.0 may come back as 0.0.
inline void HashFloat(moxcore::Murmur3MixerState& ioState, float inValue) noexcept {
    static_assert(sizeof(float) == sizeof(std::uint32_t), "IEEE single precision expected");
    if (inValue == 0.0f) inValue = 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &inValue, sizeof(bits));
    HashUInt32(ioState, bits);
}
inline void HashByte(moxcore::Murmur3MixerState& ioState, std::uint8_t inValue) noexcept {
    moxcore::UpdateHashState(ioState, &inValue, 1);
}
inline void HashText(moxcore::Murmur3MixerState& ioState, char const* inText) noexcept {
    moxcore::UpdateHashState(ioState, inText, std::strlen(inText));
}
inline void HashGuid(moxcore::Murmur3MixerState& ioState, moxcore::Guid const& inGuid) noexcept {
    auto const bytes = moxcore::GuidToBytes(inGuid);
    moxcore::UpdateHashState(ioState, bytes.data(), bytes.size());
}

// Reads a member when the object has it; else gives inAbsent.
template <typename T>
T ReadMember(moxcore::serialization::JSONObject const& inObject, char const* inKey, T inAbsent) {
    if (!moxcore::serialization::ObjectHasProperty(inObject, inKey, false)) return inAbsent;
    return moxcore::serialization::ExtractPropertyFromObject<T>(inObject, inKey);
}

// Reads serialized text through Serializer<T>. The parser ends the text at a zero byte,
// so text with a zero inside would read as its first part; such text is not JSON, and is
// handed over as the empty text, which reads (and is reported) as text that is not JSON.
template <typename T>
T ReadSerializedText(moxcore::UTF8String const& inText) {
    if (inText.find(static_cast<unsigned char>(0)) != moxcore::UTF8String::npos) {
        return moxcore::serialization::Serializer<T>::FromUTF8String(moxcore::UTF8String());
    }
    return moxcore::serialization::Serializer<T>::FromUTF8String(inText);
}

// Reports a failed operation and swallows whatever reporting itself throws, so that the
// readers and writers of the serialized forms never let an exception escape.
#define MOX_REPORT_NOTHROW(FILE_, FUNCTION_, CONDITION_TEXT_, MESSAGE_) \
    do {                                                                \
        try {                                                           \
            MOX_REPORT(FILE_, FUNCTION_, CONDITION_TEXT_, MESSAGE_);    \
        } catch (...) {}                                                \
    } while (false)

} // namespace moxmediatypes::details

namespace moxcore::serialization {

template <>
struct JSONConvert<moxmediatypes::details::JSONFlag> {
    static moxmediatypes::details::JSONFlag FromJSON(std::any const& inValue) {
        if (auto const* flag = std::any_cast<bool>(&inValue)) return {*flag};
        if (auto const* number = std::any_cast<std::int32_t>(&inValue)) return {*number != 0};
        if (auto const* text = std::any_cast<UTF8String>(&inValue)) {
            static unsigned char const kTrue[] = "true";
            static unsigned char const kFalse[] = "false";
            if (*text == kTrue) return {true};
            if (*text == kFalse) return {false};
        }
        throw std::bad_any_cast();
    }
};

template <>
struct JSONConvert<moxmediatypes::details::JSONLenientText> {
    static moxmediatypes::details::JSONLenientText FromJSON(std::any const& inValue) {
        if (auto const* text = std::any_cast<UTF8String>(&inValue)) return {*text};
        return {};
    }
};

template <>
struct JSONConvert<moxmediatypes::details::JSONFloat> {
    static moxmediatypes::details::JSONFloat FromJSON(std::any const& inValue) {
        if (auto const* u = std::any_cast<std::uint64_t>(&inValue)) return {static_cast<float>(*u)};
        if (auto const* s = std::any_cast<std::int64_t>(&inValue)) return {static_cast<float>(*s)};
        if (auto const* d = std::any_cast<double>(&inValue)) {
            // A finite double beyond the float range has no float value.
            if (std::isfinite(*d) && std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) {
                throw std::out_of_range("number beyond the float range");
            }
            return {static_cast<float>(*d)};
        }
        throw std::bad_any_cast();
    }
};

} // namespace moxcore::serialization
