// TFunction: a callable wrapper that also takes move-only callables. A moved-from
// function is unbound; copying a function whose callable cannot be copied is a
// programmer error. TUniqueFunction is the same type.
#pragma once

#include "CoreTypes.h"

#include <memory>
#include <type_traits>
#include <utility>

template <typename Signature>
class TFunction;

template <typename R, typename... A>
class TFunction<R(A...)>
{
	struct IHolder
	{
		virtual ~IHolder() = default;
		virtual R Call(A... Args) = 0;
		virtual IHolder* Clone() const = 0;
	};

	template <typename F>
	struct THolder final : IHolder
	{
		F Fn;
		explicit THolder(F&& In) : Fn(std::move(In)) {}
		explicit THolder(const F& In) : Fn(In) {}
		R Call(A... Args) override { return static_cast<R>(Fn(std::forward<A>(Args)...)); }
		IHolder* Clone() const override
		{
			if constexpr (std::is_copy_constructible_v<F>)
			{
				return new THolder(Fn);
			}
			else
			{
				checkNoEntry();
			}
		}
	};

	std::unique_ptr<IHolder> Holder;

	// Through a parameter, so that a function name passed directly does not
	// draw a "never null" warning.
	template <typename P>
	static bool IsNullPointer(P Ptr)
	{
		return Ptr == nullptr;
	}

public:
	TFunction() = default;
	TFunction(std::nullptr_t) {}
	template <typename F>
		requires(!std::is_same_v<std::decay_t<F>, TFunction> && std::is_invocable_v<std::decay_t<F>&, A...>)
	TFunction(F&& Fn)
	{
		using FD = std::decay_t<F>;
		if constexpr (std::is_pointer_v<FD>)
		{
			if (IsNullPointer(Fn))
			{
				return;
			}
		}
		Holder = std::make_unique<THolder<FD>>(std::forward<F>(Fn));
	}
	TFunction(const TFunction& O) : Holder(O.Holder ? O.Holder->Clone() : nullptr) {}
	TFunction(TFunction&& O) noexcept : Holder(std::move(O.Holder)) {}
	TFunction& operator=(const TFunction& O)
	{
		if (this != &O)
		{
			Holder.reset(O.Holder ? O.Holder->Clone() : nullptr);
		}
		return *this;
	}
	TFunction& operator=(TFunction&& O) noexcept
	{
		Holder = std::move(O.Holder);
		return *this;
	}
	TFunction& operator=(std::nullptr_t)
	{
		Holder.reset();
		return *this;
	}

	explicit operator bool() const { return Holder != nullptr; }
	bool IsSet() const { return Holder != nullptr; }
	void Reset() { Holder.reset(); }

	R operator()(A... Args) const
	{
		check(Holder);
		return Holder->Call(std::forward<A>(Args)...);
	}
};

template <typename Signature>
using TUniqueFunction = TFunction<Signature>;
