// One HTTP exchange as the game sees it: a request it fills in and sends, and
// the response that comes back. Completions arrive through FHttpModule::Poll.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Core/Delegate.h"

class IHttpRequest;
class IHttpResponse;

using FHttpRequestPtr = TSharedPtr<IHttpRequest>;
using FHttpResponsePtr = TSharedPtr<IHttpResponse>;

// (request, response, connected): a response exists exactly when the server
// answered with any status; no connection, DNS or TLS failure, a refused
// request and a time-out give (false, null).
using FHttpRequestCompleteDelegate = TDelegate<void(FHttpRequestPtr, FHttpResponsePtr, bool)>;

class IHttpResponse
{
public:
	virtual ~IHttpResponse() = default;
	virtual int32 GetResponseCode() const = 0;
	// The body decoded as UTF-8; bytes that are not UTF-8 become U+FFFD.
	virtual FString GetContentAsString() const = 0;
};

class IHttpRequest
{
public:
	virtual ~IHttpRequest() = default;

	virtual void SetURL(const FString& Url) = 0;
	// "GET" (the default), "POST", "PUT", ...
	virtual void SetVerb(const FString& Verb) = 0;
	// Replaces an earlier value of the same header (names ignore case).
	virtual void SetHeader(const FString& Name, const FString& Value) = 0;
	// Sent as UTF-8.
	virtual void SetContentAsString(const FString& Content) = 0;
	// Seconds the whole request may take; 0 means no limit.
	virtual void SetTimeout(float Seconds) = 0;

	virtual FString GetURL() const = 0;
	virtual FString GetVerb() const = 0;

	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;
	// Starts the request. The completion runs exactly once, from a later
	// FHttpModule::Poll on the game thread, never inside this call, even when
	// the request is refused at once (false is returned then). False without
	// a completion only when the request is already in flight.
	virtual bool ProcessRequest() = 0;
};
