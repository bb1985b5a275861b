// APlayerController: the actor through which a local player's input arrives.
// The engine calls BeginPlay once it is spawned, PlayerTick every frame (also
// while paused when the controller ticks even when paused), InputKey for every
// key event and EndPlay at the end. The base InputKey keeps the key and
// analog state that IsInputKeyDown and GetInputAnalogKeyState read.
#pragma once

#include "Platform/CoreUObject/WeakObjectPtr.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Input/InputCoreTypes.h"

class USceneComponent;

enum class EMouseLockMode : uint8
{
	DoNotLock,
	LockOnCapture,
	LockAlways,
	LockInFullscreen,
};

// How input is shared between the game and the widgets.
struct FInputModeDataBase
{
	virtual ~FInputModeDataBase() = default;
	virtual const TCHAR* GetDebugDisplayName() const = 0;
	EMouseLockMode MouseLockMode = EMouseLockMode::LockInFullscreen;
	bool bHideCursorDuringCapture = true;
};

struct FInputModeGameAndUI : FInputModeDataBase
{
	FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode InMouseLockMode)
	{
		MouseLockMode = InMouseLockMode;
		return *this;
	}
	FInputModeGameAndUI& SetHideCursorDuringCapture(bool bInHideCursor)
	{
		bHideCursorDuringCapture = bInHideCursor;
		return *this;
	}
	const TCHAR* GetDebugDisplayName() const override { return TEXT("GameAndUI"); }
};

struct FInputModeGameOnly : FInputModeDataBase
{
	const TCHAR* GetDebugDisplayName() const override { return TEXT("GameOnly"); }
};

struct FInputModeUIOnly : FInputModeDataBase
{
	const TCHAR* GetDebugDisplayName() const override { return TEXT("UIOnly"); }
};

struct FViewTargetTransitionParams
{
	float BlendTime = 0.0f;
};

class APlayerController : public AActor
{
public:
	APlayerController();
	~APlayerController() override;

	// Show the system mouse cursor over the game viewport.
	bool bShowMouseCursor = false;

	void Tick(float DeltaSeconds) override;
	virtual void PlayerTick(float DeltaTime);
	// Key and analog bookkeeping; returns false (not handled).
	virtual bool InputKey(const FInputKeyEventArgs& Params);
	bool IsLocalController() const { return true; }
	bool IsLocalPlayerController() const { return true; }

	void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams = {});
	void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0.0f);
	// The view target, or the controller itself when it has none.
	AActor* GetViewTarget() const;

	void SetInputMode(const FInputModeDataBase& InData);
	const FString& GetInputModeName() const { return InputModeName; }
	EMouseLockMode GetMouseLockMode() const { return MouseLockMode; }
	bool GetHideCursorDuringCapture() const { return bHideCursorDuringCapture; }

	bool IsInputKeyDown(const FKey& Key) const;
	// The last value an analog key reported (0 before any).
	float GetInputAnalogKeyState(const FKey& Key) const;

	// The pointer in viewport pixels; false without a pointer or viewport.
	bool GetMousePosition(float& LocationX, float& LocationY) const;
	// The pointer's ray from the view target's camera through the viewport:
	// the camera's location and a unit direction. False without a pointer,
	// viewport or view target.
	bool DeprojectMousePositionToWorld(FVector& WorldLocation, FVector& WorldDirection) const;
	bool DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation,
		FVector& WorldDirection) const;

	// Located sounds are heard from here instead of the view target's camera.
	void SetAudioListenerOverride(USceneComponent* AttachToComponent, FVector Location, FRotator Rotation);
	void ClearAudioListenerOverride();
	// The listener's place: the override, else the view target's camera.
	bool GetAudioListenerPosition(FVector& OutLocation, FRotator& OutRotation) const;

private:
	TWeakObjectPtr<AActor> ViewTarget;
	TSet<FKey> PressedKeys;
	TMap<FKey, float> AnalogStates;
	FString InputModeName;
	EMouseLockMode MouseLockMode = EMouseLockMode::LockInFullscreen;
	bool bHideCursorDuringCapture = true;
	bool bListenerOverride = false;
	TWeakObjectPtr<USceneComponent> ListenerComponent;
	FVector ListenerLocation;
	FRotator ListenerRotation;
};
