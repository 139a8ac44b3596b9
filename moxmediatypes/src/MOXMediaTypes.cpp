// Starting and stopping the library, and its registration with the host's start-up
// sequence.

#include "moxmediatypes/LibraryStartup.h"

#include "ColorSpaceCacheInternal.h"
#include "LoadOrder.h"
#include "moxcore/Console.h"
#include "moxcore/Diagnostics.h"
#include "moxcore/Initializer.h"
#include "moxcore/Threading.h"
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/ConsoleCommands.h"
#include "moxmediatypes/SafeArithmetic.h"

#include <cstdint>

namespace moxmediatypes {

namespace {

bool InitCallback();
void TerminateCallback();

// The registration only records the library; the host calls the callbacks once every
// library has finished loading, and not after unloading has begun.
moxcore::InitializerRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_STARTUP_REGISTRATION)(
    "moxmediatypes", 2, InitCallback, TerminateCallback, std::function<void()>(),
    std::array<moxcore::DependencyNamePacket, 16>{});

// Unmatched Initialize calls; guarded by sInitializationMutex.
std::int32_t sInitializationCount = 0;
moxcore::RecursiveMutex sInitializationMutex MOX_LOAD_ORDER(MOX_LOAD_START_COUNT_LOCK);

constexpr int kLockTimeoutMilliseconds = 60000;

color::ColorSpace MakeDefaultColorSpace() {
    color::ColorSpace colorSpace;
    colorSpace.baseColorProfile.colorProfileName = moxcore::AsciiToUTF8("BT.709 RGB Full");
    colorSpace.baseProfileType = color::kBaseProfileType_Tagged;
    colorSpace.colorSpaceLinearized = false;
    return colorSpace;
}

bool InitCallback() {
    Initialize();
    moxcore::console::CommandRegistry::RegisterCommandClass<Commands::TimeToTimecode>();
    moxcore::console::CommandRegistry::RegisterCommandClass<Commands::TimecodeToTime>();
    return true;
}

void TerminateCallback() {
    moxcore::console::CommandRegistry::UnregisterCommand(Commands::TimecodeToTime::kName);
    moxcore::console::CommandRegistry::UnregisterCommand(Commands::TimeToTimecode::kName);
    Terminate();
}

} // namespace

void Initialize() {
    moxcore::RecursiveMutexLock lock(sInitializationMutex, "moxmediatypes::Initialize", kLockTimeoutMilliseconds);
    if (sInitializationCount == 0) {
        // A throw leaves the count unchanged; the lock is released on the way out.
        color::SetDefaultColorSpace(MakeDefaultColorSpace());
    }
    sInitializationCount = safe::WrappingAdd32(sInitializationCount, 1);
}

void Terminate() {
    moxcore::RecursiveMutexLock lock(sInitializationMutex, "moxmediatypes::Terminate", kLockTimeoutMilliseconds);
    if (sInitializationCount < 1) {
        moxcore::ReportAssert("src/MOXMediaTypes", __LINE__, "moxmediatypes::Terminate",
                              "sInitializationCount > 0 && \"Mismatched Initialize/Terminate in moxmediatypes\"",
                              moxcore::UTF8String());
    }
    sInitializationCount = safe::WrappingAdd32(sInitializationCount, -1);
    if (sInitializationCount == 0) color::ClearColorSpaceCache();
}

namespace details {
std::int32_t GetInitializationCount() {
    moxcore::RecursiveMutexLock lock(sInitializationMutex, "moxmediatypes::GetInitializationCount",
                                     kLockTimeoutMilliseconds);
    return sInitializationCount;
}
} // namespace details

} // namespace moxmediatypes
