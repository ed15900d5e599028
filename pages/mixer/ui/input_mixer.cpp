// CRoute: the input mixer.
#include "pages/mixer/ui/input_mixer.h"

#include "controls/design_scale.h"
#include "controls/skins/skin_manifest.h"
#include "controls/skins/ui/png_resources.h"
#include "controls/ui/control_support.h"
#include "controls/ui/window_placement.h"
#include "device/params/param_map.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"
#include "pages/common/page_colours.h"
#include "pages/common/page_faces.h"
#include "pages/common/ui/box_shows.h"
#include "pages/common/ui/place_control.h"
#include "pages/common/value_encodings.h"
#include "pages/mixer/mixer_layout.h"
#include "platform/message_index.h"
#include "platform/messages.h"
#include "text/lang_text.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

int g_bRouteOpen = 0;

namespace {

constexpr int kFaderStyle = 17;
constexpr COLORREF kBackColour = 0x444444;
constexpr int kCentred = 0x25;

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

void DrawScaled(QPainter& p, const QImage& image, int x, int y, double sx, double sy)
{
    if (image.isNull())
        return;
    p.drawImage(QRectF(x * sx, y * sy, image.width() * sx, image.height() * sy), image);
}

}  // namespace

CRoute::CRoute(QWidget* parent) : CDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_rcDesign = RECT{0, 0, MIX_DESIGN_WIDTH, 0};
    m_nSource = g_Param[PARAM_MAIN_SOURCE].value.load();
    BuildMixCellTable(m_nSource, m_wCellParam);
}

CRoute::~CRoute()
{
    if (m_bOwnsOpenFlag)
        g_bRouteOpen = 0;
}

int CRoute::DesignHeight() const { return MixDesignHeight(m_nRows, m_nFirstRow); }

BOOL CRoute::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A second mixer closes itself at once and leaves the flag to the one that is open.
    if (g_bRouteOpen == 1)
        PostMessage(GetSafeHwnd(), WM_CLOSE, 0, 0);
    else
        m_bOwnsOpenFlag = true;
    g_bRouteOpen = 1;
    SetWindowText(MixTitle(CurrentLanguage()));

    m_rcDesign.bottom = DesignHeight();
    if (MixNeedsPages(m_nRows, m_nFirstRow))
        m_bPageVisible[0] = m_bPageVisible[1] = 1;
    BuildBackground(m_rcDesign.right, m_rcDesign.bottom, false);

    resize(m_rcDesign.right, m_rcDesign.bottom);
    PlaceOnScreen();
    // The window itself holds the focus when it opens: a value box that took it would
    // report its value as an edit.
    setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CRoute::PlaceOnScreen()
{
    // The design size, or as much of it as the screen of the main window holds, centred there.
    const ClientSize first = FirstClientSize(*this, m_rcDesign.right, m_rcDesign.bottom);
    if (first.width != width() || first.height != height()) {
        // The controls are made at the design size (their skins are cut into frames at that
        // size), then follow the window down.
        OnSize();
        resize(first.width, first.height);
    }
    const QRect area = OwnerFreeArea(*this);
    if (!area.isEmpty())
        CentreInFreeArea(*this, area.center());
}

int CRoute::CellParam(int cell) const
{
    if (cell < 0 || cell >= MIX_CELLS)
        return -1;
    const std::uint16_t p = m_wCellParam[cell];
    if (p == MIX_NO_PARAM || p >= PARAM_COUNT)
        return -1;
    return p;
}

void CRoute::BuildBackground(int w, int h, bool plates)
{
    const double sx = static_cast<double>(w) / m_rcDesign.right;
    const double sy = static_cast<double>(h) / m_rcDesign.bottom;
    // At the screen's device-pixel ratio, the bitmaps stretched to it.
    QImage picture = NewPicture(std::max(1, w), std::max(1, h), RatioOf(this), ColourFromRef(kBackColour));
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int shownRows = std::min(m_nRows, MIX_MAX_SHOWN_ROWS);
    if (plates) {
        const QImage column = LoadBitmapResource(IDB_MIX_COLUMN_PLATE);
        for (int c = 0; c < m_nCols; ++c) {
            const MixPoint at = MixColumnPlateOrigin(c, shownRows, column.width());
            DrawScaled(p, column, at.x, at.y, sx, sy);
        }
    }
    const QImage rowPlate = LoadBitmapResource(IDB_MIX_ROW_PLATE);
    const QImage tile = LoadBitmapResource(IDB_MIX_CELL);
    // Only the places of rows that are shown get their tiles: a tile below the last row
    // would run under the column captions.
    for (int r = 0; r < MIX_ROW_SLOTS; ++r) {
        const int place = MixRowPlace(r, m_nRows, m_nFirstRow, m_bSecondPage);
        if (place < 0 || CellParam(MixCellIndex(0, r)) < 0 || MixTileOrigin(0, place).y >= MIX_TILE_BOTTOM_LIMIT)
            continue;
        if (plates) {
            const MixPoint at = MixRowPlateOrigin(place);
            DrawScaled(p, rowPlate, at.x, at.y, sx, sy);
        }
        for (int c = 0; c < m_nCols; ++c) {
            const MixPoint at = MixTileOrigin(c, place);
            DrawScaled(p, tile, at.x, at.y, sx, sy);
        }
    }
    p.end();
    m_bkDC.m_dc.SelectImage(picture);
    m_bkDC.m_rect = RECT{0, 0, std::max(1, w), std::max(1, h)};
    m_bkDC.m_bCreated = 1;
}

void CRoute::resizeEvent(QResizeEvent*) { OnSize(); }

void CRoute::OnSize()
{
    if (!m_bkDC.m_bCreated || width() <= 0 || height() <= 0)
        return;
    const double sx = static_cast<double>(width()) / m_rcDesign.right;
    const double sy = static_cast<double>(height()) / m_rcDesign.bottom;
    const double s = std::min(sx, sy);
    BuildBackground(width(), height(), true);
    CDC* back = &m_bkDC.m_dc;
    const bool create = !m_bCreated;
    m_bCreated = true;
    const int shownRows = std::min(m_nRows, MIX_MAX_SHOWN_ROWS);
    const int lang = CurrentLanguage();

    auto rowPlace = [&](int r) {
        const int place = MixRowPlace(r, m_nRows, m_nFirstRow, m_bSecondPage);
        return CellParam(MixCellIndex(0, r)) < 0 ? -1 : place;
    };

    for (int r = 0; r < MIX_ROW_SLOTS; ++r) {
        const int place = rowPlace(r);
        Czor_CStatic& l = m_label[r];
        const RECT rc = MixRowLabelRect(place, sx, sy);
        if (CreateOrPlace(l, this, rc, IDC_MIX_ROW_LABEL + r, create)) {
            l.SetWindowText(QStringLiteral(" "));
            l.SetBackDC(back);
            l.SetText(Utf8(MixRowLabel(3, r, lang)));
        }
        l.SetTextStyle(TruncToInt(MIX_ROW_LABEL_FONT * s), PageUiFace(), PAGE_CAPTION_WHITE, kCentred);
        l.Redraw();
    }
    for (int c = 0; c < MIX_COLUMNS; ++c) {
        Czor_CStatic& l = m_label[16 + c];
        const bool shown = c >= m_nFirstCol && c < m_nFirstCol + m_nCols;
        const RECT rc = MixColumnLabelRect(c, shownRows, shown, sx, sy);
        if (CreateOrPlace(l, this, rc, IDC_MIX_COLUMN_LABEL + c, create)) {
            l.SetWindowText(QStringLiteral(" "));
            l.SetBackDC(back);
            l.SetText(Utf8(MixColumnLabel(c, lang)));
        }
        l.SetTextStyle(TruncToInt(MIX_COLUMN_LABEL_FONT * s), PageUiFace(), PAGE_CAPTION_WHITE, kCentred);
        l.Redraw();
    }

    for (int c = 0; c < MIX_COLUMNS; ++c) {
        for (int r = 0; r < MIX_ROW_SLOTS; ++r) {
            const int k = MixCellIndex(c, r);
            const MixCellRects rects = MixCellRectsAt(c, rowPlace(r), sx, sy);
            const int p = CellParam(k);
            const std::uint16_t value = p >= 0 ? g_Param[p].value.load() : 0;
            const int level = MixShownLevel(value);
            const bool on = (value & 0xFF) != 0;

            CMy_Edit_0& box = m_box[k];
            if (CreateOrPlace(box, this, rects.box, IDC_MIX_BOX, create)) {
                box.SetIndex(k);
                box.SetRange(0, MIX_LEVEL_MAX);
                box.SetDivisor(1);
                box.SetFormat(QStringLiteral("%0.0f"));
                box.SetRawValue(level);
            }
            // The numbers follow the box's size, also when the window opens smaller.
            box.SetTextStyle(TruncToInt(MIX_BOX_FONT * s), PageBoxFace(), PAGE_BOX_TEXT);

            CGDI_Button& toggle = m_btnSwitch[k];
            if (CreateOrPlace(toggle, this, rects.toggle, IDC_MIX_SWITCH, create)) {
                toggle.SetIndex(k);
                toggle.SetImage(back, IDR_MIX_SWITCH_PNG);
                toggle.SetCheckType(on ? CHECK_ON : CHECK_OFF);
            }

            CEQ_G_1& fader = m_fader[k];
            if (CreateOrPlace(fader, this, rects.fader, IDC_MIX_FADER, create)) {
                fader.SetIndex(k);
                fader.SetVertical(false);
                fader.SetSkin(kFaderStyle, back, IDR_MIX_FADER_PNG);
                fader.SetRange(0, MIX_LEVEL_MAX);
                fader.SetScale(1);
                fader.SetRawValue(level);
                fader.update();
            }
        }
    }

    for (int b = 0; b < 2; ++b) {
        const RECT rc = MixPageButtonRect(b, m_bPageVisible[b] != 0, sx, sy);
        CGDI_Button& page = m_btnPage[b];
        if (CreateOrPlace(page, this, rc, IDC_MIX_PAGE, create)) {
            page.SetIndex(b);
            page.SetImage(back, IDR_MENU_BUTTON_PNG);
        }
        page.SetTextStyle(static_cast<float>(MIX_PAGE_BUTTON_FONT * s), PageUiFace(), PAGE_CAPTION_WHITE,
                          PAGE_CAPTION_CHECKED, kCentred);
        page.SetWindowText(Utf8(MixPageCaption(b, lang)));
    }

    for (int r = 0; r < MIX_ROW_SLOTS; ++r)
        m_label[r].SetText(Utf8(MixRowLabel(m_nSource, r, lang)));
    FollowParking(*this);
    update();
}

bool CRoute::event(QEvent* event)
{
    // On a screen of another ratio the background is made again at that ratio.
    if (IsScreenChange(event))
        OnSize();
    return CDialog::event(event);
}

void CRoute::paintEvent(QPaintEvent* event)
{
    if (!m_bkDC.m_bCreated)
        return;
    if (m_bkDC.m_dc.Ratio() != RatioOf(this))
        OnSize();  // opened on a screen of another ratio than it was made for
    RECT rc{0, 0, width(), height()};
    CMemDcClass buffer(this, &rc);
    buffer.CopyFrom(&m_bkDC.m_dc, 0, 0, width(), height());
    for (CGDI_Button& b : m_btnPage)
        b.PaintTo(&buffer.m_dc);
    for (Czor_CStatic& l : m_label)
        l.PaintTo(&buffer.m_dc);
    QPainter p(this);
    PaintPictureInRegion(p, event->region(), buffer.m_dc.Image());
}

LRESULT CRoute::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case IDC_MIX_BOX:
        OnCellEdit(MessageIndex(wParam));
        return 1;
    case IDC_MIX_SWITCH:
        OnCellSwitch(MessageIndex(wParam));
        return 1;
    case IDC_MIX_FADER:
        OnCellKnob(MessageIndex(wParam));
        return 1;
    case IDC_MIX_PAGE:
        if (lParam == 0)
            ShowFirstPage();
        else if (lParam == 1)
            ShowSecondPage();
        return 1;
    case WM_CLOSE:
        OnCancel();
        return 1;
    default:
        return CDialog::OnMessage(msg, wParam, lParam);
    }
}

bool CRoute::StoreCell(int cell, std::uint16_t value)
{
    const int p = CellParam(cell);
    // A value the table holds already is no edit: nothing to store or send.
    if (g_Param[p].value.load() == value)
        return false;
    TheEditGesture().Note(p, p);
    SetParam(p, value);
    return true;
}

void CRoute::ShowCellLevel(int cell, int level)
{
    m_box[cell].SetValue(level);
    m_fader[cell].SetRawValue(TruncToInt(static_cast<double>(level) * m_fader[cell].Scale()));
}

void CRoute::OnCellEdit(int cell)
{
    const int p = CellParam(cell);
    if (p < 0)
        return;
    // Enter on the level as the box showed it is no edit: a cell switched off shows 0 and
    // keeps its level for the moment it is switched on again.
    if (BoxShows(m_box[cell], MixShownLevel(g_Param[p].value.load())))
        return;
    const double x = m_box[cell].GetValue();
    CEQ_G_1& fader = m_fader[cell];
    fader.SetRawValue(TruncToInt(x * fader.Scale()));
    const int level = TruncToInt(x);
    m_btnSwitch[cell].SetCheckType(level > 0 ? CHECK_ON : CHECK_OFF);
    StoreCell(cell, MixValueFromLevel(level));
}

void CRoute::OnCellSwitch(int cell)
{
    const int p = CellParam(cell);
    if (p < 0)
        return;
    const bool on = m_btnSwitch[cell].Check() == CHECK_ON;
    const MixSwitch result = MixValueAfterSwitch(g_Param[p].value.load(), on);
    ShowCellLevel(cell, result.shownLevel);
    StoreCell(cell, result.value);
}

void CRoute::OnCellKnob(int cell)
{
    const int p = CellParam(cell);
    if (p < 0)
        return;
    CEQ_G_1& fader = m_fader[cell];
    // A drag of the fader is one edit from its press to its release: dragged back where it
    // began, the cell holds again what it held at the press (a cell switched off its level).
    EditGestureScope gesture(fader);
    const double x = static_cast<double>(fader.RawValue()) / fader.Scale();
    const int level = TruncToInt(x);
    const std::uint16_t value = GestureValue(p, MixValueFromLevel(level));
    m_box[cell].SetValue(MixShownLevel(value));
    m_btnSwitch[cell].SetCheckType((value & 0xFF) != 0 ? CHECK_ON : CHECK_OFF);
    StoreCell(cell, value);
}

void CRoute::ShowFirstPage()
{
    m_bSecondPage = false;
    OnSize();
}

void CRoute::ShowSecondPage()
{
    m_bSecondPage = true;
    OnSize();
}
