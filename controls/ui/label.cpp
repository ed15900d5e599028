#include "controls/ui/label.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

int QtFlags(const TextFormat& f)
{
    int flags = Qt::TextDontClip;
    flags |= f.horizontal == TextAlign::Far ? Qt::AlignRight
             : f.horizontal == TextAlign::Centre ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    flags |= f.vertical == TextAlign::Far ? Qt::AlignBottom
             : f.vertical == TextAlign::Centre ? Qt::AlignVCenter
                                               : Qt::AlignTop;
    flags |= f.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return flags;
}

}  // namespace

Czor_CStatic::Czor_CStatic(QWidget* parent) : SkinnedControl(parent) {}

void Czor_CStatic::SetText(const QString& text)
{
    m_strText = text;
    m_bComposed = 0;
    Compose();
    update();
}

void Czor_CStatic::SetWindowText(const QString& text)
{
    m_strText = text;
    m_bComposed = 0;
    update();
}

void Czor_CStatic::SetTextStyle(int nSize, const QString& face, ARGB crText, int nAlign)
{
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
    QPainter p(&m_composed);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (DrawsFill())
        p.fillRect(m_composed.rect(), ColourFromArgb(m_crFill));
    if (m_strText.isEmpty())
        return;
    const QFont font = MakeFont(m_strFace, m_fFontSize, m_nFontStyle);
    const int flags = QtFlags(TextFormatFromAlign(m_nAlign));
    const QRectF box(0, 0, width() - 1, height() - 1);
    const QRectF measured = QFontMetricsF(font).boundingRect(box, flags, m_strText);
    const RectF r = TextBox(width(), height(), measured.width(), measured.height());
    p.setFont(font);
    p.setPen(ColourFromArgb(m_crText));
    p.drawText(QRectF(r.x, r.y, r.w, r.h), flags, m_strText);
}

void Czor_CStatic::focusOutEvent(QFocusEvent*)
{
    m_bComposed = 0;
    update();
}
