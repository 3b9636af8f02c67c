/*
 * A test fixture that builds data folders and registry entries for a start-up of the main window,
 * starts it, and records what happens. FakeEditor takes the window's editor hooks and logs each
 * call and mode change as a string in calls, so tests can compare the order of steps. SetUp copies
 * the install templates and installs a fake clock; each test then builds a folder with
 * dataFolderWithoutProfile or dataFolderWithProfile, may add a password, and calls start().
 * typePasswords must run before start(), because load() blocks in the modal password prompt.
 */
#include "startup_fixture.h"

#include "dialogs/password_window.h"
#include "store/store.h"
#include "store/table_error.h"
#include "text/cp1252.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vantorelle {

void FakeEditor::cancelEditing()
{
    calls << "cancelEditing";
    // main is set only by follow(), so this must not be called before follow().
    main->editState().setMode(EditMode::Normal);
}

void FakeEditor::follow(MainWindow &window)
{
    main = &window;
    QObject::connect(&window.editState(), &EditState::modeChanged, [this](EditMode mode) {
        static const char *const names[] = {"Normal", "Add", "Edit"};
        // Logs each mode as "mode(Add)" and so on, in the same list as the hook calls, so a test
        // can check when a mode change happened relative to those calls.
        calls << QStringLiteral("mode(%1)").arg(QLatin1String(names[int(mode)]));
    });
}

void FakeEditor::clearPanel(Topic topic)
{
    const std::string_view name = topicName(topic);
    calls << QStringLiteral("clearPanel(%1)").arg(QString::fromLatin1(name.data(), name.size()));
    // Lets a test make the window's load fail partway through, at the first cleared panel.
    if (failClearing)
        throw TableError(TableError::UnknownColumn, "Item cannot be found");
}

void FakeEditor::showPanel(Topic topic)
{
    const std::string_view name = topicName(topic);
    calls << QStringLiteral("showPanel(%1)").arg(QString::fromLatin1(name.data(), name.size()));
}

void StartupFixture::SetUp()
{
    install.copyTemplates();
    Clock::install(&clock);
}

void StartupFixture::TearDown()
{
    // The timer goes first, so its callback cannot answer a prompt while the window is being
    // destroyed. The clock is removed last, so it stays installed while main is destroyed.
    passwordTimer_.reset();
    main.reset();
    Clock::install(nullptr);
}

void StartupFixture::registerDataFolder(const QString &folder, const QString &type)
{
    // Only the user entries carry data_path; the machine entries hold just the type and date.
    registry.user = {{"data_path", folder}, {"install_type", type}, {"install_date", "20240101"}};
    registry.machine = {{"install_type", type}, {"install_date", "20240101"}};
}

QString StartupFixture::dataFolderWithoutProfile()
{
    const QString folder = install.documentsFolder() + QStringLiteral("records/");
    copyTree(install.programFolder() + QStringLiteral("data/"), folder);
    registerDataFolder(folder);
    return folder;
}

QString StartupFixture::dataFolderWithProfile()
{
    const QString folder = dataFolderWithoutProfile();

    Store store(QFile::encodeName(folder).toStdString());
    store.load();
    MemoryTable &profiles = store.table(TableId::MainID);
    profiles.addNew();
    profiles.setValue("REC_ID", "0x00000011");
    profiles.setValue("STATUS", "0x0000");
    // The names record below links to this profile by putting this same Key in its MainID field.
    profiles.setValue("Key", "20090305070809p");
    profiles.setValue("First", "Ann");
    profiles.setValue("Last", "Lee");
    profiles.update();
    MemoryTable &names = store.table(TableId::MainNm);
    names.addNew();
    names.setValue("REC_ID", "0x00000012");
    names.setValue("STATUS", "0x0000");
    names.setValue("Key", "leeann20090305070809p");
    names.setValue("First", "Ann");
    names.setValue("Last", "Lee");
    names.setValue("MainID", "20090305070809p");
    names.update();
    // writeTables() returns the tables it failed to write, so an empty result means every table
    // was written.
    EXPECT_TRUE(store.writeTables().empty());
    return folder;
}

void StartupFixture::storePassword(const QString &folder, const QString &password)
{
    Store store(QFile::encodeName(folder).toStdString());
    store.load();
    store.setPreference("password", "", Cp1252::toStdString(password));
    EXPECT_TRUE(store.writeTables().empty());
}

bool StartupFixture::start()
{
    makeMain();
    return main->load();
}

void StartupFixture::makeMain()
{
    main = std::make_unique<MainWindow>();
    main->setSplashMilliseconds(0);
    editor.follow(*main);
    main->installEditorHooks(&editor);
}

void StartupFixture::typePasswords(const QStringList &texts)
{
    passwords_ = texts;
    // The prompt is modal: answer it from inside its own event loop.
    passwordTimer_ = std::make_unique<QTimer>();
    // Polls every 5 ms and keeps running until TearDown. Each tick with a PasswordWindow on top
    // types the next text and clicks Save.
    QObject::connect(passwordTimer_.get(), &QTimer::timeout, [this] {
        auto *prompt = qobject_cast<PasswordWindow *>(QApplication::activeModalWidget());
        if (!prompt)
            return;
        if (passwords_.isEmpty()) {
            prompt->reject(); // more prompts than the test expected
            return;
        }
        QTest::keyClicks(
            prompt->findChild<QLineEdit *>(QStringLiteral("txtPassword")), passwords_.takeFirst());
        prompt->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
    });
    passwordTimer_->start(5);
}

QMap<QString, QByteArray> StartupFixture::tableFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Reads only the .cdb files at the top level of the folder, keyed by file name.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.cdb")}, QDir::Files))
        files.insert(name, readFile(folder + name));
    return files;
}

QStringList StartupFixture::boxTitles() const
{
    QStringList titles;
    for (const FakePrompter::Box &box : prompter.boxes)
        titles << box.title;
    return titles;
}

int StartupFixture::runProgram(const std::function<void()> &first)
{
    QTimer::singleShot(0, first);
    QTimer deadline;
    deadline.setSingleShot(true);
    // If the program has not ended after 20 seconds, the event loop exits with 99, so a hung test
    // still finishes.
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    deadline.start(20000);
    return QApplication::exec();
}

} // namespace vantorelle
