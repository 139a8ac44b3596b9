/*
 * Checks the exported MIME type constants against the list that names them. The list is expanded
 * here into one table of names, constant addresses and listed texts, built on first use and shared
 * by the tests that walk it. Those tests check uniqueness, text, category and order, while the
 * last one compares chosen constants with texts written out by hand, so a wrong text in the list
 * itself is also noticed there. The fixed totals have to change together with the list.
 */
#include "moxmediatypes/MimeTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace mmt = moxmediatypes;

namespace {

struct MimeConstant {
    std::string name;                      // after "kMimeType_"
    // Points at the exported object itself, so the tests read what loading really left in it.
    moxcore::ImmutableString const* value; // the exported constant
    std::string listed;                    // the text of its line in the list
};

// Every constant, in the order of the list (the order of creation at load).
std::vector<MimeConstant> const& AllConstants() {
    // Each list entry expands to one initialiser: Text_CSV becomes its name as a string, the
    // address of kMimeType_Text_CSV and its listed text. The macro has to be defined before the
    // include.
    static std::vector<MimeConstant> const sAll = {
#define MOX_MIME_TYPE(inName, inValue) {#inName, &mmt::kMimeType_##inName, inValue},
#include "moxmediatypes/MimeTypeList.inl"
#undef MOX_MIME_TYPE
    };
    return sAll;
}

// Cuts at the first underscore, so trailing underscores do no harm: Text_URL_ gives Text. A name
// without an underscore comes back whole.
std::string CategoryOf(std::string const& inName) { return inName.substr(0, inName.find('_')); }

} // namespace

TEST(MimeTypes, ThereAre331DistinctConstants) {
    std::vector<MimeConstant> const& all = AllConstants();
    EXPECT_EQ(all.size(), 331u);

    std::set<std::string> values;
    std::set<std::string> names;
    for (MimeConstant const& constant : all) {
        // insert reports false for a text already in the set, which names the duplicate directly
        // instead of only showing a wrong total.
        EXPECT_TRUE(values.insert(constant.value->data()).second) << "duplicate value " << constant.value->data();
        EXPECT_TRUE(names.insert(constant.name).second) << "duplicate name " << constant.name;
    }
    EXPECT_EQ(values.size(), 331u);
}

TEST(MimeTypes, EachConstantHoldsItsListedTextOfItsCategory) {
    std::map<std::string, std::string> const typeOfCategory = {{"Text", "text/"},
                                                               {"Application", "application/"},
                                                               {"Image", "image/"},
                                                               {"Video", "video/"},
                                                               {"Audio", "audio/"}};
    std::map<std::string, std::size_t> counts;
    for (MimeConstant const& constant : AllConstants()) {
        // Created at load, before any test runs.
        EXPECT_EQ(std::string(constant.value->data(), constant.value->size()), constant.listed) << constant.name;
        std::string const category = CategoryOf(constant.name);
        // Stops the test on an unknown category, because at() below would throw for it.
        ASSERT_EQ(typeOfCategory.count(category), 1u) << constant.name;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(constant.listed.rfind(typeOfCategory.at(category), 0), 0u) << constant.name;
        ++counts[category];
    }
    // The five counts add up to 331. Maps compare keys as well, so an absent category fails too.
    std::map<std::string, std::size_t> const expected = {
        {"Text", 56}, {"Application", 31}, {"Image", 33}, {"Video", 43}, {"Audio", 168}};
    EXPECT_EQ(counts, expected);
}

TEST(MimeTypes, ListIsInOrderOfCreation) {
    // The URL types of text and application first, then the other text, image, video and
    // audio types, and the other application types last.
    std::vector<MimeConstant> const& all = AllConstants();
    ASSERT_EQ(all.size(), 331u);
    std::vector<std::string> const first = {"Text_URL", "Text_URL_", "Application_URL", "Application_URL_"};
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(all[i].name, first[i]);
    }
    std::vector<std::string> blocks;
    for (std::size_t i = first.size(); i < all.size(); ++i) {
        std::string const category = CategoryOf(all[i].name);
        // Folds a run of one category into a single entry. A category that came back later would
        // be added again and fail the comparison below.
        if (blocks.empty() || blocks.back() != category) {
            blocks.push_back(category);
        }
    }
    EXPECT_EQ(blocks, (std::vector<std::string>{"Text", "Image", "Video", "Audio", "Application"}));
    EXPECT_EQ(all[4].name, "Text_CSV");
    EXPECT_EQ(all.back().name, "Application_OctetStream");
}

TEST(MimeTypes, TextsAreKeptExactly) {
    struct Case {
        moxcore::ImmutableString const& constant;
        char const* text;
    };
    Case const cases[] = {
        {mmt::kMimeType_Audio_MP3, "audio/mp3"},
        {mmt::kMimeType_Audio_MP3_, "audio/x-mp3"},
        {mmt::kMimeType_Audio_MP3________, "audio/x-mpeg3"}, // eight underscores
        {mmt::kMimeType_Image_SVG, "image/svg-xml"},
        {mmt::kMimeType_Image_SVGXML, "image/svg+xml"},
        {mmt::kMimeType_Audio_TrueAudio1, "audio/tta; version=\"1\""},
        {mmt::kMimeType_Audio_TrueAudio2, "audio/tta; version=\"2\""},
        {mmt::kMimeType_Audio_VndRNRealaudio3, "audio/vnd.rn-realaudio; version=\"3\""},
        {mmt::kMimeType_Audio_OggSpeex, "audio/ogg; codecs=speex"},
        {mmt::kMimeType_Audio_FLAC, "audio/flac"},
        {mmt::kMimeType_Audio_Parityfec, "audio/paratyfec"},
        {mmt::kMimeType_Audio_RealAudioPlugin, "audio/application/x-pn-realaudio-plugin"},
        {mmt::kMimeType_Text_Fortran, "text/x-fortan"},
        {mmt::kMimeType_Text_URL, "text/url"},
        {mmt::kMimeType_Application_URL, "application/internet-shortcut"},
        {mmt::kMimeType_Application_GZip____, "application/x-gzip-compressed"},
        {mmt::kMimeType_Application_TAR, "application/x-compressed"},
        {mmt::kMimeType_Video_QT_, "video/x-quicktime"},
        {mmt::kMimeType_Image_Cutwell, "image/vnd.quorlan.cutwell"},
    };
    for (Case const& c : cases) {
        EXPECT_STREQ(c.constant.data(), c.text);
        // Checks the type's own equality too, against a second object made from the same text.
        EXPECT_EQ(c.constant, moxcore::ImmutableString::_PrivateCreateStatic(c.text));
    }
}
