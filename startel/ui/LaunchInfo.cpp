// LaunchDialog: the Info button, by the selected type: header data of programs, or the
// configured editor for documents.
#include "common/FileExists.h"
#include "common/IoError.h"
#include "common/MessageBoxes.h"
#include "platform/dos/DosFile.h"
#include "platform/gui/Application.h"
#include "startel/core/ExeHeader.h"
#include "startel/resources/StartelIds.h"
#include "startel/ui/InfoDialogs.h"
#include "startel/ui/LaunchDialog.h"
#include "startel/ui/ProgramStart.h"

namespace startel {

namespace {

constexpr unsigned kStopOk = gui::MB_ICONSTOP | gui::MB_OK;

// Opens the file for reading only (a program on Linux is rarely writable by its user), with
// its date and size, asking to retry an I/O error.
// A file opened for reading only loses nothing when its close fails: there is nothing to report.
void CloseAfterReading(dos::DosFile& file) { static_cast<void>(file.Close()); }

bool OpenForInfo(dos::DosFile& file, const std::string& name, uint32_t& packed, int64_t& size) {
  for (;;) {
    dos::IoCode code = file.Open(name, dos::OpenMode::Read);
    if (code == dos::kOk) {
      if (file.GetDateTime(packed) != dos::kOk) packed = 0;
      code = file.Size(size);
    }
    if (code == dos::kOk) return true;
    CloseAfterReading(file);
    if (common::ReportIOError(code, name) != common::IoRetry) return false;
  }
}

}  // namespace

void LaunchDialog::Info() {
  if (!OkProcessing()) return;
  const std::string file = CommandLine;
  if (!common::FileExists(file)) {
    common::ResourceMessageBox(this, IDS_FILE_NOT_FOUND, IDS_ERROR, kStopOk);
    return;
  }
  switch (SelectedType()) {
    case 0: ExeInfo(); break;
    case 1: ComInfo(); break;
    case 2:
    case 6: StartWithEditor(this, EditorKind::Text, file); break;
    case 3:
    case 4: StartWithEditor(this, EditorKind::Picture, file); break;
    case 5: StartWithEditor(this, EditorKind::Database, file); break;
    default: StartWithEditor(this, EditorKind::Hex, file); break;
  }
}

void LaunchDialog::ExeInfo() {
  const std::string name = CommandLine;
  dos::DosFile file;
  uint32_t packed = 0;
  int64_t size = 0;
  if (!OpenForInfo(file, name, packed, size)) return;

  uint8_t dosHeader[kHeaderBuffer] = {};
  size_t got = 0;
  for (;;) {
    const dos::IoCode code = file.Read(dosHeader, kHeaderBuffer, &got);
    // A file shorter than the buffer is no error here; the count says what was read.
    if (code == dos::kOk || (code == dos::kReadError && got < kHeaderBuffer)) break;
    if (common::ReportIOError(code, name) != common::IoRetry) return;
    // The retry reads from the start again; a start that cannot be sought is asked about too.
    for (dos::IoCode rewound = file.Seek(0); rewound != dos::kOk; rewound = file.Seek(0))
      if (common::ReportIOError(rewound, name) != common::IoRetry) return;
  }
  DosHeaderInfo dos;
  if (!ReadDosHeader(dosHeader, got, dos)) {
    CloseAfterReading(file);
    common::ResourceMessageBox(this, IDS_FIRST_START_ERROR + 11, IDS_ERROR, kStopOk);
    return;
  }
  uint8_t winHeader[kHeaderBuffer] = {};
  size_t winGot = 0;
  WinHeaderInfo win;
  bool isWindows = false;
  if (HasNewHeaderOffset(dos) && file.Seek(dos.newHeaderOffset) == dos::kOk &&
      file.Read(winHeader, kHeaderBuffer, &winGot) == dos::kOk)
    isWindows = ReadWinHeader(winHeader, winGot, win);
  CloseAfterReading(file);
  if (isWindows)
    WinExeInfoDialog(this, winHeader, winGot, name, packed, SizeInKb(size)).Execute();
  else
    DosExeInfoDialog(this, dosHeader, got, name, packed).Execute();
}

void LaunchDialog::ComInfo() {
  const std::string name = CommandLine;
  dos::DosFile file;
  uint32_t packed = 0;
  int64_t size = 0;
  if (!OpenForInfo(file, name, packed, size)) return;
  CloseAfterReading(file);
  ComFileInfoDialog(this, name, size, packed).Execute();
}

}  // namespace startel
