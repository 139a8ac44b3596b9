#pragma once
// Shorthands shared by the description suites.
#include "AssertCapture.h"

#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <string>

namespace moxtest {

// Description text as narrow UTF-8, for comparing with literals.
inline std::string Text(moxcore::UTF16String const& inText) { return moxcore::UTF16ToStd8String(inText); }
inline std::string Text(moxcore::UTF8String const& inText) { return std::string(inText.begin(), inText.end()); }

// Exactly one report was captured, and it is the description's: made in "src/Descriptions"
// by inFunction, with inCondition and inMessage.
inline ::testing::AssertionResult HasOneDescriptionReport(AssertCapture const& inCapture, std::string const& inFunction,
                                                          std::string const& inCondition,
                                                          std::string const& inMessage) {
    std::vector<moxcore::AssertReport> const reports = inCapture.Reports();
    if (reports.size() != 1) return ::testing::AssertionFailure() << reports.size() << " reports";
    moxcore::AssertReport const& report = reports.front();
    if (report.file != "src/Descriptions" || report.function != inFunction || report.condition != inCondition ||
        report.message != inMessage) {
        return ::testing::AssertionFailure() << "the report is \"" << report.file << "\", \"" << report.function
                                             << "\", \"" << report.condition << "\", \"" << report.message << "\"";
    }
    return ::testing::AssertionSuccess();
}

} // namespace moxtest
