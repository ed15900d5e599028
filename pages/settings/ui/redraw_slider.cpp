#include "pages/settings/ui/redraw_slider.h"

#include "controls/ui/press_numbers.h"
#include "device/params/param_store.h"
#include "pages/common/edit_gesture.h"

RedrawSlider::RedrawSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
    // Every move of the user (keys, clicks, drags, the wheel) is an action; the position it
    // leads to is set when the action is announced, the value just after.
    connect(this, &QAbstractSlider::sliderPressed, this, [this] {
        m_nPressCount = NextPressNumber();
        m_nPressPosition = sliderPosition();
    });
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

void StoreSliderMove(const RedrawSlider& slider, int param, std::uint16_t value)
{
    EditGestureScope gesture(slider);
    const std::uint16_t v = GestureValue(param, value);
    if (g_Param[param].value.load() == v)
        return;
    TheEditGesture().Note(param, param);
    SetParam(param, v);
}
