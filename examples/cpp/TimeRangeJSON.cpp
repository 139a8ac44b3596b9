// A time range to JSON and back.
#include <moxmediatypes/moxmediatypes.h>

#include <cstdio>
#include <stdexcept>
#include <string>

using namespace moxmediatypes;
using moxcore::serialization::Serializer;

int main() {
    FrameRate const rate(25.0);
    TimeRange const range(TickTime(50, rate), TickTime(300, rate)); // frames 50 to 300 at 25 fps

    moxcore::UTF16String const json = Serializer<TimeRange>::ToString(range);
    TimeRange const back = Serializer<TimeRange>::FromString(json);
    std::printf("%s\n", moxcore::UTF16ToStd8String(json).c_str());
    std::printf("read back equal: %s, %g seconds long\n", back == range ? "yes" : "no",
                back.GetDuration().GetSeconds());

    // Text that is not JSON is reported to the assertion hook, then throws
    // std::runtime_error; a member of the wrong JSON type throws std::bad_any_cast.
    int reports = 0;
    moxcore::AssertHook const previous = moxcore::SetAssertHook([&](moxcore::AssertReport const&) {
        ++reports;
        return false; // no break into the debugger
    });
    try {
        Serializer<TimeRange>::FromString(moxcore::AsciiToUTF16("not JSON"));
    } catch (std::runtime_error const&) {
        std::printf("text that is not JSON: %d report, then std::runtime_error\n", reports);
    }
    moxcore::SetAssertHook(previous);
    return 0;
}
