// CZor_ComboBox: the skinned drop-down list. Draws a frame of its skin (normal, or focused
// while the list has the focus) and the shown item's text; a selection by the user posts a
// notification to the parent (lParam = the index).
#pragma once

#include "controls/combo_logic.h"
#include "controls/ui/skinned_control.h"

#include <QComboBox>
#include <QImage>

class CDC;

class CZor_ComboBox : public SkinnedControl<QComboBox, ComboState> {
    Q_OBJECT
public:
    explicit CZor_ComboBox(QWidget* parent = nullptr);

    void SetSkin(CDC* pBackground, UINT nPngId, int nStyle);
    // The item shown, marked in the list too (no selection change is reported).
    void SetCurSel(int nIndex);
    // The item shown; -1 while the box shows nothing.
    int GetCurSel() const { return Selection(); }
    // No item shown and none marked in the list, for a value the list has no item for; the
    // wheel or a key goes on from the first item, and SetCurSel shows one again.
    void ShowNothing();
    bool ShowsNothing() const { return m_bNothing != 0; }
    void ResetContent() { clear(); }
    int AddString(const QString& text);
    int GetCount() const { return count(); }
    // The text of the shown item as last drawn, and where it is drawn.
    const QString& ShownItem() const { return m_strItem; }
    const RECT& TextRect() const { return m_rcText; }
    void SetTextColour(COLORREF crText) { Store(m_crText, crText); }
    // The face and the cell height of the text and the list: the box is laid out again.
    void SetFace(const QString& face)
    {
        m_strFace = face;
        NewLayout();
    }
    void SetFontHeight(int nFontHeight)
    {
        m_nFontHeight = nFontHeight;
        NewLayout();
    }
    // Height of the face and its open list together (0: no limit of its own).
    void SetDropHeight(int nDropHeight) { m_nDropHeight = nDropHeight; }

    void Compose() override;

    void setVisible(bool visible) override;
    // Opens the list; the box shows its focused frame until the list closes.
    void showPopup() override;
    // The font the shown item is drawn in.
    const QFont& ItemFont() const { return m_fontItem; }

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnUserSelection();
    void Invalidate();
    // The drop-down list's font and text colour (the list is made when it first opens).
    void StyleList();
    // Places the open list below the face within the drop height the dialog gave.
    void FitListToDropHeight();

    QImage m_pImage;
    QFont m_fontList;
    QFont m_fontItem;
    bool m_bListOpen = false;
    bool m_bListMade = false;
    QFont m_appliedFont;
};
