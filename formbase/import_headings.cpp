#include "formbase/import_headings.h"

#include "platform/workbook/workbook.h"

namespace vel::forms {

namespace {

// Upper case, without diacritics or blanks: "Nivel învăţământ" and
// "NIVEL INVATAMANT" read alike.
QString folded(const QString& text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber()) out += c.toUpper();
    return out;
}

bool holds(const QString& heading, const QString& word) { return folded(heading).contains(folded(word)); }

// The first key of the shape the heading row does not hold (-1: none); an
// empty heading passes unless `strict`. A register export heads every column
// it has, so there an empty heading is always a column it lacks.
int firstMismatch(const workbook::Sheet& sheet, int row, const ReportShape& shape, bool strict)
{
    for (int i = 0; i < shape.keys.size(); ++i) {
        const QString h = sheet.text(row, shape.keys[i].column).trimmed();
        if (h.isEmpty() ? strict : !holds(h, shape.keys[i].word)) return i;
    }
    return -1;
}

// Which known report the sheet is, every heading of it in place; null when
// none is.
const ReportShape* recognised(const workbook::Sheet& sheet)
{
    static const ReportShape exam = examWorkbook(0);
    static const ReportShape training = examWorkbook(1);
    for (const ReportShape* s : {&report401(), &report406(), &schoolStudentWorkbook(), &exam, &training}) {
        const int row = headingRow(sheet, *s);
        if (row >= 0 && firstMismatch(sheet, row, *s, true) < 0) return s;
    }
    return nullptr;
}

}  // namespace

int findRegisterHeader(const workbook::Sheet& sheet)
{
    for (int r = 0; r < sheet.rowCount(); ++r) {
        const QString a = sheet.text(r, 0);
        if (a.left(2).toUpper() == QLatin1String("NR")) return r;
    }
    return -1;
}

const ReportShape& report401()
{
    static const ReportShape s{
        QStringLiteral("raportul SIIIR 401 („***Export complet elevi (asoc. unitate active)”)"),
        true,
        {{12, QStringLiteral("CNP"), QStringLiteral("CNP")},
         {54, QStringLiteral("NIVEL"), QStringLiteral("NIVEL ÎNVĂŢĂMÂNT")},
         {57, QStringLiteral("CLAS"), QStringLiteral("NUME CLASĂ")}}};
    return s;
}

const ReportShape& report406()
{
    static const ReportShape s{
        QStringLiteral("raportul SIIIR 406 („***Export adrese elevi (cu asoc. formatiuni an selectat)”)"),
        true,
        {{17, QStringLiteral("CNP"), QStringLiteral("CNP")},
         {29, QStringLiteral("JUD"), QStringLiteral("JUDEŢ")},
         {30, QStringLiteral("LOC"), QStringLiteral("LOCALITATE")}}};
    return s;
}

const ReportShape& schoolStudentWorkbook()
{
    static const ReportShape s{QStringLiteral("tabelul Excel al şcolii cu datele elevilor (NIVEL INVATAMANT, CLASA "
                                              "şi CNP în coloanele A, B şi C)"),
                               false,
                               {{0, QStringLiteral("NIVEL"), QStringLiteral("NIVEL INVATAMANT")},
                                {1, QStringLiteral("CLAS"), QStringLiteral("CLASA")},
                                {2, QStringLiteral("CNP"), QStringLiteral("CNP")}}};
    return s;
}

ReportShape examWorkbook(int cnpColumn)
{
    return {QStringLiteral("tabelul Excel cu datele de examen (CNP în coloana %1)").arg(workbook::columnName(cnpColumn)),
            false,
            {{cnpColumn, QStringLiteral("CNP"), QStringLiteral("CNP")}}};
}

int headingRow(const workbook::Sheet& sheet, const ReportShape& shape)
{
    if (shape.registerHeader) return findRegisterHeader(sheet);
    return 0;
}

QString headingsMismatch(const workbook::Sheet& sheet, const ReportShape& expected)
{
    // A sheet that is wholly another known report is refused even where the
    // columns this import reads are blank in it.
    const ReportShape* given = recognised(sheet);
    const bool other = given && given->name != expected.name;
    const int row = headingRow(sheet, expected);
    QString why;
    if (row < 0) {
        why = QStringLiteral("Foaia nu are un rând de antet: niciun rând nu începe în coloana A cu \"NR\" (de exemplu "
                             "\"Nr. crt.\").\n");
    } else if (const int bad = firstMismatch(sheet, row, expected, expected.registerHeader); bad >= 0) {
        const HeadingKey& k = expected.keys[bad];
        why = QStringLiteral("În rândul de antet (rândul %1), coloana %2 ar trebui să fie „%3”, dar este „%4”.\n")
                  .arg(row + 1)
                  .arg(workbook::columnName(k.column), k.heading, sheet.text(row, k.column).trimmed());
    } else if (!other) {
        return {};
    }
    QString t = QStringLiteral("Importul aşteaptă %1.\n\n%2").arg(expected.name, why);
    if (other) t += QStringLiteral("Fişierul ales pare a fi %1.\n").arg(given->name);
    return t + QStringLiteral("\nNu s-a importat nimic.");
}

void requireHeadings(const workbook::Sheet& sheet, const ReportShape& expected)
{
    const QString t = headingsMismatch(sheet, expected);
    if (!t.isEmpty()) throw WrongReport(t);
}

}  // namespace vel::forms
