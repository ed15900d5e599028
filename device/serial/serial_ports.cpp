/*
 * Builds and hands out the serial ports to try. A source, either the /sys/class/tty listing or a
 * test function, gives the names. BuildPortList drops empty names and second names of one device
 * and caps the count. NextComPort walks the result with a shared index and rescans when the index
 * runs past the end. One mutex guards the list, the index and the source, but the source and the
 * filesystem are called without holding it.
 */
#include "device/serial/serial_ports.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>

namespace {

std::mutex g_portsLock;
std::vector<std::string> g_ComPorts;
// The index of the next port to hand out; once it reaches the list size the list counts as
// exhausted.
int g_ComNext = 0;
SerialPortSource g_source;

// "ttyUSB10" after "ttyUSB9": runs of digits compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            // Leading zeros are stripped, so "007" and "7" compare equal and the scan goes on; an
            // all-zero run becomes empty, because npos is clamped to the size.
            const std::string ta = na.substr(std::min(na.find_first_not_of('0'), na.size()));
            const std::string tb = nb.substr(std::min(nb.find_first_not_of('0'), nb.size()));
            // A longer digit run is the larger number: "ttyUSB9" against "ttyUSB10" compares "9"
            // with "10", and 1 < 2 puts ttyUSB9 first.
            if (ta.size() != tb.size())
                return ta.size() < tb.size();
            if (ta != tb)
                return ta < tb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name ran out: the shorter rest sorts first, so "tty" goes before "ttyS", and equal names
    // give false.
    return a.size() - i < b.size() - j;
}

std::vector<std::string> Source()
{
    SerialPortSource source;
    {
        std::lock_guard<std::mutex> lock(g_portsLock);
        source = g_source;
    }
    // An empty function means the system's own listing.
    return source ? source() : ListSystemSerialPorts();
}

}  // namespace

std::vector<std::string> BuildPortList(const std::vector<std::string>& names)
{
    std::vector<std::string> list;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        std::error_code ec;
        // canonical resolves links, so a by-id link and the device node it points to share one
        // key; when it fails, the name itself is the key. The first name met is the one kept.
        std::filesystem::path real = std::filesystem::canonical(name, ec);
        const std::string key = ec ? name : real.string();
        if (!seen.insert(key).second)
            continue;
        list.push_back(name);
        if (static_cast<int>(list.size()) == SERIAL_MAX_PORTS)
            break;
    }
    return list;
}

std::vector<std::string> ListSystemSerialPorts()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/tty", ec)) {
        const std::filesystem::path device = entry.path() / "device";
        if (!std::filesystem::exists(device, ec))
            continue;  // a virtual terminal, not a port
        // The legacy 8250 ports the platform lists whether or not a UART is fitted.
        const std::filesystem::path subsystem = std::filesystem::read_symlink(device / "subsystem", ec);
        // When the subsystem link cannot be read, ec is set and the entry is kept.
        if (!ec && subsystem.filename() == "platform")
            continue;
        const std::string name = "/dev/" + entry.path().filename().string();
        if (std::filesystem::exists(name, ec))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

void ScanComPorts()
{
    // The list is built before the lock is taken; g_ComNext is left as it is, and if it now lies
    // past the end, the next NextComPort rescans.
    std::vector<std::string> list = BuildPortList(Source());
    std::lock_guard<std::mutex> lock(g_portsLock);
    g_ComPorts = std::move(list);
}

int ComPortCount()
{
    std::lock_guard<std::mutex> lock(g_portsLock);
    return static_cast<int>(g_ComPorts.size());
}

std::string NextComPort()
{
    bool rescan;
    {
        std::lock_guard<std::mutex> lock(g_portsLock);
        rescan = g_ComNext >= static_cast<int>(g_ComPorts.size());
    }
    if (rescan) {
        ScanComPorts();
        std::lock_guard<std::mutex> lock(g_portsLock);
        g_ComNext = 0;
    }
    std::lock_guard<std::mutex> lock(g_portsLock);
    if (g_ComNext < 0 || g_ComNext >= static_cast<int>(g_ComPorts.size()))
        return {};
    // With three ports the calls return entries 0, 1 and 2 and leave the index at 3, so
    // ComPortsExhausted is true; a fourth call rescans and returns the first port of the new list.
    return g_ComPorts[static_cast<std::size_t>(g_ComNext++)];
}

bool ComPortsExhausted()
{
    std::lock_guard<std::mutex> lock(g_portsLock);
    return g_ComNext >= static_cast<int>(g_ComPorts.size());
}

void SetSerialPortSourceForTesting(SerialPortSource source)
{
    {
        std::lock_guard<std::mutex> lock(g_portsLock);
        g_source = std::move(source);
    }
    ScanComPorts();
    std::lock_guard<std::mutex> lock(g_portsLock);
    // The index restarts, so a test begins at the first port it listed.
    g_ComNext = 0;
}
