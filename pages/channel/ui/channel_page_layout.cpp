// CWinChan: the output-channel page.
// The output-channel page's layout pass, window region and painting.
#include "pages/channel/ui/channel_page.h"

#include "controls/skins/skin_manifest.h"
#include "controls/ui/control_support.h"
#include "controls/ui/mem_dc.h"
#include "pages/common/page_colours.h"
#include "pages/common/page_faces.h"
#include "pages/common/ui/place_control.h"
#include "text/text_table.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

namespace {

// Style words passed as the last argument of SetTextStyle: kCentred for the buttons, kRightMiddle
// for the delay captions.
constexpr int kCentred = 0x50000025;
constexpr int kRightMiddle = 0x50000026;
// Passed to SetSkin of each channel's level fader and of the master fader.
constexpr int kFaderStyle = 15;

// Moves an existing control to a page rectangle. Every layout pass after the first uses it in
// place of CreateOn.
void Place(QWidget& w, const RECT& r) { w.setGeometry(r.left, r.top, RectWidth(r), RectHeight(r)); }

// Every control of the page is created with an empty or one-blank text, visible, as a
// child of the page.
template <class Control>
void CreateOn(Control& c, QWidget* page, const RECT& r, UINT id)
{
    c.Create(page, r, id);
}
// The button overload also takes the caption.
void CreateOn(CGDI_Button& c, QWidget* page, const RECT& r, UINT id, const QString& text)
{
    c.Create(page, r, id, text);
}

}  // namespace

// Each resize runs the whole layout pass again.
void CWinChan::resizeEvent(QResizeEvent*) { OnSize(); }

void CWinChan::OnSize()
{
    // Nothing is created until the background and a usable scale are set. m_bCreated stays false,
    // so the first pass that gets past this check is the creating one.
    if (!m_pBackDC || m_dScale < 0.5)
        return;
    const PageScale k = Scale();
    // True only on the first complete pass. Later passes only move and restyle the controls they
    // find.
    const bool create = !m_bCreated;
    const double s = m_dScale;
    const QString blank = QStringLiteral(" ");

    // 1. The window region: the top band and the left column; the EQ page shows elsewhere.
    QPolygon polygon;
    // The region's corner points come from PageRegion, already scaled by k.
    for (const RegionPoint& p : PageRegion(k))
        polygon << QPoint(p.x, p.y);
    const QRegion region(polygon, Qt::OddEvenFill);
    // A region that grows back (the main window narrows it to the top strip while the unit
    // is locked) uncovers controls the window system does not repaint by itself.
    const bool regrown = !create && !mask().isEmpty() && !(region - mask()).isEmpty();
    SetWindowRgn(region, TRUE);

    // 2. Select and type buttons, delay captions.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        const RECT sel = ScalePageRect(SelectButtonRect(i), k);
        const RECT type = ScalePageRect(TypeButtonRect(i), k);
        // Only channel 0's delay caption sits at kDelayLabel; the other fifteen are parked.
        const RECT delay = i == 0 ? ScalePageRect(kDelayLabel, k) : ParkedPageRect(ScalePageRect(kDelayLabel, k));
        if (create) {
            // Both buttons of a channel share this setup; the select-or-type test picks the
            // rectangle, control id and skin.
            for (CGDI_Button* b : {&m_btnSelect[i], &m_btnType[i]}) {
                const bool isSelect = b == &m_btnSelect[i];
                CreateOn(*b, this, isSelect ? sel : type, isSelect ? IDC_CHAN_SELECT : IDC_CHAN_TYPE, QString());
                b->SetIndex(i);
                b->SetImage(m_pBackDC, isSelect ? IDR_CHAN_SELECT_PNG : IDR_SPEAKER_TYPE_PNG);
                b->SetFontStyle(0);
                if (isSelect)
                    b->SetTextHint(0);
                // Channel 0 starts pressed, which matches m_nCurChannel's starting value of 0.
                b->SetCheckType(i == 0 ? CHECK_ON : CHECK_OFF);
                WatchKeys(b);
            }
            CreateOn(m_lblDelay[i], this, delay, IDC_CHAN_DELAY_LABEL);
            m_lblDelay[i].SetWindowText(blank);
            m_lblDelay[i].SetBackDC(m_pBackDC);
            m_lblDelay[i].SetFill(0);
        } else {
            Place(m_btnSelect[i], sel);
            Place(m_btnType[i], type);
            Place(m_lblDelay[i], delay);
        }
        // Text styles are set again on every pass because they follow the scale: at s = 1.5 the
        // select text is 21 and the type text 18.
        m_btnSelect[i].SetTextStyle(static_cast<float>(s * 14), PageUiFace(), PAGE_BUTTON_WHITE, PAGE_BUTTON_WHITE,
                                    kCentred);
        m_btnType[i].SetTextStyle(static_cast<float>(s * 12), PageUiFace(), PAGE_BUTTON_WHITE, PAGE_BUTTON_WHITE,
                                  kCentred);
        // The captions take a truncated size: at s = 1.3 that is TruncToInt(15.6) = 15.
        m_lblDelay[i].SetTextStyle(TruncToInt(12 * s), PageUiFace(), PAGE_CAPTION_WHITE, kRightMiddle);
    }

    // 3. The car-plan pictures, hidden until a channel holds one of their roles.
    for (int p = 0; p < CHAN_PICTURES; ++p) {
        const RECT r = ScalePageRect(g_ChannelPictures[p].rect, k);
        if (create) {
            CreateOn(m_btnPicture[p], this, r, IDC_CHAN_PICTURE, blank);
            m_btnPicture[p].SetIndex(p);
            // Pictures are created hidden; this pass never shows them.
            m_btnPicture[p].hide();
            m_btnPicture[p].SetImage(m_pBackDC, g_ChannelPictures[p].skin);
            WatchKeys(&m_btnPicture[p]);
        } else {
            Place(m_btnPicture[p], r);
        }
    }

    // 4. The strips: the selected channel's at the strip rectangles, the others parked;
    // their faders wait hidden one fader height below the strip.
    const RECT phase = ScalePageRect(kStripPhase, k);
    const RECT mute = ScalePageRect(kStripMute, k);
    const RECT level = ScalePageRect(kStripLevelBox, k);
    const RECT fader = ScalePageRect(kStripFader, k);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        // Only the current channel's strip controls get the real strip rectangles.
        const bool on = i == m_nCurChannel;
        const RECT rPhase = on ? phase : ParkedPageRect(phase);
        const RECT rMute = on ? mute : ParkedPageRect(mute);
        const RECT rLevel = on ? level : ParkedPageRect(level);
        const RECT rFader = on ? fader : BelowRect(fader);
        if (create) {
            CreateOn(m_btnPhase[i], this, rPhase, IDC_CHAN_PHASE, blank);
            m_btnPhase[i].SetIndex(i);
            m_btnPhase[i].SetImage(m_pBackDC, IDR_PHASE_PNG);
            m_btnPhase[i].SetCheckType(CHECK_OFF);
            m_btnPhase[i].SetFontStyle(0);
            WatchKeys(&m_btnPhase[i]);

            CreateOn(m_btnMute[i], this, rMute, IDC_CHAN_MUTE, blank);
            m_btnMute[i].SetIndex(i);
            m_btnMute[i].SetImage(m_pBackDC, IDR_MUTE_PNG);
            m_btnMute[i].SetCheckType(CHECK_OFF);
            WatchKeys(&m_btnMute[i]);

            CMy_Edit_0& box = m_boxLevel[i];
            CreateOn(box, this, rLevel, IDC_CHAN_LEVEL_BOX);
            box.SetIndex(i);
            // Raw tenths of a dB: -600..0 with divisor 10 shows -60.0 to 0.0. For example, raw
            // -125 prints as "-12.5dB" through the format.
            box.SetRange(-600, 0);
            box.SetDivisor(10);
            box.SetFormat(QStringLiteral("%0.1fdB"));
            box.SetDisplayType(DISPLAY_OFF_AT_MIN);
            box.ClampToRange();
            // The item number is the channel offset from CHAN_ITEM_LEVEL, so channel 3's box is
            // CHAN_ITEM_LEVEL + 3.
            WatchEdit(box, CHAN_ITEM_LEVEL + i);

            CEQ_G_1& f = m_faderLevel[i];
            CreateOn(f, this, rFader, IDC_CHAN_LEVEL_FADER);
            f.SetSkin(kFaderStyle, m_pBackDC, IDR_CHAN_FADER_PNG);
            f.SetIndex(i);
            f.SetVertical(false);
            // Same range and scale as the level box, so a raw value means the same thing to the
            // fader and the box.
            f.SetRange(-600, 0);
            f.SetScale(10);
            f.ClampToRange();
            WatchKeys(&f);
        } else {
            Place(m_btnPhase[i], rPhase);
            Place(m_btnMute[i], rMute);
            Place(m_boxLevel[i], rLevel);
            Place(m_faderLevel[i], rFader);
        }
        m_btnPhase[i].SetTextStyle(static_cast<float>(s * 12), PageUiFace(), PAGE_BUTTON_WHITE, PAGE_BUTTON_WHITE,
                                   kCentred);
        m_boxLevel[i].SetTextStyle(TruncToInt(12 * s), PageBoxFace(), PAGE_BOX_TEXT);
        // Only faders of channels that are not current get their show flag cleared here. The
        // current channel's flag is left as it is.
        if (!on) {
            m_faderLevel[i].SetShowFlag(false);
        }
    }

    // 5. Master fader and box, delay unit combo.
    const RECT rMasterFader = ScalePageRect(kMasterFader, k);
    const RECT rMasterBox = ScalePageRect(kMasterBox, k);
    const RECT rCombo = ScalePageRect(kUnitCombo, k);
    if (create) {
        CreateOn(m_faderMaster, this, rMasterFader, IDC_CHAN_MASTER_FADER);
        m_faderMaster.SetSkin(kFaderStyle, m_pBackDC, IDR_CHAN_FADER_PNG);
        m_faderMaster.SetIndex(0);
        m_faderMaster.SetVertical(false);
        // The master goes above unity: raw -600..60 is -60.0 to +6.0 dB.
        m_faderMaster.SetRange(-600, 60);
        m_faderMaster.SetScale(10);
        m_faderMaster.ClampToRange();
        WatchKeys(&m_faderMaster);

        CreateOn(m_boxMaster, this, rMasterBox, IDC_CHAN_MASTER_BOX);
        m_boxMaster.SetIndex(0);
        m_boxMaster.SetRange(-600, 60);
        m_boxMaster.SetDivisor(10);
        m_boxMaster.SetFormat(QStringLiteral("%0.1fdB"));
        m_boxMaster.SetDisplayType(DISPLAY_OFF_AT_MIN);
        m_boxMaster.ClampToRange();
        WatchEdit(m_boxMaster, CHAN_ITEM_MASTER_VOLUME);

        CreateOn(m_comboUnit, this, rCombo, IDC_CHAN_UNIT_COMBO);
        m_comboUnit.SetSkin(m_pBackDC, IDR_SMALL_COMBO_PNG, SMALL_COMBO_STYLE);
        m_comboUnit.SetFontHeight(17);
        m_comboUnit.SetTextColour(PAGE_COMBO_TEXT);
        m_comboUnit.SetFace(PageUiFace());
        // The unit strings are added only to an empty combo, so a second creation would not list
        // them twice.
        if (m_comboUnit.GetCount() == 0) {
            m_comboUnit.AddString(QString::fromUtf8(Text(TXT_MS)));
            m_comboUnit.AddString(QString::fromUtf8(Text(TXT_CM)));
            m_comboUnit.AddString(QString::fromUtf8(Text(TXT_INCH)));
        }
        // Index 0 is the first string added, the millisecond unit.
        m_comboUnit.SetCurSel(0);
        m_comboUnit.update();
        // Like the value boxes, the combo takes the focus by click; the page's own
        // navigation owns Tab and the arrows.
        m_comboUnit.setFocusPolicy(Qt::ClickFocus);
        WatchKeys(&m_comboUnit);
    } else {
        Place(m_faderMaster, rMasterFader);
        Place(m_boxMaster, rMasterBox);
        Place(m_comboUnit, rCombo);
    }
    m_boxMaster.SetTextStyle(TruncToInt(12 * s), PageBoxFace(), PAGE_BOX_TEXT);
    // This overrides the unscaled 17 set at creation, on the same pass. At s = 1.25 it becomes
    // TruncToInt(21.25) = 21.
    m_comboUnit.SetFontHeight(TruncToInt(17 * s));
    m_comboUnit.SetDropHeight(TruncToInt(UNIT_COMBO_DROP_HEIGHT * s));

    // 6. Delay boxes.
    const RECT delayBox = ScalePageRect(kStripDelayBox, k);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        const RECT r = i == m_nCurChannel ? delayBox : ParkedPageRect(delayBox);
        CMy_Edit_0& box = m_boxDelay[i];
        if (create) {
            CreateOn(box, this, r, IDC_CHAN_DELAY_BOX);
            box.SetIndex(i);
            // The range is in samples. At the 48 kHz named in the header, 960 samples is 20 ms.
            // Divisor 1 leaves the raw value unscaled.
            box.SetRange(0, 960);
            box.SetRawValue(0);
            box.SetDivisor(1);
            box.SetFormat(QStringLiteral("%0.3f"));
            box.SetDisplayType(DISPLAY_SAMPLES_MS);
            // Delay boxes report their own items, CHAN_ITEM_DELAY + channel, apart from the level
            // items.
            WatchEdit(box, CHAN_ITEM_DELAY + i);
        } else {
            Place(box, r);
        }
        box.SetTextStyle(TruncToInt(12 * s), PageBoxFace(), PAGE_BOX_TEXT);
    }

    // 7. Function buttons.
    for (int b = 0; b < CHAN_FUNCTION_BUTTONS; ++b) {
        const FunctionButtonSpec& spec = g_FunctionButtons[b];
        RECT r = ScalePageRect(spec.rect, k);
        // A button is parked if its spec says so or its m_nFuncVisible entry is 0. Because this
        // runs on every pass, a changed visibility takes effect at the next layout pass.
        if (spec.parked || !m_nFuncVisible[b])
            r = ParkedPageRect(r);
        CGDI_Button& btn = m_btnFunction[b];
        if (create) {
            // A spec without a caption gets the one-blank text, as other controls do.
            CreateOn(btn, this, r, IDC_CHAN_FUNCTION, spec.caption ? QString::fromUtf8(spec.caption) : blank);
            btn.SetIndex(b);
            btn.SetImage(m_pBackDC, spec.skin);
            btn.SetCheckType(spec.check);
            // Font style 0 goes only to the buttons from CHAN_BTN_SYSTEM to CHAN_BTN_LOCK and to
            // CHAN_BTN_BRIDGE.
            if ((b >= CHAN_BTN_SYSTEM && b <= CHAN_BTN_LOCK) || b == CHAN_BTN_BRIDGE)
                btn.SetFontStyle(0);
            WatchKeys(&btn);
        } else {
            Place(btn, r);
        }
        // The size is truncated before the cast, so function-button text takes whole sizes: at s =
        // 1.1 it is 16, not 16.5.
        btn.SetTextStyle(static_cast<float>(TruncToInt(15 * s)), PageUiFace(), PAGE_CAPTION_WHITE, PAGE_CAPTION_CHECKED,
                         kCentred);
    }

    // 8. Captions.
    for (int n = 0; n < CHAN_LABELS; ++n) {
        const ChannelLabelSpec& spec = g_ChannelLabels[n];
        RECT r = ScalePageRect(spec.rect, k);
        if (spec.parked)
            r = ParkedPageRect(r);
        Czor_CStatic& label = m_label[n];
        if (create) {
            CreateOn(label, this, r, IDC_CHAN_LABEL);
            label.SetBackDC(m_pBackDC);
            label.SetFill(0);
            // A spec with no text gets the one-blank text.
            label.SetWindowText(spec.text ? QString::fromUtf8(spec.text) : blank);
            label.SetFontStyle(0);
        } else {
            Place(label, r);
        }
        // Each caption's size and alignment come from its spec, scaled by s.
        label.SetTextStyle(TruncToInt(spec.size * s), PageUiFace(), PAGE_CAPTION_WHITE, spec.align);
    }

    // Set only after every control exists, so later passes, DrawControls and paintEvent can rely
    // on all of them.
    m_bCreated = true;
    FollowParking(*this);
    // 9.
    update();
    // After the region grows back, each direct child is asked to repaint, since the window system
    // leaves the uncovered controls stale.
    if (regrown)
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->update();
}

void CWinChan::DrawControls(CDC* pDC)
{
    // Before the first layout pass the controls do not exist yet, so nothing is drawn.
    if (!pDC || !m_bCreated)
        return;
    // Pictures go first so the strips, buttons and captions drawn after them end up on top.
    for (CGDI_Button& p : m_btnPicture)
        p.PaintTo(pDC);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        m_btnSelect[i].PaintTo(pDC);
        m_btnPhase[i].PaintTo(pDC);
        m_btnMute[i].PaintTo(pDC);
        m_btnType[i].PaintTo(pDC);
        m_faderLevel[i].PaintTo(pDC);
        m_boxDelay[i].PaintTo(pDC);
        m_boxLevel[i].PaintTo(pDC);
        m_lblDelay[i].PaintTo(pDC);
    }
    m_faderMaster.PaintTo(pDC);
    m_boxMaster.PaintTo(pDC);
    m_comboUnit.PaintTo(pDC);
    for (CGDI_Button& b : m_btnFunction)
        b.PaintTo(pDC);
    for (Czor_CStatic& l : m_label)
        l.PaintTo(pDC);
}

void CWinChan::paintEvent(QPaintEvent* event)
{
    // Without the shared background there is nothing to compose from.
    if (!m_pBackDC)
        return;
    // The composition buffer covers the page's part of the root window and is kept from
    // paint to paint (made again only for a new size): the page composes in root-window
    // coordinates through the buffer's origin.
    QWidget* root = window();
    // The page's top-left corner in root-window coordinates. The background and the frame
    // rectangles both use this space.
    const QPoint at = mapTo(root, QPoint(0, 0));
    CDC& memory = m_paintDc;
    const qreal ratio = RatioOf(this);
    // The buffer is rebuilt only when the page size or the device pixel ratio changes; otherwise
    // it is reused and overwritten.
    if (memory.Width() != width() || memory.Height() != height() || memory.Ratio() != ratio)
        memory.CreateBitmap(width(), height(), ratio);
    // If the bitmap could not be made, this paint is skipped.
    if (memory.IsNull())
        return;
    memory.SetOrigin(at.x(), at.y());
    const QRect page(at, size());
    // Black fill is needed only when part of the page lies outside the root window or the
    // background bitmap. When the page is fully covered, the blit below overwrites every pixel.
    if (!page.intersected(QRect(0, 0, root->width(), root->height()))
             .intersected(QRect(0, 0, m_pBackDC->Width(), m_pBackDC->Height()))
             .contains(page))
        memory.Image().fill(Qt::black);  // what the background does not cover stays black
    // The background is copied from the same root coordinates it is drawn to, thanks to the buffer
    // origin set above.
    memory.BitBlt(at.x(), at.y(), width(), height(), m_pBackDC, at.x(), at.y());

    // One-pixel red frames round every pressed channel.
    {
        QPainter p(&memory.Image());
        // SelectionFrameRect gives root-window coordinates; shifting by -at lands them on the
        // page's buffer.
        p.translate(-at);
        const PageScale k = Scale();
        for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) {
            // Only channels whose select button is checked get a frame, so a linked group shows
            // one frame per member.
            if (m_btnSelect[ch].Check() != CHECK_ON)
                continue;
            const RECT r = SelectionFrameRect(ch, k);
            const int w = RectWidth(r), h = RectHeight(r);
            // Empty or inverted rectangles draw nothing.
            if (w <= 0 || h <= 0)
                continue;
            const QColor red(255, 0, 0);
            // RECT's right and bottom edges are exclusive, so the lines sit inside. For example, r
            // = (10, 20, 50, 40) gives w 40 and h 20, rows y 20 and 39, and columns x 10 and 49.
            p.fillRect(r.left, r.top, w, 1, red);
            p.fillRect(r.left, r.bottom - 1, w, 1, red);
            p.fillRect(r.left, r.top, 1, h, red);
            p.fillRect(r.right - 1, r.top, 1, h, red);
        }
    }
    // Controls are drawn after the frames, so a control overlapping a frame covers it. The block
    // above has already ended its painter on the same image.
    DrawControls(&memory);

    QPainter p(this);
    // Only the area the paint event asks for is copied from the buffer to the widget.
    PaintPictureInRegion(p, event->region(), memory.Image());
}
