/*
 * Exercises the DOS-style calls that work on names rather than open files: wildcard search,
 * attributes, rename, delete, directories, free space and temporary names. Most tests build files
 * on the host side of a temporary tree, call the layer with DOS paths, and then look at the host
 * again, so both the returned code and the real effect are checked. Injected faults stand in for
 * failures that are hard to provoke, and they have to be armed just before the call they are meant
 * for.
 */
#include "platform/dos/DosFileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>

#include "platform/dos/DosDateTime.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FaultInjection.h"
#include "platform/dos/tests/DosTree.h"
#include "platform/dos/tests/SmallMount.h"

namespace dos {
namespace {

using testing::DosTree;

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

// Case is ignored, also for ANSI letters: C4 and E4 are the capital and small A umlaut. A question
// mark needs exactly one character, so "A*?C" takes "abc" with an empty star but fails on "ac",
// where nothing is left for the C. A dot at the end of the pattern can match the missing
// extension, so "README." finds "readme" but not "readme.txt".
TEST_P(Wildcards, MatchLikeDos) {
  EXPECT_EQ(MatchWildcard(GetParam().pattern, GetParam().name), GetParam().matches)
      << GetParam().pattern << " vs " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Wildcards,
                         ::testing::Values(WildcardCase{"*.*", "README", true},
                                           WildcardCase{"*.*", "kunden.dbf", true},
                                           WildcardCase{"*.DBF", "kunden.dbf", true},
                                           WildcardCase{"*.DBF", "kunden.dbt", false},
                                           WildcardCase{"K?NDEN.*", "kunden.dbf", true},
                                           WildcardCase{"K?NDEN.*", "kuunden.dbf", false},
                                           WildcardCase{"*", "a.b.c", true},
                                           WildcardCase{"A*.TXT", "a.b.txt", true},
                                           WildcardCase{"??.*", "abc", false},
                                           WildcardCase{"README.", "readme", true},
                                           WildcardCase{"README.", "readme.txt", false},
                                           WildcardCase{"\xC4*", "\xE4rger.txt", true},
                                           WildcardCase{"*A*B", "xAyAzB", true},
                                           WildcardCase{"*A*B", "xAyAzBc", false},
                                           WildcardCase{"A*?C", "abc", true},
                                           WildcardCase{"A*?C", "ac", false},
                                           WildcardCase{"**", "", true},
                                           WildcardCase{"", "x", false}));

// With a step back to every earlier star this pattern would try some 10^20 ways.
TEST(WildcardsMany, StarsDoNotMultiplyTheWork) {
  const std::string name(200, 'a');
  std::string pattern;
  for (int i = 0; i < 12; ++i) pattern += "*A";
  // The name holds no B, so a matcher has to exhaust its choices before it can say no. This is the
  // costly case; the two matches that follow can end early.
  EXPECT_FALSE(MatchWildcard(pattern + "*B", name));
  EXPECT_TRUE(MatchWildcard(pattern + "*", name));
  EXPECT_TRUE(MatchWildcard(pattern, name));
  // Twelve letters and one question mark need at least 13 characters, and the name has 11.
  EXPECT_FALSE(MatchWildcard(pattern + "?", std::string(11, 'a')));
}

// Runs a whole search and collects the names in the order they arrive. The same record goes from
// FindFirst to each FindNext, since it carries the search along. Only the code of FindFirst is
// handed out through firstCode. The loop stops at the first code other than kOk, so an error in
// the middle looks like a normal end with a shorter list.
std::vector<std::string> FindAll(const std::string& pattern, uint8_t attr, IoCode* firstCode = nullptr) {
  std::vector<std::string> names;
  SearchRec rec;
  IoCode code = FindFirst(pattern, attr, rec);
  if (firstCode != nullptr) *firstCode = code;
  while (code == kOk) {
    names.push_back(rec.name);
    code = FindNext(rec);
  }
  return names;
}

using Names = std::vector<std::string>;

class Search : public DosTree {
 protected:
  void SetUp() override {
    DosTree::SetUp();
    MakeHostDir("sub/Inner");
    WriteHost("sub/README", "12345");
    WriteHost("sub/Kunden.dbf", "k");
    WriteHost("sub/artikel.DBF", "a");
    WriteHost("sub/.hidden", "h");
    // Mode 0444 has no write permission, which the layer shows as the read-only attribute.
    WriteHost("sub/ro.txt", "r", 0444);
  }
};

// The order ignores case: by plain byte values "artikel.DBF" would come after "README". Attribute
// 0 still returns the read-only file, so that bit needs no request, unlike hidden files and
// directories.
TEST_F(Search, StarDotStarFindsNamesWithoutDotSorted) {
  EXPECT_EQ(FindAll("C:\\SUB\\*.*", 0), (Names{"artikel.DBF", "Kunden.dbf", "README", "ro.txt"}));
}

// The attribute argument adds kinds of entries to the ordinary files and does not filter them out:
// asking for faDirectory returns the directories together with the four files.
TEST_F(Search, AttributesSelectHiddenAndDirectories) {
  EXPECT_EQ(FindAll("C:\\SUB\\*.*", faHidden), (Names{".hidden", "artikel.DBF", "Kunden.dbf", "README", "ro.txt"}));
  EXPECT_EQ(FindAll("C:\\SUB\\*.*", faDirectory),
            (Names{".", "..", "artikel.DBF", "Inner", "Kunden.dbf", "README", "ro.txt"}));
  // The root has no "." and "..".
  EXPECT_EQ(FindAll("C:\\*.*", faDirectory), (Names{"sub"}));
}

TEST_F(Search, EntriesCarryAttributesSizeAndTime) {
  SearchRec rec;
  ASSERT_EQ(FindFirst("C:\\SUB\\RO.TXT", faAnyFile, rec), kOk);
  EXPECT_EQ(rec.name, "ro.txt");
  // The comparison is for equality, so no other bit, such as an archive bit, may be set along with
  // it.
  EXPECT_EQ(rec.attr, faReadOnly);
  // A pattern without wildcards is a search too. It yields one entry, and the next step reports
  // the end.
  EXPECT_EQ(FindNext(rec), kNoMoreFiles);
  ASSERT_EQ(FindFirst("C:\\SUB\\README", 0, rec), kOk);
  EXPECT_EQ(rec.size, 5);
  struct stat st {};
  ASSERT_EQ(stat((c + "/sub/README").c_str(), &st), 0);
  EXPECT_EQ(rec.time, PackedFromUnixTime(st.st_mtime));
  ASSERT_EQ(FindFirst("C:\\SUB\\INNER", faDirectory, rec), kOk);
  EXPECT_EQ(rec.attr, faDirectory);
}

TEST_F(Search, RelativePatternAndErrors) {
  ASSERT_EQ(ChangeDir("C:\\SUB"), kOk);
  EXPECT_EQ(FindAll("*.DBF", 0), (Names{"artikel.DBF", "Kunden.dbf"}));
  IoCode code = kOk;
  // An existing directory without a match answers kNoMoreFiles, the same code that ends a
  // successful search. A missing directory and an unmapped drive have codes of their own.
  FindAll("*.XYZ", 0, &code);
  EXPECT_EQ(code, kNoMoreFiles);
  FindAll("C:\\NODIR\\*.*", 0, &code);
  EXPECT_EQ(code, kPathNotFound);
  FindAll("Q:\\*.*", 0, &code);
  EXPECT_EQ(code, kInvalidDrive);
}

TEST_F(DosTree, AttributesFollowTheHost) {
  MakeHostDir("dir");
  WriteHost("ro.txt", "r", 0444);
  WriteHost(".profile", "p");
  WriteHost("plain.txt", "p");
  // Starts with all bits set, so a call that returned kOk without storing anything could not pass
  // the first check.
  uint8_t attr = 0xFF;
  ASSERT_EQ(GetFileAttr("C:\\RO.TXT", attr), kOk);
  EXPECT_EQ(attr, faReadOnly);
  ASSERT_EQ(GetFileAttr("C:\\.PROFILE", attr), kOk);
  EXPECT_EQ(attr, faHidden);
  ASSERT_EQ(GetFileAttr("C:\\DIR", attr), kOk);
  EXPECT_EQ(attr, faDirectory);
  ASSERT_EQ(GetFileAttr("C:\\PLAIN.TXT", attr), kOk);
  EXPECT_EQ(attr, 0);
  EXPECT_EQ(GetFileAttr("C:\\NONE.TXT", attr), kFileNotFound);
  // Exists accepts a directory, FileExists does not; callers that want to open the name need the
  // second.
  EXPECT_TRUE(Exists("C:\\DIR"));
  EXPECT_FALSE(FileExists("C:\\DIR"));
  EXPECT_TRUE(FileExists("c:\\Plain.TXT"));
  EXPECT_FALSE(FileExists("C:\\NONE.TXT"));
  EXPECT_FALSE(Exists(""));
}

TEST_F(DosTree, RenameReplacesTheTargetInOneStep) {
  WriteHost("new.dbf", "new");
  WriteHost("old.dbf", "old");
  struct stat before {};
  // The inode has to be read now, because after the rename the old name is gone.
  ASSERT_EQ(stat((c + "/new.dbf").c_str(), &before), 0);
  ASSERT_EQ(RenameFile("C:\\NEW.DBF", "C:\\OLD.DBF"), kOk);
  EXPECT_FALSE(HostExists("new.dbf"));
  EXPECT_EQ(ReadHost("old.dbf"), "new");
  // The same inode: the name was switched by rename(2), not written by a copy.
  struct stat after {};
  ASSERT_EQ(stat((c + "/old.dbf").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

struct RenameCase {
  const char* name;
  const char* from;
  const char* to;
  IoCode expected;
};

// The parameter comes in through WithParamInterface because DosTree is already a test fixture.
// TestWithParam would bring in a second testing::Test base.
class RenameErrors : public DosTree, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameErrors, AnswerTheDosCode) {
  WriteHost("a.dbf", "a");
  WriteHost("ro.dbf", "r", 0444);
  EXPECT_EQ(RenameFile(GetParam().from, GetParam().to), GetParam().expected);
  // A refused rename must leave the source as it was. The read-only target needs a check by the
  // layer itself, since rename(2) looks at the directory's permissions and would replace a 0444
  // file.
  EXPECT_EQ(ReadHost("a.dbf"), "a");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameErrors,
    ::testing::Values(RenameCase{"AcrossDrives", "C:\\A.DBF", "D:\\A.DBF", kNotSameDevice},
                      RenameCase{"MissingSource", "C:\\NONE.DBF", "C:\\B.DBF", kFileNotFound},
                      RenameCase{"MissingTargetDirectory", "C:\\A.DBF", "C:\\NODIR\\B.DBF", kPathNotFound},
                      RenameCase{"ReadOnlyTarget", "C:\\A.DBF", "C:\\RO.DBF", kAccessDenied},
                      RenameCase{"UnmappedTargetDrive", "C:\\A.DBF", "Q:\\A.DBF", kInvalidDrive}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosTree, DeleteKeepsReadOnlyFilesAndDirectories) {
  WriteHost("gone.txt", "g");
  WriteHost("ro.txt", "r", 0444);
  MakeHostDir("dir");
  EXPECT_EQ(DeleteFile("C:\\GONE.TXT"), kOk);
  EXPECT_FALSE(HostExists("gone.txt"));
  EXPECT_EQ(DeleteFile("C:\\GONE.TXT"), kFileNotFound);
  // On the host, unlinking depends on the directory and not on the file's mode, so this refusal
  // has to come from the layer.
  EXPECT_EQ(DeleteFile("C:\\RO.TXT"), kAccessDenied);
  EXPECT_EQ(DeleteFile("C:\\DIR"), kAccessDenied);
  EXPECT_TRUE(HostExists("ro.txt"));
  // Armed only after the deletes above, which would otherwise use it up. The file must survive a
  // delete that reports failure.
  testing::InjectFault(testing::FaultOp::Delete, "", kAccessDenied);
  WriteHost("x.txt", "x");
  EXPECT_EQ(DeleteFile("C:\\X.TXT"), kAccessDenied);
  EXPECT_TRUE(HostExists("x.txt"));
}

TEST_F(DosTree, MakeAndRemoveDirectories) {
  ASSERT_EQ(MakeDir("C:\\NEWDIR"), kOk);
  EXPECT_TRUE(HostExists("newdir"));
  // The existing directory is found regardless of case, and making it again is an access error,
  // not a success.
  EXPECT_EQ(MakeDir("C:\\newdir"), kAccessDenied);
  WriteHost("newdir/f.txt", "f");
  EXPECT_EQ(RemoveDir("C:\\NEWDIR"), kAccessDenied);
  EXPECT_EQ(RemoveDir("C:\\NODIR"), kPathNotFound);
  ASSERT_EQ(ChangeDir("C:\\NEWDIR"), kOk);
  // The relative name works because NEWDIR is current. With the file gone the directory is empty,
  // so the next refusal can only come from its being current.
  ASSERT_EQ(DeleteFile("F.TXT"), kOk);
  EXPECT_EQ(RemoveDir("C:\\NEWDIR"), kAccessDenied);  // it is the current directory
  // A lone backslash is the root of the current drive. Leaving NEWDIR this way is what allows its
  // removal.
  ASSERT_EQ(ChangeDir("\\"), kOk);
  EXPECT_EQ(RemoveDir("C:\\NEWDIR"), kOk);
  EXPECT_FALSE(HostExists("newdir"));
}

TEST_F(DosTree, DiskSpaceComesFromTheHostFileSystem) {
  struct statvfs before {};
  ASSERT_EQ(statvfs(d.c_str(), &before), 0);
  int64_t free = DiskFree('D');
  int64_t size = DiskSize('d');
  struct statvfs after {};
  ASSERT_EQ(statvfs(d.c_str(), &after), 0);
  auto bytes = [](const struct statvfs& v, bool available) {
    // Both factors are widened before the multiplication, so large disks do not overflow:
    // 2,000,000 blocks of 4096 bytes are 8,192,000,000. f_bavail counts the blocks open to
    // ordinary users, not those reserved for root.
    return static_cast<int64_t>(available ? v.f_bavail : v.f_blocks) * static_cast<int64_t>(v.f_frsize);
  };
  // Other processes may write meanwhile; the answer lies between the two readings.
  EXPECT_GE(free, std::min(bytes(before, true), bytes(after, true)));
  EXPECT_LE(free, std::max(bytes(before, true), bytes(after, true)));
  EXPECT_EQ(size, bytes(before, false));
  EXPECT_GT(size, 0);
  // Drive 0 means the current drive, which is C: here.
  EXPECT_EQ(DiskSize(0), DiskSize('C'));
  EXPECT_EQ(DiskSize(3), DiskSize('C'));  // 3 = C:, as DOS counts
  EXPECT_EQ(DiskFree('Q'), -1);
  EXPECT_EQ(DiskSize('Q'), -1);
}

// A directory below C: can lie on another file system, so its free space may differ a lot from
// that of the drive. The test mounts a 64 KB file system inside the tree to tell the two apart,
// and is skipped where mounting is not possible.
TEST_F(DosTree, DirectoryFreeAsksTheFileSystemOfTheDirectory) {
  testing::SmallMount usb(c + "/usb", 64 * 1024);
  if (!usb.Mounted()) GTEST_SKIP() << usb.Why();
  MakeHostDir("usb/sub");
  struct statvfs vfs {};
  ASSERT_EQ(statvfs((c + "/usb").c_str(), &vfs), 0);
  const int64_t small = static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
  ASSERT_LE(small, 64 * 1024);
  // Without this difference the checks below could not tell DirectoryFree from DiskFree.
  ASSERT_GT(DiskFree('C'), small);
  // A new file, an existing directory below the mount, a missing one (its parent counts).
  for (const char* path : {"C:\\USB\\NEU.DBF", "C:\\USB\\SUB\\NEU.DBF", "C:\\USB\\FEHLT\\X.DBF"})
    EXPECT_EQ(DirectoryFree(path), small) << path;
  EXPECT_GT(DirectoryFree("C:\\NEU.DBF"), small);
  EXPECT_EQ(DirectoryFree("Q:\\NEU.DBF"), -1);
}

// ResolvePath gives a new name in capitals a lower-case host name. This variant keeps the capitals
// as they were passed.
TEST_F(DosTree, RenameAsNamedKeepsTheCaseOfANewName) {
  WriteHost("a.tmp", "a");
  WriteHost("b.tmp", "b");
  WriteHost("old.~db", "old");
  ASSERT_EQ(RenameFileAsNamed("C:\\A.TMP", "C:\\KUNDEN.~DB"), kOk);
  EXPECT_EQ(ReadHost("KUNDEN.~DB"), "a");
  // An existing target keeps its own name.
  ASSERT_EQ(RenameFileAsNamed("C:\\B.TMP", "C:\\OLD.~DB"), kOk);
  EXPECT_EQ(ReadHost("old.~db"), "b");
  EXPECT_FALSE(HostExists("OLD.~DB"));
}

// A name that differs in case only is the file itself: the rename gives it that spelling.
TEST_F(DosTree, RenameToAnotherCaseTakesThatSpelling) {
  WriteHost("brief.txt", "b");
  // The capitals stay, although a new file created under this name would be lower case on the
  // host.
  ASSERT_EQ(RenameFile("C:\\brief.txt", "C:\\BRIEF.TXT"), kOk);
  EXPECT_EQ(ReadHost("BRIEF.TXT"), "b");
  EXPECT_FALSE(HostExists("brief.txt"));
  ASSERT_EQ(RenameFile("C:\\BRIEF.TXT", "C:\\Brief.txt"), kOk);
  EXPECT_EQ(ReadHost("Brief.txt"), "b");
}

TEST_F(DosTree, TempFileInTheTemporaryDirectory) {
  MakeHostDir("tmp");
  setenv("TMPDIR", (c + "/tmp").c_str(), 1);
  // With number 0 the call chooses a number itself and creates the file, which reserves the name.
  // That is why the second call below has to return a different one.
  std::string name = GetTempFileName(0, "QUI", 0);
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(name.starts_with("C:\\tmp\\~QUI")) << name;
  EXPECT_TRUE(name.ends_with(".TMP")) << name;
  EXPECT_TRUE(FileExists(name));
  // On the host the new name is lower case.
  std::string upper = name.substr(name.rfind('\\') + 1);
  std::string lower = upper;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  EXPECT_TRUE(HostExists("tmp/" + lower));
  EXPECT_FALSE(HostExists("tmp/" + upper));

  std::string second = GetTempFileName(0, "QUI", 0);
  EXPECT_NE(second, name);
  EXPECT_TRUE(FileExists(second));
}

// A temporary directory outside the mapped drives has no DOS path, so the name is made in the
// current directory instead. The prefix may be shorter than three letters.
TEST_F(DosTree, TempFileFallsBackToTheCurrentDirectory) {
  setenv("TMPDIR", "/proc", 1);  // on no drive
  MakeHostDir("work");
  ASSERT_EQ(ChangeDir("C:\\WORK"), kOk);
  std::string name = GetTempFileName(0, "X", 0);
  EXPECT_TRUE(name.starts_with("C:\\work\\~X")) << name;
  EXPECT_TRUE(FileExists(name));
}

// A number from the caller is used as it is and no file appears. The prefix is cut to three
// letters and the number is padded to four hex digits: "ABCD" and 0x1F give ~ABC001F.
TEST_F(DosTree, TempNameWithOwnNumberIsNotCreated) {
  std::string name = GetTempFileName('D', "ABCD", 0x1F);
  EXPECT_EQ(name, "D:\\~ABC001F.TMP");
  EXPECT_FALSE(Exists(name));
  EXPECT_EQ(GetTempFileName('Q', "A", 0), "");
}

TEST_F(DosTree, TempFileBesideATable) {
  MakeHostDir("data");
  std::string first = CreateTempFileIn("C:\\DATA", "DBF");
  // The directory may be given with or without the closing backslash.
  std::string second = CreateTempFileIn("C:\\DATA\\", "DBF");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.starts_with("C:\\DATA\\~DBF")) << first;
  EXPECT_TRUE(FileExists(first));
  EXPECT_TRUE(FileExists(second));
  EXPECT_EQ(CreateTempFileIn("C:\\NODIR", "DBF"), "");
  // The fault strikes one create. An empty result therefore shows that the call gives up after
  // such an error and does not go on to another number, which would have succeeded.
  testing::InjectFault(testing::FaultOp::Create, "", kWriteError);
  EXPECT_EQ(CreateTempFileIn("C:\\DATA", "DBF"), "");
}

}  // namespace
}  // namespace dos
