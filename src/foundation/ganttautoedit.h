#pragma once
// An edit that completes what is typed from a list of candidates: the typed part keeps its
// case, the completed rest is selected, so typing on replaces it and Backspace takes it away.

#include "platform/controlevents.h"
#include "platform/object.h"
#include "platform/stringlist.h"
#include "vantrel_export.h"

#include <QtCore/QStringList>
#include <QtWidgets/QLineEdit>

namespace vantrel {

class VANTREL_EXPORT TGanttAutoEdit : public QLineEdit, public TObject {
    Q_OBJECT
    Q_PROPERTY(bool AutoComplete READ AutoComplete WRITE SetAutoComplete)
    Q_PROPERTY(int ListCount READ ListCount WRITE SetListCount)

public:
    explicit TGanttAutoEdit(QWidget* AOwner = nullptr);
    ~TGanttAutoEdit() override;

    /// The candidates, in the order they are matched.
    TStringList& Items() { return fItems; }
    const TStringList& Items() const { return fItems; }
    bool AutoComplete() const { return fAutoComplete; }
    void SetAutoComplete(bool Value) { fAutoComplete = Value; }
    /// How many matches are collected (the first one completes the text).
    int ListCount() const { return fListCount; }
    void SetListCount(int Value) { fListCount = Value; }

    /// The matches collected for the last completion (never shown).
    const QStringList& Matches() const { return fList; }
    /// The typed part of the text at the last completion.
    const QString& OldText() const { return fOldText; }

    /// The framework's KeyPress step; true when the key was consumed by the completion.
    bool KeyPress(QChar Key);
    /// The framework's KeyDown step; true when the key was consumed.
    bool KeyDown(TVirtualKey Key, TShiftState Shift);

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList fList;
    TStringList fItems;
    bool fAutoComplete = false;
    int fListCount = 5;
    QString fOldText;
};

} // namespace vantrel
