/*
 * Sets up the two-column list with whole-row, single selection and no in-place editing, and passes
 * right-button presses to onRightClick. The base press handling runs first, so the row under the
 * pointer is already selected when the callback fires.
 */
#include "pages/presets/ui/preset_list_view.h"

#include <QHeaderView>
#include <QMouseEvent>

PresetListView::PresetListView(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(2);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
}

void PresetListView::mousePressEvent(QMouseEvent* event)
{
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton || !onRightClick)
        return;
    // A press below the last row or outside every cell gives an invalid index, which is reported
    // as row and column -1.
    const QModelIndex index = indexAt(event->position().toPoint());
    onRightClick(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1,
                 event->globalPosition().toPoint());
}
