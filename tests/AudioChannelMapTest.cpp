// ChannelMap: building maps, lookups, assignments by position and by label.
#include "moxmediatypes/AudioChannelMap.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

// ---- Allocation failure on demand ------------------------------------------------------
namespace {
// When positive, the allocation that brings it to 0 fails (on this thread only).
thread_local int tAllocationsBeforeFailure = 0;
} // namespace

// (Kept out of line, so that the compiler does not pair the inlined free with new.)
__attribute__((noinline)) void* operator new(std::size_t inSize) {
    // The count runs down once per allocation: set to 3, two allocations succeed and the third
    // throws. It then rests at 0, which switches the failure off, so later allocations, such as
    // those of a handler, succeed again.
    if (tAllocationsBeforeFailure > 0 && --tAllocationsBeforeFailure == 0) throw std::bad_alloc();
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // asks for one byte.
    if (void* block = std::malloc(inSize == 0 ? 1 : inSize)) return block;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so the matching delete has to hand it
// to free. Replacing only one of the pair would mix two allocators.
__attribute__((noinline)) void operator delete(void* inBlock) noexcept { std::free(inBlock); }
// The sized form is replaced too, because the compiler may call it when it knows the size. Both
// forms must end in the same free.
__attribute__((noinline)) void operator delete(void* inBlock, std::size_t) noexcept { std::free(inBlock); }

namespace moxmediatypes {
// GoogleTest finds this function by argument-dependent lookup, so it has to stand in the namespace
// of ChannelMap. A map with {100} on device channel 0 and {101, 102} on 4 prints as "[{100} -> 0,
// {101, 102} -> 4]".
void PrintTo(ChannelMap const& inMap, std::ostream* outStream) {
    *outStream << "[";
    for (int i = 0; i < inMap.GetNumberOfChannels(); ++i) {
        *outStream << (i == 0 ? "{" : ", {");
        ChannelLayout const labels = inMap.GetChannelLayout(i);
        for (std::size_t k = 0; k < labels.size(); ++k) {
            *outStream << (k == 0 ? "" : ", ") << static_cast<std::uint32_t>(labels[k].mChannelLabel);
        }
        *outStream << "} -> " << inMap[i];
    }
    *outStream << "]";
}
} // namespace moxmediatypes

namespace {

using namespace moxmediatypes;

// The cast lets tests use values by number, including ones such as 0xFFFFFFFF that serve here as
// the label of positions past the default order.
AudioChannelLabel Label(std::uint32_t inValue) { return static_cast<AudioChannelLabel>(inValue); }

// Keeps the order and any repeated labels, since both matter to the comparisons below.
ChannelLayout Layout(std::vector<std::uint32_t> const& inLabels) {
    ChannelLayout layout;
    for (std::uint32_t label : inLabels) layout.push_back(AudioChannelDescription{Label(label)});
    return layout;
}

// One position of a map as the tests write it: {labels} -> device channel.
struct Position {
    std::vector<std::uint32_t> labels;
    int device;
};

// Builds the map through AddChannel, which stores what it is given. This reaches states that a
// count cannot produce, such as a position with several labels, with none, or with a negative
// device channel.
ChannelMap Map(std::vector<Position> const& inPositions) {
    ChannelMap map;
    for (Position const& position : inPositions) map.AddChannel(Layout(position.labels), position.device);
    return map;
}

std::vector<std::uint32_t> Labels(ChannelLayout const& inLayout) {
    std::vector<std::uint32_t> labels;
    for (AudioChannelDescription const& channel : inLayout)
        labels.push_back(static_cast<std::uint32_t>(channel.mChannelLabel));
    return labels;
}

// The map through its public lookups, position by position.
std::vector<std::pair<std::vector<std::uint32_t>, int>> Contents(ChannelMap const& inMap) {
    // The result is made of plain vectors and ints, so comparing two of them does not depend on
    // ChannelMap's own operator==, which is itself under test.
    std::vector<std::pair<std::vector<std::uint32_t>, int>> contents;
    for (int i = 0; i < inMap.GetNumberOfChannels(); ++i)
        contents.emplace_back(Labels(inMap.GetChannelLayout(i)), inMap[i]);
    return contents;
}

// Turns expected positions into the same plain form without building a map, so an error in
// AddChannel cannot slip into both sides of a comparison.
std::vector<std::pair<std::vector<std::uint32_t>, int>> Contents(std::vector<Position> const& inPositions) {
    std::vector<std::pair<std::vector<std::uint32_t>, int>> contents;
    for (Position const& position : inPositions) contents.emplace_back(position.labels, position.device);
    return contents;
}

// The label of each position of a map made from a count.
constexpr std::uint32_t kDefaultOrder[36] = {100, 101, 102, 103, 104, 105, 107, 108, 106, 109, 110, 111,
                                             112, 114, 113, 115, 117, 116, 118, 119, 127, 128, 129, 130,
                                             131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142};

// ---- Construction -------------------------------------------------------------------------

TEST(ChannelMap, CountConstructorLabelsPositionsInTheDefaultOrder) {
    ChannelMap const three(3);
    EXPECT_EQ(Contents(three), Contents({{{100}, -1}, {{101}, -1}, {{102}, -1}}));
    EXPECT_EQ(three.GetNumberOfChannels(), 3);
    EXPECT_EQ(three.GetNumberOfAssignments(), 0);
    // With no assignment made, device channel 0 is on no position. Find reports this as -1, the
    // same value that an unassigned position holds.
    EXPECT_EQ(three.Find(0), -1);
    // FrontRight (101) is in the map but unassigned, while LowFrequency (103) is not in it. Both
    // answers are -1, so a caller cannot tell the two cases apart by this lookup.
    EXPECT_EQ(three.GetSourceChannelIndexForChannelLabel(kAudioChannelLabel_FrontRight), -1);
    EXPECT_EQ(three.GetSourceChannelIndexForChannelLabel(kAudioChannelLabel_LowFrequency), -1);

    // The default order has 36 entries, so 38 positions run past it by two. Those two are still
    // created and carry the label 0xFFFFFFFF, instead of the count being cut to 36.
    ChannelMap const many(38);
    ASSERT_EQ(many.GetNumberOfChannels(), 38);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(Labels(many.GetChannelLayout(i)), std::vector<std::uint32_t>{kDefaultOrder[i]}) << "position " << i;
        EXPECT_EQ(many[i], -1);
    }
    EXPECT_EQ(Labels(many.GetChannelLayout(36)), std::vector<std::uint32_t>{0xFFFFFFFFu});
    EXPECT_EQ(Labels(many.GetChannelLayout(37)), std::vector<std::uint32_t>{0xFFFFFFFFu});

    EXPECT_EQ(ChannelMap(0).GetNumberOfChannels(), 0);
    // A count of zero is valid and equals a default-constructed map; only counts below zero throw.
    EXPECT_EQ(ChannelMap(0), ChannelMap());
}

TEST(ChannelMap, NegativeCountThrowsLengthError) {
    // The smallest int is included because negating it overflows, so a check built on the absolute
    // value would not catch it.
    for (int count : {-1, -2, std::numeric_limits<int>::min()}) {
        // The braces matter: as a statement, ChannelMap(count) would declare a new variable named
        // count instead of constructing a map from the loop's value.
        EXPECT_THROW(ChannelMap{count}, std::length_error) << count;
        EXPECT_THROW(ChannelMap::CreateDefaultChannelMap(count), std::length_error) << count;
    }
}

TEST(ChannelMap, LayoutConstructorKeepsChannelOrderWithoutAssignments) {
    // Each channel of the layout becomes a position with a single label. The repeated 0 gives two
    // positions rather than being merged.
    ChannelMap const map(Layout({105, 0, 100, 0}));
    EXPECT_EQ(Contents(map), Contents({{{105}, -1}, {{0}, -1}, {{100}, -1}, {{0}, -1}}));
    EXPECT_EQ(ChannelMap(ChannelLayout()), ChannelMap());
}

TEST(ChannelMap, DefaultMapsAssignPositionIToDeviceChannelI) {
    struct Case {
        int count;
        std::vector<Position> expected;
    };
    // One channel is a special case with label 0, not 100, the label that the larger counts start
    // with. With eight channels the last two labels are 107 and 108, because 106 comes after them
    // in the default order.
    Case const cases[] = {
        {0, {}},
        {1, {{{0}, 0}}},
        {2, {{{100}, 0}, {{101}, 1}}},
        {3, {{{100}, 0}, {{101}, 1}, {{102}, 2}}},
        {6, {{{100}, 0}, {{101}, 1}, {{102}, 2}, {{103}, 3}, {{104}, 4}, {{105}, 5}}},
        {8, {{{100}, 0}, {{101}, 1}, {{102}, 2}, {{103}, 3}, {{104}, 4}, {{105}, 5}, {{107}, 6}, {{108}, 7}}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Contents(ChannelMap::CreateDefaultChannelMap(c.count)), Contents(c.expected))
            << c.count << " channels";
    }

    // Assignments go on past the 36 entries of the default order: position 39 still gets device
    // channel 39, although its label is 0xFFFFFFFF.
    ChannelMap const wide = ChannelMap::CreateDefaultChannelMap(40);
    EXPECT_EQ(wide[39], 39);
    EXPECT_EQ(Labels(wide.GetChannelLayout(39)), std::vector<std::uint32_t>{0xFFFFFFFFu});
}

TEST(ChannelMap, CopiesAreDeepAndSelfAssignmentKeepsTheMap) {
    ChannelMap original = ChannelMap::CreateDefaultChannelMap(2);
    ChannelMap copy(original);
    // Changing the copy must leave the source alone, so original[0] still reads 0 afterwards.
    copy.SetChannel(0, 7);
    EXPECT_EQ(original[0], 0);

    ChannelMap assigned;
    assigned = original;
    EXPECT_EQ(assigned, original);
    // This move merges the two positions of original into one, changing its labels, its
    // assignments and its length. If assigned shared any of that storage, the next check would
    // fail.
    original.SetDeviceChannelIndexForChannelLabel(kAudioChannelLabel_FrontRight, 0);
    EXPECT_EQ(Contents(assigned), Contents({{{100}, 0}, {{101}, 1}}));

    // Going through a reference keeps the self-assignment below from being written as a plain
    // "assigned = assigned", which compilers may warn about.
    ChannelMap& self = assigned;
    assigned = self;
    EXPECT_EQ(Contents(assigned), Contents({{{100}, 0}, {{101}, 1}}));
}

// ---- Comparison and lookups ---------------------------------------------------------------

TEST(ChannelMap, EqualityLooksAtLabelsAndMappingEqualityDoesNot) {
    ChannelMap const a = Map({{{100}, 0}, {{101}, 1}});
    ChannelMap const relabelled = Map({{{0}, 0}, {{0}, 1}});
    ChannelMap const reordered = Map({{{101}, 0}, {{100}, 1}});
    ChannelMap const remapped = Map({{{100}, 1}, {{101}, 0}});
    // The third position is unassigned, yet it still makes the map longer, so both comparisons
    // with a must be false.
    ChannelMap const longer = Map({{{100}, 0}, {{101}, 1}, {{102}, -1}});

    EXPECT_TRUE(a == Map({{{100}, 0}, {{101}, 1}}));
    EXPECT_TRUE(a.IsMappingEqual(relabelled));
    EXPECT_FALSE(a == relabelled);
    EXPECT_TRUE(a != reordered);
    EXPECT_TRUE(a.IsMappingEqual(reordered));
    EXPECT_FALSE(a.IsMappingEqual(remapped));
    EXPECT_FALSE(a == longer);
    EXPECT_FALSE(a.IsMappingEqual(longer));
    // The order of labels within a position counts.
    EXPECT_NE(Map({{{100, 101}, 0}}), Map({{{101, 100}, 0}}));
}

TEST(ChannelMap, LookupsOutsideTheMapGiveTheirFallbacks) {
    // Device channel 4 is used twice and position 2 is unassigned, which gives the lookups below a
    // tie to resolve and a stored -1 to find.
    ChannelMap const map = Map({{{100}, 4}, {{101, 102}, 4}, {{103}, -1}});
    EXPECT_EQ(map[0], 4);
    EXPECT_EQ(map[2], -1);
    // The accepted positions are 0 to 2. Position 3 is the first one past the end, and the extreme
    // ints catch index arithmetic that would overflow.
    for (int position : {-1, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_EQ(map[position], -1) << position;
        EXPECT_TRUE(map.GetChannelLayout(position).empty()) << position;
    }
    EXPECT_EQ(map.Find(4), 0); // the lowest position on the device channel
    // The stored -1 of an unassigned position is matched like any other value, so Find(-1) gives
    // position 2 here and not "not found".
    EXPECT_EQ(map.Find(-1), 2);
    EXPECT_EQ(map.Find(5), -1);
    // The label FrontCenter (102) is second in the list of position 1. The result is that
    // position's device channel, 4, and not the position itself.
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabel(kAudioChannelLabel_FrontCenter), 4);
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabel(kAudioChannelLabel_LowFrequency), -1); // present, unassigned
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabel(kAudioChannelLabel_BackLeft), -1);     // absent
}

TEST(ChannelMap, LabelIndexLooksUpTheDefaultOrder) {
    ChannelMap const map = ChannelMap::CreateDefaultChannelMap(6);
    // The index is first turned into a label by the default order, then that label is looked up in
    // the map. Index 5 gives 105, which is on device channel 5.
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabelIndex(0), 0);
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabelIndex(5), 5);
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabelIndex(6), -1); // 107 is not in the map
    // An index outside the 36 entries gives -2, which keeps it apart from the -1 of a label that
    // is absent or unassigned.
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabelIndex(36), -2);
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabelIndex(-1), -2);

    // Every index of the table reaches its label.
    ChannelMap const all = ChannelMap::CreateDefaultChannelMap(36);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(all.GetSourceChannelIndexForChannelLabelIndex(i), i);
}

TEST(ChannelMap, NumberOfAssignmentsCountsTheLabelsOfAssignedPositions) {
    struct Case {
        std::vector<Position> map;
        int expected;
    };
    // Each position with a device channel of 0 or more adds the number of its labels. In the
    // second case {100} adds 1 and {101, 102} adds 2, giving 3.
    Case const cases[] = {
        {{{{100}, 5}}, 1}, // a device channel beyond the positions still counts
        {{{{100}, 1}, {{101, 102}, 0}}, 3},
        {{{{100, 101}, 0}}, 2},
        {{{{100}, -1}, {{101}, 3}, {{102}, -7}}, 1}, // no negative assignment counts
        {{{{}, 3}}, 0},                              // an assigned position without labels
        {{{{100}, 2}, {{101}, 2}}, 2},               // two positions on one device channel
    };
    for (Case const& c : cases)
        EXPECT_EQ(Map(c.map).GetNumberOfAssignments(), c.expected) << testing::PrintToString(Map(c.map));
    EXPECT_EQ(ChannelMap::CreateDefaultChannelMap(6).GetNumberOfAssignments(), 6);
}

// ---- Changing a map -----------------------------------------------------------------------

TEST(ChannelMap, SetChannelOutsideTheMapIsReportedAndChangesNothing) {
    ChannelMap map(3);
    {
        // The capture lives in its own block, so it is gone before the second one in this test is
        // created.
        moxtest::AssertCapture capture;
        // Position 3 is one past the end of a map of three and -1 is just before its start, so
        // both edges of the range are tried.
        map.SetChannel(3, 0);
        map.SetChannel(-1, 0);
        ASSERT_EQ(capture.Count(), 2u);
        for (moxcore::AssertReport const& report : capture.Reports()) {
            EXPECT_EQ(report.file, "moxmediatypes/src/AudioChannelMap");
            EXPECT_EQ(report.function, "moxmediatypes::ChannelMap::SetChannel");
            EXPECT_EQ(report.condition, "valid");
            EXPECT_EQ(report.message, "");
        }
    }
    EXPECT_EQ(map, ChannelMap(3));

    moxtest::AssertCapture capture;
    // Only the position is checked against the size of the map. Device channel 9 is accepted
    // although the map has three positions.
    map.SetChannel(2, 9);
    EXPECT_EQ(Contents(map), Contents({{{100}, -1}, {{101}, -1}, {{102}, 9}}));
    EXPECT_EQ(map.Find(9), 2);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(ChannelMap, SetChannelLayoutCopiesTheLayoutOrReports) {
    ChannelMap map(2);
    ChannelLayout layout = Layout({109, 110});
    {
        moxtest::AssertCapture capture;
        // Both calls miss the map of two positions: each must give one report and leave the labels
        // alone.
        map.SetChannelLayout(2, layout);
        map.SetChannelLayout(-1, layout);
        ASSERT_EQ(capture.Count(), 2u);
        for (moxcore::AssertReport const& report : capture.Reports()) {
            EXPECT_EQ(report.file, "moxmediatypes/src/AudioChannelMap");
            EXPECT_EQ(report.function, "moxmediatypes::ChannelMap::SetChannelLayout");
            EXPECT_EQ(report.condition,
                      "inChannel >= 0 && inChannel < static_cast<std::int32_t>(mChannelLayouts.size())");
            EXPECT_EQ(report.message, "");
        }
        EXPECT_EQ(map, ChannelMap(2));
    }
    moxtest::AssertCapture capture;
    // The whole label list of position 1 is replaced, here one label by two, while its assignment
    // stays at -1.
    map.SetChannelLayout(1, layout);
    EXPECT_EQ(Contents(map), Contents({{{100}, -1}, {{109, 110}, -1}}));
    EXPECT_EQ(Labels(layout), (std::vector<std::uint32_t>{109, 110})); // the argument is not changed
    // Emptying the caller's layout shows that the map holds labels of its own and does not refer
    // to the argument.
    layout.clear();
    EXPECT_EQ(Labels(map.GetChannelLayout(1)), (std::vector<std::uint32_t>{109, 110}));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(ChannelMap, AddChannelAppendsAnythingGiven) {
    ChannelMap map;
    // An empty layout is appended as a real position. It takes up an index and a device channel,
    // but adds nothing to the number of assignments.
    map.AddChannel(ChannelLayout(), 3);
    EXPECT_EQ(Contents(map), Contents({{{}, 3}}));
    EXPECT_TRUE(map.GetChannelLayout(0).empty());
    EXPECT_EQ(map.GetNumberOfAssignments(), 0);

    map.AddChannel(Layout({100, 100}), 3);
    // The -5 is stored as given and not turned into -1, so code that tests for "unassigned" has to
    // check for any negative value.
    map.AddChannel(Layout({0xFFFFFFFFu}), -5);
    EXPECT_EQ(Contents(map), Contents({{{}, 3}, {{100, 100}, 3}, {{0xFFFFFFFFu}, -5}}));
}

// One label move: the positions before it, the label with its new device channel, and the
// positions expected after it. Two tests share the type, one for the results and one for failed
// allocations.
struct LabelMoveCase {
    char const* name;
    std::vector<Position> before;
    std::uint32_t label;
    int device;
    std::vector<Position> after;
};

// A move takes the label out of the first position that holds it and drops that position if it is
// left empty. The label then goes to the end of the first position on the device channel, unless
// it is already there. If no position has that device channel, a new one is appended; a negative
// channel stops after the removal.
TEST(ChannelMap, SetDeviceChannelIndexForChannelLabelMovesTheLabel) {
    // Dropping a position shifts the later ones. Moving 100 to device channel 2 in {100}, {101},
    // {102} removes position 0, so the target moves from index 2 to 1 and becomes {102, 100}. An
    // index found before the removal would be stale.
    LabelMoveCase const cases[] = {
        {"joins the position of the device channel", {{{100}, 0}, {{101}, 1}}, 101, 0, {{{100, 101}, 0}}},
        {"leaves a shared position for a new one", {{{100, 101}, 0}}, 101, 1, {{{100}, 0}, {{101}, 1}}},
        {"a negative device channel only removes", {{{100}, 0}, {{101}, 1}}, 100, -1, {{{101}, 1}}},
        {"a label not in the map is added", {{{100}, 0}}, 102, 4, {{{100}, 0}, {{102}, 4}}},
        {"onto its own device channel", {{{100}, 0}}, 100, 0, {{{100}, 0}}},
        {"a removed position takes its own assignment",
         {{{100}, -1}, {{101}, 0}, {{102}, -1}},
         102,
         7,
         {{{100}, -1}, {{101}, 0}, {{102}, 7}}},
        {"joins a later position after an earlier one goes",
         {{{100}, 0}, {{101}, 1}, {{102}, 2}},
         100,
         2,
         {{{101}, 1}, {{102, 100}, 2}}},
        {"joins an earlier position", {{{100}, 0}, {{101}, 1}, {{102}, 2}}, 102, 0, {{{100, 102}, 0}, {{101}, 1}}},
        {"already on the device channel", {{{101}, 1}, {{100, 101}, 3}}, 101, 3, {{{100, 101}, 3}}},
        {"stays last in its own list", {{{100, 101}, 3}, {{101}, 3}}, 101, 3, {{{100, 101}, 3}, {{101}, 3}}},
        {"moves to the end of its own list", {{{100, 101}, 0}}, 100, 0, {{{101, 100}, 0}}},
        {"a second copy in its own list stays", {{{100, 101, 100}, 0}}, 100, 0, {{{101, 100}, 0}}},
        {"an absent label with a negative channel", {{{100}, 0}}, 101, -1, {{{100}, 0}}},
        {"the first position of a device channel takes it",
         {{{100}, 5}, {{101}, 5}},
         102,
         5,
         {{{100, 102}, 5}, {{101}, 5}}},
    };
    for (LabelMoveCase const& c : cases) {
        ChannelMap map = Map(c.before);
        map.SetDeviceChannelIndexForChannelLabel(Label(c.label), c.device);
        // This comparison is sensitive to the order of positions and of labels within a position,
        // so {100, 102} would not pass for {102, 100}.
        EXPECT_EQ(map, Map(c.after)) << c.name;
    }
}

TEST(ChannelMap, LabelMovesBackAndForth) {
    ChannelMap map = ChannelMap::CreateDefaultChannelMap(2);
    // Position 1 loses its only label and disappears, leaving {100, 101} on device channel 0: one
    // position, but two assignments.
    map.SetDeviceChannelIndexForChannelLabel(kAudioChannelLabel_FrontRight, 0);
    EXPECT_EQ(map.GetNumberOfChannels(), 1);
    EXPECT_EQ(map.GetNumberOfAssignments(), 2);
    EXPECT_EQ(map.GetSourceChannelIndexForChannelLabel(kAudioChannelLabel_FrontRight), 0);
    // No position is on device channel 1 any more, so a new one is appended. That restores exactly
    // the two-channel default map.
    map.SetDeviceChannelIndexForChannelLabel(kAudioChannelLabel_FrontRight, 1);
    EXPECT_EQ(map, ChannelMap::CreateDefaultChannelMap(2));
    // With a negative device channel the label is removed and its emptied position goes too, so
    // {101} moves down to position 0.
    map.SetDeviceChannelIndexForChannelLabel(kAudioChannelLabel_FrontLeft, -1);
    EXPECT_EQ(map, Map({{{101}, 1}}));
}

// ---- Failed allocations -------------------------------------------------------------------

// Runs inChange on copies of inMap, making each allocation it does fail in turn: every failure
// must leave the map as it was (so both of its vectors keep one length). Returns the map after
// the run in which nothing failed.
template <typename Change>
ChannelMap ChangeWithEveryAllocationFailing(ChannelMap const& inMap, Change inChange) {
    // A change with three allocations fails in runs 1 to 3 and succeeds in run 4. The limit of 100
    // ends the loop if a change never gets through.
    for (int failing = 1; failing < 100; ++failing) {
        // The copy is made before the countdown is set, so its own allocations are not counted.
        ChannelMap map(inMap);
        tAllocationsBeforeFailure = failing;
        bool failed = false;
        try {
            inChange(map);
        } catch (std::bad_alloc const&) {
            failed = true;
        }
        // A countdown still above 0 means that no allocation was refused in this run. It has to be
        // read before the next line clears it.
        bool const armed = tAllocationsBeforeFailure > 0;
        // Cleared before any GoogleTest macro runs, because those allocate too and would otherwise
        // use up what is left of the countdown.
        tAllocationsBeforeFailure = 0;
        if (failed) {
            EXPECT_EQ(map, inMap) << "allocation " << failing << " failed";
            continue;
        }
        // The change returned normally, so the countdown must not have run out. If it did, a
        // bad_alloc was caught inside the change and hidden from the caller.
        EXPECT_TRUE(armed) << "a failed allocation was swallowed";
        return map;
    }
    ADD_FAILURE() << "the change never succeeded";
    return inMap;
}

// A map whose vectors are full, so that any new position needs new storage.
ChannelMap FullMap(std::vector<Position> const& inPositions) {
    // Appending one by one may leave spare capacity in the vectors. Returning a fresh copy, and
    // not built itself, avoids carrying that spare room over, which would let an append succeed
    // without allocating.
    ChannelMap built = Map(inPositions);
    return ChannelMap(built);
}

TEST(ChannelMap, AddChannelLeavesTheMapAsItWasWhenAnAllocationFails) {
    ChannelMap const before = FullMap({{{100}, 0}, {{101}, 1}, {{102}, 2}});
    // The layout is built inside the lambda, so its allocations are made to fail as well as those
    // of AddChannel.
    ChannelMap const after = ChangeWithEveryAllocationFailing(before, [](ChannelMap& ioMap) {
        ioMap.AddChannel(Layout({103, 104}), 3);
    });
    EXPECT_EQ(after, Map({{{100}, 0}, {{101}, 1}, {{102}, 2}, {{103, 104}, 3}}));
}

TEST(ChannelMap, LabelMoveLeavesTheMapAsItWasWhenAnAllocationFails) {
    // The cases cover a new position, a new position after leaving a shared one, and growth of an
    // existing label list both after and before the position that is dropped. In each, a failure
    // halfway could lose the label or leave it in two places.
    LabelMoveCase const cases[] = {
        {"to a new position", {{{100}, 0}, {{101}, 1}}, 102, 5, {{{100}, 0}, {{101}, 1}, {{102}, 5}}},
        {"out of a shared position to a new one", {{{100, 101}, 0}}, 101, 5, {{{100}, 0}, {{101}, 5}}},
        {"into a full position", {{{100}, 0}, {{101}, 1}, {{102}, 2}}, 100, 2, {{{101}, 1}, {{102, 100}, 2}}},
        {"into an earlier full position", {{{100}, 0}, {{101}, 1}}, 101, 0, {{{100, 101}, 0}}},
    };
    for (LabelMoveCase const& c : cases) {
        // The checks inside the helper do not know which case is running; the trace adds its name
        // to their failure messages.
        SCOPED_TRACE(c.name);
        ChannelMap const after = ChangeWithEveryAllocationFailing(FullMap(c.before), [&c](ChannelMap& ioMap) {
            ioMap.SetDeviceChannelIndexForChannelLabel(Label(c.label), c.device);
        });
        EXPECT_EQ(after, Map(c.after));
    }
}

} // namespace
