/*
 * Fills a one-page attestation for the current student by writing texts into the named labels of a
 * stored layout. CreareAdevCcl3 loads a new copy of the layout, reads the settings, student and
 * ccl3 rows where their cursors stand, and looks up the baccalaureate row through a cursor of its
 * own. The caller must therefore have the right student and ccl3 row current beforehand. The
 * result owns the finished layout.
 */
#include "documents/competences/R_adev2_ccl3.h"

#include "datamodel/M_dm.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"
#include "printing/fill.h"

namespace vel::competences {

using printing::fields::flag;
using printing::fields::text;

report::Layout Tadev2_ccl3()
{
    return printing::documentLayout(QStringLiteral("competences"), QStringLiteral("Tadev2_ccl3"));
}

printing::FillResult CreareAdevCcl3(model::Tdm& dm, const QString& ourSchool)
{
    // The layout lives on the heap and belongs to the result, so the reference l stays good while
    // the labels are filled.
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tadev2_ccl3());
    report::Layout& l = *r.layout;
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    data::DataSet &settings = dm.t_diverse, &student = dm.t_elevi, &row = dm.t_ccl3;
    // Opened here when it is still closed; a table that is already open keeps its cursor.
    if (!settings.active()) settings.open();
    // The student's baccalaureate row, by his key: the competence form
    // leaves the baccalaureate cursor closed.
    data::Table bac(QStringLiteral("bac_adev2"), &dm.datele2000);
    // The object carries its own name, bac_adev2, but reads the table bac, so the search below
    // moves this local cursor and not a shared one.
    bac.setTableName(QStringLiteral("bac"));
    bac.open();
    // The tests run from left to right, so the student's key is read only when there is a current
    // student. Without a match the table is closed, which keeps the session of whatever row the
    // cursor stands on out of this student's text.
    if (!student.active() || student.isEmpty() ||
        !bac.locate(QStringLiteral("cod elev"), student.fieldByName(QStringLiteral("cod")).value()))
        bac.close();

    // The heading and the signatures.
    set("minister", text(settings, "minister"));
    set("scoala", ourSchool + QLatin1Char(' ') + text(settings, "loc scoala"));
    set("adresa", text(settings, "adr scoala"));
    set("sirues", flag(settings, "cif_da_nu") ? QStringLiteral("CIF: ") + text(settings, "cif")
                                                : QStringLiteral("COD SIRUES: ") + text(settings, "sirues"));
    set("director", text(settings, "director"));
    set("secretar", text(settings, "secretar"));
    set("secr", flag(settings, "secr") ? QStringLiteral("SECRETAR ŞEF,") : QStringLiteral("SECRETAR,"));

    const QString nr = text(row, "nr adev2"), date = text(row, "data adev2");
    set("QRLabel21", printing::attestationNumberLine(nr, date));

    // The statement: who, born where and when, and the baccalaureate session
    // in which the test was taken (none without a baccalaureate row).
    const bool male = text(student, "sex") == QLatin1String("M");
    // Whatever is not exactly "M", an empty field included, takes the feminine forms, and "cas"
    // counts only there: "F" with "cas" set gives "doamna " and "născută".
    const QString honorific = male                   ? QStringLiteral("domnul ")
                              : flag(student, "cas") ? QStringLiteral("doamna ")
                                                     : QStringLiteral("domnişoara ");
    set("text", QStringLiteral("Prin prezenta, se adevereşte că ") + honorific + text(student, "nume elev") +
                    QStringLiteral(", născut") + (male ? QString() : QStringLiteral("ă")) +
                    QStringLiteral(" la data de ") + text(student, "data nastere") +
                    QStringLiteral(", în localitatea ") + text(student, "loc nastere") +
                    QStringLiteral(", judeţul ") + text(student, "jud nastere") + QStringLiteral(", având CNP ") +
                    text(student, "cnp") +
                    QStringLiteral(", a susţinut, în cadrul examenului de bacalaureat, sesiunea ") +
                    text(bac, "sesiune examen") + QLatin1Char(' ') + text(bac, "an examen") +
                    QStringLiteral(", proba de certificare a competenţelor lingvistice într-o limbă de circulaţie "
                                   "internaţională, obţinând următoarele rezultate:"));

    // The language and the five skills with their levels as stored.
    set("limba", QStringLiteral("  Limba ") + text(row, "moderna"));
    // The order must follow niv1 to niv5 of the row. These are plain char literals with
    // diacritics, hence fromUtf8 below rather than the Latin-1 conversion used for label names.
    const char* skills[] = {"înţelegerea textului audiat", "înţelegerea textului citit", "producerea de mesaje scrise",
                            "producerea mesajelor orale", "interacţiune orală"};
    // Labels count from 1 and the array from 0: k = 3 writes "producerea de mesaje scrise" into c3
    // and the row's niv3 into n3.
    for (int k = 1; k <= 5; ++k) {
        l.at(QStringLiteral("c%1").arg(k)).text = QString::fromUtf8(skills[k - 1]);
        // The temporary byte array lives until the end of the statement, so the pointer is valid
        // during the call to text.
        l.at(QStringLiteral("n%1").arg(k)).text = text(row, QStringLiteral("niv%1").arg(k).toLatin1().constData());
    }

    set("text1", flag(row, "opt adev ccl3")
                     ? QStringLiteral("Prezenta adeverinţă se eliberează la cererea titularului/titularei pentru a-i "
                                      "servi la ") +
                           text(row, "servi1") + QStringLiteral(" şi este valabilă până la eliberarea certificatului.")
                     : QString());
    return r;
}

}  // namespace vel::competences
