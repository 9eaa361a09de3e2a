// Figures of the continuous-training attestation's regional import: a
// workbook of 3,000 trainees of one group (29 columns, the CNP one digit a
// cell) read from its file alone, then imported into an empty group of a
// school year that holds 3,000 other students, every trainee and row made,
// beside the bare read as a ratio.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench_school.h"
#include "documents/teachers/afc_import.h"
#include "platform/data/dataset.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"

using namespace vel;

namespace {

// Doubles as the pass mark at the end of the run. The printed label spells out 3,000 in text, so
// the two change together.
constexpr int kTrainees = 3000;
constexpr int kOthers = 3000;

// A CNP that passes the students' check: county and serial from i.
QString traineeCnp(int i)
{
    // The serial runs 001 to 999 before the county steps up, so each i gives its own twelve
    // digits: 0 gives 185010101001, 999 gives 185010102001 and 2999 gives 185010104003.
    const QString twelve =
        QStringLiteral("1850101%1%2").arg(1 + i / 999, 2, 10, QLatin1Char('0')).arg(1 + i % 999, 3, 10, QLatin1Char('0'));
    const int weights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int k = 0; k < 12; ++k) sum += twelve.at(k).digitValue() * weights[k];
    // A remainder of 10 becomes 1, so the check is one digit and the result has 13, as the
    // one-digit-a-cell loop below needs. For i = 0 the weighted sum is 127, 127 % 11 is 6, and the
    // CNP is 1850101010016.
    return twelve + QString::number(sum % 11 == 10 ? 1 : sum % 11);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Installation school;
    model::Tdm& d = school.dm;
    d.datele2000.transaction([&] {
        data::Table clase(QStringLiteral("b_clase"), &d.datele2000), elevi(QStringLiteral("b_elevi"), &d.datele2000);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        for (data::Table* t : {&clase, &elevi}) t->open();
        auto addClass = [&](const char* name, const char* level) {
            clase.append();
            clase.fieldByName(QStringLiteral("clasa")).setAsString(QString::fromLatin1(name));
            clase.fieldByName(QStringLiteral("nivel")).setAsString(QString::fromLatin1(level));
            clase.post();
            return clase.fieldByName(QStringLiteral("cod")).asInteger();
        };
        const qint64 other = addClass("XII A", "LIC");
        // The new code is dropped: the import is handed no class code, only the sheet, which
        // carries the group's name. No student is put here, so the group starts empty.
        addClass("GR1", "CCD");
        for (int i = 0; i < kOthers; ++i) {
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1").arg(i));
            elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(other);
            // These begin with 5 and the trainees' with 1, so no CNP of the sheet is already in
            // the table.
            elevi.fieldByName(QStringLiteral("cnp")).setAsString(QStringLiteral("5050101%1").arg(i, 6, 10, QLatin1Char('0')));
            elevi.post();
        }
    });

    const QString path = school.dir.filePath(QStringLiteral("regional.xlsx"));
    {
        workbook::WorkbookWriter wb;
        workbook::SheetWriter& s = wb.addSheet(QStringLiteral("AFC"));
        s.setText(0, 0, QStringLiteral("GRUPA"));
        // The group stands once, in column 0 of the first trainee's row; the later rows leave that
        // column blank.
        s.setText(1, 0, QStringLiteral("GR1"));
        const QString training[] = {QStringLiteral("PROFESOR"), QStringLiteral("MATEMATICĂ"),
                                    QStringLiteral("ŞCOALA GIMNAZIALĂ NR. 1"), QStringLiteral("CRAIOVA"),
                                    QStringLiteral("DOLJ"), QStringLiteral("MANAGEMENT EDUCAŢIONAL"),
                                    QStringLiteral("1234"), QStringLiteral("01.03.2026"), QStringLiteral("B"),
                                    QStringLiteral("40"), QStringLiteral("15"), QStringLiteral("MARTIE 2026"),
                                    QStringLiteral("ATESTAT"), QStringLiteral("AB 1234567")};
        for (int i = 0; i < kTrainees; ++i) {
            const int r = i + 1;
            s.setText(r, 1, QStringLiteral("CURSANT %1").arg(i));
            const QString cnp = traineeCnp(i);
            // The name is in column 1, the CNP fills columns 2 to 14 and the 14 training values
            // columns 15 to 28, which makes the 29 columns.
            for (int c = 0; c < 13; ++c) s.setNumber(r, 2 + c, cnp.at(c).digitValue());
            for (int c = 0; c < 14; ++c) s.setText(r, 15 + c, training[c]);
        }
        wb.save(path);
    }

    QElapsedTimer t;
    t.start();
    // The timer covers both opening the file and taking its first sheet.
    const workbook::Sheet sheet = workbook::Workbook::load(path).sheet(0);
    const double read = double(t.nsecsElapsed()) / 1e6;
    std::printf("[file] %-60s %10.3f ms  (%d rows)\n", "read the regional workbook (xlsx, 29 columns)", read,
                sheet.rowCount());

    // Restarted after the printing, and the sheet is already in memory, so the import's time
    // includes neither.
    t.restart();
    const teachers::AfcRegionalResult r = teachers::importAfcRegional(d.datele2000, sheet);
    const double imported = double(t.nsecsElapsed()) / 1e6;
    std::printf("[import] %-58s %10.3f ms  (%d created, %d rows, %.1f x the read)\n",
                "regional import of 3,000 trainees into an empty group", imported, r.created, r.written,
                imported / read);
    // The import's own summary, cut to 600 characters, is shown only when some trainee was not
    // created.
    if (r.created != kTrainees) std::printf("%s\n", qPrintable(r.summary().left(600)));
    d.closeAll();
    // The exit code is 0 only when both counts reach kTrainees, so a run that imports less fails
    // whatever its times.
    return r.created == kTrainees && r.written == kTrainees ? 0 : 1;
}
