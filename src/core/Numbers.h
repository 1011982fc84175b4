#pragma once

#include <QString>

// Locale-independent number conversions for the simulator's files: "." as decimal separator
// whatever the user's locale.
namespace Numbers {

// Shortest general form: up to 15 significant digits, no trailing zeros, no point for whole
// values, exponent notation only below 0.00001 or from 10^15 on (e.g. "1E15", "1.5E-6").
QString FloatToStr(double value);
bool TryStrToFloat(const QString &text, double &value); // leading/trailing blanks allowed
double StrToFloat(const QString &text);                // throws TError("'x' is not a valid floating point value")
bool TryStrToInt(const QString &text, int &value);      // decimal, optional sign, leading blanks allowed
int StrToInt(const QString &text);                     // throws TError("'x' is not a valid integer value")

} // namespace Numbers

// value brought into [low, high]; low wins when the range is empty.
int Clamp(int value, int low, int high);
