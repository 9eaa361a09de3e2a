/*
 * Cuts identity data, marks and dates into single characters and writes them to numbered layout
 * items. The cutting functions return lists or arrays padded with empty strings, so the writers
 * can fill every box of a group and overwrite what stood there. The first name is split into
 * words, tried against the two rows and, if nothing fits, written straight through. Names are
 * brought to composed form before they are counted, so a letter and its accent share a box.
 */
#include "documents/admission/name_boxes.h"

#include <QRegularExpression>

#include "platform/report/layout.h"
#include "platform/ui/msgbox.h"

namespace vel::admission {

namespace {

// Letters with diacritics are one box each also when stored decomposed.
QString composed(const QString& s) { return s.normalized(QString::NormalizationForm_C); }

// How many words row 1 takes, tried in this order, per number of words: two
// words always go on two rows; then the splits that leave the rows most even.
const QList<int>& splitsFor(int words)
{
    // The order of each list is the order of the attempts, and every entry is less than the number
    // of words, so row 2 is never without a word.
    static const QList<int> none, two{1}, three{2, 1}, four{2, 3, 1}, five{3, 2, 4, 1};
    switch (words) {
    case 2: return two;
    case 3: return three;
    case 4: return four;
    case 5: return five;
    default: return none;
    }
}

QStringList rowsToBoxes(const QString& row1, const QString& row2)
{
    // Padding row 1 to its full 13 boxes makes row 2 start at p14: "Ana Maria" fills p1 to p3 and
    // p14 to p18.
    QStringList out = characterBoxes(row1, kNameRowBoxes);
    out << characterBoxes(row2, kNameRowBoxes);
    return out;
}

void writeName(report::Layout& layout, const QStringList& boxes)
{
    for (int k = 0; k < kNameBoxes; ++k) layout.at(QStringLiteral("p%1").arg(k + 1)).text = boxes.value(k);
}

}  // namespace

QStringList characterBoxes(const QString& text, int count)
{
    const QString t = composed(text);
    QStringList out;
    out.reserve(count);
    // Past the end of the text mid gives an empty string, so the list has count entries even for
    // an empty text.
    for (int k = 0; k < count; ++k) out << t.mid(k, 1);
    return out;
}

void writeBoxes(report::Layout& layout, const QString& prefix, const QString& text, int count, int first)
{
    const QStringList boxes = characterBoxes(text, count);
    for (int k = 0; k < count; ++k) layout.at(prefix + QString::number(first + k)).text = boxes[k];
}

void writeIdentity(report::Layout& layout, const Identity& who)
{
    writeBoxes(layout, QStringLiteral("c"), who.cnp, 13);
    // The separators at positions 2 and 5 are skipped: "05.03.2008" fills d1 to d8 with 0, 5, 0,
    // 3, 2, 0, 0, 8.
    writeBoxes(layout, QStringLiteral("d"), who.birthDate.mid(0, 2), 2, 1);
    writeBoxes(layout, QStringLiteral("d"), who.birthDate.mid(3, 2), 2, 3);
    writeBoxes(layout, QStringLiteral("d"), who.birthDate.mid(6, 4), 4, 5);
    writeBoxes(layout, QStringLiteral("n"), who.surname, 20);
    const std::array<QString, 2> it = fatherInitials(who.fatherInitials);
    layout.at(QStringLiteral("it1")).text = it[0];
    layout.at(QStringLiteral("it2")).text = it[1];
    AsazaPrenumeInCasute(layout, who.firstName);
}

QStringList nameByCharacters(const QString& firstName) { return characterBoxes(firstName, kNameBoxes); }

QStringList nameWords(const QString& firstName)
{
    static const QRegularExpression separators(QStringLiteral("[ \\-]+"));
    return composed(firstName).split(separators, Qt::SkipEmptyParts);
}

QStringList nameBoxes(const QString& firstName)
{
    const QStringList words = nameWords(firstName);
    const int n = int(words.size());
    // "Constantin Ana Eva" first tries two words on row 1, but "Constantin Ana" has 14 characters;
    // the next split, "Constantin" over "Ana Eva", fits. A name laid out this way loses its
    // hyphens, since the words are joined by blanks.
    for (int first : splitsFor(n)) {
        const QString row1 = words.mid(0, first).join(QLatin1Char(' '));
        const QString row2 = words.mid(first).join(QLatin1Char(' '));
        if (row1.size() <= kNameRowBoxes && row2.size() <= kNameRowBoxes) return rowsToBoxes(row1, row2);
    }
    // Uses the name as stored, not the words, so hyphens and repeated blanks take boxes here.
    return nameByCharacters(firstName);
}

void ScriePrenumeInCasute(report::Layout& layout, const QString& firstName)
{
    writeName(layout, nameByCharacters(firstName));
}

void AsazaPrenumeInCasute(report::Layout& layout, const QString& firstName)
{
    writeName(layout, nameBoxes(firstName));
}

std::array<QString, 4> markBoxes(const QString& shown, bool blankZero)
{
    const QString t = shown.trimmed();
    std::array<QString, 4> b;
    if (t.isEmpty()) return b;
    // The comma's place tells the two forms apart: at index 2 there are two digits before it, as
    // in "10,00"; otherwise one is assumed, and "9,50" is read at 0, 2 and 3 with the tens box
    // empty.
    if (t.mid(2, 1) == QLatin1String(",")) b = {t.mid(0, 1), t.mid(1, 1), t.mid(3, 1), t.mid(4, 1)};
    else b = {QString(), t.mid(0, 1), t.mid(2, 1), t.mid(3, 1)};
    if (blankZero) {
        // Any digit other than 0 keeps the mark, so "0,00" is blanked but "0,50" and "10,00" are
        // not.
        bool zero = true;
        for (const QChar c : t)
            if (c.isDigit() && c != QLatin1Char('0')) zero = false;
        if (zero) b = {};
    }
    return b;
}

void writeMarkBoxes(report::Layout& layout, const QString& prefix, int first, const QString& shown, bool blankZero)
{
    const std::array<QString, 4> b = markBoxes(shown, blankZero);
    for (int k = 0; k < 4; ++k) layout.at(prefix + QString::number(first + k)).text = b[size_t(k)];
}

std::array<QString, 2> fatherInitials(const QString& it)
{
    static const QRegularExpression cuts(QStringLiteral("[. ]+"));
    const QStringList pieces = composed(it).split(cuts, Qt::SkipEmptyParts);
    std::array<QString, 2> out;
    if (pieces.isEmpty()) return out;
    // A first piece of several letters fills both boxes by itself, and any later pieces are
    // ignored.
    if (pieces[0].size() > 1) return {pieces[0].mid(0, 1), pieces[0].mid(1, 1)};
    out[0] = pieces[0];
    out[1] = pieces.value(1);
    return out;
}

QString letterSpaced(const QString& text)
{
    QString out;
    // Composing first keeps the added blank from falling between a letter and its accent. The
    // result also ends with a blank.
    for (const QChar c : composed(text)) {
        out += c;
        out += QLatin1Char(' ');
    }
    return out;
}

std::optional<QDate> annexDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // The pattern checks only the digits, so "31.02.2015" passes it and is refused here.
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<int> annexYear(const QString& text)
{
    if (const std::optional<QDate> d = annexDate(text)) return d->year();
    static const QRegularExpression whole(QStringLiteral("^\\d{4}$"));
    // More lenient than annexDate: "31.02.2015" is no date but still gives 2015. The positions
    // count from the untrimmed text.
    const QString y = text.mid(6, 4);
    if (!whole.match(y).hasMatch()) return std::nullopt;
    return y.toInt();
}

QString registrationLine(const QString& unic, const QString& dateText)
{
    QString day, month, year;
    if (const std::optional<QDate> d = annexDate(dateText)) {
        // Padding to two digits makes "5.3.2015" print as "05 - 03 - 2015".
        day = QStringLiteral("%1").arg(d->day(), 2, 10, QLatin1Char('0'));
        month = QStringLiteral("%1").arg(d->month(), 2, 10, QLatin1Char('0'));
        year = QString::number(d->year());
    } else {
        // The message does not stop the line: it is still returned with the number and the
        // separators.
        ui::MsgBox::information(nullptr, QString(), QStringLiteral("Verificaţi dacă aţi introdus corect data."));
    }
    return QStringLiteral("Nr. înreg. ") + unic + QStringLiteral(" / ") + day + QStringLiteral(" - ") + month +
           QStringLiteral(" - ") + year;
}

}  // namespace vel::admission
