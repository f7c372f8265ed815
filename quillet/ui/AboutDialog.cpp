/*
 * Fills the About dialog with the active table's file name and a sentence on its code page, built
 * from a text resource.
 */
#include "quillet/ui/AboutDialog.h"

#include <cstdio>

#include "platform/dos/DosPath.h"
#include "platform/system/Resources.h"
#include "quillet/resources/QuilletIds.h"

namespace quillet {
namespace {

const char* PageName(sys::TextPage page) {
  switch (page) {
    case sys::TextPage::Cp850: return "850";
    case sys::TextPage::Cp437: return "437";
    case sys::TextPage::Cp852: return "852";
    case sys::TextPage::Cp1250: return "Windows-1250";
    case sys::TextPage::Cp1252: return "Windows-1252";
    case sys::TextPage::Latin1: return "ISO-8859-1";
    case sys::TextPage::Utf8: return "UTF-8";
  }
  // Reached only by a value outside the cases above.
  return "";
}

}  // namespace

std::string CodePageInfo(const TableFile& table) {
  // Stays in force unless the page came from a .cpg file or the header.
  int format = IDS_PAGE_GUESSED;
  if (table.TextPageSource() == PageSource::Cpg) format = IDS_PAGE_FROM_CPG;
  if (table.TextPageSource() == PageSource::LanguageDriver) format = IDS_PAGE_FROM_HEADER;
  const std::string text = sys::LoadString(format);
  const std::string name = PageName(table.TextPage());
  const size_t at = text.find("%s");
  // The + 2 skips "%s" itself: with Cp1252, "Codepage %s (erkannt)" is cut at 9 and becomes
  // "Codepage Windows-1252 (erkannt)".
  return at == std::string::npos ? text : text.substr(0, at) + name + text.substr(at + 2);
}

AboutDialog::AboutDialog(gui::Window* parent, const TableFile* table)
    : gui::Dialog(parent, IDD_ABOUT), Table(table) {}

void AboutDialog::SetupWindow() {
  gui::Dialog::SetupWindow();
  // Without a table both lines keep the empty text of the template.
  if (!Table) return;
  const dos::PathParts parts = dos::SplitPath(Table->FileName());
  SetDlgItemText(IDC_ABOUT_TABLE, parts.name + parts.ext);
  SetDlgItemText(IDC_ABOUT_CODEPAGE, CodePageInfo(*Table));
}

}  // namespace quillet
