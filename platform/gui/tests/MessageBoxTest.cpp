/*
 * Opens real message boxes, answers them from inside their own event loop and compares the answer,
 * title, icon, button texts and width with what is expected. The call that shows a box blocks
 * until the box closes, so each test queues a zero timer first. The timer fires while the box is
 * up, finds it as the active modal widget, notes what it shows and then presses a key or clicks.
 * The notes are checked after the call has come back.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/gui/Application.h"
#include "platform/gui/ApplicationImpl.h"

namespace {

using namespace gui;

// What the person does once the box is up.
enum class Act { Escape, Enter, ClickNein };

struct Seen {
  QString title;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

int ShowAndAct(Application& app, unsigned style, const std::string* caption, Act act, Seen& seen) {
  // The lambda writes to seen by reference, which holds because the call below does not return
  // before the box is answered.
  QTimer::singleShot(0, [&seen, act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen.title = box->windowTitle();
    seen.icon = box->icon();
    for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
    if (act == Act::ClickNein) {
      // text() keeps the ampersand that marks the shortcut letter, so the comparison has to
      // contain it.
      for (QAbstractButton* b : box->buttons())
        if (b->text() == "&Nein") b->click();
      return;
    }
    QKeyEvent key(QEvent::KeyPress, act == Act::Escape ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &key);
  });
  return app.MessageBox(nullptr, "Text", caption, style);
}

struct Case {
  unsigned style;
  Act act;
  int answer;
};

class MessageBoxAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(MessageBoxAnswers, AnswerOfTheBox) {
  Application app("Test");
  Seen seen;
  const std::string caption = "Achtung!";
  EXPECT_EQ(ShowAndAct(app, GetParam().style, &caption, GetParam().act, seen), GetParam().answer);
  EXPECT_EQ(seen.title, QString("Achtung!"));
}

// Escape gives IDCANCEL where the box has a Cancel button, but IDOK where OK is the only one.
// Enter in the three-button box takes Yes.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxAnswers,
    ::testing::Values(Case{MB_YESNOCANCEL | MB_ICONSTOP, Act::Escape, IDCANCEL},
                      Case{MB_YESNOCANCEL | MB_ICONSTOP, Act::Enter, IDYES},
                      Case{MB_YESNOCANCEL, Act::ClickNein, IDNO},
                      Case{MB_YESNO, Act::ClickNein, IDNO},
                      Case{MB_OK | MB_ICONEXCLAMATION, Act::Escape, IDOK},
                      Case{MB_OKCANCEL, Act::Escape, IDCANCEL}));

TEST(MessageBox, GermanButtonsIconsAndTheDefaultCaption) {
  Application app("Test");
  Seen seen;
  // A null caption is passed here, so the title has to come from the default, Fehler.
  ShowAndAct(app, MB_YESNOCANCEL | MB_ICONSTOP, nullptr, Act::Escape, seen);
  EXPECT_EQ(seen.buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.title, QString("Fehler"));

  Seen ok;
  ShowAndAct(app, MB_OK | MB_ICONEXCLAMATION, nullptr, Act::Enter, ok);
  EXPECT_EQ(ok.buttons, QStringList{"OK"});
  EXPECT_EQ(ok.icon, QMessageBox::Warning);
}

}  // namespace

namespace {

// However short the text, a box is as wide as its caption needs, so no title bar cuts it.
TEST(MessageBoxLook, IsAtLeastAsWideAsItsCaptionAndItsText) {
  Application app("Test");
  const struct {
    const char* caption;
    const char* text;
  } cases[] = {
      {"Fehler bei Programmausf\xFChrung!", "Datei nicht gefunden!"},
      {"Fehler!", "c:\\home\\anna\\daten\\kunden\\archiv konnte nicht gestartet werden!"},
      {"Achtung!", "x"},
  };
  for (const auto& c : cases) {
    const std::string caption = c.caption;
    int width = 0, needed = 0, textWidth = 0, labelWidth = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      width = box->width();
      // Measured from the title the box really carries, after the caption's bytes have become a
      // QString.
      needed = detail::CaptionWidth(box->windowTitle());
      // A message box can hold other labels, such as the one for its icon, so only the label with
      // the box's own text is measured. A label narrower than the text's advance would cut or wrap
      // it.
      for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text() == box->text()) {
          textWidth = label->fontMetrics().horizontalAdvance(label->text());
          labelWidth = label->width();
        }
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(box, &key);
    });
    EXPECT_EQ(app.MessageBox(nullptr, c.text, &caption, MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_GE(width, needed) << c.caption;
    EXPECT_GE(labelWidth, textWidth) << c.text;
  }
}

}  // namespace
