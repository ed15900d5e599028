// CEA_Zor2: the horizontal slider with a fractional value (tenths below a limit, whole
// steps above it) and a coloured level bar; every change is sent to the parent (lParam =
// the value truncated). It paints only itself: it has no PaintTo.
#pragma once

#include "controls/ui/control_support.h"
#include "controls/slider_logic.h"

#include <QImage>
#include <QWidget>

class CDC;

class CEA_Zor2 : public QWidget, public SliderState, public ControlId {
    Q_OBJECT
public:
    explicit CEA_Zor2(QWidget* parent = nullptr);

    void Create(QWidget* parent, const RECT& rect, UINT nId);

    // Loads the slider skin; the geometry is scaled by a queued size pass.
    void SetSkin(CDC* pBackground);
    void NotifyParent();
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_strText; }

    void OnSize();
    // The paint handler without the copy to the screen.
    void Compose();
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

private:
    bool TakesMouse() const { return m_bEnable && m_bShow; }

    QImage m_background;
    QImage m_composed;
};
