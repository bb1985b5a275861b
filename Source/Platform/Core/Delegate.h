// TDelegate: one bound callable with the engine's delegate call shapes
// (CreateLambda, BindLambda, ExecuteIfBound). Moving a delegate leaves the
// source unbound, so a completion can be taken out before it runs.
#pragma once

#include "Function.h"

template <typename Signature>
class TDelegate;

template <typename R, typename... A>
class TDelegate<R(A...)>
{
	TFunction<R(A...)> Fn;

public:
	TDelegate() = default;

	template <typename F>
	static TDelegate CreateLambda(F&& Lambda)
	{
		TDelegate D;
		D.BindLambda(std::forward<F>(Lambda));
		return D;
	}
	template <typename F>
	void BindLambda(F&& Lambda)
	{
		Fn = TFunction<R(A...)>(std::forward<F>(Lambda));
	}
	void Unbind() { Fn.Reset(); }
	bool IsBound() const { return static_cast<bool>(Fn); }

	R Execute(A... Args) const { return Fn(std::forward<A>(Args)...); }
	// Runs the callable when one is bound; true when it ran.
	bool ExecuteIfBound(A... Args) const
	{
		if (!Fn)
		{
			return false;
		}
		Fn(std::forward<A>(Args)...);
		return true;
	}
};
