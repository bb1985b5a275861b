// The HTTP module: creates requests and drives them. Everything here runs on
// the game thread: whoever runs frames calls Poll once per frame, and every
// completion runs inside Poll.
//
// Safety rules it enforces for every request: only http and https; plain http
// only to loopback addresses; TLS certificates and host names always
// verified; no redirects followed; header values with line breaks refused.
// Nothing about a request (URL, headers, body) is ever logged.
#pragma once

#include "IHttpRequest.h"

class FHttpModule
{
public:
	static FHttpModule& Get();

	TSharedRef<IHttpRequest> CreateRequest();

	// The largest answer body taken, far above the largest answer the game
	// reads. A longer body fails its request as a broken connection does
	// (false, no response): nothing of it is kept, and nobody parses it.
	static constexpr size_t MaxResponseBodyBytes = 4 * 1024 * 1024;

	// Drives the transfers in flight without waiting and runs the completion
	// of each request that ended since the last call (including requests
	// refused when they were started).
	void Poll();

	// Cancels every request in flight; none of their completions runs. The
	// module starts afresh when it is used again.
	void Shutdown();

	// Requests started and not yet completed.
	int32 NumInFlight() const;

	~FHttpModule();

	struct FImpl;

private:
	FHttpModule();
	TUniquePtr<FImpl> Impl;
};
