// Input for widget tests: mouse, wheel, key and focus events delivered straight to a widget,
// as the window system delivers them while the widget holds the mouse after a press, and the
// event loop run by hand.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace ev {

inline void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Press(QWidget* w, QPoint at) { Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
inline void DoubleClick(QWidget* w, QPoint at)
{
    Mouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
}
inline void Drag(QWidget* w, QPoint at) { Mouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
inline void Hover(QWidget* w, QPoint at) { Mouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
inline void Release(QWidget* w, QPoint at) { Mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

// Runs the event loop `rounds` times: what is posted, queued passes, paints and due timers.
inline void Pump(int rounds = 1)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

// A left click at the centre of a widget, then `pumpRounds` runs of the event loop.
inline void Click(QWidget* w, int pumpRounds = 0)
{
    const QPoint centre(w->width() / 2, w->height() / 2);
    Press(w, centre);
    Release(w, centre);
    Pump(pumpRounds);
}
inline void Click(QWidget& w, int pumpRounds = 0) { Click(&w, pumpRounds); }

inline void Wheel(QWidget* w, int delta, QPoint at = QPoint(2, 2), QPoint horizontal = QPoint())
{
    QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(horizontal.x(), delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

inline bool Key(QWidget* w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

// Input as the window system hands it over to a top-level window: keys to the window (so to
// its focus widget, with the character of a printable key), clicks and the wheel at a point of
// the window (so to whatever widget is there).
inline void KeyToWindow(QWidget& top, int key)
{
    const QString text = key >= 0x20 && key <= 0x7e ? QString(QChar(key)).toLower() : QString();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(top.windowHandle(), &e);
    }
}

inline void ClickAt(QWidget& top, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), top.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(top.windowHandle(), &e);
    }
}

inline void WheelAt(QWidget& top, QPoint at, int delta = 120)
{
    QWheelEvent e(QPointF(at), top.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(top.windowHandle(), &e);
}

// The centre of a control in its top-level window's coordinates.
inline QPoint CentreIn(QWidget& top, QWidget& control) { return control.mapTo(&top, control.rect().center()); }

inline void Focus(QWidget* w, bool in, Qt::FocusReason reason = Qt::OtherFocusReason)
{
    QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &e);
}

// Types text into an edit as the user does, in place of what it holds: Ctrl+A, then one key
// press with its character for each character (printable ASCII).
inline void Type(QWidget* w, const QString& text)
{
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(w, &all);
    for (const QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, static_cast<int>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

inline unsigned Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// A skin of solid blocks for pixel checks: every block (x, y, w, h, colour) drawn on a
// transparent picture of w x h.
struct Block {
    int x, y, w, h;
    QColor colour;
};
inline QImage FixtureSkin(int w, int h, std::initializer_list<Block> blocks)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const Block& b : blocks)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                image.setPixelColor(x, y, b.colour);
    return image;
}

}  // namespace ev
