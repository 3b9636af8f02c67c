#pragma once

// The picker tests' fixture: a frozen clock and the picker's own parts.

#include <gtest/gtest.h>

#include "store/clock.h"
#include "support/typed_keys.h"
#include "widgets/date_time_picker.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <ostream>
#include <string>

namespace vantorelle {

class DateTimePickerTest : public ::testing::Test {
protected:
    DateTimePickerTest() { Clock::install(&clock); }
    ~DateTimePickerTest() override { Clock::install(nullptr); }

    static QDateTimeEdit *editOf(DateTimePicker &picker)
    {
        return picker.findChild<QDateTimeEdit *>();
    }
    static QCheckBox *checkBoxOf(DateTimePicker &picker) { return picker.findChild<QCheckBox *>(); }

    FixedClock clock {{2024, 3, 15, 14, 20, 45}};
};

// A window with the picker between two boxes, the one before it holding the
// focus, so that Tab brings the focus in as a person comes to it.
class PickerWindow {
public:
    explicit PickerWindow(DateTimePicker::Mode mode)
        : before(new QLineEdit(&window))
        , picker(new DateTimePicker(mode, &window))
        , after(new QLineEdit(&window))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(picker);
        layout->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        before->setFocus();
    }

    // Tabs into the picker's edit.
    void tabIn() const
    {
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), edit());
    }

    QDateTimeEdit *edit() const { return picker->findChild<QDateTimeEdit *>(); }
    std::string stored() const { return picker->storedText().toStdString(); }

    QWidget window;
    QLineEdit *before;
    DateTimePicker *picker;
    QLineEdit *after;
};

} // namespace vantorelle
