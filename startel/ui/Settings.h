#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/dialogs/Dialog.h"

// Startel's settings in section "Voreinstellungen" of its INI file, keyed by string ids.
namespace startel {

/// The integer under a key (string id); `def` when missing.
int16_t ReadSetting(int keyId, int16_t def);
/// A yes/no key: any non-zero value is yes.
bool SettingOn(int keyId, int16_t def);
/// The text under a key, `def` when missing, at most size - 1 characters (0 = all).
std::string ReadSettingText(int keyId, const std::string& def, size_t size = 0);
void WriteSetting(int keyId, int16_t value);
void WriteSettingText(int keyId, const std::string& text);

/// Tests whether a directory can be entered: 0 when it can. An empty text succeeds, "X:"
/// only selects the drive (15 for an invalid one). With `report` a failure is shown with
/// the retry question and the directory as caption; Yes tries again, any other answer is
/// the result. The current drive and directories are the same afterwards.
uint16_t CheckDirectory(const std::string& dir, bool report);

/// The position of the first checked button among the ids first..last, -1 for none.
int FirstChecked(const gui::Dialog& dialog, int first, int last);

/// The four editors of the Info button.
enum class EditorKind { Text, Picture, Database, Hex };
/// The key (string id) and the default program of an editor.
int EditorKey(EditorKind kind);
const char* DefaultEditor(EditorKind kind);
/// The configured program of an editor, its default when none is set.
std::string EditorProgram(EditorKind kind);

}  // namespace startel
