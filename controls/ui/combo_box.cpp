#include "controls/ui/combo_box.h"

#include "controls/ui/mem_dc.h"
#include "controls/skins/ui/png_resources.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

CZor_ComboBox::CZor_ComboBox(QWidget* parent) : QComboBox(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_fontList = MakeCellFont(m_strFace, 14);
    setFont(m_fontList);
    // A choice of the user (mouse or keys) is the selection change the parent hears of.
    connect(this, &QComboBox::activated, this, [this](int) { OnUserSelection(); });
}

void CZor_ComboBox::Create(QWidget* parent, const RECT& rect, UINT nId)
{
    setParent(parent);
    setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    SetDlgCtrlID(nId);
    show();
}

void CZor_ComboBox::Invalidate() { update(); }

void CZor_ComboBox::SetSkin(CDC* pBackground, UINT nPngId, int nStyle)
{
    m_pImage = LoadPngResource(nPngId);
    m_pBackDC = pBackground;
    m_nStyle = nStyle;
    m_bSkinned = 1;
    m_bLayoutDone = 0;
    m_bComposed = 0;
    Invalidate();
}

void CZor_ComboBox::SetCurSel(int nIndex)
{
    ComboState::SetCurSel(nIndex, count());
    Invalidate();
}

int CZor_ComboBox::AddString(const QString& text)
{
    addItem(text);
    return count() - 1;
}

void CZor_ComboBox::OnUserSelection()
{
    OnSelChange(currentIndex());
    Invalidate();
    ControlNotify(this, GetDlgCtrlID(), static_cast<WPARAM>(m_nIndex), m_nIndex, NotifyMode::Post);
}

void CZor_ComboBox::Compose()
{
    if (m_bSkinned <= 0)
        return;
    if (!m_bLayoutDone || m_background.size() != size()) {
        m_background = CopyBackground(m_pBackDC, this);
        Layout(width());
        m_fontList = MakeCellFont(m_strFace, m_nFontHeight);
        m_fontItem = m_fontList;
        setFont(m_fontList);
        QPalette pal = view()->palette();
        pal.setColor(QPalette::Text, ColourFromRef(m_crListText));
        view()->setPalette(pal);
        m_bComposed = 0;
    }
    if (m_bComposed)
        return;
    m_bComposed = 1;
    if (m_background.isNull()) {
        m_composed = QImage();
        return;
    }
    if (!m_bShow) {
        m_composed = CopyBackground(m_pBackDC, this);
        return;
    }
    m_composed = m_background.copy();
    QPainter p(&m_composed);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawSkinPiece(p, m_pImage, FrameSource(), FrameDest());
    const int shown = ShownIndex(count());
    m_strItem = count() > 0 ? itemText(shown) : QString();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(m_fontItem);
    p.setPen(ColourFromRef(m_crText));
    p.drawText(QRect(m_rcText.left, m_rcText.top, RectWidth(m_rcText), RectHeight(m_rcText)),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_strItem);
}

void CZor_ComboBox::PaintTo(CDC* pDest)
{
    Compose();
    PaintBufferTo(pDest, m_composed, this);
}

void CZor_ComboBox::paintEvent(QPaintEvent*)
{
    Compose();
    if (m_bSkinned > 0 && !m_composed.isNull())
        QPainter(this).drawImage(0, 0, m_composed);
}

void CZor_ComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    m_bLayoutDone = 0;
    m_bComposed = 0;
    Invalidate();
}

void CZor_ComboBox::moveEvent(QMoveEvent* event)
{
    // A move changes the part of the background under the box.
    QComboBox::moveEvent(event);
    m_bLayoutDone = 0;
    m_bComposed = 0;
}

void CZor_ComboBox::mousePressEvent(QMouseEvent* event)
{
    if (!AcceptsClicks())
        return;  // swallowed: the list does not open
    QComboBox::mousePressEvent(event);
}

void CZor_ComboBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!AcceptsClicks())
        return;
    QComboBox::mouseDoubleClickEvent(event);
}

void CZor_ComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    m_bFocused = 1;
    m_bComposed = 0;
    Invalidate();
}

void CZor_ComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    m_bFocused = 0;
    m_bComposed = 0;
    Invalidate();
}

void CZor_ComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_bEnable = testAttribute(Qt::WA_ForceDisabled) ? 0 : 1;
        if (m_bSkinned) {
            m_bComposed = 0;
            Invalidate();
        }
    }
    QComboBox::changeEvent(event);
}

void CZor_ComboBox::setVisible(bool visible)
{
    QComboBox::setVisible(visible);
    m_bShow = visible ? 1 : 0;
    if (m_bSkinned) {
        m_bComposed = 0;
        Invalidate();
    }
}
