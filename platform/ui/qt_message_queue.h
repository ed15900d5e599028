// A message queue served by the Qt event loop of the thread the object lives in.
#pragma once

#include "platform/messages.h"

#include <QObject>

class QtMessageQueue : public QObject, public MessageQueue {
    Q_OBJECT
public:
    explicit QtMessageQueue(QObject* parent = nullptr);
    void Enqueue(std::function<void()> call) override;
    bool IsOwnerThread() const override;

protected:
    bool event(QEvent* e) override;
};

// The queue of the UI thread, created on first use (call it first on the UI thread).
QtMessageQueue& UiMessageQueue();
