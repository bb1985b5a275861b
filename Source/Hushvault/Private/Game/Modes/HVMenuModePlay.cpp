// The start menu while it runs: the title-screen base steps behind the tiles,
// the tiles follow what the player owns and what HQ said, and the status lines
// tell how the connection to HQ stands.
#include "Game/Modes/HVMenuMode.h"

#include "Game/Modes/HVFixedStep.h"
#include "HVHud.h"
#include "HVPlayerController.h"
#include "HVPlayerProfile.h"
#include "HVTitleBase.h"

namespace
{
// The tile captions by start-menu action id; ids without a tile are empty.
const TCHAR* ActionCaption(uint8 Action)
{
	switch (Action)
	{
	case 0:
		return TEXT("Raid");
	case 1:
		return TEXT("Raid a Friend");
	case 2:
		return TEXT("Saved Agents");
	case 3:
		return TEXT("Leaderboard");
	case 4:
		return TEXT("My Base Code");
	case 5:
		return TEXT("Tutorial");
	case 6:
		return TEXT("Training Raid");
	case 7:
		return TEXT("My Base");
	case 8:
		return TEXT("Bases");
	case 9:
		return TEXT("Profile");
	case 10:
		return TEXT("Spy Store");
	case 11:
		return TEXT("Settings");
	case 12:
		return TEXT("Quit");
	case 14:
		return TEXT("Collection");
	case 15:
		return TEXT("Dossier");
	default:
		return TEXT("");
	}
}

// The first three tiles form the top row.
constexpr int32 TopRowTiles = 3;

// The Case File progress on the wide Dossier tile.
void ShowCaseFileProgress(FHVMenuView& Menu, const FHVDossier& Dossier)
{
	const int32 Files = Dossier.FreeRewards.Num();
	const int32 Reached = Dossier.File;
	const int64 PerFile = Dossier.IntelPerFile;
	if (Files < 1)
	{
		Menu.ProgressText = TEXT("The Case Files open once HQ answers");
		Menu.Progress = -1.0f;
		return;
	}
	if (Reached >= Files)
	{
		Menu.ProgressText = FString::Printf(TEXT("All %d Case Files reached"), Files);
		Menu.Progress = 1.0f;
		return;
	}
	// 64-bit: a file number times the Intel per file may pass 32 bits.
	const int64 IntoFile = static_cast<int64>(Dossier.Intel) - PerFile * Reached;
	const int32 Shown = FMath::Clamp(Reached + 1, 1, FMath::Max(Files, 1));
	Menu.ProgressText = FString::Printf(TEXT("Case File %d of %d   %s / %s Intel"), Shown, Files,
		*HVFormatNumber(FMath::Max<int64>(IntoFile, 0)), *HVFormatNumber(PerFile));
	Menu.Progress = PerFile >= 1
		? FMath::Clamp(static_cast<float>(static_cast<double>(IntoFile) / static_cast<double>(PerFile)), 0.0f, 1.0f)
		: 1.0f;
}
}

void FHVMenuMode::RebuildTitlePreview()
{
	// The view draws the old simulation: it goes first.
	if (AHVWorldView* Old = View.Get())
	{
		Old->Destroy();
	}
	View.Reset();
	TitleAt = TitleBaseAt();
	FHVRaidOptions Options;
	Options.bPreview = 1;
	Preview = MakeUnique<FHVRaidSim>(GetShownTitleBase(), Options);
	View = Context.ShowSimulation(Preview.Get(), false, false);
}

void FHVMenuMode::Tick(float DeltaSeconds)
{
	// A profile answer may have brought a newer title base.
	if (TitleBaseAt() != TitleAt)
	{
		RebuildTitlePreview();
	}
	if (Preview)
	{
		const float Fraction = HVFixedStep::Advance(StepClock, DeltaSeconds, [this]() { Preview->Step(); });
		if (AHVWorldView* Shown = View.Get())
		{
			FHVViewFrame Frame;
			Frame.Fraction = Fraction;
			Frame.FrameTime = DeltaSeconds;
			Shown->Present(Frame);
		}
	}
	if (Context.Hud)
	{
		Context.Hud->Menu.Body = HqStatusLines();
	}
	BuildStartMenu();
}

void FHVMenuMode::OnHudButton(uint8 Type, int32 Index)
{
	if (Type == EHVHudButton::MenuTile && Entries.IsValidIndex(Index) && OnChoice)
	{
		OnChoice(Entries[Index]);
	}
}

FString FHVMenuMode::HqStatusLines() const
{
	TArray<FString> Lines;
	if (Context.Profile)
	{
		const FHVProfile& Profile = *Context.Profile;
		if (Profile.bConnecting)
		{
			Lines.Add(TEXT("Connecting to HQ..."));
		}
		else if (!Profile.bLoaded)
		{
			Lines.Add(TEXT("Can't reach HQ. Training and My Base still work."));
		}
		if (!Profile.TitleStatus.IsEmpty())
		{
			Lines.Add(Profile.TitleStatus);
		}
	}
	return FString::Join(Lines, TEXT("\n"));
}

void FHVMenuMode::BuildStartMenu()
{
	const FHVProfile* Profile = Context.Profile;
	const bool bBriefcase = Profile && Profile->Gear.Contains(FString(TEXT("briefcase")));
	const bool bCode = Profile && Profile->bReleased && !Profile->Code.IsEmpty();

	Entries.Reset();
	Entries.Append({0, 1, static_cast<uint8>(bBriefcase ? 8 : 7), 9, 2, 3, 10});
	if (bCode)
	{
		Entries.Add(4);
	}
	Entries.Append({5, 6, 11, 12, 14, 15});

	if (!Context.Hud)
	{
		return;
	}
	FHVMenuView& Menu = Context.Hud->Menu;
	Menu.bLastTileWide = true;
	Menu.TopRowCount = TopRowTiles;
	Menu.Buttons.Reset();
	for (const uint8 Action : Entries)
	{
		Menu.Buttons.Add(ActionCaption(Action));
	}
	ShowCaseFileProgress(Menu, Profile ? Profile->Dossier : FHVDossier());
}
