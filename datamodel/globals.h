#pragma once
// The process-wide state of the program: versions, folders, the roles of this
// computer, the current school year, the document code and level, the UI
// scale, the login flags, the update-check state and the switches of the data
// module's handlers. Every window and the data module read it; each value has
// one writer (noted beside it).
//
// The values live in one object so that they can be put back to their
// initial values at once (resetMainUnitState, for tests); the names below are
// references into it and read as plain variables.

#include <QString>
#include <array>

#include "platform/data/dataset.h"

namespace vel {


inline const QString versiune_program = QStringLiteral("20.06");
inline const QString sufix_versiune = QStringLiteral("m");

// The digit words, index = digit; every text that writes a mark in words uses
// this one table.
inline const std::array<QString, 10> cifre_in_litere = {
    QStringLiteral("zero"), QStringLiteral("unu"),   QStringLiteral("doi"),  QStringLiteral("trei"),
    QStringLiteral("patru"), QStringLiteral("cinci"), QStringLiteral("şase"), QStringLiteral("şapte"),
    QStringLiteral("opt"),  QStringLiteral("nouă")};

struct MainUnitState {
    QString versiune_baza;       // settings "Versiune", read by the version check
    QString marcaj_actualizare;  // "ff2ff2" when the database update is started
    QString scoala_noastra, scoala_noastra_genitiv, localitate_scoala;  // settings
    bool mod_retea = false;          // network mode (installation setting)
    bool calculator_server = false;  // this computer holds the data
    QString folder_program;          // the current folder at start
    QString folder_date;             // the program folder, or the server's share
    QString protocol_retea, nume_server, afiseaza_conexiune;  // "config.ini"
    QString an_scolar;               // the school year bound at session start
    QString an_scolar_sesiune;       // settings "sesiune", re-read at each activation
    bool sesiune_initializata = false;
    bool parola_ok = false;
    bool doar_citire = false;        // the user may only view
    bool inchidere = false;          // a restore succeeded
    QString cod_document;            // document code or section code
    QString nivel_document;          // document level
    QString cod_document_anterior;
    QString text_lucru, text_de_impartit;  // working texts of a fill
    QString nota_text;
    double decalaj_cotor = 0;        // stub offset of the layout being filled
    data::Bookmark semn_elevi_tiparire, semn_clase_tiparire;
    QString varianta_stat;           // print variant of the staffing statement
    QString luna_stat;               // month of the staffing statement, 01..12
    QString text_total_elevi;
    QString numar_text;
    int numar_zecimal = 0, numar_spatii = 0;
    QString numar_mesaje;
    QString nr_matricol_elev;
    int matricol_deschis = 0, cod_materie_nou = 0;
    QString poza_stearsa = QStringLiteral("nu");
    bool afisare_pe_clase = true;
    int contor_alias = 0;
    QString nume_calculator, nume_utilizator, folder_sistem, folder_windows;
    int procent_scalare = 0;         // UI scale in percent, settings "scara"
    int latime_proiect = 0, inaltime_proiect = 0;  // design size: 1024 x 728
    int numar_aleator = 0;           // 0..999, drawn at each activation
    bool prima_activare = false;     // the one-time part of the activation has run
    QString versiune_noua;
    bool instaleaza_la_inchidere = false;
    QString fisier_la_inchidere;
    // Switches with which a bulk walk silences the data module's handlers (on: the handler works).
    bool activ_scroll_elevi = true, activ_scroll_clase = true, activ_post_elevi = true, activ_post_clase = true,
         activ_sterge_elevi = true;
};

inline MainUnitState stare_main;

// Puts every value back to its initial value.
inline void resetMainUnitState() { stare_main = MainUnitState{}; }
inline void resetGlobals() { resetMainUnitState(); }

inline QString& versiune_baza = stare_main.versiune_baza;
inline QString& marcaj_actualizare = stare_main.marcaj_actualizare;
inline QString& scoala_noastra = stare_main.scoala_noastra;
inline QString& scoala_noastra_genitiv = stare_main.scoala_noastra_genitiv;
inline QString& localitate_scoala = stare_main.localitate_scoala;
inline bool& mod_retea = stare_main.mod_retea;
inline bool& calculator_server = stare_main.calculator_server;
inline QString& folder_program = stare_main.folder_program;
inline QString& folder_date = stare_main.folder_date;
inline QString& protocol_retea = stare_main.protocol_retea;
inline QString& nume_server = stare_main.nume_server;
inline QString& afiseaza_conexiune = stare_main.afiseaza_conexiune;
inline QString& an_scolar = stare_main.an_scolar;
inline QString& an_scolar_sesiune = stare_main.an_scolar_sesiune;
inline bool& sesiune_initializata = stare_main.sesiune_initializata;
inline bool& parola_ok = stare_main.parola_ok;
inline bool& doar_citire = stare_main.doar_citire;
inline bool& inchidere = stare_main.inchidere;
inline QString& cod_document = stare_main.cod_document;
inline QString& nivel_document = stare_main.nivel_document;
inline QString& cod_document_anterior = stare_main.cod_document_anterior;
inline QString& text_lucru = stare_main.text_lucru;
inline QString& text_de_impartit = stare_main.text_de_impartit;
inline QString& nota_text = stare_main.nota_text;
inline double& decalaj_cotor = stare_main.decalaj_cotor;
inline data::Bookmark& semn_elevi_tiparire = stare_main.semn_elevi_tiparire;
inline data::Bookmark& semn_clase_tiparire = stare_main.semn_clase_tiparire;
inline QString& varianta_stat = stare_main.varianta_stat;
inline QString& luna_stat = stare_main.luna_stat;
inline QString& text_total_elevi = stare_main.text_total_elevi;
inline QString& numar_text = stare_main.numar_text;
inline int& numar_zecimal = stare_main.numar_zecimal;
inline int& numar_spatii = stare_main.numar_spatii;
inline QString& numar_mesaje = stare_main.numar_mesaje;
inline QString& nr_matricol_elev = stare_main.nr_matricol_elev;
inline int& matricol_deschis = stare_main.matricol_deschis;
inline int& cod_materie_nou = stare_main.cod_materie_nou;
inline QString& poza_stearsa = stare_main.poza_stearsa;
inline bool& afisare_pe_clase = stare_main.afisare_pe_clase;
inline int& contor_alias = stare_main.contor_alias;
inline QString& nume_calculator = stare_main.nume_calculator;
inline QString& nume_utilizator = stare_main.nume_utilizator;
inline QString& folder_sistem = stare_main.folder_sistem;
inline QString& folder_windows = stare_main.folder_windows;
inline int& procent_scalare = stare_main.procent_scalare;
inline int& latime_proiect = stare_main.latime_proiect;
inline int& inaltime_proiect = stare_main.inaltime_proiect;
inline int& numar_aleator = stare_main.numar_aleator;
inline bool& prima_activare = stare_main.prima_activare;
inline QString& versiune_noua = stare_main.versiune_noua;
inline bool& instaleaza_la_inchidere = stare_main.instaleaza_la_inchidere;
inline QString& fisier_la_inchidere = stare_main.fisier_la_inchidere;
inline bool& activ_scroll_elevi = stare_main.activ_scroll_elevi;
inline bool& activ_scroll_clase = stare_main.activ_scroll_clase;
inline bool& activ_post_elevi = stare_main.activ_post_elevi;
inline bool& activ_post_clase = stare_main.activ_post_clase;
inline bool& activ_sterge_elevi = stare_main.activ_sterge_elevi;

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

}  // namespace vel
