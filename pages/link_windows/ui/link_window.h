// CLinkWindow: what the link-group windows (CWinDelay, CWinHL) share: the background
// picture, the title, Reset Link, the layout pass that creates the strips' controls once
// and places them afterwards, painting, opening, the strips' messages and passing an edit
// on to the channels that share a letter with it.
//
// A window is laid out for its design client size and opens at it, or, on a screen whose
// free area does not hold that, at the largest size of the design's aspect that it holds;
// every rectangle and font follows the client size. It opens centred over the main window,
// whole on that window's screen.
#pragma once

#include "controls/design_scale.h"
#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/mem_dc.h"
#include "pages/common/ui/place_control.h"
#include "pages/link_windows/link_window_layout.h"
#include "pages/link_windows/linked_change.h"
#include "platform/ui/dialog.h"

#include <QImage>

#include <cstdint>
#include <string>

class CLinkWindow : public CDialog {
    Q_OBJECT
public:
    CLinkWindow(LinkWindowKind kind, QWidget* parent);
    ~CLinkWindow() override;

    CMemDcClass m_bkDC;  // background picture; every control draws over it
    // Written by the main window before Create and before the window is shown.
    std::string m_strTitle;
    CGDI_Button m_btnResetLink;

    // Applies the change of channel ch's field (a slot of g_ChannelParamMap) to the
    // channels that share a pressed letter with it. A caller that stores the edit itself
    // calls NoteParamBeforeEdit for the parameter just before storing it, so that exactly
    // that edit is passed on.
    void PropagateToLinkedChannels(int channel, int slot);
    // Items 0..15 belong to the channels' first value, 16..31 to their second; 0 for any
    // other item.
    virtual std::uint16_t GetItemValue(int item) = 0;
    virtual void ShowItemValue(int item, int value) = 0;
    // WM_REFRESH_TEXT.
    virtual LRESULT OnRefreshText(WPARAM wParam, LPARAM lParam) = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool event(QEvent* event) override;

    // During the layout pass: creates the control at the design rectangle (scaled to the
    // client, and parked when the strip does not show it) on the first pass, places it there
    // on later ones; true when it was created.
    template <class Control>
    bool Put(Control& control, const RECT& design, UINT id, bool shown = true)
    {
        const RECT r = ScaleDesignRect(design, m_scale);
        return CreateOrPlace(control, this, shown ? r : ParkedRect(r), id, m_bCreating);
    }
    // The factors of the layout pass: x by client width / 878, y by height / 688, fonts by
    // the smaller.
    const DesignScale& Scale() const { return m_scale; }
    CDC* BackDC() { return &m_bkDC.m_dc; }
    // Stores an item's value into its parameter and tells the main window. False when the
    // value was the table's already: there is nothing to pass on to the linked channels.
    bool StoreItem(int item);
    // The same with the value to store given.
    bool StoreValue(int item, std::uint16_t value);
    // The same for a knob's report, then passes the change of the channel's field on.
    void StoreKnobItem(const CEQ_G_1& knob, int item, int channel, int slot);

    // What each window adds: the parameter an item shows, its strips' controls laid out with
    // Put and painted, the values it asks to be shown when it opens, letter button k (0..5)
    // of a channel, and the link flags Reset Link clears (and with them what the letters
    // kept for their followers, ForgetLinkedReach).
    virtual int ItemParam(int item) const = 0;
    virtual void LayOutStrips() = 0;
    virtual void PaintStrips(CDC* dc) = 0;
    virtual void PostShownValues() = 0;
    virtual CGDI_Button& LetterButton(int channel, int k) = 0;
    virtual void ClearLinkFlags() = 0;
    // The strips' notifications (wParam the control's index).
    virtual void OnKnob(int index) = 0;
    virtual void OnBox(int index) = 0;
    virtual void OnButton(int index) = 0;

private:
    void OnSize();
    // The first size on the screen of the main window, or a size that screen holds again.
    void FitToScreen();
    // WM_SHOW_PARAM: the item showing the parameter shows the value.
    void OnShowParam(int param, int value);
    void OnResetLink();
    LinkLetters Letters();

    LinkWindowKind m_kind;
    // Bitmap 202 as loaded, stretched over the client at the screen's ratio by every layout
    // pass.
    QImage m_picture;
    DesignScale m_scale;
    bool m_bLaidOut = false;
    bool m_bCreating = false;
};
