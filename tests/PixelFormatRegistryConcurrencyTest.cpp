#include "moxmediatypes/PixelFormat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

using namespace moxmediatypes;

namespace {

constexpr int kThreads = 16;
constexpr int kNamesPerThread = 200;
constexpr int kSharedNames = 8;

// '@' first, then the thread and the index: a distinct custom name per pair.
PixelFormatName OwnName(int inThread, int inIndex) {
    return static_cast<PixelFormatName>(std::uint32_t{'@'} | static_cast<std::uint32_t>(inThread) << 8 |
                                        static_cast<std::uint32_t>(inIndex) << 16);
}
std::uint32_t OwnWord(int inThread, int inIndex) {
    return 0x10000000u | static_cast<std::uint32_t>(inThread) << 16 | static_cast<std::uint32_t>(inIndex);
}
// Names that every thread registers, each with a word of its own.
PixelFormatName SharedName(int inIndex) {
    return static_cast<PixelFormatName>(std::uint32_t{'_'} | 0x00FF0000u | static_cast<std::uint32_t>(inIndex) << 24);
}
std::uint32_t SharedWord(int inThread, int inIndex) {
    return 0x20000000u | static_cast<std::uint32_t>(inThread) << 16 | static_cast<std::uint32_t>(inIndex);
}

} // namespace

// Registrations and lookups from 16 threads at once: every registration arrives, every
// shared name ends with one of the words registered for it, and the built-in table
// answers throughout.
TEST(PixelFormatRegistryConcurrency, SixteenThreadsRegisterAndLookUp) {
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ready, &failures] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int i = 0; i < kNamesPerThread; ++i) {
                RegisterCustomPixelFormatProperties(OwnName(t, i), PixelFormatProperties(OwnWord(t, i)));
                RegisterCustomPixelFormatProperties(SharedName(i % kSharedNames),
                                                    PixelFormatProperties(SharedWord(t, i % kSharedNames)));
                if (LookupPropertiesForName(OwnName(t, i)).GetWord() != OwnWord(t, i)) failures.fetch_add(1);
                if (FindCustomPixelFormatByProperties(PixelFormatProperties(OwnWord(t, i))) != OwnName(t, i))
                    failures.fetch_add(1);
                // A name of another thread holds either nothing yet or its word.
                std::uint32_t const other = LookupPropertiesForName(OwnName((t + 1) % kThreads, i)).GetWord();
                if (other != 0x78000u && other != OwnWord((t + 1) % kThreads, i)) failures.fetch_add(1);
                if (LookupPropertiesForName(details::PixelFormatNameFromText("VUYA")).GetWord() != 0x0801A1u)
                    failures.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);

    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kNamesPerThread; ++i) {
            ASSERT_EQ(LookupPropertiesForName(OwnName(t, i)).GetWord(), OwnWord(t, i));
        }
    }
    for (int s = 0; s < kSharedNames; ++s) {
        std::uint32_t const word = LookupPropertiesForName(SharedName(s)).GetWord();
        bool registered = false;
        for (int t = 0; t < kThreads; ++t) registered = registered || word == SharedWord(t, s);
        EXPECT_TRUE(registered) << s;
    }
}
