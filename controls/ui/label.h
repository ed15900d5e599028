// Czor_CStatic: the text label. Draws its text with alignment flags over the part of the
// dialog's background picture under it; sends no notifications.
#pragma once

#include "controls/label_logic.h"
#include "controls/ui/skinned_control.h"

// The label's memory picture is the composed buffer; it copies its background at every
// recomposition.
class Czor_CStatic : public SkinnedControl<QWidget, LabelState> {
    Q_OBJECT
public:
    explicit Czor_CStatic(QWidget* parent = nullptr);

    // Stores the text, recomposes at once and repaints.
    void SetText(const QString& text);
    // The window text: stored in m_strText.
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_strText; }
    void SetTextStyle(int nSize, const QString& face, ARGB crText, int nAlign);
    ARGB TextColour() const { return m_crText; }
    void SetTextColour(ARGB crText) { Store(m_crText, crText); }
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
    void SetFontStyle(int nFontStyle) { Store(m_nFontStyle, nFontStyle); }
    // The colour filled under the text (alpha 0: none).
    void SetFill(ARGB crFill) { Store(m_crFill, crFill); }
    // A label that does not draw shows only its background.
    void SetDrawn(bool draw) { Store(m_bDraw, BYTE(draw ? 1 : 0)); }

    void Compose() override;

protected:
    void focusOutEvent(QFocusEvent*) override;

private:
    // Fill (when it has one) and text over the background copy in the composed buffer.
    void DrawText(const RectF& r, int flags);

    // The font and the text's box are kept for the text and style they were made for, so
    // a label drawn again over a new background measures nothing.
    TextLayoutKey m_textKey;
    QFont m_font;
    RectF m_textBox;
};
