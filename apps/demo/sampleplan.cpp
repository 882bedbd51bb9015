#include "sampleplan.h"

#include "pertlayout.h"

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/stringlist.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

using namespace vantrel;

namespace demo {

namespace {

enum Column { colTask, colStart, colEnd, colDuration, colResource, colNote };

/// A generated plan's work package: so many tasks, one after the other.
constexpr int kPackageTasks = 10;
/// One package in so many hands its result on to a later package.
constexpr std::size_t kPackagesPerCrossLink = 25;

// Western Easter Sunday (anonymous Gregorian algorithm).
TDateTime EasterSunday(int year)
{
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = ((h + l - 7 * m + 114) % 31) + 1;
    return EncodeDate(year, month, day);
}

struct Link {
    const char* from;
    TBarConnectionType type;
    double lagDays;
};

// One line of the plan. Level 0 and 1 rows without a duration are groups; a duration of 0 is a
// milestone.
struct PlanLine {
    const char* key;
    int level;
    const char* name;
    int days; // -1 group, 0 milestone
    const char* resource;
    const char* note;
    std::vector<Link> links;
};

const QStringList kResources = {QStringLiteral("Anna Berger"),   QStringLiteral("Ben Schulz"),
                                QStringLiteral("Clara Wolf"),    QStringLiteral("David Novak"),
                                QStringLiteral("Elif Demir"),    QStringLiteral("Felix Brandt"),
                                QStringLiteral("Greta Lind"),    QStringLiteral("Hannah Vogel"),
                                QStringLiteral("QA team"),       QStringLiteral("Supplier")};

// A smart-thermostat launch: from kick-off to the market, about nine months of work.
const std::vector<PlanLine>& Plan()
{
    using L = std::vector<Link>;
    static const std::vector<PlanLine> plan = {
        {"P1", 0, "Initiation", -1, "", "", {}},
        {"A1", 1, "Kick-off workshop", 1, "Anna Berger", "All leads on site", {}},
        {"A2", 1, "Stakeholder interviews", 5, "Anna Berger", "", {{"A1", bcFinishToStart, 0}}},
        {"A3", 1, "Business case", 4, "Ben Schulz", "Price point below 199 EUR", {{"A2", bcFinishToStart, 0}}},
        {"A4", 1, "Project charter approved", 0, "Anna Berger", "Steering committee", {{"A3", bcFinishToStart, 0}}},

        {"P2", 0, "Requirements", -1, "", "", {}},
        {"B1", 1, "Market analysis", 8, "Ben Schulz", "", {{"A4", bcFinishToStart, 0}}},
        {"B2", 1, "User research", 10, "Clara Wolf", "20 households, two regions", {{"B1", bcStartToStart, 2}}},
        {"B3", 1, "Regulatory review (CE, RED)", 5, "Felix Brandt", "", {{"A4", bcFinishToStart, 0}}},
        {"B4", 1, "Requirements specification", 6, "Ben Schulz", "", {{"B1", bcFinishToStart, 0}, {"B2", bcFinishToFinish, 1}}},
        {"B5", 1, "Requirements review", 2, "Anna Berger", "", {{"B4", bcFinishToStart, 0}, {"B3", bcFinishToStart, 0}}},
        {"B6", 1, "Requirements signed off", 0, "Anna Berger", "", {{"B5", bcFinishToStart, 0}}},

        {"P3", 0, "Design", -1, "", "", {}},
        {"C1", 1, "System architecture", 8, "David Novak", "", {{"B6", bcFinishToStart, 0}}},
        {"C2", 1, "Electronics design", 15, "Elif Demir", "Two sensor variants", {{"C1", bcFinishToStart, 0}}},
        {"C3", 1, "Industrial design", 12, "Greta Lind", "", {{"C1", bcStartToStart, 3}}},
        {"C4", 1, "UX and app design", 10, "Clara Wolf", "", {{"C1", bcStartToStart, 2}}},
        {"C5", 1, "Enclosure tooling quote", 4, "Supplier", "", {{"C3", bcFinishToStart, 0}}},
        {"C6", 1, "Design review", 2, "David Novak", "", {{"C2", bcFinishToStart, 0}, {"C3", bcFinishToStart, 0}, {"C4", bcFinishToStart, 0}}},
        {"C7", 1, "Design freeze", 0, "Anna Berger", "", {{"C6", bcFinishToStart, 0}}},

        {"P4", 0, "Development", -1, "", "", {}},
        {"D0", 1, "Firmware", -1, "", "", {}},
        {"D1", 2, "Board bring-up", 6, "Elif Demir", "", {{"C7", bcFinishToStart, 0}}},
        {"D2", 2, "Sensor drivers", 10, "David Novak", "", {{"D1", bcFinishToStart, 0}}},
        {"D3", 2, "Heating control loop", 12, "David Novak", "PID with learning schedule", {{"D2", bcFinishToStart, 0}}},
        {"D4", 2, "Over-the-air updates", 8, "Hannah Vogel", "Signed images only", {{"D2", bcFinishToStart, 0}}},
        {"D5", 2, "Power management", 7, "Elif Demir", "", {{"D1", bcFinishToStart, 2}}},
        {"E0", 1, "Mobile app", -1, "", "", {}},
        {"E1", 2, "App skeleton and login", 6, "Clara Wolf", "", {{"C7", bcFinishToStart, 0}}},
        {"E2", 2, "Pairing flow", 8, "Clara Wolf", "", {{"E1", bcFinishToStart, 0}}},
        {"E3", 2, "Schedules and scenes", 10, "Hannah Vogel", "", {{"E1", bcFinishToStart, 0}}},
        {"E4", 2, "Energy reports", 8, "Clara Wolf", "", {{"E2", bcFinishToStart, 0}}},
        {"E5", 2, "Localisation DE/EN/FR", 4, "Greta Lind", "", {{"E4", bcFinishToFinish, 0}}},
        {"F0", 1, "Cloud backend", -1, "", "", {}},
        {"F1", 2, "Device registry", 7, "Hannah Vogel", "", {{"C7", bcFinishToStart, 0}}},
        {"F2", 2, "Telemetry pipeline", 10, "David Novak", "", {{"F1", bcFinishToStart, 0}}},
        {"F3", 2, "Update service", 6, "Hannah Vogel", "", {{"F1", bcFinishToStart, 0}, {"D4", bcStartToStart, 3}}},
        {"F4", 2, "Security audit", 5, "Supplier", "External penetration test", {{"F2", bcFinishToStart, 0}, {"F3", bcFinishToStart, 0}}},
        {"D9", 1, "Feature complete", 0, "Anna Berger", "", {{"D3", bcFinishToStart, 0}, {"D5", bcFinishToStart, 0}, {"E5", bcFinishToStart, 0}, {"F4", bcFinishToStart, 0}}},

        {"P5", 0, "Verification", -1, "", "", {}},
        {"G1", 1, "Prototype build (EVT)", 10, "Supplier", "50 units", {{"C7", bcFinishToStart, 15}}},
        {"G2", 1, "Integration tests", 10, "QA team", "", {{"D9", bcFinishToStart, 0}, {"G1", bcFinishToStart, 0}}},
        {"G3", 1, "Field trial", 15, "QA team", "", {{"G2", bcStartToStart, 5}}},
        {"G4", 1, "Certification (CE, RED)", 12, "Felix Brandt", "Lab slot booked", {{"G2", bcFinishToStart, 0}}},
        {"G5", 1, "Pilot build (DVT)", 8, "Supplier", "300 units", {{"G2", bcFinishToStart, 0}}},
        {"G6", 1, "Beta feedback fixes", 10, "David Novak", "", {{"G3", bcFinishToFinish, 2}}},
        {"G7", 1, "Release candidate approved", 0, "Anna Berger", "", {{"G4", bcFinishToStart, 0}, {"G6", bcFinishToStart, 0}, {"G5", bcFinishToStart, 0}}},

        {"P6", 0, "Manufacturing", -1, "", "", {}},
        {"H1", 1, "Supplier contracts", 8, "Felix Brandt", "", {{"C7", bcFinishToStart, 0}}},
        {"H2", 1, "Enclosure tooling", 25, "Supplier", "", {{"H1", bcFinishToStart, 0}, {"C5", bcFinishToStart, 0}}},
        {"H3", 1, "Production line set-up", 10, "Supplier", "", {{"H2", bcFinishToStart, 0}}},
        {"H4", 1, "Production test fixtures", 8, "Elif Demir", "", {{"H3", bcStartToStart, 2}}},
        {"H5", 1, "Ramp-up build (PVT)", 10, "Supplier", "2,000 units", {{"H3", bcFinishToStart, 0}, {"G7", bcFinishToStart, 0}}},
        {"H6", 1, "Packaging and manuals", 6, "Greta Lind", "", {{"H5", bcFinishToFinish, 0}}},

        {"P7", 0, "Launch", -1, "", "", {}},
        {"L1", 1, "Pricing and channel plan", 5, "Ben Schulz", "", {{"G7", bcStartToFinish, 0}}},
        {"L2", 1, "Website and shop pages", 8, "Greta Lind", "", {{"L1", bcFinishToStart, 0}}},
        {"L3", 1, "Press kit", 4, "Ben Schulz", "", {{"L2", bcStartToStart, 2}}},
        {"L4", 1, "Support hotline training", 5, "Hannah Vogel", "", {{"H5", bcFinishToStart, 0}}},
        {"L5", 1, "User documentation", 12, "Greta Lind", "Written part-time", {{"G7", bcFinishToStart, 0}}},
        {"L6", 1, "Retail shipments", 6, "Felix Brandt", "", {{"H5", bcFinishToStart, 0}, {"H6", bcFinishToStart, 0}}},
        {"L7", 1, "Market launch", 0, "Anna Berger", "Trade fair presentation", {{"L6", bcFinishToStart, 0}, {"L2", bcFinishToStart, 0}, {"L4", bcFinishToStart, 0}, {"L5", bcFinishToStart, 0}, {"L3", bcFinishToStart, 0}}},

        {"P8", 0, "Project closure", -1, "", "", {}},
        {"M1", 1, "Lessons learned", 2, "Anna Berger", "", {{"L7", bcFinishToStart, 5}}},
        {"M2", 1, "Final report", 3, "Anna Berger", "", {{"M1", bcFinishToStart, 0}}},
        {"M3", 1, "Project closed", 0, "Anna Berger", "", {{"M2", bcFinishToStart, 0}}},
    };
    return plan;
}

const char* const kColumnNames[][2] = {
    {"Vorgang", "Task"}, {"Anfang", "Start"},       {"Ende", "End"},
    {"Dauer", "Duration"}, {"Ressource", "Resource"}, {"Notiz", "Note"},
};

TGanttColumn* AddColumn(TVantrel* AChart, TGanttColumnEditorType AKind, int AWidth)
{
    TGanttColumn* column = AChart->DataController()->AddColumn(AKind);
    column->SetWidth(AWidth);
    return column;
}

/// A milestone's date counts in the start and end columns as a task's dates do.
void IncludeMilestones(TGanttColumn* AColumn)
{
    if (auto* editor = dynamic_cast<TAutoStartEndEditProperties*>(AColumn->CellEditor())) {
        TGanttBarTypeSet bars = editor->IncludeBars();
        bars.Include(btMileStoneBar);
        editor->SetIncludeBars(bars);
    }
}

/// Adds the plan's columns; the result is the task column.
TGanttColumn* AddColumns(TVantrel* AChart, bool AEnglish)
{
    TGanttColumn* task = AddColumn(AChart, etSingleLineText, 220);
    IncludeMilestones(AddColumn(AChart, etAutoStart, 114));
    IncludeMilestones(AddColumn(AChart, etAutoEnd, 114));
    // Room for the caption in bold (a selected column's) beside the drop-down mark.
    AddColumn(AChart, etAutoDuration, 90);
    TGanttColumn* resource = AddColumn(AChart, etComboBox, 110);
    if (auto* combo = dynamic_cast<TComboBoxEditorProperties*>(resource->CellEditor()))
        combo->SetItems(TStringList(kResources));
    AddColumn(AChart, etMultiLineText, 180);
    NamePlanColumns(AChart, AEnglish);
    return task;
}

/// The size of a row's PERT box: the detail grid under it needs a task bar.
TSize PertBoxSize(const TGanttRow* ARow)
{
    return TSize{200, ARow->BarCount(TGanttBarTypeSet{btTaskBar}) > 0 ? 150 : 100};
}

/// Gives the row a PERT box at the place, labelled with the row's task name.
void AddPertBox(TGanttDataController* ADataController, TGanttRow* ARow, TPoint APosition, TGanttColumn* ATaskColumn)
{
    // Handed over as a model, the box goes straight to its place: without one the controller
    // searches the chart for a free place, which walks every box.
    TPertBar model(0, 0, nullptr);
    model.SetX(APosition.X);
    model.SetY(APosition.Y);
    if (TPertBar* box = ADataController->AddPertbar(ARow, &model))
        box->SetLinkedColumn(ATaskColumn);
}

/// From now on the links between the rows' bars also join their PERT boxes, and the PERT canvas
/// holds every box.
void JoinPertBoxes(TVantrel* AChart, TPoint AFarCorner)
{
    TPertChartView* view = AChart->PertChartView();
    view->SetAutoCreatePertBars(true);
    view->SetMaxWidth(std::max(view->MaxWidth(), AFarCorner.X + view->SpacingX()));
    view->SetMaxHeight(std::max(view->MaxHeight(), AFarCorner.Y + view->SpacingY()));
    AChart->DataController()->ReBuildPertConnections();
}

TPoint FarCorner(TPoint ACorner, TPoint APosition, TSize ASize)
{
    return TPoint(std::max(ACorner.X, APosition.X + ASize.cx), std::max(ACorner.Y, APosition.Y + ASize.cy));
}

// The next working midnight at or after the date in the calendar.
TDateTime NextWorkingDay(TGanttCalendar* ACalendar, TDateTime ADate)
{
    TDateTime day = std::floor(ADate + 1e-9);
    for (int guard = 0; guard < 366 && !ACalendar->IsWorking(day + 0.5); ++guard)
        day += 1;
    return day;
}

struct Scheduled {
    TDateTime start = 0;
    TDateTime end = 0;
};

/// The date reached from the date by the lag in working time.
TDateTime Lagged(TGanttCalendar* ACalendar, TDateTime ADate, double ALag)
{
    return ALag == 0 ? ADate : ACalendar->AddEffective2(ADate, ALag);
}

/// Whether a task from AStart to AEnd keeps every link to its predecessors, as the chart's
/// link resolving tests them (plain dates, not working time: an end on Friday night comes
/// before a start on Monday morning).
bool KeepsLinks(TGanttCalendar* ACalendar, const PlanLine& ALine, const QHash<QString, Scheduled>& ADone,
                TDateTime AStart, TDateTime AEnd)
{
    for (const Link& link : ALine.links) {
        const Scheduled pred = ADone.value(QString::fromLatin1(link.from));
        const bool fromEnd = link.type == bcFinishToStart || link.type == bcFinishToFinish;
        const bool toEnd = link.type == bcFinishToFinish || link.type == bcStartToFinish;
        const TDateTime reference = Lagged(ACalendar, fromEnd ? pred.end : pred.start, link.lagDays);
        if ((toEnd ? AEnd : AStart) < reference - 1e-9)
            return false;
    }
    return true;
}

// A forward pass over the links: each task starts on the first working day its predecessors
// allow, and lasts its working days (a milestone takes the chart's minimum of one day).
Scheduled Schedule(TGanttCalendar* ACalendar, const PlanLine& ALine, const QHash<QString, Scheduled>& ADone)
{
    const double duration = std::max(ALine.days, 0);
    TDateTime earliestStart = PlanStart();
    for (const Link& link : ALine.links) {
        const Scheduled pred = ADone.value(QString::fromLatin1(link.from));
        switch (link.type) {
        case bcFinishToStart:
            earliestStart = std::max(earliestStart, Lagged(ACalendar, pred.end, link.lagDays));
            break;
        case bcStartToStart:
            earliestStart = std::max(earliestStart, Lagged(ACalendar, pred.start, link.lagDays));
            break;
        case bcFinishToFinish:
            earliestStart =
                std::max(earliestStart, ACalendar->SubtEffective2(Lagged(ACalendar, pred.end, link.lagDays), duration));
            break;
        case bcStartToFinish:
            earliestStart =
                std::max(earliestStart, ACalendar->SubtEffective2(Lagged(ACalendar, pred.start, link.lagDays), duration));
            break;
        }
    }
    Scheduled s;
    s.start = NextWorkingDay(ACalendar, earliestStart);
    auto endFrom = [&](TDateTime start) { return ALine.days > 0 ? ACalendar->AddEffective2(start, duration) : start + 1; };
    s.end = endFrom(s.start);
    // An end link across a weekend is kept only by a task that ends on the working day after it.
    for (int guard = 0; guard < 366 && !KeepsLinks(ACalendar, ALine, ADone, s.start, s.end); ++guard) {
        s.start = NextWorkingDay(ACalendar, s.start + 1);
        s.end = endFrom(s.start);
    }
    return s;
}

/// Where the PERT chart opens: where the work stands on the status date, from the layer above the
/// first task in progress, so that the view shows what leads to that work and what follows.
int PertTopAtStatusDate(const std::vector<TPoint>& APositions, const std::vector<Scheduled>& ADates, int AMargin)
{
    const TDateTime status = StatusDate();
    int firstInProgress = INT_MAX;
    for (std::size_t i = 0; i < APositions.size(); ++i) {
        if (ADates[i].start <= status && status < ADates[i].end)
            firstInProgress = std::min(firstInProgress, APositions[i].Y);
    }
    if (firstInProgress == INT_MAX)
        return 0;
    int layerAbove = AMargin;
    for (const TPoint& position : APositions) {
        if (position.Y < firstInProgress)
            layerAbove = std::max(layerAbove, position.Y);
    }
    return layerAbove - AMargin;
}

int ProgressAt(TDateTime AStart, TDateTime AEnd, TDateTime AStatus)
{
    if (AEnd <= AStatus)
        return 100;
    if (AStart >= AStatus || AEnd <= AStart)
        return 0;
    return static_cast<int>((AStatus - AStart) * 100 / (AEnd - AStart) / 10) * 10;
}

void SetText(TGanttRow* ARow, int AColumn, const QString& AText)
{
    if (TGanttCell* cell = AColumn < ARow->CellCount() ? ARow->GetGanttCell(AColumn) : nullptr)
        cell->SetText(AText);
}

/// The layout's grid lies on both steps of the PERT chart's snap grid, so that the boxes sit on
/// its raster.
PertLayoutSpacing PertSpacing(const TVantrel* AChart)
{
    const TPertChartView* view = AChart->PertChartView();
    PertLayoutSpacing spacing;
    spacing.grid = std::lcm(std::max(1, view->SpacingX()), std::max(1, view->SpacingY()));
    return spacing;
}

/// What a planner expects of the chart: the critical path computed after every change and
/// drawn; bars on whole days that start and end on working time, also when links move them;
/// rows that can be inserted and deleted.
void ConfigureChart(TVantrel* AChart)
{
    TGanttOptionsSchedule* schedule = AChart->OptionsSchedule();
    schedule->SetSnapToTime(sttDays);
    schedule->SetScheduleBarsToWorkingTimes(true);
    schedule->SetUpdateCriticalPath(true);
    AChart->OptionsView()->CriticalPathOptions()->SetVisible(true);
    AChart->OptionsBehaviour()->SetInsertRows(true);
    AChart->OptionsBehaviour()->SetDeleteRows(true);
}

/// Empties the chart for a new plan, without undo steps for what goes.
void ResetChart(TVantrel* AChart)
{
    // Boxes of the new plan are placed by the plan itself, not searched for bar by bar.
    AChart->PertChartView()->SetAutoCreatePertBars(false);
    TGanttDataController* dc = AChart->DataController();
    dc->Clear();
    dc->ClearColumns();
    AChart->RowCalendarRepository()->Clear();
    ConfigureChart(AChart);
}

void FinishChart(TVantrel* AChart)
{
    // The plan opens at its first month with the task columns in view.
    AChart->VantrelView()->SetStartDate(PlanViewStart());
    AChart->SetTreeWidth(PlanTreeWidth());
    AChart->SetLeftPertPos(0);
    AChart->SetTopPertPos(0);
    AChart->UndoRedoStack()->Clear();
    AChart->Modified = false;
}

struct HolidayName {
    const char* german;
    const char* english;
};

const HolidayName kWeekend{"Wochenende", "Weekend"};
const HolidayName kPartTime{"Teilzeit", "Part-time"};

const char* NameIn(const HolidayName& AName, bool AEnglish)
{
    return AEnglish ? AName.english : AName.german;
}

} // namespace

TDateTime StatusDate()
{
    return EncodeDate(2026, 12, 17);
}

TColor CriticalBoxColor()
{
    return RGB(255, 218, 218);
}

void TintCriticalPertBoxes(TVantrel* AChart)
{
    for (TGanttRow* row : AChart->AbsoluteRows()) {
        TPertBar* box = row->PertBar();
        if (!box)
            continue;
        const auto& bars = row->Bars();
        const bool critical = std::any_of(bars.begin(), bars.end(), [](const TGanttBaseBar* bar) {
            return btScheduleBars.Contains(bar->BarType()) && bar->IsPartOfCriticalPath();
        });
        box->SetColor(critical ? CriticalBoxColor() : clWhite);
    }
}

int PlanTreeWidth()
{
    return 708;
}

TDateTime PlanStart()
{
    return EncodeDate(2026, 10, 5);
}

TDateTime PlanViewStart()
{
    return StartOfTheMonth(PlanStart());
}

void DeclareBavarianWorkingTime(TGanttCalendar* ACalendar, PlanYears AYears, bool AEnglish)
{
    ACalendar->Add()->AddWeekException()->DeclareDayOfTheWeek(QString::fromUtf8(NameIn(kWeekend, AEnglish)), 6, 7,
                                                               false);
    auto holidays = ACalendar->Add()->AddYearException();
    auto day = [&](const HolidayName& name, TDateTime date) {
        holidays->DeclareDate(QString::fromUtf8(NameIn(name, AEnglish)), date, date, false);
    };
    for (int year = AYears.first; year <= AYears.last; ++year) {
        const TDateTime easter = EasterSunday(year);
        day({"Neujahr", "New Year's Day"}, EncodeDate(year, 1, 1));
        day({"Heilige Drei Könige", "Epiphany"}, EncodeDate(year, 1, 6));
        day({"Karfreitag", "Good Friday"}, easter - 2);
        day({"Ostermontag", "Easter Monday"}, easter + 1);
        day({"Tag der Arbeit", "Labour Day"}, EncodeDate(year, 5, 1));
        day({"Christi Himmelfahrt", "Ascension Day"}, easter + 39);
        day({"Pfingstmontag", "Whit Monday"}, easter + 50);
        day({"Fronleichnam", "Corpus Christi"}, easter + 60);
        day({"Mariä Himmelfahrt", "Assumption Day"}, EncodeDate(year, 8, 15));
        day({"Tag der Deutschen Einheit", "German Unity Day"}, EncodeDate(year, 10, 3));
        day({"Allerheiligen", "All Saints' Day"}, EncodeDate(year, 11, 1));
        day({"1. Weihnachtstag", "Christmas Day"}, EncodeDate(year, 12, 25));
        day({"2. Weihnachtstag", "Boxing Day"}, EncodeDate(year, 12, 26));
    }
}

void DeclarePlanCalendars(TVantrel* AChart, PlanYears AYears, bool AEnglish)
{
    TGanttCalendar* base = AChart->BaseCalendar();
    base->Clear();
    DeclareBavarianWorkingTime(base, AYears, AEnglish);
    // The technical writer works Monday to Wednesday only.
    if (TGanttRowCalendar* partTime = AChart->RowCalendarRepository()->Items(0)) {
        partTime->Clear();
        DeclareBavarianWorkingTime(partTime, AYears, AEnglish);
        partTime->Add()->AddWeekException()->DeclareDayOfTheWeek(QString::fromUtf8(NameIn(kPartTime, AEnglish)), 4, 5,
                                                                  false);
    }
}

void NamePlanColumns(TVantrel* AChart, bool AEnglish)
{
    TGanttColumns* columns = AChart->Columns();
    for (int i = 0; i < columns->Count() && i < static_cast<int>(std::size(kColumnNames)); ++i)
        columns->Items(i)->SetCaption(QString::fromLatin1(kColumnNames[i][AEnglish ? 1 : 0]));
}

PlanYears BuildSamplePlan(TVantrel* AChart, bool AEnglish)
{
    TGanttDataController* dc = AChart->DataController();
    AChart->BeginUpdate();
    const bool undoWasBlocked = AChart->UndoRedoStack()->BlockUndo();
    ResetChart(AChart);

    const PlanYears years{2026, 2027};
    TGanttRowCalendar* partTime = AChart->RowCalendarRepository()->Add();
    DeclarePlanCalendars(AChart, years, AEnglish);
    TGanttCalendar* base = AChart->BaseCalendar();

    TGanttColumn* taskColumn = AddColumns(AChart, AEnglish);

    QHash<QString, Scheduled> done;
    QHash<QString, TGanttBaseBar*> bars;
    TGanttRow* parents[3] = {nullptr, nullptr, nullptr};
    std::vector<std::pair<const PlanLine*, TGanttRow*>> rows;
    for (const PlanLine& line : Plan()) {
        TGanttRow* row = line.level == 0 ? dc->AddRow() : dc->AddChildRow(parents[line.level - 1]);
        parents[line.level] = row;
        rows.emplace_back(&line, row);
        SetText(row, colTask, QString::fromUtf8(line.name));
        SetText(row, colResource, QString::fromUtf8(line.resource));
        SetText(row, colNote, QString::fromUtf8(line.note));
        if (line.days < 0)
            continue;
        const bool partTimeRow = QString::fromLatin1(line.key) == QStringLiteral("L5");
        if (partTimeRow)
            row->SetRowCalendar(partTime);
        const Scheduled s = Schedule(partTimeRow ? static_cast<TGanttCalendar*>(partTime) : base, line, done);
        TGanttBaseBar* bar = nullptr;
        if (line.days == 0) {
            bar = dc->AddMileStoneBar(s.start, s.start, row);
        } else if (TGanttTaskBar* task = dc->AddTaskBar(s.start, s.end, row)) {
            task->SetProgress(ProgressAt(s.start, s.end, StatusDate()));
            bar = task;
        }
        bars.insert(QString::fromLatin1(line.key), bar);
        // The successors follow the bar as the chart holds it: a milestone takes its whole day,
        // so that the work after it starts the next working day, as the critical path counts it.
        done.insert(QString::fromLatin1(line.key), bar ? Scheduled{bar->StartDate(), bar->GetEndDate()} : s);
    }
    // The notes are short: each shows on one line, on screen as on paper.
    dc->ApplyBestFit(AChart->Columns()->Items(colNote));
    for (const auto& [line, row] : rows) {
        TGanttBaseBar* to = bars.value(QString::fromLatin1(line->key));
        for (const Link& link : line->links) {
            TGanttBaseBar* from = bars.value(QString::fromLatin1(link.from));
            if (!from || !to)
                continue;
            if (TBarConnection* connection = dc->AddConnection(from, to, link.type, false))
                connection->SetMinDistance(link.lagDays);
        }
    }

    // The tasks and milestones as a network: the boxes in layers along the links.
    std::vector<TGanttRow*> boxRows;
    std::vector<TSize> boxSizes;
    std::vector<Scheduled> boxDates;
    QHash<QString, int> boxIndex;
    for (const auto& [line, row] : rows) {
        if (!bars.value(QString::fromLatin1(line->key)))
            continue;
        boxIndex.insert(QString::fromLatin1(line->key), static_cast<int>(boxRows.size()));
        boxRows.push_back(row);
        boxDates.push_back(done.value(QString::fromLatin1(line->key)));
        boxSizes.push_back(PertBoxSize(row));
    }
    std::vector<std::pair<int, int>> boxLinks;
    for (const auto& [line, row] : rows) {
        for (const Link& link : line->links) {
            const int from = boxIndex.value(QString::fromLatin1(link.from), -1);
            const int to = boxIndex.value(QString::fromLatin1(line->key), -1);
            if (from >= 0 && to >= 0)
                boxLinks.emplace_back(from, to);
        }
    }
    const std::vector<TPoint> positions = LayOutNetwork(boxSizes, boxLinks, PertSpacing(AChart));
    TPoint farCorner;
    for (std::size_t i = 0; i < boxRows.size(); ++i) {
        AddPertBox(dc, boxRows[i], positions[i], taskColumn);
        farCorner = FarCorner(farCorner, positions[i], boxSizes[i]);
    }
    JoinPertBoxes(AChart, farCorner);
    AChart->UndoRedoStack()->EndBlockUndo(undoWasBlocked);
    AChart->EndUpdate();
    FinishChart(AChart);
    AChart->SetTopPertPos(PertTopAtStatusDate(positions, boxDates, PertSpacing(AChart).grid));
    return years;
}

PlanYears BuildGeneratedPlan(TVantrel* AChart, int ATasks, bool AEnglish)
{
    TGanttDataController* dc = AChart->DataController();
    AChart->BeginUpdate();
    const bool undoWasBlocked = AChart->UndoRedoStack()->BlockUndo();
    ResetChart(AChart);
    const PlanYears years{2026, 2029};
    DeclarePlanCalendars(AChart, years, AEnglish);
    TGanttCalendar* base = AChart->BaseCalendar();
    AddColumns(AChart, AEnglish);

    // The packages start spread over about two years of working days; inside a package each
    // task follows the one before it.
    const int packages = (ATasks + kPackageTasks - 1) / kPackageTasks;
    const double spreadDays = 480;
    struct Package {
        TDateTime start = 0;
        TDateTime end = 0;
        TGanttBaseBar* first = nullptr;
        TGanttBaseBar* last = nullptr;
    };
    std::vector<Package> made;
    made.reserve(static_cast<size_t>(packages));
    for (int p = 0, task = 0; p < packages; ++p) {
        TGanttRow* group = dc->AddRow();
        SetText(group, colTask, QStringLiteral("%1 %2").arg(AEnglish ? QStringLiteral("Work package") : QStringLiteral("Arbeitspaket")).arg(p + 1));
        Package package;
        TDateTime start = NextWorkingDay(base, base->AddEffective2(PlanStart(), std::floor(spreadDays * p / packages)));
        package.start = start;
        TGanttBaseBar* previous = nullptr;
        for (int k = 0; k < kPackageTasks && task < ATasks; ++k, ++task) {
            TGanttRow* row = dc->AddChildRow(group);
            SetText(row, colTask, QStringLiteral("%1 %2").arg(AEnglish ? QStringLiteral("Task") : QStringLiteral("Vorgang")).arg(task + 1));
            SetText(row, colResource, kResources[task % kResources.size()]);
            start = NextWorkingDay(base, start);
            const TDateTime end = base->AddEffective2(start, 1 + (task * 7) % 3);
            TGanttTaskBar* bar = dc->AddTaskBar(start, end, row);
            if (!bar)
                continue;
            bar->SetProgress(ProgressAt(bar->StartDate(), bar->GetEndDate(), StatusDate()));
            if (previous)
                dc->AddConnection(previous, bar, bcFinishToStart, false);
            else
                package.first = bar;
            previous = bar;
            package.last = bar;
            start = bar->GetEndDate();
        }
        package.end = package.last ? package.last->GetEndDate() : package.start;
        made.push_back(package);
    }
    // A few packages hand their result on to the first package that starts after them.
    for (std::size_t p = 0; p < made.size(); p += kPackagesPerCrossLink) {
        if (!made[p].last)
            continue;
        const auto next = std::lower_bound(made.begin() + static_cast<std::ptrdiff_t>(p) + 1, made.end(), made[p].end,
                                           [](const Package& package, TDateTime end) { return package.start < end; });
        if (next != made.end() && next->first)
            dc->AddConnection(made[p].last, next->first, bcFinishToStart, false);
    }
    AChart->UndoRedoStack()->EndBlockUndo(undoWasBlocked);
    AChart->EndUpdate();
    FinishChart(AChart);
    return years;
}

QString PlanName(int ATasks, bool AEnglish)
{
    if (ATasks <= 0)
        return AEnglish ? QStringLiteral("Smart thermostat launch") : QStringLiteral("Markteinführung Smart-Thermostat");
    return AEnglish ? QStringLiteral("Generated plan of %1 tasks").arg(ATasks)
                    : QStringLiteral("Generierter Plan mit %1 Vorgängen").arg(ATasks);
}

bool AddMissingPertBoxes(TVantrel* AChart)
{
    const PertLayoutSpacing spacing = PertSpacing(AChart);
    TGanttColumn* taskColumn = AChart->Columns()->Items(colTask);
    std::vector<std::pair<TGanttRow*, int>> missing;
    int index = 0;
    for (TGanttRow* row : AChart->AbsoluteRows()) {
        if (row->BarCount(TGanttBarTypeSet{btTaskBar}) == 0)
            continue;
        if (!row->PertBar())
            missing.emplace_back(row, index);
        ++index;
    }
    if (missing.empty())
        return false;
    const bool modified = AChart->Modified;
    AChart->BeginUpdate();
    const bool undoWasBlocked = AChart->UndoRedoStack()->BlockUndo();
    TGanttDataController* dc = AChart->DataController();
    TPoint farCorner;
    for (const auto& [row, slot] : missing) {
        const TPoint position = GridPosition(slot, PertBoxSize(row), spacing);
        AddPertBox(dc, row, position, taskColumn);
        farCorner = FarCorner(farCorner, position, PertBoxSize(row));
    }
    JoinPertBoxes(AChart, farCorner);
    AChart->UndoRedoStack()->EndBlockUndo(undoWasBlocked);
    AChart->EndUpdate();
    TintCriticalPertBoxes(AChart);
    // Laying out the network is no change of the plan.
    AChart->Modified = modified;
    return true;
}

} // namespace demo
