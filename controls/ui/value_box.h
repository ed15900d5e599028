// CMy_Edit_0: the numeric field. Shows a raw value through its display type in a framed
// box with an embedded edit to type into; the wheel and the arrow keys step the value,
// Enter and leaving the field commit what was typed, Escape cancels it. While the user types,
// a value shown or a layout pass changes the stored value and the picture, never the typed
// text; a menu or a box the link opens on its own takes the focus only for a moment, and the
// typing waits for it to come back. Every change the user makes is sent to the parent (lParam = the raw value); taking
// the focus, or Enter and a step that leave an untyped value as it is, send nothing.
#pragma once

#include "controls/ui/skinned_control.h"
#include "controls/value_box_logic.h"

#include <QFont>

#include <functional>
#include <vector>

class QLineEdit;

// The box draws its own background: it leaves m_pBackDC null, so its background buffer is
// a plain client-sized picture that the box fills.
class CMy_Edit_0 : public SkinnedControl<QWidget, ValueBoxState> {
    Q_OBJECT
public:
    explicit CMy_Edit_0(QWidget* parent = nullptr);

    // Places the box on a dialog (as every skinned control) with its embedded edit.
    void Create(QWidget* parent, const RECT& rect, UINT nId);

    void SetTextStyle(int nHeight, const QString& face, COLORREF crText);
    int FontHeight() const { return m_nFontHeight; }
    // The value from a shown value (milliseconds for the delay types): the edit shows it at
    // once (unless the user is typing into it), the picture when it is next painted or read.
    void SetValue(double x);
    // The typed text of the embedded edit, converted.
    int ReadTyped() const;
    void NotifyParent();

    using ValueBoxState::Clamp;
    using ValueBoxState::DisplayToRaw;
    using ValueBoxState::GetValue;
    using ValueBoxState::ShownText;
    // The raw value as stored, not clamped to the range.
    int RawValue() const { return m_nValue; }
    void SetRawValue(int nValue) { Store(m_nValue, nValue); }
    // Clamps the stored value to the range.
    void ClampToRange() { Store(m_nValue, Clamp(m_nValue)); }
    void SetRange(int nMin, int nMax)
    {
        Store(m_nMin, nMin);
        Store(m_nMax, nMax);
    }
    void SetDivisor(int nDivisor) { Store(m_nDivisor, nDivisor); }
    int DisplayType() const { return m_nDisplayType; }
    void SetDisplayType(int nDisplayType) { Store(m_nDisplayType, nDisplayType); }
    void SetFormat(const QString& format) { Store(m_strFormat, format); }
    // The background without and with the focus, and the frame.
    void SetBackColour(COLORREF crBack) { Store(m_crBack[0], crBack); }
    void SetFocusBackColour(COLORREF crBack) { Store(m_crBack[1], crBack); }
    void SetBorderColour(COLORREF crBorder) { Store(m_crBorder, crBorder); }
    // A box that cannot be edited is drawn dimmed and takes no input (from its next paint).
    int Editable() const { return m_bEditable; }
    void SetEditable(bool editable) { Store(m_bEditable, editable ? 1 : 0); }

    void Compose() override;
    // The embedded edit. It is made when the box first takes the focus or is clicked (or
    // here, on demand): until then the box stands in its place in the focus chain, and its
    // picture shows the value.
    QLineEdit* Edit() const { return const_cast<CMy_Edit_0*>(this)->EnsureEdit(); }
    bool HasEdit() const { return m_edit != nullptr; }
    // The edit's events pass through this filter too (after the box's own), from the moment
    // the edit is made.
    void WatchEdit(QObject* filter);
    bool EditHasFocus() const;
    // True for the box's edit (a box without one has none).
    bool IsEdit(const QObject* object) const;
    // Shows or hides the edit (a hidden edit takes no focus from the window system).
    void ShowEdit(bool shown);
    // The font of the value, in the picture and in the edit.
    const QFont& Font() const { return m_font; }

    // Called when the box takes the focus, however it came (click, keys, the window becoming
    // active again), so that a page can follow where the user is. Not an edit.
    std::function<void()> onFocusTaken;

protected:
    void resizeEvent(QResizeEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Up, Down and Enter, for the box and its edit; true when consumed.
    bool HandleKey(int key);
    // The edit takes the focus and input only while the box can be edited.
    void FollowEditable();
    // While the box cannot be edited: true for the edit's events it swallows.
    bool RefuseInput(QEvent* event);
    void OnFocusGained();
    void OnFocusLost();
    // The focus went to a menu or a box of the link, and comes back: what was typed stays,
    // uncommitted and on screen.
    void StepAside();
    void EndStepAside();
    bool m_bAside = false;
    QMetaObject::Connection m_asideWatch;
    // True while the edit holds text the user typed since it last showed the value.
    bool Typed() const;
    // True while the user is typing: the edit has the focus and holds typed text.
    bool HoldsTyping() const;
    // Escape: the edit shows the value again, and nothing is committed.
    void CancelTyping();
    // Where a step starts: the typed value, or the box's own value when nothing was typed.
    int InputBase() const;
    // Ends a step or an Enter with the raw value it gave: the parent hears of it when the
    // value changed or the user typed it; the edit shows the value again.
    void CommitInput(int raw);
    void StyleEdit();
    // The edit's text follows the value (empty without a format).
    void ShowValueInEdit();
    // Hands the edit the font and colours it is behind on. It takes them only while it has
    // the focus, the only time it draws itself: each one makes it lay its text out again.
    void SyncEdit();
    bool m_bEditStale = true;
    QLineEdit* EnsureEdit(Qt::FocusReason reason = Qt::OtherFocusReason);

    QFont m_font;
    QLineEdit* m_edit = nullptr;
    std::vector<QObject*> m_editFilters;
    bool m_bEditShown = true;
    // What the edit was last given (StyleEdit hands on only changes).
    bool m_bEditStyled = false;
    QColor m_editBase;
    QColor m_editText;
    QFont m_editFont;
};
