#include "controls/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// What a frame adds around the client before the window was shown: borders and a title bar.
constexpr int kFrameWidth = 6;
constexpr int kFrameHeight = 28;

const QWidget* OwnerWindow(const QWidget& window)
{
    const QWidget* parent = window.parentWidget();
    return parent ? parent->window() : nullptr;
}

// The frame's size: measured, or the client size and the frame allowed for.
QSize FrameSize(const QWidget& window) { return window.size() + FrameExtra(window); }

}  // namespace

QScreen* OwnerScreen(const QWidget& window)
{
    const QWidget* owner = OwnerWindow(window);
    if (owner && owner->screen())
        return owner->screen();
    if (window.screen())
        return window.screen();
    return QGuiApplication::primaryScreen();
}

QRect OwnerFreeArea(const QWidget& window)
{
    const QScreen* screen = OwnerScreen(window);
    return screen ? screen->availableGeometry() : QRect();
}

QSize FrameExtra(const QWidget& window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return QSize(0, 0);
    const QSize extra = window.frameGeometry().size() - window.size();
    return extra.isEmpty() ? QSize(kFrameWidth, kFrameHeight) : extra;
}

ClientSize FirstClientSize(const QWidget& window, int designWidth, int designHeight)
{
    const QRect area = OwnerFreeArea(window);
    if (area.isEmpty())
        return ClientSize{designWidth, designHeight};
    const QSize frame = FrameExtra(window);
    return FitDesignSize(designWidth, designHeight, area.width() - frame.width(), area.height() - frame.height());
}

bool FitsFreeArea(const QWidget& window)
{
    const QRect area = OwnerFreeArea(window);
    if (area.isEmpty())
        return true;
    const QSize frame = FrameSize(window);
    return frame.width() <= area.width() && frame.height() <= area.height();
}

void CentreInFreeArea(QWidget& window, QPoint centre)
{
    // A window not shown yet has no frame: its client is centred, and the frame allowed for
    // is kept inside the area with it.
    const QSize measured = window.frameGeometry().size();
    const QPoint at(centre.x() - measured.width() / 2, centre.y() - measured.height() / 2);
    const QRect area = OwnerFreeArea(window);
    if (area.isEmpty()) {
        window.move(at);
        return;
    }
    const QSize frame = FrameSize(window);
    const ScreenPoint kept = KeepInArea(at.x(), at.y(), frame.width(), frame.height(),
                                        ScreenArea{area.x(), area.y(), area.width(), area.height()});
    window.move(kept.x, kept.y);
}

void CentreOverOwner(QWidget& window)
{
    const QWidget* owner = OwnerWindow(window);
    const QRect over = owner ? owner->frameGeometry() : OwnerFreeArea(window);
    if (over.isEmpty())
        return;
    CentreInFreeArea(window, over.center());
}
