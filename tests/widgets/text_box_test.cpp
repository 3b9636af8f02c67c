/*
 * Tests for TextBox, the one-line and many-line text box: a length limit that binds only what the
 * user types or pastes, and characters the records cannot hold, which are left out of pastes,
 * drops and accessibility input but kept in text the program sets. Each test builds its own
 * widgets. Where a refusal is expected, a FakePrompter made before the box holds the message boxes
 * shown, and the test reads their count, title or text.
 */
#include <gtest/gtest.h>

#include "support/fake_prompter.h"
#include "widgets/text_box.h"
#include "widgets/typing_limit.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <string>

using namespace vantorelle;

namespace {

TEST(TextBox, TypingStopsAtTheLimit)
{
    TextBox box(TextBox::Lines::One);
    box.setMaxLength(5);
    // Seven characters are typed into a limit of five, so the last two are refused.
    QTest::keyClicks(box.editor(), QStringLiteral("1234567"));
    EXPECT_EQ(box.text(), QStringLiteral("12345"));
}

TEST(TextBox, PasteKeepsWhatFits)
{
    TextBox box(TextBox::Lines::One);
    box.setMaxLength(5);
    box.setText(QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
    // end(false) moves the cursor past "12" without selecting, so the paste appends rather than
    // replaces. With a limit of 5, only 3 of the 8 pasted characters fit: "12abc".
    qobject_cast<QLineEdit *>(box.editor())->end(false);
    QTest::keySequence(box.editor(), QKeySequence::Paste);
    EXPECT_EQ(box.text(), QStringLiteral("12abc"));
}

TEST(TextBox, ProgramTextIsNeverCutButTypingCannotLengthenIt)
{
    TextBox box(TextBox::Lines::One);
    box.setMaxLength(5);
    // Ten characters are set against a limit of 5 and none are cut. Typing "x" is refused, but
    // Backspace is still allowed and shortens the text to 9.
    box.setText(QStringLiteral("1234567890"));
    EXPECT_EQ(box.text(), QStringLiteral("1234567890"));
    QTest::keyClicks(box.editor(), QStringLiteral("x"));
    EXPECT_EQ(box.text(), QStringLiteral("1234567890"));
    QTest::keyClick(box.editor(), Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("123456789"));
}

TEST(TextBox, NotesCountALineBreakAsTwo)
{
    TextBox box(TextBox::Lines::Many);
    box.setMaxLength(10);
    // With a limit of 10, "abcd" counts 4 and the break counts 2, leaving 4, so only "efgh" of
    // "efghij" is kept. text() still gives the break back as a single "\n".
    QTest::keyClicks(box.editor(), QStringLiteral("abcd"));
    QTest::keyClick(box.editor(), Qt::Key_Return);
    QTest::keyClicks(box.editor(), QStringLiteral("efghij"));
    EXPECT_EQ(box.text(), QStringLiteral("abcd\nefgh"));

    // Text the program sets is kept even when it is longer than the limit.
    box.setText(QStringLiteral("a stored note longer than ten"));
    EXPECT_EQ(box.text(), QStringLiteral("a stored note longer than ten"));
}

} // namespace

// The refusal joins the paste in the undo history: one undo takes the whole
// paste back, and nothing refused comes back with it.
TEST(TextBox, OneUndoTakesBackARefusedPaste)
{
    FakePrompter prompter;
    TextBox box(TextBox::Lines::Many);
    QTest::keyClicks(box.editor(), QStringLiteral("ab"));
    // The arrow is one character the records cannot hold, so the paste keeps "cd" and shows one
    // message box.
    QApplication::clipboard()->setText(QStringLiteral("c\u2192d"));
    QTest::keySequence(box.editor(), QKeySequence::Paste);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
    // The undo returns to "ab" in one step: the paste and its refusal come off together. The
    // prompter's count stays at one, so the undo neither brings the arrow back nor prompts again.
    QTest::keySequence(box.editor(), QKeySequence::Undo);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.text(), QStringLiteral("ab"));
    EXPECT_EQ(prompter.boxes.size(), 1);
}

// Text brought through the accessibility interface, as an on-screen keyboard
// or a dictation program brings it, keeps what the records hold, as typed or
// pasted text does, and the user is told what was left out.
TEST(TextBox, TextBroughtThroughAccessibilityKeepsWhatTheRecordsHold)
{
    // Three ways an assistive program brings text: inserting at a position, replacing a range, or
    // setting the whole value.
    enum class Way { Insert, Replace, SetValue };
    for (const TextBox::Lines lines : {TextBox::Lines::One, TextBox::Lines::Many}) {
        for (const Way way : {Way::Insert, Way::Replace, Way::SetValue}) {
            SCOPED_TRACE(std::to_string(int(lines)) + " " + std::to_string(int(way)));
            FakePrompter prompter;
            TextBox box(lines);
            box.setText(QStringLiteral("pq"));
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box.editor());
            ASSERT_NE(face, nullptr);
            ASSERT_NE(face->editableTextInterface(), nullptr);
            switch (way) {
            case Way::Insert:
                face->editableTextInterface()->insertText(1, QStringLiteral("\u2192"));
                break;
            case Way::Replace:
                // This replaces "p" with "Ł→p". Both the Ł and the arrow are left out, giving "p"
                // then "q", so the expected "pq" holds for this case too.
                face->editableTextInterface()->replaceText(0, 1, QStringLiteral("\u0141\u2192p"));
                break;
            case Way::SetValue:
                face->setText(QAccessible::Value, QStringLiteral("p\u2192q"));
                break;
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(box.text(), QStringLiteral("pq"));
            ASSERT_EQ(prompter.boxes.size(), 1);
            EXPECT_EQ(prompter.boxes[0].title, QStringLiteral("Characters Left Out"));
        }
    }
}

// A no-break space (0xA0) is a character the records hold: the notes box
// gives it back as it was set or pasted.
TEST(TextBox, NotesKeepANoBreakSpace)
{
    TextBox box(TextBox::Lines::Many);
    // The no-break space must survive both setText and text(). It must not be turned into a plain
    // space.
    box.setText(QStringLiteral("5\u00A0mg\ntwice"));
    EXPECT_EQ(box.text(), QStringLiteral("5\u00A0mg\ntwice"));
    QApplication::clipboard()->setText(QStringLiteral(" or\u00A010"));
    QTest::keyClick(box.editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keySequence(box.editor(), QKeySequence::Paste);
    EXPECT_EQ(box.text(), QStringLiteral("5\u00A0mg\ntwice or\u00A010"));
}

// A paste or a drop holding NUL and other control characters, which would cut
// a line of the table files short where the handheld's tools read it, keeps
// the rest; line breaks and tabs follow the box's rules. The box says what it
// left out. A stored value the program shows keeps them: it is shown as it is.
TEST(TextBox, APasteOrADropLeavesOutControlCharacters)
{
    // "a", NUL, "b", U+0001, "c", U+001A, U+007F, U+0090, "d", tab, "e", CR LF, "f". The five
    // controls are left out. Tab and CR LF follow the box's rules.
    const QString brought = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b\x01")
        + QStringLiteral("c\x1a\x7f") + QChar(char16_t(0x90)) + QStringLiteral("d\te\r\nf");
    const QString told
        = QStringLiteral("These characters cannot be stored in the records and were left out:"
                         "\r\n\r\nU+0000 U+0001 U+001A U+007F U+0090\r\n\r\nThe records hold only "
                         "Western European (Windows-1252) characters, and of the control "
                         "characters only line breaks and tabs.");
    enum class Box { Line, Lines, EditableList };
    const struct {
        Box box;
        const char *kept;
    } cases[] = {
        {Box::Line, "abcd e f"},
        {Box::Lines, "abcd\te\nf"},
        {Box::EditableList, "abcd e f"},
    };
    for (const auto &c : cases) {
        for (const bool drop : {false, true}) {
            SCOPED_TRACE(std::to_string(int(c.box)) + (drop ? " dropped" : " pasted"));
            FakePrompter prompter;
            TextBox line(TextBox::Lines::One);
            TextBox lines(TextBox::Lines::Many);
            QComboBox list;
            list.setEditable(true);
            // The drop-down list's edit gets the same typing rules as a TextBox, so all three
            // boxes refuse the same characters.
            TypingLimit::of(list.lineEdit());
            QWidget *target = c.box == Box::Line ? line.editor()
                : c.box == Box::Lines            ? lines.editor()
                                                 : static_cast<QWidget *>(list.lineEdit());
            target->window()->show();
            target->setFocus();
            if (drop) {
                QMimeData dropped;
                dropped.setText(brought);
                // The notes editor is a scroll area, so the drop goes to its viewport, where it
                // takes mouse and drag events.
                QWidget *onto = c.box == Box::Lines
                    ? static_cast<QAbstractScrollArea *>(target)->viewport()
                    : target;
                // Enter, move, then drop, in the order a real drag delivers them. Without the
                // accepted enter and move, the drop would not be taken.
                QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, {});
                QApplication::sendEvent(onto, &enter);
                QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, {});
                QApplication::sendEvent(onto, &move);
                QDropEvent dropEvent(QPoint(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, {});
                QApplication::sendEvent(onto, &dropEvent);
            } else {
                QApplication::clipboard()->setText(brought);
                QTest::keySequence(
                    c.box == Box::EditableList ? &list : target, QKeySequence::Paste);
            }
            QCoreApplication::processEvents();
            const QString text = c.box == Box::Line ? line.text()
                : c.box == Box::Lines               ? lines.text()
                                                    : list.currentText();
            EXPECT_EQ(text, QString::fromLatin1(c.kept));
            ASSERT_EQ(prompter.boxes.size(), 1);
            EXPECT_EQ(prompter.boxes[0].text, told);
        }
    }
    FakePrompter prompter;
    TextBox stored(TextBox::Lines::One);
    // A stored value the program sets keeps every control character, and no message box is shown.
    stored.setText(brought);
    EXPECT_EQ(stored.text(), brought);
    EXPECT_TRUE(prompter.boxes.isEmpty());
}
