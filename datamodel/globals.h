#pragma once
// The process-wide state of the program: versions, folders, roles, the current
// school year, the current document code and level, and the flags that
// windows and the data module share. Created with these initial values before
// the main window exists.

#include <QString>
#include <QStringList>

#include "platform/data/dataset.h"

namespace vel {

extern const QString versiune_program;  // "20.06"
extern const QString sufix_versiune;    // "m"
extern QString versiune_baza;
extern QString marcaj_actualizare;
extern QString scoala_noastra, scoala_noastra_genitiv, localitate_scoala;
extern bool mod_retea;
extern bool calculator_server;
extern QString folder_program, folder_date;
extern QString protocol_retea, nume_server, afiseaza_conexiune;
extern QString an_scolar, an_scolar_sesiune;
extern bool sesiune_initializata, parola_ok, doar_citire, inchidere;
extern QString cod_document, nivel_document, cod_document_anterior;
extern QString text_lucru, text_de_impartit, nota_text;
extern double decalaj_cotor;
extern data::Bookmark semn_elevi_tiparire, semn_clase_tiparire;
extern QString varianta_stat, luna_stat;
extern QString text_total_elevi;
extern QString numar_text, numar_mesaje;
extern int numar_zecimal, numar_spatii;
extern QString nr_matricol_elev;
extern int matricol_deschis, cod_materie_nou;
extern QString poza_stearsa;  // "nu", or "da" once a student's photo was cleared
extern bool afisare_pe_clase;
extern int contor_alias;
extern QString nume_calculator, nume_utilizator, folder_sistem, folder_windows;
extern int procent_scalare;
extern const int latime_proiect, inaltime_proiect;  // 1024 x 728
extern int numar_aleator;
extern bool prima_activare;
extern QString versiune_noua, fisier_la_inchidere;
extern bool instaleaza_la_inchidere;
extern const QStringList cifre_in_litere;  // "zero" … "nouă"

// Switches with which a bulk walk silences the data module's handlers.
extern bool activ_scroll_elevi, activ_scroll_clase, activ_post_elevi, activ_post_clase, activ_sterge_elevi;

// Turns a switch off for a scope and on again on every way out.
class SwitchOff {
public:
    explicit SwitchOff(bool& s) : s_(s) { s_ = false; }
    ~SwitchOff() { s_ = true; }
    SwitchOff(const SwitchOff&) = delete;
    SwitchOff& operator=(const SwitchOff&) = delete;

private:
    bool& s_;
};

// Back to the initial values (tests, and a new session in the same process).
void resetGlobals();

}  // namespace vel
