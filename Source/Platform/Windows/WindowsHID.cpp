/*
 * Implements the Windows device listing, file, event and HID calls on top of the current
 * IHidBackend. A caller lists interface paths, opens one with CreateFileW, then starts overlapped
 * reads and writes and collects the unfinished ones with GetOverlappedResult. No worker thread
 * exists: an operation that cannot finish at once is parked in its file and only moves when
 * GetOverlappedResult or WaitForSingleObject asks the device again. Handles are keys into one map
 * of live objects, and GLock guards the map, the parked operations and the backend slot. The last
 * error is kept per thread.
 */
#include "WindowsHID.h"

#include "HidBackend.h"

#include "Platform/Core/Threading.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace
{
// Per thread, so one thread's failure does not overwrite the code another is about to read.
thread_local DWORD GLastError = ERROR_SUCCESS;

// The HID interface class: {4D1E55B2-F16F-11CF-88CB-001111000030}.
constexpr GUID HidClassGuid = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

bool SameGuid(const GUID& A, const GUID& B)
{
	return std::memcmp(&A, &B, sizeof(GUID)) == 0;
}

// The virtual destructor lets the map delete any kind of object and gives Lookup the type
// information dynamic_cast needs.
struct FObject
{
	virtual ~FObject() = default;
};

struct FEventObject : FObject
{
	explicit FEventObject(bool bManualReset) : Event(bManualReset) {}
	FEvent Event;
};

struct FDeviceList : FObject
{
	TArray<FString> Paths;
};

// Only a Running operation changes state; the other three are final and wait to be collected.
enum class EOpState : uint8
{
	Running,
	Done,
	Aborted,
	Failed,
};

// Points into the caller's memory without owning it: the OVERLAPPED and the buffer must stay alive
// until the operation is collected or the file is closed. The OVERLAPPED's address is also the
// operation's identity.
struct FPendingOp
{
	OVERLAPPED* Overlapped = nullptr;
	bool bRead = true;
	uint8* ReadBuffer = nullptr;
	const uint8* WriteBuffer = nullptr;
	int32 Length = 0;
	EOpState State = EOpState::Running;
	int32 Bytes = 0;
};

struct FFileObject : FObject
{
	TSharedPtr<HVWindows::IHidConnection> Connection;
	bool bOverlapped = false;
	// Adding or erasing may move the elements, so an FPendingOp pointer must not be kept across
	// either.
	std::vector<FPendingOp> Ops;
};

// Preparsed data is a copy of the capabilities taken when it was asked for.
struct FPreparsed
{
	HVWindows::FHidCaps Caps;
};

// Every live handle, so that a stale or foreign one is refused instead of
// being followed. File operations run under the same lock.
std::recursive_mutex GLock;
// Built at first use. Callers hold GLock, and keep holding it while they use an object found here.
std::unordered_map<void*, std::unique_ptr<FObject>>& Objects()
{
	static std::unordered_map<void*, std::unique_ptr<FObject>> Map;
	return Map;
}

TSharedPtr<HVWindows::IHidBackend>& BackendSlot()
{
	static TSharedPtr<HVWindows::IHidBackend> Slot;
	return Slot;
}

HANDLE AddObject(std::unique_ptr<FObject> Object)
{
	// The key is the object's address, read before the move empties the pointer.
	HANDLE H = Object.get();
	Objects()[H] = std::move(Object);
	return H;
}

template <typename T>
T* Lookup(HANDLE H)
{
	// Null both for an unknown handle and for one of another kind, so an event passed to ReadFile
	// is refused.
	auto It = Objects().find(H);
	return It == Objects().end() ? nullptr : dynamic_cast<T*>(It->second.get());
}

// Looks the event up on each signal, so a null handle or one no longer in the map is skipped.
void Signal(HANDLE Event)
{
	if (FEventObject* E = Lookup<FEventObject>(Event))
	{
		E->Event.Trigger();
	}
}

// Moves a running operation on when the device has something for it.
void Advance(FFileObject& File, FPendingOp& Op)
{
	if (Op.State != EOpState::Running)
	{
		return;
	}
	int32 Bytes = 0;
	const HVWindows::EHidIo Result = Op.bRead ? File.Connection->TryRead(Op.ReadBuffer, Op.Length, Bytes)
											  : File.Connection->TryWrite(Op.WriteBuffer, Op.Length, Bytes);
	if (Result == HVWindows::EHidIo::Pending)
	{
		return;
	}
	Op.State = Result == HVWindows::EHidIo::Done ? EOpState::Done : EOpState::Failed;
	Op.Bytes = Bytes;
	// The count and state are set before the signal, so whoever the event wakes finds the result
	// ready. A failure signals too; otherwise a waiter would sleep on.
	Op.Overlapped->InternalHigh = static_cast<ULONG_PTR>(Bytes);
	Signal(Op.Overlapped->hEvent);
}

FPendingOp* FindOp(FFileObject& File, const OVERLAPPED* Overlapped)
{
	for (FPendingOp& Op : File.Ops)
	{
		if (Op.Overlapped == Overlapped)
		{
			return &Op;
		}
	}
	return nullptr;
}

BOOL Fail(DWORD Error)
{
	GLastError = Error;
	return FALSE;
}

// Shared by ReadFile and WriteFile: tries once right away and parks the operation only when the
// device is not ready. An OVERLAPPED already parked on this file is refused, because FindOp could
// not tell the two apart.
BOOL StartIo(HANDLE H, bool bRead, void* ReadBuffer, const void* WriteBuffer, DWORD Length, LPDWORD Bytes,
	LPOVERLAPPED Overlapped)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FFileObject* File = Lookup<FFileObject>(H);
	if (!File)
	{
		return Fail(ERROR_INVALID_HANDLE);
	}
	// Only overlapped I/O is offered: a synchronous read of a quiet pad would
	// block its caller for ever.
	if (!File->bOverlapped || !Overlapped || Length == 0 || Length > 0x7FFFFFFF ||
		(bRead ? ReadBuffer == nullptr : WriteBuffer == nullptr) || FindOp(*File, Overlapped))
	{
		return Fail(ERROR_INVALID_PARAMETER);
	}
	FPendingOp Op;
	Op.Overlapped = Overlapped;
	Op.bRead = bRead;
	Op.ReadBuffer = static_cast<uint8*>(ReadBuffer);
	Op.WriteBuffer = static_cast<const uint8*>(WriteBuffer);
	// Lengths above 0x7FFFFFFF were refused, so the cast cannot go negative.
	Op.Length = static_cast<int32>(Length);
	Advance(*File, Op);
	if (Op.State == EOpState::Done)
	{
		if (Bytes)
		{
			*Bytes = static_cast<DWORD>(Op.Bytes);
		}
		GLastError = ERROR_SUCCESS;
		return TRUE;
	}
	if (Op.State == EOpState::Failed)
	{
		return Fail(ERROR_DEVICE_NOT_CONNECTED);
	}
	// FALSE with ERROR_IO_PENDING means started, not failed; the caller collects the result later.
	File->Ops.push_back(Op);
	return Fail(ERROR_IO_PENDING);
}
}

namespace HVWindows
{
// Files already open keep the connection they hold; only later listings and opens use the new
// backend.
void SetHidBackend(TSharedPtr<IHidBackend> Backend)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	BackendSlot() = Backend;
}

TSharedPtr<IHidBackend> GetHidBackend()
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	if (!BackendSlot())
	{
		BackendSlot() = MakeHidRawBackend();
	}
	return BackendSlot();
}
}

DWORD GetLastError()
{
	return GLastError;
}

void SetLastError(DWORD Error)
{
	GLastError = Error;
}

void HidD_GetHidGuid(LPGUID HidGuid)
{
	if (HidGuid)
	{
		*HidGuid = HidClassGuid;
	}
}

HDEVINFO SetupDiGetClassDevsW(const GUID* ClassGuid, PCWSTR /*Enumerator*/, HWND /*Parent*/, DWORD Flags)
{
	if (!ClassGuid || !SameGuid(*ClassGuid, HidClassGuid) || !(Flags & DIGCF_DEVICEINTERFACE))
	{
		GLastError = ERROR_INVALID_PARAMETER;
		return INVALID_HANDLE_VALUE;
	}
	auto List = std::make_unique<FDeviceList>();
	// A snapshot: devices that come or go later do not shift the indexes of this list. The backend
	// is asked before GLock is taken, so a slow scan does not hold up other calls.
	List->Paths = HVWindows::GetHidBackend()->ListDevicePaths();
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	return AddObject(std::move(List));
}

BOOL SetupDiEnumDeviceInterfaces(HDEVINFO DeviceInfoSet, PSP_DEVINFO_DATA /*DeviceInfoData*/,
	const GUID* InterfaceClassGuid, DWORD MemberIndex, PSP_DEVICE_INTERFACE_DATA DeviceInterfaceData)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FDeviceList* List = Lookup<FDeviceList>(DeviceInfoSet);
	if (!List)
	{
		return Fail(ERROR_INVALID_HANDLE);
	}
	if (!InterfaceClassGuid || !DeviceInterfaceData || DeviceInterfaceData->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA))
	{
		return Fail(ERROR_INVALID_PARAMETER);
	}
	// Callers can count up from 0 until this error ends the loop; an empty list gives it at once.
	if (MemberIndex >= static_cast<DWORD>(List->Paths.Num()))
	{
		return Fail(ERROR_NO_MORE_ITEMS);
	}
	DeviceInterfaceData->InterfaceClassGuid = *InterfaceClassGuid;
	DeviceInterfaceData->Flags = 1; // SPINT_ACTIVE
	// Carries the index to SetupDiGetDeviceInterfaceDetailW, which finds the path by it.
	DeviceInterfaceData->Reserved = MemberIndex;
	return TRUE;
}

BOOL SetupDiGetDeviceInterfaceDetailW(HDEVINFO DeviceInfoSet, PSP_DEVICE_INTERFACE_DATA DeviceInterfaceData,
	PSP_DEVICE_INTERFACE_DETAIL_DATA_W Detail, DWORD DetailSize, PDWORD RequiredSize, PSP_DEVINFO_DATA /*Info*/)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FDeviceList* List = Lookup<FDeviceList>(DeviceInfoSet);
	if (!List)
	{
		return Fail(ERROR_INVALID_HANDLE);
	}
	if (!DeviceInterfaceData || DeviceInterfaceData->Reserved >= static_cast<ULONG_PTR>(List->Paths.Num()))
	{
		return Fail(ERROR_INVALID_PARAMETER);
	}
	const FString& Path = List->Paths[static_cast<int32>(DeviceInterfaceData->Reserved)];
	// Header plus the characters and a terminating null: a 10-character path needs 11 WCHARs after
	// the header. The size is reported before the buffer checks, so a first call with no buffer
	// learns what to allocate.
	const DWORD Needed =
		static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) + (Path.Len() + 1) * sizeof(WCHAR));
	if (RequiredSize)
	{
		*RequiredSize = Needed;
	}
	if (!Detail)
	{
		return Fail(DetailSize == 0 ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_USER_BUFFER);
	}
	// cbSize is the fixed size of the structure, while DetailSize is that of the whole buffer.
	if (Detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
	{
		return Fail(ERROR_INVALID_USER_BUFFER);
	}
	if (DetailSize < Needed)
	{
		return Fail(ERROR_INSUFFICIENT_BUFFER);
	}
	std::memcpy(Detail->DevicePath, *Path, (Path.Len() + 1) * sizeof(WCHAR));
	return TRUE;
}

BOOL SetupDiDestroyDeviceInfoList(HDEVINFO DeviceInfoSet)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	if (!Lookup<FDeviceList>(DeviceInfoSet))
	{
		return Fail(ERROR_INVALID_HANDLE);
	}
	Objects().erase(DeviceInfoSet);
	return TRUE;
}

HANDLE CreateFileW(LPCWSTR FileName, DWORD DesiredAccess, DWORD /*ShareMode*/, LPSECURITY_ATTRIBUTES /*Security*/,
	DWORD CreationDisposition, DWORD FlagsAndAttributes, HANDLE /*TemplateFile*/)
{
	if (!FileName || CreationDisposition != OPEN_EXISTING || !(DesiredAccess & (GENERIC_READ | GENERIC_WRITE)))
	{
		GLastError = ERROR_INVALID_PARAMETER;
		return INVALID_HANDLE_VALUE;
	}
	uint32 Error = ERROR_FILE_NOT_FOUND;
	// Opened outside GLock; the file enters the map only once it is complete.
	TSharedPtr<HVWindows::IHidConnection> Connection = HVWindows::GetHidBackend()->Open(FString(FileName), Error);
	if (!Connection)
	{
		GLastError = Error ? Error : ERROR_FILE_NOT_FOUND;
		return INVALID_HANDLE_VALUE;
	}
	auto File = std::make_unique<FFileObject>();
	File->Connection = Connection;
	File->bOverlapped = (FlagsAndAttributes & FILE_FLAG_OVERLAPPED) != 0;
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	return AddObject(std::move(File));
}

BOOL CloseHandle(HANDLE Object)
{
	// Declared outside the locked block so that the object, and with it the file's hold on its
	// connection, goes after GLock is released.
	std::unique_ptr<FObject> Gone;
	{
		std::lock_guard<std::recursive_mutex> Guard(GLock);
		auto It = Objects().find(Object);
		if (It == Objects().end())
		{
			return Fail(ERROR_INVALID_HANDLE);
		}
		// A file's unfinished operations die with it and never touch their
		// buffers again.
		Gone = std::move(It->second);
		Objects().erase(It);
	}
	return TRUE;
}

BOOL ReadFile(HANDLE File, LPVOID Buffer, DWORD BytesToRead, LPDWORD BytesRead, LPOVERLAPPED Overlapped)
{
	return StartIo(File, true, Buffer, nullptr, BytesToRead, BytesRead, Overlapped);
}

BOOL WriteFile(HANDLE File, LPCVOID Buffer, DWORD BytesToWrite, LPDWORD BytesWritten, LPOVERLAPPED Overlapped)
{
	return StartIo(File, false, nullptr, Buffer, BytesToWrite, BytesWritten, Overlapped);
}

BOOL GetOverlappedResult(HANDLE H, LPOVERLAPPED Overlapped, LPDWORD BytesTransferred, BOOL bWait)
{
	// A wait gives up after this long and reports the device failed, so that
	// a device that neither answers nor goes away cannot hang its caller.
	constexpr auto WaitLimit = std::chrono::seconds(5);
	const auto Start = std::chrono::steady_clock::now();
	std::unique_lock<std::recursive_mutex> Guard(GLock);
	for (;;)
	{
		// Looked up afresh on each round: while the lock was released another thread may have
		// closed the file, or moved the operations by adding one.
		FFileObject* File = Lookup<FFileObject>(H);
		FPendingOp* Op = File ? FindOp(*File, Overlapped) : nullptr;
		if (!Op)
		{
			return Fail(File ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
		}
		Advance(*File, *Op);
		// Checked after Advance, so a result that arrives at the last moment still counts.
		if (Op->State == EOpState::Running && bWait && std::chrono::steady_clock::now() - Start >= WaitLimit)
		{
			Op->State = EOpState::Failed;
		}
		if (Op->State == EOpState::Running)
		{
			if (!bWait)
			{
				return Fail(ERROR_IO_INCOMPLETE);
			}
			// This copy keeps the connection alive through the unlocked wait even if the file is
			// closed meanwhile.
			TSharedPtr<HVWindows::IHidConnection> Connection = File->Connection;
			Guard.unlock();
			Connection->WaitForActivity(5);
			Guard.lock();
			continue;
		}
		// Copied out because the erase below invalidates Op. Once erased, the OVERLAPPED may be
		// used for a new operation.
		const EOpState State = Op->State;
		const int32 Bytes = Op->Bytes;
		File->Ops.erase(File->Ops.begin() + (Op - File->Ops.data()));
		if (State == EOpState::Done)
		{
			if (BytesTransferred)
			{
				*BytesTransferred = static_cast<DWORD>(Bytes);
			}
			GLastError = ERROR_SUCCESS;
			return TRUE;
		}
		return Fail(State == EOpState::Aborted ? ERROR_OPERATION_ABORTED : ERROR_DEVICE_NOT_CONNECTED);
	}
}

// A null Overlapped cancels every running operation of the file. Cancelled ones stay parked until
// GetOverlappedResult reports ERROR_OPERATION_ABORTED; finished ones keep their result.
BOOL CancelIoEx(HANDLE H, LPOVERLAPPED Overlapped)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FFileObject* File = Lookup<FFileObject>(H);
	if (!File)
	{
		return Fail(ERROR_INVALID_HANDLE);
	}
	bool bAny = false;
	for (FPendingOp& Op : File->Ops)
	{
		if ((!Overlapped || Op.Overlapped == Overlapped) && Op.State == EOpState::Running)
		{
			Op.State = EOpState::Aborted;
			Signal(Op.Overlapped->hEvent);
			bAny = true;
		}
	}
	return bAny ? TRUE : Fail(ERROR_NOT_FOUND);
}

BOOL HidD_GetAttributes(HANDLE H, PHIDD_ATTRIBUTES Attributes)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FFileObject* File = Lookup<FFileObject>(H);
	if (!File || !Attributes || Attributes->Size != sizeof(HIDD_ATTRIBUTES))
	{
		return Fail(File ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
	}
	uint16 Vendor = 0, Product = 0, Version = 0;
	if (!File->Connection->GetAttributes(Vendor, Product, Version))
	{
		return Fail(ERROR_GEN_FAILURE);
	}
	Attributes->VendorID = Vendor;
	Attributes->ProductID = Product;
	Attributes->VersionNumber = Version;
	return TRUE;
}

BOOL HidD_GetPreparsedData(HANDLE H, PHIDP_PREPARSED_DATA* PreparsedData)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FFileObject* File = Lookup<FFileObject>(H);
	if (!File || !PreparsedData)
	{
		return Fail(File ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
	}
	// Ownership passes to the caller, who must give it back to HidD_FreePreparsedData; it is not
	// in the handle map, so closing the file does not free it.
	auto Data = std::make_unique<FPreparsed>();
	if (!File->Connection->GetCaps(Data->Caps))
	{
		return Fail(ERROR_GEN_FAILURE);
	}
	*PreparsedData = reinterpret_cast<PHIDP_PREPARSED_DATA>(Data.release());
	return TRUE;
}

BOOL HidD_FreePreparsedData(PHIDP_PREPARSED_DATA PreparsedData)
{
	delete reinterpret_cast<FPreparsed*>(PreparsedData);
	return PreparsedData ? TRUE : FALSE;
}

// Reads only the stored copy, so it needs neither the lock nor an open file.
NTSTATUS HidP_GetCaps(PHIDP_PREPARSED_DATA PreparsedData, PHIDP_CAPS Capabilities)
{
	if (!PreparsedData || !Capabilities)
	{
		return HIDP_STATUS_INVALID_PREPARSED_DATA;
	}
	const HVWindows::FHidCaps& Caps = reinterpret_cast<const FPreparsed*>(PreparsedData)->Caps;
	std::memset(Capabilities, 0, sizeof(HIDP_CAPS));
	Capabilities->Usage = Caps.Usage;
	Capabilities->UsagePage = Caps.UsagePage;
	Capabilities->InputReportByteLength = Caps.InputReportByteLength;
	Capabilities->OutputReportByteLength = Caps.OutputReportByteLength;
	Capabilities->FeatureReportByteLength = Caps.FeatureReportByteLength;
	return HIDP_STATUS_SUCCESS;
}

BOOL HidD_GetFeature(HANDLE H, PVOID ReportBuffer, ULONG ReportBufferLength)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FFileObject* File = Lookup<FFileObject>(H);
	if (!File || !ReportBuffer || ReportBufferLength == 0 || ReportBufferLength > 0xFFFF)
	{
		return Fail(File ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
	}
	return File->Connection->GetFeature(static_cast<uint8*>(ReportBuffer), static_cast<int32>(ReportBufferLength))
			   ? TRUE
			   : Fail(ERROR_GEN_FAILURE);
}

BOOL HidD_SetNumInputBuffers(HANDLE H, ULONG NumberBuffers)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FFileObject* File = Lookup<FFileObject>(H);
	if (!File || NumberBuffers < 2 || NumberBuffers > 512)
	{
		return Fail(File ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
	}
	return File->Connection->SetNumInputBuffers(static_cast<int32>(NumberBuffers)) ? TRUE : Fail(ERROR_GEN_FAILURE);
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES /*Security*/, BOOL bManualReset, BOOL bInitialState, LPCWSTR /*Name*/)
{
	auto Event = std::make_unique<FEventObject>(bManualReset != FALSE);
	// Set before the event is in the map, so no other thread can see it unset.
	if (bInitialState)
	{
		Event->Event.Trigger();
	}
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	return AddObject(std::move(Event));
}

BOOL SetEvent(HANDLE Event)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	if (!Lookup<FEventObject>(Event))
	{
		return Fail(ERROR_INVALID_HANDLE);
	}
	Signal(Event);
	return TRUE;
}

BOOL ResetEvent(HANDLE Event)
{
	std::lock_guard<std::recursive_mutex> Guard(GLock);
	FEventObject* E = Lookup<FEventObject>(Event);
	if (!E)
	{
		return Fail(ERROR_INVALID_HANDLE);
	}
	E->Event.Reset();
	return TRUE;
}

DWORD WaitForSingleObject(HANDLE Handle, DWORD Milliseconds)
{
	// Ignored for INFINITE. Zero gives one pass: operations are advanced and the event is tested
	// before the deadline is.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
	for (;;)
	{
		FEventObject* E = nullptr;
		{
			std::lock_guard<std::recursive_mutex> Guard(GLock);
			E = Lookup<FEventObject>(Handle);
			if (!E)
			{
				GLastError = ERROR_INVALID_HANDLE;
				return WAIT_FAILED;
			}
			// Operations complete when their device is asked; move on every
			// one that will signal this event.
			for (auto& Entry : Objects())
			{
				if (FFileObject* File = dynamic_cast<FFileObject*>(Entry.second.get()))
				{
					// Advance only looks objects up and never adds or removes any, so walking the
					// map here stays valid.
					for (FPendingOp& Op : File->Ops)
					{
						if (Op.Overlapped->hEvent == Handle)
						{
							Advance(*File, Op);
						}
					}
				}
			}
			// Tested under the lock, so the event cannot be closed between lookup and test.
			if (E->Event.Wait(0))
			{
				return WAIT_OBJECT_0;
			}
		}
		if (Milliseconds != INFINITE && std::chrono::steady_clock::now() >= Deadline)
		{
			return WAIT_TIMEOUT;
		}
		// Short naps: a device's progress is only seen by asking it again.
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}
