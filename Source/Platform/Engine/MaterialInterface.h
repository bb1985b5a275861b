// UMaterialInterface: a material asset, the look of a mesh's surface, with the
// default values of its named parameters. A material instance (Parent set)
// answers with its own values first, then its parent's.
#pragma once

#include "Platform/CoreUObject/Class.h"
#include "Platform/CoreUObject/ObjectPtr.h"

class AActor;
class UTexture2D;

class UMaterialInterface : public UObject
{
public:
	~UMaterialInterface() override;

	// False when no material in the chain has the parameter.
	bool GetScalarParameterValue(FName Name, float& OutValue) const;
	bool GetVectorParameterValue(FName Name, FLinearColor& OutValue) const;
	bool GetTextureParameterValue(FName Name, UTexture2D*& OutValue) const;
	UMaterialInterface* GetParent() const { return Parent; }
	// The material at the root of the instance chain.
	const UMaterialInterface* GetBaseMaterial() const;

	TMap<FName, float> ScalarParameters;
	TMap<FName, FLinearColor> VectorParameters;
	TMap<FName, TObjectPtr<UTexture2D>> TextureParameters;
	// Drawn see-through (sorted by translucency priority).
	bool bTranslucent = false;

protected:
	friend struct TReflection<AActor>;
	TObjectPtr<UMaterialInterface> Parent;
};

// A material made at run time from a parent, whose parameters the game sets.
class UMaterialInstanceDynamic : public UMaterialInterface
{
public:
	~UMaterialInstanceDynamic() override;

	// Null when there is no parent.
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
		FName Name = NAME_None);

	void SetScalarParameterValue(FName Name, float Value) { ScalarParameters.Add(Name, Value); }
	void SetVectorParameterValue(FName Name, const FLinearColor& Value) { VectorParameters.Add(Name, Value); }
	void SetTextureParameterValue(FName Name, UTexture2D* Value) { TextureParameters.Add(Name, Value); }
};
