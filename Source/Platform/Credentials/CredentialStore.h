// Protected per-user storage for secrets (the HQ refresh token), one secret
// per key. The platform store uses the desktop's Secret Service when a
// keyring answers on the session bus; without one, secrets live in this
// process's memory only. Secrets are never written to a plain file and never
// logged.
#pragma once

#include "Platform/Core/CoreMinimal.h"

class ICredentialStore
{
public:
	virtual ~ICredentialStore() = default;
	// The secret stored under Key; empty when there is none.
	virtual FString Read(const FString& Key) = 0;
	// True when protected storage now holds the secret. False means it is
	// kept in this process's memory only and is gone when the process ends.
	virtual bool Write(const FString& Key, const FString& Secret) = 0;
	virtual void Delete(const FString& Key) = 0;
};

// Secrets in memory. With bProtected false every write reports failure: the
// store then stands for "nothing here protects a secret" (the fallback when
// no keyring answers); tests use it either way.
class FMemoryCredentialStore final : public ICredentialStore
{
public:
	explicit FMemoryCredentialStore(bool bInProtected) : bProtected(bInProtected) {}
	FString Read(const FString& Key) override;
	bool Write(const FString& Key, const FString& Secret) override;
	void Delete(const FString& Key) override;

	bool bProtected;

private:
	TMap<FString, FString> Secrets;
};

// The Secret Service on the session bus (a desktop keyring), through
// libsecret. A write the keyring refuses is kept in memory and reported as
// failed.
class FSecretServiceCredentialStore final : public ICredentialStore
{
public:
	// A store when a Secret Service answers on the session bus; null otherwise.
	static TSharedPtr<FSecretServiceCredentialStore> Connect();

	FString Read(const FString& Key) override;
	bool Write(const FString& Key, const FString& Secret) override;
	void Delete(const FString& Key) override;

private:
	FMemoryCredentialStore Unsaved{false};
};

struct FPlatformCredentials
{
	// The store of this process: the Secret Service when it answered on first
	// use, else memory only for the life of the process.
	static ICredentialStore& Get();
	// Replaces the store (tests); null goes back to the platform store.
	static void SetOverride(TSharedPtr<ICredentialStore> Store);
};
