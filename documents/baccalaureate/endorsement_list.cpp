/*
 * Builds the endorsement workbook in one pass: it checks the family, runs a join of classes,
 * students and diploma rows through the data module's q_bord, lays out the sheet and returns the
 * path that saveExport gives. The rows are copied out of the query and put in number order in
 * memory before they are written. The school's identity and, when needed, the exam year come from
 * the settings table t_diverse. Both datasets are shared with the data module: q_bord gets new SQL
 * and ends closed, while t_diverse is opened if necessary and stays open.
 */
#include "endorsement_list.h"

#include <QDate>
#include <QDir>
#include <algorithm>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "platform/data/errors.h"
#include "platform/data/dataset.h"
#include "platform/workbook/grid_export.h"
#include "platform/workbook/xlsx_writer.h"

namespace vel::documents::baccalaureate {

using workbook::Border;
using workbook::CellFormat;
using workbook::HAlign;
using workbook::VAlign;

namespace {

// A closed or empty table and an absent field all give an empty string, so a header line then
// prints its label alone instead of stopping the export.
QString setting(data::DataSet& s, const char* field)
{
    if (!s.active() || s.isEmpty()) return {};
    const data::Field* f = s.findField(QString::fromUtf8(field));
    return f ? f->asString() : QString();
}

}  // namespace

QString certificateEndorsementSheet(model::Tdm& dm, const EndorsementHeader& h)
{
    // Checked before q_bord is touched: an unknown family, or one without a membership column,
    // throws and leaves the shared query as it was.
    const model::DocumentFamily* family = model::documentFamily(h.familyCode);
    if (!family || !family->hasMembership())
        throw data::DataError(QStringLiteral("Familia de documente „%1” nu există.").arg(h.familyCode));
    // q_bord also serves the delivery list, so it is closed and given its database, text and
    // parameters anew; nothing may rely on its earlier content after this call.
    data::Query& q = dm.q_bord;
    q.close();
    q.setDatabase(&dm.datele2000);
    // Every student of the family, of every class and session, by the
    // attestation's number as text; the columns named one by one.
    q.setSql(QStringLiteral(
        "select elevi.nume as nume, elevi.it as it, elevi.pren as pren, bac.\"nr adev1\" as \"nr adev1\", "
        "bac.\"data adev1\" as \"data adev1\", bac.promotia as promotia, bac.\"Media bac\" as \"Media bac\" "
        "from clase, elevi, bac where clase.Cod=elevi.\"Cod clasa\" and elevi.cod=bac.\"Cod elev\" "
        "and elevi.\"") + family->membershipColumn + QStringLiteral("\"=:member order by bac.\"nr adev1\""));
    // A column name cannot be bound, so it is joined into the SQL from the family's own record;
    // the value it is compared with goes in as a parameter.
    q.clearParams();
    q.setParam(QStringLiteral("member"), family->membershipCode);
    q.open();

    data::DataSet& settings = dm.t_diverse;
    if (!settings.active()) settings.open();

    workbook::WorkbookWriter book;
    workbook::SheetWriter& sheet = book.addSheet(QStringLiteral("Borderou"));
    const int widths[] = {40, 250, 100, 250, 120, 120, 120};
    for (int c = 0; c < 7; ++c) sheet.setColumnWidthPixels(c, widths[c]);

    const CellFormat base = CellFormat().withFont(QStringLiteral("Arial"), 11);
    const CellFormat head = CellFormat(base).withBold().withAlign(HAlign::Left, VAlign::Center);
    const QString number = h.number.isEmpty() ? QStringLiteral("Nr. ______ Data ")
                                              : QStringLiteral("NR. ") + h.number + QStringLiteral(" Data ");
    // The exam's year is the end of the school year of the session
    // ("2025-26": 2026), not a year fixed once.
    int year = h.year;
    // Order of choice for the title: yearText, then a positive year, then the session, then
    // today's year. A session shorter than four characters, or whose first four are not a positive
    // number, falls through to today's year.
    if (year <= 0 && h.yearText.isEmpty()) {
        const QString session = setting(settings, "sesiune");
        year = session.size() >= 4 && session.left(4).toInt() > 0 ? session.left(4).toInt() + 1
                                                                   : QDate::currentDate().year();
    }
    const QString lines[] = {
        QStringLiteral("UNITATEA DE ÎNVĂŢĂMÂNT ") + h.ourSchool,
        QStringLiteral("LOCALITATEA ") + setting(settings, "loc scoala"),
        QStringLiteral("JUDEŢUL ") + setting(settings, "jud scoala"),
        QStringLiteral("COD SIRUES ") + setting(settings, "sirues"),
        number + (h.date.isEmpty() ? QStringLiteral("____________") : h.date),
    };
    // Rows count from 0: identity in 0 to 4, title in 6, column headings in 9, students from 10.
    for (int r = 0; r < 5; ++r) sheet.setText(r, 0, lines[r], head);
    sheet.setText(6, 0,
                  QStringLiteral("     BORDEROU VIZARE ADEVERINŢĂ DE PROMOVARE A EXAMENULUI NAŢIONAL DE BACALAUREAT %1")
                      .arg(h.yearText.isEmpty() ? QString::number(year) : h.yearText),
                  head);

    const CellFormat heading =
        CellFormat(base).withBold().withAlign(HAlign::Center, VAlign::Center).withWrap().withBorders(Border::Medium);
    const QString headings[] = {
        QStringLiteral("Nr. crt."),
        QStringLiteral("Numele Absolventului"),
        QStringLiteral("Iniţialele prenumelui tatălui/mamei"),
        QStringLiteral("Prenumele Absolventului"),
        QStringLiteral("Număr/dată înregistrare adeverinţă corespunzător celui din registrul de evidenţă special"),
        QStringLiteral("Anul Absolvirii"),
        QStringLiteral("Media Generală Examen Naţional de Bacalaureat"),
    };
    for (int c = 0; c < 7; ++c) sheet.setText(9, c, headings[c], c == 5 ? CellFormat(heading).withWrap(false) : heading);

    const CellFormat centred =
        CellFormat(base).withAlign(HAlign::Center, VAlign::Center).withWrap().withBorders(Border::Medium);
    const CellFormat left = CellFormat(centred).withAlign(HAlign::Left, VAlign::Center);
    const CellFormat mark = CellFormat(centred).withNumberFormat(QStringLiteral("0.00"));
    // The attestations in the order of their numbers: 9 before 10; a number
    // that is not one comes after, in the order of its text.
    struct Row {
        QString nume, it, pren, nr, data, promotia;
        double media;
    };
    std::vector<Row> rows;
    // The average is read as a number, unlike the other columns, so that its cell can take the
    // 0.00 format.
    for (q.first(); !q.eof(); q.next()) {
        auto f = [&](const char* name) { return q.fieldByName(QString::fromUtf8(name)).asString(); };
        rows.push_back({f("nume"), f("it"), f("pren"), f("nr adev1"), f("data adev1"), f("promotia"),
                        q.fieldByName(QStringLiteral("Media bac")).asFloat()});
    }
    q.close();
    // Numbers "10", "A2", "9" come out as 9, 10, A2. An empty number counts as text, and equal
    // numbers such as "7" and "07" keep the query's order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        bool na = false, nb = false;
        const qlonglong x = a.nr.trimmed().toLongLong(&na), y = b.nr.trimmed().toLongLong(&nb);
        if (na != nb) return na;
        return na ? x < y : a.nr < b.nr;
    });
    // The sheet row and the printed position advance together: the first student is 1 on row 10.
    int row = 10, n = 0;
    for (const Row& r : rows) {
        sheet.setNumber(row, 0, ++n, centred);
        sheet.setText(row, 1, r.nume, left);
        sheet.setText(row, 2, r.it, centred);
        sheet.setText(row, 3, r.pren, left);
        sheet.setText(row, 4, r.nr + QLatin1Char('/') + r.data, centred);
        sheet.setText(row, 5, r.promotia, centred);
        sheet.setNumber(row, 6, r.media, mark);
        ++row;
    }

    const CellFormat sign = CellFormat(base).withBold().withAlign(HAlign::Left, VAlign::Center).withWrap();
    // After the loop, row is the first free one, so the signatures move with the list: three
    // students end on row 12, the titles go on 15 and "L.S." on 17. With no students they stand on
    // 12 and 14.
    sheet.setText(row + 2, 1, QStringLiteral("DIRECTOR,"), sign);
    sheet.setText(row + 2, 4, QStringLiteral("SECRETAR,"), sign);
    sheet.setText(row + 4, 1, QStringLiteral("L.S."), sign);

    return workbook::saveExport(book, QStringLiteral("excel.xls"));
}

}  // namespace vel::documents::baccalaureate
