// CZor_ScopeALL, the EQ response graph of the EQ page: the window around ScopeModel. It
// feeds the model the mouse, the wheel and the arrow keys, reports to its parent with
// ControlNotify (wParam a GRAPH_NOTIFY_* code, not an index), and paints double-buffered:
// the background and grid once per size, every frame's curves and markers over a copy.
#pragma once

#include "controls/ui/control_support.h"
#include "controls/ui/mem_dc.h"
#include "controls/graph/scope_model.h"
#include "controls/graph/ui/scope_painter.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <vector>

class CZor_ScopeALL : public QWidget, public ControlId, public ScopeModel, private ScopeHost {
    Q_OBJECT
public:
    explicit CZor_ScopeALL(QWidget* parent = nullptr);
    ~CZor_ScopeALL() override;

    // Child window at rect (parent's client coordinates) with the control id nId, shown.
    void Create(QWidget* parent, const RECT& rect, UINT nId);
    // Makes the tables and the first pictures (after the window has its first size).
    void Setup();
    // Sixteen channel boxes; the resize it posts lays them out.
    void CreateChannelLegend();
    // Runs the paint handler and copies the picture into the dialog's composition.
    void PaintTo(CDC* pDest);
    // The paint handler without the copy to the screen: recomputes what changed and composes
    // the frame into m_dcLast.
    void Compose();

    CDC* m_pBackDC = nullptr;
    ARGB m_crCurve = 0xC8FF00FF;
    ARGB m_crGrid = 0xFF3C3C3C;
    ARGB m_crText = 0xF0F0F0F0;

    // The last painted picture.
    CDC m_dcLast;
    const QImage& ComposedImage() const { return m_dcLast.Image(); }
    const QImage& GridImage() const { return m_gridImage; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ScopeNotify(WPARAM code, LPARAM lParam, bool post) override;
    void ScopeRepaintNow() override;
    void ScopeInvalidate() override;
    void ScopeSetHandCursor(bool hand) override;
    void ScopeCapture(bool capture) override;

    void Relayout();
    void BuildSprites();
    void DrawGridImage();
    ScopeColours Colours() const;
    bool FocusHasMyId() const;

    std::vector<std::uint64_t> LayerKey() const;

    QImage m_gridImage;
    QImage m_layer;  // grid, other channels' curves and legend
    std::vector<std::uint64_t> m_layerKey;
    std::uint64_t m_gridGeneration = 0;
    QImage m_handleImage;
    ScopeFonts m_fonts;
    bool m_bImages = false;  // grid and compose pictures exist (from Setup on)
    BYTE m_bGridDrawn = 0;
};
