// Named extension points: a module registers an object under a feature name
// ("InputDevice") and the engine asks for every implementation of it.
#pragma once

#include "Platform/Core/CoreMinimal.h"

class IModularFeature
{
public:
	virtual ~IModularFeature() = default;
};

class IModularFeatures
{
public:
	static IModularFeatures& Get();

	void RegisterModularFeature(const FName Type, IModularFeature* ModularFeature);
	// Removes one registration of that object under that name.
	void UnregisterModularFeature(const FName Type, IModularFeature* ModularFeature);
	int32 GetModularFeatureImplementationCount(const FName Type) const;
	IModularFeature* GetModularFeatureImplementation(const FName Type, int32 Index) const;
	bool IsModularFeatureAvailable(const FName Type) const { return GetModularFeatureImplementationCount(Type) > 0; }

	// Every implementation of a feature, in registration order.
	template <typename TFeature>
	TArray<TFeature*> GetModularFeatureImplementations(const FName Type) const
	{
		TArray<TFeature*> Out;
		for (int32 i = 0; i < GetModularFeatureImplementationCount(Type); ++i)
		{
			Out.Add(static_cast<TFeature*>(GetModularFeatureImplementation(Type, i)));
		}
		return Out;
	}

private:
	TMap<FName, TArray<IModularFeature*>> Features;
};
