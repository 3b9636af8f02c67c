/*
 * Shows the page setup, printer setup and print dialogs through Qt, each run by exec() with a
 * ChildLoop on its parent for as long as it is open, and tells whether it was accepted;
 * printDialogs() hands out the installed dialogs, or these when none is installed.
 */
#include "platform/print_dialogs.h"

#include "platform/child_loop.h"

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace vantorelle {

namespace {

class QtPrintDialogs : public PrintDialogs {
public:
    bool pageSetup(QPrinter &printer, QWidget *parent) override
    {
        QPageSetupDialog dialog(&printer, parent);
        const ChildLoop loop(parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printerSetup(QPrinter &printer, QWidget *parent) override
    {
        // Qt has no printer setup of its own: the print dialog without its
        // page choices, whose accepting button only settles the printer.
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Printer Setup"));
        // setOptions replaces every option: the printer setup offers page size and printing to
        // file, but no page range.
        dialog.setOptions(
            QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
        for (auto *buttons : dialog.findChildren<QDialogButtonBox *>()) {
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        }
        const ChildLoop loop(parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool print(QPrinter &printer, int pageCount, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange
            | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
        // Bounds the pages a person may choose, so with a pageCount of 5 only pages 1 to 5 can be
        // picked.
        dialog.setMinMax(1, pageCount);
        const ChildLoop loop(parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

QtPrintDialogs qtPrintDialogs;
PrintDialogs *installed = nullptr;

} // namespace

PrintDialogs &printDialogs()
{
    return installed ? *installed : qtPrintDialogs;
}

void installPrintDialogs(PrintDialogs *dialogs)
{
    // Given nullptr, printDialogs() goes back to the Qt dialogs.
    installed = dialogs;
}

} // namespace vantorelle
