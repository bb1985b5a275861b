// The menu-screen framework: which screen is open, opening and closing, the
// confirm, back and navigation rules by screen, the actions of list rows and
// HUD buttons, and the framework's own screens PAUSED, SETTINGS and NOT SAVED.
#include "HVGameAudio.h"
#include "HVHud.h"
#include "HVPlayerController.h"
#include "Game/Modes/HVMode.h"
#include "Platform/Core/Clipboard.h"
#include "Platform/Engine/GameplayStatics.h"

namespace
{
// PROFILE's rows after its base rows: CALLING CARDS LEFT, ACHIEVEMENTS,
// rename, Back.
constexpr int32 ProfileExtraRows = 4;
// Store shelves the pickers open on.
constexpr uint8 EmotesShelf = 1;
constexpr uint8 MusicShelf = 3;

// Turns a volume step of 0 to 10 into text: 7 gives "70%".
FString Percent(int32 Steps)
{
	return FString::Printf(TEXT("%d%%"), Steps * 10);
}
}

// Returns to the state with no screen from whichever one is open, and lifts the pause. The HUD
// parts are hidden according to the current Screen, so Screen may only be reset after that block.
void AHVPlayerController::CloseMenu()
{
	if (Hud)
	{
		if (Screen == EHVMenuScreen::IntelEmote)
		{
			Hud->Emote.bVisible = false;
		}
		if (Screen == EHVMenuScreen::CardPreview || Screen == EHVMenuScreen::RaidThemBack)
		{
			Hud->CardPopup.bVisible = false;
			Hud->CardPopup.bClickToContinue = false;
			Hud->CardPopup.Choices[0].bShown = false;
			Hud->CardPopup.Choices[1].bShown = false;
		}
		Hud->List.bOpen = false;
		Hud->List.RowFlags.Reset();
		Hud->StepperList.bOpen = false;
		Hud->Store.bOpen = false;
	}
	Screen = EHVMenuScreen::None;
	RaidBackFrom = 0;
	// With no preview set, UpdateMusicMix goes back to the mode's own music.
	PreviewMusic = NAME_None;
	PreviewedEmoteRow = -1;
	// The pause is lifted only if OpenPauseMenu set it; it doesn't when the mode can't pause.
	if (bPaused)
	{
		UGameplayStatics::SetGamePaused(this, false);
		bPaused = false;
	}
}

void AHVPlayerController::OpenPauseMenu()
{
	if (!Hud)
	{
		return;
	}
	Screen = EHVMenuScreen::Paused;
	FHVListPanel& List = Hud->List;
	List.Title = TEXT("PAUSED");
	// HandleMenuAction tells these rows apart by index, so their order must match its Paused case.
	List.Rows = {TEXT("Resume"), TEXT("Settings"),
		Mode && Mode->GetKind() == EHVModeKind::Raid ? TEXT("Leave Raid") : TEXT("Leave")};
	List.Values.Reset();
	List.Selected = 0;
	List.bOpen = true;
	if (!Mode || !Mode->CanPause())
	{
		// A raid on another player's base runs on HQ's clock.
		List.Subtitle = TEXT("A raid on another player's base keeps going while this is open");
	}
	else
	{
		List.Subtitle.Reset();
		UGameplayStatics::SetGamePaused(this, true);
		bPaused = true;
	}
}

// bFromPause decides where CloseSettings returns to. The PAUSED list is only hidden, not emptied,
// so that it can be shown again with its rows and selection intact.
void AHVPlayerController::OpenSettings(bool bFromPause)
{
	if (!Hud)
	{
		return;
	}
	bSettingsFromPause = bFromPause;
	Screen = EHVMenuScreen::Settings;
	Hud->List.bOpen = false;
	Hud->StepperList.Selected = 0;
	Hud->StepperList.bOpen = true;
	ShowSettings();
}

// Rebuilds the panel's text from Settings and leaves the selection and open flag alone, so
// ChangeSetting can call it after each change.
void AHVPlayerController::ShowSettings()
{
	if (!Hud)
	{
		return;
	}
	FHVListPanel& Panel = Hud->StepperList;
	Panel.Title = TEXT("SETTINGS");
	Panel.Subtitle.Reset();
	Panel.Rows = {TEXT("Display"), TEXT("Graphics"), TEXT("Volume"), TEXT("Music"), TEXT("Effects")};
	Panel.Values = {Settings.Windowed ? TEXT("Window") : TEXT("Full screen"), QualityName(Settings.Quality),
		Percent(Settings.Master), Percent(Settings.Music), Percent(Settings.Effects)};
	const bool bDualSense = Hud->bDualSenseGlyphs;
	Panel.Footer = FString::Printf(
		TEXT("Mouse and keys: click to move, 1 Flash, 2 Sniper, 3 Drone, 4 Takedown, Esc pauses\nController: left "
			 "stick moves, %s continue, %s Flash, %s Sniper, %s Drone, %s Takedown, %s pauses"),
		bDualSense ? TEXT("X") : TEXT("A"), bDualSense ? TEXT("Square") : TEXT("X"),
		bDualSense ? TEXT("Triangle") : TEXT("Y"), bDualSense ? TEXT("R1") : TEXT("RB"),
		bDualSense ? TEXT("Circle") : TEXT("B"), bDualSense ? TEXT("Options") : TEXT("Menu"));
}

// Row follows the order of the rows in ShowSettings. A change is applied, saved and shown straight
// away, so there is no separate step to accept it.
void AHVPlayerController::ChangeSetting(int32 Row, int32 Delta)
{
	if (Hud)
	{
		Hud->StepperList.Selected = Row;
	}
	switch (Row)
	{
	case 0:
		// With two states, either direction toggles, so Delta is not used.
		Settings.Windowed = !Settings.Windowed;
		ApplyWindowed();
		break;
	case 1:
		Settings.Quality = FMath::Clamp(Settings.Quality + Delta, 0, 3);
		ApplyWindowed();
		break;
	case 2:
		// Volumes move in steps of 10 percent and stop at the ends: a step up from 10 stays at 10.
		Settings.Master = FMath::Clamp(Settings.Master + Delta, 0, 10);
		break;
	case 3:
		Settings.Music = FMath::Clamp(Settings.Music + Delta, 0, 10);
		break;
	case 4:
		Settings.Effects = FMath::Clamp(Settings.Effects + Delta, 0, 10);
		break;
	default:
		// An unknown row leaves before anything is applied or saved.
		return;
	}
	ApplyVolumes();
	Settings.Save();
	ShowSettings();
}

void AHVPlayerController::CloseSettings()
{
	if (!Hud)
	{
		return;
	}
	Hud->StepperList.bOpen = false;
	if (bSettingsFromPause)
	{
		// Back to PAUSED, whose rows the list still holds; the game stays paused.
		Screen = EHVMenuScreen::Paused;
		Hud->List.bOpen = true;
	}
	else
	{
		Screen = EHVMenuScreen::None;
	}
}

void AHVPlayerController::OpenNotSaved()
{
	// With nothing to save, or no HUD to ask the question on, the player goes straight to the
	// title.
	if (!Mode || !Mode->IsDirty() || !Hud)
	{
		ReturnToTitle();
		return;
	}
	Screen = EHVMenuScreen::NotSaved;
	FHVListPanel& List = Hud->List;
	List.Title = TEXT("NOT SAVED");
	List.Subtitle = Mode->IsTitleScreenEditor() ? TEXT("The title screen has changes you haven't saved")
												: TEXT("Your base has changes you haven't saved");
	List.Rows = {TEXT("Save and leave"), TEXT("Leave without saving"), TEXT("Keep building")};
	List.Values.Reset();
	List.Selected = 0;
	List.bOpen = true;
}

// One step of menu input, shared by keyboard and pad. Popups come first, then card screens, then
// lists, because each reads the directions differently. The result tells whether the input was
// used.
bool AHVPlayerController::ConfirmMenu(bool bUp, bool bDown, bool bLeft, bool bRight, bool bConfirm, bool bBack)
{
	if (!Hud || Screen == EHVMenuScreen::None)
	{
		return false;
	}
	if (Screen == EHVMenuScreen::RaidThemBack)
	{
		if (bLeft || bRight)
		{
			RaidBackChoice = bLeft ? 0 : 1;
			Audio.Play(HVCue::Move);
			ShowRaidThemBack();
			return true;
		}
		if (bConfirm || bBack)
		{
			Audio.Play(HVCue::Click);
			// Back answers with choice 1 whichever choice is highlighted; confirm takes the
			// highlighted one.
			ConfirmRaidThemBack(bBack ? 1 : RaidBackChoice);
			return true;
		}
		return false;
	}
	if (Screen == EHVMenuScreen::CardPreview)
	{
		if (bConfirm || bBack)
		{
			Audio.Play(HVCue::Click);
			CloseCardPreview();
			return true;
		}
		return false;
	}
	if (HVIsCardScreen(Screen))
	{
		FHVStoreView& Store = Hud->Store;
		const int32 Count = Store.Cards.Num();
		if (bUp || bDown || bLeft || bRight)
		{
			if (Count < 2)
			{
				return false;
			}
			// Two cards per row.
			const int32 Step = bLeft ? -1 : bRight ? 1 : bUp ? -2 : 2;
			// The selection stops at the ends instead of wrapping: with 5 cards, down from index 3
			// gives 5, which is clamped to 4.
			Store.SelectedCard = FMath::Clamp(Store.SelectedCard + Step, 0, Count - 1);
			Audio.Play(HVCue::Move);
			RefreshMenuScreen();
			return true;
		}
		if (bConfirm)
		{
			Audio.Play(HVCue::Click);
			// An empty shelf has no card to act on, so -1 is passed.
			const int32 Card = Store.SelectedCard >= 0 && Store.SelectedCard < Count ? Store.SelectedCard : -1;
			ConfirmCollection(EHVHudButton::CardAction, Card);
			return true;
		}
		if (bBack)
		{
			// A case file goes back to the dossier and a card achievement has its own way out;
			// other card screens close the menu.
			if (Screen == EHVMenuScreen::CaseFile)
			{
				OpenDossier();
			}
			else if (Screen == EHVMenuScreen::CardAchievement)
			{
				LeaveCardAchievement();
			}
			else
			{
				CloseMenu();
			}
			return true;
		}
		return false;
	}

	// The list screens, and SETTINGS on the stepper list.
	const bool bSettings = Screen == EHVMenuScreen::Settings;
	FHVListPanel& Panel = bSettings ? Hud->StepperList : Hud->List;
	const int32 Rows = Panel.Rows.Num();
	if (Rows == 0)
	{
		return false;
	}
	if (bUp || bDown)
	{
		const int32 Current = FMath::Clamp(Panel.Selected, 0, Rows - 1);
		// Lists wrap, unlike cards. With 3 rows, up from row 0 gives (0 + 2) % 3 = 2, and down
		// from row 2 gives 0.
		Panel.Selected = bUp ? (Current + Rows - 1) % Rows : (Current + 1) % Rows;
		Audio.Play(HVCue::Move);
		return true;
	}
	if (bSettings && (bLeft || bRight))
	{
		Audio.Play(HVCue::Click);
		ChangeSetting(Panel.Selected, bLeft ? -1 : 1);
		return true;
	}
	if (bConfirm)
	{
		Audio.Play(HVCue::Click);
		if (bSettings)
		{
			// Confirm acts as a step to the right, so on a volume already at 10 it changes
			// nothing.
			ChangeSetting(Panel.Selected, 1);
		}
		else
		{
			HandleMenuAction(Panel.Selected);
		}
		return true;
	}
	if (bBack)
	{
		if (bSettings)
		{
			CloseSettings();
		}
		else if (Screen == EHVMenuScreen::Rating)
		{
			// Back behaves as the last row, because leaving the rating has to return to the editor
			// and not merely close the list.
			HandleMenuAction(Rows - 1);
		}
		else
		{
			CloseMenu();
		}
		return true;
	}
	return false;
}

// Shared setup for card screens opened from PROFILE. It uses Hud without a check, so the caller
// must have made sure that it exists. The caller also fills in the cards afterwards.
void AHVPlayerController::OpenProfileCardScreen(uint8 NewScreen)
{
	Screen = NewScreen;
	Hud->List.bOpen = false;
	Hud->Store.SelectedCard = 0;
	Hud->Store.Message.Reset();
	Hud->Store.bOpen = true;
}

// Carries out a row of the open list screen. Where the number of leading rows varies, the fixed
// rows are counted from the end, so the code that builds a list must keep its closing rows in the
// order expected here.
void AHVPlayerController::HandleMenuAction(int32 Row)
{
	if (!Hud)
	{
		return;
	}
	const int32 Rows = Hud->List.Rows.Num();
	const bool bLast = Row == Rows - 1;
	switch (Screen)
	{
	case EHVMenuScreen::Paused:
		if (Row == 0)
		{
			CloseMenu();
		}
		else if (Row == 1)
		{
			OpenSettings(true);
		}
		else if (Row == 2)
		{
			// The menu closes first, so the mode receives Escape unpaused and with no screen open.
			// Calling the mode directly also bypasses InputKey, which would open PAUSED again
			// during a running raid.
			CloseMenu();
			if (Mode)
			{
				Mode->OnKey(EKeys::Escape);
			}
		}
		break;
	case EHVMenuScreen::NotSaved:
		if (Row == 0)
		{
			CloseMenu();
			// If saving fails, the player stays in the mode with the menu closed, and the changes
			// are not abandoned.
			if (Mode && Mode->Save())
			{
				ReturnToTitle();
			}
		}
		else if (Row == 1)
		{
			CloseMenu();
			ReturnToTitle();
		}
		else
		{
			CloseMenu();
		}
		break;
	case EHVMenuScreen::BaseCode:
		if (Row == 0)
		{
			FPlatformApplicationMisc::ClipboardCopy(*Profile.Code);
			Hud->List.Subtitle = TEXT("Copied. Paste it to a friend");
		}
		else
		{
			CloseMenu();
		}
		break;
	case EHVMenuScreen::SavedAgents:
		if (Row >= 0 && Row < Profile.SavedAgents.Num() && !bLast)
		{
			const FString Owner = Profile.SavedAgents[Row].Id;
			CloseMenu();
			RequestFindRaid(FString(), Owner, FString());
		}
		else
		{
			CloseMenu();
		}
		break;
	case EHVMenuScreen::Rating:
		// Once a release is under way the rows do nothing, which also blocks back, since that
		// arrives here as the last row.
		if (bReleasing)
		{
			break;
		}
		// When release isn't allowed, row 0 falls through and returns to the editor like the other
		// rows.
		if (Row == 0 && bCanRelease)
		{
			SendReleaseBase();
			break;
		}
		// A rating answer still under way is dropped from now on.
		++RatingRequest;
		CloseMenu();
		QueueEditBase(EditBaseId);
		break;
	case EHVMenuScreen::ClearRun:
		CloseMenu();
		QueueEditBase(EditBaseId);
		break;
	case EHVMenuScreen::IntelEmote:
		if (bLast)
		{
			CloseMenu();
		}
		else if (Row == Rows - 2)
		{
			// OpenStore is called without CloseMenu, so the emote preview and the list have to be
			// hidden by hand.
			Hud->Emote.bVisible = false;
			Hud->List.bOpen = false;
			OpenStore(EmotesShelf);
		}
		else
		{
			RequestSetEmote(Row);
		}
		break;
	case EHVMenuScreen::Bases:
		// Base rows come first, then perhaps a row for the next page, then new base and close.
		// With 5 bases and 8 rows, row 5 turns the page, row 6 asks for a new base and row 7
		// closes.
		if (Row >= 0 && Row < RowBaseIds.Num())
		{
			const FString BaseId = RowBaseIds[Row];
			CloseMenu();
			QueueEditBase(BaseId);
		}
		else if (Row == Rows - 2)
		{
			PromptNewBase();
		}
		else if (bLast)
		{
			CloseMenu();
		}
		else
		{
			++BasesPage;
			ShowBases();
		}
		break;
	case EHVMenuScreen::Profile:
		if (Row >= 0 && Row < RowBaseIds.Num())
		{
			const FString BaseId = RowBaseIds[Row];
			CloseMenu();
			QueueEditBase(BaseId);
		}
		else if (Row == Rows - ProfileExtraRows)
		{
			OpenProfileCardScreen(EHVMenuScreen::CardsLeft);
			Hud->Store.SelectedTab = 0;
			ShowCardsLeft();
			// The screen is drawn from the profile already held before a new one is requested, so
			// it doesn't open blank while waiting.
			RequestProfile();
		}
		else if (Row == Rows - 3)
		{
			OpenProfileCardScreen(EHVMenuScreen::Achievements);
			ShowAchievements();
			if (Profile.Achievements.Num() == 0)
			{
				RequestProfile();
			}
		}
		else if (Row == Rows - 2)
		{
			CloseMenu();
			AskAgentName(TEXT("Rename your agent"), true);
		}
		else
		{
			CloseMenu();
		}
		break;
	case EHVMenuScreen::WhichBase:
		if (Row >= 0 && Row < WhichBaseIds.Num())
		{
			EquipLook(PendingLookKind, PendingLookId, WhichBaseIds[Row]);
		}
		else
		{
			// Any row beyond the bases returns to the collection without equipping the look.
			Hud->List.bOpen = false;
			OpenCollection();
		}
		break;
	case EHVMenuScreen::BaseMusic:
		if (bLast)
		{
			CloseMenu();
		}
		else if (Row == Rows - 2)
		{
			Hud->List.bOpen = false;
			// The preview would otherwise go on overriding the music in the store, because
			// PlayerTick updates it only while BaseMusic is open.
			PreviewMusic = NAME_None;
			OpenStore(MusicShelf);
		}
		else
		{
			RequestSetMusic(Row);
		}
		break;
	case EHVMenuScreen::Leaderboard:
		CloseMenu();
		break;
	default:
		break;
	}
}

// Redraws the open card screen after its selection or shelf has changed. List screens fall to the
// default and are left as they are.
void AHVPlayerController::RefreshMenuScreen()
{
	switch (Screen)
	{
	case EHVMenuScreen::Store:
		ShowStore();
		break;
	case EHVMenuScreen::Collection:
		ShowCollection();
		break;
	case EHVMenuScreen::Dossier:
		ShowDossier();
		break;
	case EHVMenuScreen::CaseFile:
		ShowCaseFile();
		break;
	case EHVMenuScreen::Achievements:
		ShowAchievements();
		break;
	case EHVMenuScreen::CardsLeft:
		ShowCardsLeft();
		break;
	case EHVMenuScreen::CardAchievement:
		ShowCardAchievement();
		break;
	default:
		break;
	}
}

// Carries out a HUD button by type and index. As in InputKey, a mode change queued by the action
// is applied before returning.
void AHVPlayerController::HandleHudButton(uint8 Type, int32 Index)
{
	if (!Mode)
	{
		return;
	}
	Audio.Play(HVCue::Click);
	switch (Type)
	{
	case EHVHudButton::ListRow:
		HandleMenuAction(Index);
		break;
	case EHVHudButton::StepperArrow:
		// Each setting has two arrows, numbered in pairs: index 5 is row 2 with an odd number, so
		// it raises the volume, while index 4 lowers it.
		ChangeSetting(Index / 2, Index % 2 != 0 ? 1 : -1);
		break;
	case EHVHudButton::StepperBack:
		CloseSettings();
		break;
	case EHVHudButton::CardAction:
	case EHVHudButton::StoreTab:
	case EHVHudButton::CardSecond:
	case EHVHudButton::CardBadge:
		if (HVIsCardScreen(Screen))
		{
			ConfirmCollection(Type, Index);
		}
		break;
	case EHVHudButton::CardPopupClick:
		if (Screen == EHVMenuScreen::CardPreview)
		{
			CloseCardPreview();
		}
		else if (Screen == EHVMenuScreen::RaidThemBack)
		{
			// A click on the popup outside its choices counts as choice 1, the same answer that
			// back gives.
			ConfirmRaidThemBack(1);
		}
		break;
	case EHVHudButton::CardPopupChoice:
		if (Screen == EHVMenuScreen::RaidThemBack)
		{
			ConfirmRaidThemBack(Index);
		}
		break;
	default:
		// A button of another type does nothing while a screen is open.
		if (Screen != EHVMenuScreen::None)
		{
			break;
		}
		// Without a live raid id, the Watch button is passed to the mode like other buttons.
		if (Type == EHVHudButton::Watch && !LiveRaidId.IsEmpty())
		{
			QueueWatchRaid(LiveRaidId);
			break;
		}
		Mode->OnHudButton(Type, Index);
		break;
	}
	ApplyPendingMode();
}
