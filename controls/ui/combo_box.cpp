#include "controls/ui/combo_box.h"

#include "controls/skins/ui/png_resources.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

CZor_ComboBox::CZor_ComboBox(QWidget* parent) : SkinnedControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_fontList = MakeCellFont(m_strFace, 14);
    // A choice of the user (mouse or keys) is the selection change the parent hears of.
    connect(this, &QComboBox::activated, this, [this](int) { OnUserSelection(); });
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
    // The list marks the item shown, so the keys and the open list go on from it.
    if (m_nCurSel >= 0 && m_nCurSel < count())
        setCurrentIndex(m_nCurSel);
    Invalidate();
}

void CZor_ComboBox::ShowNothing()
{
    ComboState::ShowNothing();
    setCurrentIndex(-1);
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
    if (RefreshBackground()) {
        Layout(width());
        m_fontList = MakeCellFont(m_strFace, m_nFontHeight);
        m_fontItem = m_fontList;
        if (m_bListMade)
            StyleList();
    }
    if (!BeginComposition())
        return;
    if (!m_bShow) {
        // Hidden: the part of the dialog's picture under the box as it is now.
        m_composed = CopyBackground(m_pBackDC, this);
        return;
    }
    QPainter p(&m_composed);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawSkinPiece(p, m_pImage, FrameSource(), FrameDest());
    const int shown = ShownIndex(count());
    m_strItem = count() > 0 && shown >= 0 ? itemText(shown) : QString();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(m_fontItem);
    p.setPen(ColourFromRef(m_crText));
    p.drawText(QRect(m_rcText.left, m_rcText.top, RectWidth(m_rcText), RectHeight(m_rcText)),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_strItem);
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
    SetFocused(true);
}

void CZor_ComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (m_bListOpen)
        return;  // the box's own list took the keyboard focus; its closing decides
    SetFocused(false);
}

void CZor_ComboBox::StyleList()
{
    // The box draws its own face: its font serves only the list, and a font the box has
    // already is not handed on again (each one makes the list window and lays it out).
    if (!(m_fontList == m_appliedFont)) {
        setFont(m_fontList);
        m_appliedFont = m_fontList;
    }
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Text, ColourFromRef(m_crListText));
    view()->setPalette(pal);
}

void CZor_ComboBox::showPopup()
{
    // The list window is made when it first opens: its closing ends the focus the box keeps
    // while the list is open.
    if (!m_bListMade) {
        m_bListMade = true;
        view()->window()->installEventFilter(this);
        StyleList();
    }
    m_bListOpen = true;
    QComboBox::showPopup();
    FitListToDropHeight();
    m_bListOpen = view()->window()->isVisible();
}

void CZor_ComboBox::FitListToDropHeight()
{
    QWidget* list = view()->window();
    if (m_nDropHeight <= 0 || !list->isVisible())
        return;
    // The list drops below the face, as high as the drop height leaves, or above the face
    // where the screen ends first.
    const int frame = list->height() - view()->height();
    const int rows = ListRows(height() + frame, view()->sizeHintForRow(0), count());
    const int listHeight = std::min(list->height(), frame + rows * std::max(1, view()->sizeHintForRow(0)));
    QRect g(mapToGlobal(QPoint(0, height())), QSize(std::max(list->width(), width()), listHeight));
    if (const QScreen* s = screen(); s && g.bottom() > s->availableGeometry().bottom())
        g.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    list->setGeometry(g);
    view()->scrollTo(view()->currentIndex());
}

bool CZor_ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bListOpen && event->type() == QEvent::Hide && watched == view()->window()) {
        // The list closed, however it closed: the frame follows where the focus is now.
        m_bListOpen = false;
        SetFocused(hasFocus());
    }
    return SkinnedControl::eventFilter(watched, event);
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
    ShownChanged(visible);
}
