// Feeds arbitrary text to the JSON readers of TickTime, TimeRange and TimeDisplay, as
// UTF-8 and as UTF-16. A reader gives a value or throws std::runtime_error (text that
// is not JSON) or std::bad_any_cast (a member of the wrong type); anything else that
// escapes is a fault. A value read back is written and must read again as itself.
#include "FuzzSupport.h"

#include "moxmediatypes/MediaTypesMarshaler.h"

#include "moxcore/Serialization.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

namespace ser = moxcore::serialization;

bool Same(moxmediatypes::TimeDisplay const& inA, moxmediatypes::TimeDisplay const& inB) {
    return inA == inB && inA.GetCustomFramesPerSecond() == inB.GetCustomFramesPerSecond();
}
template <typename T>
bool Same(T const& inA, T const& inB) {
    return inA == inB;
}

template <typename T>
void ReadAndRoundTrip(moxcore::UTF8String const& inUTF8, moxcore::UTF16String const& inUTF16) {
    for (int form = 0; form < 2; ++form) {
        T value;
        try {
            value = form == 0 ? ser::Serializer<T>::FromUTF8String(inUTF8) : ser::Serializer<T>::FromString(inUTF16);
        } catch (std::runtime_error const&) {
            continue;
        } catch (std::bad_any_cast const&) {
            continue;
        }
        // What was read must survive its own text form unchanged.
        T const again = ser::Serializer<T>::FromString(ser::Serializer<T>::ToString(value));
        MOX_FUZZ_CHECK(Same(again, value));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    // Reports are expected for many inputs; don't print them.
    moxfuzz::SilenceReports();

    moxcore::UTF8String const utf8(inData, inData + inSize);
    // The same bytes as UTF-16 code units, low byte first; unpaired surrogates included.
    moxcore::UTF16String utf16;
    utf16.reserve(inSize / 2);
    for (std::size_t i = 0; i + 1 < inSize; i += 2) {
        utf16.push_back(static_cast<wchar_t>(inData[i] | (inData[i + 1] << 8)));
    }

    ReadAndRoundTrip<moxmediatypes::TickTime>(utf8, utf16);
    ReadAndRoundTrip<moxmediatypes::TimeRange>(utf8, utf16);
    ReadAndRoundTrip<moxmediatypes::TimeDisplay>(utf8, utf16);
    return 0;
}
