/*
 * Marks controls as fenced with a dynamic property. While any fenced control remains, one
 * application-wide filter swallows focus, key, pointer and text events aimed at a fenced control
 * or at anything inside it. FenceOutside and LiftFence set or clear the mark on a window's direct
 * children, then Follow prunes the list and installs or removes the filter to match. The filter is
 * created on first use and parented to the application.
 */
#include "pages/common/ui/input_fence.h"

#include "controls/ui/input_events.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegion>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Set on a fenced control.
constexpr const char* kFenced = "orvanFenced";

// Sees every event of the program while anything is fenced, so that the widgets a fenced
// control makes later (a value box makes its edit when first used) are behind the fence too.
class FenceFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Focus and key events are always checked; other types pass through unless
        // IsPointerOrTextInput counts them.
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            if (!IsPointerOrTextInput(event->type()))
                return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const QWidget* fenced = widget ? FencedAncestor(widget) : nullptr;
        if (!fenced)
            return false;
        // A fenced control given focus hands it to its parent, so neither Tab nor a kept focus can
        // settle behind the fence.
        if (event->type() == QEvent::FocusIn)
            if (QWidget* window = fenced->parentWidget())
                window->setFocus(Qt::OtherFocusReason);
        // Returning true consumes the event, so the widget never receives it.
        return true;
    }

    static const QWidget* FencedAncestor(const QWidget* w)
    {
        // The walk stops at the first window, so a separate window opened from a fenced control is
        // not fenced itself.
        for (; w && !w->isWindow(); w = w->parentWidget())
            if (w->property(kFenced).toBool())
                return w;
        return nullptr;
    }

    std::vector<QPointer<QWidget>> fenced;
};

FenceFilter* g_filter = nullptr;

FenceFilter& Filter()
{
    if (!g_filter) {
        g_filter = new FenceFilter;
        // Parented to qApp, so it is deleted along with the application.
        g_filter->setParent(qApp);
    }
    return *g_filter;
}

void Follow()
{
    FenceFilter& f = Filter();
    // Drops entries whose widget is gone or whose mark was cleared, so the filter stays installed
    // only while a live fenced control exists.
    f.fenced.erase(std::remove_if(f.fenced.begin(), f.fenced.end(),
                                  [](const QPointer<QWidget>& w) { return !w || !w->property(kFenced).toBool(); }),
                   f.fenced.end());
    if (f.fenced.empty())
        qApp->removeEventFilter(&f);
    else
        qApp->installEventFilter(&f);
}

void SetFenced(QWidget& control, bool on)
{
    // An unchanged mark returns early, so a control is pushed onto the list only when it becomes
    // fenced.
    if (control.property(kFenced).toBool() == on)
        return;
    // Clearing stores an invalid QVariant, which removes the property; the list entry is left for
    // Follow to prune.
    control.setProperty(kFenced, on ? QVariant(true) : QVariant());
    if (on)
        Filter().fenced.push_back(&control);
}

}  // namespace

void FenceOutside(QWidget& window, const QRegion& usable)
{
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        // A child is fenced when any part of its rectangle lies outside usable, and unfenced when
        // it lies wholly inside.
        SetFenced(*child, !QRegion(child->geometry()).subtracted(usable).isEmpty());
    }
    Follow();
    // The focus behind the fence goes to the window, without what was typed there.
    QWidget* focus = QApplication::focusWidget();
    // Checked after the marks change, so a focus already inside a newly fenced control is moved
    // out. The typing is dropped first, because leaving the edit would otherwise commit it.
    if (focus && window.isAncestorOf(focus) && IsFenced(*focus)) {
        DropTypingIn(window);
        window.setFocus(Qt::OtherFocusReason);
    }
}

void LiftFence(QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        SetFenced(*child, false);
    Follow();
}

bool IsFenced(const QWidget& control) { return FenceFilter::FencedAncestor(&control) != nullptr; }

void DropTypingIn(const QWidget& window)
{
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The window itself being the focused edit also counts.
    if (edit && (window.isAncestorOf(edit) || &window == edit))
        edit->setModified(false);
}
