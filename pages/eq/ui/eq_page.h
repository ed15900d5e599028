// CWin_EQ: the EQ and crossover page.
// The EQ and crossover page of the selected output channel: the response graph, 31 band
// strips, the crossovers and the limiter. An embedded child of the main window; edits go
// to the main window as WM_PAGE_VALUE (wParam the channel, lParam the item), which pulls the
// value with GetItemValue. The parameter table is the page's model: it keeps no values of
// its own beyond its controls.
#pragma once

#include "controls/graph/ui/scope_widget.h"
#include "controls/ui/combo_box.h"
#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/value_box.h"
#include "device/params/param_map.h"
#include "pages/common/ui/page_dialog.h"
#include "pages/eq/eq_item_values.h"
#include "pages/eq/eq_items.h"
#include "pages/eq/eq_layout.h"

#include <optional>

class CDC;

class CWin_EQ : public CPageDialog {
    Q_OBJECT
public:
    explicit CWin_EQ(QWidget* parent = nullptr);
    ~CWin_EQ() override;

    // Set by the main window before Create, as the background and scale factors are.
    int m_nChannel = 0;

    // Gains saved by the bypass buttons, dB, per channel: a bypass turned on saves the gains
    // of the channel and of the channels linked with it, each in its own row, and turned off
    // gives each of them back its own.
    double m_dGainBackup[OUTPUT_CHANNELS][EQ_BANDS] = {};
    // Which of them a bypass saved and has not given back yet: a linked channel takes back
    // only a gain a bypass saved for it; one without (linked since) follows the copy rule.
    bool m_bGainSaved[OUTPUT_CHANNELS][EQ_BANDS] = {};
    // The factory-reset steps: nothing saved.
    void ClearGainBackups();
    // While the page sends a band's gain that a bypass turned off gives back: the gain a
    // channel linked with the page's channel takes back, when a bypass saved one for it.
    std::optional<u16> OwnLinkedValue(int item, int member) const;

    // The encoded 16-bit value of an item of the current channel.
    int GetItemValue(int item);
    // Shows a value the unit reported for an item of a channel 0..15; other channels'
    // values reach only their curve in the graph.
    void ShowItemValue(int item, int value, int channel);
    // Makes a channel 0..15 the page's channel: reloads its controls and all 16 curves from
    // the parameter table. Other numbers change nothing.
    void SelectChannel(int channel);
    // Re-texts one item in the current language (103..118 have texts).
    void RefreshText(int item);
    // Draws the page's current controls into a composition of the main window.
    void DrawControls(CDC* pDC);
    // Band and EQ bypass toggles from the gains; the graph's "EQ PASS".
    void UpdateBypassButtons();
    // The band's fader and number shown highlighted; 32 highlights none.
    void HighlightBand(int band);
    // Keyboard navigation: the next (+1) or previous (-1) item takes the focus.
    void MoveFocus(int delta);
    // Lays the page out for its size and scale factors (every resize runs it).
    void OnSize();

    // The item of the last edit; keyboard navigation starts there.
    int m_nLastItem = 0;

    // Controls (ids in pages/eq_layout.h).
    CZor_ScopeALL m_graph;
    Czor_CStatic m_lblBand[EQ_BANDS];
    CMy_Edit_0 m_box[3 * EQ_BANDS];  // by item: frequencies, Qs, gains
    CEQ_G_1 m_fader[EQ_BANDS];
    CGDI_Button m_btnBandBypass[EQ_BANDS];
    Czor_CStatic m_lblRow[EQ_ROW_LABELS];
    CGDI_Button m_btnEq[EQ_BUTTONS];  // mode, Reset EQ, EQ bypass
    Czor_CStatic m_lblXover[EQ_XOVER_LABELS];
    CMy_Edit_0 m_boxXover[EQ_XOVER_BOXES];
    CZor_ComboBox m_combo[EQ_COMBOS];

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter never closes the page
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Handlers of the controls' notifications.
    void OnGraphNotify(WPARAM code, LPARAM band);
    // A band's graph setter (frequency, Q or gain of a band of a channel).
    using BandSetter = void (CZor_ScopeALL::*)(double, int, int);
    // The band's marker selected and its value drawn on the graph.
    void ShowBandOnGraph(int band, BandSetter set, double value);
    // The band's frequency or Q box edited (row EQ_ITEM_FREQ or EQ_ITEM_Q).
    void OnBandBoxEdit(int row, BandSetter set, int band);
    void OnGainEdit(int band);
    void OnGainSlider(int band);
    void OnEqButton(LPARAM button);
    void OnBandBypass(int band);
    void OnFilterEdit(int box);
    void OnFilterCombo(int combo);

    // A box took the focus: keyboard navigation goes on from its item; nothing is stored.
    void OnBoxFocus(int item);
    // The item's box shows what the parameter table holds (what it showed before the user
    // typed): Enter on text left as it was is no edit, even where the box shows the table's
    // value only rounded.
    bool BoxShowsTable(int item);
    CMy_Edit_0* BoxOf(int item);

    // The response graph (eq_page_graph.cpp). A marker pressed: keyboard navigation goes on
    // from it and what its items hold is kept for the drag; nothing is stored.
    void OnGraphPick(int marker);
    // Sends an item of a marker the graph changed, valued by GraphItemValue.
    void SendGraphItem(int item);
    double GraphValueOf(int item) const;
    // What the graph holds for an item given the table's value.
    double GraphValueOfTable(int item, u16 value) const;
    GraphPress m_graphPress;
    int m_nGraphPresses = 0;  // presses on the graph: each drag is an edit of its own
    int m_nGraphItem = -1;    // the item SendGraphItem is sending, with its value
    u16 m_nGraphValue = 0;

    void SwitchMode();
    void ResetEq();
    void ToggleEqBypass();
    // A bypass turned on for a band: the gains of the channel's linked channels are saved,
    // each in its row, and the channel's own is marked saved too.
    void SaveLinkedGains(int band);
    // Sends a band's gain that a bypass turned off gives back (the linked channels take
    // back their own); the band's saved gains are given back then.
    void SendRestoredGain(int band);
    int m_nRestoringBand = -1;

    // SendMessage(main window, WM_PAGE_VALUE, m_nChannel, item); m_nLastItem := item.
    void Send(int item);
    int Cur() const { return m_graph.CurrentChannel(); }
    void ShowFaderGain(int band, double gain);
    void SetBandBoxesEditable(bool editable);
    void RefillTypeCombo(CZor_ComboBox& combo);
    void CreateControls(const EqLayout& layout);
    void StyleControls(const EqLayout& layout);
    QWidget* FocusTarget(int item);

    bool m_bCreated = false;
};
