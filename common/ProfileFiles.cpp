#include "common/ProfileFiles.h"

#include "platform/dos/DosPath.h"
#include "platform/system/Module.h"
#include "platform/system/Profile.h"
#include "platform/system/Resources.h"

namespace common {

namespace {

// Section and key names are loaded into 100-character buffers.
constexpr size_t kNameBuffer = 100;

}  // namespace

std::string HelpFileName() {
  std::string name = sys::GetModuleFileName();
  // The module name always ends in ".EXE"; its extension becomes the help file's.
  if (name.size() >= 3) name.replace(name.size() - 3, 3, "HLP");
  return name;
}

std::string ProfileFileName() {
  const dos::PathParts parts = dos::SplitPath(sys::GetModuleFileName());
  std::string dir = parts.dir;
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return dir + parts.name + ".INI";
}

int16_t ReadProfileInt(int sectionId, int keyId, int16_t def) {
  return int16_t(sys::GetPrivateProfileInt(sys::LoadString(sectionId, kNameBuffer),
                                           sys::LoadString(keyId, kNameBuffer), def,
                                           ProfileFileName()));
}

void ReadProfileText(int sectionId, int keyId, std::string& buffer, size_t size) {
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
