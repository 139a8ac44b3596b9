// Reference counting of the core layer: counted objects and IntrusivePtr.
#include "AssertCapture.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/RefCounted.h"

#include <gtest/gtest.h>

#include <utility>

using moxcore::utility::IntrusivePtr;
using moxcore::utility::RefCountedObject;

namespace {

// Test object that reports its own destruction through a caller's counter. Its destructor is
// protected, so a test cannot delete it or put it on the stack; it goes away by releasing the last
// reference.
class Counted : public RefCountedObject {
public:
    explicit Counted(int* ioDestroyed = nullptr) : mDestroyed(ioDestroyed) {}
    // The copy gets no counter, so destroying it does not count as destroying the original.
    Counted(Counted const& inOther) : RefCountedObject(inOther), mDestroyed(nullptr) {}
    int value = 0;

protected:
    ~Counted() override {
        if (mDestroyed != nullptr) ++*mDestroyed;
    }

private:
    // Not owned and may be null; otherwise the counter must outlive the object.
    int* mDestroyed;
};

class Derived : public Counted {
public:
    using Counted::Counted;
};

// A counted object the test owns outright (its destructor is public).
class Owned : public RefCountedObject {
public:
    ~Owned() override = default;
};

} // namespace

TEST(CoreRefCounted, LastReferenceDeletesTheObject) {
    int destroyed = 0;
    {
        IntrusivePtr<Counted> const first(new Counted(&destroyed));
        // A new object starts at 0 and the pointer adds the first reference.
        EXPECT_EQ(first->GetRefCount(), 1u);
        {
            IntrusivePtr<Counted> const second = first;
            EXPECT_EQ(first->GetRefCount(), 2u);
        }
        IntrusivePtr<Counted> moved = first;
        IntrusivePtr<Counted> const target = std::move(moved);
        // A move hands the reference over and empties its source, so the count of 2 below comes
        // from first and target.
        EXPECT_FALSE(moved);
        EXPECT_EQ(first->GetRefCount(), 2u);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(CoreRefCounted, PointersConvertAssignAndCast) {
    int destroyed = 0;
    IntrusivePtr<Derived> const derived(new Derived(&destroyed));
    IntrusivePtr<Counted> base = derived;
    EXPECT_EQ(base, derived);
    EXPECT_EQ(moxcore::utility::dynamic_pointer_cast<Derived>(base), derived);
    // A failed cast gives an empty pointer, and the temporary base object is released with its
    // pointer.
    EXPECT_FALSE(moxcore::utility::dynamic_pointer_cast<Derived>(IntrusivePtr<Counted>(new Counted())));
    base = nullptr;
    EXPECT_TRUE(base == nullptr);
    EXPECT_EQ(derived->GetRefCount(), 1u);
    // Giving up a reference and adopting it again keeps the count.
    IntrusivePtr<Derived> copy = derived;
    // detach empties copy without lowering the count, so raw now carries a reference that someone
    // must take over.
    Derived* const raw = copy.detach();
    EXPECT_EQ(derived->GetRefCount(), 2u);
    // Passing false adopts that reference; adding another here would leave one that nobody
    // releases, and the object would leak.
    IntrusivePtr<Derived> const adopted(raw, false);
    EXPECT_EQ(derived->GetRefCount(), 2u);
    EXPECT_EQ(destroyed, 0);
}

TEST(CoreRefCounted, AccessThroughANullPointerRaisesTheNullPointerException) {
    IntrusivePtr<Counted> const empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    try {
        // The member access itself throws before any write, and the message names the pointed-to
        // type.
        empty->value = 1;
        FAIL() << "no exception";
    } catch (moxcore::NullPtrException const& inException) {
        EXPECT_NE(std::string(inException.what()).find("Counted"), std::string::npos) << inException.what();
        EXPECT_EQ(inException.GetCode(), moxcore::mox_exception::kDefaultCode);
    }
    EXPECT_THROW((void)*empty, moxcore::NullPtrException);
}

TEST(CoreRefCounted, ACopiedObjectStartsWithoutReferences) {
    IntrusivePtr<Counted> const original(new Counted());
    IntrusivePtr<Counted> const copy(new Counted(*original));
    EXPECT_EQ(original->GetRefCount(), 1u);
    // The count is not copied along: had the new object inherited 1, this would read 2.
    EXPECT_EQ(copy->GetRefCount(), 1u);
}

TEST(CoreRefCounted, ReleasingAnObjectWithoutReferencesIsReportedAndDeletesNothing) {
    Owned owned;
    // At zero references the attempt is refused, whereas RetainObject below does raise the count
    // from zero, after which the same attempt succeeds.
    EXPECT_FALSE(owned.TryAddRefCount());
    moxtest::AssertCapture capture;
    owned.ReleaseRefCount();
    EXPECT_TRUE(capture.Contains("refCount > 0"));
    owned.RetainObject();
    EXPECT_TRUE(owned.TryAddRefCount());
    EXPECT_EQ(owned.GetRefCount(), 2u);
    owned.ReleaseObject();
    EXPECT_EQ(owned.GetRefCount(), 1u);
    // The last reference is not released here: the object lives on the stack.
}
