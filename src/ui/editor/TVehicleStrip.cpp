/*
 * Shows a train as a row of mini pictures in a scroll area, with a selection frame above them, and
 * turns mouse, tooltip and drag events into signals and callbacks for the owner. DrawStrip gets a
 * pixmap per vehicle from vehiclePixmap, lays the labels out by width and sets the scroll range;
 * RefreshPicture redoes a single one. DrawFrame takes its place from a label, so the pictures have
 * to be drawn first. Labels and widths are parallel lists indexed by vehicle, and the widths also
 * serve to map a point back to its vehicle. Input and the frame's painting both arrive through
 * eventFilter.
 */
#include "ui/editor/TVehicleStrip.h"

#include "trainsets/TCatalogueView.h"

#include "core/TTrain.h"
#include "core/TUtil.h"
#include "trainsets/TTrainListing.h"

#include <QDrag>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <exception>

namespace {

// The turned mark: a white circular arrow in the picture's upper left corner, with a dark rim so
// that it shows on light liveries too.
void drawTurnedMark(QImage &image)
{
    // Coordinates are pixels of the unscaled picture, because vehiclePixmap draws the mark before
    // scaling and the mark grows with the picture. The circle's centre is (12, 12), which puts the
    // arrow's tip at (15.5, 6) and its back corners at (11, 2.5) and (11, 9.5).
    const QRectF box(6, 6, 12, 12);
    // Arrowhead at the arc's end (the top of the circle), pointing right.
    QPainterPath head;
    head.moveTo(box.center().x() + 3.5, box.top());
    head.lineTo(box.center().x() - 1, box.top() - 3.5);
    head.lineTo(box.center().x() - 1, box.top() + 3.5);
    head.closeSubpath();

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rim(0, 0, 0, 150);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: this one
    // starts at the top and sweeps 270 degrees over the left and the bottom, leaving the upper
    // right quarter open. The rim goes down first, 4 wide, so that the white arc, 2 wide, leaves 1
    // pixel of dark on each side.
    p.setPen(QPen(rim, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(box, 90 * 16, 270 * 16);
    // The pen is centred on the outline, so half of its 2 pixels lies outside the head and still
    // shows after the white fill.
    p.setPen(QPen(rim, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(head);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(box, 90 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(head);
}

// Dynamic property that holds the vehicle's index on each picture label and on the frame; frameTag
// reads it back.
const char *const TagProperty = "tag";

} // namespace

TVehicleStrip::TVehicleStrip(TUtil &util, QWidget *parent)
    : QScrollArea(parent), m_util(util)
{
    setObjectName(QStringLiteral("sbTrain"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content keeps the size placeContent gives it instead of being stretched to the viewport.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalScrollBar()->setTracking(true);
    horizontalScrollBar()->setSingleStep(20);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("sbTrainContent"));
    m_content->setCursor(Qt::PointingHandCursor);
    m_content->installEventFilter(this);
    m_content->setAcceptDrops(true);
    setWidget(m_content);
    // The viewport takes drags too, as the content is only as wide as its pictures and a drag may
    // be over the empty space beside them.
    viewport()->setAcceptDrops(true);
    viewport()->installEventFilter(this);
    setMiniFactor(1);
}

void TVehicleStrip::setMiniFactor(int factor)
{
    // Anything but 2 counts as 1. Pictures already shown keep their old scale until DrawStrip
    // makes them anew.
    m_miniFactor = factor == 2 ? 2 : 1;
    setFixedHeight(m_miniFactor == 2 ? 84 : 54);
}

QLabel *TVehicleStrip::picture(int vehicle) const
{
    return vehicle >= 0 && vehicle < m_pictures.size() ? m_pictures[vehicle] : nullptr;
}

int TVehicleStrip::frameTag() const
{
    return m_frame ? m_frame->property(TagProperty).toInt() : -1;
}

void TVehicleStrip::clearContent()
{
    // The labels are deleted at once, so pointers handed out by picture() are dead after this, and
    // the widths go with them to keep both lists the same length.
    qDeleteAll(m_pictures);
    m_pictures.clear();
    m_widths.clear();
    delete m_frame;
    m_frame = nullptr;
}

void TVehicleStrip::ClearStrip()
{
    clearContent();
    placeContent(0);
    horizontalScrollBar()->setValue(0);
}

void TVehicleStrip::placeContent(int width)
{
    m_content->resize(width, TTrainListing::PictureHeight(m_miniFactor) + TTrainListing::FramePenWidth);
    // The scroll area would set the range on the next layout; the position kept across a redraw
    // has to fit in now.
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void TVehicleStrip::DrawStrip(const TTrain &train)
{
    // Painting is held back while the pictures are replaced, and the former state is put back at
    // the end, so a caller that had updates off already keeps them off.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // Has to be read before ClearStrip, which sets the scroll bar to 0. The frame goes in
    // ClearStrip as well, so a selection needs a new DrawFrame afterwards.
    const int position = horizontalScrollBar()->value();
    ClearStrip();

    const int count = int(train.Vehicles.size());
    QList<QPixmap> pixmaps;
    pixmaps.reserve(count);
    for (const TVehicle &v : train.Vehicles) {
        // A vehicle without a picture yields a null pixmap of width 0. It still gets a label, of
        // no size, so that label index and vehicle index stay equal.
        pixmaps << vehiclePixmap(v);
        m_widths << pixmaps.back().width();
    }
    // The positions depend on the widths of all vehicles, hence a first pass for the pixmaps and a
    // second one for the labels.
    const QList<int> lefts = TTrainListing::PictureLefts(m_widths);
    const int height = TTrainListing::PictureHeight(m_miniFactor);
    for (int i = 0; i < count; ++i) {
        auto *label = new QLabel(m_content);
        label->setObjectName(QStringLiteral("Image") + QString::number(i));
        label->setProperty(TagProperty, i);
        // Mouse events pass through to the content widget, where eventFilter works out the vehicle
        // from the position.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setCursor(Qt::PointingHandCursor);
        label->setPixmap(pixmaps[i]);
        label->setGeometry(lefts[i], 0, m_widths[i], m_widths[i] > 0 ? height : 0);
        label->show();
        m_pictures << label;
    }
    const int width = count > 0 ? lefts.back() + m_widths.back() : 0;
    placeContent(width);
    // Only after placeContent, because a scroll bar clamps its value to the range and ClearStrip
    // left that at 0. A position beyond the new end becomes the new maximum.
    horizontalScrollBar()->setValue(position);
    setUpdatesEnabled(updates);
    viewport()->update();
}

void TVehicleStrip::placePictures()
{
    // Lays out the existing labels from m_widths, which must already hold the new width.
    const QList<int> lefts = TTrainListing::PictureLefts(m_widths);
    const int height = TTrainListing::PictureHeight(m_miniFactor);
    for (int i = 0; i < m_pictures.size(); ++i)
        m_pictures[i]->setGeometry(lefts[i], 0, m_widths[i], m_widths[i] > 0 ? height : 0);
    placeContent(m_pictures.isEmpty() ? 0 : lefts.back() + m_widths.back());
}

void TVehicleStrip::RefreshPicture(int vehicle, const TVehicle &v)
{
    QLabel *label = picture(vehicle);
    if (!label)
        return;
    const QPixmap pixmap = vehiclePixmap(v);
    label->setPixmap(pixmap);
    // With the width unchanged nothing else moves, so the new pixmap in its label is enough.
    if (m_widths[vehicle] != pixmap.width()) {
        const int position = horizontalScrollBar()->value();
        m_widths[vehicle] = pixmap.width();
        placePictures();
        horizontalScrollBar()->setValue(position);
    }
}

bool TVehicleStrip::DrawFrame(int vehicle, const QColor &color)
{
    // Checked before the old frame is deleted: an index without a picture leaves the present frame
    // as it was.
    QLabel *label = picture(vehicle);
    if (!label)
        return false;
    delete m_frame;
    m_frameColor = color;
    m_frame = new QWidget(m_content);
    m_frame->setObjectName(QStringLiteral("shSelection"));
    m_frame->setProperty(TagProperty, vehicle);
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame->setCursor(Qt::PointingHandCursor);
    m_frame->setGeometry(TTrainListing::FrameRect(label->geometry()));
    // The frame is a plain widget; its outline is drawn by eventFilter when its paint event comes
    // by.
    m_frame->installEventFilter(this);
    m_frame->show();
    m_frame->raise();
    return true;
}

bool TVehicleStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (m_frame && watched == m_frame && event->type() == QEvent::Paint) {
        QPainter p(m_frame);
        QPen pen(m_frameColor, TTrainListing::FramePenWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A pen straddles the line it draws, so the rectangle is pulled in by half the pen width
        // to keep the whole outline inside the widget.
        const qreal half = TTrainListing::FramePenWidth / 2.0;
        p.drawRect(QRectF(m_frame->rect()).adjusted(half, half, -half, -half));
        return true;
    }
    // Drag enter and drag move events derive from QDropEvent, which makes the one cast valid for
    // all three types.
    if ((watched == m_content || watched == viewport())
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop))
        return dragEvent(static_cast<QWidget *>(watched), static_cast<QDropEvent *>(event));
    if (watched == m_content) {
        // Pictures and the frame let the mouse through; the strip tells them apart by position,
        // the frame lying above the pictures.
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint pos = mouse->position().toPoint();
            const Qt::MouseButton button = mouse->button();
            m_framePressed = false;
            if (m_frame && m_frame->geometry().contains(pos)) {
                // Set before the signal, and only by a left press on the frame itself: a press on
                // a picture that then receives the frame does not begin a drag.
                m_framePressed = button == Qt::LeftButton;
                Q_EMIT frameClicked(frameTag(), button, mouse->globalPosition().toPoint());
                return true;
            }
            const int vehicle = TTrainListing::VehicleAt(m_widths, pos.x());
            if (vehicle >= 0 && (button == Qt::LeftButton || button == Qt::RightButton)) {
                Q_EMIT pictureClicked(vehicle, button == Qt::LeftButton);
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            // The frame is dragged from the first move with the button held.
            if (m_framePressed && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
                m_framePressed = false;
                startFrameDrag();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_framePressed = false;
        } else if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            const int vehicle = m_frame && m_frame->geometry().contains(help->pos())
                                    ? frameTag()
                                    : TTrainListing::VehicleAt(m_widths, help->pos().x());
            const QString hint = vehicle >= 0 && HintFor ? HintFor(vehicle) : QString();
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint, m_content);
            return true;
        }
    }
    // The base class still has to see the remaining events, since it follows the content's
    // resizing through this same filter.
    return QScrollArea::eventFilter(watched, event);
}

QImage TVehicleStrip::miniImage(const QString &path)
{
    // A file that can't be read is stored as a null image, so it isn't tried again either.
    auto it = m_files.constFind(path);
    if (it == m_files.constEnd())
        it = m_files.insert(path, QImage(path));
    return *it;
}

QPixmap TVehicleStrip::vehiclePixmap(const TVehicle &vehicle)
{
    TUtil &util = m_util;
    const TModel *model = nullptr;
    try {
        model = vehicle.Model();
    } catch (const std::exception &) {
        // A model lookup that throws costs only this vehicle its picture. The fault is logged, the
        // pointer stays null and nothing is cached, so the next draw asks again.
        util.LogAdd(util.LabelStr(CAP_LOAD_MINI_FAULT, vehicle.TypeChk));
    }
    if (!model)
        return QPixmap();
    const QString path = TCatalogueView::MiniPath(util.Context(), *model);
    if (path.isEmpty())
        return QPixmap();
    const bool turned = TTrainListing::IsTurned(vehicle);
    const bool mirrored = TTrainListing::MirrorsPicture(vehicle);
    // The middle number is 0 to 3: turned adds 1, mirrored adds 2. A turned and mirrored vehicle
    // at factor 2 thus gets the path followed by "|3|2". Whatever else comes to affect the look of
    // a picture has to enter the key, or a stale pixmap would be returned.
    const QString key = path + QLatin1Char('|') + QString::number(int(turned) + 2 * int(mirrored)) + QLatin1Char('|')
                        + QString::number(m_miniFactor);
    const auto cached = m_pixmaps.constFind(key);
    if (cached != m_pixmaps.constEnd())
        return *cached;

    QImage image = miniImage(path);
    QPixmap pixmap;
    if (!image.isNull()) {
        if (turned) {
            // QPainter can't draw on palette images, so the picture is brought to 32 bits first.
            // Mirroring comes before the mark, which would otherwise be flipped too.
            image = image.convertToFormat(QImage::Format_RGB32);
            if (mirrored)
                image = image.mirrored(true, false);
            drawTurnedMark(image);
        }
        pixmap = QPixmap::fromImage(image.scaled(TTrainListing::PictureWidth(image.width(), m_miniFactor),
                                                 TTrainListing::PictureHeight(m_miniFactor), Qt::IgnoreAspectRatio,
                                                 Qt::FastTransformation));
    }
    // A null pixmap from an unreadable file is kept as well.
    m_pixmaps.insert(key, pixmap);
    return pixmap;
}

QString TVehicleStrip::DragMimeType() { return QStringLiteral("application/x-peronik-vehicle-drag"); }

QMimeData *TVehicleStrip::DragData(TEditorRules::TDragSource source, int tag)
{
    // The payload is a word and a number, such as "frame 3" or "mini 12", which ReadDragData takes
    // apart again. The caller has to hand the object on; QDrag takes ownership of it in
    // startFrameDrag.
    auto *data = new QMimeData;
    const QString text = (source == TEditorRules::dsFrame ? QStringLiteral("frame ") : QStringLiteral("mini "))
                         + QString::number(tag);
    data->setData(DragMimeType(), text.toLatin1());
    return data;
}

bool TVehicleStrip::ReadDragData(const QMimeData *data, TEditorRules::TDragSource &source, int &tag)
{
    if (!data || !data->hasFormat(DragMimeType()))
        return false;
    const QList<QByteArray> words = data->data(DragMimeType()).split(' ');
    bool ok = false;
    if (words.size() != 2 || (words[0] != "frame" && words[0] != "mini"))
        return false;
    // Both outputs are written even when the number can't be parsed, so they count only if the
    // result is true.
    tag = words[1].toInt(&ok);
    source = words[0] == "frame" ? TEditorRules::dsFrame : TEditorRules::dsMini;
    return ok;
}

bool TVehicleStrip::DropAt(const QWidget *receiver, const QPoint &pos, const QMimeData *data,
                           TEditorRules::TDrop &drop) const
{
    if (!ReadDragData(data, drop.Source, drop.SourceTag))
        return false;
    // Background is the answer unless a frame or picture is found below. The viewport's
    // coordinates don't match those of the labels, so any receiver but the content stops here.
    drop.Target = TEditorRules::dtBackground;
    drop.TargetTag = -1;
    drop.RightHalf = false;
    if (receiver != m_content)
        return true;
    if (m_frame && m_frame->geometry().contains(pos)) {
        drop.Target = TEditorRules::dtFrame;
        drop.TargetTag = frameTag();
        // The exact middle counts as left: on a frame 50 wide at x 100, 125 is the left half and
        // 126 the right.
        drop.RightHalf = pos.x() - m_frame->x() > m_frame->width() / 2;
        return true;
    }
    const int vehicle = TTrainListing::VehicleAt(m_widths, pos.x());
    // An index of -1, for a point on no vehicle, gives no label and leaves the drop on the
    // background.
    if (QLabel *label = picture(vehicle)) {
        drop.Target = TEditorRules::dtPicture;
        drop.TargetTag = vehicle;
        drop.RightHalf = pos.x() - label->x() > label->width() / 2;
    }
    return true;
}

bool TVehicleStrip::dragEvent(QWidget *receiver, QDropEvent *event)
{
    // Handles all three drag events and returns true on every path, so the base class doesn't see
    // them.
    TEditorRules::TDrop drop;
    if (!DropAt(receiver, event->position().toPoint(), event->mimeData(), drop)) {
        event->ignore();
        return true;
    }
    const bool accepted = AcceptDrop && AcceptDrop(drop);
    if (event->type() == QEvent::DragEnter) {
        // Entering is welcome for any drag of ours; each move tells whether this spot takes it.
        event->acceptProposedAction();
        if (!accepted)
            event->setDropAction(Qt::IgnoreAction);
        return true;
    }
    if (!accepted) {
        event->ignore();
        return true;
    }
    event->acceptProposedAction();
    // AcceptDrop was asked again for this very event, so the handler gets only drops the owner has
    // just agreed to.
    if (event->type() == QEvent::Drop && Drop)
        Drop(drop);
    return true;
}

void TVehicleStrip::startFrameDrag()
{
    const int tag = frameTag();
    if (tag < 0)
        return;
    auto *drag = new QDrag(m_content);
    drag->setMimeData(DragData(TEditorRules::dsFrame, tag));
    if (QLabel *label = picture(tag))
        drag->setPixmap(label->pixmap());
    // Blocks until the drag ends. The owner's Drop handler may run meanwhile and redraw the strip,
    // so the label and frame must not be used after this.
    drag->exec(Qt::MoveAction);
}
