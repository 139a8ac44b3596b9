// The project's script files (tests/scripts/*.js), each in a fresh context after the shared
// helpers of tests/scripts/support/prelude.js, as the console host runs them; and how a
// context reads a script file.
#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxscripting/ScriptContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

using moxscripting::IntrusivePtr;
using moxscripting::ScriptContext;
using moxscripting::ScriptRunResult;

namespace {

std::filesystem::path const kScriptFolder = std::filesystem::path(MOX_SOURCE_DIR) / "tests" / "scripts";
std::string const kPrelude = (kScriptFolder / "support" / "prelude.js").string();

// The names of the script files, in order.
std::vector<std::string> ScriptFiles() {
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(kScriptFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".js")
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh context that keeps its print(...) lines and has run the prelude.
struct PreludedContext {
    PreludedContext() : context(ScriptContext::Create()) {
        context->SetPrintSink([this](std::string const& inLine) { lines.push_back(inLine); });
        ScriptRunResult const prelude = context->RunFile(kPrelude);
        EXPECT_TRUE(prelude.succeeded) << prelude.text;
    }
    IntrusivePtr<ScriptContext> context;
    std::vector<std::string> lines;
};

std::string Report(ScriptRunResult const& inResult) {
    return inResult.fileName + ":" + std::to_string(inResult.lineNumber) + ": " + inResult.text + "\n" + inResult.stack;
}

class ProjectScriptFile : public ::testing::TestWithParam<std::string> {};

} // namespace

// Every file runs to its end, where it prints "<Name>: all checks passed".
TEST_P(ProjectScriptFile, RunsToItsEnd) {
    // (Naming a class of the library keeps the program linked to it.)
    ASSERT_STREQ(moxmediatypes::scripting::FrameRateObject::GetClassname(), "FrameRate");
    std::filesystem::path const file = kScriptFolder / GetParam();
    PreludedContext c;
    ScriptRunResult const result = c.context->RunFile(file.string());
    ASSERT_TRUE(result.succeeded) << Report(result);
    ASSERT_FALSE(c.lines.empty()) << file << " printed nothing";
    EXPECT_EQ(c.lines.back(), file.stem().string() + ": all checks passed");
}

INSTANTIATE_TEST_SUITE_P(ScriptFiles, ProjectScriptFile, ::testing::ValuesIn(ScriptFiles()),
                         [](::testing::TestParamInfo<std::string> const& inInfo) {
                             std::string name = std::filesystem::path(inInfo.param).stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(ScriptFiles, TheFolderHoldsScriptFiles) { EXPECT_GT(ScriptFiles().size(), 0u); }

// An error names the script file and its own line, whether the script raised it or a
// helper of the prelude did for it: the prelude shifts no line.
TEST(ScriptFiles, ErrorsNameTheLineOfTheScriptFile) {
    std::string const failingCheck = (kScriptFolder / "support" / "failing-check.js").string();
    PreludedContext c;
    ScriptRunResult const check = c.context->RunFile(failingCheck);
    EXPECT_FALSE(check.succeeded);
    EXPECT_EQ(check.fileName, failingCheck);
    EXPECT_EQ(check.lineNumber, 3);
    EXPECT_EQ(check.text, "Error: check failed: one and one make three");
    EXPECT_EQ(c.lines, std::vector<std::string>{"before the check"});

    std::string const failingScript = std::string(MOX_SOURCE_DIR) + "/host/failing-script.js";
    ScriptRunResult const raised = c.context->RunFile(failingScript);
    EXPECT_FALSE(raised.succeeded);
    EXPECT_EQ(raised.fileName, failingScript);
    EXPECT_EQ(raised.lineNumber, 4) << Report(raised);
    EXPECT_EQ(raised.errorName, "ParameterError");
}

// A path is read whole or refused with an IOError that names it: one that does not open,
// a folder (which opens but does not read) and a file whose read fails part way.
TEST(ScriptFiles, RunFileRefusesWhatItCannotReadWhole) {
    std::vector<std::string> paths = {(kScriptFolder / "no-such-file.js").string(), kScriptFolder.string()};
    // Reading the process's own memory from address 0 opens and then fails.
    if (std::filesystem::exists("/proc/self/mem")) paths.push_back("/proc/self/mem");
    for (auto const& path : paths) {
        PreludedContext c;
        ScriptRunResult const result = c.context->RunFile(path);
        EXPECT_FALSE(result.succeeded) << path;
        EXPECT_EQ(result.errorName, "IOError") << path;
        EXPECT_EQ(result.fileName, path);
        EXPECT_EQ(result.text, "IOError: cannot read the script file " + path);
    }
}
