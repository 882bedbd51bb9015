#pragma once
// The demo's texts in the language it shows: its own menus, tool bar and status words in German
// or English, and the library's text table switched with them.

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <vector>

class QAction;
class QMenu;
class QObject;
class QToolBar;

namespace demo {

/// A text of the demo's own, in German and in English (UTF-8).
struct DemoText {
    const char* german;
    const char* english;

    QString In(bool AEnglish) const;
};

/// The print commands of the File menu.
enum class PrintCommand { Preview, PageSetup, PrintToPdf };

/// A print command's menu caption.
DemoText PrintCommandCaption(PrintCommand ACommand);
/// A print command's menu caption in German or English.
QString PrintCommandText(PrintCommand ACommand, bool AEnglish);

/// Switches the library's text table to English or German, with better English where the
/// table's own reads like a program's name for a thing.
void UseLibraryTexts(bool AEnglish);

/// The captions of the demo's menus, actions and tool bars: each one named once (its object
/// name, the same in both languages, is how tests and scripts find it) and shown in the
/// language chosen last.
class Captions {
public:
    void Name(QAction* AAction, const char* AObjectName, DemoText AText);
    void Name(QMenu* AMenu, const char* AObjectName, DemoText AText);
    void Name(QToolBar* AToolBar, const char* AObjectName, DemoText AText);
    /// Every named object shows its text in that language.
    void Show(bool AEnglish);

private:
    struct Named {
        QPointer<QObject> object;
        DemoText text;
    };
    void Add(QObject* AObject, const char* AObjectName, DemoText AText);
    static void ShowText(QObject* AObject, const QString& AText);
    std::vector<Named> m_named;
    bool m_english = false;
};

} // namespace demo
