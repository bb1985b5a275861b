/*
 * Runs the game from module start-up to shut-down by calling the backend, the input devices and
 * the hooks in a fixed order. PreInit has to be called before Run, which begins at Init. World
 * hooks must be set before Init, which copies the input callbacks into the message handler. Hooks
 * left unset are skipped.
 */
#include "EngineLoop.h"

#include "Platform/Core/Ticker.h"
#include "Platform/Engine/ModuleManager.h"
#include "Platform/Input/IInputDeviceModule.h"

FHVEngineLoop::FHVEngineLoop(TUniquePtr<IHVBackend> InBackend)
	: Backend(std::move(InBackend)), MessageHandler(MakeShared<FHVEngineMessageHandler>())
{
	check(Backend);
}

FHVEngineLoop::~FHVEngineLoop()
{
	// Covers a loop driven by hand through Tick; after Run this does nothing.
	Exit();
}

void FHVEngineLoop::PreInit()
{
	FModuleManager::Get().StartupModules();
	// Each input-device feature is asked once; the devices are held until
	// shut-down, even past their module's unregistration.
	const TSharedRef<FGenericApplicationMessageHandler> Handler = MessageHandler;
	for (IInputDeviceModule* Module :
		IModularFeatures::Get().GetModularFeatureImplementations<IInputDeviceModule>(
			IInputDeviceModule::GetModularFeatureName()))
	{
		// A module may return null, and then no device is kept for it.
		if (TSharedPtr<IInputDevice> Device = Module->CreateInputDevice(Handler))
		{
			InputDevices.Add(Device);
		}
	}
}

void FHVEngineLoop::Init()
{
	MessageHandler->InputKey = World.InputKey ? TFunction<bool(const FInputKeyEventArgs&)>(World.InputKey)
											  : TFunction<bool(const FInputKeyEventArgs&)>();
	MessageHandler->MouseMoved =
		World.MouseMoved ? TFunction<void(const FVector2D&)>(World.MouseMoved) : TFunction<void(const FVector2D&)>();
	if (World.CreateWorld)
	{
		World.CreateWorld(*Backend);
	}
	if (World.BeginPlay)
	{
		World.BeginPlay();
	}
	bStarted = true;
}

bool FHVEngineLoop::Tick()
{
	const float Dt = Backend->BeginFrame();
	++Frames;

	// 1. Window events: the widgets first, when there are any.
	FGenericApplicationMessageHandler& WindowEvents =
		Widgets.WindowEvents ? *Widgets.WindowEvents : static_cast<FGenericApplicationMessageHandler&>(*MessageHandler);
	Backend->PumpEvents(WindowEvents);
	// 2. Input devices.
	for (const TSharedPtr<IInputDevice>& Device : InputDevices)
	{
		Device->Tick(Dt);
		Device->SendControllerEvents();
	}
	// 3. and 4.
	if (Http.Poll)
	{
		Http.Poll();
	}
	FTSTicker::GetCoreTicker().Tick(Dt);
	// 5. to 8.
	if (World.TickWorld)
	{
		World.TickWorld(Dt);
	}
	if (Widgets.TickAndPaint)
	{
		Widgets.TickAndPaint(Dt);
	}
	if (World.Render)
	{
		World.Render();
	}
	Backend->Present();
	const bool bQuit = Backend->IsQuitRequested() || (World.WantsQuit && World.WantsQuit());
	return !bQuit;
}

void FHVEngineLoop::Exit()
{
	if (bExited)
	{
		return;
	}
	// Set before the hooks run, so an Exit called from inside one returns at once.
	bExited = true;
	// Without a completed Init there is no play to end, but the modules are still shut down.
	if (bStarted && World.EndPlay)
	{
		World.EndPlay();
	}
	if (Http.Shutdown)
	{
		Http.Shutdown();
	}
	FModuleManager::Get().ShutdownModules();
	// A device may outlive its module: it goes only now.
	InputDevices.Empty();
	// Others may still share the handler; with its callbacks cleared, late events no longer reach
	// the world.
	MessageHandler->InputKey.Reset();
	MessageHandler->MouseMoved.Reset();
}

int32 FHVEngineLoop::Run(int32 MaxFrames)
{
	Init();
	// Zero or a negative limit means no limit. Frames already ticked by hand count towards it.
	while (MaxFrames <= 0 || Frames < MaxFrames)
	{
		if (!Tick())
		{
			break;
		}
	}
	Exit();
	return Frames;
}
