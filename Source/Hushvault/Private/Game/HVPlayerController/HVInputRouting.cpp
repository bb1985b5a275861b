// Input routing: every key, mouse button and pad button reaches the game
// here. The text prompt comes first, then the open menu screen, then the mode;
// pad buttons are turned into the actions the keyboard has. Mouse clicks are
// turned into a tile by casting the pointer's ray onto the ground.
#include "HVGameAudio.h"
#include "HVHud.h"
#include "HVMath.h"
#include "HVPlayerController.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"

namespace
{
// The stick's digital directions count the same as the D-pad, here and in the three tests below.
bool IsUp(const FKey& K)
{
	return K == EKeys::Gamepad_DPad_Up || K == EKeys::Gamepad_LeftStick_Up;
}
bool IsDown(const FKey& K)
{
	return K == EKeys::Gamepad_DPad_Down || K == EKeys::Gamepad_LeftStick_Down;
}
bool IsLeft(const FKey& K)
{
	return K == EKeys::Gamepad_DPad_Left || K == EKeys::Gamepad_LeftStick_Left;
}
bool IsRight(const FKey& K)
{
	return K == EKeys::Gamepad_DPad_Right || K == EKeys::Gamepad_LeftStick_Right;
}
bool IsAccept(const FKey& K)
{
	return K == EKeys::Gamepad_FaceButton_Bottom;
}
bool IsBack(const FKey& K)
{
	return K == EKeys::Gamepad_FaceButton_Right;
}
bool IsMenu(const FKey& K)
{
	return K == EKeys::Gamepad_Special_Right;
}
}

// The base class sees each event first. Its result is returned for mouse and keyboard, while pad
// presses also report whether NavigateMenu used them. After a handler has run, ApplyPendingMode is
// called at once, so a mode change it queued need not wait for the next PlayerTick.
bool AHVPlayerController::InputKey(const FInputKeyEventArgs& Params)
{
	const bool bResult = APlayerController::InputKey(Params);
	const FKey& Key = Params.Key;
	const bool bPressed = Params.Event == IE_Pressed;
	const bool bRepeat = Params.Event == IE_Repeat;

	if (Mode && Key.IsGamepadKey() && (bPressed || bRepeat))
	{
		UsingPad = true;
		const bool bHandled = NavigateMenu(Key, bRepeat);
		if (bHandled)
		{
			ApplyPendingMode();
		}
		return bResult || bHandled;
	}
	if (Key == EKeys::LeftMouseButton || Key == EKeys::RightMouseButton)
	{
		UsingPad = false;
	}
	if (!Mode)
	{
		return bResult;
	}
	const bool bPromptOpen = Hud && Hud->Prompt.bOpen;
	if (Screen == EHVMenuScreen::None && bPressed && Key == EKeys::RightMouseButton && !bPromptOpen)
	{
		Mode->OnEraseClicked(GetPointerTile());
		ApplyPendingMode();
		return bResult;
	}
	if (Screen != EHVMenuScreen::None)
	{
		// The mode never sees keys while a screen is open.
		if (bPressed || bRepeat)
		{
			// Arrow keys may repeat, but Enter and Escape count only on the first press. Holding
			// Enter therefore can't also confirm a row on a screen that the first press opened.
			ConfirmMenu(Key == EKeys::Up, Key == EKeys::Down, Key == EKeys::Left, Key == EKeys::Right,
				Key == EKeys::Enter && bPressed, Key == EKeys::Escape && bPressed);
			ApplyPendingMode();
		}
		return bResult;
	}
	// Escape opens PAUSED only during a running raid; otherwise it falls through to Mode->OnKey
	// below.
	if (bPressed && Key == EKeys::Escape && Mode->IsRaidRunning() && !bPromptOpen)
	{
		OpenPauseMenu();
		return bResult;
	}
	if (bPressed && !bPromptOpen)
	{
		if (Key == EKeys::LeftMouseButton)
		{
			Mode->OnTileClicked(GetPointerTile());
		}
		else
		{
			Mode->OnKey(Key);
		}
		ApplyPendingMode();
	}
	return bResult;
}

// Tries the numbered steps in order and stops at the first one that claims the key. Returning true
// makes InputKey apply a pending mode and report the key as handled.
bool AHVPlayerController::NavigateMenu(const FKey& Key, bool bRepeat)
{
	if (!Mode || !Hud)
	{
		return false;
	}
	const bool bUp = IsUp(Key);
	const bool bDown = IsDown(Key);
	const bool bLeft = IsLeft(Key);
	const bool bRight = IsRight(Key);
	const bool bAccept = IsAccept(Key);
	const bool bBack = IsBack(Key);
	const bool bMenu = IsMenu(Key);

	// 1. The text prompt takes every pad key while it is open.
	if (Hud->Prompt.bOpen)
	{
		if (bRepeat)
		{
			return false;
		}
		if (bAccept)
		{
			Hud->CommitTextPrompt();
		}
		else if (bBack && Hud->Prompt.bCanCancel)
		{
			Hud->CancelTextPrompt();
		}
		// Buttons the prompt has no use for are claimed too, so they can't reach the screen or
		// mode behind it.
		return true;
	}

	// 2. The card screens' shelf and card buttons.
	if (HVIsCardScreen(Screen) && !bRepeat)
	{
		if ((Key == EKeys::Gamepad_LeftShoulder || Key == EKeys::Gamepad_RightShoulder) && ShelfKinds.Num() >= 2)
		{
			Audio.Play(HVCue::Move);
			const int32 Count = ShelfKinds.Num();
			const int32 Old = FMath::Clamp(Hud->Store.SelectedTab, 0, Count - 1);
			const int32 Step = Key == EKeys::Gamepad_LeftShoulder ? -1 : 1;
			// Adding Count keeps the remainder from going negative: with 4 shelves, left from
			// shelf 0 gives (0 - 1 + 4) % 4 = 3.
			const int32 New = (Old + Step + Count) % Count;
			if (New != Hud->Store.SelectedTab)
			{
				Hud->Store.SelectedTab = New;
				// The card selection, message and music preview belong to the shelf being left, so
				// they are cleared before the redraw.
				Hud->Store.SelectedCard = 0;
				Hud->Store.Message.Reset();
				PreviewMusic = NAME_None;
				RefreshMenuScreen();
			}
			return true;
		}
		if (Key == EKeys::Gamepad_FaceButton_Top)
		{
			Audio.Play(HVCue::Click);
			ConfirmCollection(EHVHudButton::CardSecond, Hud->Store.SelectedCard);
			return true;
		}
		if (Key == EKeys::Gamepad_FaceButton_Left && Screen == EHVMenuScreen::Collection)
		{
			Audio.Play(HVCue::Click);
			ConfirmCollection(EHVHudButton::CardBadge, Hud->Store.SelectedCard);
			return true;
		}
	}

	// 3. Any other screen: one navigation step.
	if (Screen != EHVMenuScreen::None)
	{
		// Only directions may repeat, and both the back and menu buttons mean back. The key is
		// claimed whatever ConfirmMenu answers, so it never reaches the mode behind the screen.
		ConfirmMenu(bUp, bDown, bLeft, bRight, bAccept && !bRepeat, (bBack || bMenu) && !bRepeat);
		return true;
	}

	// 4. No screen: pause and watch.
	if (!bRepeat)
	{
		if (bMenu && Mode->IsRaidRunning())
		{
			OpenPauseMenu();
			return true;
		}
		// Needs the live text on the HUD, a raid id and a mode that is at home; otherwise the
		// button goes on to the steps below.
		if (Key == EKeys::Gamepad_FaceButton_Top && !Hud->LiveText.IsEmpty() && !LiveRaidId.IsEmpty() &&
			Mode->IsAtHome())
		{
			QueueWatchRaid(LiveRaidId);
			return true;
		}
	}

	// 5. The mode by its kind, while no menu grid is shown.
	if (Hud->Layer != EHVHudLayer::Menu)
	{
		switch (Mode->GetKind())
		{
		case EHVModeKind::Raid:
			if (bRepeat)
			{
				return false;
			}
			if (bAccept)
			{
				// No tile is passed, since a pad has no pointer. The direction reaches the mode
				// separately, through the OnAim calls in PollPadInput.
				Mode->OnTileClicked(TOptional<FIntPoint>());
			}
			else if (Key == EKeys::Gamepad_FaceButton_Left)
			{
				Mode->OnKey(EKeys::One);
			}
			else if (Key == EKeys::Gamepad_FaceButton_Top)
			{
				Mode->OnKey(EKeys::Two);
			}
			else if (Key == EKeys::Gamepad_RightShoulder)
			{
				Mode->OnKey(EKeys::Three);
			}
			else if (bBack)
			{
				Mode->OnKey(EKeys::Four);
			}
			else if (bMenu)
			{
				Mode->OnKey(EKeys::Escape);
			}
			else
			{
				return false;
			}
			return true;
		case EHVModeKind::Watch:
			if (bRepeat)
			{
				return false;
			}
			if (bAccept)
			{
				Mode->OnTileClicked(TOptional<FIntPoint>());
			}
			else if (bBack || bMenu)
			{
				Mode->OnKey(EKeys::Escape);
			}
			else
			{
				return false;
			}
			return true;
		case EHVModeKind::Editor:
			// Repeats are passed on here, unlike in the raid and watch cases, so the editor itself
			// decides what a held button does.
			return Mode->OnPadKey(Key, bRepeat, GetPadCursorTile());
		default:
			return false;
		}
	}

	// 6. The menu grid of the start menu and the result screen.
	FHVMenuView& Menu = Hud->Menu;
	const int32 Count = Menu.Buttons.Num();
	if (Count == 0)
	{
		return false;
	}
	if (bUp || bDown || bLeft || bRight)
	{
		const int32 Dx = bLeft ? -1 : bRight ? 1 : 0;
		const int32 Dy = bUp ? -1 : bDown ? 1 : 0;
		Menu.Selected = Hud->NavigateMenu(Menu.Selected, Dx, Dy);
		Audio.Play(HVCue::Move);
		return true;
	}
	if (bAccept && !bRepeat)
	{
		Audio.Play(HVCue::Click);
		// The clamp keeps the index on a real button even if Selected was left beyond a grid that
		// now has fewer.
		Mode->OnHudButton(EHVHudButton::MenuTile, FMath::Clamp(Menu.Selected, 0, Count - 1));
		return true;
	}
	if (bBack && !bRepeat && Mode->GetKind() == EHVModeKind::Raid)
	{
		Mode->OnKey(EKeys::Escape);
		return true;
	}
	return false;
}

// Casts the pointer's ray onto the plane Z = 0. The result is unset when there is no world view,
// no usable pointer position, or no ground in front of the ray.
TOptional<FIntPoint> AHVPlayerController::GetPointerTile() const
{
	AHVWorldView* View = Mode ? Mode->GetWorldView() : nullptr;
	if (!View)
	{
		return {};
	}
	FVector Origin;
	FVector Direction;
	if (!DeprojectMousePositionToWorld(Origin, Direction))
	{
		return {};
	}
	// Rays along or above the ground never reach it.
	if (FMath::Abs(Direction.Z) <= 1e-8)
	{
		return {};
	}
	// Solves Origin.Z + T * Direction.Z = 0. From a height of 1000 with Direction.Z = -0.5, T is
	// 2000.
	const double T = -Origin.Z / Direction.Z;
	// A negative T means the ground lies behind the ray. Written this way round, the test also
	// rejects NaN.
	if (!(T > 0.0))
	{
		return {};
	}
	return View->WorldToTile(Origin + Direction * T);
}

// PadCursor is a position in world units, 100 to a tile, which PollPadInput clamps to the grid
// while the pad is used in the builder. The result is always set, even though the type is
// optional.
TOptional<FIntPoint> AHVPlayerController::GetPadCursorTile() const
{
	return FIntPoint(HVMath::TileOf(FMath::FloorToInt(PadCursor.X)), HVMath::TileOf(FMath::FloorToInt(PadCursor.Y)));
}
