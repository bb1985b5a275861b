// A real HTTP server on 127.0.0.1 (a free port) for tests. Every request is
// recorded and answered by the test's handler on the server's own threads, so
// handlers must only read what they captured.
#pragma once

#include "Platform/Core/CoreMinimal.h"

#include <string>

struct FTestHttpRequest
{
	FString Method;
	FString Path;  // as sent, still percent-encoded, without the query
	FString Query; // as sent, without the '?'
	TMap<FString, FString> Headers;
	FString Body;

	FString Header(const TCHAR* Name) const;
	// A query parameter, percent-decoded ("+" reads as a space); empty when absent.
	FString Param(const TCHAR* Name) const;
};

struct FTestHttpReply
{
	int32 Status = 200;
	std::string Body; // raw bytes
	std::string ContentType = "application/json";
	// Waits this long before answering (cut short when the server stops).
	double DelaySeconds = 0.0;
	// Sends the status line and headers, then closes the connection without
	// the body they announce.
	bool bDrop = false;

	static FTestHttpReply Text(int32 Status, const FString& Body);
};

class FTestHttpServer
{
public:
	using FHandler = TFunction<FTestHttpReply(const FTestHttpRequest&)>;

	explicit FTestHttpServer(FHandler Handler);
	// The same over TLS with the given certificate and key (PEM files).
	FTestHttpServer(FHandler Handler, const std::string& CertFile, const std::string& KeyFile);
	~FTestHttpServer();
	FTestHttpServer(const FTestHttpServer&) = delete;
	FTestHttpServer& operator=(const FTestHttpServer&) = delete;

	int32 Port() const;
	// "http://127.0.0.1:<port>" (or https) followed by PathAndQuery.
	FString Url(const FString& PathAndQuery = FString()) const;
	TArray<FTestHttpRequest> Requests() const;

	struct FImpl;

private:
	TUniquePtr<FImpl> Impl;
};

// Percent-decodes URL text into UTF-8 text; with bPlusIsSpace "+" reads as a space.
FString TestUrlDecode(const FString& Text, bool bPlusIsSpace);

// Runs frames as the game loop will (HTTP poll, then the core ticker) until
// Done holds or MaxSeconds of real time have passed; false on the latter.
bool PumpUntil(const TFunction<bool()>& Done, double MaxSeconds = 5.0);
// Runs a few frames (for things that must not happen).
void PumpFrames(int32 Count);
