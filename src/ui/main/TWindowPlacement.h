#pragma once

#include <QRect>
#include <QSize>

class QApplication;
class QWidget;

// Where windows go on the screen: every window fits the screen's available area (the area left by
// panels and task bars) and is centred on it; a window may shrink to its minimum size on a small
// screen, and when even that does not fit, its top-left corner stays on the screen so that its
// caption and menu remain reachable.
//
// Positions are those of the window's frame (QWidget::pos), sizes those of its client area
// (QWidget::size), as QWidget::move and QWidget::resize take them.
namespace TWindowPlacement {

// The frame rectangle of a window of client size `wanted` (at least `minimum`, at most what fits)
// centred on `available`. `frame` is the space the window frame adds around the client area.
QRect Centred(const QRect &available, QSize wanted, QSize minimum, QSize frame = {});
// A remembered frame position and client size brought within `available`: the size shrinks to what
// fits (not below `minimum`), then the window is moved just as far as needed to lie inside.
QRect Within(const QRect &available, const QRect &saved, QSize minimum, QSize frame = {});

// The available area of the screen a window is on: the screen holding the centre of `hint` when
// one does, else the window's own screen, else the primary screen. Empty without any screen.
QRect AvailableArea(const QWidget *window, const QRect &hint = {});

// Fits the window to the available area of its screen and centres it there. `wanted` is the client
// size it would like (its current size when empty).
void Centre(QWidget *window, QSize wanted = {});
// Puts the window at a remembered frame position and client size, brought within the available
// area of the screen it was on (the primary screen when that screen is gone).
void Restore(QWidget *window, const QRect &saved);
// After a window changed its own size: moves and shrinks it as little as needed to lie inside the
// available area again.
void KeepInside(QWidget *window);
// The frame position and client size to remember for the window (the size it returns to from
// maximized or minimized).
QRect Remembered(const QWidget *window);

// Places the window with Centre when it is shown for the first time. Windows call this once, in
// their constructor; a window that places itself (as the main window does) sets the property
// "placed" to true before it is shown.
void Watch(QWidget *window);
// Watch for every window and dialog the application shows, Qt's own dialogs included.
void WatchAll(QApplication *app);

// The window's minimum height follows its width: word-wrapped texts take more lines in a narrower
// window, which its layout's minimum size alone does not allow for. Its minimum width stays the
// layout's. For windows whose layout holds word-wrapped labels.
void HoldWrappedTexts(QWidget *window);

} // namespace TWindowPlacement
