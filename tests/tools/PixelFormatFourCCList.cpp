// Writes the README's list of the built-in pixel-format FourCCs from the table itself, so
// the list is never typed twice.
//
//   PixelFormatFourCCList                   prints the list
//   PixelFormatFourCCList --check README    exits 1 when the README's list differs
//   PixelFormatFourCCList --update README   rewrites the README's list
//
// The list stands between the two marker lines below; everything else is left alone.

#include "ReadTextFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr char kBegin[] = "<!-- begin: built-in pixel-format FourCCs, generated -->\n";
constexpr char kEnd[] = "<!-- end: built-in pixel-format FourCCs -->\n";

struct Row {
    char const* fourCC;
    char const* descriptiveName;
};

constexpr Row kRows[] = {
#define MOX_PIXEL_FORMAT(FOURCC_, FIELDS_, WORD_, NAME_) {FOURCC_, NAME_},
#include "PixelFormatTable.inl"
#undef MOX_PIXEL_FORMAT
};

std::string List() {
    std::ostringstream text;
    text << "```\n";
    for (Row const& row : kRows) text << row.fourCC << "  " << row.descriptiveName << "\n";
    text << "```\n";
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        std::cout << List();
        return 0;
    }
    bool const check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    bool const update = argc == 3 && std::strcmp(argv[1], "--update") == 0;
    if (!check && !update) {
        std::fprintf(stderr, "usage: PixelFormatFourCCList [--check README.md | --update README.md]\n");
        return 2;
    }
    std::string readme;
    if (!moxtools::ReadTextFile(argv[2], readme)) {
        std::fprintf(stderr, "PixelFormatFourCCList: cannot read %s\n", argv[2]);
        return 2;
    }
    std::size_t const begin = readme.find(kBegin);
    std::size_t const end = begin == std::string::npos ? begin : readme.find(kEnd, begin);
    if (end == std::string::npos) {
        std::fprintf(stderr, "PixelFormatFourCCList: %s has no list between the lines\n%s%s", argv[2], kBegin, kEnd);
        return 2;
    }
    std::size_t const first = begin + std::strlen(kBegin);
    std::string const list = List();
    if (readme.compare(first, end - first, list) == 0) return 0;
    if (check) {
        std::fprintf(stderr,
                     "The list of built-in pixel-format FourCCs in %s differs from the table.\n"
                     "Regenerate it with: build/tests/PixelFormatFourCCList --update README.md\n",
                     argv[2]);
        return 1;
    }
    readme.replace(first, end - first, list);
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << readme;
    return file ? 0 : 2;
}
