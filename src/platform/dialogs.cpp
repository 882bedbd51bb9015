#include "platform/dialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <utility>

namespace vantrel {

namespace {

TMessageAnswerer& CurrentAnswerer()
{
    static TMessageAnswerer answerer;
    return answerer;
}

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
    if (box.buttons().isEmpty())
        box.addButton(QMessageBox::Ok);
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        box.setDefaultButton(static_cast<QPushButton*>(yes));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        box.setEscapeButton(cancel);

    const int pressed = box.exec();
    for (const ButtonMapping& mapping : kButtons) {
        if (pressed == mapping.Standard && ARequest.Buttons.Contains(mapping.Button))
            return mapping.Result;
    }
    return pressed == QMessageBox::Ok ? mrOk : mrCancel;
}

} // namespace

TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    return ShowBox({Msg, DlgType, Buttons});
}

void ShowMessage(const QString& Msg)
{
    ShowBox({Msg, mtCustom, {mbOK}});
}

TMessageAnswerer SetMessageAnswerer(TMessageAnswerer AAnswerer)
{
    TMessageAnswerer previous = std::move(CurrentAnswerer());
    CurrentAnswerer() = std::move(AAnswerer);
    return previous;
}

TScriptedMessages::TScriptedMessages(std::vector<TModalResult> AAnswers)
    : m_answers(AAnswers.begin(), AAnswers.end())
{
    m_previous = SetMessageAnswerer([this](const TMessageRequest& request) {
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

// "desc|*.a;*.b|desc2|*.c" becomes Qt's "desc (*.a *.b);;desc2 (*.c)"; a description that
// already shows its patterns keeps them once.
QStringList QtNameFilters(const QString& AFilter)
{
    QStringList filters;
    const QStringList parts = AFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(')))
            filters.append(description);
        else
            filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

QString AskPersonForSaveFile(const TSaveFileRequest& ARequest)
{
    // Without a widget application nobody could answer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QString();
    QFileDialog dialog(QApplication::activeWindow(), ARequest.Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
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

bool PromptForSaveFileName(QString& AFileName, const QString& ATitle, const QString& AFilter, const QString& ADefaultExt)
{
    const TSaveFileRequest request{ATitle, AFileName, AFilter, ADefaultExt};
    const TSaveFileAnswerer& answerer = CurrentSaveFileAnswerer();
    QString chosen = answerer ? answerer(request) : AskPersonForSaveFile(request);
    if (chosen.isEmpty())
        return false;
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
    m_previous = SetSaveFileAnswerer([this](const TSaveFileRequest& request) {
        m_requests.push_back(request);
        if (m_answers.empty())
            return QString();
        QString answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

TScriptedSaveFiles::~TScriptedSaveFiles()
{
    SetSaveFileAnswerer(std::move(m_previous));
}

} // namespace vantrel
