#pragma once

// Resource, command and control ids of Startel.
namespace startel {

// Dialog templates.
constexpr int IDD_LAUNCH = 1;
constexpr int IDD_CONFIG = 2;
constexpr int IDD_DOS_EXE_INFO = 102;
constexpr int IDD_WIN_EXE_INFO = 103;
constexpr int IDD_SYSTEM_INFO = 105;
constexpr int IDD_DRIVE_INFO = 106;
constexpr int IDD_INTERNAL_COMMAND = 107;
constexpr int IDD_ENVIRONMENT = 126;
constexpr int IDD_COM_INFO = 203;
constexpr int IDD_EDITORS = 204;
constexpr int IDD_ABOUT = 300;

constexpr int IDM_MAIN = 101;
constexpr int IDI_STARTEL = 101;

// Menu commands.
constexpr int CM_SYSTEM_INFO = 101;
constexpr int CM_DRIVE_INFO = 102;
constexpr int CM_ENVIRONMENT = 103;
constexpr int CM_ABOUT = 109;
constexpr int CM_SETTINGS = 201;
constexpr int CM_EDITORS = 202;
constexpr int CM_INTERNAL_COMMAND = 301;

// Controls of the launch window.
constexpr int IDC_FILE_NAME = 100;
constexpr int IDC_DIRECTORY = 101;
constexpr int IDC_FILE_LIST = 102;
constexpr int IDC_DIR_LIST = 103;
constexpr int IDC_NAME_FRAME = 104;
constexpr int IDC_FIRST_TYPE = 106;  // .EXE; + type index up to 113
constexpr int IDC_LAST_TYPE = 113;
constexpr int IDC_PARAMETERS = 114;
constexpr int IDC_FIRST_OPTION = 115;  // Normal; + option index up to 119
constexpr int IDC_LAST_OPTION = 119;
constexpr int IDC_INFO = 801;
constexpr int IDC_HELP = 998;

// Strings.
constexpr int IDS_FILE_NOT_FOUND = 1;
constexpr int IDS_UNKNOWN_ERROR = 17;
constexpr int IDS_ERROR = 90;
constexpr int IDS_NO_PROGRAM_FOR = 102;
constexpr int IDS_COULD_NOT_START = 103;
constexpr int IDS_KEY_TEXT_EDITOR = 104;
constexpr int IDS_KEY_PICTURE_EDITOR = 105;
constexpr int IDS_KEY_DATABASE = 106;
constexpr int IDS_NOT = 107;
constexpr int IDS_PRESENT = 108;
constexpr int IDS_KEY_CLOSE_AFTER_START = 201;
constexpr int IDS_KEY_PATH = 202;
constexpr int IDS_KEY_PATH_LAST = 203;
constexpr int IDS_KEY_PARAMETERS = 204;
constexpr int IDS_KEY_PARAMETERS_LAST = 205;
constexpr int IDS_KEY_TYPE = 206;
constexpr int IDS_KEY_TYPE_LAST = 207;
constexpr int IDS_KEY_OPTIONS = 208;
constexpr int IDS_KEY_OPTIONS_LAST = 209;
constexpr int IDS_SECTION = 210;
constexpr int IDS_FIRST_START_ERROR = 211;  // + WinExec code
constexpr int IDS_START_ERROR_CAPTION = 245;
constexpr int IDS_FIRST_COMMAND = 246;  // + list position, up to 265
constexpr int IDS_KEY_HEX_EDITOR = 266;

// Help texts of the internal commands: custom resources of this type, 101 + position.
constexpr const char* RT_COMMAND_HELP = "1001";
constexpr int IDR_FIRST_COMMAND_HELP = 101;

}  // namespace startel
