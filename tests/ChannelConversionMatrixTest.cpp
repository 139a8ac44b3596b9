// The channel conversion matrix and the identity matrix.
#include "AudioChannelLabelTable.h"
#include "AudioTestSupport.h"
#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace moxmediatypes;
using namespace moxtest::audio;

using Rows = std::vector<std::vector<double>>;

// Copies the matrix into plain vectors that can be compared and printed. The outer index is the
// destination channel, the inner one the source channel.
Rows ToRows(ChannelConversionMatrix const& inMatrix) {
    Rows rows;
    for (ChannelConversionRow const& row : inMatrix) rows.emplace_back(row.begin(), row.end());
    return rows;
}

// Starts from a fresh matrix each time, so no result here depends on earlier contents. Reuse of
// one matrix has tests of its own below.
Rows Compute(ChannelLayout const& inSource, ChannelLayout const& inDestination) {
    ChannelConversionMatrix matrix;
    ComputeChannelConversionMatrix(inSource, inDestination, matrix);
    return ToRows(matrix);
}

Rows Identity(std::size_t inSource, std::size_t inDestination) {
    ChannelConversionMatrix matrix;
    CreateIdentityChannelConversionMatrix(inSource, inDestination, matrix);
    return ToRows(matrix);
}

// The first argument is the number of columns, the second the number of rows. Surplus destinations
// get zero rows and surplus sources are dropped; with no sources the rows exist but are empty, and
// with no destinations there are no rows.
TEST(ChannelConversionMatrixTest, IdentityMatrix) {
    EXPECT_EQ(Identity(2, 3), (Rows{{1, 0}, {0, 1}, {0, 0}}));
    EXPECT_EQ(Identity(3, 2), (Rows{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(Identity(0, 2), (Rows{{}, {}}));
    EXPECT_EQ(Identity(4, 0), Rows{});
}

// One layout without labels is enough to pair channels by index, even if the other has labels.
// From four to six channels, destination 3 takes source 3, while 4 and 5 have no partner and stay
// silent.
TEST(ChannelConversionMatrixTest, LayoutsWithoutLabelsGiveTheIdentity) {
    Rows const fourToSix = Compute(CreateMultichannelLayout(4), CreateBroadcast51ChannelLayout());
    EXPECT_EQ(fourToSix, Identity(4, 6));
    EXPECT_EQ(fourToSix[3], (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(fourToSix[5], (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(Compute(CreateStereoChannelLayout(), CreateMultichannelLayout(4)), Identity(2, 4));
    EXPECT_EQ(Compute(ChannelLayout(), CreateStereoChannelLayout()), (Rows{{}, {}}));
}

TEST(ChannelConversionMatrixTest, Examples) {
    struct Case {
        std::vector<AudioChannelLabel> source;
        std::vector<AudioChannelLabel> destination;
        Rows rows;
    };
    // The weight when six sources are mixed into one Discrete destination.
    double const sixth = 1.0 / 6.0;
    std::vector<Case> const cases = {
        // A single Discrete source feeds everything.
        {{D}, {FL, FR}, {{1}, {1}}},
        {{D}, {FL, LFE, D}, {{1}, {1}, {1}}},
        // Stereo to broadcast 5.1: exact matches, the centre between both fronts, and the
        // surrounds from the nearest front; the LFE stays silent.
        {{FL, FR}, {FL, FR, FC, LFE, BL, BR}, {{1, 0}, {0, 1}, {0.5, 0.5}, {0, 0}, {1, 0}, {0, 1}}},
        {{FL, FR, FC, LFE, BL, BR}, {FL, FR}, {{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}}},
        {{FL, FR}, {FC}, {{0.5, 0.5}}},
        {{FL, FR, FC, LFE, BL, BR}, {FC}, {{0, 0, 1, 0, 0, 0}}},
        {{FL, FR, FC, LFE, BL, BR}, {D}, {{sixth, sixth, sixth, sixth, sixth, sixth}}},
        {{FL, FR, BL, BR}, {SL, SR}, {{0.5, 0, 0.5, 0}, {0, 0.5, 0, 0.5}}},
        // Discrete channels pair by rank.
        {{FL, D, D}, {D, D, FL}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {{FL, D}, {D, D, FL}, {{0, 1}, {0, 0}, {1, 0}}},
        // Low-frequency channels match only exactly.
        {{FL, LFE2}, {LFE}, {{0, 0}}},
        {{FL, FR}, {LFE, FL}, {{0, 0}, {1, 0}}},
        {{FC}, {FL, FR}, {{1}, {1}}},
        // A repeated source label is matched by its first occurrence only.
        {{FL, FL, FR}, {FL, FR}, {{1, 0, 0}, {0, 0, 1}}},
        // Labels without an enumerator sit at the listening position.
        {{Label(120), FL}, {kAudioChannelLabel_TopCenter}, {{1, 0}}},
        {{Label(0xFFFFFFFF), FR}, {Label(0xFFFFFFFF), FL}, {{1, 0}, {1, 0}}}, // origin is nearer FL than FR is
        // Ties between labels that share a point of the grid.
        {{SL, kAudioChannelLabel_AmbisonicsX, kAudioChannelLabel_LeftTotal}, {BL}, {{1.0 / 3, 1.0 / 3, 1.0 / 3}}},
    };
    for (Case const& c : cases) {
        Rows const rows = Compute(Layout(c.source), Layout(c.destination));
        // The sizes are asserted before the loops index into both tables; a wrong size ends the
        // test instead of reading past a row.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t d = 0; d < rows.size(); ++d) {
            ASSERT_EQ(rows[d].size(), c.rows[d].size());
            for (std::size_t s = 0; s < rows[d].size(); ++s)
                EXPECT_DOUBLE_EQ(rows[d][s], c.rows[d][s]) << d << "," << s;
        }
    }
}

TEST(ChannelConversionMatrixTest, EmptyDestinationsGiveAnEmptyMatrix) {
    EXPECT_EQ(Compute(CreateStereoChannelLayout(), ChannelLayout()), Rows{});
    EXPECT_EQ(Compute(Layout({FC}), ChannelLayout()), Rows{});
    EXPECT_EQ(Compute(Layout({D}), ChannelLayout()), Rows{});
    EXPECT_EQ(Compute(ChannelLayout(), ChannelLayout()), Rows{});
}

// LFE makes the first source a labelled layout, so the identity is not used, yet neither D nor LFE
// may feed FL or FR.
TEST(ChannelConversionMatrixTest, RowsWithNothingChosenStaySilentWithoutDividing) {
    // No source channel can feed these rows: they are zero, never 0/0 or 1/0.
    EXPECT_EQ(Compute(Layout({D, LFE}), Layout({FL, FR})), (Rows{{0, 0}, {0, 0}}));
    // All source labels are D, so this pair falls back to the identity and does give sound.
    EXPECT_EQ(Compute(Layout({D, D}), Layout({FL, kAudioChannelLabel_TopCenter})), Identity(2, 2));
    // One destination still gets its row, but without sources the row has no entries.
    EXPECT_EQ(Compute(ChannelLayout(), Layout({D})), (Rows{{}}));
    EXPECT_EQ(Compute(ChannelLayout(), Layout({FL})), (Rows{{}}));
    // A lone D destination mixes whatever is there, low-frequency channels included.
    EXPECT_EQ(Compute(Layout({LFE, LFE2}), Layout({D})), (Rows{{0.5, 0.5}}));
}

TEST(ChannelConversionMatrixTest, PreviousContentsAreReplaced) {
    ChannelConversionMatrix matrix;
    CreateIdentityChannelConversionMatrix(8, 8, matrix);
    // A stale weight in a place that the identity leaves at zero; it must not survive the next,
    // smaller result.
    matrix[0][3] = 42.0;
    ComputeChannelConversionMatrix(CreateStereoChannelLayout(), Layout({FC}), matrix);
    EXPECT_EQ(ToRows(matrix), (Rows{{0.5, 0.5}}));
    // Growing again from one row to six must not bring back rows or weights of the first matrix.
    ComputeChannelConversionMatrix(CreateStereoChannelLayout(), CreateBroadcast51ChannelLayout(), matrix);
    EXPECT_EQ(ToRows(matrix), Compute(CreateStereoChannelLayout(), CreateBroadcast51ChannelLayout()));
    CreateIdentityChannelConversionMatrix(1, 1, matrix);
    EXPECT_EQ(ToRows(matrix), (Rows{{1}}));
}

// The first call gives the matrix its size. The count is read after it, so the ten further calls
// of the same size must reuse that memory.
TEST(ChannelConversionMatrixTest, RepeatedCallsOnOneMatrixAllocateNothing) {
    ChannelConversionMatrix matrix;
    ChannelLayout const source = Create7_1ItuChannelLayout();
    ChannelLayout const destination = CreateBroadcast51ChannelLayout();
    ComputeChannelConversionMatrix(source, destination, matrix);
    std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
    for (int i = 0; i < 10; ++i) ComputeChannelConversionMatrix(source, destination, matrix);
    EXPECT_EQ(moxcore::MemoryRecycler::GetAllocationCount(), before);
}

// The rules as written: one scan per destination channel with square-root distances and
// a tolerance, a list of chosen channels, and the 1/n weight.
Rows ReferenceMatrix(ChannelLayout const& inSource, ChannelLayout const& inDestination) {
    std::size_t const S = inSource.size();
    std::size_t const Dn = inDestination.size();
    // A layout counts as labelled as soon as one channel is not D; an empty layout does not.
    auto labelled = [](ChannelLayout const& inLayout) {
        for (AudioChannelDescription const& c : inLayout) {
            if (c.mChannelLabel != D) return true;
        }
        return false;
    };
    // A single channel on either side skips the identity, so that one D source can feed every
    // destination and one D destination can mix every source.
    if (S != 1 && Dn != 1 && (!labelled(inSource) || !labelled(inDestination))) return Identity(S, Dn);
    auto lowFrequency = [](AudioChannelLabel l) { return l == LFE || l == LFE2; };
    Rows rows;
    // Counts the D destinations met so far, while seen counts the D sources within one scan. The
    // second D destination takes the second D source: from {FL, D} to {D, D, FL} there is none, so
    // that row stays zero.
    std::size_t k = 0;
    for (std::size_t d = 0; d < Dn; ++d) {
        AudioChannelLabel const L = inDestination[d].mChannelLabel;
        if (L == D) ++k;
        std::size_t seen = 0;
        double best = std::numeric_limits<double>::infinity();
        std::vector<std::size_t> chosen;
        for (std::size_t s = 0; s < S; ++s) {
            AudioChannelLabel const M = inSource[s].mChannelLabel;
            if (M == D) {
                ++seen;
                if (S == 1 || (L == D && seen == k)) {
                    chosen = {s};
                    break;
                }
                // A D source never takes part in the search by distance.
                continue;
            }
            // An exact match replaces anything collected so far and ends the scan, so a later
            // source with the same label gets no weight. This is also the only way for a
            // low-frequency source to reach a labelled destination.
            if (M == L) {
                chosen = {s};
                break;
            }
            if (L != D && !lowFrequency(M) && !lowFrequency(L)) {
                SpeakerPosition const a = GetChannelLabelPosition(L);
                SpeakerPosition const b = GetChannelLabelPosition(M);
                int const sum = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
                double const distance = std::sqrt(static_cast<double>(sum));
                // A strictly nearer source throws away the earlier ties. The first candidate
                // always passes, since best starts at infinity, so the subtraction below works on
                // finite numbers.
                if (distance < best) {
                    best = distance;
                    chosen.clear();
                }
                if (std::fabs(best - distance) < 100 * std::numeric_limits<double>::epsilon()) chosen.push_back(s);
            }
        }
        // Reached for a lone D destination when the source has no D channel: all sources share it,
        // six of them with 1/6 each.
        if (chosen.empty() && Dn == 1 && L == D) {
            for (std::size_t s = 0; s < S; ++s) chosen.push_back(s);
        }
        std::vector<double> row(S, 0.0);
        // The weights of a row add up to 1. With nothing chosen the loop does not run, so there is
        // no division by zero.
        for (std::size_t s : chosen) row[s] = 1.0 / static_cast<double>(chosen.size());
        rows.push_back(row);
    }
    return rows;
}

TEST(ChannelConversionMatrixTest, AgreesWithTheRulesAsWrittenOnRandomLayouts) {
    // Code 0 is entered three times so that it is drawn more often; 120 and 0xFFFFFFFF are labels
    // without an enumerator.
    std::vector<std::uint32_t> pool = {0, 0, 0, 120, 0xFFFFFFFF};
    for (AudioChannelDescription const& d : GetSupportedAudioChannelDescriptions()) {
        pool.push_back(static_cast<std::uint32_t>(d.mChannelLabel));
    }
    // The fixed seed repeats the same layouts on each run with the same standard library, so the
    // round number printed on failure is enough to find the pair again.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    // Sizes 0 and 1 are included because empty and single-channel layouts take paths of their own.
    std::uniform_int_distribution<std::size_t> size(0, 9);
    auto randomLayout = [&] {
        ChannelLayout layout(size(random));
        for (AudioChannelDescription& c : layout) c.mChannelLabel = Label(pool[pick(random)]);
        return layout;
    };
    for (int round = 0; round < 5000; ++round) {
        ChannelLayout const source = randomLayout();
        ChannelLayout const destination = randomLayout();
        Rows const rows = Compute(source, destination);
        // Compares doubles exactly, so the library must arrive at the very same 1/n values as the
        // reference.
        ASSERT_EQ(rows, ReferenceMatrix(source, destination)) << round;
        for (std::vector<double> const& row : rows) {
            double sum = 0;
            for (double w : row) {
                ASSERT_TRUE(std::isfinite(w));
                sum += w;
            }
            // A row is either silent or sums to 1. The tolerance is for rounding, as 1/6 added six
            // times need not give exactly 1.
            ASSERT_TRUE(sum == 0.0 || std::fabs(sum - 1.0) < 1e-12) << round;
        }
    }
}

} // namespace
