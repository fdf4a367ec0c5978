/*
 * Expands Delphi-style format strings. Format walks the string and copies literal characters,
 * writing "%%" as one percent sign. It parses each placeholder into a Placeholder, picks the
 * argument, and hands both to FormatOne. FormatOne checks the argument's type against the type
 * letter, renders it, and pads it to the width. Any malformed placeholder, type mismatch or
 * missing argument throws through FormatError. An explicit "index:" moves the running argument
 * counter, so later placeholders without an index continue after it.
 */
#include "TamoFormat.h"

#include "TamoException.h"

namespace Tamo {

namespace {

// Delphi-style placeholder: %[index:][-][width][.precision]type.
struct Placeholder
{
    // -1 means not given, for Index, Width and Precision alike.
    int Index = -1;
    bool Left = false;
    int Width = -1;
    int Precision = -1;
    QChar Type;
};

// The message quotes the whole format string, not only the placeholder that failed.
[[noreturn]] void FormatError(const QString &aFormat)
{
    throw Exception(
        QStringLiteral("Format '%1' invalid or incompatible with argument").arg(aFormat).toStdString());
}

// Only integer types count here; bool, double and text are rejected for %d, %u and %x.
bool IsIntegerValue(const QVariant &aValue)
{
    switch (aValue.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool IsFloatValue(const QVariant &aValue)
{
    const int id = aValue.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

// Single characters and byte arrays are accepted for %s as well as strings.
bool IsTextValue(const QVariant &aValue)
{
    const int id = aValue.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QChar || id == QMetaType::QByteArray ||
           id == QMetaType::Char;
}

QString FormatOne(const QString &aFormat, const Placeholder &aSpec, const QVariant &aValue)
{
    QString text;
    // The type letter is case-insensitive: %D works like %d.
    switch (aSpec.Type.toLower().unicode()) {
    case 'd':
    case 'u': {
        if (!IsIntegerValue(aValue))
            FormatError(aFormat);
        const qlonglong value = aValue.toLongLong();
        // Formats the magnitude first, then pads it with zeros, then adds the sign. For example,
        // %.4d with -42 gives "42", then "0042", then "-0042".
        text = QString::number(value < 0 ? -value : value);
        if (aSpec.Precision > text.size())
            text = QString(aSpec.Precision - text.size(), QLatin1Char('0')) + text;
        if (value < 0)
            text.prepend(QLatin1Char('-'));
        break;
    }
    case 'x': {
        if (!IsIntegerValue(aValue))
            FormatError(aFormat);
        // Hex is always upper case; %.4x with 255 gives "FF" and then "00FF".
        text = QString::number(aValue.toULongLong(), 16).toUpper();
        if (aSpec.Precision > text.size())
            text = QString(aSpec.Precision - text.size(), QLatin1Char('0')) + text;
        break;
    }
    case 's':
        if (!IsTextValue(aValue))
            FormatError(aFormat);
        text = aValue.toString();
        // For strings, precision is a maximum length: %.3s with "abcdef" gives "abc".
        if (aSpec.Precision >= 0 && aSpec.Precision < text.size())
            text.truncate(aSpec.Precision);
        break;
    case 'f':
    case 'e':
    case 'g':
    case 'n': {
        if (!IsFloatValue(aValue) && !IsIntegerValue(aValue))
            FormatError(aFormat);
        const double value = aValue.toDouble();
        // %n is rendered the same way as %f. Without a precision, %g uses 15 digits and the others
        // use 2; for example, %f with 3.14159 gives "3.14".
        const char kind = aSpec.Type.toLower().unicode() == 'n' ? 'f' : char(aSpec.Type.toLower().unicode());
        text = QString::number(value, kind, aSpec.Precision < 0 ? (kind == 'g' ? 15 : 2) : aSpec.Precision);
        break;
    }
    default:
        FormatError(aFormat);
    }
    // Width only pads with spaces and never cuts the text. With "-" the padding goes on the right:
    // %-5d with 42 gives "42   ".
    if (aSpec.Width > text.size())
        text = aSpec.Left ? text.leftJustified(aSpec.Width) : text.rightJustified(aSpec.Width);
    return text;
}

} // namespace

QString Format(const QString &aFormat, const QVariantList &aArgs)
{
    QString result;
    // The index of the argument that the next placeholder without an index takes.
    int next = 0;
    const qsizetype n = aFormat.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aFormat[i];
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        // A "%" at the very end of the string is an error.
        if (++i >= n)
            FormatError(aFormat);
        if (aFormat[i] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            continue;
        }
        Placeholder field;
        // Reads ASCII digits only and returns -1 when there are none. Values above 100000 throw,
        // which keeps the number from overflowing.
        auto readNumber = [&]() {
            int value = -1;
            while (i < n && aFormat[i].isDigit() && aFormat[i].unicode() < 128) {
                value = (value < 0 ? 0 : value) * 10 + (aFormat[i].unicode() - '0');
                if (value > 100000)
                    FormatError(aFormat);
                ++i;
            }
            return value;
        };
        int number = readNumber();
        // Digits followed by ":" are an argument index, as in "%1:s"; otherwise the same digits
        // are the width.
        if (number >= 0 && i < n && aFormat[i] == QLatin1Char(':')) {
            field.Index = number;
            ++i;
            number = -1;
        }
        // A "-" is only taken when no width digits came first.
        if (number < 0) {
            if (i < n && aFormat[i] == QLatin1Char('-')) {
                field.Left = true;
                ++i;
            }
            number = readNumber();
        }
        field.Width = number;
        if (i < n && aFormat[i] == QLatin1Char('.')) {
            ++i;
            field.Precision = readNumber();
        }
        if (i >= n)
            FormatError(aFormat);
        field.Type = aFormat[i];
        // With "%1:s %s" and the arguments a, b, c, the first placeholder takes b and the second
        // takes c.
        if (field.Index >= 0)
            next = field.Index;
        if (next >= aArgs.size())
            FormatError(aFormat);
        // The post-increment moves the counter on for the next placeholder without an index.
        result += FormatOne(aFormat, field, aArgs[next++]);
    }
    return result;
}

} // namespace Tamo
