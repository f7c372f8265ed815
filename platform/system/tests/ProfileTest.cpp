/*
 * Runs the INI file functions against real files in a temporary directory and compares the values
 * returned or the bytes left on disk. The files carry lower-case host names while the calls use
 * the DOS names that Ini() or dir.Dos() builds, so name lookup is exercised along with parsing.
 * Reads are checked for case folding, trimming, truncation, defaults and number parsing. Writes
 * are checked for what they change, what they refuse and what survives a failure. Injected faults,
 * WINDIR and the module file name outlive a single test, so the fixture resets them after each
 * one.
 */
#include "platform/system/Profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <climits>
#include <ostream>
#include <string>

#include "platform/dos/FaultInjection.h"
#include "platform/system/Module.h"
#include "platform/system/tests/TempDir.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // Runs after every test, even one that set none of this: a fault still armed or a WINDIR still
  // pointing at a deleted directory would change the result of the next test.
  void TearDown() override {
    dos::testing::ClearFaults();
    unsetenv("WINDIR");
    sys::SetModuleFileNameForTesting("");
  }
  // Upper case on purpose: the tests write "test.ini" on the host side, so a call through this
  // name succeeds only if the lookup ignores case.
  std::string Ini() const { return dir.Dos("TEST.INI"); }

  // Constructed anew for each test, and its constructor sets up the drive table, so Dos() names
  // are usable from the first line of a test body.
  TempDir dir;
};

TEST_F(ProfileTest, SectionsAndKeysAreCaseInsensitive) {
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows; "\xDFe" would be one oversized character.
  dir.Write("test.ini",
            "[Voreinstellungen]\r\nTexteditor=notepad.exe\r\n[Gr\xF6\xDF" "e]\r\nBreite=80\r\n");
  EXPECT_EQ(sys::GetPrivateProfileString("VOREINSTELLUNGEN", "texteditor", "", Ini()),
            "notepad.exe");
  // The file holds 0xF6 (ö) and the call asks for 0xD6 (Ö), so case folding has to cover the ANSI
  // letters and not just A to Z.
  EXPECT_EQ(sys::GetPrivateProfileInt("GR\xD6\xDF" "E", "BREITE", 0, Ini()), 80);
  // Breite exists only in the other section, so the default comes back.
  EXPECT_EQ(sys::GetPrivateProfileString("Voreinstellungen", "Breite", "-", Ini()), "-");
}

TEST_F(ProfileTest, BlanksAroundNamesAndValuesAreTrimmedAndCommentsIgnored) {
  dir.Write("test.ini",
            "  [ Konfiguration ]  \n"
            ";Pfad=c:\\alt\n"
            "  Pfad  =  c:\\tools \t\n"
            "Leer=\n");
  EXPECT_EQ(sys::GetPrivateProfileString("Konfiguration", "Pfad", "", Ini()), "c:\\tools");
  EXPECT_EQ(sys::GetPrivateProfileString("Konfiguration", ";Pfad", "nein", Ini()), "nein");
  // A key that is present with nothing after "=" yields the empty string; the default is for a
  // missing key.
  EXPECT_EQ(sys::GetPrivateProfileString("Konfiguration", "Leer", "def", Ini()), "");
}

TEST_F(ProfileTest, OnlyTheFirstSectionOfANameCounts) {
  dir.Write("test.ini", "[A]\nx=1\n[B]\ny=2\n[a]\ny=3\n");
  EXPECT_EQ(sys::GetPrivateProfileInt("A", "x", -1, Ini()), 1);
  // "[a]" names the same section as "[A]", so its y=3 is hidden behind the first one and the
  // lookup ends in the default.
  EXPECT_EQ(sys::GetPrivateProfileInt("A", "y", -1, Ini()), -1);
}

TEST_F(ProfileTest, StringIsCutToTheBuffer) {
  dir.Write("test.ini", "[S]\nk=abcdef\n");
  // The size counts the terminator: 4 leaves three characters of "abcdef". The default is cut by
  // the same rule, so size 3 turns "123456" into "12".
  EXPECT_EQ(sys::GetPrivateProfileString("S", "k", "", Ini(), 4), "abc");
  EXPECT_EQ(sys::GetPrivateProfileString("S", "missing", "123456", Ini(), 3), "12");
}

// One line of the file and the number it must read as.
struct IntCase {
  const char* line;  // the key's line in section [S], or nullptr for none
  int expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const IntCase& c, std::ostream* os) { *os << (c.line ? c.line : "(no key)"); }

class ProfileIntTest : public ProfileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ProfileIntTest, LeadingDecimalNumberOrDefaultWhenMissing) {
  const IntCase& c = GetParam();
  // Without a line the section still exists with another key in it, so the default of 77 is owed
  // to the missing key and not to a missing section.
  dir.Write("test.ini", std::string("[S]\r\n") + (c.line ? c.line : "other=1") + "\r\n");
  EXPECT_EQ(sys::GetPrivateProfileInt("S", "k", 77, Ini()), c.expected);
}

// A key that is present but has no leading digits gives 0, not the default 77. Parsing stops at
// the first character that does not fit, so "2abc" is 2 and "1.5" is 1. Values beyond the int
// range are clamped to INT_MAX or INT_MIN instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileIntTest,
    ::testing::Values(IntCase{"k=2abc", 2}, IntCase{"k=x", 0}, IntCase{"k=", 0},
                      IntCase{"k= 42 ", 42}, IntCase{"k=-7", -7}, IntCase{"k=-", 0},
                      IntCase{"k=1.5", 1}, IntCase{"k=99999999999", INT_MAX},
                      IntCase{"k=-99999999999", INT_MIN}, IntCase{nullptr, 77}));

TEST_F(ProfileTest, MissingFileOrDirectoryGivesTheDefault) {
  EXPECT_EQ(sys::GetPrivateProfileInt("S", "k", 5, Ini()), 5);
  EXPECT_EQ(sys::GetPrivateProfileString("S", "k", "def", dir.Dos("NODIR\\X.INI")), "def");
}

TEST_F(ProfileTest, FirstWriteCreatesTheFile) {
  ASSERT_TRUE(sys::WritePrivateProfileString("Konfiguration", "Sicherungskopien anlegen", "1",
                                             Ini()));
  // A file named in upper case is created in lower case.
  EXPECT_EQ(dir.Read("test.ini"), "[Konfiguration]\r\nSicherungskopien anlegen=1\r\n");
  EXPECT_EQ(sys::GetPrivateProfileInt("konfiguration", "SICHERUNGSKOPIEN ANLEGEN", 0, Ini()), 1);
}

TEST_F(ProfileTest, WriteIntoAMissingDirectoryFailsAndCreatesNothing) {
  EXPECT_FALSE(sys::WritePrivateProfileString("S", "k", "v", dir.Dos("NODIR\\X.INI")));
  // Neither the missing directory nor a temporary file may appear.
  EXPECT_EQ(dir.EntryCount(), 0u);
}

TEST_F(ProfileTest, WriteReplacesTheKeyInPlaceAndKeepsEveryOtherLine) {
  const std::string before =
      "; Startel\r\n"
      "[Voreinstellungen]\r\n"
      "  Pfad = c:\\alt   ; not a comment\r\n"
      "Typ=1\r\n"
      "\r\n"
      "[Andere]\r\n"
      "Pfad=bleibt\r\n"
      "krumm ohne gleich\r\n";
  dir.Write("test.ini", before);
  // The whole key line is rebuilt with the caller's spelling: indent, blanks around "=" and the
  // old text after ";" all go, since ";" inside a value belongs to the value. The section header
  // keeps its own spelling, and Pfad under [Andere] is untouched.
  ASSERT_TRUE(sys::WritePrivateProfileString("VOREINSTELLUNGEN", "pfad", "c:\\tools", Ini()));
  EXPECT_EQ(dir.Read("test.ini"),
            "; Startel\r\n"
            "[Voreinstellungen]\r\n"
            "pfad=c:\\tools\r\n"
            "Typ=1\r\n"
            "\r\n"
            "[Andere]\r\n"
            "Pfad=bleibt\r\n"
            "krumm ohne gleich\r\n");
}

TEST_F(ProfileTest, NewKeyGoesToTheEndOfItsSection) {
  dir.Write("test.ini", "[A]\nx=1\n\n[B]\ny=2\n");
  // The key goes after the last filled line of the section, ahead of the blank line that separates
  // it from [B].
  ASSERT_TRUE(sys::WritePrivateProfileString("a", "z", "3", Ini()));
  // The file's own line ends are kept for the new line.
  EXPECT_EQ(dir.Read("test.ini"), "[A]\nx=1\nz=3\n\n[B]\ny=2\n");
}

TEST_F(ProfileTest, NewSectionIsAppended) {
  dir.Write("test.ini", "[A]\r\nx=1");  // last line without its line end
  ASSERT_TRUE(sys::WritePrivateProfileString("B", "y", "2", Ini()));
  // The open last line is first completed with CR LF; then come one blank line and the new
  // section.
  EXPECT_EQ(dir.Read("test.ini"), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
}

TEST_F(ProfileTest, ALastLineEndingInALoneCarriageReturnGetsItsLineFeed) {
  // The two contents differ in what the lone CR ends: an otherwise empty line, or the line of x
  // itself. Reading back y, z and x shows that neither write ran into an existing line.
  for (const char* content : {"[A]\nx=1\n\r", "[A]\nx=1\r"}) {
    SCOPED_TRACE(content);
    dir.Write("test.ini", content);
    ASSERT_TRUE(sys::WritePrivateProfileString("B", "y", "2", Ini()));
    ASSERT_TRUE(sys::WritePrivateProfileString("A", "z", "3", Ini()));
    EXPECT_EQ(sys::GetPrivateProfileString("B", "y", "-", Ini()), "2");
    EXPECT_EQ(sys::GetPrivateProfileString("A", "z", "-", Ini()), "3");
    EXPECT_EQ(sys::GetPrivateProfileString("A", "x", "-", Ini()), "1");
  }
  // The only line ends in a lone CR: new lines get CR LF, not that CR.
  dir.Write("test.ini", "[A]\r");
  ASSERT_TRUE(sys::WritePrivateProfileString("B", "y", "2", Ini()));
  EXPECT_EQ(dir.Read("test.ini"), "[A]\r\n\r\n[B]\r\ny=2\r\n");
}

TEST_F(ProfileTest, LineBreaksInAValueOrKeyCannotCreateAnotherKey) {
  // CR and LF each become one blank, so "\r\n" leaves two blanks in the value. Kept as they are,
  // they would start a line "Typ=9" and a section [Evil].
  ASSERT_TRUE(sys::WritePrivateProfileString("S", "Parameter", "x.txt\r\nTyp=9\n[Evil]", Ini()));
  ASSERT_TRUE(sys::WritePrivateProfileString("S", "a\nTyp", "8", Ini()));
  EXPECT_EQ(sys::GetPrivateProfileInt("S", "Typ", -1, Ini()), -1);
  EXPECT_EQ(sys::GetPrivateProfileString("Evil", "Typ", "none", Ini()), "none");
  EXPECT_EQ(sys::GetPrivateProfileString("S", "Parameter", "", Ini()), "x.txt  Typ=9 [Evil]");
  EXPECT_EQ(dir.Read("test.ini"), "[S]\r\nParameter=x.txt  Typ=9 [Evil]\r\na Typ=8\r\n");
}

TEST_F(ProfileTest, NamesTheFileCannotHoldAreRefused) {
  // Such names could not be read back: "a=b" with value 1 would give the line "a=b=1", the same as
  // key "a" with value "b=1", and a leading "[" or ";" would make the line a header or a comment.
  for (const char* key : {"", "a=b", "[x]", ";c"}) {
    EXPECT_FALSE(sys::WritePrivateProfileString("S", key, "1", Ini())) << key;
  }
  EXPECT_FALSE(sys::WritePrivateProfileString("S]x", "k", "1", Ini()));
  // The refusal comes before the file is created.
  EXPECT_FALSE(dir.Read("test.ini").has_value());
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFileWhole) {
  const std::string before = "[S]\r\nk=alt\r\nrest=1\r\n";
  dir.Write("test.ini", before);
  dos::testing::InjectFault(dos::testing::FaultOp::Write, "", dos::kWriteError);
  EXPECT_FALSE(sys::WritePrivateProfileString("S", "k", "neu", Ini()));
  EXPECT_EQ(dir.Read("test.ini"), before);
  EXPECT_EQ(dir.EntryCount(), 1u);  // no temporary file left behind
}

TEST_F(ProfileTest, ReadOnlyFileIsNotReplaced) {
  const std::string before = "[S]\nk=alt\n";
  dir.Write("test.ini", before);
  // Replacing a file by rename needs write permission on its directory only, so the file's own
  // read-only mode has to be respected separately.
  chmod(dir.Host("test.ini").c_str(), 0444);
  EXPECT_FALSE(sys::WritePrivateProfileString("S", "k", "neu", Ini()));
  EXPECT_EQ(dir.Read("test.ini"), before);
}

TEST_F(ProfileTest, WriteKeepsTheFileMode) {
  dir.Write("test.ini", "[S]\nk=alt\n");
  // 0640 differs from the usual mode of a new file, so a replacement that did not take over the
  // old mode would show.
  chmod(dir.Host("test.ini").c_str(), 0640);
  ASSERT_TRUE(sys::WritePrivateProfileString("S", "k", "neu", Ini()));
  struct stat st;
  ASSERT_EQ(stat(dir.Host("test.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProfileTest, WriteThroughASymbolicLinkKeepsTheLink) {
  dir.Write("real.ini", "[S]\nk=alt\n");
  ASSERT_EQ(symlink(dir.Host("real.ini").c_str(), dir.Host("link.ini").c_str()), 0);
  ASSERT_TRUE(sys::WritePrivateProfileString("S", "k", "neu", dir.Dos("LINK.INI")));
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the regular file behind it.
  ASSERT_EQ(lstat(dir.Host("link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Read("real.ini"), "[S]\nk=neu\n");
}

TEST_F(ProfileTest, WinIniLiesInTheWindowsDirectory) {
  dir.Write("win.ini", "[Extensions]\r\ntxt=notepad.exe ^.txt\r\n");
  setenv("WINDIR", dir.host.c_str(), 1);
  EXPECT_EQ(sys::GetProfileString("extensions", "TXT", "", 85), "notepad.exe ^.txt");
  EXPECT_EQ(sys::GetProfileString("Extensions", "pcx", "", 85), "");
}

TEST_F(ProfileTest, BareFileNameLiesInTheWindowsDirectory) {
  setenv("WINDIR", dir.host.c_str(), 1);
  // A name without a directory goes to WINDIR, not to the current directory, and the new file gets
  // a lower-case name.
  ASSERT_TRUE(sys::WritePrivateProfileString("S", "k", "1", "EIGEN.INI"));
  EXPECT_EQ(dir.Read("eigen.ini"), "[S]\r\nk=1\r\n");
  EXPECT_EQ(sys::GetPrivateProfileInt("S", "k", 0, "eigen.ini"), 1);
}

}  // namespace
