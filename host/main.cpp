// The console host: runs the start-up sequence of the loaded libraries, executes console
// command lines, and runs the shutdown sequence before it exits.
//
//   moxhost [--list] [-e "command arguments"]... [--script FILE]...
//
// Command lines come from -e, else one per line from stdin (unless scripts are given).
// Each --script file runs after the start-up sequence (and after the -e lines), in a
// fresh script context of its own, with the library's script classes available.
// "help" (or --list) lists the registered commands with their usage; --list also lists
// the registered script classes. The exit status is 1 when a command line names no
// registered command or a script ends with an uncaught error, 2 for bad options, 0
// otherwise.

#include "moxcore/Console.h"
#include "moxcore/Initializer.h"
#include "moxcore/Strings.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitions.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

void WriteUTF8(moxcore::UTF16String const& inText) {
    std::string const text = moxcore::UTF16ToStd8String(inText);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void ListCommands() {
    for (auto const& command : moxcore::console::CommandRegistry::ListCommands()) {
        WriteUTF8(command.name + moxcore::AsciiToUTF16("\n    ") + command.usage + moxcore::AsciiToUTF16("\n"));
    }
}

void ListScriptClasses() {
    for (auto const& definition : moxscripting::ScriptDefinitions::GetInstance().GetObjectDefinitions()) {
        std::string const text = "moxmediatypes." + definition->GetName() + "\n    " + definition->GetDescription() + "\n";
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    std::fflush(stdout);
}

// Runs one script file in a context of its own; false (after the error on stderr) when it
// ends with an uncaught error.
bool RunScript(std::string const& inPath) {
    auto const context = moxscripting::ScriptContext::Create();
    moxscripting::ScriptRunResult const result = context->RunFile(inPath);
    if (result.succeeded) return true;
    std::string const where = (result.fileName.empty() ? inPath : result.fileName) +
                              (result.lineNumber > 0 ? ":" + std::to_string(result.lineNumber) : std::string());
    std::fprintf(stderr, "moxhost: %s: %s\n", where.c_str(), result.text.c_str());
    return false;
}

// Runs one line; false when it names no registered command.
bool RunLine(std::string const& inLine) {
    std::string line = inLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    std::size_t const first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return true;
    line.erase(0, first);
    if (line == "help" || line == "--list") {
        ListCommands();
        return true;
    }
    moxcore::UTF16OutputStream out(WriteUTF8);
    bool const found = moxcore::console::CommandRegistry::ExecuteLine(moxcore::Std8ToUTF16String(line), out);
    out.flush();
    if (!found) {
        std::fprintf(stderr, "moxhost: no such command: %s\n", line.substr(0, line.find(' ')).c_str());
    }
    return found;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> lines;
    std::vector<std::string> scripts;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-e") == 0 && i + 1 < argc) {
            lines.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            scripts.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else {
            std::fprintf(stderr, "usage: moxhost [--list] [-e \"command arguments\"]... [--script FILE]...\n");
            return 2;
        }
    }

    moxcore::startup::RunInitializers();
    int status = 0;
    if (list) {
        ListCommands();
        ListScriptClasses();
    }
    if (!lines.empty()) {
        for (auto const& line : lines) {
            if (!RunLine(line)) status = 1;
        }
    } else if (!list && scripts.empty()) {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!RunLine(line)) status = 1;
        }
    }
    for (auto const& script : scripts) {
        if (!RunScript(script)) status = 1;
    }
    moxcore::startup::RunTerminators();
    return status;
}
