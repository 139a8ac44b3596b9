// The script class "RenderQuality".
#include "ScriptTestSupport.h"

#include "moxmediatypes/RenderQuality.h"
#include "moxmediatypes/scripting/RenderQualityObject.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::scripting::RenderQualityObject;

// The first half checks the registered definition, the second reads the constants back through the
// engine by name and compares them with the native enumerators. Renumbering the enum alone could
// pass here; the literal values are pinned in the next test.
TEST(RenderQualityObject, DefinitionHoldsTheFiveConstants) {
    using K = ScriptValueKind;
    EXPECT_STREQ(RenderQualityObject::GetClassname(), "RenderQuality");
    EXPECT_STREQ(RenderQualityObject::GetDescription(), "RenderQuality enum");
    // clang-format off
    moxtest::ExpectDefinition(*Engine::Definition("RenderQuality"), "RenderQuality", "RenderQuality enum",
                              {{"moxmediatypes", 0x10000}},
                              {
                                  {"DRAFT", 0x141, "Render Quality Draft", K::kInt},
                                  {"LOW", 0x141, "Render Quality Low", K::kInt},
                                  {"MEDIUM", 0x141, "Render Quality Medium", K::kInt},
                                  {"HIGH", 0x141, "Render Quality High", K::kInt},
                                  {"MAX", 0x141, "Render Quality Max", K::kInt},
                              });
    // clang-format on
    struct Case {
        char const* name;
        moxmediatypes::RenderQuality quality;
    };
    Case const cases[] = {{"DRAFT", moxmediatypes::kRenderQuality_Draft},
                          {"LOW", moxmediatypes::kRenderQuality_Low},
                          {"MEDIUM", moxmediatypes::kRenderQuality_Medium},
                          {"HIGH", moxmediatypes::kRenderQuality_High},
                          {"MAX", moxmediatypes::kRenderQuality_Max}};
    for (auto const& c : cases) {
        // The any_cast to int throws std::bad_any_cast unless the engine holds exactly an int, so
        // the stored type is checked along with the number. The streamed name tells which row
        // failed.
        EXPECT_EQ(std::any_cast<int>(Engine::Constant("RenderQuality", c.name)), static_cast<int>(c.quality)) << c.name;
    }
}

TEST(RenderQualityObject, ScriptsReadTheConstantsAndCannotConstruct) {
    auto const context = ScriptContext::Create();
    // The adjacent literals join into one source text, and the value of its last expression is the
    // && chain, so one wrong constant makes the whole result false.
    EXPECT_TRUE(std::any_cast<bool>(
        moxtest::RunOk(context, "var Q = moxmediatypes.RenderQuality;"
                                "Q.DRAFT === 1 && Q.LOW === 2 && Q.MEDIUM === 3 && Q.HIGH === 4 && Q.MAX === 5")));
    EXPECT_EQ(moxtest::RunFails(context, "new moxmediatypes.RenderQuality();").errorName, "TypeError");
    // The write has to raise; a silently ignored assignment would fail this check.
    EXPECT_EQ(moxtest::RunFails(context, "moxmediatypes.RenderQuality.MAX = 6;").errorName, "TypeError");
    // Natively made objects have no items beyond the constants.
    EXPECT_THROW(Engine::Construct(context, "RenderQuality"), FacadeError);
    // Native creation needs no constructor item, so it succeeds where Construct has just thrown.
    EXPECT_TRUE(Engine::CreateNative(context, "RenderQuality"));
}
