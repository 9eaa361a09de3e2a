/*
 * Gives the supplement tests their input and a way to read their output. One function builds a
 * student's row as a map from field name to value, and the other gathers what a named item printed
 * across a prepared report, so a test can compare the two.
 */
#pragma once
// A level-5 student's supplement row as the supplement tests give it, and
// the texts an item prints over the prepared pages.

#include <QStringList>
#include <QVariantMap>

#include "platform/report/prepare.h"

namespace vel::test {

// The supplement's texts, by field, for a student numbered k.
inline QVariantMap supplementOf(qint64 student, int k)
{
    // Only cod_elev, nr and titlu differ between students: k = 3 gives nr "1003" and a title
    // ending in "ELEV 3", so a printed text can be traced to its student.
    return {{"cod_elev", student},
            {"seria", "AB"},
            {"nr", QString::number(1000 + k)},
            {"titlu", QString("CERTIFICAT DE CALIFICARE PROFESIONALĂ NIVEL 5 - ELEV %1").arg(k)},
            {"titlu_tradus", "PROFESSIONAL QUALIFICATION CERTIFICATE LEVEL 5"},
            {"abilitati_cheie", "Aplică tehnici de nursing.\nComunică eficient cu pacientul şi cu echipa."},
            {"ocupatii", "Asistent medical generalist\nAsistent medical comunitar"},
            {"institutia", "Şcoala Postliceală Sanitară, unitate de stat"},
            {"nivelul", "Naţional, nivelul 5 al Cadrului Naţional al Calificărilor"},
            {"acces", "Învăţământ terţiar"},
            {"autoritatea", "Ministerul Educaţiei"},
            {"grila", "Note de la 1 la 10; nota minimă de promovare 5"},
            {"acorduri", "Directiva 2005/36/CE"},
            {"baza_legala", "Legea educaţiei naţionale nr. 1/2011"},
            {"obtinere", "Absolvirea programului şi promovarea examenului de certificare"},
            {"procent1", "60"},
            {"procent2", "40"},
            {"procent3", "0"},
            {"durata1", "2 ani"},
            {"durata2", "1 an"},
            {"durata3", "-"},
            {"durata_totala", "3 ani"},
            {"conditii_admitere", "Diplomă de bacalaureat"},
            {"informatii_suplimentare", "www.edu.ro"},
            {"dim aptitudini", 9},
            {"dim ocupatii", 11},
            {"dim baza", 8},
            {"cap4", false},
            {"cap5", false},
            {"cap6", false}};
}

// Texts come in page order, one for each occurrence, with repeats kept. A page without the item
// adds nothing, so an unknown name gives an empty list.
inline QStringList textsOf(const report::PreparedReport& r, const QString& name)
{
    QStringList out;
    for (const report::PreparedPage& p : r.pages)
        for (const report::PageItem* it : p.findAll(name)) out << it->text;
    return out;
}

}  // namespace vel::test
