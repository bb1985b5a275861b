#include "LaunchOptions.h"

#include "Platform/Core/CommandLine.h"

namespace
{
// The headless run ends by itself even when nothing asks it to.
constexpr int32 DefaultHeadlessFrames = 600;
constexpr int32 MaxViewportSide = 16384;
// Frames a scripted run goes on after its last event: a second to see the end.
constexpr int32 ScriptTailFrames = 60;
}

FHVLaunchOptions HVParseLaunchOptions(const TCHAR* CommandLine, bool bHasDisplay, FString& OutError)
{
	FHVLaunchOptions O;
	OutError.Empty();
	auto Problem = [&OutError](const TCHAR* What) {
		if (!OutError.IsEmpty())
		{
			OutError += TEXT("; ");
		}
		OutError += What;
	};
	// A window when there is a display to open it on, unless told otherwise.
	O.bHeadless = !bHasDisplay || FParse::Param(CommandLine, TEXT("headless"));
	O.bRealTime = FParse::Param(CommandLine, TEXT("realtime"));

	int32 Frames = 0;
	if (FParse::Value(CommandLine, TEXT("frames="), Frames))
	{
		if (Frames > 0)
		{
			O.MaxFrames = Frames;
			O.bFramesGiven = true;
		}
		else
		{
			Problem(TEXT("frames= must be a positive number"));
		}
	}
	float FrameTime = 0.0f;
	if (FParse::Value(CommandLine, TEXT("frametime="), FrameTime))
	{
		if (FrameTime > 0.0f && FrameTime <= 1.0f)
		{
			O.FrameTime = FrameTime;
		}
		else
		{
			Problem(TEXT("frametime= must be above 0 and at most 1 second"));
		}
	}
	// Scripted input drives the headless backend only.
	if (FParse::Value(CommandLine, TEXT("input="), O.InputScriptPath))
	{
		O.bHeadless = true;
	}
	FParse::Value(CommandLine, TEXT("screenshot="), O.ScreenshotPath);
	int32 W = 0, H = 0;
	const bool bW = FParse::Value(CommandLine, TEXT("ResX="), W);
	const bool bH = FParse::Value(CommandLine, TEXT("ResY="), H);
	if (bW || bH)
	{
		if (bW && bH && W > 0 && H > 0 && W <= MaxViewportSide && H <= MaxViewportSide)
		{
			O.ViewportSize = FIntPoint(W, H);
		}
		else
		{
			Problem(TEXT("ResX= and ResY= must both be given, 1 to 16384"));
		}
	}
	if (O.MaxFrames == 0 && O.bHeadless)
	{
		O.MaxFrames = DefaultHeadlessFrames;
	}
	return O;
}

void HVFallBackToHeadless(FHVLaunchOptions& Options)
{
	Options.bHeadless = true;
	if (Options.MaxFrames == 0)
	{
		Options.MaxFrames = DefaultHeadlessFrames;
	}
}

void HVFitFramesToScript(FHVLaunchOptions& Options, int32 LastFrame)
{
	if (!Options.bFramesGiven)
	{
		Options.MaxFrames = FMath::Max(0, LastFrame) + 1 + ScriptTailFrames;
	}
}
