#pragma once
// The frame the small print dialogs share: a white fixed-size window centred on the screen in the
// dialog font, and a bottom panel under a line that holds the OK and Cancel buttons at its right.

#include "foundation/ganttuicomps.h"
#include "platform/color.h"
#include "platform/font.h"

#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QWidget>

namespace vantrel::smalldialog {

constexpr int ButtonPanelHeight = 41;
constexpr int ButtonWidth = 76;
constexpr int ButtonHeight = 26;
constexpr int ButtonGap = 6;
constexpr int ButtonMargin = 8;
/// The line above the button panel, in the flat buttons' border colour.
constexpr TColor PanelLineColor = ColorFromBits(0xD2D5DB);

inline void FillWith(QWidget& AWidget, TColor AColor)
{
    AWidget.setAutoFillBackground(true);
    QPalette palette = AWidget.palette();
    palette.setColor(QPalette::Window, ToQColor(AColor));
    palette.setColor(QPalette::Base, ToQColor(clWhite));
    AWidget.setPalette(palette);
}

/// A white window of the client size with a single border (no resizing, minimising or
/// maximising), centred on the screen.
inline void SetUpForm(QDialog& AForm, const char* AName, int AClientWidth, int AClientHeight)
{
    AForm.setObjectName(QLatin1String(AName));
    AForm.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    AForm.setFixedSize(AClientWidth, AClientHeight);
    FillWith(AForm, clWhite);
    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetHeight(-11);
    AForm.setFont(font.ToQFont());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        AForm.move(screen->availableGeometry().center() - AForm.rect().center());
}

/// The bottom panel across the form's width, a line at its top.
inline QWidget* NewButtonPanel(QDialog& AForm)
{
    auto* panel = new QWidget(&AForm);
    panel->setObjectName(QStringLiteral("pnlButtons"));
    panel->setGeometry(0, AForm.height() - ButtonPanelHeight, AForm.width(), ButtonPanelHeight);
    FillWith(*panel, clWhite);
    auto* line = new QWidget(panel);
    line->setObjectName(QStringLiteral("pnlButtonsLine"));
    line->setGeometry(0, 0, AForm.width(), 1);
    FillWith(*line, PanelLineColor);
    return panel;
}

/// The titled frame "GroupBox1" over the room above the button panel, 8 px in from the sides.
inline QGroupBox* NewGroupBox(QDialog& AForm)
{
    auto* box = new QGroupBox(&AForm);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setGeometry(8, 6, AForm.width() - 16, AForm.height() - ButtonPanelHeight - 12);
    return box;
}

/// A flat button in the panel; AFromRight 0 is the rightmost place.
inline TGanttFlatButton* NewPanelButton(QWidget* APanel, const char* AName, int AFromRight)
{
    auto* button = new TGanttFlatButton(APanel);
    button->setObjectName(QLatin1String(AName));
    const int right = APanel->width() - ButtonMargin - AFromRight * (ButtonWidth + ButtonGap);
    button->setGeometry(right - ButtonWidth, (ButtonPanelHeight - ButtonHeight) / 2 + 1, ButtonWidth, ButtonHeight);
    return button;
}

} // namespace vantrel::smalldialog
