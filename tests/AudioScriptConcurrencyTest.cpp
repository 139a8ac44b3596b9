// The audio script classes from several threads, one context each: the constant tables
// and the layout creators are shared, and every format locks and unlocks its own layout
// object while other threads do the same in their contexts.
#include "moxmediatypes/scripting/AudioFormatObject.h"
#include "moxscripting/moxscripting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace moxscripting;

// Each thread creates and uses its own context and hands back only an atomic count, so what the
// threads share is the library's own static data.
TEST(AudioScriptConcurrency, ContextsOnThreadsOfTheirOwnUseTheTablesAndChildLayouts) {
    ASSERT_STREQ(moxmediatypes::scripting::AudioFormatObject::GetClassname(), "AudioFormat");
    constexpr int kThreads = 8;
    std::atomic<int> passed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&passed, t] {
            auto const context = ScriptContext::Create();
            // Gives each thread eleven rows of its own: thread 3 uses 33 + i % 11, rows 33 to 43,
            // and the eight threads together cover rows 0 to 87.
            std::string const row = std::to_string(t * 11);
            // The bus takes the format's first layout before the format gets a new one of three
            // labels, and must keep the old length. Collections are forced at i = 0, 25, 50 and
            // 75.
            ScriptRunResult const result =
                context->Run("var Layout = moxmediatypes.AudioChannelLayout, ok = true;"
                             "for (var i = 0; i < 100; ++i) {"
                             "  var common = Layout.createCommonAudioChannelLayout(" +
                                 row +
                                 " + i % 11);"
                                 "  var format = new moxmediatypes.AudioFormat(48000, 24, common);"
                                 "  var bus = new moxmediatypes.AudioBusDescription();"
                                 "  bus.layout = format.channelLayout;"
                                 "  format.channelLayout = Layout.createAudioChannelLayout([100, 101, i]);"
                                 "  ok = ok && bus.layout.length === common.length && format.channelLayout[2] === i"
                                 "     && Layout.label(100) === 'Left' && common.description.length > 0;"
                                 "  if (i % 25 === 0) Duktape.gc();"
                                 "}"
                                 "ok",
                             "thread.js");
            // The type is tested first because a failed any_cast throws, and an exception leaving
            // a thread's function ends the process.
            if (result.succeeded && result.value.type() == typeid(bool) && std::any_cast<bool>(result.value)) ++passed;
        });
    }
    // The threads hold a reference to the counter, so they must finish before it is read or
    // destroyed.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(passed.load(), kThreads);
}
