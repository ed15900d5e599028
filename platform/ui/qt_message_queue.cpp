/*
 * Wraps each queued call in a custom Qt event posted to the queue object, so the call runs in that
 * object's thread when its event loop delivers it.
 */
#include "platform/ui/qt_message_queue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace {
// Registered once, so the type cannot clash with Qt's events or other registered ones.
const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class CallEvent : public QEvent {
public:
    explicit CallEvent(std::function<void()> call) : QEvent(kCallEvent), m_call(std::move(call)) {}
    std::function<void()> m_call;
};
}  // namespace

QtMessageQueue::QtMessageQueue(QObject* parent) : QObject(parent) {}

void QtMessageQueue::Enqueue(std::function<void()> call)
{
    // Posted events to one receiver are delivered in posting order.
    QCoreApplication::postEvent(this, new CallEvent(std::move(call)));
}

bool QtMessageQueue::IsOwnerThread() const { return QThread::currentThread() == thread(); }

bool QtMessageQueue::event(QEvent* e)
{
    if (e->type() == kCallEvent) {
        static_cast<CallEvent*>(e)->m_call();
        return true;
    }
    return QObject::event(e);
}

QtMessageQueue& UiMessageQueue()
{
    // Has no parent and is never deleted; it belongs to the thread that first calls this.
    static QtMessageQueue* queue = new QtMessageQueue();
    return *queue;
}
