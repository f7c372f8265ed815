#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The resource registry: each program registers its resources at start-up. Texts in resource
// tables are written as UTF-8 in the source and handed out as ANSI by the loaders.
namespace sys {

// Menu item flags (Windows values).
constexpr uint16_t MF_ENABLED = 0x0000;
constexpr uint16_t MF_GRAYED = 0x0001;
constexpr uint16_t MF_DISABLED = 0x0002;
constexpr uint16_t MF_CHECKED = 0x0008;
constexpr uint16_t MF_POPUP = 0x0010;
constexpr uint16_t MF_SEPARATOR = 0x0800;
constexpr uint16_t MF_HELP = 0x4000;  // right-aligned help popup
constexpr uint16_t MF_BYCOMMAND = 0x0000;
constexpr uint16_t MF_BYPOSITION = 0x0400;
constexpr uint16_t MF_UNCHECKED = 0x0000;

struct MenuItemTemplate {
  std::string text;  // UTF-8; "\t" starts the shortcut column; empty for a separator
  uint16_t id = 0;   // command id; 0 for popups and separators
  uint16_t flags = 0;
  std::vector<MenuItemTemplate> items;  // for MF_POPUP
};
using MenuTemplate = std::vector<MenuItemTemplate>;

/// Helpers to write menu tables readably.
MenuItemTemplate MenuItem(const std::string& text, uint16_t id, uint16_t flags = 0);
MenuItemTemplate MenuSeparator();
MenuItemTemplate MenuPopup(const std::string& text, std::vector<MenuItemTemplate> items,
                           uint16_t flags = 0);

// Accelerator flags.
constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

// Virtual key codes (Windows values).
constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                   VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                   VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
                   VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
                   VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72,
                   VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77,
                   VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;

/// One accelerator: with FVIRTKEY `key` is a virtual key, else an ASCII character code (Ctrl+G
/// is 7).
struct Accelerator {
  uint16_t key = 0;
  uint8_t flags = 0;
  uint16_t command = 0;
};
using AcceleratorTable = std::vector<Accelerator>;

// Window and control styles (Windows values; the low 16 bits depend on the control class).
constexpr uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                   WS_DISABLED = 0x08000000, WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000,
                   WS_DLGFRAME = 0x00400000, WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000,
                   WS_SYSMENU = 0x00080000, WS_THICKFRAME = 0x00040000, WS_GROUP = 0x00020000,
                   WS_TABSTOP = 0x00010000, WS_MINIMIZEBOX = 0x00020000,
                   WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t DS_MODALFRAME = 0x80;
constexpr uint32_t BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2,
                   BS_AUTOCHECKBOX = 0x3, BS_RADIOBUTTON = 0x4, BS_AUTORADIOBUTTON = 0x9,
                   BS_GROUPBOX = 0x7, BS_LEFTTEXT = 0x20;
constexpr uint32_t ES_LEFT = 0x0, ES_MULTILINE = 0x4, ES_UPPERCASE = 0x8, ES_AUTOHSCROLL = 0x80,
                   ES_READONLY = 0x800;
constexpr uint32_t SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_ICON = 0x3,
                   SS_NOPREFIX = 0x80;
constexpr uint32_t LBS_NOTIFY = 0x1, LBS_SORT = 0x2;
constexpr uint32_t CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3,
                   CBS_SORT = 0x100;
// BorShade kinds (low bits of its style).
constexpr uint32_t BSS_GROUP = 0x1, BSS_HDIP = 0x2, BSS_VDIP = 0x3, BSS_HBUMP = 0x4,
                   BSS_VBUMP = 0x5;

/// One control of a dialog template. Rectangles are in dialog units.
struct DialogControl {
  int id = -1;            // -1 for none
  std::string className;  // "BorShade", "BorBtn", "BorRadio", "BorCheck", "EDIT", "STATIC",
                          // "LISTBOX", "COMBOBOX", "BUTTON"
  std::string text;       // UTF-8; for an SS_ICON static the icon's resource id as text
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
};

/// A visible child control of a dialog table (WS_CHILD | WS_VISIBLE added to `style`).
DialogControl Control(int id, const std::string& className, const std::string& text, int x,
                      int y, int cx, int cy, uint32_t style);

struct DialogTemplate {
  std::string caption;  // UTF-8
  uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string fontName;  // "Arial", "Helv", "MS Sans Serif"
  int fontSize = 8;
  std::string className;  // "bordlg" or a window class name; empty = standard dialog
  int menuId = 0;
  std::vector<DialogControl> controls;
};

/// An icon or bitmap as XPM lines.
struct ImageResource {
  std::vector<std::string> xpm;
};

/// Registration, at program start.
void RegisterString(int id, const std::string& utf8);
void RegisterStrings(const std::map<int, std::string>& utf8ById);
void RegisterMenu(int id, MenuTemplate menu);
void RegisterAccelerators(int id, AcceleratorTable table);
void RegisterDialog(int id, DialogTemplate dialog);
void RegisterIcon(int id, ImageResource image);
void RegisterBitmap(int id, ImageResource image);
void RegisterCustom(const std::string& type, int id, std::vector<uint8_t> bytes);
/// Forgets every registered resource (tests).
void ClearResources();

/// Loaders; a missing resource yields an empty text or nullptr.
std::string LoadString(int id);                // ANSI
std::string LoadString(int id, size_t maxLen);  // ANSI, at most maxLen - 1 characters
const MenuTemplate* FindMenu(int id);
const AcceleratorTable* FindAccelerators(int id);
const DialogTemplate* FindDialog(int id);
const ImageResource* FindIcon(int id);
const ImageResource* FindBitmap(int id);
const std::vector<uint8_t>* FindCustom(const std::string& type, int id);

}  // namespace sys
