// A scripted set of HID devices for tests and fuzzing: devices are plugged
// in and out, input reports queued, feature reports set, and every output
// report written is kept. Install it with HVWindows::SetHidBackend.
#pragma once

#include "Platform/Windows/HidBackend.h"

#include <mutex>

namespace HVWindows
{
struct FHidDeviceDesc
{
	FString Path;
	uint16 VendorId = 0;
	uint16 ProductId = 0;
	FHidCaps Caps;
	// Feature reports by id, each starting with its id byte.
	TMap<int32, TArray<uint8>> Features;
};

class FHidDeviceTable : public IHidBackend, public TSharedFromThis<FHidDeviceTable>
{
public:
	void Plug(const FHidDeviceDesc& Desc);
	// The device disappears: it is no longer listed or opened, and every
	// read or write on an open handle fails.
	void Unplug(const FString& Path);
	// Queues one input report; the oldest is dropped past the input buffer count.
	void PushInput(const FString& Path, const TArray<uint8>& Report);
	// While held, writes stay pending; releasing lets them finish.
	void SetWritesHeld(const FString& Path, bool bHeld);
	// Every output report written to the device, oldest first.
	TArray<TArray<uint8>> Written(const FString& Path) const;
	int32 OpenHandles(const FString& Path) const;
	int32 InputBufferCount(const FString& Path) const;
	// How many times the devices were listed (one per scan).
	int32 ListCount() const;

	TArray<FString> ListDevicePaths() override;
	TSharedPtr<IHidConnection> Open(const FString& Path, uint32& OutError) override;

	struct FDevice
	{
		FHidDeviceDesc Desc;
		bool bPresent = true;
		bool bWritesHeld = false;
		int32 NumInputBuffers = 32;
		int32 Opens = 0;
		TArray<TArray<uint8>> Input;
		TArray<TArray<uint8>> Written;
	};

private:
	friend class FTableConnection;
	FDevice* Find(const FString& Path);
	const FDevice* Find(const FString& Path) const;

	mutable std::recursive_mutex Mutex;
	TArray<TSharedPtr<FDevice>> Devices;
	int32 Lists = 0;
};
}
