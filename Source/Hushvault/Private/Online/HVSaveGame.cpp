/*
 * Registers the save class and its fields for reflection under fixed text names, through a
 * file-scope object that receives the function during static initialization.
 */
#include "HVSaveGame.h"

UHVSaveGame::~UHVSaveGame() = default;

static void RegisterSaveGame(FReflectionBuilder& R)
{
	// Each string is separate from the member it labels, so a C++ rename can leave it unchanged.
	R.Class<UHVSaveGame, USaveGame>(TEXT("HVSaveGame"))
		.Property<&UHVSaveGame::bHasDraft>(TEXT("bHasDraft"))
		.Property<&UHVSaveGame::Draft>(TEXT("Draft"))
		.Property<&UHVSaveGame::bHasReleased>(TEXT("bHasReleased"))
		.Property<&UHVSaveGame::Released>(TEXT("Released"))
		.Property<&UHVSaveGame::ReleasedLog>(TEXT("ReleasedLog"))
		.Property<&UHVSaveGame::bReleaseUploaded>(TEXT("bReleaseUploaded"))
		.Property<&UHVSaveGame::BaseDrafts>(TEXT("BaseDrafts"))
		.Property<&UHVSaveGame::BaseReleased>(TEXT("BaseReleased"));
}
static const FReflectionGroup GSaveGameGroup(TEXT("/Script/Hushvault"), &RegisterSaveGame);
