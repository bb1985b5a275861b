/*
 * Classifies keys by name and defines the shared key constants. One table maps each known name to
 * a set of flag bits, and the tests on FKey look the name up there when asked, so a key carries
 * nothing but its name. The constants further down are spelled from their own identifiers by two
 * macros and never consult the table. A new key therefore needs both a constant and a table entry
 * with the same spelling.
 */
#include "InputCoreTypes.h"

namespace
{
// Bits that combine: an axis holds KF_Gamepad | KF_Analog, which is 1 + 4 = 5. A new flag has to
// be an unused power of two that fits in a uint8.
enum EKeyFlags : uint8
{
	// Keyboard keys carry no bits; only their presence in the table sets them apart from unknown
	// names.
	KF_None = 0,
	KF_Gamepad = 1,
	KF_Mouse = 2,
	KF_Analog = 4,
};

// Every key the platform knows, with its kind. Built on first use so that
// keys made during static initialisation elsewhere still find it.
const TMap<FName, uint8>& KeyTable()
{
	// The lambda runs once, on the first call, and the table is const from then on, so callers
	// share it by reference.
	static const TMap<FName, uint8> Table = []() {
		TMap<FName, uint8> T;
		const TCHAR* Mouse[] = {TEXT("LeftMouseButton"), TEXT("RightMouseButton"), TEXT("MiddleMouseButton")};
		for (const TCHAR* N : Mouse)
		{
			T.Add(FName(N), KF_Mouse);
		}
		const TCHAR* Keyboard[] = {TEXT("BackSpace"), TEXT("Tab"), TEXT("Enter"), TEXT("Escape"), TEXT("SpaceBar"),
			TEXT("Delete"), TEXT("Home"), TEXT("End"), TEXT("Left"), TEXT("Up"), TEXT("Right"), TEXT("Down"),
			TEXT("LeftShift"), TEXT("RightShift"), TEXT("LeftControl"), TEXT("RightControl"), TEXT("LeftAlt"),
			TEXT("RightAlt"), TEXT("Zero"), TEXT("One"), TEXT("Two"), TEXT("Three"), TEXT("Four"), TEXT("Five"),
			TEXT("Six"), TEXT("Seven"), TEXT("Eight"), TEXT("Nine")};
		for (const TCHAR* N : Keyboard)
		{
			T.Add(FName(N), KF_None);
		}
		for (TCHAR C = u'A'; C <= u'Z'; ++C)
		{
			// The trailing 0 ends the one-letter string that FName reads.
			const TCHAR Letter[2] = {C, 0};
			T.Add(FName(Letter), KF_None);
		}
		// Each trigger has two names: Gamepad_LeftTriggerAxis here carries the value, while
		// Gamepad_LeftTrigger below is a plain button.
		const TCHAR* Axes[] = {TEXT("Gamepad_LeftX"), TEXT("Gamepad_LeftY"), TEXT("Gamepad_RightX"),
			TEXT("Gamepad_RightY"), TEXT("Gamepad_LeftTriggerAxis"), TEXT("Gamepad_RightTriggerAxis")};
		for (const TCHAR* N : Axes)
		{
			T.Add(FName(N), KF_Gamepad | KF_Analog);
		}
		// Stick directions such as Gamepad_LeftStick_Up belong here, without KF_Analog: they are
		// up or down, unlike Gamepad_LeftY.
		const TCHAR* Buttons[] = {TEXT("Gamepad_LeftThumbstick"), TEXT("Gamepad_RightThumbstick"),
			TEXT("Gamepad_Special_Left"), TEXT("Gamepad_Special_Right"), TEXT("Gamepad_FaceButton_Bottom"),
			TEXT("Gamepad_FaceButton_Right"), TEXT("Gamepad_FaceButton_Left"), TEXT("Gamepad_FaceButton_Top"),
			TEXT("Gamepad_LeftShoulder"), TEXT("Gamepad_RightShoulder"), TEXT("Gamepad_LeftTrigger"),
			TEXT("Gamepad_RightTrigger"), TEXT("Gamepad_DPad_Up"), TEXT("Gamepad_DPad_Down"),
			TEXT("Gamepad_DPad_Left"), TEXT("Gamepad_DPad_Right"), TEXT("Gamepad_LeftStick_Up"),
			TEXT("Gamepad_LeftStick_Down"), TEXT("Gamepad_LeftStick_Left"), TEXT("Gamepad_LeftStick_Right"),
			TEXT("Gamepad_RightStick_Up"), TEXT("Gamepad_RightStick_Down"), TEXT("Gamepad_RightStick_Left"),
			TEXT("Gamepad_RightStick_Right")};
		for (const TCHAR* N : Buttons)
		{
			T.Add(FName(N), KF_Gamepad);
		}
		return T;
	}();
	return Table;
}

// Unknown names give KF_None, the same as a keyboard key, so a result of 0 does not tell whether
// the key exists.
uint8 FlagsOf(FName Name)
{
	const uint8* Flags = KeyTable().Find(Name);
	return Flags ? *Flags : static_cast<uint8>(KF_None);
}
}

bool FKey::IsValid() const
{
	// Tests membership rather than flags, because keyboard keys are valid with flags of 0.
	return !KeyName.IsNone() && KeyTable().Contains(KeyName);
}

// True for axes as well as buttons: Gamepad_LeftX has flags 5, and 5 & 1 is 1.
bool FKey::IsGamepadKey() const
{
	return (FlagsOf(KeyName) & KF_Gamepad) != 0;
}

bool FKey::IsMouseButton() const
{
	return (FlagsOf(KeyName) & KF_Mouse) != 0;
}

// Gamepad_LeftX gives 5 & 4 = 4, so true; Gamepad_LeftTrigger gives 1 & 4 = 0, so false.
bool FKey::IsAnalog() const
{
	return (FlagsOf(KeyName) & KF_Analog) != 0;
}

// #N turns the argument into text, so a constant and its string cannot drift apart. Nothing checks
// that string against the table, though: a name missing there compiles but makes a key that is not
// valid.
#define HV_GAMEPAD_NAME(N) const FName FGamepadKeyNames::N(TEXT(#N));
// Defined without the macro so that it holds an empty name, not the text "Invalid".
const FName FGamepadKeyNames::Invalid;
HV_GAMEPAD_NAME(Gamepad_LeftX)
HV_GAMEPAD_NAME(Gamepad_LeftY)
HV_GAMEPAD_NAME(Gamepad_RightX)
HV_GAMEPAD_NAME(Gamepad_RightY)
HV_GAMEPAD_NAME(Gamepad_LeftTriggerAxis)
HV_GAMEPAD_NAME(Gamepad_RightTriggerAxis)
HV_GAMEPAD_NAME(Gamepad_LeftThumbstick)
HV_GAMEPAD_NAME(Gamepad_RightThumbstick)
HV_GAMEPAD_NAME(Gamepad_Special_Left)
HV_GAMEPAD_NAME(Gamepad_Special_Right)
HV_GAMEPAD_NAME(Gamepad_FaceButton_Bottom)
HV_GAMEPAD_NAME(Gamepad_FaceButton_Right)
HV_GAMEPAD_NAME(Gamepad_FaceButton_Left)
HV_GAMEPAD_NAME(Gamepad_FaceButton_Top)
HV_GAMEPAD_NAME(Gamepad_LeftShoulder)
HV_GAMEPAD_NAME(Gamepad_RightShoulder)
HV_GAMEPAD_NAME(Gamepad_LeftTrigger)
HV_GAMEPAD_NAME(Gamepad_RightTrigger)
HV_GAMEPAD_NAME(Gamepad_DPad_Up)
HV_GAMEPAD_NAME(Gamepad_DPad_Down)
HV_GAMEPAD_NAME(Gamepad_DPad_Left)
HV_GAMEPAD_NAME(Gamepad_DPad_Right)
HV_GAMEPAD_NAME(Gamepad_LeftStick_Up)
HV_GAMEPAD_NAME(Gamepad_LeftStick_Down)
HV_GAMEPAD_NAME(Gamepad_LeftStick_Left)
HV_GAMEPAD_NAME(Gamepad_LeftStick_Right)
HV_GAMEPAD_NAME(Gamepad_RightStick_Up)
HV_GAMEPAD_NAME(Gamepad_RightStick_Down)
HV_GAMEPAD_NAME(Gamepad_RightStick_Left)
HV_GAMEPAD_NAME(Gamepad_RightStick_Right)
#undef HV_GAMEPAD_NAME

#define HV_KEY(N) const FKey EKeys::N(TEXT(#N));
const FKey EKeys::Invalid;
// C++ fixes the order of these initialisers within one source file, not between files, so static
// initialisers elsewhere cannot count on EKeys being filled in yet.
HV_KEY(LeftMouseButton)
HV_KEY(RightMouseButton)
HV_KEY(MiddleMouseButton)
HV_KEY(BackSpace)
HV_KEY(Tab)
HV_KEY(Enter)
HV_KEY(Escape)
HV_KEY(SpaceBar)
HV_KEY(Delete)
HV_KEY(Home)
HV_KEY(End)
HV_KEY(Left)
HV_KEY(Up)
HV_KEY(Right)
HV_KEY(Down)
HV_KEY(LeftShift)
HV_KEY(RightShift)
HV_KEY(LeftControl)
HV_KEY(RightControl)
HV_KEY(LeftAlt)
HV_KEY(RightAlt)
HV_KEY(Zero)
HV_KEY(One)
HV_KEY(Two)
HV_KEY(Three)
HV_KEY(Four)
HV_KEY(Five)
HV_KEY(Six)
HV_KEY(Seven)
HV_KEY(Eight)
HV_KEY(Nine)
HV_KEY(A)
HV_KEY(B)
HV_KEY(C)
HV_KEY(D)
HV_KEY(E)
HV_KEY(F)
HV_KEY(G)
HV_KEY(H)
HV_KEY(I)
HV_KEY(J)
HV_KEY(K)
HV_KEY(L)
HV_KEY(M)
HV_KEY(N)
HV_KEY(O)
HV_KEY(P)
HV_KEY(Q)
HV_KEY(R)
HV_KEY(S)
HV_KEY(T)
HV_KEY(U)
HV_KEY(V)
HV_KEY(W)
HV_KEY(X)
HV_KEY(Y)
HV_KEY(Z)
HV_KEY(Gamepad_LeftX)
HV_KEY(Gamepad_LeftY)
HV_KEY(Gamepad_RightX)
HV_KEY(Gamepad_RightY)
HV_KEY(Gamepad_LeftTriggerAxis)
HV_KEY(Gamepad_RightTriggerAxis)
HV_KEY(Gamepad_LeftThumbstick)
HV_KEY(Gamepad_RightThumbstick)
HV_KEY(Gamepad_Special_Left)
HV_KEY(Gamepad_Special_Right)
HV_KEY(Gamepad_FaceButton_Bottom)
HV_KEY(Gamepad_FaceButton_Right)
HV_KEY(Gamepad_FaceButton_Left)
HV_KEY(Gamepad_FaceButton_Top)
HV_KEY(Gamepad_LeftShoulder)
HV_KEY(Gamepad_RightShoulder)
HV_KEY(Gamepad_LeftTrigger)
HV_KEY(Gamepad_RightTrigger)
HV_KEY(Gamepad_DPad_Up)
HV_KEY(Gamepad_DPad_Down)
HV_KEY(Gamepad_DPad_Left)
HV_KEY(Gamepad_DPad_Right)
HV_KEY(Gamepad_LeftStick_Up)
HV_KEY(Gamepad_LeftStick_Down)
HV_KEY(Gamepad_LeftStick_Left)
HV_KEY(Gamepad_LeftStick_Right)
HV_KEY(Gamepad_RightStick_Up)
HV_KEY(Gamepad_RightStick_Down)
HV_KEY(Gamepad_RightStick_Left)
HV_KEY(Gamepad_RightStick_Right)
#undef HV_KEY
