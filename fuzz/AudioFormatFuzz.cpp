// Channel maps, audio formats, bus descriptions and native audio rates on fuzzer-chosen
// operations and values, each checked against a model written here: a channel map runs
// a program of edits beside a plain list of positions and must read the same after every
// step; formats and buses are compared, ordered and sized as their rules say; and the
// best native rate follows its steps.
#include "FuzzSupport.h"

#include "moxmediatypes/AudioBusDescription.h"
#include "moxmediatypes/AudioChannelMap.h"
#include "moxmediatypes/AudioFormat.h"
#include "moxmediatypes/AudioFrameRateUtils.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

using namespace moxmediatypes;

using Labels = std::vector<std::uint32_t>;

// A label: a common one (so that labels repeat), any small value, or any 32-bit value.
std::uint32_t PickLabel(moxfuzz::Reader& ioReader) {
    // 0xFFFFFFFF is the label CountModel gives to positions past the 36th and 143 is absent from
    // kDefaultOrder, so lookups meet both cases. Choices 160 to 249 leave every remainder of 60,
    // giving 90 to 149, a span that holds all of kDefaultOrder and some labels outside it.
    static constexpr std::uint32_t kCommon[] = {0, 100, 101, 102, 103, 104, 105, 107, 108, 143, 0xFFFFFFFFu};
    std::uint8_t const choice = ioReader.Read<std::uint8_t>();
    if (choice < 160) return kCommon[choice % std::size(kCommon)];
    if (choice < 250) return 90u + choice % 60u;
    return ioReader.Read<std::uint32_t>();
}

Labels PickLabels(moxfuzz::Reader& ioReader, std::size_t inMost) {
    // The extra one makes inMost itself reachable and keeps the divisor above zero. An empty list
    // is a valid result, so callers must cope with layouts of no channels.
    Labels labels(ioReader.Read<std::uint8_t>() % (inMost + 1));
    for (std::uint32_t& label : labels) label = PickLabel(ioReader);
    return labels;
}

ChannelLayout ToLayout(Labels const& inLabels) {
    ChannelLayout layout;
    for (std::uint32_t const label : inLabels)
        layout.push_back(AudioChannelDescription{static_cast<AudioChannelLabel>(label)});
    return layout;
}
Labels FromLayout(ChannelLayout const& inLayout) {
    Labels labels;
    for (AudioChannelDescription const& channel : inLayout) labels.push_back(channel.mChannelLabel);
    return labels;
}

// ---- Channel map --------------------------------------------------------------------------

constexpr std::uint32_t kDefaultOrder[36] = {100, 101, 102, 103, 104, 105, 107, 108, 106, 109, 110, 111,
                                             112, 114, 113, 115, 117, 116, 118, 119, 127, 128, 129, 130,
                                             131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142};

// One entry of the map as the model sees it. A negative device means unassigned, but the exact
// negative value is kept because the map must read it back. The labels may repeat or be empty,
// since edits can set an empty layout.
struct Position {
    Labels labels;
    std::int32_t device;
};
using Model = std::vector<Position>;

// Positions take their labels from kDefaultOrder and start unassigned. Past 36 the table has run
// out and the label is 0xFFFFFFFF: 38 channels end with two such positions.
Model CountModel(int n) {
    Model model;
    for (int i = 0; i < n; ++i) model.push_back({Labels{i < 36 ? kDefaultOrder[i] : 0xFFFFFFFFu}, -1});
    return model;
}

bool Contains(Labels const& inLabels, std::uint32_t inLabel) {
    return std::find(inLabels.begin(), inLabels.end(), inLabel) != inLabels.end();
}

// Takes the label from its old place, then gives it to a device. With {100} on 0 and {101} on 1,
// moving 100 to 1 leaves the single position {101, 100} on 1. Moving 100 to 0 instead drops its
// position and adds it again at the end, so the order changes.
void ModelMoveLabel(Model& ioModel, std::uint32_t inLabel, std::int32_t inDevice) {
    for (std::size_t p = 0; p < ioModel.size(); ++p) {
        Labels& labels = ioModel[p].labels;
        auto const found = std::find(labels.begin(), labels.end(), inLabel);
        if (found == labels.end()) continue;
        labels.erase(found);
        // A position that loses its last label disappears and later positions move down one.
        // Positions that were already empty stay, because they never reach this line.
        if (labels.empty()) ioModel.erase(ioModel.begin() + static_cast<std::ptrdiff_t>(p));
        // Only the first occurrence is removed; repeats, in this position or later ones, stay.
        // Leaving the loop here also matters because the erase may have invalidated the labels
        // reference.
        break;
    }
    // A negative device only removes the label, with no new position made for it.
    if (inDevice < 0) return;
    for (Position& position : ioModel) {
        if (position.device != inDevice) continue;
        // The first position on the device takes the label at its end. It may still hold a repeat
        // that the removal above left, and then nothing is added.
        if (!Contains(position.labels, inLabel)) position.labels.push_back(inLabel);
        return;
    }
    ioModel.push_back({Labels{inLabel}, inDevice});
}

// Checks each query of the map against the model. It also draws a device, a label and an index
// from the reader, so each call uses up input and shifts what the following steps read.
void CompareMap(ChannelMap const& inMap, Model const& inModel, moxfuzz::Reader& ioReader) {
    int const n = static_cast<int>(inModel.size());
    MOX_FUZZ_CHECK(inMap.GetNumberOfChannels() == n);
    int assignments = 0;
    // Runs one step past both ends, where the map must answer -1 and an empty layout instead of
    // failing.
    for (int i = -1; i <= n; ++i) {
        bool const inside = i >= 0 && i < n;
        MOX_FUZZ_CHECK(inMap[i] == (inside ? inModel[i].device : -1));
        MOX_FUZZ_CHECK(FromLayout(inMap.GetChannelLayout(i)) == (inside ? inModel[i].labels : Labels{}));
        // Positions with an assignment count their labels.
        if (inside && inModel[i].device >= 0) assignments += static_cast<int>(inModel[i].labels.size());
    }
    MOX_FUZZ_CHECK(inMap.GetNumberOfAssignments() == assignments);

    // The signed remainder gives -7 to 7. Negative values are searched for like others, so -1
    // finds the first position holding -1, while a result of -1 means no position matched.
    std::int32_t const device = static_cast<std::int8_t>(ioReader.Read<std::uint8_t>()) % 8;
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i) {
        if (inModel[i].device == device) found = i;
    }
    MOX_FUZZ_CHECK(inMap.Find(device) == found);

    std::uint32_t const label = PickLabel(ioReader);
    // The first position with the label decides, even if it is unassigned and a later one with the
    // same label has a device. A label found nowhere gives -1.
    int source = -1;
    for (Position const& position : inModel) {
        if (Contains(position.labels, label)) {
            source = position.device;
            break;
        }
    }
    MOX_FUZZ_CHECK(inMap.GetSourceChannelIndexForChannelLabel(static_cast<AudioChannelLabel>(label)) == source);
    int const index = static_cast<std::int8_t>(ioReader.Read<std::uint8_t>()) % 40;
    // Two kinds of miss are told apart: -2 for an index outside the 36 slots, -1 for a valid slot
    // whose label no position holds. The index runs from -39 to 39, so both ends are crossed.
    int bySlot = -2;
    if (index >= 0 && index < 36) {
        bySlot = -1;
        for (Position const& position : inModel) {
            if (Contains(position.labels, kDefaultOrder[index])) {
                bySlot = position.device;
                break;
            }
        }
    }
    MOX_FUZZ_CHECK(inMap.GetSourceChannelIndexForChannelLabelIndex(index) == bySlot);

    ChannelMap const copy(inMap);
    MOX_FUZZ_CHECK(copy == inMap && copy.IsMappingEqual(inMap) && !(copy != inMap));
}

void RunChannelMap(moxfuzz::Reader& ioReader) {
    ChannelMap map;
    Model model;
    std::uint8_t const start = ioReader.Read<std::uint8_t>();
    // Counts go up to 39, past the 36 default labels, so the constructors' handling of extra
    // channels is checked too.
    int const count = start % 40;
    if (start < 64) {
        map = ChannelMap(count);
        model = CountModel(count);
    } else if (start < 128) {
        map = ChannelMap::CreateDefaultChannelMap(count);
        // The default map of one channel carries label 0, not the 100 that CountModel would give,
        // and is assigned to device 0.
        if (count == 1) {
            model = {{Labels{0}, 0}};
        } else if (count == 2 || count == 6) {
            model.clear();
            for (int i = 0; i < count; ++i) model.push_back({Labels{100u + static_cast<std::uint32_t>(i)}, i});
        } else {
            model = CountModel(count);
            for (int i = 0; i < count; ++i) model[i].device = i;
        }
    } else if (start < 192) {
        // Each label becomes its own unassigned position, repeats included. A start of 192 or more
        // skips all three branches and begins with an empty map.
        Labels const labels = PickLabels(ioReader, 12);
        map = ChannelMap(ToLayout(labels));
        for (std::uint32_t const label : labels) model.push_back({Labels{label}, -1});
    }
    CompareMap(map, model, ioReader);

    for (int step = 0; step < 24 && !ioReader.AtEnd(); ++step) {
        std::uint8_t const op = ioReader.Read<std::uint8_t>() % 5;
        // Positions run from -15 to 15, so many edits miss the map. Those must change nothing,
        // which is why the model is edited only when the position is inside.
        int const position = static_cast<std::int8_t>(ioReader.Read<std::uint8_t>()) % 16;
        std::int32_t const device = static_cast<std::int8_t>(ioReader.Read<std::uint8_t>()) % 8;
        bool const inside = position >= 0 && position < static_cast<int>(model.size());
        switch (op) {
        case 0:
            map.SetChannel(position, device);
            if (inside) model[position].device = device;
            break;
        case 1: {
            Labels const labels = PickLabels(ioReader, 4);
            ChannelLayout layout = ToLayout(labels);
            map.SetChannelLayout(position, layout);
            MOX_FUZZ_CHECK(FromLayout(layout) == labels); // the argument is left as it was
            if (inside) model[position].labels = labels;
            break;
        }
        case 2: {
            Labels const labels = PickLabels(ioReader, 3);
            // Adding always makes a new position, even when the device is already in use or the
            // label list is empty; nothing is merged.
            map.AddChannel(ToLayout(labels), device);
            model.push_back({labels, device});
            break;
        }
        // Takes two of the five operation values, 3 and 4, so label moves come up twice as often
        // as each other edit.
        default: {
            std::uint32_t const label = PickLabel(ioReader);
            map.SetDeviceChannelIndexForChannelLabel(static_cast<AudioChannelLabel>(label), device);
            ModelMoveLabel(model, label, device);
            break;
        }
        }
        CompareMap(map, model, ioReader);
    }
}

// ---- Formats and buses ----------------------------------------------------------------------

int BytesPerSample(std::int32_t inType) {
    switch (inType) {
    case 10:
        return 1;
    case 20:
        return 2;
    case 30:
        return 3;
    case 40:
        return 4;
    // Any other type has no size, which makes the expected sample alignment 0 whatever the channel
    // count.
    default:
        return 0;
    }
}

struct FormatModel {
    std::int32_t rate;
    std::int32_t type;
    Labels labels;
};

// The sample type counts only when the labels are equal. At one rate, {100} with type 40 comes
// before {100, 101} with type 10, because a prefix sorts first.
bool ExactBefore(FormatModel const& a, FormatModel const& b) {
    if (a.rate != b.rate) return a.rate < b.rate;
    if (a.labels == b.labels) return a.type < b.type;
    return std::lexicographical_compare(a.labels.begin(), a.labels.end(), b.labels.begin(), b.labels.end());
}
// Looks at the number of channels, not their labels: {0} and {100} with the same rate and type are
// equivalent here, though ExactBefore orders them.
bool SimpleBefore(FormatModel const& a, FormatModel const& b) {
    if (a.rate != b.rate) return a.rate < b.rate;
    if (a.labels.size() != b.labels.size()) return a.labels.size() < b.labels.size();
    return a.type < b.type;
}

// Builds the format and its model from the same choices; the two must be changed together, or the
// later comparisons fail.
FormatModel PickFormat(moxfuzz::Reader& ioReader, AudioFormat& outFormat) {
    static constexpr std::int32_t kRates[] = {48000, 44100, 96000, 0, -1};
    static constexpr std::int32_t kTypes[] = {10, 20, 30, 40, 0};
    std::uint8_t const choice = ioReader.Read<std::uint8_t>();
    FormatModel model;
    model.rate = choice < 128 ? kRates[choice % 5] : ioReader.Read<std::int32_t>();
    std::uint8_t const how = ioReader.Read<std::uint8_t>();
    if (how < 64) {
        // The default format of a channel count.
        std::uint64_t const count = how % 10;
        outFormat = AudioFormat::CreateDefaultAudioFormat(count, model.rate);
        model.type = 40;
        model.labels.clear();
        // Only 2 and 6 channels get real labels, counted up from 100. Other counts, 0 to 9 here,
        // have label 0 on every channel.
        for (std::uint64_t i = 0; i < count; ++i) model.labels.push_back(count == 2 || count == 6 ? 100u + i : 0u);
    } else {
        model.labels = PickLabels(ioReader, 8);
        outFormat = AudioFormat::CreateAudioFormat(ToLayout(model.labels), model.rate);
        model.type = 40;
    }
    if (ioReader.Read<std::uint8_t>() < 128) {
        model.type = kTypes[ioReader.Read<std::uint8_t>() % 5];
        // Now and then the type is an arbitrary 32-bit number, so values outside the table must be
        // stored and compared unchanged.
        if (ioReader.Read<std::uint8_t>() >= 240) model.type = ioReader.Read<std::int32_t>();
        outFormat.SetSampleType(static_cast<AudioSampleType>(model.type));
    }
    return model;
}

void CompareFormat(AudioFormat const& inFormat, FormatModel const& inModel) {
    MOX_FUZZ_CHECK(inFormat.GetSampleRate() == inModel.rate && inFormat.GetSampleType() == inModel.type);
    MOX_FUZZ_CHECK(FromLayout(inFormat.GetChannelLayout()) == inModel.labels);
    MOX_FUZZ_CHECK(inFormat.GetChannelCount() == inModel.labels.size());
}

void RunFormats(moxfuzz::Reader& ioReader) {
    AudioFormat a, b;
    FormatModel const ma = PickFormat(ioReader, a);
    FormatModel const mb = PickFormat(ioReader, b);
    CompareFormat(a, ma);
    CompareFormat(b, mb);

    MOX_FUZZ_CHECK(a.GetSampleAlignment() == static_cast<int>(ma.labels.size()) * BytesPerSample(ma.type));
    // The last index is one past the end, where the description must carry label 0.
    for (std::uint64_t i = 0; i <= ma.labels.size(); ++i) {
        MOX_FUZZ_CHECK(a.GetChannelDescription(i).mChannelLabel == (i < ma.labels.size() ? ma.labels[i] : 0u));
    }
    std::uint32_t const label = PickLabel(ioReader);
    // The first match counts when labels repeat. For an absent label this is the channel count,
    // which the library must return as well.
    std::uint64_t const index =
        static_cast<std::uint64_t>(std::find(ma.labels.begin(), ma.labels.end(), label) - ma.labels.begin());
    MOX_FUZZ_CHECK(a.GetChannelIndex(AudioChannelDescription{static_cast<AudioChannelLabel>(label)}) == index);

    bool const equal = ma.rate == mb.rate && ma.type == mb.type && ma.labels == mb.labels;
    MOX_FUZZ_CHECK((a == b) == equal && (a != b) == !equal);
    MOX_FUZZ_CHECK(AudioFormatExactCompare()(a, b) == ExactBefore(ma, mb));
    MOX_FUZZ_CHECK(AudioFormatExactCompare()(b, a) == ExactBefore(mb, ma));
    MOX_FUZZ_CHECK(AudioFormatSimpleCompare()(a, b) == SimpleBefore(ma, mb));
    MOX_FUZZ_CHECK(!AudioFormatExactCompare()(a, a) && !AudioFormatSimpleCompare()(a, a));

    AudioFormat swapped = a, other = b;
    swapped.swap(other);
    CompareFormat(swapped, mb);
    CompareFormat(other, ma);
    // Normalizing must sort the labels by ascending number, keep repeats, and leave rate and type
    // alone.
    FormatModel sorted = ma;
    std::sort(sorted.labels.begin(), sorted.labels.end());
    AudioFormat normalized = a;
    NormalizeChannelOrder(normalized);
    CompareFormat(normalized, sorted);

    // Buses: the same two layouts, with names and types that may differ.
    moxcore::ImmutableString const names[] = {kInput_Name, kOutput_Name, kStereo_Out_Name, moxcore::ImmutableString()};
    // One byte picks both names and both types, with overlapping bits. For example, 16 gives the
    // first bus name 0 and type 1 (4 % 3), the second name 1 and type 0.
    std::uint8_t const busChoice = ioReader.Read<std::uint8_t>();
    auto const typeOf = [](std::uint8_t inBits) { return static_cast<AudioBusDescription::Type>(inBits % 3); };
    AudioBusDescription const first(names[busChoice % 4], a.GetChannelLayout(), typeOf(busChoice >> 2));
    AudioBusDescription const second(names[(busChoice >> 4) % 4], b.GetChannelLayout(), typeOf(busChoice >> 6));
    bool const sameLayout = ma.labels == mb.labels;
    bool const sameCount = ma.labels.size() == mb.labels.size();
    // Compares indices in place of the names themselves, so the four entries of the table must
    // stay different from one another.
    bool const sameName = (busChoice % 4) == ((busChoice >> 4) % 4);
    MOX_FUZZ_CHECK(first.IsEquivalent(second, true) == sameLayout);
    MOX_FUZZ_CHECK(first.IsEquivalent(second, false) == sameCount);
    MOX_FUZZ_CHECK((first == second) == (sameName && sameLayout && first.GetType() == second.GetType()));
    // The lists hold the buses in opposite order, so each pair sets one bus against the other and
    // the answer depends on the two layouts alone.
    AudioBusDescriptionList const one{first, second};
    AudioBusDescriptionList const two{second, first};
    MOX_FUZZ_CHECK(AreAudioBusDescriptionsEquivalent(one, two, true) == sameLayout);
    MOX_FUZZ_CHECK(AreAudioBusDescriptionsEquivalent(one, two, false) == sameCount);
    // Lists of different lengths are never equivalent, whichever way the flag is set.
    MOX_FUZZ_CHECK(!AreAudioBusDescriptionsEquivalent(one, AudioBusDescriptionList{first}, (busChoice & 1) != 0));
}

// ---- Native rates ---------------------------------------------------------------------------

std::int64_t ModelBestNativeRate(std::int64_t t) {
    // Longest frame first, matching kHertz entry by entry: 254016000000 / 31752000 = 8000. Both
    // searches below rely on this order.
    static constexpr std::int64_t kTicks[9] = {31752000, 23040000, 15876000, 11520000, 7938000,
                                               5760000,  5292000,  2880000,  2646000};
    static constexpr std::uint32_t kHertz[9] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000};
    for (std::int64_t const native : kTicks) {
        if (t == native) return t;
    }
    // Anything shorter than the 96000 Hz frame gets that rate, including zero and negative ticks,
    // so the division below sees only positive values. The exception is 1440000, which is 176400
    // Hz and goes to 88200, half of it.
    if (t < 2646000) return t == 1440000 ? 2880000 : 2646000;
    double const whole = 254016000000.0 / static_cast<double>(t);
    std::uint32_t const audioRateInt =
        t == std::numeric_limits<std::int64_t>::max() ? 0 : static_cast<std::uint32_t>(whole);
    // A frame longer than a second truncates to 0 Hz, which would be a division by zero in the
    // remainder below.
    if (audioRateInt != 0) {
        for (int i = 0; i < 9; ++i) {
            // Takes the lowest faster native rate that is a whole multiple, at most 16 times.
            // 24000 Hz (10584000 ticks) passes over 32000 and 44100 and gets 48000. At 25 Hz even
            // 8000 is 320 times, so no entry fits and the next step answers 8000.
            if (kTicks[i] < t && kHertz[i] % audioRateInt == 0 && kHertz[i] / audioRateInt <= 16) return kTicks[i];
        }
    }
    if (t > 31752000) return 31752000;
    // With no whole multiple, the next faster native rate wins: 20000000 ticks lies between
    // 23040000 and 15876000 and gives 15876000.
    for (int i = 0; i + 1 < 9; ++i) {
        if (t < kTicks[i] && t > kTicks[i + 1]) return kTicks[i + 1];
    }
    return -1; // never
}

void RunNativeRates(moxfuzz::Reader& ioReader) {
    FrameRateSet const natives = GetNativeFrameRates();
    MOX_FUZZ_CHECK(natives.size() == 9 && natives.begin()->GetTicksPerFrame() == 31752000);
    std::uint8_t const choice = ioReader.Read<std::uint8_t>();
    std::int64_t ticks = ioReader.Read<std::int64_t>();
    if (choice < 128) {
        // A native rate divided or multiplied by a small number, or any rate near them.
        std::int64_t const native = std::next(natives.begin(), choice % 9)->GetTicksPerFrame();
        // Multiples reach 32, beyond the limit of 16. Divisors reach 8, and the small offset lands
        // just beside exact quotients; 2880000 / 2 hits the special 1440000.
        ticks = (choice & 0x40) ? native * (1 + (ticks & 31)) : native / (1 + (ticks & 7)) + ((ticks >> 8) % 3);
    } else if (choice < 192) {
        // The remainder keeps its sign, so this range covers zero and negative ticks as well as
        // values around the native ones. Choices from 192 up keep the full 64-bit number.
        ticks = ticks % 100000000;
    }
    MOX_FUZZ_CHECK(FindBestNativeAudioRate(FrameRate::FromTicksPerFrame(ticks)).GetTicksPerFrame() ==
                   ModelBestNativeRate(ticks));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    moxfuzz::SilenceReports();
    moxfuzz::Reader reader(inData, inSize);
    // Both runs draw from the same reader, so the first decides what is left for the second. The
    // low bit of this byte lets either one have the earlier bytes.
    std::uint8_t const order = reader.Read<std::uint8_t>();
    RunNativeRates(reader);
    if (order & 1) {
        RunFormats(reader);
        RunChannelMap(reader);
    } else {
        RunChannelMap(reader);
        RunFormats(reader);
    }
    return 0;
}
