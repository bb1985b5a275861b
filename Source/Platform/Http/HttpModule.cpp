/*
 * Runs HTTP requests on libcurl's multi interface without blocking. ProcessRequest hands the
 * request to FImpl::Start, which checks and prepares it and puts it in Running, or in Refused when
 * that fails. Poll moves the transfers along, collects finished and refused requests and runs
 * their completions, so it must be called regularly. Nothing but curl's global setup is guarded
 * against concurrent use, so starting, polling and shutting down belong on one thread. Shutdown
 * drops whatever is left without running completions.
 */
#include "HttpModule.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cmath>
#include <curl/curl.h>
#include <mutex>
#include <netinet/in.h>
#include <string>

namespace
{
class FCurlResponse final : public IHttpResponse
{
public:
	FCurlResponse(int32 InCode, std::string InBody) : Code(InCode), Body(std::move(InBody)) {}
	int32 GetResponseCode() const override { return Code; }
	FString GetContentAsString() const override { return FString::FromUtf8(Body); }

private:
	int32 Code;
	std::string Body;
};

// Shares ownership of itself so that Start can keep it alive; it must therefore be held by a
// shared pointer, as CreateRequest does.
class FCurlRequest final : public IHttpRequest, public TSharedFromThis<FCurlRequest>
{
public:
	explicit FCurlRequest(FHttpModule::FImpl& InModule) : Module(InModule) {}
	~FCurlRequest() override { ReleaseTransfer(); }

	void SetURL(const FString& InUrl) override { Url = InUrl; }
	// Upper-cased here because IsSafeVerb accepts only A to Z and PrepareTransfer compares with
	// "GET" and "POST".
	void SetVerb(const FString& InVerb) override { Verb = InVerb.ToUpper(); }
	void SetHeader(const FString& Name, const FString& Value) override { Headers.Add(Name, Value); }
	void SetContentAsString(const FString& Text) override { Content = Text.ToUtf8(); }
	void SetTimeout(float Seconds) override { Timeout = Seconds; }
	FString GetURL() const override { return Url; }
	FString GetVerb() const override { return Verb; }
	FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return Complete; }
	bool ProcessRequest() override;

	// Builds the curl transfer; false when the request breaks a safety rule
	// or cannot be expressed (it then fails without touching the network).
	bool PrepareTransfer();
	void ReleaseTransfer();

	FHttpModule::FImpl& Module;
	FString Url;
	FString Verb = TEXT("GET");
	TMap<FString, FString> Headers;
	std::string Content;
	float Timeout = 0.0f;
	FHttpRequestCompleteDelegate Complete;

	// From ProcessRequest until the completion has been handed over.
	bool bInFlight = false;
	// Owned curl objects, present from PrepareTransfer to ReleaseTransfer. Easy refers to the URL
	// and header list without copying them, so they must outlive it.
	CURL* Easy = nullptr;
	CURLU* ParsedUrl = nullptr;
	curl_slist* HeaderList = nullptr;
	std::string ResponseBody;
	CURLcode Result = CURLE_OK;
	int32 ResponseCode = 0;
};

// Taking less than curl offers ends the transfer with a write error.
size_t AppendBody(char* Data, size_t Size, size_t Count, void* User)
{
	std::string& Body = *static_cast<std::string*>(User);
	const size_t Bytes = Size * Count;
	// Written as a subtraction so the sum cannot overflow; the body never exceeds the limit, so
	// this cannot wrap either. With a limit of 100 and 90 held, 10 bytes fit and 11 end the
	// transfer.
	if (Bytes > FHttpModule::MaxResponseBodyBytes - Body.size())
	{
		std::string().swap(Body);
		return 0;
	}
	Body.append(Data, Bytes);
	return Bytes;
}

bool EqualsAsciiIgnoreCase(const std::string& A, const char* B)
{
	size_t i = 0;
	for (; i < A.size() && B[i]; ++i)
	{
		const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
		if (Lower(A[i]) != Lower(B[i]))
		{
			return false;
		}
	}
	// Both must end together: "http" does not match "https".
	return i == A.size() && !B[i];
}

bool IsLoopbackHost(std::string Host)
{
	if (EqualsAsciiIgnoreCase(Host, "localhost"))
	{
		return true;
	}
	// curl gives an IPv6 host in brackets, which inet_pton does not accept.
	if (Host.size() >= 2 && Host.front() == '[' && Host.back() == ']')
	{
		Host = Host.substr(1, Host.size() - 2);
	}
	in_addr V4;
	if (inet_pton(AF_INET, Host.c_str(), &V4) == 1)
	{
		// In host order the first octet is on top, so the whole 127 block counts as loopback.
		return (ntohl(V4.s_addr) >> 24) == 127;
	}
	in6_addr V6;
	return inet_pton(AF_INET6, Host.c_str(), &V6) == 1 && IN6_IS_ADDR_LOOPBACK(&V6);
}

// A header name is a token; a value never holds a line break or NUL, which
// would let text from outside add headers of its own.
bool IsSafeHeader(const std::string& Name, const std::string& Value)
{
	if (Name.empty())
	{
		return false;
	}
	for (const char C : Name)
	{
		if (C <= ' ' || C == ':' || C == 127)
		{
			return false;
		}
	}
	// The explicit length 3 keeps the NUL in the set; without it the string would end before it.
	return Value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool IsSafeVerb(const FString& Verb)
{
	if (Verb.IsEmpty())
	{
		return false;
	}
	for (const TCHAR C : Verb)
	{
		if (C < TEXT('A') || C > TEXT('Z'))
		{
			return false;
		}
	}
	return true;
}

std::string GetUrlPart(CURLU* Url, CURLUPart Part)
{
	// curl allocates the text, so it is copied and freed here. A missing part comes back empty,
	// which matches no scheme and no loopback host.
	char* Text = nullptr;
	if (curl_url_get(Url, Part, &Text, 0) != CURLUE_OK || !Text)
	{
		return std::string();
	}
	std::string Out(Text);
	curl_free(Text);
	return Out;
}
}

struct FHttpModule::FImpl
{
	FImpl()
	{
		static std::once_flag Once;
		std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
	}
	~FImpl() { Shutdown(); }

	bool Start(const TSharedPtr<FCurlRequest>& Request)
	{
		// A request already under way is turned down without joining Refused, so its completion
		// still runs just once.
		if (Request->bInFlight)
		{
			return false;
		}
		Request->bInFlight = true;
		if (!Multi)
		{
			Multi = curl_multi_init();
		}
		if (!Multi || !Request->PrepareTransfer() || curl_multi_add_handle(Multi, Request->Easy) != CURLM_OK)
		{
			Request->ReleaseTransfer();
			// The caller gets false now and the completion, with no response, from the next Poll
			// rather than from inside ProcessRequest.
			Refused.Add(Request);
			return false;
		}
		Running.Add(Request);
		return true;
	}

	void Poll()
	{
		TArray<TSharedPtr<FCurlRequest>> Done;
		if (Multi)
		{
			int StillRunning = 0;
			curl_multi_perform(Multi, &StillRunning);
			int Left = 0;
			while (CURLMsg* Message = curl_multi_info_read(Multi, &Left))
			{
				if (Message->msg != CURLMSG_DONE)
				{
					continue;
				}
				const int32 Index = Running.IndexOfByPredicate(
					[Message](const TSharedPtr<FCurlRequest>& R) { return R->Easy == Message->easy_handle; });
				if (Index == INDEX_NONE)
				{
					continue;
				}
				// This reference keeps the request alive once it has left Running.
				TSharedPtr<FCurlRequest> Request = Running[Index];
				Running.RemoveAt(Index);
				Request->Result = Message->data.result;
				long Code = 0;
				curl_easy_getinfo(Request->Easy, CURLINFO_RESPONSE_CODE, &Code);
				Request->ResponseCode = static_cast<int32>(Code);
				Done.Add(Request);
			}
			// Handles are removed only after the message loop: removing one
			// invalidates the message it came with.
			for (const TSharedPtr<FCurlRequest>& Request : Done)
			{
				curl_multi_remove_handle(Multi, Request->Easy);
				Request->ReleaseTransfer();
			}
		}
		for (TSharedPtr<FCurlRequest>& Request : Refused)
		{
			// Stands for every kind of refusal; the completion only sees that the result is not
			// CURLE_OK.
			Request->Result = CURLE_URL_MALFORMAT;
			Done.Add(MoveTemp(Request));
		}
		Refused.Empty();

		// Requests started by these completions go to the lists above and
		// complete in a later poll.
		for (const TSharedPtr<FCurlRequest>& Request : Done)
		{
			// Cleared before the completion runs, so that it may start the same request again.
			Request->bInFlight = false;
			// Tells whether the transfer worked, not whether the server agreed: a 404 counts as
			// connected and carries a response.
			const bool bConnected = Request->Result == CURLE_OK;
			FHttpResponsePtr Response;
			if (bConnected)
			{
				Response = MakeShared<FCurlResponse>(Request->ResponseCode, MoveTemp(Request->ResponseBody));
			}
			std::string().swap(Request->ResponseBody);
			// Taken out first: the completion runs once and any references it
			// holds (often to the request itself) go with it.
			const FHttpRequestCompleteDelegate Completion = MoveTemp(Request->Complete);
			Completion.ExecuteIfBound(Request, Response, bConnected);
		}
	}

	void Shutdown()
	{
		for (const TSharedPtr<FCurlRequest>& Request : Running)
		{
			curl_multi_remove_handle(Multi, Request->Easy);
		}
		// Refused requests hold completions too, and get the same cleanup.
		Running.Append(MoveTemp(Refused));
		for (const TSharedPtr<FCurlRequest>& Request : Running)
		{
			Request->ReleaseTransfer();
			// Frees what the completion captured; one that holds its own request would otherwise
			// keep it alive for good.
			Request->Complete.Unbind();
			Request->bInFlight = false;
		}
		Running.Empty();
		Refused.Empty();
		if (Multi)
		{
			curl_multi_cleanup(Multi);
			Multi = nullptr;
		}
	}

	CURLM* Multi = nullptr;
	// The module keeps every request alive until its completion has run.
	TArray<TSharedPtr<FCurlRequest>> Running;
	TArray<TSharedPtr<FCurlRequest>> Refused;
};

bool FCurlRequest::ProcessRequest()
{
	return Module.Start(AsShared().ToSharedPtr());
}

bool FCurlRequest::PrepareTransfer()
{
	// Each early return may leave objects half built; Start then calls ReleaseTransfer.
	if (!IsSafeVerb(Verb))
	{
		return false;
	}
	ParsedUrl = curl_url();
	if (!ParsedUrl || curl_url_set(ParsedUrl, CURLUPART_URL, Url.ToUtf8().c_str(), 0) != CURLUE_OK)
	{
		return false;
	}
	const std::string Scheme = GetUrlPart(ParsedUrl, CURLUPART_SCHEME);
	const bool bLoopback = IsLoopbackHost(GetUrlPart(ParsedUrl, CURLUPART_HOST));
	// Plain http is accepted for loopback hosts only; any other host needs https.
	if (!EqualsAsciiIgnoreCase(Scheme, "https") && !(EqualsAsciiIgnoreCase(Scheme, "http") && bLoopback))
	{
		return false;
	}

	// "Expect:" keeps curl from waiting for a 100-continue on larger bodies.
	HeaderList = curl_slist_append(nullptr, "Expect:");
	for (const auto& Pair : Headers)
	{
		const std::string Name = Pair.Key.ToUtf8();
		const std::string Value = Pair.Value.ToUtf8();
		if (!IsSafeHeader(Name, Value))
		{
			return false;
		}
		HeaderList = curl_slist_append(HeaderList, (Name + ": " + Value).c_str());
	}

	Easy = curl_easy_init();
	if (!Easy)
	{
		return false;
	}
	// The same parsed URL that passed the checks above is the one used.
	curl_easy_setopt(Easy, CURLOPT_CURLU, ParsedUrl);
	curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
	// A redirect is returned as the response, so its target cannot bypass the scheme and host
	// check above.
	curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
	curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
	curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
	if (bLoopback)
	{
		// Loopback traffic never goes through a proxy from the environment.
		curl_easy_setopt(Easy, CURLOPT_PROXY, "");
	}
	if (Timeout > 0.0f)
	{
		// At least 1, since curl takes 0 as no limit: 0.0004 seconds rounds to 0 ms and becomes 1.
		curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(Timeout * 1000.0)));
	}
	curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, HeaderList);
	curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &AppendBody);
	curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &ResponseBody);
	if (Verb == TEXT("GET"))
	{
		curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
	}
	else
	{
		// COPYPOSTFIELDS below already makes it a POST; other verbs send their content the same
		// way under their own name. A GET sends no content.
		if (Verb != TEXT("POST"))
		{
			curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, Verb.ToUtf8().c_str());
		}
		// Must precede COPYPOSTFIELDS, which copies this many bytes; without it the content would
		// end at its first NUL.
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Content.size()));
		curl_easy_setopt(Easy, CURLOPT_COPYPOSTFIELDS, Content.data());
	}
	ResponseBody.clear();
	return true;
}

void FCurlRequest::ReleaseTransfer()
{
	// Easy goes first because it still points at the other two. Nulling each pointer lets this run
	// again from the destructor.
	if (Easy)
	{
		curl_easy_cleanup(Easy);
		Easy = nullptr;
	}
	if (ParsedUrl)
	{
		curl_url_cleanup(ParsedUrl);
		ParsedUrl = nullptr;
	}
	if (HeaderList)
	{
		curl_slist_free_all(HeaderList);
		HeaderList = nullptr;
	}
}

FHttpModule::FHttpModule() : Impl(MakeUnique<FImpl>()) {}

// Defined here, where FImpl is complete, so the unique pointer can delete it; that runs Shutdown.
FHttpModule::~FHttpModule() = default;

FHttpModule& FHttpModule::Get()
{
	static FHttpModule Module;
	return Module;
}

TSharedRef<IHttpRequest> FHttpModule::CreateRequest()
{
	return MakeShared<FCurlRequest>(*Impl);
}

void FHttpModule::Poll()
{
	Impl->Poll();
}

void FHttpModule::Shutdown()
{
	Impl->Shutdown();
}

int32 FHttpModule::NumInFlight() const
{
	// Refused requests count until Poll reports them. Poll takes requests off both lists before
	// running completions, so a completion does not count its own request unless it restarts it.
	return Impl->Running.Num() + Impl->Refused.Num();
}
