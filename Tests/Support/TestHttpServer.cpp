/*
 * Runs an httplib server on a background thread and offers helpers to decode URLs and to pump the
 * client side. Each request goes through Serve, which records it, asks the test's handler for a
 * reply and then delays, drops or sends that reply. The test's thread meanwhile drives the HTTP
 * module and ticker with PumpUntil or PumpFrames. Destroying the server cuts delays short and
 * joins the listening thread.
 */
#include "Support/TestHttpServer.h"

#include "Platform/Core/Ticker.h"
#include "Platform/Http/HttpModule.h"

#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <thread>

struct FTestHttpServer::FImpl
{
	FHandler Handler;
	TUniquePtr<httplib::Server> Server;
	bool bTls = false;
	int32 Port = 0;
	std::thread Thread;

	// Guards Requests and bStopping, which the server's threads and the test's thread share.
	mutable std::mutex Lock;
	std::condition_variable Stopping;
	bool bStopping = false;
	TArray<FTestHttpRequest> Requests;

	void Start()
	{
		// One request per connection, so an idle kept-alive connection does not hold a worker
		// thread.
		Server->set_keep_alive_max_count(1);
		// Every path of every method comes to Serve, the body read.
		const auto Handler = [this](const httplib::Request& In, httplib::Response& Out) { Serve(In, Out); };
		// Unlike a dot, this class also matches line breaks, which a decoded path may contain.
		const char* const Any = "[\\s\\S]*";
		Server->Get(Any, Handler);
		Server->Post(Any, Handler);
		Server->Put(Any, Handler);
		Server->Patch(Any, Handler);
		Server->Delete(Any, Handler);
		Port = Server->bind_to_any_port("127.0.0.1");
		check(Port > 0);
		Thread = std::thread([this] { Server->listen_after_bind(); });
		// Until the accept loop runs, stop() would not reach it.
		while (!Server->is_running())
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}

	void Serve(const httplib::Request& In, httplib::Response& Out)
	{
		FTestHttpRequest Request;
		Request.Method = FString::FromUtf8(In.method);
		const size_t Mark = In.target.find('?');
		Request.Path = FString::FromUtf8(In.target.substr(0, Mark));
		// For "/a?x=1" the path is "/a" and the query "x=1". Without a '?' Mark is npos, and Mark
		// + 1 would wrap to 0 and return the whole target as the query, hence the test.
		Request.Query = Mark == std::string::npos ? FString() : FString::FromUtf8(In.target.substr(Mark + 1));
		for (const auto& Header : In.headers)
		{
			Request.Headers.Add(FString::FromUtf8(Header.first), FString::FromUtf8(Header.second));
		}
		Request.Body = FString::FromUtf8(In.body);
		{
			std::lock_guard<std::mutex> Guard(Lock);
			Requests.Add(Request);
		}
		// Called without the lock, so a handler may take its time or call Requests() without a
		// deadlock. The request is already recorded by then, even if its reply is delayed.
		const FTestHttpReply Reply = Handler(Request);
		if (Reply.DelaySeconds > 0.0)
		{
			std::unique_lock<std::mutex> Guard(Lock);
			// The predicate ignores spurious wakeups and returns at once if stopping has already
			// begun.
			Stopping.wait_for(Guard, std::chrono::duration<double>(Reply.DelaySeconds), [this] { return bStopping; });
		}
		Out.status = Reply.Status;
		if (Reply.bDrop)
		{
			// Announces 16 bytes, but the provider fails before writing any of them, which makes
			// httplib give up on the connection.
			Out.set_content_provider(
				16, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
			return;
		}
		Out.set_content(Reply.Body, Reply.ContentType.c_str());
	}

	void Stop()
	{
		{
			// Setting the flag under the lock means a delayed reply cannot miss the wakeup between
			// its check and its wait.
			std::lock_guard<std::mutex> Guard(Lock);
			bStopping = true;
		}
		Stopping.notify_all();
		Server->stop();
		if (Thread.joinable())
		{
			Thread.join();
		}
	}
};

FString FTestHttpRequest::Header(const TCHAR* Name) const
{
	const FString* Found = Headers.Find(FString(Name));
	return Found ? *Found : FString();
}

FString FTestHttpRequest::Param(const TCHAR* Name) const
{
	TArray<FString> Pairs;
	Query.ParseIntoArray(Pairs, TEXT("&"));
	for (const FString& Pair : Pairs)
	{
		FString Key, Value;
		if (!Pair.Split(TEXT("="), &Key, &Value))
		{
			// A parameter without "=" counts as a name with an empty value.
			Key = Pair;
		}
		// Split before decoding, so an encoded "&" or "=" stays part of its name or value. The
		// first match wins.
		if (TestUrlDecode(Key, true).Equals(FString(Name), ESearchCase::CaseSensitive))
		{
			return TestUrlDecode(Value, true);
		}
	}
	return FString();
}

FTestHttpReply FTestHttpReply::Text(int32 Status, const FString& Body)
{
	FTestHttpReply Reply;
	Reply.Status = Status;
	Reply.Body = Body.ToUtf8();
	return Reply;
}

FTestHttpServer::FTestHttpServer(FHandler Handler) : Impl(MakeUnique<FImpl>())
{
	// Must be set before Start, after which a request can arrive at any moment.
	Impl->Handler = MoveTemp(Handler);
	Impl->Server = MakeUnique<httplib::Server>();
	Impl->Start();
}

FTestHttpServer::FTestHttpServer(FHandler Handler, const std::string& CertFile, const std::string& KeyFile)
	: Impl(MakeUnique<FImpl>())
{
	Impl->Handler = MoveTemp(Handler);
	Impl->Server = TUniquePtr<httplib::Server>(new httplib::SSLServer(CertFile.c_str(), KeyFile.c_str()));
	Impl->bTls = true;
	Impl->Start();
}

FTestHttpServer::~FTestHttpServer()
{
	Impl->Stop();
}

int32 FTestHttpServer::Port() const
{
	return Impl->Port;
}

FString FTestHttpServer::Url(const FString& PathAndQuery) const
{
	return FString::Printf(TEXT("%s://127.0.0.1:%d"), Impl->bTls ? TEXT("https") : TEXT("http"), Impl->Port) +
		PathAndQuery;
}

TArray<FTestHttpRequest> FTestHttpServer::Requests() const
{
	// The copy is made under the lock, so later requests do not touch the caller's array.
	std::lock_guard<std::mutex> Guard(Impl->Lock);
	return Impl->Requests;
}

FString TestUrlDecode(const FString& Text, bool bPlusIsSpace)
{
	const std::string In = Text.ToUtf8();
	std::string Out;
	const auto HexValue = [](char C) -> int
	{
		if (C >= '0' && C <= '9')
			return C - '0';
		if (C >= 'a' && C <= 'f')
			return C - 'a' + 10;
		if (C >= 'A' && C <= 'F')
			return C - 'A' + 10;
		return -1;
	};
	for (size_t i = 0; i < In.size(); ++i)
	{
		// "%41" becomes 4 * 16 + 1 = 65, the letter A. A '%' without two hex digits after it, as
		// in "100%", is kept as it stands.
		if (In[i] == '%' && i + 2 < In.size() && HexValue(In[i + 1]) >= 0 && HexValue(In[i + 2]) >= 0)
		{
			Out += static_cast<char>(HexValue(In[i + 1]) * 16 + HexValue(In[i + 2]));
			i += 2;
		}
		else
		{
			Out += bPlusIsSpace && In[i] == '+' ? ' ' : In[i];
		}
	}
	// Converted only once all bytes are decoded, since one UTF-8 character can span several
	// escapes.
	return FString::FromUtf8(Out);
}

bool PumpUntil(const TFunction<bool()>& Done, double MaxSeconds)
{
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(MaxSeconds);
	while (!Done())
	{
		// Done is tested before the deadline, so a condition that already holds succeeds even with
		// MaxSeconds at 0.
		if (std::chrono::steady_clock::now() > Deadline)
		{
			return false;
		}
		FHttpModule::Get().Poll();
		FTSTicker::GetCoreTicker().Tick(0.0f);
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

void PumpFrames(int32 Count)
{
	for (int32 i = 0; i < Count; ++i)
	{
		FHttpModule::Get().Poll();
		FTSTicker::GetCoreTicker().Tick(0.0f);
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}
