#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "command/tests/InterpreterFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class DirTest : public InterpreterTest {
 protected:
  // A file with a known stamp: 24.12.1996 18:30.
  void Stamped(const std::string& name, const std::string& bytes) {
    Write(name, bytes);
    struct tm t {};
    t.tm_year = 96;
    t.tm_mon = 11;
    t.tm_mday = 24;
    t.tm_hour = 18;
    t.tm_min = 30;
    t.tm_isdst = -1;
    const time_t when = mktime(&t);
    utimbuf times{when, when};
    utime((c + "/" + name).c_str(), &times);
  }
};

TEST_F(DirTest, GermanLayoutWithSizesDatesAndTotals) {
  Stamped("kunden.dbf", std::string(12345, 'x'));
  Stamped("ein langer name.txt", "abc");
  MakeDir("sub");
  Stamped("sub/x.txt", "1");
  const std::string out = Run("DIR");
  EXPECT_THAT(out, HasSubstr(" Datenträger in Laufwerk C hat keine Bezeichnung\r\n Seriennummer des Datenträgers: "));
  EXPECT_THAT(out, HasSubstr("\r\n\r\n Verzeichnis von C:\\\r\n\r\n"));
  EXPECT_THAT(out, HasSubstr("kunden   dbf        12.345 24.12.96 18:30\r\n"));
  EXPECT_THAT(out, HasSubstr("                        3 24.12.96 18:30 ein langer name.txt\r\n"));
  EXPECT_THAT(out, HasSubstr("sub          <DIR>        "));
  EXPECT_THAT(out, HasSubstr("         2 Datei(en)          12.348 Byte\r\n"));
  EXPECT_THAT(out, HasSubstr("         1 Verzeichnis(se)"));
  EXPECT_THAT(out, HasSubstr(" Byte frei\r\n"));
}

TEST_F(DirTest, SwitchesWideBareRecursiveAttributesOrder) {
  Write("b.txt", "22");
  Write("a.dat", "1");
  Write("c.txt", "333");
  Write(".versteckt", "h");
  MakeDir("unter");
  Write("unter/tief.txt", "4444");
  EXPECT_EQ(Run("DIR /B"), "a.dat\r\nb.txt\r\nc.txt\r\nunter\r\n");
  EXPECT_EQ(Run("DIR /B /O-S"), "c.txt\r\nb.txt\r\na.dat\r\nunter\r\n");
  EXPECT_EQ(Run("DIR /B /OGE"), "unter\r\na.dat\r\nb.txt\r\nc.txt\r\n");
  EXPECT_EQ(Run("DIR /B /A:H"), ".versteckt\r\n");
  EXPECT_EQ(Run("DIR/B/A-D"), ".versteckt\r\na.dat\r\nb.txt\r\nc.txt\r\n");
  EXPECT_EQ(Run("DIR *.txt /S /B"), "C:\\b.txt\r\nC:\\c.txt\r\nC:\\UNTER\\tief.txt\r\n");
  EXPECT_THAT(Run("DIR /W"), HasSubstr("a.dat           b.txt           c.txt           [unter]\r\n"));
  const std::string recursive = Run("DIR /S *.txt");
  EXPECT_THAT(recursive, HasSubstr(" Verzeichnis von C:\\UNTER\r\n"));
  EXPECT_THAT(recursive, HasSubstr("Anzahl angezeigter Dateien:\r\n         3 Datei(en)               9 Byte"));
  EXPECT_THAT(Run("DIR /O:X"), HasSubstr("Ungültiger Parameter"));
}

// A bare listing of a tree reads names only and walks on by the host names it read: it lists
// what a listing that reads every entry lists, a name ANSI cannot hold by its alias and a
// directory that a link leads back to only once.
TEST_F(DirTest, BareTreeListsWhatTheFullScanLists) {
  MakeDir("Akten/2024");
  Write("Akten/2024/M\xC3\xA4rz.txt", "1");
  Write("Akten/brief.TXT", "2");
  MakeDir("\xD0\x9A\xD0\xB8\xD1\x80");  // Cyrillic "Kir"
  Write("\xD0\x9A\xD0\xB8\xD1\x80/datei.txt", "3");
  ASSERT_EQ(::symlink("..", (c + "/Akten/2024/hoch").c_str()), 0);
  ASSERT_EQ(::symlink("Akten", (c + "/verweis").c_str()), 0);
  const std::string names = Run("DIR /S /B");
  EXPECT_EQ(names, Run("DIR /S /B /A-R")) << "the same names as a listing that reads each entry";
  EXPECT_THAT(names, HasSubstr("C:\\AKTEN\\2024\\M\xC3\xA4rz.txt\r\n"));
  EXPECT_THAT(names, HasSubstr("C:\\___\\datei.txt\r\n"));
  EXPECT_EQ(names.find("brief.TXT"), names.rfind("brief.TXT")) << "a directory reached again is not listed again";
  EXPECT_THAT(Run("DIR /S /B *.txt"), HasSubstr("C:\\___\\datei.txt\r\n"));
}

TEST_F(DirTest, EmptyMissingAndPatterns) {
  MakeDir("leer");
  Write("readme", "r");
  Write("readme.md", "rr");
  const std::string none = Run("DIR leer\\*.txt");
  EXPECT_THAT(none, HasSubstr(" Verzeichnis von C:\\LEER\r\n\r\nDatei nicht gefunden"));
  EXPECT_THAT(none, Not(HasSubstr("Datei(en)")));
  // An empty directory still lists its . and .. entries.
  EXPECT_THAT(Run("DIR leer"), HasSubstr("         0 Datei(en)"));
  EXPECT_THAT(Run("DIR fehlt\\x"), HasSubstr("Datei nicht gefunden"));
  EXPECT_THAT(Run("DIR Q:"), HasSubstr("Ungültige Laufwerksangabe"));
  // A name without extension lists every extension, as DOS did.
  EXPECT_EQ(Run("DIR readme /B"), "readme\r\nreadme.md\r\n");
  EXPECT_THAT(Run("DIR /B /L"), Not(HasSubstr("LEER")));
}

TEST_F(DirTest, PagesAndStopsAtCtrlC) {
  for (int i = 0; i < 60; ++i) Write("f" + std::to_string(100 + i), "x");
  console.keys = {' ', ' '};
  const std::string paged = Run("DIR /P");
  EXPECT_THAT(paged, HasSubstr("Drücken Sie eine beliebige Taste . . ."));
  EXPECT_TRUE(console.keys.empty());
  console.breakOn = "f120";
  const std::string broken = Run("DIR /B");
  EXPECT_THAT(broken, HasSubstr("f120"));
  EXPECT_THAT(broken, Not(HasSubstr("f130")));
}

// As in DOS, the target of ">" exists (empty) while the command runs, so a listing of its
// folder shows it; an existing target keeps its content until the command's output replaces it.
TEST_F(DirTest, ARedirectionsTargetIsListed) {
  Write("a.txt", "a");
  Write("alt.txt", "bleibt bis zuletzt");
  Run("DIR /B > liste.txt");
  // The target, and never a temporary name.
  EXPECT_EQ(Read("liste.txt"), "a.txt\r\nalt.txt\r\nliste.txt\r\n");
  Run("TYPE alt.txt > alt.txt");
  EXPECT_EQ(Read("alt.txt"), "bleibt bis zuletzt");
  Run("DIR fehlt.xyz > leer.txt");
  EXPECT_TRUE(Exists("leer.txt"));
}

// Names ANSI cannot hold, side by side: DIR lists each once under its own alias, and TYPE,
// COPY and DEL of a listed name reach exactly that file.
TEST_F(DirTest, NamesAnsiCannotHoldAreListedAndReachedOneByOne) {
  Write("\xD1\x81\xD1\x87\xD0\xB5\xD1\x82.txt", "schet");  // счет.txt
  Write("\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD.txt", "plan");   // план.txt
  EXPECT_EQ(Run("DIR /B"), "____.txt\r\n____~1.txt\r\n");
  EXPECT_EQ(Run("TYPE ____~1.TXT"), "schet");
  EXPECT_EQ(Run("TYPE ____.txt"), "plan");
  Run("COPY ____~1.txt kopie.txt");
  EXPECT_EQ(Read("kopie.txt"), "schet");
  Run("DEL ____.TXT");
  EXPECT_EQ(List(), (std::vector<std::string>{"kopie.txt", "\xD1\x81\xD1\x87\xD0\xB5\xD1\x82.txt"}));
}

}  // namespace
