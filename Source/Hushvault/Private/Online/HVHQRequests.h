// What the HQ client sends and how it reads HQ's answers. The readers take
// the transport's outcome (answered or not, status, body) and nothing else, so
// every answer body can be checked on its own.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Json/Json.h"

namespace HVHQ
{
// Texts the player sees when a callable function fails.
extern const TCHAR* const CantReachText;    // "Can't reach HQ"
extern const TCHAR* const NotAnsweringText; // "HQ isn't answering right now"
extern const TCHAR* const SaidNoText;       // "The server said no"

struct FCallAnswer
{
	bool bOk = false;
	TSharedPtr<FJsonValue> Result;
	FString Error;
};

// A callable function's answer. bAnswered: a connection and a response.
FCallAnswer ReadCallAnswer(bool bAnswered, int32 Status, const FString& Body);

// A database read: true with the value (of any JSON kind) for status 200 and
// a body that is one JSON value; false otherwise.
bool ReadDbAnswer(bool bAnswered, int32 Status, const FString& Body, TSharedPtr<FJsonValue>& OutValue);

// The key style of a token answer.
enum class ETokenAnswer
{
	SignUp,       // "idToken", "refreshToken", "localId", "expiresIn"
	RefreshGrant, // "id_token", "refresh_token", "user_id", "expires_in"
	CustomToken,  // "idToken", "refreshToken", "expiresIn" (no user id)
};

struct FTokens
{
	FString IdToken;
	FString RefreshToken;
	FString Uid;
	double ExpiresIn = 0.0;
};

// True when the answer counts: status 200, a JSON object body and every
// string of its key style.
bool ReadTokenAnswer(ETokenAnswer Kind, bool bAnswered, int32 Status, const FString& Body, FTokens& Out);

// The platform sign-in function's answer: status 200 and a "result" object
// holding the strings "token" (a custom token) and "uid".
bool ReadPlatformSignInAnswer(bool bAnswered, int32 Status, const FString& Body, FString& OutToken, FString& OutUid);

// The body of a callable function: {"data":<data>}.
FString CallBody(const TSharedPtr<FJsonObject>& Data);

using FAnswer = TFunction<void(bool bAnswered, int32 Status, const FString& Body)>;

// Sends one HQ request through the HTTP module. ContentType and Bearer are
// left out when empty. OnAnswer runs from a later HTTP poll.
void Send(const TCHAR* Verb, const FString& Url, const FString& ContentType, const FString& Bearer,
	const FString& Body, float Timeout, FAnswer OnAnswer);

// Runs Fn on the next tick of the core ticker: for answers that need no
// network but must not run inside the call that asked.
void RunSoon(TFunction<void()> Fn);
}
