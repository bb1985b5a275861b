// ACameraActor: an actor that carries a camera the player can view through.
// Its camera component is its root.
#pragma once

#include "Platform/Engine/Actor.h"
#include "Platform/Engine/SceneComponent.h"

// A camera: the horizontal field of view in degrees; with the aspect ratio
// constrained the picture keeps AspectRatio (bars fill the rest), otherwise
// the vertical field of view follows the viewport's shape.
class UCameraComponent : public USceneComponent
{
public:
	~UCameraComponent() override;

	void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
	void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
	void SetConstraintAspectRatio(bool bInConstrain) { bConstrainAspectRatio = bInConstrain; }

	float FieldOfView = 90.0f;
	float AspectRatio = 1.777778f;
	bool bConstrainAspectRatio = true;
};

class ACameraActor : public AActor
{
public:
	ACameraActor();
	~ACameraActor() override;

	UCameraComponent* GetCameraComponent() const { return CameraComponent; }

private:
	friend struct TReflection<AActor>;
	TObjectPtr<UCameraComponent> CameraComponent;
};
