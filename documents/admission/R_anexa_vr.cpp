/*
 * Fills the annex from the current student's row and the school's settings, and supplies the field
 * readers that the enrolment form shares. Those readers check for a usable row first, so a closed
 * or empty dataset yields blanks and the fill carries on. The tests are written by three loops
 * that turn a test's number into item names by fixed offsets. The loops share the unitatea
 * numbering, and the first two also share limba and nota, so changing the count of one shifts the
 * others.
 */
#include "documents/admission/R_anexa_vr.h"

#include "datamodel/M_dm.h"
#include "documents/admission/name_boxes.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"

namespace vel::admission {

namespace anexa {

namespace {
// The order matters: the short circuit keeps isEmpty from being asked of a dataset that is not
// open.
bool hasRow(data::DataSet& ds) { return ds.active() && !ds.isEmpty(); }
}  // namespace

QString text(data::DataSet& ds, const QString& field)
{
    if (!hasRow(ds)) return {};
    return ds.fieldByName(field).asString();
}

// Three outcomes reach the caller: true, false and not entered. CreareFisaInscriere needs the
// third to leave both result boxes without an "X".
std::optional<bool> flag(data::DataSet& ds, const QString& field)
{
    if (!hasRow(ds)) return std::nullopt;
    const data::Field& f = ds.fieldByName(field);
    if (f.isNull()) return std::nullopt;
    return f.asBoolean();
}

// A null mark and a stored zero stay distinct: null returns empty text, while zero goes on to be
// formatted as a number.
QString shownMark(data::DataSet& ds, const QString& field)
{
    if (!hasRow(ds)) return {};
    const data::Field& f = ds.fieldByName(field);
    if (f.isNull()) return {};
    return printing::Mark::fromDouble(f.asFloat()).text();
}

}  // namespace anexa

report::Layout Tanexa_vr()
{
    return printing::documentLayout(QStringLiteral("admission"), QStringLiteral("Tanexa_vr"));
}

printing::FillResult CreareAnexaFisa(model::Tdm& dm, const QString& ourSchool)
{
    using anexa::shownMark;
    using anexa::text;
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tanexa_vr());
    report::Layout& l = *r.layout;
    auto set = [&](const QString& name, const QString& t) { l.at(name).text = t; };
    data::DataSet &s = dm.t_elevi, &settings = dm.t_diverse;

    // The registration line: the date as typed by the form's "Azi" button.
    const QString dateText = text(s, "data_anexa");
    set(QStringLiteral("minister"), letterSpaced(text(settings, "minister")));
    set(QStringLiteral("nr"), registrationLine(text(s, "unic"), dateText));
    // The year read from the date is taken as the start of the school year: 2022 prints "2022 -
    // 2023".
    if (const std::optional<int> y = annexYear(dateText))
        set(QStringLiteral("anexa"), QStringLiteral("ANEXĂ LA FIŞA DE ÎNSCRIERE ÎN ANUL ŞCOLAR  ") +
                                         QString::number(*y) + QStringLiteral(" - ") + QString::number(*y + 1));
    else
        ui::MsgBox::warning(nullptr, QString(), QStringLiteral("Nu se poate extrage anul şcolar din data anexei."));

    // Identity.
    writeIdentity(l, {text(s, "cnp"), text(s, "data nastere"), text(s, "nume"), text(s, "it"), text(s, "pren")});
    writeBoxes(l, QStringLiteral("j"), text(settings, "jud2 scoala"), 2);
    set(QStringLiteral("scoala2"), ourSchool + QLatin1Char(' ') + text(settings, "loc scoala"));

    // The tests: mother tongue 1–2, modern language 1–4, aptitude 1–4.
    for (int i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        set(QStringLiteral("limba%1").arg(1 + i), text(s, QStringLiteral("materna") + n));
        // Each mark has a run of four boxes, and the number passed is the first of them: tests 1
        // and 2 start at nota1 and nota5.
        writeMarkBoxes(l, QStringLiteral("nota"), 4 * i - 3, shownMark(s, QStringLiteral("nota_materna") + n));
        set(QStringLiteral("unitatea%1").arg(i), text(s, QStringLiteral("scoala_materna") + n));
    }
    // Continues where the mother-tongue loop stopped: limba4 to limba7, unitatea3 to unitatea6,
    // and marks starting at nota9, 13, 17 and 21.
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        set(QStringLiteral("limba%1").arg(3 + i), text(s, QStringLiteral("moderna") + n));
        writeMarkBoxes(l, QStringLiteral("nota"), 4 * i + 5, shownMark(s, QStringLiteral("nota_moderna") + n));
        set(QStringLiteral("unitatea%1").arg(2 + i), text(s, QStringLiteral("scoala_moderna") + n));
    }
    // Names and marks use their own series here, apt and media, so their numbering restarts at 1;
    // only unitatea runs on, from 7 to 10.
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        set(QStringLiteral("apt%1").arg(i), text(s, QStringLiteral("proba") + n));
        writeMarkBoxes(l, QStringLiteral("media"), 4 * i - 3, shownMark(s, QStringLiteral("media_proba") + n));
        set(QStringLiteral("unitatea%1").arg(6 + i), text(s, QStringLiteral("scoala_proba") + n));
    }
    return r;
}

}  // namespace vel::admission
