// Feeds arbitrary bytes to the JSON parser, as UTF-8 and as UTF-16 text, and writes
// back whatever parses. What the writer writes must parse again to the same text.
#include "FuzzSupport.h"

#include "moxcore/Serialization.h"

#include <cstddef>
#include <cstdint>

namespace {

namespace ser = moxcore::serialization;

void WriteAndCheck(ser::JSONValuePtr const& inValue, bool inPretty) {
    if (!inValue) return;
    moxcore::UTF8String const text = ser::GetJSONUTF8String(*inValue, inPretty);
    ser::JSONValuePtr const again = ser::JSONParse(text.data(), text.size());
    MOX_FUZZ_CHECK(again && ser::GetJSONUTF8String(*again, inPretty) == text);
    (void)ser::GetJSONString(*inValue, !inPretty);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    bool const pretty = inSize != 0 && (inData[0] & 1) != 0;
    WriteAndCheck(ser::JSONParse(inData, inSize), pretty);

    // The same bytes as UTF-16 code units, low byte first; unpaired surrogates included.
    moxcore::UTF16String text;
    text.reserve(inSize / 2);
    for (std::size_t i = 0; i + 1 < inSize; i += 2) {
        text.push_back(static_cast<wchar_t>(inData[i] | (inData[i + 1] << 8)));
    }
    WriteAndCheck(ser::JSONParse(text), pretty);
    return 0;
}
