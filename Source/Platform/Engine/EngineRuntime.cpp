// Materials, asset files, the player controller, the game viewport, the game
// user settings, sounds and pause, and the registration of these classes.
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Engine/AnimSequence.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/GameplayStatics.h"
#include "Platform/Engine/HardwareBenchmark.h"
#include "Platform/Engine/KismetSystemLibrary.h"
#include "Platform/Engine/LightComponents.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/MediaFiles.h"
#include "Platform/Engine/PlayerController.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/ProceduralMeshComponent.h"
#include "Platform/Engine/SceneEffectComponents.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/SoundAttenuation.h"
#include "Platform/Engine/SoundBase.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"

#include <cmath>

// Supplies the run-time behaviour of the engine classes, mostly as lookups that climb from an
// object: material parameters through parents, worlds through outers. Files beside an asset are
// read on the first query and the outcome, failure included, is kept in the asset. Key events go
// from the viewport client to the world's first player controller, which stores the state that
// later input queries read. The sound functions need a world first, then either hand parameters to
// its audio device or create a component that plays. GEngine, the quality levels and the benchmark
// override are shared by the whole process.
UEngine* GEngine = nullptr;

// ---- Materials ----------------------------------------------------------------

UMaterialInstanceDynamic::~UMaterialInstanceDynamic() = default;

namespace
{
// Bounded: asset files could name each other in a circle.
constexpr int32 MaxMaterialChain = 64;
}

// The nearest material in the parent chain that holds the name wins, so an instance overrides its
// parent. On false OutValue is left untouched, so a caller can fill in a default beforehand.
bool UMaterialInterface::GetScalarParameterValue(FName Name, float& OutValue) const
{
	int32 Depth = 0;
	for (const UMaterialInterface* M = this; M && Depth < MaxMaterialChain; M = M->Parent, ++Depth)
	{
		if (const float* V = M->ScalarParameters.Find(Name))
		{
			OutValue = *V;
			return true;
		}
	}
	return false;
}

// The same walk as for scalars but over the vector map: a scalar of the same name is not found
// here.
bool UMaterialInterface::GetVectorParameterValue(FName Name, FLinearColor& OutValue) const
{
	int32 Depth = 0;
	for (const UMaterialInterface* M = this; M && Depth < MaxMaterialChain; M = M->Parent, ++Depth)
	{
		if (const FLinearColor* V = M->VectorParameters.Find(Name))
		{
			OutValue = *V;
			return true;
		}
	}
	return false;
}

bool UMaterialInterface::GetTextureParameterValue(FName Name, UTexture2D*& OutValue) const
{
	int32 Depth = 0;
	for (const UMaterialInterface* M = this; M && Depth < MaxMaterialChain; M = M->Parent, ++Depth)
	{
		// An entry that holds a null texture still ends the search with true, so callers must
		// check the pointer as well as the result.
		if (const TObjectPtr<UTexture2D>* V = M->TextureParameters.Find(Name))
		{
			OutValue = *V;
			return true;
		}
	}
	return false;
}

// Never null: a material without a parent is its own base. In a circle of parents the walk stops
// after 64 steps and returns whichever material it has reached.
const UMaterialInterface* UMaterialInterface::GetBaseMaterial() const
{
	const UMaterialInterface* M = this;
	for (int32 Depth = 0; M->Parent && Depth < MaxMaterialChain; ++Depth)
	{
		M = M->Parent;
	}
	return M;
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
	FName Name)
{
	if (!ParentMaterial)
	{
		return nullptr;
	}
	UMaterialInstanceDynamic* MID = NewObject<UMaterialInstanceDynamic>(InOuter, Name);
	// Parameters are not copied. Lookups fall through to the parent, so a later change there shows
	// in the instance until it sets the same name itself.
	MID->Parent = ParentMaterial;
	// Translucency, unlike the parameters, is copied once here; changing the parent's flag
	// afterwards does not reach this instance.
	MID->bTranslucent = ParentMaterial->bTranslucent;
	return MID;
}

// ---- Asset files ----------------------------------------------------------------

FString HVAssetSideFile(const UObject* Asset, const FString& File)
{
	// The name must be a bare file name. With a leading dot and path separators refused, the
	// joined path stays in the asset's own folder.
	if (!Asset || File.IsEmpty() || File.StartsWith(TEXT(".")) || File.Len() > 128)
	{
		return FString();
	}
	for (TCHAR C : File)
	{
		const bool bOk = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' ||
			C == '-' || C == '.';
		if (!bOk)
		{
			return FString();
		}
	}
	// "/Game/Dir/Asset.Asset": the folder is "Dir/".
	const FString Path = Asset->GetPathName();
	const FString Root = TEXT("/Game/");
	if (!Path.StartsWith(Root, ESearchCase::CaseSensitive))
	{
		return FString();
	}
	int32 Slash = INDEX_NONE;
	if (!Path.FindLastChar(u'/', Slash) || Slash < Root.Len() - 1)
	{
		return FString();
	}
	// For "/Game/Dir/Asset.Asset" the last slash is at 9, so Mid(6, 4) gives "Dir/". For
	// "/Game/Asset.Asset" it is at 5, the count is 0 and the file lies directly in the content
	// folder.
	return FPaths::ProjectContentDir() + Path.Mid(Root.Len(), Slash + 1 - Root.Len()) + File;
}

int32 UTexture2D::GetSizeX() const
{
	ReadSize();
	return SizeX;
}

int32 UTexture2D::GetSizeY() const
{
	ReadSize();
	return SizeY;
}

FString UTexture2D::GetSourcePath() const
{
	return HVAssetSideFile(this, Source);
}

// The result points into this texture's own array, so the caller must not free it. Null means that
// there are no usable pixels.
const FColor* UTexture2D::GetSlateTexturePixels() const
{
	if (!bPixelsRead)
	{
		// Set before the attempt, so a missing or unreadable file is tried once and not on every
		// draw.
		bPixelsRead = true;
		TArray<uint8> Bytes;
		TArray<FColor> Decoded;
		const FString Path = GetSourcePath();
		int32 W = 0, H = 0;
		// Only pixels that match the size brushes are told are of use.
		if (!Path.IsEmpty() && FFileHelper::LoadFileToArray(Bytes, *Path, FILEREAD_Silent) &&
			HVReadPngPixels(Bytes, W, H, Decoded) && W == GetSizeX() && H == GetSizeY())
		{
			// The size check above goes through ReadSize, which loads the file itself, so a first
			// call here can read it twice.
			Pixels = MoveTemp(Decoded);
		}
	}
	return Pixels.IsEmpty() ? nullptr : Pixels.GetData();
}

// Runs from const getters and fills the size on demand. When the file cannot be read, SizeX and
// SizeY keep the values they already had.
void UTexture2D::ReadSize() const
{
	if (bSizeRead)
	{
		return;
	}
	bSizeRead = true;
	TArray<uint8> Bytes;
	const FString Path = GetSourcePath();
	int32 W = 0, H = 0;
	if (!Path.IsEmpty() && FFileHelper::LoadFileToArray(Bytes, *Path, FILEREAD_Silent) && HVReadPngSize(Bytes, W, H))
	{
		SizeX = W;
		SizeY = H;
	}
}

// Reads the length from the sound's WAV file on the first call. On failure Duration keeps its
// earlier value and the file is not tried again.
float USoundBase::GetDuration() const
{
	if (!bDurationRead)
	{
		bDurationRead = true;
		TArray<uint8> Bytes;
		FHVWavInfo Info;
		const FString Path = HVAssetSideFile(this, Source);
		if (!Path.IsEmpty() && FFileHelper::LoadFileToArray(Bytes, *Path, FILEREAD_Silent) &&
			HVReadWavInfo(Bytes, Info))
		{
			Duration = Info.Duration;
		}
	}
	return Duration;
}

// A negative or too large index gives null, the same answer as an empty slot.
UMaterialInterface* UStaticMesh::GetMaterial(int32 Index) const
{
	return Materials.IsValidIndex(Index) ? Materials[Index].Get() : nullptr;
}

bool UStaticMesh::IsKnownShape(const FString& Name)
{
	return Name == TEXT("box") || Name == TEXT("cylinder") || Name == TEXT("sphere") || Name == TEXT("cone") ||
		Name == TEXT("plane");
}

UMaterialInterface* USkeletalMesh::GetMaterial(int32 Index) const
{
	return Materials.IsValidIndex(Index) ? Materials[Index].Get() : nullptr;
}

// ---- Player controller ------------------------------------------------------------

APlayerController::APlayerController()
{
	PrimaryActorTick.bCanEverTick = true;
}

// Per-frame player code hangs on PlayerTick, which is empty here. An override of Tick that does
// not call this one silences PlayerTick too.
void APlayerController::Tick(float DeltaSeconds)
{
	PlayerTick(DeltaSeconds);
}

void APlayerController::PlayerTick(float)
{
}

// Only records state for the query methods below. It reports false for every event, so the caller
// sees the key as not taken.
bool APlayerController::InputKey(const FInputKeyEventArgs& Params)
{
	// Tested first, so an analog key never enters PressedKeys, whatever its event type. The last
	// amount stays until the next event: a stick left at 0.5 keeps reading 0.5.
	if (Params.Event == IE_Axis || Params.Key.IsAnalog())
	{
		AnalogStates.Add(Params.Key, Params.AmountDepressed);
	}
	else if (Params.Event == IE_Pressed || Params.Event == IE_Repeat || Params.Event == IE_DoubleClick)
	{
		// A double click arrives in place of a second press, so it has to count as one or the
		// button would not read as held.
		PressedKeys.Add(Params.Key);
	}
	else if (Params.Event == IE_Released)
	{
		PressedKeys.Remove(Params.Key);
	}
	return false;
}

void APlayerController::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams)
{
	ViewTarget = NewViewTarget;
}

// The blend time is ignored: the view changes at once, as in SetViewTarget.
void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float)
{
	ViewTarget = NewViewTarget;
}

// Falls back to the controller, so the result is never null. The deprojection and listener methods
// read ViewTarget directly and do not get this fallback.
AActor* APlayerController::GetViewTarget() const
{
	AActor* Target = ViewTarget.Get();
	return Target ? Target : const_cast<APlayerController*>(this);
}

void APlayerController::SetInputMode(const FInputModeDataBase& InData)
{
	InputModeName = InData.GetDebugDisplayName();
	MouseLockMode = InData.MouseLockMode;
	bHideCursorDuringCapture = InData.bHideCursorDuringCapture;
}

bool APlayerController::IsInputKeyDown(const FKey& Key) const
{
	return PressedKeys.Contains(Key);
}

// A key that has sent no analog event yet reads as 0.
float APlayerController::GetInputAnalogKeyState(const FKey& Key) const
{
	const float* V = AnalogStates.Find(Key);
	return V ? *V : 0.0f;
}

// On false, with no world, viewport or known pointer position, both outputs are left unchanged.
bool APlayerController::GetMousePosition(float& LocationX, float& LocationY) const
{
	UWorld* World = GetWorld();
	UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr;
	FVector2D P;
	if (!Viewport || !Viewport->GetMousePosition(P))
	{
		return false;
	}
	LocationX = static_cast<float>(P.X);
	LocationY = static_cast<float>(P.Y);
	return true;
}

bool APlayerController::DeprojectMousePositionToWorld(FVector& WorldLocation, FVector& WorldDirection) const
{
	float X = 0.0f, Y = 0.0f;
	return GetMousePosition(X, Y) && DeprojectScreenPositionToWorld(X, Y, WorldLocation, WorldDirection);
}

// Builds a world ray from viewport pixels. It works only while the view target is a camera actor;
// with any other target it returns false and leaves the outputs alone.
bool APlayerController::DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation,
	FVector& WorldDirection) const
{
	UWorld* World = GetWorld();
	UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr;
	const ACameraActor* Camera = Cast<ACameraActor>(ViewTarget.Get());
	if (!Viewport || !Camera || !Camera->GetCameraComponent())
	{
		return false;
	}
	FVector2D Size;
	Viewport->GetViewportSize(Size);
	// Keeps the divisions by the size below from meeting zero.
	if (Size.X < 1.0 || Size.Y < 1.0)
	{
		return false;
	}
	const UCameraComponent* Cam = Camera->GetCameraComponent();
	const FTransform View = Cam->GetComponentTransform();
	// Normalised device coordinates: x right, y up, -1..1 across the viewport.
	const double Nx = 2.0 * ScreenX / Size.X - 1.0;
	// Screen y grows downwards, hence the flip: in a 1280x720 viewport y = 0 gives 1, y = 360
	// gives 0 and y = 720 gives -1.
	const double Ny = 1.0 - 2.0 * ScreenY / Size.Y;
	// Half the angle, because the view spreads equally to both sides of the axis: a field of view
	// of 90 degrees gives tan(45) = 1.
	const double TanH = std::tan(FMath::DegreesToRadians(static_cast<double>(Cam->FieldOfView)) * 0.5);
	// The horizontal field of view holds; the vertical one follows the
	// viewport's shape (or the camera's own when it is constrained).
	const double Aspect = Cam->bConstrainAspectRatio && Cam->AspectRatio > 0 ? Cam->AspectRatio : Size.X / Size.Y;
	// At 1280x720 the aspect is 1.778, so a TanH of 1 gives a TanV of 0.5625.
	const double TanV = TanH / Aspect;
	// The camera looks along its X axis, with Y to the right and Z up. The screen centre gives
	// plain X; the right edge at 90 degrees gives X + Y, which is 45 degrees off the axis.
	FVector Dir = View.Rotation.GetAxis(EAxis::X) + View.Rotation.GetAxis(EAxis::Y) * (Nx * TanH) +
		View.Rotation.GetAxis(EAxis::Z) * (Ny * TanV);
	Dir.Normalize();
	// The ray starts at the camera itself, not on a near plane.
	WorldLocation = View.Translation;
	WorldDirection = Dir;
	return true;
}

// Location and Rotation are offsets from the component when there is one, and world values when it
// is null.
void APlayerController::SetAudioListenerOverride(USceneComponent* AttachToComponent, FVector Location,
	FRotator Rotation)
{
	bListenerOverride = true;
	ListenerComponent = AttachToComponent;
	ListenerLocation = Location;
	ListenerRotation = Rotation;
}

// The stored location and rotation can stay, since they are read only while the flag is set.
void APlayerController::ClearAudioListenerOverride()
{
	bListenerOverride = false;
	ListenerComponent.Reset();
}

bool APlayerController::GetAudioListenerPosition(FVector& OutLocation, FRotator& OutRotation) const
{
	if (bListenerOverride)
	{
		if (USceneComponent* C = ListenerComponent.Get())
		{
			// Composed anew on each call, so the listener follows a moving component.
			const FTransform T = HVComposeTransforms(C->GetComponentTransform(),
				FTransform(ListenerRotation, ListenerLocation));
			OutLocation = T.Translation;
			OutRotation = T.Rotation;
		}
		else
		{
			OutLocation = ListenerLocation;
			OutRotation = ListenerRotation;
		}
		return true;
	}
	// Without an override the listener sits at the view target. False means that there is no
	// target or that it has no root component to take a position from.
	const AActor* Target = ViewTarget.Get();
	if (!Target || !Target->GetRootComponent())
	{
		return false;
	}
	OutLocation = Target->GetActorLocation();
	OutRotation = Target->GetActorRotation();
	return true;
}

// ---- Game viewport and engine --------------------------------------------------------

UGameViewportClient::UGameViewportClient() : ViewportWidget(SNew(SViewport))
{
}

UGameViewportClient::~UGameViewportClient() = default;
UEngine::~UEngine() = default;

void UGameViewportClient::AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder)
{
	ViewportWidget->AddOverlayWidget(ViewportContent, ZOrder);
}

void UGameViewportClient::RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent)
{
	ViewportWidget->RemoveOverlayWidget(ViewportContent);
}

void UGameViewportClient::RemoveAllViewportWidgets()
{
	ViewportWidget->RemoveAllOverlayWidgets();
}

bool UGameViewportClient::GetMousePosition(FVector2D& OutPosition) const
{
	if (!bHasMouse)
	{
		return false;
	}
	OutPosition = MousePosition;
	return true;
}

// Also marks the pointer as present; GetMousePosition succeeds from here until ClearMousePosition.
void UGameViewportClient::SetMousePosition(const FVector2D& Position)
{
	MousePosition = Position;
	bHasMouse = true;
}

// Without a world or a first player controller the event counts as not taken.
bool UGameViewportClient::InputKey(const FInputKeyEventArgs& EventArgs)
{
	APlayerController* PC = World ? World->GetFirstPlayerController() : nullptr;
	return PC && PC->InputKey(EventArgs);
}

// ---- Game user settings and scalability ------------------------------------------------

namespace
{
// One set for the process: every UGameUserSettings object reads and writes these same levels.
Scalability::FQualityLevels GQualityLevels;
TOptional<int32> GBenchmarkOverride;
}

void Scalability::FQualityLevels::SetFromSingleQualityLevel(int32 Level)
{
	// Out-of-range levels are pulled in, 7 to 3 and -1 to 0, so this cannot bring the groups back
	// to the unset -1.
	const int32 L = FMath::Clamp(Level, 0, 3);
	ResolutionQuality = ViewDistanceQuality = AntiAliasingQuality = ShadowQuality = PostProcessQuality =
		TextureQuality = EffectsQuality = FoliageQuality = ShadingQuality = L;
}

// Returns -1 both when the groups differ and when none was ever set; the two cases look alike to
// the caller.
int32 Scalability::FQualityLevels::GetSingleQualityLevel() const
{
	const int32 All[] = {ResolutionQuality, ViewDistanceQuality, AntiAliasingQuality, ShadowQuality,
		PostProcessQuality, TextureQuality, EffectsQuality, FoliageQuality, ShadingQuality};
	for (int32 V : All)
	{
		if (V != All[0])
		{
			return -1;
		}
	}
	return All[0];
}

Scalability::FQualityLevels Scalability::GetQualityLevels()
{
	return GQualityLevels;
}

void Scalability::SetQualityLevels(const FQualityLevels& Levels)
{
	GQualityLevels = Levels;
}

UGameUserSettings::~UGameUserSettings() = default;

UGameUserSettings* UGameUserSettings::GetGameUserSettings()
{
	return GEngine ? GEngine->GameUserSettings : nullptr;
}

int32 UGameUserSettings::GetOverallScalabilityLevel() const
{
	return GQualityLevels.GetSingleQualityLevel();
}

// Takes effect on the shared levels at once, without waiting for ApplySettings.
void UGameUserSettings::SetOverallScalabilityLevel(int32 Value)
{
	GQualityLevels.SetFromSingleQualityLevel(Value);
}

void UGameUserSettings::ApplySettings(bool bCheckForCommandLineOverrides)
{
	// Grows on every call, so a reader can notice a new apply even when mode and resolution are
	// the same as before.
	LastApplied.Count++;
	LastApplied.WindowMode = FullscreenMode;
	LastApplied.Resolution = ScreenResolution;
	if (bCheckForCommandLineOverrides)
	{
		int32 W = 0, H = 0;
		// Both values must be present and positive. With ResX=1600 alone the stored resolution
		// stands. The override goes into LastApplied only, so ScreenResolution keeps the player's
		// choice.
		if (FParse::Value(FCommandLine::Get(), TEXT("ResX="), W) && FParse::Value(FCommandLine::Get(), TEXT("ResY="), H) &&
			W > 0 && H > 0)
		{
			LastApplied.Resolution = FIntPoint(W, H);
		}
	}
}

void UGameUserSettings::RunHardwareBenchmark(int32 WorkScale, float CPUMultiplier, float GPUMultiplier)
{
	++BenchmarkRuns;
	// The level is only remembered here; quality changes when ApplyHardwareBenchmarkResults is
	// called. A fixed override skips the measurement but still counts as a run.
	BenchmarkLevel = GBenchmarkOverride.IsSet() ? *GBenchmarkOverride
		: HVMeasureHardware(WorkScale, CPUMultiplier, GPUMultiplier).Level;
}

void UGameUserSettings::ApplyHardwareBenchmarkResults()
{
	// Before any benchmark the level is -1, which the clamp in SetFromSingleQualityLevel would
	// turn into 0, dropping every group to the lowest quality.
	if (BenchmarkLevel >= 0)
	{
		SetOverallScalabilityLevel(BenchmarkLevel);
	}
}

void UGameUserSettings::SetBenchmarkOverride(TOptional<int32> Level)
{
	GBenchmarkOverride = Level;
}

// ---- Sounds, pause, players, quitting ---------------------------------------------------

UWorld* HVWorldOf(const UObject* WorldContextObject)
{
	// Starts with the object itself, so a world can be its own context. A null context skips the
	// loop and gives null.
	for (const UObject* O = WorldContextObject; O; O = O->GetOuter())
	{
		if (UWorld* World = Cast<UWorld>(const_cast<UObject*>(O)))
		{
			// A world that is no longer valid ends the search; its outers are not tried.
			return IsValid(World) ? World : nullptr;
		}
		// An actor that has no world yet does not stop the walk, which goes on to its outer.
		if (const AActor* Actor = Cast<AActor>(O); Actor && Actor->GetWorld())
		{
			return Actor->GetWorld();
		}
	}
	return nullptr;
}

// The concurrency and owning actor arguments have no effect, and no handle is returned; use
// SpawnSound2D for a sound that must be controlled later.
void UGameplayStatics::PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier,
	float PitchMultiplier, float StartTime, USoundConcurrency*, const AActor*, bool bIsUISound)
{
	UWorld* World = HVWorldOf(WorldContextObject);
	if (!World || !Sound)
	{
		return;
	}
	FAudioDevice::FPlayParams P = HVSoundParams(Sound, VolumeMultiplier, PitchMultiplier, StartTime);
	P.bUISound = bIsUISound;
	World->GetAudioDevice().Play(P);
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
	FRotator, float VolumeMultiplier, float PitchMultiplier, float StartTime, USoundAttenuation* AttenuationSettings,
	USoundConcurrency*, const AActor*)
{
	UWorld* World = HVWorldOf(WorldContextObject);
	if (!World || !Sound)
	{
		return;
	}
	FAudioDevice::FPlayParams P = HVSoundParams(Sound, VolumeMultiplier, PitchMultiplier, StartTime);
	P.Location = Location;
	// Without settings the attenuation stays as HVSoundParams left it.
	if (AttenuationSettings)
	{
		P.Attenuation = AttenuationSettings->GetSettings();
	}
	World->GetAudioDevice().Play(P);
}

namespace
{
// Shared by both spawn functions. A null Location means a flat sound.
UAudioComponent* SpawnSound(UWorld* World, USoundBase* Sound, const FVector* Location, float Volume, float Pitch,
	float StartTime, USoundAttenuation* Attenuation, bool bAutoDestroy)
{
	if (!World || !Sound)
	{
		return nullptr;
	}
	// Sounds without an actor of their own live in the world.
	UAudioComponent* C = NewObject<UAudioComponent>(World);
	C->Sound = Sound;
	C->VolumeMultiplier = Volume;
	C->PitchMultiplier = Pitch;
	C->bAutoDestroy = bAutoDestroy;
	// Kept apart from the position, so that a sound placed at the world origin is not mistaken for
	// a flat one.
	C->bLocated = Location != nullptr;
	C->AttenuationSettings = Attenuation;
	if (Location)
	{
		C->SetRelativeLocation(*Location);
	}
	// Must come last, so that playback starts with the volume, pitch, attenuation and location set
	// above.
	C->Play(StartTime);
	return C;
}
}

// The concurrency and level transition arguments are ignored.
UAudioComponent* UGameplayStatics::SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound,
	float VolumeMultiplier, float PitchMultiplier, float StartTime, USoundConcurrency*, bool, bool bAutoDestroy)
{
	return SpawnSound(HVWorldOf(WorldContextObject), Sound, nullptr, VolumeMultiplier, PitchMultiplier, StartTime,
		nullptr, bAutoDestroy);
}

UAudioComponent* UGameplayStatics::SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
	FVector Location, FRotator, float VolumeMultiplier, float PitchMultiplier, float StartTime,
	USoundAttenuation* AttenuationSettings, USoundConcurrency*, bool bAutoDestroy)
{
	return SpawnSound(HVWorldOf(WorldContextObject), Sound, &Location, VolumeMultiplier, PitchMultiplier, StartTime,
		AttenuationSettings, bAutoDestroy);
}

// True means that a world was found and told, not that its pause state changed.
bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
	UWorld* World = HVWorldOf(WorldContextObject);
	if (!World)
	{
		return false;
	}
	World->SetPaused(bPaused);
	return true;
}

bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
	UWorld* World = HVWorldOf(WorldContextObject);
	return World && World->IsPaused();
}

// There is one local player, so any index other than 0 gives null.
APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = HVWorldOf(WorldContextObject);
	return World && PlayerIndex == 0 ? World->GetFirstPlayerController() : nullptr;
}

void UKismetSystemLibrary::QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
	EQuitPreference::Type, bool)
{
	// The player serves only to find the world and takes precedence over the context object. The
	// whole world is asked to quit, whatever the quit preference says.
	UWorld* World = HVWorldOf(SpecificPlayer ? SpecificPlayer : WorldContextObject);
	if (World)
	{
		World->RequestQuit();
	}
}
