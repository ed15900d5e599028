// CEQ_G_1: the fader. An integer value in a range shown by a thumb on a track drawn from a
// skin, vertical or horizontal; every change is sent to the parent (lParam = the value
// clamped to the range).
#pragma once

#include "controls/ui/control_support.h"
#include "controls/fader_logic.h"

#include <QImage>
#include <QWidget>

class CDC;

class CEQ_G_1 : public QWidget, public FaderState, public ControlId {
    Q_OBJECT
public:
    explicit CEQ_G_1(QWidget* parent = nullptr);

    void Create(QWidget* parent, const RECT& rect, UINT nId);

    // Loads the skin and the style's geometry; the geometry is scaled to the client by a
    // size pass queued behind the dialog's own setup (orientation, range, value).
    void SetSkin(int nStyle, CDC* pBackground, UINT nPngId);
    // The value from a dialog's physical value (× m_nScale); recomposes at once.
    void SetPos(double x);
    // Clamps the value and sends it to the parent.
    void NotifyParent();

    // Scales the geometry to the current client size (the size pass).
    void OnSize();
    void Compose();
    void PaintTo(CDC* pDest);
    const QImage& ComposedImage() const { return m_composed; }

    CDC* m_pBackDC = nullptr;
    QImage m_pImage;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    bool TakesMouse() const { return m_bEnable && m_bShow; }
    double AlongTrack(const QMouseEvent* event) const;

    QImage m_background;
    QImage m_composed;
};
