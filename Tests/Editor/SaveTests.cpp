// Saving from the builder: the player's bases to the save file, the title
// screen to HQ, and leaving with unsaved changes.
#include "EditorFixture.h"

#include "HVLayoutJson.h"
#include "HVLayoutValidation.h"
#include "Online/HVProfileFiles.h"
#include "Platform/Core/FileHelper.h"

namespace
{
// A camera hung on the plain wall, then erased, so an undo can bring it back
// under a selected wall tile.
void CameraComesBackUnderSelectedWall(FHVEditorMode& E)
{
	// The camera needs two clicks: one on the wall at 9,9, then one on the marked tile 9,10 to
	// choose the side. Its id is cam-2 because the base already has cam-1.
	E.OnHudButton(EHVHudButton::Tool, 3);
	E.ApplyTool(9, 9);
	E.ApplyTool(9, 10);
	// A failed ASSERT ends this helper but not the test that called it.
	ASSERT_NE(E.Layout.FindCamera(TEXT("cam-2")), nullptr);
	E.OnHudButton(EHVHudButton::Tool, 8);
	// Erasing at 9,10 takes the camera and leaves its wall standing.
	E.ApplyTool(9, 10);
	E.OnHudButton(EHVHudButton::Tool, 0);
	E.ApplyTool(9, 9);
	ASSERT_TRUE(E.bTileSelected);
	// Selecting the wall was no edit, so the undo takes back the erase. The camera returns while
	// the wall stays selected as a bare tile, a state that plain clicks would not give.
	E.UndoEdit();
	ASSERT_NE(E.Layout.FindCamera(TEXT("cam-2")), nullptr);
	ASSERT_TRUE(E.bTileSelected);
}
}

TEST_F(EditorTest, SavingTheOwnBaseStoresItsDraftAndTheNextBuilderOpensIt)
{
	FHVEditorMode* E = OpenBuilder();
	E->OnHudButton(EHVHudButton::Tool, 2);
	ClickTile(4, 4);
	ASSERT_TRUE(E->IsDirty());
	// Empties the list of cues, so the check after the save doesn't see the sound of placing the
	// crate.
	Cues();
	E->UpdateHud();
	EXPECT_EQ(PC->Hud->Builder.Buttons[1].Text, FString(TEXT("Save")));
	EXPECT_TRUE(PC->Hud->Builder.Status.EndsWith(TEXT("\nNot saved")));
	PressWithControl(EKeys::S);
	EXPECT_EQ(Shown(), FString(TEXT("Saved")));
	// A save that works plays no cue; the message alone tells the player.
	EXPECT_EQ(Cues(), FString());
	EXPECT_FALSE(E->IsDirty());
	E->UpdateHud();
	EXPECT_EQ(PC->Hud->Builder.Buttons[1].Text, FString(TEXT("Saved")));
	EXPECT_EQ(PC->Hud->Builder.Buttons[1].State, 2);
	// The Save button on a clean builder only says so.
	E->OnHudButton(EHVHudButton::Save, 0);
	EXPECT_EQ(Shown(), FString(TEXT("Already saved")));

	// A copy, because opening the next builder replaces the mode E points to, and its Layout goes
	// with it.
	const FHVBaseLayout Saved = E->Layout;
	EXPECT_EQ(PC->SaveStore->GetDraftLayout(FString()), TOptional<FHVBaseLayout>(Saved));
	// The file holds it too: a store loaded afresh reads it back.
	EXPECT_EQ(FHVSaveStore::LoadSaveGame()->GetDraftLayout(FString()), TOptional<FHVBaseLayout>(Saved));
	// No draft is passed, so nothing is stored first and the builder has to open what the save
	// left behind. E is taken anew, as the old pointer is dead.
	E = OpenBuilder({});
	EXPECT_EQ(E->Layout, Saved);
	EXPECT_FALSE(E->IsDirty());
}

TEST_F(EditorTest, AnotherBaseSavesUnderItsKeyAndLeavesTheOwnDraftAlone)
{
	FHVEditorMode* E = OpenBuilder(EditorTestBase(), TEXT("b2"));
	E->OnHudButton(EHVHudButton::Tool, 1);
	E->ApplyTool(4, 4);
	ASSERT_TRUE(E->SaveEdits());
	EXPECT_EQ(PC->SaveStore->GetDraftLayout(TEXT("b2")), TOptional<FHVBaseLayout>(E->Layout));
	// OpenBuilder stored its draft under b2 as well, so a draft for the own base could come from
	// nowhere but a save under the wrong key.
	EXPECT_FALSE(PC->SaveStore->GetDraftLayout(FString()).IsSet());
	// The pad's top button saves as well.
	E->ApplyTool(4, 5);
	Press(EKeys::Gamepad_FaceButton_Top);
	EXPECT_EQ(Shown(), FString(TEXT("Saved")));
	// The draft stored under "b2" is found as "B2" too: the key ignores case.
	EXPECT_EQ(PC->SaveStore->GetDraftLayout(TEXT("B2")), TOptional<FHVBaseLayout>(E->Layout));
}

TEST_F(EditorTest, AFailedWriteKeepsTheBuilderDirtyAndSaysSo)
{
	FHVEditorMode* E = OpenBuilder();
	E->OnHudButton(EHVHudButton::Tool, 1);
	E->ApplyTool(4, 4);
	// A folder where the save file's ".tmp" goes makes the replace fail.
	const FString Blocker = ProfileFile(TEXT("Hushvault.sav.tmp"));
	// Writing a file inside it is what makes the blocking path a folder, and one that isn't empty.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *(Blocker + TEXT("/keep"))));
	Cues();
	PressWithControl(EKeys::S);
	EXPECT_EQ(Shown(), FString(TEXT("Your base couldn't be saved to disk")));
	EXPECT_EQ(Cues(), FString(TEXT("ui_error")));
	// The edit is not on disk, so the builder must stay dirty or the player could leave without
	// being asked.
	EXPECT_TRUE(E->IsDirty());
}

TEST_F(EditorTest, ALayoutWithAProblemIsNotSavedAndTheStoredDraftStays)
{
	FHVEditorMode* E = OpenBuilder();
	CameraComesBackUnderSelectedWall(*E);
	// Deleting the wall leaves the camera hanging on nothing.
	E->ElementAction(0);
	ASSERT_EQ(E->Layout.GetTile(9, 9), TEXT('.'));
	const TArray<FString> Problems = ValidateLayout(E->Layout);
	ASSERT_FALSE(Problems.IsEmpty());
	Cues();

	PressWithControl(EKeys::S);
	// A layout can have several problems; the player is shown the first.
	EXPECT_EQ(Shown(), Problems[0]);
	EXPECT_EQ(Cues(), FString(TEXT("ui_error")));
	EXPECT_TRUE(E->IsDirty());
	// The stored draft is still the one OpenBuilder put there, so the refusal came before anything
	// was written.
	EXPECT_EQ(PC->SaveStore->GetDraftLayout(FString()), TOptional<FHVBaseLayout>(EditorTestBase()));
	// "Save and leave" keeps the player in the builder too.
	E->OnHudButton(EHVHudButton::Home, 0);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::NotSaved);
	// The answers of this screen are 0 to save and leave, 1 to leave without saving and 2 to keep
	// building.
	PC->HandleMenuAction(0);
	EXPECT_EQ(Editor(), E);
	EXPECT_EQ(PC->SaveStore->GetDraftLayout(FString()), TOptional<FHVBaseLayout>(EditorTestBase()));
	// Undo mends it, and then it saves.
	E->UndoEdit();
	// The undo puts back the wall under cam-2, so the layout passes the check again.
	EXPECT_TRUE(E->SaveEdits());
}

TEST_F(EditorTest, LeavingWithChangesAsksNotSavedAndLeavingCleanGoesHome)
{
	FHVEditorMode* E = OpenBuilder();
	// The draft was just opened and not touched, so the Home button goes straight to the start
	// menu.
	PC->HandleHudButton(EHVHudButton::Home, 0);
	EXPECT_EQ(Editor(), nullptr);
	EXPECT_TRUE(PC->Mode->IsStartMenu());

	E = OpenBuilder({});
	E->OnHudButton(EHVHudButton::Tool, 1);
	E->ApplyTool(4, 4);
	Press(EKeys::Gamepad_Special_Right);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::NotSaved);
	EXPECT_EQ(PC->Hud->List.Title, FString(TEXT("NOT SAVED")));
	// The question is shown over the builder, which stays the current mode until the player
	// answers.
	EXPECT_EQ(Editor(), E);
	// Keep building, then Save and leave.
	PC->HandleMenuAction(2);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	// Copied before leaving, as the builder and its Layout are gone after the mode changes.
	const FHVBaseLayout Edited = E->Layout;
	PC->HandleHudButton(EHVHudButton::Home, 0);
	PC->HandleMenuAction(0);
	// The menu's answer queues the change of mode; this call carries it out.
	PC->ApplyPendingMode();
	EXPECT_TRUE(PC->Mode->IsStartMenu());
	EXPECT_EQ(PC->SaveStore->GetDraftLayout(FString()), TOptional<FHVBaseLayout>(Edited));

	// Leave without saving drops the edit.
	E = OpenBuilder({});
	E->OnHudButton(EHVHudButton::Tool, 1);
	E->ApplyTool(4, 5);
	ASSERT_TRUE(E->IsDirty());
	// With nothing selected Escape asks to leave, just as Home does.
	Press(EKeys::Escape);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::NotSaved);
	PC->HandleMenuAction(1);
	PC->ApplyPendingMode();
	EXPECT_TRUE(PC->Mode->IsStartMenu());
	// The draft is the one saved before, without the wall at 4,5.
	EXPECT_EQ(PC->SaveStore->GetDraftLayout(FString()), TOptional<FHVBaseLayout>(Edited));
}

// Stands in for HQ's setTitle function: each request is written to Sent and answered with Reply.
// The answer comes during later ticks, so a test can look at the builder while it waits.
class EditorTitleTest : public EditorTest
{
protected:
	void SetUp() override
	{
		EditorTest::SetUp();
		// Reply is read when the request arrives, so a test sets it before it saves and can change
		// it between saves.
		Server.SetFunction(TEXT("setTitle"), [this](const FFakeHQCall& Call) {
			Sent.Add(JsonValueToText(Call.Data));
			return Reply;
		});
	}
	// Opens the title builder and walls a tile.
	FHVEditorMode* EditTitle()
	{
		// Opens a new builder each time, so edits left by an earlier case are dropped and don't
		// add up.
		FHVEditorMode* E = OpenTitleBuilder();
		E->OnHudButton(EHVHudButton::Tool, 1);
		E->ApplyTool(2, 2);
		EXPECT_TRUE(E->IsDirty());
		return E;
	}
	// Also ends when the builder has gone, as a save that leaves would otherwise keep it waiting.
	bool AnswerArrives() { return TickUntil([this] { return !Editor() || !Editor()->bSendingTitle; }); }
	// The layout of the last request's data.
	TOptional<FHVBaseLayout> SentLayout() const
	{
		// Needs at least one request in Sent; the tests check the count before calling this.
		const TSharedPtr<FJsonValue> Data = JsonValueFromText(Sent.Last());
		const TSharedPtr<FJsonObject>* Object = nullptr;
		const TSharedPtr<FJsonObject>* Layout = nullptr;
		if (!Data || !Data->TryGetObject(Object) || !(*Object)->TryGetObjectField(TEXT("layout"), Layout))
		{
			return {};
		}
		// The layout is sent as a JSON object inside the data, so it is written back to text for
		// the parser. Data without it gives an unset result, which can't equal the builder's
		// layout.
		return ParseLayoutJson(JsonValueToText(MakeShared<FJsonValueObject>(*Layout)));
	}

	FTestHttpReply Reply = FFakeHQServer::Result(TEXT("{\"at\":1234}"));
	TArray<FString> Sent;
};

TEST_F(EditorTitleTest, ATitleSaveGoesToHqAndIsCachedOnceTaken)
{
	FHVEditorMode* E = EditTitle();
	// Moves the preview on, so that the timing is above zero and the reset on saving can be seen.
	Tick(7);
	const int32 Now = E->Preview->Tick + E->TimingOffset;
	ASSERT_GT(Now, 0);
	PressWithControl(EKeys::S);
	EXPECT_EQ(Shown(), FString(TEXT("Sending to HQ...")));
	EXPECT_TRUE(E->bSendingTitle);
	// The layouts now start where the preview stands.
	EXPECT_EQ(E->TimingOffset + E->Preview->Tick, 0);
	E->UpdateHud();
	EXPECT_EQ(PC->Hud->Builder.Buttons[1].Text, FString(TEXT("Sending...")));
	// Sending is not saving: the edits count as unsaved until HQ has answered.
	EXPECT_EQ(PC->Hud->Builder.Status, FString(TEXT("Title Screen: sending to HQ...\nNot saved")));
	// A second save waits for the first.
	E->OnHudButton(EHVHudButton::Save, 0);
	EXPECT_EQ(Shown(), FString(TEXT("Still sending the last save to HQ")));

	ASSERT_TRUE(AnswerArrives());
	// One request for two presses, so the second was dropped and not queued.
	ASSERT_EQ(Sent.Num(), 1);
	EXPECT_EQ(SentLayout(), TOptional<FHVBaseLayout>(E->Layout));
	EXPECT_EQ(E->Message, FString(TEXT("Saved. Every player's start menu opens on this now")));
	EXPECT_FALSE(E->IsDirty());
	// The time comes from the "at" field of HQ's answer and is stored with the layout.
	EXPECT_EQ(TitleBaseAt(), 1234);
	EXPECT_EQ(GetTitleBase().Layout, E->Layout);
}

TEST_F(EditorTitleTest, ARefusedOrFailedTitleSaveKeepsTheEditsAndShowsWhy)
{
	struct FCase
	{
		FTestHttpReply Reply;
		const TCHAR* Shown;
	};
	// The first is an error whose own message is shown. The other two arrive as successes but hold
	// no usable time: one lacks "at" and one has text there, so neither counts as taken.
	const FCase Cases[] = {
		{FTestHttpReply::Text(403, TEXT("{\"error\":{\"message\":\"Only admins can change the title screen\","
										 "\"status\":\"PERMISSION_DENIED\"}}")),
			TEXT("Only admins can change the title screen")},
		{FFakeHQServer::Result(TEXT("{\"ok\":true}")), TEXT("HQ didn't take the title screen. Try again")},
		{FFakeHQServer::Result(TEXT("{\"at\":\"soon\"}")), TEXT("HQ didn't take the title screen. Try again")},
	};
	for (const FCase& C : Cases)
	{
		Reply = C.Reply;
		FHVEditorMode* E = EditTitle();
		E->OnHudButton(EHVHudButton::Save, 0);
		ASSERT_TRUE(AnswerArrives());
		EXPECT_EQ(E->Message, FString(C.Shown));
		EXPECT_TRUE(E->IsDirty());
		// Zero means that no title base has been cached.
		EXPECT_EQ(TitleBaseAt(), 0);
	}
	// An answer HQ never gives (a server error page) reads as HQ's failure text.
	Server.ReplyNext(EFakeHQRoute::Function, FTestHttpReply::Text(500, TEXT("oops")));
	FHVEditorMode* E = EditTitle();
	E->OnHudButton(EHVHudButton::Save, 0);
	ASSERT_TRUE(AnswerArrives());
	// The exact text is left open. It must say something, and must not claim a save.
	EXPECT_FALSE(E->Message.IsEmpty());
	EXPECT_NE(E->Message, FString(TEXT("Saved. Every player's start menu opens on this now")));
	EXPECT_TRUE(E->IsDirty());
}

TEST_F(EditorTitleTest, ATakenLayoutTheCacheRefusesIsNoSave)
{
	StartGame();
	TArray<FString> Answers;
	const TSharedPtr<FJsonValue> At = JsonValueFromText(TEXT("{\"at\":77}"));
	// Calls the reply handler directly: HQ's answer is good, but the layout text holds nothing
	// except a version, so the cache can't take it. The callback must then get an error although
	// the request succeeded.
	PC->OnSetTitleReply(true, At, FString(), TEXT("{\"version\":1}"), [&Answers](const FString& Error) {
		Answers.Add(Error);
		return true;
	});
	ASSERT_EQ(Answers.Num(), 1);
	EXPECT_EQ(Answers[0], FString(TEXT("HQ didn't take the title screen. Try again")));
	EXPECT_EQ(TitleBaseAt(), 0);
	// The callback returned true, so the error has been dealt with and none is kept for the start
	// menu.
	EXPECT_TRUE(PC->Profile.TitleStatus.IsEmpty());
}

TEST_F(EditorTitleTest, SaveAndLeaveWaitsForHqAndStaysOnARefusal)
{
	Reply = FTestHttpReply::Text(403, TEXT("{\"error\":{\"message\":\"Not now\",\"status\":\"UNAVAILABLE\"}}"));
	FHVEditorMode* E = EditTitle();
	E->OnHudButton(EHVHudButton::Home, 0);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::NotSaved);
	EXPECT_EQ(PC->Hud->List.Subtitle, FString(TEXT("The title screen has changes you haven't saved")));
	PC->HandleMenuAction(0);
	// The answer is still on its way, so the builder must stay open; leaving now would lose the
	// edits if HQ refuses.
	EXPECT_EQ(Editor(), E);
	ASSERT_TRUE(AnswerArrives());
	EXPECT_EQ(Editor(), E);
	EXPECT_EQ(E->Message, FString(TEXT("Not now")));
	EXPECT_TRUE(E->IsDirty());

	Reply = FFakeHQServer::Result(TEXT("{\"at\":99}"));
	E->OnHudButton(EHVHudButton::Home, 0);
	PC->HandleMenuAction(0);
	// The mode changes while ticking, after HQ's answer. E must not be used from here on.
	ASSERT_TRUE(TickUntil([this] { return PC->Mode->IsStartMenu(); }));
	EXPECT_EQ(TitleBaseAt(), 99);
}

TEST_F(EditorTitleTest, AnAnswerAfterTheBuilderIsGoneOnlyTellsTheStartMenuOfAFailure)
{
	Reply = FTestHttpReply::Text(403, TEXT("{\"error\":{\"message\":\"Not now\",\"status\":\"UNAVAILABLE\"}}"));
	FHVEditorMode* E = EditTitle();
	E->OnHudButton(EHVHudButton::Save, 0);
	// Leaves while the request is under way, so the answer finds no builder to show it in.
	PC->ReturnToTitle();
	PC->ApplyPendingMode();
	ASSERT_TRUE(TickUntil([this] { return !PC->Profile.TitleStatus.IsEmpty(); }));
	EXPECT_EQ(PC->Profile.TitleStatus, FString(TEXT("The title screen wasn't saved: Not now")));

	Reply = FFakeHQServer::Result(TEXT("{\"at\":5}"));
	// Cleared so that the check at the end can't see the failure from the first half.
	PC->Profile.TitleStatus.Reset();
	E = EditTitle();
	E->OnHudButton(EHVHudButton::Save, 0);
	PC->ReturnToTitle();
	PC->ApplyPendingMode();
	// The layout is cached even though the builder that sent it is gone.
	ASSERT_TRUE(TickUntil([] { return TitleBaseAt() == 5; }));
	EXPECT_TRUE(PC->Profile.TitleStatus.IsEmpty());
}

TEST_F(EditorTitleTest, ATitleBaseWithAProblemIsNeverSent)
{
	FHVEditorMode* E = EditTitle();
	// Id, X, Y, Facing, Sweep, Move, Dwell, Fov, Range, Phase, Wall: a camera standing in a wall.
	E->Layout.Cameras.Add(FHVCameraDef{TEXT("cam-9"), 0, 0, 0, 0, 30, 10, 22, 7, 0, -1});
	const TArray<FString> Problems = ValidateLayout(E->Layout);
	ASSERT_FALSE(Problems.IsEmpty());
	Cues();
	EXPECT_FALSE(E->SaveEdits());
	EXPECT_EQ(Shown(), Problems[0]);
	EXPECT_EQ(Cues(), FString(TEXT("ui_error")));
	EXPECT_FALSE(E->bSendingTitle);
	// Gives a request that was sent by mistake the time to reach the server before Sent is
	// checked.
	Tick(10);
	EXPECT_TRUE(Sent.IsEmpty());
}

TEST_F(EditorTest, ATestRunSavesFirstAndStartsTheRaidOnTheLayout)
{
	FHVEditorMode* E = OpenBuilder();
	E->OnHudButton(EHVHudButton::Tool, 1);
	E->ApplyTool(4, 4);
	// Copied first, because the test run replaces the builder with the raid.
	const FHVBaseLayout Edited = E->Layout;
	PC->HandleHudButton(EHVHudButton::TestRun, 0);
	EXPECT_EQ(PC->SaveStore->GetDraftLayout(FString()), TOptional<FHVBaseLayout>(Edited));
	ASSERT_EQ(PC->Mode->GetKind(), EHVModeKind::Raid);
	// The test run is under way.
	EXPECT_TRUE(PC->Mode->IsRaidRunning());
}

TEST_F(EditorTest, ATitleAnswerThatComesAtOnceLeavesNoLeaveRequestBehind)
{
	StartGame();
	// Captured by reference, so changing it later changes what the next save is told. An empty
	// text means that HQ took the layout.
	FString Answer = TEXT("Not now");
	int32 Leaves = 0;
	PC->SetPendingMode([&]() {
		// Built by hand to pass its own functions: one calls Done before it returns, so the answer
		// comes inside the save call, and the last counts the requests to leave instead of
		// leaving.
		return MakeUnique<FHVEditorMode>(PC->MakeModeContext(), FHVEditorCallbacks(), true,
			[&Answer](const FHVBaseLayout&, FHVEditorMode::FTitleSaved Done) { Done(Answer); },
			GetEditableTitleBase(), TOptional<FHVBaseLayout>(), TOptional<FHVBaseLayout>(),
			[](const FHVBaseLayout&) {}, [&Leaves]() { ++Leaves; });
	});
	PC->ApplyPendingMode();
	FHVEditorMode* E = Editor();
	ASSERT_NE(E, nullptr);
	E->OnHudButton(EHVHudButton::Tool, 1);
	E->ApplyTool(2, 2);
	// "Save and leave" refused at once: no leave, and none waiting.
	EXPECT_FALSE(E->Save());
	EXPECT_EQ(E->Message, FString(TEXT("Not now")));
	// If this stayed set, the plain save below would leave the builder without being asked to.
	EXPECT_FALSE(E->bLeaveWhenTitleSaved);
	// A later plain save that HQ takes does not leave.
	Answer.Reset();
	EXPECT_TRUE(E->SaveEdits());
	EXPECT_FALSE(E->IsDirty());
	EXPECT_EQ(Leaves, 0);
	// "Save and leave" taken at once leaves.
	E->ApplyTool(2, 3);
	// False although HQ took it: leaving goes through the callback, and the count shows that it
	// ran exactly once.
	EXPECT_FALSE(E->Save());
	EXPECT_EQ(Leaves, 1);
}
