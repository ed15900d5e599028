// The dialogs' standard trackbar: a horizontal slider that reports every redraw to its
// dialog before it draws, as the trackbar's custom-draw notification does, and every move
// the user makes (keys, mouse, wheel). A redraw only shows the position; the dialogs store
// their value from the user's moves alone, never from a redraw or a position set in code.
#pragma once

#include <QSlider>

#include <functional>

class RedrawSlider : public QSlider {
    Q_OBJECT
public:
    explicit RedrawSlider(QWidget* parent = nullptr);

    // Called at the start of every paint, with the position about to be drawn.
    std::function<void(int position)> onRedraw;
    // Called when the user moves the slider to a new position (a step against either end
    // moves nothing and is not reported).
    std::function<void(int position)> onUserMove;

protected:
    void paintEvent(QPaintEvent* event) override;
};
