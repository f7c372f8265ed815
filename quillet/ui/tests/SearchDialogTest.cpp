/*
 * Drives the search dialog with a scripted answer that runs inside Execute, reads and sets the
 * controls and closes the dialog with OK or Cancel. The SearchSpec passed in fills the controls at
 * the start and receives the choices when OK is accepted. In between, the type of the chosen field
 * decides which comparisons are open, and OK checks the typed value against that type. The tests
 * therefore look at controls inside the answer and at the spec after Run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/Input.h"
#include "quillet/engine/FieldList.h"
#include "quillet/resources/QuilletIds.h"
#include "quillet/ui/RecordMatch.h"
#include "quillet/ui/SearchDialog.h"
#include "quillet/ui/tests/CommandTestSupport.h"

namespace quillet::test {
namespace {

// The radio buttons run from greater to contains in the order of the comparison codes, so a code
// is the control id minus kFirstComparison. Loops over the buttons need the ids to stay without a
// gap.
constexpr int kFirstComparison = IDC_SEARCH_GREATER;
constexpr int kGreaterEqual = 103, kEqual = 104, kLessEqual = 105, kLess = 106, kNotEqual = 107;
constexpr int kContains = IDC_SEARCH_CONTAINS;

FieldList Fields(const std::vector<std::pair<const char*, char>>& list) {
  FieldList fields;
  for (const auto& [name, type] : list) {
    FieldDescriptor f;
    f.Name = name;
    f.FieldType = type;
    f.Length = type == 'L' ? 1 : 8;
    fields.Add(f);
  }
  return fields;
}

// Returns the id of the first checked button, or 0 when none is checked.
int CheckedComparison(const gui::Dialog& d) {
  for (int id = kFirstComparison; id <= kContains; ++id)
    if (d.IsDlgButtonChecked(id)) return id;
  return 0;
}

class SearchDialogTest : public BrowserTest {
 protected:
  /// Runs the dialog over `fields` and `spec` with the answer; returns its end value.
  /// A message box expected while the dialog runs is named in `message`.
  int Run(const FieldList& fields, SearchSpec& spec, std::function<void(gui::Dialog&)> answer,
          const char* message = nullptr) {
    // Both expectations are registered before Execute, because the dialog is modal and they are
    // met while it runs. The answer has to end the dialog itself.
    user->ExpectDialog([answer](gui::Window& w) { answer(AsDialog(w)); });
    if (message) user->ExpectMessageBox(message, gui::IDOK);
    SearchDialog dialog(frame, fields, spec);
    return dialog.Execute();
  }
};

// A fresh SearchSpec has FieldIndex -1, yet the list opens on entry 0, so a field is chosen from
// the start.
TEST_F(SearchDialogTest, ANewSearchStartsOnTheFirstField) {
  const FieldList fields = Fields({{"NAME", 'C'}, {"NR", 'N'}});
  SearchSpec spec;
  Run(fields, spec, [](gui::Dialog& d) {
    EXPECT_EQ(d.GetCount(IDC_SEARCH_FIELD), 2);
    EXPECT_EQ(d.GetString(IDC_SEARCH_FIELD, 1), "NR");
    EXPECT_EQ(d.GetCurSel(IDC_SEARCH_FIELD), 0);
    EXPECT_EQ(d.GetDlgItemText(IDC_SEARCH_TYPE), "Zeichenkette");
    EXPECT_EQ(CheckedComparison(d), IDC_SEARCH_GREATER);
    EXPECT_EQ(d.GetDlgItemText(IDC_SEARCH_VALUE), "");
    EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SEARCH_WHOLE_FILE));
    EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SEARCH_ASCENDING));
    EXPECT_FALSE(d.IsDlgButtonChecked(IDC_SEARCH_CASE));
    EXPECT_TRUE(d.IsDlgItemEnabled(IDC_SEARCH_CASE));
    Press(d, gui::IDCANCEL);
  });
}

// Each setting differs from what a new search shows, so a control that ignored the spec would be
// noticed.
TEST_F(SearchDialogTest, TheLastSearchIsShownAgain) {
  const FieldList fields = Fields({{"NAME", 'C'}, {"NR", 'N'}, {"ORT", 'C'}});
  SearchSpec spec;
  spec.FieldIndex = 2;
  spec.Comparison = CompareNotEqual;
  spec.Value = "K\xF6ln";
  spec.WholeFile = false;
  spec.Ascending = false;
  spec.CaseSensitive = true;
  Run(fields, spec, [](gui::Dialog& d) {
    EXPECT_EQ(d.GetCurSel(IDC_SEARCH_FIELD), 2);
    EXPECT_EQ(CheckedComparison(d), kNotEqual);
    EXPECT_EQ(d.GetDlgItemText(IDC_SEARCH_VALUE), "K\xF6ln");
    EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SEARCH_FROM_CURSOR));
    EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SEARCH_DESCENDING));
    EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SEARCH_CASE));
    // Typing stops at 255 characters.
    d.SetDlgItemText(IDC_SEARCH_VALUE, std::string(300, 'x'));
    EXPECT_EQ(d.GetDlgItemText(IDC_SEARCH_VALUE).size(), 255u);
    Press(d, gui::IDCANCEL);
  });
  EXPECT_EQ(spec.Value, "K\xF6ln") << "Cancel changes nothing";
}

// No choice here equals its default, so one that OK failed to write back would show up in the
// spec.
TEST_F(SearchDialogTest, OkWritesEveryChoice) {
  const FieldList fields = Fields({{"NAME", 'C'}, {"ORT", 'C'}});
  SearchSpec spec;
  EXPECT_EQ(Run(fields, spec, [](gui::Dialog& d) {
              d.SetCurSel(IDC_SEARCH_FIELD, 1);
              d.CheckRadioButton(kFirstComparison, kContains, kLessEqual);
              d.SetDlgItemText(IDC_SEARCH_VALUE, "bonn");
              d.CheckRadioButton(IDC_SEARCH_WHOLE_FILE, IDC_SEARCH_FROM_CURSOR,
                                 IDC_SEARCH_FROM_CURSOR);
              d.CheckRadioButton(IDC_SEARCH_ASCENDING, IDC_SEARCH_DESCENDING,
                                 IDC_SEARCH_DESCENDING);
              d.CheckDlgButton(IDC_SEARCH_CASE, gui::BST_CHECKED);
              Press(d, gui::IDOK);
            }),
            gui::IDOK);
  EXPECT_EQ(spec.FieldIndex, 1);
  EXPECT_EQ(spec.Comparison, CompareLessEqual);
  EXPECT_EQ(spec.Value, "bonn");
  EXPECT_FALSE(spec.WholeFile);
  EXPECT_FALSE(spec.Ascending);
  EXPECT_TRUE(spec.CaseSensitive);
}

// A change from a character field to one of the given type, with the checked button before and
// after as control ids.
struct AdjustCase {
  const char* name;
  char type;
  int checkedBefore;
  int checkedAfter;
  const char* typeName;
};

class TypeAdjustmentTest : public SearchDialogTest,
                           public ::testing::WithParamInterface<AdjustCase> {};

// The second field is chosen with the arrow key, as the user does; the combo box reports the
// change and the dialog fits itself to the new type.
TEST_P(TypeAdjustmentTest, FollowsTheChosenField) {
  const AdjustCase& c = GetParam();
  const FieldList fields = Fields({{"NAME", 'C'}, {"F", c.type}});
  SearchSpec spec;
  spec.Comparison = static_cast<int16_t>(c.checkedBefore - kFirstComparison);
  Run(fields, spec, [&c](gui::Dialog& d) {
    // A failed ASSERT in here leaves only the answer, not the test around it.
    ASSERT_EQ(CheckedComparison(d), c.checkedBefore);
    uitest::SendKey(d.GetItem(IDC_SEARCH_FIELD), sys::VK_DOWN);
    ASSERT_EQ(d.GetCurSel(IDC_SEARCH_FIELD), 1);
    EXPECT_EQ(d.GetDlgItemText(IDC_SEARCH_TYPE), c.typeName);
    EXPECT_EQ(CheckedComparison(d), c.checkedAfter);
    // Logical fields keep only equal and not equal. Contains and the case option need a character
    // field, so numbers, dates and memos lose both while the ordering comparisons stay open.
    const bool logical = c.type == 'L';
    for (int id : {kFirstComparison, kGreaterEqual, kLessEqual, kLess})
      EXPECT_EQ(d.IsDlgItemEnabled(id), !logical) << id;
    EXPECT_TRUE(d.IsDlgItemEnabled(kEqual));
    EXPECT_TRUE(d.IsDlgItemEnabled(kNotEqual));
    EXPECT_EQ(d.IsDlgItemEnabled(kContains), c.type == 'C');
    EXPECT_EQ(d.IsDlgItemEnabled(IDC_SEARCH_CASE), c.type == 'C');
    // Back on the character field everything is open again; the comparison stays.
    uitest::SendKey(d.GetItem(IDC_SEARCH_FIELD), sys::VK_UP);
    ASSERT_EQ(d.GetCurSel(IDC_SEARCH_FIELD), 0);
    for (int id = kFirstComparison; id <= kContains; ++id) EXPECT_TRUE(d.IsDlgItemEnabled(id));
    EXPECT_TRUE(d.IsDlgItemEnabled(IDC_SEARCH_CASE));
    // The adjustment is not undone: a contains that became equal on a logical field is still equal
    // back on NAME, although contains is open again.
    EXPECT_EQ(CheckedComparison(d), c.checkedAfter);
    Press(d, gui::IDCANCEL);
  });
}

// The rule behind the rows: a comparison that is still open for the new type is kept. Otherwise a
// logical field falls back to equal, and the other types, which lose only contains, fall back to
// greater. Type F has no name of its own in the dialog but follows the same rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeAdjustmentTest,
    ::testing::Values(AdjustCase{"LogicalGreaterBecomesEqual", 'L', kFirstComparison, kEqual, "Logisch"},
                      AdjustCase{"LogicalKeepsUnequal", 'L', kNotEqual, kNotEqual, "Logisch"},
                      AdjustCase{"LogicalContainsBecomesEqual", 'L', kContains, kEqual, "Logisch"},
                      AdjustCase{"LogicalLessBecomesEqual", 'L', kLess, kEqual, "Logisch"},
                      AdjustCase{"NumericContainsBecomesGreater", 'N', kContains, kFirstComparison,
                                 "Numerisch"},
                      AdjustCase{"NumericKeepsLess", 'N', kLess, kLess, "Numerisch"},
                      AdjustCase{"DateContainsBecomesGreater", 'D', kContains, kFirstComparison,
                                 "Datum"},
                      AdjustCase{"MemoKeepsGreaterEqual", 'M', kGreaterEqual, kGreaterEqual, "Memo"},
                      AdjustCase{"CharacterKeepsContains", 'C', kContains, kContains,
                                 "Zeichenkette"},
                      AdjustCase{"OtherTypeContainsBecomesGreater", 'F', kContains,
                                 kFirstComparison, "Unbekannt"}),
    [](const ::testing::TestParamInfo<AdjustCase>& info) { return std::string(info.param.name); });

// The stored text is compared only when the value is accepted.
struct ValueCase {
  const char* name;
  char type;
  const char* typed;
  bool accepted;
  const char* stored;
};

class ValueCheckTest : public SearchDialogTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueCheckTest, OkChecksTheValueAgainstTheFieldType) {
  const ValueCase& c = GetParam();
  const FieldList fields = Fields({{"F", c.type}});
  SearchSpec spec;
  // A marker that a refused OK has to leave in place, just as FieldIndex has to stay at -1.
  spec.Value = "before";
  const int result = Run(
      fields, spec,
      [&](gui::Dialog& d) {
        d.SetDlgItemText(IDC_SEARCH_VALUE, c.typed);
        Press(d, gui::IDOK);
        EXPECT_EQ(d.IsModalEnded(), c.accepted) << "a refused value keeps the dialog open";
        // After a refusal the dialog is still running, so the answer has to cancel it. That is why
        // Run gives IDCANCEL in those cases.
        if (!d.IsModalEnded()) Press(d, gui::IDCANCEL);
      },
      c.accepted ? nullptr : "Wert: Ung\xFCltige Eingabe!");
  if (c.accepted) {
    EXPECT_EQ(result, gui::IDOK);
    EXPECT_EQ(spec.Value, c.stored);
    EXPECT_EQ(spec.FieldIndex, 0);
    EXPECT_EQ(user->Beeps(), 0);
  } else {
    EXPECT_EQ(result, gui::IDCANCEL);
    EXPECT_EQ(spec.Value, "before");
    EXPECT_EQ(spec.FieldIndex, -1);
    // A refusal means one beep together with one box; an accepted value causes neither.
    EXPECT_EQ(user->Beeps(), 1);
    ASSERT_EQ(user->MessageBoxes().size(), 1u);
    EXPECT_EQ(user->MessageBoxes()[0].caption, std::optional<std::string>("Fehler!"));
    EXPECT_EQ(user->MessageBoxes()[0].style, gui::MB_ICONEXCLAMATION | gui::MB_OK);
  }
}

// Numbers have to be whole; leading blanks, a minus sign or a $ for hexadecimal are allowed. They
// are kept as typed, not converted, so "  12" keeps its two blanks, which count when the search
// compares text. A logical value is a single accepted letter and is stored in upper case: "j"
// becomes "J", while "ja" is refused. A character value may be empty, and a dotted date passes
// through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueCheckTest,
    ::testing::Values(ValueCase{"NumberDecimalRefused", 'N', "2.5", false, ""},
                      ValueCase{"NumberEmptyRefused", 'N', "", false, ""},
                      ValueCase{"NumberTrailingTextRefused", 'N', "12abc", false, ""},
                      ValueCase{"NumberKeptAsTyped", 'N', "  12", true, "  12"},
                      ValueCase{"NumberHex", 'N', "$1F", true, "$1F"},
                      ValueCase{"NumberNegative", 'N', "-3", true, "-3"},
                      ValueCase{"LogicalUpperCased", 'L', "j", true, "J"},
                      ValueCase{"LogicalY", 'L', "y", true, "Y"},
                      ValueCase{"LogicalF", 'L', "F", true, "F"},
                      ValueCase{"LogicalWordRefused", 'L', "ja", false, ""},
                      ValueCase{"LogicalOtherLetterRefused", 'L', "x", false, ""},
                      ValueCase{"LogicalEmptyRefused", 'L', "", false, ""},
                      ValueCase{"CharacterEmpty", 'C', "", true, ""},
                      ValueCase{"CharacterKeepsCase", 'C', "M\xFCller", true, "M\xFCller"},
                      ValueCase{"DateAnyText", 'D', "29.02.1996", true, "29.02.1996"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// With no field chosen there is no type to check the value against. OK then beeps, keeps the
// dialog open and leaves the spec without a field.
TEST_F(SearchDialogTest, OkWithoutAFieldBeeps) {
  const FieldList fields = Fields({{"NAME", 'C'}});
  SearchSpec spec;
  Run(fields, spec, [](gui::Dialog& d) {
    d.SetCurSel(IDC_SEARCH_FIELD, -1);
    Press(d, gui::IDOK);
    EXPECT_FALSE(d.IsModalEnded());
    Press(d, gui::IDCANCEL);
  });
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_EQ(spec.FieldIndex, -1);
}

}  // namespace
}  // namespace quillet::test
