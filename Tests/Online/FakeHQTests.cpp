// The fake HQ must refuse what the real services refuse and let through what
// they let through, or the client tests prove nothing: these send raw
// requests to it and read its answers.
#include "HQTestFixture.h"

#include "Platform/Http/HttpModule.h"

namespace
{
// Filled by Send's completion lambda. Status is 0 both while waiting and after a request that got
// no response, so bDone is what tells the two apart.
struct FRawAnswer
{
	bool bDone = false;
	int32 Status = 0;
	FString Body;
};

// One request straight through the HTTP module, answered within a few seconds.
FRawAnswer Send(const FString& Url, const TCHAR* Verb, const TArray<TPair<FString, FString>>& Headers,
	const FString& Body)
{
	// Shared with the lambda, because the request can complete after this function has returned:
	// if PumpUntil gives up first, a late completion still writes into a live object.
	const TSharedRef<FRawAnswer> Answer = MakeShared<FRawAnswer>();
	const TSharedRef<IHttpRequest> Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(Url);
	Request->SetVerb(Verb);
	for (const TPair<FString, FString>& Header : Headers)
	{
		Request->SetHeader(Header.Key, Header.Value);
	}
	if (!Body.IsEmpty())
	{
		Request->SetContentAsString(Body);
	}
	Request->SetTimeout(5.0f);
	// The success flag is ignored and the response pointer tested instead. A request without a
	// response ends as status 0 with an empty body, which matches none of the statuses the tests
	// expect.
	Request->OnProcessRequestComplete().BindLambda(
		[Answer](FHttpRequestPtr, FHttpResponsePtr Response, bool)
		{
			Answer->bDone = true;
			Answer->Status = Response ? Response->GetResponseCode() : 0;
			Answer->Body = Response ? Response->GetContentAsString() : FString();
		});
	Request->ProcessRequest();
	// EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
	// function returning FRawAnswer. If the wait gives up, the test is marked failed and the
	// caller gets the default answer.
	EXPECT_TRUE(PumpUntil([&] { return Answer->bDone; }));
	return *Answer;
}

// The "error" object of an answer, or null.
TSharedPtr<FJsonObject> ErrorOf(const FRawAnswer& Answer)
{
	const TSharedPtr<FJsonObject> Body = ParseJsonObject(Answer.Body);
	const TSharedPtr<FJsonObject>* Error = nullptr;
	// Null also when "error" is there but is not an object, such as a plain string. Error points
	// into Body, so the shared pointer behind it is copied out before Body goes away.
	return Body && Body->TryGetObjectField(TEXT("error"), Error) ? *Error : nullptr;
}
}

TEST_F(HQTest, FakeCallableFunctionsAnswerAsTheRealOnesDo)
{
	// A marker that no call here produces. A signed-out call gives the function an empty uid, so
	// an empty start value could not show that the function was skipped.
	FString SeenUid = TEXT("unset");
	Server.SetFunction(TEXT("profile"),
		[&SeenUid](const FFakeHQCall& Call)
		{
			SeenUid = Call.Uid;
			return FFakeHQServer::Result(TEXT("1"));
		});
	const FString Token = TEXT("id-known");
	Server.AddIdToken(Token, TEXT("u1"));
	const FString Url = Server.Settings().FunctionsBase + TEXT("/profile");
	const TPair<FString, FString> Json{TEXT("Content-Type"), TEXT("application/json")};
	const TPair<FString, FString> Bearer{TEXT("Authorization"), TEXT("Bearer ") + Token};
	struct FCase
	{
		const char* What;
		const TCHAR* Verb;
		TArray<TPair<FString, FString>> Headers;
		const TCHAR* Body;
		int32 Status;
		const char* Uid;         // what the function saw; null when it never ran
		const TCHAR* ErrorStatus; // the error's "status", when refused
	};
	// Leaving the token out runs the function with an empty uid, while a token that is unknown or
	// lacks the "Bearer " prefix gives 401 instead of falling back to signed out. The content type
	// is compared without case and without its parameters, so "Application/JSON; charset=utf-8"
	// passes. Field names do keep their case: "Data" is refused.
	const FCase Cases[] = {
		{"signed in", TEXT("POST"), {Json, Bearer}, TEXT("{\"data\":{}}"), 200, "u1", nullptr},
		{"no token: unauthenticated", TEXT("POST"), {Json}, TEXT("{\"data\":null}"), 200, "", nullptr},
		{"a charset with the type", TEXT("POST"), {{TEXT("Content-Type"), TEXT("Application/JSON; charset=utf-8")}, Bearer},
			TEXT("{\"data\":1}"), 200, "u1", nullptr},
		{"a token nobody issued", TEXT("POST"), {Json, {TEXT("Authorization"), TEXT("Bearer id-forged")}},
			TEXT("{\"data\":{}}"), 401, nullptr, TEXT("UNAUTHENTICATED")},
		{"no bearer token in the header", TEXT("POST"), {Json, {TEXT("Authorization"), Token}}, TEXT("{\"data\":{}}"),
			401, nullptr, TEXT("UNAUTHENTICATED")},
		{"another content type", TEXT("POST"), {{TEXT("Content-Type"), TEXT("text/plain")}, Bearer},
			TEXT("{\"data\":{}}"), 400, nullptr, TEXT("INVALID_ARGUMENT")},
		{"the form type a bare POST gets", TEXT("POST"), {Bearer}, TEXT("{\"data\":{}}"), 400, nullptr,
			TEXT("INVALID_ARGUMENT")},
		{"a field besides data", TEXT("POST"), {Json, Bearer}, TEXT("{\"data\":{},\"extra\":1}"), 400, nullptr,
			TEXT("INVALID_ARGUMENT")},
		{"no data", TEXT("POST"), {Json, Bearer}, TEXT("{\"ticket\":\"t\"}"), 400, nullptr, TEXT("INVALID_ARGUMENT")},
		{"Data is not data", TEXT("POST"), {Json, Bearer}, TEXT("{\"Data\":{}}"), 400, nullptr, TEXT("INVALID_ARGUMENT")},
		{"no object", TEXT("POST"), {Json, Bearer}, TEXT("[{\"data\":{}}]"), 400, nullptr, TEXT("INVALID_ARGUMENT")},
		{"not a POST", TEXT("PUT"), {Json, Bearer}, TEXT("{\"data\":{}}"), 400, nullptr, TEXT("INVALID_ARGUMENT")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.What);
		// Set back for each case. Otherwise the "u1" of an earlier accepted call would still be
		// there when a refused one is checked.
		SeenUid = TEXT("unset");
		const FRawAnswer Answer = Send(Url, C.Verb, C.Headers, C.Body);
		EXPECT_EQ(Answer.Status, C.Status) << Answer.Body.ToUtf8();
		EXPECT_EQ(SeenUid.ToUtf8(), C.Uid ? C.Uid : "unset");
		if (C.ErrorStatus)
		{
			const TSharedPtr<FJsonObject> Error = ErrorOf(Answer);
			// Fatal, since the next lines dereference Error.
			ASSERT_TRUE(Error.IsValid()) << Answer.Body.ToUtf8();
			EXPECT_EQ(Error->GetStringField(TEXT("status")).ToUtf8(), FString(C.ErrorStatus).ToUtf8());
			EXPECT_FALSE(Error->GetStringField(TEXT("message")).IsEmpty());
		}
		else
		{
			EXPECT_EQ(Answer.Body.ToUtf8(), "{\"result\":1}");
		}
	}

	// An unknown function is an address with nothing behind it: a page, not
	// a callable answer, so the client shows its no-answer text.
	const FRawAnswer Missing = Send(Server.Settings().FunctionsBase + TEXT("/noSuchFunction"), TEXT("POST"),
		{Json, Bearer}, TEXT("{\"data\":{}}"));
	// A 404 whose body is no JSON object, unlike the refusals above, which carry an error object
	// with a status and a message.
	EXPECT_EQ(Missing.Status, 404);
	EXPECT_FALSE(ParseJsonObject(Missing.Body).IsValid()) << Missing.Body.ToUtf8();
	const TSharedRef<FHVHQClient> Client = MakeClient();
	const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("noSuchFunction"));
	Finish({Out});
	EXPECT_FALSE(Out->bOk);
	EXPECT_EQ(Out->Error.ToUtf8(), "HQ isn't answering right now");
}

// Sends refused sign-in and token requests and checks the error body they share: code 400, and the
// message both at the top of the error and again in its errors list.
TEST_F(HQTest, FakeIdentityAndTokenErrorsHaveTheServicesShape)
{
	const FHVHQSettings S = Server.Settings();
	const FString Refresh = Server.AddAccount(TEXT("u1"));
	const TPair<FString, FString> Json{TEXT("Content-Type"), TEXT("application/json")};
	const TPair<FString, FString> Form{TEXT("Content-Type"), TEXT("application/x-www-form-urlencoded")};
	const FString Key = TEXT("?key=") + FString(FFakeHQServer::WebApiKey);
	struct FCase
	{
		FString Url;
		TPair<FString, FString> Type;
		FString Body;
		const char* Message;
	};
	// The two grant type cases at the end carry the real refresh token from AddAccount, so what
	// refuses them is the grant type or the content type and not the token. The others leave out
	// or forge the credential, or use a wrong key.
	const FCase Cases[] = {
		{S.IdentityBase + TEXT("/v1/accounts:signUp?key=wrong"), Json, TEXT("{\"returnSecureToken\":true}"),
			"API key not valid. Please pass a valid API key."},
		{S.IdentityBase + TEXT("/v1/accounts:signInWithCustomToken") + Key, Json,
			TEXT("{\"token\":\"ct-forged\",\"returnSecureToken\":true}"), "INVALID_CUSTOM_TOKEN"},
		{S.IdentityBase + TEXT("/v1/accounts:signInWithCustomToken") + Key, Json, TEXT("{\"returnSecureToken\":true}"),
			"MISSING_CUSTOM_TOKEN"},
		{S.SecureTokenBase + TEXT("/v1/token") + Key, Form, TEXT("grant_type=refresh_token&refresh_token=rt-forged"),
			"INVALID_REFRESH_TOKEN"},
		{S.SecureTokenBase + TEXT("/v1/token") + Key, Form, TEXT("grant_type=refresh_token"), "MISSING_REFRESH_TOKEN"},
		{S.SecureTokenBase + TEXT("/v1/token") + Key, Form, TEXT("grant_type=password&refresh_token=") + Refresh,
			"INVALID_GRANT_TYPE"},
		// Under another content type the form's fields are not read at all.
		{S.SecureTokenBase + TEXT("/v1/token") + Key, Json, TEXT("grant_type=refresh_token&refresh_token=") + Refresh,
			"MISSING_GRANT_TYPE"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Message);
		const FRawAnswer Answer = Send(C.Url, TEXT("POST"), {C.Type}, C.Body);
		EXPECT_EQ(Answer.Status, 400);
		const TSharedPtr<FJsonObject> Error = ErrorOf(Answer);
		ASSERT_TRUE(Error.IsValid()) << Answer.Body.ToUtf8();
		EXPECT_EQ(Error->GetIntegerField(TEXT("code")), 400);
		EXPECT_EQ(Error->GetStringField(TEXT("message")).ToUtf8(), C.Message);
		const TArray<TSharedPtr<FJsonValue>>* Errors = nullptr;
		ASSERT_TRUE(Error->TryGetArrayField(TEXT("errors"), Errors));
		ASSERT_EQ(Errors->Num(), 1);
		EXPECT_EQ((*Errors)[0]->AsObject()->GetStringField(TEXT("message")).ToUtf8(), C.Message);
	}

	// The same grant in its proper form goes through.
	const FRawAnswer Granted = Send(S.SecureTokenBase + TEXT("/v1/token") + Key, TEXT("POST"), {Form},
		TEXT("grant_type=refresh_token&refresh_token=") + Refresh);
	// Shows that Refresh was good all along: the refusals above neither came from the token nor
	// used it up.
	EXPECT_EQ(Granted.Status, 200) << Granted.Body.ToUtf8();
}
