#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Export.h"
#include "moxcore/Strings.h"

#include <functional>
#include <ostream>
#include <streambuf>
#include <vector>

namespace moxcore {

// The console's output: a wide stream of UTF-16 text. The text written goes to a sink
// (the host's console); without one it is kept and can be read back with Text().
class MOXCORE_API UTF16OutputStream : public std::basic_ostream<wchar_t> {
public:
    using Sink = std::function<void(UTF16String const&)>;
    explicit UTF16OutputStream(Sink inSink = Sink());
    ~UTF16OutputStream() override;
    UTF16String Text() const;

private:
    class Buffer : public std::basic_streambuf<wchar_t> {
    public:
        explicit Buffer(Sink inSink) : mSink(std::move(inSink)) {}
        UTF16String mText;
        Sink mSink;

    protected:
        int_type overflow(int_type inChar) override;
        std::streamsize xsputn(wchar_t const* inText, std::streamsize inCount) override;
        int sync() override;
    };
    Buffer mBuffer;
};

namespace console {

// A console command: Execute reads the argument text and writes to the output stream;
// the result code is 0 unless the command sets it.
class MOXCORE_API Command {
public:
    Command() = default;
    virtual ~Command();
    virtual void Execute(UTF16String const& inArguments, UTF16OutputStream& ioOutput) = 0;
    std::int32_t GetResult() const noexcept { return mResult; }

protected:
    std::int32_t mResult = 0;
};

using CommandHandler = std::function<int(UTF16String const&, UTF16OutputStream&)>;

struct CommandInfo {
    UTF16String name;
    UTF16String usage;
};

// The process-wide registry of console commands; thread-safe.
class MOXCORE_API CommandRegistry {
public:
    // Registers (or replaces) a command.
    static void RegisterCommandFunction(UTF16String const& inName, UTF16String const& inUsage,
                                        CommandHandler inHandler);
    static bool UnregisterCommand(UTF16String const& inName);

    // Registers a command class T with static members kName and kUsage: each call of the
    // command constructs a T, runs its Execute and returns its result code.
    template <typename T>
    static void RegisterCommandClass() {
        RegisterCommandFunction(T::kName, T::kUsage, [](UTF16String const& inArguments, UTF16OutputStream& ioOut) {
            T command;
            command.Execute(inArguments, ioOut);
            return static_cast<int>(command.GetResult());
        });
    }

    static bool IsRegistered(UTF16String const& inName);
    // The registered commands, ordered by name.
    static std::vector<CommandInfo> ListCommands();
    // Splits a line into the command name (up to the first space) and the argument text
    // (the rest after that space) and runs the command. Returns false when no command of
    // that name is registered; outResult receives the handler's result.
    static bool ExecuteLine(UTF16String const& inLine, UTF16OutputStream& ioOutput, int* outResult = nullptr);
};

} // namespace console
} // namespace moxcore
