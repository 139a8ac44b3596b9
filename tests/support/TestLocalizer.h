#pragma once
// A localizer for tests of display text, and a guard that installs one.
#include "moxcore/Localizer.h"
#include "moxcore/Strings.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace moxtest {

// Records every key it is asked for (the whole key as passed) and translates
// - each key given to Translate into its translation (UTF-8 text);
// - with marking on, every other key that begins "$$$/moxmediatypes/" into "<" + the whole
//   key + ">", so that a result shows that it was looked up, and with which key;
// - anything else not at all (the English text after "=" is used).
class TestLocalizer : public moxcore::Localizer {
public:
    explicit TestLocalizer(bool inMarkAll = true) : mMarkAll(inMarkAll) {}

    void Translate(std::string inKey, std::string inTranslation) {
        std::lock_guard<std::mutex> lock(mMutex);
        mTranslations[std::move(inKey)] = std::move(inTranslation);
    }

    bool Lookup(moxcore::UTF8String const& inKey, moxcore::UTF16String& outText) const override {
        std::string const key(inKey.begin(), inKey.end());
        std::lock_guard<std::mutex> lock(mMutex);
        mKeys.push_back(key);
        auto const found = mTranslations.find(key);
        if (found != mTranslations.end()) {
            outText = moxcore::Std8ToUTF16String(found->second);
            return true;
        }
        if (mMarkAll && key.rfind("$$$/moxmediatypes/", 0) == 0) {
            outText = moxcore::Std8ToUTF16String("<" + key + ">");
            return true;
        }
        return false;
    }

    // The keys looked up so far, in order.
    std::vector<std::string> Keys() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mKeys;
    }
    std::size_t Count() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mKeys.size();
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mMutex);
        mKeys.clear();
    }

private:
    bool const mMarkAll;
    mutable std::mutex mMutex;
    std::map<std::string, std::string> mTranslations;
    mutable std::vector<std::string> mKeys;
};

// Installs a localizer while it lives and then restores the previous one.
class ScopedLocalizer {
public:
    explicit ScopedLocalizer(std::shared_ptr<moxcore::Localizer> inLocalizer)
        : mPrevious(moxcore::Localizer::SetLocalizer(std::move(inLocalizer))) {}
    ~ScopedLocalizer() { moxcore::Localizer::SetLocalizer(std::move(mPrevious)); }
    ScopedLocalizer(ScopedLocalizer const&) = delete;
    ScopedLocalizer& operator=(ScopedLocalizer const&) = delete;

private:
    std::shared_ptr<moxcore::Localizer> mPrevious;
};

} // namespace moxtest
