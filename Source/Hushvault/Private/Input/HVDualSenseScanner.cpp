/*
 * Finds DualSense pads on a background thread and collects an open handle for each in Opened. Run
 * scans at once and then every two seconds, or sooner after Wake. A scan filters the present HID
 * interfaces by path text, skips paths already known or rejected, and lets OpenController check
 * the rest on the device itself. Lock guards the lists while the thread runs; the destructor ends
 * the thread before it closes what is left in Opened.
 */
#include "HVDualSense.h"

#include "Platform/Core/Paths.h"

#include <cstddef>

namespace
{
constexpr uint32 ScanIntervalMs = 2000;

// Needs a lowercased path, as Contains is given lowercase text. USB paths carry the "vid_" form
// and Bluetooth paths the "vid&0002" form.
bool IsCandidatePath(const FString& Lower)
{
	const bool bSony = Lower.Contains(TEXT("vid_054c")) || Lower.Contains(TEXT("vid&0002054c"));
	const bool bPad = Lower.Contains(TEXT("pid_0ce6")) || Lower.Contains(TEXT("pid&0ce6")) ||
					  Lower.Contains(TEXT("pid_0df2")) || Lower.Contains(TEXT("pid&0df2"));
	return bSony && bPad;
}

HANDLE OpenPath(const FString& Path, DWORD Flags)
{
	return CreateFileW(*Path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
		Flags, nullptr);
}
}

FHVDualSenseScanner::FHVDualSenseScanner()
{
	WakeEvent = FPlatformProcess::GetSynchEventFromPool(false);
	Lock = new FCriticalSection();
	// Comes last because Run may start at once and uses both WakeEvent and Lock.
	Thread = FRunnableThread::Create(this, TEXT("HVDualSenseScan"), 0, TPri_BelowNormal);
}

FHVDualSenseScanner::~FHVDualSenseScanner()
{
	FPlatformAtomics::InterlockedExchange(&bStop, 1);
	WakeEvent->Trigger();
	if (Thread)
	{
		// Waits for Run to return, so the cleanup below needs no lock.
		Thread->Kill(true);
		delete Thread;
		Thread = nullptr;
	}
	for (FHVDualSenseOpenInfo& Info : Opened)
	{
		if (Info.Handle != INVALID_HANDLE_VALUE)
		{
			CloseHandle(Info.Handle);
		}
	}
	Opened.Empty();
	FPlatformProcess::ReturnSynchEventToPool(WakeEvent);
	WakeEvent = nullptr;
	KnownPaths.Empty();
	RejectedPaths.Empty();
	delete Lock;
	Lock = nullptr;
}

uint32 FHVDualSenseScanner::Run()
{
	while (!FPlatformAtomics::AtomicRead(&bStop))
	{
		Enumerate();
		if (FPlatformAtomics::AtomicRead(&bStop))
		{
			break;
		}
		WakeEvent->Wait(ScanIntervalMs);
	}
	return 0;
}

void FHVDualSenseScanner::Stop()
{
	// The flag is set before the trigger, so the woken loop sees it.
	FPlatformAtomics::InterlockedExchange(&bStop, 1);
	WakeEvent->Trigger();
}

void FHVDualSenseScanner::Wake()
{
	WakeEvent->Trigger();
}

void FHVDualSenseScanner::Enumerate()
{
	GUID HidGuid;
	HidD_GetHidGuid(&HidGuid);
	const HDEVINFO Set = SetupDiGetClassDevsW(&HidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
	if (Set == INVALID_HANDLE_VALUE)
	{
		return;
	}
	SP_DEVICE_INTERFACE_DATA Data{};
	Data.cbSize = sizeof(Data);
	for (DWORD Index = 0;
		 !FPlatformAtomics::AtomicRead(&bStop) && SetupDiEnumDeviceInterfaces(Set, nullptr, &HidGuid, Index, &Data);
		 ++Index)
	{
		DWORD Required = 0;
		// Called without a buffer only to learn the size in bytes; Required stays 0 when none is
		// given.
		SetupDiGetDeviceInterfaceDetailW(Set, &Data, nullptr, 0, &Required, nullptr);
		if (Required <= 7)
		{
			continue;
		}
		// Kept in 8-byte units so the record's head is aligned.
		TArray<uint64> Storage;
		// Rounds up to whole units: 205 bytes take 26 units, or 208 bytes.
		Storage.SetNumZeroed(static_cast<int32>((Required + 7) / 8));
		auto* Detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_W>(Storage.GetData());
		// The size of the fixed record, not of the buffer; Windows refuses the call otherwise.
		Detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
		if (!SetupDiGetDeviceInterfaceDetailW(Set, &Data, Detail, Required, nullptr, nullptr))
		{
			continue;
		}
		// The path ends at its NUL or at the end of what was asked for.
		const int32 MaxChars = static_cast<int32>(
			(Required - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(WCHAR));
		// With Required at 204 and the path starting at byte 4, MaxChars is 100.
		int32 Chars = 0;
		while (Chars < MaxChars && Detail->DevicePath[Chars] != 0)
		{
			++Chars;
		}
		const FString Path(Detail->DevicePath, Chars);
		if (!IsCandidatePath(Path.ToLower()))
		{
			continue;
		}
		{
			// Held for the lookup only, so the lock is free during OpenController's device calls.
			FScopeLock Guard(Lock);
			if (KnownPaths.Contains(Path) || RejectedPaths.Contains(Path))
			{
				continue;
			}
		}
		FHVDualSenseOpenInfo Info;
		// A path that could not be opened lands in neither list, so the next scan tries it again.
		if (OpenController(Path, Info))
		{
			FScopeLock Guard(Lock);
			KnownPaths.Add(Path);
			Opened.Add(MoveTemp(Info));
		}
	}
	SetupDiDestroyDeviceInfoList(Set);
}

// On true, OutInfo.Handle owns an open overlapped handle. On false no handle stays open, though
// OutInfo may be partly filled.
bool FHVDualSenseScanner::OpenController(const FString& Path, FHVDualSenseOpenInfo& OutInfo)
{
	HANDLE Handle = OpenPath(Path, 0);
	if (Handle == INVALID_HANDLE_VALUE)
	{
		return false;
	}
	HIDD_ATTRIBUTES Attributes{};
	Attributes.Size = sizeof(HIDD_ATTRIBUTES);
	bool bUsable = HidD_GetAttributes(Handle, &Attributes) && Attributes.VendorID == 0x054C &&
				   (Attributes.ProductID == 0x0CE6 || Attributes.ProductID == 0x0DF2);
	HIDP_CAPS Caps{};
	if (bUsable)
	{
		PHIDP_PREPARSED_DATA Preparsed = nullptr;
		// Stays false unless the capabilities are read and name a game pad (usage page 1, usage
		// 5).
		bUsable = false;
		if (HidD_GetPreparsedData(Handle, &Preparsed))
		{
			bUsable = HidP_GetCaps(Preparsed, &Caps) == HIDP_STATUS_SUCCESS && Caps.UsagePage == 1 && Caps.Usage == 5;
			HidD_FreePreparsedData(Preparsed);
		}
	}
	const FString Lower = Path.ToLower();
	const bool bBluetooth =
		Lower.Contains(TEXT("vid&0002054c")) || Lower.Contains(TEXT("00001124-0000-1000-8000-00805f9b34fb"));
	// A 64-byte input report is enough over USB but gets a Bluetooth path rejected.
	if (!bUsable || Caps.InputReportByteLength < (bBluetooth ? 78 : 64))
	{
		CloseHandle(Handle);
		FScopeLock Guard(Lock);
		RejectedPaths.Add(Path);
		return false;
	}
	OutInfo.Path = Path;
	OutInfo.bBluetooth = bBluetooth;
	OutInfo.bEdge = Attributes.ProductID == 0x0DF2;
	OutInfo.InputReportLength = Caps.InputReportByteLength;
	OutInfo.OutputReportLength = Caps.OutputReportByteLength;

	const int32 FeatureLength = Caps.FeatureReportByteLength;
	TArray<uint8> Feature;
	auto GetFeature = [&](uint8 ReportId) {
		Feature.Init(0, FeatureLength > 64 ? FeatureLength : 64);
		// HidD_GetFeature takes the wanted report's id from the first byte.
		Feature[0] = ReportId;
		return HidD_GetFeature(Handle, Feature.GetData(), static_cast<ULONG>(FeatureLength)) != FALSE;
	};
	// The address is stored reversed in bytes 1..6.
	if (FeatureLength > 6 && GetFeature(0x09))
	{
		OutInfo.Mac = FString::Printf(TEXT("%02X:%02X:%02X:%02X:%02X:%02X"), Feature[6], Feature[5], Feature[4],
			Feature[3], Feature[2], Feature[1]);
	}
	else
	{
		// Without a readable address the path stands in, so Mac is not always in address form.
		OutInfo.Mac = Path;
	}
	if (FeatureLength > 45 && GetFeature(0x20))
	{
		// Low byte first: bytes 44 and 45 holding 0x15 and 0x02 give 0x0215, which counts as new;
		// 0x0214 does not.
		const int32 Version = Feature[45] * 256 + Feature[44];
		OutInfo.bNewFirmware = OutInfo.bEdge || Version > 0x0214;
	}
	else
	{
		OutInfo.bNewFirmware = true;
	}

	CloseHandle(Handle);
	// Overlapped mode can only be chosen when opening, hence the second open.
	Handle = OpenPath(Path, FILE_FLAG_OVERLAPPED);
	if (Handle == INVALID_HANDLE_VALUE)
	{
		return false;
	}
	HidD_SetNumInputBuffers(Handle, 64);
	OutInfo.Handle = Handle;
	return true;
}
