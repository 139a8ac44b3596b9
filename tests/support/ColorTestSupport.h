#pragma once
// Small helpers shared by the colour suites.
#include "moxcore/Guid.h"
#include "moxcore/Serialization.h"
#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>

namespace moxtest {

inline moxcore::UTF8String U8(std::string const& inText) { return moxcore::Std8ToUTF8String(inText); }

// The GUID of a byte sequence fed as one piece; the hash state treats pieces as one
// buffer, so this is also the GUID of the same bytes fed piece by piece.
inline moxcore::Guid HashBytes(std::string const& inBytes) {
    moxcore::Murmur3MixerState state;
    moxcore::UpdateHashState(state, inBytes.data(), inBytes.size());
    return moxcore::GetHashResult(state);
}

// The four little-endian bytes of a 32-bit word.
inline std::string Word(std::uint32_t inValue) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(inValue >> (8 * i));
    return bytes;
}

// The members of a JSON object text (a test failure when it is not JSON).
inline moxcore::serialization::JSONObject Members(moxcore::UTF8String const& inText) {
    moxcore::serialization::JSONValuePtr value = moxcore::serialization::JSONParse(inText.c_str(), inText.size());
    if (!value) {
        ADD_FAILURE() << "not JSON: " << moxcore::UTF8ToStd8String(inText);
        return {};
    }
    return moxcore::serialization::AsObject(*value);
}

// A member's value, or an empty value when it is missing.
inline std::any const& Member(moxcore::serialization::JSONObject const& inObject, char const* inKey) {
    static std::any const kNone;
    moxcore::serialization::JSONValuePtr value = moxcore::serialization::GetVariantInObject(inObject, inKey);
    return value ? *value : kNone;
}

} // namespace moxtest
