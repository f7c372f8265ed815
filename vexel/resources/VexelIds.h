#pragma once

#include <cstdint>

#include "common/DocumentIds.h"

// Resource and command ids of Vexel; the standard ids (24335 ...) are the framework's MDI
// commands.
namespace vexel {

// Resources.
constexpr int IDM_MAIN = common::IDM_MAIN;
constexpr int IDA_MAIN = common::IDA_MAIN;
constexpr int IDI_VEXEL = common::IDI_MAIN;
constexpr int IDD_CHANGE = 101;   // "Werte eingeben"
constexpr int IDD_SEARCH = 102;   // "Suchen nach ..."
constexpr int IDD_ABOUT = common::IDD_ABOUT;  // "Über Vexel"

// File menu.
constexpr uint16_t CM_OPEN = common::CM_OPEN;
constexpr uint16_t CM_CHANGE = 102;

// Search menu.
constexpr uint16_t CM_SEARCH = 201;
constexpr uint16_t CM_SEARCH_NEXT = 202;
constexpr uint16_t CM_CLEAR_MARK = 203;
constexpr uint16_t CM_GOTO_OFFSET = 204;
constexpr uint16_t CM_FIRST_LINE = 205;
constexpr uint16_t CM_LAST_LINE = 206;

// Help menu.
constexpr uint16_t CM_HELP_INDEX = common::CM_HELP_INDEX;
constexpr uint16_t CM_ABOUT = common::CM_ABOUT;

// The framework's standard commands.
constexpr uint16_t CM_ARRANGEICONS = 24335;
constexpr uint16_t CM_TILECHILDREN = 24336;
constexpr uint16_t CM_CASCADECHILDREN = 24337;
constexpr uint16_t CM_CLOSECHILDREN = 24338;
constexpr uint16_t CM_EXIT = 24340;

// Popup positions in the menu bar.
constexpr int POS_FILE_MENU = 0;
constexpr int POS_SEARCH_MENU = 1;
constexpr int POS_WINDOW_MENU = 2;
constexpr int POS_HELP_MENU = 3;

// Controls of the hex window.
constexpr int ID_VERTBAR = 101;
constexpr int ID_HORZBAR = 102;

// Controls of the change dialog (101).
constexpr int IDC_CHANGE_OFFSET = 101;
constexpr int IDC_CHANGE_VALUES = 102;
constexpr int IDC_CHANGE_ASCII = 103;
constexpr int IDC_CHANGE_HEX = 104;

// Controls of the search dialog (102).
constexpr int IDC_SEARCH_OFFSET_LABEL = 101;
constexpr int IDC_SEARCH_OFFSET = 102;
constexpr int IDC_SEARCH_OFFSET_HEX = 103;
constexpr int IDC_SEARCH_CASE = 104;
constexpr int IDC_SEARCH_FROM_START = 105;
constexpr int IDC_SEARCH_VALUES = 106;
constexpr int IDC_SEARCH_ASCII = 107;
constexpr int IDC_SEARCH_HEX = 108;

// Controls of the About dialog (103).
constexpr int IDC_ABOUT_GROUP = 101;
constexpr int IDC_ABOUT_DIVIDER = 102;

// Strings. 1-17 are the shared I/O error texts.
constexpr int IDS_FILE_NOT_FOUND = 1;     // "Datei nicht gefunden"
constexpr int IDS_ATTENTION = 101;        // "Achtung!"
constexpr int IDS_ERROR = 102;            // "Fehler!"
constexpr int IDS_BAD_OFFSET = 103;       // "Offset: ungültige Angabe!"
constexpr int IDS_BAD_VALUE = 104;        // "Wert: ungültige Angabe!"
constexpr int IDS_NO_SEARCH = 105;        // "Kein Suchausdruck angegeben!"
constexpr int IDS_NOT_FOUND = 106;        // "Wert nicht gefunden!"
constexpr int IDS_ALREADY_LOADED = 107;   // "Datei darf nur einmal geladen werden!"
constexpr int IDS_READ_ONLY = 108;        // " [schreibgeschützt]"
constexpr int IDS_FILE_REPLACED = 109;    // "Datei wurde inzwischen ersetzt ..."
constexpr int IDS_FILE_CHANGED = 110;     // "Datei wurde inzwischen verändert ..."
constexpr int IDS_GOTO_CAPTION = 111;     // "Gehe zu Offset"
constexpr int IDS_GOTO_PROMPT = 112;      // "&Offset (hex):"


}  // namespace vexel
