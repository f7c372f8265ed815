#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/EngineTestSupport.h"
#include "quillet/engine/tests/PeerPrograms.h"

namespace quillet::testing {
namespace {

// A table another program wrote, changed through the engine and read back by the others.
struct PeerCase {
  const char* name;
  const char* maker;       // of tests/dbf_peer.py
  bool (*available)();     // the maker is installed
  const char* encoding;    // Python's name of the table's code page
  const char* calcCharset; // LibreOffice's
  // GDAL reads the text as intended: the table declares its page, or is UTF-8, which GDAL
  // takes for a table that declares nothing.
  bool gdalReads;
};
void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

bool HavePythonDbf() { return Succeeds(std::string(kPython) + " -c 'import dbf'"); }

class PeerTablesTest : public EngineTest, public ::testing::WithParamInterface<PeerCase> {
 protected:
  std::string Text(TableFile& table, int32_t record, int16_t field) {
    std::string text;
    EXPECT_TRUE(table.ReadRecord(record));
    EXPECT_TRUE(table.GetField(field, text));
    return text;
  }
};

TEST_P(PeerTablesTest, ReadWithItsUmlautsAndReadBackAfterChangeAppendDeleteAndPack) {
  const PeerCase& c = GetParam();
  if (!c.available()) GTEST_SKIP() << c.maker << " is not installed: its tables are not tried";
  host.backups = 0;
  bool made = false;
  const std::string output = Peer(std::string("make ") + c.maker + " '" + root + "'", &made);
  ASSERT_TRUE(made) << output;

  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Text(*table, 1, 0), "M\xFCller");
  EXPECT_EQ(Text(*table, 2, 0), "\xC4rger");

  const FieldDescriptor& name = *table->Field(0);
  const FieldDescriptor& amount = *table->Field(1);
  char number[300];
  std::snprintf(number, sizeof number, "%*.*f", int(amount.Length), int(amount.Decimals), 7.5);
  ASSERT_TRUE(table->ReadRecord(1));
  ASSERT_TRUE(table->PutField(name, "M\xFC\xDFig"));
  ASSERT_TRUE(table->AppendBlank());
  ASSERT_TRUE(table->PutField(name, "\xD6l"));
  ASSERT_TRUE(table->PutField(amount, number));
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->MarkDeleted());
  ASSERT_TRUE(table->Pack());
  table.reset();

  const std::string expected = "Müßig|12.5\nÖl|7.5\n";
  const std::string path = "'" + Host("t.dbf") + "'";
  if (HaveDbfread()) {
    EXPECT_EQ(Peer("dbfread " + path + " " + c.encoding), expected) << "dbfread";
  }
  if (HaveGdal() && c.gdalReads) {
    EXPECT_EQ(Peer("gdal " + path), expected) << "GDAL";
  }
  if (HaveSoffice()) {
    EXPECT_EQ(Peer("soffice " + path + " " + c.calcCharset + " '" + root + "'"), expected)
        << "LibreOffice";
  }
  if (std::string(c.maker) == "pydbf" && HaveDbfread()) {
    // The memo file is the table's, untouched: the live records keep their texts.
    EXPECT_EQ(Peer("dbfread-memo " + path + " " + c.encoding), "Stammkunde\nNone\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Makers, PeerTablesTest,
    ::testing::Values(PeerCase{"GdalDefault", "gdal", HaveGdal, "latin-1", "ANSI", true},
                      PeerCase{"GdalUtf8", "gdal-utf8", HaveGdal, "utf-8", "UTF8", true},
                      PeerCase{"LibreOfficeDefault", "soffice", HaveSoffice, "utf-8", "UTF8", true},
                      PeerCase{"LibreOfficeAnsi", "soffice-ansi", HaveSoffice, "cp1252", "ANSI", false},
                      PeerCase{"PythonDbfWithMemo", "pydbf", HavePythonDbf, "cp1252", "ANSI", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillet::testing
