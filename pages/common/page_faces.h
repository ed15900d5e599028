// The two faces the pages and the main window draw their texts in; start-up maps them to
// the fonts installed here (app/font_substitutes.cpp).
#pragma once

#include <QString>

// Captions, labels and buttons.
inline const QString& PageUiFace()
{
    static const QString face = QStringLiteral("微软雅黑");
    return face;
}

// The values in the boxes.
inline const QString& PageBoxFace()
{
    static const QString face = QStringLiteral("黑体");
    return face;
}
