// The console host: runs the start-up sequence of the loaded libraries, executes console
// command lines, and runs the shutdown sequence before it exits.
//
//   moxhost [--list] [-e "command arguments"]...   lines from -e, else one per line from stdin
//
// "help" (or --list) lists the registered commands with their usage. The exit status is 1
// when a command line names no registered command, 2 for bad options, 0 otherwise.

#include "moxcore/Console.h"
#include "moxcore/Initializer.h"
#include "moxcore/Strings.h"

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
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-e") == 0 && i + 1 < argc) {
            lines.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else {
            std::fprintf(stderr, "usage: moxhost [--list] [-e \"command arguments\"]...\n");
            return 2;
        }
    }

    moxcore::startup::RunInitializers();
    int status = 0;
    if (list) ListCommands();
    if (!lines.empty()) {
        for (auto const& line : lines) {
            if (!RunLine(line)) status = 1;
        }
    } else if (!list) {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!RunLine(line)) status = 1;
        }
    }
    moxcore::startup::RunTerminators();
    return status;
}
