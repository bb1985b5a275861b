// What every HQ request of the menu screens shares: what counts as a
// successful answer, the text shown for a failure, and the completions that
// reach the controller only while it is alive.
#pragma once

#include "HVPlayerController.h"
#include "Platform/Json/Json.h"

namespace HVScreens
{
// The answer's object when the call succeeded and its result is an object;
// null for every other answer (a failure, or a result of another kind).
TSharedPtr<FJsonObject> AnswerObject(bool bOk, const TSharedPtr<FJsonValue>& Result);

// The client's error text when it has a character, else the request's own.
FString ErrorOr(const FString& Error, const TCHAR* Fallback);

// A number of the answer truncated toward zero (saturating), or Default
// when the key is missing or no number.
int32 ReadInt(const FJsonObject& Answer, const TCHAR* Key, int32 Default = 0);

// A callable function's completion that hands the answer to Handler with a
// weak reference to the controller (Handler checks it first), plus whatever
// the handler was given.
template <typename HandlerType, typename... ArgTypes>
auto CallDone(AHVPlayerController* Controller, HandlerType Handler, ArgTypes... Args)
{
	return [Weak = TWeakObjectPtr<AHVPlayerController>(Controller), Handler, Args...](
			   bool bOk, TSharedPtr<FJsonValue> Result, FString Error) mutable {
		Handler(Weak, Args..., bOk, MoveTemp(Result), MoveTemp(Error));
	};
}

// Runs Call on the controller while it is alive; later it does nothing.
template <typename CallType>
auto WhileAlive(AHVPlayerController* Controller, CallType Call)
{
	return [Weak = TWeakObjectPtr<AHVPlayerController>(Controller), Call = MoveTemp(Call)](auto&&... Args) {
		if (AHVPlayerController* Self = Weak.Get())
		{
			Call(*Self, std::forward<decltype(Args)>(Args)...);
		}
	};
}
}
