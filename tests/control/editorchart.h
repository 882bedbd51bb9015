#pragma once
// A chart on a shown, active window for the tests that type into it.

#include "control/gantttreeeditor.h"
#include "control/orbelle.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace vantrel::test {

// A control on a shown, active window, so that the focus and the keys go where a user's would.
// Cells are "drawn" 24 pixels high, one row below the other, 120 pixels per column.
struct EditorChart {
    std::unique_ptr<QWidget> host;
    TVantrel* control = nullptr;
    TGanttDataController* dc = nullptr;
    TGanttTreeCellEditor* editor = nullptr;

    explicit EditorChart(bool withHost)
    {
        if (withHost) {
            host = std::make_unique<QWidget>();
            host->resize(800, 600);
            control = new TVantrel(host.get());
            control->setGeometry(10, 20, 600, 400);
        } else {
            host.reset(new TVantrel());
            control = static_cast<TVantrel*>(host.get());
            control->resize(600, 400);
        }
        control->SetTreeWidth(450);
        dc = control->DataController();
        editor = control->TreeCellEditor();
        host->show();
        QApplication::setActiveWindow(host.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    ~EditorChart()
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TGanttColumn* AddColumn(TGanttColumnEditorType kind) { return dc->AddColumn(kind); }

    // Rows with every cell drawn; the undo stack starts empty and the control unmodified.
    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            dc->AddRow();
        Redraw();
        control->UndoRedoStack()->Clear();
        control->Modified = false;
    }

    // Records the cells' rectangles as a paint of the table would.
    void Redraw()
    {
        for (int r = 0; r < control->GetVisibleRowCount(); ++r) {
            TGanttRow* row = control->GetVisibleGanttRow(r);
            for (int c = 0; c < row->CellCount(); ++c)
                row->GetGanttCell(c)->FDrawedRect = TRect(30 + 120 * c, 60 + 24 * r, 150 + 120 * c, 84 + 24 * r);
        }
    }

    TGanttCell* CellAt(int row, int column) const { return control->GetVisibleGanttRow(row)->GetGanttCell(column); }

    static QWidget* Focus() { return QApplication::focusWidget(); }

    // Typed as the user types: into whatever has the focus.
    static void Type(const QString& text)
    {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClicks(Focus(), text);
    }
    static void Press(Qt::Key key)
    {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClick(Focus(), key);
    }

    QString TopUndoCaption() const
    {
        const auto& stack = control->UndoRedoStack()->UndoStack;
        return stack.empty() ? QString() : stack.back().Caption;
    }
    size_t UndoCount() const { return control->UndoRedoStack()->UndoStack.size(); }
};

} // namespace vantrel::test
