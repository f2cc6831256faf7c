#pragma once
// A text's leading integer, the way the app reads counts and hours out of the service's texts:
// blanks skipped, an optional sign, then digits, kept within the 32-bit range; 0 when no digits
// lead ("12 次" gives 12, "abc" gives 0).
#include <QString>

qint32 leadingInteger(const QString& text);
