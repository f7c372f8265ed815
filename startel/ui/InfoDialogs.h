#pragma once

#include <string>

#include "platform/gui/dialogs/Dialog.h"

namespace startel {

/// Versions, mode, processor, coprocessor, tasks and memory of this machine.
class SystemInfoDialog : public gui::Dialog {
 public:
  explicit SystemInfoDialog(gui::Window* parent);

 protected:
  void SetupWindow() override;
};

/// Capacity and free space of the drive chosen in the list of the DOS view's drives.
class DriveInfoDialog : public gui::Dialog {
 public:
  explicit DriveInfoDialog(gui::Window* parent);

 protected:
  void SetupWindow() override;

 private:
  void ShowDrive();
};

/// The environment's variables and the value of the selected one.
class EnvironmentDialog : public gui::Dialog {
 public:
  explicit EnvironmentDialog(gui::Window* parent);

 protected:
  void SetupWindow() override;

 private:
  void ShowValue();
};

/// The header data of a DOS program.
class DosExeInfoDialog : public gui::Dialog {
 public:
  DosExeInfoDialog(gui::Window* parent, const uint8_t* header, size_t count,
                   const std::string& fileName, uint32_t packedTime);

 protected:
  void SetupWindow() override;

 private:
  std::string header;
  std::string fileName;
  uint32_t packedTime;
};

/// The header data of a Windows program.
class WinExeInfoDialog : public gui::Dialog {
 public:
  WinExeInfoDialog(gui::Window* parent, const uint8_t* header, size_t count,
                   const std::string& fileName, uint32_t packedTime, int64_t sizeKb);

 protected:
  void SetupWindow() override;

 private:
  std::string header;
  std::string fileName;
  uint32_t packedTime;
  int64_t sizeKb;
};

/// Name, size and date of a COM file.
class ComFileInfoDialog : public gui::Dialog {
 public:
  ComFileInfoDialog(gui::Window* parent, const std::string& fileName, int64_t size,
                    uint32_t packedTime);

 protected:
  void SetupWindow() override;

 private:
  std::string fileName;
  int64_t size;
  uint32_t packedTime;
};

}  // namespace startel
