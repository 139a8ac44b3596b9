#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Memory.h"
#include "moxcore/Strings.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace moxcore::serialization {

// A cache that pairs serialized texts with the values they stand for, so that a value
// read or written once need not be parsed or written again.
//
// Each entry holds one text and one value. Entries are ordered by text (a text names at
// most one value) and by value through T's operator< (a value may be named by several
// texts; the one added first is found). Values are compared by their content only, so T's
// operator< must not look at addresses or at caches that a value keeps of itself.
//
// Every operation takes the cache's mutex for its whole run, and values and texts are
// handed out as copies, so no reference into the cache outlives the lock.
template <typename T>
class CachedSerializer {
public:
    struct Entry {
        UTF8String text;
        T value;
    };

    CachedSerializer() = default;
    CachedSerializer(CachedSerializer const&) = delete;
    CachedSerializer& operator=(CachedSerializer const&) = delete;

    // Adds the pair unless the text is already in the cache; true when it was added.
    bool Add(UTF8String const& inText, T const& inValue) {
        Entry entry{inText, inValue}; // copied before the lock is taken
        std::lock_guard<std::mutex> lock(mMutex);
        return mEntries.insert(std::move(entry)).second;
    }

    // The value that the text names.
    std::optional<T> FindValue(UTF8String const& inText) const {
        std::lock_guard<std::mutex> lock(mMutex);
        auto const& byText = mEntries.template get<ByText>();
        auto it = byText.find(inText);
        if (it == byText.end()) return std::nullopt;
        return it->value;
    }

    // The first text added for a value equal to inValue.
    std::optional<UTF8String> FindText(T const& inValue) const {
        std::lock_guard<std::mutex> lock(mMutex);
        auto const& byValue = mEntries.template get<ByValue>();
        auto it = byValue.lower_bound(inValue);
        if (it == byValue.end() || inValue < it->value) return std::nullopt;
        return it->text;
    }

    std::size_t Size() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEntries.size();
    }

    // Removes every entry.
    void Clear() {
        std::lock_guard<std::mutex> lock(mMutex);
        mEntries.clear();
    }

private:
    struct ByText {};
    struct ByValue {};
    using Container = boost::multi_index_container<
        Entry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByText>,
                                               boost::multi_index::member<Entry, UTF8String, &Entry::text>>,
            boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByValue>,
                                                   boost::multi_index::member<Entry, T, &Entry::value>>>,
        STLAllocator<Entry>>;

    mutable std::mutex mMutex;
    Container mEntries;
};

} // namespace moxcore::serialization
