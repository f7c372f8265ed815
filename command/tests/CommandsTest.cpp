/*
 * Runs single command lines through the interpreter and checks the text they show, the files they
 * leave and state such as ErrorLevel and PromptText. Within a test the lines build on each other:
 * files, current directories and variables left by one are what the next one meets, so their order
 * matters. Answers to questions are queued in console.keys or console.lines before the Run that
 * asks. Expected directory listings name the complete content, so a stray or lost file fails the
 * test as well.
 */
#include <sys/stat.h>

#include <filesystem>

#include "command/tests/InterpreterFixture.h"

#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"
#include "platform/system/OemUnicode.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The pattern in capitals matches the lower-case names, and the refusal for fest.txt, written with
// mode 0444, does not spare a.txt and b.txt.
TEST_F(InterpreterTest, DelWithPatternsQuestionsAndReadOnlyFiles) {
  Write("a.txt", "a");
  Write("b.txt", "b");
  Write("c.dat", "c");
  Write("fest.txt", "f", 0444);
  Write(".hidden", "h");
  MakeDir("sub");
  EXPECT_THAT(Run("DEL *.TXT"), HasSubstr("Zugriff verweigert"));
  EXPECT_EQ(List(), (std::vector<std::string>{".hidden", "c.dat", "fest.txt", "sub"}));
  EXPECT_EQ(interpreter->ErrorLevel(), 0);  // only programs set it

  console.keys = {'n'};
  EXPECT_THAT(Run("DEL *.*"), HasSubstr("Sind Sie sicher (J/N)?n"));
  EXPECT_TRUE(Exists("c.dat"));
  // 'x' is neither yes nor no: were it taken as a no, c.dat would survive and the listing below
  // would fail. The J that follows confirms.
  console.keys = {'x', 'J'};
  Run("DEL *.*");
  // Only the named pattern's ordinary files go: hidden ones, directories and read-only stay.
  EXPECT_EQ(List(), (std::vector<std::string>{".hidden", "fest.txt", "sub"}));
  EXPECT_THAT(Run("DEL nix.txt"), HasSubstr("Datei nicht gefunden"));
}

// With brief?.txt to *.bak the star takes the stem of each match: brief1.txt becomes brief1.bak,
// while brief2.txt would become the existing brief2.bak and keeps its name. One refused file does
// not undo the other's renaming.
TEST_F(InterpreterTest, RenWithWildcardsRefusesDuplicates) {
  Write("brief1.txt", "1");
  Write("brief2.txt", "2");
  Write("brief2.bak", "old");
  EXPECT_THAT(Run("REN brief?.txt *.bak"), HasSubstr("Doppelter Dateiname"));
  EXPECT_EQ(List(), (std::vector<std::string>{"brief1.bak", "brief2.bak", "brief2.txt"}));
  EXPECT_EQ(Read("brief2.bak"), "old");
  // No a.txt exists in this test, so the message also shows that a directory in the new name is
  // refused before the missing source is noticed.
  EXPECT_THAT(Run("REN a.txt sub\\b.txt"), HasSubstr("Ungültiger Parameter"));
  EXPECT_THAT(Run("REN nix.txt y.txt"), HasSubstr("Doppelter Dateiname oder Datei nicht gefunden"));
  // A file whose name differs only in case is another file, and it stays.
  Write("z.txt", "klein");
  // Needs a host file system that tells case apart; elsewhere both names would be one file and the
  // two contents could not be told from each other.
  Write("Z.TXT", "GROSS");
  EXPECT_THAT(Run("REN z.txt Z.TXT"), HasSubstr("Doppelter Dateiname"));
  EXPECT_EQ(Read("z.txt"), "klein");
  EXPECT_EQ(Read("Z.TXT"), "GROSS");
}

// A change of case renames, to exactly the spelling typed; with a pattern too.
TEST_F(InterpreterTest, RenChangesTheCaseOfAName) {
  struct Case {
    const char* host;
    const char* line;
    const char* after;
  };
  // The old name is found in any case, the new one is taken as typed: notiz.md finds Notiz.md and
  // makes it NOTIZ.md. In the last row the star supplies the stem liste and the pattern the
  // extension, so only TXT changes to txt.
  const Case cases[] = {
      {"A.TXT", "REN A.TXT a.txt", "a.txt"},
      {"brief.txt", "REN brief.txt BRIEF.TXT", "BRIEF.TXT"},
      {"Notiz.md", "REN notiz.md NOTIZ.md", "NOTIZ.md"},
      {"liste.TXT", "REN liste.* *.txt", "liste.txt"},
  };
  for (const Case& c : cases) {
    Write(c.host, "inhalt");
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_EQ(List(), std::vector<std::string>{c.after}) << c.line;
    EXPECT_EQ(Read(c.after), "inhalt") << c.line;
    // Each row expects its file to be the only one, so it goes before the next. The loop variable
    // hides the fixture's member of the same name, hence this->.
    std::filesystem::remove(this->c + "/" + c.after);
  }
}

// TYPE shows a UTF-8 text as the text it is, a code page 850 text as before, and copies the
// bytes unchanged into a file or a pipe.
TEST_F(InterpreterTest, TypeShowsTheTextAndCopiesTheBytes) {
  Write("utf8.txt", "Grüße\n");
  // The same word in code page 850: \x81 is ü and \xE1 is ß. The literal is split because the e
  // after \xE1 would be read as another hex digit.
  Write("dos.txt", "Gr\x81\xE1" "e\n");
  EXPECT_EQ(Run("TYPE utf8.txt"), "Grüße\n");
  EXPECT_EQ(Run("TYPE dos.txt"), "Grüße\n");
  Run("TYPE utf8.txt > kopie.txt");
  EXPECT_EQ(Read("kopie.txt"), "Grüße\n");
  EXPECT_EQ(Run("TYPE utf8.txt | command_probe stdin"), "Grüße\n");
}

TEST_F(InterpreterTest, MdRdCdIncludingDotsAtTheRoot) {
  EXPECT_EQ(Run(std::vector<std::string>{"MD neu", "CD neu", "CD"}), "C:\\NEU\r\n");
  EXPECT_THAT(Run("RD C:\\NEU"), HasSubstr("Aktuelles Verzeichnis kann nicht entfernt werden"));
  // The first CD .. leaves C:\NEU for the root; the other two, one of them written without a
  // blank, stay there without a message.
  EXPECT_EQ(Run(std::vector<std::string>{"CD ..", "CD ..", "CD.."}), "");
  EXPECT_EQ(Run("CD"), "C:\\\r\n");
  EXPECT_THAT(Run("CD nirgends"), HasSubstr("Ungültiges Verzeichnis"));
  EXPECT_THAT(Run("MD neu"), HasSubstr("Verzeichnis kann nicht erstellt werden"));
  Write("neu/datei", "x");
  EXPECT_THAT(Run("RD neu"), HasSubstr("Verzeichnis nicht leer"));
  Run("DEL neu\\datei");
  EXPECT_EQ(Run("RD neu"), "");
  EXPECT_FALSE(Exists("neu"));
  // CD of another drive changes its directory, not the current drive.
  std::filesystem::create_directories(d + "/x");
  EXPECT_EQ(Run(std::vector<std::string>{"CD D:\\X", "CD", "CD D:"}), "C:\\\r\nD:\\X\r\n");
  // Going to D: lands in the directory that CD D:\X set in the Run before, so each drive's
  // directory outlasts the line that changed it.
  EXPECT_EQ(Run(std::vector<std::string>{"D:", "CD"}), "D:\\X\r\n");
  EXPECT_THAT(Run("Q:"), HasSubstr("Ungültige Laufwerksangabe"));
}

// TYPE into a file: the bytes up to the end mark, whether the mark lies in the first block
// TYPE reads, behind it or nowhere, and whatever bytes come before it.
struct TypeIntoFileCase {
  const char* name;
  // A std::string, not a const char*, because the content may hold a zero byte, which would end a
  // C string early.
  std::string content;
  std::string written;
};

class TypeIntoFileTest : public InterpreterTest, public ::testing::WithParamInterface<TypeIntoFileCase> {};

// Covers a new file, an appended one and two sources in one target. The last shows that the mark
// ends only its own source: "abc\r\n" before a mark must arrive as "abc\r\nabc\r\n", not once.
TEST_P(TypeIntoFileTest, WritesTheBytesUpToTheEndMark) {
  const TypeIntoFileCase& t = GetParam();
  Write("quelle.txt", t.content);
  Write("alt.txt", "alt\r\n");
  Run("TYPE quelle.txt > neu.txt");
  Run("TYPE quelle.txt >> alt.txt");
  Run("TYPE quelle.txt quelle.txt > zweimal.txt");
  // Compared whole without printing a megabyte.
  EXPECT_TRUE(Read("neu.txt") == t.written) << Read("neu.txt").size() << " bytes";
  EXPECT_TRUE(Read("alt.txt") == "alt\r\n" + t.written) << Read("alt.txt").size() << " bytes";
  EXPECT_TRUE(Read("zweimal.txt") == t.written + t.written) << Read("zweimal.txt").size() << " bytes";
  EXPECT_EQ(List(), (std::vector<std::string>{"alt.txt", "neu.txt", "quelle.txt", "zweimal.txt"}));
}

// Gives 255 bytes, with zero, line ends and all values from 128 up among them; 0x1A is left out
// because it would end the text.
std::string EveryByteBut1A() {
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    if (b != 0x1A) bytes += char(b);
  return bytes;
}

const std::string kBlock(size_t{1} << 20, 'x');  // as much as TYPE reads at once

// The last two cases put the mark at offsets 1048580 and 1048576, behind and exactly at the end of
// the first block. They test that border only while kBlock is as long as one read of TYPE.
// Literals are split after \x1A where the next letter, such as d or a, would count as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeIntoFileTest,
    ::testing::Values(TypeIntoFileCase{"MarkInTheFirstBlock", "abc\r\n\x1A" "dahinter", "abc\r\n"},
                      TypeIntoFileCase{"MarkFirst", "\x1A" "abc", ""},
                      TypeIntoFileCase{"Empty", "", ""},
                      TypeIntoFileCase{"NoMark", EveryByteBut1A(), EveryByteBut1A()},
                      TypeIntoFileCase{"OneBlockNoMark", kBlock, kBlock},
                      TypeIntoFileCase{"MarkBehindABlock", kBlock + "ende\x1A" "weg", kBlock + "ende"},
                      TypeIntoFileCase{"MarkStartsTheSecondBlock", kBlock + "\x1A" "weg", kBlock}),
    [](const ::testing::TestParamInfo<TypeIntoFileCase>& info) { return std::string(info.param.name); });

TEST_F(InterpreterTest, TypeIntoAFileThatCannotBeWrittenLeavesItAsItWas) {
  Write("quelle.txt", "neu\r\n");
  Write("ziel.txt", "alt");
  dos::testing::InjectFault(dos::testing::FaultOp::Write, "", dos::kWriteError, 0, -1);
  // An EXPECT, not an ASSERT, so that a mismatch does not leave the test before ClearFaults.
  EXPECT_THAT(Run("TYPE quelle.txt > ziel.txt"), HasSubstr("Schreibfehler"));
  dos::testing::ClearFaults();
  EXPECT_EQ(Read("ziel.txt"), "alt");
  EXPECT_EQ(List(), (std::vector<std::string>{"quelle.txt", "ziel.txt"}));
}

TEST_F(InterpreterTest, TypeShowsCodePage850BytesUpToTheEndMark) {
  // \xC9 followed by \xCD is no valid UTF-8 sequence, so TypeText settles on code page 850 and
  // hands the bytes on as they are.
  const std::string box = "\xC9\xCD\xBB\r\n\xBA\x84\x94\x81\xE1\xBA\r\n";
  Write("box.txt", box + "\x1A" "hidden");
  Run("TYPE box.txt");
  // console.text holds the code page 850 bytes themselves, whereas Run returns them as UTF-8; this
  // check needs the former.
  EXPECT_EQ(console.text, box);
  EXPECT_EQ(sys::OemToUtf8(box), "╔═╗\r\n║äöüß║\r\n");
  EXPECT_THAT(Run("TYPE fehlt.txt"), HasSubstr("Datei nicht gefunden"));
  MakeDir("dir");
  EXPECT_THAT(Run("TYPE dir"), HasSubstr("Zugriff verweigert"));
}

TEST_F(InterpreterTest, SetPathAndPromptStayInTheInterpreter) {
  // A variable inherited from the caller's environment would make the getenv check below fail for
  // the wrong reason.
  unsetenv("COMMAND_TEST_VAR");
  Run("SET Command_Test_Var=Wert mit Blanks ");
  // The name is stored in capitals, but the value keeps its case and its trailing blank.
  EXPECT_THAT(Run("SET"), HasSubstr("COMMAND_TEST_VAR=Wert mit Blanks \r\n"));
  EXPECT_EQ(std::getenv("COMMAND_TEST_VAR"), nullptr);
  Run("SET COMMAND_TEST_VAR=");
  EXPECT_THAT(Run("SET"), Not(HasSubstr("COMMAND_TEST_VAR")));
  EXPECT_THAT(Run("SET nur"), HasSubstr("Syntaxfehler"));
  Run("PATH c:\\tools;d:\\");
  EXPECT_EQ(Run("PATH"), "PATH=C:\\TOOLS;D:\\\r\n");
  Run("PATH ;");
  EXPECT_EQ(Run("PATH"), "Kein Suchpfad\r\n");
  Run("PROMPT $N$G");
  EXPECT_EQ(interpreter->PromptText(), "C>");
  Run("PROMPT");
  EXPECT_EQ(interpreter->PromptText(), "C:\\>");
}

// Entries without a counterpart drop out in both directions: the middle host directory lies on no
// drive, and Q: is no drive here. The separator changes between the host's colon and the semicolon
// of DOS.
TEST_F(InterpreterTest, HostPathInDosForm) {
  const std::string dosPath = command::DosPathList(c + ":/nowhere-outside:" + d);
  EXPECT_EQ(dosPath, "C:\\;D:\\");
  EXPECT_EQ(command::HostPathList("C:\\;D:\\;Q:\\x"), c + ":" + d);
}

TEST_F(InterpreterTest, DateAndTimeNeverChangeTheClock) {
  const time_t before = time(nullptr);
  // Enter keeps the date; a wrong one is asked again; a right one is refused, not set.
  console.lines = {""};
  EXPECT_THAT(Run("DATE"), HasSubstr("Gegenwärtiges Datum: "));
  // Both lines belong to one DATE: 31 February is rejected and asked again, then 1 January 2030 is
  // accepted as a date but not set.
  console.lines = {"31.02.2020", "1.1.2030"};
  const std::string out = Run("DATE");
  EXPECT_THAT(out, HasSubstr("Ungültiges Datum"));
  EXPECT_THAT(out, HasSubstr("werden hier nicht geändert"));
  EXPECT_THAT(Run("TIME 25:00"), HasSubstr("Ungültige Uhrzeit"));
  EXPECT_THAT(Run("TIME 12:00"), HasSubstr("nicht geändert"));
  // The margin of a minute leaves time for the commands themselves; a clock set to 2030 would be
  // far beyond it.
  EXPECT_LT(std::abs(time(nullptr) - before), 60);
}

TEST_F(InterpreterTest, SystemCommandsChangeNothingOnTheHost) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // Neither sub nor x.txt is created in this test, so the TRUENAME row shows that a path is
  // resolved without its parts having to exist.
  const Case cases[] = {
      {"CHCP", "Aktive Codeseite: 850"},
      {"CHCP 850", "Aktive Codeseite: 850"},
      {"CHCP 437", "Ungültige Codeseite"},
      {"CTTY COM1", "kann nicht gewechselt werden"},
      {"CTTY", "Erforderlicher Parameter fehlt"},
      {"VERIFY", "VERIFY ist ausgeschaltet"},
      {"VERIFY vielleicht", "ON oder OFF angeben"},
      {"VER", "Version"},
      {"VOL", " Datenträger in Laufwerk C hat keine Bezeichnung"},
      {"VOL Q:", "Ungültige Laufwerksangabe"},
      {"TRUENAME sub\\..\\x.txt", "C:\\X.TXT"},
      {"TRUENAME Q:x", "Ungültige Laufwerksangabe"},
      {"NIXDA", "Befehl oder Dateiname nicht gefunden"},
      {"DIR /Q", "Ungültige Option - /Q"},
  };
  // What a program left stays, whether the command succeeds or fails.
  Run("command_probe exit=7");
  for (const Case& c : cases) {
    EXPECT_THAT(Run(c.line), HasSubstr(c.expected)) << c.line;
    EXPECT_EQ(interpreter->ErrorLevel(), 7) << c.line;
  }
  // Has to come after the loop, whose VERIFY row expects the switch to be off.
  Run("VERIFY ON");
  EXPECT_THAT(Run("VERIFY"), HasSubstr("eingeschaltet"));
  Run("CLS");
  EXPECT_EQ(console.clears, 1);
}

TEST_F(InterpreterTest, RedirectionToAndFromFiles) {
  Run("ECHO eins> out.txt");
  // The blank before >> does not reach the file: the line written is "zwei\r\n".
  Run("ECHO zwei >>out.txt");
  EXPECT_EQ(Read("out.txt"), "eins\r\nzwei\r\n");
  Run("ECHO neu > out.txt");
  EXPECT_EQ(Read("out.txt"), "neu\r\n");
  // Input from a file answers the question.
  Write("j.txt", "J\r\n");
  Write("x.dat", "x");
  // The pattern covers j.txt too, so the file that supplies the answer is deleted along with
  // out.txt and x.dat, and nothing is left.
  Run("DEL *.* < j.txt");
  EXPECT_EQ(List(), (std::vector<std::string>{}));
  Write("fest.txt", "alt", 0444);
  EXPECT_THAT(Run("ECHO x > fest.txt"), HasSubstr("Zugriff verweigert"));
  EXPECT_EQ(Read("fest.txt"), "alt");
  EXPECT_THAT(Run("TYPE < nix.txt"), HasSubstr("Datei nicht gefunden"));
  EXPECT_EQ(Run("ECHO weg > NUL"), "");
  // Shows too that output to NUL was dropped and did not create a file of that name.
  EXPECT_EQ(List(), (std::vector<std::string>{"fest.txt"}));
  // A failing write leaves the file as it was, with no temporary left behind.
  Write("ziel.txt", "alt");
  dos::testing::InjectFault(dos::testing::FaultOp::Write, "", dos::kWriteError, 0, -1);
  EXPECT_THAT(Run("ECHO neu > ziel.txt"), HasSubstr("Schreibfehler"));
  dos::testing::ClearFaults();
  EXPECT_EQ(Read("ziel.txt"), "alt");
  EXPECT_EQ(List(), (std::vector<std::string>{"fest.txt", "ziel.txt"}));
}

}  // namespace
