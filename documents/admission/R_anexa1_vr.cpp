#include "documents/admission/R_anexa1_vr.h"

#include "datamodel/M_dm.h"
#include "documents/admission/R_anexa_vr.h"
#include "documents/admission/name_boxes.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"

namespace vel::admission {

report::Layout Tanexa1_vr()
{
    return printing::documentLayout(QStringLiteral("admission"), QStringLiteral("Tanexa1_vr"));
}

printing::FillResult CreareFisaInscriere(model::Tdm& dm, const QString& ourSchool)
{
    using anexa::flag;
    using anexa::shownMark;
    using anexa::text;
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tanexa1_vr());
    report::Layout& l = *r.layout;
    auto set = [&](const QString& name, const QString& t) { l.at(name).text = t; };
    // A box printed in both stage blocks: one name, every place.
    auto setEvery = [&](const QString& name, const QString& t) {
        for (report::Item* it : l.allItems())
            if (it->name.compare(name, Qt::CaseInsensitive) == 0) it->text = t;
    };
    data::DataSet &s = dm.t_elevi, &s1 = dm.t_elevi1, &settings = dm.t_diverse, &bis = dm.t_diversebis;

    // The registration line: the date as typed by the form's "Azi" button. A
    // date that does not read leaves its parts empty; the rest is printed.
    const QString dateText = text(s, "data_anexa");
    set(QStringLiteral("minister"), letterSpaced(text(settings, "minister")));
    set(QStringLiteral("nr"), registrationLine(text(s, "unic"), dateText));
    if (const std::optional<int> y = annexYear(dateText)) {
        set(QStringLiteral("anexa"), QStringLiteral("FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  ") + QString::number(*y) +
                                         QLatin1Char('-') + QString::number(*y + 1) +
                                         QStringLiteral(" ŞI FIŞA DE OPŢIUNI"));
        set(QStringLiteral("pentru"), QStringLiteral("pentru învăţământul profesional şi învăţământul dual, de stat"));
    } else {
        ui::MsgBox::warning(nullptr, QString(), QStringLiteral("Nu se poate extrage anul scolar din data anexei."));
    }

    // Identity.
    writeIdentity(l, {text(s, "cnp"), text(s, "data nastere"), text(s, "nume"), text(s, "it"), text(s, "pren")});
    set(QStringLiteral("telefon"), text(s1, "telefon"));
    set(QStringLiteral("email"), text(s1, "email"));
    set(QStringLiteral("adresa"), text(s, "domiciliu1"));
    writeBoxes(l, QStringLiteral("j"), text(settings, "jud2 scoala"), 2);
    writeBoxes(l, QStringLiteral("cj"), text(bis, "cod_scoala"), 3);
    set(QStringLiteral("scoala2"), ourSchool + QLatin1Char(' ') + text(settings, "loc scoala"));
    set(QStringLiteral("unitatea1"), text(s1, "scoala1"));
    set(QStringLiteral("unitatea2"), text(s1, "scoala2"));

    // The marks: a zero one leaves its boxes blank, but for the
    // national-evaluation average, which is always printed.
    writeMarkBoxes(l, QStringLiteral("med"), 1, shownMark(s, "med58"));
    writeMarkBoxes(l, QStringLiteral("meden"), 1, shownMark(s, "med8"), false);
    for (int stage = 0; stage < 2; ++stage) {
        const int n0 = 16 * stage;  // stage II: nota17 …, lb5 …
        const QString st = QString::number(stage + 1);
        writeMarkBoxes(l, QStringLiteral("nota"), n0 + 1, shownMark(s1, QStringLiteral("nota_suplimentara") + st));
        for (int lang = 0; lang < 2; ++lang) {
            const QString k = QString::number(2 * stage + lang + 1);
            writeBoxes(l, QStringLiteral("lb"), text(s1, QStringLiteral("limba_materna") + k), 2, 4 * stage + 2 * lang + 1);
            writeMarkBoxes(l, QStringLiteral("nota"), n0 + 5 + 4 * lang, shownMark(s1, QStringLiteral("nota_materna") + k));
        }
        writeMarkBoxes(l, QStringLiteral("nota"), n0 + 13, shownMark(s1, QStringLiteral("media_admitere") + st));
    }
    // The names of the tests are kept in labels that do not print.
    set(QStringLiteral("proba_preselectie_text"), text(s1, "proba_preselectie"));
    set(QStringLiteral("proba_supl_text"), text(s1, "proba_suplimentara1"));
    set(QStringLiteral("proba_supl_text1"), text(s1, "proba_suplimentara2"));

    // The results: an "X" in the box of the result; none for a test not taken
    // or a result not entered.
    auto result = [&](const QString& admis, const QString& respins, bool taken, std::optional<bool> passed) {
        setEvery(admis, taken && passed && *passed ? QStringLiteral("X") : QString());
        setEvery(respins, taken && passed && !*passed ? QStringLiteral("X") : QString());
    };
    result(QStringLiteral("admis_x"), QStringLiteral("respins_x"), !text(s1, "proba_preselectie").trimmed().isEmpty(),
           flag(s1, "rezultat_preselectie"));
    for (int stage = 1; stage <= 2; ++stage) {
        const QString st = QString::number(stage);
        const QString average = shownMark(s1, QStringLiteral("media_admitere") + st);
        result(QStringLiteral("admis_x") + st, QStringLiteral("respins_x") + st,
               !markBoxes(average)[1].isEmpty(), flag(s1, QStringLiteral("rezultat_admitere") + st));
    }
    const QString sixBlanks(6, QLatin1Char(' '));
    set(QStringLiteral("mentiune_text"), flag(s1, "retras").value_or(false) ? QStringLiteral("RETRAS") : sixBlanks);
    set(QStringLiteral("mentiune_text1"), flag(s1, "retras1").value_or(false) ? QStringLiteral("RETRAS") : sixBlanks);
    return r;
}

}  // namespace vel::admission
