/*
 * Backs the HID calls with devices that live only in memory, so tests can plug them in, feed them
 * reports and read back what was written. Open hands out a connection that shares the device's
 * record with the table: input queued through the table comes out of TryRead, and writes show up
 * in Written. One recursive mutex guards the records, so both sides may run on different threads.
 * Unplugging only marks a record absent, which lets open connections outlive the device and report
 * failure.
 */
#include "HidDeviceTable.h"

#include "Platform/Windows/WindowsHID.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace HVWindows
{
class FTableConnection : public IHidConnection
{
public:
	FTableConnection(TSharedRef<FHidDeviceTable> InTable, TSharedPtr<FHidDeviceTable::FDevice> InDevice)
		: Table(InTable), Device(InDevice)
	{
		// Open constructs this with the table mutex held, so the count needs no lock here.
		++Device->Opens;
	}
	~FTableConnection() override
	{
		// The guard ends with this body, before the Table member lets go of the table, so the
		// mutex outlives the lock on it.
		std::lock_guard<std::recursive_mutex> Guard(Table->Mutex);
		--Device->Opens;
	}

	bool GetAttributes(uint16& VendorId, uint16& ProductId, uint16& Version) override
	{
		std::lock_guard<std::recursive_mutex> Guard(Table->Mutex);
		VendorId = Device->Desc.VendorId;
		ProductId = Device->Desc.ProductId;
		Version = 0x0100;
		return Device->bPresent;
	}
	bool GetCaps(FHidCaps& Out) override
	{
		std::lock_guard<std::recursive_mutex> Guard(Table->Mutex);
		Out = Device->Desc.Caps;
		return Device->bPresent;
	}
	bool GetFeature(uint8* Buffer, int32 Length) override
	{
		std::lock_guard<std::recursive_mutex> Guard(Table->Mutex);
		const TArray<uint8>* Report = Device->Desc.Features.Find(Buffer[0]);
		if (!Device->bPresent || !Report || Report->Num() > Length)
		{
			return false;
		}
		std::memcpy(Buffer, Report->GetData(), static_cast<size_t>(Report->Num()));
		return true;
	}
	bool SetNumInputBuffers(int32 Count) override
	{
		std::lock_guard<std::recursive_mutex> Guard(Table->Mutex);
		Device->NumInputBuffers = Count;
		return Device->bPresent;
	}
	EHidIo TryRead(uint8* Buffer, int32 Length, int32& OutBytes) override
	{
		std::lock_guard<std::recursive_mutex> Guard(Table->Mutex);
		if (!Device->bPresent)
		{
			return EHidIo::Failed;
		}
		if (Device->Input.Num() == 0)
		{
			return EHidIo::Pending;
		}
		const TArray<uint8>& Report = Device->Input[0];
		// A report longer than Length is cut and its tail is lost, because the whole report leaves
		// the queue: 64 queued bytes read with Length 10 give 10.
		OutBytes = std::min(Length, Report.Num());
		if (OutBytes > 0)
		{
			std::memcpy(Buffer, Report.GetData(), static_cast<size_t>(OutBytes));
		}
		Device->Input.RemoveAt(0);
		return EHidIo::Done;
	}
	EHidIo TryWrite(const uint8* Buffer, int32 Length, int32& OutBytes) override
	{
		std::lock_guard<std::recursive_mutex> Guard(Table->Mutex);
		if (!Device->bPresent)
		{
			return EHidIo::Failed;
		}
		// Nothing is recorded while held, so the retry after release records the report once.
		if (Device->bWritesHeld)
		{
			return EHidIo::Pending;
		}
		TArray<uint8> Report;
		Report.SetNum(Length);
		std::memcpy(Report.GetData(), Buffer, static_cast<size_t>(Length));
		Device->Written.Add(Report);
		OutBytes = Length;
		return EHidIo::Done;
	}
	void WaitForActivity(int32 TimeoutMs) override
	{
		// Takes no lock, so another thread can queue input meanwhile.
		std::this_thread::sleep_for(std::chrono::milliseconds(std::min(TimeoutMs, 1)));
	}

private:
	TSharedRef<FHidDeviceTable> Table;
	TSharedPtr<FHidDeviceTable::FDevice> Device;
};

// Sees only present devices; the caller must hold the mutex for as long as it uses the result.
FHidDeviceTable::FDevice* FHidDeviceTable::Find(const FString& Path)
{
	for (const TSharedPtr<FDevice>& D : Devices)
	{
		if (D->bPresent && D->Desc.Path == Path)
		{
			return D.Get();
		}
	}
	return nullptr;
}

const FHidDeviceTable::FDevice* FHidDeviceTable::Find(const FString& Path) const
{
	return const_cast<FHidDeviceTable*>(this)->Find(Path);
}

void FHidDeviceTable::Plug(const FHidDeviceDesc& Desc)
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	// Retiring the old record first keeps at most one present record per path. This takes the
	// mutex a second time, hence the recursive type.
	Unplug(Desc.Path);
	TSharedPtr<FDevice> Device = MakeShared<FDevice>();
	Device->Desc = Desc;
	Devices.Add(Device);
}

void FHidDeviceTable::Unplug(const FString& Path)
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	if (FDevice* D = Find(Path))
	{
		D->bPresent = false;
	}
}

void FHidDeviceTable::PushInput(const FString& Path, const TArray<uint8>& Report)
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	if (FDevice* D = Find(Path))
	{
		D->Input.Add(Report);
		// With a count of 2, pushing A, B and C leaves B and C. A lowered count takes effect here,
		// at the next push.
		while (D->Input.Num() > D->NumInputBuffers)
		{
			D->Input.RemoveAt(0);
		}
	}
}

void FHidDeviceTable::SetWritesHeld(const FString& Path, bool bHeld)
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	if (FDevice* D = Find(Path))
	{
		D->bWritesHeld = bHeld;
	}
}

TArray<TArray<uint8>> FHidDeviceTable::Written(const FString& Path) const
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	TArray<TArray<uint8>> Out;
	// Includes unplugged records. They stand in plug order and an absent one accepts no writes, so
	// the result stays oldest first across replugging.
	for (const TSharedPtr<FDevice>& D : Devices)
	{
		if (D->Desc.Path == Path)
		{
			Out.Append(D->Written);
		}
	}
	return Out;
}

int32 FHidDeviceTable::OpenHandles(const FString& Path) const
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	int32 Count = 0;
	for (const TSharedPtr<FDevice>& D : Devices)
	{
		if (D->Desc.Path == Path)
		{
			Count += D->Opens;
		}
	}
	return Count;
}

int32 FHidDeviceTable::InputBufferCount(const FString& Path) const
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	const FDevice* D = Find(Path);
	return D ? D->NumInputBuffers : 0;
}

int32 FHidDeviceTable::ListCount() const
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	return Lists;
}

TArray<FString> FHidDeviceTable::ListDevicePaths()
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	++Lists;
	TArray<FString> Out;
	for (const TSharedPtr<FDevice>& D : Devices)
	{
		if (D->bPresent)
		{
			Out.Add(D->Desc.Path);
		}
	}
	return Out;
}

TSharedPtr<IHidConnection> FHidDeviceTable::Open(const FString& Path, uint32& OutError)
{
	std::lock_guard<std::recursive_mutex> Guard(Mutex);
	for (const TSharedPtr<FDevice>& D : Devices)
	{
		if (D->bPresent && D->Desc.Path == Path)
		{
			// SharedThis needs the table itself to be owned by a shared pointer; the connection
			// then keeps both table and record alive.
			return MakeShared<FTableConnection>(SharedThis(this), D);
		}
	}
	OutError = ERROR_FILE_NOT_FOUND;
	return nullptr;
}
}
