// Answers a message box with one key, as a user does on the box just opened: the request is
// shown by the program's own Qt host (RunMessageBox), the key goes to the widget holding
// the keyboard focus, and what the box showed is recorded. A scripted host hands its
// requests here to see which button Enter, Space or Escape presses.
#pragma once

#include "platform/message_box_host.h"
#include "text/ui/qt_message_box_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace boxkeys {

struct Seen {
    std::string title, text;
    std::vector<std::string> buttons;  // in the order the box holds them
    std::string defaultButton;         // the button Enter presses by default
    std::string focusButton;           // the button holding the keyboard focus, if any
    bool stayedOpen = false;           // the key pressed nothing; the box was closed after
    int result = 0;
};

// UI thread only. Shows the box, presses `key` on it and returns the answer the program got.
inline int PressKey(const MessageBoxRequest& request, int key, Seen* seen = nullptr)
{
    Seen local;
    Seen& s = seen ? *seen : local;
    s = Seen{};
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, key, &s] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        s.title = box->windowTitle().toStdString();
        s.text = box->text().toStdString();
        for (QAbstractButton* b : box->buttons())
            s.buttons.push_back(b->text().toStdString());
        if (box->defaultButton())
            s.defaultButton = box->defaultButton()->text().toStdString();
        QWidget* focus = box->focusWidget();
        if (auto* b = qobject_cast<QAbstractButton*>(focus))
            s.focusButton = b->text().toStdString();
        QWidget* target = focus ? focus : box;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(target, &press);
        if (box->isVisible()) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier,
                              key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            QApplication::sendEvent(target, &release);
        }
        if (box->isVisible()) {
            s.stayedOpen = true;
            box->done(0);
        }
    });
    timer->start(2);
    s.result = RunMessageBox(request);
    return s.result;
}

}  // namespace boxkeys
