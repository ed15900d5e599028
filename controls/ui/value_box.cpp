#include "controls/ui/value_box.h"

#include "controls/ui/input_events.h"
#include "text/ui/qt_message_box_host.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

QColor Blend(COLORREF over, COLORREF under, int alpha)
{
    auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha)) / 255; };
    return QColor(mix(RefRed(over), RefRed(under)), mix(RefGreen(over), RefGreen(under)),
                  mix(RefBlue(over), RefBlue(under)));
}

// The embedded edit draws itself only while the user types into it: while it has the focus,
// or while a menu or a box of the link holds the focus for a moment. Otherwise the box under
// it shows the same value in its own picture.
class ValueEdit : public QLineEdit {
public:
    explicit ValueEdit(QWidget* parent) : QLineEdit(parent) {}
    bool aside = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (hasFocus() || aside)
            QLineEdit::paintEvent(event);
    }
};

// The focus leaves the edit only for a moment, to come back to it: for a popup (the edit's
// own menu, a menu of the window) or for a box the link opens on its own while the user types.
bool FocusStepsAside(Qt::FocusReason reason)
{
    if (reason == Qt::PopupFocusReason)
        return true;
    return reason == Qt::ActiveWindowFocusReason && (QApplication::activePopupWidget() || UnaskedBoxShowing());
}

}  // namespace

CMy_Edit_0::CMy_Edit_0(QWidget* parent) : SkinnedControl(parent)
{
    m_font = MakeCellFont(QStringLiteral("Arial"), m_nFontHeight);
}

void CMy_Edit_0::Create(QWidget* parent, const RECT& rect, UINT nId)
{
    SkinnedControl::Create(parent, rect, nId);
    FollowEditable();
}

QLineEdit* CMy_Edit_0::EnsureEdit(Qt::FocusReason reason)
{
    if (m_edit)
        return m_edit;
    // A page holds well over a hundred boxes, and the user types into few of them: each
    // edit is made when it is first needed. It takes the box's place in the focus chain.
    m_edit = new ValueEdit(this);
    m_edit->setObjectName(QStringLiteral("edit_%1").arg(VALUE_BOX_EDIT_ID));
    m_edit->setFrame(false);
    m_edit->setAlignment(Qt::AlignCenter);
    // The box's font before any text: each font the edit takes lays its text out again.
    m_edit->setFont(m_font);
    m_edit->setText(ShownText());
    m_edit->installEventFilter(this);
    for (QObject* filter : m_editFilters)
        m_edit->installEventFilter(filter);
    // Right after the box in the focus chain (a new child would go last). The chain is
    // only rearranged between widgets that take the focus.
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(this, m_edit);
    setFocusPolicy(policy);
    StyleEdit();
    // A child made after its parent was shown is shown by hand.
    m_edit->setVisible(m_bEditShown && isVisible());
    // A box made its edit as it took the focus: the edit takes that focus over with its
    // reason (becoming the proxy would hand it on as a focus of no reason).
    if (hasFocus())
        m_edit->setFocus(reason);
    setFocusProxy(m_edit);
    return m_edit;
}

void CMy_Edit_0::WatchEdit(QObject* filter)
{
    m_editFilters.push_back(filter);
    if (m_edit)
        m_edit->installEventFilter(filter);
}

bool CMy_Edit_0::EditHasFocus() const { return m_edit && m_edit->hasFocus(); }

bool CMy_Edit_0::IsEdit(const QObject* object) const { return m_edit && m_edit == object; }

void CMy_Edit_0::ShowEdit(bool shown)
{
    m_bEditShown = shown;
    if (m_edit)
        m_edit->setVisible(shown);
}

void CMy_Edit_0::focusInEvent(QFocusEvent* event)
{
    // The box has the focus only while it has no edit yet (the edit is its focus proxy
    // afterwards): the focus moves on into the edit, for the same reason.
    const Qt::FocusReason reason = event->reason();
    if (m_edit || !m_bEditShown) {
        // A box whose edit is hidden keeps no focus: Tab goes on past it.
        FollowEditable();
        const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (!(tab && focusNextPrevChild(reason == Qt::TabFocusReason)))
            clearFocus();
        return;
    }
    // The edit decides whether a box that cannot be edited keeps it.
    EnsureEdit(reason);
}

void CMy_Edit_0::StyleEdit()
{
    // Whether it takes input and the place follow at once (clicks and Tab need them), the
    // look when the edit takes the focus.
    FollowEditable();
    if (!m_edit)
        return;  // placed and styled when it is made
    const QRect place(m_rcEdit.left, m_rcEdit.top, RectWidth(m_rcEdit), RectHeight(m_rcEdit));
    if (m_edit->geometry() != place)
        m_edit->setGeometry(place);
    m_bEditStale = true;
    if (m_edit->hasFocus())
        SyncEdit();
}

void CMy_Edit_0::ShowValueInEdit()
{
    if (!m_edit)
        return;  // made with the text it shows
    // Text the user is typing stays until Enter or leaving the box commits it, or Escape
    // cancels it: a value shown meanwhile is stored and drawn, not written over the typing.
    if (HoldsTyping())
        return;
    const QString shown = ShownText();
    if (m_edit->text() != shown)
        m_edit->setText(shown);
}

void CMy_Edit_0::SyncEdit()
{
    if (!m_edit || !m_bEditStale)
        return;
    m_bEditStale = false;
    // The edit shows the same text over the box, on the box's background colour; a box that
    // cannot be edited shows it dimmed like the drawn picture. Only what changed is handed
    // on: every font or palette the edit takes makes it lay its text out again.
    const int focused = m_bFocused ? 1 : 0;
    const QColor base = ColourFromRef(m_crBack[focused]);
    const QColor text = m_bEditable ? ColourFromRef(m_crText) : Blend(m_crBack[focused], m_crText, 0xA0);
    if (!m_bEditStyled || base != m_editBase || text != m_editText) {
        QPalette pal = m_edit->palette();
        pal.setColor(QPalette::Base, base);
        pal.setColor(QPalette::Text, text);
        m_edit->setPalette(pal);
        m_editBase = base;
        m_editText = text;
    }
    if (!m_bEditStyled || !(m_font == m_editFont)) {
        m_edit->setFont(m_font);
        m_editFont = m_font;
    }
    m_bEditStyled = true;
}

void CMy_Edit_0::FollowEditable()
{
    // Tab and clicks pass over a box that cannot be edited, and the edit takes no typing,
    // paste or drop.
    const bool editable = m_bEditable != 0;
    const Qt::FocusPolicy policy = editable ? Qt::StrongFocus : Qt::NoFocus;
    if (!m_edit) {
        // The box stands for its edit in the focus chain until the edit is made.
        if (focusPolicy() != policy)
            setFocusPolicy(policy);
        return;
    }
    if (m_edit->isReadOnly() == editable)
        m_edit->setReadOnly(!editable);
    if (m_edit->focusPolicy() != policy)
        m_edit->setFocusPolicy(policy);
}

bool CMy_Edit_0::RefuseInput(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The dialog's own focus, or the focus coming back to the window, is a focus the box
        // had: it commits on leaving. The user's Tab or click (arriving before the box was
        // repainted after the lock) goes past it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return false;
        FollowEditable();
        const bool passed = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
                            focusNextPrevChild(reason == Qt::TabFocusReason);
        if (!passed)
            m_edit->clearFocus();
        return true;
    }
    case QEvent::KeyPress:
        event->ignore();  // on to the dialog, never into the edit
        return true;
    default:
        return IsPointerOrTextInput(event->type());
    }
}

void CMy_Edit_0::SetTextStyle(int nHeight, const QString& face, COLORREF crText)
{
    const QFont font = MakeCellFont(face, nHeight);
    const RECT edit = EditRectForFont(width(), height(), nHeight);
    if (m_crText == crText && m_nFontHeight == nHeight && m_font == font && m_rcEdit == edit)
        return;  // the style it has: nothing to draw again
    m_crText = crText;
    m_nFontHeight = nHeight;
    m_font = font;
    m_rcEdit = edit;
    StyleEdit();
    m_bLayoutDone = 0;
    m_bComposed = 0;
    update();
}

void CMy_Edit_0::SetValue(double x)
{
    const int raw = DisplayToRaw(x, QString());
    // The value the box shows already, picture and edit: nothing to draw again.
    if (raw == m_nValue && m_bComposed && (!m_edit || m_edit->text() == ShownText()))
        return;
    m_nValue = raw;
    m_bComposed = 0;
    // The edit shows the new value at once; the picture is drawn when it is next shown or
    // read, so a box given its value, style and place one after the other draws once.
    ClampValue();
    ShowValueInEdit();
    update();
}

int CMy_Edit_0::ReadTyped() const { return ParseTyped(m_edit ? m_edit->text() : ShownText()); }

void CMy_Edit_0::NotifyParent()
{
    ControlNotify(this, GetDlgCtrlID(), static_cast<WPARAM>(m_nIndex), m_nValue, NotifyMode::Send);
}

void CMy_Edit_0::Compose()
{
    RefreshBackground();
    if (m_bComposed)
        return;
    ClampValue();
    StyleEdit();
    if (!BeginComposition())
        return;
    const int focused = m_bFocused ? 1 : 0;
    QPainter p(&m_composed);
    // The frame: the box's outermost pixel all round, at any device-pixel ratio.
    const QRect box(0, 0, width(), height());
    p.fillRect(box, ColourFromRef(m_crBorder));
    if (box.width() > 2 && box.height() > 2)
        p.fillRect(box.adjusted(1, 1, -1, -1), ColourFromRef(m_crBack[focused]));
    ShowValueInEdit();
    if (!m_strFormat.isEmpty()) {
        const QString text = FormatValue(m_nValue);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(m_font);
        p.setPen(ColourFromRef(m_crText));
        p.drawText(QRect(m_rcEdit.left, m_rcEdit.top, RectWidth(m_rcEdit), RectHeight(m_rcEdit)),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip | Qt::TextExpandTabs, text);
    }
    if (!m_bEditable) {
        QColor veil = ColourFromRef(m_crBack[focused]);
        veil.setAlpha(0xA0);
        p.fillRect(box, veil);
    }
}

void CMy_Edit_0::resizeEvent(QResizeEvent* event)
{
    SkinnedControl::resizeEvent(event);
    // A box made on a window not yet shown hears of its first size only when it is shown,
    // after the dialog gave it its text style at that size: the styled place stays.
    if (!(m_rcEdit == EditRectForFont(width(), height(), m_nFontHeight)))
        m_rcEdit = EditRectForSize(width(), height());
    StyleEdit();
}

void CMy_Edit_0::mousePressEvent(QMouseEvent*)
{
    m_bComposed = 0;
    update();
    if (m_bEditable)
        EnsureEdit()->setFocus(Qt::MouseFocusReason);
}

void CMy_Edit_0::mouseReleaseEvent(QMouseEvent*)
{
    m_bComposed = 0;
    update();
}

void CMy_Edit_0::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (!m_bEditable || delta == 0)
        return;
    CommitInput(Clamp(InputBase() + (delta > 0 ? 1 : -1)));
    m_bComposed = 0;
    update();
    event->accept();
}

bool CMy_Edit_0::HandleKey(int key)
{
    int step;
    switch (key) {
    case Qt::Key_Up:
        step = 1;
        break;
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        step = 0;
        break;
    case Qt::Key_Escape:
        if (!Typed())
            return false;  // nothing to cancel: on to the window
        CancelTyping();
        return true;
    default:
        return false;
    }
    if (step == 0 && !Typed())
        return true;  // Enter on the value as shown commits nothing
    CommitInput(Clamp(InputBase() + step));
    return true;
}

bool CMy_Edit_0::Typed() const { return m_edit && m_edit->isModified(); }

bool CMy_Edit_0::HoldsTyping() const { return m_bFocused && Typed(); }

void CMy_Edit_0::CancelTyping()
{
    m_edit->setModified(false);
    ShowValueInEdit();
    m_bComposed = 0;
    update();
}

int CMy_Edit_0::InputBase() const { return Typed() ? ReadTyped() : m_nValue; }

void CMy_Edit_0::CommitInput(int raw)
{
    // A step against the end of the range, or Enter on the value as shown, is no change: the
    // value the page stores may hold more than the box shows (a Q between two grid steps, a
    // high-pass below the box's minimum), and reporting it would write the box's version.
    const bool changed = raw != m_nValue || Typed();
    m_nValue = raw;
    if (m_edit)
        m_edit->setModified(false);
    m_bComposed = 0;
    if (changed)
        NotifyParent();
    Compose();
    update();
}

void CMy_Edit_0::OnFocusGained()
{
    // Taking the focus is no edit: the box shows its value and reports nothing, since what it
    // shows may differ from what the page stores (a value between two steps of its grid, or
    // outside its range). Back from a menu or a box of the link, what was typed is still the
    // user's.
    m_bFocused = 1;
    if (m_edit && !m_bAside)
        m_edit->setModified(false);
    EndStepAside();
    ShowValueInEdit();
    m_bComposed = 0;
    update();
    if (onFocusTaken)
        onFocusTaken();
}

void CMy_Edit_0::OnFocusLost()
{
    EndStepAside();
    // Only text the user typed is committed.
    const int v = Typed() ? ReadTyped() : m_nValue;
    if (m_edit)
        m_edit->setModified(false);
    m_bFocused = 0;
    m_bComposed = 0;
    update();
    if (v != m_nValue) {
        m_nValue = v;
        NotifyParent();
    }
}

void CMy_Edit_0::StepAside()
{
    m_bAside = true;
    static_cast<ValueEdit*>(m_edit)->aside = true;
    // Should the focus come back to the window on another control (this box was hidden
    // meanwhile), the user has left the box.
    if (!m_asideWatch)
        m_asideWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (m_bAside && now && now != m_edit && now->window() == window())
                OnFocusLost();
        });
}

void CMy_Edit_0::EndStepAside()
{
    if (!m_bAside)
        return;
    m_bAside = false;
    static_cast<ValueEdit*>(m_edit)->aside = false;
    disconnect(m_asideWatch);
    m_asideWatch = {};
    m_edit->update();
}

bool CMy_Edit_0::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        SyncEdit();  // the look it is about to show
    if (!m_bEditable && RefuseInput(event))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress:
        return HandleKey(static_cast<QKeyEvent*>(event)->key());
    case QEvent::FocusIn:
        OnFocusGained();
        m_edit->update();  // it draws itself from now on
        break;
    case QEvent::FocusOut:
        // Leaving a focus the box refused commits nothing.
        if (m_bFocused && FocusStepsAside(static_cast<QFocusEvent*>(event)->reason()))
            StepAside();
        else if (m_bFocused)
            OnFocusLost();
        m_edit->update();  // the box's picture shows through again, or the typing stays
        break;
    case QEvent::Wheel:
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
