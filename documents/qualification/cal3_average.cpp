#include "documents/qualification/cal3_average.h"

#include <QLocale>
#include <cmath>

#include "platform/data/dataset.h"

namespace vel::qualification {

qint64 markHundredths(double mark)
{
    if (!std::isfinite(mark)) return 0;
    const bool negative = mark < 0;
    // The shortest decimal that reads back as the stored value: what was
    // typed or imported, never the binary product's cut.
    const QString t = QString::number(std::fabs(mark), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1, 2);
    while (frac.size() < 2) frac += QLatin1Char('0');
    qint64 h = whole.toLongLong() * 100 + frac.toLongLong();
    // A negative mark is cut downwards as the floor does.
    if (negative) {
        const bool exact = dot < 0 || t.mid(dot + 3).toLongLong() == 0;
        h = exact ? -h : -h - 1;
    }
    return h;
}

QualificationAverage qualificationAverage(const QualificationMarks& m)
{
    QualificationAverage a;
    const std::array<bool, 3> counts = {m.switches[0], m.test2 && m.switches[1], m.test3 && m.switches[2]};
    for (int i = 0; i < 3; ++i) {
        if (!counts[size_t(i)]) continue;
        a.sum += markHundredths(m.marks[size_t(i)].value_or(0));
        ++a.counted;
    }
    return a;
}

double QualificationAverage::media() const { return counted ? double(sum) / (100.0 * counted) : 0.0; }

QString QualificationAverage::shown() const
{
    // Half up on the exact quotient: sum / counted hundredths.
    const qint64 h = counted ? (2 * sum + counted) / (2 * qint64(counted)) : 0;
    return QStringLiteral("%1,%2").arg(h / 100).arg(h % 100, 2, 10, QLatin1Char('0'));
}

QualificationMarks marksOfRow(data::DataSet& row, data::DataSet& settings, const QString& prefix)
{
    // A walk over a class reads these for every row: the names are made once.
    static const QString marks[3] = {QStringLiteral("nota proba1"), QStringLiteral("nota proba2"),
                                     QStringLiteral("nota proba3")};
    static const QString test2 = QStringLiteral("proba2"), test3 = QStringLiteral("proba3");
    thread_local QString switchesOf;
    thread_local QString switches[3];
    if (switchesOf != prefix) {
        for (int i = 0; i < 3; ++i) switches[i] = prefix + QStringLiteral(" nota%1").arg(i + 1);
        switchesOf = prefix;
    }
    QualificationMarks m;
    auto flag = [](data::DataSet& ds, const QString& f) {
        const data::Field* x = ds.findField(f);
        return x && !x->isNull() && x->asBoolean();
    };
    for (int i = 0; i < 3; ++i) {
        const data::Field* x = row.findField(marks[i]);
        if (x && !x->isNull()) m.marks[size_t(i)] = x->asFloat();
        m.switches[size_t(i)] = flag(settings, switches[i]);
    }
    m.test2 = flag(row, test2);
    m.test3 = flag(row, test3);
    return m;
}

void writeAverage(data::DataSet& row, data::DataSet& settings, const QString& prefix)
{
    row.fieldByName(QStringLiteral("media")).setAsFloat(qualificationAverage(marksOfRow(row, settings, prefix)).media());
}

}  // namespace vel::qualification
