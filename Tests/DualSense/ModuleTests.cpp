/*
 * Starts and stops the game module and checks what it registers with the engine. Counts are
 * compared with the number found beforehand, as other input modules may be registered.
 */
#include "DualSenseFixture.h"
#include "HVGameModule.h"

namespace
{
int32 InputDeviceFeatures()
{
	return IModularFeatures::Get().GetModularFeatureImplementationCount(IInputDeviceModule::GetModularFeatureName());
}
}

TEST_F(DualSenseTest, GameModuleRegistersTheDeviceAndShutsItDown)
{
	FHVGameModule Module;
	const int32 Before = InputDeviceFeatures();
	Module.StartupModule();
	Module.StartupModule(); // a second start registers nothing more
	ASSERT_EQ(InputDeviceFeatures(), Before + 1);
	ASSERT_NE(GetDualSenseModule(), nullptr);

	Table->Plug(PadDesc(UsbPadPath, false));
	Device = StaticCastSharedPtr<FHVDualSenseInputDevice>(GetDualSenseModule()->CreateInputDevice(Handler));
	EXPECT_EQ(FHVDualSenseInputDevice::Get(), Device.Get());
	ASSERT_TRUE(AdoptUntil(1));
	Device->SendControllerEvents();
	EXPECT_EQ(FHVDualSenseInputDevice::ConnectedCount(), 1);

	// Shutdown has to close the pads itself, because Device keeps the object alive.
	Module.ShutdownModule();
	EXPECT_EQ(InputDeviceFeatures(), Before);
	EXPECT_EQ(GetDualSenseModule(), nullptr);
	// The engine still holds the device, which now has nothing open.
	EXPECT_EQ(Device->Controllers.Num(), 0);
	EXPECT_EQ(Table->OpenHandles(UsbPadPath), 0);
	// The engine may go on calling a device that is shut down, so these calls must find nothing to
	// do.
	Device->Tick(0.016f);
	Device->SendControllerEvents();
	Module.ShutdownModule();
	Device.Reset();
	EXPECT_EQ(FHVDualSenseInputDevice::Get(), nullptr);
}

TEST_F(DualSenseTest, CommandletRegistersNothing)
{
	const int32 Before = InputDeviceFeatures();
	SetRunningCommandlet(true);
	FHVGameModule Module;
	Module.StartupModule();
	// The flag is global and must be cleared again, or later tests would run as a commandlet.
	SetRunningCommandlet(false);
	EXPECT_EQ(InputDeviceFeatures(), Before);
	EXPECT_EQ(GetDualSenseModule(), nullptr);
	Module.ShutdownModule();
}
