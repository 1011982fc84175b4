#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>

#include "trainsets/TEditorRules.h"

#include <functional>

struct TTrain;
class TUtil;
struct TVehicle;
class QDropEvent;
class QLabel;
class QMimeData;

// The vehicle strip sbTrain: one mini picture per vehicle of a trainset, left to right, and a
// selection frame around one of them. It knows pictures and geometry; what a selection means is
// up to its owner (TTrainView).
class TVehicleStrip : public QScrollArea
{
    Q_OBJECT
public:
    // util: the services its pictures are found and its faults logged through.
    explicit TVehicleStrip(TUtil &util, QWidget *parent = nullptr);

    // 1 or 2 (big thumbnails); also sets the strip's height (54 or 84 pixels).
    void setMiniFactor(int factor);
    int MiniFactor() const { return m_miniFactor; }

    // Recreates the pictures of the trainset's vehicles; the scroll position stays.
    void DrawStrip(const TTrain &train);
    // Removes every picture and the frame, scrolls to the start.
    void ClearStrip();
    // Draws the frame around the picture of the vehicle (replacing any frame); false without one.
    bool DrawFrame(int vehicle, const QColor &color);

    int pictureCount() const { return int(m_pictures.size()); }
    QLabel *picture(int vehicle) const;
    QWidget *frame() const { return m_frame; }
    int frameTag() const; // -1 without a frame
    QColor frameColor() const { return m_frameColor; }

    // Gives one vehicle's picture anew (after a change of its livery, orientation or number); the
    // pictures behind it move when its width changed.
    void RefreshPicture(int vehicle, const TVehicle &v);

    // Hint shown over a vehicle's picture (and over the frame); set by the owner.
    std::function<QString(int vehicle)> HintFor;

    // Drag and drop: the owner decides whether a drop is welcome and what it does. Without these
    // nothing is accepted.
    std::function<bool(const TEditorRules::TDrop &drop)> AcceptDrop;
    std::function<void(const TEditorRules::TDrop &drop)> Drop;

    // What is dragged travels in a MIME type of the program's own, carrying the source's tag.
    static QString DragMimeType();
    static QMimeData *DragData(TEditorRules::TDragSource source, int tag);
    static bool ReadDragData(const QMimeData *data, TEditorRules::TDragSource &source, int &tag);
    // The drop a drag over the point of the receiver (the strip's content or its viewport) would
    // make; false when the data is not the program's own.
    bool DropAt(const QWidget *receiver, const QPoint &pos, const QMimeData *data, TEditorRules::TDrop &drop) const;
    QWidget *content() const { return m_content; }

    // Pictures loaded from disk so far (each file is read once).
    int cachedFiles() const { return int(m_files.size()); }

Q_SIGNALS:
    // Mouse down on a picture: left button with sync, right without.
    void pictureClicked(int vehicle, bool sync);
    // Mouse down on the selection frame.
    void frameClicked(int vehicle, Qt::MouseButton button, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPixmap vehiclePixmap(const TVehicle &vehicle);
    bool dragEvent(QWidget *receiver, QDropEvent *event);
    void startFrameDrag();
    void placePictures();
    QImage miniImage(const QString &path);
    void clearContent();
    void placeContent(int width);

    TUtil &m_util;
    QWidget *m_content = nullptr;
    QList<QLabel *> m_pictures;
    QList<int> m_widths;
    QPointer<QWidget> m_frame;
    QColor m_frameColor;
    int m_miniFactor = 1;
    bool m_framePressed = false; // left button went down on the frame: the next move drags it
    QHash<QString, QImage> m_files;    // mini picture file -> its bitmap (null when unreadable)
    QHash<QString, QPixmap> m_pixmaps; // file, orientation and scale -> picture as shown
};
