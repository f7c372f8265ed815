/*
 * Builds a small DOS world in a temporary directory, runs the program in it and removes it again.
 * SetUp maps the directory as drive C: and registers the resources, but makes no window, so a test
 * can write its files and INI lines first and then call Start. The file helpers take names below
 * root with forward slashes, while the program sees the same files through the drive mapping.
 */
#include "startel/tests/StartelFixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos/DosPath.h"
#include "platform/gui/dialogs/StandardDialogs.h"
#include "platform/system/Module.h"
#include "platform/system/Profile.h"
#include "platform/testing/Input.h"
#include "startel/resources/StartelIds.h"
#include "startel/resources/StartelResources.h"

namespace startel::test {

void StartelTest::SetUp() {
  char pattern[] = "/tmp/startel-test-XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern has to be a writable array and root is taken
  // from it afterwards.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root = pattern;
  for (const char* dir : {"prog", "win", "daten", "daten/sub"})
    std::filesystem::create_directories(root + "/" + dir);
  setenv("DOSDRIVES", ("C=" + root).c_str(), 1);
  setenv("WINDIR", (root + "/win").c_str(), 1);
  dos::ReloadDrives();
  ASSERT_EQ(dos::ChangeDir("C:\\"), dos::kOk);
  sys::SetModuleFileNameForTesting("C:\\PROG\\STARTEL.EXE");
  RegisterStartelResources();
  gui::RegisterStandardDialogs();
  Write("win/win.ini", "[Extensions]\ndbf=quillet ^.dbf\ntxt=xdg-open ^.txt\nwri=write\n");
}

void StartelTest::TearDown() {
  // The scripted user was built on *app, so it goes before the application does.
  user.reset();
  app.reset();
  sys::SetModuleFileNameForTesting("");
  unsetenv("WINDIR");
  unsetenv("DOSDRIVES");
  dos::ReloadDrives();
  std::error_code ec;
  // With an error code the removal does not throw, so a leftover file cannot fail the test here.
  std::filesystem::remove_all(root, ec);
}

void StartelTest::Start() {
  user.reset();
  app.reset();
  app = std::make_unique<StartelApp>();
  user = std::make_unique<uitest::ScriptedUser>(*app);
  app->InitMainWindow();
  ASSERT_TRUE(app->CreateMainWindow());
  launch = dynamic_cast<LaunchDialog*>(app->GetMainWindow());
  ASSERT_TRUE(launch);
  uitest::ProcessEvents();
}

void StartelTest::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(root + "/" + name, std::ios::binary) << bytes;
}

std::string StartelTest::Read(const std::string& name) const {
  std::ifstream in(root + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void StartelTest::WriteProgram(const std::string& name) const {
  Write(name, "#!/bin/sh\n");
  chmod((root + "/" + name).c_str(), 0755);
}

void StartelTest::Ini(const std::string& lines) const {
  Write("prog/startel.ini", "[Voreinstellungen]\n" + lines);
}

std::string StartelTest::IniValue(const std::string& key) const {
  return sys::GetPrivateProfileString("Voreinstellungen", key, "(none)", "C:\\PROG\\STARTEL.INI");
}

bool StartelTest::TypeAndOk(const std::string& name) {
  launch->SetDlgItemText(IDC_FILE_NAME, name);
  launch->FocusDlgItem(IDC_FILE_NAME);
  launch->Ok();
  uitest::ProcessEvents();
  // The result is read from the window: a pattern or directory is merely listed and leaves it
  // visible, which gives false.
  return !launch->IsWindowVisible();
}

}  // namespace startel::test
