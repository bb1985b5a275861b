// The program's entry point: reads the command line, opens the window (or,
// without a display, with -headless or when no window opens, builds the
// headless backend) and runs the engine loop until the game quits, the window
// is closed or the frame count is reached; with "screenshot=" the last frame
// is written as a PNG.
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/CoreMinimal.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/CoreUObject/Object.h"
#include "Platform/Launch/EngineLoop.h"
#include "Platform/Launch/GameEngine.h"
#include "Platform/Launch/LaunchOptions.h"
#include "Platform/Launch/SDLBackend.h"

#include <cstdio>
#include <cstdlib>

int main(int Argc, char** Argv)
{
	FString CommandLine;
	for (int i = 1; i < Argc; ++i)
	{
		if (i > 1)
		{
			CommandLine += TEXT(" ");
		}
		CommandLine += FString::FromUtf8(Argv[i]);
	}
	FCommandLine::Set(*CommandLine);

	const bool bHasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
	FString OptionError;
	FHVLaunchOptions Options = HVParseLaunchOptions(FCommandLine::Get(), bHasDisplay, OptionError);
	if (!OptionError.IsEmpty())
	{
		std::fprintf(stderr, "Hushvault: %s\n", OptionError.ToUtf8().c_str());
		return 2;
	}
	if (!bHasDisplay && !FParse::Param(FCommandLine::Get(), TEXT("headless")))
	{
		std::printf("Hushvault: no display, running headless\n");
	}

	FHVHeadlessBackend::FOptions Headless;
	Headless.FixedFrameTime = Options.FrameTime;
	Headless.bRealTime = Options.bRealTime;
	Headless.ViewportSize = FVector2D(Options.ViewportSize);
	Headless.Repeat = FInputSettings::Load();
	if (!Options.InputScriptPath.IsEmpty())
	{
		FString Script;
		FString ScriptError;
		if (!FFileHelper::LoadFileToString(Script, *Options.InputScriptPath))
		{
			std::fprintf(stderr, "Hushvault: cannot read the input script\n");
			return 2;
		}
		if (!ParseInputScript(Script, Headless.Script, ScriptError))
		{
			std::fprintf(stderr, "Hushvault: input script %s\n", ScriptError.ToUtf8().c_str());
			return 2;
		}
		if (Headless.Script.Num() > 0)
		{
			HVFitFramesToScript(Options, Headless.Script.Last().Frame);
		}
	}

	int32 ExitCode = 0;
	{
		FHVGameEngine Engine;
		// The window when one can be opened, else headless as asked.
		TUniquePtr<IHVBackend> Backend;
		FHVSDLBackend* Window = nullptr;
		if (!Options.bHeadless)
		{
			FHVSDLBackend::FOptions Windowed;
			Windowed.WindowSize = Options.ViewportSize;
			Windowed.Repeat = Headless.Repeat;
			Windowed.bKeepFrames = !Options.ScreenshotPath.IsEmpty();
			FString WindowError;
			if (TUniquePtr<FHVSDLBackend> Opened = FHVSDLBackend::Create(Windowed, WindowError))
			{
				Window = Opened.Get();
				Backend = MoveTemp(Opened);
			}
			else
			{
				std::printf("Hushvault: no window (%s), running headless\n", WindowError.ToUtf8().c_str());
				HVFallBackToHeadless(Options);
			}
		}
		if (!Backend)
		{
			Backend = MakeUnique<FHVHeadlessBackend>(MoveTemp(Headless));
		}
		FHVEngineLoop Loop(MoveTemp(Backend));
		Engine.Install(Loop);
		Loop.PreInit();
		const int32 Frames = Loop.Run(Options.MaxFrames);
		std::printf("Hushvault: ran %d frames %s\n", Frames, Window ? "in a window" : "headless");
		const bool bShot = Options.ScreenshotPath.IsEmpty() ||
			(Window ? Window->WriteScreenshot(Options.ScreenshotPath) : Engine.WriteScreenshot(Options.ScreenshotPath));
		if (!bShot)
		{
			std::fprintf(stderr, "Hushvault: cannot write the screenshot\n");
			ExitCode = 1;
		}
	}
	// Every object left is destroyed before the program ends.
	FObjectTable::ShutDown();
	return ExitCode;
}
