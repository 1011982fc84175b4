/*
 * Converts between text and numbers without consulting the locale, and limits an integer to a
 * range. The two Try parsers do the work and report bad text by returning false with the output
 * untouched. StrToFloat and StrToInt wrap them and turn false into a TError quoting the text. In
 * the other direction, std::to_chars picks the digits and reformatExponent tidies the exponent.
 */
#include "Numbers.h"

#include "TError.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace Numbers {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Accepts ASCII digits only, unlike QChar::isDigit, so subtracting '0' from an accepted character
// gives 0 to 9.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// "1.5e-06" -> "1.5E-6", "1e+15" -> "1E15".
QString reformatExponent(const char *begin, const char *end)
{
    const char *e = std::find(begin, end, 'e');
    QString text = QString::fromLatin1(begin, e - begin);
    if (e == end)
        return text;
    const char *p = e + 1;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // Stops before the last character so that an exponent of zeros would keep one digit; "05"
    // becomes "5".
    while (p + 1 < end && *p == '0')
        ++p;
    text += QLatin1Char('E');
    if (negative)
        text += QLatin1Char('-');
    text += QString::fromLatin1(p, end - p);
    return text;
}

} // namespace

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    char buffer[64];
    // Precision 15 in the general format drops trailing zeros, so 0.1 + 0.2 prints as "0.3". The
    // longest result is well under 64 characters, so the error code is not consulted.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return reformatExponent(buffer, result.ptr);
}

bool TryStrToFloat(const QString &text, double &value)
{
    // Whole numbers of up to 15 digits, most of what the data holds, are exact as they stand.
    {
        const qsizetype n = text.size();
        const qsizetype first = n > 0 && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) ? 1 : 0;
        // Fifteen digits stay below 2^53, so the double holds the value exactly. Text with blanks,
        // a point or an exponent stops the digit loop and falls through to the full parser.
        if (n > first && n - first <= 15) {
            long long whole = 0;
            qsizetype i = first;
            for (; i < n && isDigit(text[i]); ++i)
                whole = whole * 10 + (text[i].unicode() - '0');
            if (i == n) {
                value = first && text[0] == QLatin1Char('-') ? -double(whole) : double(whole);
                return true;
            }
        }
    }
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    // Check the grammar ourselves (from_chars would also take "inf", "nan" and hex forms) and
    // hand only plain ASCII to the conversion.
    std::string ascii;
    ascii.reserve(size_t(end - begin));
    qsizetype i = begin;
    bool negative = false;
    // The sign stays out of ascii because from_chars rejects a leading plus; it is applied to the
    // result at the end.
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    int mantissaDigits = 0;
    // Decimal magnitude of the first significant digit, to tell overflow from underflow.
    long long magnitude = 0;
    bool significant = false;
    while (i < end && isDigit(text[i])) {
        significant = significant || text[i] != QLatin1Char('0');
        if (significant)
            ++magnitude;
        ascii += char(text[i++].unicode());
        ++mantissaDigits;
    }
    if (i < end && text[i] == QLatin1Char('.')) {
        ascii += '.';
        ++i;
        while (i < end && isDigit(text[i])) {
            // Zeros between the point and the first other digit lower the magnitude: "123" gives
            // 3, "0.5" gives 0 and "0.001" gives -2.
            if (!significant && text[i] == QLatin1Char('0'))
                --magnitude;
            significant = significant || text[i] != QLatin1Char('0');
            ascii += char(text[i++].unicode());
            ++mantissaDigits;
        }
    }
    // Digits on one side of the point are enough, so "5." and ".5" pass while "." and a lone sign
    // fail.
    if (mantissaDigits == 0)
        return false;
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negativeExponent = text[i] == QLatin1Char('-');
            ascii += char(text[i++].unicode());
        }
        int exponentDigits = 0;
        long long exponent = 0;
        while (i < end && isDigit(text[i])) {
            // The cap keeps a very long exponent from overflowing long long; from_chars still
            // receives all its digits.
            exponent = std::min(exponent * 10 + (text[i].unicode() - '0'), 1000000000LL);
            ascii += char(text[i++].unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
        magnitude += negativeExponent ? -exponent : exponent;
    }
    if (i != end)
        return false;

    double parsed = 0;
    // Whole numbers of up to 15 digits, most of what the data holds, are exact as they stand.
    if (ascii.size() <= 15 && std::all_of(ascii.cbegin(), ascii.cend(), [](char c) { return c >= '0' && c <= '9'; })) {
        long long whole = 0;
        for (const char c : ascii)
            whole = whole * 10 + (c - '0');
        value = negative ? -double(whole) : double(whole);
        return true;
    }
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // from_chars reports both directions with the same code, so magnitude decides: "1e400" has 1 +
    // 400 = 401 and fails, "1e-400" has 1 - 400 = -399 and becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to represent reads as zero; too large is an error.
        if (magnitude > 0)
            return false;
        parsed = 0;
    } else if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) {
        return false;
    }
    if (!std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

double StrToFloat(const QString &text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw TError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

// Trailing blanks are refused here, unlike in TryStrToFloat.
bool TryStrToInt(const QString &text, int &value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    if (i == n)
        return false;
    // Accumulate as a negative number so INT_MIN fits.
    long long acc = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            return false;
        acc = acc * 10 - (text[i].unicode() - '0');
        // Checking after each digit keeps acc small enough that the next multiplication by 10
        // cannot overflow, however many digits follow.
        if (acc < -static_cast<long long>(INT_MAX) - 1)
            return false;
    }
    // "2147483648" passes the loop check but has no positive int; with a minus sign it is accepted
    // as INT_MIN.
    if (!negative && acc < -static_cast<long long>(INT_MAX))
        return false;
    value = int(negative ? acc : -acc);
    return true;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw TError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace Numbers

// Both bounds are allowed results: Clamp(12, 0, 10) gives 10.
int Clamp(int value, int low, int high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}
