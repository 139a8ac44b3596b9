// The console host: runs the start-up sequence of the loaded libraries, executes console
// command lines, and runs the shutdown sequence before it exits.
//
//   moxhost [--list] [-e "command arguments"]... [--prelude FILE]... [--script FILE]...
//   moxhost --help
//
// Command lines come from -e, else one per line from stdin (unless scripts are given).
// Each --script file runs after the start-up sequence (and after the -e lines), in a
// fresh script context of its own, with the library's script classes available; each
// --prelude file runs in that context before it (the shared helpers of a set of scripts).
// "help" (or --list) lists the registered commands, each with its usage and description;
// --list also lists the registered script classes. The exit status is 1 when a command
// line names no registered command, a script or prelude cannot be read whole or ends with
// an uncaught error, or standard output cannot be written (closed, a full device: the host
// says so on stderr); 2 for bad options (named on the first line of stderr, then the
// usage); 0 otherwise. Whatever the host echoes of its input (an option, a command name,
// a path, a script's error) is escaped and bounded, so that no byte reaches the terminal
// raw.

#include "moxcore/Console.h"
#include "moxcore/Initializer.h"
#include "moxcore/Strings.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitions.h"

#include <utf8.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The error of the first write to standard output that failed, 0 while every write went out.
int sOutputError = 0;

// Writes to standard output at once; a write that fails is remembered for the exit status.
void WriteOut(std::string const& inText) {
    if (std::fwrite(inText.data(), 1, inText.size(), stdout) != inText.size() || std::fflush(stdout) != 0) {
        if (sOutputError == 0) sOutputError = errno != 0 ? errno : EIO;
    }
}

void WriteUTF8(moxcore::UTF16String const& inText) { WriteOut(moxcore::UTF16ToStd8String(inText)); }

// The length (1 to 4) of the well-formed UTF-8 sequence at inAt, with its code point in
// outCodePoint; 0 when the bytes there are none (a stray or cut-short sequence, an overlong
// form, a surrogate, a value past U+10FFFF).
std::size_t DecodeUTF8(std::string const& inText, std::size_t inAt, char32_t& outCodePoint) {
    auto it = inText.begin() + static_cast<std::ptrdiff_t>(inAt);
    try {
        outCodePoint = utf8::next(it, inText.end());
    } catch (utf8::exception const&) {
        return 0;
    }
    return static_cast<std::size_t>(it - inText.begin()) - inAt;
}

// Outside text (an argument, a command name, a path, a script's error) as the host echoes
// it: control characters and bytes that are no UTF-8 as escapes ("\x1b", "\u0085"), a
// backslash doubled, valid UTF-8 kept, and at most inLimit characters, then "...".
std::string Visible(std::string const& inText, std::size_t inLimit) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < inText.size(); ++characters) {
        if (characters == inLimit) return shown + "...";
        char32_t codePoint = 0;
        std::size_t const length = DecodeUTF8(inText, at, codePoint);
        char escape[8] = "";
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x",
                          static_cast<unsigned int>(static_cast<unsigned char>(inText[at])));
        } else if (codePoint < 0x20 || codePoint == 0x7f) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned int>(codePoint));
        } else if (codePoint >= 0x80 && codePoint < 0xa0) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned int>(codePoint));
        }
        if (escape[0] != '\0') {
            shown += escape;
        } else if (codePoint == '\\') {
            shown += "\\\\";
        } else {
            shown.append(inText, at, length);
        }
        at += length == 0 ? 1 : length;
    }
    return shown;
}

// Names and options are echoed short; paths and error texts may be longer.
constexpr std::size_t kEchoedName = 64;
constexpr std::size_t kEchoedText = 1024;

constexpr char kHelp[] =
    "usage: moxhost [--list] [-e \"command arguments\"]... [--prelude FILE]... [--script FILE]...\n"
    "       moxhost --help\n"
    "\n"
    "Starts the loaded libraries, runs console command lines and scripts, and stops the\n"
    "libraries.\n"
    "  -e LINE        run LINE; may be given several times. Without -e (and without\n"
    "                 --script), the lines are read from standard input, one per line (the\n"
    "                 line \"help\" lists the commands).\n"
    "  --script FILE  run the script FILE, after the -e lines, in a fresh script context;\n"
    "                 may be given several times.\n"
    "  --prelude FILE run FILE in each script's context before the script (shared\n"
    "                 helpers); may be given several times.\n"
    "  --list         list the registered commands with their usage and description, and\n"
    "                 the script classes.\n"
    "  --help         show this text.\n"
    "Exit status: 1 when a line names no registered command, a script or prelude cannot\n"
    "be read or ends with an uncaught error, or standard output cannot be written (a\n"
    "closed output, a full device); 2 for bad options; else 0.\n";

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
        WriteOut(definition->GetScriptName() + "\n    " + definition->GetDescription() + "\n");
    }
}

// Runs one file in a script context; false (after the error on stderr) when it cannot be
// read or ends with an uncaught error.
bool RunFileIn(moxscripting::ScriptContext& ioContext, std::string const& inPath) {
    moxscripting::ScriptRunResult const result = ioContext.RunFile(inPath);
    if (result.succeeded) return true;
    std::string const where = Visible(result.fileName.empty() ? inPath : result.fileName, kEchoedText) +
                              (result.lineNumber > 0 ? ":" + std::to_string(result.lineNumber) : std::string());
    std::fprintf(stderr, "moxhost: %s: %s\n", where.c_str(), Visible(result.text, kEchoedText).c_str());
    return false;
}

// Runs the preludes and then one script file in a context of their own; false when one of
// them fails (the script does not run after a prelude that failed).
bool RunScript(std::vector<std::string> const& inPreludes, std::string const& inPath) {
    auto const context = moxscripting::ScriptContext::Create();
    context->SetPrintSink([](std::string const& inLine) { WriteOut(inLine + "\n"); });
    for (auto const& prelude : inPreludes) {
        if (!RunFileIn(*context, prelude)) return false;
    }
    return RunFileIn(*context, inPath);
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
        std::fprintf(stderr, "moxhost: no such command: %s\n",
                     Visible(line.substr(0, line.find(' ')), kEchoedName).c_str());
    }
    return found;
}

// A bad command line: what is wrong on the first line of stderr, then the usage.
int BadOptions(std::string const& inWhat) {
    std::fprintf(stderr, "moxhost: %s\n%s", inWhat.c_str(), kHelp);
    return 2;
}

// Standard output must have taken everything written to it; else the host says so.
int CheckOutput(int inStatus) {
    if (std::fflush(stdout) != 0 && sOutputError == 0) sOutputError = errno != 0 ? errno : EIO;
    if (sOutputError == 0 && std::ferror(stdout) != 0) sOutputError = EIO;
    if (sOutputError == 0) return inStatus;
    std::fprintf(stderr, "moxhost: cannot write to standard output: %s\n", std::strerror(sOutputError));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> lines;
    std::vector<std::string> preludes;
    std::vector<std::string> scripts;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string const argument = argv[i];
        std::vector<std::string>* const takesValue = argument == "-e"          ? &lines
                                                     : argument == "--script"  ? &scripts
                                                     : argument == "--prelude" ? &preludes
                                                                               : nullptr;
        if (takesValue != nullptr) {
            if (i + 1 == argc) return BadOptions("option '" + argument + "' needs an argument");
            takesValue->emplace_back(argv[++i]);
        } else if (argument == "--list") {
            list = true;
        } else if (argument == "--help") {
            WriteOut(kHelp);
            return CheckOutput(0);
        } else if (argument.size() > 1 && argument[0] == '-') {
            return BadOptions("unknown option '" + Visible(argument, kEchoedName) + "'");
        } else {
            return BadOptions("unexpected argument '" + Visible(argument, kEchoedName) +
                              "' (a script is given with --script, a command line with -e)");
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
        if (!RunScript(preludes, script)) status = 1;
    }
    moxcore::startup::RunTerminators();
    return CheckOutput(status);
}
