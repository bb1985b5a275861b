// Id tokens, sign-in and the account: anonymous sign-up on the first run, the
// refresh-token grant on later runs, and once per run on profile 1 the link
// to the platform account. Requests wait in the queue while any of it runs.
#include "HVHQClient.h"
#include "HVProfile.h"
#include "Online/HVHQRequests.h"
#include "Online/HVProfileFiles.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Core/Ticker.h"
#include "Platform/Credentials/CredentialStore.h"
#include "Platform/Http/GenericPlatformHttp.h"
#include "Platform/Online/OnlineSubsystem.h"

namespace
{
// Tokens are renewed this long before they expire.
constexpr double RenewAhead = 60.0;
// How long the platform may take to hand out a web API ticket.
constexpr float TicketWait = 8.0f;

const TCHAR* AccountFile = TEXT("account.json");

FString AccountPath()
{
	return ProfileFile(AccountFile);
}

// One protected-storage entry per profile.
FString RefreshTokenKey()
{
	return FString::Printf(TEXT("HQRefreshToken.Profile%d"), ProfileNumber());
}

TSharedPtr<FJsonObject> ReadAccountFile()
{
	return LoadProfileJson(AccountFile);
}

void WriteAccountFile(const FString& Uid, const FString& PlatformId)
{
	const TSharedRef<FJsonObject> Account = MakeShared<FJsonObject>();
	Account->SetStringField(TEXT("uid"), Uid);
	if (!PlatformId.IsEmpty())
	{
		Account->SetStringField(TEXT("steam"), PlatformId);
	}
	SaveProfileJson(AccountFile, Account);
}

// "<base><path>?key=<web API key>".
FString ServiceUrl(const FString& Base, const TCHAR* Path, const FString& WebApiKey)
{
	return FString::Printf(TEXT("%s%s?key=%s"), *Base, Path, *FGenericPlatformHttp::UrlEncode(WebApiKey));
}

// The platform identity, only while local user 0 is signed in to the platform.
IOnlineIdentityPtr GetPlatformIdentity()
{
	IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get();
	IOnlineIdentityPtr Identity = Subsystem ? Subsystem->GetIdentityInterface() : nullptr;
	if (!Identity || Identity->GetLoginStatus(0) != ELoginStatus::LoggedIn)
	{
		return nullptr;
	}
	return Identity;
}

FString GetPlatformUserId()
{
	const IOnlineIdentityPtr Identity = GetPlatformIdentity();
	const FUniqueNetIdPtr Id = Identity ? Identity->GetUniquePlayerId(0) : nullptr;
	return Id && Id->IsValid() ? Id->ToString() : FString();
}
}

void FHVHQClient::LoadAccount()
{
	ICredentialStore& Store = FPlatformCredentials::Get();
	const FString Stored = Store.Read(RefreshTokenKey());
	if (!Stored.IsEmpty())
	{
		RefreshToken = Stored;
	}

	const FString Path = AccountPath();
	const TSharedPtr<FJsonObject> Account = ReadAccountFile();
	if (!Account)
	{
		if (FPaths::FileExists(Path))
		{
			// Never lose a file we cannot read: the next save replaces it.
			IFileManager::Get().Copy(*(Path + TEXT(".unreadable")), *Path);
		}
		return;
	}
	Account->TryGetStringField(TEXT("uid"), Uid);
	Account->TryGetStringField(TEXT("steam"), PlatformId);

	// Older versions kept the refresh token in account.json. Move it into the
	// protected storage now (a token already there wins) and rewrite the file
	// without it once the storage holds one; when the storage refuses it, the
	// file stays as it was so the account can still be recovered.
	FString Legacy;
	if (!Account->TryGetStringField(TEXT("refreshToken"), Legacy))
	{
		return;
	}
	if (Stored.IsEmpty())
	{
		RefreshToken = Legacy;
		if (!Store.Write(RefreshTokenKey(), Legacy))
		{
			return;
		}
	}
	WriteAccountFile(Uid, PlatformId);
}

void FHVHQClient::SaveAccount()
{
	const bool bStored = FPlatformCredentials::Get().Write(RefreshTokenKey(), RefreshToken);
	const TSharedPtr<FJsonObject> Old = ReadAccountFile();
	if (!bStored && Old && Old->HasTypedField<EJson::String>(TEXT("refreshToken")))
	{
		// The older file is still the only lasting copy of an account.
		return;
	}
	WriteAccountFile(Uid, PlatformId);
}

void FHVHQClient::WithToken(FTokenCallback Continue)
{
	// While a sign-in runs (the platform step included) requests wait for it,
	// even when a token is already at hand.
	const bool bFresh = !IdToken.IsEmpty() && FPlatformTime::Seconds() < Expiry - RenewAhead;
	if (bFresh && !bSigningIn)
	{
		Continue(IdToken);
		return;
	}
	Queue.Add(MoveTemp(Continue));
	if (!bSigningIn)
	{
		SignIn();
	}
}

void FHVHQClient::SignIn()
{
	bSigningIn = true;
	const TWeakPtr<FHVHQClient> Weak = AsWeak();
	if (!Settings.IsConfigured())
	{
		// No HQ to ask: everything waiting fails on the next tick.
		HVHQ::RunSoon(
			[Weak]
			{
				if (const TSharedPtr<FHVHQClient> Client = Weak.Pin())
				{
					Client->FlushQueue(false);
				}
			});
		return;
	}

	const bool bGrant = !RefreshToken.IsEmpty();
	const HVHQ::ETokenAnswer Kind = bGrant ? HVHQ::ETokenAnswer::RefreshGrant : HVHQ::ETokenAnswer::SignUp;
	const FString Url = bGrant ? ServiceUrl(Settings.SecureTokenBase, TEXT("/v1/token"), Settings.WebApiKey)
							   : ServiceUrl(Settings.IdentityBase, TEXT("/v1/accounts:signUp"), Settings.WebApiKey);
	const FString ContentType = bGrant ? TEXT("application/x-www-form-urlencoded") : TEXT("application/json");
	const FString Body = bGrant
		? TEXT("grant_type=refresh_token&refresh_token=") + FGenericPlatformHttp::UrlEncode(RefreshToken)
		: FString(TEXT("{\"returnSecureToken\":true}"));
	HVHQ::Send(TEXT("POST"), Url, ContentType, FString(), Body, Settings.RequestTimeout,
		[Weak, Kind](bool bAnswered, int32 Status, const FString& Text)
		{
			const TSharedPtr<FHVHQClient> Client = Weak.Pin();
			if (!Client)
			{
				return;
			}
			HVHQ::FTokens Tokens;
			if (!HVHQ::ReadTokenAnswer(Kind, bAnswered, Status, Text, Tokens))
			{
				// Tokens, account and file stay as they were.
				Client->FlushQueue(false);
				return;
			}
			Client->IdToken = Tokens.IdToken;
			Client->RefreshToken = Tokens.RefreshToken;
			Client->Uid = Tokens.Uid;
			Client->Expiry = FPlatformTime::Seconds() + Tokens.ExpiresIn;
			Client->SaveAccount();
			Client->StartPlatformSignIn();
		});
}

void FHVHQClient::FlushQueue(bool bOk)
{
	bSigningIn = false;
	// Requests made by these callbacks start a new queue.
	const TArray<FTokenCallback> Waiting = MoveTemp(Queue);
	const FString Token = bOk ? IdToken : FString();
	for (const FTokenCallback& Callback : Waiting)
	{
		Callback(Token);
	}
}

void FHVHQClient::StartPlatformSignIn()
{
	if (!bUsePlatformSignIn || bPlatformTried)
	{
		FlushQueue(true);
		return;
	}
	bPlatformTried = true;
	const FString PlatformUserId = GetPlatformUserId();
	if (PlatformUserId.IsEmpty() || PlatformUserId == PlatformId)
	{
		FlushQueue(true);
		return;
	}

	// The ticket and a time limit race; whichever finishes first decides and
	// the other does nothing.
	const TWeakPtr<FHVHQClient> Weak = AsWeak();
	const TSharedRef<bool> bDecided = MakeShared<bool>(false);
	const FTSTicker::FDelegateHandle Wait = FTSTicker::GetCoreTicker().AddTicker(
		FTickerDelegate::CreateLambda(
			[Weak, bDecided, PlatformUserId](float)
			{
				if (!*bDecided)
				{
					*bDecided = true;
					if (const TSharedPtr<FHVHQClient> Client = Weak.Pin())
					{
						Client->PlatformSignIn(FString(), PlatformUserId);
					}
				}
				return false;
			}),
		TicketWait);
	RequestWebTicket(
		[Weak, bDecided, PlatformUserId, Wait](FString Ticket)
		{
			if (*bDecided)
			{
				return;
			}
			*bDecided = true;
			FTSTicker::RemoveTicker(Wait);
			if (const TSharedPtr<FHVHQClient> Client = Weak.Pin())
			{
				Client->PlatformSignIn(Ticket, PlatformUserId);
			}
		});
}

void FHVHQClient::RequestWebTicket(TFunction<void(FString Ticket)> Done)
{
	const IOnlineIdentityPtr Identity = GetPlatformIdentity();
	if (!Identity)
	{
		Done(FString());
		return;
	}
	Identity->GetLinkedAccountAuthToken(0, TEXT("WebAPI:umberfoxes"),
		FOnGetLinkedAccountAuthTokenCompleteDelegate::CreateLambda(
			[Done = MoveTemp(Done)](int32, bool bOk, const FExternalAuthToken& Token)
			{ Done(bOk ? Token.TokenString : FString()); }));
}

void FHVHQClient::PlatformSignIn(const FString& Ticket, const FString& PlatformUserId)
{
	if (Ticket.IsEmpty())
	{
		FlushQueue(true);
		return;
	}
	// The ticket is platform text: it goes through the JSON writer, escaped.
	const TSharedRef<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("ticket"), Ticket);
	const TWeakPtr<FHVHQClient> Weak = AsWeak();
	HVHQ::Send(TEXT("POST"), Settings.FunctionsBase + TEXT("/steamSignIn"), TEXT("application/json"), IdToken,
		HVHQ::CallBody(Data), Settings.RequestTimeout,
		[Weak, PlatformUserId](bool bAnswered, int32 Status, const FString& Text)
		{
			const TSharedPtr<FHVHQClient> Client = Weak.Pin();
			if (!Client)
			{
				return;
			}
			FString CustomToken, LinkedUid;
			if (!HVHQ::ReadPlatformSignInAnswer(bAnswered, Status, Text, CustomToken, LinkedUid))
			{
				Client->FlushQueue(true);
				return;
			}
			const TSharedRef<FJsonObject> SignInBody = MakeShared<FJsonObject>();
			SignInBody->SetStringField(TEXT("token"), CustomToken);
			SignInBody->SetBoolField(TEXT("returnSecureToken"), true);
			const FHVHQSettings& S = Client->Settings;
			HVHQ::Send(TEXT("POST"), ServiceUrl(S.IdentityBase, TEXT("/v1/accounts:signInWithCustomToken"), S.WebApiKey),
				TEXT("application/json"), FString(), JsonObjectToText(SignInBody), S.RequestTimeout,
				[Weak, PlatformUserId, LinkedUid](bool bAnswered, int32 Status, const FString& Text)
				{
					const TSharedPtr<FHVHQClient> Client = Weak.Pin();
					if (!Client)
					{
						return;
					}
					HVHQ::FTokens Tokens;
					if (HVHQ::ReadTokenAnswer(HVHQ::ETokenAnswer::CustomToken, bAnswered, Status, Text, Tokens))
					{
						Client->IdToken = Tokens.IdToken;
						Client->RefreshToken = Tokens.RefreshToken;
						Client->Uid = LinkedUid;
						Client->PlatformId = PlatformUserId;
						Client->Expiry = FPlatformTime::Seconds() + Tokens.ExpiresIn;
						Client->SaveAccount();
					}
					// Success or not, play goes on with the tokens held now.
					Client->FlushQueue(true);
				});
		});
}
