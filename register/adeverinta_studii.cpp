#include "adeverinta_studii.h"

#include "F_matricol.h"
#include "campuri_foaie.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "fata_foaie.h"
#include "printing/template_memos.h"
#include "verso_foaie.h"

namespace vel::reg {

const QString kSablonAdeverinta = QStringLiteral("r_adeverinta_FR.fr3");

GenderWords genderWords(const QString& sex)
{
    if (sex == QLatin1String("F"))
        return {QStringLiteral("născută în"), QStringLiteral("fiica lui"), QStringLiteral("şi a")};
    return {QStringLiteral("născut în"), QStringLiteral("fiul lui"), QStringLiteral("şi al")};
}

QString locNastere(const QString& loc, const QString& jud, const QString& tara)
{
    const QString sep = QStringLiteral(", ");
    return jud.isEmpty() ? loc + sep + tara : loc + sep + jud + sep + tara;
}

void ActAdeverintaFata_FR(report::Layout& tpl, Tmatricol& f)
{
    model::Tdm& dm = f.dm();
    printing::TemplateMemos m(tpl);
    data::Table& elev = dm.t_elevi;
    data::Table& diverse = dm.t_diverse;

    // 1-2. The printed years numbered 1, 2, 3 …; the font sizes of their rows.
    numberPrintedYears(f);
    yearSizes(m, diverse);

    // 3-5. Ministry, inspectorate, our school (twice) and its locality.
    schoolHeading(m, diverse);
    m.text(QStringLiteral("scoala2"), scoala_noastra);

    // 6. The name.
    m.text(QStringLiteral("nume1"), numeElev(dm));

    // 7. The detailed domicile in place of what the template binds there;
    // otherwise none written.
    if (report::Item* d = tpl.textItem(QStringLiteral("domiciliu")); d && boolField(elev, "dom1")) {
        d->dataSet.clear();
        d->field.clear();
        d->text = domiciliu(elev, 1);
    } else {
        m.text(QStringLiteral("domiciliu"), {});
    }

    // 8. The school's SIRUES or fiscal code.
    schoolCodeBoxes(m, diverse);

    // 9. The birth date in words.
    m.text(QStringLiteral("data_nastere"), dateInWords(textField(elev, "data nastere")));

    // 10-11. The words of the student's sex and the birth place.
    const GenderWords w = genderWords(textField(elev, "sex"));
    m.text(QStringLiteral("nascut"), w.nascut);
    m.text(QStringLiteral("fiul"), w.fiul);
    m.text(QStringLiteral("si"), w.si);
    m.text(QStringLiteral("loc_nastere"),
           locNastere(textField(elev, "loc nastere"), textField(elev, "jud nastere"), textField(elev, "tara")));

    // 12-13. The CNP and the certificate's number and date.
    cnpCellBoxes(m, elev);
    m.text(QStringLiteral("nr"), numberedRow(textField(dm.t_elevi1, "nr_adev"), sheetDate(elev)));
}

void ActAdeverintaVerso_FR(report::Layout& tpl, Tmatricol& f)
{
    // Without the data band no width of the table is known.
    checkTemplate(tpl, {QStringLiteral("MasterData1")});
    fontsAndSignatures(tpl, f);
    layOutGradesTable(tpl, f, kCampuriAdeverinta);
}

}  // namespace vel::reg
