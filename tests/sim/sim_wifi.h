// The simulated unit behind its WiFi module, on a loopback address of its own: it answers
// the module's texts on UDP (discovery, which host holds it, settings) and carries frames
// over one TCP connection at a time. Several units on 127.0.0.2, 127.0.0.3 ... answer one
// discovery like units on one network.
#pragma once

#include "sim/sim_unit.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

struct WifiUnitKnobs {
    bool answerDiscovery = true;
    std::int64_t linkedHost = 0;  // the host "Get_LinkIP:" names (0: none)
    std::int64_t claimIp = -1;    // >= 0: "Get_IP:" names this address instead of its own
    bool acceptConnections = true;
    std::map<std::string, std::string> settings{{"WiFiMode", "1"},
                                                {"RouteSSID", "Workshop"},
                                                {"RoutePW", "secret"},
                                                {"HotSSID", "XR480"},
                                                {"HotPW", "12345678"}};
};

class SimWifiUnit {
public:
    // Listens on ip (host order) at udpPort for texts and at tcpPort for frames.
    SimWifiUnit(SimUnit& unit, std::uint32_t ip, int udpPort, int tcpPort);
    ~SimWifiUnit();

    std::uint32_t Ip() const { return m_ip; }
    void SetKnobs(const WifiUnitKnobs& knobs);
    WifiUnitKnobs Knobs();
    // The connection goes away as when the unit is switched off (the listener stays).
    void DropConnection();
    int Connections();
    bool Connected();
    // The texts that arrived, in order (terminating zeros removed).
    std::vector<std::string> Texts();
    int CountTexts(const std::string& text);
    // What the set commands stored ("RouteSSID" -> ...).
    std::string Setting(const std::string& name);

    // A port no socket on this machine uses now (UDP and TCP both free on every address),
    // outside the range the kernel picks ports from by itself.
    static int FreePort();
    // Sends a datagram to the PC as if from this unit.
    void SendText(std::uint32_t ip, int port, const std::string& text);

private:
    void ServeUdp();
    void ServeTcp();
    std::string Answer(const std::string& text);

    SimUnit& m_unit;
    std::uint32_t m_ip;
    int m_udpPort;
    int m_tcpPort;
    int m_udp = -1;
    int m_listen = -1;
    std::mutex m_lock;
    WifiUnitKnobs m_knobs;
    int m_conn = -1;
    int m_connections = 0;
    std::vector<std::string> m_texts;
    std::atomic<bool> m_stop{false};
    std::thread m_udpThread;
    std::thread m_tcpThread;
};

// 127.0.0.k in host order.
inline std::uint32_t Loopback(int k) { return 0x7F000000u | static_cast<std::uint32_t>(k); }

}  // namespace sim
