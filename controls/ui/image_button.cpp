/*
 * The Qt side of the button works in three parts. The text-style setters and the skin loader mark
 * the layout or the picture stale. Compose then redoes the caption layout when the background
 * refresh calls for it, and draws the strip frame, an optional hover frame and the caption. The
 * mouse, focus and enable handlers feed the button state, and Apply turns the effects that state
 * returns into cursor changes, posted notifications and repaints.
 */
#include "controls/ui/image_button.h"

#include "controls/skins/ui/png_resources.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

CGDI_Button::CGDI_Button(QWidget* parent) : SkinnedControl(parent)
{
    // Mouse tracking delivers moves while no button is held, which hover needs; focus comes only
    // from a click, not from Tab.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void CGDI_Button::Create(QWidget* parent, const RECT& rect, UINT nId, const QString& caption)
{
    m_strCaption = caption;
    SkinnedControl::Create(parent, rect, nId);
}

void CGDI_Button::Invalidate() { update(); }

void CGDI_Button::SetImage(CDC* pBackground, UINT nPngId)
{
    m_pImage = LoadPngResource(nPngId);
    SetImageGeometry(width(), height(), m_pImage.width(), !m_pImage.isNull());
    m_pBackDC = pBackground;
    Invalidate();
}

void CGDI_Button::SetCaption(const QString& caption)
{
    m_strCaption = caption;
    SetWindowText(caption);
}

void CGDI_Button::SetWindowText(const QString& text)
{
    if (text == m_strCaption && m_bComposed)
        return;  // the caption it shows already
    m_strCaption = text;
    m_bComposed = 0;
    Invalidate();
}

void CGDI_Button::SetTextFont(float fSize, const QString& face, ARGB crText, int nAlign)
{
    // The single colour serves for both the normal and the checked caption.
    SetTextStyleEx(fSize, face, crText, nAlign, crText);
}

void CGDI_Button::SetTextStyle(float fSize, const QString& face, ARGB crNormal, ARGB crChecked, int nAlign)
{
    SetTextStyleEx(fSize, face, crNormal, nAlign, crChecked);
}

void CGDI_Button::SetTextStyleEx(float fSize, const QString& face, ARGB crNormal, int nAlign, ARGB crChecked)
{
    // A change to any field marks both the layout and the composed picture stale, so the next
    // Compose lays the caption out again.
    if (m_fFontSize == fSize && m_strFace == face && m_crNormal == crNormal && m_nAlign == nAlign &&
        m_crChecked == crChecked)
        return;  // the style it has: the layout stands
    m_fFontSize = fSize;
    m_strFace = face;
    m_crNormal = crNormal;
    m_nAlign = nAlign;
    m_crChecked = crChecked;
    m_bLayoutDone = 0;
    m_bComposed = 0;
    Invalidate();
}

void CGDI_Button::SetCheckType(signed char type)
{
    ButtonState::SetCheckType(type);
    Invalidate();
}

void CGDI_Button::ToggleCheck()
{
    ButtonState::ToggleCheck();
    Invalidate();
}

void CGDI_Button::Compose()
{
    // Layout, text flags and caption placement are worked out only when RefreshBackground returns
    // true; otherwise the placement last stored in m_rcfText is reused.
    if (RefreshBackground()) {
        Layout(width(), height(), m_pImage.width(), m_pImage.height(), !m_pImage.isNull());
        m_textFlags = Qt::TextDontClip;
        m_textFlags |= (m_nAlign & ALIGN_SINGLE_LINE) ? Qt::TextSingleLine : Qt::TextWordWrap;
        // Right wins over centre and bottom wins over vertical centre; with neither bit set, the
        // text sits left or top. Example: centre, vertical centre and single line give
        // TextDontClip | TextSingleLine | AlignHCenter | AlignVCenter.
        m_textFlags |= (m_nAlign & ALIGN_RIGHT)    ? Qt::AlignRight
                       : (m_nAlign & ALIGN_CENTER) ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
        m_textFlags |= (m_nAlign & ALIGN_BOTTOM)    ? Qt::AlignBottom
                       : (m_nAlign & ALIGN_VCENTER) ? Qt::AlignVCenter
                                                    : Qt::AlignTop;
        const RectF box = CaptionBox();
        // Font and measure are made again only for a caption, style or box they were not
        // made for (a move alone keeps them).
        const TextLayoutKey key{m_strCaption, m_strFace, m_fFontSize, m_nFontStyle, m_nTextHint, m_textFlags, box};
        if (!m_bCaptionMeasured || !(key == m_captionKey)) {
            m_font = MakeFont(m_strFace, m_fFontSize, m_nFontStyle);
            if (m_nTextHint == 1 || m_nTextHint == 2)
                m_font.setStyleStrategy(QFont::NoAntialias);
            // The size is measured with the same flags and box the caption is drawn with, so word
            // wrap breaks the lines the same way in both.
            m_measured = QFontMetricsF(m_font)
                             .boundingRect(QRectF(box.x, box.y, box.w, box.h), m_textFlags, m_strCaption)
                             .size();
            m_captionKey = key;
            m_bCaptionMeasured = true;
        }
        m_rcfText = PlaceCaption(box, m_measured.width(), m_measured.height());
    }
    if (!BeginComposition() || !m_bShow)
        return;  // a hidden button shows only the background
    QPainter p(&m_composed);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const RectF client{0, 0, static_cast<double>(width()), static_cast<double>(height())};
    const int frame = FrameToDraw();
    if (!m_pImage.isNull()) {
        DrawSkinPiece(p, m_pImage, FrameSource(frame, m_pImage.width(), m_pImage.height()), client);
        // The hover frame is drawn over the base frame, so the base frame shows through its
        // transparent pixels; a negative index draws no hover frame.
        const int hover = HoverFrameToDraw();
        if (hover >= 0)
            DrawSkinPiece(p, m_pImage, FrameSource(hover, m_pImage.width(), m_pImage.height()), client);
    } else {
        // A one-pixel outline on whole pixels: right and bottom edges at x + w and y + h.
        p.setRenderHint(QPainter::Antialiasing, false);
        // Width 0 is Qt's cosmetic pen, which is one device pixel wide at any scale.
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m_rcfText.x, m_rcfText.y, m_rcfText.w, m_rcfText.h));
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    const ARGB colour = CaptionColour();
    if (!m_strCaption.isEmpty()) {
        p.setFont(m_font);
        p.setPen(ColourFromArgb(colour));
        p.drawText(QRectF(m_rcfText.x, m_rcfText.y, m_rcfText.w, m_rcfText.h), m_textFlags, m_strCaption);
    }
}

void CGDI_Button::Apply(const ButtonEffect& e)
{
    // When an effect asks for both cursors, the arrow wins because it is set second.
    if (e.handCursor)
        setCursor(Qt::PointingHandCursor);
    if (e.arrowCursor)
        setCursor(Qt::ArrowCursor);
    // The notification is posted, so the parent handles the click after this handler has returned;
    // wParam and lParam both carry the index.
    if (e.notify)
        ControlNotify(this, GetDlgCtrlID(), static_cast<WPARAM>(m_nIndex), m_nIndex, NotifyMode::Post);
    if (e.repaint)
        Invalidate();
}

void CGDI_Button::mouseMoveEvent(QMouseEvent* event)
{
    if (!TakesMouse())
        return;
    const QPoint at = event->position().toPoint();
    Apply(Move(at.x(), at.y(), width(), height()));
}

void CGDI_Button::leaveEvent(QEvent*)
{
    // Hover tracking: leaving the window is a move outside the hover area.
    if (TakesMouse())
        Apply(Move(-1, -1, width(), height()));
}

void CGDI_Button::mousePressEvent(QMouseEvent* event)
{
    if (!TakesMouse() || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    Apply(Press(at.x(), at.y()));
}

// A fast second click arrives as a double-click, and treating it as a press keeps every click
// counted.
void CGDI_Button::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CGDI_Button::mouseReleaseEvent(QMouseEvent* event)
{
    if (!TakesMouse() || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    Apply(Release(at.x(), at.y(), width(), height()));
}

void CGDI_Button::focusOutEvent(QFocusEvent*)
{
    OnKillFocus();
    Invalidate();
}

void CGDI_Button::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Only the button's own enabling counts, as when a dialog disables this button.
        OnEnable(!testAttribute(Qt::WA_ForceDisabled));
        Invalidate();
    }
    // The base handler still runs for every change event, including the enabling one.
    QWidget::changeEvent(event);
}

void CGDI_Button::setVisible(bool visible)
{
    // Qt's visibility changes first; the button state learns of it afterwards.
    QWidget::setVisible(visible);
    ShownChanged(visible);
}
