// Mode swaps: only at the controller's points, the last request wins, what a
// swap resets, the factories' callbacks and the kept builder layout.
#include "ControllerFixture.h"
#include "Game/Modes/HVEditorMode.h"
#include "Game/Modes/HVRaidMode.h"
#include "Game/Modes/HVWatchMode.h"
#include "HVSaveStore.h"
#include "Platform/Engine/GameplayStatics.h"

// Queues modes through the controller and checks what is built, what the swap resets and what is
// carried over. A request is stored as a factory and runs only at ApplyPendingMode or during a
// Tick, so the tests queue, apply and then fetch the mode anew from PC->Mode. The swap destroys
// the old mode, which leaves earlier pointers to it dangling. Results that must outlast a mode are
// read from the settings file, the draft store or the controller's kept layout.
TEST_F(ControllerTest, OnlyTheLastQueuedModeIsBuiltAndTheOtherIsDroppedUncalled)
{
	StartWith(EHVModeKind::Other);
	bool bFirstCalled = false;
	// A probe for the factory's lifetime: the lambda captures a copy, so the count is 2 while the
	// controller holds the factory and falls to 1 once it is destroyed.
	TSharedPtr<int32> Held = MakeShared<int32>(0);
	PC->SetPendingMode([&bFirstCalled, Held]() -> TUniquePtr<FHVMode> {
		bFirstCalled = true;
		return nullptr;
	});
	EXPECT_EQ(Held.GetSharedReferenceCount(), 2);
	PC->QueueTrainingRaid();
	// The first factory is gone already, never called.
	EXPECT_EQ(Held.GetSharedReferenceCount(), 1);
	EXPECT_EQ(Calls(), FString());
	PC->ApplyPendingMode();
	EXPECT_FALSE(bFirstCalled);
	EXPECT_EQ(Calls(), FString(TEXT("Destroyed test")));
	ASSERT_EQ(PC->Mode->GetKind(), EHVModeKind::Raid);
	EXPECT_EQ(static_cast<FHVRaidMode*>(PC->Mode.Get())->Kind, EHVRaidKind::Training);
	EXPECT_FALSE(PC->PendingMode);
}

TEST_F(ControllerTest, ASwapUnpausesClosesTheScreenAndResetsCameraCursorAndPreviews)
{
	FTestMode* Mode = StartWith(EHVModeKind::Raid);
	Mode->bRaidRunning = true;
	PC->OpenPauseMenu();
	ASSERT_TRUE(PC->bPaused);
	// Everything from here to the pad cursor is given a value other than the expected one, so that
	// the checks after the swap can fail if a reset is missing.
	PC->Hud->StepperList.bOpen = true;
	PC->Hud->Store.bOpen = true;
	PC->Hud->List.RowFlags = {1, 0};
	PC->Hud->Menu.Selected = 3;
	PC->RaidBackFrom = EHVMenuScreen::CardsLeft;
	PC->PreviewMusic = FName(TEXT("song_nightshift"));
	PC->PreviewedEmoteRow = 2;
	PC->FollowBlend = 0.5f;
	PC->PadCursor = FVector2D(1.0, 2.0);

	// A pending mode waits for the controller's next point.
	FTestMode* Next = nullptr;
	// Next is captured by reference because the factory runs later, inside Tick. It keeps a plain
	// pointer, since the unique pointer is moved to the controller on return.
	PC->SetPendingMode([this, &Next]() {
		auto M = MakeUnique<FTestMode>(Log, TEXT("next"), EHVModeKind::Watch);
		M->Focus = FIntPoint(250, 350);
		Next = M.Get();
		return TUniquePtr<FHVMode>(MoveTemp(M));
	});
	EXPECT_EQ(PC->Mode.Get(), Mode);
	Tick();
	ASSERT_NE(Next, nullptr);
	EXPECT_EQ(PC->Mode.Get(), Next);
	EXPECT_FALSE(PC->bPaused);
	EXPECT_FALSE(UGameplayStatics::IsGamePaused(PC));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_FALSE(PC->Hud->List.bOpen || PC->Hud->StepperList.bOpen || PC->Hud->Store.bOpen);
	EXPECT_EQ(PC->Hud->List.RowFlags.Num(), 0);
	EXPECT_EQ(PC->Hud->Menu.Selected, 0);
	EXPECT_EQ(PC->RaidBackFrom, 0);
	// A song previewed on a picker does not play on into the new mode.
	EXPECT_EQ(PC->PreviewMusic, NAME_None);
	EXPECT_EQ(PC->PreviewedEmoteRow, -1);
	EXPECT_FLOAT_EQ(PC->FollowWeight, 0.7f);
	EXPECT_FLOAT_EQ(PC->FollowBlend, 0.0f);
	EXPECT_EQ(PC->PadCursor, FVector2D(250.0, 350.0));

	Install(TEXT("home"), EHVModeKind::Other);
	EXPECT_FLOAT_EQ(PC->FollowWeight, 0.0f);
	// The first swap put the cursor on the new mode's Focus, (250, 350). This mode sets none, so
	// the cursor stays where it was while the camera's follow weight drops to 0.
	EXPECT_EQ(PC->PadCursor, FVector2D(250.0, 350.0));
}

TEST_F(ControllerTest, APendingCaseFileWaitsForAHomeScreenWithNothingOpen)
{
	FTestMode* Mode = StartWith(EHVModeKind::Raid);
	PC->PendingCaseFile = 3;
	// ApplyPendingMode also looks at the waiting case file, even with no mode queued. The number
	// survives a raid and an open screen, and goes to 0 once it is taken up.
	PC->ApplyPendingMode();
	EXPECT_EQ(PC->PendingCaseFile, 3);
	Mode->Kind = EHVModeKind::Other;
	PC->Screen = EHVMenuScreen::Leaderboard;
	PC->ApplyPendingMode();
	EXPECT_EQ(PC->PendingCaseFile, 3);
	PC->CloseMenu();
	PC->ApplyPendingMode();
	EXPECT_EQ(PC->PendingCaseFile, 0);
}

TEST_F(ControllerTest, TheTutorialCountsAsDoneWhenEscapedOrLeftAndStartsAgainOtherwise)
{
	StartWith(EHVModeKind::Other);
	// Running stands for a tutorial left before its end. The outcomes that do not count as done
	// must lead straight into a new raid.
	const struct
	{
		EHVRaidOutcome Outcome;
		bool bDone;
	} Cases[] = {
		{EHVRaidOutcome::Running, true},
		{EHVRaidOutcome::Escaped, true},
		{EHVRaidOutcome::Caught, false},
		{EHVRaidOutcome::OutOfTime, false},
		{EHVRaidOutcome::Partial, false},
	};
	for (const auto& C : Cases)
	{
		PC->Settings.TutorialDone = false;
		// Written to the file in each pass because the first rows leave it true; otherwise the
		// Caught row would read back that old value and fail.
		PC->Settings.Save();
		PC->QueueTutorialRaid();
		PC->ApplyPendingMode();
		FHVRaidMode* Raid = static_cast<FHVRaidMode*>(PC->Mode.Get());
		ASSERT_EQ(Raid->Kind, EHVRaidKind::Tutorial);
		EXPECT_TRUE(Raid->Tutorial.IsValid());
		// Every camera is known from the start.
		ASSERT_GT(Raid->Sim->Cameras.Num(), 0);
		EXPECT_TRUE(Raid->Sim->Cameras[0].bDiscovered);
		// The tutorial offers no Retry of its own; starting again is decided in OnEnd.
		EXPECT_FALSE(Raid->Retry);
		// Calls the raid's end callback by hand instead of playing it out. The callback only
		// queues what follows, and Raid is gone after the next line.
		Raid->OnEnd(C.Outcome, FString(), 0);
		PC->ApplyPendingMode();
		FHVSettings Saved;
		Saved.Load();
		EXPECT_EQ(Saved.TutorialDone, C.bDone) << int(C.Outcome);
		EXPECT_EQ(PC->Mode->IsStartMenu(), C.bDone) << int(C.Outcome);
		EXPECT_EQ(PC->Mode->GetKind() == EHVModeKind::Raid, !C.bDone) << int(C.Outcome);
	}
}

TEST_F(ControllerTest, ATestRunCarriesTheBasesLooksAndRetriesTheSameLayout)
{
	StartWith(EHVModeKind::Other);
	FHVPlayerBase Base;
	Base.Base = TEXT("b2");
	Base.Name = TEXT("Vault");
	Base.Music = TEXT("song_nightshift");
	Base.Emote = TEXT("wink");
	PC->Profile.Bases.Add(Base);
	FHVBaseLayout Layout = DefaultBase();
	Layout.Name = TEXT("tested");

	// The case differs from the profile's "b2" on purpose: the base is still found, and the
	// offer's owner keeps the id as it was given here.
	PC->EditBaseId = TEXT("B2");
	PC->QueueTestRun(Layout);
	PC->ApplyPendingMode();
	FHVRaidMode* Raid = static_cast<FHVRaidMode*>(PC->Mode.Get());
	ASSERT_EQ(Raid->Kind, EHVRaidKind::TestRun);
	EXPECT_EQ(Raid->Offer.Owner, FString(TEXT("B2")));
	EXPECT_EQ(Raid->Offer.BaseName, FString(TEXT("Vault")));
	EXPECT_EQ(Raid->Offer.Music, FString(TEXT("song_nightshift")));
	EXPECT_EQ(Raid->Offer.Emote, FString(TEXT("wink")));
	EXPECT_TRUE(Raid->Offer.RaidId.IsEmpty());
	EXPECT_TRUE(Raid->CanPause());
	ASSERT_TRUE(Raid->Retry);
	// Retry queues a fresh raid on the same layout and returns while the old raid is still alive,
	// so the pointer has to be fetched again after the swap.
	Raid->Retry();
	PC->ApplyPendingMode();
	Raid = static_cast<FHVRaidMode*>(PC->Mode.Get());
	EXPECT_EQ(Raid->Kind, EHVRaidKind::TestRun);

	PC->EditBaseId = TEXT("nowhere");
	PC->QueueTestRun(Layout);
	PC->ApplyPendingMode();
	// An id that is not in the profile falls back to a fixed text. The layout's own name,
	// "tested", is used in neither case.
	EXPECT_EQ(static_cast<FHVRaidMode*>(PC->Mode.Get())->Offer.BaseName, FString(TEXT("your base")));
}

TEST_F(ControllerTest, UnsavedEditsKeptWhileWatchingComeBackOnlyInThatBasesBuilder)
{
	FTestMode* Mode = StartWith(EHVModeKind::Editor);
	FHVBaseLayout Saved = DefaultBase();
	Saved.Name = TEXT("saved draft");
	ASSERT_TRUE(PC->SaveStore->StoreDraft(Saved, TEXT("b2")));
	FHVBaseLayout Edited = DefaultBase();
	Edited.Name = TEXT("unsaved edits");
	Mode->bDirty = true;
	Mode->Layout = Edited;
	PC->EditBaseId = TEXT("b2");

	// Going from an unsaved builder to a watch makes the swap keep the layout together with its
	// base id, which later decides who gets it back.
	PC->QueueWatchRaid(TEXT("r1"));
	PC->ApplyPendingMode();
	ASSERT_TRUE(PC->KeptLayout.IsSet());
	EXPECT_EQ(PC->KeptLayout->Name, FString(TEXT("unsaved edits")));
	EXPECT_EQ(PC->KeptBaseId, FString(TEXT("b2")));

	// The builder of another base leaves them kept.
	PC->QueueEditBase(TEXT("b3"));
	PC->ApplyPendingMode();
	FHVEditorMode* Editor = static_cast<FHVEditorMode*>(PC->Mode.Get());
	EXPECT_EQ(Editor->Callbacks.BaseId, FString(TEXT("b3")));
	EXPECT_TRUE(PC->KeptLayout.IsSet());

	// That base's builder brings them back once; the saved draft stays the saved state.
	PC->QueueEditBase(TEXT("B2"));
	PC->ApplyPendingMode();
	Editor = static_cast<FHVEditorMode*>(PC->Mode.Get());
	EXPECT_EQ(Editor->Layout.Name, FString(TEXT("unsaved edits")));
	EXPECT_EQ(Editor->CommittedLayout.Name, FString(TEXT("unsaved edits")));
	// The kept edits become both the working and the committed layout, while the saved one comes
	// from the draft store. The builder can therefore still tell that the edits differ from what
	// was saved.
	EXPECT_EQ(Editor->SavedLayout.Name, FString(TEXT("saved draft")));
	EXPECT_FALSE(PC->KeptLayout.IsSet());
	PC->QueueEditBase(TEXT("b2"));
	PC->ApplyPendingMode();
	Editor = static_cast<FHVEditorMode*>(PC->Mode.Get());
	EXPECT_EQ(Editor->Layout.Name, FString(TEXT("saved draft")));
	EXPECT_EQ(PC->Hud->Layer, EHVHudLayer::Builder);
	EXPECT_TRUE(Editor->IsAtHome());
}

TEST_F(ControllerTest, AModeGoingAwayDropsItsAnswersHidesItsPopupsAndTakesItsViewAlong)
{
	StartWith(EHVModeKind::Other);
	PC->QueueWatchRaid(TEXT("r1"));
	PC->ApplyPendingMode();
	ASSERT_EQ(PC->Mode->GetKind(), EHVModeKind::Watch);
	EXPECT_EQ(PC->Hud->Raid.Status, FString(TEXT("Tuning in...")));
	EXPECT_EQ(PC->Hud->Layer, EHVHudLayer::Raid);
	// A copy of the shared flag outlives the mode. The mode's end sets it to false, and the copy
	// lets the test read it afterwards without touching the destroyed object.
	const TSharedPtr<bool> WatchAlive = static_cast<FHVWatchMode*>(PC->Mode.Get())->AliveToken;
	// The record read went to HQ as one path segment.
	EXPECT_TRUE(TickUntil([this]() { return Server.Requests(EFakeHQRoute::Database).Num() > 0; }));
	EXPECT_EQ(Server.Requests(EFakeHQRoute::Database)[0].Name, FString(TEXT("raids/r1")));

	PC->QueueTrainingRaid();
	PC->ApplyPendingMode();
	EXPECT_FALSE(*WatchAlive);
	FHVRaidMode* Raid = static_cast<FHVRaidMode*>(PC->Mode.Get());
	const TSharedPtr<bool> RaidAlive = Raid->AliveToken;
	// A weak pointer does not keep the view alive, so it turns invalid when the raid takes its
	// view along.
	TWeakObjectPtr<AHVWorldView> View = Raid->View;
	ASSERT_TRUE(View.IsValid());
	// Popups and alarm are switched on by hand, so that finding them off after the swap proves the
	// swap cleared them.
	PC->Hud->Emote.bVisible = true;
	PC->Hud->CardPopup.bVisible = true;
	PC->Audio.SetLoop(HVCue::Alarm, HVCue::Alarm, true);
	PC->ReturnToTitle();
	PC->ApplyPendingMode();
	EXPECT_FALSE(*RaidAlive);
	EXPECT_FALSE(View.IsValid());
	EXPECT_FALSE(PC->Hud->Emote.bVisible);
	EXPECT_FALSE(PC->Hud->CardPopup.bVisible);
	EXPECT_EQ(PC->Audio.Loops.Find(HVCue::Alarm), nullptr);
	EXPECT_EQ(PC->Hud->Layer, EHVHudLayer::Menu);
}
