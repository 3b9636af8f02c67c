#pragma once

#include <QAccessibleInterface>
#include <QRect>
#include <QString>

#include <algorithm>

namespace vantorelle {

// The text interface of a control whose text a screen reader reads and nobody
// edits or selects there: no selection, no character places, one run without
// attributes. The caret stays at the start unless the control keeps one.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = readText();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end
            = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(readText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    // One run over the whole text: a reader takes a line's text run by run, so
    // a run must not end short of it.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }

protected:
    // The whole text read.
    virtual QString readText() const = 0;
};

} // namespace vantorelle
