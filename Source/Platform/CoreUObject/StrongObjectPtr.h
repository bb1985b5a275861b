// TStrongObjectPtr: an owner's reference from outside the object graph (a
// plain C++ record holding an engine object). The object stays alive while
// it is held; destroying it explicitly still wins, and then this reads null.
#pragma once

#include "Platform/CoreUObject/WeakObjectPtr.h"

template <typename T>
class TStrongObjectPtr
{
	TWeakObjectPtr<T> Object;

public:
	TStrongObjectPtr() = default;
	explicit TStrongObjectPtr(T* In) : Object(In) {}
	TStrongObjectPtr(const TStrongObjectPtr&) = delete;
	TStrongObjectPtr& operator=(const TStrongObjectPtr&) = delete;
	// Moving hands the reference over; the source reads null afterwards.
	TStrongObjectPtr(TStrongObjectPtr&& O) noexcept : Object(O.Object) { O.Object = nullptr; }
	TStrongObjectPtr& operator=(TStrongObjectPtr&& O) noexcept
	{
		if (this != &O)
		{
			Object = O.Object;
			O.Object = nullptr;
		}
		return *this;
	}

	T* Get() const { return Object.Get(); }
	bool IsValid() const { return Object.IsValid(); }
	explicit operator bool() const { return IsValid(); }
	T* operator->() const { return Object.operator->(); }
	T& operator*() const { return *Object; }
	void Reset(T* In = nullptr) { Object = In; }
};
