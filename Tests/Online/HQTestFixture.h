// A fresh profile folder, an in-memory credential store, a hand-driven clock
// and a fake HQ for each HQ client test, plus recorders for request answers.
#pragma once

#include "HVHQClient.h"
#include "Support/FakeHQServer.h"
#include "Support/TestFiles.h"

#include "Platform/Core/PlatformTime.h"
#include "Platform/Credentials/CredentialStore.h"

#include <gtest/gtest.h>

struct FCallOutcome
{
	int32 Calls = 0;
	bool bOk = false;
	TSharedPtr<FJsonValue> Value;
	FString Error;
};

class HQTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// A client as the controller makes one: settings, then the account.
	TSharedRef<FHVHQClient> MakeClient(float Timeout = 5.0f);

	TSharedRef<FCallOutcome> Call(FHVHQClient& Client, const FString& Function,
		const TSharedPtr<FJsonObject>& Data = MakeShared<FJsonObject>());
	TSharedRef<FCallOutcome> DbGet(FHVHQClient& Client, const FString& Path, const FString& Query = FString());
	TSharedRef<FCallOutcome> DbPut(FHVHQClient& Client, const FString& Path, const TSharedPtr<FJsonObject>& Body);
	// Pumps frames until every outcome has its answer.
	void Finish(std::initializer_list<TSharedRef<FCallOutcome>> Outcomes);

	FString AccountText() const;
	void WriteAccount(const FString& Text) const;
	FString StoredRefreshToken() const;
	// The key of the given profile's refresh token in the credential storage.
	static FString RefreshTokenKey(int32 Profile);
	void UseProfile(int32 Profile);

	FTestDir Dir;
	FHVManualClock Clock;
	TSharedPtr<FMemoryCredentialStore> Store;
	FFakeHQServer Server;

private:
	FString OldUserDir;
	bool bHadUserDir = false;
};

// A JSON object from its text (for request data and expectations).
TSharedPtr<FJsonObject> JsonObject(const TCHAR* Text);
