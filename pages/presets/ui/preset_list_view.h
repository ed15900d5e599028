// A two-column report list with grid lines and whole-row, single selection, as the preset
// manager shows its presets and files. A right-button press selects the row under it, like
// any press, and then reports the cell (row and column, -1 below the last row) and the
// pointer's screen position.
#pragma once

#include <QTableWidget>

#include <functional>

class PresetListView : public QTableWidget {
    Q_OBJECT
public:
    explicit PresetListView(QWidget* parent = nullptr);

    std::function<void(int row, int column, QPoint global)> onRightClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
