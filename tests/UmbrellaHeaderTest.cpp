// The umbrella header includes every public header of the library.
#include "moxmediatypes/moxmediatypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    EXPECT_GT(headers, 30);
}
