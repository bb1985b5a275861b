// A module that supplies an input device. It registers itself as the modular
// feature "InputDevice"; after module start-up the engine asks each such
// feature once for a device and keeps it until shut-down.
#pragma once

#include "Platform/Engine/ModuleManager.h"
#include "Platform/Input/IInputDevice.h"
#include "Platform/Input/IModularFeatures.h"

class IInputDeviceModule : public IModuleInterface, public IModularFeature
{
public:
	static FName GetModularFeatureName()
	{
		static const FName FeatureName(TEXT("InputDevice"));
		return FeatureName;
	}

	virtual TSharedPtr<IInputDevice> CreateInputDevice(
		const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) = 0;
	virtual bool IsGamepadAttached() const { return false; }
};
