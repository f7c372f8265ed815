// A file's first bytes as the Info button reads them: the DOS header from the first 65 bytes,
// the Windows header from the offset it names when that lies in the file, and every text the
// dialogs make from them. Nothing may read past the buffers, and the texts keep their form.
#include <cstdint>
#include <cstring>
#include <string>

#include "startel/core/ExeHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace startel;
  const size_t dosCount = size < kHeaderBuffer ? size : kHeaderBuffer;
  DosHeaderInfo dos;
  if (!ReadDosHeader(data, dosCount, dos)) {
    if (dosCount >= kMinimumDosHeader && data[0] == 'M' && data[1] == 'Z') __builtin_trap();
    return 0;
  }
  const DosSizes sizes = DosLoadSizes(dos);
  for (int64_t kb : {sizes.image, sizes.minimum, sizes.maximum})
    if (RightAlignedKb(kb).size() < 13) __builtin_trap();
  if (sizes.minimum < sizes.image || sizes.maximum < sizes.image) __builtin_trap();
  uint32_t packed = 0;
  std::memcpy(&packed, data + 2, sizeof packed);
  const std::string time = FormatFileTime(packed);
  if (time.size() < 21 || time.back() != 'h') __builtin_trap();
  if (HasNewHeaderOffset(dos) && size_t(dos.newHeaderOffset) < size) {
    const size_t at = size_t(dos.newHeaderOffset);
    const size_t count = size - at < kHeaderBuffer ? size - at : kHeaderBuffer;
    WinHeaderInfo win;
    if (ReadWinHeader(data + at, count, win)) {
      if (count != kHeaderBuffer) __builtin_trap();
      if (WindowsVersionText(win).find('.') == std::string::npos) __builtin_trap();
      if (ModeText(win).rfind("Protected", 0) != 0) __builtin_trap();
    }
  }
  return 0;
}
