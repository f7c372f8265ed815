#include "startel/ui/Settings.h"

#include "common/IoError.h"
#include "common/ProfileFiles.h"
#include "platform/dos/DosPath.h"
#include "startel/resources/StartelIds.h"

namespace startel {

namespace {

constexpr uint16_t kInvalidDrive = 15;

struct Editor {
  int keyId;
  const char* program;
};

constexpr Editor kEditors[] = {
    {IDS_KEY_TEXT_EDITOR, "notepad.exe"},
    {IDS_KEY_PICTURE_EDITOR, "pbrush.exe"},
    {IDS_KEY_DATABASE, "quillet.exe"},
    {IDS_KEY_HEX_EDITOR, "vexel.exe"},
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

uint16_t EnterDirectory(const std::string& dir) {
  if (dir.empty()) return 0;
  if (dir.size() >= 2 && dir[1] == ':' && IsLetter(dir[0])) {
    if (dos::SetCurrentDrive(dir[0]) != dos::kOk) return kInvalidDrive;
    if (dir.size() == 2) return 0;
  }
  return dos::ChangeDir(dir);
}

}  // namespace

int16_t ReadSetting(int keyId, int16_t def) {
  return common::ReadProfileInt(IDS_SECTION, keyId, def);
}

bool SettingOn(int keyId, int16_t def) { return ReadSetting(keyId, def) != 0; }

std::string ReadSettingText(int keyId, const std::string& def, size_t size) {
  std::string text = def;
  common::ReadProfileText(IDS_SECTION, keyId, text, size);
  return text;
}

void WriteSetting(int keyId, int16_t value) { common::WriteProfileInt(IDS_SECTION, keyId, value); }

void WriteSettingText(int keyId, const std::string& text) {
  common::WriteProfileText(IDS_SECTION, keyId, text);
}

uint16_t CheckDirectory(const std::string& dir, bool report) {
  const std::string previous = dos::GetCurrentDir();
  // The drive named in the text keeps its own current directory as well.
  const bool otherDrive = dir.size() >= 2 && dir[1] == ':' && IsLetter(dir[0]);
  const std::string previousThere = otherDrive ? dos::GetCurrentDir(dir[0]) : std::string();
  uint16_t result = EnterDirectory(dir);
  while (result != 0 && report) {
    const uint16_t answer = common::ReportIOError(result, dir);
    if (answer != common::IoRetry) {
      result = answer;
      break;
    }
    result = EnterDirectory(dir);
  }
  // Going back to where the drives just were fails only if those directories vanished
  // meanwhile; the test's answer is the result either way.
  if (!previousThere.empty()) static_cast<void>(dos::ChangeDir(previousThere));
  static_cast<void>(dos::ChangeDir(previous));
  return result;
}

int FirstChecked(const gui::Dialog& dialog, int first, int last) {
  for (int id = first; id <= last; ++id)
    if (dialog.IsDlgButtonChecked(id)) return id - first;
  return -1;
}

int EditorKey(EditorKind kind) { return kEditors[static_cast<int>(kind)].keyId; }

const char* DefaultEditor(EditorKind kind) { return kEditors[static_cast<int>(kind)].program; }

std::string EditorProgram(EditorKind kind) {
  // Program names are not cut: a cut name starts another program or none.
  return ReadSettingText(EditorKey(kind), DefaultEditor(kind));
}

}  // namespace startel
