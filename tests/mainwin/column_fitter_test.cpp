#include "mainwin/column_fitter.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantorelle;

namespace {

// Resizes `viewport` and tells it so, as a layout would.
void resizeViewport(QWidget *viewport, int width)
{
    const QSize old = viewport->size();
    viewport->setGeometry(QRect(viewport->pos(), QSize(width, old.height())));
    QResizeEvent resized(viewport->size(), old);
    QCoreApplication::sendEvent(viewport, &resized);
}

} // namespace

// The viewport's events go on while the grid is destroyed, past the grid's
// own part of it: from then on none of them may reach the grid.
TEST(ColumnFitter, LetsGoOfItsGridAsTheGridIsDestroyed)
{
    auto *grid = new QTableWidget(2, 3);
    grid->setHorizontalHeaderLabels({"Date", "Time", "Notes"});
    auto *fitter = new ColumnFitter(grid);
    grid->resize(400, 200);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    fitter->measure({0, 0, 0});
    QHeaderView *header = grid->horizontalHeader();
    QWidget *viewport = grid->viewport();
    EXPECT_EQ(header->length(), viewport->width());

    // While the grid lives, a resized viewport gets its columns fitted again.
    resizeViewport(viewport, viewport->width() + 60);
    EXPECT_EQ(header->length(), viewport->width());

    const int fitted = header->length();
    int whileDestroyed = -1;
    QObject::connect(grid, &QObject::destroyed, [&] {
        resizeViewport(viewport, fitted + 90);
        whileDestroyed = header->length();
    });
    delete grid;
    EXPECT_EQ(whileDestroyed, fitted);
}
