// Shared, weak and unique ownership with the engine's call shapes, on top of
// the standard smart pointers. A weak pointer reads null once the last owner
// is gone; moved-from pointers are null.
#pragma once

#include "CoreTypes.h"

#include <memory>
#include <type_traits>
#include <utility>

template <typename T>
class TSharedRef;
template <typename T>
class TWeakPtr;

template <typename T>
class TSharedPtr
{
	// Each instantiation is its own class, so the converting constructors need friendship to reach
	// Ptr in a TSharedPtr of another type.
	template <typename U>
	friend class TSharedPtr;
	template <typename U>
	friend class TSharedRef;
	template <typename U>
	friend class TWeakPtr;

	std::shared_ptr<T> Ptr;

public:
	using ElementType = T;

	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}
	explicit TSharedPtr(std::shared_ptr<T> In) : Ptr(std::move(In)) {}
	// Takes ownership of Raw. The control block remembers U, so the object is deleted as a U even
	// when T has no virtual destructor. Wrapping the same raw pointer twice would create two
	// independent counts and delete the object twice.
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	explicit TSharedPtr(U* Raw) : Ptr(Raw)
	{
	}
	TSharedPtr(const TSharedPtr&) = default;
	TSharedPtr& operator=(const TSharedPtr&) = default;
	TSharedPtr(TSharedPtr&& O) noexcept : Ptr(std::move(O.Ptr)) {}
	TSharedPtr& operator=(TSharedPtr&& O) noexcept
	{
		Ptr = std::move(O.Ptr);
		return *this;
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TSharedPtr(const TSharedPtr<U>& O) : Ptr(O.Ptr)
	{
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TSharedPtr(TSharedPtr<U>&& O) : Ptr(std::move(O.Ptr))
	{
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TSharedPtr(const TSharedRef<U>& O);

	T* Get() const { return Ptr.get(); }
	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return IsValid(); }
	T& operator*() const
	{
		check(Ptr);
		return *Ptr;
	}
	T* operator->() const
	{
		check(Ptr);
		return Ptr.get();
	}
	void Reset() { Ptr.reset(); }
	TSharedRef<T> ToSharedRef() const;
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Ptr.use_count()); }
	const std::shared_ptr<T>& GetStd() const { return Ptr; }

	template <typename U>
	bool operator==(const TSharedPtr<U>& O) const
	{
		return Ptr == O.Ptr;
	}
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }
};

// A shared pointer that is never null.
template <typename T>
class TSharedRef
{
	template <typename U>
	friend class TSharedPtr;
	template <typename U>
	friend class TSharedRef;
	template <typename U>
	friend class TWeakPtr;

	std::shared_ptr<T> Ptr;

public:
	using ElementType = T;

	// Explicit and checked: this is where a null would enter, and Get and the operators below rely
	// on it having been refused.
	explicit TSharedRef(std::shared_ptr<T> In) : Ptr(std::move(In)) { check(Ptr); }
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TSharedRef(const TSharedRef<U>& O) : Ptr(O.Ptr)
	{
	}
	// Copy and move both leave the source valid: a reference is never null.
	TSharedRef(const TSharedRef&) = default;
	// Declaring only the copy operations leaves the class without move operations, so MoveTemp on
	// a reference copies it and raises the count instead of emptying the source.
	TSharedRef& operator=(const TSharedRef&) = default;

	T& Get() const { return *Ptr; }
	T& operator*() const { return *Ptr; }
	T* operator->() const { return Ptr.get(); }
	bool IsValid() const { return true; }
	TSharedPtr<T> ToSharedPtr() const { return TSharedPtr<T>(Ptr); }
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Ptr.use_count()); }
	const std::shared_ptr<T>& GetStd() const { return Ptr; }

	template <typename U>
	bool operator==(const TSharedRef<U>& O) const
	{
		return Ptr == O.Ptr;
	}
	template <typename U>
	bool operator==(const TSharedPtr<U>& O) const
	{
		return Ptr == O.GetStd();
	}
};

template <typename T>
template <typename U>
	requires std::is_convertible_v<U*, T*>
TSharedPtr<T>::TSharedPtr(const TSharedRef<U>& O) : Ptr(O.Ptr)
{
}

template <typename T>
TSharedRef<T> TSharedPtr<T>::ToSharedRef() const
{
	check(Ptr);
	return TSharedRef<T>(Ptr);
}

template <typename T>
class TWeakPtr
{
	template <typename U>
	friend class TWeakPtr;

	std::weak_ptr<T> Ptr;

public:
	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakPtr(const TSharedPtr<U>& O) : Ptr(O.GetStd())
	{
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakPtr(const TSharedRef<U>& O) : Ptr(O.GetStd())
	{
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakPtr(const TWeakPtr<U>& O) : Ptr(O.Ptr)
	{
	}
	TWeakPtr(const TWeakPtr&) = default;
	TWeakPtr& operator=(const TWeakPtr&) = default;
	TWeakPtr(TWeakPtr&& O) noexcept : Ptr(std::move(O.Ptr)) { O.Ptr.reset(); }
	TWeakPtr& operator=(TWeakPtr&& O) noexcept
	{
		Ptr = std::move(O.Ptr);
		O.Ptr.reset();
		return *this;
	}

	// Locks in one atomic step: the result either keeps the object alive or is null. Test the
	// result, not IsValid beforehand, since the last owner may let go in between.
	TSharedPtr<T> Pin() const { return TSharedPtr<T>(Ptr.lock()); }
	bool IsValid() const { return !Ptr.expired(); }
	void Reset() { Ptr.reset(); }
	// Pins for the comparison. An expired pointer pins to null, so it matches a null Other.
	bool HasSameObject(const void* Other) const { return Pin().Get() == Other; }
	// Compares owners, not addresses, so two pointers to the same expired object stay equal, as do
	// two that never had an owner.
	bool operator==(const TWeakPtr& O) const { return !Ptr.owner_before(O.Ptr) && !O.Ptr.owner_before(Ptr); }
};

template <typename T, typename... ArgTypes>
TSharedRef<T> MakeShared(ArgTypes&&... Args)
{
	// std::make_shared normally puts object and counts in one allocation, so the memory is freed
	// only when the last weak pointer goes too, though the destructor runs with the last owner.
	return TSharedRef<T>(std::make_shared<T>(std::forward<ArgTypes>(Args)...));
}

template <typename T>
TSharedRef<T> MakeShareable(T* Raw)
{
	// For an object the caller has already created, for instance through a constructor that
	// std::make_shared cannot reach. Raw must be non-null and owned by nobody else.
	return TSharedRef<T>(std::shared_ptr<T>(Raw));
}

template <typename To, typename From>
TSharedPtr<To> StaticCastSharedPtr(const TSharedPtr<From>& In)
{
	// No run-time type test: the caller must know the object really is a To. The result shares
	// ownership with In, and null stays null.
	return TSharedPtr<To>(std::static_pointer_cast<To>(In.GetStd()));
}

template <typename To, typename From>
TSharedRef<To> StaticCastSharedRef(const TSharedRef<From>& In)
{
	return TSharedRef<To>(std::static_pointer_cast<To>(In.GetStd()));
}

// Base for objects that hand out shared and weak pointers to themselves. The
// object must be owned by a shared pointer before AsShared is called.
template <typename T>
class TSharedFromThis : public std::enable_shared_from_this<T>
{
public:
	// shared_from_this throws std::bad_weak_ptr when no shared pointer owns the object yet, which
	// includes the whole of its constructor.
	TSharedRef<T> AsShared() { return TSharedRef<T>(this->shared_from_this()); }
	TSharedRef<const T> AsShared() const { return TSharedRef<const T>(this->shared_from_this()); }
	// Goes through lock() so that an unowned object gives a null weak pointer instead of throwing.
	TWeakPtr<T> AsWeak() { return TWeakPtr<T>(TSharedPtr<T>(this->weak_from_this().lock())); }
	bool DoesSharedInstanceExist() const { return !this->weak_from_this().expired(); }

protected:
	// A shared reference to a class derived from T.
	template <typename Derived>
	static TSharedRef<Derived> SharedThis(Derived* This)
	{
		return StaticCastSharedRef<Derived>(This->AsShared());
	}
};

template <typename T>
class TUniquePtr
{
	std::unique_ptr<T> Ptr;

public:
	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	explicit TUniquePtr(T* Raw) : Ptr(Raw) {}
	// Ownership passes from O, which is left null. The object will be deleted as a T, so T needs a
	// virtual destructor when U is a derived class.
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TUniquePtr(TUniquePtr<U>&& O) : Ptr(O.Release())
	{
	}
	TUniquePtr(TUniquePtr&& O) noexcept : Ptr(std::move(O.Ptr)) {}
	TUniquePtr& operator=(TUniquePtr&& O) noexcept
	{
		Ptr = std::move(O.Ptr);
		return *this;
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TUniquePtr& operator=(TUniquePtr<U>&& O)
	{
		Ptr.reset(O.Release());
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t)
	{
		Ptr.reset();
		return *this;
	}

	T* Get() const { return Ptr.get(); }
	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return IsValid(); }
	T& operator*() const { return *Ptr; }
	T* operator->() const { return Ptr.get(); }
	void Reset(T* Raw = nullptr) { Ptr.reset(Raw); }
	// Gives the object up without deleting it; the caller then owns it, whereas Reset deletes it.
	T* Release() { return Ptr.release(); }
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }
};

template <typename T, typename... ArgTypes>
TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<T>(new T(std::forward<ArgTypes>(Args)...));
}

template <typename T>
std::remove_reference_t<T>&& MoveTemp(T&& V)
{
	// Only a cast: nothing moves until a constructor or assignment takes the result. A const
	// argument stays const and so is usually copied.
	return static_cast<std::remove_reference_t<T>&&>(V);
}
