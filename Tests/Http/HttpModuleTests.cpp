/*
 * Sends real requests through the one shared FHttpModule, mostly to small servers on this machine,
 * and checks what their completions are told. Start() turns an FSend into a request whose
 * completion writes into a shared FOutcome, and the test pumps frames until Finished() sees it. An
 * answer of any status counts as connected, while a failure gives no response at all. Completions
 * run from a later poll and not inside ProcessRequest. Because the module outlives each test, the
 * fixture shuts it down afterwards. The URL encoding test needs neither server nor module.
 */
#include "Platform/Http/GenericPlatformHttp.h"
#include "Platform/Http/HttpModule.h"
#include "Support/TestFiles.h"
#include "Support/TestHttpServer.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
// What one request's completion saw.
struct FOutcome
{
	// A count and not a flag, so that a completion that runs twice is noticed.
	int32 Calls = 0;
	// False is also the value before any completion, so it says something only once Calls is above
	// 0.
	bool bConnected = false;
	FHttpResponsePtr Response;
};

// What to send. The defaults make a plain GET with no body, so a test sets just the fields it is
// about.
struct FSend
{
	FString Url;
	FString Verb = TEXT("GET");
	TArray<TPair<FString, FString>> Headers;
	FString Body;
	float Timeout = 5.0f;
};

// Starts a request; the outcome fills in when its completion runs.
TSharedRef<FOutcome> Start(const FSend& S, bool* bAccepted = nullptr)
{
	// Shared with the completion below, so the record stays valid for as long as either the test
	// or the request holds it.
	TSharedRef<FOutcome> Outcome = MakeShared<FOutcome>();
	const TSharedRef<IHttpRequest> Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(S.Url);
	Request->SetVerb(S.Verb);
	for (const TPair<FString, FString>& H : S.Headers)
	{
		Request->SetHeader(H.Key, H.Value);
	}
	// With an empty body no content is set at all, as for the plain GETs.
	if (!S.Body.IsEmpty())
	{
		Request->SetContentAsString(S.Body);
	}
	Request->SetTimeout(S.Timeout);
	Request->OnProcessRequestComplete().BindLambda(
		[Outcome](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
		{
			++Outcome->Calls;
			Outcome->bConnected = bConnected;
			Outcome->Response = Response;
		});
	// A request that can't be sent, such as one with a file URL, also reports through its
	// completion, so callers have one path for every failure.
	const bool bOk = Request->ProcessRequest();
	if (bAccepted)
	{
		*bAccepted = bOk;
	}
	// Never inside ProcessRequest, whatever the outcome.
	EXPECT_EQ(Outcome->Calls, 0);
	return Outcome;
}

bool Finished(const TSharedRef<FOutcome>& O)
{
	// True after a second completion as well; tests that care about that check Calls for exactly
	// 1.
	return O->Calls > 0;
}

class HttpModule : public ::testing::Test
{
protected:
	// Drops what is still in flight, also when a test stopped early at an ASSERT. Some completions
	// refer to locals of the test body, which are gone by now, so they must not run during a later
	// test.
	void TearDown() override { FHttpModule::Get().Shutdown(); }
};

// Answers with the method, a space and the body it got, so the reply proves what arrived. POST of
// "x" to /status/404 gives status 404 with the text "POST x".
FTestHttpServer::FHandler Echo()
{
	return [](const FTestHttpRequest& R)
	{
		return FTestHttpReply::Text(
			R.Path == TEXT("/status/404") ? 404 : R.Path == TEXT("/status/500") ? 500 : 200,
			R.Method + TEXT(" ") + R.Body);
	};
}
}

// 404 and 500 are answers like 200: they come with bConnected true and a response, and judging the
// status is left to the caller.
TEST_F(HttpModule, AnswersOfAnyStatusCompleteOnceFromALaterPoll)
{
	FTestHttpServer Server(Echo());
	struct FCase
	{
		const TCHAR* Verb;
		const TCHAR* Path;
		const TCHAR* Body;
		int32 Status;
	};
	const FCase Cases[] = {
		{TEXT("GET"), TEXT("/a"), TEXT(""), 200},
		{TEXT("POST"), TEXT("/b"), TEXT("{\"t\":\"é ± 🦊\"}"), 200},
		{TEXT("PUT"), TEXT("/c"), TEXT("{}"), 200},
		{TEXT("POST"), TEXT("/status/404"), TEXT("x"), 404},
		{TEXT("GET"), TEXT("/status/500"), TEXT(""), 500},
	};
	for (const FCase& C : Cases)
	{
		FSend S;
		S.Url = Server.Url(C.Path);
		S.Verb = C.Verb;
		S.Body = C.Body;
		S.Headers.Add({TEXT("X-Probe"), TEXT("yes")});
		const TSharedRef<FOutcome> O = Start(S);
		ASSERT_TRUE(PumpUntil([&] { return Finished(O); })) << FString(C.Path).ToUtf8();
		// Runs on for some frames after the first completion, since a second one would only show
		// up in a later poll.
		PumpFrames(5);
		EXPECT_EQ(O->Calls, 1);
		EXPECT_TRUE(O->bConnected);
		ASSERT_TRUE(O->Response.IsValid());
		EXPECT_EQ(O->Response->GetResponseCode(), C.Status);
		// Compared as UTF-8 bytes, so letter case counts and the accented letter and the emoji in
		// the POST body must survive both ways unchanged.
		EXPECT_EQ(O->Response->GetContentAsString().ToUtf8(), (FString(C.Verb) + TEXT(" ") + C.Body).ToUtf8());
		const FTestHttpRequest Seen = Server.Requests().Last();
		EXPECT_EQ(Seen.Method.ToUtf8(), FString(C.Verb).ToUtf8());
		EXPECT_EQ(Seen.Header(TEXT("X-Probe")).ToUtf8(), "yes");
		EXPECT_EQ(Seen.Body.ToUtf8(), FString(C.Body).ToUtf8());
	}
	EXPECT_EQ(FHttpModule::Get().NumInFlight(), 0);
}

TEST_F(HttpModule, BodyBytesThatAreNotUtf8AreReplaced)
{
	FTestHttpServer Server(
		[](const FTestHttpRequest&)
		{
			FTestHttpReply Reply;
			// The bytes FF and FE occur nowhere in valid UTF-8. The checks below fix the start,
			// one U+FFFD after "ok", and the closing "!", but leave open how many replacement
			// characters stand between.
			Reply.Body = std::string("ok\xff\xfe!", 5);
			return Reply;
		});
	FSend S;
	S.Url = Server.Url(TEXT("/"));
	const TSharedRef<FOutcome> O = Start(S);
	ASSERT_TRUE(PumpUntil([&] { return Finished(O); }));
	ASSERT_TRUE(O->Response.IsValid());
	const FString Text = O->Response->GetContentAsString();
	EXPECT_TRUE(Text.StartsWith(TEXT("ok\xFFFD"), ESearchCase::CaseSensitive)) << Text.ToUtf8();
	EXPECT_TRUE(Text.EndsWith(TEXT("!"), ESearchCase::CaseSensitive));
}

// Every kind of failure must look the same to the caller: one completion, not connected, no
// response. What differs is whether the server saw a request, which shows the refusals made before
// anything is sent.
TEST_F(HttpModule, FailuresGiveNoResponse)
{
	FTestHttpServer Server(
		[](const FTestHttpRequest& R)
		{
			FTestHttpReply Reply = FTestHttpReply::Text(200, TEXT("{}"));
			Reply.DelaySeconds = R.Path == TEXT("/slow") ? 10.0 : 0.0;
			Reply.bDrop = R.Path == TEXT("/drop");
			return Reply;
		});
	int32 ClosedPort = 0;
	{
		// Takes a free port and closes it again at the end of this block, which gives a port where
		// a connection is refused.
		FTestHttpServer Gone(Echo());
		ClosedPort = Gone.Port();
	}
	const FString ClosedUrl = FString::Printf(TEXT("http://127.0.0.1:%d/"), ClosedPort);
	const FString Https = FString::Printf(TEXT("https://127.0.0.1:%d/"), Server.Port());
	const FString AnyHost = FString::Printf(TEXT("http://0.0.0.0:%d/"), Server.Port());
	const FString Ftp = FString::Printf(TEXT("ftp://127.0.0.1:%d/"), Server.Port());

	struct FCase
	{
		const TCHAR* What;
		FString Url;
		FString Verb;
		FString HeaderValue;
		// Whether the server records the request. The time-out and the dropped connection do get
		// there and fail afterwards.
		bool bReachesServer;
	};
	const FCase Cases[] = {
		{TEXT("connection refused"), ClosedUrl, TEXT("GET"), TEXT("x"), false},
		{TEXT("time-out"), Server.Url(TEXT("/slow")), TEXT("GET"), TEXT("x"), true},
		{TEXT("dropped connection"), Server.Url(TEXT("/drop")), TEXT("GET"), TEXT("x"), true},
		{TEXT("TLS to a plain server"), Https, TEXT("GET"), TEXT("x"), false},
		{TEXT("plain http off loopback"), AnyHost, TEXT("GET"), TEXT("x"), false},
		{TEXT("other scheme"), Ftp, TEXT("GET"), TEXT("x"), false},
		{TEXT("file scheme"), TEXT("file:///etc/hostname"), TEXT("GET"), TEXT("x"), false},
		{TEXT("no URL"), TEXT(""), TEXT("GET"), TEXT("x"), false},
		{TEXT("not a URL"), TEXT("not a url"), TEXT("GET"), TEXT("x"), false},
		{TEXT("line break in a header"), Server.Url(TEXT("/h")), TEXT("GET"), TEXT("a\r\nX-Injected: 1"), false},
		{TEXT("verb with a space"), Server.Url(TEXT("/v")), TEXT("GET /x"), TEXT("x"), false},
	};
	for (const FCase& C : Cases)
	{
		// The server's record runs on over all cases, so only the growth during this case counts.
		const int32 Before = Server.Requests().Num();
		FSend S;
		S.Url = C.Url;
		S.Verb = C.Verb;
		S.Headers.Add({TEXT("X-Probe"), C.HeaderValue});
		// Far below the 10 seconds that /slow waits, so the time-out ends that request and the
		// test stays short.
		S.Timeout = 0.3f;
		const TSharedRef<FOutcome> O = Start(S);
		ASSERT_TRUE(PumpUntil([&] { return Finished(O); })) << FString(C.What).ToUtf8();
		PumpFrames(3);
		EXPECT_EQ(O->Calls, 1) << FString(C.What).ToUtf8();
		EXPECT_FALSE(O->bConnected) << FString(C.What).ToUtf8();
		EXPECT_FALSE(O->Response.IsValid()) << FString(C.What).ToUtf8();
		EXPECT_EQ(Server.Requests().Num() - Before, C.bReachesServer ? 1 : 0) << FString(C.What).ToUtf8();
	}
}

TEST_F(HttpModule, CertificatesAreVerified)
{
	if (std::system("command -v openssl >/dev/null 2>&1") != 0)
	{
		GTEST_SKIP() << "openssl is not installed (scripts/install-deps installs it)";
	}
	FTestDir Dir;
	const std::string Cert = Dir.File(TEXT("cert.pem")).ToUtf8();
	const std::string Key = Dir.File(TEXT("key.pem")).ToUtf8();
	const std::string Make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
							 "-addext subjectAltName=IP:127.0.0.1 -keyout '" + Key + "' -out '" + Cert +
		"' >/dev/null 2>&1";
	ASSERT_EQ(std::system(Make.c_str()), 0);
	FTestHttpServer Server(Echo(), Cert, Key);
	FSend S;
	S.Url = Server.Url(TEXT("/secret"));
	const TSharedRef<FOutcome> O = Start(S);
	ASSERT_TRUE(PumpUntil([&] { return Finished(O); }));
	// A certificate nobody vouches for ends the request before anything is sent.
	EXPECT_FALSE(O->bConnected);
	EXPECT_FALSE(O->Response.IsValid());
	EXPECT_EQ(Server.Requests().Num(), 0);
}

// The slow request starts first and ends last, so one waiting request must not hold up those
// started after it.
TEST_F(HttpModule, RequestsEndInTheOrderTheyFinish)
{
	FTestHttpServer Server(
		[](const FTestHttpRequest& R)
		{
			FTestHttpReply Reply = FTestHttpReply::Text(200, R.Path);
			Reply.DelaySeconds = R.Path == TEXT("/slow") ? 0.5 : 0.0;
			return Reply;
		});
	FSend Slow, Fast;
	Slow.Url = Server.Url(TEXT("/slow"));
	Fast.Url = Server.Url(TEXT("/fast"));
	const TSharedRef<FOutcome> A = Start(Slow);
	const TSharedRef<FOutcome> B = Start(Fast);
	ASSERT_TRUE(PumpUntil([&] { return Finished(B); }));
	// Fast has ended while slow still has most of its half second to go; handling them strictly in
	// turn would fail here.
	EXPECT_FALSE(Finished(A));
	ASSERT_TRUE(PumpUntil([&] { return Finished(A); }));
	EXPECT_EQ(A->Response->GetContentAsString().ToUtf8(), "/slow");
}

TEST_F(HttpModule, ARequestStartedByACompletionEndsInALaterPoll)
{
	FTestHttpServer Server(Echo());
	// A shared reference can't be empty, so it starts as an unused outcome with 0 calls and is
	// replaced inside the completion.
	TSharedRef<FOutcome> Second = MakeShared<FOutcome>();
	bool bFirstDone = false;
	const TSharedRef<IHttpRequest> First = FHttpModule::Get().CreateRequest();
	First->SetURL(Server.Url(TEXT("/")));
	First->OnProcessRequestComplete().BindLambda(
		[&](FHttpRequestPtr, FHttpResponsePtr, bool)
		{
			bFirstDone = true;
			FSend Refused;
			// A file URL is refused without any network, so its completion is ready at once. That
			// makes it the case most likely to run within the same poll.
			Refused.Url = TEXT("file:///nothing");
			Second = Start(Refused);
		});
	First->ProcessRequest();
	ASSERT_TRUE(PumpUntil([&] { return bFirstDone; }));
	// PumpUntil has returned after the poll that ran the first completion, and the second must
	// still be waiting. Exactly one more poll then delivers it. Running it at once would let
	// completions that start requests keep a single poll going.
	EXPECT_EQ(Second->Calls, 0);
	FHttpModule::Get().Poll();
	EXPECT_EQ(Second->Calls, 1);
}

TEST_F(HttpModule, ShutdownCancelsWithoutCompletions)
{
	FTestHttpServer Server(
		[](const FTestHttpRequest&)
		{
			FTestHttpReply Reply;
			Reply.DelaySeconds = 10.0;
			return Reply;
		});
	FSend Slow;
	Slow.Url = Server.Url(TEXT("/slow"));
	FSend Refused;
	Refused.Url = TEXT("file:///nothing");
	const TSharedRef<FOutcome> A = Start(Slow);
	// Waits until the server has the request, so that shutdown meets one that is really in flight.
	// The refused one after it covers the other state: already failed, with its completion not yet
	// run.
	ASSERT_TRUE(PumpUntil([&] { return Server.Requests().Num() == 1; }));
	const TSharedRef<FOutcome> B = Start(Refused);
	FHttpModule::Get().Shutdown();
	PumpFrames(5);
	EXPECT_EQ(A->Calls, 0);
	EXPECT_EQ(B->Calls, 0);
	EXPECT_EQ(FHttpModule::Get().NumInFlight(), 0);

	// The module starts afresh on the next request.
	FTestHttpServer Quick(Echo());
	FSend Again;
	Again.Url = Quick.Url(TEXT("/"));
	const TSharedRef<FOutcome> C = Start(Again);
	ASSERT_TRUE(PumpUntil([&] { return Finished(C); }));
	EXPECT_TRUE(C->bConnected);
}

TEST(UrlEncode, KeepsOnlyUnreservedCharacters)
{
	struct FCase
	{
		const TCHAR* In;
		const TCHAR* Out;
	};
	// Letters, digits and - _ . ~ stay as they are, and anything else becomes %XX for each UTF-8
	// byte: "é" is two bytes and gives %C3%A9, the emoji is four. A space becomes %20 and not "+",
	// and "%" itself becomes %25.
	const FCase Cases[] = {
		{TEXT(""), TEXT("")},
		{TEXT("AZaz09-_.~"), TEXT("AZaz09-_.~")},
		{TEXT("a/b+c d"), TEXT("a%2Fb%2Bc%20d")},
		{TEXT("?&=#%"), TEXT("%3F%26%3D%23%25")},
		{TEXT("\r\n"), TEXT("%0D%0A")},
		{TEXT("é"), TEXT("%C3%A9")},
		{TEXT("🦊"), TEXT("%F0%9F%A6%8A")},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FGenericPlatformHttp::UrlEncode(C.In).ToUtf8(), FString(C.Out).ToUtf8());
	}
}

// A body of exactly MaxResponseBodyBytes is still delivered whole; one byte more makes the request
// fail with no response, so a caller never gets a body that was cut short.
TEST_F(HttpModule, BodiesOverTheCapFailLikeABrokenConnection)
{
	FTestHttpServer Server(
		[](const FTestHttpRequest& R)
		{
			// "{}," over and over: the kind of body that costs a reader most.
			const size_t Size = FHttpModule::MaxResponseBodyBytes + (R.Path == TEXT("/over") ? 1 : 0);
			FTestHttpReply Reply;
			Reply.Body.reserve(Size);
			while (Reply.Body.size() < Size)
			{
				Reply.Body += "{},";
			}
			// The loop adds three bytes at a time and can overshoot by up to two, so the body is
			// trimmed to the exact size the test depends on.
			Reply.Body.resize(Size);
			return Reply;
		});
	FSend AtCap;
	AtCap.Url = Server.Url(TEXT("/at"));
	const TSharedRef<FOutcome> At = Start(AtCap);
	ASSERT_TRUE(PumpUntil([&] { return Finished(At); }, 20.0));
	ASSERT_TRUE(At->bConnected);
	ASSERT_TRUE(At->Response.IsValid());
	// The body is plain ASCII, so its length in characters equals its length in bytes.
	EXPECT_EQ(At->Response->GetContentAsString().Len(), static_cast<int32>(FHttpModule::MaxResponseBodyBytes));

	FSend OverCap;
	OverCap.Url = Server.Url(TEXT("/over"));
	const TSharedRef<FOutcome> Over = Start(OverCap);
	ASSERT_TRUE(PumpUntil([&] { return Finished(Over); }, 20.0));
	PumpFrames(3);
	EXPECT_EQ(Over->Calls, 1);
	EXPECT_FALSE(Over->bConnected);
	EXPECT_FALSE(Over->Response.IsValid());
}
