// A program outside the project that links the installed library.
#include <moxmediatypes/moxmediatypes.h>
#include <moxmediatypes/scripting/FrameRateObject.h>
#include <moxscripting/ScriptContext.h>

#include <cstdio>

int main() {
    moxmediatypes::TickTime const oneSecond = moxmediatypes::kTime_OneSecond;
    std::int64_t const frames = oneSecond.ToFrame64(moxmediatypes::FrameRate(24.0));
    std::printf("one second at 24 fps is %lld frames\n", static_cast<long long>(frames));
    // The script classes are there too.
    auto const context = moxscripting::ScriptContext::Create();
    auto const rate = moxscripting::utility::TransformObjectIntoScriptingObject<moxmediatypes::FrameRate>()(
        moxmediatypes::FrameRate(25.0), context->GetHandle());
    moxscripting::ScriptRunResult const result =
        context->Run("moxmediatypes.FrameRate.createWithValue(25).ticksPerFrame === 10160640000", "consumer.js");
    bool const scripted =
        rate && result.succeeded && result.value.type() == typeid(bool) && std::any_cast<bool>(result.value);
    std::printf("a script %s\n", scripted ? "made a 25 fps rate" : "failed");
    return frames == 24 && scripted ? 0 : 1;
}
