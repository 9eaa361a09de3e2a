#pragma once
// Rules the data module applies when rows are written, as plain functions.

#include <QString>

namespace vel::model {

// Level offset plus class number; "XX" counts as 14. Throws data::DataError
// when the class does not start with a number or "XX".
int classSortKey(const QString& nivel, const QString& clasa);

// The document table whose rows go with a student's membership value in a
// column "Sort1" … "Sort18": the table the cascade deletes clear for it.
// Empty when the value names no family ("-").
QString membershipDocumentTable(const QString& column, const QString& value);

// Surname, father's initial and first names joined by single blanks, as typed
// (an empty initial leaves two blanks), cut to the width of "nume elev".
QString fullStudentName(const QString& nume, const QString& it, const QString& pren);

// What a list shows of a CNP at its widest: thirteen digits. A list's CNP
// column gives it as its sample, so that the column shows every digit in
// whatever font the list has.
inline const QString kCnpSample = QStringLiteral("0000000000000");
// A student's name as a narrow list beside the CNP shows it whole: a
// surname and a given name of the usual length.
inline const QString kNameSample = QStringLiteral("POPESCU ANDREEA");

// One-letter ordering codes of the staffing plan; empty when the value has none.
QString studiesOrder(const QString& studii);
QString degreeOrder(const QString& grad);

// Small routines many windows share.
struct MainHelpers {
    // Leading blanks removed, every run of blanks reduced to one (a run at the
    // end stays as one blank). Only the blank counts, not tabs.
    static QString EliminareSpatii(const QString& text);
    // The next number of a series, keeping its width: "0099" -> "0100",
    // "999" -> "1000". Anything but digits is left as it is. With `steps`,
    // the number that many increments give, in one step.
    static void nr_creste(QString& text, int steps = 1);
    // Copies the files of a folder matching a mask, replacing existing ones;
    // subfolders and files that cannot be copied are skipped.
    static void CopyDir(const QString& from, const QString& to, const QString& mask);
    // Deletes the files of a folder; subfolders stay.
    static void GolDir(const QString& folder);
};

}  // namespace vel::model
