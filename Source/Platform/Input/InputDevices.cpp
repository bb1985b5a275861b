// The device mapper, the device subsystem, device scopes, modular features and
// the input settings: the small bookkeeping behind input devices.
#include "Platform/Core/ConfigCacheIni.h"
#include "Platform/Input/IInputDevice.h"
#include "Platform/Input/IModularFeatures.h"
#include "Platform/Input/InputDeviceMapper.h"
#include "Platform/Input/InputSettings.h"

IPlatformInputDeviceMapper& IPlatformInputDeviceMapper::Get()
{
	static IPlatformInputDeviceMapper Mapper;
	return Mapper;
}

// Ids start at 0, which is valid. Taking one creates no mapping: the device has no user until
// Internal_MapInputDeviceToUser is called.
FInputDeviceId IPlatformInputDeviceMapper::AllocateNewInputDeviceId()
{
	return FInputDeviceId::CreateFromInternalId(NextId++);
}

FPlatformUserId IPlatformInputDeviceMapper::GetUserForInputDevice(FInputDeviceId DeviceId) const
{
	const FMapping* M = Mappings.Find(DeviceId);
	return M ? M->User : PLATFORMUSERID_NONE;
}

// Index 0 gives the primary user and 3 gives user 3; whether such a user exists is not checked.
FPlatformUserId IPlatformInputDeviceMapper::GetPlatformUserForUserIndex(int32 ControllerId) const
{
	return ControllerId >= 0 ? FPlatformUserId::CreateFromInternalId(ControllerId) : PLATFORMUSERID_NONE;
}

bool IPlatformInputDeviceMapper::Internal_MapInputDeviceToUser(FInputDeviceId DeviceId, FPlatformUserId UserId,
	EInputDeviceConnectionState State)
{
	if (!DeviceId.IsValid())
	{
		return false;
	}
	// Mapping a known device again overwrites its user and state but keeps its hardware identity.
	// An invalid user is accepted and leaves the device without one.
	FMapping& M = Mappings.FindOrAdd(DeviceId);
	M.User = UserId;
	M.State = State;
	return true;
}

EInputDeviceConnectionState IPlatformInputDeviceMapper::GetInputDeviceConnectionState(FInputDeviceId DeviceId) const
{
	const FMapping* M = Mappings.Find(DeviceId);
	// Unknown also comes back for a device that has only had its hardware identity set.
	return M ? M->State : EInputDeviceConnectionState::Unknown;
}

// Replaces whatever Out held. Disconnected devices are listed too, since the state is not looked
// at, and PLATFORMUSERID_NONE lists the entries that have no user.
int32 IPlatformInputDeviceMapper::GetAllInputDevicesForUser(FPlatformUserId UserId, TArray<FInputDeviceId>& Out) const
{
	Out.Reset();
	for (const auto& Pair : Mappings)
	{
		if (Pair.Value.User == UserId)
		{
			Out.Add(Pair.Key);
		}
	}
	return Out.Num();
}

void IPlatformInputDeviceMapper::SetHardwareDeviceIdentifier(FInputDeviceId DeviceId,
	const FHardwareDeviceIdentifier& Identifier)
{
	if (DeviceId.IsValid())
	{
		// May run before the device is mapped; the new entry then has no user and the state
		// Unknown until a mapping fills them in.
		Mappings.FindOrAdd(DeviceId).Hardware = Identifier;
	}
}

FHardwareDeviceIdentifier IPlatformInputDeviceMapper::GetHardwareDeviceIdentifier(FInputDeviceId DeviceId) const
{
	const FMapping* M = Mappings.Find(DeviceId);
	return M ? M->Hardware : FHardwareDeviceIdentifier();
}

// NextId is left alone so that an id still held from before cannot match a new device: after ids 0
// and 1 the next is 2.
void IPlatformInputDeviceMapper::Reset()
{
	Mappings.Empty();
}

namespace
{
TUniquePtr<UInputDeviceSubsystem>& DeviceSubsystem()
{
	static TUniquePtr<UInputDeviceSubsystem> Subsystem;
	return Subsystem;
}

// Head of the chain of open scopes, linked through Outer. It is returned by reference so that
// scopes can assign to it.
const FInputDeviceScope*& CurrentScope()
{
	static const FInputDeviceScope* Current = nullptr;
	return Current;
}
}

UInputDeviceSubsystem* UInputDeviceSubsystem::Get()
{
	return DeviceSubsystem().Get();
}

// Switching off destroys the subsystem with its history, so pointers from Get() must not be kept
// across it. Switching on twice keeps the existing object.
void UInputDeviceSubsystem::SetEnabled(bool bEnabled)
{
	if (!bEnabled)
	{
		DeviceSubsystem().Reset();
	}
	else if (!DeviceSubsystem())
	{
		DeviceSubsystem().Reset(new UInputDeviceSubsystem());
	}
}

FInputDeviceId UInputDeviceSubsystem::GetMostRecentlyUsedInputDeviceId(FPlatformUserId UserId) const
{
	const FInputDeviceId* Found = LastUsed.Find(UserId);
	return Found ? *Found : INPUTDEVICEID_NONE;
}

void UInputDeviceSubsystem::SetMostRecentlyUsedInputDeviceId(FPlatformUserId UserId, FInputDeviceId DeviceId)
{
	// An invalid id on either side is ignored, so it cannot wipe out the last real device.
	if (UserId.IsValid() && DeviceId.IsValid())
	{
		LastUsed.Add(UserId, DeviceId);
	}
}

// Outer takes the old head before the body replaces it. With A open, opening B sets B.Outer to A
// and makes B current; closing B makes A current again.
FInputDeviceScope::FInputDeviceScope(IInputDevice* InInputDevice, FName InInputDeviceName,
	int32 InHardwareDeviceHandle, const FString& InHardwareDeviceIdentifier)
	: InputDevice(InInputDevice), InputDeviceName(InInputDeviceName), HardwareDeviceHandle(InHardwareDeviceHandle),
	  HardwareDeviceIdentifier(InHardwareDeviceIdentifier), Outer(CurrentScope())
{
	CurrentScope() = this;
}

// Scopes must close in the reverse order of opening, as local variables do; otherwise the head
// would point at the wrong scope.
FInputDeviceScope::~FInputDeviceScope()
{
	CurrentScope() = Outer;
}

const FInputDeviceScope* FInputDeviceScope::GetCurrent()
{
	return CurrentScope();
}

IModularFeatures& IModularFeatures::Get()
{
	static IModularFeatures Features;
	return Features;
}

// Keeps the bare pointer without owning it, so the object must be unregistered before it is
// destroyed. Null is ignored, and registering twice lists the object twice.
void IModularFeatures::RegisterModularFeature(const FName Type, IModularFeature* ModularFeature)
{
	if (ModularFeature)
	{
		Features.FindOrAdd(Type).Add(ModularFeature);
	}
}

void IModularFeatures::UnregisterModularFeature(const FName Type, IModularFeature* ModularFeature)
{
	TArray<IModularFeature*>* List = Features.Find(Type);
	if (!List)
	{
		return;
	}
	const int32 At = List->Find(ModularFeature);
	if (At != INDEX_NONE)
	{
		// Later entries move down one index, so a loop by index that unregisters as it goes would
		// skip some.
		List->RemoveAt(At);
	}
}

int32 IModularFeatures::GetModularFeatureImplementationCount(const FName Type) const
{
	const TArray<IModularFeature*>* List = Features.Find(Type);
	return List ? List->Num() : 0;
}

// Null for an unknown name as well as for an index outside the list.
IModularFeature* IModularFeatures::GetModularFeatureImplementation(const FName Type, int32 Index) const
{
	const TArray<IModularFeature*>* List = Features.Find(Type);
	return List && List->IsValidIndex(Index) ? (*List)[Index] : nullptr;
}

// Reads the config on each call and returns a copy, so settings already handed out do not follow
// later changes. GConfig must exist by then.
FInputSettings FInputSettings::Load()
{
	FInputSettings S;
	const TCHAR* Section = TEXT("/Script/Engine.InputSettings");
	GConfig->GetFloat(Section, TEXT("InitialButtonRepeatDelay"), S.InitialButtonRepeatDelay, GInputIni);
	GConfig->GetFloat(Section, TEXT("ButtonRepeatDelay"), S.ButtonRepeatDelay, GInputIni);
	return S;
}
