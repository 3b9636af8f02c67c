#include <gtest/gtest.h>

#include "support/x_server.h"
#include "widgets/text_box.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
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

void pasteBy(Route route, QWidget *editor, Held held)
{
    if (route != Route::ContextMenu)
        hold(held);
    switch (route) {
    case Route::CtrlV:
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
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

// Every way a person pastes, into a box of several lines and a box of one,
// with nothing to paste (Qt's own box of several lines crashes on it), with
// something that is no text, and with text.
void pasteEveryWay()
{
    for (const TextBox::Lines lines : {TextBox::Lines::Many, TextBox::Lines::One}) {
        for (const Route route :
            {Route::CtrlV, Route::ShiftInsert, Route::ContextMenu, Route::MiddleClick}) {
            for (const Held held : {Held::Nothing, Held::DataWithoutText, Held::Text}) {
                SCOPED_TRACE(testing::Message() << "lines " << int(lines) << ", route "
                                                << int(route) << ", held " << int(held));
                TextBox box(lines);
                box.resize(300, 120);
                box.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
                box.editor()->setFocus();
                pasteBy(route, box.editor(), held);
                QCoreApplication::processEvents();
                EXPECT_EQ(box.text(), held == Held::Text ? pasted : QString());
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
