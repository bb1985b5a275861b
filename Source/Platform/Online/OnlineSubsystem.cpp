#include "OnlineSubsystem.h"

namespace
{
// No platform account exists on Linux: nobody is signed in and no ticket can
// be had; every answer comes at once.
class FLinuxIdentity final : public IOnlineIdentity
{
public:
	ELoginStatus::Type GetLoginStatus(int32) const override { return ELoginStatus::NotLoggedIn; }
	FUniqueNetIdPtr GetUniquePlayerId(int32) const override { return nullptr; }
	void GetLinkedAccountAuthToken(int32 LocalUserNum, const FString&,
		const FOnGetLinkedAccountAuthTokenCompleteDelegate& Delegate) const override
	{
		Delegate.ExecuteIfBound(LocalUserNum, false, FExternalAuthToken());
	}
};

class FLinuxOnlineSubsystem final : public IOnlineSubsystem
{
public:
	IOnlineIdentityPtr GetIdentityInterface() const override { return Identity; }

private:
	IOnlineIdentityPtr Identity = MakeShared<FLinuxIdentity>();
};

TSharedPtr<IOnlineSubsystem> GOverride;
}

IOnlineSubsystem* IOnlineSubsystem::Get()
{
	if (GOverride)
	{
		return GOverride.Get();
	}
	static FLinuxOnlineSubsystem Platform;
	return &Platform;
}

void IOnlineSubsystem::SetOverride(TSharedPtr<IOnlineSubsystem> Subsystem)
{
	GOverride = MoveTemp(Subsystem);
}
