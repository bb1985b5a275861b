/*
 * Drives the HQ client against a scripted server through sign-up, token refresh, the platform link
 * step and the loading of stored accounts. A test builds a client with MakeClient, issues requests
 * through the recording helpers, and lets Finish pump frames until the answers are in. It then
 * compares the client's fields, the requests the server logged, account.json and the credential
 * store, which have to agree with one another. HQTest cases run on profile 2, where platform
 * sign-in is off; HQPlatformTest moves to profile 1 and scripts a platform identity.
 */
#include "HQTestFixture.h"
#include "Support/ScriptedOnline.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Ticker.h"
#include "HVProfile.h"

#include <iterator>

TEST_F(HQTest, FirstRunSignsUpAnonymouslyAndKeepsTheAccount)
{
	// Nothing is stored for the profile yet, so the first call finds no refresh token and has to
	// begin with a sign-up.
	const TSharedRef<FHVHQClient> Client = MakeClient();
	const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("profile"));
	// No frame has been pumped yet, so the call itself must set this flag before it returns.
	EXPECT_TRUE(Client->bSigningIn);
	Finish({Out});
	EXPECT_TRUE(Out->bOk) << Out->Error.ToUtf8();
	EXPECT_FALSE(Client->bSigningIn);

	const TArray<FFakeHQRequest> SignUps = Server.Requests(EFakeHQRoute::SignUp);
	ASSERT_EQ(SignUps.Num(), 1);
	EXPECT_EQ(SignUps[0].Http.Body.ToUtf8(), "{\"returnSecureToken\":true}");
	EXPECT_EQ(SignUps[0].Http.Header(TEXT("Content-Type")).ToUtf8(), "application/json");
	EXPECT_EQ(SignUps[0].Http.Param(TEXT("key")).ToUtf8(), "test-web-api-key");
	EXPECT_EQ(Server.Requests(EFakeHQRoute::RefreshGrant).Num(), 0);

	// The user id goes to account.json, the refresh token only to the
	// protected storage, the id token nowhere.
	EXPECT_FALSE(Client->Uid.IsEmpty());
	// Comparing the whole text, not parsed fields, also proves that no further key was written to
	// the file.
	EXPECT_EQ(AccountText().ToUtf8(), (TEXT("{\"uid\":\"") + Client->Uid + TEXT("\"}")).ToUtf8());
	EXPECT_EQ(StoredRefreshToken().ToUtf8(), Client->RefreshToken.ToUtf8());
	EXPECT_FALSE(Client->RefreshToken.IsEmpty());
	// The clock moves only when a test sets it, so the expiry can be compared exactly: the time of
	// the answer plus 3600 seconds.
	EXPECT_EQ(Client->Expiry, Clock.Get() + 3600.0);

	// The next run refreshes the same account instead of making a new one.
	const TSharedRef<FHVHQClient> Next = MakeClient();
	Finish({Call(*Next, TEXT("profile"))});
	// Both clients talk to the same server and its log is cumulative: the one sign-up is from the
	// first run, the one grant from the second.
	EXPECT_EQ(Server.Requests(EFakeHQRoute::SignUp).Num(), 1);
	EXPECT_EQ(Server.Requests(EFakeHQRoute::RefreshGrant).Num(), 1);
	EXPECT_EQ(Next->Uid.ToUtf8(), Client->Uid.ToUtf8());
}

TEST_F(HQTest, RequestsWaitingForASignInGoTogetherOldestFirst)
{
	const TSharedRef<FHVHQClient> Client = MakeClient();
	const TSharedRef<FCallOutcome> A = Call(*Client, TEXT("profile"));
	const TSharedRef<FCallOutcome> B = DbGet(*Client, TEXT("live/x"));
	const TSharedRef<FCallOutcome> C = Call(*Client, TEXT("leaderboard"));
	// Function calls and database reads share one queue, so their relative order is kept while the
	// sign-in runs.
	EXPECT_EQ(Client->Queue.Num(), 3);
	// Setting the handlers after the calls is early enough, because the requests stay in the
	// client's queue until frames are pumped.
	Server.SetFunction(TEXT("profile"), [](const FFakeHQCall&) { return FFakeHQServer::Result(TEXT("1")); });
	Server.SetFunction(TEXT("leaderboard"), [](const FFakeHQCall&) { return FFakeHQServer::Result(TEXT("2")); });
	Finish({A, B, C});
	EXPECT_TRUE(A->bOk && B->bOk && C->bOk);
	EXPECT_EQ(Server.Requests(EFakeHQRoute::SignUp).Num(), 1);
	EXPECT_TRUE(Client->Queue.IsEmpty());

	// With a failed sign-in every waiting request hears it, in call order.
	const TSharedRef<FHVHQClient> Other = MakeClient();
	// Other took the refresh token into memory when MakeClient loaded the account, so clearing the
	// store here does not turn its sign-in into a sign-up. That is why the 503 is queued for the
	// refresh route.
	Store->Delete(RefreshTokenKey(2));
	Server.ReplyNext(EFakeHQRoute::RefreshGrant, FTestHttpReply::Text(503, TEXT("{}")));
	TArray<int32> Order;
	for (int32 i = 0; i < 3; ++i)
	{
		Other->Call(TEXT("profile"), MakeShared<FJsonObject>(),
			[&Order, i](bool bOk, TSharedPtr<FJsonValue> Value, FString Error)
			{
				EXPECT_FALSE(bOk);
				EXPECT_FALSE(Value.IsValid());
				EXPECT_EQ(Error.ToUtf8(), "Can't reach HQ");
				Order.Add(i);
			});
	}
	ASSERT_TRUE(PumpUntil([&] { return Order.Num() == 3; }));
	EXPECT_EQ(Order, (TArray<int32>{0, 1, 2}));
	EXPECT_TRUE(Other->IdToken.IsEmpty());
	EXPECT_FALSE(Other->bSigningIn);
}

TEST_F(HQTest, TokensAreRenewedSixtySecondsBeforeTheyExpire)
{
	const TSharedRef<FHVHQClient> Client = MakeClient();
	Finish({Call(*Client, TEXT("profile"))});
	const FString First = Client->IdToken;
	struct FCase
	{
		double SecondsLeft;
		bool bRenews;
	};
	// The limit itself renews: 60.0 seconds left asks for a new token, 60.5 does not. The negative
	// value puts the clock 5 seconds past the expiry.
	const FCase Cases[] = {{61.0, false}, {60.5, false}, {60.0, true}, {10.0, true}, {-5.0, true}};
	for (const FCase& C : Cases)
	{
		const int32 Grants = Server.Requests(EFakeHQRoute::RefreshGrant).Num();
		const FString Before = Client->IdToken;
		// Measured from the current Expiry, which a renewal replaces. With a sign-up at time T the
		// expiry is T+3600, so the first case sets the clock to T+3539 and the third to T+3540,
		// where the renewal starts.
		Clock.Set(Client->Expiry - C.SecondsLeft);
		const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("profile"));
		// Read before Finish, because the flag is down again once the sign-in has completed.
		EXPECT_EQ(Client->bSigningIn, C.bRenews) << C.SecondsLeft;
		Finish({Out});
		EXPECT_EQ(Server.Requests(EFakeHQRoute::RefreshGrant).Num() - Grants, C.bRenews ? 1 : 0) << C.SecondsLeft;
		EXPECT_EQ(Client->IdToken != Before, C.bRenews) << C.SecondsLeft;
		// The call went out with the token held after any renewal.
		EXPECT_EQ(Server.Requests(EFakeHQRoute::Function).Last().Http.Header(TEXT("Authorization")).ToUtf8(),
			(TEXT("Bearer ") + Client->IdToken).ToUtf8());
	}
	EXPECT_NE(Client->IdToken.ToUtf8(), First.ToUtf8());
	EXPECT_EQ(Server.Requests(EFakeHQRoute::SignUp).Num(), 1);
}

TEST_F(HQTest, TheRefreshTokenIsSentPercentEncoded)
{
	// Holds characters that have a meaning in a form body. Sent raw, the "&" would end the field
	// after "z" and the "+" would be read as a space. The expected body below also fixes the space
	// as %20, not "+".
	const FString Refresh = TEXT("AM/f+q=z&x y");
	Server.AddAccount(TEXT("u-old"), Refresh);
	// Must be written before MakeClient, which is where the client reads the stored token.
	Store->Write(RefreshTokenKey(2), Refresh);
	const TSharedRef<FHVHQClient> Client = MakeClient();
	EXPECT_EQ(Client->RefreshToken.ToUtf8(), Refresh.ToUtf8());
	const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("profile"));
	Finish({Out});
	const TArray<FFakeHQRequest> Grants = Server.Requests(EFakeHQRoute::RefreshGrant);
	ASSERT_EQ(Grants.Num(), 1);
	EXPECT_EQ(Grants[0].Http.Body.ToUtf8(), "grant_type=refresh_token&refresh_token=AM%2Ff%2Bq%3Dz%26x%20y");
	EXPECT_EQ(Grants[0].Http.Header(TEXT("Content-Type")).ToUtf8(), "application/x-www-form-urlencoded");
	// No account file was written here, so the uid can only come from the answer to the grant,
	// which then also creates the file.
	EXPECT_EQ(Client->Uid.ToUtf8(), "u-old");
	EXPECT_EQ(AccountText().ToUtf8(), "{\"uid\":\"u-old\"}");
}

TEST_F(HQTest, AnAnswerThatDoesNotCountFailsTheSignInAndKeepsTheAccount)
{
	FTestHttpReply Dropped;
	Dropped.bDrop = true;
	// The body is a complete, valid answer; what makes this reply fail is the 10 second delay
	// against the short timeout given to the client below.
	FTestHttpReply Late = FTestHttpReply::Text(
		200, TEXT("{\"idToken\":\"i\",\"refreshToken\":\"r\",\"localId\":\"u\",\"expiresIn\":\"3600\"}"));
	Late.DelaySeconds = 10.0;
	// Most replies spoil one thing in an otherwise good answer: the status is 500, localId is
	// missing, or expiresIn is a number where a string is required. A token in the body does not
	// help when another part is wrong.
	const FTestHttpReply SignUpReplies[] = {
		FTestHttpReply::Text(500, TEXT("{\"idToken\":\"i\",\"refreshToken\":\"r\",\"localId\":\"u\",\"expiresIn\":\"3600\"}")),
		FTestHttpReply::Text(200, TEXT("not json")),
		FTestHttpReply::Text(200, TEXT("{\"idToken\":\"i\",\"refreshToken\":\"r\",\"expiresIn\":\"3600\"}")),
		FTestHttpReply::Text(200, TEXT("{\"idToken\":\"i\",\"refreshToken\":\"r\",\"localId\":\"u\",\"expiresIn\":3600}")),
		// The refresh grant's key style does not count after a sign-up.
		FTestHttpReply::Text(200, TEXT("{\"id_token\":\"i\",\"refresh_token\":\"r\",\"user_id\":\"u\",\"expires_in\":\"3600\"}")),
		FTestHttpReply::Text(400, TEXT("{\"error\":{\"code\":400,\"message\":\"OPERATION_NOT_ALLOWED\",\"errors\":"
									   "[{\"message\":\"OPERATION_NOT_ALLOWED\",\"domain\":\"global\",\"reason\":\"invalid\"}]}}")),
		Dropped,
		Late,
	};
	for (const FTestHttpReply& Reply : SignUpReplies)
	{
		Server.ReplyNext(EFakeHQRoute::SignUp, Reply);
		// The short timeout ends the wait for the late reply long before its 10 seconds are over.
		const TSharedRef<FHVHQClient> Client = MakeClient(0.3f);
		const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("profile"));
		Finish({Out});
		EXPECT_EQ(Out->Error.ToUtf8(), "Can't reach HQ") << Reply.Body;
		// Several of the refused replies carry a usable idToken and refreshToken, so this shows
		// that no part of an answer is taken over before the whole has been accepted. It also
		// leaves the next round starting as a first run.
		EXPECT_TRUE(Client->IdToken.IsEmpty() && Client->Uid.IsEmpty() && Client->RefreshToken.IsEmpty()) << Reply.Body;
		EXPECT_FALSE(FPaths::FileExists(FPaths::Combine(ProfileDir(), TEXT("account.json")))) << Reply.Body;
		EXPECT_TRUE(StoredRefreshToken().IsEmpty()) << Reply.Body;
	}

	// A failed refresh grant keeps the refresh token and tries again next
	// time; it never falls back to a new anonymous account.
	const FString Refresh = Server.AddAccount(TEXT("u7"));
	Store->Write(RefreshTokenKey(2), Refresh);
	const TSharedRef<FHVHQClient> Client = MakeClient();
	Server.ReplyNext(EFakeHQRoute::RefreshGrant,
		FTestHttpReply::Text(400, TEXT("{\"error\":{\"code\":400,\"message\":\"TOO_MANY_ATTEMPTS_TRY_LATER\",\"errors\":"
									   "[{\"message\":\"TOO_MANY_ATTEMPTS_TRY_LATER\",\"domain\":\"global\",\"reason\":\"invalid\"}]}}")));
	const TSharedRef<FCallOutcome> Failed = Call(*Client, TEXT("profile"));
	Finish({Failed});
	EXPECT_EQ(Failed->Error.ToUtf8(), "Can't reach HQ");
	EXPECT_EQ(Client->RefreshToken.ToUtf8(), Refresh.ToUtf8());
	// The queued 400 was used up by the first attempt, so this request makes the same client send
	// its kept token again and gets a normal answer. A database read starts the sign-in just as a
	// function call does.
	const TSharedRef<FCallOutcome> Retry = DbGet(*Client, TEXT("live/u7"));
	Finish({Retry});
	EXPECT_TRUE(Retry->bOk);
	EXPECT_EQ(Server.Requests(EFakeHQRoute::RefreshGrant).Num(), 2);
	// Each of the 8 rounds above made one sign-up, counting the dropped and late ones. The total
	// staying at 8 proves that the failed grant added none.
	EXPECT_EQ(Server.Requests(EFakeHQRoute::SignUp).Num(), static_cast<int32>(std::size(SignUpReplies)));
	EXPECT_EQ(Client->Uid.ToUtf8(), "u7");
}

// Sets up profile 1 with a logged-in platform identity and a steamSignIn function that plays HQ's
// side of the link step. The function accepts just the exact ticket of the scripted identity and
// answers with a custom token for "steam-u1", so a test can tell the linked account from an
// anonymous one by its uid.
class HQPlatformTest : public HQTest
{
protected:
	void SetUp() override
	{
		HQTest::SetUp();
		// Comes after the base SetUp, which selects profile 2, and before any MakeClient, which
		// turns platform sign-in on by the profile number at that moment.
		UseProfile(1);
		Online.Identity().bLoggedIn = true;
		Online.Identity().PlayerId = TEXT("76561198000000001");
		// Contains quotes, braces and a backslash. Pasted into the request without escaping, it
		// would close the ticket string and add a second field "x" to the JSON.
		Online.Identity().Ticket = TEXT("14000000\"},\"x\":{\"y\":\"\\");
		Server.SetFunction(TEXT("steamSignIn"),
			[this](const FFakeHQCall& Call)
			{
				FString Ticket;
				const TSharedPtr<FJsonObject> Data = Call.Data->AsObject();
				// The field count catches a ticket that broke out of its string, and the exact
				// comparison catches one that was altered on the way.
				if (!Data || !Data->TryGetStringField(TEXT("ticket"), Ticket) || Data->Values.Num() != 1 ||
					!Ticket.Equals(Online.Identity().Ticket, ESearchCase::CaseSensitive))
				{
					return FTestHttpReply::Text(
						400, TEXT("{\"error\":{\"message\":\"bad ticket\",\"status\":\"INVALID_ARGUMENT\"}}"));
				}
				return FFakeHQServer::Result(FString::Printf(
					TEXT("{\"token\":\"%s\",\"uid\":\"steam-u1\"}"), *Server.MakeCustomToken(TEXT("steam-u1"))));
			});
	}

	FScriptedOnline Online;
};

// Follows the whole chain: anonymous sign-up, ticket request, steamSignIn, custom token sign-in,
// and last the call that had been waiting since the start.
TEST_F(HQPlatformTest, ProfileOneLinksThePlatformAccount)
{
	const TSharedRef<FHVHQClient> Client = MakeClient();
	EXPECT_TRUE(Client->bUsePlatformSignIn);
	const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("profile"));
	Finish({Out});
	EXPECT_EQ(Online.Identity().NumTicketRequests(), 1);
	EXPECT_EQ(Online.Identity().LastTokenType().ToUtf8(), "WebAPI:umberfoxes");

	// The ticket went out escaped inside the JSON envelope, with the anonymous token.
	const TArray<FFakeHQRequest> Links = Server.Requests(EFakeHQRoute::Function);
	// The link step and the waiting call both use the function route, so at least two entries are
	// needed before the first and last are read below.
	ASSERT_GE(Links.Num(), 2);
	EXPECT_EQ(Links[0].Name.ToUtf8(), "steamSignIn");
	EXPECT_EQ(Links[0].Http.Body.ToUtf8(), "{\"data\":{\"ticket\":\"14000000\\\"},\\\"x\\\":{\\\"y\\\":\\\"\\\\\"}}");
	const TArray<FFakeHQRequest> Custom = Server.Requests(EFakeHQRoute::CustomTokenSignIn);
	ASSERT_EQ(Custom.Num(), 1);
	const FString CustomToken = JsonObject(*Custom[0].Http.Body)->GetStringField(TEXT("token"));
	EXPECT_TRUE(CustomToken.StartsWith(TEXT("ct-")));
	// Rebuilding the body around the token the client sent checks the key order and the
	// returnSecureToken flag exactly, whatever token the server made.
	EXPECT_EQ(Custom[0].Http.Body.ToUtf8(), (TEXT("{\"token\":\"") + CustomToken + TEXT("\",\"returnSecureToken\":true}")).ToUtf8());

	// The account is the linked one now, and the waiting call used it.
	EXPECT_EQ(Client->Uid.ToUtf8(), "steam-u1");
	EXPECT_EQ(Client->PlatformId.ToUtf8(), "76561198000000001");
	// The platform id is saved under "steam" beside the uid; a later run compares it with the
	// current identity to decide whether linking is needed.
	EXPECT_EQ(AccountText().ToUtf8(), "{\"uid\":\"steam-u1\",\"steam\":\"76561198000000001\"}");
	EXPECT_EQ(StoredRefreshToken().ToUtf8(), Client->RefreshToken.ToUtf8());
	EXPECT_EQ(Links.Last().Name.ToUtf8(), "profile");
	EXPECT_EQ(Links.Last().Http.Header(TEXT("Authorization")).ToUtf8(), (TEXT("Bearer ") + Client->IdToken).ToUtf8());
	EXPECT_TRUE(Out->bOk);

	// Once per run: a renewal later does not ask the platform again.
	Clock.Set(Client->Expiry);
	Finish({Call(*Client, TEXT("profile"))});
	EXPECT_EQ(Online.Identity().NumTicketRequests(), 1);

	// A later run whose "steam" matches only refreshes.
	const TSharedRef<FHVHQClient> Next = MakeClient();
	Finish({Call(*Next, TEXT("profile"))});
	EXPECT_EQ(Online.Identity().NumTicketRequests(), 1);
	EXPECT_EQ(Server.Requests(EFakeHQRoute::CustomTokenSignIn).Num(), 1);
	EXPECT_EQ(Next->Uid.ToUtf8(), "steam-u1");
}

TEST_F(HQPlatformTest, RequestsWaitThroughThePlatformStep)
{
	// Holds the ticket back until AnswerTickets is called, which freezes the client in the middle
	// of its sign-in.
	Online.Identity().bAnswerAtOnce = false;
	const TSharedRef<FHVHQClient> Client = MakeClient();
	const TSharedRef<FCallOutcome> First = Call(*Client, TEXT("profile"));
	ASSERT_TRUE(PumpUntil([&] { return Online.Identity().NumTicketRequests() == 1; }));
	// A token is at hand, but the platform step is still running.
	EXPECT_FALSE(Client->IdToken.IsEmpty());
	const TSharedRef<FCallOutcome> Second = DbGet(*Client, TEXT("live/x"));
	// Gives a request that slipped past the queue time to be answered, so that zero calls
	// afterwards really means both were held.
	PumpFrames(20);
	EXPECT_EQ(First->Calls + Second->Calls, 0);
	EXPECT_EQ(Client->Queue.Num(), 2);
	Online.Identity().AnswerTickets();
	Finish({First, Second});
	EXPECT_TRUE(Second->bOk);
	EXPECT_EQ(Client->Uid.ToUtf8(), "steam-u1");
	// The read was queued while the anonymous token was at hand, yet it must go out with the
	// linked account's token. Database requests carry it in the "auth" parameter, not in a header.
	EXPECT_EQ(Server.Requests(EFakeHQRoute::Database).Last().Http.Param(TEXT("auth")).ToUtf8(),
		Client->IdToken.ToUtf8());
}

TEST_F(HQPlatformTest, AMissingTicketStopsWaitingAfterEightSeconds)
{
	Online.Identity().bAnswerAtOnce = false;
	const TSharedRef<FHVHQClient> Client = MakeClient();
	const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("profile"));
	ASSERT_TRUE(PumpUntil([&] { return Online.Identity().NumTicketRequests() == 1; }));
	const FString Anonymous = Client->Uid;
	// Advances the ticker by hand instead of waiting. 7.9 seconds stays below the limit of 8; the
	// further 0.2 below makes 8.1 and passes it.
	FTSTicker::GetCoreTicker().Tick(7.9f);
	PumpFrames(5);
	EXPECT_EQ(Out->Calls, 0);
	FTSTicker::GetCoreTicker().Tick(0.2f);
	Finish({Out});
	EXPECT_EQ(Client->Uid.ToUtf8(), Anonymous.ToUtf8());
	// A ticket arriving afterwards is ignored.
	Online.Identity().AnswerTickets();
	PumpFrames(20);
	EXPECT_EQ(Server.Requests(EFakeHQRoute::CustomTokenSignIn).Num(), 0);
	// The one function request is the profile call itself, so neither the timeout nor the late
	// ticket led to a steamSignIn.
	EXPECT_EQ(Server.Requests(EFakeHQRoute::Function).Num(), 1);
	EXPECT_TRUE(Client->bPlatformTried);
	EXPECT_TRUE(Client->PlatformId.IsEmpty());
}

TEST_F(HQPlatformTest, PlatformStepsThatFailLeaveTheAnonymousAccount)
{
	struct FCase
	{
		const char* What;
		bool bLoggedIn;
		bool bTicketOk;
		bool bUsePlatformSignIn;
		const FTestHttpReply* LinkReply; // null: the normal answer
		// Tickets and Links are the increases expected during one case, not totals, since the
		// counters run on through the loop.
		int32 Tickets;
		int32 Links;
	};
	const FTestHttpReply Refused =
		FTestHttpReply::Text(403, TEXT("{\"error\":{\"message\":\"no\",\"status\":\"PERMISSION_DENIED\"}}"));
	// Has a token but no uid. The client must refuse it before using the token, so no custom token
	// sign-in may follow.
	const FTestHttpReply NoUid = FFakeHQServer::Result(TEXT("{\"token\":\"ct\"}"));
	const FCase Cases[] = {
		{"not signed in to the platform", false, true, true, nullptr, 0, 0},
		{"platform sign-in off (profiles 2 to 9)", true, true, false, nullptr, 0, 0},
		{"the platform refuses a ticket", true, false, true, nullptr, 1, 0},
		{"HQ refuses the ticket", true, true, true, &Refused, 1, 1},
		{"HQ answers without a uid", true, true, true, &NoUid, 1, 1},
	};
	for (const FCase& C : Cases)
	{
		Online.Identity().bLoggedIn = C.bLoggedIn;
		Online.Identity().bTicketOk = C.bTicketOk;
		const int32 Tickets = Online.Identity().NumTicketRequests();
		const int32 Links = Server.Requests(EFakeHQRoute::Function).Num();
		// Queued just for the cases that reach HQ with a ticket. In the others no function request
		// would take the reply, and it would be left for a later case.
		if (C.LinkReply)
		{
			Server.ReplyNext(EFakeHQRoute::Function, *C.LinkReply);
		}
		// The stored token and the account file must both go, or the client would carry on with
		// the account of the previous case instead of signing up.
		Store->Delete(RefreshTokenKey(1));
		IFileManager::Get().Delete(*FPaths::Combine(ProfileDir(), TEXT("account.json")));
		const TSharedRef<FHVHQClient> Client = MakeClient();
		// Overrides what MakeClient derived from profile 1, which lets the loop cover the
		// switched-off step without changing profile.
		Client->bUsePlatformSignIn = C.bUsePlatformSignIn;
		// A database read is used so that any function request counted below can only be the link
		// step.
		const TSharedRef<FCallOutcome> Out = DbGet(*Client, TEXT("live/x"));
		Finish({Out});
		EXPECT_TRUE(Out->bOk) << C.What;
		EXPECT_EQ(Online.Identity().NumTicketRequests() - Tickets, C.Tickets) << C.What;
		EXPECT_EQ(Server.Requests(EFakeHQRoute::Function).Num() - Links, C.Links) << C.What;
		EXPECT_EQ(Server.Requests(EFakeHQRoute::CustomTokenSignIn).Num(), 0) << C.What;
		EXPECT_TRUE(Client->PlatformId.IsEmpty()) << C.What;
		EXPECT_TRUE(Client->Uid.StartsWith(TEXT("uid-"))) << C.What;
		EXPECT_EQ(AccountText().ToUtf8(), (TEXT("{\"uid\":\"") + Client->Uid + TEXT("\"}")).ToUtf8()) << C.What;
	}
}

TEST_F(HQTest, AnOlderAccountFileGivesItsRefreshTokenToTheStorage)
{
	const FString Old = TEXT("{\"uid\":\"u-old\",\"refreshToken\":\"rt-old\",\"steam\":\"765\"}");
	Server.AddAccount(TEXT("u-old"), TEXT("rt-old"));

	// Moved as soon as the account is loaded; the file keeps the rest.
	WriteAccount(Old);
	const TSharedRef<FHVHQClient> Client = MakeClient();
	EXPECT_EQ(Client->RefreshToken.ToUtf8(), "rt-old");
	EXPECT_EQ(Client->Uid.ToUtf8(), "u-old");
	EXPECT_EQ(Client->PlatformId.ToUtf8(), "765");
	EXPECT_EQ(StoredRefreshToken().ToUtf8(), "rt-old");
	EXPECT_EQ(AccountText().ToUtf8(), "{\"uid\":\"u-old\",\"steam\":\"765\"}");
	// The move needs no sign-in: it is finished before the client has sent a single request.
	EXPECT_EQ(Server.Requests().Num(), 0);

	// A storage that cannot hold it leaves the file as it was, also after a
	// sign-in, so the account survives to the next run.
	Store->Delete(RefreshTokenKey(2));
	Store->bProtected = false;
	WriteAccount(Old);
	const TSharedRef<FHVHQClient> Unprotected = MakeClient();
	EXPECT_EQ(Unprotected->RefreshToken.ToUtf8(), "rt-old");
	EXPECT_EQ(AccountText().ToUtf8(), Old.ToUtf8());
	Finish({Call(*Unprotected, TEXT("profile"))});
	EXPECT_EQ(Unprotected->Uid.ToUtf8(), "u-old");
	EXPECT_EQ(AccountText().ToUtf8(), Old.ToUtf8());
	EXPECT_EQ(Server.Requests(EFakeHQRoute::RefreshGrant).Last().Http.Body.ToUtf8(),
		"grant_type=refresh_token&refresh_token=rt-old");

	// When both hold one, the protected storage wins and the file loses its copy.
	Store->bProtected = true;
	Server.AddAccount(TEXT("u-new"), TEXT("rt-new"));
	Store->Write(RefreshTokenKey(2), TEXT("rt-new"));
	WriteAccount(Old);
	const TSharedRef<FHVHQClient> Both = MakeClient();
	EXPECT_EQ(Both->RefreshToken.ToUtf8(), "rt-new");
	EXPECT_EQ(StoredRefreshToken().ToUtf8(), "rt-new");
	// Loading takes the token from the storage but the uid from the file, so the two belong to
	// different accounts for now. The refresh below settles it: the grant for "rt-new" answers
	// with "u-new".
	EXPECT_EQ(AccountText().ToUtf8(), "{\"uid\":\"u-old\",\"steam\":\"765\"}");
	Finish({Call(*Both, TEXT("profile"))});
	EXPECT_EQ(Server.Requests(EFakeHQRoute::RefreshGrant).Last().Http.Body.ToUtf8(),
		"grant_type=refresh_token&refresh_token=rt-new");
	EXPECT_EQ(Both->Uid.ToUtf8(), "u-new");
}

TEST_F(HQTest, AnAccountFileThatCannotBeReadIsKeptAside)
{
	// The closing brace is missing, so the text is not valid JSON and neither the uid nor the
	// token in it is used.
	WriteAccount(TEXT("{\"uid\":\"u1\",\"refreshToken\":\"rt-1\""));
	const TSharedRef<FHVHQClient> Client = MakeClient();
	EXPECT_TRUE(Client->Uid.IsEmpty());
	Finish({Call(*Client, TEXT("profile"))});
	EXPECT_EQ(AccountText().ToUtf8(), (TEXT("{\"uid\":\"") + Client->Uid + TEXT("\"}")).ToUtf8());
	FString Aside;
	// By now account.json holds the newly signed-up account; the unreadable text must survive
	// unchanged under this second name.
	ASSERT_TRUE(FFileHelper::LoadFileToString(Aside, *FPaths::Combine(ProfileDir(), TEXT("account.json.unreadable"))));
	EXPECT_EQ(Aside.ToUtf8(), "{\"uid\":\"u1\",\"refreshToken\":\"rt-1\"");
}
