// Timecode text in both directions at 29.97 fps drop frame, 25 fps and 48000 Hz samples,
// over frame numbers spread across a day, beside FFmpeg's av_timecode_make_string and
// av_timecode_init_from_string on the same frames and texts (when libavutil is found).
//
// Each benchmark reports "recycled_allocs", the pool allocations (MemoryRecycler's
// count), and "heap_allocs", calls of the global operator new counted by this program,
// both per iteration: TimeToTimecode makes one, its returned string; TimecodeToTime none.

#include "moxcore/Memory.h"
#include "moxmediatypes/Timecode.h"
#include "support/AllocationCounters.h"

#include <benchmark/benchmark.h>

#if MOX_HAVE_LIBAVUTIL
extern "C" {
#include <libavutil/log.h>
#include <libavutil/timecode.h>
}
#endif

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

namespace {

using namespace moxmediatypes;
using moxbench::AllocationCounters;

constexpr std::size_t kInputCount = 4096; // a power of two: inputs cycle with a mask

// One way of counting time: the library's rate and display, FFmpeg's rate and flags.
struct Case {
    char const* name;
    FrameRate rate;
    TimeDisplay display;
    int rateNum;
    int rateDen;
    bool dropFrame;
    // Frame numbers are drawn below this; FFmpeg takes an int frame number, so 48000 Hz
    // samples cover the first 12.4 hours rather than the whole day.
    std::int64_t frameLimit;
};

Case const kCases[] = {
    {"29.97DF", FrameRate::FromTicksPerFrame(8475667200), TimeDisplay(kTimeDisplay_2997DropTimecode), 30000, 1001, true,
     107892 * 24},
    {"25", FrameRate::FromTicksPerFrame(10160640000), TimeDisplay(kTimeDisplay_25Timecode), 25, 1, false, 25 * 86400},
    {"48000Hz", kFrameRate_Audio48000, TimeDisplay(kTimeDisplay_AudioSamples), 48000, 1, false, 2147483647},
};

struct Inputs {
    std::array<std::int64_t, kInputCount> frames;
    std::array<TickTime, kInputCount> times;
    std::array<moxcore::UTF16String, kInputCount> texts;
    std::array<std::string, kInputCount> narrowTexts; // in FFmpeg's form
    std::array<moxcore::UTF16String, kInputCount> ffmpegTexts;

    explicit Inputs(Case const& inCase) {
        std::mt19937_64 random(20240611);
        std::uniform_int_distribution<std::int64_t> frame(0, inCase.frameLimit - 1);
        for (std::size_t i = 0; i < kInputCount; ++i) {
            frames[i] = frame(random);
            times[i] = TickTime(frames[i], inCase.rate);
            texts[i] = TimeToTimecode(times[i], inCase.rate, inCase.display, 0);
            // FFmpeg writes and reads ";" only before the frames of a drop-frame text; the
            // library reads either form.
            narrowTexts[i] = std::string(texts[i].begin(), texts[i].end());
            for (std::size_t p = 0; p + 3 < narrowTexts[i].size(); ++p) {
                if (narrowTexts[i][p] == ';') narrowTexts[i][p] = ':';
            }
            ffmpegTexts[i] = moxcore::UTF16String(narrowTexts[i].begin(), narrowTexts[i].end());
        }
    }
};

Inputs const& GetInputs(std::size_t inCase) {
    static Inputs const sInputs[] = {Inputs(kCases[0]), Inputs(kCases[1]), Inputs(kCases[2])};
    return sInputs[inCase];
}

// Runs inOperation(i) for a cycling index i in the timed loop.
template <typename Operation>
void Run(benchmark::State& ioState, Operation inOperation) {
    std::size_t i = 0;
    {
        AllocationCounters counters(ioState);
        for (auto _ : ioState) {
            inOperation(i);
            i = (i + 1) & (kInputCount - 1);
        }
    }
    ioState.SetItemsProcessed(static_cast<std::int64_t>(ioState.iterations()));
}

void BM_TimeToTimecode(benchmark::State& ioState) {
    std::size_t const which = static_cast<std::size_t>(ioState.range(0));
    Case const& c = kCases[which];
    Inputs const& in = GetInputs(which);
    ioState.SetLabel(c.name);
    Run(ioState, [&](std::size_t i) {
        moxcore::UTF16String const text = TimeToTimecode(in.times[i], c.rate, c.display, 0);
        benchmark::DoNotOptimize(text.data());
    });
}
BENCHMARK(BM_TimeToTimecode)->DenseRange(0, 2);

void BM_TimecodeToTime(benchmark::State& ioState) {
    std::size_t const which = static_cast<std::size_t>(ioState.range(0));
    Case const& c = kCases[which];
    Inputs const& in = GetInputs(which);
    ioState.SetLabel(c.name);
    Run(ioState,
        [&](std::size_t i) { benchmark::DoNotOptimize(TimecodeToTime(in.texts[i], c.rate, c.display, 0).GetTicks()); });
}
BENCHMARK(BM_TimecodeToTime)->DenseRange(0, 2);

// The texts in FFmpeg's form ("00:00:00;00" for drop frame), as its parser reads them.
void BM_TimecodeToTime_FFmpegForm(benchmark::State& ioState) {
    std::size_t const which = static_cast<std::size_t>(ioState.range(0));
    Case const& c = kCases[which];
    Inputs const& in = GetInputs(which);
    ioState.SetLabel(c.name);
    Run(ioState, [&](std::size_t i) {
        benchmark::DoNotOptimize(TimecodeToTime(in.ffmpegTexts[i], c.rate, c.display, 0).GetTicks());
    });
}
BENCHMARK(BM_TimecodeToTime_FFmpegForm)->DenseRange(0, 2);

// Both directions with the style flags of a typical host (explicit sign, previous frame).
void BM_TimecodeRoundTripStyled(benchmark::State& ioState) {
    std::size_t const which = static_cast<std::size_t>(ioState.range(0));
    Case const& c = kCases[which];
    Inputs const& in = GetInputs(which);
    ioState.SetLabel(c.name);
    unsigned int const style = kTimecodeStyle_ExplicitSign | kTimecodeStyle_PreviousFrame;
    Run(ioState, [&](std::size_t i) {
        TickTime const time =
            TimecodeToTime(TimeToTimecode(in.times[i], c.rate, c.display, style), c.rate, c.display, style);
        benchmark::DoNotOptimize(time.GetTicks());
    });
}
BENCHMARK(BM_TimecodeRoundTripStyled)->DenseRange(0, 2);

#if MOX_HAVE_LIBAVUTIL

AVTimecode FFmpegTimecode(Case const& inCase) {
    av_log_set_level(AV_LOG_QUIET);
    AVTimecode timecode{};
    av_timecode_init(&timecode, AVRational{inCase.rateNum, inCase.rateDen},
                     inCase.dropFrame ? AV_TIMECODE_FLAG_DROPFRAME : 0, 0, nullptr);
    return timecode;
}

// FFmpeg writes into the caller's buffer: the call alone, nothing to allocate.
void BM_FFmpeg_av_timecode_make_string(benchmark::State& ioState) {
    std::size_t const which = static_cast<std::size_t>(ioState.range(0));
    Case const& c = kCases[which];
    Inputs const& in = GetInputs(which);
    ioState.SetLabel(c.name);
    AVTimecode const timecode = FFmpegTimecode(c);
    char buffer[AV_TIMECODE_STR_SIZE];
    // The same texts as the library's, so both do the same work.
    if (std::string(av_timecode_make_string(&timecode, buffer, static_cast<int>(in.frames[1]))) != in.narrowTexts[1]) {
        ioState.SkipWithError("FFmpeg writes other texts");
        return;
    }
    Run(ioState, [&](std::size_t i) {
        benchmark::DoNotOptimize(av_timecode_make_string(&timecode, buffer, static_cast<int>(in.frames[i])));
    });
}
BENCHMARK(BM_FFmpeg_av_timecode_make_string)->DenseRange(0, 2);

void BM_FFmpeg_av_timecode_init_from_string(benchmark::State& ioState) {
    std::size_t const which = static_cast<std::size_t>(ioState.range(0));
    Case const& c = kCases[which];
    Inputs const& in = GetInputs(which);
    ioState.SetLabel(c.name);
    av_log_set_level(AV_LOG_QUIET);
    AVRational const rate{c.rateNum, c.rateDen};
    AVTimecode timecode{};
    if (av_timecode_init_from_string(&timecode, rate, in.narrowTexts[1].c_str(), nullptr) != 0 ||
        timecode.start != in.frames[1]) {
        ioState.SkipWithError("FFmpeg reads other frames");
        return;
    }
    Run(ioState, [&](std::size_t i) {
        benchmark::DoNotOptimize(av_timecode_init_from_string(&timecode, rate, in.narrowTexts[i].c_str(), nullptr));
        benchmark::DoNotOptimize(timecode.start);
    });
}
BENCHMARK(BM_FFmpeg_av_timecode_init_from_string)->DenseRange(0, 2);

#endif

} // namespace

namespace {
// The floor under TimeToTimecode: making and freeing a returned string of 11 characters.
void BM_ReturnedStringAlone(benchmark::State& ioState) {
    wchar_t const text[] = L"01:23:45:12";
    Run(ioState, [&](std::size_t i) {
        moxcore::UTF16String const s(text, text + 11 - (i & 1));
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_ReturnedStringAlone);
} // namespace
