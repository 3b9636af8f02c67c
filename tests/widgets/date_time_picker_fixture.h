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

} // namespace vantorelle
