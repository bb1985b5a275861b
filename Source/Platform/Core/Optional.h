// TOptional: a value that may be unset. "Set to an empty array" and "unset"
// are different states.
#pragma once

#include "CoreTypes.h"

#include <optional>
#include <utility>

struct FNullOpt
{
	// Explicit and taking an int, so an empty {} cannot turn into an FNullOpt.
	explicit constexpr FNullOpt(int) {}
};
inline constexpr FNullOpt NullOpt{0};

template <typename T>
class TOptional
{
	std::optional<T> Value;

public:
	TOptional() = default;
	// Not explicit, so NullOpt can be returned or passed where a TOptional is expected.
	TOptional(FNullOpt) {}
	TOptional(const T& In) : Value(In) {}
	TOptional(T&& In) : Value(std::move(In)) {}
	TOptional(const TOptional&) = default;
	TOptional(TOptional&&) = default;
	TOptional& operator=(const TOptional&) = default;
	TOptional& operator=(TOptional&&) = default;
	TOptional& operator=(const T& In)
	{
		Value = In;
		return *this;
	}
	TOptional& operator=(T&& In)
	{
		Value = std::move(In);
		return *this;
	}
	TOptional& operator=(FNullOpt)
	{
		Value.reset();
		return *this;
	}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return IsSet(); }
	const T& GetValue() const
	{
		// Reading an unset value is a caller error; use Get or GetPtrOrNull when unset is a normal
		// case.
		check(IsSet());
		return *Value;
	}
	T& GetValue()
	{
		check(IsSet());
		return *Value;
	}
	// Returns a copy, so the result does not dangle when Default is a temporary.
	T Get(const T& Default) const { return IsSet() ? *Value : Default; }
	const T* GetPtrOrNull() const { return IsSet() ? &*Value : nullptr; }
	T* GetPtrOrNull() { return IsSet() ? &*Value : nullptr; }
	void Reset() { Value.reset(); }
	template <typename... ArgTypes>
	T& Emplace(ArgTypes&&... Args)
	{
		// Destroys any value already held before building the new one in place.
		return Value.emplace(std::forward<ArgTypes>(Args)...);
	}

	const T& operator*() const { return GetValue(); }
	T& operator*() { return GetValue(); }
	const T* operator->() const { return &GetValue(); }
	T* operator->() { return &GetValue(); }

	// Two unset optionals are equal, and an unset one differs from any set one.
	bool operator==(const TOptional& O) const { return Value == O.Value; }
	bool operator!=(const TOptional& O) const { return !(*this == O); }
};
