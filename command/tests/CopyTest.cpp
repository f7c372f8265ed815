#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

// COPY and `>` replace a file reached through a symbolic link where it lies: the link stays a
// link, and the file it leads to gets the new content.
TEST_F(InterpreterTest, CopyAndRedirectionWriteThroughALink) {
  const struct {
    const char* line;
    const char* content;
  } rows[] = {{"COPY /Y quelle.txt link.txt", "neu"},
              {"ECHO neu> link.txt", "neu\r\n"},
              {"COPY /Y quelle.txt+quelle.txt link.txt", "neuneu"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    std::filesystem::remove_all(c + "/real");
    std::filesystem::remove(c + "/link.txt");
    MakeDir("real");
    Write("real/ziel.txt", "alt", 0640);
    Write("quelle.txt", "neu");
    std::filesystem::create_symlink("real/ziel.txt", c + "/link.txt");
    Run(row.line);
    EXPECT_TRUE(std::filesystem::is_symlink(c + "/link.txt"));
    EXPECT_EQ(Read("real/ziel.txt"), row.content);
    struct stat st {};
    ASSERT_EQ(::stat((c + "/real/ziel.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(List("real"), std::vector<std::string>{"ziel.txt"});
  }
}

TEST_F(InterpreterTest, CopyKeepsTheHolesOfASparseFile) {
  constexpr off_t kSize = off_t{8} << 20;
  {
    const int fd = ::open((c + "/sparse.img").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "kopf", 4, 0), 4);
    ASSERT_EQ(::pwrite(fd, "ende", 4, kSize - 4), 4);
    ::close(fd);
  }
  struct stat st {};
  ASSERT_EQ(::stat((c + "/sparse.img").c_str(), &st), 0);
  if (st.st_blocks * 512 > (1 << 20)) GTEST_SKIP() << "this file system keeps no holes";
  EXPECT_THAT(Run("COPY sparse.img kopie.img"), HasSubstr("1 Datei(en) kopiert"));
  ASSERT_EQ(::stat((c + "/kopie.img").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, kSize);
  EXPECT_LE(st.st_blocks * 512, 1 << 20);
  const std::string copy = Read("kopie.img");
  EXPECT_EQ(copy.substr(0, 4), "kopf");
  EXPECT_EQ(copy.substr(kSize - 4), "ende");
}

// A read error in the middle of redirected input ends the command with the DOS message: the
// copy of the part before it is not made, nor reported as made.
TEST_F(InterpreterTest, AReadErrorOnRedirectedInputIsNoSuccess) {
  std::string text;
  for (int i = 0; text.size() < 100000; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  Write("eingabe.txt", text);
  Write("x.txt", "alt");
  for (const char* line : {"COPY /Y CON x.txt < eingabe.txt", "COPY CON neu.txt < eingabe.txt"}) {
    SCOPED_TRACE(line);
    // The second block of the input cannot be read.
    dos::testing::InjectFault(dos::testing::FaultOp::Read, "eingabe.txt", dos::kReadError, 1);
    const std::string out = Run(line);
    dos::testing::ClearFaults();
    EXPECT_THAT(out, HasSubstr("Lesefehler"));
    EXPECT_THAT(out, ::testing::Not(HasSubstr("1 Datei(en) kopiert")));
    EXPECT_EQ(interpreter->ErrorLevel(), 0);  // only programs set it, as in DOS
  }
  EXPECT_EQ(Read("x.txt"), "alt");
  EXPECT_FALSE(Exists("neu.txt"));
  // Read whole, the same input is copied.
  EXPECT_THAT(Run("COPY CON neu.txt < eingabe.txt"), HasSubstr("1 Datei(en) kopiert"));
  EXPECT_EQ(Read("neu.txt"), text);
}

}  // namespace
