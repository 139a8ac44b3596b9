#pragma once
// Intrusive reference counting: objects that count their own references, and the pointer
// that holds one of them. A counted object starts with no reference; the first
// IntrusivePtr that takes it holds the first one, and the object deletes itself when the
// last is released. Counts are atomic, so references may be taken and released on any
// thread.

#include "moxcore/LanguageCheck.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Export.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace moxcore::utility {

template <typename T>
class IntrusivePtr;

// What every counted object offers: take and release one reference.
class RefCountedInterface {
public:
    template <typename T>
    using IntrusivePtr = ::moxcore::utility::IntrusivePtr<T>;

    virtual void AddRefCount() const noexcept = 0;
    virtual void ReleaseRefCount() const noexcept = 0;

protected:
    RefCountedInterface() noexcept = default;
    RefCountedInterface(RefCountedInterface const&) noexcept = default;
    RefCountedInterface& operator=(RefCountedInterface const&) noexcept = default;
    virtual ~RefCountedInterface() = default;
};

// The counting implementation. A copy of a counted object is a new object: it starts with
// no reference, and assignment leaves the count alone.
class MOXCORE_API RefCountedObject : public virtual RefCountedInterface {
public:
    void AddRefCount() const noexcept override;
    // Deletes the object when the last reference goes. Releasing an object that holds no
    // reference is reported ("refCount > 0") and does nothing.
    void ReleaseRefCount() const noexcept override;

    // The same two operations under the names the counted classes of the suite use.
    virtual void RetainObject() const noexcept;
    virtual void ReleaseObject() const noexcept;

    // Takes a reference only while the object still holds one (never brings a dying object
    // back); true when it took one. For registries that find objects by a key.
    bool TryAddRefCount() const noexcept;
    // The number of references held now (for tests and diagnostics).
    std::uint32_t GetRefCount() const noexcept { return mRefCount.load(std::memory_order_acquire); }

protected:
    RefCountedObject() noexcept = default;
    RefCountedObject(RefCountedObject const&) noexcept : RefCountedInterface() {}
    RefCountedObject& operator=(RefCountedObject const&) noexcept { return *this; }
    ~RefCountedObject() override;

private:
    mutable std::atomic<std::uint32_t> mRefCount{0};
};

// The base of objects that the scripting layer shares with script engines. This core layer
// offers no weak references, so it counts exactly as RefCountedObject does.
class MOXCORE_API RefCountedObjectWithWeakPtr : public RefCountedObject {
protected:
    RefCountedObjectWithWeakPtr() noexcept = default;
    RefCountedObjectWithWeakPtr(RefCountedObjectWithWeakPtr const&) noexcept = default;
    RefCountedObjectWithWeakPtr& operator=(RefCountedObjectWithWeakPtr const&) noexcept = default;
    ~RefCountedObjectWithWeakPtr() override;
};

namespace detail {
// Raises the null-pointer exception with the name of the type that was expected.
[[noreturn]] MOXCORE_API void ThrowNullIntrusivePtr(std::string const& inTypeName);
} // namespace detail

// Holds one reference to a counted object (or nothing). The access operators test for
// null: reaching through a null pointer raises the core null-pointer exception with the
// name of the pointed-to type, instead of crashing.
template <typename T>
class IntrusivePtr {
public:
    using element_type = T;

    constexpr IntrusivePtr() noexcept = default;
    constexpr IntrusivePtr(std::nullptr_t) noexcept {}
    // Takes a reference to inObject.
    IntrusivePtr(T* inObject) noexcept : mObject(inObject) { Retain(); }
    // With inAddReference false, adopts a reference the caller already took.
    IntrusivePtr(T* inObject, bool inAddReference) noexcept : mObject(inObject) {
        if (inAddReference) Retain();
    }
    IntrusivePtr(IntrusivePtr const& inOther) noexcept : mObject(inOther.mObject) { Retain(); }
    IntrusivePtr(IntrusivePtr&& inOther) noexcept : mObject(inOther.mObject) { inOther.mObject = nullptr; }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    IntrusivePtr(IntrusivePtr<U> const& inOther) noexcept : mObject(inOther.get()) {
        Retain();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    IntrusivePtr(IntrusivePtr<U>&& inOther) noexcept : mObject(inOther.detach()) {}
    ~IntrusivePtr() { Release(); }

    IntrusivePtr& operator=(IntrusivePtr const& inOther) noexcept {
        IntrusivePtr(inOther).swap(*this);
        return *this;
    }
    IntrusivePtr& operator=(IntrusivePtr&& inOther) noexcept {
        IntrusivePtr(std::move(inOther)).swap(*this);
        return *this;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    IntrusivePtr& operator=(IntrusivePtr<U> const& inOther) noexcept {
        IntrusivePtr(inOther).swap(*this);
        return *this;
    }
    IntrusivePtr& operator=(T* inObject) noexcept {
        IntrusivePtr(inObject).swap(*this);
        return *this;
    }
    IntrusivePtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    void reset() noexcept { IntrusivePtr().swap(*this); }
    void reset(T* inObject) noexcept { IntrusivePtr(inObject).swap(*this); }
    void swap(IntrusivePtr& ioOther) noexcept { std::swap(mObject, ioOther.mObject); }
    // Gives up the reference without releasing it; the caller owns it now.
    T* detach() noexcept {
        T* object = mObject;
        mObject = nullptr;
        return object;
    }

    T* get() const noexcept { return mObject; }
    explicit operator bool() const noexcept { return mObject != nullptr; }

    // Tested access: null raises the null-pointer exception naming T.
    T* operator->() const {
        if (mObject == nullptr) ThrowNull();
        return mObject;
    }
    T& operator*() const {
        if (mObject == nullptr) ThrowNull();
        return *mObject;
    }

private:
    void Retain() const noexcept {
        if (mObject != nullptr) mObject->AddRefCount();
    }
    void Release() const noexcept {
        if (mObject != nullptr) mObject->ReleaseRefCount();
    }
    [[noreturn]] static void ThrowNull() { detail::ThrowNullIntrusivePtr(GetTypeName<std::remove_cv_t<T>>()); }

    T* mObject = nullptr;
};

template <typename T, typename U>
bool operator==(IntrusivePtr<T> const& inA, IntrusivePtr<U> const& inB) noexcept {
    return inA.get() == inB.get();
}
template <typename T, typename U>
bool operator!=(IntrusivePtr<T> const& inA, IntrusivePtr<U> const& inB) noexcept {
    return inA.get() != inB.get();
}
template <typename T>
bool operator==(IntrusivePtr<T> const& inA, std::nullptr_t) noexcept {
    return inA.get() == nullptr;
}
template <typename T>
bool operator!=(IntrusivePtr<T> const& inA, std::nullptr_t) noexcept {
    return inA.get() != nullptr;
}
template <typename T>
bool operator==(std::nullptr_t, IntrusivePtr<T> const& inA) noexcept {
    return inA.get() == nullptr;
}
template <typename T>
bool operator!=(std::nullptr_t, IntrusivePtr<T> const& inA) noexcept {
    return inA.get() != nullptr;
}
template <typename T, typename U>
bool operator<(IntrusivePtr<T> const& inA, IntrusivePtr<U> const& inB) noexcept {
    return std::less<void const*>()(inA.get(), inB.get());
}

// The object as a T when it is one (cast tested at run time), else null.
template <typename T, typename U>
IntrusivePtr<T> dynamic_pointer_cast(IntrusivePtr<U> const& inObject) noexcept {
    return IntrusivePtr<T>(dynamic_cast<T*>(inObject.get()));
}
template <typename T, typename U>
IntrusivePtr<T> static_pointer_cast(IntrusivePtr<U> const& inObject) noexcept {
    return IntrusivePtr<T>(static_cast<T*>(inObject.get()));
}

} // namespace moxcore::utility

template <typename T>
struct std::hash<moxcore::utility::IntrusivePtr<T>> {
    std::size_t operator()(moxcore::utility::IntrusivePtr<T> const& inPointer) const noexcept {
        return std::hash<T*>()(inPointer.get());
    }
};
