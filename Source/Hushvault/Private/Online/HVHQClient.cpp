// The HQ client's three requests: callable functions, database reads and writes.
#include "HVHQClient.h"
#include "Online/HVHQRequests.h"

#include "Platform/Http/GenericPlatformHttp.h"

namespace
{
// A database path whose segments are all non-empty, none "." or "..", and
// made only of what PathSegment and the callers' fixed names hold.
bool IsDbPath(const FString& Path)
{
	TArray<FString> Segments;
	Path.ParseIntoArray(Segments, TEXT("/"), false);
	for (const FString& Segment : Segments)
	{
		if (Segment.IsEmpty() || Segment == TEXT(".") || Segment == TEXT(".."))
		{
			return false;
		}
		for (const TCHAR C : Segment)
		{
			const bool bAllowed = (C >= TEXT('A') && C <= TEXT('Z')) || (C >= TEXT('a') && C <= TEXT('z')) ||
				(C >= TEXT('0') && C <= TEXT('9')) || C == TEXT('-') || C == TEXT('_') || C == TEXT('.') ||
				C == TEXT('~') || C == TEXT('%');
			if (!bAllowed)
			{
				return false;
			}
		}
	}
	return !Segments.IsEmpty();
}
}

TSharedPtr<FJsonObject> ParseJsonObject(const FString& Text)
{
	TSharedPtr<FJsonObject> Object;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object))
	{
		return nullptr;
	}
	return Object;
}

FString JsonObjectToText(const TSharedPtr<FJsonObject>& Object)
{
	if (!Object)
	{
		return TEXT("null");
	}
	FString Text;
	FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text));
	return Text;
}

FHVHQClient::FHVHQClient() : FHVHQClient(FHVHQSettings::FromConfig()) {}

FHVHQClient::FHVHQClient(FHVHQSettings InSettings) : Settings(MoveTemp(InSettings)) {}

FString FHVHQClient::PathSegment(const FString& Id)
{
	// "." is left alone by URL encoding, but a segment of dots would climb
	// the path: encode it too (database keys never hold one).
	return FGenericPlatformHttp::UrlEncode(Id).Replace(TEXT("."), TEXT("%2E"));
}

void FHVHQClient::Call(const FString& Function, const TSharedPtr<FJsonObject>& Data, FCallDone Done)
{
	const FString Url = FString::Printf(TEXT("%s/%s"), *Settings.FunctionsBase, *Function);
	WithToken([Url, Body = HVHQ::CallBody(Data), Timeout = Settings.RequestTimeout, Done = MoveTemp(Done)](
				  FString Token) mutable
	{
		if (Token.IsEmpty())
		{
			Done(false, nullptr, HVHQ::CantReachText);
			return;
		}
		HVHQ::Send(TEXT("POST"), Url, TEXT("application/json"), Token, Body, Timeout,
			[Done = MoveTemp(Done)](bool bAnswered, int32 Status, const FString& Text)
			{
				HVHQ::FCallAnswer Answer = HVHQ::ReadCallAnswer(bAnswered, Status, Text);
				Done(Answer.bOk, MoveTemp(Answer.Result), MoveTemp(Answer.Error));
			});
	});
}

void FHVHQClient::DbGet(const FString& Path, const FString& Query, FDbGetDone Done)
{
	if (!IsDbPath(Path))
	{
		HVHQ::RunSoon([Done = MoveTemp(Done)] { Done(false, nullptr); });
		return;
	}
	const FString Url = FString::Printf(TEXT("%s/%s.json"), *Settings.DatabaseBase, *Path);
	WithToken([Url, Query, Timeout = Settings.RequestTimeout, Done = MoveTemp(Done)](FString Token) mutable
	{
		if (Token.IsEmpty())
		{
			Done(false, nullptr);
			return;
		}
		// The token is encoded so that no character of it can end the query
		// value; the caller's query is already encoded and goes as it is.
		FString Full = Url + TEXT("?auth=") + FGenericPlatformHttp::UrlEncode(Token);
		if (!Query.IsEmpty())
		{
			Full += TEXT("&") + Query;
		}
		HVHQ::Send(TEXT("GET"), Full, FString(), FString(), FString(), Timeout,
			[Done = MoveTemp(Done)](bool bAnswered, int32 Status, const FString& Text)
			{
				TSharedPtr<FJsonValue> Value;
				const bool bOk = HVHQ::ReadDbAnswer(bAnswered, Status, Text, Value);
				Done(bOk, bOk ? Value : nullptr);
			});
	});
}

void FHVHQClient::DbPut(const FString& Path, const TSharedPtr<FJsonObject>& Body, FDbPutDone Done)
{
	if (!IsDbPath(Path))
	{
		HVHQ::RunSoon([Done = MoveTemp(Done)] { Done(false); });
		return;
	}
	const FString Url = FString::Printf(TEXT("%s/%s.json"), *Settings.DatabaseBase, *Path);
	WithToken([Url, Text = JsonObjectToText(Body), Timeout = Settings.RequestTimeout, Done = MoveTemp(Done)](
				  FString Token) mutable
	{
		if (Token.IsEmpty())
		{
			Done(false);
			return;
		}
		HVHQ::Send(TEXT("PUT"), Url + TEXT("?auth=") + FGenericPlatformHttp::UrlEncode(Token),
			TEXT("application/json"), FString(), Text, Timeout,
			[Done = MoveTemp(Done)](bool bAnswered, int32 Status, const FString&) { Done(bAnswered && Status == 200); });
	});
}
