// Every wait, pause and pass count of the link, in one place.
//
// The link reads its waits and pauses from g_LinkTimings and the reply waits of its
// transport from the transport's table below, both scaled by g_LinkTimings.scalePercent
// (100 in the program). Tests against the simulated unit scale them down, so the same
// sequences run in a fraction of the time; they set g_LinkTimings before the link starts.
// Counts (tries, passes, steps) are never scaled.
#pragma once

// Reply waits and the miss rule of a transport, taken over at every connection attempt.
struct TransportTimings {
    int readWaitMs;   // a bulk read block, a gap-filling read
    int writeWaitMs;  // a bulk write block
    int replyWaitMs;  // a frame of the poll loop, a device command
    int silenceMs;    // a frame sent after this much silence counts as a miss
    int maxMiss;      // misses that end the connection (a count)
};

inline constexpr TransportTimings HID_TIMINGS{100, 800, 200, 1500, 4};
inline constexpr TransportTimings SERIAL_TIMINGS{100, 800, 200, 1500, 4};
inline constexpr TransportTimings SERIAL_SLOW_TIMINGS{100, 500, 1000, 3000, 14};
inline constexpr TransportTimings TCP_TIMINGS{1000, 2000, 1000, 3000, 14};

struct LinkTimings {
    // Connecting.
    int startPauseMs = 500;    // before the first connection attempt
    int connectPauseMs = 100;  // at the start of every connection attempt
    int openRetryMs = 100;     // no unit found: the next look
    int probeWaitMs = 500;     // reply wait of the probe read
    int probeSettleMs = 100;   // after an answered probe
    int readerPollMs = 100;    // longest read of a receiver before it looks at the stop flags
    int retryPauseMs = 2000;   // after a blocked claim, a failed identification, an occupied unit

    // Identification and the occupancy check.
    int identifyWaitMs = 500;    // reply wait of the identify request
    int identifyPauseMs = 40;    // after each identification try
    int identifiedPauseMs = 20;  // before the PC's marks are cleared
    int presenceWaitMs = 200;    // reply wait of each host-presence read
    int presencePauseMs = 20;    // after a host-presence read
    int deviceInfoPauseMs = 80;  // after the device-information request
    int connectedPauseMs = 100;  // after the connection is reported, and after the first read

    // One poll pass.
    int passStartMs = 10;         // at the start of every pass
    int pauseStepMs = 10;         // steps while the main window holds the link paused
    int lateReleaseWaitMs = 10;   // takes a release a late reply left behind
    int readRequestPauseMs = 10;  // after each read the main window asked for
    int slotStartMs = 100;        // before each request slot is served
    int keepAlivePauseMs = 50;    // after a keep-alive read
    int heartbeatPauseMs = 50;    // before a heartbeat
    int passEndMs = 40;           // at the end of every pass

    // Request slots.
    int ackWaitMs = 2000;         // reply wait of recall, name and alternative requests
    int recallSendPauseMs = 100;  // between the recall request and its wait
    int recallSettleMs = 200;     // between an acknowledged recall and the refresh
    int slotPrepareMs = 100;      // before a reset, a delete, a whole-machine transfer
    int resetStepMs = 50;         // each of the steps of the factory-reset bar
    int deleteSettleMs = 500;     // between a delete and the refresh
    int nameRequestPauseMs = 10;  // before the name read of its slot

    // Preset names.
    int nameWaitMs = 500;  // reply wait of each name read
    int namePauseMs = 10;  // after each name read

    // The full read and the display refresh.
    int streamStartMs = 500;  // after each request for the unit's stream
    int streamStepMs = 50;    // steps of the stream wait
    int streamStallMs = 250;  // a started stream whose count has not grown for this long has ended
    int gapPassPauseMs = 30;  // after each gap-filling pass
    int readEndPauseMs = 10;  // after the last pass
    int refreshStartMs = 1;   // before the refresh reports the values
    int refreshEndMs = 100;   // after the refresh

    // File transfers.
    int fileStartMs = 10;         // before a file operation looks at its path
    int fileEndMs = 5;            // after a scene or whole-machine save
    int fileStepMs = 1;           // after refused loads and each write walk
    int flushEndMs = 100;         // between the last scene write and the refresh
    int blockPauseMs = 5;         // after each preset-block read of a retry pass
    int blockSendPauseMs = 1;     // between a preset-block write and its wait
    int retrySendPauseMs = 3;     // between a retried block, name or commit write and its wait
    int presetReadPauseMs = 100;  // after each preset slot of a whole-machine save
    int namePhasePauseMs = 100;   // before a slot's name and before its commit
    int slotPauseMs = 1200;       // after each preset slot of a whole-machine load
    int settlePauseMs = 1000;     // before the refresh that ends a whole-machine load

    // Serial ports.
    int serialPortStepMs = 10;       // before each port is tried
    int serialRescanMs = 100;        // after the last listed port, before the list is built anew
    int serialReaderWaitMs = 10000;  // longest wait of the serial reader between looks at its flag
    int serialWriteWaitMs = 1000;    // longest a frame waits for room in the port's output queue

    // WiFi: discovery, the TCP connection and its probes.
    int wifiRestartPauseMs = 50;   // before and after discovery starts anew
    int wifiWaitStepMs = 20;       // steps while waiting for a unit that is free
    int wifiConnectPauseMs = 50;   // before each round of connection tries
    int wifiChoosePauseMs = 100;   // after the user chose among several units
    int tcpRetryMs = 100;          // after a connection that failed
    int tcpConnectWaitMs = 3000;   // longest a connection may take to come up
    int tcpSendWaitMs = 1000;      // longest a frame waits for room in the socket
    int tcpProbeWaitMs = 5000;     // reply wait of the probe over TCP
    int tcpPingWaitMs = 1000;      // reply wait of each ping after a silence
    int udpBroadcastWaitMs = 100;  // after the broadcast of a discovery round
    int udpSweepStepMs = 2;        // between the texts to the hosts of the network
    int udpRoundWaitMs = 200;      // each of the two waits that end a round
    int udpIdleStepMs = 10;        // no unit known: before the next round
    int udpLinkAskPauseMs = 50;    // before asking the unit which host holds it
    int udpReceiveWaitMs = 200;    // each pass's wait for a module reply
    int udpPassPauseMs = 1;        // after each pass

    // Firmware upgrade and check block.
    int fwRequestWaitMs = 2000;   // reply wait of the start and the finish request
    int fwBlockWaitMs = 5000;     // reply wait of each firmware block
    int fwSettleMs = 1000;        // after the start was accepted (and before the reconnect)
    int fwEndPauseMs = 10;        // after the last block
    int checkWritePauseMs = 10;   // between the check-block write and its wait
    int checkWriteWaitMs = 2000;  // reply wait of the check-block write

    // Every time above and every transport time is taken at this share (percent).
    int scalePercent = 100;

    // A time of the link at the current scale (never 0 for a time above 0).
    int Scale(int ms) const;
    TransportTimings Scale(const TransportTimings& t) const;
    // The real timings taken at percent.
    static LinkTimings ScaledTo(int percent);
};

// The link's timings; tests change them only while no link runs.
extern LinkTimings g_LinkTimings;

// Counts of the link; never scaled.
inline constexpr int LINK_KEEP_ALIVE_IDLE_PASSES = 15;  // idle passes before a keep-alive read
inline constexpr int LINK_KEEP_ALIVE_IDLE_AFTER = 10;   // idle count after one: a read every 6th pass
inline constexpr int LINK_HEARTBEAT_PASSES = 40;        // a heartbeat after more passes: every 42nd
inline constexpr int LINK_IDENTIFY_TRIES = 12;          // identification tries before a new attempt
inline constexpr int LINK_PRESENCE_READS = 10;          // host-presence reads of one occupancy check
inline constexpr int LINK_PRESENCE_BUSY_LIMIT = 2;      // that many foreign reads: occupied
inline constexpr int LINK_ACK_TRIES = 3;                // recall, names, alternatives, device commands
inline constexpr int LINK_RESET_STEPS = 100;            // steps of the factory-reset bar
inline constexpr int LINK_NAME_PASSES = 3;              // passes over the six preset names
inline constexpr int LINK_STREAM_TRIES = 4;             // requests for the unit's stream
inline constexpr int LINK_STREAM_STARTED = 10;          // more records than this: the unit streams
inline constexpr int LINK_STREAM_WAIT_STEPS = 200;      // steps of the stream wait
inline constexpr int LINK_STREAM_ENOUGH = 4045;         // records that end the stream wait
inline constexpr int LINK_GAP_PASSES = 8;               // gap-filling passes of a full read
inline constexpr int LINK_BLOCK_RETRY_PASSES = 5;       // retry passes of a preset slot
inline constexpr int LINK_COMMIT_TRIES = 5;             // tries of a slot's name and of its commit
inline constexpr int LINK_REFRESH_BAR_STEP = 81;        // the refresh advances its bar every 81 records
