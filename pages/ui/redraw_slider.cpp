/*
 * Builds a horizontal slider with no ticks that takes keyboard focus, and calls onRedraw with the
 * value before each paint.
 */
#include "pages/ui/redraw_slider.h"

RedrawSlider::RedrawSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
}

void RedrawSlider::paintEvent(QPaintEvent* event)
{
    // The hook is optional; a slider without one just paints.
    if (onRedraw)
        onRedraw(value());
    QSlider::paintEvent(event);
}
