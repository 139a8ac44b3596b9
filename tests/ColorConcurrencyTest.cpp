// Colour values, the colour-space cache and the serialization caches used from several
// threads at once.
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/SerializationCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace moxmediatypes;
using namespace moxmediatypes::color;
using moxcore::Guid;
using moxcore::UTF8String;

namespace {

constexpr int kThreads = 8;

UTF8String U8(std::string const& inText) { return moxcore::Std8ToUTF8String(inText); }

// Builds a space whose content is set by its name, so equal names give equal spaces with separate
// caches.
ColorSpace Tagged(std::string const& inName) {
    ColorSpace colorSpace;
    colorSpace.baseColorProfile.colorProfileName = U8(inName);
    colorSpace.baseProfileType = kBaseProfileType_Tagged;
    return colorSpace;
}

// Runs inWork(thread index) on kThreads threads that start together.
template <typename F>
void RunTogether(F inWork) {
    // Each thread lowers the counter and then yields until it reaches zero, so no work begins
    // before all eight threads are running. Without this, early threads could finish before later
    // ones start and the calls would hardly overlap.
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing it. The other locals
        // are captured by reference, which holds because the threads are joined before the
        // function returns.
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            inWork(t);
        });
    }
    for (auto& thread : threads) thread.join();
}

} // namespace

TEST(ColorConcurrencyTest, ThreadsFillTheCachesOfOneColorSpace) {
    // A new shared object is built in each round, because its caches go from empty to filled just
    // once.
    for (int round = 0; round < 20; ++round) {
        ColorSpaceMetaData metadata;
        metadata.SetPeakLuminance(static_cast<PeakLuminance>(100 + round));
        ColorSpace shared = Tagged("shared " + std::to_string(round));
        shared.colorSpaceMetadata = metadata;
        ColorSpace const reference = shared; // same content, caches of its own

        // Sized beforehand so that each thread writes its own element and the vectors need no
        // lock.
        std::vector<Guid> guids(kThreads);
        std::vector<Guid> profileGuids(kThreads);
        std::vector<UTF8String> texts(kThreads);
        RunTogether([&](int t) {
            ColorSpace const& colorSpace = shared;
            // Even threads ask for the GUID first and odd ones for the text, so both caches are
            // requested in both orders at once.
            if (t % 2 == 0) {
                guids[t] = colorSpace.ToGuid();
                texts[t] = colorSpace.ToSerializedString();
            } else {
                texts[t] = colorSpace.ToSerializedString();
                guids[t] = colorSpace.ToGuid();
            }
            profileGuids[t] = colorSpace.baseColorProfile.ToGuid();
        });
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(guids[t], reference.ToGuid()) << t;
            EXPECT_EQ(profileGuids[t], reference.baseColorProfile.ToGuid()) << t;
            EXPECT_EQ(texts[t], reference.ToSerializedString()) << t;
        }
        EXPECT_EQ(shared.cachedGuid.Value(), reference.ToGuid());
        ASSERT_TRUE(shared.cachedSerializedString.HasValue());
        EXPECT_EQ(*shared.cachedSerializedString.Find(), reference.ToSerializedString());
    }
}

TEST(ColorConcurrencyTest, ThreadsCopyAColorSpaceWhileOthersFillItsCaches) {
    ColorSpace const shared = Tagged("copied while filled");
    // Taken from a separate object, so that the caches of the shared one are still empty when the
    // threads start.
    Guid const expected = Tagged("copied while filled").ToGuid();
    RunTogether([&](int t) {
        for (int i = 0; i < 50; ++i) {
            if (t % 2 == 0) {
                EXPECT_EQ(shared.ToGuid(), expected);
            } else {
                ColorSpace const copy = shared; // sees the caches filled or not, never half-filled
                EXPECT_EQ(copy.ToGuid(), expected);
            }
        }
    });
}

TEST(ColorConcurrencyTest, ColorSpaceCacheUnderLoad) {
    RunTogether([](int t) {
        for (int i = 0; i < 200; ++i) {
            // Thread and entry number make each name unique, so a result that belongs to another
            // thread fails the comparison.
            ColorSpace const own = Tagged("thread " + std::to_string(t) + " entry " + std::to_string(i));
            Guid const guid = AddColorSpaceToCache(own);
            EXPECT_EQ(RetrieveColorSpaceFromCache(guid), own);
            // Several threads replace the default, at entries 0, 50, 100 and 150, so the value
            // read next may be another thread's. The check is therefore limited to its not being
            // empty.
            if (i % 50 == 0) SetDefaultColorSpace(own);
            EXPECT_FALSE(GetDefaultColorSpace().empty());
            ColorSpace const read = ColorSpaceFromSerializedString(own.ToSerializedString());
            EXPECT_EQ(read, own);
        }
    });
}

TEST(ColorConcurrencyTest, SerializationCachesUnderLoad) {
    auto& spaces = SerializationCache::GetColorSpaceCache();
    auto& profiles = SerializationCache::GetColorProfileCache();
    RunTogether([&](int t) {
        for (int i = 0; i < 200; ++i) {
            // The names repeat after 20 entries, so later passes add pairs that may already be
            // present.
            ColorSpace const own = Tagged("serialized " + std::to_string(t) + " " + std::to_string(i % 20));
            UTF8String const text = own.ToSerializedString();
            spaces.Add(text, own);
            profiles.Add(text, own.baseColorProfile);
            // Thread 0 can clear the caches between the addition and this search, so a missing
            // entry is accepted but a wrong one is not.
            if (auto const found = spaces.FindValue(text)) {
                EXPECT_EQ(*found, own); // unless just cleared
            }
            if (auto const found = spaces.FindText(own)) {
                EXPECT_EQ(*found, text);
            }
            if (auto const found = profiles.FindValue(text)) {
                EXPECT_EQ(*found, own.baseColorProfile);
            }
            if (t == 0 && i % 40 == 0) SerializationCache::ClearAll();
        }
    });
    // Cleared again after the threads have been joined, since entries added after the last
    // clearing in the loop would make the sizes unpredictable.
    SerializationCache::ClearAll();
    EXPECT_EQ(spaces.Size(), 0u);
    EXPECT_EQ(profiles.Size(), 0u);
}
