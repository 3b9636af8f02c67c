/*
 * Checks that screen readers get a name for the controls of the print, print-preview and graph
 * windows. Each window is built in turn from the shared report fixture. Its pairs give controls
 * whose name must be one exact caption. Then every control with a caption beside it, and every
 * focusable control, must be named, and at least one focusable control must be found.
 */
#include "report_window_fixture.h"

#include "reports/graph_window.h"
#include "reports/print_master_lists_dialog.h"
#include "reports/print_options_dialog.h"
#include "reports/print_preview_window.h"
#include "reports/report_builder.h"
#include "support/accessible_names.h"
#include "support/find_control.h"

#include <functional>
#include <memory>

using namespace vantorelle;

namespace {

using ReportWindowNames = ReportWindowFixture;

} // namespace

// A screen reader meets each control of the report and graph windows by the
// caption beside it.
TEST_F(ReportWindowNames, EveryControlIsNamedByItsCaption)
{
    const struct {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> open;
        std::vector<std::pair<const char *, const char *>> named;
    } windows[] = {
        {"PrintOptions", [&] { return std::make_unique<PrintOptionsDialog>(context, reportFile); },
            {{"DTPrintEnd", "to"}}},
        {"PrintMasterLists",
            [&] { return std::make_unique<PrintMasterListsDialog>(context, reportFile); }, {}},
        {"PrintPreview",
            [&] {
                return std::make_unique<PrintPreviewWindow>(
                    context, ReportKind::Profile, reportFile);
            },
            {{"cmbZoomMode", "Zoom:"}}},
        {"Graph", [&] { return std::make_unique<GraphWindow>(context); },
            {{"lstTopics", "Topic:"}, {"cboRange", "Quick Date Ranges:"}, {"DTGraphStart", "From"},
                {"DTGraphEnd", "to"}}},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        // Each window is built fresh and destroyed at the end of its loop pass.
        const std::unique_ptr<QWidget> window = w.open();
        for (const auto &[name, caption] : w.named)
            expectNamed(findControl<QWidget>(*window, name), QString::fromLatin1(caption));
        expectNamedByCaptions(*window);
        EXPECT_GT(expectFocusableControlsNamed(*window), 0u);
    }
    // Merely opening these windows must raise no message box.
    EXPECT_TRUE(prompter.boxes.isEmpty());
}
