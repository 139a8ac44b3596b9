/*
 * Gathers wide text written to a stream in a string that a flush hands to a sink, and keeps one
 * process-wide table of named commands. The table's functions hold its mutex while they touch the
 * entries. ExecuteLine finds the handler by the first word of a line and runs it with the rest,
 * passing the output stream through to it.
 */
#include "moxcore/Console.h"

#include <map>
#include <mutex>

namespace moxcore {

UTF16OutputStream::UTF16OutputStream(Sink inSink) : std::basic_ostream<wchar_t>(nullptr), mBuffer(std::move(inSink)) {
    // The base is built before mBuffer exists, so it starts with a null buffer and badbit set;
    // attaching the buffer here also clears that state.
    rdbuf(&mBuffer);
}

UTF16OutputStream::~UTF16OutputStream() = default;

UTF16String UTF16OutputStream::Text() const { return mBuffer.mText; }

UTF16OutputStream::Buffer::int_type UTF16OutputStream::Buffer::overflow(int_type inChar) {
    if (!traits_type::eq_int_type(inChar, traits_type::eof())) {
        wchar_t const c = traits_type::to_char_type(inChar);
        xsputn(&c, 1);
    }
    // For eof there is no character to store; not_eof turns it into another value, so the call
    // still reports success.
    return traits_type::not_eof(inChar);
}

std::streamsize UTF16OutputStream::Buffer::xsputn(wchar_t const* inText, std::streamsize inCount) {
    mText.append(inText, static_cast<std::size_t>(inCount));
    return inCount;
}

// Without a sink the text stays and keeps growing for Text(); with one, each flush delivers only
// what was written since the last flush.
int UTF16OutputStream::Buffer::sync() {
    if (mSink && !mText.empty()) {
        mSink(mText);
        mText.clear();
    }
    return 0;
}

namespace console {

Command::~Command() = default;

namespace {

struct Entry {
    UTF16String usage;
    CommandHandler handler;
};

struct Commands {
    std::mutex mutex;
    std::map<UTF16String, Entry> entries;
};

Commands& GetCommands() {
    static Commands* sCommands = new Commands(); // outlives every library's unload
    return *sCommands;
}

} // namespace

void CommandRegistry::RegisterCommandFunction(UTF16String const& inName, UTF16String const& inUsage,
                                              CommandHandler inHandler) {
    Commands& c = GetCommands();
    std::lock_guard<std::mutex> lock(c.mutex);
    // A second registration under the same name replaces the usage and handler of the first.
    c.entries[inName] = Entry{inUsage, std::move(inHandler)};
}

bool CommandRegistry::UnregisterCommand(UTF16String const& inName) {
    Commands& c = GetCommands();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.entries.erase(inName) != 0;
}

bool CommandRegistry::IsRegistered(UTF16String const& inName) {
    Commands& c = GetCommands();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.entries.count(inName) != 0;
}

std::vector<CommandInfo> CommandRegistry::ListCommands() {
    Commands& c = GetCommands();
    std::lock_guard<std::mutex> lock(c.mutex);
    std::vector<CommandInfo> list;
    // Map order makes the list sorted by name.
    for (auto const& e : c.entries) list.push_back(CommandInfo{e.first, e.second.usage});
    return list;
}

// "echo a b" gives the name "echo" and the arguments "a b"; a line without a space is all name,
// and a leading space gives an empty name.
bool CommandRegistry::ExecuteLine(UTF16String const& inLine, UTF16OutputStream& ioOutput, int* outResult) {
    std::size_t const space = inLine.find(L' ');
    UTF16String const name = inLine.substr(0, space);
    UTF16String const arguments = space == UTF16String::npos ? UTF16String() : inLine.substr(space + 1);
    // The handler is copied so that it can run after the lock is released: the mutex is not
    // recursive, and a handler that lists or unregisters commands would otherwise deadlock.
    CommandHandler handler;
    {
        Commands& c = GetCommands();
        std::lock_guard<std::mutex> lock(c.mutex);
        auto it = c.entries.find(name);
        if (it == c.entries.end()) return false;
        handler = it->second.handler;
    }
    int const result = handler(arguments, ioOutput);
    if (outResult != nullptr) *outResult = result;
    return true;
}

} // namespace console
} // namespace moxcore
