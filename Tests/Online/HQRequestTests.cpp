/*
 * Runs the client's function calls, database reads and database writes against the fake HQ and
 * checks both what the caller is told and what went over the wire. A typical test prepares Server
 * with a function, a stored value or a scripted reply, starts requests through Call, DbGet or
 * DbPut, lets Finish wait for the outcomes, then reads them and the server's request list. The
 * client signs in on the way to its first request, so some tests complete an ordinary request
 * before they script trouble. The two plain tests, on path segments and settings, need no server.
 */
#include "HQTestFixture.h"

#include "Platform/Core/ConfigCacheIni.h"

namespace
{
FString Text(const TSharedPtr<FJsonValue>& Value)
{
	return Value ? JsonValueToText(Value) : FString(TEXT("<none>"));
}
}

TEST_F(HQTest, CallSendsTheEnvelopeWithTheBearerToken)
{
	FFakeHQCall Seen;
	Server.SetFunction(TEXT("finishRaid"),
		[&Seen](const FFakeHQCall& Call)
		{
			Seen = Call;
			return FFakeHQServer::Result(TEXT("{\"outcome\":1}"));
		});
	const TSharedRef<FHVHQClient> Client = MakeClient();
	const TSharedPtr<FJsonObject> Data = JsonObject(TEXT("{\"raidId\":\"r1\"}"));
	const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("finishRaid"), Data);
	// The data was turned into text by the call: later changes do not travel.
	Data->SetStringField(TEXT("raidId"), TEXT("changed"));
	// Nothing is delivered inside the call itself; the outcome is filled while Finish runs.
	EXPECT_EQ(Out->Calls, 0);
	Finish({Out});

	EXPECT_TRUE(Out->bOk);
	EXPECT_EQ(Out->Error.ToUtf8(), "");
	EXPECT_EQ(Text(Out->Value).ToUtf8(), "{\"outcome\":1}");
	const TArray<FFakeHQRequest> Calls = Server.Requests(EFakeHQRoute::Function);
	ASSERT_EQ(Calls.Num(), 1);
	EXPECT_EQ(Calls[0].Http.Body.ToUtf8(), "{\"data\":{\"raidId\":\"r1\"}}");
	EXPECT_EQ(Calls[0].Http.Header(TEXT("Content-Type")).ToUtf8(), "application/json");
	EXPECT_EQ(Calls[0].Http.Header(TEXT("Authorization")).ToUtf8(), (TEXT("Bearer ") + Client->IdToken).ToUtf8());
	EXPECT_EQ(Seen.Uid.ToUtf8(), Client->Uid.ToUtf8());
}

// Scripts one raw function answer per case. Without an error object, success here takes both
// status 200 and a result field: {"result":null} succeeds with a null value, while {} fails, and
// so does a result under status 500. With an error object, a non-empty message string is passed
// on; an empty, numeric or absent one becomes the "said no" text.
TEST_F(HQTest, CallAnswersFollowTheAnswerTable)
{
	const FString NotAnswering = TEXT("HQ isn't answering right now");
	const FString SaidNo = TEXT("The server said no");
	const FString CantReach = TEXT("Can't reach HQ");
	struct FCase
	{
		int32 Status;
		const TCHAR* Body;
		bool bOk;
		FString Error;
		const TCHAR* Result; // JSON text of the result when bOk
	};
	const FCase Cases[] = {
		{200, TEXT("{\"result\":{\"a\":[1,\"b\"]}}"), true, TEXT(""), TEXT("{\"a\":[1,\"b\"]}")},
		{200, TEXT("{\"result\":null}"), true, TEXT(""), TEXT("null")},
		{200, TEXT("{\"result\":\"ok\"}"), true, TEXT(""), TEXT("\"ok\"")},
		{200, TEXT("{\"result\":0}"), true, TEXT(""), TEXT("0")},
		{200, TEXT("{}"), false, NotAnswering, nullptr},
		{200, TEXT("{\"data\":1}"), false, NotAnswering, nullptr},
		{500, TEXT("{\"result\":1}"), false, NotAnswering, nullptr},
		{404, TEXT("{}"), false, NotAnswering, nullptr},
		{200, TEXT("not json"), false, NotAnswering, nullptr},
		{200, TEXT(""), false, NotAnswering, nullptr},
		{200, TEXT("[{\"result\":1}]"), false, NotAnswering, nullptr},
		{502, TEXT("<html>Bad gateway</html>"), false, NotAnswering, nullptr},
		// An error object decides before the status and before a result.
		{200, TEXT("{\"error\":{\"message\":\"\"},\"result\":1}"), false, SaidNo, nullptr},
		{200, TEXT("{\"result\":1,\"error\":{}}"), false, SaidNo, nullptr},
		{400, TEXT("{\"error\":{\"message\":7}}"), false, SaidNo, nullptr},
		{500, TEXT("{\"error\":{\"message\":\"Base not found\"}}"), false, TEXT("Base not found"), nullptr},
		{200, TEXT("{\"error\":{\"message\":\"Not enough Intel\",\"status\":\"FAILED_PRECONDITION\"}}"), false,
			TEXT("Not enough Intel"), nullptr},
	};
	const TSharedRef<FHVHQClient> Client = MakeClient();
	for (const FCase& C : Cases)
	{
		// Scripted for the function route alone, so the sign-in that the first pass triggers does
		// not use the reply up.
		Server.ReplyNext(EFakeHQRoute::Function, FTestHttpReply::Text(C.Status, C.Body));
		const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("profile"));
		Finish({Out});
		const std::string What = FString(C.Body).ToUtf8();
		EXPECT_EQ(Out->Calls, 1) << What;
		EXPECT_EQ(Out->bOk, C.bOk) << What;
		EXPECT_EQ(Out->Error.ToUtf8(), C.Error.ToUtf8()) << What;
		if (C.bOk)
		{
			// A JSON null result is a null-typed value, not a missing one.
			ASSERT_TRUE(Out->Value.IsValid()) << What;
			EXPECT_EQ(Text(Out->Value).ToUtf8(), FString(C.Result).ToUtf8()) << What;
		}
		else
		{
			EXPECT_FALSE(Out->Value.IsValid()) << What;
		}
	}
}

TEST_F(HQTest, BrokenConnectionsCantReachHQ)
{
	const TSharedRef<FHVHQClient> Client = MakeClient();
	Finish({Call(*Client, TEXT("profile"))}); // signed in
	FTestHttpReply Dropped;
	Dropped.bDrop = true;
	FTestHttpReply Late = FFakeHQServer::Result(TEXT("1"));
	// Ten seconds against a timeout of 0.3: the reply itself is a valid result, so lateness is
	// what makes it fail.
	Late.DelaySeconds = 10.0;
	for (const FTestHttpReply& Reply : {Dropped, Late})
	{
		// Shortened after sign-in, so the limit applies to the function call and not to the
		// sign-in before it. It works on a live client because later requests read the timeout
		// from Settings again.
		Client->Settings.RequestTimeout = 0.3f;
		Server.ReplyNext(EFakeHQRoute::Function, Reply);
		const TSharedRef<FCallOutcome> Out = Call(*Client, TEXT("profile"));
		Finish({Out});
		EXPECT_FALSE(Out->bOk);
		EXPECT_EQ(Out->Error.ToUtf8(), "Can't reach HQ");
		EXPECT_FALSE(Out->Value.IsValid());
	}
}

TEST_F(HQTest, DbGetGivesTheStoredValueOfAnyKind)
{
	Server.SetDbValue(TEXT("raids/r1/owner"), MakeShared<FJsonValueString>(TEXT("u9")));
	Server.SetDbValue(TEXT("raids/r1/status"), MakeShared<FJsonValueString>(TEXT("done")));
	Server.SetDbValue(TEXT("raids/r1/t"), MakeShared<FJsonValueNumber>(12));
	const TSharedRef<FHVHQClient> Client = MakeClient();
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* Value;
	};
	const FCase Cases[] = {
		{TEXT("raids/r1"), TEXT("{\"owner\":\"u9\",\"status\":\"done\",\"t\":12}")},
		{TEXT("raids/r1/status"), TEXT("\"done\"")},
		{TEXT("raids/r1/t"), TEXT("12")},
		{TEXT("live/nobody"), TEXT("null")},
	};
	for (const FCase& C : Cases)
	{
		const TSharedRef<FCallOutcome> Out = DbGet(*Client, C.Path);
		Finish({Out});
		EXPECT_TRUE(Out->bOk) << FString(C.Path).ToUtf8();
		ASSERT_TRUE(Out->Value.IsValid()) << FString(C.Path).ToUtf8();
		EXPECT_EQ(Text(Out->Value).ToUtf8(), FString(C.Value).ToUtf8());
	}
	const TSharedRef<FCallOutcome> Nothing = DbGet(*Client, TEXT("live/nobody"));
	Finish({Nothing});
	// Nothing stored is a successful read of a null-typed value, whereas a failed read leaves
	// Value invalid. That is how a caller tells an empty place from an error.
	EXPECT_EQ(Nothing->Value->Type, EJson::Null);
}

TEST_F(HQTest, DbGetFailuresGiveNoValue)
{
	const TSharedRef<FHVHQClient> Client = MakeClient();
	Finish({DbGet(*Client, TEXT("live/u1"))}); // signed in
	FTestHttpReply Dropped;
	Dropped.bDrop = true;
	// Status 500 fails although its body, null, is valid JSON. The bodies 1,2 and "a"] begin with
	// a complete value, so they check that leftover text after it spoils the answer instead of
	// being dropped.
	const FTestHttpReply Replies[] = {
		FTestHttpReply::Text(401, TEXT("{\"error\":\"Permission denied\"}")),
		FTestHttpReply::Text(500, TEXT("null")),
		FTestHttpReply::Text(200, TEXT("")),
		FTestHttpReply::Text(200, TEXT("done")),
		FTestHttpReply::Text(200, TEXT("1,2")),
		FTestHttpReply::Text(200, TEXT("\"a\"]")),
		Dropped,
	};
	for (const FTestHttpReply& Reply : Replies)
	{
		Server.ReplyNext(EFakeHQRoute::Database, Reply);
		const TSharedRef<FCallOutcome> Out = DbGet(*Client, TEXT("live/u1"));
		Finish({Out});
		EXPECT_FALSE(Out->bOk) << Reply.Body;
		EXPECT_FALSE(Out->Value.IsValid()) << Reply.Body;
	}
}

TEST_F(HQTest, DbQueryIsAppendedAsItIsAndTheTokenEncoded)
{
	// A token with characters that would end or extend the query.
	const FString Token = TEXT("id&x=1/2+3%41");
	// Two halves of one setup: the server learns the token as u1's, and the scripted sign-up below
	// hands the same token to the client.
	Server.AddIdToken(Token, TEXT("u1"));
	Server.ReplyNext(EFakeHQRoute::SignUp,
		FTestHttpReply::Text(200,
			FString::Printf(TEXT("{\"idToken\":\"%s\",\"refreshToken\":\"rt\",\"localId\":\"u1\",\"expiresIn\":\"3600\"}"),
				*Token)));
	const TSharedRef<FHVHQClient> Client = MakeClient();
	// Already percent-encoded by the caller: it reads orderBy="$key"&startAt="0003". Encoding it
	// again would turn %22 into %2522.
	const FString Query = TEXT("orderBy=%22%24key%22&startAt=%220003%22");
	const TSharedRef<FCallOutcome> Out = DbGet(*Client, TEXT("raids/r1/log"), Query);
	Finish({Out});
	ASSERT_TRUE(Out->bOk);
	const FFakeHQRequest Get = Server.Requests(EFakeHQRoute::Database).Last();
	// Traced through the token: & becomes %26, = becomes %3D, / becomes %2F, + becomes %2B and %
	// becomes %25. Its %41 therefore travels as %2541 and decodes back to %41, not to the letter
	// A.
	EXPECT_EQ(Get.Http.Query.ToUtf8(), "auth=id%26x%3D1%2F2%2B3%2541&" + Query.ToUtf8());
	EXPECT_EQ(Get.Http.Param(TEXT("auth")).ToUtf8(), Token.ToUtf8());
	EXPECT_EQ(Get.Http.Param(TEXT("x")).ToUtf8(), "");
	EXPECT_EQ(Get.Name.ToUtf8(), "raids/r1/log");
	EXPECT_EQ(Get.Http.Method.ToUtf8(), "GET");
	EXPECT_EQ(Get.Http.Body.ToUtf8(), "");
	// Database requests carry the token in the query, unlike function calls, which use the
	// Authorization header.
	EXPECT_EQ(Get.Http.Header(TEXT("Authorization")).ToUtf8(), "");
	EXPECT_EQ(Get.Http.Header(TEXT("Content-Type")).ToUtf8(), "");

	// A write carries the token the same way, and nothing else in its query.
	const TSharedRef<FCallOutcome> Put = DbPut(*Client, TEXT("raids/r1/status"), JsonObject(TEXT("{\"a\":1}")));
	Finish({Put});
	ASSERT_TRUE(Put->bOk);
	const FFakeHQRequest Written = Server.Requests(EFakeHQRoute::Database).Last();
	EXPECT_EQ(Written.Http.Method.ToUtf8(), "PUT");
	EXPECT_EQ(Written.Http.Query.ToUtf8(), "auth=id%26x%3D1%2F2%2B3%2541");
	EXPECT_EQ(Written.Http.Param(TEXT("auth")).ToUtf8(), Token.ToUtf8());
}

TEST_F(HQTest, DbPutWritesTheObject)
{
	const TSharedRef<FHVHQClient> Client = MakeClient();
	const TSharedPtr<FJsonObject> Chunk = JsonObject(TEXT("{\"t\":5,\"c\":\"1,m,3,4;2,f\"}"));
	const TSharedRef<FCallOutcome> Out = DbPut(*Client, TEXT("raids/r1/log/0000"), Chunk);
	// Changed after the call started: the stored value and the sent body still have t as 5.
	Chunk->SetNumberField(TEXT("t"), 99);
	Finish({Out});
	EXPECT_TRUE(Out->bOk);
	EXPECT_EQ(Text(Server.DbValue(TEXT("raids/r1/log/0000"))).ToUtf8(), "{\"t\":5,\"c\":\"1,m,3,4;2,f\"}");
	const FFakeHQRequest Put = Server.Requests(EFakeHQRoute::Database).Last();
	EXPECT_EQ(Put.Http.Method.ToUtf8(), "PUT");
	EXPECT_EQ(Put.Http.Header(TEXT("Content-Type")).ToUtf8(), "application/json");
	EXPECT_EQ(Put.Http.Body.ToUtf8(), "{\"t\":5,\"c\":\"1,m,3,4;2,f\"}");

	// An empty object clears the entry.
	const TSharedRef<FCallOutcome> Clear = DbPut(*Client, TEXT("raids/r1/log/0000"), MakeShared<FJsonObject>());
	Finish({Clear});
	EXPECT_TRUE(Clear->bOk);
	// The parent reads as null too, because the cleared entry was the one thing stored beneath it.
	EXPECT_EQ(Server.DbValue(TEXT("raids/r1"))->Type, EJson::Null);

	Server.ReplyNext(EFakeHQRoute::Database, FTestHttpReply::Text(500, TEXT("{}")));
	const TSharedRef<FCallOutcome> Failed = DbPut(*Client, TEXT("raids/r1/log/0001"), Chunk);
	Finish({Failed});
	EXPECT_FALSE(Failed->bOk);
}

TEST(HQPathSegment, EncodesEverythingThatCouldLeaveTheSegment)
{
	struct FCase
	{
		const TCHAR* Id;
		const char* Segment;
	};
	// Dots are encoded although percent-encoding does not require it, since . and .. have a
	// meaning in paths. A % is encoded even before hex digits, so the id %2F becomes %252F and
	// decodes to itself, not to a slash. Characters outside ASCII go out as UTF-8 bytes: é is C3
	// A9.
	const FCase Cases[] = {
		// Ids HQ hands out come through unchanged.
		{TEXT("u4Ke9QZc1XhY0pTq2mLr7sVb3nW8"), "u4Ke9QZc1XhY0pTq2mLr7sVb3nW8"},
		{TEXT("-NxYz_12AbC"), "-NxYz_12AbC"},
		{TEXT("r1"), "r1"},
		// Anything else cannot reach another path or the query.
		{TEXT("a/b"), "a%2Fb"},
		{TEXT(".."), "%2E%2E"},
		{TEXT("."), "%2E"},
		{TEXT("x?auth=y"), "x%3Fauth%3Dy"},
		{TEXT("x#y&z"), "x%23y%26z"},
		{TEXT("%2F"), "%252F"},
		{TEXT("a b\r\n"), "a%20b%0D%0A"},
		{TEXT("é"), "%C3%A9"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FHVHQClient::PathSegment(C.Id).ToUtf8(), C.Segment);
	}
}

TEST_F(HQTest, IdsStayInTheirSegment)
{
	const TSharedRef<FHVHQClient> Client = MakeClient();
	// Put in the path unencoded, this would climb from players/u1 to live/u2 and turn the rest
	// into a query. Encoded, the slashes, dots and question mark stay part of one key.
	const FString Hostile = TEXT("u1/../../live/u2?x=1");
	const TSharedRef<FCallOutcome> Put =
		DbPut(*Client, TEXT("players/") + FHVHQClient::PathSegment(Hostile) + TEXT("/news/n1"), JsonObject(TEXT("{\"a\":1}")));
	Finish({Put});
	const TSharedRef<FCallOutcome> Dots = DbGet(*Client, TEXT("raids/") + FHVHQClient::PathSegment(TEXT("..")));
	Finish({Dots});
	EXPECT_TRUE(Put->bOk);
	EXPECT_TRUE(Dots->bOk);
	// The place is given as a list of keys, since the id contains slashes that a path string would
	// split at.
	EXPECT_EQ(Text(Server.DbValueAt({TEXT("players"), Hostile, TEXT("news"), TEXT("n1")})).ToUtf8(), "{\"a\":1}");
	EXPECT_EQ(Server.DbValue(TEXT("live"))->Type, EJson::Null);
	const TArray<FFakeHQRequest> Db = Server.Requests(EFakeHQRoute::Database);
	ASSERT_EQ(Db.Num(), 2);
	EXPECT_EQ(Db[1].Keys.Num(), 2);
	EXPECT_EQ(Db[1].Keys.Last().ToUtf8(), "..");
}

TEST_F(HQTest, MalformedDbPathsAreRefusedWithoutARequest)
{
	const TSharedRef<FHVHQClient> Client = MakeClient();
	// Empty segments (from an empty path or a leading, trailing or doubled slash), dot segments,
	// and characters that would end the path or need encoding. Ids from outside have to go through
	// PathSegment before they are joined into a path.
	const TCHAR* const Paths[] = {
		TEXT(""),
		TEXT("live/"),
		TEXT("/live"),
		TEXT("raids//log"),
		TEXT("raids/../live"),
		TEXT("raids/./r1"),
		TEXT("raids/r1?x=1"),
		TEXT("raids/r 1"),
		TEXT("raids/r1#x"),
	};
	for (const TCHAR* Path : Paths)
	{
		const TSharedRef<FCallOutcome> Get = DbGet(*Client, Path);
		const TSharedRef<FCallOutcome> Put = DbPut(*Client, Path, MakeShared<FJsonObject>());
		// Answered later, never inside the call.
		EXPECT_EQ(Get->Calls + Put->Calls, 0);
		Finish({Get, Put});
		EXPECT_FALSE(Get->bOk) << FString(Path).ToUtf8();
		EXPECT_FALSE(Put->bOk) << FString(Path).ToUtf8();
	}
	// No sign-in either: this client had no token yet, and a refused path does not make it fetch
	// one.
	EXPECT_EQ(Server.Requests().Num(), 0);
}

TEST_F(HQTest, AnAnswerStillArrivesWhenTheClientIsGone)
{
	TSharedPtr<FHVHQClient> Client = MakeClient();
	Finish({Call(*Client, TEXT("profile"))}); // signed in
	const TSharedRef<FCallOutcome> Late = Call(*Client, TEXT("profile"));
	// The request no longer waits for a token here, because the earlier call signed the client in.
	// Its callback therefore does not depend on the client object.
	Client.Reset();
	Finish({Late});
	EXPECT_EQ(Late->Calls, 1);

	// Requests still waiting for a token go with the client, unanswered.
	Client = MakeClient();
	const TSharedRef<FCallOutcome> Waiting = Call(*Client, TEXT("profile"));
	Client.Reset();
	// A fixed number of frames, as no outcome is expected that Finish could wait for.
	PumpFrames(50);
	EXPECT_EQ(Waiting->Calls, 0);
}

TEST_F(HQTest, WithoutSettingsEveryRequestFailsAtOnceAndOffline)
{
	const FHVHQSettings Full = Server.Settings();
	// Pointers to members let the loop blank one setting per round while the other four stay
	// filled, so each is shown to be needed by itself.
	FString FHVHQSettings::*const Fields[] = {&FHVHQSettings::IdentityBase, &FHVHQSettings::SecureTokenBase,
		&FHVHQSettings::FunctionsBase, &FHVHQSettings::DatabaseBase, &FHVHQSettings::WebApiKey};
	for (FString FHVHQSettings::*Field : Fields)
	{
		FHVHQSettings Settings = Full;
		(Settings.*Field).Empty();
		EXPECT_FALSE(Settings.IsConfigured());
		const TSharedRef<FHVHQClient> Client = MakeShared<FHVHQClient>(Settings);
		Client->LoadAccount();
		const TSharedRef<FCallOutcome> C = Call(*Client, TEXT("profile"));
		const TSharedRef<FCallOutcome> G = DbGet(*Client, TEXT("live/u1"));
		const TSharedRef<FCallOutcome> P = DbPut(*Client, TEXT("live/u1"), MakeShared<FJsonObject>());
		// At once still means after the call returns: 0 callbacks here, 3 after one pumped frame,
		// one for each request.
		EXPECT_EQ(C->Calls + G->Calls + P->Calls, 0);
		PumpFrames(1);
		EXPECT_EQ(C->Calls + G->Calls + P->Calls, 3);
		EXPECT_EQ(C->Error.ToUtf8(), "Can't reach HQ");
		EXPECT_FALSE(G->bOk);
		EXPECT_FALSE(P->bOk);
	}
	EXPECT_EQ(Server.Requests().Num(), 0);
	EXPECT_TRUE(Full.IsConfigured());
}

TEST(HQSettings, ComeFromTheHQIni)
{
	GConfig->LoadFromString(TEXT("DefaultHQ.ini"),
		TEXT("[HQ]\nIdentityBase=https://id.test\nSecureTokenBase=https://st.test\n"
			 "FunctionsBase=https://fn.test\nDatabaseBase=https://db.test\nWebApiKey=k1\n"));
	const FHVHQSettings Settings = FHVHQSettings::FromConfig();
	EXPECT_EQ(Settings.IdentityBase.ToUtf8(), "https://id.test");
	EXPECT_EQ(Settings.SecureTokenBase.ToUtf8(), "https://st.test");
	EXPECT_EQ(Settings.FunctionsBase.ToUtf8(), "https://fn.test");
	EXPECT_EQ(Settings.DatabaseBase.ToUtf8(), "https://db.test");
	EXPECT_EQ(Settings.WebApiKey.ToUtf8(), "k1");
	// Not in the text loaded above, so this is the default.
	EXPECT_EQ(Settings.RequestTimeout, 20.0f);
	EXPECT_TRUE(Settings.IsConfigured());

	// The shipped file leaves HQ unconfigured: the game plays offline.
	GConfig->Reset();
	EXPECT_FALSE(FHVHQSettings::FromConfig().IsConfigured());
	// GConfig is shared by the whole process, so the reset keeps what this test loaded from
	// reaching a later one. The checks above are EXPECTs, so a failed one does not skip it.
	GConfig->Reset();
}
