/*
 * Builds three printed texts by plain string work, without touching the database or shared state;
 * only birthSentence() throws on purpose, when the day cannot be read.
 */
#include "pagini_text.h"

#include "platform/data/errors.h"

namespace vel::port {

QString spacedOutCode(const QString& value, int positions)
{
    if (value.isEmpty()) return QStringLiteral("  ");
    QString out(1, QLatin1Char(' '));
    // With "12" and 3 positions the places give "1", "2" and a bare pair of blanks, so a short
    // value still fills its box.
    for (int i = 0; i < positions; ++i) {
        if (i < value.size()) out += value[i];
        out += QLatin1String("  ");
    }
    return out + QLatin1Char(' ');
}

QString birthSentence(const QString& dataNastere, const QString& loc, const QString& judet, const QString& elev)
{
    static const char* const months[] = {"IANUARIE", "FEBRUARIE", "MARTIE",     "APRILIE",   "MAI",       "IUNIE",
                                         "IULIE",    "AUGUST",    "SEPTEMBRIE", "OCTOMBRIE", "NOIEMBRIE", "DECEMBRIE"};
    // Fixed positions: "07.03.2005" gives "2005", "03" and "07". An unpadded "7.03.2005" gives the
    // day "7.", which is no number and throws below.
    const QString year = dataNastere.mid(6, 4);
    QString month = dataNastere.mid(3, 2);
    QString day = dataNastere.left(2);
    bool ok = false;
    const int d = day.trimmed().toInt(&ok);
    if (!ok)
        throw data::DataError(QStringLiteral("Data naşterii elevului %1 („%2”) nu începe cu ziua: scrieţi-o "
                                             "zi.lună.an, de exemplu 07.03.2005. Portofoliul nu se tipăreşte.")
                                  .arg(elev, dataNastere));
    // Once replaced by a name, month equals no later number, so the loop needs no break.
    for (int m = 1; m <= 12; ++m)
        if (month == QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))) month = QString::fromLatin1(months[m - 1]);
    // Drops the leading zero: "07" becomes "7".
    if (d < 10) day = day.mid(1, 1);
    return day + QLatin1Char(' ') + month + QLatin1Char(' ') + year + QStringLiteral(",    ") + loc +
           QStringLiteral(",  ") + judet;
}

QString portfolioNumber(const QString& unic, const QDate& data)
{
    const QString nr = unic.isEmpty() ? QStringLiteral("Nr. _______") : QStringLiteral("Nr. ") + unic;
    return nr + QStringLiteral(" din ") + (data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

}  // namespace vel::port
