/*
 * Gives each HQ client test its own settings folder, credential store and profile, and undoes
 * these process-wide changes afterwards. Call, DbGet and DbPut start a request and return a shared
 * recorder at once, which the client's callback fills later; Finish pumps frames until the given
 * recorders have been called. The account helpers work on whichever profile the command line
 * selects at that moment.
 */
#include "HQTestFixture.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Ticker.h"
#include "Platform/Http/HttpModule.h"
#include "HVProfile.h"

#include <cstdlib>

void HQTest::SetUp()
{
	// The old value is copied before setenv, which may invalidate the pointer. The flag tells an
	// empty variable from an unset one, so that TearDown can restore either.
	if (const char* Old = std::getenv("HV_USER_SETTINGS_DIR"))
	{
		bHadUserDir = true;
		OldUserDir = FString::FromUtf8(Old);
	}
	::setenv("HV_USER_SETTINGS_DIR", Dir.Path().ToUtf8().c_str(), 1);
	UseProfile(2);
	Store = MakeShared<FMemoryCredentialStore>(true);
	FPlatformCredentials::SetOverride(Store);
	Server.SetFunction(TEXT("profile"), [](const FFakeHQCall&) { return FFakeHQServer::Result(TEXT("{}")); });
}

void HQTest::TearDown()
{
	// The HTTP module and the ticker outlive the test, so leftover requests and timers are dropped
	// before the next one starts.
	FHttpModule::Get().Shutdown();
	FTSTicker::GetCoreTicker().Reset();
	FPlatformCredentials::SetOverride(nullptr);
	FCommandLine::Set(TEXT(""));
	if (bHadUserDir)
	{
		::setenv("HV_USER_SETTINGS_DIR", OldUserDir.ToUtf8().c_str(), 1);
	}
	else
	{
		::unsetenv("HV_USER_SETTINGS_DIR");
	}
}

TSharedRef<FHVHQClient> HQTest::MakeClient(float Timeout)
{
	const TSharedRef<FHVHQClient> Client = MakeShared<FHVHQClient>(Server.Settings(Timeout));
	// Reads the account of the current profile, so UseProfile and any prepared files or tokens
	// must come first.
	Client->LoadAccount();
	Client->bUsePlatformSignIn = ProfileNumber() == 1;
	return Client;
}

TSharedRef<FCallOutcome> HQTest::Call(FHVHQClient& Client, const FString& Function, const TSharedPtr<FJsonObject>& Data)
{
	const TSharedRef<FCallOutcome> Out = MakeShared<FCallOutcome>();
	// The callback shares ownership of the recorder, so a late answer still has somewhere to
	// write.
	Client.Call(Function, Data,
		[Out](bool bOk, TSharedPtr<FJsonValue> Value, FString Error)
		{
			++Out->Calls;
			Out->bOk = bOk;
			Out->Value = Value;
			Out->Error = Error;
		});
	return Out;
}

TSharedRef<FCallOutcome> HQTest::DbGet(FHVHQClient& Client, const FString& Path, const FString& Query)
{
	const TSharedRef<FCallOutcome> Out = MakeShared<FCallOutcome>();
	Client.DbGet(Path, Query,
		[Out](bool bOk, TSharedPtr<FJsonValue> Value)
		{
			++Out->Calls;
			Out->bOk = bOk;
			Out->Value = Value;
		});
	return Out;
}

TSharedRef<FCallOutcome> HQTest::DbPut(FHVHQClient& Client, const FString& Path, const TSharedPtr<FJsonObject>& Body)
{
	const TSharedRef<FCallOutcome> Out = MakeShared<FCallOutcome>();
	Client.DbPut(Path, Body,
		[Out](bool bOk)
		{
			++Out->Calls;
			Out->bOk = bOk;
		});
	return Out;
}

void HQTest::Finish(std::initializer_list<TSharedRef<FCallOutcome>> Outcomes)
{
	const TArray<TSharedRef<FCallOutcome>> All(Outcomes);
	const bool bDone = PumpUntil(
		[&]
		{
			for (const TSharedRef<FCallOutcome>& O : All)
			{
				// A failed request counts as answered too; callers check bOk themselves.
				if (O->Calls == 0)
				{
					return false;
				}
			}
			return true;
		});
	EXPECT_TRUE(bDone) << "an HQ request never answered";
}

FString HQTest::AccountText() const
{
	FString Text;
	FFileHelper::LoadFileToString(Text, *FPaths::Combine(ProfileDir(), TEXT("account.json")));
	return Text;
}

void HQTest::WriteAccount(const FString& Text) const
{
	FFileHelper::SaveStringToFile(Text, *FPaths::Combine(ProfileDir(), TEXT("account.json")));
}

FString HQTest::StoredRefreshToken() const
{
	return Store->Read(RefreshTokenKey(ProfileNumber()));
}

FString HQTest::RefreshTokenKey(int32 Profile)
{
	return FString::Printf(TEXT("HQRefreshToken.Profile%d"), Profile);
}

void HQTest::UseProfile(int32 Profile)
{
	FCommandLine::Set(*FString::Printf(TEXT("profile=%d"), Profile));
}

TSharedPtr<FJsonObject> JsonObject(const TCHAR* Text)
{
	TSharedPtr<FJsonObject> Object = ParseJsonObject(Text);
	// ASSERT_TRUE cannot be used in a function that returns a value, so a null object is still
	// returned after the failure.
	EXPECT_TRUE(Object.IsValid()) << FString(Text).ToUtf8();
	return Object;
}
