// TObjectPtr: the pointer type of reflected object properties. It holds a
// plain pointer; the objects it names live until they are destroyed.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cstddef>
#include <type_traits>

template <typename T>
class TObjectPtr
{
	T* Ptr = nullptr;

public:
	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(T* In) : Ptr(In) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TObjectPtr(const TObjectPtr<U>& O) : Ptr(O.Get())
	{
	}

	T* Get() const { return Ptr; }
	operator T*() const { return Ptr; }
	T* operator->() const
	{
		check(Ptr);
		return Ptr;
	}
	T& operator*() const
	{
		check(Ptr);
		return *Ptr;
	}
	explicit operator bool() const { return Ptr != nullptr; }
	bool operator==(const TObjectPtr& O) const { return Ptr == O.Ptr; }
	bool operator==(const T* O) const { return Ptr == O; }
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }
};
