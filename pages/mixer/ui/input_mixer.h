// CRoute: the input mixer.
// The input mixer: how much of each input reaches every output, for the current main
// source. Modal; one cell per output column and input row, each with a value box, an on/off
// toggle and a fader, every edit written to the cell's parameter at once.
#pragma once

#include "controls/control_types.h"
#include "controls/ui/fader.h"
#include "controls/ui/image_button.h"
#include "controls/ui/label.h"
#include "controls/ui/mem_dc.h"
#include "controls/ui/value_box.h"
#include "pages/mixer/mixer_table.h"
#include "platform/ui/dialog.h"

#include <cstdint>

// Control ids (the message numbers of their notifications); a cell's three controls carry
// the cell index column * 16 + row.
inline constexpr UINT IDC_MIX_BOX = 8024;
inline constexpr UINT IDC_MIX_SWITCH = 9024;
inline constexpr UINT IDC_MIX_FADER = 10024;
inline constexpr UINT IDC_MIX_PAGE = 8624;
inline constexpr UINT IDC_MIX_ROW_LABEL = 11024;     // + row
inline constexpr UINT IDC_MIX_COLUMN_LABEL = 11040;  // + column

// 1 while a mixer is open; only the mixer that set it clears it.
extern int g_bRouteOpen;

class CRoute : public CDialog {
    Q_OBJECT
public:
    // Reads the main source and builds the cell table for it.
    explicit CRoute(QWidget* parent = nullptr);
    ~CRoute() override;

    CMemDcClass m_bkDC;
    RECT m_rcDesign;
    int m_nCols = MIX_COLUMNS;
    int m_nRows = 14;  // rows shown: the opener sets 2 or 12 by the main source
    int m_nFirstCol = 0;
    int m_nFirstRow = 0;
    std::uint16_t m_wCellParam[MIX_CELLS];
    CMy_Edit_0 m_box[MIX_CELLS];
    CGDI_Button m_btnSwitch[MIX_CELLS];
    CEQ_G_1 m_fader[MIX_CELLS];
    int m_bPageVisible[2] = {0, 0};
    CGDI_Button m_btnPage[2];
    Czor_CStatic m_label[32];  // 0..15 input rows, 16..31 output columns

    // The rows laid out: the first page (from m_nFirstRow) or the last twelve rows.
    void ShowFirstPage();
    void ShowSecondPage();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* event) override;

private:
    void OnSize();
    // The first size and place: on the screen of the main window, whole.
    void PlaceOnScreen();
    void BuildBackground(int w, int h, bool plates);
    void OnCellEdit(int cell);
    void OnCellSwitch(int cell);
    void OnCellKnob(int cell);
    // The cell's parameter, or -1 for a cell that edits nothing.
    int CellParam(int cell) const;
    // Stores an edit of the cell; false when the table holds that value already.
    bool StoreCell(int cell, std::uint16_t value);
    void ShowCellLevel(int cell, int level);
    int DesignHeight() const;

    int m_nSource = 0;  // the main source the cell table was built for
    bool m_bCreated = false;
    bool m_bOwnsOpenFlag = false;
    bool m_bSecondPage = false;
};
