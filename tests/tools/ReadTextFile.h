#pragma once
// The generating tools' one way to read the file they check or rewrite.

#include <fstream>
#include <sstream>
#include <string>

namespace moxtools {

// The whole file, byte for byte; false when it cannot be opened.
inline bool ReadTextFile(char const* inPath, std::string& outText) {
    std::ifstream file(inPath, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    outText = text.str();
    return true;
}

} // namespace moxtools
