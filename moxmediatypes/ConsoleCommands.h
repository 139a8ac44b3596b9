#pragma once
// The library's two console commands.
//
//   moxmediatypes.TimeToTimecode [-s] <time> <source_fps> <display_fps> [-d]
//   moxmediatypes.TimecodeToTime <timecode> <source_fps> <display_fps> [-d]
//
// Each reads its arguments from one text and writes one line to the console's output.

#include "moxcore/LanguageCheck.h"

#include "moxcore/Console.h"
#include "moxcore/Strings.h"
#include "moxmediatypes/Export.h"

#include <cstddef>
#include <limits>

namespace moxmediatypes::Commands {

// Splits an argument text at the characters of a delimiter string. The tokenizer keeps
// its own copy of the text, so it may be made from a temporary and outlive the caller's
// string.
class MOXMEDIATYPES_API CommandArgumentTokenizer {
public:
    static constexpr std::size_t kExhausted = std::numeric_limits<std::size_t>::max();

    CommandArgumentTokenizer(moxcore::UTF16String inText, moxcore::UTF16String inDelimiters, std::size_t inPosition,
                             bool inSkipRepeatedDelimiters);

    // The next token, or an empty text once exhausted.
    moxcore::UTF16String NextToken();
    bool IsExhausted() const noexcept { return mPosition == kExhausted; }

private:
    moxcore::UTF16String mText;
    moxcore::UTF16String mDelimiters;
    std::size_t mPosition;
    bool mSkipRepeatedDelimiters;
};

class MOXMEDIATYPES_API TimeToTimecode : public moxcore::console::Command {
public:
    static moxcore::UTF16String const kName;
    static moxcore::UTF16String const kUsage;
    void Execute(moxcore::UTF16String const& inArguments, moxcore::UTF16OutputStream& ioOutput) override;
};

class MOXMEDIATYPES_API TimecodeToTime : public moxcore::console::Command {
public:
    static moxcore::UTF16String const kName;
    static moxcore::UTF16String const kUsage;
    void Execute(moxcore::UTF16String const& inArguments, moxcore::UTF16OutputStream& ioOutput) override;
};

} // namespace moxmediatypes::Commands
