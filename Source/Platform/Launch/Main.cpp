// The program's entry point: reads the command line, builds the backend and
// runs the engine loop until the game quits or the frame count is reached;
// with "screenshot=" the last frame's widgets are written as a PNG.
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/CoreMinimal.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/CoreUObject/Object.h"
#include "Platform/Launch/EngineLoop.h"
#include "Platform/Launch/GameEngine.h"
#include "Platform/Launch/LaunchOptions.h"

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
	const FHVLaunchOptions Options = HVParseLaunchOptions(FCommandLine::Get(), bHasDisplay, OptionError);
	if (!OptionError.IsEmpty())
	{
		std::fprintf(stderr, "Hushvault: %s\n", OptionError.ToUtf8().c_str());
		return 2;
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
	}

	int32 ExitCode = 0;
	{
		FHVGameEngine Engine;
		FHVEngineLoop Loop(MakeUnique<FHVHeadlessBackend>(MoveTemp(Headless)));
		Engine.Install(Loop);
		Loop.PreInit();
		const int32 Frames = Loop.Run(Options.MaxFrames);
		std::printf("Hushvault: ran %d frames headless\n", Frames);
		if (!Options.ScreenshotPath.IsEmpty() && !Engine.WriteScreenshot(Options.ScreenshotPath))
		{
			std::fprintf(stderr, "Hushvault: cannot write the screenshot\n");
			ExitCode = 1;
		}
	}
	// Every object left is destroyed before the program ends.
	FObjectTable::ShutDown();
	return ExitCode;
}
