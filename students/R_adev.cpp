/*
 * Builds the student attestation, printed as two copies on one A4 page. readAttestationData copies
 * the settings, the current student, his class and the trade names into a plain AttestationData,
 * where anything that cannot be found stays empty. The text functions turn that record into
 * Romanian sentences, and attestationLayout sets them at the positions in kPlaces. Only the
 * reading step touches the database, so the texts and the layout can be made from any filled
 * record.
 */
#include "R_adev.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"

namespace vel::students {

namespace {

// Compared letter for letter, diacritics included, with the stored setting; any other text makes
// the attestation speak of finished studies.
const QString kEnrolled = QStringLiteral("este înscris în");

QString text(data::DataSet& ds, const char* field)
{
    // A closed set, a set without rows and an unknown field all give an empty string, so the
    // reader below needs no checks of its own.
    if (!ds.active() || ds.isEmpty()) return {};
    data::Field* f = ds.findField(QString::fromUtf8(field));
    return f ? f->asString() : QString();
}

bool flag(data::DataSet& ds, const char* field)
{
    // The same three cases count as false, which leaves the optional part of the sentence out.
    if (!ds.active() || ds.isEmpty()) return false;
    data::Field* f = ds.findField(QString::fromUtf8(field));
    return f && f->asBoolean();
}

QString tradeName(model::Tdm& dm, const QVariant& cod)
{
    // A student or class without a trade, or a closed trades database, gives an empty name and
    // runs no query.
    if (cod.isNull() || !dm.diverse.isOpen()) return {};
    data::Query q(QStringLiteral("q_meserie"), &dm.diverse);
    q.setSql(QStringLiteral("SELECT \"nume meserie\" AS n FROM meserii WHERE \"cod\" = :cod"));
    q.setParam(QStringLiteral("cod"), cod);
    q.open();
    const QString out = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("n")).asString();
    q.close();
    return out;
}

// The layout's items, both copies: (name, left, top of the upper copy, top
// of the lower one, width, height, font); a width of 0 is a label whose
// width follows its text.
struct Place {
    const char* name;
    // The first pair places the upper copy, the second pair the lower one.
    double left, top, leftLower, topLower, width, height, heightLower;
    int font;  // 0 Arial Narrow 10, 1 Arial 10, 2 Arial 12 bold italic
    // Lets the box stretch when its text needs more than the height given.
    bool grows;
};

constexpr Place kPlaces[] = {
    {"tara", 0, 0, 0, 140.2, 0, 0, 0, 0, false},
    {"minister", 0, 4.0, 0.3, 144.2, 0, 0, 0, 0, false},
    {"scoala", 0, 8.5, 0, 148.2, 0, 0, 0, 0, false},
    {"adresa", 0, 12.7, 0, 152.4, 0, 0, 0, 0, false},
    {"tel_titlu", 0, 16.9, 0, 156.6, 0, 0, 0, 0, false},
    {"tel", 8.5, 16.9, 6.4, 156.6, 0, 0, 0, 0, false},
    {"numar", 0, 25.4, 0, 165.1, 0, 0, 0, 0, false},
    {"titlu", 0, 33.9, 0, 173.6, 180.2, 5.6, 5.6, 2, false},
    {"corp", 10.6, 48.7, 10.6, 188.4, 161.4, 31.5, 31.5, 1, true},
    {"scop", 10.6, 84.1, 10.6, 224.4, 161.4, 21.4, 21.4, 1, true},
    {"director_titlu", 10.6, 105.8, 10.6, 245.5, 0, 0, 0, 1, false},
    {"secretar_titlu", 110.1, 105.8, 110.1, 245.5, 0, 0, 0, 1, false},
    {"director", 10.6, 114.3, 10.6, 254.0, 89.2, 16.1, 9.8, 1, false},
    {"secretar", 110.1, 114.3, 110.1, 254.0, 68.0, 16.1, 9.8, 1, false},
};

// Kind 0 changes only the family and kind 2 only size and style; kind 1 is the default font as it
// comes.
report::FontSpec fontOf(int kind)
{
    report::FontSpec f;
    if (kind == 0) f.family = QStringLiteral("Arial Narrow");
    if (kind == 2) {
        f.size = 12;
        f.bold = f.italic = true;
    }
    return f;
}

}  // namespace

AttestationData readAttestationData(model::Tdm& dm)
{
    AttestationData d;
    data::DataSet& s = dm.t_diverse;
    d.minister = text(s, "minister");
    d.locScoala = text(s, "loc scoala");
    d.sesiune = text(s, "Sesiune");
    d.adrScoala = text(s, "Adr scoala");
    d.tel = text(s, "Tel");
    d.director = text(s, "director");
    d.secretar = text(s, "secretar");
    d.inscris = text(s, "inscris");
    d.sectia = flag(s, "sectia");
    d.trece = flag(s, "trece");
    d.anul = text(dm.t_diversebis, "anul");
    d.calificare = text(dm.t_diversebis, "calificare");
    d.school = scoala_noastra;

    data::DataSet& e = dm.t_elevi;
    d.numeElev = text(e, "nume elev");
    d.cnp = text(e, "cnp");
    d.sex = text(e, "sex");
    d.dataNastere = text(e, "data nastere");
    d.locNastere = text(e, "loc nastere");
    d.judNastere = text(e, "jud nastere");
    d.tata = text(e, "tata");
    d.mama = text(e, "mama");
    d.nrAdev = text(e, "nr adev");
    d.dataElib = text(e, "data elib adev");
    d.dataAbsolvire = text(e, "data absolvire adev");
    // fieldByName is used directly from here on, without the checks text() makes, so a current row
    // must be certain first.
    if (e.active() && !e.isEmpty()) {
        d.meserieElev = tradeName(dm, e.fieldByName(QStringLiteral("cod meserie")).value());
        // The student's own class, whatever class the list stands on.
        data::Query c(QStringLiteral("q_clasa_adev"), &dm.datele2000);
        c.setSql(QStringLiteral("SELECT * FROM clase WHERE \"cod\" = :cod"));
        c.setParam(QStringLiteral("cod"), e.fieldByName(QStringLiteral("cod clasa")).value());
        c.open();
        // If the class is not found, its fields stay empty and the rest of the record is still
        // usable.
        if (!c.isEmpty()) {
            d.clasa = text(c, "clasa");
            d.formaInv = text(c, "forma inv");
            d.sectiaClasa = text(c, "sectia");
            d.filiera = text(c, "filiera");
            d.profil = text(c, "profil");
            d.specializare = text(c, "specializare");
            d.nivel = text(c, "nivel");
            d.domeniu = text(c, "domeniu");
            // The class's trade is kept beside the student's own; attestationBody picks one of
            // them by the level.
            d.meserieClasa = tradeName(dm, c.fieldByName(QStringLiteral("cod meserie")).value());
        }
        c.close();
    }
    d.scop = text(dm.t_scopadev, "scop");
    return d;
}

QString classNumberText(const QString& clasa, const QString& unit)
{
    static const char* const kRoman[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII",
                                         "IX", "X", "XI", "XII", "XIII", "XIV"};
    const QString two = clasa.left(2);
    // The class name must begin with two digits, so "9A" gives an empty text while "09A" is read
    // as 9.
    if (two.size() != 2 || !two.at(0).isDigit() || !two.at(1).isDigit()) return {};
    const int n = two.toInt();
    // Classes 0 and 1 have fixed forms whatever the unit: "00A" gives "pregătitoare " and "01A"
    // gives "I".
    if (n == 0) return QStringLiteral("pregătitoare ");
    if (n == 1) return QStringLiteral("I");
    // XIV is the last entry of the table, so this test has to come before the lookup.
    if (n > 14) return {};
    const QString roman = QString::fromLatin1(kRoman[n]);
    // "10B" becomes "a X-a", but plain "X" when the unit is "anul".
    return unit == QLatin1String("anul") ? roman : QStringLiteral("a ") + roman + QStringLiteral("-a");
}

QString attestationNumberLine(const AttestationData& d)
{
    // A missing number or date leaves a line to fill in by hand: number 25 without a date gives
    // "Nr. 25 din ____________".
    return (d.nrAdev.isEmpty() ? QStringLiteral("Nr. ______ din ") : QStringLiteral("Nr. ") + d.nrAdev + QStringLiteral(" din ")) +
           (d.dataElib.isEmpty() ? QStringLiteral("____________") : d.dataElib);
}

QString attestationBody(const AttestationData& d)
{
    // Only "M" gives the masculine forms; an empty field is worded as feminine.
    const bool boy = d.sex == QLatin1String("M");
    const bool enrolled = d.inscris == kEnrolled;
    QString t = QStringLiteral("Prin prezenta, se adevereşte că ") + d.numeElev + QStringLiteral(", ") +
                QStringLiteral("având C.N.P. ") + d.cnp + QStringLiteral(", ");
    t += (boy ? QStringLiteral("născut") : QStringLiteral("născută")) + QStringLiteral(" la data de ") + d.dataNastere +
         QStringLiteral(", ") + QStringLiteral("în localitatea ") + d.locNastere + QStringLiteral(", ") +
         QStringLiteral("judeţul ") + d.judNastere + QStringLiteral(", ");
    t += (boy ? QStringLiteral("fiul") : QStringLiteral("fiica")) + QStringLiteral(" lui ") + d.tata + QStringLiteral(" şi ") +
         (boy ? QStringLiteral("al ") : QStringLiteral("a ")) + d.mama;
    // The second form ends in a blank and the first does not, because the next step adds " în "
    // with its own blank. With unit "clasa" and class "10B" the results are ", este înscris în
    // clasa a X-a" and ", a finalizat clasa a X-a".
    t += enrolled ? QStringLiteral(", este ") + (boy ? QStringLiteral("înscris") : QStringLiteral("înscrisă"))
                  : QStringLiteral(", a finalizat ");
    if (d.anul == QLatin1String("clasa") || d.anul == QLatin1String("anul") || d.anul == QLatin1String("grupa"))
        t += (enrolled ? QStringLiteral(" în ") : QString()) + d.anul + QLatin1Char(' ');
    t += classNumberText(d.clasa, d.anul);
    t += QStringLiteral(", la ") + d.school + QLatin1Char(' ') + d.locScoala;
    // The session is cut by position: from "2023-24" the first five characters, "20" and the next
    // two make "2023-2024". Finished studies show the graduation date instead, or a line to fill
    // in.
    if (enrolled)
        t += QStringLiteral(", în anul şcolar ") + d.sesiune.left(5) + QStringLiteral("20") + d.sesiune.mid(5, 2);
    else
        t += QStringLiteral(", la data de ") + (d.dataAbsolvire.isEmpty() ? QStringLiteral("____________") : d.dataAbsolvire);
    t += QStringLiteral(", la învăţământ ") + d.formaInv;
    if (d.sectia) t += QStringLiteral(", secţia ") + d.sectiaClasa;
    if (d.trece) {
        if (d.calificare == QLatin1String("filiera/profil/specializare")) {
            t += QStringLiteral(", filiera ") + d.filiera + QStringLiteral(", profilul ") + d.profil +
                 QStringLiteral(", specializarea ") + d.specializare + QLatin1Char('.');
        } else {
            // At these two levels the trade belongs to the class; at the others it is the
            // student's own.
            const bool classTrade = d.nivel == QLatin1String("SPL") || d.nivel == QLatin1String("SM");
            t += QStringLiteral(", calificarea profesionala ") + (classTrade ? d.meserieClasa : d.meserieElev) +
                 QStringLiteral(", domeniul ") + d.domeniu + QLatin1Char('.');
        }
    } else {
        // Each of the three endings supplies the closing full stop itself, so nothing may be
        // appended after this block.
        t += QLatin1Char('.');
    }
    return t;
}

report::Layout attestationLayout(const AttestationData& d)
{
    report::Layout layout(QStringLiteral("adevr"));
    report::DesignPage& page = layout.addPage(report::PageSetup::a4(report::Orientation::Portrait, 15), QStringLiteral("QuickRep1"));
    report::Band& band = page.addBand(report::BandKind::Title, QStringLiteral("TitleBand1"), 263.3);
    // Composed once, since both copies carry the same text.
    const QString body = attestationBody(d);
    // The names must match those in kPlaces; a name not listed here prints as an empty item.
    auto textOf = [&](const QString& name) -> QString {
        if (name == QLatin1String("tara")) return QStringLiteral("R O M Â N I A");
        if (name == QLatin1String("minister")) return d.minister;
        if (name == QLatin1String("scoala")) return d.school + QLatin1Char(' ') + d.locScoala;
        if (name == QLatin1String("adresa")) return d.adrScoala;
        if (name == QLatin1String("tel_titlu")) return QStringLiteral("Tel.:");
        if (name == QLatin1String("tel")) return d.tel;
        if (name == QLatin1String("numar")) return attestationNumberLine(d);
        if (name == QLatin1String("titlu")) return QStringLiteral("A D E V E R I N Ţ Ă");
        if (name == QLatin1String("corp")) return body;
        if (name == QLatin1String("scop")) return d.scop;
        if (name == QLatin1String("director_titlu")) return QStringLiteral("Director,");
        if (name == QLatin1String("secretar_titlu")) return QStringLiteral("Secretar,");
        if (name == QLatin1String("director")) return d.director;
        if (name == QLatin1String("secretar")) return d.secretar;
        return {};
    };
    for (int copy = 1; copy <= 2; ++copy) {
        for (const Place& p : kPlaces) {
            // The copy's number is added to keep the names apart: "corp" becomes "corp1" and
            // "corp2". The text is still looked up under the bare name.
            const QString name = QString::fromLatin1(p.name) + QString::number(copy);
            const double left = copy == 1 ? p.left : p.leftLower, top = copy == 1 ? p.top : p.topLower;
            // A place with a width becomes a memo with a fixed box; a width of 0 becomes a label,
            // which is set below to size itself to its text.
            report::Item it = p.width > 0 ? report::Item::memo(name, left, top, p.width, copy == 1 ? p.height : p.heightLower,
                                                               textOf(QString::fromLatin1(p.name)), fontOf(p.font))
                                          : report::Item::label(name, left, top, textOf(QString::fromLatin1(p.name)), fontOf(p.font));
            it.wordWrap = true;
            if (p.width <= 0) it.autoSize = true;
            if (p.grows) it.stretch = report::Stretch::Grow;
            if (QLatin1String(p.name) == QLatin1String("titlu")) it.align = report::HAlign::Center;
            band.items.push_back(it);
        }
    }
    return layout;
}

// The texts are fixed at this call, so another student or a changed setting needs a new layout.
report::Layout CreareAdeverinta(model::Tdm& dm) { return attestationLayout(readAttestationData(dm)); }

}  // namespace vel::students
