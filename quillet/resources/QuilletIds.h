#pragma once

#include <cstdint>

#include "common/DocumentIds.h"

// Resource and command ids of Quillet. Menu command values are those the frame and the browse
// windows answer; the standard ids (24320 ...) are the framework's MDI and edit commands.
namespace quillet {

// Resources.
constexpr int IDM_MAIN = common::IDM_MAIN;
constexpr int IDA_MAIN = common::IDA_MAIN;
constexpr int IDI_QUILLET = common::IDI_MAIN;
constexpr int IDD_SEARCH = 101;    // "Datensatz suchen"
constexpr int IDD_GOTOFIELD = 102; // "Gehe zu Feld"
constexpr int IDD_ABOUT = common::IDD_ABOUT;  // "Über Quillet"

// File menu.
constexpr uint16_t CM_OPEN = common::CM_OPEN;
constexpr uint16_t CM_PACK = 102;
constexpr uint16_t CM_BACKUPS = 103;
constexpr uint16_t CM_SAVE_AS = 104;

// Data menu.
constexpr uint16_t CM_NEW_RECORD = 201;
constexpr uint16_t CM_FIRST_VISIBLE = 202;
constexpr uint16_t CM_GOTO_RECORD = 203;
constexpr uint16_t CM_SEARCH = 204;
constexpr uint16_t CM_SEARCH_NEXT = 205;
constexpr uint16_t CM_GOTO_FIELD = 206;
constexpr uint16_t CM_DELETE_RECORD = 207;

// Help menu.
constexpr uint16_t CM_HELP_INDEX = common::CM_HELP_INDEX;
constexpr uint16_t CM_ABOUT = common::CM_ABOUT;

// The framework's standard commands.
constexpr uint16_t CM_EDITCUT = 24320;
constexpr uint16_t CM_EDITCOPY = 24321;
constexpr uint16_t CM_EDITPASTE = 24322;
constexpr uint16_t CM_EDITDELETE = 24323;
constexpr uint16_t CM_EDITCLEAR = 24324;
constexpr uint16_t CM_EDITUNDO = 24325;
constexpr uint16_t CM_ARRANGEICONS = 24335;
constexpr uint16_t CM_TILECHILDREN = 24336;
constexpr uint16_t CM_CASCADECHILDREN = 24337;
constexpr uint16_t CM_CLOSECHILDREN = 24338;
constexpr uint16_t CM_EXIT = 24340;

// Popup positions in the menu bar.
constexpr int POS_FILE_MENU = 0;
constexpr int POS_EDIT_MENU = 1;
constexpr int POS_DATA_MENU = 2;
constexpr int POS_WINDOW_MENU = 3;
constexpr int POS_HELP_MENU = 4;

// Controls of the browse window.
constexpr int ID_HORZBAR = 101;
constexpr int ID_VERTBAR = 102;
constexpr int ID_EDITOR = 103;

// Controls of the search dialog (101).
constexpr int IDC_SEARCH_FIELD = 101;
constexpr int IDC_SEARCH_GREATER = 102;  // 102 + comparison, up to 108 "$"
constexpr int IDC_SEARCH_CONTAINS = 108;
constexpr int IDC_SEARCH_VALUE = 109;
constexpr int IDC_SEARCH_WHOLE_FILE = 110;
constexpr int IDC_SEARCH_FROM_CURSOR = 111;
constexpr int IDC_SEARCH_ASCENDING = 112;
constexpr int IDC_SEARCH_DESCENDING = 113;
constexpr int IDC_SEARCH_CASE = 114;
constexpr int IDC_SEARCH_TYPE = 115;

// Controls of the go-to-field dialog (102).
constexpr int IDC_GOTO_FIELD = 101;
constexpr int IDC_GOTO_TYPE = 102;

// Controls of the About dialog (103).
constexpr int IDC_ABOUT_GROUP = 101;
constexpr int IDC_ABOUT_DIVIDER = 102;
constexpr int IDC_ABOUT_TABLE = 103;     // the active table's name
constexpr int IDC_ABOUT_CODEPAGE = 104;  // its code page and how it was decided

// Strings. 1-17 are the shared I/O error texts.
constexpr int IDS_GOTO_RECORD_CAPTION = 101;  // "Gehe zu Satznummer"
constexpr int IDS_GOTO_RECORD_PROMPT = 102;   // "&Satznummer:"
constexpr int IDS_FIRST_VISIBLE = 103;        // "Erster sichtbarer Satz"
constexpr int IDS_TYPE_LOGICAL = 110;
constexpr int IDS_TYPE_CHARACTER = 111;
constexpr int IDS_TYPE_NUMERIC = 112;
constexpr int IDS_TYPE_DATE = 113;
constexpr int IDS_TYPE_MEMO = 114;
constexpr int IDS_TYPE_OTHER = 115;           // a type letter none of C, D, L, M, N
constexpr int IDS_KEY_BACKUPS = 116;          // "Sicherungskopien anlegen"
constexpr int IDS_SECTION_CONFIG = 117;       // "Konfiguration"
constexpr int IDS_RECORDS = 120;              // " Sätze"
constexpr int IDS_NO_SEARCH = 121;            // "Kein Suchbegriff angegeben!"
constexpr int IDS_ATTENTION = 122;            // "Achtung!"
constexpr int IDS_INVALID_VALUE = 123;        // "Wert: Ungültige Eingabe!"
constexpr int IDS_ERROR = 124;                // "Fehler!"
constexpr int IDS_NOT_FOUND = 125;            // "Wert nicht gefunden!"
constexpr int IDS_ALREADY_LOADED = 126;       // "Eine Datei mit dem neuen Namen ist bereits geladen!"
constexpr int IDS_OVERWRITE = 127;            // "Datei %s überschreiben?"
constexpr int IDS_APP_TITLE = 128;            // "Quillet"
constexpr int IDS_OPEN_CAPTION = 129;         // "Datei öffnen"
constexpr int IDS_SAVE_AS_CAPTION = 130;      // "Datei speichern unter"
constexpr int IDS_PAGE_FROM_CPG = 131;        // "Codepage %s (laut .cpg-Datei)"
constexpr int IDS_PAGE_FROM_HEADER = 132;     // "Codepage %s (laut Dateikopf)"
constexpr int IDS_PAGE_GUESSED = 133;         // "Codepage %s (erkannt)"

}  // namespace quillet
