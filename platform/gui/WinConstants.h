#pragma once

#include <cstdint>

#include "platform/system/Resources.h"
#include "platform/system/WinExec.h"

// Messages, notification codes and constants of the window system, with their Windows values.
namespace gui {

/// Parameters of a window message, as wide as the platform made them.
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;

// Messages that the framework dispatches by number.
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_SETFOCUS = 0x0007;
constexpr unsigned WM_KILLFOCUS = 0x0008;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_HSCROLL = 0x0114;
constexpr unsigned WM_VSCROLL = 0x0115;
constexpr unsigned WM_INITMENUPOPUP = 0x0117;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_MDICREATE = 0x0220;
constexpr unsigned WM_MDIDESTROY = 0x0221;
constexpr unsigned WM_MDIACTIVATE = 0x0222;
/// First message number free for a program's own messages.
constexpr unsigned WM_USER = 0x0400;

// Size types of WMSize.
constexpr int SIZE_RESTORED = 0;
constexpr int SIZE_MINIMIZED = 1;
constexpr int SIZE_MAXIMIZED = 2;

// Modifier bits handed to key and mouse handlers.
constexpr unsigned MOD_ALT = 0x1;
constexpr unsigned MOD_CONTROL = 0x2;
constexpr unsigned MOD_SHIFT = 0x4;

// Scroll-bar actions, the notification code a scroll bar sends its parent.
constexpr int SB_LINEUP = 0, SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1, SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2, SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3, SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6, SB_LEFT = 6;
constexpr int SB_BOTTOM = 7, SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;

// Edit and button notification codes.
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;
constexpr int EN_MAXTEXT = 0x0501;
constexpr int BN_CLICKED = 0;

// Message box styles and answers.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONSTOP = 0x0010;
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_ICONMASK = 0x00F0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// MessageBeep types.
constexpr unsigned MB_DEFAULTBEEP = 0xFFFF;

// WinHelp commands.
constexpr unsigned HELP_CONTEXT = 0x0001;
constexpr unsigned HELP_QUIT = 0x0002;
constexpr unsigned HELP_INDEX = 0x0003;
constexpr unsigned HELP_CONTENTS = 0x0003;

// Clipboard formats.
constexpr unsigned CF_TEXT = 1;

// System metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;

// The framework's standard commands.
constexpr int CM_EDITCUT = 24320;
constexpr int CM_EDITCOPY = 24321;
constexpr int CM_EDITPASTE = 24322;
constexpr int CM_EDITDELETE = 24323;
constexpr int CM_EDITCLEAR = 24324;
constexpr int CM_EDITUNDO = 24325;
constexpr int CM_ARRANGEICONS = 24335;
constexpr int CM_TILECHILDREN = 24336;
constexpr int CM_CASCADECHILDREN = 24337;
constexpr int CM_CLOSECHILDREN = 24338;
constexpr int CM_EXIT = 24340;

/// Menu item flags, accelerator flags and virtual keys live with the resources.
using sys::MF_BYCOMMAND;
using sys::MF_BYPOSITION;
using sys::MF_CHECKED;
using sys::MF_DISABLED;
using sys::MF_ENABLED;
using sys::MF_GRAYED;
using sys::MF_UNCHECKED;

}  // namespace gui
