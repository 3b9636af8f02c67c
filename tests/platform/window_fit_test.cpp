/*
 * Tests fitting windows to a screen's free area in two ways. fittedFrame is checked as a plain
 * function over a table of cases: given the available area, the wanted frame rectangle, the frame
 * margins and the least inside size, it returns the frame to use. WindowFitter is then installed
 * as an application-wide event filter and checked on real windows as they are shown. Those tests
 * expect a window that fits to be left alone, a larger one to be brought within the room down to
 * no less than its minimum size, and a popup to keep its own size.
 */
#include <gtest/gtest.h>

#include "platform/window_fit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>

using namespace vantorelle;

namespace {

// A laptop's screen, and a desktop's with a panel along its top.
const QRect laptop(0, 0, 1366, 768);
// The free area starts 30 below the top of the screen, so y=30 is the highest a title bar may go.
const QRect belowPanel(0, 30, 1920, 1050);
// A window manager's frame: a border of 1 and a title bar of 20, 5 below.
const QMargins frame(1, 20, 1, 5);

// Prints a rectangle as "x,y WxH", so a failed EXPECT_EQ shows readable numbers.
std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

} // namespace

TEST(FittedFrame, KeepsTheWholeFrameWithinTheFreeArea)
{
    // least is the inside minimum. The frame it needs is larger by the margins: 2 across and 25
    // down.
    const struct {
        const char *name;
        QRect available;
        QRect wanted; // the frame
        QSize least; // the inside
        QRect expected;
    } cases[] = {
        {"within: unchanged", laptop, QRect(100, 50, 902, 625), QSize(609, 313),
            QRect(100, 50, 902, 625)},
        {"filling the area exactly: unchanged", laptop, QRect(0, 0, 1366, 768), QSize(609, 313),
            QRect(0, 0, 1366, 768)},
        {"inside as tall as the screen: the frame is shrunk to it", laptop, QRect(0, 0, 902, 793),
            QSize(609, 313), QRect(0, 0, 902, 768)},
        {"too tall below the top: shrunk and moved up", laptop, QRect(200, 100, 502, 925),
            QSize(300, 400), QRect(200, 0, 502, 768)},
        {"too wide and too tall: shrunk both ways", laptop, QRect(-50, 10, 1600, 1000),
            QSize(609, 313), QRect(0, 0, 1366, 768)},
        {"past the right and bottom edges: moved in", laptop, QRect(1000, 600, 502, 325),
            QSize(300, 200), QRect(864, 443, 502, 325)},
        {"title bar above the screen: moved down", laptop, QRect(300, -20, 902, 625),
            QSize(609, 313), QRect(300, 0, 902, 625)},
        {"a placement of a larger screen: brought within", laptop, QRect(1485, 450, 1802, 1025),
            QSize(609, 313), QRect(0, 0, 1366, 768)},
        {"too tall at its least size: least height at the top", laptop, QRect(100, 100, 1144, 890),
            QSize(540, 800), QRect(100, 0, 1144, 825)},
        {"larger than the screen at its least size: least size at the top left", laptop,
            QRect(-200, 120, 1600, 900), QSize(1500, 800), QRect(0, 0, 1502, 825)},
        {"a panel along the top: the title bar stays below it", belowPanel, QRect(500, 0, 902, 900),
            QSize(609, 313), QRect(500, 30, 902, 900)},
        {"a panel along the top: too tall, shrunk below it", belowPanel, QRect(500, 10, 902, 1100),
            QSize(609, 313), QRect(500, 30, 902, 1050)},
        {"no screen: unchanged", QRect(), QRect(-10, -10, 900, 700), QSize(100, 100),
            QRect(-10, -10, 900, 700)},
    };
    // Past the right and bottom edges: 1000+502 passes 1366, so x becomes 1366-502=864, and
    // 600+325 passes 768, so y becomes 768-325=443. Too tall at its least size: an inside of
    // 540x800 needs a frame 825 high, taller than 768. The frame keeps 825, sits at y=0 and
    // overflows only below. An empty available area leaves the wanted frame as it is.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(fittedFrame(c.available, c.wanted, frame, c.least)), text(c.expected));
    }
}

namespace {

// Windows shown as the program shows them, with the fitter installed on the
// application. Offscreen, windows have no frame.
class WindowFitterTest : public ::testing::Test {
protected:
    // The filter is installed for each test and removed after it. It sees events for every object
    // in the application, including windows the test creates, and never outlives the fixture.
    void SetUp() override { qApp->installEventFilter(&fitter); }
    void TearDown() override { qApp->removeEventFilter(&fitter); }

    // The primary screen's free area, which excludes panels and docks.
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    WindowFitter fitter;
};

} // namespace

TEST_F(WindowFitterTest, AWindowLargerThanTheScreenOpensWithinIt)
{
    const QRect room = available();
    QDialog dialog;
    // The minimum is half the room, so the dialog, asked for 300 by 200 more than the room, can be
    // shrunk to the room exactly.
    dialog.setMinimumSize(room.width() / 2, room.height() / 2);
    dialog.resize(room.size() + QSize(300, 200));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(text(dialog.frameGeometry()), text(room)) << "frame included";
}

TEST_F(WindowFitterTest, AWindowPlacedPastTheEdgeComesInAtItsLeastSizeWhenThatIsLarger)
{
    const QRect room = available();
    QWidget window;
    // The least width is 100 more than the room, so the window cannot fit across. Its left edge is
    // moved to the room's left, and its width of room+200 shrinks only to that least width. Its
    // height and y stay as set.
    const QSize least(room.width() + 100, room.height() / 2);
    window.setMinimumSize(least);
    window.resize(room.width() + 200, room.height() / 2);
    window.move(room.left() - 150, room.top() + 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.pos(), QPoint(room.left(), room.top() + 40));
    EXPECT_EQ(window.size(), least);
}

TEST_F(WindowFitterTest, AWindowThatFitsOpensAsItWould)
{
    const QRect room = available();
    QWidget window;
    window.resize(room.size() / 2);
    window.move(room.left() + 20, room.top() + 10);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A window already within the room keeps both its position and its size.
    EXPECT_EQ(window.pos(), QPoint(room.left() + 20, room.top() + 10));
    EXPECT_EQ(window.size(), room.size() / 2);

    // A menu or a drop-down list places itself.
    QWidget popup(nullptr, Qt::Popup);
    // Though larger than the room, the popup keeps its size, so the fitter leaves Qt::Popup
    // windows unchanged.
    popup.resize(room.size() + QSize(10, 10));
    popup.show();
    EXPECT_EQ(popup.size(), room.size() + QSize(10, 10));
}
