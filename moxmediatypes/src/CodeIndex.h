#pragma once
// The row of each code of a table that lists each code once: a byte per code below a
// limit, so that a code is found with one load. Internal to the library.

#include <array>
#include <cstddef>
#include <cstdint>

namespace moxmediatypes::details {

template <std::uint32_t kLimit>
class CodeIndex {
public:
    // inCode reads the code of a row; every code is below kLimit.
    template <typename Row, std::size_t kRowCount, typename Code>
    constexpr CodeIndex(Row const (&inRows)[kRowCount], Code Row::*inCode) noexcept : mRowCount(kRowCount) {
        static_assert(kRowCount < kNoRow, "row numbers fit a byte");
        for (auto& row : mRows) row = kNoRow;
        for (std::size_t i = 0; i < kRowCount; ++i) {
            mRows[static_cast<std::uint32_t>(inRows[i].*inCode)] = static_cast<std::uint8_t>(i);
        }
    }

    // The row of a code, or the number of rows for a code without one.
    constexpr std::size_t Find(std::uint32_t inCode) const noexcept {
        if (inCode >= kLimit) return mRowCount;
        std::uint8_t const row = mRows[inCode];
        return row == kNoRow ? mRowCount : std::size_t{row};
    }

private:
    static constexpr std::uint8_t kNoRow = 0xFF;
    std::array<std::uint8_t, kLimit> mRows{};
    std::size_t mRowCount;
};

} // namespace moxmediatypes::details
