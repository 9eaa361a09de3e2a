#include "student_rules.h"

#include "datamodel/cnp.h"
#include "datamodel/templates.h"

namespace vel::students {

namespace {

// "BUCUREŞTI" in either spelling of the ş.
bool isBucharest(const QString& loc)
{
    QString head = loc.left(9);
    head.replace(QChar(0x0218), QChar(0x015E));  // Ș -> Ş
    head.replace(QChar(0x0219), QChar(0x015F));  // ș -> ş
    return head == QStringLiteral("BUCUREŞTI");
}

enum class Part { Str, Nr, Bl, Sc, Et, Ap, Jud, Sector };

struct Marker {
    const char* text;
    Part part;
};

// Longer forms first, so that "BLOC" is not read as "BL" followed by "OC".
constexpr Marker kMarkers[] = {
    {"STR.", Part::Str}, {"STR", Part::Str},   {"NR.", Part::Nr},   {"NR", Part::Nr},       {"BLOC.", Part::Bl},
    {"BLOC", Part::Bl},  {"BL.", Part::Bl},    {"BL", Part::Bl},    {"SC.", Part::Sc},      {"SC", Part::Sc},
    {"ETAJ", Part::Et},  {"ET.", Part::Et},    {"ET", Part::Et},    {"AP.", Part::Ap},      {"AP", Part::Ap},
    {"JUD.", Part::Jud}, {"JUD", Part::Jud},   {"SECTOR", Part::Sector},
};

// The marker a trimmed piece starts with, as a word: a marker without its
// point must not run on into a letter ("APAHIDA", "SCOALA", "STRADA").
const Marker* markerOf(const QString& piece)
{
    for (const Marker& m : kMarkers) {
        const QString t = QString::fromLatin1(m.text);
        if (!piece.startsWith(t, Qt::CaseInsensitive)) continue;
        if (!t.endsWith(QLatin1Char('.')) && piece.size() > t.size() && piece.at(t.size()).isLetter()) continue;
        return &m;
    }
    return nullptr;
}

}  // namespace

QString composeAddress(const Address& a)
{
    QString text = a.loc;
    if (!a.jud.isEmpty()) text += (isBucharest(a.loc) ? QStringLiteral(", ") : QStringLiteral(", JUD. ")) + a.jud;
    const std::pair<const QString*, const char*> parts[] = {{&a.str, ", STR. "}, {&a.nr, ", NR. "}, {&a.bl, ", BL. "},
                                                            {&a.sc, ", SC. "},   {&a.et, ", ET. "}, {&a.ap, ", AP. "}};
    for (const auto& [value, marker] : parts)
        if (!value->isEmpty()) text += QString::fromLatin1(marker) + *value;
    // Without a locality the line starts with its first part, not with a comma.
    if (a.loc.isEmpty() && text.startsWith(QStringLiteral(", "))) text.remove(0, 2);
    return text;
}

AddressSplit splitAddress(const QString& text, const QString& currentCounty, const QString& schoolCounty)
{
    AddressSplit out;
    QStringList pieces;
    for (const QString& p : text.split(QLatin1Char(','))) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) pieces << t;
    }
    if (pieces.isEmpty()) return out;
    out.loc = pieces.first();
    QString countyInText;
    for (int i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        const Marker* m = markerOf(piece);
        if (i == 1 && (!m || m->part != Part::Str)) {
            // The second piece is the street unless it names another part.
            if (!m) {
                out.str = piece;
                continue;
            }
            out.str = QString();
        }
        if (!m) continue;  // the locality, or a piece that names nothing
        const QString value = piece.mid(int(qstrlen(m->text))).trimmed();
        switch (m->part) {
        case Part::Str: out.str = value; break;
        case Part::Nr: out.nr = value; break;
        case Part::Bl: out.bl = value; break;
        case Part::Sc: out.sc = value; break;
        case Part::Et: out.et = value; break;
        case Part::Ap: out.ap = value; break;
        case Part::Jud: countyInText = value; break;
        case Part::Sector: countyInText = piece; break;
        }
    }
    if (currentCounty.trimmed().isEmpty()) out.jud = countyInText.isEmpty() ? schoolCounty : countyInText;
    return out;
}

StudentTables studentTables(const QString& cnp)
{
    StudentTables t;
    if (!model::isCnpShape(cnp)) return t;
    t.registerTables << model::gradesTableName(cnp) << model::schoolYearsTableName(cnp);
    for (int c = 2; c <= 5; ++c) t.portfolioTables << model::chapterTableName(cnp, c);
    return t;
}

}  // namespace vel::students
