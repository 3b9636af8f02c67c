/*
 * Opens each report and graph window in turn and checks through expectTabOrder that Tab visits its
 * controls in the listed order from the named first control. Each entry's open lambda builds a
 * fresh window against the fixture's context and report file. The window is owned by a unique_ptr
 * and destroyed at the end of its loop pass, before the next window opens. No message box may
 * appear at any point.
 */
#include "report_window_fixture.h"

#include "reports/graph_window.h"
#include "reports/print_master_lists_dialog.h"
#include "reports/print_options_dialog.h"
#include "reports/print_preview_window.h"
#include "reports/report_builder.h"
#include "support/find_control.h"
#include "support/tab_walk.h"

#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vantorelle;

namespace {

using ReportTabOrder = ReportWindowFixture;

} // namespace

// Tab goes through each report and graph window as a person reads it, from
// the control named first round to it again, and Shift+Tab the same way back.
TEST_F(ReportTabOrder, TabGoesThroughEachWindowAsItIsRead)
{
    // first names the starting control by its object name, such as "cmbZoomMode". order lists the
    // controls after it by the captions the window shows.
    const struct {
        const char *window;
        // Each lambda captures the fixture by reference, so every window is built with the same
        // context and reportFile.
        std::function<std::unique_ptr<QWidget>()> open;
        const char *first;
        std::vector<const char *> order;
    } windows[] = {
        {"PrintOptions", [&] { return std::make_unique<PrintOptionsDialog>(context, reportFile); },
            "chkPrintDateRange",
            {"Only print for the date range below:", "From", "to", "Personal and Legal",
                "Insurance", "Insurance Details", "Contacts", "Contacts Details", "Allergies",
                "Allergies Details", "Illnesses/Conditions", "Illnesses/Conditions Details",
                "Surgeries/Hospitalizations", "Surgeries/Hospitalizations Details", "Appointments",
                "Appointments Details", "Medications", "Medications Details", "Vaccinations",
                "Tests", "Tests Details", "Blood Pressure", "Weight", "Glucose", "Family History",
                "Family History Details", "Cholesterol", "Preview", "Cancel"}},
        {"PrintMasterLists",
            [&] { return std::make_unique<PrintMasterListsDialog>(context, reportFile); },
            "chkSections(0)",
            {"Contacts", "Insurance", "Location", "Pharmacy", "Provider", "Provider Type",
                "Preview", "Cancel"}},
        {"PrintPreview",
            [&] {
                // The preview opens on the profile report, and its order expects the caption "Page
                // 1 of 2", so that report runs to two pages.
                return std::make_unique<PrintPreviewWindow>(
                    context, ReportKind::Profile, reportFile);
            },
            "cmbZoomMode",
            {"Zoom:", "First Page", "Previous Page", "Next Page", "Last Page", "Page 1 of 2",
                "Page Setup", "Printer Setup", "Print", "Save to File...", "Cancel"}},
        {"Graph", [&] { return std::make_unique<GraphWindow>(context); }, "lstTopics",
            {"Topic:", "Quick Date Ranges:", "From", "to", "Draw Graph", "Print", "Save", "Close"}},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        // The window lives only until the end of this pass, so no two windows are open at once.
        const std::unique_ptr<QWidget> window = w.open();
        expectTabOrder(*window, w.first, w.order);
    }
    // Checked once after all the windows, so a box raised by any of them fails the test.
    EXPECT_TRUE(prompter.boxes.isEmpty());
}
