// Where the Windows HID calls find their devices. The default backend reads
// Linux hidraw nodes; tests install a scripted table (HidDeviceTable.h).
// The Windows layer turns these non-blocking calls into overlapped I/O.
#pragma once

#include "Platform/Core/CoreMinimal.h"

namespace HVWindows
{
enum class EHidIo : uint8
{
	Done,    // finished; the byte count is set
	Pending, // nothing yet: try again later
	Failed,  // the device is gone or refused
};

struct FHidCaps
{
	uint16 UsagePage = 0;
	uint16 Usage = 0;
	// Report byte lengths including the report id byte.
	uint16 InputReportByteLength = 0;
	uint16 OutputReportByteLength = 0;
	uint16 FeatureReportByteLength = 0;
};

// One open device. Every call returns at once except WaitForActivity.
class IHidConnection
{
public:
	virtual ~IHidConnection() = default;
	virtual bool GetAttributes(uint16& VendorId, uint16& ProductId, uint16& Version) = 0;
	virtual bool GetCaps(FHidCaps& Out) = 0;
	// Buffer[0] holds the report id; fills the report in place.
	virtual bool GetFeature(uint8* Buffer, int32 Length) = 0;
	virtual bool SetNumInputBuffers(int32 Count) = 0;
	// One input report into Buffer (cut to Length).
	virtual EHidIo TryRead(uint8* Buffer, int32 Length, int32& OutBytes) = 0;
	virtual EHidIo TryWrite(const uint8* Buffer, int32 Length, int32& OutBytes) = 0;
	// True once TryRead or TryWrite may have something new; waits at most TimeoutMs.
	virtual void WaitForActivity(int32 TimeoutMs) = 0;
};

class IHidBackend
{
public:
	virtual ~IHidBackend() = default;
	// The Windows-form interface paths of the present HID devices.
	virtual TArray<FString> ListDevicePaths() = 0;
	// Null with a Windows error code when the path cannot be opened.
	virtual TSharedPtr<IHidConnection> Open(const FString& Path, uint32& OutError) = 0;
};

// The backend the Windows calls use; null restores hidraw.
void SetHidBackend(TSharedPtr<IHidBackend> Backend);
TSharedPtr<IHidBackend> GetHidBackend();
TSharedPtr<IHidBackend> MakeHidRawBackend();
}
