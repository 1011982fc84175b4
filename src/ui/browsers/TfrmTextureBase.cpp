/*
 * Presents the texture store as a chain of three views: a type list, a grid of that type's models
 * and a grid of the chosen model's liveries. A change of type or filter runs RebuildModels, which
 * refills the models and then calls sgModelsClick for the liveries; choosing another model enters
 * the chain at that second step. m_liveries and the rows of m_depo share their order, which
 * sorting and the double click rely on. While code moves a selection, m_rebuilding silences the
 * handlers so that a refill happens once. Mouse presses pass through eventFilter, which notes the
 * cell the menu can copy.
 */
#include "ui/browsers/TfrmTextureBase.h"

#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/browsers/TGridModel.h"

#include "core/TDesktop.h"
#include "trainsets/TCatalogueSearch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 30;
const int ModelWidths[] = {40, 161, 147};
// Indexed by livery column up to LiveryColumnCount, so a new column needs an entry here. The same
// goes for ModelWidths and its loop over three columns.
const int LiveryWidths[] = {32, 133, 116, 167, 108, 59, 117, 70, 129, 132};

// Column 3 of the livery grid: the row's mini picture at the cell's top-left corner.
class TPictureDelegate : public QStyledItemDelegate
{
public:
    // The window is borrowed, not owned. The delegate is parented to the livery grid, which itself
    // belongs to that window.
    TPictureDelegate(TfrmTextureBase *window, QObject *parent) : QStyledItemDelegate(parent), m_window(window) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index); // the cell's background and selection
        const QPixmap picture = m_window->RowPicture(index.row());
        if (picture.isNull())
            return;
        // The painter is shared with the cells drawn next, so the clip has to be undone. Without
        // the clip, a picture larger than its cell would spill over the neighbouring rows and
        // columns.
        painter->save();
        painter->setClipRect(option.rect);
        painter->drawPixmap(option.rect.topLeft(), picture);
        painter->restore();
    }

private:
    TfrmTextureBase *m_window;
};

// Wide enough for the longest item beside a vertical scroll bar.
int listWidth(const QListWidget *list)
{
    // Starts at zero, so an empty list still gets the room for its scroll bar and frame.
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = qMax(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    return widest + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * list->frameWidth() + 16;
}

// Room for a column's header text.
int headerWidth(const QTableView *grid, int column)
{
    // Reads the caption through the grid's model, so the model must be set before this is called;
    // CreateGrid sees to that.
    const QHeaderView *header = grid->horizontalHeader();
    const QString text = grid->model()->headerData(column, Qt::Horizontal).toString();
    return header->fontMetrics().horizontalAdvance(text) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
}

} // namespace

TfrmTextureBase::TfrmTextureBase(TUtil &util, TData &data, TCatalogueBrowser &catalogue, QWidget *parent)
    : QWidget(parent, Qt::Window), m_util(util), m_data(data), m_catalogue(catalogue),
      m_pictureNames(util.Context())
{
    setObjectName(QStringLiteral("frmTextureBase"));
    setWindowTitle(QStringLiteral("Baza taboru"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Both models must exist before the grids: CreateSelectPanel hands m_models to CreateGrid and
    // measures its header captions at once.
    m_models = new TGridModel(TTextureBase::ModelHeaders(), this);
    m_depo = new TGridModel(TTextureBase::LiveryHeaders(), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splDepo"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(CreateSelectPanel());
    m_sgDepo = CreateGrid("sgDepo", m_depo, m_splitter);
    // Fixed row heights keep the view from resizing rows to their contents; the 30 pixel height
    // also bounds how much of a mini picture is visible.
    m_sgDepo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_sgDepo->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_sgDepo->setItemDelegateForColumn(TTextureBase::tcPicture, new TPictureDelegate(this, m_sgDepo));
    // The designed widths, widened where a header text needs more (a translation may).
    for (int c = 0; c < TTextureBase::LiveryColumnCount; ++c)
        m_sgDepo->setColumnWidth(c, qMax(LiveryWidths[c], headerWidth(m_sgDepo, c)));
    m_depo->SetMarkedColumn(m_sortColumn);
    m_splitter->addWidget(m_sgDepo);
    // Extra height goes to the livery grid, while the upper panel keeps its size when the window
    // grows.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    layout->addWidget(m_splitter);

    m_pmMenu = new QMenu(this);
    m_pmMenu->setObjectName(QStringLiteral("pmMenu"));
    m_miOpenDir = m_pmMenu->addAction(QStringLiteral("Otwórz katalog"));
    m_miOpenDir->setObjectName(QStringLiteral("miOpenDir"));
    m_miCopy = m_pmMenu->addAction(QStringLiteral("Kopiuj"));
    m_miCopy->setObjectName(QStringLiteral("miCopy"));
    m_miCopy->setVisible(false); // until a cell is pressed
    connect(m_pmMenu, &QMenu::aboutToShow, this, &TfrmTextureBase::pmMenuPopup);
    connect(m_miOpenDir, &QAction::triggered, this, &TfrmTextureBase::miOpenDirClick);
    connect(m_miCopy, &QAction::triggered, this, &TfrmTextureBase::miCopyClick);
    // The casts give the list one element type, which the range-based loop needs to deduce it. The
    // three widgets share one menu.
    for (QWidget *w : {static_cast<QWidget *>(m_sgModels), static_cast<QWidget *>(m_sgDepo),
                       static_cast<QWidget *>(m_sgDepo->horizontalHeader())}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // Item views report the point on their viewport.
        auto *area = qobject_cast<QAbstractScrollArea *>(w);
        QWidget *origin = area ? area->viewport() : w;
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, origin](const QPoint &pos) { m_pmMenu->popup(origin->mapToGlobal(pos)); });
    }

    QHeaderView *header = m_sgDepo->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    // A press on a header sorts (a press on a boundary resizes instead); the right button too.
    connect(header, &QHeaderView::sectionPressed, this, [this](int column) {
        m_miCopy->setVisible(false);
        SortBy(column);
    });
    connect(header, &QHeaderView::sectionDoubleClicked, this, [this] { sgDepoDblClick(); });
    // Mouse events of an item view arrive at its viewport, so the filter is installed there; on
    // the view itself it would miss the presses.
    header->viewport()->installEventFilter(this);
    m_sgDepo->viewport()->installEventFilter(this);
    m_sgModels->viewport()->installEventFilter(this);

    // The guard keeps selection changes made by FormShow from starting a rebuild of their own,
    // since FormShow starts one itself.
    connect(m_lbTypes, &QListWidget::currentRowChanged, this, [this] {
        if (!m_rebuilding)
            lbTypesClick();
    });
    // SetRows and the selection that follows can change the current row several times.
    // RebuildModels calls sgModelsClick once when both are done.
    connect(m_sgModels->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_rebuilding)
            sgModelsClick();
    });

    // The designed size where the screen has room for it, centred.
    QSize size(1100, 492);
    if (QScreen *screen = parent ? parent->screen() : this->screen()) {
        const QRect available = screen->availableGeometry();
        // On a screen with 1024 x 768 available, the limit is 1008 x 720, so 1100 x 492 becomes
        // 1008 x 492. The minimum size hint is applied afterwards and wins over this limit.
        size = size.boundedTo(available.size() - QSize(16, 48));
        QRect frame(QPoint(), size.expandedTo(minimumSizeHint()));
        frame.moveCenter(available.center());
        resize(frame.size());
        move(frame.topLeft());
    } else {
        resize(size);
    }
}

QWidget *TfrmTextureBase::CreateSelectPanel()
{
    m_pnlSelect = new QWidget(this);
    m_pnlSelect->setObjectName(QStringLiteral("pnlSelect"));
    auto *row = new QHBoxLayout(m_pnlSelect);
    row->setContentsMargins(0, 0, 0, 0);

    m_lbTypes = new QListWidget(m_pnlSelect);
    m_lbTypes->setObjectName(QStringLiteral("lbTypes"));
    m_lbTypes->addItems(TTextureBase::TypeCaptions());
    // Called once by hand because the items were added before rowsInserted is connected; later
    // insertions call it through the signal.
    const auto fitTypes = [this] { m_lbTypes->setFixedWidth(listWidth(m_lbTypes)); };
    fitTypes();
    // A language file gives the list captions of its own: the width follows them.
    connect(m_lbTypes->model(), &QAbstractItemModel::rowsInserted, this, fitTypes);
    row->addWidget(m_lbTypes);

    m_sgModels = CreateGrid("sgModels", m_models, m_pnlSelect);
    for (int c = 0; c < 3; ++c)
        m_sgModels->setColumnWidth(c, qMax(ModelWidths[c], headerWidth(m_sgModels, c)));
    m_sgModels->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_sgModels->verticalHeader()->setDefaultSectionSize(m_sgModels->fontMetrics().height() + 6);
    m_sgModels->setMinimumWidth(200);
    row->addWidget(m_sgModels, 1);

    row->addWidget(CreateFilters(m_pnlSelect));
    return m_pnlSelect;
}

QTableView *TfrmTextureBase::CreateGrid(const char *name, TGridModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setWordWrap(false);
    return grid;
}

// m_pnlFilters and its grid layout must be set before the Add calls, which take both from the
// member. The object names given here are the keys by which Filters finds the controls again.
QWidget *TfrmTextureBase::CreateFilters(QWidget *parent)
{
    m_pnlFilters = new QWidget(parent);
    m_pnlFilters->setObjectName(QStringLiteral("pnlFilters"));
    auto *grid = new QGridLayout(m_pnlFilters);
    grid->setContentsMargins(4, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->setColumnMinimumWidth(1, 130);
    AddTextFilter("cbTexName", "edTexName", QStringLiteral("Tekstura:"), 0);
    AddTextFilter("cbMini", "edMini", QStringLiteral("Miniatura:"), 1);
    AddTextFilter("cbModel", "edModel", QStringLiteral("Model:"), 2);
    AddTextFilter("cbOperator", "edOperator", QStringLiteral("Operator:"), 3);
    AddTextFilter("cbStation", "edStation", QStringLiteral("Stacja:"), 4);
    AddDateFilter("cbRevStart", "dtRevStart", QStringLiteral("Rewizja od:"), 5);
    AddDateFilter("cbRevEnd", "dtRevEnd", QStringLiteral("Rewizja do:"), 6);
    AddTextFilter("cbAuthor", "edAuthor", QStringLiteral("Autor:"), 7);
    AddTextFilter("cbPhoto", "edPhoto", QStringLiteral("Autor zdjęć:"), 8);
    grid->setRowStretch(9, 1);
    return m_pnlFilters;
}

// Places the box and its input in one row and registers the box under its object name. The caller
// registers the input, because text edits and date pickers are kept in separate maps.
QCheckBox *TfrmTextureBase::AddFilterRow(const char *box, const QString &caption, QWidget *input, const char *name,
                                         int row)
{
    auto *check = new QCheckBox(caption, m_pnlFilters);
    check->setObjectName(QLatin1String(box));
    input->setObjectName(QLatin1String(name));
    auto *grid = static_cast<QGridLayout *>(m_pnlFilters->layout());
    grid->addWidget(check, row, 0);
    grid->addWidget(input, row, 1);
    m_boxes.insert(check->objectName(), check);
    // The clicked signal comes from the user's action and not from setChecked, so code that ticks
    // a box has to call FilterChange itself.
    connect(check, &QCheckBox::clicked, this, &TfrmTextureBase::FilterChange);
    return check;
}

// Typing refilters while the box is ticked and the text has at least two characters: with the box
// ticked, "E" starts nothing and "ET" rebuilds the grids. Ticking the box applies whatever text is
// there, however short.
void TfrmTextureBase::AddTextFilter(const char *box, const char *edit, const QString &caption, int row)
{
    auto *input = new QLineEdit(m_pnlFilters);
    QCheckBox *check = AddFilterRow(box, caption, input, edit, row);
    m_edits.insert(input->objectName(), input);
    connect(input, &QLineEdit::textChanged, this, [this, check](const QString &text) {
        if (check->isChecked() && text.size() >= 2)
            FilterChange();
    });
}

void TfrmTextureBase::AddDateFilter(const char *box, const char *picker, const QString &caption, int row)
{
    auto *input = new QDateEdit(TCatalogueSearch::InitialDate(), m_pnlFilters);
    input->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    input->setCalendarPopup(true);
    input->setDateRange(TCatalogueSearch::DayZero(), QDate(2099, 12, 31));
    QCheckBox *check = AddFilterRow(box, caption, input, picker, row);
    m_pickers.insert(input->objectName(), input);
    // A date is always complete, so unlike the text filters there is no minimum length, just the
    // ticked box.
    connect(input, &QDateEdit::dateChanged, this, [this, check] {
        if (check->isChecked())
            FilterChange();
    });
}

// An unticked box yields nullopt, which is distinct from a ticked box with an empty text: that one
// yields an optional holding an empty string.
TTextureBase::TFilters TfrmTextureBase::Filters() const
{
    TTextureBase::TFilters f;
    // value() returns a null pointer for an unknown key and the result is used directly, so these
    // names must match the ones in CreateFilters exactly.
    auto text = [this](const char *box, const char *edit) {
        return m_boxes.value(QLatin1String(box))->isChecked()
                   ? std::optional<QString>(m_edits.value(QLatin1String(edit))->text())
                   : std::nullopt;
    };
    auto date = [this](const char *box, const char *picker) {
        return m_boxes.value(QLatin1String(box))->isChecked()
                   ? std::optional<QDate>(m_pickers.value(QLatin1String(picker))->date())
                   : std::nullopt;
    };
    f.TexName = text("cbTexName", "edTexName");
    f.Mini = text("cbMini", "edMini");
    f.Model = text("cbModel", "edModel");
    f.Operator = text("cbOperator", "edOperator");
    f.Station = text("cbStation", "edStation");
    f.RevStart = date("cbRevStart", "dtRevStart");
    f.RevEnd = date("cbRevEnd", "dtRevEnd");
    f.Author = text("cbAuthor", "edAuthor");
    f.Photos = text("cbPhoto", "edPhoto");
    return f;
}

// The first fill waits for the first show. Later shows, such as after minimising, keep the user's
// type, model and selection.
void TfrmTextureBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmTextureBase::FormShow()
{
    // Selecting the first type would trigger lbTypesClick through the signal, and the explicit
    // call below would then build the grids a second time. The explicit call is the one kept
    // because it also works when row 0 is already current and no signal comes.
    m_rebuilding = true;
    m_lbTypes->setCurrentRow(0);
    m_rebuilding = false;
    lbTypesClick();
}

// Returns -1 when no model is current; sgModelsClick takes that as a request to empty the livery
// grid.
int TfrmTextureBase::SelectedModelRow() const
{
    const QModelIndex current = m_sgModels->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfrmTextureBase::lbTypesClick() { RebuildModels(false); }

void TfrmTextureBase::FilterChange() { RebuildModels(true); }

// Refills the model grid for the current type and filters, chooses a row and passes on to the
// liveries. The name of the model shown is read first, because SetRows replaces the rows it comes
// from.
void TfrmTextureBase::RebuildModels(bool keepModel)
{
    // A filter change keeps the model shown when it is still listed; another type starts at the top.
    const QString shown = keepModel ? m_models->Cell(SelectedModelRow(), 1) : QString();
    const QList<QStringList> rows = TTextureBase::ModelRows(m_data.Textures, m_lbTypes->currentRow(), Filters());
    // Defaults to the first row, or -1 for no rows. If the new rows hold models A, B and C and "b"
    // was shown, the loop ends with select = 1; a model that was filtered out leaves 0.
    int select = rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < rows.size() && !shown.isEmpty(); ++i) {
        if (rows[i][1].compare(shown, Qt::CaseInsensitive) == 0) {
            select = i;
            break;
        }
    }
    m_rebuilding = true;
    m_models->SetRows(rows);
    if (select >= 0) {
        const QModelIndex index = m_models->index(select, 0);
        m_sgModels->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_sgModels->scrollTo(index);
    }
    m_rebuilding = false;
    // Called even when no row was selected, so that a filter without matches also clears the
    // liveries of the previous model.
    sgModelsClick();
}

// Rebuilds the liveries under the same filters and the current sort column, so a chosen sort
// carries over to the next model. The first livery is then selected, which gives a double click a
// row to act on.
void TfrmTextureBase::sgModelsClick()
{
    const int row = SelectedModelRow();
    if (row < 0)
        m_liveries.clear();
    else
        m_liveries = TTextureBase::Liveries(m_pictureNames, m_data.Textures, m_models->Cell(row, 1), Filters(),
                                            m_sortColumn);
    ShowLiveries();
    if (!m_liveries.empty())
        m_sgDepo->selectionModel()->setCurrentIndex(m_depo->index(0, 0), QItemSelectionModel::ClearAndSelect
                                                                             | QItemSelectionModel::Rows);
}

// Copies the cells in the order of m_liveries. It has to run after each change to that vector, or
// a grid row would stand for another livery.
void TfrmTextureBase::ShowLiveries()
{
    QList<QStringList> rows;
    rows.reserve(qsizetype(m_liveries.size()));
    for (const TTextureBase::TLivery &l : m_liveries)
        rows.append(l.Cells);
    m_depo->SetRows(std::move(rows));
}

void TfrmTextureBase::SortBy(int column)
{
    // logicalIndexAt gives -1 for a press beyond the last section, which ends here without a sort.
    if (column < 0 || column >= TTextureBase::LiveryColumnCount)
        return;
    m_sortColumn = column;
    m_depo->SetMarkedColumn(column);
    // The selected livery stays selected wherever the sort moves it.
    const QModelIndex current = m_sgDepo->currentIndex();
    const TTextureBase::TLivery *selected = current.isValid() && current.row() < int(m_liveries.size())
                                                ? &m_liveries[size_t(current.row())]
                                                : nullptr;
    // The texture and model are copied out before sorting: selected points into the vector, and
    // after Sort the same slot may hold another livery. Both are compared afterwards, since one
    // texture can be listed under several models.
    const TTexture *texture = selected ? selected->Texture : nullptr;
    const int model = selected ? selected->Model : -1;
    TTextureBase::Sort(m_liveries, column);
    ShowLiveries();
    for (size_t i = 0; i < m_liveries.size() && texture; ++i)
        if (m_liveries[i].Texture == texture && m_liveries[i].Model == model)
            m_sgDepo->selectionModel()->setCurrentIndex(m_depo->index(int(i), qMax(0, current.column())),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Called from the delegate while painting, so a picture is loaded from disk once per name and then
// served from m_pictures for the window's lifetime.
QPixmap TfrmTextureBase::RowPicture(int row)
{
    const QString name = m_depo->Cell(row, TTextureBase::tcMini);
    const auto found = m_pictures.constFind(name);
    if (found != m_pictures.constEnd())
        return *found;
    // A row without a mini name shows the picture "other", but the cache entry is filed under the
    // empty name that the lookup above uses.
    const QString relative = TTextureBase::TPictureNames::RelativePath(name.isEmpty() ? QStringLiteral("other") : name);
    // A missing picture is remembered as none, so that painting never goes back to the disk for it.
    const QPixmap picture(m_util.Path(relative));
    m_pictures.insert(name, picture);
    return picture;
}

// Takes positions on the viewport of the header or of the grid. A header press hides Copy, as
// there is no cell to copy, and sorts by the section under the pointer.
void TfrmTextureBase::sgDepoMouseDown(const QPoint &viewportPos, bool header)
{
    if (header) {
        m_miCopy->setVisible(false);
        SortBy(m_sgDepo->horizontalHeader()->logicalIndexAt(viewportPos.x()));
        return;
    }
    const QModelIndex index = m_sgDepo->indexAt(viewportPos);
    // Copy is offered just for a press on a cell. The text is stored now, because the menu action
    // runs later and does not know where the press was.
    m_miCopy->setVisible(index.isValid());
    if (index.isValid())
        m_cell = m_depo->Cell(index.row(), index.column());
}

void TfrmTextureBase::sgDepoDblClick()
{
    const QModelIndex current = m_sgDepo->currentIndex();
    // The current index may be missing, or lie past the end of m_liveries, so it is checked before
    // it is used as an index.
    if (!current.isValid() || current.row() >= int(m_liveries.size()))
        return;
    const TTextureBase::TLivery &row = m_liveries[size_t(current.row())];
    m_catalogue.SelectTexture(row.Texture, row.Model);
    // Comes last because the window deletes itself on closing. Qt defers that deletion to the
    // event loop, so callers such as eventFilter can still return normally.
    close();
}

// Evaluated each time the menu opens, since filters can empty the model grid in between.
void TfrmTextureBase::pmMenuPopup() { m_miOpenDir->setVisible(m_models->rowCount() > 0); }

void TfrmTextureBase::miOpenDirClick()
{
    // Column 2 of the model row holds the directory below dynamic: a cell reading "abc" opens
    // dynamic\abc. An empty cell opens nothing.
    const QString dir = m_models->Cell(SelectedModelRow(), 2);
    if (!dir.isEmpty())
        m_util.Desktop().ExploreFolder(m_util.Path(QStringLiteral("dynamic\\") + dir));
}

void TfrmTextureBase::miCopyClick() { QGuiApplication::clipboard()->setText(m_cell); }

// Sees the mouse before the views do. Presses are noted and passed on, so the view still selects
// the row, and the context menu opens after Copy and its text are up to date.
bool TfrmTextureBase::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!press && !doubleClick)
        return QWidget::eventFilter(watched, event);
    // The cast relies on the type test above: both event types left at this point are mouse
    // events.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    if (watched == m_sgDepo->horizontalHeader()->viewport()) {
        // The left button sorts through sectionPressed, which knows the resize boundaries.
        if (press && mouse->button() == Qt::RightButton)
            sgDepoMouseDown(pos, true);
    } else if (watched == m_sgDepo->viewport()) {
        if (press) {
            sgDepoMouseDown(pos, false);
        } else {
            // On the selected row wherever the pointer is, even below the last row.
            sgDepoDblClick();
            // Consumes the double click, so the grid does not process it as well after the window
            // has been told to close.
            return true;
        }
    } else if (watched == m_sgModels->viewport() && press) {
        // The model grid's cells can be copied too.
        const QModelIndex index = m_sgModels->indexAt(pos);
        m_miCopy->setVisible(index.isValid());
        if (index.isValid())
            m_cell = m_models->Cell(index.row(), index.column());
    }
    return QWidget::eventFilter(watched, event);
}
