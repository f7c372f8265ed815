#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/system/Resources.h"

// The Qt widgets behind the controls of dialog templates. Each reports its notifications
// (control id + notification code) through one callback that the dialog installs.
namespace gui::detail {

enum class ControlKind {
  Shade,
  Static,
  Icon,
  PushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  Edit,
  MultiLineEdit,
  ListBox,
  ComboBox,
};

using NotifyFn = std::function<void(int id, int code)>;

/// ANSI texts of the programs to Qt and back.
QString FromAnsi(const std::string& ansi);
std::string ToAnsi(const QString& text);

/// The kind of control a template entry makes.
ControlKind KindOf(const sys::DialogControl& control);

/// The text shown for a "&"-marked label, and the mnemonic letter (0 when there is none).
QChar MnemonicOf(const QString& text);

/// Recessed panels, dip lines and bumps.
class ShadeControl : public QWidget {
 public:
  ShadeControl(QWidget* parent, uint32_t style, const QString& text);
  void SetText(const QString& text);
  QString Text() const { return text; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  uint32_t kind;
  QString text;
};

/// Static text (word-wrapped unless told otherwise) or an icon from the resource registry.
class StaticControl : public QWidget {
 public:
  StaticControl(QWidget* parent, uint32_t style, const QString& text);
  void SetText(const QString& text);
  QString Text() const { return text; }
  void SetPixmap(const QPixmap& pixmap);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  uint32_t style;
  QString text;
  QPixmap pixmap;
};

/// Push buttons (with a glyph or bitmap faces), check boxes, radio buttons and group boxes.
class ButtonControl : public QAbstractButton {
 public:
  ButtonControl(QWidget* parent, int id, ControlKind kind, uint32_t style, const QString& text);
  ControlKind Kind() const { return kind; }
  bool IsAuto() const { return automatic; }
  bool IsDefault() const { return isDefault; }
  void SetDefault(bool on);
  void SetText(const QString& text);
  QString Text() const { return label; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void PaintPush(QPainter& painter);
  void PaintIndicator(QPainter& painter);
  void PaintGroupBox(QPainter& painter);
  bool PaintFace(QPainter& painter);

  int id;
  ControlKind kind;
  uint32_t style;
  bool automatic;
  bool isDefault;
  QString label;
};

/// A single-line edit. Without automatic horizontal scrolling it refuses text wider than
/// its field, as the old edit control did.
// Gives a read-only field the look of a disabled one; it can still be scrolled and copied from.
void ShowReadOnlyAsDisabled(QWidget* edit);

class EditControl : public QLineEdit {
 public:
  EditControl(QWidget* parent, uint32_t style);
  bool FitsWidth(const QString& text) const;
  bool AutoScroll() const { return autoScroll; }

 private:
  bool autoScroll;
};

class MultiLineEditControl : public QPlainTextEdit {
 public:
  MultiLineEditControl(QWidget* parent, uint32_t style);
  int limit = 0;
};

/// A list box; a sorted one inserts case-insensitively in ANSI order.
class ListBoxControl : public QListWidget {
 public:
  ListBoxControl(QWidget* parent, int id, uint32_t style, NotifyFn notify);
  int AddString(const QString& text);
  int InsertString(int index, const QString& text);
  void SetCurSel(int index);
  int CurSel() const;
  bool Sorted() const { return sorted; }
  /// The text of a row as it was put in (what is shown may differ, see Shown).
  QString Text(int row) const;
  /// The text as a row shows it: control characters as '?'.
  static QString Shown(const QString& text);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int id;
  bool sorted;
  bool notifies;
  bool quiet = false;
  NotifyFn notify;

  int TextRoom() const;
  void FitShortName(QListWidgetItem* entry) const;
};

class ComboBoxControl : public QComboBox {
 public:
  ComboBoxControl(QWidget* parent, int id, uint32_t style, NotifyFn notify);
  int AddString(const QString& text);
  int InsertString(int index, const QString& text);
  void SetCurSel(int index);
  int CurSel() const { return currentIndex(); }
  bool DropDownList() const { return !isEditable(); }

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int id;
  bool sorted;
  bool quiet = false;
  NotifyFn notify;
};

/// An XPM resource as a pixmap (null when missing).
QPixmap IconPixmap(int resourceId);
QPixmap BitmapPixmap(int resourceId);

}  // namespace gui::detail
