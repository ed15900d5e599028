/*
 * Turns a manifest entry into its picture. PaintSkin makes an image of the entry's size and
 * dispatches on its kind to the button, combo, fader, slider or bitmap painters. Strips lay frame
 * k at x = k * frameWidth, and RoleOf maps each frame index to normal, on, hover or disabled. The
 * fader and slider painters read their style tables, so sprites land where the controls' logic
 * cuts them.
 */
#include "controls/skins/ui/skin_painter.h"

#include "controls/combo_logic.h"
#include "controls/fader_logic.h"
#include "controls/skins/ui/main_background_picture.h"
#include "controls/skins/ui/page_pictures.h"
#include "controls/skins/ui/progress_pictures.h"
#include "controls/slider_logic.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using namespace SkinColours;

QRectF Inset(const QRectF& r, double d) { return r.adjusted(d, d, -d, -d); }

void RoundedFace(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border)
{
    // The corner radius is capped at 3 and at a quarter of the shorter side: a 12 x 8 face gets
    // min(3, 2) = 2.
    const double radius = std::min(3.0, std::min(r.width(), r.height()) / 4);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the border stays crisp and
    // inside r.
    p.drawRoundedRect(Inset(r, 0.5), radius, radius);
}

// Frame roles of a strip: two-frame strips are normal and on; four-frame strips add the
// hover frame (drawn over another frame, so mostly transparent) and the disabled frame.
enum class Role { Normal, On, Hover, Disabled };

// With two frames or fewer, frame 0 is normal and any other is on. With more, frames 1, 2 and 3
// are on, hover and disabled, and every other index is normal.
Role RoleOf(int frame, int frames)
{
    if (frames <= 2)
        return frame == 0 ? Role::Normal : Role::On;
    switch (frame) {
    case 1:
        return Role::On;
    case 2:
        return Role::Hover;
    case 3:
        return Role::Disabled;
    default:
        return Role::Normal;
    }
}

void Glyph(QPainter& p, SkinKind kind, const QRectF& r, const QColor& colour)
{
    // Glyphs scale with the shorter side s. The pen is s/12 (at least 1) and h = 0.22 s is half
    // the glyph's extent, so a 20-pixel button gets a 1.67 pen and an 8.8-pixel glyph.
    const double s = std::min(r.width(), r.height());
    const QPointF c = r.center();
    QPen pen(colour, std::max(1.0, s / 12));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double h = s * 0.22;
    switch (kind) {
    case SkinKind::ButtonClose:
        p.drawLine(QPointF(c.x() - h, c.y() - h), QPointF(c.x() + h, c.y() + h));
        p.drawLine(QPointF(c.x() - h, c.y() + h), QPointF(c.x() + h, c.y() - h));
        break;
    case SkinKind::ButtonMaximise:
        p.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
        break;
    case SkinKind::ButtonMinimise:
        p.drawLine(QPointF(c.x() - h, c.y() + h * 0.6), QPointF(c.x() + h, c.y() + h * 0.6));
        break;
    case SkinKind::ButtonSpeaker: {
        // A loudspeaker seen from the side: magnet block and cone.
        const double u = s / 10;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(c.x() - 3 * u, c.y() - 1.5 * u, 2 * u, 3 * u));
        QPainterPath cone;
        cone.moveTo(c.x() - 1 * u, c.y() - 1.5 * u);
        cone.lineTo(c.x() + 3 * u, c.y() - 3.5 * u);
        cone.lineTo(c.x() + 3 * u, c.y() + 3.5 * u);
        cone.lineTo(c.x() - 1 * u, c.y() + 1.5 * u);
        cone.closeSubpath();
        p.drawPath(cone);
        break;
    }
    // Other kinds, ButtonMute among them, draw nothing here; the mute picture comes from
    // MuteGlyph.
    default:
        break;
    }
}

// A loudspeaker facing right, with sound waves beside it, or a cross where a mute button
// is on.
void MuteGlyph(QPainter& p, const QRectF& r, const QColor& colour, bool crossed)
{
    // Units are a tenth of the height, and the centre moves right by a quarter unit. At height 20,
    // u = 2 and the magnet runs from c.x - 9 to c.x - 5.
    const double u = r.height() / 10;
    const QPointF c(r.center().x() + 0.25 * u, r.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(c.x() - 4.5 * u, c.y() - 1.5 * u, 2 * u, 3 * u));
    QPainterPath cone;
    cone.moveTo(c.x() - 2.5 * u, c.y() - 1.5 * u);
    cone.lineTo(c.x() - 0.5 * u, c.y() - 3.5 * u);
    cone.lineTo(c.x() - 0.5 * u, c.y() + 3.5 * u);
    cone.lineTo(c.x() - 2.5 * u, c.y() + 1.5 * u);
    cone.closeSubpath();
    p.drawPath(cone);
    QPen pen(colour, std::max(1.2, 0.7 * u));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (crossed) {
        p.drawLine(QPointF(c.x() + 1.2 * u, c.y() - 1.6 * u), QPointF(c.x() + 4.2 * u, c.y() + 1.6 * u));
        p.drawLine(QPointF(c.x() + 1.2 * u, c.y() + 1.6 * u), QPointF(c.x() + 4.2 * u, c.y() - 1.6 * u));
        return;
    }
    for (double radius : {1.8 * u, 3.6 * u}) {
        const QRectF arc(c.x() - 0.5 * u - radius, c.y() - radius, 2 * radius, 2 * radius);
        // Qt angles are in sixteenths of a degree, so each wave spans -45 to +45 degrees, opening
        // right, centred at c.x - 0.5u.
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
}

// A slide switch filling the frame: the track lit and the knob at the right when on, the
// track dark and the knob at the left when off.
void PaintSwitchFrame(QPainter& p, const QRectF& r, int frame, int frames)
{
    const Role role = RoleOf(frame, frames);
    const QRectF track = Inset(r, 1.5);
    const double radius = track.height() / 2;
    // The hover frame is drawn over another frame, so it is only a translucent veil with a light
    // edge and no knob.
    if (role == Role::Hover) {
        p.setPen(QPen(AccentLight, 1));
        p.setBrush(QColor(255, 255, 255, 34));
        p.drawRoundedRect(track, radius, radius);
        return;
    }
    const bool on = role == Role::On;
    const bool disabled = role == Role::Disabled;
    p.setPen(QPen(on ? AccentLight : disabled ? BorderDisabled : FaceBorder, 1));
    p.setBrush(on ? Accent : disabled ? FaceDisabled : Groove);
    p.drawRoundedRect(track, radius, radius);
    // The knob is 3 pixels smaller than the track's height and kept 1.5 pixels from its ends. A 40
    // x 20 frame gives a 37 x 17 track and a 14-pixel knob.
    const double knob = track.height() - 3;
    const double x = on ? track.right() - 1.5 - knob : track.left() + 1.5;
    p.setPen(QPen(KnobEdge, 1));
    p.setBrush(disabled ? BorderDisabled.lighter(140) : on ? QColor(Qt::white) : Knob);
    p.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
}

void PaintButtonFrame(QPainter& p, const SkinEntry& e, int frame)
{
    if (e.kind == SkinKind::ButtonSwitch) {
        PaintSwitchFrame(p, QRectF(frame * e.frameWidth, 0, e.frameWidth, e.height), frame, e.frames);
        return;
    }
    const QRectF r(frame * e.frameWidth, 0, e.frameWidth, e.height);
    const Role role = RoleOf(frame, e.frames);
    // The speaker button is a bare picture: no face in the normal and disabled roles, and only a
    // recoloured glyph when on.
    const bool picture = e.kind == SkinKind::ButtonSpeaker;
    switch (role) {
    case Role::Normal:
        if (!picture)
            RoundedFace(p, r, Face, FaceBorder);
        Glyph(p, e.kind, r, GlyphColour);
        // Glyph draws nothing for the mute kind, so the speaker with waves comes from here; the on
        // frame crosses it out instead.
        if (e.kind == SkinKind::ButtonMute)
            MuteGlyph(p, r, GlyphColour, false);
        break;
    case Role::On:
        if (picture) {
            Glyph(p, e.kind, r, Accent);
        } else {
            RoundedFace(p, r, Accent, AccentLight);
            Glyph(p, e.kind, r, KnobEdge);
        }
        if (e.kind == SkinKind::ButtonMute)
            MuteGlyph(p, r, KnobEdge, true);
        break;
    case Role::Hover: {
        QColor veil(255, 255, 255, 34);
        RoundedFace(p, r, veil, AccentLight);
        break;
    }
    case Role::Disabled:
        if (!picture)
            RoundedFace(p, r, FaceDisabled, BorderDisabled);
        Glyph(p, e.kind, r, BorderDisabled.lighter(140));
        if (e.kind == SkinKind::ButtonMute)
            MuteGlyph(p, r, BorderDisabled.lighter(140), false);
        break;
    }
}

void PaintCombo(QPainter& p, const SkinEntry& e)
{
    // A style outside the table falls back to style 0.
    const ComboSkinStyle& style = g_ComboSkin[(e.style >= 0 && e.style < COMBO_STYLE_COUNT) ? e.style : 0];
    for (int frame = 0; frame < e.frames; ++frame) {
        const QRectF r(frame * e.frameWidth, 0, e.frameWidth, e.height);
        RoundedFace(p, r, Face, frame == 0 ? FaceBorder : Accent);
        // Drop-down arrow right of the text rectangle.
        const double left = r.x() + std::min<double>(style.text.right, e.frameWidth - 8);
        const double mid = (left + r.right()) / 2;
        const double half = std::max(2.0, (r.right() - left) / 4);
        QPainterPath arrow;
        arrow.moveTo(mid - half, r.center().y() - half / 2);
        arrow.lineTo(mid + half, r.center().y() - half / 2);
        arrow.lineTo(mid, r.center().y() + half / 2);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(frame == 0 ? GlyphColour : Accent);
        p.drawPath(arrow);
    }
}

void DrawKnob(QPainter& p, const QRectF& r, bool focused)
{
    RoundedFace(p, r, focused ? Accent : Knob, focused ? AccentLight : KnobEdge);
    p.setPen(QPen(focused ? KnobEdge : Groove, 1));
    const QPointF c = r.center();
    // A wide knob gets a vertical grip line and a tall one a horizontal line, across its short
    // side.
    if (r.width() >= r.height())
        p.drawLine(QPointF(c.x(), r.top() + 2), QPointF(c.x(), r.bottom() - 2));
    else
        p.drawLine(QPointF(r.left() + 2, c.y()), QPointF(r.right() - 2, c.y()));
}

void PaintFader(QPainter& p, const SkinEntry& e)
{
    const FaderSkinStyle& s = g_FaderSkin[(e.style >= 0 && e.style < FADER_STYLE_COUNT) ? e.style : 0];
    const bool vertical = e.kind == SkinKind::FaderVertical;
    const double groove = 3;
    p.setPen(Qt::NoPen);
    // Track A and track B: the part on the minimum's side of the thumb is lit.
    for (int piece = 0; piece < 2; ++piece) {
        // The second copy of the track lies below (offset designH) for horizontal styles and to
        // the right (offset designW) for vertical ones. The lit copy is piece 0 when horizontal
        // and piece 1 when vertical.
        const bool lit = vertical ? piece == 1 : piece == 0;
        const double ox = (vertical && piece == 1) ? s.designW : 0;
        const double oy = (!vertical && piece == 1) ? s.designH : 0;
        p.setBrush(lit ? Accent : Groove);
        if (vertical) {
            const double top = std::min(s.trackMin, s.trackMax), bottom = std::max(s.trackMin, s.trackMax);
            p.drawRoundedRect(QRectF(ox + s.trackCross - groove / 2 + 0.5, oy + top, groove, bottom - top), 1, 1);
        } else {
            const double left = std::min(s.trackMin, s.trackMax), right = std::max(s.trackMin, s.trackMax);
            p.drawRoundedRect(QRectF(ox + left, oy + s.trackCross - groove / 2 + 0.5, right - left, groove), 1, 1);
        }
    }
    // Thumb sprites; a vertical style's sprites span the design width.
    auto sprite = [&](const RECT& r, bool focused) {
        // Vertical thumbs ignore the rect's left and span the design width. Only sprites
        // overlapping the image are drawn.
        QRectF box =
            vertical ? QRectF(0, r.top, s.designW, RectHeight(r)) : QRectF(r.left, r.top, RectWidth(r), RectHeight(r));
        if (box.intersects(QRectF(0, 0, e.width, e.height)))
            DrawKnob(p, box, focused);
    };
    sprite(s.thumbNormal, false);
    sprite(s.thumbFocused, true);
}

void PaintSlider(QPainter& p, const SkinEntry&)
{
    const SliderSkinStyle& s = g_SliderSkin[0];
    const double top = s.trackSprite.top;
    p.setPen(Qt::NoPen);
    // Track sprite: a groove at the track's centre row, both for the plain right piece
    // (x 112..170) and the one with a toggle (from x 172).
    p.setBrush(Groove);
    p.drawRoundedRect(QRectF(s.track.left, top + 9, s.track.right - s.track.left, 3), 1.5, 1.5);
    // The toggle piece's groove starts at toggleRightX and is 15 pixels shorter than the track
    // right of splitX; with the table it runs from x 172 to 204.
    p.drawRoundedRect(QRectF(s.toggleRightX, top + 9, s.track.right - s.splitX - 15, 3), 1.5, 1.5);
    p.setPen(QPen(FaceBorder, 1));
    p.setBrush(Face);
    // The toggle's offset from splitX, moved into the toggle piece: 172 + 153 - 112 gives a
    // 14-pixel square at x 213.5.
    p.drawRoundedRect(QRectF(s.toggleRightX + s.toggle.left - s.splitX + 0.5, s.toggle.top + 0.5, 14, 14), 3, 3);
    DrawKnob(p, QRectF(s.thumbNormal.left, s.thumbNormal.top, RectWidth(s.thumbNormal), RectHeight(s.thumbNormal)),
             false);
    DrawKnob(p, QRectF(s.thumbFocused.left, s.thumbFocused.top, RectWidth(s.thumbFocused), RectHeight(s.thumbFocused)),
             true);
}

}  // namespace

QImage PaintSkin(const SkinEntry& e)
{
    // Only the main background gets an RGB32 image, with no transparent fill and no antialiasing
    // hint.
    if (e.kind == SkinKind::Bitmap && e.style == BITMAP_MAIN_BACKGROUND) {
        // Opaque: the window takes it as it is, without a conversion of its 0.9 M pixels.
        QImage image(e.width, e.height, QImage::Format_RGB32);
        QPainter p(&image);
        PaintMainBackground(p, e.width, e.height);
        return image;
    }
    QImage image(e.width, e.height, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent keeps unpainted areas see-through, which the hover overlays and the
    // fader sprites need.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (e.kind) {
    case SkinKind::ButtonStrip:
    case SkinKind::ButtonClose:
    case SkinKind::ButtonMaximise:
    case SkinKind::ButtonMinimise:
    case SkinKind::ButtonSpeaker:
    case SkinKind::ButtonMute:
    case SkinKind::ButtonSwitch:
        for (int frame = 0; frame < e.frames; ++frame)
            PaintButtonFrame(p, e, frame);
        break;
    case SkinKind::ComboFace:
        PaintCombo(p, e);
        break;
    case SkinKind::FaderVertical:
    case SkinKind::FaderHorizontal:
        PaintFader(p, e);
        break;
    case SkinKind::Slider:
        PaintSlider(p, e);
        break;
    case SkinKind::Bitmap: {
        // Progress pictures come first, then page pictures; any other bitmap style gets the plain
        // gradient below.
        if (e.style == BITMAP_PROGRESS_BACK || e.style == BITMAP_PROGRESS_BAR) {
            PaintProgressPicture(p, e.width, e.height, e.style == BITMAP_PROGRESS_BAR);
            break;
        }
        if (PaintPagePicture(p, e.width, e.height, e.style))
            break;
        // Backgrounds: a quiet vertical gradient of the page colour.
        QLinearGradient g(0, 0, 0, e.height);
        g.setColorAt(0, Page.lighter(115));
        g.setColorAt(1, Page);
        p.fillRect(image.rect(), g);
        break;
    }
    }
    return image;
}
