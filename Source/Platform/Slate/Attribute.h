// TAttribute: a widget argument that is either a constant or a bound getter.
// Widgets read every bound getter once per frame, in tree order (see SWidget),
// so a getter may have side effects and still runs exactly once a frame.
#pragma once

#include "Platform/Core/Function.h"

#include <type_traits>
#include <utility>

template <typename T>
class TAttribute
{
public:
	using FGetter = TFunction<T()>;

	TAttribute() = default;
	// A constant (anything that converts to T).
	template <typename U>
		requires(std::is_convertible_v<U, T> && !std::is_invocable_v<std::decay_t<U>&>)
	TAttribute(U&& InValue) : Value(std::forward<U>(InValue)), bIsSet(true)
	{
	}
	// A getter (a lambda or function returning something that converts to T).
	template <typename F>
		requires(std::is_invocable_r_v<T, std::decay_t<F>&> && !std::is_same_v<std::decay_t<F>, TAttribute>)
	TAttribute(F&& InGetter) : Getter(FGetter(std::forward<F>(InGetter))), bIsSet(true)
	{
	}

	static TAttribute Create(FGetter InGetter)
	{
		TAttribute A;
		A.Getter = std::move(InGetter);
		A.bIsSet = static_cast<bool>(A.Getter);
		return A;
	}
	template <typename F>
	static TAttribute CreateLambda(F&& Lambda)
	{
		return Create(FGetter(std::forward<F>(Lambda)));
	}

	// Calls the getter when bound; otherwise the constant.
	T Get() const { return Getter ? Getter() : Value; }
	T Get(const T& DefaultValue) const { return bIsSet ? Get() : DefaultValue; }
	bool IsSet() const { return bIsSet; }
	bool IsBound() const { return static_cast<bool>(Getter); }

	void Set(const T& InValue)
	{
		Getter.Reset();
		Value = InValue;
		bIsSet = true;
	}

private:
	T Value{};
	FGetter Getter;
	bool bIsSet = false;
};
