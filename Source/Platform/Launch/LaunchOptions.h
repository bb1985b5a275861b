// What the launcher takes from the command line besides the game's own
// switches ("profile=", "windowed"):
//   -headless          no window: the null backend (also the choice without a display)
//   frames=N           stop after N frames (headless default 600, or to the end of the
//                      input script and a second more; a window runs until closed)
//   frametime=S        seconds per frame for the fixed clock (default 1/60)
//   -realtime          measure real time instead of the fixed clock
//   input=PATH         scripted input for the headless backend
//   ResX=W ResY=H      viewport (or window) size in pixels (default 1280 x 720)
//   screenshot=PATH    write the last frame to PATH as a PNG (headless: its widgets)
#pragma once

#include "Platform/Core/CoreMinimal.h"

struct FHVLaunchOptions
{
	bool bHeadless = true;
	// 0: run until the game quits.
	int32 MaxFrames = 0;
	// Whether frames= set MaxFrames.
	bool bFramesGiven = false;
	float FrameTime = 1.0f / 60.0f;
	bool bRealTime = false;
	FString InputScriptPath;
	// Empty: no screenshot.
	FString ScreenshotPath;
	FIntPoint ViewportSize{1280, 720};
};

// Reads the options; bHasDisplay says whether a window could be opened.
// Values out of range fall back to the defaults and are reported in OutError.
FHVLaunchOptions HVParseLaunchOptions(const TCHAR* CommandLine, bool bHasDisplay, FString& OutError);
// Turns windowed options headless (no window could be opened): the headless
// frame count applies unless frames= was given.
void HVFallBackToHeadless(FHVLaunchOptions& Options);
// A scripted run without frames= lasts to the script's last event (LastFrame)
// and a short tail after it, so the whole script plays.
void HVFitFramesToScript(FHVLaunchOptions& Options, int32 LastFrame);
