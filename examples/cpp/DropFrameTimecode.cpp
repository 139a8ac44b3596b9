// Drop-frame timecode at exactly 29.97 frames per second, and back.
#include <moxmediatypes/moxmediatypes.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

using namespace moxmediatypes;

int main() {
    // NTSC video runs at 30000/1001 frames per second. The double 29.97 is not that rate:
    // FrameRate(29.97) divides a second of ticks by 29.97 and every frame comes out 8475
    // ticks too long, so no table knows the rate and it gets a custom 30 fps display.
    // MatchedFrameRateFromFloat snaps a measured value to the exact rate (8475667200
    // ticks per frame, also FrameRate::FromTicksPerFrame(8475667200)).
    FrameRate const measured(29.97);
    FrameRate const ntsc = MatchedFrameRateFromFloat(29.97);
    std::printf("FrameRate(29.97):                  %lld ticks per frame, display %d\n",
                static_cast<long long>(measured.GetTicksPerFrame()),
                GetTimeDisplayForFrameRate(measured, true, true, kTimeDisplay_2997DropTimecode, false).GetType());
    std::printf("MatchedFrameRateFromFloat(29.97):  %lld ticks per frame, display %d\n",
                static_cast<long long>(ntsc.GetTicksPerFrame()),
                GetTimeDisplayForFrameRate(ntsc, true, true, kTimeDisplay_2997DropTimecode, false).GetType());

    // Drop-frame labels skip 00 and 01 at the start of each minute, except every tenth.
    TimeDisplay const dropFrame(kTimeDisplay_2997DropTimecode);
    for (std::int64_t const frame : {0, 1799, 1800, 17982, 107891}) {
        TickTime const time(frame, ntsc);
        moxcore::UTF16String const timecode = TimeToTimecode(time, ntsc, dropFrame, 0);
        TickTime const back = TimecodeToTime(timecode, ntsc, dropFrame, 0);
        std::printf("frame %6lld  %s  reads back as frame %lld\n", static_cast<long long>(frame),
                    moxcore::UTF16ToStd8String(timecode).c_str(), static_cast<long long>(back.ToFrame64(ntsc)));
    }

    // The library's text is UTF-16 (moxcore::UTF16String), which std::cout does not take:
    // UTF16ToStd8String gives it as UTF-8 in a std::string.
    moxcore::UTF16String const text = TimeToTimecode(TickTime(1800, ntsc), ntsc, dropFrame, 0);
    std::cout << "frame 1800 is " << moxcore::UTF16ToStd8String(text) << "\n";
    return 0;
}
