/*
 * Offers the engine a factory for DualSense input devices, registered as a modular feature from
 * module startup to shutdown. GDualSenseModule owns the single instance.
 */
#include "HVGameModule.h"

#include "HVDualSense.h"

namespace
{
FHVDualSenseModule* GDualSenseModule = nullptr;
}

void FHVGameModule::StartupModule()
{
	RegisterDualSenseModule();
}

void FHVGameModule::ShutdownModule()
{
	UnregisterDualSenseModule();
}

TSharedPtr<IInputDevice> FHVDualSenseModule::CreateInputDevice(
	const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler)
{
	return MakeShared<FHVDualSenseInputDevice>(InMessageHandler);
}

void RegisterDualSenseModule()
{
	// A repeated call changes nothing, and in a commandlet GetDualSenseModule keeps returning
	// null.
	if (GDualSenseModule || IsRunningCommandlet())
	{
		return;
	}
	GDualSenseModule = new FHVDualSenseModule();
	IModularFeatures::Get().RegisterModularFeature(IInputDeviceModule::GetModularFeatureName(), GDualSenseModule);
}

void UnregisterDualSenseModule()
{
	// The device is shut down while its module still exists; clearing the pointer afterwards
	// allows a later registration.
	if (FHVDualSenseInputDevice* Device = FHVDualSenseInputDevice::Get())
	{
		Device->Shutdown();
	}
	if (GDualSenseModule)
	{
		IModularFeatures::Get().UnregisterModularFeature(IInputDeviceModule::GetModularFeatureName(), GDualSenseModule);
		delete GDualSenseModule;
		GDualSenseModule = nullptr;
	}
}

FHVDualSenseModule* GetDualSenseModule()
{
	return GDualSenseModule;
}

IMPLEMENT_PRIMARY_GAME_MODULE(FHVGameModule, Hushvault, "Hushvault");
