/*
 * Supplies the fixed choices and the level-dependent rules for editing a class, without touching a
 * window or a dataset. Each list is built on first use and handed out by const reference, so
 * callers share one copy. Positions in the lists carry meaning: creationSortValue() combines those
 * of a level and a number, and educationFormIndex() returns one. classAttributeLook() does not
 * consult the lists but compares level codes itself, so a code renamed in classLevels() must be
 * renamed there too.
 */
#include "class_rules.h"

namespace vel::masterdata {

const QStringList& classLevels()
{
    // Inserting a code in the middle moves every later one up a position and so adds 100 to its
    // creation sort value.
    static const QStringList l = {"PRE", "PRI", "GIM", "SAM", "AC",  "LIC", "SPL",  "SM",
                                  "SP",  "SU",  "CCD", "DEF", "REV", "CPPP", "REZERVA"};
    return l;
}

const QStringList& educationForms()
{
    static const QStringList l = {QStringLiteral("DE ZI"), QStringLiteral("SERAL"), QStringLiteral("FĂRĂ FRECVENŢĂ"),
                                  QStringLiteral("FRECVENŢĂ REDUSĂ"), QStringLiteral("FF"), QStringLiteral("FR")};
    return l;
}

const QStringList& classNumbers()
{
    static const QStringList l = [] {
        QStringList n;
        // Padding to two digits turns 5 into "05" and keeps position equal to number; "XX" then
        // lands at position 16.
        for (int i = 0; i <= 15; ++i) n << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        n << QStringLiteral("XX");
        return n;
    }();
    return l;
}

const QStringList& classPathways()
{
    static const QStringList l = {QString(), QStringLiteral("TEORETICĂ"), QStringLiteral("TEHNOLOGICĂ"),
                                  QStringLiteral("VOCAŢIONALĂ")};
    return l;
}

const QStringList& classProfiles()
{
    static const QStringList l = {QString(), QStringLiteral("UMANIST"), QStringLiteral("REAL"), QStringLiteral("SERVICII"),
                                  QStringLiteral("RESURSE NATURALE ŞI PROTECŢIA MEDIULUI"), QStringLiteral("TEHNIC"),
                                  QStringLiteral("SPORTIV"), QStringLiteral("TEOLOGIC"), QStringLiteral("PEDAGOGIC"),
                                  QStringLiteral("MUZICĂ"), QStringLiteral("COREGRAFIE"), QStringLiteral("TEATRU"),
                                  QStringLiteral("PATRIMONIU CULTURAL"), QStringLiteral("ARTE VIZUALE")};
    return l;
}

const QStringList& classSpecialisations()
{
    // "MUZICĂ" and "COREGRAFIE" are also profiles, so the text alone does not tell which list a
    // value came from.
    static const QStringList l = {
        QString(), QStringLiteral("FILOLOGIE"), QStringLiteral("ŞTIINŢE SOCIALE"),
        QStringLiteral("MATEMATICĂ-INFORMATICĂ"), QStringLiteral("ŞTIINŢE ALE NATURII"),
        QStringLiteral("TEOLOGIE"), QStringLiteral("ARHITECTURĂ"), QStringLiteral("ARTE AMBIENTALE ŞI DESIGN"),
        QStringLiteral("ARTE PLASTICE ŞI DECORATIVE"), QStringLiteral("MUZICĂ"), QStringLiteral("COREGRAFIE"),
        QStringLiteral("ARTA ACTORULUI"), QStringLiteral("ÎNVĂŢĂTOR-EDUCATOARE"),
        QStringLiteral("BIBLIOTECAR-DOCUMENTARIST"), QStringLiteral("INSTRUCTOR-ANIMATOR"),
        QStringLiteral("INSTRUCTOR PENTRU ACTIVITĂŢI EXTRAŞCOLARE"), QStringLiteral("PEDAGOG ŞCOLAR")};
    return l;
}

const QStringList& classDomains()
{
    static const QStringList l = {
        QString(), QStringLiteral("MECANICĂ"), QStringLiteral("ELECTROMECANICĂ"),
        QStringLiteral("ELECTRONICĂ AUTOMATIZĂRI"), QStringLiteral("CHIMIE INDUSTRIALĂ"),
        QStringLiteral("MATERIALE DE CONSTRUCŢII"), QStringLiteral("ELECTRIC"),
        QStringLiteral("CONSTRUCŢII, INSTALAŢII ŞI LUCRĂRI PUBLICE"), QStringLiteral("AGRICULTURĂ"),
        QStringLiteral("SILVICULTURĂ"), QStringLiteral("COMERŢ"), QStringLiteral("TURISM ŞI ALIMENTAŢIE"),
        QStringLiteral("INDUSTRIE ALIMENTARĂ"), QStringLiteral("FABRICAREA PRODUSELOR DIN LEMN"),
        QStringLiteral("INDUSTRIE TEXTILĂ ŞI PIELĂRIE"), QStringLiteral("TEHNICI POLIGRAFICE"),
        QStringLiteral("ESTETICA ŞI IGIENA CORPULUI OMENESC"), QStringLiteral("TEOLOGIC")};
    return l;
}

QString composeClassName(const QString& number, const QString& suffix) { return number + suffix; }

// Number positions end at 16, well below the step of 100, so levels cannot overlap: "GIM" (2) with
// "05" (5) gives 205.
int creationSortValue(int levelIndex, int numberIndex) { return numberIndex + 100 * levelIndex; }

int educationFormIndex(const QString& stored, int width)
{
    const QStringList& forms = educationForms();
    // A width of 0 or less compares whole texts. The first match wins, so the cut must keep the
    // forms distinct: at width 14 a stored "FR" finds position 5, but at width 2 it would stop at
    // "FRECVENŢĂ REDUSĂ", position 3.
    for (int i = 0; i < forms.size(); ++i)
        if ((width > 0 ? forms[i].left(width) : forms[i]) == stored) return i;
    return -1;
}

// Starts from the defaults of ClassAttributeLook and changes only what differs for the level.
// `tipap` and `ap2` count for "LIC" alone, and `ap2` only when `tipap` is "FARA"; that case must
// be tested before plain "LIC", which would otherwise swallow it.
ClassAttributeLook classAttributeLook(const QString& nivel, const QString& tipap, bool ap2)
{
    ClassAttributeLook a;
    auto is = [&](std::initializer_list<const char*> levels) {
        for (const char* l : levels)
            if (nivel == QLatin1String(l)) return true;
        return false;
    };
    if (nivel == QLatin1String("DEF")) {
        a.group = false;
    } else if (is({"PRE", "PRI", "GIM", "REZERVA"})) {
        // Schools without exams: only pathway, profile and specialisation.
    } else if (nivel == QLatin1String("LIC") && tipap == QLatin1String("FARA")) {
        a.examWording = a.qualification = a.secondBox = a.documentKind = true;
        a.secondQualification = ap2;
    } else if (nivel == QLatin1String("LIC")) {
        a.note = a.examWording = a.documentKind = true;
    } else if (is({"SP", "SU"})) {
        a.note = a.examWording = true;
    } else {
        // "SAM" and every other level (a value outside the list included).
        a.pathway = false;
        // The domain list is enabled in this branch only, in exchange for pathway, profile and
        // specialisation.
        a.examWording = a.qualification = a.domain = true;
    }
    return a;
}

}  // namespace vel::masterdata
