/*
 * Keeps an atomic reference count inside the object and deletes the object when the last reference
 * goes. Retaining and releasing forward to the counting methods, while TryAddRefCount takes a
 * reference only if one still exists.
 */
#include "moxcore/RefCounted.h"

namespace moxcore::utility {

RefCountedObject::~RefCountedObject() = default;
RefCountedObjectWithWeakPtr::~RefCountedObjectWithWeakPtr() = default;

void RefCountedObject::AddRefCount() const noexcept { mRefCount.fetch_add(1, std::memory_order_relaxed); }

void RefCountedObject::ReleaseRefCount() const noexcept {
    // The loop checks for zero before subtracting, so a surplus release is reported and the count
    // cannot wrap around.
    std::uint32_t count = mRefCount.load(std::memory_order_relaxed);
    while (true) {
        if (count == 0) {
            try {
                ReportAssert("moxcore/RefCounted", __LINE__, "moxcore::utility::RefCountedObject::ReleaseRefCount",
                             "refCount > 0", UTF8String());
            } catch (...) {
                // A report that cannot be made is dropped: releasing never throws.
            }
            return;
        }
        if (mRefCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel, std::memory_order_relaxed)) {
            break;
        }
    }
    // count holds the value before the subtraction, so exactly one thread sees 1 and deletes.
    if (count == 1) delete this;
}

void RefCountedObject::RetainObject() const noexcept { AddRefCount(); }
void RefCountedObject::ReleaseObject() const noexcept { ReleaseRefCount(); }

bool RefCountedObject::TryAddRefCount() const noexcept {
    std::uint32_t count = mRefCount.load(std::memory_order_relaxed);
    // A failed exchange reloads count, so an object that drops to zero meanwhile is not revived.
    while (count != 0) {
        if (mRefCount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel, std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

namespace detail {
void ThrowNullIntrusivePtr(std::string const& inTypeName) { DoThrowNullPtrException(inTypeName); }
} // namespace detail

} // namespace moxcore::utility
