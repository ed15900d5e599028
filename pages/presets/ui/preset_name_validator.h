// The preset name box's check: it holds no more than the unit keeps of a name (20 bytes in
// the unit's code page). A character that would not fit is not taken; a paste is cut to the
// whole characters that fit.
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

class PresetNameValidator : public QValidator {
public:
    // Checks the edits of `edit`, from its present text on; owned by the box.
    explicit PresetNameValidator(QLineEdit* edit);

    State validate(QString& input, int& pos) const override;

private:
    QString m_before;  // the box's text before the edit being checked
};
