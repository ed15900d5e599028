#include "pages/settings/ui/redraw_slider.h"

RedrawSlider::RedrawSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
    // Every move of the user (keys, clicks, drags, the wheel) is an action; the position it
    // leads to is set when the action is announced, the value just after.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int) {
        if (onUserMove && sliderPosition() != value())
            onUserMove(sliderPosition());
    });
}

void RedrawSlider::paintEvent(QPaintEvent* event)
{
    if (onRedraw)
        onRedraw(value());
    QSlider::paintEvent(event);
}
