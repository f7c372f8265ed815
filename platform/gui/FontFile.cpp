#include "platform/gui/FontFile.h"

#include <fontconfig/fontconfig.h>

#include <QFile>

#include <map>
#include <mutex>
#include <optional>

namespace gui::detail {

namespace {

std::mutex filesMutex;
std::map<std::string, std::optional<QByteArray>>& Files() {
  static std::map<std::string, std::optional<QByteArray>> files;  // nullopt: asked for, not yet read
  return files;
}

bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
  return false;
}

QByteArray Read(const std::string& family) {
  // Regular and upright, as a QFont of the family asks for it.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return {};
  QByteArray bytes;
  FcChar8* file = nullptr;
  int index = 0;
  // Fontconfig falls back to another family when the one asked for is missing; that one is
  // left to Qt's own choice. A collection's other faces cannot be loaded from its bytes.
  if (result == FcResultMatch && HasFamily(font, family) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
      (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch || index == 0)) {
    QFile f(QString::fromUtf8(reinterpret_cast<const char*>(file)));
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  }
  FcPatternDestroy(font);
  return bytes;
}

}  // namespace

void PrepareFontFile(const std::string& family) {
  std::lock_guard lock(filesMutex);
  Files().try_emplace(family);
}

void ReadPreparedFontFiles() {
  std::lock_guard lock(filesMutex);
  for (auto& [family, bytes] : Files())
    if (!bytes) bytes = Read(family);
}

QByteArray FontFileBytes(const std::string& family) {
  std::lock_guard lock(filesMutex);
  std::optional<QByteArray>& bytes = Files()[family];
  if (!bytes) bytes = Read(family);
  return *bytes;
}

}  // namespace gui::detail
