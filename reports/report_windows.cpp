/*
 * Opens the report windows: each print call runs its dialog modally over the shared context and
 * report folder, while the graph window is made on demand and raised on every call.
 */
#include "reports/report_windows.h"

#include "platform/child_loop.h"
#include "reports/graph_window.h"
#include "reports/print_master_lists_dialog.h"
#include "reports/print_options_dialog.h"

namespace vantorelle {

ReportWindows::ReportWindows(MainWindowContext &context, const QString &reportFolder)
    : context_(context)
    , reportFile_(reportFolder)
{
}

ReportWindows::~ReportWindows()
{
    // Deletes the graph window still held; a null graph_ deletes nothing.
    delete graph_.data();
}

void ReportWindows::printProfile()
{
    PrintOptionsDialog dialog(context_, reportFile_);
    dialog.exec();
}

void ReportWindows::printMasterLists()
{
    PrintMasterListsDialog dialog(context_, reportFile_);
    dialog.exec();
}

void ReportWindows::showGraph()
{
    // A new window is made only while graph_ tests false; otherwise the existing one is reused.
    if (!graph_) {
        graph_ = new GraphWindow(context_);
        deleteOnClose(*graph_);
    }
    graph_->show();
    graph_->raise();
    graph_->activateWindow();
}

} // namespace vantorelle
