// A fake HQ on 127.0.0.1 speaking real HTTP: the identity service (anonymous
// sign-up, custom-token sign-in), the secure-token service (refresh-token
// grant), callable functions answered by handlers the test sets per name, and
// the realtime database (GET and PUT of JSON at a path; JSON null where
// nothing is stored; writing null or {} removes a node). It answers as the
// real services do: an unknown function or address is a 404 page (no JSON);
// a callable request must be a POST of application/json whose body holds
// "data" and nothing else (else 400 INVALID_ARGUMENT); a call without an
// Authorization header reaches its function unauthenticated (an empty Uid),
// one whose bearer token is not valid is refused with 401 UNAUTHENTICATED;
// identity and token errors have the services' shape
// {"error":{"code":N,"message":"...","errors":[...]}}; the database checks
// "auth". A read may carry a query (orderBy="$key" with startAt, endAt,
// equalTo, limitToFirst or limitToLast) and then answers the children that
// match, refusing what the database refuses with 400. It records every request and can answer any route with a scripted
// reply instead (status codes, bodies that are no JSON, error objects,
// delays, dropped connections).
#pragma once

#include "HVHQClient.h"
#include "Support/TestHttpServer.h"

enum class EFakeHQRoute
{
	SignUp,
	CustomTokenSignIn,
	RefreshGrant,
	Function,
	Database,
	Unknown,
};

struct FFakeHQCall
{
	FString Function;
	FString Uid; // owner of the bearer token; empty for an unauthenticated call
	TSharedPtr<FJsonValue> Data;
};

struct FFakeHQRequest
{
	EFakeHQRoute Route = EFakeHQRoute::Unknown;
	// The function name, or the database path as keys joined by "/" (decoded).
	FString Name;
	// The database path as decoded keys.
	TArray<FString> Keys;
	FTestHttpRequest Http;
};

class FFakeHQServer
{
public:
	FFakeHQServer();
	~FFakeHQServer();

	static const TCHAR* const WebApiKey;

	// Settings pointing a client here, each request limited to Timeout seconds.
	FHVHQSettings Settings(float Timeout = 5.0f) const;

	// The lifetime every token answer gives ("3600" unless set).
	void SetExpiresIn(const FString& Seconds);
	// An account as if made on an earlier run; returns its refresh token.
	FString AddAccount(const FString& Uid, const FString& RefreshToken = FString());
	// A token that signInWithCustomToken accepts for Uid.
	FString MakeCustomToken(const FString& Uid);
	// Accepts Token as an id token of Uid (for scripted token answers).
	void AddIdToken(const FString& Token, const FString& Uid);

	using FFunction = TFunction<FTestHttpReply(const FFakeHQCall&)>;
	void SetFunction(const FString& Name, FFunction Handler);
	// 200 {"result":<ResultJson>}.
	static FTestHttpReply Result(const FString& ResultJson);

	// The next Times requests of Route get Reply instead of the usual answer.
	void ReplyNext(EFakeHQRoute Route, FTestHttpReply Reply, int32 Times = 1);
	// The next Times requests of Route are served as usual (a write is
	// stored, a function runs) but answered with Reply: a request that
	// landed although its sender saw it fail.
	void ServeThenReplyNext(EFakeHQRoute Route, FTestHttpReply Reply, int32 Times = 1);

	// Database contents by path ("raids/r1/status") or by decoded keys.
	TSharedPtr<FJsonValue> DbValue(const FString& Path) const;
	TSharedPtr<FJsonValue> DbValueAt(const TArray<FString>& Keys) const;
	void SetDbValue(const FString& Path, const TSharedPtr<FJsonValue>& Value);

	TArray<FFakeHQRequest> Requests() const;
	TArray<FFakeHQRequest> Requests(EFakeHQRoute Route) const;

	struct FImpl;

private:
	TUniquePtr<FImpl> Impl;
};

// JSON text of any value ("null", "\"done\"", "{...}") and back.
FString JsonValueToText(const TSharedPtr<FJsonValue>& Value);
TSharedPtr<FJsonValue> JsonValueFromText(const FString& Text);
