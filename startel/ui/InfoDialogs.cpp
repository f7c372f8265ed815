/*
 * Fills read-only information dialogs about the machine, its drives, its environment and a chosen
 * program file. The work is done in SetupWindow; the drive and environment dialogs also refresh
 * their fields whenever the list selection changes. The two EXE dialogs keep their own copy of the
 * header bytes from construction and parse it when the window is set up. Texts and sizes are
 * formatted by the core functions, so the code here mainly pairs results with control numbers.
 */
#include "startel/ui/InfoDialogs.h"

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/dialogs/DlgDirList.h"
#include "platform/system/CodePage.h"
#include "platform/system/Resources.h"
#include "platform/system/SystemInfo.h"
#include "startel/core/ExeHeader.h"
#include "startel/core/FileTypes.h"
#include "startel/core/SystemTexts.h"
#include "startel/resources/StartelIds.h"

namespace startel {

namespace {

// Control numbers count per dialog: 101 is the list here, but the value field in the environment
// dialog.
constexpr int kDriveList = 101, kCapacity = 102, kFree = 103;
constexpr int kValue = 101, kVariables = 102;
constexpr size_t kCoprocessorBuffer = 41;

// How many characters of a path the name fields show: an average character is four dialog
// units wide; a little room is kept for wide letters.
size_t PathRoom(int fieldWidth) { return size_t(fieldWidth) * 2 / 9; }

// The environment's entries that hold "=", in their order.
std::vector<std::string> Variables() {
  // Both the filling of the list and the lookup of a value use this function, so a list position
  // is also an index into its result. Filtering in one place alone would shift the two against
  // each other.
  std::vector<std::string> entries;
  for (const std::string& entry : sys::GetDOSEnvironment())
    if (entry.find('=') != std::string::npos) entries.push_back(entry);
  return entries;
}

std::string Header(const uint8_t* bytes, size_t count) {
  // The copy has a fixed length: a short header is padded with zeros and a long one is cut at
  // kHeaderBuffer. The parsers therefore get the same size whatever count was.
  std::string header(kHeaderBuffer, '\0');
  for (size_t i = 0; i < count && i < kHeaderBuffer; ++i) header[i] = char(bytes[i]);
  return header;
}

const uint8_t* Bytes(const std::string& header) {
  // The pointer borrows the string's memory and is valid just as long as that string lives
  // unchanged.
  return reinterpret_cast<const uint8_t*>(header.data());
}

}  // namespace

SystemInfoDialog::SystemInfoDialog(gui::Window* parent) : gui::Dialog(parent, IDD_SYSTEM_INFO) {}

void SystemInfoDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  SystemFigures figures;
  figures.version = sys::GetVersion();
  figures.flags = sys::GetWinFlags();
  figures.tasks = unsigned(sys::GetNumTasks());
  figures.freeSpace = sys::GetFreeSpace();
  // The host has no banked memory: what is free is free once.
  figures.freeUnbanked = 0;
  figures.largestBlock = sys::GlobalCompact();
  const SystemTexts t = MakeSystemTexts(figures, sys::LoadString(IDS_NOT, kCoprocessorBuffer),
                                        sys::LoadString(IDS_PRESENT, kCoprocessorBuffer));
  // The order here decides the field: entry i goes to control 101 + i, so the mode is shown in 103
  // and the largest block in 109. A new entry also needs the loop's count changed.
  const std::string* values[] = {&t.dosVersion, &t.windowsVersion, &t.mode,
                                 &t.ems,        &t.cpu,            &t.coprocessor,
                                 &t.tasks,      &t.freeMemory,     &t.largestBlock};
  for (int i = 0; i < 9; ++i) SetDlgItemText(101 + i, *values[i]);
}

DriveInfoDialog::DriveInfoDialog(gui::Window* parent) : gui::Dialog(parent, IDD_DRIVE_INFO) {
  OnNotify(kDriveList, gui::LBN_SELCHANGE, &DriveInfoDialog::ShowDrive);
}

void DriveInfoDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  std::string none;
  gui::DlgDirList(*this, none, kDriveList, 0, gui::DDL_DRIVES | gui::DDL_EXCLUSIVE);
  const char current = dos::CurrentDrive();
  const int count = GetCount(kDriveList);
  int index = 0;
  // Looks for the current drive by the letter in the entry's third character, as in "[-c-]". The
  // loop stops one short of the end, so with three entries and no match the last one, index 2, is
  // selected; an empty list leaves index 0.
  while (index < count - 1) {
    const std::string entry = GetString(kDriveList, index);
    if (entry.size() > 2 && sys::AnsiUpper(entry.substr(2, 1))[0] == current) break;
    ++index;
  }
  SetCurSel(kDriveList, index);
  // Called directly so that the fields are filled at opening without depending on a notification
  // from the list.
  ShowDrive();
}

void DriveInfoDialog::ShowDrive() {
  const int selection = GetCurSel(kDriveList);
  if (selection < 0) return;
  const std::string entry = GetString(kDriveList, selection);
  // The letter is at index 2, so a shorter entry has none and the fields stay as they are.
  if (entry.size() < 3) return;
  const char letter = sys::AnsiUpper(entry.substr(2, 1))[0];
  const int64_t size = dos::DiskSize(letter), free = dos::DiskFree(letter);
  const std::string error = sys::LoadString(IDS_ERROR);
  // A negative figure means the query failed. Capacity and free space are judged separately, so
  // one can show the error text beside a valid other; the test also has to precede the conversion
  // to unsigned.
  SetDlgItemText(kCapacity, size < 0 ? error : KbText(uint64_t(size)));
  SetDlgItemText(kFree, free < 0 ? error : KbText(uint64_t(free)));
}

EnvironmentDialog::EnvironmentDialog(gui::Window* parent) : gui::Dialog(parent, IDD_ENVIRONMENT) {
  OnNotify(kVariables, gui::LBN_SELCHANGE, &EnvironmentDialog::ShowValue);
}

void EnvironmentDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  for (const std::string& entry : Variables())
    InsertString(kVariables, -1, sys::Utf8ToAnsi(entry.substr(0, entry.find('='))));
  SetCurSel(kVariables, 0);
  ShowValue();
}

void EnvironmentDialog::ShowValue() {
  const int selection = GetCurSel(kVariables);
  if (selection < 0) return;
  // The environment is read afresh on each call, so the position is checked against the current
  // number of entries before it is used.
  const std::vector<std::string> entries = Variables();
  if (size_t(selection) >= entries.size()) return;
  const std::string& entry = entries[size_t(selection)];
  // Splitting at the first "=" keeps later ones in the value: "A=b=c" shows "b=c".
  SetDlgItemText(kValue, sys::Utf8ToAnsi(entry.substr(entry.find('=') + 1)));
}

// The bytes are copied into header, so the caller's buffer need not outlive the constructor.
DosExeInfoDialog::DosExeInfoDialog(gui::Window* parent, const uint8_t* bytes, size_t count,
                                   const std::string& fileName, uint32_t packedTime)
    : gui::Dialog(parent, IDD_DOS_EXE_INFO),
      header(Header(bytes, count)),
      fileName(fileName),
      packedTime(packedTime) {}

void DosExeInfoDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  // The width is the name field's in dialog units: 152 * 2 / 9 leaves room for 33 characters.
  SetDlgItemText(101, CompactPath(fileName, PathRoom(152)));
  DosHeaderInfo info;
  ReadDosHeader(Bytes(header), header.size(), info);
  // The three sizes are worked out from header fields, not from the length of the file.
  const DosSizes sizes = DosLoadSizes(info);
  SetDlgItemText(102, RightAlignedKb(sizes.image));
  SetDlgItemText(103, RightAlignedKb(sizes.minimum));
  SetDlgItemText(104, RightAlignedKb(sizes.maximum));
  SetDlgItemText(105, FormatFileTime(packedTime));
}

WinExeInfoDialog::WinExeInfoDialog(gui::Window* parent, const uint8_t* bytes, size_t count,
                                   const std::string& fileName, uint32_t packedTime,
                                   int64_t sizeKb)
    : gui::Dialog(parent, IDD_WIN_EXE_INFO),
      header(Header(bytes, count)),
      fileName(fileName),
      packedTime(packedTime),
      sizeKb(sizeKb) {}

void WinExeInfoDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  WinHeaderInfo info;
  ReadWinHeader(Bytes(header), header.size(), info);
  // This name field is wider than the DOS dialog's: 197 * 2 / 9 gives 43 characters.
  SetDlgItemText(101, CompactPath(fileName, PathRoom(197)));
  // The size was handed over in KB already, unlike the COM dialog's, which arrives in bytes and is
  // converted there.
  SetDlgItemText(102, std::to_string(sizeKb) + " KB");
  SetDlgItemText(103, WindowsVersionText(info));
  SetDlgItemText(104, ModeText(info));
  SetDlgItemText(105, FormatFileTime(packedTime));
}

ComFileInfoDialog::ComFileInfoDialog(gui::Window* parent, const std::string& fileName,
                                     int64_t size, uint32_t packedTime)
    : gui::Dialog(parent, IDD_COM_INFO), fileName(fileName), size(size), packedTime(packedTime) {}

void ComFileInfoDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  // The narrowest of the three name fields: 83 * 2 / 9 gives 18 characters.
  SetDlgItemText(101, CompactPath(fileName, PathRoom(83)));
  SetDlgItemText(102, std::to_string(SizeInKb(size)) + " KB");
  SetDlgItemText(103, FormatFileTime(packedTime));
}

}  // namespace startel
