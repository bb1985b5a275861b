// Platform users and input device ids, and the mapper that pairs them. Every
// input device gets an id of its own; each id belongs to one platform user
// with a connection state. Everything runs on the game thread.
#pragma once

#include "Platform/Core/CoreMinimal.h"

struct FPlatformUserId
{
	constexpr FPlatformUserId() = default;
	static constexpr FPlatformUserId CreateFromInternalId(int32 Id) { return FPlatformUserId(Id); }
	constexpr int32 GetInternalId() const { return Id; }
	constexpr bool IsValid() const { return Id >= 0; }
	constexpr bool operator==(const FPlatformUserId& O) const { return Id == O.Id; }
	constexpr bool operator!=(const FPlatformUserId& O) const { return Id != O.Id; }

private:
	constexpr explicit FPlatformUserId(int32 InId) : Id(InId) {}
	int32 Id = -1;
};
inline constexpr FPlatformUserId PLATFORMUSERID_NONE{};

inline uint32 GetTypeHash(const FPlatformUserId& U)
{
	return GetTypeHash(U.GetInternalId());
}

struct FInputDeviceId
{
	constexpr FInputDeviceId() = default;
	static constexpr FInputDeviceId CreateFromInternalId(int32 Id) { return FInputDeviceId(Id); }
	constexpr int32 GetId() const { return Id; }
	constexpr bool IsValid() const { return Id >= 0; }
	constexpr bool operator==(const FInputDeviceId& O) const { return Id == O.Id; }
	constexpr bool operator!=(const FInputDeviceId& O) const { return Id != O.Id; }

private:
	constexpr explicit FInputDeviceId(int32 InId) : Id(InId) {}
	int32 Id = -1;
};
inline constexpr FInputDeviceId INPUTDEVICEID_NONE{};

inline uint32 GetTypeHash(const FInputDeviceId& D)
{
	return GetTypeHash(D.GetId());
}

enum class EInputDeviceConnectionState : uint8
{
	Invalid,
	Unknown,
	Disconnected,
	Connected,
};

// What hardware stands behind a device id: the input class of the device
// that reads it and the name of the hardware model.
struct FHardwareDeviceIdentifier
{
	FName InputClassName;
	FName HardwareDeviceIdentifier;

	bool operator==(const FHardwareDeviceIdentifier& O) const
	{
		return InputClassName == O.InputClassName && HardwareDeviceIdentifier == O.HardwareDeviceIdentifier;
	}
};

class IPlatformInputDeviceMapper
{
public:
	static IPlatformInputDeviceMapper& Get();

	// A new id, never handed out before in this process.
	FInputDeviceId AllocateNewInputDeviceId();
	// The user a device id is mapped to; PLATFORMUSERID_NONE when unmapped.
	FPlatformUserId GetUserForInputDevice(FInputDeviceId DeviceId) const;
	// The user the device-mapping policy gives a newly connected device: the
	// first local player.
	FPlatformUserId GetUserForUnpairedInputDevices() const { return GetPrimaryPlatformUser(); }
	FPlatformUserId GetPlatformUserForNewlyConnectedDevice() const { return GetPrimaryPlatformUser(); }
	FPlatformUserId GetPrimaryPlatformUser() const { return FPlatformUserId::CreateFromInternalId(0); }
	// The user events go to when a device has none of its own.
	FPlatformUserId GetFallbackUserId() const { return GetPrimaryPlatformUser(); }
	// Old-style controller index to user: index n is user n, negative is none.
	FPlatformUserId GetPlatformUserForUserIndex(int32 ControllerId) const;
	FPlatformUserId GetUserForLegacyControllerId(int32 ControllerId) const
	{
		return GetPlatformUserForUserIndex(ControllerId);
	}

	// Maps a device to a user with a connection state; false for an invalid id.
	bool Internal_MapInputDeviceToUser(FInputDeviceId DeviceId, FPlatformUserId UserId,
		EInputDeviceConnectionState State);
	EInputDeviceConnectionState GetInputDeviceConnectionState(FInputDeviceId DeviceId) const;
	// Device ids mapped to the user, in the order they were first mapped.
	int32 GetAllInputDevicesForUser(FPlatformUserId UserId, TArray<FInputDeviceId>& Out) const;

	void SetHardwareDeviceIdentifier(FInputDeviceId DeviceId, const FHardwareDeviceIdentifier& Identifier);
	// The identity reported for a device; empty names when none was.
	FHardwareDeviceIdentifier GetHardwareDeviceIdentifier(FInputDeviceId DeviceId) const;

	// Forgets every mapping (tests, shut-down); ids keep counting up.
	void Reset();

private:
	struct FMapping
	{
		FPlatformUserId User;
		EInputDeviceConnectionState State = EInputDeviceConnectionState::Unknown;
		FHardwareDeviceIdentifier Hardware;
	};
	TMap<FInputDeviceId, FMapping> Mappings;
	int32 NextId = 0;
};

// The most recently used device of each user, as the engine learns it from
// the events devices send. The subsystem is optional: Get() gives null until
// it is switched on.
class UInputDeviceSubsystem
{
public:
	static UInputDeviceSubsystem* Get();
	static void SetEnabled(bool bEnabled);

	// INPUTDEVICEID_NONE when the user has used no device yet.
	FInputDeviceId GetMostRecentlyUsedInputDeviceId(FPlatformUserId UserId) const;
	void SetMostRecentlyUsedInputDeviceId(FPlatformUserId UserId, FInputDeviceId DeviceId);

private:
	TMap<FPlatformUserId, FInputDeviceId> LastUsed;
};
