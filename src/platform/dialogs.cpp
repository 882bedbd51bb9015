/*
 * Asks the user for something, be it a message button, a modal form's result, a file, a font, a
 * colour or a printer setup, and hands the answer back in framework terms. Each request first goes
 * to a replaceable process-wide function; only when that is empty does a Qt dialog open, and
 * without a widget application the request counts as cancelled. The scripted classes install such
 * functions in their constructors, answer from queues and put the previous functions back in their
 * destructors. Nested scripts therefore have to be destroyed in reverse order of creation.
 */
#include "platform/dialogs.h"

#include "platform/printer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <utility>

namespace vantrel {

namespace {

// Returns a reference to the one stored function, so that SetMessageAnswerer can replace it. An
// empty function means that real boxes are shown.
TMessageAnswerer& CurrentAnswerer()
{
    static TMessageAnswerer answerer;
    return answerer;
}

// Ties a framework button to its Qt button and to the result reported for it. ShowBox walks the
// table twice, once to add buttons and once to translate the pressed one, so the row order also
// decides which result wins when two rows share a Qt button.
struct ButtonMapping {
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Standard;
    TModalResult Result;
};

// In the order the framework lays the buttons out.
constexpr ButtonMapping kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::YesToAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrHelp},
    {mbClose, QMessageBox::Close, mrClose},
};

QString Title(TMsgDlgType ADlgType)
{
    // The framework's own captions; a host that installs translations for this context gets its
    // language.
    switch (ADlgType) {
    case mtWarning: return QCoreApplication::translate("vantrel::MessageDlg", "Warning");
    case mtError: return QCoreApplication::translate("vantrel::MessageDlg", "Error");
    case mtInformation: return QCoreApplication::translate("vantrel::MessageDlg", "Information");
    case mtConfirmation: return QCoreApplication::translate("vantrel::MessageDlg", "Confirm");
    case mtCustom: break;
    }
    // Custom messages have no caption of their own and carry the application's name.
    return QCoreApplication::applicationName();
}

QMessageBox::Icon IconOf(TMsgDlgType ADlgType)
{
    switch (ADlgType) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

TModalResult ShowBox(const TMessageRequest& ARequest)
{
    if (const TMessageAnswerer& answerer = CurrentAnswerer())
        return answerer(ARequest);
    // Without a widget application nobody could answer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return mrCancel;

    QMessageBox box(IconOf(ARequest.DlgType), Title(ARequest.DlgType), ARequest.Text);
    for (const ButtonMapping& mapping : kButtons) {
        if (!ARequest.Buttons.Contains(mapping.Button))
            continue;
        // mbAll and mbYesToAll share the one Qt button; the first of them keeps it.
        if (box.button(mapping.Standard))
            continue;
        box.addButton(mapping.Standard);
    }
    // A request whose set matches no row still needs a button to close the box with.
    if (box.buttons().isEmpty())
        box.addButton(QMessageBox::Ok);
    // Enter answers Yes where there is one. The cast holds because QMessageBox creates its
    // standard buttons as push buttons.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        box.setDefaultButton(static_cast<QPushButton*>(yes));
    // Escape and closing the window then count as Cancel.
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        box.setEscapeButton(cancel);

    const int pressed = box.exec();
    // The check against the requested set separates the rows that share YesToAll: a request with
    // mbYesToAll alone skips the mbAll row and gives mrYesToAll, while one with both gives mrAll.
    for (const ButtonMapping& mapping : kButtons) {
        if (pressed == mapping.Standard && ARequest.Buttons.Contains(mapping.Button))
            return mapping.Result;
    }
    // Reached for a button that was not requested, such as the OK added above for an empty set,
    // which still reports mrOk.
    return pressed == QMessageBox::Ok ? mrOk : mrCancel;
}

} // namespace

TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    return ShowBox({Msg, DlgType, Buttons});
}

void ShowMessage(const QString& Msg)
{
    // As a custom message the box has no icon, and the result is dropped because there is nothing
    // to choose.
    ShowBox({Msg, mtCustom, {mbOK}});
}

TMessageAnswerer SetMessageAnswerer(TMessageAnswerer AAnswerer)
{
    // The old function is moved out before the new one takes its place. The caller has to keep the
    // returned one if it wants to restore it.
    TMessageAnswerer previous = std::move(CurrentAnswerer());
    CurrentAnswerer() = std::move(AAnswerer);
    return previous;
}

TScriptedMessages::TScriptedMessages(std::vector<TModalResult> AAnswers)
    : m_answers(AAnswers.begin(), AAnswers.end())
{
    // The function captures this, so the object has to stay alive and in place for as long as the
    // function is installed.
    m_previous = SetMessageAnswerer([this](const TMessageRequest& request) {
        // Recorded before the script is looked at, so requests made after the answers have run out
        // are kept too; those are answered with mrCancel.
        m_requests.push_back(request);
        if (m_answers.empty())
            return mrCancel;
        const TModalResult answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

TScriptedMessages::~TScriptedMessages()
{
    SetMessageAnswerer(std::move(m_previous));
}

namespace {

TModalFormRunner& CurrentFormRunner()
{
    static TModalFormRunner runner;
    return runner;
}

} // namespace

// Runs a form modally, or hands it to the installed runner, and translates Qt's two standard
// result codes into mrOk and mrCancel.
TModalResult ShowModalForm(QDialog& AForm)
{
    if (const TModalFormRunner& runner = CurrentFormRunner())
        return runner(AForm);
    // Without a widget application nobody could answer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return mrCancel;
    const int result = AForm.exec();
    if (result == QDialog::Accepted)
        return mrOk;
    if (result == QDialog::Rejected)
        return mrCancel;
    // A form that closes through done() with another code passes that code on as the modal result.
    return static_cast<TModalResult>(result);
}

TModalFormRunner SetModalFormRunner(TModalFormRunner ARunner)
{
    return std::exchange(CurrentFormRunner(), std::move(ARunner));
}

// ---------------------------------------------------------------------------------------------
// Save-file chooser

namespace {

TSaveFileAnswerer& CurrentSaveFileAnswerer()
{
    static TSaveFileAnswerer answerer;
    return answerer;
}

// Shows the real save dialog; an empty string means that it was cancelled, which is also how an
// answerer reports it.
QString AskPersonForSaveFile(const TSaveFileRequest& ARequest)
{
    // Without a widget application nobody could answer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QString();
    QFileDialog dialog(QApplication::activeWindow(), ARequest.Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet, as saving needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(ARequest.Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(ARequest.DefaultExt);
    if (!ARequest.FileName.isEmpty())
        dialog.selectFile(ARequest.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QStringList QtNameFilters(const QString& AFilter)
{
    // Qt reads the patterns between the last parentheses, separated by blanks; a description
    // written for the framework may show them separated by ';' (or "; "), which Qt would take as
    // one pattern that matches nothing.
    QStringList filters;
    const QStringList parts = AFilter.split(QLatin1Char('|'));
    // The parts come in pairs of description and patterns, and a last part without a partner is
    // dropped. "Images (*.bmp;*.png)|*.bmp;*.png" gives the one filter "Images (*.bmp *.png)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        // Cuts the closing parenthesised group off the description, since a new one is built from
        // the real patterns below. Parentheses earlier in the text stay.
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!pattern.trimmed().isEmpty())
                patterns.append(pattern.trimmed());
        }
        filters.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

namespace {

// The next scripted file name; an empty one (the chooser cancelled) once the script has run out.
QString NextScriptedName(std::deque<QString>& AAnswers)
{
    if (AAnswers.empty())
        return QString();
    QString answer = std::move(AAnswers.front());
    AAnswers.pop_front();
    return answer;
}

} // namespace

// AFileName goes in as the suggested name and comes out as the chosen one; on false it is left as
// it was.
bool PromptForSaveFileName(QString& AFileName, const QString& ATitle, const QString& AFilter, const QString& ADefaultExt)
{
    const TSaveFileRequest request{ATitle, AFileName, AFilter, ADefaultExt};
    const TSaveFileAnswerer& answerer = CurrentSaveFileAnswerer();
    QString chosen = answerer ? answerer(request) : AskPersonForSaveFile(request);
    if (chosen.isEmpty())
        return false;
    // Done here and not just in the dialog, so that names from an answerer are completed too. With
    // "xml", "plan" becomes "plan.xml", while "plan.v2" stays because it already has a suffix. The
    // extension is expected without its dot.
    if (!ADefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + ADefaultExt;
    AFileName = chosen;
    return true;
}

TSaveFileAnswerer SetSaveFileAnswerer(TSaveFileAnswerer AAnswerer)
{
    return std::exchange(CurrentSaveFileAnswerer(), std::move(AAnswerer));
}

TScriptedSaveFiles::TScriptedSaveFiles(std::vector<QString> AFileNames)
    : m_answers(AFileNames.begin(), AFileNames.end())
{
    // Works like TScriptedMessages: each request is recorded, then the next name is taken from the
    // queue, and an exhausted queue acts as a cancelled chooser.
    m_previous = SetSaveFileAnswerer([this](const TSaveFileRequest& request) {
        m_requests.push_back(request);
        return NextScriptedName(m_answers);
    });
}

TScriptedSaveFiles::~TScriptedSaveFiles()
{
    SetSaveFileAnswerer(std::move(m_previous));
}

// ---------------------------------------------------------------------------------------------
// Open-file chooser

namespace {

TOpenFileAnswerer& CurrentOpenFileAnswerer()
{
    static TOpenFileAnswerer answerer;
    return answerer;
}

/// "*.bmp;*.png" gives "bmp"; a plain extension stays.
QString FirstExtension(const QString& ADefaultExt)
{
    QString first = ADefaultExt.section(QLatin1Char(';'), 0, 0).trimmed();
    if (first.startsWith(QLatin1String("*.")))
        first = first.mid(2);
    else if (first.startsWith(QLatin1Char('.')))
        first = first.mid(1);
    // A wildcard is no usable suffix: "*.*" is reduced to "*" above and then gives an empty
    // string.
    return first.contains(QLatin1Char('*')) ? QString() : first;
}

QString AskPersonForOpenFile(const TOpenFileRequest& ARequest)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QString();
    QFileDialog dialog(QApplication::activeWindow(), ARequest.Title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(ARequest.Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // The dialog takes a single suffix, whereas the framework's default may be a whole pattern
    // list.
    dialog.setDefaultSuffix(FirstExtension(ARequest.DefaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Unlike the save prompt, this one passes no suggested name along and adds no extension to the
// answer, since the file has to exist under the name chosen. AFileName changes only on success.
bool PromptForOpenFileName(QString& AFileName, const QString& ATitle, const QString& AFilter, const QString& ADefaultExt)
{
    const TOpenFileRequest request{ATitle, AFilter, ADefaultExt};
    const TOpenFileAnswerer& answerer = CurrentOpenFileAnswerer();
    const QString chosen = answerer ? answerer(request) : AskPersonForOpenFile(request);
    if (chosen.isEmpty())
        return false;
    AFileName = chosen;
    return true;
}

TOpenFileAnswerer SetOpenFileAnswerer(TOpenFileAnswerer AAnswerer)
{
    return std::exchange(CurrentOpenFileAnswerer(), std::move(AAnswerer));
}

TScriptedOpenFiles::TScriptedOpenFiles(std::vector<QString> AFileNames)
    : m_answers(AFileNames.begin(), AFileNames.end())
{
    m_previous = SetOpenFileAnswerer([this](const TOpenFileRequest& request) {
        m_requests.push_back(request);
        return NextScriptedName(m_answers);
    });
}

TScriptedOpenFiles::~TScriptedOpenFiles()
{
    SetOpenFileAnswerer(std::move(m_previous));
}

// ---- choosers: font, colour, picture file to open, printer setup ----

namespace {

// Four functions kept in one struct and swapped together. Each is tested on its own, so an empty
// member falls back to its real dialog even when the others are set.
TChooserAnswerers& CurrentChooserAnswerers()
{
    static TChooserAnswerers answerers;
    return answerers;
}

bool CanShowDialogs()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// May be null when no window is active; the dialog then opens without a parent.
QWidget* DialogParent()
{
    return QApplication::activeWindow();
}

/// The printer, paper and orientation of the process-wide printer, chosen in one small form.
class TPrinterSetupForm : public QDialog {
public:
    explicit TPrinterSetupForm(QWidget* AParent) : QDialog(AParent)
    {
        setWindowTitle(QCoreApplication::translate("vantrel::PrinterSetup", "Printer Setup"));
        auto* form = new QFormLayout(this);
        m_printers = new QComboBox(this);
        m_printers->addItems(Printer().Printers());
        m_printers->setCurrentIndex(Printer().PrinterIndex());
        m_papers = new QComboBox(this);
        m_portrait = new QRadioButton(QCoreApplication::translate("vantrel::PrinterSetup", "Portrait"), this);
        m_landscape = new QRadioButton(QCoreApplication::translate("vantrel::PrinterSetup", "Landscape"), this);
        (Printer().Orientation() == poLandscape ? m_landscape : m_portrait)->setChecked(true);
        form->addRow(QCoreApplication::translate("vantrel::PrinterSetup", "Printer:"), m_printers);
        form->addRow(QCoreApplication::translate("vantrel::PrinterSetup", "Paper:"), m_papers);
        form->addRow(m_portrait);
        form->addRow(m_landscape);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        form->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // The activated signal comes from the user's picks alone. Another printer has other
        // papers, so the old index is not carried over; the combo box then makes the first paper
        // added to its empty list the current one.
        connect(m_printers, &QComboBox::activated, this, [this] { FillPapers(-1); });
        // Comes after the printer has been selected, because FillPapers reads the current printer
        // from the combo box.
        FillPapers(Printer().PaperIndex());
    }

    /// Makes the choice on the printer.
    void Apply()
    {
        // The printer is set first, since the paper index chosen at the end counts within that
        // printer's list. With no printer selected nothing is changed.
        const int printer = m_printers->currentIndex();
        if (printer < 0)
            return;
        Printer().SetPrinterIndex(printer);
        TDevMode mode;
        // Only the orientation is flagged, as it is the one setting filled in here.
        mode.dmFields = DM_ORIENTATION;
        mode.dmOrientation = m_landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        Printer().SetDeviceSettings(mode);
        // By index: papers without a number of their own share one.
        if (m_papers->currentIndex() >= 0)
            Printer().SetPaperIndex(m_papers->currentIndex());
    }

private:
    void FillPapers(int ASelectedIndex)
    {
        m_papers->clear();
        const int printer = m_printers->currentIndex();
        if (printer < 0)
            return;
        const QStringList names = Printer().Backend().PaperNames(printer);
        const std::vector<std::uint16_t> ids = Printer().Backend().PaperIds(printer);
        // Stops at the shorter of the two lists, so every name has its number. Rows keep the
        // backend's order, which Apply relies on when it passes a row number as the paper index.
        for (int i = 0; i < names.size() && i < static_cast<int>(ids.size()); ++i)
            m_papers->addItem(names[i], int(ids[size_t(i)]));
        if (ASelectedIndex >= 0 && ASelectedIndex < m_papers->count())
            m_papers->setCurrentIndex(ASelectedIndex);
    }

    QComboBox* m_printers = nullptr;
    QComboBox* m_papers = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
};

} // namespace

// Changes AFont only when a font was chosen; an installed answerer gets the font itself and
// decides the result.
bool ChooseFont(TFont& AFont)
{
    if (const auto& answer = CurrentChooserAnswerers().Font)
        return answer(AFont);
    if (!CanShowDialogs())
        return false;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, AFont.ToQFont(), DialogParent());
    if (!ok)
        return false;
    AFont.SetName(chosen.family());
    // Qt reports -1 for a font sized in pixels; the font then keeps its previous size.
    if (chosen.pointSize() > 0)
        AFont.SetSize(chosen.pointSize());
    // Built from an empty set, so a style the user switched off is removed as well.
    TFontStyles styles;
    if (chosen.bold())
        styles.Include(fsBold);
    if (chosen.italic())
        styles.Include(fsItalic);
    if (chosen.underline())
        styles.Include(fsUnderline);
    if (chosen.strikeOut())
        styles.Include(fsStrikeOut);
    AFont.SetStyle(styles);
    return true;
}

bool ChooseColor(TColor& AColor)
{
    if (const auto& answer = CurrentChooserAnswerers().Color)
        return answer(AColor);
    if (!CanShowDialogs())
        return false;
    const QColor chosen = QColorDialog::getColor(ToQColor(AColor), DialogParent());
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid())
        return false;
    AColor = FromQColor(chosen);
    return true;
}

bool ChooseOpenPicture(QString& AFileName)
{
    if (const auto& answer = CurrentChooserAnswerers().OpenPicture)
        return answer(AFileName);
    if (!CanShowDialogs())
        return false;
    // The incoming name serves as the starting path. The filter is already in Qt's own form, with
    // ";;" between entries, and does not go through QtNameFilters.
    const QString chosen = QFileDialog::getOpenFileName(
        DialogParent(), QString(), AFileName,
        QCoreApplication::translate("vantrel::OpenPicture", "Pictures (*.png *.jpg *.jpeg *.bmp *.svg);;All files (*)"));
    if (chosen.isEmpty())
        return false;
    AFileName = chosen;
    return true;
}

bool ChoosePrinterSetup()
{
    if (const auto& answer = CurrentChooserAnswerers().PrinterSetup)
        return answer();
    if (!CanShowDialogs())
        return false;
    TPrinterSetupForm form(DialogParent());
    if (form.exec() != QDialog::Accepted)
        return false;
    // The form only reads the printer until here, so cancelling it leaves the settings as they
    // were.
    form.Apply();
    return true;
}

TChooserAnswerers SetChooserAnswerers(TChooserAnswerers AAnswerers)
{
    return std::exchange(CurrentChooserAnswerers(), std::move(AAnswerers));
}

namespace {

// Takes the next scripted answer. A scripted nullopt and an exhausted queue look the same to the
// caller, and both mean cancelled.
template <typename T>
std::optional<T> NextAnswer(std::deque<std::optional<T>>& AScript)
{
    if (AScript.empty())
        return std::nullopt;
    std::optional<T> answer = std::move(AScript.front());
    AScript.pop_front();
    return answer;
}

} // namespace

TScriptedChoosers::TScriptedChoosers()
{
    TChooserAnswerers answerers;
    answerers.Font = [this](TFont& font) {
        // The preset is stored before the answer overwrites it, so a test can see what the chooser
        // was opened with.
        m_fontPresets.push_back(font);
        const std::optional<TFont> answer = NextAnswer(m_fonts);
        if (answer)
            font.Assign(*answer);
        return answer.has_value();
    };
    answerers.Color = [this](TColor& color) {
        m_colorPresets.push_back(color);
        const std::optional<TColor> answer = NextAnswer(m_colors);
        if (answer)
            color = *answer;
        return answer.has_value();
    };
    answerers.OpenPicture = [this](QString& fileName) {
        ++m_pictureRequests;
        const std::optional<QString> answer = NextAnswer(m_pictures);
        if (answer)
            fileName = *answer;
        return answer.has_value();
    };
    answerers.PrinterSetup = [this] {
        ++m_printerSetupRequests;
        if (m_printerSetups.empty())
            return false;
        // Taken off the queue before it runs, so a printer setup asked for from within the action
        // gets the next entry. An empty function counts as cancelled.
        const std::function<bool()> action = std::move(m_printerSetups.front());
        m_printerSetups.pop_front();
        return action && action();
    };
    m_previous = SetChooserAnswerers(std::move(answerers));
}

TScriptedChoosers::~TScriptedChoosers()
{
    // Puts all four previous functions back at once; the ones installed here capture this and must
    // not outlive the object.
    SetChooserAnswerers(std::move(m_previous));
}

} // namespace vantrel
