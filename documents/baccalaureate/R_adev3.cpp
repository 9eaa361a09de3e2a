/*
 * Fills the landscape pass attestation from the school's settings, the current student and exam
 * rows, and the school places found by code. CreareAdevBac3 writes into the named items of a new
 * layout: heading and signatures, the two paragraphs, then the results table, where alternative
 * exams decide which fields are read. It does not position the student's rows itself, so they must
 * already be current. The text that eliminationMinutesSetting reads has to reach it through the
 * context, because the court sentence variant stops without it.
 */
#include "R_adev3.h"

#include <QSettings>

#include "platform/os/paths.h"
#include "platform/report/errors.h"

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_print.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"
#include "printing/template_memos.h"

namespace vel::documents::baccalaureate {

using printing::Ten;
using printing::Whole;

namespace {

using detail::flag;
using detail::text;



// The calls below pick the form of ten cell by cell: Upper for Romanian, "nota proba5" and the
// average, Lower for the mother tongue and "nota proba4". The choice therefore stays a parameter.
QString mark(data::DataSet& ds, const char* field, Ten ten)
{
    return printing::NotaInLitere(detail::mark(ds, field), ten, Whole::AsWord);
}

// Code 0 is our school; another is looked up in the schools table.
detail::SchoolPlace schoolOf(model::Tdm& dm, qint64 code, const Adev3Context& c)
{
    return detail::schoolPlace(dm, code, c.ourSchool, c.ourSchoolGenitive);
}

}  // namespace

QString eliminationMinutesSetting(const QString& installationRoot)
{
    // The file name is matched without regard to case, which matters on case-sensitive file
    // systems. A missing file or key ends as an empty text, the value CreareAdevBac3 refuses for
    // the sentence variant.
    const QString path = os::resolveCaseInsensitive(installationRoot, QStringLiteral("bacalaureat.ini"));
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("sentinta/proces_verbal")).toString().trimmed();
}

report::Layout Tadev3()
{
    return printing::documentLayout(QStringLiteral("baccalaureate"), QStringLiteral("Tadev3"));
}

// A ReportError can leave from the middle of the fill; the half-written layout is then destroyed
// with "r", so the caller gets a filled result or none.
printing::FillResult CreareAdevBac3(model::Tdm& dm, const Adev3Context& c)
{
    printing::FillResult r;
    // The result owns the layout. Returning "r" hands over the pointer without moving the layout
    // itself, so "l" stays valid throughout the fill.
    r.layout = std::make_unique<report::Layout>(Tadev3());
    report::Layout& l = *r.layout;
    // What is written keeps to its place (a mark in its framed box, say).
    auto set = [&](const char* name, const QString& t) {
        // The fitting comes after the assignment because it has to work on the new text, not on
        // the one the layout came with.
        report::Item& it = l.at(QString::fromLatin1(name));
        it.text = t;
        printing::fitToItem(it);
    };
    data::DataSet &settings = dm.t_diverse, &s = dm.t_elevi, &bac = dm.t_bac;
    // Only the settings table is opened here, and only when closed; the other tables are read as
    // they stand.
    if (!settings.active()) settings.open();

    set("scoala", QStringLiteral("UNITATEA DE ÎNVĂŢĂMÂNT: ") + c.ourSchool);
    set("loc", QStringLiteral("LOCALITATEA: ") + text(settings, "loc scoala"));
    set("sirues", QStringLiteral("COD SIRUES / COD FISCAL: ") + text(settings, "sirues") + QStringLiteral(" / ") +
                      text(settings, "cif"));
    set("director", text(settings, "director"));
    set("secretar", text(settings, "secretar"));
    set("VRLabel3", flag(settings, "secr") ? QStringLiteral("SECRETAR ŞEF,") : QStringLiteral("SECRETAR,"));

    // toLongLong gives 0 for an empty or non-numeric text, so a row without a school code counts
    // as a graduate of our own school.
    const detail::SchoolPlace graduated = schoolOf(dm, text(bac, "Cod scoala absolvita").toLongLong(), c);
    // The graduated school's locality, not our own, decides both lines. With county CLUJ, "jud"
    // reads "JUDEŢUL: CLUJ" and "isj" ends in CLUJ; for BUCUREŞTI the county stands without the
    // prefix and the inspectorate has its own fixed name.
    if (graduated.locality == QStringLiteral("BUCUREŞTI")) {
        set("jud", graduated.county);
        set("isj", QStringLiteral("INSPECTORATUL ŞCOLAR AL MUNICIPIULUI BUCUREŞTI"));
    } else {
        set("jud", QStringLiteral("JUDEŢUL: ") + graduated.county);
        set("isj", QStringLiteral("INSPECTORATUL ŞCOLAR JUDEŢEAN ") + graduated.county);
    }
    set("nr", detail::passAttestationNumber(bac));

    set("text", detail::passAttestationOpening(s, bac, graduated) + text(bac, "sesiune examen") +
                    QStringLiteral(", în anul ") + text(bac, "an examen") + QStringLiteral(", cu următoarele rezultate:"));

    // The name shown by the form wins over the one looked up, but the locality always comes from
    // the row's code. value_or falls back only when no name was passed; an empty name that was
    // passed is kept.
    const detail::SchoolPlace exam = schoolOf(dm, text(bac, "Cod scoala examen").toLongLong(), c);
    QString second = QStringLiteral("Datele au fost verificate şi sunt în concordanţă cu cele înscrise în catalogul de "
                                    "examen al Comisiei de examen nr. ") +
                     text(bac, "nr comisie") + QStringLiteral(", de la ") + c.examSchool.value_or(exam.name) +
                     QLatin1Char(' ') + exam.locality + QStringLiteral(", poziţia nr. ") + text(bac, "pozitia") +
                     QStringLiteral(".\nPrezenta adeverinţă se eliberează spre a servi la ") + text(bac, "servi1");
    // The variant is chosen by the school's settings, not by the student's row. Either branch
    // completes the sentence left open after "servi1".
    if (flag(settings, "sentinta")) {
        // Blanks count as empty. The refusal comes before the sentence text is added, so the
        // paragraph cannot print with a gap where the minutes belong.
        if (c.eliminationMinutes.trimmed().isEmpty())
            throw report::ReportError(QStringLiteral(
                "Numărul şi data procesului verbal de eliminare nu sunt setate.\nScrieţi-le în fişierul "
                "\"bacalaureat.ini\" din folderul programului, la [sentinta] proces_verbal= "
                "(de exemplu proces_verbal=nr. 12 din 05.07.2026), sau debifaţi tipărirea nr. sentinţei."));
        // With "sentinta" 45 and minutes "nr. 12 din 05.07.2026" this adds "în baza sentinţei nr.
        // 45 de suspendare a procesului verbal de eliminare nr. 12 din 05.07.2026".
        second += QStringLiteral(", în baza sentinţei nr. ") + text(bac, "sentinta") +
                  QStringLiteral(" de suspendare a procesului verbal de eliminare ") + c.eliminationMinutes.trimmed() +
                  QStringLiteral(" şi este valabilă până la pronunţarea instanţei de fond.");
    }
    else
        second += QStringLiteral(", până la eliberarea diplomei de bacalaureat, dar nu mai târziu de maximum 12 luni "
                                 "de la data eliberării adeverinţei.");
    set("text1", second);

    // The results table.
    set("g_rezultat_rom_c", text(dm.t_ccl1, "nivel1"));
    set("g_rezultat_rom_n", mark(bac, "nota rom scris", Ten::Upper));
    // Without "rom real" the subject cell is emptied, while the level and the mark beside it are
    // still written.
    const QString romReal = text(s, "rom real");
    set("g_subiect_rom", romReal.isEmpty() ? QString() : QStringLiteral("LIMBA ROMÂNĂ (") + romReal + QLatin1Char(')'));
    // Without the tick the three mother tongue items are not touched and keep what the layout
    // gives them.
    if (flag(bac, "materna")) {
        set("g_rezultat_mat_c", text(dm.t_ccl2, "nivel2"));
        set("g_rezultat_mat_n", mark(bac, "nota materna scris", Ten::Lower));
        const QString matReal = text(s, "mat real");
        set("g_subiect_mat", matReal.isEmpty() ? QString()
                                               : QStringLiteral("LIMBA ") + text(bac, "limba materna") +
                                                     QStringLiteral(" (") + matReal + QLatin1Char(')'));
    }
    // A named language exam replaces the five separate levels with the single "nivel3" and is
    // added to the subject, as in "LIMBA ... - exam name".
    const QString languageExam = text(bac, "examen_limba");
    if (!languageExam.isEmpty()) {
        set("g_rezultat_lm", text(dm.t_ccl3, "nivel3"));
        set("g_subiect_lm", QStringLiteral("LIMBA ") + text(dm.t_ccl3, "moderna") + QStringLiteral(" - ") + languageExam);
    } else {
        QStringList skills;
        // The order of the keys is the order in print. An empty level still keeps its place
        // between the spaces.
        for (const char* k : {"niv1", "niv2", "niv3", "niv4", "niv5"}) skills << text(dm.t_ccl3, k);
        set("g_rezultat_lm", skills.join(QLatin1Char(' ')));
        set("g_subiect_lm", QStringLiteral("LIMBA ") + text(dm.t_ccl3, "moderna"));
    }
    set("g_subiect_prof", text(bac, "nume proba4"));
    set("g_rezultat_prof", mark(bac, "nota proba4", Ten::Lower));
    set("g_subiect_alg", text(bac, "nume proba5"));
    set("g_rezultat_alg", mark(bac, "nota proba5", Ten::Upper));
    // A named digital exam takes over the subject cell and prints its level alone. Otherwise the
    // subject keeps the layout's text and the points follow the level: level X with 78 points
    // gives "X (78)".
    const QString digitalExam = text(bac, "examen_digitale");
    if (!digitalExam.isEmpty()) {
        set("g_rezultat_dig", text(dm.t_ccd, "nivel4"));
        set("g_subiect_dig", digitalExam);
    } else {
        // Points left unset print no empty parentheses.
        const QString points = text(dm.t_ccd, "puncte");
        set("g_rezultat_dig", points.isEmpty() ? text(dm.t_ccd, "nivel4")
                                               : text(dm.t_ccd, "nivel4") + QStringLiteral(" (") + points + QLatin1Char(')'));
    }
    set("g_rezultat_medie", mark(bac, "media bac", Ten::Upper));
    return r;
}

}  // namespace vel::documents::baccalaureate
