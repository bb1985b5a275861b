// The HQ client: every request to HQ (callable functions, database reads and
// writes) goes through one FHVHQClient. Each request first gets a fresh id
// token (signing up, refreshing or linking the platform account as needed),
// then sends one HTTP request, and ends in exactly one callback on the game
// thread, never inside the call that made the request.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Json/Json.h"

// Where HQ lives: four service bases ("https://host" without a trailing
// slash) and the project's web API key, read from Config/DefaultHQ.ini.
struct FHVHQSettings
{
	FString IdentityBase;    // sign-up and custom-token sign-in
	FString SecureTokenBase; // refresh-token grant
	FString FunctionsBase;   // callable functions
	FString DatabaseBase;    // realtime database
	FString WebApiKey;
	// Seconds each HQ request may take.
	float RequestTimeout = 20.0f;

	// False when any setting is empty: HQ is then not configured, every
	// request fails without touching the network and the game plays offline.
	bool IsConfigured() const;
	static FHVHQSettings FromConfig();
};

class FHVHQClient : public TSharedFromThis<FHVHQClient>
{
public:
	using FCallDone = TFunction<void(bool bOk, TSharedPtr<FJsonValue> Result, FString Error)>;
	using FDbGetDone = TFunction<void(bool bOk, TSharedPtr<FJsonValue> Value)>;
	using FDbPutDone = TFunction<void(bool bOk)>;
	using FTokenCallback = TFunction<void(FString IdToken)>;

	// Settings from the config files.
	FHVHQClient();
	explicit FHVHQClient(FHVHQSettings InSettings);

	FString Uid;          // HQ user id (account.json)
	FString RefreshToken; // long-lived; kept only in the protected credential storage
	FString IdToken;      // sent with every request; never stored
	double Expiry = 0.0;  // when IdToken expires, on FPlatformTime::Seconds
	FString PlatformId;   // platform user id the account was last linked to
	bool bUsePlatformSignIn = false; // platform sign-in enabled (profile 1)
	bool bPlatformTried = false;     // the platform step ran in this process
	bool bSigningIn = false;         // a token request (or the platform step) is under way
	TArray<FTokenCallback> Queue;    // requests waiting for a token, oldest first
	FHVHQSettings Settings;

	// A callable function: POST {"data": Data}. Data is turned into text now.
	// Failures carry a short text for the player.
	void Call(const FString& Function, const TSharedPtr<FJsonObject>& Data, FCallDone Done);
	// The JSON value stored at Path (JSON null when nothing is). Query is
	// empty or an already percent-encoded query, appended as it is.
	void DbGet(const FString& Path, const FString& Query, FDbGetDone Done);
	// Writes Body at Path. Body is turned into text now.
	void DbPut(const FString& Path, const TSharedPtr<FJsonObject>& Body, FDbPutDone Done);

	// One database path segment made from an id (user, raid, news ...): the
	// id percent-encoded so that no character of it can reach another path
	// or the query. Every id placed in a path goes through here; ids made of
	// letters, digits, "-" and "_" come out unchanged. A path holding an
	// empty, "." or ".." segment, or a character outside what this makes, is
	// refused by DbGet and DbPut.
	static FString PathSegment(const FString& Id);

	// Runs Continue with a fresh id token now, or queues it until the sign-in
	// under way (started here when needed) ends; an empty token means the
	// sign-in failed.
	void WithToken(FTokenCallback Continue);

	// Reads account.json of the profile folder and the refresh token from the
	// protected storage. A refresh token still in an older account.json is
	// moved into the storage here; the file loses it once the storage holds it.
	void LoadAccount();
	// Writes account.json ("uid", and "steam" when linked) and stores the
	// refresh token in the protected storage.
	void SaveAccount();

private:
	void SignIn();
	void FlushQueue(bool bOk);
	void StartPlatformSignIn();
	void RequestWebTicket(TFunction<void(FString Ticket)> Done);
	void PlatformSignIn(const FString& Ticket, const FString& PlatformUserId);
};

// The object a text holds, or null unless the text is one JSON object.
TSharedPtr<FJsonObject> ParseJsonObject(const FString& Text);
// The condensed JSON text of an object (no spaces, no line breaks).
FString JsonObjectToText(const TSharedPtr<FJsonObject>& Object);
