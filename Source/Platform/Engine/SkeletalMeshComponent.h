// USkeletalMeshComponent: a skeletal mesh posed by one animation at a time
// (single-node mode): PlayAnimation starts it from the beginning, looping or
// once; the play rate scales its speed. The position advances with the world.
#pragma once

#include "Platform/Engine/PrimitiveComponent.h"

class UAnimSequence;
class USkeletalMesh;

namespace EAnimationMode
{
enum Type : uint8
{
	AnimationBlueprint,
	AnimationSingleNode,
	AnimationCustomMode,
};
}

class USkeletalMeshComponent : public UPrimitiveComponent
{
public:
	USkeletalMeshComponent();
	~USkeletalMeshComponent() override;

	void SetSkeletalMesh(USkeletalMesh* NewMesh) { SkeletalMesh = NewMesh; }
	void SetSkeletalMeshAsset(USkeletalMesh* NewMesh) { SkeletalMesh = NewMesh; }
	USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMesh; }
	void SetAnimationMode(EAnimationMode::Type Mode) { AnimationMode = Mode; }
	EAnimationMode::Type GetAnimationMode() const { return AnimationMode; }

	void PlayAnimation(UAnimSequence* NewAnim, bool bLooping);
	void SetPlayRate(float Rate) { PlayRate = Rate; }
	float GetPlayRate() const { return PlayRate; }
	UAnimSequence* GetAnimation() const { return Animation; }
	bool IsLooping() const { return bLoop; }
	bool IsPlaying() const { return bPlaying; }
	// Seconds into the animation.
	float GetPosition() const { return Position; }

	void TickComponent(float DeltaSeconds) override;

protected:
	int32 GetNumMeshMaterials() const override;
	UMaterialInterface* GetMeshMaterial(int32 Index) const override;

private:
	TObjectPtr<USkeletalMesh> SkeletalMesh;
	TObjectPtr<UAnimSequence> Animation;
	EAnimationMode::Type AnimationMode = EAnimationMode::AnimationBlueprint;
	float PlayRate = 1.0f;
	float Position = 0.0f;
	bool bLoop = false;
	bool bPlaying = false;
};
