// The umbrella header includes every public header of the library.
#include "moxmediatypes/moxmediatypes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

// Reads moxmediatypes.h as plain text and looks for one exact include line per header found
// directly in the directory; subdirectories are not entered. If the umbrella cannot be read, the
// text stays empty and each header fails by name.
TEST(UmbrellaHeader, IncludesEveryPublicHeader) {
    std::filesystem::path const dir = std::filesystem::path(MOX_SOURCE_DIR) / "moxmediatypes";
    std::ifstream umbrella(dir / "moxmediatypes.h");
    std::stringstream text;
    text << umbrella.rdbuf();
    int headers = 0;
    for (auto const& entry : std::filesystem::directory_iterator(dir)) {
        std::string const name = entry.path().filename().string();
        if (entry.path().extension() != ".h" || name == "moxmediatypes.h") continue;
        ++headers;
        EXPECT_NE(text.str().find("#include \"moxmediatypes/" + name + "\""), std::string::npos) << name;
    }
    // Without this floor, a directory holding no other headers would pass, because the loop would
    // have compared nothing.
    EXPECT_GT(headers, 30);
}

// A checkout on a file system that ignores case must keep every header apart.
TEST(UmbrellaHeader, NoTwoHeadersDifferOnlyByCase) {
    std::filesystem::path const root(MOX_SOURCE_DIR);
    std::filesystem::path const dirs[] = {root / "moxmediatypes", root / "moxmediatypes" / "src",
                                          root / "platform" / "moxcore" / "include" / "moxcore"};
    for (auto const& dir : dirs) {
        // A fresh set per directory: the same name may occur in two directories, but Foo.h and
        // foo.h in one both fold to foo.h, and the second insert fails.
        std::set<std::string> folded;
        for (auto const& entry : std::filesystem::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            // std::tolower is undefined for negative values other than EOF, hence the cast to
            // unsigned char first.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(folded.insert(name).second) << entry.path();
        }
    }
}
