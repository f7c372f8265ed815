#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "quillet/engine/TableFile.h"
#include "quillet/engine/tests/EngineTestSupport.h"
#include "quillet/engine/tests/PeerPrograms.h"

namespace quillet::testing {
namespace {

// A table another program wrote, changed through the engine and read back by the others.
struct Maker {
  const char* name;
  const char* peer;        // of tests/dbf_peer.py, which also makes its table
  const char* encoding;    // Python's name of the table's code page
  const char* calcCharset; // LibreOffice's
  // GDAL reads the text as intended: the table declares its page, or is UTF-8, which GDAL
  // takes for a table that declares nothing.
  bool gdalReads;
};

const Maker kMakers[] = {
    {"GdalDefault", "gdal", "latin-1", "ANSI", true},
    {"GdalUtf8", "gdal-utf8", "utf-8", "UTF8", true},
    {"LibreOfficeDefault", "soffice", "utf-8", "UTF8", true},
    {"LibreOfficeAnsi", "soffice-ansi", "cp1252", "ANSI", false},
    {"PythonDbfWithMemo", "pydbf", "cp1252", "ANSI", true},
};

// The program a maker or reader runs, as dbf_peer.py probes it.
std::string ProgramOf(const std::string& peer) {
  if (peer.rfind("gdal", 0) == 0) return "gdal";
  if (peer.rfind("soffice", 0) == 0) return "soffice";
  return peer;
}

void PrintTo(const Maker& m, std::ostream* os) { *os << m.name; }

class PeerTablesTest : public EngineTest {
 protected:
  std::string Text(TableFile& table, int32_t record, int16_t field) {
    std::string text;
    EXPECT_TRUE(table.ReadRecord(record));
    EXPECT_TRUE(table.GetField(field, text));
    return text;
  }

  // The maker's table, read with its umlauts, then changed: the first name, a new record, the
  // second deleted and packed away. Leaves t.dbf for the readers.
  void MakeReadAndChange(const Maker& maker) {
    host.backups = 0;
    bool made = false;
    const std::string output = Peer(std::string("make ") + maker.peer + " '" + root + "'", &made);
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
  }
};

#define SKIP_UNLESS_USABLE(peer)                                                      \
  do {                                                                                \
    const std::string program = ProgramOf(peer);                                      \
    if (const std::string& why = PeerUnusable(program); !why.empty())                 \
      GTEST_SKIP() << program << " cannot take part: " << why;                        \
  } while (false)

class MadeByPeerTest : public PeerTablesTest, public ::testing::WithParamInterface<Maker> {};

TEST_P(MadeByPeerTest, ReadWithItsUmlautsChangedAppendedDeletedAndPacked) {
  SKIP_UNLESS_USABLE(GetParam().peer);
  MakeReadAndChange(GetParam());
  if (HasFatalFailure()) return;
  std::unique_ptr<TableFile> table = TableFile::Open(Dos("T.DBF"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(Text(*table, 1, 0).substr(0, 5), "M\xFC\xDFig");
  EXPECT_EQ(Text(*table, 2, 0).substr(0, 2), "\xD6l");
}

INSTANTIATE_TEST_SUITE_P(Makers, MadeByPeerTest, ::testing::ValuesIn(kMakers),
                         [](const auto& info) { return std::string(info.param.name); });

// One maker's changed table as one reader reads it.
struct ReadBack {
  Maker maker;
  const char* reader;  // dbfread, gdal or soffice
};
void PrintTo(const ReadBack& r, std::ostream* os) { *os << r.maker.name << " read by " << r.reader; }

std::vector<ReadBack> ReadBacks() {
  std::vector<ReadBack> rows;
  for (const Maker& maker : kMakers) {
    for (const char* reader : {"dbfread", "gdal", "soffice"}) {
      if (std::string(reader) == "gdal" && !maker.gdalReads) continue;
      rows.push_back({maker, reader});
    }
  }
  return rows;
}

class ReadBackByPeerTest : public PeerTablesTest, public ::testing::WithParamInterface<ReadBack> {};

TEST_P(ReadBackByPeerTest, TheChangedTableReadsAsChanged) {
  const ReadBack& c = GetParam();
  SKIP_UNLESS_USABLE(c.maker.peer);
  SKIP_UNLESS_USABLE(c.reader);
  MakeReadAndChange(c.maker);
  if (HasFatalFailure()) return;

  const std::string expected = "Müßig|12.5\nÖl|7.5\n";
  const std::string path = "'" + Host("t.dbf") + "'";
  const std::string reader = c.reader;
  if (reader == "dbfread") {
    EXPECT_EQ(Peer("dbfread " + path + " " + c.maker.encoding), expected);
    if (std::string(c.maker.peer) == "pydbf") {
      // The memo file is the table's, untouched: the live records keep their texts.
      EXPECT_EQ(Peer("dbfread-memo " + path + " " + c.maker.encoding), "Stammkunde\nNone\n");
    }
  } else if (reader == "gdal") {
    EXPECT_EQ(Peer("gdal " + path), expected);
  } else {
    EXPECT_EQ(Peer("soffice " + path + " " + c.maker.calcCharset + " '" + root + "'"), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadBackByPeerTest, ::testing::ValuesIn(ReadBacks()),
                         [](const auto& info) {
                           return std::string(info.param.maker.name) + "_" + info.param.reader;
                         });

}  // namespace
}  // namespace quillet::testing
