/*
 * Checks what starting and stopping the library does to three pieces of process-wide state: the
 * start count, the default colour space and the colour-space cache. Only a step from 0 to 1
 * installs the default, and only a step from 1 to 0 empties the cache. The last test reaches the
 * same functions through the core startup sequence, which also registers the console commands.
 * Because the state outlives a test, each test must bring the count back to zero.
 */
#include "AssertCapture.h"
#include "moxcore/Console.h"
#include "moxcore/Initializer.h"
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/ConsoleCommands.h"
#include "moxmediatypes/LibraryStartup.h"

#include <gtest/gtest.h>

using namespace moxmediatypes;

namespace {

// A colour space that only this test puts into the cache.
color::ColorSpace Marker() {
    color::ColorSpace colorSpace;
    colorSpace.baseColorProfile.colorProfileName = moxcore::AsciiToUTF8("marker");
    colorSpace.baseProfileType = color::kBaseProfileType_Tagged;
    return colorSpace;
}

// A lookup that finds nothing gives an empty colour space, so emptiness serves as the miss signal.
// Despite its name it works for any GUID, and one test passes that of the default.
bool MarkerIsCached(moxcore::Guid const& inGuid) { return !color::RetrieveColorSpaceFromCache(inGuid).empty(); }

class LibraryFrame : public ::testing::Test {
protected:
    // The count belongs to the process, so an unbalanced earlier test would shift every
    // expectation; the ASSERT stops the test before it can mislead.
    void SetUp() override { ASSERT_EQ(details::GetInitializationCount(), 0); }
};

} // namespace

TEST_F(LibraryFrame, FirstStartInstallsTheDefaultAndLastStopClearsTheCache) {
    Initialize();
    color::ColorSpace const def = color::GetDefaultColorSpace();
    EXPECT_EQ(moxcore::UTF8ToStd8String(def.baseColorProfile.colorProfileName), "BT.709 RGB Full");
    EXPECT_EQ(def.baseProfileType, color::kBaseProfileType_Tagged);
    EXPECT_FALSE(def.colorSpaceLinearized);
    EXPECT_EQ(def.colorSpaceMetadata, ColorSpaceMetaData());
    EXPECT_TRUE(MarkerIsCached(def.ToGuid()));

    // A nested start installs nothing new; its stop clears nothing.
    color::SetDefaultColorSpace(Marker());
    Initialize();
    EXPECT_EQ(color::GetDefaultColorSpace(), Marker());
    // Added while the count is 2, so the two stops that follow show which one clears: 2 to 1 keeps
    // the entry, 1 to 0 removes it.
    moxcore::Guid const marker = color::AddColorSpaceToCache(Marker());
    Terminate();
    EXPECT_TRUE(MarkerIsCached(marker));
    EXPECT_EQ(details::GetInitializationCount(), 1);

    // The stop that balances the first start empties the cache; the default stays.
    Terminate();
    EXPECT_EQ(details::GetInitializationCount(), 0);
    EXPECT_FALSE(MarkerIsCached(marker));
    EXPECT_EQ(color::GetDefaultColorSpace(), Marker());

    // The next start installs the default anew.
    Initialize();
    EXPECT_EQ(moxcore::UTF8ToStd8String(color::GetDefaultColorSpace().baseColorProfile.colorProfileName),
              "BT.709 RGB Full");
    Terminate();
}

TEST_F(LibraryFrame, UnmatchedTerminateIsReportedAndCounted) {
    moxcore::Guid const marker = color::AddColorSpaceToCache(Marker());
    {
        // The scope ends the capture before the remaining checks, so it covers just the one
        // unmatched stop.
        moxtest::AssertCapture capture;
        Terminate();
        ASSERT_EQ(capture.Count(), 1u);
        moxcore::AssertReport const r = capture.Reports()[0];
        EXPECT_EQ(r.file, "src/MOXMediaTypes");
        EXPECT_EQ(r.function, "moxmediatypes::Terminate");
        EXPECT_EQ(r.condition, "sInitializationCount > 0 && \"Mismatched Initialize/Terminate in moxmediatypes\"");
        EXPECT_EQ(r.message, "");
    }
    EXPECT_EQ(details::GetInitializationCount(), -1);
    EXPECT_TRUE(MarkerIsCached(marker)); // a count that does not reach 0 from 1 clears nothing

    // From -1 the next start only brings the count back to 0, without installing.
    color::SetDefaultColorSpace(Marker());
    // This also restores the zero that the next test's SetUp demands.
    Initialize();
    EXPECT_EQ(details::GetInitializationCount(), 0);
    EXPECT_EQ(color::GetDefaultColorSpace(), Marker());
}

TEST_F(LibraryFrame, StartupSequenceRunsTheCallbacks) {
    moxcore::EInitializerContextFlags flags = 0;
    ASSERT_TRUE(moxcore::startup::IsRegistered("moxmediatypes", &flags));
    EXPECT_EQ(flags, 2u);
    // Registration of the library alone adds no commands; they appear only when the initializers
    // run.
    EXPECT_FALSE(moxcore::console::CommandRegistry::IsRegistered(Commands::TimeToTimecode::kName));

    EXPECT_TRUE(moxcore::startup::RunInitializers());
    EXPECT_EQ(details::GetInitializationCount(), 1);
    EXPECT_TRUE(moxcore::console::CommandRegistry::IsRegistered(Commands::TimeToTimecode::kName));
    EXPECT_TRUE(moxcore::console::CommandRegistry::IsRegistered(Commands::TimecodeToTime::kName));

    // Running the terminators must undo both effects, the count and the commands, so that a later
    // start finds a fresh state.
    moxcore::startup::RunTerminators();
    EXPECT_EQ(details::GetInitializationCount(), 0);
    EXPECT_FALSE(moxcore::console::CommandRegistry::IsRegistered(Commands::TimeToTimecode::kName));
    EXPECT_FALSE(moxcore::console::CommandRegistry::IsRegistered(Commands::TimecodeToTime::kName));
}
