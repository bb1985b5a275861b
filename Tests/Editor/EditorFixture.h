// The builder on the game's own controller and headless engine: a base is
// stored as the draft, the builder of that base is opened the way the game
// opens it, and clicks arrive through the pointer (the camera straight above
// the tile, the pointer in the middle of the view) or the pad cursor. Every
// one-shot cue the game plays is written down.
#pragma once

#include "Controller/ControllerFixture.h"
#include "Game/Modes/HVEditorMode.h"
#include "HVSaveStore.h"
#include "HVTitleBase.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Slate/SlateApplication.h"

// A base with one of every kind of tile: floor, a plain inner wall, an inner
// wall a camera hangs on, crates, the entry and the intel, and a camera, a
// guard and a light.
inline FHVBaseLayout EditorTestBase()
{
	FHVBaseLayout L = DefaultBase();
	L.SetTile(3, 5, TEXT('#'));
	L.SetTile(9, 9, TEXT('#'));
	L.SetTile(8, 5, TEXT('B'));
	// Id, X, Y, Facing, Sweep, Move, Dwell, Fov, Range, Phase, Wall.
	L.Cameras.Add(FHVCameraDef{TEXT("cam-1"), 3, 6, 90, 30, 30, 10, 22, 7, 0, 270});
	// Id, Route, Fov, Range, Phase.
	L.Guards.Add(FHVGuardDef{TEXT("guard-1"), {FHVGuardStop{6, 10, 10, 270}}, 35, 5, 0});
	// Id, X, Y, Radius, OnTicks, OffTicks, Phase.
	L.Lights.Add(FHVLightDef{TEXT("light-1"), 8, 14, 2, 30, 30, 0});
	return L;
}

class EditorTest : public ControllerTest
{
protected:
	void TearDown() override
	{
		ResetTitleBaseCache();
		ControllerTest::TearDown();
	}

	void StartGame()
	{
		if (!PC)
		{
			SaveSettings(true);
			Start();
			Cues();
		}
	}
	// The builder of the base, with Draft stored as its draft first.
	FHVEditorMode* OpenBuilder(const TOptional<FHVBaseLayout>& Draft = EditorTestBase(),
		const FString& BaseId = FString())
	{
		StartGame();
		if (Draft)
		{
			EXPECT_TRUE(PC->SaveStore->StoreDraft(*Draft, BaseId));
		}
		PC->QueueEditBase(BaseId);
		PC->ApplyPendingMode();
		Cues();
		return Editor();
	}
	FHVEditorMode* OpenTitleBuilder()
	{
		StartGame();
		PC->SetPendingMode([this]() { return PC->MakeTitleEditorMode(); });
		PC->ApplyPendingMode();
		Cues();
		return Editor();
	}
	FHVEditorMode* Editor() const
	{
		return PC && PC->Mode && PC->Mode->GetKind() == EHVModeKind::Editor
			? static_cast<FHVEditorMode*>(PC->Mode.Get())
			: nullptr;
	}

	// A left (or right) click on the tile through the pointer.
	void ClickTile(int32 X, int32 Y, bool bRight = false)
	{
		AimPointerAt(X, Y);
		Press(bRight ? EKeys::RightMouseButton : EKeys::LeftMouseButton);
	}
	void AimPointerAt(int32 X, int32 Y)
	{
		AHVWorldView* View = Editor() ? Editor()->GetWorldView() : nullptr;
		ASSERT_NE(View, nullptr);
		const FVector Ground = View->RaidToWorld(X * 100.0 + 50.0, Y * 100.0 + 50.0, 0.0);
		const FRotator Down(-90.0, 0.0, 0.0);
		FHVControllerTestAccess::Camera(*PC)->SetActorLocationAndRotation(Ground - Down.Vector() * 1500.0, Down);
		FVector2D Size;
		Engine->GetViewport()->GetViewportSize(Size);
		Engine->GetViewport()->SetMousePosition(Size * 0.5);
	}
	// A pad button with the pad cursor on the tile.
	void PadTile(int32 X, int32 Y, const FKey& Key = EKeys::Gamepad_FaceButton_Bottom)
	{
		PC->PadCursor = FVector2D(X * 100.0 + 50.0, Y * 100.0 + 50.0);
		Press(Key);
	}
	// Holds or lets go of the left Control key, as the keyboard does.
	void HoldControl(bool bDown)
	{
		const FKeyEvent Event(EKeys::LeftControl);
		if (bDown)
		{
			FSlateApplication::Get().ProcessKeyDownEvent(Event);
		}
		else
		{
			FSlateApplication::Get().ProcessKeyUpEvent(Event);
		}
	}
	void PressWithControl(const FKey& Key)
	{
		HoldControl(true);
		Press(Key);
		HoldControl(false);
	}

	// The one-shot cues started since the last call, by cue name, in order.
	FString Cues()
	{
		TArray<FString> Names;
		for (const FAudioDevice::FSoundState& Sound : Engine->GetWorld()->GetAudioDevice().GetActiveSounds())
		{
			if (Sound.Id > LastSoundId && !Sound.bLooping)
			{
				Names.Add(Sound.SoundName.StartsWith(TEXT("S_")) ? Sound.SoundName.RightChop(2) : Sound.SoundName);
			}
			LastSoundId = FMath::Max(LastSoundId, Sound.Id);
		}
		return FString::Join(Names, TEXT(" "));
	}
	// The hint line after a frame, without waiting for messages to fade.
	FString HintNow()
	{
		Editor()->UpdateHud();
		return PC->Hud->Builder.Hint;
	}
	// The message shown just now, or empty.
	FString Shown() const
	{
		const FHVEditorMode* E = Editor();
		return E && E->MessageAge == 0.0f ? E->Message : FString();
	}
	FString Selected() const
	{
		const FHVEditorMode* E = Editor();
		if (!E)
		{
			return TEXT("no builder");
		}
		if (E->bTileSelected)
		{
			return FString::Printf(TEXT("tile %d,%d"), E->SelectedTile.X, E->SelectedTile.Y);
		}
		return E->Selection ? E->Selection->Id : FString(TEXT("none"));
	}

	int32 LastSoundId = 0;
};

inline std::ostream& operator<<(std::ostream& Out, const FString& Text)
{
	return Out << Text.ToUtf8();
}
