// The script engine while other threads lock, unlock and release the objects of a context:
// the context's thread runs scripts that make and read audio formats and their layouts,
// hands them to the host (as native objects), and workers lock, unlock and drop them, and
// their child layouts, meanwhile. No lock change may touch the heap the context's thread
// runs; every change is applied there, and everything goes once nothing holds it.
#include "AudioScriptSupport.h"

#include "moxmediatypes/scripting/AudioFormatObject.h"
#include "moxscripting/moxscripting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace moxscripting;
using moxmediatypes::scripting::AudioFormatObject;

namespace {

// Objects handed from the context's thread to the workers.
class Handoff {
public:
    void Push(std::vector<IntrusivePtr<ScriptObject>>&& ioObjects) {
        {
            std::lock_guard<std::mutex> const lock(mMutex);
            for (auto& object : ioObjects) mObjects.push_back(std::move(object));
        }
        ioObjects.clear();
        mReady.notify_all();
    }
    void Close() {
        {
            std::lock_guard<std::mutex> const lock(mMutex);
            mClosed = true;
        }
        mReady.notify_all();
    }
    // The next object, or null once the handoff is closed and empty.
    IntrusivePtr<ScriptObject> Pop() {
        std::unique_lock<std::mutex> lock(mMutex);
        mReady.wait(lock, [this] { return mClosed || !mObjects.empty(); });
        if (mObjects.empty()) return nullptr;
        IntrusivePtr<ScriptObject> object = std::move(mObjects.front());
        mObjects.pop_front();
        return object;
    }

private:
    std::mutex mMutex;
    std::condition_variable mReady;
    std::deque<IntrusivePtr<ScriptObject>> mObjects;
    bool mClosed = false;
};

// Locks and unlocks what it is handed (a format's child layout too), keeps some of it
// locked for a while, and drops all of it.
void Work(Handoff& ioHandoff, int inSeed) {
    std::vector<IntrusivePtr<ScriptObject>> held;
    unsigned int step = static_cast<unsigned int>(inSeed);
    while (IntrusivePtr<ScriptObject> object = ioHandoff.Pop()) {
        step = step * 1103515245u + 12345u;
        IntrusivePtr<ScriptObject> child;
        if (auto const* const format = dynamic_cast<AudioFormatObject const*>(object.get()))
            child = format->GetChannelLayout();
        object->LockObject();
        if (child) child->LockObject();
        if ((step >> 8) % 3 == 0) std::this_thread::yield();
        if (child) child->UnlockObject();
        if ((step >> 12) % 4 == 0) {
            held.push_back(std::move(object)); // stays locked until later
        } else {
            object->UnlockObject();
        }
        if (held.size() > 16 || (!held.empty() && (step >> 16) % 5 == 0)) {
            held.front()->UnlockObject();
            held.erase(held.begin());
        }
        // The object (and with a format, its child's lock) goes here, on this thread.
    }
    for (auto const& object : held) object->UnlockObject();
}

} // namespace

TEST(ScriptEngineConcurrency, ObjectsLockedUnlockedAndReleasedOnOtherThreadsWhileScriptsRun) {
    ASSERT_STREQ(AudioFormatObject::GetClassname(), "AudioFormat");
    constexpr int kWorkers = 4;
    constexpr int kRounds = 150;
    moxtest::LayoutObjectCounter const counter;
    {
        IntrusivePtr<ScriptContext> const context = ScriptContext::Create();
        ASSERT_TRUE(context->Run(
            "var Layout = moxmediatypes.AudioChannelLayout, Format = moxmediatypes.AudioFormat;"
            "var kept = [];"
            "function round(n) {"
            "  var made = [], ok = true;"
            "  for (var i = 0; i < 6; ++i) {"
            "    var common = Layout.createCommonAudioChannelLayout((n + i) % 11);"
            "    var format = new Format(48000, 24, common);"
            "    if (i % 2 === 0) format.channelLayout = Layout.createAudioChannelLayout([100, 101, n % 7]);"
            "    format.channelLayout.note = n;"
            "    made.push(format, format.channelLayout);"
            "  }"
            "  for (var k = 0; k < kept.length; ++k) {"
            "    var layout = kept[k].channelLayout;"
            "    ok = ok && layout.length === layout.getLength() && layout.length > 0"
            "       && (layout.length !== 3 || layout[0] === 100) && kept[k].sampleRate === 48000;"
            "  }"
            "  kept = made.filter(function (v, j) { return j % 4 === 0; });"
            "  if (n % 5 === 0) Duktape.gc();"
            "  if (!ok) throw new Error('a layout read wrong in round ' + n);"
            "  return made;"
            "}",
            "setup.js"))
            << "setup";
        Handoff handoff;
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w) workers.emplace_back([&handoff, w] { Work(handoff, w + 1); });
        int failures = 0;
        for (int n = 0; n < kRounds; ++n) {
            ScriptRunResult const result = context->Run("round(" + std::to_string(n) + ")", "round.js");
            if (!result.succeeded) {
                if (++failures == 1) ADD_FAILURE() << result.text;
                continue;
            }
            // The host holds what the script made, as native objects, and hands it on.
            std::vector<IntrusivePtr<ScriptObject>> objects;
            if (auto const* const made = std::any_cast<ScriptArray>(&result.value)) {
                for (auto const& element : *made) {
                    auto const* const object =
                        element ? std::any_cast<IntrusivePtr<ScriptObject>>(element.get()) : nullptr;
                    if (object != nullptr && *object) objects.push_back(*object);
                }
            }
            if (objects.size() != 12u) ADD_FAILURE() << "round " << n << " gave " << objects.size() << " objects";
            handoff.Push(std::move(objects));
        }
        handoff.Close();
        for (auto& worker : workers) worker.join();
        EXPECT_EQ(failures, 0);
        // Every lock is gone: once the script lets go, so do the layouts.
        ScriptRunResult const last = context->Run("kept = []; Duktape.gc(); Duktape.gc(); 0", "last.js");
        EXPECT_TRUE(last.succeeded) << last.text;
        EXPECT_EQ(context->Run("Duktape.gc(); 0", "last.js").succeeded, true);
        EXPECT_EQ(moxtest::LayoutObjectCounter::Live(), 0);
    }
    EXPECT_EQ(moxtest::LayoutObjectCounter::Live(), 0);
}

// The same, with a context of its own on each of several threads, and the objects of each
// dropped on the threads of the others.
TEST(ScriptEngineConcurrency, ContextsOnThreadsOfTheirOwnDropEachOthersObjects) {
    constexpr int kContexts = 4;
    constexpr int kRounds = 60;
    Handoff handoff;
    std::atomic<int> passed{0};
    std::vector<std::thread> threads;
    std::thread worker([&handoff] { Work(handoff, 7); });
    for (int t = 0; t < kContexts; ++t) {
        threads.emplace_back([&handoff, &passed, t] {
            IntrusivePtr<ScriptContext> const context = ScriptContext::Create();
            bool ok = true;
            for (int n = 0; n < kRounds && ok; ++n) {
                ScriptRunResult const result = context->Run(
                    "var Layout = moxmediatypes.AudioChannelLayout;"
                    "var f = new moxmediatypes.AudioFormat(44100, 16, Layout.createCommonAudioChannelLayout(" +
                        std::to_string((n + t) % 11) +
                        "));"
                        "f.channelLayout.length === Layout.createCommonAudioChannelLayout(" +
                        std::to_string((n + t) % 11) + ").length ? f : null",
                    "thread.js");
                auto const* const format = std::any_cast<IntrusivePtr<ScriptObject>>(&result.value);
                ok = result.succeeded && format != nullptr && *format;
                if (ok) handoff.Push(std::vector<IntrusivePtr<ScriptObject>>{*format});
                if (n % 10 == 0) ok = ok && context->Run("Duktape.gc(); true", "gc.js").succeeded;
            }
            if (ok) ++passed;
        });
    }
    for (auto& thread : threads) thread.join();
    handoff.Close();
    worker.join();
    EXPECT_EQ(passed.load(), kContexts);
}
