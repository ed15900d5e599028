/*
 * Keeps one response curve per element for each channel and rebuilds a channel's summed polyline
 * only when the geometry changes or an element's key changes. SetGeometry sets the frequency
 * points and the pixel scale that Update reads, and marks every cached curve stale. Update
 * evaluates stale or changed elements, sums the non-flat ones, converts the sum to a polyline and
 * stamps the channel with a fresh version.
 */
#include "controls/graph/graph_channel_curves.h"

#include <bit>
#include <cstdint>

bool ScopeCurves::Key::operator==(const Key& o) const
{
    // Bitwise, so that a value that is not a number still matches itself.
    return type == o.type && std::bit_cast<std::uint64_t>(gain) == std::bit_cast<std::uint64_t>(o.gain) &&
           std::bit_cast<std::uint64_t>(freq) == std::bit_cast<std::uint64_t>(o.freq) &&
           std::bit_cast<std::uint64_t>(q) == std::bit_cast<std::uint64_t>(o.q);
}

void ScopeCurves::Reset(int channels)
{
    m_channels.clear();
    m_channels.resize(channels > 0 ? channels : 0);
}

void ScopeCurves::SetGeometry(const ScopeCurveGeometry& geometry)
{
    // Returns early only for an equal geometry with channels present; with no channels, the points
    // are rebuilt even for an equal geometry.
    if (geometry == m_geometry && !m_channels.empty())
        return;
    m_geometry = geometry;
    m_points.BuildPixels(geometry.plotWidth, geometry.axisMin, geometry.axisLogSpan);
    for (Channel& ch : m_channels) {
        ch.valid = false;
        for (Element& e : ch.elements)
            e.valid = false;
    }
}

bool ScopeCurves::Update(int channel, const ScopeChannelRows& rows)
{
    if (channel < 0 || channel >= ChannelCount())
        return false;
    Channel& ch = m_channels[channel];
    const int n = m_points.Count();
    const CurveScale scale{m_geometry.plotHeight, m_geometry.gainMax, m_geometry.gainMin};
    // A channel never built, or one made stale by SetGeometry, gets a new polyline even when no
    // element changed.
    bool changed = !ch.valid;
    for (int j = 0; j < ELEMENTS; ++j) {
        Key key;
        key.type = rows.types[j];
        key.freq = rows.freqs[j];
        key.q = rows.qs[j];
        key.gain = j >= 2 ? rows.gains[j] : 0.0;  // crossovers do not use their gain
        Element& e = ch.elements[j];
        // Only elements whose key differs bitwise from the cached one are evaluated again.
        if (e.valid && e.key == key)
            continue;
        e.valid = true;
        e.key = key;
        e.values.resize(n);
        e.flat = j < 2 ? CrossoverCurve(key.type, key.freq, key.q, m_points, scale, e.values.data())
                       : BandCurve(key.gain, key.freq, key.q, key.type, m_points, scale, e.values.data());
        // A flat element does not count as evaluated and is later left out of the sum.
        if (!e.flat)
            ++m_evaluated;
        changed = true;
    }
    if (!changed)
        return false;
    // Summed in dB, element by element in their order; flat elements add nothing.
    m_sum.assign(n, 0.0);
    for (const Element& e : ch.elements) {
        if (e.flat)
            continue;
        for (int k = 0; k < n; ++k)
            m_sum[k] += e.values[k];
    }
    PolylineFrame frame;
    frame.plotLeft = m_geometry.plotLeft;
    frame.plotTop = m_geometry.plotTop;
    frame.clientLeft = m_geometry.clientLeft;
    frame.clientRight = m_geometry.clientRight;
    frame.scale = scale;
    SumPolyline(m_sum.data(), n, frame, ch.polyline);
    ch.valid = true;
    // One counter serves all channels, so no two rebuilds ever get the same version.
    ch.version = m_nextVersion++;
    return true;
}
