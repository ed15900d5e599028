/*
 * Checks each edit of a line edit against the box's previous text through FitTypedPresetName, and
 * replaces the input and cursor with the fitted result.
 */
#include "pages/presets/ui/preset_name_validator.h"

#include "pages/presets/preset_rows.h"

#include <QLineEdit>

PresetNameValidator::PresetNameValidator(QLineEdit* edit) : QValidator(edit), m_before(edit->text())
{
    // Runs after each change, including text set in code, so the next validate call compares
    // against the latest text.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State PresetNameValidator::validate(QString& input, int& pos) const
{
    const std::optional<FittedPresetName> fitted = FitTypedPresetName(m_before, input, pos);
    if (!fitted)
        return Invalid;
    input = fitted->text;
    pos = fitted->cursor;
    return Acceptable;
}
