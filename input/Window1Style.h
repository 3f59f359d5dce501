// Colours and character sets shared by the input window's form and its
// handlers.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

namespace input {

inline const QColor kFieldBack(249, 249, 239);
inline const QColor kBoundaryBack(249, 249, 234);
inline const QColor kFocusBack(181, 213, 255);
inline const QColor kPanelBack(255, 255, 242);
inline const QColor kLightFrame(200, 200, 200);
inline const QColor kDarkFrame(100, 100, 100);
inline const QColor kBlack(0, 0, 0);
inline const QColor kRed(255, 0, 0);

inline const QString kDigits = QStringLiteral("0123456789");
inline const QString kNumberChars = QStringLiteral("0123456789.+-");

// The rectangle that "Boundary Error" occupies and that erases it.
inline const QRect kMessageRect(440, 100, 110, 20);

}  // namespace input
