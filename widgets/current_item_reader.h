#pragma once

#include <QObject>

class QAbstractItemView;

namespace vantorelle {

// Has a screen reader read a list or a table that takes the keyboard focus
// with its current item (a topic, a row of readings), in every window of the
// program. Qt tells of the view alone, which a reader reads as "List with 16
// items", and of an item only as it changes. One for the program, while it
// lives; it costs nothing without a reader.
class CurrentItemReader : public QObject {
public:
    explicit CurrentItemReader(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Tells a screen reader that the focus is on the current item of `view`,
// which has it; while the view lists nothing, on the view itself (a reader
// reads its count of rows). Nothing while another control has the focus.
void tellCurrentItem(QAbstractItemView &view);

} // namespace vantorelle
