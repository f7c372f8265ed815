#include "platform/gui/FontFile.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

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

namespace {

void ReadPreparedFontFiles() {
  std::lock_guard lock(filesMutex);
  for (auto& [family, bytes] : Files())
    if (!bytes) bytes = Read(family);
}

std::atomic<bool> putOff{false};
std::atomic<bool> up{false};

// Calls `done` on the GUI thread while `context` lives.
void Post(QPointer<QObject> context, std::function<void()> done) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [context = std::move(context), done = std::move(done)] {
        if (context) done();
      },
      Qt::QueuedConnection);
}

// The thread that brings fontconfig up, once in the process (while the application starts,
// or when a window asks), joined at the end of the process at the latest.
struct Bringing {
  std::mutex mutex;
  std::thread thread;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;

  ~Bringing() {
    if (thread.joinable()) thread.join();
  }

  // With the mutex held.
  void Start() {
    if (thread.joinable() || up) return;
    thread = std::thread([this] {
      FcInit();
      ReadPreparedFontFiles();
      std::lock_guard lock(mutex);
      up = true;
      for (auto& [context, done] : waiting) Post(std::move(context), std::move(done));
      waiting.clear();
    });
  }
};

Bringing& Threads() {
  static Bringing threads;
  return threads;
}

}  // namespace

void BringUpFontconfig() {
  if (putOff) return;
  Bringing& threads = Threads();
  std::lock_guard lock(threads.mutex);
  threads.Start();
}

void AwaitFontconfig() {
  std::thread thread;
  {
    Bringing& threads = Threads();
    std::lock_guard lock(threads.mutex);
    thread = std::move(threads.thread);
  }
  if (thread.joinable()) thread.join();
}

void PutOffFontconfig() { putOff = true; }

bool FontconfigUp() { return up; }

void FontconfigLater(QObject* context, std::function<void()> done) {
  Bringing& threads = Threads();
  std::lock_guard lock(threads.mutex);
  if (up) {
    Post(context, std::move(done));
    return;
  }
  threads.waiting.emplace_back(context, std::move(done));
  threads.Start();
}

QByteArray FontFileBytes(const std::string& family) {
  std::lock_guard lock(filesMutex);
  std::optional<QByteArray>& bytes = Files()[family];
  if (!bytes) bytes = Read(family);
  return *bytes;
}

}  // namespace gui::detail
