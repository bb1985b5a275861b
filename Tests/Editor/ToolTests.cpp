// The builder's tools, the selection, the wall-mount choice, route editing,
// the undo stack and the keys, driven the way a player drives them.
#include "EditorFixture.h"

#include "HVLayoutValidation.h"

namespace
{
struct FTileKind
{
	const TCHAR* Name;
	FIntPoint Tile;
};
const FTileKind Kinds[] = {
	{TEXT("floor"), {5, 8}},
	{TEXT("wall"), {9, 9}},
	{TEXT("wall with a camera"), {3, 5}},
	{TEXT("outer wall"), {0, 5}},
	{TEXT("crate"), {8, 5}},
	{TEXT("entry"), {5, 18}},
	{TEXT("intel"), {6, 1}},
	{TEXT("camera"), {3, 6}},
	{TEXT("guard"), {6, 10}},
	{TEXT("light"), {8, 14}},
};
}

// What one click did: the selection, the message, the cues, and what changed.
class EditorToolTest : public EditorTest
{
protected:
	FString Describe(FIntPoint Tile)
	{
		const FHVEditorMode* E = Editor();
		const FHVBaseLayout Start = EditorTestBase();
		FString Out = TEXT("sel=") + Selected();
		if (!Shown().IsEmpty())
		{
			Out += TEXT(" msg=") + Shown();
		}
		const TCHAR After = E->Layout.GetTile(Tile.X, Tile.Y);
		if (After != Start.GetTile(Tile.X, Tile.Y))
		{
			Out += FString::Printf(TEXT(" tile=%c"), static_cast<char>(After));
		}
		if (E->Layout.Cameras.Num() != Start.Cameras.Num() || E->Layout.Guards.Num() != Start.Guards.Num() ||
			E->Layout.Lights.Num() != Start.Lights.Num())
		{
			Out += FString::Printf(TEXT(" CGL=%d/%d/%d"), E->Layout.Cameras.Num(), E->Layout.Guards.Num(),
				E->Layout.Lights.Num());
		}
		if (E->MountChoices.Num() > 0)
		{
			Out += FString::Printf(TEXT(" mounts=%d"), E->MountChoices.Num());
		}
		if (E->bEditingRoute)
		{
			Out += TEXT(" route");
		}
		const FString Played = Cues();
		if (!Played.IsEmpty())
		{
			Out += TEXT(" cues=") + Played;
		}
		return Out;
	}
};

TEST_F(EditorToolTest, EveryToolOnEveryKindOfTileByPointerAndByPadCursor)
{
	// Expected outcome per tool (rows) and tile kind (columns, as in Kinds).
	const TCHAR* const Select = TEXT("sel=cam-1");
	const TCHAR* const SelGuard = TEXT("sel=guard-1");
	const TCHAR* const SelLight = TEXT("sel=light-1");
	const TCHAR* const Outer = TEXT("sel=none msg=The outer wall can't be changed cues=ui_error");
	const TCHAR* const OwnTools = TEXT("sel=none msg=Move the entry or intel with their own tools cues=ui_error");
	const TCHAR* const Expected[9][10] = {
		// Select
		{TEXT("sel=none"), TEXT("sel=tile 9,9 cues=ui_move"), Select, Outer, TEXT("sel=tile 8,5 cues=ui_move"),
			TEXT("sel=none msg=Move the entry with the Entry tool"),
			TEXT("sel=none msg=Move the intel with the Intel tool"), Select, SelGuard, SelLight},
		// Wall
		{TEXT("sel=none tile=# cues=place"), TEXT("sel=none tile=. cues=place"), Select, Outer,
			TEXT("sel=none tile=# cues=place"), OwnTools, OwnTools, Select, SelGuard, SelLight},
		// Crate
		{TEXT("sel=none tile=B cues=place"), TEXT("sel=none tile=B cues=place"), Select, Outer,
			TEXT("sel=none tile=. cues=place"), OwnTools, OwnTools, Select, SelGuard, SelLight},
		// Camera: a wall with four open sides asks which; the outer wall has one.
		{TEXT("sel=none msg=Cameras hang on walls: pick a wall cues=ui_error"),
			TEXT("sel=none mounts=4 cues=ui_move"), TEXT("sel=none mounts=4 cues=ui_move"),
			TEXT("sel=cam-2 CGL=2/1/1 cues=place"),
			TEXT("sel=none msg=Cameras hang on walls, not crates cues=ui_error"),
			TEXT("sel=none msg=Cameras hang on walls: pick a wall cues=ui_error"),
			TEXT("sel=none msg=Cameras hang on walls: pick a wall cues=ui_error"), Select, SelGuard, SelLight},
		// Guard
		{TEXT("sel=guard-2 CGL=1/2/1 route cues=place"),
			TEXT("sel=none msg=Place security on an open floor tile cues=ui_error"), Select, Outer,
			TEXT("sel=none msg=Place security on an open floor tile cues=ui_error"),
			TEXT("sel=none msg=Keep the entry and intel tiles clear cues=ui_error"),
			TEXT("sel=none msg=Keep the entry and intel tiles clear cues=ui_error"), Select, SelGuard, SelLight},
		// Light
		{TEXT("sel=light-2 CGL=1/1/2 cues=place"),
			TEXT("sel=none msg=Place security on an open floor tile cues=ui_error"), Select, Outer,
			TEXT("sel=none msg=Place security on an open floor tile cues=ui_error"),
			TEXT("sel=none msg=Keep the entry and intel tiles clear cues=ui_error"),
			TEXT("sel=none msg=Keep the entry and intel tiles clear cues=ui_error"), Select, SelGuard, SelLight},
		// Intel
		{TEXT("sel=none tile=I cues=place"), TEXT("sel=none msg=Pick an open floor tile cues=ui_error"), Select,
			Outer, TEXT("sel=none msg=Pick an open floor tile cues=ui_error"),
			TEXT("sel=none msg=Keep the entry and intel apart cues=ui_error"), TEXT("sel=none cues=place"), Select,
			SelGuard, SelLight},
		// Entry
		{TEXT("sel=none tile=E cues=place"), TEXT("sel=none msg=Pick an open floor tile cues=ui_error"), Select,
			Outer, TEXT("sel=none msg=Pick an open floor tile cues=ui_error"), TEXT("sel=none cues=place"),
			TEXT("sel=none msg=Keep the entry and intel apart cues=ui_error"), Select, SelGuard, SelLight},
		// Erase: security first, then walls and crates; the outer ring stays.
		{TEXT("sel=none msg=Nothing to erase here cues=ui_error"), TEXT("sel=none tile=. cues=erase"),
			TEXT("sel=none CGL=0/1/1 cues=erase"), Outer, TEXT("sel=none tile=. cues=erase"),
			TEXT("sel=none msg=Nothing to erase here cues=ui_error"),
			TEXT("sel=none msg=Nothing to erase here cues=ui_error"), TEXT("sel=none CGL=0/1/1 cues=erase"),
			TEXT("sel=none CGL=1/0/1 cues=erase"), TEXT("sel=none CGL=1/1/0 cues=erase")},
	};

	for (int32 Tool = 0; Tool < 9; ++Tool)
	{
		for (int32 Kind = 0; Kind < 10; ++Kind)
		{
			for (const bool bPad : {false, true})
			{
				OpenBuilder();
				Editor()->OnHudButton(EHVHudButton::Tool, Tool);
				const FIntPoint Tile = Kinds[Kind].Tile;
				if (bPad)
				{
					PadTile(Tile.X, Tile.Y);
				}
				else
				{
					ClickTile(Tile.X, Tile.Y);
				}
				EXPECT_EQ(Describe(Tile), FString(Expected[Tool][Kind]))
					<< "tool " << Tool << " on " << FString(Kinds[Kind].Name) << (bPad ? " by pad" : " by pointer");
				// A refused edit leaves nothing to undo.
				EXPECT_EQ(Editor()->Undo.Num(), Editor()->Layout != EditorTestBase() ? 1 : 0);
			}
		}
	}
}

TEST_F(EditorToolTest, RightClicksAndThePadsLeftButtonErase)
{
	OpenBuilder();
	Editor()->OnHudButton(EHVHudButton::Tool, 1);
	ClickTile(9, 9, true);
	EXPECT_EQ(Describe(FIntPoint(9, 9)), FString(TEXT("sel=none tile=. cues=erase")));
	PadTile(6, 10, EKeys::Gamepad_FaceButton_Left);
	EXPECT_EQ(Editor()->Layout.Guards.Num(), 0);
	EXPECT_EQ(Cues(), FString(TEXT("erase")));
	EXPECT_EQ(Editor()->Undo.Num(), 2);
}

TEST_F(EditorToolTest, TheWallMountChoiceHangsOnAMarkedTileAndTheSameWallCancelsIt)
{
	OpenBuilder();
	FHVEditorMode& E = *Editor();
	E.OnHudButton(EHVHudButton::Tool, 3);
	ClickTile(9, 9);
	ASSERT_EQ(E.MountChoices.Num(), 4);
	EXPECT_EQ(E.ChoiceTile, FIntPoint(9, 9));
	EXPECT_TRUE(HintNow().StartsWith(TEXT("Which side of the wall? Click a marked tile. Esc cancels")));
	Cues();

	// The same wall again closes the choice and does nothing else.
	ClickTile(9, 9);
	EXPECT_EQ(Describe(FIntPoint(9, 9)), FString(TEXT("sel=none")));
	EXPECT_EQ(E.ChoiceTile, FIntPoint(-1, -1));

	// A marked floor tile hangs the camera on that side.
	ClickTile(9, 9);
	Cues();
	ClickTile(9, 10);
	EXPECT_EQ(Describe(FIntPoint(9, 10)), FString(TEXT("sel=cam-2 CGL=2/1/1 cues=place")));
	const FHVCameraDef* Hung = E.Layout.FindCamera(TEXT("cam-2"));
	ASSERT_NE(Hung, nullptr);
	EXPECT_EQ(FIntPoint(Hung->X, Hung->Y), FIntPoint(9, 10));
	EXPECT_EQ(Hung->Wall, 270);

	// The marked tile of a camera already hanging there selects it; a tile
	// elsewhere closes the choice and goes on with the click.
	ClickTile(3, 5);
	ASSERT_EQ(E.MountChoices.Num(), 4);
	ClickTile(3, 6);
	EXPECT_EQ(Selected(), FString(TEXT("cam-1")));
	EXPECT_EQ(E.Layout.Cameras.Num(), 2);
	ClickTile(3, 5);
	Cues();
	ClickTile(5, 8);
	EXPECT_EQ(Describe(FIntPoint(5, 8)),
		FString(TEXT("sel=none msg=Cameras hang on walls: pick a wall CGL=2/1/1 cues=ui_error")));

	// Escape only closes an open choice; the pad's right button likewise
	// closes it instead of undoing.
	ClickTile(3, 5);
	const int32 Snapshots = E.Undo.Num();
	Press(EKeys::Escape);
	EXPECT_TRUE(E.MountChoices.IsEmpty());
	EXPECT_EQ(Editor(), &E);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	ClickTile(3, 5);
	Press(EKeys::Gamepad_FaceButton_Right);
	EXPECT_TRUE(E.MountChoices.IsEmpty());
	EXPECT_EQ(E.Undo.Num(), Snapshots);
}

TEST_F(EditorToolTest, ANewGuardTakesPatrolStopsUntilEscapeOrDone)
{
	OpenBuilder();
	FHVEditorMode& E = *Editor();
	E.OnHudButton(EHVHudButton::Tool, 4);
	ClickTile(2, 12);
	ASSERT_TRUE(E.bEditingRoute);
	ClickTile(2, 15);
	PadTile(5, 15);
	// A wall is no stop: refused, nothing added.
	ClickTile(9, 9);
	EXPECT_EQ(Shown(), FString(TEXT("Patrol stops go on open floor")));
	const FHVGuardDef* Guard = E.Layout.FindGuard(TEXT("guard-2"));
	ASSERT_NE(Guard, nullptr);
	ASSERT_EQ(Guard->Route.Num(), 3);
	EXPECT_EQ(FIntPoint(Guard->Route[2].X, Guard->Route[2].Y), FIntPoint(5, 15));
	E.UpdateHud();
	EXPECT_EQ(PC->Hud->Builder.ElementName, FString(TEXT("Guard: patrol stops")));
	EXPECT_EQ(PC->Hud->Builder.Commands[6].Text, FString(TEXT("Done")));
	EXPECT_EQ(PC->Hud->Builder.Commands[6].State, 1);

	// Escape ends route editing first, then the selection, then leaves.
	Press(EKeys::Escape);
	EXPECT_FALSE(E.bEditingRoute);
	EXPECT_EQ(Selected(), FString(TEXT("guard-2")));
	ClickTile(5, 12);
	EXPECT_EQ(Selected(), FString(TEXT("guard-3")));
	// Done (the guard's first action) switches route editing off too.
	E.OnHudButton(EHVHudButton::ElementAction, 0);
	EXPECT_FALSE(E.bEditingRoute);
	Press(EKeys::Escape);
	EXPECT_EQ(Selected(), FString(TEXT("none")));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	Press(EKeys::Escape);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::NotSaved);
}

TEST_F(EditorToolTest, TheSelectionSurvivesUndoOnlyWhileItsElementExists)
{
	OpenBuilder();
	FHVEditorMode& E = *Editor();
	E.OnHudButton(EHVHudButton::Tool, 5);
	ClickTile(2, 12);
	ASSERT_EQ(Selected(), FString(TEXT("light-2")));
	E.OnHudButton(EHVHudButton::ElementAction, 1);
	ASSERT_EQ(E.Layout.FindLight(TEXT("light-2"))->Radius, 3);
	Cues();

	// Undoing the radius keeps the light and its selection.
	PressWithControl(EKeys::Z);
	EXPECT_EQ(E.Layout.FindLight(TEXT("light-2"))->Radius, 2);
	EXPECT_EQ(Selected(), FString(TEXT("light-2")));
	EXPECT_EQ(Cues(), FString(TEXT("erase")));
	// Undoing its placement takes the light and the selection away.
	PressWithControl(EKeys::Z);
	EXPECT_EQ(E.Layout, EditorTestBase());
	EXPECT_EQ(Selected(), FString(TEXT("none")));
	Cues();
	PressWithControl(EKeys::Z);
	EXPECT_EQ(Shown(), FString(TEXT("Nothing to undo")));
	EXPECT_EQ(Cues(), FString(TEXT("ui_error")));

	// Z without Control does nothing.
	E.OnHudButton(EHVHudButton::Tool, 1);
	ClickTile(5, 8);
	Press(EKeys::Z);
	EXPECT_EQ(E.Layout.GetTile(5, 8), TEXT('#'));

	// Erasing the selected element clears the selection; erasing another keeps it.
	E.OnHudButton(EHVHudButton::Tool, 0);
	ClickTile(6, 10);
	ClickTile(8, 14, true);
	EXPECT_EQ(Selected(), FString(TEXT("guard-1")));
	ClickTile(6, 10, true);
	EXPECT_EQ(Selected(), FString(TEXT("none")));
}

TEST_F(EditorToolTest, UndoKeepsTheNewest200SnapshotsAndSavingMarksTheCleanState)
{
	OpenBuilder();
	FHVEditorMode& E = *Editor();
	E.OnHudButton(EHVHudButton::Tool, 1);
	// 201 edits: the same floor tile walled and cleared in turn.
	for (int32 Edit = 0; Edit < 201; ++Edit)
	{
		E.ApplyTool(5, 8);
	}
	ASSERT_EQ(E.Undo.Num(), 200);
	EXPECT_EQ(E.Layout.GetTile(5, 8), TEXT('#'));
	for (int32 Step = 0; Step < 200; ++Step)
	{
		E.UndoEdit();
	}
	// Back to the layout after the first edit, not the one before it.
	EXPECT_EQ(E.Layout.GetTile(5, 8), TEXT('#'));
	EXPECT_TRUE(E.Undo.IsEmpty());
	Cues();
	E.UndoEdit();
	EXPECT_EQ(Shown(), FString(TEXT("Nothing to undo")));
	EXPECT_EQ(Cues(), FString(TEXT("ui_error")));

	// A refused edit adds no snapshot.
	E.ApplyTool(0, 3);
	EXPECT_TRUE(E.Undo.IsEmpty());

	// An edit after a save makes the builder dirty; undoing it makes it clean;
	// undoing past the save makes it dirty again.
	E.ApplyTool(7, 7);
	PressWithControl(EKeys::S);
	EXPECT_EQ(Shown(), FString(TEXT("Saved")));
	EXPECT_FALSE(E.IsDirty());
	E.ApplyTool(4, 4);
	EXPECT_TRUE(E.IsDirty());
	E.UndoEdit();
	EXPECT_FALSE(E.IsDirty());
	E.UndoEdit();
	EXPECT_TRUE(E.IsDirty());
}

TEST_F(EditorToolTest, DeleteRemovesTheSelectedTileOrElement)
{
	OpenBuilder();
	FHVEditorMode& E = *Editor();
	ClickTile(8, 5);
	ASSERT_EQ(Selected(), FString(TEXT("tile 8,5")));
	Cues();
	Press(EKeys::Delete);
	EXPECT_EQ(E.Layout.GetTile(8, 5), TEXT('.'));
	EXPECT_EQ(Selected(), FString(TEXT("none")));
	EXPECT_EQ(Cues(), FString(TEXT("place")));
	ClickTile(8, 14);
	Press(EKeys::Delete);
	EXPECT_EQ(E.Layout.Lights.Num(), 0);
	EXPECT_EQ(Selected(), FString(TEXT("none")));
	// Nothing selected: Delete does nothing at all.
	Cues();
	const int32 Snapshots = E.Undo.Num();
	Press(EKeys::Delete);
	EXPECT_EQ(E.Undo.Num(), Snapshots);
	EXPECT_EQ(Cues(), FString());

	// A selected tile that stops being a wall or crate is let go.
	ClickTile(9, 9);
	E.OnHudButton(EHVHudButton::Tool, 8);
	E.bTileSelected = true;
	E.SelectedTile = FIntPoint(9, 9);
	ClickTile(9, 9);
	E.UpdateHud();
	EXPECT_FALSE(E.bTileSelected);
}
