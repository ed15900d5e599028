// What every custom control shares: the notification to its parent, the position in the
// root window's picture, the background copy from the parent's composed picture, skin
// drawing and fonts. The composed-picture pattern built on them is in skinned_control.h.
#pragma once

#include "controls/control_types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

class CDC;
class QEvent;
class QPainter;
class QRegion;
class QWidget;

enum class NotifyMode { Send, Post };

// Reports a user change to the control's parent: a message whose number is the control's
// own id, wParam the index the dialog gave it, lParam the value. Sent notifications are
// handled before this returns (the handler's result is returned); posted ones arrive after
// the control's own handler has finished (the result is 1 when queued).
LRESULT ControlNotify(const QWidget* control, UINT nCtrlId, WPARAM wParam, LPARAM lParam, NotifyMode mode);

// The control's top-left corner in the client area of its root window.
QPoint RootPosition(const QWidget* control);

// Device pixels per pixel of the screen the widget's window is on: every picture a control
// or dialog composes is made at this ratio (mem_dc.h), and made again when it changes.
qreal RatioOf(const QWidget* widget);
// True for the events that tell a widget its window moved to a screen of another ratio.
bool IsScreenChange(const QEvent* event);

// A client-sized opaque buffer at the control's ratio holding the part of the parent's
// picture under the control, or 0xF0F0F0 without a picture.
QImage CopyBackground(const CDC* pBackDC, const QWidget* control);
// A w x h buffer at the ratio, 0xF0F0F0.
QImage NewBuffer(int w, int h, qreal ratio = 1.0);

// Copies the control's composed buffer into a parent's composition at the control's place.
void PaintBufferTo(CDC* pDest, const QImage& composed, const QWidget* control);

// Paints a window's picture into the part of the window a paint event asks for: the
// picture's pixels at `from` + (x, y) go to (x, y) of the window (window pixels both; a
// picture at the window's ratio is copied pixel for pixel). A window under hundreds of
// controls gets a region of as many rectangles; it is painted a rectangle at a time, since a
// clip of one rectangle copies rows straight across where the whole region would first be
// turned into span lists about the size of the picture.
void PaintPictureInRegion(QPainter& p, const QRegion& region, const QImage& picture, QPoint from = QPoint());

// Draws the src part of a skin stretched over dst. The part of src outside the skin is
// transparent: dst shrinks with it in proportion.
void DrawSkinPiece(QPainter& p, const QImage& skin, const RectF& src, const RectF& dst);

QColor ColourFromArgb(ARGB c);
QColor ColourFromRef(COLORREF c);

// A font of size sizePx pixels in the face (the generic sans-serif family when the face is
// not installed); style bits 1 bold, 2 italic, 4 underline, 8 strike-out.
QFont MakeFont(const QString& face, double sizePx, int style);
// A font for a character-cell height, as the combo box and the value box ask for it.
QFont MakeCellFont(const QString& face, int cellHeight);

// What a control's font and measured text were made for: a control keeps them while its
// text, style and text box stay the same (a move alone keeps them).
struct TextLayoutKey {
    QString text;
    QString face;
    float size = 0;
    int style = 0;
    int hint = 0;
    int flags = 0;
    RectF box;
    bool operator==(const TextLayoutKey&) const = default;
};

// Control ids of the custom controls: the message number of their notifications.
class ControlId {
public:
    UINT GetDlgCtrlID() const { return m_nCtrlId; }
    void SetDlgCtrlID(UINT nId) { m_nCtrlId = nId; }

private:
    UINT m_nCtrlId = 0;
};
