#include "LaunchOptions.h"

#include "Platform/Core/CommandLine.h"

namespace
{
// The headless run ends by itself even when nothing asks it to.
constexpr int32 DefaultHeadlessFrames = 600;
constexpr int32 MaxViewportSide = 16384;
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
	// Only the headless backend exists in this build; a display changes nothing yet.
	(void)bHasDisplay;
	O.bHeadless = true;
	O.bRealTime = FParse::Param(CommandLine, TEXT("realtime"));

	int32 Frames = 0;
	if (FParse::Value(CommandLine, TEXT("frames="), Frames))
	{
		if (Frames > 0)
		{
			O.MaxFrames = Frames;
		}
		else
		{
			Problem(TEXT("frames= must be a positive number"));
		}
	}
	if (O.MaxFrames == 0 && O.bHeadless)
	{
		O.MaxFrames = DefaultHeadlessFrames;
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
	FParse::Value(CommandLine, TEXT("input="), O.InputScriptPath);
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
	return O;
}
