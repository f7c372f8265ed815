/*
 * Keeps a program's settings in an INI file and finds its help file, both named after the running
 * module. The read and write functions turn string ids into section and key names, then work on
 * the path that ProfileFileName returns. That path is put together anew at each call; nothing is
 * cached here.
 */
#include "common/ProfileFiles.h"

#include "platform/dos/DosPath.h"
#include "platform/system/Module.h"
#include "platform/system/Profile.h"
#include "platform/system/Resources.h"

namespace common {

namespace {

// Section and key names are loaded into 100-character buffers.
constexpr size_t kNameBuffer = 100;

// The module's base name with another extension, in the given directory.
std::string NamedAfterModule(std::string dir, const char* ext) {
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return dir + dos::SplitPath(sys::GetModuleFileName()).name + ext;
}

}  // namespace

std::string HelpFileName() { return NamedAfterModule(sys::GetDataDirectory(), ".HLP"); }

std::string ProfileFileName() { return NamedAfterModule(sys::GetProfileDirectory(), ".INI"); }

int16_t ReadProfileInt(int sectionId, int keyId, int16_t def) {
  return int16_t(sys::GetPrivateProfileInt(sys::LoadString(sectionId, kNameBuffer),
                                           sys::LoadString(keyId, kNameBuffer), def,
                                           ProfileFileName()));
}

void ReadProfileText(int sectionId, int keyId, std::string& buffer, size_t size) {
  // The old content of buffer is passed as the default before the result replaces it.
  buffer = sys::GetPrivateProfileString(sys::LoadString(sectionId, kNameBuffer),
                                        sys::LoadString(keyId, kNameBuffer), buffer,
                                        ProfileFileName(), size);
}

bool WriteProfileInt(int sectionId, int keyId, int16_t value) {
  return WriteProfileText(sectionId, keyId, std::to_string(value));
}

bool WriteProfileText(int sectionId, int keyId, const std::string& text) {
  return sys::WritePrivateProfileString(sys::LoadString(sectionId, kNameBuffer),
                                        sys::LoadString(keyId, kNameBuffer), text,
                                        ProfileFileName());
}

}  // namespace common
