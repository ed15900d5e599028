/*
 * Holds the link's global timings and turns the real millisecond values into scaled ones. Scale
 * rounds a time to the nearest millisecond at scalePercent, leaves times of 0 or less as they are,
 * and never turns a positive time into 0. The TransportTimings overload applies this to a
 * transport's four waits. ScaledTo builds a fresh set from the default values and scales each time
 * through the member-pointer table kTimes, whose completeness is checked when compiling.
 */
#include "device/link/link_timings.h"

#include <iterator>

LinkTimings g_LinkTimings;

namespace {
// Every time of LinkTimings; the check below fails when a new one is missing here.
constexpr int LinkTimings::*kTimes[] = {
    &LinkTimings::startPauseMs,       &LinkTimings::connectPauseMs,     &LinkTimings::openRetryMs,
    &LinkTimings::probeWaitMs,        &LinkTimings::probeSettleMs,      &LinkTimings::readerPollMs,
    &LinkTimings::retryPauseMs,       &LinkTimings::identifyWaitMs,     &LinkTimings::identifyPauseMs,
    &LinkTimings::identifiedPauseMs,  &LinkTimings::presenceWaitMs,     &LinkTimings::presencePauseMs,
    &LinkTimings::deviceInfoPauseMs,  &LinkTimings::connectedPauseMs,   &LinkTimings::passStartMs,
    &LinkTimings::pauseStepMs,        &LinkTimings::lateReleaseWaitMs,  &LinkTimings::readRequestPauseMs,
    &LinkTimings::slotStartMs,        &LinkTimings::keepAlivePauseMs,   &LinkTimings::heartbeatPauseMs,
    &LinkTimings::passEndMs,          &LinkTimings::ackWaitMs,          &LinkTimings::recallSendPauseMs,
    &LinkTimings::recallSettleMs,     &LinkTimings::slotPrepareMs,      &LinkTimings::resetStepMs,
    &LinkTimings::deleteSettleMs,     &LinkTimings::nameRequestPauseMs, &LinkTimings::nameWaitMs,
    &LinkTimings::namePauseMs,        &LinkTimings::streamStartMs,      &LinkTimings::streamStepMs,
    &LinkTimings::gapPassPauseMs,     &LinkTimings::readEndPauseMs,     &LinkTimings::refreshStartMs,
    &LinkTimings::refreshEndMs,       &LinkTimings::fileStartMs,        &LinkTimings::fileEndMs,
    &LinkTimings::fileStepMs,         &LinkTimings::flushEndMs,         &LinkTimings::blockPauseMs,
    &LinkTimings::blockSendPauseMs,   &LinkTimings::retrySendPauseMs,   &LinkTimings::presetReadPauseMs,
    &LinkTimings::namePhasePauseMs,   &LinkTimings::slotPauseMs,        &LinkTimings::settlePauseMs,
    &LinkTimings::serialPortStepMs,   &LinkTimings::serialRescanMs,     &LinkTimings::serialReaderWaitMs,
    &LinkTimings::serialWriteWaitMs,  &LinkTimings::wifiRestartPauseMs, &LinkTimings::wifiWaitStepMs,
    &LinkTimings::wifiConnectPauseMs, &LinkTimings::wifiChoosePauseMs,  &LinkTimings::tcpRetryMs,
    &LinkTimings::tcpConnectWaitMs,   &LinkTimings::tcpSendWaitMs,      &LinkTimings::tcpProbeWaitMs,
    &LinkTimings::tcpPingWaitMs,      &LinkTimings::udpBroadcastWaitMs, &LinkTimings::udpSweepStepMs,
    &LinkTimings::udpRoundWaitMs,     &LinkTimings::udpIdleStepMs,      &LinkTimings::udpLinkAskPauseMs,
    &LinkTimings::udpReceiveWaitMs,   &LinkTimings::udpPassPauseMs,     &LinkTimings::fwRequestWaitMs,
    &LinkTimings::fwBlockWaitMs,      &LinkTimings::fwSettleMs,         &LinkTimings::fwEndPauseMs,
    &LinkTimings::checkWritePauseMs,  &LinkTimings::checkWriteWaitMs,   &LinkTimings::streamStallMs,
};
// The +1 is scalePercent, the only int member that is not a time; the sizes match only while every
// member is an int in kTimes.
static_assert(sizeof(LinkTimings) == sizeof(int) * (std::size(kTimes) + 1), "a time of LinkTimings is not scaled");
}  // namespace

int LinkTimings::Scale(int ms) const
{
    // A fast path: at 100 percent every time comes back unchanged, and zero or negative times are
    // never scaled.
    if (ms <= 0 || scalePercent == 100)
        return ms;
    // The product is widened to long long so a large time times a large percent cannot overflow
    // int; +50 rounds half up, e.g. 500 ms at 10% gives (5000+50)/100 = 50.
    const long long scaled = (static_cast<long long>(ms) * scalePercent + 50) / 100;
    // A short time at a small scale, e.g. 1 ms at 10%, gives (10+50)/100 = 0 and is raised to 1,
    // so a wait never vanishes.
    return scaled < 1 ? 1 : static_cast<int>(scaled);
}

TransportTimings LinkTimings::Scale(const TransportTimings& t) const
{
    // maxMiss is a count and is copied unscaled.
    return {Scale(t.readWaitMs), Scale(t.writeWaitMs), Scale(t.replyWaitMs), Scale(t.silenceMs), t.maxMiss};
}

LinkTimings LinkTimings::ScaledTo(int percent)
{
    LinkTimings t;
    // This must be set before the loop, because t.Scale reads it; percents below 1 are raised to
    // 1.
    t.scalePercent = percent < 1 ? 1 : percent;
    // t starts from the default initializers, so each time is scaled from its real value, not from
    // whatever g_LinkTimings holds.
    for (auto field : kTimes)
        t.*field = t.Scale(t.*field);
    return t;
}
