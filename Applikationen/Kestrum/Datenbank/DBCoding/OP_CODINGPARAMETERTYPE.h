// The types of action parameters: what kind of value an action label holds
// for a parameter. 7 is no type (rows of it are refused by the checks).
#pragma once

enum OP_CODINGPARAMETERTYPE : long {
    CPT_Text = 1,
    CPT_Zahl = 2,
    CPT_Farbe = 3,
    CPT_Auswahl = 4,
    CPT_Ressource = 5,
    CPT_Datensicht = 6,
    CPT_Dokument = 8,
    CPT_Fliesskomma = 9,
    CPT_Index = 10,
    CPT_Feldmaske = 11,
    CPT_Ressourcengruppe = 12,
    CPT_Mehrfachauswahl = 13
};
