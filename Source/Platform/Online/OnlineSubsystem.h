// The platform's online identity: who is signed in to the platform on this
// machine and a web API ticket that proves it to a web service. Linux has no
// platform account, so its identity answers "not signed in" at once; tests
// install a scripted subsystem instead.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Core/Delegate.h"

namespace ELoginStatus
{
enum Type
{
	NotLoggedIn,
	UsingLocalProfile,
	LoggedIn,
};
}

// A platform user id.
class FUniqueNetId
{
public:
	virtual ~FUniqueNetId() = default;
	virtual bool IsValid() const = 0;
	virtual FString ToString() const = 0;
};

using FUniqueNetIdPtr = TSharedPtr<const FUniqueNetId>;

struct FExternalAuthToken
{
	FString TokenString;
	bool HasTokenString() const { return !TokenString.IsEmpty(); }
};

// (local user, success, token). It may run inside the request, later, or never.
using FOnGetLinkedAccountAuthTokenCompleteDelegate =
	TDelegate<void(int32 LocalUserNum, bool bWasSuccessful, const FExternalAuthToken& AuthToken)>;

class IOnlineIdentity
{
public:
	virtual ~IOnlineIdentity() = default;
	virtual ELoginStatus::Type GetLoginStatus(int32 LocalUserNum) const = 0;
	// Null or invalid when the user is not signed in to the platform.
	virtual FUniqueNetIdPtr GetUniquePlayerId(int32 LocalUserNum) const = 0;
	// TokenType "WebAPI:<identity>" asks for a web API ticket for that identity.
	virtual void GetLinkedAccountAuthToken(int32 LocalUserNum, const FString& TokenType,
		const FOnGetLinkedAccountAuthTokenCompleteDelegate& Delegate) const = 0;
};

using IOnlineIdentityPtr = TSharedPtr<IOnlineIdentity>;

class IOnlineSubsystem
{
public:
	virtual ~IOnlineSubsystem() = default;

	// The default subsystem of this platform (never null here; the engine's
	// call shape allows null).
	static IOnlineSubsystem* Get();
	// Replaces the default subsystem (tests); null restores the platform's.
	static void SetOverride(TSharedPtr<IOnlineSubsystem> Subsystem);

	// May be null.
	virtual IOnlineIdentityPtr GetIdentityInterface() const = 0;
};
