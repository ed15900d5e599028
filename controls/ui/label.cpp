#include "controls/ui/label.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

int QtFlags(const TextFormat& f)
{
    int flags = Qt::TextDontClip;
    flags |= f.horizontal == TextAlign::Far      ? Qt::AlignRight
             : f.horizontal == TextAlign::Centre ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    flags |= f.vertical == TextAlign::Far      ? Qt::AlignBottom
             : f.vertical == TextAlign::Centre ? Qt::AlignVCenter
                                               : Qt::AlignTop;
    flags |= f.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return flags;
}

}  // namespace

Czor_CStatic::Czor_CStatic(QWidget* parent) : SkinnedControl(parent) {}

// Both store the text and leave the drawing to the next time the label is shown or read
// (paint, a dialog's composition, ComposedImage()): a label whose text and style are set one
// after the other draws once.
void Czor_CStatic::SetText(const QString& text) { SetWindowText(text); }

void Czor_CStatic::SetWindowText(const QString& text)
{
    // The text it shows already, in a picture that is up to date: nothing to draw again.
    if (text == m_strText && m_bComposed)
        return;
    m_strText = text;
    m_bComposed = 0;
    update();
}

void Czor_CStatic::SetTextStyle(int nSize, const QString& face, ARGB crText, int nAlign)
{
    if (m_fFontSize == static_cast<float>(nSize) && m_strFace == face && m_crText == crText && m_nAlign == nAlign)
        return;  // the style it has
    m_fFontSize = static_cast<float>(nSize);
    m_strFace = face;
    m_crText = crText;
    m_nAlign = nAlign;
    m_bComposed = 0;
    update();
}

void Czor_CStatic::Compose()
{
    if (!m_bComposed)
        m_bLayoutDone = 0;  // the dialog's picture under the label may have changed
    RefreshBackground();
    if (!BeginComposition() || !m_bDraw)
        return;  // without drawing the label shows only the background
    if (m_strText.isEmpty()) {
        if (DrawsFill())
            QPainter(&m_composed).fillRect(m_composed.rect(), ColourFromArgb(m_crFill));
        return;
    }
    const int flags = QtFlags(TextFormatFromAlign(m_nAlign));
    const RectF box{0, 0, static_cast<double>(width() - 1), static_cast<double>(height() - 1)};
    const TextLayoutKey key{m_strText, m_strFace, m_fFontSize, m_nFontStyle, 0, flags, box};
    if (!(key == m_textKey)) {  // a new text, style or size (an empty text stopped above)
        // The text is measured in the layout box; a text larger than the box is drawn
        // centred on the label, over both edges.
        m_font = MakeFont(m_strFace, m_fFontSize, m_nFontStyle);
        const QRectF measured =
            QFontMetricsF(m_font, &m_composed).boundingRect(QRectF(box.x, box.y, box.w, box.h), flags, m_strText);
        m_textBox = TextBox(width(), height(), measured.width(), measured.height());
        m_textKey = key;
    }
    DrawText(m_textBox, flags);
}

void Czor_CStatic::DrawText(const RectF& r, int flags)
{
    QPainter p(&m_composed);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (DrawsFill())
        p.fillRect(m_composed.rect(), ColourFromArgb(m_crFill));
    p.setFont(m_font);
    p.setPen(ColourFromArgb(m_crText));
    p.drawText(QRectF(r.x, r.y, r.w, r.h), flags, m_strText);
}

void Czor_CStatic::focusOutEvent(QFocusEvent*)
{
    m_bComposed = 0;
    update();
}
