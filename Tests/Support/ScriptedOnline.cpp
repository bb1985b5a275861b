/*
 * Lets a test decide who is signed in and when a ticket request gets its answer. FScriptedOnline
 * installs a subsystem that shares its identity object, so changes a test makes through Identity()
 * show up in the next query. Ticket requests queue in Waiting until AnswerTickets runs, either
 * from the request itself or from the test.
 */
#include "Support/ScriptedOnline.h"

namespace
{
class FScriptedNetId final : public FUniqueNetId
{
public:
	explicit FScriptedNetId(const FString& InId) : Id(InId) {}
	bool IsValid() const override { return !Id.IsEmpty(); }
	FString ToString() const override { return Id; }

private:
	FString Id;
};

class FScriptedSubsystem final : public IOnlineSubsystem
{
public:
	explicit FScriptedSubsystem(TSharedPtr<FScriptedIdentity> InIdentity) : Identity(MoveTemp(InIdentity)) {}
	IOnlineIdentityPtr GetIdentityInterface() const override { return Identity; }

private:
	TSharedPtr<FScriptedIdentity> Identity;
};
}

void FScriptedIdentity::AnswerTickets() const
{
	// Empties the queue before calling out, so a delegate that requests another ticket does not
	// change the array being walked.
	const TArray<FOnGetLinkedAccountAuthTokenCompleteDelegate> Answering = MoveTemp(Waiting);
	for (const FOnGetLinkedAccountAuthTokenCompleteDelegate& Delegate : Answering)
	{
		FExternalAuthToken Token;
		Token.TokenString = bTicketOk ? Ticket : FString();
		Delegate.ExecuteIfBound(0, bTicketOk, Token);
	}
}

ELoginStatus::Type FScriptedIdentity::GetLoginStatus(int32 LocalUserNum) const
{
	return bLoggedIn && LocalUserNum == 0 ? ELoginStatus::LoggedIn : ELoginStatus::NotLoggedIn;
}

FUniqueNetIdPtr FScriptedIdentity::GetUniquePlayerId(int32 LocalUserNum) const
{
	// Only local user 0 can be signed in.
	if (!bLoggedIn || LocalUserNum != 0)
	{
		return nullptr;
	}
	return MakeShared<FScriptedNetId>(PlayerId);
}

void FScriptedIdentity::GetLinkedAccountAuthToken(int32, const FString& InTokenType,
	const FOnGetLinkedAccountAuthTokenCompleteDelegate& Delegate) const
{
	++TicketRequests;
	TokenType = InTokenType;
	// Queued even when answered at once, so requests left waiting from earlier are answered along
	// with this one.
	Waiting.Add(Delegate);
	if (bAnswerAtOnce)
	{
		AnswerTickets();
	}
}

FScriptedOnline::FScriptedOnline() : IdentityPtr(MakeShared<FScriptedIdentity>())
{
	IOnlineSubsystem::SetOverride(MakeShared<FScriptedSubsystem>(IdentityPtr));
}

FScriptedOnline::~FScriptedOnline()
{
	IOnlineSubsystem::SetOverride(nullptr);
}
