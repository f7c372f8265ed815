// Reading what a host program links, from the bytes of its ELF file: a small program built
// here shows the fields that matter; damaged ones yield nothing and read nothing outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/Module.h"
#include "startel/core/DesktopProgram.h"

namespace startel {
namespace {

// A minimal dynamically linked ELF file: header, a load segment over the whole file, a
// dynamic segment with DT_NEEDED, DT_STRTAB and DT_STRSZ, and the string table.
std::string MakeElf(bool wide, bool little, const std::vector<std::string>& needed, uint64_t strtabShift = 0) {
  // The sizes follow the ELF class. With two libraries in a 64-bit file, the program headers start
  // at 64, the dynamic segment at 64 + 2 * 56 = 176, and the string table at 176 + 5 * 16 = 256.
  const size_t word = wide ? 8 : 4;
  const size_t headerSize = wide ? 64 : 52, phentsize = wide ? 56 : 32;
  // An ELF string table begins with a zero byte, so the first library name has offset 1.
  std::string strtab(1, '\0');
  std::vector<uint64_t> offsets;
  for (const std::string& n : needed) {
    offsets.push_back(strtab.size());
    strtab += n + '\0';
  }
  // DT_STRTAB holds an address, not a file offset. A reader has to map it back through the load
  // segment: 0x400000 + 256 becomes offset 256.
  const uint64_t vaddr = 0x400000;
  const size_t phoff = headerSize, dynOff = phoff + 2 * phentsize;
  const size_t dynCount = needed.size() + 3;
  const size_t strOff = dynOff + dynCount * 2 * word;
  std::string out(strOff + strtab.size(), '\0');
  // Writes the low byte first for little-endian files and last for big-endian ones, so the same
  // calls serve both byte orders.
  auto put = [&](size_t at, uint64_t v, size_t size) {
    for (size_t i = 0; i < size; ++i) out[at + (little ? i : size - 1 - i)] = char((v >> (8 * i)) & 0xFF);
  };
  out.replace(0, 4, "\x7F" "ELF");
  out[4] = wide ? 2 : 1;
  out[5] = little ? 1 : 2;
  out[6] = 1;
  put(wide ? 32 : 28, phoff, word);
  put(wide ? 54 : 42, phentsize, 2);
  put(wide ? 56 : 44, 2, 2);
  // The 64-bit program header has its flags right after the type, which moves the offset from 4 to
  // 8; the 32-bit one keeps them further back.
  auto segment = [&](size_t at, uint32_t type, uint64_t offset, uint64_t addr, uint64_t size) {
    put(at, type, 4);
    if (wide) {
      put(at + 8, offset, 8);
      put(at + 16, addr, 8);
      put(at + 32, size, 8);
    } else {
      put(at + 4, offset, 4);
      put(at + 8, addr, 4);
      put(at + 16, size, 4);
    }
  };
  // Type 1 is PT_LOAD and type 2 is PT_DYNAMIC.
  segment(phoff, 1, 0, vaddr, out.size());
  segment(phoff + phentsize, 2, dynOff, vaddr + dynOff, dynCount * 2 * word);
  size_t at = dynOff;
  auto entry = [&](uint64_t tag, uint64_t value) {
    put(at, tag, word);
    put(at + word, value, word);
    at += 2 * word;
  };
  // The name offsets come before the table's address, so a reader must go through the entries
  // before it can resolve a name. The tag 0 entry ends the list.
  for (uint64_t o : offsets) entry(1, o);
  // The shift changes the address alone and leaves the table in place; 1 << 20 makes it point far
  // beyond the end of the file.
  entry(5, vaddr + strOff + strtabShift);
  entry(10, strtab.size());
  entry(0, 0);
  out.replace(strOff, strtab.size(), strtab);
  return out;
}

// The function returned refers to bytes, which must outlive it. A read past the end yields what
// there is and returns false.
ReadAt Reader(const std::string& bytes) {
  return [&bytes](uint64_t offset, size_t size, std::string& out) {
    out.clear();
    // The check keeps substr from throwing for an offset beyond the end.
    if (offset < bytes.size()) out = bytes.substr(static_cast<size_t>(offset), size);
    return out.size() == size;
  };
}

struct ElfCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> needed;
  bool windowing;
};

class NeededLibrariesTest : public ::testing::TestWithParam<ElfCase> {};

TEST_P(NeededLibrariesTest, ReadsTheLibrariesTheProgramNames) {
  const std::vector<std::string> got = NeededLibraries(Reader(GetParam().bytes));
  EXPECT_EQ(got, GetParam().needed);
  EXPECT_EQ(NamesWindowingLibrary(got), GetParam().windowing);
}

const std::vector<std::string> kTerminal{"libtinfo.so.6", "libc.so.6"};
const std::vector<std::string> kWindowed{"libQt6Gui.so.6", "libc.so.6"};

// CutShort ends at byte 150, inside the second program header (120 to 175), so the dynamic segment
// cannot be located. The damaged or foreign files expect an empty list, just as the static one
// does.
INSTANTIATE_TEST_SUITE_P(
    Files, NeededLibrariesTest,
    ::testing::Values(ElfCase{"Terminal64", MakeElf(true, true, kTerminal), kTerminal, false},
                      ElfCase{"Windowed64", MakeElf(true, true, kWindowed), kWindowed, true},
                      ElfCase{"X11BigEndian32", MakeElf(false, false, {"libX11.so.6"}), {"libX11.so.6"}, true},
                      ElfCase{"Wayland32", MakeElf(false, true, {"libwayland-client.so.0"}), {"libwayland-client.so.0"}, true},
                      ElfCase{"Static", MakeElf(true, true, {}), {}, false},
                      ElfCase{"CutShort", MakeElf(true, true, kWindowed).substr(0, 150), {}, false},
                      ElfCase{"StringTableOutsideTheFile", MakeElf(true, true, kWindowed, 1 << 20), {}, false},
                      ElfCase{"Script", "#!/bin/sh\necho x\n", {}, false},
                      ElfCase{"DosProgram", std::string("MZ") + std::string(100, '\0'), {}, false}),
    [](const auto& info) { return info.param.name; });

// Reads a host file where asked, as the launcher does.
ReadAt HostReader(std::ifstream& in) {
  return [&in](uint64_t offset, size_t size, std::string& out) {
    out.assign(size, '\0');
    // A short read sets the end and fail flags, and with those set the next seek would fail.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(out.data(), static_cast<std::streamsize>(size));
    out.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return out.size() == size;
  };
}

// Real programs of this host: this test program draws with Qt, "true" draws nothing.
TEST(DesktopProgramTest, RealProgramsOfTheHost) {
  std::ifstream tests(sys::ExecutableHostDir() + "/startel_tests", std::ios::binary);
  EXPECT_TRUE(NamesWindowingLibrary(NeededLibraries(HostReader(tests))));
  std::ifstream truth("/bin/true", std::ios::binary);
  ASSERT_TRUE(truth.good());
  const std::vector<std::string> libs = NeededLibraries(HostReader(truth));
  // Needed beside the next check, which an empty list from a failed read would pass as well.
  EXPECT_FALSE(libs.empty());
  EXPECT_FALSE(NamesWindowingLibrary(libs));
}

struct ExecCase {
  const char* exec;
  const char* program;
};

// An unquoted program ends at the first space, after leading spaces are skipped. Quotes keep
// spaces inside the name, and a backslash before a quote makes it part of the name.
TEST(DesktopProgramTest, TheProgramOfAnExecLine) {
  const ExecCase cases[] = {{"gedit %U", "gedit"},
                            {"  /usr/bin/mc", "/usr/bin/mc"},
                            {"\"/opt/mein prog/x\" --a %f", "/opt/mein prog/x"},
                            {"\"/opt/q\\\"x\" y", "/opt/q\"x"},
                            {"", ""}};
  for (const ExecCase& c : cases) EXPECT_EQ(ExecProgram(c.exec), c.program) << c.exec;
}

}  // namespace
}  // namespace startel
