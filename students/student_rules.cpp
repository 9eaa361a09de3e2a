#include "student_rules.h"

#include "datamodel/cnp.h"
#include "datamodel/templates.h"

namespace vel::students {

namespace {

const QString kDayLine = QStringLiteral("Ziua naşterii (caracterele 6-7 din CNP) nu este corectă.");
const QString kDayHint = QStringLiteral("(Trebuie să fie între 01 şi 31.)");

bool allDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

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

StudentCnpOutcome checkStudentCnp(const QString& cnp)
{
    StudentCnpOutcome out;
    if (cnp.isEmpty()) return out;
    out.check = true;
    const model::CnpCheck c = model::checkCnp(cnp, model::Century::FromYear);
    out.sex = c.sex;
    out.birthText = c.birthText;
    // A day and month in range that name no day (31 February) are a wrong
    // day: no birth date is derived from them.
    const bool noSuchDay = c.birthText && !c.birthText->isEmpty() && !c.realDate;
    if (noSuchDay) out.birthText = QString();
    if (c.nonDigit) {
        out.message = c.message();
        return out;
    }
    QStringList faults = c.faults;
    if (noSuchDay) {
        int at = 0;
        if (!faults.isEmpty() && faults.first().startsWith(QStringLiteral("Primul caracter"))) at = 2;
        faults.insert(at, kDayHint);
        faults.insert(at, kDayLine);
    }
    for (const QString& line : faults) out.message += line + QLatin1Char('\n');
    out.titleVisibility = true;
    return out;
}

std::optional<QDate> birthDateField(const QString& text)
{
    auto part = [&](int from, int len) {
        const QString p = text.mid(from, len);
        return p.size() == len && allDigits(p) ? p.toInt() : 0;
    };
    const int day = part(0, 2), month = part(3, 2), year = part(6, 4);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year <= 1900) return std::nullopt;
    return QDate(year, month, day);  // invalid for a day the month does not have: the field is emptied
}

QString checkParentCnp(const QString& cnp)
{
    if (cnp.isEmpty()) return {};
    if (cnp.size() != 13) return QStringLiteral("Lungimea CNP trebuie sa fie de 13 caractere.\n");
    const QString digitsOnly = QStringLiteral("CNP trebuie sa contina doar cifre.\n");
    const QString month = cnp.mid(3, 2), day = cnp.mid(5, 2);
    if (!allDigits(month) || !allDigits(day)) return digitsOnly;
    QString m;
    if (!QStringLiteral("125678").contains(cnp.at(0)))
        m += QStringLiteral("Primul caracter din CNP trebuie sa fie intre '1' si '8'.\n");
    if (month.toInt() == 0 || month.toInt() > 12)
        m += QStringLiteral("Luna nasterii (caracterele 4-5 din CNP) nu este corecta.\n");
    if (day.toInt() == 0 || day.toInt() > 31)
        m += QStringLiteral("Ziua nasterii (caracterele 6-7 din CNP) nu este corecta.\n");
    return m;
}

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
