#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace vantorelle {

// Qt and the window manager leave a window at the size and place the program
// gives it, even past the edge of the screen. These keep every window within
// the screen's free area (the desktop's panels left out), frame included.

// The frame geometry a window wanting the frame `wanted` gets on a screen whose
// free area is `available`, its frame being `margins` around an inside of at
// least `leastSize`. A window within the area keeps its place and size. One
// that is not is shrunk to fit, down to its least size, and moved in; a side
// too long even at its least size starts at the area's top or left edge.
QRect fittedFrame(
    const QRect &available, const QRect &wanted, const QMargins &margins, const QSize &leastSize);

// Brings the top-level `window` within the free area of its screen by the rule
// above, its frame taken as `margins` while the window manager has not framed
// it yet. A window the program has not placed keeps the place that Qt or the
// window manager gives it: only its size is fitted until it has a place.
void fitToScreen(QWidget &window, const QMargins &margins = {});

// Fits every window of the program as it opens, installed once on the
// application. A window's frame is known only once the window manager has
// framed it: a window opens fitted with the frame of the last framed window,
// and is fitted again, once, when its own frame is first known.
class WindowFitter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void opened(QWidget &window);
    void exposed(QObject *surface);

    QMargins lastFrame_;
    // Windows shown and not yet framed, to be fitted again with their frame.
    QList<QPointer<QWidget>> unframed_;
};

} // namespace vantorelle
