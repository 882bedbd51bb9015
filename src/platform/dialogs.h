#pragma once
// Modal message boxes. Every message box of the library runs through here, so that a host or a
// test can answer them in place of a person (a test never blocks on a dialog).

#include "platform/color.h"
#include "platform/enumset.h"
#include "platform/font.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QDialog;

namespace vantrel {

/// The kind of a message box: its icon and title.
enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

/// A button a message box can offer.
enum TMsgDlgBtn : std::uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = EnumSet<TMsgDlgBtn>;

/// The answer of a modal dialog, with the framework's values.
enum TModalResult : std::int32_t {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrTryAgain = 10,
    mrContinue = 11,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14
};

/// One message box as it was asked for.
struct TMessageRequest {
    QString Text;
    TMsgDlgType DlgType = mtInformation;
    TMsgDlgButtons Buttons;
};

/// Answers a message box in place of a person.
using TMessageAnswerer = std::function<TModalResult(const TMessageRequest&)>;

/// Asks the question with the buttons given and waits for the answer. Yes is the default button;
/// Escape and closing the box answer Cancel.
VANTREL_EXPORT TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
/// Shows a line of information with an OK button and waits until it is closed.
VANTREL_EXPORT void ShowMessage(const QString& Msg);

/// Replaces the person answering the message boxes; an empty function shows them again.
/// Returns the previous answerer.
VANTREL_EXPORT TMessageAnswerer SetMessageAnswerer(TMessageAnswerer AAnswerer);

/// Answers the message boxes from a script for its lifetime, in order, and records every box
/// asked for. A box beyond the script is answered Cancel. The previous answerer returns after it.
class VANTREL_EXPORT TScriptedMessages {
public:
    explicit TScriptedMessages(std::vector<TModalResult> AAnswers = {});
    ~TScriptedMessages();
    TScriptedMessages(const TScriptedMessages&) = delete;
    TScriptedMessages& operator=(const TScriptedMessages&) = delete;

    /// Appends answers to the script.
    void Add(TModalResult AAnswer) { m_answers.push_back(AAnswer); }
    /// The boxes asked for so far, in order.
    const std::vector<TMessageRequest>& Requests() const { return m_requests; }

private:
    std::deque<TModalResult> m_answers;
    std::vector<TMessageRequest> m_requests;
    TMessageAnswerer m_previous;
};

/// Runs a modal form in place of a person: fills it as the person would and returns the answer.
using TModalFormRunner = std::function<TModalResult(QDialog& AForm)>;

/// Shows a form of the library modally and returns how it was closed (mrOk for accepted, mrCancel
/// otherwise, or the result the form set).
VANTREL_EXPORT TModalResult ShowModalForm(QDialog& AForm);
/// Replaces the person answering the modal forms; an empty function shows them again.
/// Returns the previous runner.
VANTREL_EXPORT TModalFormRunner SetModalFormRunner(TModalFormRunner ARunner);

/// Runs the modal forms through a function for its lifetime; the previous runner returns after it.
class VANTREL_EXPORT TScriptedModalForms {
public:
    explicit TScriptedModalForms(TModalFormRunner ARunner) : m_previous(SetModalFormRunner(std::move(ARunner))) {}
    ~TScriptedModalForms() { SetModalFormRunner(std::move(m_previous)); }
    TScriptedModalForms(const TScriptedModalForms&) = delete;
    TScriptedModalForms& operator=(const TScriptedModalForms&) = delete;

private:
    TModalFormRunner m_previous;
};

// ---------------------------------------------------------------------------------------------
// Save-file chooser

/// One save-file chooser as it was asked for.
struct TSaveFileRequest {
    QString Title;
    /// The name offered at the start; may hold a folder.
    QString FileName;
    /// The framework's filter: pairs of description and patterns, all separated by '|'
    /// ("PDF (*.pdf)|*.pdf"); several patterns of one pair are separated by ';'.
    QString Filter;
    /// Appended with a dot to a chosen name that has no extension.
    QString DefaultExt;
};

/// Chooses the file in place of a person; an empty name answers Cancel.
using TSaveFileAnswerer = std::function<QString(const TSaveFileRequest&)>;

/// Asks for the name of a file to write (an existing file is only chosen after the person agreed
/// to replace it). True with the name in AFileName; false, AFileName unchanged, when cancelled.
/// AFileName is offered at the start.
VANTREL_EXPORT bool PromptForSaveFileName(QString& AFileName, const QString& ATitle, const QString& AFilter,
                                          const QString& ADefaultExt);
/// Replaces the person choosing files to write; an empty function shows the chooser again.
/// Returns the previous answerer.
VANTREL_EXPORT TSaveFileAnswerer SetSaveFileAnswerer(TSaveFileAnswerer AAnswerer);

/// Answers the save-file choosers from a script of names for its lifetime, in order, and records
/// every chooser asked for. A chooser beyond the script, or an empty name, is cancelled. The
/// previous answerer returns after it.
class VANTREL_EXPORT TScriptedSaveFiles {
public:
    explicit TScriptedSaveFiles(std::vector<QString> AFileNames = {});
    ~TScriptedSaveFiles();
    TScriptedSaveFiles(const TScriptedSaveFiles&) = delete;
    TScriptedSaveFiles& operator=(const TScriptedSaveFiles&) = delete;

    /// Appends an answer to the script (empty: Cancel).
    void Add(const QString& AFileName) { m_answers.push_back(AFileName); }
    /// The choosers asked for so far, in order.
    const std::vector<TSaveFileRequest>& Requests() const { return m_requests; }

private:
    std::deque<QString> m_answers;
    std::vector<TSaveFileRequest> m_requests;
    TSaveFileAnswerer m_previous;
};

// ---------------------------------------------------------------------------------------------
// Open-file chooser

/// One open-file chooser as it was asked for.
struct TOpenFileRequest {
    QString Title;
    /// The framework's filter, as for the save-file chooser.
    QString Filter;
    /// The extension a typed name without one gets; may be given as patterns ("*.bmp;*.png"),
    /// of which the first counts.
    QString DefaultExt;
};

/// Chooses the file in place of a person; an empty name answers Cancel.
using TOpenFileAnswerer = std::function<QString(const TOpenFileRequest&)>;

/// Asks for an existing file to read. True with its name in AFileName; false, AFileName
/// unchanged, when cancelled.
VANTREL_EXPORT bool PromptForOpenFileName(QString& AFileName, const QString& ATitle, const QString& AFilter,
                                          const QString& ADefaultExt);
/// Replaces the person choosing files to read; an empty function shows the chooser again.
/// Returns the previous answerer.
VANTREL_EXPORT TOpenFileAnswerer SetOpenFileAnswerer(TOpenFileAnswerer AAnswerer);

/// Answers the open-file choosers from a script of names for its lifetime, in order, and records
/// every chooser asked for. A chooser beyond the script, or an empty name, is cancelled. The
/// previous answerer returns after it.
class VANTREL_EXPORT TScriptedOpenFiles {
public:
    explicit TScriptedOpenFiles(std::vector<QString> AFileNames = {});
    ~TScriptedOpenFiles();
    TScriptedOpenFiles(const TScriptedOpenFiles&) = delete;
    TScriptedOpenFiles& operator=(const TScriptedOpenFiles&) = delete;

    /// Appends an answer to the script (empty: Cancel).
    void Add(const QString& AFileName) { m_answers.push_back(AFileName); }
    /// The choosers asked for so far, in order.
    const std::vector<TOpenFileRequest>& Requests() const { return m_requests; }

private:
    std::deque<QString> m_answers;
    std::vector<TOpenFileRequest> m_requests;
    TOpenFileAnswerer m_previous;
};

/// The framework's filter ("Bilder (*.bmp;*.png)|*.bmp;*.png|Alle|*") as the name filters of
/// Qt's file dialog ("Bilder (*.bmp *.png)", "Alle (*)"): the patterns of each pair, separated by
/// blanks, replace whatever the description shows in parentheses.
VANTREL_EXPORT QStringList QtNameFilters(const QString& AFilter);

// ---- choosers: font, colour, picture file to open, printer setup ----
// Each asks the person through a standard dialog, or the answerer a host or a test installed.

/// Lets the person choose a font preset with AFont; on OK AFont takes face, size and styles
/// (its colour stays). False on Cancel, with AFont unchanged.
VANTREL_EXPORT bool ChooseFont(TFont& AFont);
/// Lets the person choose a colour preset with AColor; on OK AColor holds the choice.
VANTREL_EXPORT bool ChooseColor(TColor& AColor);
/// Lets the person choose a picture file (BMP, PNG, JPEG, SVG); on OK AFileName holds its path.
VANTREL_EXPORT bool ChooseOpenPicture(QString& AFileName);
/// Lets the person set up the process-wide printer (printer, paper, orientation); the choice is
/// made on the printer on OK, which returns true.
VANTREL_EXPORT bool ChoosePrinterSetup();

/// Answers the choosers in place of a person; an empty member shows that dialog.
struct TChooserAnswerers {
    std::function<bool(TFont&)> Font;
    std::function<bool(TColor&)> Color;
    std::function<bool(QString&)> OpenPicture;
    std::function<bool()> PrinterSetup;
};
/// Replaces the answerers of the choosers; returns the previous ones.
VANTREL_EXPORT TChooserAnswerers SetChooserAnswerers(TChooserAnswerers AAnswerers);

/// Answers every chooser from its own script for its lifetime, in order, and records what each
/// was preset with. std::nullopt, or a request beyond the script, is Cancel. The previous
/// answerers return after it.
class VANTREL_EXPORT TScriptedChoosers {
public:
    TScriptedChoosers();
    ~TScriptedChoosers();
    TScriptedChoosers(const TScriptedChoosers&) = delete;
    TScriptedChoosers& operator=(const TScriptedChoosers&) = delete;

    void AddFont(std::optional<TFont> AAnswer) { m_fonts.push_back(std::move(AAnswer)); }
    void AddColor(std::optional<TColor> AAnswer) { m_colors.push_back(AAnswer); }
    void AddPicture(std::optional<QString> AAnswer) { m_pictures.push_back(std::move(AAnswer)); }
    /// The printer setup answer: the action does to the printer what the person would, and its
    /// result says OK (true) or Cancel.
    void AddPrinterSetup(std::function<bool()> AAction) { m_printerSetups.push_back(std::move(AAction)); }

    const std::vector<TFont>& FontPresets() const { return m_fontPresets; }
    const std::vector<TColor>& ColorPresets() const { return m_colorPresets; }
    int PictureRequests() const { return m_pictureRequests; }
    int PrinterSetupRequests() const { return m_printerSetupRequests; }

private:
    std::deque<std::optional<TFont>> m_fonts;
    std::deque<std::optional<TColor>> m_colors;
    std::deque<std::optional<QString>> m_pictures;
    std::deque<std::function<bool()>> m_printerSetups;
    std::vector<TFont> m_fontPresets;
    std::vector<TColor> m_colorPresets;
    int m_pictureRequests = 0;
    int m_printerSetupRequests = 0;
    TChooserAnswerers m_previous;
};

} // namespace vantrel
