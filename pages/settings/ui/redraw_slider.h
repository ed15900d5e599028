// The dialogs' standard trackbar: a horizontal slider that reports every redraw to its
// dialog before it draws, as the trackbar's custom-draw notification does, and every move
// the user makes (keys, mouse, wheel). A redraw only shows the position; the dialogs store
// their value from the user's moves alone, never from a redraw or a position set in code. A
// drag of the handle is one move from its press to its release: back at the position of the
// press, the dialog gives its parameter back what it held then.
#pragma once

#include <QSlider>

#include <cstdint>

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

    // While the user holds the handle. Every press has a number (PressCount, program-wide), so
    // that a dialog tells one drag from the next; BackAtPress: the drag stands again where the press found it.
    bool Dragging() const { return isSliderDown(); }
    int PressCount() const { return m_nPressCount; }
    bool BackAtPress() const { return Dragging() && sliderPosition() == m_nPressPosition; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nPressCount = 0;
    int m_nPressPosition = 0;
};

// Stores a move of the user on `slider` as `value` of parameter `param`: a value the table
// holds already is no edit, and a drag back where it began stores what the parameter held at
// its press.
void StoreSliderMove(const RedrawSlider& slider, int param, std::uint16_t value);
