/*
 * Runs the game in an SDL window with an OpenGL 3.3 context: paces frames, turns SDL events into
 * handler calls, follows the user settings and shows the drawn frame. Create does all the setup
 * and hands back a backend only when window, context and renderer work. BeginFrame then fixes the
 * frame's time and size, PumpEvents delivers input, and Present draws and swaps. DrawableSize is
 * the common measure: pointer positions are scaled to it and the frame is drawn at it.
 */
#include "SDLBackend.h"

#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/PlayerController.h"
#include "Platform/Engine/World.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLFrame.h"
#include "Platform/Slate/SlateApplication.h"
#include "SDLGamepads.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
// A frame never counts for more than this (a stall, a debugger, a drag).
constexpr float MaxFrameTime = 0.25f;
constexpr int32 MaxWindowSide = 16384;

// A steady clock, so changing the system time cannot make a frame negative or huge. Only
// differences between two readings mean anything.
double RealSeconds()
{
	using namespace std::chrono;
	return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The engine key of an SDL key (by the layout's symbol, so a key labelled Z
// is Z everywhere); Invalid for keys the game has no name for.
FKey KeyFromSDL(SDL_Keycode Code)
{
	// SDL's letter codes are consecutive, so the offset picks the entry: SDLK_c - SDLK_a is 2,
	// which is C. The table must stay in alphabetical order.
	if (Code >= SDLK_a && Code <= SDLK_z)
	{
		static const FKey* const Letters[] = {&EKeys::A, &EKeys::B, &EKeys::C, &EKeys::D, &EKeys::E, &EKeys::F,
			&EKeys::G, &EKeys::H, &EKeys::I, &EKeys::J, &EKeys::K, &EKeys::L, &EKeys::M, &EKeys::N, &EKeys::O,
			&EKeys::P, &EKeys::Q, &EKeys::R, &EKeys::S, &EKeys::T, &EKeys::U, &EKeys::V, &EKeys::W, &EKeys::X,
			&EKeys::Y, &EKeys::Z};
		return *Letters[Code - SDLK_a];
	}
	static const FKey* const Digits[] = {&EKeys::Zero, &EKeys::One, &EKeys::Two, &EKeys::Three, &EKeys::Four,
		&EKeys::Five, &EKeys::Six, &EKeys::Seven, &EKeys::Eight, &EKeys::Nine};
	if (Code >= SDLK_0 && Code <= SDLK_9)
	{
		return *Digits[Code - SDLK_0];
	}
	if (Code >= SDLK_KP_1 && Code <= SDLK_KP_9)
	{
		// SDL numbers the keypad from 1 to 9 and puts 0 after 9, hence the + 1 here and the
		// separate case for 0. Keypad 3 gives 2 + 1, so Three.
		return *Digits[Code - SDLK_KP_1 + 1];
	}
	switch (Code)
	{
	case SDLK_KP_0: return EKeys::Zero;
	case SDLK_RETURN:
	case SDLK_KP_ENTER: return EKeys::Enter;
	case SDLK_ESCAPE: return EKeys::Escape;
	case SDLK_SPACE: return EKeys::SpaceBar;
	case SDLK_BACKSPACE: return EKeys::BackSpace;
	case SDLK_TAB: return EKeys::Tab;
	case SDLK_DELETE: return EKeys::Delete;
	case SDLK_HOME: return EKeys::Home;
	case SDLK_END: return EKeys::End;
	case SDLK_LEFT: return EKeys::Left;
	case SDLK_RIGHT: return EKeys::Right;
	case SDLK_UP: return EKeys::Up;
	case SDLK_DOWN: return EKeys::Down;
	case SDLK_LSHIFT: return EKeys::LeftShift;
	case SDLK_RSHIFT: return EKeys::RightShift;
	case SDLK_LCTRL: return EKeys::LeftControl;
	case SDLK_RCTRL: return EKeys::RightControl;
	case SDLK_LALT: return EKeys::LeftAlt;
	case SDLK_RALT: return EKeys::RightAlt;
	default: return EKeys::Invalid;
	}
}

// Further buttons come back Invalid; PumpEvents still follows the pointer for them but sends no
// press.
FKey ButtonFromSDL(uint8 Button)
{
	switch (Button)
	{
	case SDL_BUTTON_LEFT: return EKeys::LeftMouseButton;
	case SDL_BUTTON_RIGHT: return EKeys::RightMouseButton;
	case SDL_BUTTON_MIDDLE: return EKeys::MiddleMouseButton;
	default: return EKeys::Invalid;
	}
}

// Call it right after the failing SDL call, before another one can replace the error text.
FString SDLError(const char* What)
{
	return FString::FromUtf8((std::string(What) + ": " + SDL_GetError()).c_str());
}
}

FHVSDLBackend::FHVSDLBackend(const FOptions& InOptions) : Options(InOptions)
{
}

// The object exists from the start and records each step in bVideo, Window, Context and Frame. Any
// early return destroys it, and the destructor undoes just the steps that were reached.
TUniquePtr<FHVSDLBackend> FHVSDLBackend::Create(const FOptions& InOptions, FString& OutError)
{
	OutError.Empty();
	TUniquePtr<FHVSDLBackend> Backend(new FHVSDLBackend(InOptions));
	FHVSDLBackend& B = *Backend;
	FOptions& O = B.Options;
	if (O.WindowSize.X <= 0 || O.WindowSize.Y <= 0 || O.WindowSize.X > MaxWindowSide ||
		O.WindowSize.Y > MaxWindowSide)
	{
		// A size that cannot be used falls back to the default instead of failing.
		O.WindowSize = FIntPoint(1280, 720);
	}
	// The game's own HID device reads DualSense pads; SDL must not open them.
	SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI_PS5, "0");
	// Keeps a fullscreen window on screen when another window takes the focus.
	SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
	// On an X desktop go to X straight away (a Wayland probe without a
	// Wayland session only prints complaints); SDL_VIDEODRIVER still wins.
	if (std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
	{
		SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	}
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
	{
		OutError = SDLError("no video");
		return nullptr;
	}
	B.bVideo = true;
	// Only a desktop's window will do: SDL's off-screen and console drivers
	// open nothing the player can see.
	const char* Driver = SDL_GetCurrentVideoDriver();
	if (!Driver || (std::strcmp(Driver, "x11") != 0 && std::strcmp(Driver, "wayland") != 0))
	{
		OutError = FString::Printf(TEXT("SDL found no desktop, only its %s video driver"),
			*FString::FromUtf8(Driver ? Driver : "none"));
		return nullptr;
	}
	// Attributes count only for windows and contexts made after them, so they all come before
	// SDL_CreateWindow.
	SDL_GL_ResetAttributes();
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
	SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
	SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
	// An sRGB framebuffer with depth and stencil lets the frame draw straight
	// into the window; without one it draws offscreen first.
	SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
	SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
	const uint32 Flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
	B.Window = SDL_CreateWindow(
		"Hushvault", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, O.WindowSize.X, O.WindowSize.Y, Flags);
	if (!B.Window)
	{
		// Some displays offer no sRGB framebuffer: then a plain one.
		SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
		B.Window = SDL_CreateWindow(
			"Hushvault", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, O.WindowSize.X, O.WindowSize.Y, Flags);
	}
	if (!B.Window)
	{
		OutError = SDLError("no window");
		return nullptr;
	}
	B.Context = SDL_GL_CreateContext(B.Window);
	if (!B.Context)
	{
		OutError = SDLError("no OpenGL 3.3 core context");
		return nullptr;
	}
	SDL_GL_MakeCurrent(B.Window, B.Context);
	GLint Major = 0, Minor = 0;
	glGetIntegerv(GL_MAJOR_VERSION, &Major);
	glGetIntegerv(GL_MINOR_VERSION, &Minor);
	// Puts the version in one number: 3.2 is 32 and refused, 3.3 is 33 and 4.0 is 40.
	if (Major * 10 + Minor < 33)
	{
		OutError = FString::Printf(TEXT("OpenGL %d.%d is older than 3.3"), Major, Minor);
		return nullptr;
	}
	// Vsync where the driver has it; the frame-time floor paces the rest.
	SDL_GL_SetSwapInterval(1);
	B.Frame = MakeUnique<FHVGLFrame>();
	if (!B.Frame->IsValid())
	{
		OutError = TEXT("OpenGL renderer: ") + B.Frame->GetError();
		return nullptr;
	}

	SDL_DisplayMode Desktop;
	// SDL_GetWindowDisplayIndex is negative on failure; Max then asks for the first display. If
	// the mode cannot be read, DesktopResolution keeps its initial value.
	if (SDL_GetDesktopDisplayMode(FMath::Max(0, SDL_GetWindowDisplayIndex(B.Window)), &Desktop) == 0)
	{
		B.DesktopResolution = FIntPoint(Desktop.w, Desktop.h);
	}
	// Pads are welcome but not needed for a window.
	B.bPads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
	// Made even when the controller subsystem failed, because PumpEvents uses Gamepads without a
	// check.
	B.Gamepads = MakeUnique<FHVSDLGamepads>(O.Repeat);
	// Text arrives as typed characters (with the keyboard layout and dead
	// keys applied) for the edit boxes.
	SDL_StartTextInput();
	B.UpdateDrawableSize();
	B.ApplyUserSettings();
	// Taken last, so that the time spent on setup does not count towards the first frame.
	B.LastTime = RealSeconds();
	return Backend;
}

FHVSDLBackend::~FHVSDLBackend()
{
	// The pads are let go while the controller subsystem is still up.
	Gamepads.Reset();
	if (Context)
	{
		// The frame's GL objects can only be freed with their context current, so Frame goes
		// before the context, and the context before the window.
		SDL_GL_MakeCurrent(Window, Context);
		Frame.Reset();
		SDL_GL_DeleteContext(Context);
	}
	if (Window)
	{
		SDL_DestroyWindow(Window);
	}
	if (bVideo)
	{
		SDL_StopTextInput();
	}
	if (bPads)
	{
		SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
	}
	if (bVideo)
	{
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}
	// SDL as a whole ends only when no subsystem is left in use, for example by the audio output.
	if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
	{
		SDL_Quit();
	}
}

void FHVSDLBackend::UpdateDrawableSize()
{
	int W = 0, H = 0;
	SDL_GL_GetDrawableSize(Window, &W, &H);
	DrawableSize = FIntPoint(W, H);
}

FVector2D FHVSDLBackend::GetViewportSize() const
{
	return FVector2D(double(DrawableSize.X), double(DrawableSize.Y));
}

bool FHVSDLBackend::GetCursorPosition(FVector2D& Out) const
{
	// There is no position before the first pointer event, nor after the pointer has left the
	// window.
	if (!bHasCursor)
	{
		return false;
	}
	Out = Cursor;
	return true;
}

FVector2D FHVSDLBackend::ToViewport(int32 X, int32 Y) const
{
	// Window coordinates to drawable pixels (they differ on high-DPI screens).
	int W = 0, H = 0;
	SDL_GetWindowSize(Window, &W, &H);
	// With a window 1280 wide and a drawable 2560 wide, SX is 2 and x = 100 becomes 200. A window
	// size of zero gives a scale of 1 instead of a division by zero.
	const double SX = W > 0 ? double(DrawableSize.X) / W : 1.0;
	const double SY = H > 0 ? double(DrawableSize.Y) / H : 1.0;
	return FVector2D(X * SX, Y * SY);
}

// Waits until MinFrameTime has passed since the last frame, then returns the time the frame counts
// for. With a floor of 0.010 s and 0.004 s gone, it sleeps for 0.006 s.
float FHVSDLBackend::BeginFrame()
{
	double Elapsed = RealSeconds() - LastTime;
	if (Elapsed < Options.MinFrameTime)
	{
		std::this_thread::sleep_for(std::chrono::duration<double>(Options.MinFrameTime - Elapsed));
	}
	// The clock is read again because a sleep may last longer than asked.
	const double RealNow = RealSeconds();
	Elapsed = RealNow - LastTime;
	LastTime = RealNow;
	// A stall of 2 s counts as 0.25 s. LastTime has already moved to the real time, so the rest is
	// dropped and not made up later.
	LastDeltaSeconds = FMath::Min(float(Elapsed), MaxFrameTime);
	// Now adds up the capped times, and the gamepads are timed by it, not by the real clock.
	Now += LastDeltaSeconds;
	// Settings go first since they may resize the window; the size is then read afresh for the
	// frame.
	ApplyUserSettings();
	UpdateDrawableSize();
	return LastDeltaSeconds;
}

void FHVSDLBackend::HandleWindowEvent(const SDL_Event& Event)
{
	switch (Event.window.event)
	{
	case SDL_WINDOWEVENT_CLOSE:
		bQuit = true;
		break;
	case SDL_WINDOWEVENT_SIZE_CHANGED:
	case SDL_WINDOWEVENT_RESIZED:
		UpdateDrawableSize();
		break;
	// Until the next motion or button event the wheel is ignored, as its position would be stale.
	case SDL_WINDOWEVENT_LEAVE:
		bHasCursor = false;
		break;
	default:
		break;
	}
}

// Empties SDL's queue into the handler. A close request only sets bQuit, so the events after it
// are still delivered.
void FHVSDLBackend::PumpEvents(FGenericApplicationMessageHandler& Handler)
{
	SDL_Event Event;
	while (SDL_PollEvent(&Event))
	{
		// The pads see each event first; one they handle does not reach the switch.
		if (Gamepads->HandleEvent(Event, Handler, Now))
		{
			continue;
		}
		switch (Event.type)
		{
		case SDL_QUIT:
			bQuit = true;
			break;
		case SDL_WINDOWEVENT:
			HandleWindowEvent(Event);
			break;
		case SDL_KEYDOWN:
		case SDL_KEYUP:
		{
			// A key without an engine name is dropped here, but the character it types still
			// arrives through SDL_TEXTINPUT.
			const FKey Key = KeyFromSDL(Event.key.keysym.sym);
			if (!Key.IsValid())
			{
				break;
			}
			// Key events pass 0 as the character, because text comes separately below and would
			// otherwise be entered twice.
			if (Event.type == SDL_KEYDOWN)
			{
				// The system's own repeats arrive as repeats.
				Handler.OnKeyDown(Key, 0, Event.key.repeat != 0);
			}
			else
			{
				Handler.OnKeyUp(Key);
			}
			break;
		}
		case SDL_TEXTINPUT:
		{
			// One event can carry several characters, which are passed on one by one.
			const FString Text = FString::FromUtf8(Event.text.text);
			for (int32 i = 0; i < Text.Len(); ++i)
			{
				Handler.OnKeyChar(Text[i], false);
			}
			break;
		}
		case SDL_MOUSEMOTION:
			bHasCursor = true;
			Cursor = ToViewport(Event.motion.x, Event.motion.y);
			Handler.OnMouseMove(Cursor);
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
		{
			const FKey Button = ButtonFromSDL(Event.button.button);
			const FVector2D At = ToViewport(Event.button.x, Event.button.y);
			// A press may come without a motion before it, for instance just after the pointer
			// left. The move is sent first, so the handler knows the place before the button.
			if (!bHasCursor || At != Cursor)
			{
				bHasCursor = true;
				Cursor = At;
				Handler.OnMouseMove(Cursor);
			}
			if (!Button.IsValid())
			{
				break;
			}
			// SDL counts quick clicks up, so presses 1, 2, 3, 4 arrive as down, double click,
			// down, double click. Each release is a plain mouse up.
			if (Event.type == SDL_MOUSEBUTTONUP)
			{
				Handler.OnMouseUp(Button, At);
			}
			else if (Event.button.clicks >= 2 && Event.button.clicks % 2 == 0)
			{
				// The second press of a quick pair; a third starts a new pair.
				Handler.OnMouseDoubleClick(Button, At);
			}
			else
			{
				Handler.OnMouseDown(Button, At);
			}
			break;
		}
		case SDL_MOUSEWHEEL:
		{
			float Delta = float(Event.wheel.y);
			// SDL reports the opposite sign for a flipped wheel; negating it restores the usual
			// direction.
			if (Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
			{
				Delta = -Delta;
			}
			if (Delta != 0.0f && bHasCursor)
			{
				Handler.OnMouseWheel(Delta, Cursor);
			}
			break;
		}
		default:
			break;
		}
	}
	// Runs every frame after the queue is empty, even when no event came, so the pads can act on
	// time alone.
	Gamepads->Tick(Handler, Now);
}

// Brings the window in line with the settings last applied. It runs every frame, so the count
// comparison below lets it return early unless something new was applied.
void FHVSDLBackend::ApplyUserSettings()
{
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	if (!Settings)
	{
		return;
	}
	// The desktop size is handed over once, and only when it is known; with no settings object
	// yet, a later frame does it.
	if (!bDesktopHandedOver && DesktopResolution.X > 0)
	{
		Settings->SetDesktopResolution(DesktopResolution);
		bDesktopHandedOver = true;
	}
	const UGameUserSettings::FApplied& Applied = Settings->GetLastApplied();
	if (Applied.Count == AppliedSettingsCount)
	{
		return;
	}
	AppliedSettingsCount = Applied.Count;
	const FIntPoint Res = Applied.Resolution;
	const bool bResolution = Res.X > 0 && Res.Y > 0 && Res.X <= MaxWindowSide && Res.Y <= MaxWindowSide;
	switch (Applied.WindowMode)
	{
	case EWindowMode::Windowed:
		// Fullscreen is left first, so that the new size lands on the ordinary window.
		SDL_SetWindowFullscreen(Window, 0);
		if (bResolution)
		{
			SDL_SetWindowSize(Window, Res.X, Res.Y);
		}
		break;
	case EWindowMode::WindowedFullscreen:
		// Without a window manager (a bare X server) nothing resizes the
		// window for the fullscreen state, though SDL reports the desktop
		// size: give it that size first so the frame fills it.
		SDL_SetWindowSize(Window, DesktopResolution.X, DesktopResolution.Y);
		SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
		break;
	case EWindowMode::Fullscreen:
	{
		SDL_DisplayMode Wanted{};
		SDL_DisplayMode Closest{};
		Wanted.w = bResolution ? Res.X : DesktopResolution.X;
		Wanted.h = bResolution ? Res.Y : DesktopResolution.Y;
		// The display may not offer the wanted size, so SDL picks the closest mode. When it finds
		// none, the window's display mode stays as it was.
		if (SDL_GetClosestDisplayMode(FMath::Max(0, SDL_GetWindowDisplayIndex(Window)), &Wanted, &Closest))
		{
			SDL_SetWindowDisplayMode(Window, &Closest);
		}
		SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN);
		break;
	}
	}
	// The mode or size may just have changed, and pointer scaling and drawing both rely on
	// DrawableSize.
	UpdateDrawableSize();
}

void FHVSDLBackend::UpdateCursor()
{
	// The controller decides; with none yet the cursor stays.
	bool bShow = bCursorShown;
	if (GEngine && GEngine->GameViewport)
	{
		if (const UWorld* World = GEngine->GameViewport->GetWorld())
		{
			if (const APlayerController* PC = World->GetFirstPlayerController())
			{
				bShow = PC->bShowMouseCursor;
			}
		}
	}
	// SDL is called only on a change; bCursorShown must therefore match the state last given to
	// SDL.
	if (bShow != bCursorShown)
	{
		bCursorShown = bShow;
		SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE);
	}
}

void FHVSDLBackend::Present()
{
	UpdateCursor();
	SDL_GL_MakeCurrent(Window, Context);
	// Before the widget layer exists there is no draw list, and the frame is drawn without one.
	const FSlateWindowElementList* Hud =
		FSlateApplication::IsInitialized() ? &FSlateApplication::Get().GetDrawList() : nullptr;
	Frame->Draw(DrawableSize, Hud, LastDeltaSeconds);
	if (Options.bKeepFrames)
	{
		// Read before the swap, because the back buffer's content is undefined after it.
		LastFrame = Frame->ReadBack();
	}
	SDL_GL_SwapWindow(Window);
	++PresentedFrames;
}

// Needs a frame kept by Present, so it returns false when bKeepFrames was off or nothing was
// presented.
bool FHVSDLBackend::WriteScreenshot(const FString& Path) const
{
	return LastFrame.Width > 0 && FSlateSoftwareRenderer::WritePng(LastFrame, Path);
}
