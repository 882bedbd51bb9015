#pragma once
// The library's texts in the language the demo shows: the text table's own German or English,
// and English for the entries the table keeps in German only.

#include <QtCore/QString>

namespace demo {

/// The print commands of the File menu.
enum class PrintCommand { Preview, PageSetup, PrintToPdf };

/// A print command's menu caption in German or English.
QString PrintCommandText(PrintCommand ACommand, bool AEnglish);

/// Switches the text table to English or German, the entries without an English text of the
/// library's own included.
void UseLibraryTexts(bool AEnglish);

} // namespace demo
