/*
 * Answers HTTP requests from state held in memory. Classify turns a path into a route with a name
 * or keys, Answer records the request and applies a scripted reply, and Serve does the usual work
 * on the token maps, the function table and the JSON tree. Tokens tie the routes together:
 * sign-ins and refresh grants issue id tokens, which function calls and database requests then
 * look up. One mutex guards this state. The helpers below Serve expect it to be held, the public
 * methods that touch the state take it first, and function handlers run with it released.
 */
#include "Support/FakeHQServer.h"

#include <cmath>
#include <mutex>

const TCHAR* const FFakeHQServer::WebApiKey = TEXT("test-web-api-key");

namespace
{
// The identity and secure-token services' errors: the status again as
// "code", the reason in "message" and once more in "errors".
FTestHttpReply ServiceError(int32 Code, const FString& Message, const TCHAR* Reason = TEXT("invalid"))
{
	// Message and Reason go into the JSON unescaped, so they must hold no quotes or backslashes.
	return FTestHttpReply::Text(Code,
		FString::Printf(TEXT("{\"error\":{\"code\":%d,\"message\":\"%s\",\"errors\":[{\"message\":\"%s\","
							 "\"domain\":\"global\",\"reason\":\"%s\"}]}}"),
			Code, *Message, *Message, Reason));
}

// A callable function's refusal: a message and the status name.
FTestHttpReply CallableError(int32 Status, const TCHAR* Message, const TCHAR* StatusName)
{
	// The HTTP status and the status name are separate arguments, so the caller has to pass a
	// matching pair, such as 401 with UNAUTHENTICATED.
	return FTestHttpReply::Text(
		Status, FString::Printf(TEXT("{\"error\":{\"message\":\"%s\",\"status\":\"%s\"}}"), Message, StatusName));
}

// What the hosting answers for an address with nothing behind it: a page,
// not a JSON answer.
FTestHttpReply NotFoundPage()
{
	FTestHttpReply Reply = FTestHttpReply::Text(
		404, TEXT("<html><head><title>404 Page not found</title></head><body>Page not found</body></html>"));
	// Set after Text has built the reply, so the header says HTML whatever Text put there.
	Reply.ContentType = "text/html; charset=utf-8";
	return Reply;
}

// A callable request has a JSON content type (parameters such as a charset
// allowed) and a JSON object body holding "data" and nothing else.
bool IsCallableRequest(const FTestHttpRequest& Http, TSharedPtr<FJsonValue>& OutData)
{
	FString Type = Http.Header(TEXT("Content-Type"));
	int32 Semicolon = INDEX_NONE;
	if (Type.FindChar(TEXT(';'), Semicolon))
	{
		// "application/json; charset=utf-8" is cut at index 16, which leaves "application/json"
		// for the comparison below.
		Type.LeftInline(Semicolon);
	}
	const TSharedPtr<FJsonObject> Body = ParseJsonObject(Http.Body);
	if (Http.Method != TEXT("POST") || !Type.TrimStartAndEnd().Equals(TEXT("application/json"), ESearchCase::IgnoreCase) ||
		!Body || Body->Values.Num() != 1)
	{
		return false;
	}
	// The name is compared with its case, so {"Data":1} passes the count of one member and is
	// still refused.
	for (const auto& Field : Body->Values)
	{
		if (Field.Key.Equals(TEXT("data"), ESearchCase::CaseSensitive))
		{
			OutData = Field.Value;
		}
	}
	// The result rests on OutData alone, so the caller must pass an empty pointer; a value left in
	// it would pass for "data".
	return OutData.IsValid();
}

// Drops empty parts and decodes nothing: "/raids//r1/" gives "raids" and "r1". A path with no
// parts gives no keys, which Find and Store take as the root.
TArray<FString> SplitKeys(const FString& Path)
{
	TArray<FString> Keys;
	Path.ParseIntoArray(Keys, TEXT("/"));
	return Keys;
}

// Whether the query string names a parameter (its value may be empty).
bool HasParam(const FTestHttpRequest& Http, const TCHAR* Name)
{
	TArray<FString> Pairs;
	Http.Query.ParseIntoArray(Pairs, TEXT("&"));
	for (const FString& Pair : Pairs)
	{
		FString Key = Pair;
		int32 Equals = INDEX_NONE;
		if (Pair.FindChar(TEXT('='), Equals))
		{
			Key = Pair.Left(Equals);
		}
		// Decoding comes after the split at "&" and "=", so an encoded "&" or "=" stays inside its
		// name. A pair without "=" counts as a name with an empty value.
		if (TestUrlDecode(Key, true).Equals(Name, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

// A key read as the database reads keys when it orders by them: an optional
// minus, digits (leading zeros allowed) and a value within 32 bits.
TOptional<int64> IntegerKey(const FString& Key)
{
	const int32 Start = Key.StartsWith(TEXT("-"), ESearchCase::CaseSensitive) ? 1 : 0;
	int32 Zeros = 0;
	while (Start + Zeros < Key.Len() && Key[Start + Zeros] == TEXT('0'))
	{
		++Zeros;
	}
	const int32 Digits = Key.Len() - Start;
	const int32 Significant = Digits - Zeros;
	// Ten significant digits are enough for 2147483647 and keep Value far from overflowing 64
	// bits. Leading zeros don't count: "007" has three digits, one of them significant. A lone "-"
	// has no digits and is refused.
	if (Digits < 1 || Significant > 10)
	{
		return {};
	}
	int64 Value = 0;
	for (int32 i = Start; i < Key.Len(); ++i)
	{
		if (Key[i] < TEXT('0') || Key[i] > TEXT('9'))
		{
			return {};
		}
		Value = Value * 10 + (Key[i] - TEXT('0'));
	}
	Value = Start ? -Value : Value;
	// "2147483648" has ten digits and gets this far, but lies one above the range, so it sorts as
	// text; "-2147483648" is still an integer key.
	if (Value < -2147483648ll || Value > 2147483647ll)
	{
		return {};
	}
	return Value;
}

// The database's key order: keys that read as 32-bit integers first, by
// value (the shorter text first when equal), then the others by their text.
int32 CompareKeys(const FString& A, const FString& B)
{
	// By these rules "2" comes before "10", "1" before "01" (lengths 1 and 2, so -1), and "10"
	// before "a". QueryRead uses this both to cut and to sort, so its ranges agree with its order.
	const TOptional<int64> IntA = IntegerKey(A);
	const TOptional<int64> IntB = IntegerKey(B);
	if (IntA && IntB)
	{
		if (*IntA != *IntB)
		{
			return *IntA < *IntB ? -1 : 1;
		}
		return A.Len() - B.Len();
	}
	if (IntA || IntB)
	{
		return IntA ? -1 : 1;
	}
	return A.Compare(B, ESearchCase::CaseSensitive);
}

FTestHttpReply QueryError(const FString& Message)
{
	// Built as a JSON object so that quotes inside Message are escaped; the index message in
	// QueryRead contains some.
	const TSharedRef<FJsonObject> Out = MakeShared<FJsonObject>();
	Out->SetStringField(TEXT("error"), Message);
	return FTestHttpReply::Text(400, JsonObjectToText(Out));
}

// A read with a query: the children of the node, ordered by key and cut by
// startAt, endAt, equalTo, limitToFirst or limitToLast, as the database
// does. Only the key order needs no index; ordering by anything else is
// refused as the database refuses an order without an index rule. The
// database promises no order of the members in its JSON answer: this one
// writes them in descending key order, so callers that forget to sort show.
FTestHttpReply QueryRead(const TSharedPtr<FJsonValue>& Node, const FTestHttpRequest& Http, const FString& Path)
{
	// The order matters: entries 0 to 2 line up with Bounds below and entries 3 and 4 with Limits.
	static const TCHAR* const Filters[] = {
		TEXT("startAt"), TEXT("endAt"), TEXT("equalTo"), TEXT("limitToFirst"), TEXT("limitToLast")};
	if (!HasParam(Http, TEXT("orderBy")))
	{
		for (const TCHAR* Filter : Filters)
		{
			if (HasParam(Http, Filter))
			{
				return QueryError(TEXT("orderBy must be defined when other query parameters are defined"));
			}
		}
		return FTestHttpReply::Text(200, JsonValueToText(Node));
	}
	// The parameter is itself JSON, so the quotes belong to it: "$key" in quotes reads as a
	// string, while the bare word is not JSON and is refused.
	const TSharedPtr<FJsonValue> OrderBy = JsonValueFromText(Http.Param(TEXT("orderBy")));
	FString Order;
	if (!OrderBy || !OrderBy->TryGetString(Order))
	{
		return QueryError(TEXT("orderBy must be a valid JSON encoded path"));
	}
	if (!Order.Equals(TEXT("$key"), ESearchCase::CaseSensitive))
	{
		return QueryError(FString::Printf(
			TEXT("Index not defined, add \".indexOn\": \"%s\", for path \"/%s\", to the rules"), *Order, *Path));
	}
	// By index: startAt, endAt, equalTo. An unset entry means no cut on that side, which differs
	// from a bound given as an empty string.
	TOptional<FString> Bounds[3];
	for (int32 i = 0; i < 3; ++i)
	{
		if (!HasParam(Http, Filters[i]))
		{
			continue;
		}
		const TSharedPtr<FJsonValue> Bound = JsonValueFromText(Http.Param(Filters[i]));
		FString Text;
		if (!Bound || !Bound->TryGetString(Text))
		{
			return QueryError(TEXT("Ordering by key requires the bounds to be strings"));
		}
		Bounds[i] = Text;
	}
	if (Bounds[2] && (Bounds[0] || Bounds[1]))
	{
		return QueryError(TEXT("equalTo cannot be specified in addition to startAt or endAt"));
	}
	TOptional<int32> Limits[2];
	for (int32 i = 0; i < 2; ++i)
	{
		if (!HasParam(Http, Filters[3 + i]))
		{
			continue;
		}
		const TSharedPtr<FJsonValue> Limit = JsonValueFromText(Http.Param(Filters[3 + i]));
		double Number = -1.0;
		// The range is checked before the cast below, so the number fits an int32. 2.5 fails the
		// floor comparison. Number starts at -1, outside the range.
		if (!Limit || !Limit->TryGetNumber(Number) || !(Number >= 0.0 && Number <= 2147483647.0) ||
			Number != std::floor(Number))
		{
			return QueryError(FString::Printf(TEXT("%s must be a positive integer"), Filters[3 + i]));
		}
		Limits[i] = int32(Number);
	}
	if (Limits[0] && Limits[1])
	{
		return QueryError(TEXT("Only one of limitToFirst and limitToLast may be specified"));
	}

	// The query is fully checked before the node is looked at, so a malformed one gets its 400
	// even where nothing is stored. A node that is missing or not an object has no children and
	// answers null.
	const TSharedPtr<FJsonObject> Object = Node ? Node->AsObject() : nullptr;
	if (!Object || Node->Type != EJson::Object)
	{
		return FTestHttpReply::Text(200, TEXT("null"));
	}
	TArray<FString> Keys;
	for (const auto& Member : Object->Values)
	{
		const FString& Key = Member.Key;
		// Bounds are inclusive and follow the key order: startAt "2" keeps "10" and "a" but drops
		// "1". equalTo "1" does not match "01", because their lengths differ.
		const bool bIn = (!Bounds[0] || CompareKeys(Key, *Bounds[0]) >= 0) &&
			(!Bounds[1] || CompareKeys(Key, *Bounds[1]) <= 0) && (!Bounds[2] || CompareKeys(Key, *Bounds[2]) == 0);
		if (bIn)
		{
			Keys.Add(Key);
		}
	}
	Keys.StableSort([](const FString& A, const FString& B) { return CompareKeys(A, B) < 0; });
	if (Limits[0] && Keys.Num() > *Limits[0])
	{
		Keys.SetNum(*Limits[0]);
	}
	if (Limits[1] && Keys.Num() > *Limits[1])
	{
		// Drops from the front so the last keys stay in order: with five keys and a limit of 2,
		// three are removed and the fourth and fifth remain.
		Keys.RemoveAt(0, Keys.Num() - *Limits[1]);
	}
	if (Keys.IsEmpty())
	{
		// An object whose children were all cut answers {}, unlike the null of a node without
		// children above.
		return FTestHttpReply::Text(200, TEXT("{}"));
	}
	const TSharedRef<FJsonObject> Out = MakeShared<FJsonObject>();
	for (int32 i = Keys.Num() - 1; i >= 0; --i)
	{
		// The keys were collected from this same object and the caller holds the lock throughout,
		// so the lookup finds each of them.
		Out->SetField(Keys[i], Object->Values.FindChecked(Keys[i]));
	}
	return FTestHttpReply::Text(200, JsonValueToText(MakeShared<FJsonValueObject>(Out)));
}
}

// The server's whole state and the code that serves from it. It lives on the heap at a fixed
// address, which the HTTP callback keeps as a raw pointer.
struct FFakeHQServer::FImpl
{
	// A reply and how many more requests it covers. A used-up entry stays in its map with Times at
	// 0 and is then ignored.
	struct FScripted
	{
		FTestHttpReply Reply;
		int32 Times = 0;
	};

	// Not recursive: code that already holds it must call helpers that don't lock, and must
	// release it before calling Serve or a handler.
	mutable std::mutex Lock;
	// Shared by all prefixes, so no number repeats: the first sign-up on a fresh server gives
	// uid-1, rt-2 and id-3.
	int32 Counter = 0;
	FString ExpiresIn = TEXT("3600");
	TMap<FString, FString> RefreshTokens; // refresh token -> uid
	TMap<FString, FString> IdTokens;      // id token -> uid
	TMap<FString, FString> CustomTokens;  // custom token -> uid
	TMap<FString, FFunction> Functions;
	TMap<int32, FScripted> Scripted;
	TMap<int32, FScripted> AfterServing;
	// Never null; Store puts an empty object here when the whole tree is cleared.
	TSharedPtr<FJsonObject> Root = MakeShared<FJsonObject>();
	TArray<FFakeHQRequest> Requests;
	TUniquePtr<FTestHttpServer> Http;

	FString NextId(const TCHAR* Prefix) { return FString::Printf(TEXT("%s-%d"), Prefix, ++Counter); }

	// Issued tokens are never removed, so older ones keep working after a refresh. ExpiresIn is
	// only reported to the client and ends nothing here.
	FString IssueIdToken(const FString& Uid)
	{
		const FString Token = NextId(TEXT("id"));
		IdTokens.Add(Token, Uid);
		return Token;
	}

	// An empty result means the token is not valid, and callers test just that.
	FString UidOfIdToken(const FString& Token) const
	{
		const FString* Uid = IdTokens.Find(Token);
		return Uid && !Token.IsEmpty() ? *Uid : FString();
	}

	// Uses no shared state, so it runs before the lock is taken. A path that matches nothing keeps
	// the default route, Unknown, and ends as the 404 page.
	static FFakeHQRequest Classify(const FTestHttpRequest& Http)
	{
		FFakeHQRequest R;
		R.Http = Http;
		const FString& Path = Http.Path;
		if (Path.Equals(TEXT("/identity/v1/accounts:signUp"), ESearchCase::CaseSensitive))
		{
			R.Route = EFakeHQRoute::SignUp;
		}
		else if (Path.Equals(TEXT("/identity/v1/accounts:signInWithCustomToken"), ESearchCase::CaseSensitive))
		{
			R.Route = EFakeHQRoute::CustomTokenSignIn;
		}
		else if (Path.Equals(TEXT("/securetoken/v1/token"), ESearchCase::CaseSensitive))
		{
			R.Route = EFakeHQRoute::RefreshGrant;
		}
		else if (Path.StartsWith(TEXT("/functions/"), ESearchCase::CaseSensitive))
		{
			R.Route = EFakeHQRoute::Function;
			// 11 is the length of "/functions/".
			R.Name = TestUrlDecode(Path.RightChop(11), false);
		}
		else if (Path.StartsWith(TEXT("/db/"), ESearchCase::CaseSensitive) &&
			Path.EndsWith(TEXT(".json"), ESearchCase::CaseSensitive))
		{
			R.Route = EFakeHQRoute::Database;
			TArray<FString> Raw;
			// Cuts "/db/" (4) in front and ".json" (5) behind, 9 in all: "/db/raids/r1.json" has
			// 17 characters and leaves the 8 of "raids/r1".
			Path.Mid(4, Path.Len() - 9).ParseIntoArray(Raw, TEXT("/"), false);
			for (const FString& Segment : Raw)
			{
				// Decoded only after the split, so "a%2Fb" stays one key, "a/b". The joined Name
				// loses that difference, which is why reads and writes go by Keys.
				R.Keys.Add(TestUrlDecode(Segment, false));
			}
			R.Name = FString::Join(R.Keys, TEXT("/"));
		}
		return R;
	}

	// Returns a JSON null value, not a null pointer, where a key is missing. No keys gives the
	// whole tree. Objects in the result are shared with the tree, not copied.
	TSharedPtr<FJsonValue> Find(const TArray<FString>& Keys) const
	{
		TSharedPtr<FJsonValue> At = MakeShared<FJsonValueObject>(Root);
		for (const FString& Key : Keys)
		{
			const TSharedPtr<FJsonObject> Object = At->AsObject();
			At = Object ? Object->TryGetField(Key) : nullptr;
			if (!At)
			{
				return MakeShared<FJsonValueNull>();
			}
		}
		return At;
	}

	// Writes Value at Keys; null or an empty object removes the node and any
	// parents it leaves empty, as the database does.
	void Store(const TArray<FString>& Keys, const TSharedPtr<FJsonValue>& Value)
	{
		const bool bRemove = !Value || Value->IsNull() || (Value->Type == EJson::Object && Value->AsObject()->Values.IsEmpty());
		if (Keys.IsEmpty())
		{
			// The root has to stay an object, so null or a plain value written there leaves an
			// empty tree.
			Root = !bRemove && Value->Type == EJson::Object ? Value->AsObject() : MakeShared<FJsonObject>();
			return;
		}
		// Chain[0] is the root and Chain[i] the object under Keys[i - 1]. For raids/r1/status it
		// ends up as the root, raids and r1.
		TArray<TSharedPtr<FJsonObject>> Chain{Root};
		for (int32 i = 0; i + 1 < Keys.Num(); ++i)
		{
			TSharedPtr<FJsonValue> Child = Chain.Last()->TryGetField(Keys[i]);
			TSharedPtr<FJsonObject> Next = Child ? Child->AsObject() : nullptr;
			if (!Next)
			{
				// Removing something below a missing parent has nothing to do, and must not create
				// that parent.
				if (bRemove)
				{
					return;
				}
				Next = MakeShared<FJsonObject>();
				Chain.Last()->SetObjectField(Keys[i], Next);
			}
			Chain.Add(Next);
		}
		if (!bRemove)
		{
			Chain.Last()->SetField(Keys.Last(), Value);
			return;
		}
		Chain.Last()->RemoveField(Keys.Last());
		// Climbs from the deepest parent and stops at the first that still has members. If status
		// was all that raids/r1 held, r1 is removed from raids, then raids from the root; i > 0
		// spares the root itself.
		for (int32 i = Chain.Num() - 1; i > 0 && Chain[i]->Values.IsEmpty(); --i)
		{
			Chain[i - 1]->RemoveField(Keys[i - 1]);
		}
	}

	// Every request is recorded first, so scripted and refused ones are listed too. A script from
	// ReplyNext wins over one from ServeThenReplyNext, whose count then stays as it was.
	FTestHttpReply Answer(const FFakeHQRequest& R)
	{
		TOptional<FTestHttpReply> After;
		{
			std::lock_guard<std::mutex> Guard(Lock);
			Requests.Add(R);
			if (FScripted* Script = Scripted.Find(static_cast<int32>(R.Route)); Script && Script->Times > 0)
			{
				--Script->Times;
				return Script->Reply;
			}
			if (FScripted* Script = AfterServing.Find(static_cast<int32>(R.Route)); Script && Script->Times > 0)
			{
				--Script->Times;
				After = Script->Reply;
			}
		}
		// Runs outside the block above because Serve takes the same mutex. Its effects remain even
		// when After replaces its answer.
		FTestHttpReply Usual = Serve(R);
		return After ? After.GetValue() : Usual;
	}

	FTestHttpReply Serve(const FFakeHQRequest& R)
	{
		// A unique_lock, since the function branch has to release it before the end of the scope.
		std::unique_lock<std::mutex> Guard(Lock);
		const FTestHttpRequest& Http = R.Http;
		switch (R.Route)
		{
		case EFakeHQRoute::SignUp:
		case EFakeHQRoute::CustomTokenSignIn:
		case EFakeHQRoute::RefreshGrant:
			if (Http.Method != TEXT("POST"))
			{
				return NotFoundPage();
			}
			// A missing key fails like a wrong one, before the body is read.
			if (!Http.Param(TEXT("key")).Equals(WebApiKey, ESearchCase::CaseSensitive))
			{
				return ServiceError(400, TEXT("API key not valid. Please pass a valid API key."), TEXT("badRequest"));
			}
			return R.Route == EFakeHQRoute::RefreshGrant ? Grant(Http) : SignIn(R.Route, Http);
		case EFakeHQRoute::Function:
		{
			// Only deployed functions exist; any other name is an empty address.
			const FFunction* Handler = Functions.Find(R.Name);
			if (!Handler)
			{
				return NotFoundPage();
			}
			TSharedPtr<FJsonValue> Data;
			if (!IsCallableRequest(Http, Data))
			{
				return CallableError(400, TEXT("Bad Request"), TEXT("INVALID_ARGUMENT"));
			}
			// No token makes an unauthenticated call, which the function may
			// serve; only a token that is given and not valid is refused.
			FString Uid;
			if (const FString* Authorization = Http.Headers.Find(TEXT("Authorization")))
			{
				if (Authorization->StartsWith(TEXT("Bearer "), ESearchCase::IgnoreCase))
				{
					// 7 is the length of "Bearer ". A header with another scheme leaves Uid empty
					// and is refused below as well.
					Uid = UidOfIdToken(Authorization->RightChop(7));
				}
				if (Uid.IsEmpty())
				{
					return CallableError(401, TEXT("Unauthenticated"), TEXT("UNAUTHENTICATED"));
				}
			}
			// The handler may call back into the server: run it unlocked.
			const FFunction Run = *Handler;
			// The handler and its arguments are copied while the lock is held: Handler points into
			// Functions, and a SetFunction during the call could replace or move that entry.
			const FFakeHQCall Call{R.Name, Uid, Data};
			Guard.unlock();
			return Run(Call);
		}
		case EFakeHQRoute::Database:
		{
			// The uid only has to exist; it is not compared with the path, so one valid token
			// reaches the whole tree.
			if (UidOfIdToken(Http.Param(TEXT("auth"))).IsEmpty())
			{
				return FTestHttpReply::Text(401, TEXT("{\"error\":\"Permission denied\"}"));
			}
			if (Http.Method == TEXT("GET"))
			{
				// The lock is held until the answer is text, so no write can change the shared
				// objects while they are read.
				return QueryRead(Find(R.Keys), Http, R.Name);
			}
			if (Http.Method == TEXT("PUT"))
			{
				// Any single JSON value will do, including a plain string or null, which Store
				// treats as a removal. An empty body holds no value and gets the 400.
				const TSharedPtr<FJsonValue> Value = JsonValueFromText(Http.Body);
				if (!Value)
				{
					return FTestHttpReply::Text(400, TEXT("{\"error\":\"Invalid data; couldn't parse JSON object.\"}"));
				}
				Store(R.Keys, Value);
				return FTestHttpReply::Text(200, Http.Body);
			}
			return FTestHttpReply::Text(405, TEXT("{\"error\":\"Method not allowed\"}"));
		}
		case EFakeHQRoute::Unknown:
			break;
		}
		return NotFoundPage();
	}

	// Called by Serve with the lock held, for both kinds of sign-in; they differ in where the uid
	// comes from and in localId.
	FTestHttpReply SignIn(EFakeHQRoute Route, const FTestHttpRequest& Http)
	{
		const TSharedPtr<FJsonObject> Body = ParseJsonObject(Http.Body);
		bool bSecure = false;
		if (!Body)
		{
			return ServiceError(400, TEXT("Invalid JSON payload received."), TEXT("badRequest"));
		}
		// The client relies on the tokens coming back, so the fake insists on
		// being asked for them.
		if (!Body->TryGetBoolField(TEXT("returnSecureToken"), bSecure) || !bSecure)
		{
			return ServiceError(400, TEXT("INVALID_ARGUMENT"));
		}
		FString Uid;
		if (Route == EFakeHQRoute::SignUp)
		{
			Uid = NextId(TEXT("uid"));
		}
		else
		{
			FString Token;
			if (!Body->TryGetStringField(TEXT("token"), Token) || Token.IsEmpty())
			{
				return ServiceError(400, TEXT("MISSING_CUSTOM_TOKEN"));
			}
			// The token stays in the map, so it can sign in more than once, with the same uid each
			// time.
			const FString* Known = CustomTokens.Find(Token);
			if (!Known)
			{
				return ServiceError(400, TEXT("INVALID_CUSTOM_TOKEN"));
			}
			Uid = *Known;
		}
		const FString Refresh = NextId(TEXT("rt"));
		RefreshTokens.Add(Refresh, Uid);
		const TSharedRef<FJsonObject> Out = MakeShared<FJsonObject>();
		Out->SetStringField(TEXT("idToken"), IssueIdToken(Uid));
		Out->SetStringField(TEXT("refreshToken"), Refresh);
		Out->SetStringField(TEXT("expiresIn"), ExpiresIn);
		if (Route == EFakeHQRoute::SignUp)
		{
			Out->SetStringField(TEXT("localId"), Uid);
		}
		return FTestHttpReply::Text(200, JsonObjectToText(Out));
	}

	FTestHttpReply Grant(const FTestHttpRequest& Http)
	{
		// The form body reads like a query; under another content type the
		// service finds no fields at all.
		FTestHttpRequest Form;
		if (Http.Header(TEXT("Content-Type")).StartsWith(TEXT("application/x-www-form-urlencoded")))
		{
			Form.Query = Http.Body;
		}
		const FString GrantType = Form.Param(TEXT("grant_type"));
		const FString Refresh = Form.Param(TEXT("refresh_token"));
		// Uid points into RefreshTokens. It stays valid to the end because issuing an id token
		// adds to IdTokens only. The checks below choose the error before it is used.
		const FString* Uid = RefreshTokens.Find(Refresh);
		if (GrantType.IsEmpty())
		{
			return ServiceError(400, TEXT("MISSING_GRANT_TYPE"));
		}
		if (!GrantType.Equals(TEXT("refresh_token"), ESearchCase::CaseSensitive))
		{
			return ServiceError(400, TEXT("INVALID_GRANT_TYPE"));
		}
		if (Refresh.IsEmpty())
		{
			return ServiceError(400, TEXT("MISSING_REFRESH_TOKEN"));
		}
		if (!Uid)
		{
			return ServiceError(400, TEXT("INVALID_REFRESH_TOKEN"));
		}
		const TSharedRef<FJsonObject> Out = MakeShared<FJsonObject>();
		Out->SetStringField(TEXT("id_token"), IssueIdToken(*Uid));
		// The same refresh token goes back and remains accepted; a grant replaces only the id
		// token.
		Out->SetStringField(TEXT("refresh_token"), Refresh);
		Out->SetStringField(TEXT("user_id"), *Uid);
		Out->SetStringField(TEXT("expires_in"), ExpiresIn);
		Out->SetStringField(TEXT("token_type"), TEXT("Bearer"));
		return FTestHttpReply::Text(200, JsonObjectToText(Out));
	}
};

FFakeHQServer::FFakeHQServer() : Impl(MakeUnique<FImpl>())
{
	// The state is complete before the server that uses it is created, and the destructor takes
	// the server down first, so the callback never sees a missing FImpl.
	FImpl* Raw = Impl.Get();
	Impl->Http = MakeUnique<FTestHttpServer>([Raw](const FTestHttpRequest& Http)
		{ return Raw->Answer(FImpl::Classify(Http)); });
}

FFakeHQServer::~FFakeHQServer()
{
	// Stop serving before the state the handlers use goes away.
	Impl->Http.Reset();
}

FHVHQSettings FFakeHQServer::Settings(float Timeout) const
{
	FHVHQSettings S;
	// These prefixes must match the paths in Classify: a client adding "/v1/accounts:signUp" to
	// this base reaches the sign-up route. No lock is needed, as Http changes only in the
	// constructor and destructor.
	S.IdentityBase = Impl->Http->Url(TEXT("/identity"));
	S.SecureTokenBase = Impl->Http->Url(TEXT("/securetoken"));
	S.FunctionsBase = Impl->Http->Url(TEXT("/functions"));
	S.DatabaseBase = Impl->Http->Url(TEXT("/db"));
	S.WebApiKey = WebApiKey;
	S.RequestTimeout = Timeout;
	return S;
}

void FFakeHQServer::SetExpiresIn(const FString& Seconds)
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	// Applies to answers built from now on, and goes out as a JSON string exactly as given.
	Impl->ExpiresIn = Seconds;
}

FString FFakeHQServer::AddAccount(const FString& Uid, const FString& RefreshToken)
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	const FString Token = RefreshToken.IsEmpty() ? Impl->NextId(TEXT("rt")) : RefreshToken;
	// Adding a token that is already known moves it to the new uid.
	Impl->RefreshTokens.Add(Token, Uid);
	return Token;
}

FString FFakeHQServer::MakeCustomToken(const FString& Uid)
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	const FString Token = Impl->NextId(TEXT("ct"));
	Impl->CustomTokens.Add(Token, Uid);
	return Token;
}

void FFakeHQServer::AddIdToken(const FString& Token, const FString& Uid)
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	Impl->IdTokens.Add(Token, Uid);
}

void FFakeHQServer::SetFunction(const FString& Name, FFunction Handler)
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	// Setting a name again replaces its handler; a call already running keeps its own copy.
	Impl->Functions.Add(Name, MoveTemp(Handler));
}

FTestHttpReply FFakeHQServer::Result(const FString& ResultJson)
{
	// ResultJson is inserted as it is and must be valid JSON: null gives {"result":null}.
	return FTestHttpReply::Text(200, TEXT("{\"result\":") + ResultJson + TEXT("}"));
}

void FFakeHQServer::ReplyNext(EFakeHQRoute Route, FTestHttpReply Reply, int32 Times)
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	// Scripts don't queue: a second call for the same route replaces the first along with its
	// remaining count, and Times 0 cancels it.
	Impl->Scripted.Add(static_cast<int32>(Route), FImpl::FScripted{MoveTemp(Reply), Times});
}

void FFakeHQServer::ServeThenReplyNext(EFakeHQRoute Route, FTestHttpReply Reply, int32 Times)
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	// Kept apart from Scripted, so a route can have both: the ReplyNext replies are used up first,
	// then these.
	Impl->AfterServing.Add(static_cast<int32>(Route), FImpl::FScripted{MoveTemp(Reply), Times});
}

TSharedPtr<FJsonValue> FFakeHQServer::DbValue(const FString& Path) const
{
	// Splits at each "/", so a key that itself contains one can only be reached through DbValueAt.
	return DbValueAt(SplitKeys(Path));
}

TSharedPtr<FJsonValue> FFakeHQServer::DbValueAt(const TArray<FString>& Keys) const
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	return Impl->Find(Keys);
}

void FFakeHQServer::SetDbValue(const FString& Path, const TSharedPtr<FJsonValue>& Value)
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	// Follows the rules of a PUT without needing a token: a null pointer, JSON null or an empty
	// object removes the node.
	Impl->Store(SplitKeys(Path), Value);
}

TArray<FFakeHQRequest> FFakeHQServer::Requests() const
{
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	// Returns a copy, so the caller's list doesn't grow while requests keep arriving.
	return Impl->Requests;
}

TArray<FFakeHQRequest> FFakeHQServer::Requests(EFakeHQRoute Route) const
{
	// Filters the copy, in the order received. It takes no lock itself, because the call here does
	// and the mutex can't be taken twice.
	TArray<FFakeHQRequest> Out = Requests();
	Out.RemoveAll([Route](const FFakeHQRequest& R) { return R.Route != Route; });
	return Out;
}

FString JsonValueToText(const TSharedPtr<FJsonValue>& Value)
{
	FString Text;
	// The value is written as the only element of an array, so plain values work too, and the
	// brackets are cut off: "[null]" has 6 characters and the 4 from index 1 are "null". The
	// condensed policy adds no spaces or line breaks around it.
	FJsonSerializer::Serialize(TArray<TSharedPtr<FJsonValue>>{Value},
		TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text));
	return Text.Mid(1, Text.Len() - 2);
}

TSharedPtr<FJsonValue> JsonValueFromText(const FString& Text)
{
	TArray<TSharedPtr<FJsonValue>> Values;
	// The brackets let a plain value parse as an array element. The count refuses text that is not
	// exactly one value: "1,2" gives two and empty text gives none.
	if (!FJsonSerializer::DeserializeArray(TEXT("[") + Text + TEXT("]"), Values) || Values.Num() != 1)
	{
		return nullptr;
	}
	return Values[0];
}
