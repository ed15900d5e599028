/*
 * Sizes and places template dialogs. It fixes the 8-point font, takes the dialog base units from
 * that font's metrics, and converts dialog-unit rectangles to pixels for both the controls and the
 * dialog. It also widens label columns once their texts are measured. The font must be set before
 * anything is placed, since every conversion reads the dialog's current font.
 */
#include "pages/common/ui/dialog_frame.h"

#include "controls/ui/window_placement.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

void CenterOnOwner(QWidget* dialog) { CentreOverOwner(*dialog); }

void ApplyDialogFont(QWidget* dialog)
{
    QFont f = dialog->font();
    // Only the size changes; the dialog keeps the family it already has.
    f.setPointSizeF(8.0);
    dialog->setFont(f);
}

DialogBaseUnits BaseUnitsOfFont(const QFont& font)
{
    const QFontMetrics fm(font);
    // The advance of the whole 52-letter run is measured rather than that of a single letter, so
    // mixed letter widths are averaged.
    return BaseUnitsFromMetrics(
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")), fm.height());
}

DialogBaseUnits DialogUnitsOf(const QWidget* dialog) { return BaseUnitsOfFont(dialog->font()); }

void PlaceInDialogUnits(QWidget* control, DluRect r)
{
    // A control without a parent is measured in its own font.
    const QWidget* dialog = control->parentWidget() ? control->parentWidget() : control;
    const PixelRect p = DluToPixels(r, DialogUnitsOf(dialog));
    control->setGeometry(p.x, p.y, p.width, p.height);
}

void SetDialogSizeInUnits(QWidget* dialog, int width, int height)
{
    const PixelRect p = DluToPixels({0, 0, width, height}, DialogUnitsOf(dialog));
    dialog->setFixedSize(p.width, p.height);
}

int WidestTextWidth(const QLabel* label, const QStringList& texts)
{
    const QFontMetrics fm(label->font());
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    const QMargins m = label->contentsMargins();
    // The contents margins and the label's margin on both sides are added, so the text fits inside
    // the label's frame.
    return widest + m.left() + m.right() + 2 * label->margin();
}

void WidenLabelColumn(QWidget* dialog, std::initializer_list<std::pair<QLabel*, int>> labelsAndWidths)
{
    int excess = 0;
    int right = 0;
    for (const auto& [label, width] : labelsAndWidths) {
        // excess is the largest shortfall of any label, and right is the column's edge, one past
        // the inclusive geometry().right().
        excess = std::max(excess, width - label->width());
        right = std::max(right, label->geometry().right() + 1);
    }
    if (excess <= 0)
        return;
    // Only children starting at or beyond the column edge shift. A label 80 pixels wide that needs
    // 95 moves them all 15 pixels right.
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->x() >= right)
            w->move(w->x() + excess, w->y());
    for (const auto& [label, width] : labelsAndWidths)
        label->resize(label->width() + excess, label->height());
    dialog->setFixedSize(dialog->width() + excess, dialog->height());
}
