/*
 * Layout text becomes a checked FHVBaseLayout here, and a layout becomes JSON again. Reading goes
 * through ParseLayoutJson: the text is parsed into an object tree, ReadLayout copies the tree into
 * a layout through one reader per element type, and ValidateLayout then judges the values. The
 * readers check presence and type, leaving ranges to the validation, and the first failure drops
 * the whole layout. Writing runs the other way without validating, and it leaves out optional keys
 * whose defaults the readers put back, so the key names and defaults of both halves must stay in
 * step.
 */
#include "HVLayoutJson.h"

#include "HVLayoutValidation.h"
#include "Platform/Json/Json.h"

namespace
{
using FJsonValues = TArray<TSharedPtr<FJsonValue>>;

// The member names a layout is read by, made once: a lookup by a bare TCHAR*
// would build a new FString for every member of every object.
struct FLayoutKeys
{
	const FString Cameras{TEXT("cameras")};
	const FString Dwell{TEXT("dwell")};
	const FString Facing{TEXT("facing")};
	const FString Fov{TEXT("fov")};
	const FString Guards{TEXT("guards")};
	const FString Height{TEXT("height")};
	const FString Id{TEXT("id")};
	const FString Lights{TEXT("lights")};
	const FString Look{TEXT("look")};
	const FString Move{TEXT("move")};
	const FString Name{TEXT("name")};
	const FString OffTicks{TEXT("offTicks")};
	const FString OnTicks{TEXT("onTicks")};
	const FString Phase{TEXT("phase")};
	const FString Radius{TEXT("radius")};
	const FString Range{TEXT("range")};
	const FString Route{TEXT("route")};
	const FString Sweep{TEXT("sweep")};
	const FString Tiles{TEXT("tiles")};
	const FString Version{TEXT("version")};
	const FString Wait{TEXT("wait")};
	const FString Wall{TEXT("wall")};
	const FString Width{TEXT("width")};
	const FString X{TEXT("x")};
	const FString Y{TEXT("y")};
};

// The set is built on the first call and lives until the program ends, so readers may hold the
// reference freely.
const FLayoutKeys& Keys()
{
	static const FLayoutKeys Names;
	return Names;
}

// Three outcomes rather than a bool, because ReadOptional must tell an absent key, which takes a
// default, from a bad number, which must not be hidden by one.
enum class ENumberRead
{
	Missing, // absent, or a value the number getter refuses (a string, null, ...)
	Whole,
	NotWhole, // a number that is not a whole int32: the layout is refused
};

// A number that is not integral, or lies outside the int32 range, is never
// converted (that would be undefined); the caller refuses the layout.
ENumberRead ReadNumber(const FJsonObject& Obj, const FString& Key, int32& Out)
{
	const TSharedPtr<FJsonValue>* Value = Obj.Values.Find(Key);
	double Number;
	// Covers both a key that is not there and an entry holding a null pointer before the value is
	// used.
	if (!Value || !*Value || !(*Value)->TryGetNumber(Number))
	{
		return ENumberRead::Missing;
	}
	// The double getter has already accepted the value, so a refusal by the int32 getter is
	// reported as NotWhole and not as Missing.
	return (*Value)->TryGetNumber(Out) ? ENumberRead::Whole : ENumberRead::NotWhole;
}

// Missing and NotWhole both fail here; after false, Out must not be relied on.
bool ReadRequired(const FJsonObject& Obj, const FString& Key, int32& Out)
{
	return ReadNumber(Obj, Key, Out) == ENumberRead::Whole;
}

// A missing optional key takes its default; a present one must still be whole.
bool ReadOptional(const FJsonObject& Obj, const FString& Key, int32 Default, int32& Out)
{
	switch (ReadNumber(Obj, Key, Out))
	{
	// A present value that the number getter refuses lands here too, so it takes the default just
	// as an absent key does.
	case ENumberRead::Missing: Out = Default; return true;
	case ENumberRead::Whole: return true;
	case ENumberRead::NotWhole: return false;
	}
	return false;
}

// The object of one array element, or null when the element is not an object.
const FJsonObject* ElementObject(const TSharedPtr<FJsonValue>& Value)
{
	// TryGetObject hands back a pointer to the value's own shared pointer. The raw pointer
	// returned below owns nothing and is good only while the JSON tree is alive.
	const TSharedPtr<FJsonObject>* Obj = nullptr;
	return Value && Value->TryGetObject(Obj) && *Obj ? Obj->Get() : nullptr;
}

bool ReadCamera(const FJsonObject& Obj, FHVCameraDef& Cam)
{
	const FLayoutKeys& K = Keys();
	// The chain stops at the first field that fails, leaving the later ones unread; that is
	// harmless because ParseLayoutJson then drops the layout. A missing wall becomes -1, which
	// CheckCameraWall takes as free-standing.
	return Obj.TryGetStringField(K.Id, Cam.Id) && ReadRequired(Obj, K.X, Cam.X) &&
		ReadRequired(Obj, K.Y, Cam.Y) && ReadRequired(Obj, K.Facing, Cam.Facing) &&
		ReadRequired(Obj, K.Sweep, Cam.Sweep) && ReadRequired(Obj, K.Move, Cam.Move) &&
		ReadRequired(Obj, K.Dwell, Cam.Dwell) && ReadRequired(Obj, K.Fov, Cam.Fov) &&
		ReadRequired(Obj, K.Range, Cam.Range) && ReadRequired(Obj, K.Phase, Cam.Phase) &&
		ReadOptional(Obj, K.Wall, -1, Cam.Wall);
}

bool ReadStop(const FJsonObject& Obj, FHVGuardStop& Stop)
{
	const FLayoutKeys& K = Keys();
	// A stop without a wait gets 0, and one without a look gets -1, meaning no set heading.
	return ReadRequired(Obj, K.X, Stop.X) && ReadRequired(Obj, K.Y, Stop.Y) &&
		ReadOptional(Obj, K.Wait, 0, Stop.Wait) && ReadOptional(Obj, K.Look, -1, Stop.Look);
}

// Reads every element of an array of objects with Read; false when any element
// is not an object or does not read.
template <typename T, typename ReadFn>
bool ReadObjects(const FJsonValues& Values, TArray<T>& Out, ReadFn Read)
{
	Out.Reserve(Values.Num());
	for (const TSharedPtr<FJsonValue>& Value : Values)
	{
		const FJsonObject* Obj = ElementObject(Value);
		// The object test comes first, so a non-object adds nothing to Out. An object that fails
		// to read does leave a half-filled element behind, so Out must be discarded after false.
		if (!Obj || !Read(*Obj, Out.AddDefaulted_GetRef()))
		{
			return false;
		}
	}
	return true;
}

bool ReadGuard(const FJsonObject& Obj, FHVGuardDef& Guard)
{
	const FLayoutKeys& K = Keys();
	const FJsonValues* Route = nullptr;
	// Route may be dereferenced only after TryGetArrayField has succeeded, so that call has to
	// stay ahead of ReadObjects. An empty route reads without complaint here and is refused later
	// by CheckGuard.
	return Obj.TryGetStringField(K.Id, Guard.Id) && Obj.TryGetArrayField(K.Route, Route) &&
		ReadObjects(*Route, Guard.Route, ReadStop) && ReadRequired(Obj, K.Fov, Guard.Fov) &&
		ReadRequired(Obj, K.Range, Guard.Range) && ReadOptional(Obj, K.Phase, 0, Guard.Phase);
}

bool ReadLight(const FJsonObject& Obj, FHVLightDef& Light)
{
	const FLayoutKeys& K = Keys();
	// Phase is required for a light, as for a camera, while a guard may omit it.
	return Obj.TryGetStringField(K.Id, Light.Id) && ReadRequired(Obj, K.X, Light.X) &&
		ReadRequired(Obj, K.Y, Light.Y) && ReadRequired(Obj, K.Radius, Light.Radius) &&
		ReadRequired(Obj, K.OnTicks, Light.OnTicks) && ReadRequired(Obj, K.OffTicks, Light.OffTicks) &&
		ReadRequired(Obj, K.Phase, Light.Phase);
}

bool ReadLayout(const FJsonObject& Root, FHVBaseLayout& Layout)
{
	const FLayoutKeys& K = Keys();
	const FJsonValues* Tiles = nullptr;
	const FJsonValues* Cameras = nullptr;
	const FJsonValues* Guards = nullptr;
	const FJsonValues* Lights = nullptr;
	// All four arrays must be present, even when empty: a base without cameras still needs an
	// empty cameras array. The pointers are dereferenced below, which is sound only because this
	// test returns if any lookup failed.
	if (!ReadRequired(Root, K.Version, Layout.Version) || !Root.TryGetStringField(K.Name, Layout.Name) ||
		!ReadRequired(Root, K.Width, Layout.Width) || !ReadRequired(Root, K.Height, Layout.Height) ||
		!Root.TryGetArrayField(K.Tiles, Tiles) || !Root.TryGetArrayField(K.Cameras, Cameras) ||
		!Root.TryGetArrayField(K.Guards, Guards) || !Root.TryGetArrayField(K.Lights, Lights))
	{
		return false;
	}
	Layout.Tiles.Reserve(Tiles->Num());
	for (const TSharedPtr<FJsonValue>& Value : *Tiles)
	{
		// Only the type of a row is settled here; row count, row length and tile characters are
		// left to ValidateLayout.
		if (!Value || !Value->TryGetString(Layout.Tiles.AddDefaulted_GetRef()))
		{
			return false;
		}
	}
	return ReadObjects(*Cameras, Layout.Cameras, ReadCamera) && ReadObjects(*Guards, Layout.Guards, ReadGuard) &&
		ReadObjects(*Lights, Layout.Lights, ReadLight);
}
}

// Bad JSON, a missing or mistyped field and a broken layout rule all give the same empty result,
// so a caller that wants the reasons must call ValidateLayout itself.
TOptional<FHVBaseLayout> ParseLayoutJson(const FString& Text)
{
	TSharedPtr<FJsonObject> Root;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) || !Root)
	{
		return TOptional<FHVBaseLayout>();
	}
	FHVBaseLayout Layout;
	// The order matters: when ReadLayout fails, the half-filled layout is never passed to
	// ValidateLayout.
	if (!ReadLayout(*Root, Layout) || !ValidateLayout(Layout).IsEmpty())
	{
		return TOptional<FHVBaseLayout>();
	}
	return Layout;
}

// Builds a new tree from the layout as it stands. An int32 fits a double exactly, so the numbers
// lose nothing on the way.
TSharedRef<FJsonObject> WriteLayoutJson(const FHVBaseLayout& Layout)
{
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetNumberField(TEXT("version"), Layout.Version);
	Root->SetStringField(TEXT("name"), Layout.Name);
	Root->SetNumberField(TEXT("width"), Layout.Width);
	Root->SetNumberField(TEXT("height"), Layout.Height);

	FJsonValues Rows;
	for (const FString& Row : Layout.Tiles)
	{
		Rows.Add(MakeShared<FJsonValueString>(Row));
	}
	Root->SetArrayField(TEXT("tiles"), Rows);

	FJsonValues Cameras;
	for (const FHVCameraDef& Cam : Layout.Cameras)
	{
		const TSharedRef<FJsonObject> Obj = MakeShared<FJsonObject>();
		Obj->SetStringField(TEXT("id"), Cam.Id);
		Obj->SetNumberField(TEXT("x"), Cam.X);
		Obj->SetNumberField(TEXT("y"), Cam.Y);
		Obj->SetNumberField(TEXT("facing"), Cam.Facing);
		Obj->SetNumberField(TEXT("sweep"), Cam.Sweep);
		Obj->SetNumberField(TEXT("move"), Cam.Move);
		Obj->SetNumberField(TEXT("dwell"), Cam.Dwell);
		Obj->SetNumberField(TEXT("fov"), Cam.Fov);
		Obj->SetNumberField(TEXT("range"), Cam.Range);
		Obj->SetNumberField(TEXT("phase"), Cam.Phase);
		// Wall 0 is a real direction and has to be written, hence >= 0 and not > 0. For -1 the key
		// is left out, and ReadCamera turns its absence back into -1.
		if (Cam.Wall >= 0)
		{
			Obj->SetNumberField(TEXT("wall"), Cam.Wall);
		}
		Cameras.Add(MakeShared<FJsonValueObject>(Obj));
	}
	Root->SetArrayField(TEXT("cameras"), Cameras);

	FJsonValues Guards;
	for (const FHVGuardDef& Guard : Layout.Guards)
	{
		// Declared inside the loop so that one guard's stops don't run on into the next guard's
		// route.
		FJsonValues Route;
		for (const FHVGuardStop& Stop : Guard.Route)
		{
			const TSharedRef<FJsonObject> StopObj = MakeShared<FJsonObject>();
			StopObj->SetNumberField(TEXT("x"), Stop.X);
			StopObj->SetNumberField(TEXT("y"), Stop.Y);
			StopObj->SetNumberField(TEXT("wait"), Stop.Wait);
			// As with a camera's wall, 0 is a real heading, and a missing look is read back as -1.
			if (Stop.Look >= 0)
			{
				StopObj->SetNumberField(TEXT("look"), Stop.Look);
			}
			Route.Add(MakeShared<FJsonValueObject>(StopObj));
		}
		const TSharedRef<FJsonObject> Obj = MakeShared<FJsonObject>();
		Obj->SetStringField(TEXT("id"), Guard.Id);
		Obj->SetArrayField(TEXT("route"), Route);
		Obj->SetNumberField(TEXT("fov"), Guard.Fov);
		Obj->SetNumberField(TEXT("range"), Guard.Range);
		// ReadGuard supplies 0 when the key is absent. Camera and light phases are written even
		// when 0, since their readers refuse a layout without them.
		if (Guard.Phase != 0)
		{
			Obj->SetNumberField(TEXT("phase"), Guard.Phase);
		}
		Guards.Add(MakeShared<FJsonValueObject>(Obj));
	}
	Root->SetArrayField(TEXT("guards"), Guards);

	FJsonValues Lights;
	for (const FHVLightDef& Light : Layout.Lights)
	{
		const TSharedRef<FJsonObject> Obj = MakeShared<FJsonObject>();
		Obj->SetStringField(TEXT("id"), Light.Id);
		Obj->SetNumberField(TEXT("x"), Light.X);
		Obj->SetNumberField(TEXT("y"), Light.Y);
		Obj->SetNumberField(TEXT("radius"), Light.Radius);
		Obj->SetNumberField(TEXT("onTicks"), Light.OnTicks);
		Obj->SetNumberField(TEXT("offTicks"), Light.OffTicks);
		Obj->SetNumberField(TEXT("phase"), Light.Phase);
		Lights.Add(MakeShared<FJsonValueObject>(Obj));
	}
	Root->SetArrayField(TEXT("lights"), Lights);
	return Root;
}

FString LayoutToJsonString(const FHVBaseLayout& Layout)
{
	FString Text;
	// The condensed policy leaves out line breaks and indentation. The writer holds the address of
	// Text, so Text is declared first and returned only after Close.
	const auto Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text);
	FJsonSerializer::Serialize(WriteLayoutJson(Layout), Writer);
	Writer->Close();
	return Text;
}
