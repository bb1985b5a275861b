// The player's display settings: overall scalability level (-1 until set),
// window mode and resolution, applied to the window backend, and the hardware
// benchmark that suggests a level for this machine.
#pragma once

#include "Platform/CoreUObject/Class.h"

namespace EWindowMode
{
enum Type : uint8
{
	Fullscreen,
	WindowedFullscreen,
	Windowed,
};
}

namespace Scalability
{
// Quality per group, 0 (lowest) to 3; -1 before anything set them.
struct FQualityLevels
{
	int32 ResolutionQuality = -1;
	int32 ViewDistanceQuality = -1;
	int32 AntiAliasingQuality = -1;
	int32 ShadowQuality = -1;
	int32 PostProcessQuality = -1;
	int32 TextureQuality = -1;
	int32 EffectsQuality = -1;
	int32 FoliageQuality = -1;
	int32 ShadingQuality = -1;

	void SetFromSingleQualityLevel(int32 Level);
	// The common level of every group, or -1 when they differ.
	int32 GetSingleQualityLevel() const;
};

FQualityLevels GetQualityLevels();
void SetQualityLevels(const FQualityLevels& Levels);
}

class UGameUserSettings : public UObject
{
public:
	~UGameUserSettings() override;

	// The engine's settings object; null before start-up.
	static UGameUserSettings* GetGameUserSettings();

	int32 GetOverallScalabilityLevel() const;
	void SetOverallScalabilityLevel(int32 Value);

	void SetFullscreenMode(EWindowMode::Type InFullscreenMode) { FullscreenMode = InFullscreenMode; }
	EWindowMode::Type GetFullscreenMode() const { return FullscreenMode; }
	void SetScreenResolution(FIntPoint Resolution) { ScreenResolution = Resolution; }
	FIntPoint GetScreenResolution() const { return ScreenResolution; }
	FIntPoint GetDesktopResolution() const { return DesktopResolution; }
	void SetDesktopResolution(FIntPoint Resolution) { DesktopResolution = Resolution; }

	// Hands the scalability and the window settings to the engine; the window
	// backend reads LastApplied. With bCheckForCommandLineOverrides the
	// command line's ResX=/ResY= win.
	void ApplySettings(bool bCheckForCommandLineOverrides);
	struct FApplied
	{
		int32 Count = 0;
		EWindowMode::Type WindowMode = EWindowMode::WindowedFullscreen;
		FIntPoint Resolution{0, 0};
	};
	const FApplied& GetLastApplied() const { return LastApplied; }

	// Measures this machine (a short, real measurement) and keeps the level.
	void RunHardwareBenchmark(int32 WorkScale = 10, float CPUMultiplier = 1.0f, float GPUMultiplier = 1.0f);
	// Sets the overall level to the measured one.
	void ApplyHardwareBenchmarkResults();
	int32 GetLastBenchmarkLevel() const { return BenchmarkLevel; }
	int32 GetBenchmarkRunCount() const { return BenchmarkRuns; }
	// Tests fix the benchmark's answer; unset measures for real.
	static void SetBenchmarkOverride(TOptional<int32> Level);

private:
	EWindowMode::Type FullscreenMode = EWindowMode::WindowedFullscreen;
	FIntPoint ScreenResolution{1280, 720};
	FIntPoint DesktopResolution{1920, 1080};
	FApplied LastApplied;
	int32 BenchmarkLevel = -1;
	int32 BenchmarkRuns = 0;
};
