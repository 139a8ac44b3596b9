#pragma once
// Shared pieces of the fuzz targets: fuzzer bytes read as values, 128-bit integers for
// exact models, the check through which every target fails (it names the condition, the
// file and the line), and a silent assertion hook (bad input is reported on many paths).
#include "moxcore/Diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace moxfuzz {

// Reads values from the front of the input, as zeros past its end.
class Reader {
public:
    Reader(std::uint8_t const* inData, std::size_t inSize) : mData(inData), mSize(inSize) {}
    template <typename T>
    T Read() {
        std::uint8_t bytes[sizeof(T)] = {};
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = mPosition < mSize ? mData[mPosition++] : 0;
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    bool AtEnd() const { return mPosition >= mSize; }
    std::uint8_t const* Rest() const { return mData + mPosition; }
    std::size_t RestSize() const { return mSize - mPosition; }

private:
    std::uint8_t const* mData;
    std::size_t mSize;
    std::size_t mPosition = 0;
};

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// The greatest common divisor of two 128-bit magnitudes (Euclid).
inline UInt128 Gcd(UInt128 a, UInt128 b) {
    while (b != 0) {
        UInt128 const r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Prints where and why a check failed, then stops the run; libFuzzer keeps the input.
[[noreturn]] inline void Fail(char const* inCondition, char const* inFile, int inLine,
                              char const* inMessage = nullptr) {
    if (inMessage != nullptr && *inMessage != '\0') {
        std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", inFile, inLine, inCondition, inMessage);
    } else {
        std::fprintf(stderr, "%s:%d: check failed: %s\n", inFile, inLine, inCondition);
    }
    std::abort();
}

// The message of a failed check, given as C text or as a string.
inline char const* MessageText(char const* inMessage) { return inMessage; }
inline char const* MessageText(std::string const& inMessage) { return inMessage.c_str(); }

// Installs an assertion hook that records nothing and never asks to break.
inline void SilenceReports() {
    static bool const sInstalled = [] {
        moxcore::SetAssertHook([](moxcore::AssertReport const&) { return false; });
        return true;
    }();
    (void)sInstalled;
}

} // namespace moxfuzz

// Every fuzz target fails through these: a condition that does not hold is printed with its
// file and line (and the message, which is only evaluated then), and the run aborts.
#define MOX_FUZZ_CHECK(inCondition) ((inCondition) ? (void)0 : ::moxfuzz::Fail(#inCondition, __FILE__, __LINE__))
#define MOX_FUZZ_CHECK_MSG(inCondition, inMessage) \
    ((inCondition) ? (void)0 : ::moxfuzz::Fail(#inCondition, __FILE__, __LINE__, ::moxfuzz::MessageText(inMessage)))
