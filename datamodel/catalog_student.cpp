#include "catalog.h"

// Templates of the per-student tables. Each student has a copy of these under
// a name built from the CNP: "<cnp>" and "<cnp>a" in the register, "<cnp>cap2"
// to "<cnp>cap5" in the portfolio.

namespace vel::model {

using data::TableBuilder;

QList<TableDef> registerTables()
{
    return {
        // Grades: one row per subject, one cell per study year. A new
        // student's subjects are numbered 10000, 20000, … so that a subject
        // can be inserted between two others.
        TableBuilder("0")
            .integer("cod")
            .str("Disc", 150)
            .str("AC", 10)  // curricular area, "ac"."cod" of the reference data
            .strs("An", 1, 13, 100)
            .str("opt", 1)
            .str("tip", 1)
            .smallint("materie")
            .index("i_cod", {"cod"})
            .index("i_ac", {"AC"}),
        // School years: one row per study year the student attended.
        TableBuilder("0a")
            .str("Scoala", 100)
            .str("Clasa", 30)
            .str("An scolar", 10)
            .str("Profil", 200)
            .str("Nr matricol", 20)
            .str("Forma inv", 30)
            .smallint("an")  // study year, 1 to 13
            .str("pagina", 10)
            .str("matricol", 10)
            .str("volum", 10)
            .strs("echiv_", 1, 13, 200, 2)
            .index("i_an", {"an"}),
    };
}

// Portfolio chapters II to V; read in physical order, no index.
QList<TableDef> portfolioTables()
{
    return {
        // Chapter II.
        TableBuilder("0cap2")
            .str("niveduc", 50)
            .str("per", 10)
            .str("actstudii", 50)
            .str("sernum", 15)
            .str("unitate", 100),
        // Chapter III.
        TableBuilder("0cap3")
            .str("nivcal", 20)
            .str("per", 10)
            .str("cert", 50)
            .str("sernum", 15)
            .str("inst", 100),
        // Chapter IV.
        TableBuilder("0cap4")
            .str("cal", 100)
            .str("comp", 150)
            .str("cert", 50),
        // Chapter V.
        TableBuilder("0cap5")
            .str("comp", 100)
            .str("context", 100)
            .str("dovezi", 100)
            .str("pers", 250),
    };
}

}  // namespace vel::model
