#pragma once
// The groups of fields every document row is made of, shared by the document,
// qualification and attestation tables.

#include "platform/data/tabledef.h"

namespace vel::model::documentrow {

using data::TableBuilder;

// The row's key and the student's "cod". The student key is 32-bit so that a
// student whose "cod" passed 32767 can still be linked.
inline void keyFields(TableBuilder& t) { t.autoInc("cod").integer("cod elev"); }

// Registration number and issue date. "data" is a flag: print the issue date
// on the document ("Data eliberării"); the month is kept in words.
inline void issueFields(TableBuilder& t, int nrInregWidth = 15)
{
    t.str("nr inreg", nrInregWidth)
        .boolean("data")
        .str("zi elib", 2)
        .str("luna elib", 10)
        .str("an elib", 4);
}

// Series and number of the printed blank.
inline void blankFields(TableBuilder& t, int seriesWidth = 2)
{
    t.str("serie diploma", seriesWidth).str("nr diploma", 7);
}

// Delivery lists order by "anulata" first, then by series and number, so every
// valid document comes before the cancelled ones. "da_anulate" is the check box
// "Include ANULATE" kept on the row the user stands on; the lists read it there.
inline void deliveryFields(TableBuilder& t, const QString& sessionField = QStringLiteral("sesiune_borderou"))
{
    t.str(sessionField, 20).boolean("da_anulate").boolean("anulata");
}

// School graduated, exam centre ("cod" in "scoli") and exam commission ("cod"
// in "comisii", whose president and secretary sign); 32-bit like every key
// that points at an auto-increment key.
inline void examSchoolFields(TableBuilder& t)
{
    t.integer("cod scoala absolvita").integer("cod scoala examen").integer("cod comisie");
}

// Every document table is read by student and has its key unique; a student
// has at most one row per table by the rules of the program, not by an index.
inline data::TableDef withDocumentIndexes(TableBuilder& t)
{
    t.index("i_codelev", {"cod elev"}).unique("cod", {"cod"});
    return t;
}

}  // namespace vel::model::documentrow
