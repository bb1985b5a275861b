/*
 * Makes the art data asset and its emote record known to the engine's reflection, so their fields
 * can be edited in the editor and saved by name. A static group object hands the register function
 * to the reflection system under the module's script package. That function then ties each text
 * name to a C++ member through a member pointer. No art is loaded or checked here.
 */
#include "HVArtSet.h"

// Defined out of line, so the members' types need to be complete only where this is compiled and
// not in every file that includes the header.
UHVArtSet::~UHVArtSet() = default;

static void RegisterArtSet(FReflectionBuilder& R)
{
	// Editable in the editor; the emote's fields are also read and written by
	// Blueprints.
	constexpr uint64 Edit = CPF_Edit | CPF_NativeAccessSpecifierPublic;
	// Adds Blueprint visibility without the read-only flag, which is what lets Blueprints write as
	// well as read.
	constexpr uint64 EditAndBlueprint = Edit | CPF_BlueprintVisible;
	// The text names are what saved assets are matched by. Renaming one makes existing assets lose
	// that field's value unless a redirect is added, while renaming only the C++ member does no
	// harm.
	R.Class<UHVArtSet, UDataAsset>(TEXT("HVArtSet"))
		.Property<&UHVArtSet::Floor>(TEXT("Floor"), Edit)
		.Property<&UHVArtSet::FloorMaterial>(TEXT("FloorMaterial"), Edit)
		.Property<&UHVArtSet::WallBlock>(TEXT("WallBlock"), Edit)
		.Property<&UHVArtSet::WallFace>(TEXT("WallFace"), Edit)
		.Property<&UHVArtSet::WallTrim>(TEXT("WallTrim"), Edit)
		.Property<&UHVArtSet::Crate>(TEXT("Crate"), Edit)
		.Property<&UHVArtSet::Intel>(TEXT("Intel"), Edit)
		.Property<&UHVArtSet::IntelMaterial>(TEXT("IntelMaterial"), Edit)
		.Property<&UHVArtSet::Lamp>(TEXT("Lamp"), Edit)
		.Property<&UHVArtSet::LampMaterial>(TEXT("LampMaterial"), Edit)
		.Property<&UHVArtSet::Ground>(TEXT("Ground"), Edit)
		.Property<&UHVArtSet::Block6m>(TEXT("Block6m"), Edit)
		.Property<&UHVArtSet::Railing>(TEXT("Railing"), Edit)
		.Property<&UHVArtSet::SupportBeams>(TEXT("SupportBeams"), Edit)
		.Property<&UHVArtSet::Vent>(TEXT("Vent"), Edit)
		.Property<&UHVArtSet::Cube>(TEXT("Cube"), Edit)
		.Property<&UHVArtSet::Cylinder>(TEXT("Cylinder"), Edit)
		.Property<&UHVArtSet::Sphere>(TEXT("Sphere"), Edit)
		.Property<&UHVArtSet::Cone>(TEXT("Cone"), Edit)
		.Property<&UHVArtSet::Paint>(TEXT("Paint"), Edit)
		.Property<&UHVArtSet::Glow>(TEXT("Glow"), Edit)
		.Property<&UHVArtSet::Overlay>(TEXT("Overlay"), Edit)
		.Property<&UHVArtSet::FloorText>(TEXT("FloorText"), Edit)
		.Property<&UHVArtSet::Title>(TEXT("Title"), Edit)
		.Property<&UHVArtSet::SpyIcon>(TEXT("SpyIcon"), Edit)
		.Property<&UHVArtSet::GearIcons>(TEXT("GearIcons"), Edit)
		.Property<&UHVArtSet::CallingCards>(TEXT("CallingCards"), Edit)
		.Property<&UHVArtSet::Badges>(TEXT("Badges"), Edit)
		.Property<&UHVArtSet::AgentMesh>(TEXT("AgentMesh"), Edit)
		.Property<&UHVArtSet::GuardMesh>(TEXT("GuardMesh"), Edit)
		.Property<&UHVArtSet::Idle>(TEXT("Idle"), Edit)
		.Property<&UHVArtSet::Walk>(TEXT("Walk"), Edit)
		.Property<&UHVArtSet::Jog>(TEXT("Jog"), Edit)
		.Property<&UHVArtSet::Strike>(TEXT("Strike"), Edit)
		.Property<&UHVArtSet::Fall>(TEXT("Fall"), Edit)
		.Property<&UHVArtSet::Sounds>(TEXT("Sounds"), Edit)
		.Property<&UHVArtSet::Music>(TEXT("Music"), Edit)
		.Property<&UHVArtSet::Attenuation>(TEXT("Attenuation"), Edit)
		.Property<&UHVArtSet::Emotes>(TEXT("Emotes"), Edit);
	// Frames, Columns, Rows and Seconds are the numbers FlipbookRegion takes, and it expects them
	// already limited. No range is set here.
	R.Struct<FHVEmoteArt>(TEXT("HVEmoteArt"))
		.Property<&FHVEmoteArt::Texture>(TEXT("Texture"), EditAndBlueprint)
		.Property<&FHVEmoteArt::Name>(TEXT("Name"), EditAndBlueprint)
		.Property<&FHVEmoteArt::Frames>(TEXT("Frames"), EditAndBlueprint)
		.Property<&FHVEmoteArt::Columns>(TEXT("Columns"), EditAndBlueprint)
		.Property<&FHVEmoteArt::Rows>(TEXT("Rows"), EditAndBlueprint)
		.Property<&FHVEmoteArt::Seconds>(TEXT("Seconds"), EditAndBlueprint);
}
// Built during static initialisation, so it only passes the function's address along with the
// package name that forms part of both types' paths.
static const FReflectionGroup GArtSetGroup(TEXT("/Script/Hushvault"), &RegisterArtSet);
