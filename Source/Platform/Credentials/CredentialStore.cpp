#include "CredentialStore.h"

#include <libsecret/secret.h>
#include <mutex>

namespace
{
// Items are found by the schema name and one attribute holding the key.
const SecretSchema* GetSchema()
{
	static const SecretSchema Schema = []
	{
		SecretSchema S{};
		S.name = "net.hushvault.Credential";
		S.flags = SECRET_SCHEMA_NONE;
		S.attributes[0].name = "key";
		S.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
		return S;
	}();
	return &Schema;
}

TSharedPtr<ICredentialStore> GOverride;
}

FString FMemoryCredentialStore::Read(const FString& Key)
{
	const FString* Found = Secrets.Find(Key);
	return Found ? *Found : FString();
}

bool FMemoryCredentialStore::Write(const FString& Key, const FString& Secret)
{
	Secrets.Add(Key, Secret);
	return bProtected;
}

void FMemoryCredentialStore::Delete(const FString& Key)
{
	Secrets.Remove(Key);
}

TSharedPtr<FSecretServiceCredentialStore> FSecretServiceCredentialStore::Connect()
{
	GError* Error = nullptr;
	// libsecret talks over the process's shared session-bus connection, which
	// by default ends the process when the bus goes away: a keyring or bus
	// that stops must never take the game with it.
	GDBusConnection* Bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &Error);
	g_clear_error(&Error);
	if (!Bus)
	{
		return nullptr;
	}
	g_dbus_connection_set_exit_on_close(Bus, FALSE);
	g_object_unref(Bus);
	// Opening a session proves that a service really answers; a bus without
	// one fails here at once.
	SecretService* Service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &Error);
	g_clear_error(&Error);
	if (!Service)
	{
		return nullptr;
	}
	g_object_unref(Service);
	return MakeShared<FSecretServiceCredentialStore>();
}

FString FSecretServiceCredentialStore::Read(const FString& Key)
{
	// A secret the keyring refused is newer than whatever the keyring holds.
	const FString Pending = Unsaved.Read(Key);
	if (!Pending.IsEmpty())
	{
		return Pending;
	}
	GError* Error = nullptr;
	gchar* Secret = secret_password_lookup_sync(GetSchema(), nullptr, &Error, "key", Key.ToUtf8().c_str(), nullptr);
	g_clear_error(&Error);
	if (!Secret)
	{
		return FString();
	}
	FString Out = FString::FromUtf8(Secret);
	secret_password_free(Secret);
	return Out;
}

bool FSecretServiceCredentialStore::Write(const FString& Key, const FString& Secret)
{
	const std::string Label = "Hushvault " + Key.ToUtf8();
	GError* Error = nullptr;
	const gboolean bStored = secret_password_store_sync(GetSchema(), SECRET_COLLECTION_DEFAULT, Label.c_str(),
		Secret.ToUtf8().c_str(), nullptr, &Error, "key", Key.ToUtf8().c_str(), nullptr);
	g_clear_error(&Error);
	if (!bStored)
	{
		return Unsaved.Write(Key, Secret);
	}
	Unsaved.Delete(Key);
	return true;
}

void FSecretServiceCredentialStore::Delete(const FString& Key)
{
	Unsaved.Delete(Key);
	GError* Error = nullptr;
	secret_password_clear_sync(GetSchema(), nullptr, &Error, "key", Key.ToUtf8().c_str(), nullptr);
	g_clear_error(&Error);
}

ICredentialStore& FPlatformCredentials::Get()
{
	if (GOverride)
	{
		return *GOverride;
	}
	static TSharedPtr<ICredentialStore> Platform;
	static std::once_flag Once;
	std::call_once(Once, []
	{
		Platform = FSecretServiceCredentialStore::Connect();
		if (!Platform)
		{
			Platform = MakeShared<FMemoryCredentialStore>(false);
		}
	});
	return *Platform;
}

void FPlatformCredentials::SetOverride(TSharedPtr<ICredentialStore> Store)
{
	GOverride = MoveTemp(Store);
}
