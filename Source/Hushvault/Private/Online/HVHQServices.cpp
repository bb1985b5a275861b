// HQ's four services as the client sees them: the settings that say where
// they are, how their answers are read, and the one way requests are sent.
#include "HVHQClient.h"
#include "Online/HVHQRequests.h"

#include "Platform/Core/ConfigCacheIni.h"
#include "Platform/Core/Ticker.h"
#include "Platform/Http/HttpModule.h"

namespace HVHQ
{
// FHVHQClient::Call also gives this text when sign-in yields no token and nothing was sent.
const TCHAR* const CantReachText = TEXT("Can't reach HQ");
const TCHAR* const NotAnsweringText = TEXT("HQ isn't answering right now");
const TCHAR* const SaidNoText = TEXT("The server said no");

// Error is set on every failure and stays empty on success; Result is set only on success. A body
// that is not a JSON object gives NotAnsweringText whatever the status.
FCallAnswer ReadCallAnswer(bool bAnswered, int32 Status, const FString& Body)
{
	FCallAnswer Answer;
	if (!bAnswered)
	{
		Answer.Error = CantReachText;
		return Answer;
	}
	const TSharedPtr<FJsonObject> Object = ParseJsonObject(Body);
	if (!Object)
	{
		Answer.Error = NotAnsweringText;
		return Answer;
	}
	// An error object wins over the status: HQ sends its refusals with 200 too.
	const TSharedPtr<FJsonObject>* Error = nullptr;
	// Only an object counts as an error here; an "error" of another kind falls through to the
	// status check. Status 500 with {"error":{"message":"Full"}} shows "Full", while 500 with {}
	// shows NotAnsweringText.
	if (Object->TryGetObjectField(TEXT("error"), Error))
	{
		FString Message;
		const bool bHasMessage = *Error && (*Error)->TryGetStringField(TEXT("message"), Message) && !Message.IsEmpty();
		Answer.Error = bHasMessage ? Message : FString(SaidNoText);
		return Answer;
	}
	if (Status == 200)
	{
		if (TSharedPtr<FJsonValue> Result = Object->TryGetField(TEXT("result")))
		{
			Answer.bOk = true;
			Answer.Result = MoveTemp(Result);
			return Answer;
		}
	}
	Answer.Error = NotAnsweringText;
	return Answer;
}

bool ReadDbAnswer(bool bAnswered, int32 Status, const FString& Body, TSharedPtr<FJsonValue>& OutValue)
{
	if (!bAnswered || Status != 200)
	{
		return false;
	}
	// The JSON reader takes only an object or an array at the top, while the
	// database may answer with a bare value ("done", 12, null): read the body
	// as the single element of an array.
	TArray<TSharedPtr<FJsonValue>> Values;
	// The body 12 becomes [12] and passes. An empty body gives no element and 1,2 gives two, so
	// the count refuses both.
	if (!FJsonSerializer::DeserializeArray(TEXT("[") + Body + TEXT("]"), Values) || Values.Num() != 1)
	{
		return false;
	}
	OutValue = Values[0];
	return true;
}

// Fills a local first, so Out is either replaced whole or left alone. CustomToken shares SignUp's
// key names but leaves Uid empty; the client then takes the uid from the platform sign-in answer.
// Lifetime text that is not a number reads as 0, so the next WithToken call signs in again.
bool ReadTokenAnswer(ETokenAnswer Kind, bool bAnswered, int32 Status, const FString& Body, FTokens& Out)
{
	if (!bAnswered || Status != 200)
	{
		return false;
	}
	const TSharedPtr<FJsonObject> Object = ParseJsonObject(Body);
	if (!Object)
	{
		return false;
	}
	const bool bGrant = Kind == ETokenAnswer::RefreshGrant;
	FTokens Read;
	FString Expires;
	const bool bTokens = Object->TryGetStringField(bGrant ? TEXT("id_token") : TEXT("idToken"), Read.IdToken) &&
		Object->TryGetStringField(bGrant ? TEXT("refresh_token") : TEXT("refreshToken"), Read.RefreshToken) &&
		Object->TryGetStringField(bGrant ? TEXT("expires_in") : TEXT("expiresIn"), Expires);
	const bool bUid = Kind == ETokenAnswer::CustomToken ||
		Object->TryGetStringField(bGrant ? TEXT("user_id") : TEXT("localId"), Read.Uid);
	if (!bTokens || !bUid)
	{
		return false;
	}
	// The lifetime comes as decimal text, such as "3600".
	Read.ExpiresIn = FCString::Atod(*Expires);
	Out = MoveTemp(Read);
	return true;
}

bool ReadPlatformSignInAnswer(bool bAnswered, int32 Status, const FString& Body, FString& OutToken, FString& OutUid)
{
	if (!bAnswered || Status != 200)
	{
		return false;
	}
	const TSharedPtr<FJsonObject> Object = ParseJsonObject(Body);
	const TSharedPtr<FJsonObject>* Result = nullptr;
	// Object is tested first because a body that does not parse leaves it null.
	if (!Object || !Object->TryGetObjectField(TEXT("result"), Result) || !*Result)
	{
		return false;
	}
	FString Token, Uid;
	if (!(*Result)->TryGetStringField(TEXT("token"), Token) || !(*Result)->TryGetStringField(TEXT("uid"), Uid))
	{
		return false;
	}
	// Both outputs are set together, only once both strings are found.
	OutToken = MoveTemp(Token);
	OutUid = MoveTemp(Uid);
	return true;
}

FString CallBody(const TSharedPtr<FJsonObject>& Data)
{
	// Null Data gives {"data":null}, as JsonObjectToText writes "null" for it.
	return TEXT("{\"data\":") + JsonObjectToText(Data) + TEXT("}");
}

void Send(const TCHAR* Verb, const FString& Url, const FString& ContentType, const FString& Bearer,
	const FString& Body, float Timeout, FAnswer OnAnswer)
{
	const TSharedRef<IHttpRequest> Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(Url);
	Request->SetVerb(Verb);
	if (!ContentType.IsEmpty())
	{
		Request->SetHeader(TEXT("Content-Type"), ContentType);
	}
	if (!Bearer.IsEmpty())
	{
		Request->SetHeader(TEXT("Authorization"), TEXT("Bearer ") + Bearer);
	}
	if (!Body.IsEmpty())
	{
		Request->SetContentAsString(Body);
	}
	Request->SetTimeout(Timeout);
	// The completion holds only the caller's answer, never the client.
	Request->OnProcessRequestComplete().BindLambda(
		[OnAnswer = MoveTemp(OnAnswer)](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
		{
			// Any HTTP status counts as answered, 404 included; judging it is left to the readers.
			// Response may be null without a connection, so it is read only when bAnswered holds,
			// and the status is 0 otherwise.
			const bool bAnswered = bConnected && Response.IsValid();
			OnAnswer(bAnswered, bAnswered ? Response->GetResponseCode() : 0,
				bAnswered ? Response->GetContentAsString() : FString());
		});
	// Sent last, once the headers, body, timeout and completion are in place.
	Request->ProcessRequest();
}

// DbGet and DbPut use this to refuse a bad path, so their Done never runs before they return on
// that route.
void RunSoon(TFunction<void()> Fn)
{
	// Shared so the ticker's delegate stays copyable whatever Fn holds.
	const TSharedRef<TFunction<void()>> Shared = MakeShared<TFunction<void()>>(MoveTemp(Fn));
	FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateLambda(
		[Shared](float)
		{
			(*Shared)();
			// False takes the ticker out again, so Fn runs once.
			return false;
		}));
}
}

// One empty field is enough to make SignIn fail the waiting requests without sending anything.
bool FHVHQSettings::IsConfigured() const
{
	return !IdentityBase.IsEmpty() && !SecureTokenBase.IsEmpty() && !FunctionsBase.IsEmpty() &&
		!DatabaseBase.IsEmpty() && !WebApiKey.IsEmpty();
}

// Missing keys are not reported here; an empty field shows up later through IsConfigured.
FHVHQSettings FHVHQSettings::FromConfig()
{
	const FString Ini = TEXT("DefaultHQ.ini");
	const TCHAR* const Section = TEXT("HQ");
	FHVHQSettings Settings;
	GConfig->GetString(Section, TEXT("IdentityBase"), Settings.IdentityBase, Ini);
	GConfig->GetString(Section, TEXT("SecureTokenBase"), Settings.SecureTokenBase, Ini);
	GConfig->GetString(Section, TEXT("FunctionsBase"), Settings.FunctionsBase, Ini);
	GConfig->GetString(Section, TEXT("DatabaseBase"), Settings.DatabaseBase, Ini);
	GConfig->GetString(Section, TEXT("WebApiKey"), Settings.WebApiKey, Ini);
	return Settings;
}
