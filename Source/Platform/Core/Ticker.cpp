/*
 * Runs delayed delegates against a clock that moves only inside Tick, so delays count in summed
 * DeltaTime, not wall time.
 */
#include "Ticker.h"

struct FTSTicker::FElement
{
	FTickerDelegate Delegate;
	double Delay = 0.0;
	double FireTime = 0.0;
	bool bRemoved = false;
};

FTSTicker& FTSTicker::GetCoreTicker()
{
	static FTSTicker Ticker;
	return Ticker;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const FTickerDelegate& Delegate, float Delay)
{
	TSharedPtr<FElement> E = MakeShared<FElement>();
	E->Delegate = Delegate;
	E->Delay = Delay;
	E->FireTime = Now + Delay;
	Elements.Add(E);
	return FDelegateHandle(E);
}

void FTSTicker::RemoveTicker(FDelegateHandle Handle)
{
	if (TSharedPtr<FElement> E = Handle.Pin())
	{
		E->bRemoved = true;
	}
}

void FTSTicker::Tick(float DeltaTime)
{
	Now += DeltaTime;
	// Delegates may add or remove tickers while they run: work on a snapshot.
	const TArray<TSharedPtr<FElement>> Snapshot = Elements;
	for (const TSharedPtr<FElement>& E : Snapshot)
	{
		// An earlier delegate in this pass may have flagged this element, which the snapshot still
		// holds.
		if (E->bRemoved || E->FireTime > Now || !E->Delegate.IsBound())
		{
			continue;
		}
		if (E->Delegate.Execute(DeltaTime))
		{
			// Counted from the current clock, so missed runs are not made up: Delay 1, due at 5
			// but run at 7.5, fires next at 8.5.
			E->FireTime = Now + E->Delay;
		}
		else
		{
			E->bRemoved = true;
		}
	}
	Elements.RemoveAll([](const TSharedPtr<FElement>& E) { return E->bRemoved; });
}
