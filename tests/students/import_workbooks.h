#pragma once
// The workbooks the student imports read, built as the register and the
// schools lay them out: report 401 as .xls (titles above the header, "Nr.
// crt.", every cell as text and a CNP as a number in every third row), report
// 406 as .xlsx, 60 students in three classes, names and places in both
// spellings of ş/ș and ţ/ț.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "platform/workbook/xlsx_writer.h"
#include "workbook/biff_builder.h"

namespace vel::test {

// One student of the fixtures.
struct Pupil {
    QString cnp, nume, it, pren1, pren2, loc, jud, nat, vol, nr, pag;
    int cls;  // 0..2
};

// A valid code from its first twelve digits: the control digit added.
inline QString withControlDigit(const QString& twelve)
{
    static const int weights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += twelve.at(i).digitValue() * weights[i];
    return twelve + QString::number(sum % 11 == 10 ? 1 : sum % 11);
}

// "ş" and "ș", "ţ" and "ț" both occur in real exports.
inline QList<Pupil> pupils()
{
    QList<Pupil> out;
    const QString surnames[] = {"ŞTEFĂNESCU", "ȘTEFĂNESCU", "ŢURCANU", "ȚURCANU", "POPA"};
    for (int i = 0; i < 60; ++i) {
        Pupil p;
        const int sex = i % 2 ? 6 : 5;
        p.cnp = withControlDigit(QString("%1%2%3%4%5").arg(sex).arg(10 + i % 5, 2, 10, QChar('0')).arg(1 + i % 12, 2, 10, QChar('0'))
                                     .arg(1 + i % 28, 2, 10, QChar('0')).arg(10100 + i));
        p.nume = surnames[i % 5];
        p.it = i % 3 ? "I." : "";
        p.pren1 = QString("ANDREI%1").arg(i);
        p.pren2 = i % 4 == 0 ? "MIHAI" : "";
        p.loc = i % 2 ? "Bucureşti" : "București";
        p.jud = "Iaşi";
        p.nat = "română";
        p.vol = "II";
        p.nr = QString::number(100 + i);
        p.pag = QString::number(i / 2);
        p.cls = i / 20;
        out << p;
    }
    return out;
}

inline const char* const kPupilLevels[] = {"GIM", "GIM", "LIC"};
inline const char* const kPupilClasses[] = {"05A", "08B", "09A"};

// Report 401 as .xls: two title lines, an empty line, the header, then the
// rows; CNPs as numbers in every third row. `extra` rows: {A, CNP, nume,
// level, class}.
inline void writeReport401(const QString& path, const QList<Pupil>& list, const QList<QStringList>& extra = {})
{
    BiffBuilder b;
    b.setPadding(true);
    const int s = b.addSheet("Raport");
    auto put = [&](int r, int c, const QString& t) {
        if (!t.isEmpty()) b.text(s, r, c, t);
    };
    put(0, 0, "***Export complet elevi (asoc. unitate active)");
    put(1, 0, "Unitatea: Şcoala Gimnazială");
    // The report's own headings over the columns the import reads.
    const std::pair<int, const char*> headings[] = {
        {0, "Nr. crt."}, {12, "CNP"}, {13, "Nume"}, {14, "Iniţiala tatălui"}, {15, "Prenume1"}, {16, "Prenume2"},
        {17, "Prenume3"}, {21, "Loc naştere"}, {23, "Jud naştere"}, {25, "Naţionalitate"}, {31, "Volum matricol"},
        {32, "Nr. matricol"}, {33, "Pagină matricol"}, {54, "Nivel învăţământ"}, {57, "Nume clasă"}};
    for (const auto& [c, h] : headings) put(3, c, QString::fromUtf8(h));
    int r = 4;
    for (const Pupil& p : list) {
        put(r, 0, QString::number(r - 3));
        if ((r % 3) == 0) b.number(s, r, 12, p.cnp.toDouble());
        else put(r, 12, p.cnp);
        put(r, 13, p.nume);
        put(r, 14, p.it);
        put(r, 15, p.pren1);
        put(r, 17, p.pren2);
        put(r, 21, p.loc);
        put(r, 23, p.jud);
        put(r, 25, p.nat);
        put(r, 31, p.vol);
        put(r, 32, p.nr);
        put(r, 33, p.pag);
        put(r, 54, kPupilLevels[p.cls]);
        put(r, 57, kPupilClasses[p.cls]);
        ++r;
    }
    for (const QStringList& e : extra) {
        put(r, 0, e[0]);
        put(r, 12, e[1]);
        put(r, 13, e[2]);
        put(r, 54, e[3]);
        put(r, 57, e[4]);
        ++r;
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(b.build());
}

// Report 406 as .xlsx: the address columns of the first `n` pupils and one
// unknown CNP.
inline void writeReport406(const QString& path, const QList<Pupil>& list, int n)
{
    workbook::WorkbookWriter w;
    workbook::SheetWriter& s = w.addSheet("Adrese");
    s.setText(0, 0, "***Export adrese elevi");
    const std::pair<int, const char*> headings[] = {
        {0, "NR"}, {17, "CNP"}, {29, "Judeţ"}, {30, "Localitate"}, {31, "Localitate superioară"}, {32, "Stradă"},
        {33, "Număr"}, {34, "Bloc"}, {35, "Scară"}, {36, "Etaj"}, {37, "Apartament"}, {38, "Cod poştal"}};
    for (const auto& [c, h] : headings) s.setText(2, c, QString::fromUtf8(h));
    for (int i = 0; i < n; ++i) {
        const int r = 3 + i;
        s.setText(r, 0, QString::number(i + 1));
        s.setText(r, 17, list[i].cnp);
        s.setText(r, 29, "Iaşi");
        s.setText(r, 30, "Paşcani");
        s.setText(r, 31, "nu se citeşte");
        s.setText(r, 32, "Ştefan cel Mare");
        s.setText(r, 33, QString::number(i));
        if (i % 2) s.setText(r, 34, "B2");
        s.setText(r, 36, "etaj 10");  // two characters are kept
        s.setText(r, 38, "705200");
    }
    s.setText(3 + n, 0, QString::number(n + 1));
    s.setText(3 + n, 17, "1990101109991");
    s.setText(3 + n, 29, "Cluj");
    w.save(path);
}

}  // namespace vel::test
