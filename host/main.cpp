// The console host: runs the start-up sequence of the loaded libraries, executes console
// command lines, and runs the shutdown sequence before it exits.
//
//   moxhost [--list] [-e "command arguments"]... [--script FILE]...
//   moxhost --help
//
// Command lines come from -e, else one per line from stdin (unless scripts are given).
// Each --script file runs after the start-up sequence (and after the -e lines), in a
// fresh script context of its own, with the library's script classes available.
// "help" (or --list) lists the registered commands, each with its usage and description;
// --list also lists the registered script classes. The exit status is 1 when a command
// line names no registered command or a script ends with an uncaught error, 2 for bad
// options, 0 otherwise.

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

constexpr char kHelp[] =
    "usage: moxhost [--list] [-e \"command arguments\"]... [--script FILE]...\n"
    "       moxhost --help\n"
    "\n"
    "Starts the loaded libraries, runs console command lines and scripts, and stops the\n"
    "libraries.\n"
    "  -e LINE        run LINE; may be given several times. Without -e (and without\n"
    "                 --script), the lines are read from standard input, one per line (the\n"
    "                 line \"help\" lists the commands).\n"
    "  --script FILE  run the script FILE, after the -e lines, in a fresh script context;\n"
    "                 may be given several times.\n"
    "  --list         list the registered commands with their usage and description, and\n"
    "                 the script classes.\n"
    "  --help         show this text.\n"
    "Exit status: 1 when a line names no registered command or a script ends with an\n"
    "uncaught error, 2 for bad options, else 0.\n";

// A usage text is the synopsis, then "- " and the description: the first "- " that does
// not begin an option ("[-d]- This command ..."). Without one, all of it is the synopsis.
std::size_t DescriptionStart(moxcore::UTF16String const& inUsage) {
    for (std::size_t at = inUsage.find(L"- "); at != moxcore::UTF16String::npos; at = inUsage.find(L"- ", at + 1)) {
        if (at > 0 && inUsage[at - 1] != L' ' && inUsage[at - 1] != L'\t') return at;
    }
    return moxcore::UTF16String::npos;
}

void ListCommands() {
    moxcore::UTF16String const newline = moxcore::AsciiToUTF16("\n");
    moxcore::UTF16String const indent = moxcore::AsciiToUTF16("    ");
    for (auto const& command : moxcore::console::CommandRegistry::ListCommands()) {
        std::size_t const split = DescriptionStart(command.usage);
        moxcore::UTF16String text = command.name + newline + indent + moxcore::AsciiToUTF16("usage: ") +
                                    command.usage.substr(0, split) + newline;
        if (split != moxcore::UTF16String::npos) text += indent + command.usage.substr(split + 2) + newline;
        WriteUTF8(text);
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
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        } else {
            std::fputs(kHelp, stderr);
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
