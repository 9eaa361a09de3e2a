/*
 * Fills the personal record from the current student's row and the school's settings. The issue
 * date, the numeric code and the birth date are cut up by character position, not parsed, so the
 * dates must be stored as day, month and year with one separator between them. Short or empty
 * texts do no harm to the cutting: the missing pieces come out empty.
 */
#include "documents/admission/R_fisa_vr.h"

#include "datamodel/M_dm.h"
#include "documents/admission/paper_fields.h"
#include "printing/blanks.h"

namespace vel::admission {

using paper::text;

report::Layout Tfisa_vr() { return printing::documentLayout(QStringLiteral("admission"), QStringLiteral("Tfisa_vr")); }

printing::FillResult CreareFisaPersonala(model::Tdm& dm, const QString& ourSchool, const QString& schoolYear)
{
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tfisa_vr());
    report::Layout& l = *r.layout;
    auto set = [&](const QString& name, const QString& t) { l.at(name).text = t; };
    data::DataSet &s = dm.t_elevi, &settings = dm.t_diverse;

    // For "15.06.2022" the pieces are "15", "06" and "2022", printed as "15 - 06 - 2022". With no
    // date the separators are still printed.
    const QString issued = text(s, "data fisa");
    set(QStringLiteral("nr"), text(s, "unic") + QStringLiteral(" / ") + issued.mid(0, 2) + QStringLiteral(" - ") +
                                  issued.mid(3, 2) + QStringLiteral(" - ") + issued.mid(6, 4));
    set(QStringLiteral("judet"), text(settings, "jud scoala"));
    set(QStringLiteral("scoala"), ourSchool + QLatin1Char(' ') + text(settings, "loc scoala"));

    const QString cnp = text(s, "cnp");
    // Only the exact text "NU" hides the code; an empty field or other spelling prints it.
    const bool hidden = text(s, "cnpdanu") == QLatin1String("NU");
    for (int k = 0; k < 13; ++k)
        set(QStringLiteral("c%1").arg(k + 1), hidden ? QString() : QStringLiteral("  ") + cnp.mid(k, 1));

    const QString born = text(s, "data nastere");
    // Positions count from 1 and skip 3 and 6, where the separators stand. "05.11.2007" puts 0 and
    // 5 in d1 and d2, 1 and 1 in d4 and d5, and 2007 in d7 to d10.
    static const int dateChars[] = {1, 2, 4, 5, 7, 8, 9, 10};
    static const int dateBoxes[] = {1, 2, 4, 5, 7, 8, 9, 10};
    for (int k = 0; k < 8; ++k) set(QStringLiteral("d%1").arg(dateBoxes[k]), born.mid(dateChars[k] - 1, 1));

    set(QStringLiteral("nume"), text(s, "nume"));
    set(QStringLiteral("it"), text(s, "it"));
    set(QStringLiteral("prenume"), text(s, "pren"));
    set(QStringLiteral("media"), paper::markText(s, "med58", printing::Ten::Lower));
    set(QStringLiteral("seria"), text(s, "seria fisa"));
    set(QStringLiteral("director"), text(settings, "director"));
    const paper::Secretary sec = paper::Secretary::of(dm);
    set(QStringLiteral("secretar_text"), sec.title);
    set(QStringLiteral("secretar"), sec.name);
    set(QStringLiteral("admitere"),
        QStringLiteral("Admiterea în clasa a IX-a - învăţământul preuniversitar de stat ") + paper::endYear(schoolYear));
    return r;
}

}  // namespace vel::admission
