// FTSTicker: delegates run on the game thread after a delay, pumped once per
// frame. A delegate that returns true runs again after another delay; false
// removes it.
#pragma once

#include "Array.h"
#include "Function.h"
#include "SharedPointer.h"

class FTickerDelegate
{
	TFunction<bool(float)> Fn;

public:
	FTickerDelegate() = default;
	template <typename F>
	static FTickerDelegate CreateLambda(F&& Lambda)
	{
		FTickerDelegate D;
		D.Fn = TFunction<bool(float)>(std::forward<F>(Lambda));
		return D;
	}
	template <typename F>
	void BindLambda(F&& Lambda)
	{
		Fn = TFunction<bool(float)>(std::forward<F>(Lambda));
	}
	bool IsBound() const { return static_cast<bool>(Fn); }
	bool Execute(float DeltaTime) const { return Fn(DeltaTime); }
	void Unbind() { Fn.Reset(); }
};

class FTSTicker
{
public:
	struct FElement;
	using FDelegateHandle = TWeakPtr<FElement>;

	static FTSTicker& GetCoreTicker();

	FDelegateHandle AddTicker(const FTickerDelegate& Delegate, float Delay = 0.0f);
	static void RemoveTicker(FDelegateHandle Handle);
	// Advances the ticker's clock and runs every delegate that is due.
	void Tick(float DeltaTime);
	int32 NumTickers() const { return Elements.Num(); }
	// Drops every delegate (shut-down, tests).
	void Reset() { Elements.Empty(); }

private:
	TArray<TSharedPtr<FElement>> Elements;
	double Now = 0.0;
};
