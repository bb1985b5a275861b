// A scripted platform identity: who is signed in, and how a web API ticket
// request is answered (at once, when the test says so, or never).
#pragma once

#include "Platform/Online/OnlineSubsystem.h"

class FScriptedIdentity final : public IOnlineIdentity
{
public:
	bool bLoggedIn = false;
	FString PlayerId;          // the platform user id while signed in
	FString Ticket = TEXT("ticket-1");
	bool bTicketOk = true;     // false: the platform reports a failure
	bool bAnswerAtOnce = true; // false: requests wait for AnswerTickets

	// Answers every waiting ticket request with the current script.
	void AnswerTickets() const;

	int32 NumTicketRequests() const { return TicketRequests; }
	const FString& LastTokenType() const { return TokenType; }

	ELoginStatus::Type GetLoginStatus(int32 LocalUserNum) const override;
	FUniqueNetIdPtr GetUniquePlayerId(int32 LocalUserNum) const override;
	void GetLinkedAccountAuthToken(int32 LocalUserNum, const FString& TokenType,
		const FOnGetLinkedAccountAuthTokenCompleteDelegate& Delegate) const override;

private:
	mutable TArray<FOnGetLinkedAccountAuthTokenCompleteDelegate> Waiting;
	mutable int32 TicketRequests = 0;
	mutable FString TokenType;
};

// Installs a scripted online subsystem for as long as it lives.
class FScriptedOnline
{
public:
	FScriptedOnline();
	~FScriptedOnline();
	FScriptedOnline(const FScriptedOnline&) = delete;
	FScriptedOnline& operator=(const FScriptedOnline&) = delete;

	FScriptedIdentity& Identity() { return *IdentityPtr; }

private:
	TSharedPtr<FScriptedIdentity> IdentityPtr;
};
