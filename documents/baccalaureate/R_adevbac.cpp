/*
 * Fills the layout of attestation 1 by writing texts into its named items. The student, exam,
 * class and competence datasets are read on the rows they stand on and never moved here, so the
 * caller has to place them first. The shorter fill only looks up the purpose switch and passes on
 * to the full one. That one writes the heading, the two sentences, the captions, the levels and
 * the marks, then overwrites what does not apply to this student. A later write to an item
 * replaces the earlier one, so the order of the blocks matters.
 */
#include "R_adevbac.h"

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_print.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"

namespace vel::documents::baccalaureate {

namespace {

using detail::flag;
using detail::text;



// A stored mark in figures and words, ten in capitals; an empty one is 0.
QString mark(data::DataSet& ds, const char* field)
{
    return printing::NotaInLitere(detail::mark(ds, field), printing::Ten::Upper);
}

// Twelve underscores, the ruled gap printed for a skill without a level and for a missing date.
const QString kBlank12 = QStringLiteral("____________");

}  // namespace

report::Layout Tadevbac()
{
    return printing::documentLayout(QStringLiteral("baccalaureate"), QStringLiteral("Tadevbac"));
}

// Compares exactly, capitals included: a level outside the three known words, also an empty one,
// comes back unchanged and without "UTILIZATOR". The digital flag changes the wording of MEDIU
// alone; AVANSAT gives "UTILIZATOR AVANSAT" with or without it.
QString competenceLevel(const QString& level, bool digital)
{
    // Has to stand before the general test, which matches MEDIU too and would return the shorter
    // wording.
    if (digital && level == QLatin1String("MEDIU")) return QStringLiteral("UTILIZATOR DE NIVEL ") + level;
    if (level == QLatin1String("MEDIU") || level == QLatin1String("AVANSAT") || level == QLatin1String("EXPERIMENTAT"))
        return QStringLiteral("UTILIZATOR ") + level;
    return level;
}

printing::FillResult CreareAdevBac1(model::Tdm& dm, const QString& ourSchool)
{
    // The switch is read while the call below is being prepared, before the full fill gets to open
    // the settings, so they must be open already at this point.
    if (!dm.t_diverse.active()) dm.t_diverse.open();
    return CreareAdevBac1(dm, ourSchool, flag(dm.t_diverse, "opt_adev_bac"));
}

printing::FillResult CreareAdevBac1(model::Tdm& dm, const QString& ourSchool, bool printPurpose)
{
    // The result owns the layout through a unique_ptr; the reference taken below points to that
    // heap object and holds until the return.
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tadevbac());
    report::Layout& l = *r.layout;
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    data::DataSet &settings = dm.t_diverse, &s = dm.t_elevi, &bac = dm.t_bac, &cls = dm.t_clase;
    // The full fill can be called directly, so it opens the settings itself. The other datasets
    // are used as they are found.
    if (!settings.active()) settings.open();

    // Any value but exactly "M", an empty one included, gives the feminine forms.
    const bool male = text(s, "sex") == QLatin1String("M");
    // The pieces g1, g4 and g5 bring their own final blank, while g2 and g3 rely on the blank that
    // opens the next piece of the sentence. g4 agrees with the student and not with the parent:
    // "fiul lui ... şi al ...", "fiica lui ... şi a ...".
    const QString g1 = male ? QStringLiteral("elevul ") : QStringLiteral("eleva "),
                  g2 = male ? QStringLiteral("născut") : QStringLiteral("născută"),
                  g3 = male ? QStringLiteral("fiul") : QStringLiteral("fiica"),
                  g4 = male ? QStringLiteral("al ") : QStringLiteral("a "),
                  g5 = male ? QStringLiteral("Elevul ") : QStringLiteral("Eleva ");

    // The school's code: its SIRUES code, or our fiscal code a little to the left.
    if (flag(settings, "cif_da_nu")) {
        set("QRLabel13", QStringLiteral("CIF:  "));
        report::Item& code = l.at(QStringLiteral("QRDBText3"));
        code.text = text(settings, "cif");
        code.left = 11;
    } else {
        set("QRDBText3", text(settings, "sirues"));
    }
    // The settings printed as they stand.
    set("QRDBText1", text(settings, "adr scoala"));
    set("QRDBText2", text(settings, "tel"));
    set("QRDBText4", text(settings, "director"));
    set("QRDBText5", text(settings, "secretar"));

    set("QRLabel1", text(settings, "minister"));
    set("scoala", ourSchool);
    set("loc", text(settings, "loc scoala") + QStringLiteral(", ") + text(settings, "jud scoala"));

    set("text1", QStringLiteral("Prin prezenta, se adevereşte că ") + g1 + text(s, "nume elev") + QStringLiteral(", ") +
                     QStringLiteral("având C.N.P. ") + text(s, "cnp") + QStringLiteral(", ") + g2 +
                     QStringLiteral(" la data de ") + text(s, "data nastere") + QStringLiteral(", ") +
                     QStringLiteral("în localitatea ") + text(s, "loc nastere") + QStringLiteral(", ") +
                     QStringLiteral("judeţul ") + text(s, "jud nastere") + QStringLiteral(", ") + g3 +
                     QStringLiteral(" lui ") + text(s, "tata") + QStringLiteral(" şi ") + g4 + text(s, "mama") +
                     QStringLiteral(", a absolvit liceul în anul ") + text(s, "an abs") + QStringLiteral(", filiera ") +
                     text(cls, "filiera") + QStringLiteral(", profilul ") + text(cls, "profil") +
                     QStringLiteral(", specializarea ") + text(cls, "specializare") +
                     QStringLiteral(", obţinând următoarele medii anuale:"));

    // The items are named like the fields, so one string serves for both; renaming either side
    // breaks the pair.
    for (const char* y : {"med09", "med10", "med11", "med12", "med13"}) set(y, text(s, y));
    // QRLabel14 is cleared along with the empty med13, so that no label is left without its
    // average.
    if (text(s, "med13").isEmpty()) {
        set("med13", QString());
        set("QRLabel14", QString());
    }
    set("text2", g5 + text(s, "nume elev") + QStringLiteral(" a participat la examenul de Bacalaureat în sesiunea ") +
                     text(bac, "sesiune examen") + QLatin1Char(' ') + text(bac, "an examen") +
                     QStringLiteral(", obţinând următoarele rezultate:"));

    set("l1", QStringLiteral("NIVEL COMPETENŢĂ LINGVISTICĂ DE COMUNICARE ORALĂ ÎN LIMBA ROMÂNĂ"));
    set("l2", QStringLiteral("NIVEL COMPETENŢĂ LINGVISTICĂ DE COMUNICARE ORALĂ ÎN LIMBA MATERNĂ - ") +
                  text(dm.t_ccl2, "materna"));
    set("l3", QStringLiteral("NIVEL COMPETENŢĂ LINGVISTICĂ DE COMUNICARE ÎNTR-O LIMBĂ DE CIRCULAŢIE INTERNAŢIONALĂ (") +
                  text(dm.t_ccl3, "moderna") + QLatin1Char(')'));
    set("l4", QStringLiteral("NIVEL COMPETENŢE DIGITALE"));
    set("l5", QStringLiteral("LIMBA ŞI LITERATURA ROMÂNĂ - SCRIS"));
    set("l6", QStringLiteral("LIMBA ŞI LITERATURA MATERNĂ (") + text(bac, "limba materna") + QStringLiteral(") - SCRIS"));
    set("l7", text(bac, "nume proba4") + (flag(bac, "scrisd") ? QStringLiteral(" - SCRIS") : QString()));
    set("l8", text(bac, "nume proba5") + (flag(bac, "scrise") ? QStringLiteral(" - SCRIS") : QString()));
    set("med", QStringLiteral("MEDIA BACALAUREAT"));

    set("n1", competenceLevel(text(dm.t_ccl1, "nivel1")));
    set("n2", competenceLevel(text(dm.t_ccl2, "nivel2")));
    static const char* skills[] = {"niv1", "niv2", "niv3", "niv4", "niv5"};
    // Here too the item names are the field names, and a skill without a level gets the ruled gap.
    for (const char* k : skills) {
        const QString v = text(dm.t_ccl3, k);
        set(k, v.isEmpty() ? kBlank12 : v);
    }
    // A text in "examen_limba" means that a named exam stands in for the separate skill levels: n3
    // names it and n31 gives its level.
    const QString languageExam = text(bac, "examen_limba");
    if (!languageExam.isEmpty()) {
        set("n3", QStringLiteral("Examen: ") + languageExam);
        set("n31", QStringLiteral("nivel ") + text(dm.t_ccl3, "nivel3"));
        // Replaces the skill levels written just above, so it has to run after that loop.
        for (const char* k : skills) set(k, kBlank12);
    } else {
        set("n3", QString());
        set("n31", QString());
    }
    // Worked out before the branch because both sides print it: in p4 after "nivel " when an exam
    // is named, otherwise in n4, with p4 left for the points, such as "70 PUNCTE".
    const QString digital = competenceLevel(text(dm.t_ccd, "nivel4"), true);
    const QString digitalExam = text(bac, "examen_digitale");
    if (!digitalExam.isEmpty()) {
        set("n4", QStringLiteral("Examen: ") + digitalExam);
        set("p4", QStringLiteral("nivel ") + digital);
    } else {
        set("n4", digital);
        // No points, no word "PUNCTE" alone on the line.
        const QString points = text(dm.t_ccd, "puncte");
        set("p4", points.isEmpty() ? QString() : points + QStringLiteral(" PUNCTE"));
    }

    set("n5", mark(bac, "nota rom scris"));
    set("n6", mark(bac, "nota materna scris"));
    set("n7", mark(bac, "nota proba4"));
    set("n8", mark(bac, "nota proba5"));
    set("m", mark(bac, "media bac"));

    // Without a mother-tongue test the captions lose the language name and the results become
    // ruled gaps. This must follow the general writes above: an empty mark counts as 0, and n6
    // would otherwise show that 0 in figures and words.
    if (!flag(bac, "materna")) {
        set("l2", QStringLiteral("NIVEL COMPETENŢĂ LINGVISTICĂ DE COMUNICARE ORALĂ ÎN LIMBA MATERNĂ"));
        set("l6", QStringLiteral("LIMBA ŞI LITERATURA MATERNĂ - SCRIS"));
        set("n2", QStringLiteral("___________________________"));
        set("n6", QStringLiteral("______________"));
    }
    report::Item& purpose = l.at(QStringLiteral("optional"));
    // The item is switched both ways, so its state in the design does not matter; its text is
    // written only when it prints.
    purpose.enabled = printPurpose;
    if (printPurpose) purpose.text = text(bac, "servi1");

    // Number and date are replaced separately when empty: number 12 without a date gives "Nr. 12
    // din ____________", a date without a number follows "Nr. ______ din ".
    const QString nr = text(bac, "nr adev1"), date = text(bac, "data adev1");
    set("QRLabel21", (nr.isEmpty() ? QStringLiteral("Nr. ______ din ") : QStringLiteral("Nr. ") + nr + QStringLiteral(" din ")) +
                         (date.isEmpty() ? kBlank12 : date));
    return r;
}

}  // namespace vel::documents::baccalaureate
