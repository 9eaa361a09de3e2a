#pragma once
// Shared by the two readers: the messages a bad file gets, and how numbers of
// date formats become the text a sheet shows.

#include <QByteArray>
#include <QString>

#include "workbook.h"

namespace vel::workbook::detail {

// "Registrul de lucru „x.xls” este deteriorat şi nu poate fi citit (reason)."
[[noreturn]] void throwDamaged(const QString& displayName, const QString& reason);
[[noreturn]] void throwNotWorkbook(const QString& displayName);
[[noreturn]] void throwTooLarge(const QString& displayName);
[[noreturn]] void throwEncrypted(const QString& displayName);

Workbook readXls(const QByteArray& bytes, const QString& displayName);
Workbook readXlsx(const QByteArray& bytes, const QString& displayName);

// What a number format shows of a serial day number.
enum class DateKind { None, Date, DateTime, Time };

// Classifies a format code such as "dd/mm/yyyy", "[$-418]d mmmm yyyy",
// "h:mm", "0.00", "#,##0 \"lei\"".
DateKind dateKindOfFormatCode(const QString& code);
// The built-in formats of the file formats that show dates or times.
DateKind dateKindOfBuiltinFormat(int id);
// dd.mm.yyyy, dd.mm.yyyy hh:mm:ss or hh:mm:ss; empty when the serial is no
// valid day (negative, or beyond year 9999).
QString serialToText(double serial, DateKind kind, bool date1904);
// The serial day of dd.mm.yyyy [hh:mm:ss] / hh:mm:ss as written above (1900 system).
double textToSerial(const QString& text, DateKind kind);

}  // namespace vel::workbook::detail
