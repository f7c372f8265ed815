#pragma once

#include <QPixmap>
#include <QString>

// The pictures of the look, drawn rather than shipped so they stay sharp at any size.
namespace gui::detail {

enum class Glyph { None, Check, Cross, Question, Stop, Exclamation, Information, Ask };

QPixmap GlyphPixmap(Glyph glyph, int size);

/// The glyph a push button carries for its id (IDOK, IDCANCEL, IDYES, IDNO, IDHELP), or None.
Glyph GlyphForButtonId(int id);
/// The glyph a push button carries for its text ("O&k", "&Abbruch", "Ja", "Nein", "&Hilfe").
Glyph GlyphForButtonText(const QString& text);

}  // namespace gui::detail
