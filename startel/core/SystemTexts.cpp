/*
 * Turns the platform's version, flag and memory figures into display texts. MakeSystemTexts works
 * only on the figures and strings it is given and asks the system nothing itself; Version and
 * KbText format the numbers for it.
 */
#include "startel/core/SystemTexts.h"

#include "platform/system/SystemInfo.h"

namespace startel {

namespace {

std::string Version(unsigned major, unsigned minor) {
  // DOS 3.30 shows 3.30 and DOS 5.0 shows 5.0: the minor number as it is, in decimal.
  return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace

// Rounds down: 2047 bytes show as 1 KB, fewer than 1024 as 0 KB.
std::string KbText(uint64_t bytes) { return std::to_string(bytes / 1024) + " KB"; }

SystemTexts MakeSystemTexts(const SystemFigures& f, const std::string& notText,
                            const std::string& presentText) {
  SystemTexts t;
  // The two halves order their bytes differently: DOS has its major number in the high byte,
  // Windows in the low one. 0x05000A03 gives DOS 5.0 and Windows 3.10.
  const unsigned dos = f.version >> 16;
  t.dosVersion = Version(dos >> 8, dos & 0xFF);
  t.windowsVersion = Version(f.version & 0xFF, (f.version >> 8) & 0xFF);
  t.mode = (f.flags & sys::WF_ENHANCED)   ? "386 Enhanced"
           : (f.flags & sys::WF_STANDARD) ? "Standard"
                                          : "Real Mode";
  t.ems = (f.flags & WF_LARGEFRAME)   ? "Large Frame EMS"
          : (f.flags & WF_SMALLFRAME) ? "Small Frame EMS"
                                      : "No EMS";
  if (f.flags & sys::WF_CPU086) t.cpu = "8088/8086";
  else if (f.flags & sys::WF_CPU186) t.cpu = "80186";
  else if (f.flags & sys::WF_CPU286) t.cpu = "80286";
  else if (f.flags & sys::WF_CPU386) t.cpu = "80386";
  else if (f.flags & sys::WF_CPU486) t.cpu = "80486";
  else t.cpu = "80586 (?)";
  // The two strings are joined without a separator, so "nicht " has to bring its own blank; the
  // result is shown as "Nicht vorhanden!".
  std::string coprocessor = (f.flags & sys::WF_80x87) ? presentText : notText + presentText;
  if (coprocessor.size() > 40) coprocessor.resize(40);
  if (!coprocessor.empty() && coprocessor[0] >= 'a' && coprocessor[0] <= 'z')
    coprocessor[0] = char(coprocessor[0] - 'a' + 'A');
  t.coprocessor = coprocessor;
  t.tasks = std::to_string(f.tasks);
  uint64_t free = f.freeSpace;
  if (f.flags & (WF_LARGEFRAME | WF_SMALLFRAME)) free += f.freeUnbanked;
  t.freeMemory = KbText(free);
  t.largestBlock = KbText(f.largestBlock);
  return t;
}

}  // namespace startel
