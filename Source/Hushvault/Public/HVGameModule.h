// The game's code module and the input-device module it registers.
#pragma once

#include "Platform/Engine/ModuleManager.h"
#include "Platform/Input/IInputDeviceModule.h"

class FHVGameModule : public FDefaultGameModuleImpl
{
public:
	void StartupModule() override;
	void ShutdownModule() override;
};

// Supplies the DualSense device to the engine as an "InputDevice" feature.
class FHVDualSenseModule : public IInputDeviceModule
{
public:
	TSharedPtr<IInputDevice> CreateInputDevice(
		const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) override;
};

// Creates and registers the DualSense module unless it exists or a commandlet runs.
void RegisterDualSenseModule();
// Shuts the live device down, then unregisters and deletes the module.
void UnregisterDualSenseModule();
// The registered module, or null.
FHVDualSenseModule* GetDualSenseModule();
