// TWeakObjectPtr: names an object without keeping it; reads null from the
// moment the object is destroyed, even after its table slot is reused.
#pragma once

#include "Platform/CoreUObject/Object.h"

// Holds a table index and a serial number instead of an address, so no use of it touches a
// destroyed object.
template <typename T>
class TWeakObjectPtr
{
	int32 Index = INDEX_NONE;
	int32 Serial = 0;

public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	TWeakObjectPtr(const T* Object) { *this = Object; }
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(const TWeakObjectPtr<U>& O) : TWeakObjectPtr(static_cast<T*>(O.Get()))
	{
	}

	TWeakObjectPtr& operator=(const T* Object)
	{
		const UObject* Base = Object;
		// An object that is null or already invalid is stored as none. The leading :: is needed
		// because the member IsValid hides the global function.
		Index = ::IsValid(Base) ? Base->GetUniqueID() : INDEX_NONE;
		Serial = ::IsValid(Base) ? Base->GetSerialNumber() : 0;
		return *this;
	}

	T* Get() const
	{
		return Index == INDEX_NONE ? nullptr : static_cast<T*>(FObjectTable::Resolve(Index, Serial));
	}
	bool IsValid() const { return Get() != nullptr; }
	// Serial may stay stale, since Get tests Index first.
	void Reset() { Index = INDEX_NONE; }
	T* operator->() const
	{
		T* Object = Get();
		check(Object);
		return Object;
	}
	T& operator*() const { return *operator->(); }
	explicit operator bool() const { return IsValid(); }
	// Compares what both resolve to now, so two pointers whose different objects are gone are
	// equal.
	bool operator==(const TWeakObjectPtr& O) const { return Get() == O.Get(); }
	bool operator==(const T* O) const { return Get() == O; }
};
