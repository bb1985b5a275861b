/*
 * Starts watching a raid by showing a waiting status and requesting the raid's record from HQ,
 * whose answer is handled in a later callback.
 */
#include "Game/Modes/HVWatchMode.h"

#include "HVHQClient.h"
#include "HVHud.h"
#include "Game/Modes/HVModeShared.h"

FHVWatchMode::FHVWatchMode(FHVModeContext InContext, const FString& InRaidId, TFunction<void()> InOnEnd)
	: Context(std::move(InContext)), RaidId(InRaidId), OnEnd(std::move(InOnEnd))
{
	if (Context.Hud)
	{
		Context.Hud->Raid = FHVRaidView();
		Context.Hud->Raid.Status = TEXT("Tuning in...");
		Context.Hud->Layer = EHVHudLayer::Raid;
	}
	if (Context.HQ)
	{
		// The answer reaches this mode only while it is alive.
		TWeakPtr<bool> Alive = AliveToken;
		Context.HQ->DbGet(FString::Printf(TEXT("raids/%s"), *FHVHQClient::PathSegment(RaidId)), FString(),
			[this, Alive](bool bOk, TSharedPtr<FJsonValue> Value) {
				const TSharedPtr<bool> Token = Alive.Pin();
				// Pin gives null once the token is freed, and a false value marks a destroyed
				// mode; both are checked before the captured this is used.
				if (Token && *Token)
				{
					OnRaidRecord(bOk, std::move(Value));
				}
			});
	}
}

FHVWatchMode::~FHVWatchMode()
{
	*AliveToken = false;
	HVHideEmoteAndCard(Context);
	Context.StopLoopSounds();
	HVEndModeView(Context, View);
}
