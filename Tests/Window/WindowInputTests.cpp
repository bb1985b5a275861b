// Input through SDL's event queue, as the windowed backend receives it: keys,
// repeats, typed text, pointer moves, clicks, double clicks and the wheel
// reach the widgets and the player controller; closing the window ends the
// play; the window follows the game user settings and the cursor follows the
// controller.
#include "Launch/InputKeyText.h"
#include "Platform/Engine/GameModeBase.h"
#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Engine/PlayerController.h"
#include "Platform/Launch/GameEngine.h"
#include "Platform/Launch/SDLBackend.h"
#include "Platform/Slate/Slate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Drives the whole engine through a real SDL window: a test starts an FWindowRun, queues hand-made
// SDL events or changes settings, runs a loop tick and then checks the widgets, controller or
// window. Events have to be pushed before the tick that is to deliver them. The test game mode
// brings in a controller that logs its calls to GCalls, which the tests share; FWindowRun empties
// it on start, and expectations compare its entries in order.
TArray<FString> GCalls;

class AWindowTestController : public APlayerController
{
public:
	~AWindowTestController() override = default;
	void EndPlay(EEndPlayReason::Type Reason) override
	{
		GCalls.Add(FString::Printf(TEXT("EndPlay %d"), static_cast<int32>(Reason)));
	}
	bool InputKey(const FInputKeyEventArgs& A) override
	{
		// The base class still handles the event, but its result is dropped: the override reports
		// each key as handled.
		APlayerController::InputKey(A);
		GCalls.Add(InputKeyText(A));
		return true;
	}
};

class AWindowTestGameMode : public AGameModeBase
{
public:
	// FWindowRun::Controller casts to this class, so the choice has to be in place before a world
	// is started with this mode.
	AWindowTestGameMode() { PlayerControllerClass = StaticClass<AWindowTestController>(); }
	~AWindowTestGameMode() override = default;
};

void RegisterTestTypes(FReflectionBuilder& R)
{
	R.Class<AWindowTestController, APlayerController>(TEXT("WindowTestController"));
	R.Class<AWindowTestGameMode, AGameModeBase>(TEXT("WindowTestGameMode"));
}
// Built during static initialisation, so the registration function is handed over before a test
// asks for StaticClass of either type.
const FReflectionGroup GTestGroup(TEXT("/Script/WindowTests"), &RegisterTestTypes);

// Events as the system would queue them for the window.
void PushKey(SDL_Keycode Key, bool bDown, bool bRepeat = false)
{
	SDL_Event E;
	// SDL_Event is a union; zeroing it keeps the fields not set below, such as the window ID and
	// timestamp, from holding stack garbage.
	std::memset(&E, 0, sizeof(E));
	E.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
	E.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
	E.key.repeat = bRepeat ? 1 : 0;
	E.key.keysym.sym = Key;
	E.key.keysym.scancode = SDL_GetScancodeFromKey(Key);
	// SDL copies the event into its queue, so the local may go out of scope at once.
	SDL_PushEvent(&E);
}

void PushText(const char* Utf8)
{
	SDL_Event E;
	std::memset(&E, 0, sizeof(E));
	E.type = SDL_TEXTINPUT;
	// The copy stops one byte short of the zeroed buffer, so the text stays terminated. A longer
	// string would be cut, possibly in the middle of a UTF-8 character.
	std::strncpy(E.text.text, Utf8, sizeof(E.text.text) - 1);
	SDL_PushEvent(&E);
}

void PushMove(int32 X, int32 Y)
{
	SDL_Event E;
	std::memset(&E, 0, sizeof(E));
	E.type = SDL_MOUSEMOTION;
	E.motion.x = X;
	E.motion.y = Y;
	SDL_PushEvent(&E);
}

void PushButton(uint8 Button, bool bDown, int32 X, int32 Y, uint8 Clicks = 1)
{
	SDL_Event E;
	std::memset(&E, 0, sizeof(E));
	E.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
	E.button.button = Button;
	E.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
	// SDL does not count clicks for pushed events, so a double click has to be marked by the
	// caller with 2 on its second press.
	E.button.clicks = Clicks;
	E.button.x = X;
	E.button.y = Y;
	SDL_PushEvent(&E);
}

void PushWheel(int32 Notches)
{
	SDL_Event E;
	std::memset(&E, 0, sizeof(E));
	E.type = SDL_MOUSEWHEEL;
	E.wheel.y = Notches;
	E.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
	SDL_PushEvent(&E);
}

// The engine on a window of 800 x 600.
struct FWindowRun
{
	FHVGameEngine Engine;
	// Not owned: it points at the backend that Loop holds, and stays null when the window could
	// not be created.
	FHVSDLBackend* Window = nullptr;
	TUniquePtr<FHVEngineLoop> Loop;

	FWindowRun()
	{
		GCalls.Reset();
		FHVSDLBackend::FOptions Options;
		Options.WindowSize = FIntPoint(800, 600);
		Options.MinFrameTime = 0.0f;
		FString Error;
		TUniquePtr<FHVSDLBackend> Backend = FHVSDLBackend::Create(Options, Error);
		EXPECT_TRUE(Backend) << Error.ToUtf8();
		if (!Backend)
		{
			// A constructor cannot return a failure, so Loop stays null and each test asserts it
			// before going on.
			return;
		}
		// Taken before the move below, which leaves Backend empty.
		Window = Backend.Get();
		Engine.SetGameModeClass(StaticClass<AWindowTestGameMode>());
		Loop = MakeUnique<FHVEngineLoop>(MoveTemp(Backend));
		// The engine, with its game mode chosen, is installed before PreInit and Init run on the
		// loop.
		Engine.Install(*Loop);
		Loop->PreInit();
		Loop->Init();
		// Whatever the system queued while the window opened goes first.
		Loop->Tick();
		// Drops what start-up and the first tick logged, so a test sees just its own input.
		GCalls.Reset();
	}
	~FWindowRun()
	{
		if (Loop)
		{
			// The closing test has already called Exit by now, so it runs a second time for those
			// runs.
			Loop->Exit();
		}
	}
	AWindowTestController* Controller() const
	{
		// Use this only while the play runs: after Exit the world is null.
		return Cast<AWindowTestController>(Engine.GetWorld()->GetFirstPlayerController());
	}
	void Show(const TSharedRef<SWidget>& Widget) { Engine.GetViewport()->AddViewportWidgetContent(Widget, 10); }
	static FString InputKeys()
	{
		return FString::Join(
			GCalls.FilterByPredicate([](const FString& C) { return C.StartsWith(TEXT("InputKey")); }), TEXT("; "));
	}
};

// A full-screen layer holding Content at (100, 100), 200 x 50 pixels.
TSharedRef<SWidget> AtTopLeft(const TSharedRef<SWidget>& Content)
{
	// Content covers x 100 to 300 and y 100 to 150, so a click at (200, 125) lands in its centre.
	return SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(100, 100, 0, 0))
		[SNew(SBox).WidthOverride(200.f).HeightOverride(50.f)[Content]];
}
}

TEST(WindowInput, KeysRepeatsClicksAndDoubleClicksReachTheController)
{
	FWindowRun Run;
	ASSERT_TRUE(Run.Loop);
	PushMove(600, 400);
	PushKey(SDLK_q, true);
	PushKey(SDLK_q, true, true);
	PushKey(SDLK_LSHIFT, true);
	PushButton(SDL_BUTTON_LEFT, true, 600, 400);
	PushButton(SDL_BUTTON_LEFT, false, 600, 400);
	// This one press logs two entries, "pressed" and then "double", before its release.
	PushButton(SDL_BUTTON_LEFT, true, 600, 400, 2);
	PushButton(SDL_BUTTON_LEFT, false, 600, 400, 2);
	// No motion event goes to (610, 420); the position checked below comes from the button event
	// itself.
	PushButton(SDL_BUTTON_RIGHT, true, 610, 420);
	Run.Loop->Tick();
	AWindowTestController* PC = Run.Controller();
	ASSERT_NE(PC, nullptr);
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::Q));
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::LeftShift));
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::RightMouseButton));
	float X = 0, Y = 0;
	ASSERT_TRUE(PC->GetMousePosition(X, Y));
	EXPECT_EQ(X, 610.0f);
	EXPECT_EQ(Y, 420.0f);
	PushKey(SDLK_q, false);
	PushKey(SDLK_LSHIFT, false);
	PushButton(SDL_BUTTON_RIGHT, false, 610, 420);
	// Keys the game has no name for are left out.
	PushKey(SDLK_F13, true);
	Run.Loop->Tick();
	EXPECT_FALSE(PC->IsInputKeyDown(EKeys::Q));
	// The log is not cleared between the two ticks, so this covers both, and F13 adds no entry.
	EXPECT_EQ(FWindowRun::InputKeys(),
		FString(TEXT("InputKey Q pressed; InputKey Q repeat; InputKey LeftShift pressed; "
					 "InputKey LeftMouseButton pressed; InputKey LeftMouseButton released; "
					 "InputKey LeftMouseButton pressed; InputKey LeftMouseButton double; "
					 "InputKey LeftMouseButton released; InputKey RightMouseButton pressed; "
					 "InputKey Q released; InputKey LeftShift released; InputKey RightMouseButton released")));
}

TEST(WindowInput, TypedTextGoesIntoTheFocusedEditBoxAndClicksToTheButtonUnderThePointer)
{
	FWindowRun Run;
	ASSERT_TRUE(Run.Loop);
	TSharedPtr<SEditableTextBox> Box;
	int32 Clicks = 0;
	Run.Show(SNew(SOverlay)
		+ SOverlay::Slot()[AtTopLeft(SAssignNew(Box, SEditableTextBox))]
		+ SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(100, 300, 0, 0))[
			SNew(SBox).WidthOverride(200.f).HeightOverride(50.f)[SNew(SButton).OnClicked([&Clicks]() {
				++Clicks;
				return FReply::Handled();
			})]]);
	// The new widgets need a tick to be laid out before clicks can find them.
	Run.Loop->Tick();
	PushButton(SDL_BUTTON_LEFT, true, 200, 125);
	PushButton(SDL_BUTTON_LEFT, false, 200, 125);
	Run.Loop->Tick();
	ASSERT_TRUE(Box->HasKeyboardFocus());
	// What a layout with dead keys sends: the key, then the text it made.
	PushKey(SDLK_v, true);
	// The bytes C3 A4 are one character, so this types three. The V key pushed before it must add
	// no letter of its own.
	PushText("V\xC3\xA4u");
	PushKey(SDLK_v, false);
	// A four-byte character outside the basic plane, arriving with no key event at all.
	PushText("\xF0\x9F\x94\x91");
	Run.Loop->Tick();
	EXPECT_EQ(Box->GetText().ToString(), FString(TEXT("V\u00E4u\U0001F511")));
	// The button spans y 300 to 350, so this hits its centre.
	PushButton(SDL_BUTTON_LEFT, true, 200, 325);
	PushButton(SDL_BUTTON_LEFT, false, 200, 325);
	Run.Loop->Tick();
	EXPECT_EQ(Clicks, 1);
	// The edit box kept the keyboard keys and the button the clicks.
	EXPECT_EQ(FWindowRun::InputKeys(), FString());
}

TEST(WindowInput, TheWheelScrollsTheBoxUnderThePointer)
{
	FWindowRun Run;
	ASSERT_TRUE(Run.Loop);
	TSharedPtr<SScrollBox> Scroll;
	SAssignNew(Scroll, SScrollBox);
	// 40 rows of 40 pixels make 1600 against a window height of 600, leaving room to scroll.
	for (int32 i = 0; i < 40; ++i)
	{
		Scroll->AddSlot()[SNew(SBox).HeightOverride(40.f)];
	}
	Run.Show(Scroll.ToSharedRef());
	Run.Loop->Tick();
	// The wheel event carries no position, so the pointer is put over the box first.
	PushMove(400, 300);
	PushWheel(-2);
	Run.Loop->Tick();
	// Negative notches scroll down: -2 gives an offset of two steps, and the +1 after it goes back
	// to one.
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 2 * SScrollBox::WheelScrollAmount);
	PushWheel(1);
	Run.Loop->Tick();
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), SScrollBox::WheelScrollAmount);
}

TEST(WindowInput, ClosingTheWindowEndsThePlay)
{
	for (const bool bWindowEvent : {false, true})
	{
		FWindowRun Run;
		ASSERT_TRUE(Run.Loop);
		SDL_Event E;
		std::memset(&E, 0, sizeof(E));
		if (bWindowEvent)
		{
			E.type = SDL_WINDOWEVENT;
			E.window.event = SDL_WINDOWEVENT_CLOSE;
			// The zeroed ID names no window, so the close event needs the real one.
			E.window.windowID = SDL_GetWindowID(Run.Window->GetWindow());
		}
		else
		{
			E.type = SDL_QUIT;
		}
		SDL_PushEvent(&E);
		EXPECT_FALSE(Run.Loop->Tick());
		EXPECT_TRUE(Run.Window->IsQuitRequested());
		// Called here rather than left to the destructor, so that the end of play can be checked
		// while Run still exists.
		Run.Loop->Exit();
		EXPECT_TRUE(GCalls.Contains(TEXT("EndPlay 4")));
		EXPECT_EQ(Run.Engine.GetWorld(), nullptr);
	}
}

TEST(WindowInput, TheWindowFollowsTheUserSettingsAndResizing)
{
	FWindowRun Run;
	ASSERT_TRUE(Run.Loop);
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	ASSERT_NE(Settings, nullptr);
	// The virtual screen is 1920 x 1080.
	EXPECT_EQ(Settings->GetDesktopResolution(), FIntPoint(1920, 1080));

	Settings->SetFullscreenMode(EWindowMode::Windowed);
	Settings->SetScreenResolution(FIntPoint(1024, 576));
	Settings->ApplySettings(false);
	Run.Loop->Tick();
	// The backend, Slate and the game viewport each report a size, and all three have to agree
	// after the tick.
	EXPECT_EQ(Run.Window->GetViewportSize(), FVector2D(1024, 576));
	EXPECT_EQ(FSlateApplication::Get().GetViewportSize(), FVector2D(1024, 576));
	FVector2D GameViewportSize;
	Run.Engine.GetViewport()->GetViewportSize(GameViewportSize);
	EXPECT_EQ(GameViewportSize, FVector2D(1024, 576));

	Settings->SetFullscreenMode(EWindowMode::WindowedFullscreen);
	Settings->ApplySettings(false);
	Run.Loop->Tick();
	EXPECT_TRUE(SDL_GetWindowFlags(Run.Window->GetWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
	EXPECT_EQ(Run.Window->GetViewportSize(), FVector2D(1920, 1080));

	// A resolution out of range leaves the size alone.
	Settings->SetFullscreenMode(EWindowMode::Windowed);
	Settings->SetScreenResolution(FIntPoint(-5, 100000));
	Settings->ApplySettings(false);
	Run.Loop->Tick();
	EXPECT_FALSE(SDL_GetWindowFlags(Run.Window->GetWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);

	// The player drags the window to another size: the viewport follows.
	SDL_SetWindowSize(Run.Window->GetWindow(), 640, 480);
	Run.Loop->Tick();
	EXPECT_EQ(Run.Window->GetViewportSize(), FVector2D(640, 480));
	EXPECT_EQ(FSlateApplication::Get().GetViewportSize(), FVector2D(640, 480));
}

TEST(WindowInput, TheCursorIsShownAsTheControllerSays)
{
	FWindowRun Run;
	ASSERT_TRUE(Run.Loop);
	AWindowTestController* PC = Run.Controller();
	ASSERT_NE(PC, nullptr);
	PC->bShowMouseCursor = false;
	Run.Loop->Tick();
	EXPECT_FALSE(Run.Window->IsCursorShown());
	// SDL_QUERY reads the cursor state without changing it, so SDL's own view is checked beside
	// the backend's.
	EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
	PC->bShowMouseCursor = true;
	Run.Loop->Tick();
	EXPECT_TRUE(Run.Window->IsCursorShown());
	EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}
