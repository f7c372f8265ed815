#include "command/tests/InterpreterFixture.h"
#include "platform/dos/FaultInjection.h"

namespace {

using ::testing::HasSubstr;

TEST_F(InterpreterTest, CopyOneSeveralJoinedAndOntoADirectory) {
  Write("a.txt", "AAA");
  Write("b.txt", "BB");
  MakeDir("ziel");
  EXPECT_THAT(Run("COPY a.txt neu.txt"), HasSubstr("        1 Datei(en) kopiert"));
  EXPECT_EQ(Read("neu.txt"), "AAA");
  EXPECT_THAT(Run("COPY *.txt ziel"), HasSubstr("3 Datei(en) kopiert"));
  EXPECT_EQ(List("ziel"), (std::vector<std::string>{"a.txt", "b.txt", "neu.txt"}));
  Run("COPY a.txt+b.txt beide.txt");
  EXPECT_EQ(Read("beide.txt"), "AAABB");
  // A join without a destination appends to the first file.
  Run("COPY a.txt + b.txt");
  EXPECT_EQ(Read("a.txt"), "AAABB");
  Run("COPY ziel\\*.txt *.bak");
  EXPECT_EQ(Read("neu.bak"), "AAA");
  EXPECT_THAT(Run("COPY fehlt.txt x.txt"), HasSubstr("Datei nicht gefunden"));
}

TEST_F(InterpreterTest, CopyNeverOntoItselfNorOverAReadOnlyFile) {
  Write("a.txt", "AAA");
  EXPECT_THAT(Run("COPY a.txt A.TXT"), HasSubstr("Datei kann nicht auf sich selbst kopiert werden"));
  EXPECT_THAT(Run("COPY a.txt ."), HasSubstr("auf sich selbst"));
  EXPECT_EQ(Read("a.txt"), "AAA");
  Write("fest.txt", "fest", 0444);
  EXPECT_THAT(Run("COPY a.txt fest.txt"), HasSubstr("Zugriff verweigert"));
  EXPECT_EQ(Read("fest.txt"), "fest");
}

TEST_F(InterpreterTest, CopyWithAWriteFaultLeavesTheDestination) {
  Write("gross.bin", std::string(3 << 20, 'x'));
  Write("ziel.bin", "alt");
  // The second block fails: disk full in the middle of the copy.
  dos::testing::InjectFault(dos::testing::FaultOp::Write, "", dos::kWriteError, 1, 1);
  EXPECT_THAT(Run("COPY /Y gross.bin ziel.bin"), HasSubstr("Schreibfehler"));
  EXPECT_EQ(Read("ziel.bin"), "alt");
  EXPECT_EQ(List(), (std::vector<std::string>{"gross.bin", "ziel.bin"}));
  EXPECT_THAT(Run("COPY gross.bin d:\\"), HasSubstr("1 Datei(en) kopiert"));
}

TEST_F(InterpreterTest, CopyAsksBeforeOverwritingAtThePrompt) {
  Write("a.txt", "neu");
  Write("b.txt", "alt");
  console.keys = {'n'};
  EXPECT_THAT(Run("COPY a.txt b.txt"), HasSubstr("b.txt überschreiben (Ja/Nein/Alle)?n"));
  EXPECT_EQ(Read("b.txt"), "alt");
  console.keys = {'j'};
  Run("COPY a.txt b.txt");
  EXPECT_EQ(Read("b.txt"), "neu");
  // From the typed input, up to Ctrl+Z.
  console.lines = {"Zeile 1", "Zeile 2\x1A"};
  Run("COPY CON neu.txt");
  EXPECT_EQ(Read("neu.txt"), "Zeile 1\r\nZeile 2");
  EXPECT_EQ(Run("COPY neu.txt CON"), "Zeile 1\r\nZeile 2        1 Datei(en) kopiert\r\n");
}

}  // namespace
