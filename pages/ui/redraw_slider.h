// The dialogs' standard trackbar: a horizontal slider that reports every redraw to its
// dialog before it draws, as the trackbar's custom-draw notification does. The dialogs store
// their value from that hook only, never from the value signals a position set in code emits.
#pragma once

#include <QSlider>

#include <functional>

class RedrawSlider : public QSlider {
    Q_OBJECT
public:
    explicit RedrawSlider(QWidget* parent = nullptr);

    // Called at the start of every paint, with the position about to be drawn.
    std::function<void(int position)> onRedraw;

protected:
    void paintEvent(QPaintEvent* event) override;
};
