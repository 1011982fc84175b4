/*
 * Works out where a window goes on the screen and puts it there. Centred and Within are plain
 * rectangle arithmetic; Centre, Restore and KeepInside find the screen area, measure the frame,
 * run one of the two and hand the result to apply. One shared event filter, attached by Watch or
 * WatchAll, centres a window at its first showing and looks again from the event loop. A second
 * kind of filter keeps a window's minimum size in step with its layout.
 */
#include "ui/main/TWindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace TWindowPlacement {

namespace {

const char *const kPlaced = "placed";

QSize clientLimit(const QRect &available, QSize minimum, QSize frame)
{
    return (available.size() - frame).expandedTo(minimum);
}

// The frame adds this much around the client area; nothing until the window manager decorated it.
QSize frameExtra(const QWidget *window)
{
    const QSize extra = window->frameGeometry().size() - window->size();
    return extra.isValid() ? extra : QSize(0, 0);
}

// The rectangle is the outer one: resize takes a client size, so the frame comes off first, while
// move takes the frame's corner as it is.
void apply(QWidget *window, const QRect &frameRect, QSize frame)
{
    window->resize(frameRect.size() - frame);
    window->move(frameRect.topLeft());
}

// Shows the placement of a window once, at its first showing; message boxes size themselves only
// while being shown, so their placement is looked at again once the event loop runs.
class TPlacementFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        // The property keeps a window that is hidden and shown again where the user left it, and
        // stops a second pass when the filter sits on both the window and the application.
        if (!window->isWindow() || window->property(kPlaced).toBool())
            return false;
        // Popups, tool tips and tool windows have other types and keep the position they were
        // given.
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::SplashScreen)
            return false;
        window->setProperty(kPlaced, true);
        Centre(window);
        const QSize placedSize = window->size();
        QPointer<QWidget> guard(window);
        // Runs once control is back in the event loop. A size changed by the showing needs
        // centring anew; otherwise a small move is enough if the frame, known by now, sticks out.
        QTimer::singleShot(0, window, [guard, placedSize] {
            if (!guard)
                return;
            if (guard->size() != placedSize)
                Centre(guard);
            else
                KeepInside(guard);
        });
        return false;
    }
};

class TWrappedTextsFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            update(static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void update(QWidget *window)
    {
        QLayout *layout = window->layout();
        if (!layout)
            return;
        QSize minimum = layout->totalMinimumSize();
        if (layout->hasHeightForWidth())
            minimum.setHeight(std::max(minimum.height(), layout->totalMinimumHeightForWidth(window->width())));
        // A new minimum can resize the window and bring another Resize event here; the comparison
        // ends that round once the minimum has settled.
        if (minimum != window->minimumSize())
            window->setMinimumSize(minimum);
    }
};

TPlacementFilter *filter()
{
    // Owned by the application object. Qt keeps one entry per filter object, so watching a window
    // twice does not place it twice.
    static TPlacementFilter *instance = new TPlacementFilter(qApp);
    return instance;
}

} // namespace

QRect Centred(const QRect &available, QSize wanted, QSize minimum, QSize frame)
{
    frame = frame.expandedTo(QSize(0, 0));
    // The minimum is applied last and so wins over the screen. With an area of 1920x1040 at (0,
    // 0), a frame of 16x39 and 2000x600 wanted, the client size becomes 1904x600, the outer size
    // 1920x639 and the corner (0, 200).
    const QSize size = wanted.boundedTo(available.size() - frame).expandedTo(minimum);
    QRect r(QPoint(), size + frame);
    r.moveCenter(available.center());
    // Too big even at its minimum: the top-left corner stays reachable.
    if (r.width() > available.width())
        r.moveLeft(available.left());
    if (r.height() > available.height())
        r.moveTop(available.top());
    return r;
}

QRect Within(const QRect &available, const QRect &saved, QSize minimum, QSize frame)
{
    frame = frame.expandedTo(QSize(0, 0));
    const QSize size = saved.size().boundedTo(clientLimit(available, minimum, frame)).expandedTo(minimum);
    QRect r(saved.topLeft(), size + frame);
    // Right and bottom go first, so that left and top have the last word when the window is larger
    // than the area. Without a frame, 800 pixels saved at x 1000 on a 1280 wide area move to x
    // 480.
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

QRect AvailableArea(const QWidget *window, const QRect &hint)
{
    QScreen *screen = nullptr;
    if (hint.isValid())
        screen = QGuiApplication::screenAt(hint.center());
    if (!screen && window) {
        // A dialog goes to the screen of its visible parent window, not to the one it would get by
        // itself.
        const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        screen = parent && parent->isVisible() ? parent->screen() : window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void Centre(QWidget *window, QSize wanted)
{
    const QRect available = AvailableArea(window);
    if (!window || available.isEmpty())
        return;
    if (!wanted.isValid())
        wanted = window->size();
    const QSize frame = frameExtra(window);
    apply(window, Centred(available, wanted, window->minimumSize(), frame), frame);
}

void Restore(QWidget *window, const QRect &saved)
{
    const QRect available = AvailableArea(window, saved);
    if (!window || available.isEmpty() || !saved.isValid())
        return;
    const QSize frame = frameExtra(window);
    apply(window, Within(available, saved, window->minimumSize(), frame), frame);
}

void KeepInside(QWidget *window)
{
    if (!window || window->isMaximized() || window->isFullScreen())
        return;
    const QRect current(window->pos(), window->size());
    const QRect available = AvailableArea(window, current);
    if (available.isEmpty())
        return;
    const QSize frame = frameExtra(window);
    const QRect placed = Within(available, current, window->minimumSize(), frame);
    if (placed.topLeft() != current.topLeft() || placed.size() - frame != current.size())
        apply(window, placed, frame);
}

QRect Remembered(const QWidget *window)
{
    if (!window->isMaximized() && !window->isMinimized() && !window->isFullScreen())
        return {window->pos(), window->size()};
    const QRect normal = window->normalGeometry();
    // normalGeometry describes the client area, while the remembered position is the frame's. With
    // an offset of (8, 31), a normal corner of (108, 131) is remembered as (100, 100).
    const QPoint frameOffset = window->geometry().topLeft() - window->pos();
    return {normal.topLeft() - frameOffset, normal.size()};
}

void Watch(QWidget *window)
{
    if (window)
        window->installEventFilter(filter());
}

void HoldWrappedTexts(QWidget *window)
{
    window->installEventFilter(new TWrappedTextsFilter(window));
}

void WatchAll(QApplication *app)
{
    if (app)
        app->installEventFilter(filter());
}

} // namespace TWindowPlacement
