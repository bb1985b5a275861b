// Real HID devices through Linux hidraw. Each /dev/hidrawN is listed under a
// Windows-form interface path made from its bus, vendor and product, so the
// pad code's path tests work unchanged:
//   USB        \\?\hid#vid_054c&pid_0ce6#hidraw3#{4d1e55b2-...}
//   Bluetooth  \\?\hid#{00001124-0000-1000-8000-00805f9b34fb}_vid&0002054c_pid&0ce6#hidraw3#{4d1e55b2-...}
// Capabilities come from the report descriptor the kernel hands out.
#include "HidBackend.h"

#include "Platform/Windows/WindowsHID.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace HVWindows
{
namespace
{
// Ends every path; the same class id as HidClassGuid in WindowsHID.cpp, in lower case.
constexpr const char* InterfaceSuffix = "#{4d1e55b2-f16f-11cf-88cb-001111000030}";

struct FNodeId
{
	std::string Node; // "hidraw3"
	uint32 Bus = 0;
	uint32 Vendor = 0;
	uint32 Product = 0;
};

// Finds the HID_ID line of the node's uevent file, three hex fields for bus, vendor and product:
// HID_ID=0005:0000054C:00000CE6 gives 0x05, 0x054c and 0x0ce6. False, with Out untouched, when the
// file cannot be opened or has no such line.
bool ReadNodeId(const std::string& Node, FNodeId& Out)
{
	const std::string Uevent = "/sys/class/hidraw/" + Node + "/device/uevent";
	FILE* F = std::fopen(Uevent.c_str(), "r");
	if (!F)
	{
		return false;
	}
	char Line[256];
	bool bFound = false;
	while (std::fgets(Line, sizeof(Line), F))
	{
		unsigned Bus = 0, Vendor = 0, Product = 0;
		if (std::sscanf(Line, "HID_ID=%x:%x:%x", &Bus, &Vendor, &Product) == 3)
		{
			Out.Node = Node;
			Out.Bus = Bus;
			// Sixteen bits keep the ids to the four hex digits PathOf prints.
			Out.Vendor = Vendor & 0xFFFF;
			Out.Product = Product & 0xFFFF;
			bFound = true;
			break;
		}
	}
	std::fclose(F);
	return bFound;
}

// Open rebuilds this string to check a path, so the same id must give the same text each time. Any
// bus but Bluetooth takes the USB form.
std::string PathOf(const FNodeId& Id)
{
	char Head[128];
	if (Id.Bus == 0x05) // BUS_BLUETOOTH
	{
		std::snprintf(Head, sizeof(Head),
			"\\\\?\\hid#{00001124-0000-1000-8000-00805f9b34fb}_vid&0002%04x_pid&%04x#", Id.Vendor, Id.Product);
	}
	else
	{
		std::snprintf(Head, sizeof(Head), "\\\\?\\hid#vid_%04x&pid_%04x#", Id.Vendor, Id.Product);
	}
	return Head + Id.Node + InterfaceSuffix;
}

FString ToFString(const std::string& S)
{
	FString Out;
	for (char C : S)
	{
		Out.AppendChar(static_cast<TCHAR>(static_cast<unsigned char>(C)));
	}
	return Out;
}

// The hidraw node named in a path made by PathOf, or empty.
std::string NodeOfPath(const FString& Path)
{
	const FString Lower = Path.ToLower();
	const int32 At = Lower.Find(TEXT("#hidraw"));
	if (At == INDEX_NONE)
	{
		return std::string();
	}
	std::string Node = "hidraw";
	// Starts 7 characters on, just past "#hidraw", and copies digits only, so the result can name
	// nothing but a hidraw node: "#hidraw12#" gives hidraw12.
	for (int32 i = At + 7; i < Lower.Len() && Lower[i] >= u'0' && Lower[i] <= u'9'; ++i)
	{
		Node += static_cast<char>(Lower[i]);
	}
	// Six characters are the bare prefix, meaning no digit followed it.
	return Node.size() > 6 ? Node : std::string();
}

// Walks the main items of a report descriptor: the top collection's usage
// and the longest input, output and feature report (id byte included).
void ParseDescriptor(const uint8* D, int32 Size, FHidCaps& Caps)
{
	uint32 UsagePage = 0, ReportSize = 0, ReportCount = 0, ReportId = 0;
	uint32 Usage = 0;
	bool bTopSeen = false;
	// Bits gathered per kind (input, output, feature) and report id; a descriptor without ids
	// gathers in slot 0.
	uint32 Bits[3][256] = {};
	for (int32 i = 0; i < Size;)
	{
		const uint8 Prefix = D[i];
		if (Prefix == 0xFE) // long item
		{
			if (i + 2 >= Size)
			{
				break;
			}
			// Skips the 3-byte header and the data, whose length is the header's second byte.
			i += 3 + D[i + 1];
			continue;
		}
		// The two low bits give the data size, with 3 standing for 4 bytes.
		const int32 Len = (Prefix & 3) == 3 ? 4 : (Prefix & 3);
		// A cut-off item ends the walk; what was gathered so far still counts.
		if (i + 1 + Len > Size)
		{
			break;
		}
		uint32 Value = 0;
		for (int32 b = 0; b < Len; ++b)
		{
			// Data is little-endian: bytes 0x01 0x02 give 0x0201.
			Value |= static_cast<uint32>(D[i + 1 + b]) << (8 * b);
		}
		switch (Prefix & 0xFC)
		{
		case 0x04: UsagePage = Value; break;
		case 0x08: if (!bTopSeen) Usage = Value; break;
		case 0x74: ReportSize = Value; break;
		case 0x94: ReportCount = Value; break;
		case 0x84: ReportId = Value & 0xFF; break;
		case 0xA0:
			// Only the first collection names the device; usages met after it are ignored.
			if (!bTopSeen)
			{
				bTopSeen = true;
				Caps.UsagePage = static_cast<uint16>(UsagePage);
				Caps.Usage = static_cast<uint16>(Usage & 0xFFFF);
			}
			break;
		// One report may be built from several items, so sizes add up per id: 4 fields of 8 bits
		// and then 16 of 1 bit make 48.
		case 0x80: Bits[0][ReportId] += ReportSize * ReportCount; break;
		case 0x90: Bits[1][ReportId] += ReportSize * ReportCount; break;
		case 0xB0: Bits[2][ReportId] += ReportSize * ReportCount; break;
		default: break;
		}
		i += 1 + Len;
	}
	uint16* Lengths[3] = {&Caps.InputReportByteLength, &Caps.OutputReportByteLength, &Caps.FeatureReportByteLength};
	for (int32 Kind = 0; Kind < 3; ++Kind)
	{
		uint32 Longest = 0;
		for (uint32 Id = 0; Id < 256; ++Id)
		{
			Longest = Bits[Kind][Id] > Longest ? Bits[Kind][Id] : Longest;
		}
		// Rounds up to whole bytes and adds the id: 504 bits give 63 + 1 = 64, 12 bits give 2 + 1
		// = 3. A kind with no report stays 0.
		const uint32 Bytes = Longest ? (Longest + 7) / 8 + 1 : 0; // Windows counts the id byte even without ids
		*Lengths[Kind] = static_cast<uint16>(Bytes > 0xFFFF ? 0xFFFF : Bytes);
	}
}

class FHidRawConnection : public IHidConnection
{
public:
	// Takes ownership of the descriptor, which the destructor closes.
	FHidRawConnection(int InFd, const FNodeId& InId) : Fd(InFd), Id(InId) {}
	~FHidRawConnection() override { ::close(Fd); }

	bool GetAttributes(uint16& VendorId, uint16& ProductId, uint16& Version) override
	{
		// Answers from the ids read at open time, without asking the device.
		VendorId = static_cast<uint16>(Id.Vendor);
		ProductId = static_cast<uint16>(Id.Product);
		Version = 0;
		return true;
	}
	bool GetCaps(FHidCaps& Out) override
	{
		int Size = 0;
		if (::ioctl(Fd, HIDIOCGRDESCSIZE, &Size) < 0 || Size <= 0 || Size > HID_MAX_DESCRIPTOR_SIZE)
		{
			return false;
		}
		hidraw_report_descriptor Desc{};
		Desc.size = static_cast<uint32>(Size);
		if (::ioctl(Fd, HIDIOCGRDESC, &Desc) < 0)
		{
			return false;
		}
		Out = FHidCaps();
		ParseDescriptor(Desc.value, Size, Out);
		return true;
	}
	bool GetFeature(uint8* Buffer, int32 Length) override
	{
		return ::ioctl(Fd, HIDIOCGFEATURE(Length), Buffer) >= 0;
	}
	bool SetNumInputBuffers(int32) override { return true; } // the kernel keeps its own queue
	EHidIo TryRead(uint8* Buffer, int32 Length, int32& OutBytes) override
	{
		const ssize_t N = ::read(Fd, Buffer, static_cast<size_t>(Length));
		if (N > 0)
		{
			OutBytes = static_cast<int32>(N);
			return EHidIo::Done;
		}
		// No data yet or an interrupted call is worth another try; any other error, and a read of
		// zero bytes, counts as a lost device.
		return N < 0 && (errno == EAGAIN || errno == EINTR) ? EHidIo::Pending : EHidIo::Failed;
	}
	EHidIo TryWrite(const uint8* Buffer, int32 Length, int32& OutBytes) override
	{
		const ssize_t N = ::write(Fd, Buffer, static_cast<size_t>(Length));
		if (N >= 0)
		{
			OutBytes = static_cast<int32>(N);
			return EHidIo::Done;
		}
		return errno == EAGAIN || errno == EINTR ? EHidIo::Pending : EHidIo::Failed;
	}
	void WaitForActivity(int32 TimeoutMs) override
	{
		pollfd P{Fd, POLLIN | POLLOUT, 0};
		::poll(&P, 1, TimeoutMs);
	}

private:
	int Fd;
	FNodeId Id;
};

class FHidRawBackend : public IHidBackend
{
public:
	TArray<FString> ListDevicePaths() override
	{
		TArray<FString> Out;
		DIR* Dir = ::opendir("/sys/class/hidraw");
		if (!Dir)
		{
			return Out;
		}
		while (dirent* Entry = ::readdir(Dir))
		{
			FNodeId Id;
			if (std::strncmp(Entry->d_name, "hidraw", 6) == 0 && ReadNodeId(Entry->d_name, Id))
			{
				Out.Add(ToFString(PathOf(Id)));
			}
		}
		::closedir(Dir);
		// readdir promises no order; sorting keeps the listing the same from scan to scan while
		// the devices stay the same.
		Out.Sort();
		return Out;
	}

	TSharedPtr<IHidConnection> Open(const FString& Path, uint32& OutError) override
	{
		const std::string Node = NodeOfPath(Path);
		FNodeId Id;
		// The path must still name the same device, not whatever took its node.
		if (Node.empty() || !ReadNodeId(Node, Id) || !(ToFString(PathOf(Id)) == Path))
		{
			OutError = ERROR_FILE_NOT_FOUND;
			return nullptr;
		}
		// Non-blocking mode is what lets TryRead and TryWrite answer Pending instead of stalling
		// under the caller's lock.
		const int Fd = ::open(("/dev/" + Node).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
		if (Fd < 0)
		{
			// Keeps a missing permission apart from a missing device.
			OutError = errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
			return nullptr;
		}
		return MakeShared<FHidRawConnection>(Fd, Id);
	}
};
}

TSharedPtr<IHidBackend> MakeHidRawBackend()
{
	return MakeShared<FHidRawBackend>();
}
}
