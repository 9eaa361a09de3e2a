/*
 * Holds the program's process-wide values as plain namespace variables and puts the changeable
 * ones back to their starting values on request. A write to one of them is seen by every reader at
 * once. The starting values are written twice, here and in resetGlobals, so a new variable or a
 * changed default needs both places edited, or a reset gives a different state from a fresh start.
 */
#include "globals.h"

namespace vel {

const QString versiune_program = QStringLiteral("20.06");
const QString sufix_versiune = QStringLiteral("m");
QString versiune_baza;
QString marcaj_actualizare;
QString scoala_noastra, scoala_noastra_genitiv, localitate_scoala;
bool mod_retea = false;
bool calculator_server = false;
QString folder_program, folder_date;
QString protocol_retea, nume_server, afiseaza_conexiune;
QString an_scolar, an_scolar_sesiune;
bool sesiune_initializata = false, parola_ok = false, doar_citire = false, inchidere = false;
QString cod_document, nivel_document, cod_document_anterior;
QString text_lucru, text_de_impartit, nota_text;
double decalaj_cotor = 0;
data::Bookmark semn_elevi_tiparire, semn_clase_tiparire;
QString varianta_stat, luna_stat;
QString text_total_elevi;
QString numar_text, numar_mesaje;
int numar_zecimal = 0, numar_spatii = 0;
QString nr_matricol_elev;
int matricol_deschis = 0, cod_materie_nou = 0;
// A text flag, not a bool: it starts as the word "nu", so the reset assigns that word again
// instead of clearing it.
QString poza_stearsa = QStringLiteral("nu");
bool afisare_pe_clase = true;
int contor_alias = 0;
QString nume_calculator, nume_utilizator, folder_sistem, folder_windows;
int procent_scalare = 100;
const int latime_proiect = 1024, inaltime_proiect = 728;
int numar_aleator = 0;
bool prima_activare = false;
QString versiune_noua, fisier_la_inchidere;
bool instaleaza_la_inchidere = false;
// The position is the digit, so entry 7 is "şapte". Indexes end at 9: a 10 has to be split into 1
// and 0 before the lookup.
const QStringList cifre_in_litere = {QStringLiteral("zero"),  QStringLiteral("unu"),   QStringLiteral("doi"),
                                     QStringLiteral("trei"),  QStringLiteral("patru"), QStringLiteral("cinci"),
                                     QStringLiteral("şase"),  QStringLiteral("şapte"), QStringLiteral("opt"),
                                     QStringLiteral("nouă")};
bool activ_scroll_elevi = true, activ_scroll_clase = true, activ_post_elevi = true, activ_post_clase = true,
     activ_sterge_elevi = true;

// Assigns in place, so references to these variables stay valid. The computer name, the user name
// and the two system folders are not touched and keep their values.
void resetGlobals()
{
    versiune_baza.clear();
    marcaj_actualizare.clear();
    scoala_noastra.clear();
    scoala_noastra_genitiv.clear();
    localitate_scoala.clear();
    mod_retea = calculator_server = false;
    folder_program.clear();
    folder_date.clear();
    protocol_retea.clear();
    nume_server.clear();
    afiseaza_conexiune.clear();
    an_scolar.clear();
    an_scolar_sesiune.clear();
    sesiune_initializata = parola_ok = doar_citire = inchidere = false;
    cod_document.clear();
    nivel_document.clear();
    cod_document_anterior.clear();
    text_lucru.clear();
    text_de_impartit.clear();
    nota_text.clear();
    decalaj_cotor = 0;
    // An empty bookmark replaces each saved row, so no position from before the reset can be
    // returned to.
    semn_elevi_tiparire = semn_clase_tiparire = data::Bookmark();
    varianta_stat.clear();
    luna_stat.clear();
    text_total_elevi.clear();
    numar_text.clear();
    numar_mesaje.clear();
    numar_zecimal = numar_spatii = 0;
    nr_matricol_elev.clear();
    matricol_deschis = cod_materie_nou = 0;
    poza_stearsa = QStringLiteral("nu");
    afisare_pe_clase = true;
    contor_alias = 0;
    // A percentage, so its neutral value is 100, not 0.
    procent_scalare = 100;
    numar_aleator = 0;
    prima_activare = false;
    versiune_noua.clear();
    fisier_la_inchidere.clear();
    instaleaza_la_inchidere = false;
    // These go back to true: one left false would keep its handler silent after the reset.
    activ_scroll_elevi = activ_scroll_clase = activ_post_elevi = activ_post_clase = activ_sterge_elevi = true;
}

}  // namespace vel
