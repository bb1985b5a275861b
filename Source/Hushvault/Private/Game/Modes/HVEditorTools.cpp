// The builder's tools: what a click, a key or a HUD button does to the layout
// being edited, the selection, the wall-mount choice for cameras, the undo
// stack and saving (the save file for the player's bases, HQ for the title
// screen).
#include "Game/Modes/HVEditorMode.h"

#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVHud.h"
#include "HVLayoutJson.h"
#include "HVLayoutValidation.h"
#include "HVPlayerController.h"
#include "HVSaveStore.h"
#include "HVSettings.h"
#include "HVTitleBase.h"
#include "Game/Modes/HVFixedStep.h"
#include "Platform/Slate/SlateApplication.h"

namespace
{
// Undo keeps this many snapshots; older ones are dropped.
constexpr int32 MaxUndo = 200;

bool IsControlHeld()
{
	return FSlateApplication::IsInitialized() && FSlateApplication::Get().GetModifierKeys().IsControlDown();
}

bool SameElement(const FHVEditorSelection& A, const FHVEditorSelection& B)
{
	return A.Kind == B.Kind && A.Id == B.Id;
}

bool ElementExists(const FHVBaseLayout& Layout, const FHVEditorSelection& Element)
{
	switch (Element.Kind)
	{
	case 0:
		return Layout.FindCamera(Element.Id) != nullptr;
	case 1:
		return Layout.FindGuard(Element.Id) != nullptr;
	case 2:
		return Layout.FindLight(Element.Id) != nullptr;
	default:
		return false;
	}
}
}

// A tile is 100 units wide, so adding 50 gives its middle: a width of 15 gives tile 7 and X 750.
TOptional<FIntPoint> FHVEditorMode::GetFocusPoint() const
{
	return FIntPoint((Layout.Width / 2) * 100 + 50, (Layout.Height / 2) * 100 + 50);
}

void FHVEditorMode::Tick(float DeltaSeconds)
{
	// The preview advances in fixed steps, whatever the frame time; StepClock is kept between
	// frames and Fraction goes on to the view.
	const float Fraction = HVFixedStep::Advance(StepClock, DeltaSeconds, [this] {
		if (Preview)
		{
			Preview->Step();
		}
	});
	MessageAge += DeltaSeconds;

	if (AHVWorldView* WorldView = View.Get())
	{
		FHVViewFrame Frame;
		Frame.Fraction = Fraction;
		Frame.FrameTime = DeltaSeconds;
		if (const TOptional<FIntPoint> Point = HighlightPoint())
		{
			Frame.Highlight = *Point;
			Frame.bHighlight = true;
		}
		if (Selection && Selection->Kind == 1)
		{
			if (const FHVGuardDef* Guard = Layout.FindGuard(Selection->Id))
			{
				for (const FHVGuardStop& Stop : Guard->Route)
				{
					Frame.RouteTiles.Add(FIntPoint(Stop.X, Stop.Y));
				}
			}
		}
		for (const FHVMountOption& Option : MountChoices)
		{
			Frame.Mounts.Add(TPair<FIntPoint, int32>(Option.Tile, Option.Wall));
		}
		WorldView->Present(Frame);
	}
	UpdateHud();
}

void FHVEditorMode::OnTileClicked(TOptional<FIntPoint> Tile)
{
	if (Tile)
	{
		ApplyTool(Tile->X, Tile->Y);
	}
}

void FHVEditorMode::OnEraseClicked(TOptional<FIntPoint> Tile)
{
	if (Tile)
	{
		EraseAt(Tile->X, Tile->Y);
	}
}

TOptional<FHVBaseLayout> FHVEditorMode::GetLayoutForTest() const
{
	if (!bTitle && IsDirty())
	{
		return Layout;
	}
	return {};
}

void FHVEditorMode::PlayCue(const FName& Cue) const
{
	if (Context.Audio)
	{
		Context.Audio->Play(Cue);
	}
}

void FHVEditorMode::ShowMessage(const FString& Text)
{
	Message = Text;
	MessageAge = 0.0f;
}

void FHVEditorMode::ShowProblem(const FString& Text)
{
	ShowMessage(Text);
	PlayCue(HVCue::Error);
}

// A selected tile wins over an element. Elements are looked up in Preview, not Layout, so the mark
// follows a guard as it walks.
TOptional<FIntPoint> FHVEditorMode::HighlightPoint() const
{
	if (bTileSelected)
	{
		return FIntPoint(SelectedTile.X * 100 + 50, SelectedTile.Y * 100 + 50);
	}
	if (!Selection || !Preview)
	{
		return {};
	}
	switch (Selection->Kind)
	{
	case 0:
		for (const FHVRaidCamera& Camera : Preview->Cameras)
		{
			if (Camera.Def.Id == Selection->Id)
			{
				return Camera.Pos;
			}
		}
		break;
	case 1:
		for (const FHVRaidGuard& Guard : Preview->Guards)
		{
			if (Guard.Def.Id == Selection->Id)
			{
				return Guard.Pos;
			}
		}
		break;
	case 2:
		for (const FHVRaidLight& Light : Preview->Lights)
		{
			if (Light.Def.Id == Selection->Id)
			{
				return Light.Pos;
			}
		}
		break;
	default:
		break;
	}
	return {};
}

// Called after Layout has been changed. It compares with CommittedLayout, so an edit without
// effect adds no undo step and doesn't rebuild the preview. EditMessage is the reason for a
// refusal; empty means the edit was taken.
void FHVEditorMode::CommitEdit(const FString& EditMessage, bool bErase)
{
	const bool bChanged = Layout != CommittedLayout;
	if (bChanged)
	{
		// The state before the edit goes on the stack; the 201st snapshot pushes out the oldest.
		Undo.Add(CommittedLayout);
		if (Undo.Num() > MaxUndo)
		{
			Undo.RemoveAt(0);
		}
		CommittedLayout = Layout;
	}
	if (EditMessage.IsEmpty())
	{
		PlayCue(bErase || Tool == EHVEditorTool::Erase ? HVCue::Erase : HVCue::Place);
	}
	else
	{
		ShowProblem(EditMessage);
	}
	if (bChanged)
	{
		RebuildPreview();
	}
}

// The order of the checks matters: an open mount choice, a patrol stop, the Select tool, a camera
// on a wall, an element already there, and last the tool's own edit. A patrol stop therefore wins
// over whatever tool is chosen.
void FHVEditorMode::ApplyTool(int32 X, int32 Y)
{
	const FIntPoint Clicked(X, Y);
	if (MountChoices.Num() > 0)
	{
		// CloseMountChoices empties the list and resets ChoiceTile, so both are copied first.
		// Clicking the wall again only closes the choice; a click elsewhere goes on as a normal
		// click.
		const TArray<FHVMountOption> Options = MountChoices;
		const FIntPoint WallTile = ChoiceTile;
		CloseMountChoices();
		for (const FHVMountOption& Option : Options)
		{
			if (Option.Tile == Clicked)
			{
				ChooseMount(Option);
				return;
			}
		}
		if (Clicked == WallTile)
		{
			return;
		}
	}

	if (bEditingRoute && Selection && Selection->Kind == 1)
	{
		if (FHVGuardDef* Guard = Layout.FindGuard(Selection->Id))
		{
			CommitEdit(HVBuild::AddPatrolStop(Layout, *Guard, X, Y), false);
			return;
		}
	}

	bTileSelected = false;
	const TOptional<FHVEditorSelection> Found = HVBuild::SecurityAt(Layout, X, Y);
	if (Tool == EHVEditorTool::Select)
	{
		if (Found)
		{
			SelectElement(Found->Kind, Found->Id);
			return;
		}
		Selection.Reset();
		bEditingRoute = false;
		const TCHAR Tile = Layout.GetTile(X, Y);
		if (Tile == TEXT('I'))
		{
			ShowMessage(TEXT("Move the intel with the Intel tool"));
		}
		else if (Tile == TEXT('E'))
		{
			ShowMessage(TEXT("Move the entry with the Entry tool"));
		}
		else if (Tile == TEXT('#') || Tile == TEXT('B'))
		{
			if (Layout.IsBorder(X, Y))
			{
				ShowProblem(TEXT("The outer wall can't be changed"));
			}
			else
			{
				SelectedTile = Clicked;
				bTileSelected = true;
				PlayCue(HVCue::Move);
			}
		}
		return;
	}

	// Has to come before the check for an element on the tile: mount options can include mounts
	// that already hold a camera, and ChooseMount selects those. A single option is taken at once;
	// several wait for a second click.
	if (Tool == EHVEditorTool::Camera && Layout.GetTile(X, Y) == TEXT('#'))
	{
		FString Why;
		TArray<FHVMountOption> Options = HVBuild::WallMountOptions(Layout, X, Y, Why);
		if (Options.Num() == 1)
		{
			ChooseMount(Options[0]);
		}
		else if (Options.Num() > 1)
		{
			Selection.Reset();
			bEditingRoute = false;
			MountChoices = std::move(Options);
			ChoiceTile = Clicked;
			PlayCue(HVCue::Move);
		}
		else
		{
			ShowProblem(Why);
		}
		return;
	}

	// Building tools select what stands here rather than build over it.
	if (Found && Tool != EHVEditorTool::Erase)
	{
		SelectElement(Found->Kind, Found->Id);
		return;
	}

	FString NewId;
	switch (Tool)
	{
	case EHVEditorTool::Wall:
		CommitEdit(HVBuild::PaintTile(Layout, X, Y, TEXT('#')), false);
		break;
	case EHVEditorTool::Crate:
		CommitEdit(HVBuild::PaintTile(Layout, X, Y, TEXT('B')), false);
		break;
	case EHVEditorTool::Camera:
		ShowProblem(Layout.GetTile(X, Y) == TEXT('B') ? TEXT("Cameras hang on walls, not crates")
													  : TEXT("Cameras hang on walls: pick a wall"));
		break;
	case EHVEditorTool::Guard:
	{
		const FString Why = HVBuild::AddGuard(Layout, X, Y, NewId);
		if (Why.IsEmpty())
		{
			// Route editing starts at once, so the next clicks set the new guard's patrol stops.
			Selection = FHVEditorSelection{1, NewId};
			bEditingRoute = true;
			CommitEdit(FString(), false);
		}
		else
		{
			ShowProblem(Why);
		}
		break;
	}
	case EHVEditorTool::Light:
	{
		const FString Why = HVBuild::AddLight(Layout, X, Y, NewId);
		if (Why.IsEmpty())
		{
			Selection = FHVEditorSelection{2, NewId};
			bEditingRoute = false;
			if (IsAdvanced())
			{
				// Done before the commit, so adding and timing the light make one undo step. A
				// refusal is ignored: the light keeps its phase.
				RestartTiming(*Selection);
			}
			CommitEdit(FString(), false);
		}
		else
		{
			ShowProblem(Why);
		}
		break;
	}
	case EHVEditorTool::Intel:
		CommitEdit(HVBuild::MoveSpecial(Layout, TEXT('I'), X, Y), false);
		break;
	case EHVEditorTool::Entry:
		CommitEdit(HVBuild::MoveSpecial(Layout, TEXT('E'), X, Y), false);
		break;
	case EHVEditorTool::Erase:
		EraseAt(X, Y);
		break;
	default:
		break;
	}
}

// A filled Id means the mount already has a camera, which is selected instead of adding another.
void FHVEditorMode::ChooseMount(const FHVMountOption& Option)
{
	bEditingRoute = false;
	if (!Option.Id.IsEmpty())
	{
		SelectElement(0, Option.Id);
		return;
	}
	FString NewId;
	const FString Why = HVBuild::AddCamera(Layout, Option, NewId);
	if (!Why.IsEmpty())
	{
		ShowProblem(Why);
		return;
	}
	Selection = FHVEditorSelection{0, NewId};
	if (IsAdvanced())
	{
		RestartTiming(*Selection);
	}
	CommitEdit(FString(), false);
}

// In advanced mode a selection can change the layout and so add an undo step. When the restart is
// refused, as for a fixed camera, the element is still selected and no message appears.
void FHVEditorMode::SelectElement(uint8 Kind, const FString& Id)
{
	bTileSelected = false;
	Selection = FHVEditorSelection{Kind, Id};
	bEditingRoute = false;
	// Tapping a piece in advanced mode starts its cycle at the moment the
	// preview shows; the commit rebuilds the preview so it restarts there.
	if (IsAdvanced() && RestartTiming(*Selection).IsEmpty())
	{
		CommitEdit(FString(), false);
	}
}

void FHVEditorMode::EraseAt(int32 X, int32 Y)
{
	CloseMountChoices();
	// Looked up before Erase removes the element, since its Id decides whether the selection has
	// to go too.
	const TOptional<FHVEditorSelection> Found = HVBuild::SecurityAt(Layout, X, Y);
	if (Found && Selection && SameElement(*Found, *Selection))
	{
		Selection.Reset();
		bEditingRoute = false;
	}
	CommitEdit(HVBuild::Erase(Layout, X, Y), true);
}

// Leaves the commit to the caller; until then there is no undo step and the preview still shows
// the old layout.
void FHVEditorMode::DeleteSelection()
{
	if (bTileSelected)
	{
		bTileSelected = false;
		// The tile is read again because an undo may have changed it since it was selected; only a
		// wall or crate is painted.
		const TCHAR Tile = Layout.GetTile(SelectedTile.X, SelectedTile.Y);
		if (Tile == TEXT('#') || Tile == TEXT('B'))
		{
			// Painting a tile's own kind clears it.
			const FString Why = HVBuild::PaintTile(Layout, SelectedTile.X, SelectedTile.Y, Tile);
			if (!Why.IsEmpty())
			{
				ShowProblem(Why);
			}
		}
	}
	else if (Selection)
	{
		HVBuild::RemoveSecurity(Layout, *Selection);
		Selection.Reset();
		bEditingRoute = false;
	}
}

// Tells whether choices were open, which lets Escape spend its press on closing them.
bool FHVEditorMode::CloseMountChoices()
{
	const bool bWasOpen = MountChoices.Num() > 0;
	MountChoices.Empty();
	ChoiceTile = FIntPoint(-1, -1);
	return bWasOpen;
}

void FHVEditorMode::UndoEdit()
{
	CloseMountChoices();
	if (Undo.IsEmpty())
	{
		ShowProblem(TEXT("Nothing to undo"));
		return;
	}
	Layout = Undo.Pop();
	// Without this the next commit would take the undo itself for an edit and put it on the stack.
	CommittedLayout = Layout;
	if (Selection && !ElementExists(Layout, *Selection))
	{
		Selection.Reset();
		bEditingRoute = false;
	}
	PlayCue(HVCue::Erase);
	RebuildPreview();
}

// True means a player's base was stored. For the title it is false even once sending has begun:
// OnTitleSaved calls OnNotSaved when the layout has been taken.
bool FHVEditorMode::Save()
{
	if (!bTitle)
	{
		return SaveEdits();
	}
	// Leaving waits for HQ: a refused or failed save keeps the builder open
	// with the edits.
	// Set before sending: an answer may come at once.
	const bool bWasLeaving = bLeaveWhenTitleSaved;
	bLeaveWhenTitleSaved = true;
	if (!SendTitleToHq())
	{
		// No new send began, so the flag goes back to what an earlier send had: a leave already
		// waiting stays, and a plain save isn't turned into one.
		bLeaveWhenTitleSaved = bWasLeaving;
	}
	return false;
}

bool FHVEditorMode::SaveEdits()
{
	if (bTitle)
	{
		return SendTitleToHq();
	}
	// A layout with a problem is never stored: the next visit would find no
	// usable draft and open the default base.
	const TArray<FString> Problems = ValidateLayout(Layout);
	if (Problems.Num() > 0)
	{
		ShowProblem(Problems[0]);
		return false;
	}
	if (!Context.SaveStore || !Context.SaveStore->StoreDraft(Layout, Callbacks.BaseId))
	{
		ShowProblem(TEXT("Your base couldn't be saved to disk"));
		return false;
	}
	// Changed only after the store has worked, so a failed save leaves the edits unsaved.
	SavedLayout = Layout;
	ShowMessage(TEXT("Saved"));
	return true;
}

// Returns true once the layout is handed over, not once HQ has taken it. A second send is refused
// while one is under way, so the timings aren't shifted again here in the meantime and the sent
// layout can still be compared with Layout afterwards.
bool FHVEditorMode::SendTitleToHq()
{
	if (bSendingTitle)
	{
		ShowProblem(TEXT("Still sending the last save to HQ"));
		return false;
	}
	const TArray<FString> Problems = ValidateLayout(Layout);
	if (Problems.Num() > 0)
	{
		ShowProblem(Problems[0]);
		return false;
	}
	// The base sent starts as the preview looks at this moment.
	ShiftTiming((Preview ? Preview->Tick : 0) + TimingOffset);
	// A copy, since the player may go on editing; OnTitleSaved marks this state as saved, not the
	// edits made since.
	const FHVBaseLayout Sent = Layout;
	bSendingTitle = true;
	ShowMessage(TEXT("Sending to HQ..."));
	if (!SendTitle)
	{
		// Going through OnTitleSaved clears bSendingTitle, which would otherwise block later
		// saves.
		OnTitleSaved(Sent, TEXT("HQ didn't take the title screen. Try again"));
		return false;
	}
	TSharedPtr<bool> Alive = AliveToken;
	// Alive is captured on its own because the builder may be gone when the answer comes.
	// Returning false tells the sender that no builder took it.
	SendTitle(Sent, [this, Alive, Sent](const FString& Error) -> bool {
		if (!*Alive)
		{
			return false;
		}
		return OnTitleSaved(Sent, Error);
	});
	return true;
}

bool FHVEditorMode::OnTitleSaved(const FHVBaseLayout& Sent, const FString& Error)
{
	if (!*AliveToken)
	{
		return false;
	}
	// Both flags are cleared before the error is looked at, so the player can send again after a
	// failure and an old wish to leave doesn't carry over.
	bSendingTitle = false;
	const bool bLeave = bLeaveWhenTitleSaved;
	bLeaveWhenTitleSaved = false;
	if (!Error.IsEmpty())
	{
		ShowProblem(Error);
		return true;
	}
	SavedLayout = Sent;
	ShowMessage(TEXT("Saved. Every player's start menu opens on this now"));
	if (bLeave && OnNotSaved)
	{
		// Leaving asks again only when there were edits during the send.
		OnNotSaved();
	}
	return true;
}

bool FHVEditorMode::IsAdvanced() const
{
	return bTitle || (Context.Settings && Context.Settings->AdvancedBuilder);
}

void FHVEditorMode::OnHudButton(uint8 Type, int32 Index)
{
	CloseMountChoices();
	switch (Type)
	{
	case EHVHudButton::Tool:
		Tool = static_cast<EHVEditorTool>(FMath::Clamp(Index, 0, 8));
		Selection.Reset();
		bTileSelected = false;
		bEditingRoute = false;
		break;
	case EHVHudButton::ElementAction:
		ElementAction(Index);
		break;
	case EHVHudButton::TestRun:
		if (!bTitle)
		{
			// Checked first, so a layout with release problems isn't saved on this path either.
			// Unsaved edits must then be stored before the run starts.
			const TArray<FString> Problems = HVBuild::ReleaseProblems(Layout);
			if (Problems.Num() > 0)
			{
				ShowProblem(Problems[0]);
			}
			else if ((!IsDirty() || SaveEdits()) && OnTestRun)
			{
				OnTestRun(Layout);
			}
		}
		break;
	case EHVHudButton::Home:
		if (OnNotSaved)
		{
			OnNotSaved();
		}
		break;
	case EHVHudButton::Undo:
		UndoEdit();
		break;
	case EHVHudButton::Save:
		if (IsDirty())
		{
			SaveEdits();
		}
		else
		{
			ShowMessage(TEXT("Already saved"));
		}
		break;
	case EHVHudButton::SettingStep:
		if (Index >= 0)
		{
			// Each row has two buttons, down then up: Index 4 is row 2 down and 5 is row 2 up.
			StepSetting(Index / 2, Index % 2 == 1 ? 1 : -1);
		}
		break;
	case EHVHudButton::Advanced:
		// The title builder is advanced whatever this setting says, so the button does nothing
		// there.
		if (!bTitle && Context.Settings)
		{
			Context.Settings->AdvancedBuilder = !Context.Settings->AdvancedBuilder;
			if (Context.SaveSettings)
			{
				Context.SaveSettings();
			}
			ShowMessage(Context.Settings->AdvancedBuilder
					? TEXT("Advanced: finer settings, and tapping a piece restarts its timing")
					: TEXT("Advanced off"));
		}
		break;
	case EHVHudButton::BaseButton:
		if (bTitle)
		{
			break;
		}
		if (Index == 0 && Callbacks.EditEmote)
		{
			Callbacks.EditEmote();
		}
		else if (Index == 1 && Callbacks.EditMusic)
		{
			Callbacks.EditMusic();
		}
		else if (Index == 2 && Callbacks.Rename)
		{
			Callbacks.Rename();
		}
		else if (Index == 3 && !Callbacks.BaseId.IsEmpty() && Callbacks.SendBots)
		{
			const TArray<FString> Problems = HVBuild::ReleaseProblems(Layout);
			if (Problems.Num() > 0)
			{
				ShowProblem(Problems[0]);
			}
			else if (!IsDirty() || SaveEdits())
			{
				Callbacks.SendBots(Layout);
			}
		}
		break;
	case EHVHudButton::ElementStep:
		if (Index == 0 || Index == 1)
		{
			CycleElement(Index == 0 ? -1 : 1);
		}
		break;
	case EHVHudButton::GroupHeader:
		ExpandedGroup = ExpandedGroup == Index ? -1 : FMath::Clamp(Index, 0, 4);
		break;
	default:
		break;
	}
}

// Escape goes back one stage per press: the mount choices, then route editing, then the selection,
// and with none of these left it calls OnNotSaved.
void FHVEditorMode::OnKey(const FKey& Key)
{
	if (Key == EKeys::Escape)
	{
		if (CloseMountChoices())
		{
			return;
		}
		if (bEditingRoute)
		{
			bEditingRoute = false;
		}
		else if (Selection)
		{
			Selection.Reset();
		}
		else if (OnNotSaved)
		{
			// A selected tile alone does not keep the player in the builder.
			OnNotSaved();
		}
	}
	else if (Key == EKeys::Delete)
	{
		if (Selection || bTileSelected)
		{
			DeleteSelection();
			CommitEdit(FString(), false);
		}
	}
	else if (Key == EKeys::Z && IsControlHeld())
	{
		UndoEdit();
	}
	else if (Key == EKeys::S && IsControlHeld())
	{
		SaveEdits();
	}
}

// Done gets an empty text on success and returns whether the builder was still there. It isn't
// called if the controller is gone when HQ answers. Without HQ the failure is reported before this
// returns, so callers need their state ready first.
void AHVPlayerController::RequestSetTitle(const FHVBaseLayout& Layout, TFunction<bool(const FString& Error)> Done)
{
	// Kept as text for the reply, which stores the layout that was sent, not what the builder
	// holds by then.
	const FString LayoutJson = LayoutToJsonString(Layout);
	if (!HQ)
	{
		OnSetTitleReply(false, nullptr, FString(), LayoutJson, Done);
		return;
	}
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetObjectField(TEXT("layout"), WriteLayoutJson(Layout));
	TWeakObjectPtr<AHVPlayerController> Weak(this);
	HQ->Call(TEXT("setTitle"), Data,
		[Weak, LayoutJson, Done = std::move(Done)](bool bOk, TSharedPtr<FJsonValue> Result, FString Error) {
			if (AHVPlayerController* Self = Weak.Get())
			{
				Self->OnSetTitleReply(bOk, Result, Error, LayoutJson, Done);
			}
		});
}

void AHVPlayerController::OnSetTitleReply(bool bOk, const TSharedPtr<FJsonValue>& Result, const FString& Error,
	const FString& LayoutJson, const TFunction<bool(const FString& Error)>& Done)
{
	FString Problem;
	const TSharedPtr<FJsonObject>* Object = nullptr;
	double At = 0.0;
	// Success needs a result object with a numeric "at" field; without one, even a good answer
	// goes to the failure branch.
	if (bOk && Result && Result->TryGetObject(Object) && Object && *Object &&
		(*Object)->TryGetNumberField(TEXT("at"), At))
	{
		// The base is only saved once it is the cached title base too; one
		// the cache refuses would leave the start menu on the old one.
		if (!StoreTitleBase(LayoutJson, FMath::TruncToInt64(At)))
		{
			Problem = TEXT("HQ didn't take the title screen. Try again");
		}
	}
	else
	{
		Problem = !Error.IsEmpty() ? Error : FString(TEXT("HQ didn't take the title screen. Try again"));
	}
	// When no builder takes the answer, a failure is put in Profile.TitleStatus so that it isn't
	// lost; a success leaves no notice.
	const bool bBuilderAlive = Done && Done(Problem);
	if (!bBuilderAlive && !Problem.IsEmpty())
	{
		Profile.TitleStatus = TEXT("The title screen wasn't saved: ") + Problem;
	}
}
