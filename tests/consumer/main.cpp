// A program outside the project that links the installed library.
#include <moxmediatypes/moxmediatypes.h>

#include <cstdio>

int main() {
    moxmediatypes::TickTime const oneSecond = moxmediatypes::kTime_OneSecond;
    std::int64_t const frames = oneSecond.ToFrame64(moxmediatypes::FrameRate(24.0));
    std::printf("one second at 24 fps is %lld frames\n", static_cast<long long>(frames));
    return frames == 24 ? 0 : 1;
}
