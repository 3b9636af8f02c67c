/*
 * Tests that providerView renders a provider or a pharmacy record from the fixture's tables as
 * RTF, with one bold label line for each field that holds a value and with braces and line breaks
 * in values escaped. It also tests that ProviderViewer shows that rendering under a title chosen
 * by the record's kind. Its Edit button opens the modal master-list editor on the matching list,
 * the main window's lists are refilled once that editor is closed, and the viewer closes with it.
 * The parameterised cases compare the whole document, and every key that finds nothing gives only
 * the bare header.
 */
#include "masters_fixture.h"

#include "masters/provider_view.h"
#include "masters/provider_viewer.h"
#include "support/accessible_names.h"
#include "widgets/rich_text_view.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace vantorelle;

namespace {

// Every expected document starts with this RTF header and its colour table, and a view that finds
// no record is this header followed only by the closing "}".
const std::string header = "{\\rtf1\\ansi {\\colortbl;\\red0\\green0\\blue255;}";

// One rendering case: the key to look up, whether it is looked up among pharmacies rather than
// providers, and the whole RTF expected back.
struct ViewCase {
    const char *name;
    const char *key;
    bool pharmacy;
    std::string rtf;
};

// Makes gtest print a case by its name alone instead of dumping the struct's bytes.
void PrintTo(const ViewCase &c, std::ostream *out)
{
    *out << c.name;
}

class View : public MastersFixture, public ::testing::WithParamInterface<ViewCase> { };

} // namespace

TEST_P(View, OneBoldLabelLinePerFieldThatHoldsAValue)
{
    const ViewCase &c = GetParam();
    const ProviderView view = providerView(context->store(), c.key, c.pharmacy);
    EXPECT_EQ(view.rtf, c.rtf);
}

// The name function gives each instance its case's name; "ProviderKeyAsPharmacy" checks that a
// provider's key is not found among pharmacies, and "KeyPrefix" that the leading part of a key
// alone matches nothing.
INSTANTIATE_TEST_SUITE_P(ProviderViewer, View,
    ::testing::Values(
        ViewCase {"Provider", "20090306080200p", false,
            header
                + "\\b Name:\\b0\\tab Dr. Who\\line\\b Type/Specialty:\\b0\\tab GP\\line"
                  "\\b Office Phone:\\b0\\tab 555-0600\\line\\b Clinic/Hospital:\\b0\\tab "
                  "Clinic\\line}"},
        ViewCase {"Pharmacy", "20090306080300p", true,
            header
                + "\\b Pharmacy:\\b0\\tab Corner Drug\\line\\b Contact:\\b0\\tab Pat\\line"
                  "\\b Phone:\\b0\\tab 555-0500\\line\\b Hours:\\b0\\tab 9-5\\line"
                  "\\b Address:\\b0\\tab 2 Main St\\line}"},
        // Nothing found: the bare document.
        ViewCase {"DeletedProvider", "20090306080400p", false, header + "}"},
        ViewCase {"ProviderKeyAsPharmacy", "20090306080200p", true, header + "}"},
        ViewCase {"NoKey", "", false, header + "}"},
        ViewCase {"KeyPrefix", "20090306", false, header + "}"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MastersFixture, BracesAndLineBreaksOfAValueShowAsTyped)
{
    MemoryTable &pharmacies = table(TableId::PharmID);
    pharmacies.moveFirst();
    // A value with braces and a CRLF: the RTF must escape the braces as \{ and \}, and turn the
    // break into \line followed by \tab so the continued text lines up under the value.
    pharmacies.setValue("Notes", "Open {late}\r\nSundays");
    pharmacies.update();
    const ProviderView view = providerView(context->store(), "20090306080300p", true);
    EXPECT_NE(view.rtf.find("\\b Notes:\\b0\\tab Open \\{late\\}\\line\\tab Sundays\\line}"),
        std::string::npos)
        << view.rtf;

    ProviderViewer viewer(*context, "20090306080300p", true);
    // The viewer's own text must show the same value unescaped, with the break as a newline
    // followed by a tab.
    const QString text = findControl<RichTextView>(viewer, "rtViewer")->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Notes:\tOpen {late}\n\tSundays")))
        << text.toStdString();
}

TEST_F(MastersFixture, TheViewerShowsTheProviderOrPharmacy)
{
    ProviderViewer provider(*context, "20090306080200p", false);
    EXPECT_EQ(provider.windowTitle(), "View Provider");
    const QTextDocument *document = findControl<RichTextView>(provider, "rtViewer")->document();
    // A \line inside RTF becomes a QChar::LineSeparator within one block, so the part of the first
    // block before it is the first field's line.
    EXPECT_EQ(document->begin().text().section(QChar::LineSeparator, 0, 0), "Name:\tDr. Who");

    EXPECT_GT(expectFocusableControlsNamed(provider), 0u);

    ProviderViewer pharmacy(*context, "20090306080300p", true);
    EXPECT_EQ(pharmacy.windowTitle(), "View Pharmacy");
    EXPECT_TRUE(findControl<RichTextView>(pharmacy, "rtViewer")
                    ->toPlainText()
                    .startsWith("Pharmacy:\tCorner Drug"));
}

TEST_F(MastersFixture, EditOpensTheEditorOnTheViewedList)
{
    const struct {
        bool pharmacy;
        const char *key;
        MasterListId list;
        const char *shown;
    } cases[] = {
        {false, "20090306080200p", MasterListId::Providers, "Dr. Who"},
        {true, "20090306080300p", MasterListId::Pharmacies, "Corner Drug"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // Cleared so that each case sees only the refresh its own editor causes.
        context->refreshes.clear();
        ProviderViewer viewer(*context, c.key, c.pharmacy);
        viewer.show();
        bool opened = false;
        // The editor is modal: looked at from inside its own event loop.
        QTimer::singleShot(0, [&] {
            auto *open = qobject_cast<MasterListEditor *>(QApplication::activeModalWidget());
            ASSERT_TRUE(open);
            opened = true;
            EXPECT_EQ(open->list(), c.list);
            EXPECT_EQ(
                findControl<QListWidget>(*open, "lstMasterItems")->currentItem()->text(), c.shown);
            EXPECT_TRUE(context->refreshes.isEmpty()) << "refilled only once it is closed";
            // Closing the editor ends its modal loop, which lets the click on cmdEdit return.
            findControl<QPushButton>(*open, "cmdClose")->click();
        });
        findControl<QPushButton>(viewer, "cmdEdit")->click();
        EXPECT_TRUE(opened);
        // Exactly one refill of the master lists, and only after the editor has closed.
        EXPECT_EQ(context->refreshes, QStringList {"fillMasterLists"});
        EXPECT_FALSE(viewer.isVisible()) << "the viewer closes with the editor";
    }
}
