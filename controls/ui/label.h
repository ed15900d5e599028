// Czor_CStatic: the text label. Draws its text with alignment flags over the part of the
// dialog's background picture under it; sends no notifications.
#pragma once

#include "controls/ui/control_support.h"
#include "controls/label_logic.h"

#include <QWidget>

class CDC;

class Czor_CStatic : public QWidget, public LabelState, public ControlId {
    Q_OBJECT
public:
    explicit Czor_CStatic(QWidget* parent = nullptr);

    // Places the label on a dialog as a visible child with a control id.
    void Create(QWidget* parent, const RECT& rect, UINT nId);

    // Stores the text, recomposes at once and repaints.
    void SetText(const QString& text);
    // The window text: stored in m_strText.
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_strText; }
    void SetTextStyle(int nSize, const QString& face, ARGB crText, int nAlign);

    // Brings the label's picture up to date (the paint handler without the screen copy).
    void Compose();
    // Composes and copies the picture into a dialog's composition at the label's place.
    void PaintTo(CDC* pDest);
    const QImage& ComposedImage() const { return m_memDC; }

    CDC* m_pBackDC = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void Rebuild();
    QImage m_memDC;
};
