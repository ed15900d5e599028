// The pointer and text-input events a control out of reach refuses: every click, drag,
// wheel, context menu and input-method text. The focus and the keys each refuser handles in
// its own way (the value box passes a key on to its dialog, the lock's fence swallows it).
#pragma once

#include <QEvent>

inline bool IsPointerOrTextInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}
