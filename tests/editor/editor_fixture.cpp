/*
 * Implements EditorFixture, which builds a MainWindow and RecordEditor over a records folder
 * filled from the installed templates, the program's data, the editor fixture data and an optional
 * extra data folder. SetUp installs the test clock first and TearDown removes it last, destroying
 * the editor before the main window. The helpers drive the window through controls found by object
 * name: choosing a topic in lstTopics, selecting a gridViewer row by its key column, and entering
 * values into panel controls. Record files are read back as lines without blanks or # lines, for
 * comparison with the fixture files.
 */
#include "editor_fixture.h"

#include "editor/topic_panel.h"
#include "mainwin/grid_layouts.h"
#include "store/store.h"
#include "text/cp1252.h"
#include "widgets/date_time_picker.h"
#include "widgets/text_box.h"

#include <QComboBox>
#include <QFileInfo>

namespace vantorelle {

namespace {

QString dataFolder(const QString &name)
{
    // Paths are resolved from this source file's folder, so ../data/<name>/ is found wherever the
    // tests run; the trailing slash lets callers append file names.
    return QFileInfo(QStringLiteral(__FILE__))
               .absoluteDir()
               .filePath(QStringLiteral("../data/") + name)
        + QLatin1Char('/');
}

QString fixtureFolder()
{
    return dataFolder(QStringLiteral("editor"));
}

QStringList recordLines(const QByteArray &bytes)
{
    QStringList lines;
    for (const QByteArray &line : bytes.split('\n')) {
        // Empty lines and lines starting with # are dropped, and a trailing CR is cut so CRLF
        // files compare line for line; each line is decoded with Cp1252::toUnicode.
        if (!line.isEmpty() && !line.startsWith('#'))
            lines << Cp1252::toUnicode(line.endsWith('\r') ? line.chopped(1) : line);
    }
    return lines;
}

} // namespace

void EditorFixture::SetUp()
{
    // The clock goes in before anything else and comes out last in TearDown, bracketing the
    // window's whole life.
    Clock::install(&clock);
    install.copyTemplates();
    folder = install.documentsFolder() + QStringLiteral("records/");
    copyTree(install.programFolder() + QStringLiteral("data/"), folder);
    // The data is copied in this order: program data, then editor fixtures, then moreData when it
    // is set.
    copyTree(fixtureFolder(), folder);
    if (!moreData.isEmpty())
        copyTree(dataFolder(moreData), folder);
    registry.user = {{"data_path", folder}, {"install_type", "Win"}, {"install_date", "20240101"}};
    registry.machine = {{"install_type", "Win"}, {"install_date", "20240101"}};

    main = std::make_unique<MainWindow>();
    main->setSplashMilliseconds(0);
    // The editor is built on the main window, and its hooks are installed before load.
    editor = std::make_unique<RecordEditor>(*main);
    main->installEditorHooks(editor.get());
    ASSERT_TRUE(main->load());
    main->show();
}

void EditorFixture::TearDown()
{
    // The editor goes first because it was built on the main window.
    editor.reset();
    main.reset();
    Clock::install(nullptr);
}

MemoryTable &EditorFixture::table(TableId id)
{
    return main->store().table(id);
}

void EditorFixture::showTopic(Topic topic)
{
    control<QListWidget>("lstTopics")->setCurrentRow(int(topicIndex(topic)));
}

bool EditorFixture::selectRecord(const QString &key)
{
    // The key column comes from the grid layout of the topic shown now.
    const int keyColumn = gridLayout(*main->currentTopic())->keyColumn();
    for (int row = 0; row < control<QTableWidget>("gridViewer")->rowCount(); ++row) {
        if (control<QTableWidget>("gridViewer")->item(row, keyColumn)->text() == key) {
            // Selects the matching row at column 0; false when no row's key matches.
            control<QTableWidget>("gridViewer")->setCurrentCell(row, 0);
            return true;
        }
    }
    return false;
}

QString EditorFixture::currentGridKey() const
{
    const int keyColumn = gridLayout(*main->currentTopic())->keyColumn();
    const QTableWidgetItem *item
        = control<QTableWidget>("gridViewer")
              ->item(control<QTableWidget>("gridViewer")->currentRow(), keyColumn);
    // Empty when no row is current and item returns null.
    return item ? item->text() : QString();
}

QStringList EditorFixture::fileLines(TableId id) const
{
    return recordLines(readFile(folder + QString::fromStdString(tableFileName(id))));
}

QStringList EditorFixture::fixtureLines(TableId id)
{
    return recordLines(readFile(fixtureFolder() + QString::fromStdString(tableFileName(id))));
}

void EditorFixture::saveTables()
{
    // Saving passes only when writeTables returns an empty result.
    EXPECT_TRUE(main->store().writeTables().empty());
}

void EditorFixture::enter(Topic topic, int row, const QString &value)
{
    TopicPanel *panel = editor->panel(topic);
    // A row's control is tried as a text box, an editable combo, a fixed combo, then a date
    // picker; a fixed combo gets the item with the matching text, or index -1 when findText finds
    // none.
    if (TextBox *box = panel->textBox(row))
        box->setText(value);
    else if (QComboBox *combo = panel->combo(row); combo && combo->isEditable())
        combo->setEditText(value);
    else if (combo)
        combo->setCurrentIndex(combo->findText(value));
    else
        panel->picker(row)->setStoredText(value);
}

bool EditorFixture::editing() const
{
    // Edit mode is read from the status panel's text.
    return control<QLabel>("StatusPanel2")->text() == QLatin1String("EDIT MODE");
}

QStringList EditorFixture::boxTexts() const
{
    QStringList texts;
    for (const FakePrompter::Box &box : prompter.boxes)
        texts << box.text;
    return texts;
}

} // namespace vantorelle
