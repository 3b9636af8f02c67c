#include <gtest/gtest.h>

#include "support/x_server.h"
#include "widgets/text_box.h"
#include "widgets/typing_limit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace vantorelle;

namespace {

// Set in the environment of the test's second run, on its own X server.
constexpr char onOwnServer[] = "VANTORELLE_TEST_PASTE_ON_OWN_SERVER";

enum class Route { CtrlV, ShiftInsert, ContextMenu, MiddleClick };
// What the clipboard and the selection hold when the paste comes.
enum class Held {
    Nothing, // nobody owns them: a fresh login, or the program that copied has closed
    DataWithoutText, // a picture
    Text,
};

const QString pasted = QStringLiteral("pasted");
const QString held = QStringLiteral("Full code");

void hold(Held held)
{
    QClipboard *clipboard = QApplication::clipboard();
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        switch (held) {
        case Held::Nothing:
            clipboard->clear(mode); // gives up the ownership: the X server has no owner
            break;
        case Held::DataWithoutText: {
            auto *data = new QMimeData;
            data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
            clipboard->setMimeData(data, mode);
            break;
        }
        case Held::Text:
            clipboard->setText(pasted, mode);
            break;
        }
    }
}

// The context menu opens while text is held, so its Paste is offered; what
// `held` says replaces it before the click on Paste, as when the program that
// copied closes in between.
void pasteFromContextMenu(QWidget *editor, Held held)
{
    hold(Held::Text);
    QContextMenuEvent open(
        QContextMenuEvent::Keyboard, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor, &open);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("&Paste")))
            paste = action;
    }
    ASSERT_TRUE(paste);
    ASSERT_TRUE(paste->isEnabled());
    hold(held);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
}

// `keys` takes the keys (an editable drop-down list takes them for its edit),
// `editor` the mouse.
void pasteBy(Route route, QWidget *keys, QWidget *editor, Held held)
{
    if (route != Route::ContextMenu)
        hold(held);
    switch (route) {
    case Route::CtrlV:
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        QTest::keyClick(keys, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::ContextMenu:
        pasteFromContextMenu(editor, held);
        break;
    case Route::MiddleClick: {
        // The X selection: what was last selected anywhere.
        auto *area = qobject_cast<QAbstractScrollArea *>(editor);
        QTest::mouseClick(area ? area->viewport() : editor, Qt::MiddleButton);
        break;
    }
    }
}

enum class Box { Lines, Line, EditableList };

// Every way a person pastes, over the whole text of a box of several lines, a
// box of one and an editable drop-down list, with nothing to paste (Qt's own
// box of several lines crashes on it, its box of one deletes the text
// selected), with something that is no text, and with text.
void pasteEveryWay()
{
    for (const Box kind : {Box::Lines, Box::Line, Box::EditableList}) {
        for (const Route route :
            {Route::CtrlV, Route::ShiftInsert, Route::ContextMenu, Route::MiddleClick}) {
            for (const Held what : {Held::Nothing, Held::DataWithoutText, Held::Text}) {
                SCOPED_TRACE(testing::Message()
                    << "box " << int(kind) << ", route " << int(route) << ", held " << int(what));
                QWidget window;
                auto *lines = new TextBox(TextBox::Lines::Many, &window);
                auto *line = new TextBox(TextBox::Lines::One, &window);
                auto *list = new QComboBox(&window);
                list->setEditable(true);
                TypingLimit::of(list->lineEdit());
                QWidget *shown = kind == Box::Lines ? static_cast<QWidget *>(lines)
                    : kind == Box::Line             ? static_cast<QWidget *>(line)
                                                    : list;
                for (QWidget *box : std::initializer_list<QWidget *> {lines, line, list})
                    box->setVisible(box == shown);
                lines->resize(300, 120);
                line->resize(300, 30);
                list->resize(300, 30);
                window.resize(320, 140);
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
                QWidget *keys = kind == Box::Lines ? lines->editor()
                    : kind == Box::Line            ? line->editor()
                                                   : list;
                QWidget *editor = kind == Box::EditableList ? list->lineEdit() : keys;
                const auto text = [&] {
                    return kind == Box::Lines ? lines->text()
                        : kind == Box::Line   ? line->text()
                                              : list->currentText();
                };
                lines->setText(held);
                line->setText(held);
                list->setEditText(held);
                keys->setFocus();
                QTest::keySequence(keys, QKeySequence::SelectAll);
                pasteBy(route, keys, editor, what);
                QCoreApplication::processEvents();
                if (what != Held::Text)
                    EXPECT_EQ(text(), held) << "a paste of nothing changes nothing";
                else if (route == Route::MiddleClick)
                    EXPECT_TRUE(text().contains(pasted)) << text().toStdString(); // where clicked
                else
                    EXPECT_EQ(text(), pasted);
            }
        }
    }
}

} // namespace

// The clipboard and the selection must be a real X server's with no owner,
// and a crash must fail the test, not end the test program: the test runs
// itself again, on an X server of its own.
TEST(TextBoxPaste, NothingToPasteLeavesTheBoxAsItWasAndTextIsPasted)
{
    if (qEnvironmentVariableIsSet(onOwnServer)) {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        pasteEveryWay();
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "needs Xvfb";
    XServer server;
    ASSERT_TRUE(server.start());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.display()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(onOwnServer), QStringLiteral("1"));
    // A bare X server has no desktop bus; the bus library would try to start
    // one through it, and keeps what it read on the way (the leak checker's
    // report would end the run).
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral(
            "--gtest_filter=TextBoxPaste.NothingToPasteLeavesTheBoxAsItWasAndTextIsPasted")});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "the paste ended the program";
    EXPECT_EQ(child.exitCode(), 0);
}
