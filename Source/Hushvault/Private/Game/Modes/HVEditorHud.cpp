// The builder HUD: every frame the builder writes the HUD's builder record
// (status, base name, hint line, tool palette, element panel, commands), and
// with a game controller the player moves a focus over those buttons with the
// d-pad or works on the map with the stick cursor and the face buttons.
//
// Focus ids: 0..8 the tools, 9 and 10 Previous and Next Element, 11..14 the
// base buttons, 15..18 the element actions, 19..24 the setting rows, 25..29
// Undo, Save, Advanced, Test Run and Home, 30..34 the tool-group headers.
#include "Game/Modes/HVEditorMode.h"

#include "HVGameAudio.h"
#include "HVHud.h"
#include "HVPlayerProfile.h"
#include "HVSaveStore.h"

namespace
{
// Indexed by the numeric value of the current tool, which is also its focus id. ToolHints and the
// ids in GroupMembers follow the same order, so a new or moved tool has to change in all of them,
// along with the 9s used as modulus.
const TCHAR* const ToolNames[9] = {TEXT("Select"), TEXT("Wall"), TEXT("Crate"), TEXT("Camera"), TEXT("Guard"),
	TEXT("Light"), TEXT("Intel"), TEXT("Entry"), TEXT("Erase")};

const TCHAR* const ToolHints[9] = {
	TEXT("Click a camera, guard, light, wall or crate to select it. Next Element steps through your security"),
	TEXT("Click tiles to add or remove walls"),
	TEXT("Crates block movement and sight. Click to add or remove"),
	TEXT("Click a wall to hang a camera on it. Click a camera to adjust it"),
	TEXT("Click open floor to place a guard, then click tiles for its patrol"),
	TEXT("Click open floor to place a light. Raiders are easier to spot in light"),
	TEXT("Click a tile to move the intel"),
	TEXT("Click a tile to move the entry"),
	TEXT("Click security, walls or crates to remove them"),
};

// Position N is group N: its header sits in Panel.Buttons[5 + N] and has focus id 30 + N.
const TCHAR* const GroupHeaders[5] = {TEXT("Walls"), TEXT("Security"), TEXT("Objectives"), TEXT("Edit"),
	TEXT("This Base")};

// The focus ids of each tool group, in order.
const TArray<int32>& GroupMembers(int32 Group)
{
	// The order inside a group is the order the d-pad walks through it. Id 27, Advanced, belongs
	// to Edit although it lives among the command buttons, which is why the right column leaves it
	// out. No id is in two groups, so GroupOf has one answer at most.
	static const TArray<int32> Members[5] = {{1, 2}, {3, 4, 5}, {6, 7}, {0, 8, 9, 10, 27}, {11, 12, 13, 14}};
	return Members[Group];
}

// The group holding the focus id, -1 when none.
int32 GroupOf(int32 Id)
{
	for (int32 Group = 0; Group < 5; ++Group)
	{
		if (GroupMembers(Group).Contains(Id))
		{
			return Group;
		}
	}
	return -1;
}

// These bases turn ids into slots: 19 + N is Panel.Settings[N] and 25 + N is Panel.Buttons[N], so
// id 32 is Buttons[7], the third group header.
constexpr int32 FirstSettingId = 19;
constexpr int32 UndoId = 25;

// State is 0 for a plain button, 1 for one that is switched on, such as "Advanced: On", and 2 for
// one that is shown but has nothing to do at the moment.
void SetText(FHVHudText& Slot, const FString& Text, uint8 State = 0)
{
	Slot.Text = Text;
	Slot.State = State;
	Slot.bShown = true;
}

void SetRow(FHVSettingRow& Row, const TCHAR* Label, const FString& Value)
{
	Row.Label = Label;
	Row.Value = Value;
	Row.bShown = true;
}

FString Seconds(int32 Ticks)
{
	// One tick is a tenth of a second: 25 ticks read "2.5 s".
	return FString::Printf(TEXT("%.1f s"), Ticks * 0.1);
}

// Whole degrees; the doubled half-angles are formed in double so no value overflows.
FString Degrees(double Value)
{
	// Callers pass twice the stored half-angle, so a stored 45 shows as "90°".
	return FString::Printf(TEXT("%d°"), FMath::SaturateToInt32(Value));
}

// The row number is a contract: row N gets focus id 19 + N and its number is what StepSetting
// receives. Reordering rows here means reordering them there too.
void CameraRows(FHVSettingRow* Rows, const FHVCameraDef& Camera)
{
	FString Aim;
	// A camera on a wall shows its aim relative to the wall, with a sign, as in "+15°" or
	// "Straight" for 0. A camera with Wall below 0 shows its absolute facing.
	if (Camera.Wall >= 0)
	{
		const int32 Offset = HVCameraAimOffset(Camera);
		Aim = Offset == 0 ? FString(TEXT("Straight")) : FString::Printf(TEXT("%+d°"), Offset);
	}
	else
	{
		Aim = FString::Printf(TEXT("%d°"), Camera.Facing);
	}
	SetRow(Rows[0], TEXT("Aim"), Aim);
	SetRow(Rows[1], TEXT("Sweep"), Camera.Sweep == 0 ? FString(TEXT("Fixed")) : Degrees(Camera.Sweep * 2.0));
	SetRow(Rows[2], TEXT("Sweep time"), Seconds(Camera.Move));
	SetRow(Rows[3], TEXT("Pause"), Seconds(Camera.Dwell));
	SetRow(Rows[4], TEXT("Beam length"), FString::Printf(TEXT("%d tiles"), Camera.Range));
	SetRow(Rows[5], TEXT("Beam width"), Degrees(Camera.Fov * 2.0));
}

void GuardRows(FHVSettingRow* Rows, const FHVGuardDef& Guard)
{
	// Route[0] may be read only when the route has stops, so both rows that use it test this
	// first. Aim and Wait describe the first stop only; a negative Look there means the guard
	// faces the way it walks.
	const bool bStops = Guard.Route.Num() > 0;
	SetRow(Rows[0], TEXT("Aim"),
		!bStops || Guard.Route[0].Look < 0 ? FString(TEXT("Its walk"))
											: FString::Printf(TEXT("%d°"), Guard.Route[0].Look));
	SetRow(Rows[1], TEXT("Wait"), Seconds(bStops ? Guard.Route[0].Wait : 0));
	SetRow(Rows[2], TEXT("Beam length"), FString::Printf(TEXT("%d tiles"), Guard.Range));
	SetRow(Rows[3], TEXT("Beam width"), Degrees(Guard.Fov * 2.0));
}

void LightRows(FHVSettingRow* Rows, const FHVLightDef& Light)
{
	SetRow(Rows[0], TEXT("Size"), FString::Printf(TEXT("%d tiles"), Light.Radius));
	SetRow(Rows[1], TEXT("On for"), Seconds(Light.OnTicks));
	// OffTicks of 0 means the light never goes out, so it gets words instead of "0.0 s".
	SetRow(Rows[2], TEXT("Off for"), Light.OffTicks == 0 ? FString(TEXT("Always on")) : Seconds(Light.OffTicks));
}
}

FString HVClickToPress(const SHVHud& Hud, const FString& Text)
{
	if (!Hud.bUsingPad)
	{
		return Text;
	}
	const FString Press = FString::Printf(TEXT("Press %s on "), *Hud.GetButtonName(0));
	// The trailing space in the pattern keeps it to the word followed by an object. With a button
	// named A, "Click tiles to add or remove walls" becomes "Press A on tiles to add or remove
	// walls".
	return Text.Replace(TEXT("Click "), *Press, ESearchCase::IgnoreCase);
}

// Rewrites the record from the mode's state, and the steps depend on their order: slots are hidden
// before they are filled, and the focus is checked last because VisibleButtons reads the flags
// written here. It also corrects the mode itself, dropping a stale bTileSelected, ExpandedGroup or
// PadFocus.
void FHVEditorMode::UpdateHud()
{
	if (!Context.Hud)
	{
		return;
	}
	SHVHud& Hud = *Context.Hud;
	FHVBuilderView& Panel = Hud.Builder;
	const bool bPad = Hud.bUsingPad;
	const bool bAdvanced = IsAdvanced();
	// Empty means the layout can be released. The title screen is not held to these rules, so it
	// gets an empty list.
	const TArray<FString> Problems = bTitle ? TArray<FString>() : HVBuild::ReleaseProblems(Layout);
	// Null for the title screen, without a profile, or when the profile has no such base; every
	// later use tests it first.
	const FHVPlayerBase* Record = !bTitle && Context.Profile ? Context.Profile->FindBase(Callbacks.BaseId) : nullptr;
	const bool bLoaded = Context.Profile && Context.Profile->bLoaded;
	const bool bDirty = IsDirty();
	const bool bMatchesRelease = Released && Layout == *Released;

	// 1. Release status.
	Panel.bStatusGood = false;
	if (bTitle)
	{
		Panel.Status = bSendingTitle
			? TEXT("Title Screen: sending to HQ...")
			: TEXT("Title Screen: Save puts this on every player's start menu, as it is when you press it");
	}
	else if (Callbacks.BaseId.IsEmpty())
	{
		// The empty id is the main base. Its state comes from the released copy held here, the
		// profile and the save store, while the other bases are judged by their HQ record.
		if (!Released)
		{
			Panel.Status = TEXT("Not released. Test it: get out with at least 10% of the Intel");
		}
		else if (!bMatchesRelease)
		{
			Panel.Status = TEXT("Changed. Your released base stays up until you test this one and activate its defences");
		}
		else if (Context.Profile && Context.Profile->bReleased && !Context.Profile->Code.IsEmpty() &&
			Context.SaveStore &&
			(Context.SaveStore->IsReleaseUploaded() || !Context.SaveStore->HasReleasedLog()))
		{
			// Reached only when the layout equals the released one, HQ has it released with a
			// code, and the save store either reports the upload done or holds no released log.
			Panel.Status = FString::Printf(TEXT("Up for raids. Its code: %s"), *Context.Profile->Code);
			Panel.bStatusGood = true;
		}
		else
		{
			Panel.Status = TEXT("Not up for raids yet. Test it to have it rated, then activate its defences");
		}
	}
	else if (Record && Record->bUp && bMatchesRelease)
	{
		Panel.Status = FString::Printf(TEXT("Up for raids, rating %d. Its code: %s"), Record->Rating, *Record->Code);
		Panel.bStatusGood = true;
	}
	else if (Record && Record->bUp)
	{
		// The record says a version is up, but the layout differs from Released or there is no
		// released copy to compare with.
		Panel.Status = TEXT("Changed. The version that's up stays up until the bots rate this one and you activate it");
	}
	else
	{
		Panel.Status = TEXT("Not up for raids yet. Send the Bots to have it rated");
	}
	if (bDirty)
	{
		// Added to whichever status was chosen above, the title screen's included.
		Panel.Status += TEXT("\nNot saved");
	}

	// 2. The base's name and whether its owner cleared it.
	Panel.bSpyIcon = false;
	Panel.BaseInfo.Reset();
	if (!bTitle)
	{
		Panel.BaseInfo = Record && !Record->Name.IsEmpty() ? Record->Name : FString(TEXT("My Base"));
		// Cleared is tested first, so a base that is both cleared and up shows the icon instead of
		// the advice on earning it.
		if (Record && Record->bCleared)
		{
			Panel.bSpyIcon = true;
			Panel.BaseInfo += TEXT("\nCleared by you: raiders see the Spy icon");
		}
		else if (Record && Record->bUp)
		{
			Panel.BaseInfo += TEXT("\nGet the whole Intel out yourself to earn the Spy icon");
		}
	}

	// 3. The base buttons.
	for (int32 Index = 2; Index <= 5; ++Index)
	{
		// Slots 2 to 5 are focus ids 11 to 14. Resetting them hides all four on the title screen
		// and leaves slot 5 hidden on the main base, which has no Send the Bots.
		Panel.Commands[Index] = FHVHudText();
	}
	if (!bTitle)
	{
		SetText(Panel.Commands[2], TEXT("Intel Emote"));
		SetText(Panel.Commands[3], TEXT("Base Music"));
		SetText(Panel.Commands[4], TEXT("Rename"), bLoaded ? 0 : 2);
		if (!Callbacks.BaseId.IsEmpty())
		{
			SetText(Panel.Commands[5], TEXT("Send the Bots"), Problems.Num() > 0 || !bLoaded ? 2 : 0);
		}
	}

	// 4. The hint line and the palette.
	const bool bMountChoice = MountChoices.Num() > 0;
	// While MessageAge is below 2.5 the message takes the whole hint line, and the key legend goes
	// with it.
	if (MessageAge < 2.5f)
	{
		Panel.Hint = Message;
	}
	else
	{
		FString Hint;
		// The first match wins, from the most pressing state to the least: an open wall-side
		// choice, then the pad focus, route editing, a selected tile, a selected element, and last
		// the tool's own hint.
		if (bMountChoice)
		{
			Hint = bPad ? FString::Printf(TEXT("Which side of the wall? Move onto a marked tile and press %s. %s cancels"),
							  *Hud.GetButtonName(0), *Hud.GetButtonName(1))
						: FString(TEXT("Which side of the wall? Click a marked tile. Esc cancels"));
		}
		else if (bPad && PadFocus != -1)
		{
			Hint = FString::Printf(TEXT("D-pad picks a button, %s presses it. Move the left stick to go back to the map"),
				*Hud.GetButtonName(0));
		}
		else if (bEditingRoute)
		{
			Hint = HVClickToPress(Hud, TEXT("Click tiles to add patrol stops. ")) +
				(bPad ? TEXT("Pick Done on the right when finished") : TEXT("Click Done when finished"));
		}
		else if (bTileSelected)
		{
			Hint = bPad ? TEXT("Delete it with the button on the right (d-pad), or pick another piece")
						: TEXT("Delete it on the right, or click another piece");
		}
		else if (Selection && bAdvanced)
		{
			Hint = bPad ? FString(TEXT("Its settings are on the right: d-pad to one, left and right change it. Press A "
									   "on it again to restart its timing"))
							  .Replace(TEXT("Press A"), *FString::Printf(TEXT("Press %s"), *Hud.GetButtonName(0)),
								  ESearchCase::IgnoreCase)
						: FString(TEXT("Its settings are on the right. Click it again to restart its timing"));
		}
		else if (Selection)
		{
			Hint = bPad ? TEXT("Adjust it with the buttons on the right (d-pad), or pick another piece")
						: TEXT("Adjust it on the right, or click another piece");
		}
		else
		{
			Hint = HVClickToPress(Hud, ToolHints[static_cast<int32>(Tool) % 9]);
			// Only the first problem is shown, so the player fixes them one at a time. With Erase
			// chosen it is left out, and in advanced mode the timing hint takes its place.
			if (Problems.Num() > 0 && Tool != EHVEditorTool::Erase)
			{
				Hint += TEXT("\n") + Problems[0];
			}
			else if (bAdvanced)
			{
				Hint += TEXT("\n") + HVClickToPress(Hud, TEXT("Click a piece to restart its timing"));
			}
		}
		if (bPad)
		{
			Hint += FString::Printf(
				TEXT("\n%s place   %s erase   %s undo   %s save   %s / %s tools   %s / %s elements   d-pad buttons"),
				*Hud.GetButtonName(0), *Hud.GetButtonName(2), *Hud.GetButtonName(1), *Hud.GetButtonName(3),
				*Hud.GetButtonName(4), *Hud.GetButtonName(5), *Hud.GetButtonName(6), *Hud.GetButtonName(7));
		}
		else
		{
			// Appended after the wording was converted for the pad, and only for mouse and
			// keyboard.
			Hint += TEXT("\nRight-click erases   Ctrl+Z undo   Ctrl+S save");
		}
		Panel.Hint = Hint;
	}
	Panel.SelectedTool = static_cast<int32>(Tool);

	// 5. The element area starts empty; a selected tile must still be a wall or crate.
	for (int32 Index = 6; Index <= 9; ++Index)
	{
		// Everything in the element area is hidden first, so the branches below fill only the
		// slots they use and nothing from the last selection lingers.
		Panel.Commands[Index] = FHVHudText();
	}
	for (FHVSettingRow& Row : Panel.Settings)
	{
		Row = FHVSettingRow();
	}
	const TCHAR SelectedChar = bTileSelected ? Layout.GetTile(SelectedTile.X, SelectedTile.Y) : TEXT('.');
	// An edit may have removed the wall or crate since it was picked. Dropping the selection here,
	// before steps 7 and 10, keeps them from offering to delete an empty tile.
	if (bTileSelected && SelectedChar != TEXT('#') && SelectedChar != TEXT('B'))
	{
		bTileSelected = false;
	}

	// 6. Stepping through the security.
	const bool bNoElements = Layout.Cameras.Num() == 0 && Layout.Guards.Num() == 0 && Layout.Lights.Num() == 0;
	SetText(Panel.Commands[0], TEXT("Previous Element"), bNoElements ? 2 : 0);
	SetText(Panel.Commands[1], TEXT("Next Element"), bNoElements ? 2 : 0);

	// 7. The element panel.
	const FHVCameraDef* Camera = Selection && Selection->Kind == 0 ? Layout.FindCamera(Selection->Id) : nullptr;
	// Found by id on each call rather than kept as a pointer, so an element that is gone gives
	// null. Kind is 0 for a camera, 1 for a guard and 2 for a light, so at most one of the three
	// is set.
	const FHVGuardDef* Guard = Selection && Selection->Kind == 1 ? Layout.FindGuard(Selection->Id) : nullptr;
	const FHVLightDef* Light = Selection && Selection->Kind == 2 ? Layout.FindLight(Selection->Id) : nullptr;
	// A selected tile outranks a selected element, both here and in the panel title.
	if (bTileSelected)
	{
		SetText(Panel.Commands[6], SelectedChar == TEXT('#') ? TEXT("Delete Wall") : TEXT("Delete Crate"));
	}
	else if (Selection && bAdvanced)
	{
		// Advanced mode: the actions depend on the kind alone, while the setting rows also need
		// the element to be found. Slots 6 to 9 are element actions 0 to 3, so a label and its
		// slot must match what OnHudButton does with that number.
		switch (Selection->Kind)
		{
		case 0:
			SetText(Panel.Commands[6], TEXT("Restart timing"));
			if (Camera)
			{
				CameraRows(Panel.Settings, *Camera);
			}
			break;
		case 1:
			if (bEditingRoute)
			{
				// Done and Add stops share slot 6, so a pad focus on it stays put when route
				// editing starts or ends.
				SetText(Panel.Commands[6], TEXT("Done"), 1);
				SetText(Panel.Commands[7], TEXT("Clear route"));
			}
			else
			{
				SetText(Panel.Commands[6], TEXT("Add stops"));
			}
			SetText(Panel.Commands[8], TEXT("Restart timing"));
			if (Guard)
			{
				GuardRows(Panel.Settings, *Guard);
			}
			break;
		case 2:
			SetText(Panel.Commands[6], TEXT("Restart timing"));
			if (Light)
			{
				LightRows(Panel.Settings, *Light);
			}
			break;
		default:
			break;
		}
		// Delete keeps slot 9 for every kind and appears only when the element still exists.
		if (Camera || Guard || Light)
		{
			SetText(Panel.Commands[9], TEXT("Delete"));
		}
	}
	else if (bAdvanced)
	{
		// Nothing is selected, so the one action concerns the whole base. Step 10 recognises this
		// case by slot 6 being shown.
		SetText(Panel.Commands[6], TEXT("Play from start"));
	}
	else if (Camera)
	{
		// Simple mode: instead of setting rows, the buttons carry labels made from the element.
		SetText(Panel.Commands[6], TEXT("Turn"));
		SetText(Panel.Commands[7], HVBuild::CameraSweepLabel(*Camera));
		SetText(Panel.Commands[8], HVBuild::CameraSpeedLabel(*Camera));
		SetText(Panel.Commands[9], TEXT("Delete"));
	}
	else if (Guard)
	{
		if (bEditingRoute)
		{
			SetText(Panel.Commands[6], TEXT("Done"), 1);
			SetText(Panel.Commands[7], TEXT("Clear route"));
		}
		else
		{
			SetText(Panel.Commands[6], TEXT("Add stops"));
			SetText(Panel.Commands[7], TEXT("Turn"));
		}
		SetText(Panel.Commands[8], HVBuild::GuardWaitLabel(*Guard));
		SetText(Panel.Commands[9], TEXT("Delete"));
	}
	else if (Light)
	{
		// A light has no third setting here, so slot 8 stays hidden and the d-pad skips it.
		SetText(Panel.Commands[6], HVBuild::LightBlinkLabel(*Light));
		SetText(Panel.Commands[7], HVBuild::LightRadiusLabel(*Light));
		SetText(Panel.Commands[9], TEXT("Delete"));
	}

	// 8. The command buttons.
	SetText(Panel.Buttons[0], TEXT("Undo"), Undo.IsEmpty() ? 2 : 0);
	// During the upload the button is greyed whether or not there are unsaved edits.
	if (bSendingTitle)
	{
		SetText(Panel.Buttons[1], TEXT("Sending..."), 2);
	}
	else
	{
		SetText(Panel.Buttons[1], bDirty ? TEXT("Save") : TEXT("Saved"), bDirty ? 0 : 2);
	}
	// On the title screen both stay hidden, which also takes ids 27 and 28 out of the d-pad's
	// path.
	Panel.Buttons[2] = FHVHudText();
	Panel.Buttons[3] = FHVHudText();
	if (!bTitle)
	{
		SetText(Panel.Buttons[2], bAdvanced ? TEXT("Advanced: On") : TEXT("Advanced: Off"), bAdvanced ? 1 : 0);
		SetText(Panel.Buttons[3], TEXT("Test Run"), Problems.Num() > 0 ? 2 : 0);
	}
	SetText(Panel.Buttons[4], bTitle ? TEXT("Start Menu") : TEXT("Home"));
	if (bPad)
	{
		// Safe to append because the text was set afresh a few lines up; otherwise the suffix
		// would grow with each call.
		Panel.Buttons[0].Text += FString::Printf(TEXT("  (%s)"), *Hud.GetButtonName(1));
		Panel.Buttons[1].Text += FString::Printf(TEXT("  (%s)"), *Hud.GetButtonName(3));
	}

	// 9. The tool groups.
	for (int32 Group = 0; Group < 5; ++Group)
	{
		Panel.Buttons[5 + Group] = FHVHudText();
		// Group 4, This Base, has no place on the title screen.
		if (Group != 4 || !bTitle)
		{
			SetText(Panel.Buttons[5 + Group], GroupHeaders[Group]);
		}
		// The header names the current tool if it is in that group, so the choice stays visible
		// while the group is folded. With Camera chosen, Security shows "Camera" and the other
		// four are blank.
		Panel.GroupTools[Group] = GroupMembers(Group).Contains(static_cast<int32>(Tool))
			? FString(ToolNames[static_cast<int32>(Tool) % 9])
			: FString();
	}
	// Needs the header flags set just above. A group whose header is hidden cannot stay open, or
	// its members would have nothing to hang under.
	if (ExpandedGroup >= 0 && (ExpandedGroup > 4 || !Panel.Buttons[5 + ExpandedGroup].bShown))
	{
		ExpandedGroup = -1;
	}
	Panel.ExpandedGroup = ExpandedGroup;

	// 10. The element panel's title.
	if (bTileSelected)
	{
		Panel.ElementName = SelectedChar == TEXT('#') ? TEXT("Wall") : TEXT("Crate");
	}
	else if (Selection)
	{
		static const TCHAR* const Kinds[3] = {TEXT("Camera"), TEXT("Guard"), TEXT("Light")};
		// The bound on Kind keeps the index inside the three names.
		Panel.ElementName = Selection->Kind < 3 ? Kinds[Selection->Kind] : TEXT("");
		if (bEditingRoute)
		{
			Panel.ElementName += TEXT(": patrol stops");
		}
	}
	else if (Panel.Commands[6].bShown && bAdvanced)
	{
		Panel.ElementName = TEXT("The whole base");
	}
	else
	{
		Panel.ElementName.Reset();
	}

	// 11. The pad focus: a focused button that went away hands the focus to
	// its group's header, else to Undo.
	if (!bPad)
	{
		// -1 means no button has the focus and the pad works on the map.
		PadFocus = -1;
	}
	else if (PadFocus != -1 && !VisibleButtons(1).Contains(PadFocus) && !VisibleButtons(0).Contains(PadFocus))
	{
		// Needs every shown flag of this pass. If the base group folds while Rename, id 13, has
		// the focus, it moves to header 34; an element action such as 15 is in no group, so it
		// falls to Undo.
		const int32 Group = GroupOf(PadFocus);
		PadFocus = Group >= 0 && Panel.Buttons[5 + Group].bShown ? 30 + Group : UndoId;
	}
	Panel.PadFocus = PadFocus;
	for (int32 Index = 0; Index < 10; ++Index)
	{
		// The three loops set bFocused on every slot, so the old highlight goes out as the new one
		// lights up.
		Panel.Commands[Index].bFocused = PadFocus == 9 + Index;
	}
	for (int32 Index = 0; Index < 6; ++Index)
	{
		Panel.Settings[Index].bFocused = PadFocus == FirstSettingId + Index;
	}
	for (int32 Index = 0; Index < 10; ++Index)
	{
		Panel.Buttons[Index].bFocused = PadFocus == UndoId + Index;
	}
}

// Returns the ids of one column in d-pad order: 1 is the tool groups on the left, any other value
// the element and command buttons on the right. It reads the record UpdateHud last wrote, so it
// reflects that pass.
TArray<int32> FHVEditorMode::VisibleButtons(int32 Column) const
{
	TArray<int32> Ids;
	if (!Context.Hud)
	{
		return Ids;
	}
	const FHVBuilderView& Panel = Context.Hud->Builder;
	auto IsVisible = [&Panel](int32 Id) {
		// These are never hidden. The tests below run in ascending order, each relying on the ones
		// before it to have taken the lower ids.
		if (Id <= 8 || Id == 25 || Id == 26 || Id == 29)
		{
			return true;
		}
		if (Id <= 18)
		{
			return Panel.Commands[Id - 9].bShown;
		}
		if (Id <= 24)
		{
			return Panel.Settings[Id - FirstSettingId].bShown;
		}
		if (Id <= 34)
		{
			return Panel.Buttons[Id - UndoId].bShown;
		}
		return false;
	};
	if (Column == 1)
	{
		for (int32 Group = 0; Group < 5; ++Group)
		{
			if (!Panel.Buttons[5 + Group].bShown)
			{
				continue;
			}
			Ids.Add(30 + Group);
			if (Group == ExpandedGroup)
			{
				// Members are listed straight after their header and only for the open group, so
				// the d-pad cannot land on a folded button.
				for (int32 Id : GroupMembers(Group))
				{
					if (IsVisible(Id))
					{
						Ids.Add(Id);
					}
				}
			}
		}
	}
	else
	{
		for (int32 Id = 15; Id <= 24; ++Id)
		{
			if (IsVisible(Id))
			{
				Ids.Add(Id);
			}
		}
		// Undo and Save are listed even when greyed, so with a HUD the right column is never
		// empty.
		Ids.Add(25);
		Ids.Add(26);
		if (IsVisible(28))
		{
			Ids.Add(28);
		}
		Ids.Add(29);
	}
	return Ids;
}

// Tries the current tool, then the header of its group when that is folded, then the first entry
// on the left. -1 is left for when there is no entry at all.
int32 FHVEditorMode::DefaultToolFocus() const
{
	const TArray<int32> Left = VisibleButtons(1);
	const int32 ToolId = static_cast<int32>(Tool);
	if (Left.Contains(ToolId))
	{
		return ToolId;
	}
	const int32 Group = GroupOf(ToolId);
	if (Group >= 0 && Left.Contains(30 + Group))
	{
		return 30 + Group;
	}
	return Left.Num() > 0 ? Left[0] : -1;
}

void FHVEditorMode::MovePadFocus(int32 Dx, int32 Dy)
{
	const TArray<int32> Left = VisibleButtons(1);
	const TArray<int32> Right = VisibleButtons(0);
	const int32 InLeft = Left.Find(PadFocus);
	const int32 InRight = Right.Find(PadFocus);
	auto MoveTo = [this](int32 Id) {
		PadFocus = Id;
		PlayCue(HVCue::Move);
	};

	// Nothing valid has the focus: pressing right enters the right column at its top, any other
	// direction enters at the current tool.
	if (PadFocus == -1 || (InLeft == INDEX_NONE && InRight == INDEX_NONE))
	{
		MoveTo(Dx >= 1 && Right.Num() > 0 ? Right[0] : DefaultToolFocus());
	}
	else if (Dx == 0)
	{
		const TArray<int32>& Column = InLeft != INDEX_NONE ? Left : Right;
		const int32 At = InLeft != INDEX_NONE ? InLeft : InRight;
		if (Dy != 0)
		{
			// Adding the count before the modulus lets the step wrap upwards too. With 5 entries,
			// up from 0 gives (0 + 5 - 1) % 5 = 4, and down from 4 gives (4 + 5 + 1) % 5 = 0.
			MoveTo(Column[(At + Column.Num() + (Dy > 0 ? 1 : -1)) % Column.Num()]);
		}
	}
	else if (PadFocus >= FirstSettingId && PadFocus < FirstSettingId + 6)
	{
		// On a setting row left and right change the value, so this test has to come before the
		// column moves. To leave for the tools, the player first goes up or down to another
		// button.
		StepSetting(PadFocus - FirstSettingId, Dx > 0 ? 1 : -1);
	}
	else if (Dx > 0 && InLeft != INDEX_NONE && Right.Num() > 0)
	{
		MoveTo(Right[0]);
	}
	else if (Dx < 0 && InRight != INDEX_NONE)
	{
		MoveTo(DefaultToolFocus());
	}
}

// Presses go through OnHudButton, each id range reduced to a number counted from 0, so this chain
// must follow the same ranges as VisibleButtons.
void FHVEditorMode::PressPadFocus()
{
	PlayCue(HVCue::Click);
	const int32 Id = PadFocus;
	if (Id >= 0 && Id <= 8)
	{
		OnHudButton(EHVHudButton::Tool, Id);
		// Gives the pad back to the map, so the next press uses the tool just picked.
		PadFocus = -1;
	}
	else if (Id == 9 || Id == 10)
	{
		OnHudButton(EHVHudButton::ElementStep, Id - 9);
	}
	else if (Id >= 11 && Id <= 14)
	{
		OnHudButton(EHVHudButton::BaseButton, Id - 11);
	}
	else if (Id >= 15 && Id <= 18)
	{
		OnHudButton(EHVHudButton::ElementAction, Id - 15);
	}
	else if (Id >= FirstSettingId && Id < FirstSettingId + 6)
	{
		// Rows 0 to 5 send 1, 3, 5, 7, 9 and 11, so pressing row 2 sends 5.
		OnHudButton(EHVHudButton::SettingStep, (Id - FirstSettingId) * 2 + 1);
	}
	else if (Id == 25)
	{
		OnHudButton(EHVHudButton::Undo, 0);
	}
	else if (Id == 26)
	{
		OnHudButton(EHVHudButton::Save, 0);
	}
	else if (Id == 27)
	{
		OnHudButton(EHVHudButton::Advanced, 0);
	}
	else if (Id == 28)
	{
		OnHudButton(EHVHudButton::TestRun, 0);
	}
	else if (Id == 29)
	{
		OnHudButton(EHVHudButton::Home, 0);
	}
	else if (Id >= 30 && Id <= 34)
	{
		OnHudButton(EHVHudButton::GroupHeader, Id - 30);
	}
}

// Returns whether the key was used. Tile may be unset; placing and erasing then do nothing, but
// the key still counts as used.
bool FHVEditorMode::OnPadKey(const FKey& Key, bool bRepeat, TOptional<FIntPoint> Tile)
{
	if (Key == EKeys::Gamepad_DPad_Up || Key == EKeys::Gamepad_DPad_Down || Key == EKeys::Gamepad_DPad_Left ||
		Key == EKeys::Gamepad_DPad_Right)
	{
		// Up is -1 and down is 1, matching lists that run from top to bottom.
		MovePadFocus(Key == EKeys::Gamepad_DPad_Left ? -1 : Key == EKeys::Gamepad_DPad_Right ? 1 : 0,
			Key == EKeys::Gamepad_DPad_Up ? -1 : Key == EKeys::Gamepad_DPad_Down ? 1 : 0);
		return true;
	}
	if (Key == EKeys::Gamepad_LeftStick_Up || Key == EKeys::Gamepad_LeftStick_Down ||
		Key == EKeys::Gamepad_LeftStick_Left || Key == EKeys::Gamepad_LeftStick_Right)
	{
		// Moving the stick takes the focus off the buttons, so the bottom face button places on
		// the map again.
		PadFocus = -1;
		return true;
	}
	// Placed after the d-pad and stick so that holding those keeps moving, while a held button
	// acts once instead of undoing or placing over and over.
	if (bRepeat)
	{
		return false;
	}
	if (Key == EKeys::Gamepad_FaceButton_Bottom)
	{
		// The same button presses a focused button or applies the tool on the map, never both.
		if (PadFocus != -1)
		{
			PressPadFocus();
		}
		else if (Tile)
		{
			ApplyTool(Tile->X, Tile->Y);
		}
	}
	else if (Key == EKeys::Gamepad_FaceButton_Right)
	{
		// An open wall-side choice is cancelled first; only when there was none does the button
		// undo an edit.
		if (!CloseMountChoices())
		{
			UndoEdit();
		}
	}
	else if (Key == EKeys::Gamepad_FaceButton_Left)
	{
		if (Tile)
		{
			EraseAt(Tile->X, Tile->Y);
		}
	}
	else if (Key == EKeys::Gamepad_FaceButton_Top)
	{
		SaveEdits();
	}
	else if (Key == EKeys::Gamepad_LeftShoulder)
	{
		// Adding 8 modulo 9 is one step back without going negative: tool 3 gives 2 and tool 0
		// gives 8. The right shoulder adds 1, so 8 wraps to 0.
		OnHudButton(EHVHudButton::Tool, (static_cast<int32>(Tool) + 8) % 9);
	}
	else if (Key == EKeys::Gamepad_RightShoulder)
	{
		OnHudButton(EHVHudButton::Tool, (static_cast<int32>(Tool) + 1) % 9);
	}
	else if (Key == EKeys::Gamepad_LeftTrigger)
	{
		CycleElement(-1);
	}
	else if (Key == EKeys::Gamepad_RightTrigger)
	{
		CycleElement(1);
	}
	else if (Key == EKeys::Gamepad_Special_Left)
	{
		// Handled as Esc, so both inputs share one path.
		OnKey(EKeys::Escape);
	}
	else if (Key == EKeys::Gamepad_Special_Right)
	{
		// The callback is optional; the key counts as used with or without it.
		if (OnNotSaved)
		{
			OnNotSaved();
		}
	}
	else
	{
		return false;
	}
	return true;
}
