// The summed curves of the graph's channels, one polyline per channel, with the curve of
// every element (high-pass, low-pass, 31 bands) kept so that an edit recomputes only the
// elements whose values changed. The sum runs over the elements in their fixed order, so a
// curve is the same, point for point, as one computed from scratch.
#pragma once

#include "controls/graph/graph_curves.h"

#include <QPoint>

#include <cstdint>
#include <vector>

// Where and how large the curves are drawn.
struct ScopeCurveGeometry {
    int plotWidth = 0;  // W
    int plotLeft = 0;
    int plotTop = 0;
    int clientLeft = 0;
    int clientRight = 0;
    double plotHeight = 0;  // H
    double axisMin = 19;
    double axisLogSpan = 0;
    double gainMax = 200;
    double gainMin = -200;

    bool operator==(const ScopeCurveGeometry&) const = default;
};

// One channel's values: rows of at least 33 entries ([0] high-pass, [1] low-pass, [2..32] bands).
struct ScopeChannelRows {
    const int* types;
    const double* gains;
    const double* freqs;
    const double* qs;
};

class ScopeCurves {
public:
    static constexpr int ELEMENTS = 33;

    explicit ScopeCurves(int channels = 0) { Reset(channels); }

    // Forgets every curve and makes room for the given number of channels.
    void Reset(int channels);
    // A new geometry drops every cached curve.
    void SetGeometry(const ScopeCurveGeometry& geometry);
    const ScopeCurveGeometry& Geometry() const { return m_geometry; }

    // Brings the channel's polyline up to date with its rows. Returns true when anything
    // had to be recomputed.
    bool Update(int channel, const ScopeChannelRows& rows);

    const std::vector<QPoint>& Polyline(int channel) const { return m_channels[channel].polyline; }
    // Changes whenever the channel's polyline is rebuilt (pictures of it can be kept until then).
    std::uint64_t Version(int channel) const { return m_channels[channel].version; }
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }
    // How many element curves were evaluated so far (for checking that edits stay local).
    std::uint64_t ElementsEvaluated() const { return m_evaluated; }

private:
    struct Key {
        int type = 0;
        double gain = 0, freq = 0, q = 0;
        bool operator==(const Key& o) const;
    };
    struct Element {
        bool valid = false;
        bool flat = true;
        Key key;
        std::vector<double> values;
    };
    struct Channel {
        bool valid = false;
        std::uint64_t version = 0;
        Element elements[ELEMENTS];
        std::vector<QPoint> polyline;
    };

    ScopeCurveGeometry m_geometry;
    CurvePoints m_points;
    std::vector<Channel> m_channels;
    std::vector<double> m_sum;
    std::uint64_t m_evaluated = 0;
    std::uint64_t m_nextVersion = 1;
};
