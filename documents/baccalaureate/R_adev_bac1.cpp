/*
 * Fills the supplement of the German special baccalaureate attestation with the school's heading,
 * the number and date, a paragraph worded for the student's sex, and the results. CreareAdevGerm
 * opens the tables first, writes its own texts into a new layout, switches the optional paragraphs
 * by the context, and leaves the results table to fillSupplementResults. It reads no setting file
 * itself: texts2014Setting does that, and the caller passes the answer in the context.
 */
#include "R_adev_bac1.h"

#include <QSettings>

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/R_supliment_bac.h"
#include "documents/baccalaureate/bac_print.h"
#include "platform/data/dataset.h"
#include "platform/os/paths.h"
#include "printing/blanks.h"

namespace vel::documents::baccalaureate {

using detail::flag;
using detail::text;

report::Layout Tadev_bac1()
{
    return printing::documentLayout(QStringLiteral("baccalaureate"), QStringLiteral("Tadev_bac1"));
}

bool texts2014Setting(const QString& installationRoot)
{
    const QString path = os::resolveCaseInsensitive(installationRoot, QStringLiteral("bacalaureat.ini"));
    const QString v = QSettings(path, QSettings::IniFormat)
                          .value(QStringLiteral("adeverinta_germana/texte_2014"))
                          .toString()
                          .trimmed()
                          .toLower();
    // Trimming and lowering come first, so " Da " counts as yes. Any other word is no, "yes"
    // included, as is the empty text of a missing file or key.
    return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("da");
}

printing::FillResult CreareAdevGerm(model::Tdm& dm, const AdevGermContext& c)
{
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tadev_bac1());
    report::Layout& l = *r.layout;
    // The text is only assigned here, with no fitting to the item's size, so a longer wording has
    // to suit the layout's own item.
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    data::DataSet &settings = dm.t_diverse, &s = dm.t_elevi, &bac = dm.t_bac, &cls = dm.t_clase;
    // The references above only name the tables. This call has to come before the first text() so
    // that the fields are read from open tables.
    detail::openForFill(dm);

    set("QRLabel1", text(settings, "minister"));
    set("scoala", c.ourSchool);
    set("loc", text(settings, "loc scoala") + QStringLiteral(", ") + text(settings, "jud scoala"));
    set("QRDBText1", text(settings, "adr scoala"));
    set("QRDBText3", text(settings, "sirues"));
    set("QRDBText2", text(settings, "tel"));

    // Missing values leave a ruled gap in QRLabel21 to be filled by hand: number 12 without a date
    // gives "NR. 12 DIN ____________".
    const QString nr = text(bac, "nr adev1"), date = text(bac, "data adev1");
    set("QRLabel21", (nr.isEmpty() ? QStringLiteral("NR. ______ DIN ") : QStringLiteral("NR. ") + nr + QStringLiteral(" DIN ")) +
                         (date.isEmpty() ? QStringLiteral("____________") : date));
    set("QRLabel17", QStringLiteral("LA ADEVERINŢA NR. ") + nr + QLatin1Char('/') + date);

    // Only an exact "M" gives the masculine wording; any other value, an empty one included, gives
    // the feminine.
    const bool male = text(s, "sex") == QLatin1String("M");
    // The "cas" flag is looked at only for the feminine title, where it separates "doamna" from
    // "domnişoara".
    const QString title = male ? QStringLiteral("domnul ")
                               : (flag(s, "cas") ? QStringLiteral("doamna ") : QStringLiteral("domnişoara "));
    set("text1",
        QStringLiteral("Prin prezenta, se adevereşte că ") + title + text(s, "nume elev") + QStringLiteral(", ") +
            (male ? QStringLiteral("născut") : QStringLiteral("născută")) + QStringLiteral(" la data de ") +
            text(s, "data nastere") + QStringLiteral(", având C.N.P. ") + text(s, "cnp") + QStringLiteral(", ") +
            (male ? QStringLiteral("absolvent al ") : QStringLiteral("absolventă a ")) + c.ourSchoolGenitive +
            QLatin1Char(' ') + text(settings, "loc scoala") + QStringLiteral(", promoţia ") + text(bac, "promotia") +
            QStringLiteral(", filiera ") + text(cls, "filiera") + QStringLiteral(", profilul ") + text(cls, "profil") +
            QStringLiteral(", specializarea ") + text(cls, "specializare") +
            QStringLiteral(", a promovat examenul de bacalaureat, sesiunea SPECIALĂ, în anul ") +
            text(bac, "an examen") +
            QStringLiteral(", cu următoarele rezultate conform Ordinului nr. 5262/2009 privind Regulamentul de "
                           "desfăşurare  a examenului în vederea obţinerii \"Diplomei  de acces general în "
                           "învăţământul superior german\" şi a \"Diplomei de bacalaureat\" de către absolvenţii "
                           "secţiilor/şcolilor speciale germane din România."));

    // The optional paragraphs keep their text in the layout and are only switched on or off, so
    // each run must set all three.
    l.at(QStringLiteral("optional")).enabled = c.printPurpose;
    // The exception of the 2014-2015 university year prints only when asked for.
    l.at(QStringLiteral("optional1")).enabled = c.print2014;
    // Both 2014 items follow the same switch, so they print together or not at all.
    l.at(QStringLiteral("optional2")).enabled = c.print2014;

    set("pres", text(settings, "director"));
    set("secr", text(settings, "secretar"));
    // The results come from the routine of the diploma supplement, so the table's item names in
    // this layout must stay those it writes to.
    fillSupplementResults(l, bac);
    return r;
}

}  // namespace vel::documents::baccalaureate
