#include "class_rules.h"

namespace vel::masterdata {

const QStringList& classLevels()
{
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
        for (int i = 0; i <= 15; ++i) n << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        n << QStringLiteral("XX");
        return n;
    }();
    return l;
}

QString composeClassName(const QString& number, const QString& suffix) { return number + suffix; }

int creationSortValue(int levelIndex, int numberIndex) { return numberIndex + 100 * levelIndex; }

int educationFormIndex(const QString& stored, int width)
{
    const QStringList& forms = educationForms();
    for (int i = 0; i < forms.size(); ++i)
        if ((width > 0 ? forms[i].left(width) : forms[i]) == stored) return i;
    return -1;
}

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
        a.examWording = a.qualification = a.domain = true;
    }
    return a;
}

}  // namespace vel::masterdata
